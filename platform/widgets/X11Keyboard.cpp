#include "platform/widgets/X11Keyboard.h"

#include "platform/widgets/KeyStream.h"

#include <QPlatformSurfaceEvent>
#include <QWindow>

#if KVR_X11
#include "platform/widgets/X11Connection.h"
#include "platform/widgets/XcbReply.h"

#include <QCoreApplication>
#include <bitset>
#include <xcb/xcb.h>
// The keyboard extension's header names a member "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace widgets {

#if KVR_X11

namespace {

// Asks the server to send a held key's repeats as presses only, without a release before
// each (the release it sends then is the key's real one). False where it will not.
bool AskForRealKeyReleases(xcb_connection_t* x)
{
    const XcbReply<xcb_xkb_use_extension_reply_t> use(xcb_xkb_use_extension_reply(
        x, xcb_xkb_use_extension(x, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!use || !use->supported)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const XcbReply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
        x, xcb_xkb_per_client_flags(x, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    return flags && (flags->value & flag);
}

} // namespace

std::unique_ptr<X11Keyboard> X11Keyboard::Follow(KeyStream& stream)
{
    xcb_connection_t* x = XcbConnection();
    if (!x)
        return nullptr;
    auto keyboard = std::make_unique<X11Keyboard>(stream, AskForRealKeyReleases(x));
    QCoreApplication::instance()->installNativeEventFilter(keyboard.get());
    QCoreApplication::instance()->installEventFilter(keyboard.get());
    return keyboard;
}

void X11Keyboard::Watch(QWindow& window)
{
    xcb_connection_t* x = XcbConnection();
    if (!x)
        return;
    // Added to what Qt asks of the window: the server then follows each FocusIn (and
    // EnterNotify) with a KeymapNotify, the keys down at that moment.
    const auto id = xcb_window_t(window.winId());
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, id), nullptr));
    if (!attributes || (attributes->your_event_mask & XCB_EVENT_MASK_KEYMAP_STATE))
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_KEYMAP_STATE;
    xcb_change_window_attributes(x, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
}

bool X11Keyboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Events another program sends (the top bit set) are no keyboard's.
    switch (event->response_type) {
    case XCB_KEY_PRESS: {
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // Where the server sends each repeat as a release and a press at one time, the pair
        // tells it: the server sends the two together, and Qt reads them together.
        if (!realReleases && lastRelease && lastRelease->code == key->detail &&
            lastRelease->time == key->time)
            stream.Repressed(key->detail, key->time);
        else
            stream.Pressed(key->detail, key->time);
        lastRelease.reset();
        break;
    }
    case XCB_KEY_RELEASE: {
        const auto* key = reinterpret_cast<const xcb_key_release_event_t*>(event);
        stream.Released(key->detail, key->time);
        lastRelease = Release{key->detail, key->time};
        break;
    }
    case XCB_KEYMAP_NOTIFY: {
        // Keys 8 to 255: key 0 to 7 are none.
        const auto* keymap = reinterpret_cast<const xcb_keymap_notify_event_t*>(event);
        std::bitset<256> keys;
        for (int code = 8; code < 256; ++code)
            keys[size_t(code)] = keymap->keys[code / 8 - 1] & (1 << (code % 8));
        stream.Down(keys);
        lastRelease.reset();
        break;
    }
    default:
        break;
    }
    return false;
}

#else

std::unique_ptr<X11Keyboard> X11Keyboard::Follow(KeyStream&)
{
    return nullptr;
}

void X11Keyboard::Watch(QWindow&) {}

bool X11Keyboard::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

#endif

X11Keyboard::X11Keyboard(KeyStream& stream, bool realReleases) : stream(stream), realReleases(realReleases) {}

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<const QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated)
        if (auto* window = qobject_cast<QWindow*>(watched))
            Watch(*window);
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
