/*
 * Holds the main window in one function-local static QPointer, which reads back null once that
 * window is destroyed.
 */
#include "platform/widgets/MainWindow.h"

#include <QPointer>
#include <QWidget>

namespace widgets {

namespace {

QPointer<QWidget>& Main()
{
    static QPointer<QWidget> main;
    return main;
}

} // namespace

QWidget* MainWindow()
{
    return Main();
}

void SetMainWindow(QWidget* window)
{
    Main() = window;
}

} // namespace widgets
