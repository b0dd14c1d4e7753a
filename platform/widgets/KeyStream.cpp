#include "platform/widgets/KeyStream.h"

#include <QKeyEvent>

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

void KeyStream::Released(Code code, Time time, bool repeating)
{
    Said said;
    said.repeat = repeating;
    if (const auto held = down.find(code); held != down.end()) {
        said.stroke = held->second;
        if (!repeating)
            down.erase(held);
    }
    Add({QEvent::KeyRelease, code, time, said});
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
    for (Sent& s : sent) {
        if (s.type != type || s.code != code || s.time != time)
            continue;
        if (!s.delivered) {
            if (event.type() != QEvent::ShortcutOverride)
                s.delivered = true;
            return s.said;
        }
        copied = &s;
    }
    if (copied)
        return copied->said;
    return std::nullopt;
}

void KeyStream::Add(Sent s)
{
    sent.push_back(std::move(s));
    if (sent.size() > Kept)
        sent.pop_front();
}

} // namespace widgets
