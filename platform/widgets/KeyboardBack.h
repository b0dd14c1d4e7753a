#pragma once
// A dialog that closes with the keyboard gives it to its opener. Qt hands it on only from a
// window a modal one blocks, which a dialog of its opener is not; with no window manager to
// hand it on, the program would be left without it. The application object installs it.

namespace widgets {

void GiveTheKeyboardBackOnClosing();

} // namespace widgets
