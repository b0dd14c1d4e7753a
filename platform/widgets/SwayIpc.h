#pragma once
// sway carries out a program's request to activate a window only as far as its configuration
// says (by default it marks the window urgent), and never raises it: a dialog the operator's
// click on its opener put behind the opener stays there. Its own socket ($SWAYSOCK), which sway
// gives every program it starts, takes the same command an operator's key binding gives, and
// that command focuses and raises the window.
class QWindow;

namespace widgets {

// Whether the program runs on sway (its socket named in the environment).
bool OnSway();

// Asks sway to focus `window` (a window of this program), as its "focus" command does: false
// where sway cannot be reached.
bool SwayFocus(const QWindow& window);

} // namespace widgets
