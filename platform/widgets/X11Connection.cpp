/*
 * Hands the program's X11 code the XCB connection that Qt's xcb platform uses, or null elsewhere,
 * and sends any X requests still queued on it.
 */
#include "platform/widgets/X11Connection.h"

#if KVR_X11
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace widgets {

xcb_connection_t* XcbConnection()
{
#if KVR_X11
    // Null also before any QGuiApplication exists, so callers check the result before any X call.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

void FlushX11Requests()
{
#if KVR_X11
    if (xcb_connection_t* x = XcbConnection())
        xcb_flush(x);
#endif
}

} // namespace widgets
