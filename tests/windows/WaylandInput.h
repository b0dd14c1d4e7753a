#pragma once
// The operator's mouse and keyboard on a Wayland compositor that takes virtual input devices
// (sway): a pointer and a keyboard of their own, whose events the compositor sends on as a
// hardware device's. Its own connection to the compositor ($WAYLAND_DISPLAY); usable from a
// thread of its own while the program runs its loops.
#include <QPoint>
#include <QSize>
#include <cstdint>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

class WaylandInput
{
public:
    // Keys by their Linux input code.
    enum Key : uint32_t { Escape = 1 };

    // `screen`: the size of the compositor's one output, whose coordinates the pointer takes.
    explicit WaylandInput(QSize screen);
    ~WaylandInput();
    WaylandInput(const WaylandInput&) = delete;
    WaylandInput& operator=(const WaylandInput&) = delete;

    // Both devices made.
    bool Connected() const;

    void MoveTo(QPoint place);
    void Click(QPoint place);
    void Tap(Key key);

private:
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
    static void GlobalRemoved(void*, wl_registry*, uint32_t) {}
    void Button(bool down);
    void SendKey(uint32_t key, bool down);
    void Send();
    uint32_t Time() const;

    QSize screen;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
};
