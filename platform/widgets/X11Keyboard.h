#pragma once
// The keyboard as the X server sends it, where the program runs on X11: every key press and
// release addressed to a window of the program, and the keys down whenever a window of the
// program gets the keyboard, read from Qt's connection in the server's order, before Qt reads
// them (and so before its input method and its modal blocking), into the program's key
// stream. A held key's repeats come as presses alone, where the server can send them so;
// where it cannot, a release followed at once by a press of the key at its time is a repeat's.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <memory>
#include <optional>

class QWindow;

namespace widgets {

class KeyStream;

class X11Keyboard : public QObject, public QAbstractNativeEventFilter
{
public:
    // Follows the keyboard into `stream` from now on, the server asked for the keys' real
    // releases, every window of the program watched as it is made; none where Qt does not run
    // on X11.
    static std::unique_ptr<X11Keyboard> Follow(KeyStream& stream);
    // Reads into `stream` the events it is shown, from a server that sends a held key's repeats
    // as presses alone (`realReleases`) or not; it shows itself none.
    X11Keyboard(KeyStream& stream, bool realReleases);
    ~X11Keyboard() override;
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // Whether the server sends a held key's repeats as presses alone.
    bool RealReleases() const { return realReleases; }

    // Reads one event of Qt's connection (Qt gives it every one); never keeps it from Qt.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    // Each new window of the program, as it is made.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The server is asked to send the keys down each time the window gets the keyboard.
    static void Watch(QWindow& window);

    KeyStream& stream;
    bool realReleases;
    // The last key event read, where it was a release: a press of the key at its time makes the
    // two a repeat.
    struct Release
    {
        quint32 code;
        quint32 time;
    };
    std::optional<Release> lastRelease;
};

} // namespace widgets
