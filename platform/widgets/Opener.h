#pragma once
// A window shown modally is a dialog of the window it is opened from, on every desktop: the
// opener is its transient parent, which Qt sends as WM_TRANSIENT_FOR on X11 and as
// xdg_toplevel.set_parent on Wayland. A desktop then keeps it over its opener, a tiling one
// floats it at its own size, and a click on the opener cannot bury it.
class QWidget;

namespace widgets {

// The window a window shown now is opened from: the innermost window shown modally, else
// the program's active window, else its main form; nullptr when none is up.
QWidget* OpenerWindow();

// Makes the top-level window `dialog`, not shown yet, a dialog of `opener`'s window; of none
// when `opener` is nullptr.
void TieToOpener(QWidget* dialog, QWidget* opener);

// While a window is shown modally, a window it blocks that the desktop gives the keyboard (a
// click on the opener) hands it back to the modal window, which comes to the front. Qt does
// this itself on X11 only. The application object installs it.
void KeepModalWindowsInFront();

} // namespace widgets
