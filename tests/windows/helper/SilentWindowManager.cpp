// A window manager for the tests, as some real ones behave: it lists
// _NET_REQUEST_FRAME_EXTENTS among what it does and never answers it, and otherwise frames
// windows as a window manager does. Each window it maps is put into a frame of its own with
// a title bar and borders; the frame's extents are set on the window only once it is mapped;
// a window's wish for a place and size is honoured (its gravity counted) and confirmed with
// the synthetic notice a client expects. It writes "ready" on its output once it manages the
// screen, and ends with an error when another window manager already does.
//
//     kvr_silent_wm [--dialog L R T B] [--log FILE] [L R T B]
//
// The frame's extents are 4 4 24 4 (left, right, top, bottom) when none are given; --dialog
// gives windows of the dialog type other ones. --log writes to FILE, a line each, what it was
// asked and did: "asked WINDOW" (a frame request), "mapped WINDOW X Y" and "moved WINDOW X Y"
// (the frame's corner, once the window is mapped).
#include "platform/widgets/XcbReply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

template <class T> using Reply = XcbReply<T>;

xcb_connection_t* x = nullptr;
xcb_screen_t* screen = nullptr;

// Left, right, top, bottom, as _NET_FRAME_EXTENTS lists them.
using Extents = std::array<uint32_t, 4>;
Extents normalExtents{4, 4, 24, 4};
std::optional<Extents> dialogExtents;
FILE* logFile = nullptr;

void Log(const char* what, xcb_window_t window, int fx = 0, int fy = 0, bool place = false)
{
    if (!logFile)
        return;
    if (place)
        std::fprintf(logFile, "%s %u %d %d\n", what, window, fx, fy);
    else
        std::fprintf(logFile, "%s %u\n", what, window);
    std::fflush(logFile);
}

xcb_atom_t Atom(const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Client
{
    xcb_window_t frame = XCB_WINDOW_NONE;
    int16_t x = 0; // the frame's place on the root
    int16_t y = 0;
    uint16_t width = 1; // the client's size
    uint16_t height = 1;
    bool staticGravity = false;
    Extents extents = normalExtents;

    uint32_t Left() const { return extents[0]; }
    uint32_t Right() const { return extents[1]; }
    uint32_t Top() const { return extents[2]; }
    uint32_t Bottom() const { return extents[3]; }
};

std::map<xcb_window_t, Client> clients; // by the client's window
std::map<xcb_window_t, xcb_window_t> ofFrame;

// Whether the client asked for its window to stay where it is on the screen and the frame
// to go around it (StaticGravity), rather than for its corner to be the frame's.
bool StaticGravity(xcb_window_t window)
{
    const Reply<xcb_get_property_reply_t> hints(xcb_get_property_reply(
        x, xcb_get_property(x, false, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr));
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 18 * 4)
        return false;
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(hints.get()));
    constexpr uint32_t PWinGravity = 1u << 9;
    constexpr uint32_t StaticGravityValue = 10;
    return (value[0] & PWinGravity) && value[17] == StaticGravityValue;
}

// Whether the window says it is a dialog.
bool IsDialog(xcb_window_t window)
{
    const Reply<xcb_get_property_reply_t> types(xcb_get_property_reply(
        x, xcb_get_property(x, false, window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 32), nullptr));
    if (!types || types->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(types.get()));
    const int count = xcb_get_property_value_length(types.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, Atom("_NET_WM_WINDOW_TYPE_DIALOG")) != atoms + count;
}

// The frame's corner for a client that asks to be at (cx, cy).
void FrameAt(Client& c, int cx, int cy)
{
    c.x = int16_t(c.staticGravity ? cx - int(c.Left()) : cx);
    c.y = int16_t(c.staticGravity ? cy - int(c.Top()) : cy);
}

// What a client is told of its place and size once the frame has moved it: in root
// coordinates, as the desktop standard asks.
void TellClient(xcb_window_t window, const Client& c)
{
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = window;
    notice.window = window;
    notice.above_sibling = XCB_WINDOW_NONE;
    notice.x = int16_t(c.x + int(c.Left()));
    notice.y = int16_t(c.y + int(c.Top()));
    notice.width = c.width;
    notice.height = c.height;
    notice.border_width = 0;
    notice.override_redirect = false;
    xcb_send_event(x, false, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notice));
}

void ApplyGeometry(xcb_window_t window, const Client& c)
{
    const uint32_t frame[] = {uint32_t(c.x), uint32_t(c.y), c.width + c.Left() + c.Right(),
                              c.height + c.Top() + c.Bottom()};
    xcb_configure_window(x, c.frame,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         frame);
    const uint32_t inner[] = {c.Left(), c.Top(), c.width, c.height, 0};
    xcb_configure_window(x, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_BORDER_WIDTH,
                         inner);
    TellClient(window, c);
}

void SetWmState(xcb_window_t window, uint32_t state)
{
    const xcb_atom_t wmState = Atom("WM_STATE");
    const uint32_t value[] = {state, XCB_WINDOW_NONE};
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, value);
}

void Map(xcb_window_t window)
{
    auto found = clients.find(window);
    if (found == clients.end()) {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
        if (!geometry)
            return;
        Client c;
        c.width = geometry->width;
        c.height = geometry->height;
        c.staticGravity = StaticGravity(window);
        if (dialogExtents && IsDialog(window))
            c.extents = *dialogExtents;
        FrameAt(c, geometry->x, geometry->y);
        c.frame = xcb_generate_id(x);
        // The title bar and the borders are the frame's own background.
        const uint32_t values[] = {0x3060a0u,
                                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(x, XCB_COPY_FROM_PARENT, c.frame, screen->root, c.x, c.y,
                          uint16_t(c.width + c.Left() + c.Right()), uint16_t(c.height + c.Top() + c.Bottom()),
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_change_save_set(x, XCB_SET_MODE_INSERT, window);
        xcb_reparent_window(x, window, c.frame, int16_t(c.Left()), int16_t(c.Top()));
        found = clients.emplace(window, c).first;
        ofFrame[c.frame] = window;
    }
    Client& c = found->second;
    ApplyGeometry(window, c);
    xcb_map_window(x, window);
    xcb_map_window(x, c.frame);
    SetWmState(window, 1); // NormalState
    Log("mapped", window, c.x, c.y, true);
    // As a real one does: the extents are known once the window is mapped, not before.
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32,
                        4, c.extents.data());
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
}

void Configure(const xcb_configure_request_event_t& request)
{
    const auto found = clients.find(request.window);
    if (found == clients.end()) {
        // Not framed yet: as asked.
        uint32_t values[7];
        int n = 0;
        const uint16_t mask = request.value_mask;
        if (mask & XCB_CONFIG_WINDOW_X)
            values[n++] = uint32_t(request.x);
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[n++] = uint32_t(request.y);
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[n++] = request.width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[n++] = request.height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values[n++] = request.border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values[n++] = request.sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values[n++] = request.stack_mode;
        xcb_configure_window(x, request.window, mask, values);
        return;
    }
    Client& c = found->second;
    c.staticGravity = StaticGravity(request.window);
    const int cx = (request.value_mask & XCB_CONFIG_WINDOW_X) ? request.x
                                                              : (c.staticGravity ? c.x + int(c.Left()) : c.x);
    const int cy =
        (request.value_mask & XCB_CONFIG_WINDOW_Y) ? request.y : (c.staticGravity ? c.y + int(c.Top()) : c.y);
    const int16_t wasX = c.x, wasY = c.y;
    FrameAt(c, cx, cy);
    if (c.x != wasX || c.y != wasY)
        Log("moved", request.window, c.x, c.y, true);
    if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
        c.width = request.width;
    if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
        c.height = request.height;
    ApplyGeometry(request.window, c);
}

void Unmapped(xcb_window_t window)
{
    const auto found = clients.find(window);
    if (found == clients.end())
        return;
    xcb_unmap_window(x, found->second.frame);
    SetWmState(window, 0); // WithdrawnState
}

void Destroyed(xcb_window_t window)
{
    const auto found = clients.find(window);
    if (found == clients.end())
        return;
    ofFrame.erase(found->second.frame);
    xcb_destroy_window(x, found->second.frame);
    clients.erase(found);
}

// The window that says which window manager runs, and what it does.
void Announce()
{
    const xcb_window_t check = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, check, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t supportingCheck = Atom("_NET_SUPPORTING_WM_CHECK");
    for (xcb_window_t on : {screen->root, check})
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, on, supportingCheck, XCB_ATOM_WINDOW, 32, 1, &check);
    const std::string name = "kvr-silent-wm";
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, check, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8,
                        uint32_t(name.size()), name.data());
    const xcb_atom_t supported[] = {Atom("_NET_SUPPORTED"), supportingCheck, Atom("_NET_WM_NAME"),
                                    Atom("_NET_FRAME_EXTENTS"), Atom("_NET_REQUEST_FRAME_EXTENTS")};
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, screen->root, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        uint32_t(std::size(supported)), supported);
}

} // namespace

int main(int argc, char** argv)
{
    const auto usage = [&] {
        std::fprintf(stderr, "usage: %s [--dialog L R T B] [--log FILE] [L R T B]\n", argv[0]);
        return 2;
    };
    const auto readExtents = [&](int at, Extents& into) {
        for (int i = 0; i < 4; ++i)
            into[size_t(i)] = uint32_t(std::strtoul(argv[at + i], nullptr, 10));
    };
    int arg = 1;
    while (arg < argc) {
        const std::string option = argv[arg];
        if (option == "--dialog" && arg + 4 < argc) {
            readExtents(arg + 1, dialogExtents.emplace());
            arg += 5;
        } else if (option == "--log" && arg + 1 < argc) {
            logFile = std::fopen(argv[arg + 1], "w");
            if (!logFile)
                return usage();
            arg += 2;
        } else if (arg + 4 == argc) {
            readExtents(arg, normalExtents);
            arg += 4;
        } else {
            return usage();
        }
    }
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot reach the X server\n");
        return 1;
    }
    screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    if (const Reply<xcb_generic_error_t> error(xcb_request_check(
            x, xcb_change_window_attributes_checked(x, screen->root, XCB_CW_EVENT_MASK, mask)));
        error) {
        std::fprintf(stderr, "another window manager runs\n");
        return 1;
    }
    Announce();
    xcb_flush(x);
    std::printf("ready\n");
    std::fflush(stdout);

    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(x)}) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            Map(reinterpret_cast<const xcb_map_request_event_t*>(event.get())->window);
            break;
        case XCB_CONFIGURE_REQUEST:
            Configure(*reinterpret_cast<const xcb_configure_request_event_t*>(event.get()));
            break;
        case XCB_UNMAP_NOTIFY: {
            const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get());
            // Told through the frame, of the client in it.
            if (ofFrame.count(unmap->event))
                Unmapped(unmap->window);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            Destroyed(reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window);
            break;
        case XCB_CLIENT_MESSAGE:
            // _NET_REQUEST_FRAME_EXTENTS among them: promised, never answered.
            if (const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
                message->type == Atom("_NET_REQUEST_FRAME_EXTENTS"))
                Log("asked", message->window);
            break;
        default:
            break;
        }
        xcb_flush(x);
    }
    return 0;
}
