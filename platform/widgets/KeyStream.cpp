#include "platform/widgets/KeyStream.h"

#include <QKeyEvent>
#include <algorithm>

namespace widgets {

void KeyStream::Pressed(Code code, Time time)
{
    Said said;
    if (const auto held = down.find(code); held != down.end()) {
        said.repeat = true;
        said.stroke = held->second;
    } else {
        said.stroke = std::make_shared<Stroke>();
        down[code] = said.stroke;
    }
    Add({QEvent::KeyPress, code, time, said});
}

void KeyStream::Released(Code code, Time time)
{
    Said said;
    if (const auto held = down.find(code); held != down.end()) {
        said.stroke = held->second;
        down.erase(held);
    }
    Add({QEvent::KeyRelease, code, time, said});
}

void KeyStream::Repressed(Code code, Time time)
{
    Sent* release = sent.empty() ? nullptr : &sent.back();
    if (!release || release->type != QEvent::KeyRelease || release->code != code || release->time != time ||
        !release->said.stroke) {
        Pressed(code, time);
        return;
    }
    release->said.repeat = true;
    down[code] = release->said.stroke;
    Add({QEvent::KeyPress, code, time, {true, release->said.stroke}});
}

void KeyStream::Down(const std::bitset<256>& keys)
{
    std::erase_if(down, [&](const auto& held) { return held.first < keys.size() && !keys[held.first]; });
    for (Code code = 0; code < keys.size(); ++code)
        if (keys[code] && !down.contains(code))
            down[code] = std::make_shared<Stroke>(Stroke{nullptr, true});
}

std::optional<KeyStream::Said> KeyStream::Of(const QKeyEvent& event)
{
    const QEvent::Type type = event.type() == QEvent::ShortcutOverride ? QEvent::KeyPress : event.type();
    const Code code = event.nativeScanCode();
    const auto time = Time(event.timestamp());
    // Qt delivers the events in the order it read them: the first one not yet delivered is
    // this one; a control handing on a copy of a delivered one gets what was said of it.
    Sent* copied = nullptr;
    for (auto s = sent.begin(); s != sent.end(); ++s) {
        if (s->type != type || s->code != code || s->time != time)
            continue;
        if (s->delivered) {
            copied = &*s;
            continue;
        }
        const Said said = s->said;
        if (event.type() != QEvent::ShortcutOverride) {
            s->delivered = true;
            // Those before it that Qt did not deliver it never will (a shortcut's, an input
            // method's): they go, and so do delivered ones past what copies need.
            sent.erase(std::remove_if(sent.begin(), s, [](const Sent& before) { return !before.delivered; }),
                       s);
            while (sent.size() > KeptDelivered && sent.front().delivered)
                sent.pop_front();
        }
        return said;
    }
    if (copied)
        return copied->said;
    return std::nullopt;
}

void KeyStream::Add(Sent s)
{
    sent.push_back(std::move(s));
    if (sent.size() > KeptAtMost)
        sent.pop_front();
}

} // namespace widgets
