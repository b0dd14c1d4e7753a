#pragma once
// The keyboard's events as the keyboard sent them, in the order it sent them, to every window
// of the program, whether or not Qt then delivers them to a control (Qt drops a key event for
// a window a modal box blocks, or that is gone): which keys are down, and of each event
// whether it is the keyboard repeating a held key. The platform feeds it as it reads the
// events, before Qt delivers any of them (X11Keyboard, on X11); the held-key rule (HeldKeys)
// asks it, as each key event is delivered, what the keyboard said of that event.
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <bitset>
#include <deque>
#include <map>
#include <memory>
#include <optional>

class QKeyEvent;

namespace widgets {

class KeyStream
{
public:
    // A key by its place on the keyboard, as key events carry it (their native scan code).
    using Code = quint32;
    // The keyboard's clock, in milliseconds, as key events carry it (their timestamp).
    using Time = quint32;

    // One stroke of a key, from its press to its release.
    struct Stroke
    {
        // The window its press was first delivered in; none for a press Qt dropped, or one
        // made outside the program.
        QPointer<QWidget> window;
        bool placed = false; // its press was delivered, or went down outside the program
    };

    // What the keyboard said of one event.
    struct Said
    {
        // A press of a key already down, or the release a keyboard sends before such a
        // press where it cannot send the repeats as presses alone.
        bool repeat = false;
        // The stroke it belongs to; none for the release of a key never seen down.
        std::shared_ptr<Stroke> stroke;
    };

    void Pressed(Code code, Time time);
    // `repeating`: the release comes before a repeat of the key, which stays down.
    void Released(Code code, Time time, bool repeating = false);
    // The keys down at this point of the stream, as the keyboard comes to the program: a key
    // down that the stream did not see go down went down outside the program; a key the
    // stream has down that is up went up outside it.
    void Down(const std::bitset<256>& keys);

    // What the keyboard said of `event` (a shortcut override is its key press's); none for
    // an event the keyboard did not send (one made by the program, an input method or a
    // test, or any on a platform that does not feed the stream).
    std::optional<Said> Of(const QKeyEvent& event);

private:
    struct Sent
    {
        QEvent::Type type;
        Code code;
        Time time;
        Said said;
        bool delivered = false;
    };
    void Add(Sent sent);

    std::map<Code, std::shared_ptr<Stroke>> down;
    // The last events sent, the oldest first: enough for those Qt has read and not yet
    // delivered, and for those it drops.
    std::deque<Sent> sent;
    static constexpr size_t Kept = 256;
};

} // namespace widgets
