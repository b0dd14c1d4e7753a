#pragma once
// Where a window stands when it is shown, unless the program set its place.

namespace widgets {

enum class Position {
    Designed,      // where the design put it
    DesktopCenter, // centred on the desktop
    OwnerCenter,   // centred on the window that opens it
    MainFormCenter,
};

} // namespace widgets
