#include "platform/widgets/X11Keyboard.h"

#if KVR_X11
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
// The keyboard extension's header names a member "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace widgets {

#if KVR_X11

namespace {

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection()
{
    // Qt's headless platform offers an X11 interface too, without a connection.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool AskForRealKeyReleases()
{
    xcb_connection_t* x = Connection();
    if (!x)
        return false;
    const Reply<xcb_xkb_use_extension_reply_t> use(xcb_xkb_use_extension_reply(
        x, xcb_xkb_use_extension(x, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!use || !use->supported)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const Reply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
        x, xcb_xkb_per_client_flags(x, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    return flags && (flags->value & flag);
}

std::optional<std::bitset<256>> KeysDown()
{
    xcb_connection_t* x = Connection();
    if (!x)
        return std::nullopt;
    const Reply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(x, xcb_query_keymap(x), nullptr));
    if (!keymap)
        return std::nullopt;
    std::bitset<256> down;
    for (int code = 0; code < 256; ++code)
        down[code] = keymap->keys[code / 8] & (1 << (code % 8));
    return down;
}

#else

bool AskForRealKeyReleases()
{
    return false;
}

std::optional<std::bitset<256>> KeysDown()
{
    return std::nullopt;
}

#endif

} // namespace widgets
