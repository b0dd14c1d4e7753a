#pragma once
// What the desktop lets a program do with the screen. Wayland lets a program neither move the
// pointer nor place its windows: the compositor places them.

namespace widgets {

bool PointerMovable();
bool WindowsPlaceable();
// Whether the desktop gives a window the sizes of its own (a tiling layout's tile, the room
// a title bar takes) before the window is first on the screen, so that a size given later is
// the operator's: true on X11, where a window manager sizes a window as it maps it; a Wayland
// compositor may size it after its first frame, also through its XWayland, when only the
// operator's first use of the window tells the two apart.
bool DesktopSizesBeforeTheFirstFrame();
// Whether Qt itself gives the keyboard back to a modal window when the desktop gives it to a
// window that one blocks: on X11.
bool QtHandsTheKeyboardToModalWindows();

} // namespace widgets
