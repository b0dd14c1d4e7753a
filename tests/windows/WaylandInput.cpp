/*
 * Picks the compositor's own input devices from KVR_COMPOSITOR and builds a click and a key tap
 * from the virtual primitives, with short pauses between events.
 */
#include "tests/windows/WaylandInput.h"

#include <QtGlobal>
#include <chrono>
#include <thread>

namespace {

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

std::unique_ptr<WaylandInput> WaylandInput::OnThisCompositor(QSize screen)
{
    const QString compositor = qEnvironmentVariable("KVR_COMPOSITOR");
    if (compositor == "sway")
        return WlrootsInput(screen);
    if (compositor == "mutter")
        return MutterInput(screen);
    if (compositor == "kwin")
        return KWinInput(screen);
    // Any other or unset compositor name gives null, so callers must check before use.
    return nullptr;
}

void WaylandInput::Click(QPoint place)
{
    MoveTo(place);
    Pause(50);
    Button(true);
    Pause(80);
    Button(false);
}

void WaylandInput::Tap(Key key)
{
    SendKey(key, true);
    Pause(60);
    SendKey(key, false);
}
