#pragma once
// The keyboard as it really is, for the whole program: which keys are down, and in which
// window each went down, followed by each key's own presses and releases. A press of a key
// that is down is the keyboard repeating it, whatever the event says of itself. The
// application object shows every event here first, before Qt's shortcuts, the event
// filters and the controls see it, and delivers it only where this lets it through:
//   - a key that presses a button, answers a box or closes a window (Enter, Esc, Alt with a
//     key, Space where it types no space) acts at its press only: a held key never acts
//     again, in whichever window or box its repeats arrive;
//   - a key that types or moves repeats in the window it went down in; a window or box shown
//     while a key is down ignores that key, its repeats and its release, until it is up;
//   - a key already down when the program gets the keyboard from another program counts as
//     gone down outside every window of the program.
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

class QEvent;
class QKeyEvent;

namespace widgets {

class HeldKeys
{
public:
    // Asks the X server, where there is one, for the keys' real releases (unless told not
    // to, as for a server that will not send them).
    explicit HeldKeys(bool askForRealReleases = true);
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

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
    // Keys by their place on the keyboard where the platform tells it, else by their meaning.
    using Key = qint64;
    static Key KeyOf(const QKeyEvent& event);

    bool TakePress(const QWidget& to, const QKeyEvent& event);
    bool TakeRelease(const QWidget& to, const QKeyEvent& event);
    void TakeTheKeyboard();

    // Each key down, with the window it went down in (none: outside the program).
    std::map<Key, QPointer<QWidget>> down;
    // The judgement of a press's shortcut override, which its key press then follows.
    struct Overridden
    {
        Key key;
        bool taken;
    };
    std::optional<Overridden> overridden;
    std::vector<const QEvent*> delivering;
    // Whether every release the platform sends is a real one (the X server is asked to).
    bool realReleases = true;
};

} // namespace widgets
