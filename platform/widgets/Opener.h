#pragma once
// A window shown modally is a dialog of the window it is opened from, on every desktop: the
// opener is its transient parent, which Qt sends as WM_TRANSIENT_FOR on X11 and as
// xdg_toplevel.set_parent on Wayland. A desktop then keeps it over its opener, and a tiling one
// floats it at its own size.
class QWidget;
class QWindow;

namespace widgets {

// The window a window shown now is opened from: the innermost window shown modally, else
// the program's active window, else the one that last had the keyboard, else the main window;
// nullptr when none is up.
QWidget* OpenerWindow();

// Makes the top-level window `dialog`, not shown yet, a dialog of `opener`'s window; of none
// when `opener` is nullptr.
void TieToOpener(QWidget* dialog, QWidget* opener);

// The program's top-level window that `window` shows, if any.
QWidget* WidgetOfWindow(const QWindow* window);

// Follows which windows of the program have the keyboard, for OpenerWindow while none has it.
// The application object installs it.
void TrackOpeners();

} // namespace widgets
