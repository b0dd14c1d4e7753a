// sway's (wlroots') virtual pointer and keyboard.
#include "tests/windows/WaylandInput.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <chrono>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace {

// The virtual pointer's button request takes this code as the button, so a click reaches clients
// as a left click.
constexpr uint32_t LeftButton = 0x110; // BTN_LEFT
constexpr uint32_t KeymapXkbV1 = 1;    // wl_keyboard.keymap_format.xkb_v1

// The keyboard's layout, as a keymap file the compositor maps.
int KeymapFile(uint32_t& size)
{
    // Each step runs only when the one before it gave a result; a missing context, keymap or text
    // leaves the function returning -1 without creating a file.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // Null names ask xkbcommon for its default rules, model and layout.
    xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    int fd = -1;
    if (text) {
        // The size counts the terminating NUL as well: a 40000-character text writes 40001 bytes
        // and announces 40001.
        size = uint32_t(std::strlen(text) + 1);
        // The keymap lives in an anonymous in-memory file whose descriptor goes to the compositor;
        // MFD_CLOEXEC keeps it out of child processes.
        fd = ::memfd_create("kvr-keymap", MFD_CLOEXEC);
        // A short or failed write closes the descriptor and gives -1, so the caller never
        // announces a partial keymap.
        if (fd >= 0 && ::write(fd, text, size) != ssize_t(size)) {
            ::close(fd);
            fd = -1;
        }
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}

// Event timestamps in milliseconds of the monotonic clock, cut to 32 bits, so they wrap after 2^32
// ms (about 49.7 days).
uint32_t Time()
{
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// Drives input through two wlroots protocol extensions: a virtual pointer and a virtual keyboard,
// both created on the seat the registry listener binds.
class Wlroots : public WaylandInput
{
public:
    // The first roundtrip lets the registry announce its globals, so that Global has bound the
    // seat and both managers before they are checked. The second roundtrip makes the compositor
    // handle the creation and keymap requests before any event is sent. Any missing piece leaves
    // pointer or keyboard null, which Connected reports.
    explicit Wlroots(QSize screen) : screen(screen), display(wl_display_connect(nullptr))
    {
        if (!display)
            return;
        // Static, because libwayland keeps the listener's address for as long as the registry
        // lives.
        static const wl_registry_listener listener{&Wlroots::Global, &Wlroots::GlobalRemoved};
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(display);
        // Without a seat or either manager no device is created; every input method then returns
        // at once.
        if (!seat || !pointers || !keyboards)
            return;
        pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
        keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
        uint32_t size = 0;
        // Without a keymap the keyboard is dropped, so SendKey does nothing and Connected reports
        // false.
        if (const int fd = KeymapFile(size); fd >= 0) {
            zwp_virtual_keyboard_v1_keymap(keyboard, KeymapXkbV1, fd, size);
            ::close(fd);
        } else {
            zwp_virtual_keyboard_v1_destroy(keyboard);
            keyboard = nullptr;
        }
        wl_display_roundtrip(display);
    }
    // Devices are destroyed before their managers, then the seat and the registry; the roundtrip
    // sends those requests before the connection closes.
    ~Wlroots() override
    {
        if (!display)
            return;
        if (pointer)
            zwlr_virtual_pointer_v1_destroy(pointer);
        if (keyboard)
            zwp_virtual_keyboard_v1_destroy(keyboard);
        if (pointers)
            zwlr_virtual_pointer_manager_v1_destroy(pointers);
        // Only the client-side proxy is freed; no request about it goes to the compositor.
        if (keyboards)
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(keyboards));
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        wl_display_roundtrip(display);
        wl_display_disconnect(display);
    }

    // True only once both devices exist and the connection has no protocol error; an error raised
    // by the compositor turns it false for good.
    bool Connected() const override { return pointer && keyboard && wl_display_get_error(display) == 0; }

    // Absolute motion places the point within the screen's extent: on a 1920x1080 screen, (960,
    // 540) lands in the middle. The frame closes the event, and the roundtrip returns only once
    // the compositor has handled it.
    void MoveTo(QPoint place) override
    {
        if (!pointer)
            return;
        zwlr_virtual_pointer_v1_motion_absolute(pointer, Time(), uint32_t(place.x()), uint32_t(place.y()),
                                                uint32_t(screen.width()), uint32_t(screen.height()));
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    }

protected:
    void Button(bool down) override
    {
        if (!pointer)
            return;
        zwlr_virtual_pointer_v1_button(pointer, Time(), LeftButton,
                                       down ? WL_POINTER_BUTTON_STATE_PRESSED
                                            : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    }
    // The key request takes no frame; the roundtrip alone makes the press or release take effect
    // before the caller goes on.
    void SendKey(uint32_t key, bool down) override
    {
        if (!keyboard)
            return;
        zwp_virtual_keyboard_v1_key(keyboard, Time(), key,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        wl_display_roundtrip(display);
    }

private:
    // Runs during the constructor's first roundtrip, once for each global; only the first seat is
    // bound, and each interface at version 1.
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto* self = static_cast<Wlroots*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat)
            self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
            self->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
        else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
            self->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
    // Removed globals are ignored; the bound objects stay in use.
    static void GlobalRemoved(void*, wl_registry*, uint32_t) {}

    // The extent sent with each absolute motion, so MoveTo's points are in this size's
    // coordinates.
    QSize screen;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
};

} // namespace

// Returns the object even when connecting failed; callers check Connected.
std::unique_ptr<WaylandInput> WlrootsInput(QSize screen)
{
    return std::make_unique<Wlroots>(screen);
}
