#pragma once
// While a window is shown modally, it stays in front of the windows it blocks, with the
// keyboard: where the desktop gives the keyboard to a blocked window (the pointer moved onto
// it, with focus following the mouse) or the operator clicks one, the modal window is asked to
// the front with the keyboard, as the desktop the operators come from brings a dialog forward
// when its owner is clicked. Never shown anew: a window the operator moved stays where it is.
// On Wayland the desktop carries the request out through its activation protocol; sway, which
// raises no window so, is asked through its own socket (SwayIpc).
class QWindow;

namespace widgets {

// Watches the keyboard go to a window a modal one blocks. The application object installs it.
void KeepModalWindowsInFront();

// A click on `window`, which a modal window blocks (from the desktop's input, TypeAhead).
void ClickedWhileBlocked(QWindow* window);

} // namespace widgets
