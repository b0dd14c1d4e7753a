#pragma once
// What the desktop lets a program do with the screen. Wayland lets a program neither move the
// pointer nor place its windows: the compositor places them.

namespace widgets {

bool PointerMovable();
bool WindowsPlaceable();

} // namespace widgets
