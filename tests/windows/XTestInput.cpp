/*
 * Sends keyboard and mouse events through the X server's XTEST extension on a connection of its
 * own, and reads back focus, window origins and the auto-repeat setting. Key methods turn a keysym
 * into a keycode by scanning the core keyboard mapping, then go through Fake. Fake issues the
 * event and waits on a round trip, so the server has handled it before the caller's next step.
 * Click and Hold sleep between their steps, and SetRepeat changes the repeat delay and rate
 * through XKB.
 */
#include "tests/windows/XTestInput.h"

#include "platform/widgets/XcbReply.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xtest.h>
// The keyboard extension's header names a member "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

template <class T> using Reply = XcbReply<T>;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

// A failed connect is reported through xcb_connection_has_error, which Connected checks.
XTestInput::XTestInput() : x(xcb_connect(nullptr, nullptr)) {}

XTestInput::~XTestInput()
{
    xcb_disconnect(x);
}

bool XTestInput::Connected() const
{
    return x && !xcb_connection_has_error(x);
}

// Scans every column of every keycode in the server's core mapping, and the lowest keycode
// carrying the keysym wins. The result is 0, below any server's min_keycode, when the reply fails
// or no key gives the keysym; Fake then sends that 0.
uint8_t XTestInput::KeycodeOf(uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(x);
    // With the usual range 8 to 255 this is 248 keycodes, which fits the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, setup->min_keycode, uint8_t(count)), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < perCode; ++j)
            if (syms[i * perCode + j] == keysym)
                return uint8_t(setup->min_keycode + i);
    return 0;
}

// For motion, detail 0 asks XTEST for absolute coordinates and the root window makes px and py
// screen positions; other event types send no window.
void XTestInput::Fake(uint8_t type, uint8_t detail, int px, int py)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_test_fake_input(x, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE,
                        int16_t(px), int16_t(py), 0);
    // Sent and handled by the server before the next step.
    Reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

void XTestInput::KeyDown(uint32_t keysym)
{
    // A keysym that no key gives is sent as keycode 0.
    Fake(XCB_KEY_PRESS, KeycodeOf(keysym));
}

void XTestInput::KeyUp(uint32_t keysym)
{
    Fake(XCB_KEY_RELEASE, KeycodeOf(keysym));
}

void XTestInput::Hold(uint32_t keysym, int ms)
{
    KeyDown(keysym);
    Sleep(ms);
    KeyUp(keysym);
}

void XTestInput::MoveTo(QPoint global)
{
    Fake(XCB_MOTION_NOTIFY, 0, global.x(), global.y());
}

void XTestInput::ButtonDown()
{
    // Button 1 is the core protocol's first (left) button.
    Fake(XCB_BUTTON_PRESS, 1);
}

void XTestInput::ButtonUp()
{
    Fake(XCB_BUTTON_RELEASE, 1);
}

// The waits are 30 ms after the move and 60 ms between press and release, so a click lasts about
// 90 ms plus the round trips.
void XTestInput::Click(QPoint global)
{
    MoveTo(global);
    Sleep(30);
    ButtonDown();
    Sleep(60);
    ButtonUp();
}

bool XTestInput::RepeatOn()
{
    const Reply<xcb_get_keyboard_control_reply_t> control(
        xcb_get_keyboard_control_reply(x, xcb_get_keyboard_control(x), nullptr));
    // A failed reply counts as repeat off.
    return control && control->global_auto_repeat == XCB_AUTO_REPEAT_MODE_ON;
}

QPoint XTestInput::Origin(uint32_t window)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, root, 0, 0), nullptr));
    // The window's own (0,0) translated into root coordinates; (-1, -1) when the reply fails, for
    // example for a window that no longer exists.
    return at ? QPoint(at->dst_x, at->dst_y) : QPoint(-1, -1);
}

uint32_t XTestInput::Focus()
{
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    // The server may also report None or PointerRoot rather than a window; a failed reply gives 0.
    return focus ? focus->focus : 0;
}

bool XTestInput::SetRepeat(int delayMs, int perSecond)
{
    // XKB requires UseExtension before any other XKB request on the connection.
    const Reply<xcb_xkb_use_extension_reply_t> use(xcb_xkb_use_extension_reply(
        x, xcb_xkb_use_extension(x, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!use || !use->supported)
        return false;
    // The current controls are read so that their per-key repeat mask can be sent back unchanged
    // below.
    const Reply<xcb_xkb_get_controls_reply_t> controls(
        xcb_xkb_get_controls_reply(x, xcb_xkb_get_controls(x, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    if (!controls)
        return false;
    // Carries the new delay and an interval of 1000 / perSecond ms, so 25 a second gives 40 ms.
    // Being a checked request, xcb_request_check waits for the server's answer, and the setting is
    // in force when true comes back.
    const xcb_void_cookie_t set = xcb_xkb_set_controls_checked(
        x, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, XCB_XKB_BOOL_CTRL_REPEAT_KEYS,
        uint16_t(delayMs), uint16_t(1000 / perSecond), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        controls->perKeyRepeat);
    xcb_generic_error_t* error = xcb_request_check(x, set);
    free(error);
    return !error;
}
