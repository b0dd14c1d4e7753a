// kwin's fake input: a pointer that takes absolute places and a keyboard of Linux input codes,
// given to a client kwin lets use it (the tests' kwin asks nobody).
#include "tests/windows/WaylandInput.h"

#include "fake-input-client-protocol.h"

#include <cstring>
#include <wayland-client.h>

namespace {

// The Linux input code of the left mouse button, as fake input's button request takes it.
constexpr uint32_t LeftButton = 0x110; // BTN_LEFT

// Sends the operator's pointer and keys through kwin's fake input. The Wayland connection and the
// bound interface live as long as the object, and each request is followed by a roundtrip.
class KWin : public WaylandInput
{
public:
    // The screen size goes unused. The first roundtrip makes the registry report its globals, so
    // Global has bound input before the check. The second one makes sure kwin has the
    // authentication before any input is sent.
    explicit KWin(QSize) : display(wl_display_connect(nullptr))
    {
        if (!display)
            return;
        static const wl_registry_listener listener{&KWin::Global, &KWin::GlobalRemoved};
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(display);
        if (!input)
            return;
        org_kde_kwin_fake_input_authenticate(input, "kvr tests", "the operator's hand");
        wl_display_roundtrip(display);
    }
    ~KWin() override
    {
        if (!display)
            return;
        if (input)
            org_kde_kwin_fake_input_destroy(input);
        if (registry)
            wl_registry_destroy(registry);
        // The roundtrip hands the destroy requests to kwin before the connection closes.
        wl_display_roundtrip(display);
        wl_display_disconnect(display);
    }

    // False when the interface never bound or the display has hit a protocol error.
    bool Connected() const override { return input && wl_display_get_error(display) == 0; }

    void MoveTo(QPoint place) override
    {
        if (!input)
            return;
        // Pixel places become Wayland fixed-point numbers, taken as absolute places on the screen.
        org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(place.x()),
                                                        wl_fixed_from_int(place.y()));
        // The roundtrip makes kwin take each motion before the caller goes on, so a click that
        // follows lands where the pointer was moved.
        wl_display_roundtrip(display);
    }

protected:
    void Button(bool down) override
    {
        if (!input)
            return;
        org_kde_kwin_fake_input_button(
            input, LeftButton, down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        wl_display_roundtrip(display);
    }
    void SendKey(uint32_t key, bool down) override
    {
        if (!input)
            return;
        org_kde_kwin_fake_input_keyboard_key(
            input, key, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        wl_display_roundtrip(display);
    }

private:
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version)
    {
        auto* self = static_cast<KWin*>(data);
        // Absolute places and keys came with its fourth version.
        if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
            self->input = static_cast<org_kde_kwin_fake_input*>(
                wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    }
    // A removed global is ignored.
    static void GlobalRemoved(void*, wl_registry*, uint32_t) {}

    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    org_kde_kwin_fake_input* input = nullptr;
};

} // namespace

std::unique_ptr<WaylandInput> KWinInput(QSize screen)
{
    return std::make_unique<KWin>(screen);
}
