#include "platform/widgets/WindowSystem.h"

#include <QGuiApplication>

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

bool DesktopSizesBeforeTheFirstFrame()
{
    return !OnWayland();
}

} // namespace widgets
