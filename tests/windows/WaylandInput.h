#pragma once
// The operator's mouse and keyboard on a Wayland compositor the tests start: devices of the
// compositor's own kind whose events it sends on as a hardware device's (sway's virtual devices,
// mutter's remote desktop, kwin's fake input). Usable from a thread of its own while the program
// runs its loops.
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>

class WaylandInput
{
public:
    // Keys by their Linux input code.
    enum Key : uint32_t { Escape = 1 };

    // The hand on the compositor the session runs on (KVR_COMPOSITOR); `screen` is the size of its
    // one output. None where the compositor takes no such devices (weston).
    static std::unique_ptr<WaylandInput> OnThisCompositor(QSize screen);

    virtual ~WaylandInput() = default;

    // The devices made.
    virtual bool Connected() const = 0;

    virtual void MoveTo(QPoint place) = 0;
    void Click(QPoint place);
    void Tap(Key key);

protected:
    virtual void Button(bool down) = 0;
    virtual void SendKey(uint32_t key, bool down) = 0;
};

// Each compositor's kind of devices.
std::unique_ptr<WaylandInput> WlrootsInput(QSize screen);
std::unique_ptr<WaylandInput> MutterInput(QSize screen);
std::unique_ptr<WaylandInput> KWinInput(QSize screen);
