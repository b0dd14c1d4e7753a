#pragma once
// The rule for held keys, for the whole program. The application object shows every event
// here first, before Qt's shortcuts, the event filters and the controls see it, and delivers
// it only where this lets it through:
//   - a key that presses a button, answers a box or closes a window (Enter, Esc, Alt with a
//     key, Space where it types nothing) acts at its press only: a held key never acts
//     again, in whichever window or box its repeats arrive;
//   - a key that types or moves repeats in the window it went down in; a window or box shown
//     while a key is down ignores that key, its repeats and its release, until it is up;
//   - a key already down when the program gets the keyboard went down outside every window
//     of the program;
//   - every press of its own acts, however short it is and however late the program reads
//     it: whether a key is down, and whether a press is a repeat, is what the keyboard sent,
//     in its order (KeyStream), never what happens to reach a control.
// Where the platform does not feed the key stream (Qt makes the repeats itself and marks
// them, as on Wayland), an event's own mark tells a repeat; an event the stream has no word
// on, of a key the stream has down, is a repeat too.
#include "platform/widgets/KeyStream.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;

namespace widgets {

class X11Keyboard;

class HeldKeys
{
public:
    // Follows the keyboard where the platform lets it (on X11).
    HeldKeys();
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    // The keyboard's events as sent (tests feed it as a keyboard would).
    KeyStream& Stream() { return stream; }

    // The judgement of one event, held while the event is delivered: a control that hands
    // the same event on to another is not judged again.
    class Judgement
    {
    public:
        Judgement(const Judgement&) = delete;
        Judgement& operator=(const Judgement&) = delete;
        ~Judgement();
        // Not to be delivered to anyone.
        bool Taken() const { return taken; }

    private:
        friend class HeldKeys;
        Judgement(HeldKeys* keys, const QEvent* delivering, bool taken);
        HeldKeys* keys;
        const QEvent* delivering;
        bool taken;
    };

    Judgement Judge(QObject* receiver, QEvent* event);

private:
    bool TakePress(const QWidget& to, const QKeyEvent& event);
    bool TakeRelease(const QWidget& to, const QKeyEvent& event);

    KeyStream stream;
    std::unique_ptr<X11Keyboard> x11;
    // Where the stream has no word on an event: the window of each key's last press that
    // was not marked as a repeat, by the key's place or, without one, its meaning.
    using Key = qint64;
    static Key KeyOf(const QKeyEvent& event);
    std::map<Key, QPointer<QWidget>> marked;
    std::vector<const QEvent*> delivering;
};

} // namespace widgets
