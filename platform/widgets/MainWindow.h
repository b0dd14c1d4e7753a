#pragma once
// The program's main window: the one a window is opened from, and placed against, where nothing
// else names one. The application object sets it as it makes its first form.
class QWidget;

namespace widgets {

QWidget* MainWindow();
void SetMainWindow(QWidget* window);

} // namespace widgets
