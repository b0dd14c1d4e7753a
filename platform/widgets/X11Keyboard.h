#pragma once
// What the X server knows of the keyboard, where the program runs on X11. Elsewhere each
// answers that it cannot tell.
#include <bitset>
#include <optional>

namespace widgets {

// Asks the server to send a held key's repeats as presses only, without a release before
// each (the release it sends then is the key's real one). False where it cannot.
bool AskForRealKeyReleases();

// The keys down now, by the key codes that key events carry as their native scan code;
// none where the program cannot ask.
std::optional<std::bitset<256>> KeysDown();

} // namespace widgets
