#pragma once
// The frame a window manager puts around a window of the program, known before the window
// is shown, so that a window can be sized and placed with its frame before the window
// manager first sees it.
#include <QEvent>
#include <QMargins>
#include <optional>

class QWidget;

namespace widgets {

// The frame `window` (a top-level window, not shown yet) will have: on X11 what the window
// manager answers for this very window, elsewhere what the platform knows of its frames;
// failing those, the frame the window manager gave the first window of the same kind this
// session (of any kind, before one of its own was framed); none when nobody can tell (no
// window manager, nothing framed yet). A window manager that promises an answer and gives
// none is asked once a session. Creates the window's native window.
std::optional<QMargins> ExpectedFrame(QWidget* window);

// Tells what frame the window manager gave `window` once it has framed it.
void FrameGiven(const QWidget* window, const QMargins& frame);

// The event a window of the program gets, on X11, when the window manager has put it into a
// frame or told its frame anew, which Qt does not tell a widget until it moves or resizes.
// From the first ExpectedFrame on.
QEvent::Type FrameChangedEvent();

} // namespace widgets
