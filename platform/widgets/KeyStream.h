#pragma once
// The keyboard's events as the keyboard sent them, in the order it sent them, to every window
// of the program, whether or not Qt then delivers them to a control (an input method or a
// shortcut may take one; those that wait their turn come late, TypeAhead): which keys are
// down, and of each event whether it is the keyboard repeating a held key. The platform feeds
// it as it reads the events, before Qt delivers any of them (X11Keyboard, on X11); the held-key
// rule (HeldKeys) asks it, as each key event is delivered, what the keyboard said of that event.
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
        // A press of a key already down, or the release a keyboard sends with such a press
        // where it cannot send the repeats as presses alone.
        bool repeat = false;
        // The stroke it belongs to; none for the release of a key never seen down.
        std::shared_ptr<Stroke> stroke;
    };

    void Pressed(Code code, Time time);
    void Released(Code code, Time time);
    // A press of the key just released, at the release's time: where the keyboard cannot send a
    // held key's repeats as presses alone, it sends each as such a pair. The key never went up:
    // the release was a repeat's, and so is this press.
    void Repressed(Code code, Time time);
    // The keys down at this point of the stream, as the keyboard comes to the program: a key
    // down that the stream did not see go down went down outside the program; a key the
    // stream has down that is up went up outside it.
    void Down(const std::bitset<256>& keys);

    // What the keyboard said of `event` (a shortcut override is its key press's); none for
    // an event the keyboard did not send (one made by the program, an input method or a
    // test, or any on a platform that does not feed the stream).
    std::optional<Said> Of(const QKeyEvent& event);

    // Whether the key is down at the end of the stream as read so far.
    bool IsDown(Code code) const { return down.contains(code); }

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
    // The events sent, the oldest first: every one Qt has read and not yet delivered, however
    // long the program was busy, and the last ones it delivered, for the copies a control hands
    // on. Qt delivers them in their order: one not delivered before a delivered one never will be.
    std::deque<Sent> sent;
    static constexpr size_t KeptDelivered = 256;
    // A bound for a stream nobody reads (a program that no longer delivers events).
    static constexpr size_t KeptAtMost = 1 << 16;
};

} // namespace widgets
