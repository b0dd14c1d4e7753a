#include "platform/widgets/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace widgets {

static bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool PointerMovable()
{
    return !OnWayland();
}

bool WindowsPlaceable()
{
    return !OnWayland();
}

// Whether the X server is a Wayland compositor's XWayland, which sizes a window as Wayland does:
// XWayland names its screens so.
static bool OnXWayland()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen->name().startsWith(QLatin1String("XWAYLAND"));
    });
}

bool DesktopSizesBeforeTheFirstFrame()
{
    return !OnWayland() && !OnXWayland();
}

bool QtHandsTheKeyboardToModalWindows()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace widgets
