#pragma once
// The operator's keyboard and mouse on an X display, as the hardware sends them: through
// the server's test extension (XTEST), so that the server repeats a held key by itself and
// every event reaches the program as any keyboard's or mouse's would. Its own connection
// to the display; usable from a thread of its own while the program runs its loops.
#include <QPoint>
#include <cstdint>

struct xcb_connection_t;

class XTestInput
{
public:
    // Keys by their X key symbol.
    enum Keysym : uint32_t {
        BackSpace = 0xff08,
        Tab = 0xff09,
        Return = 0xff0d,
        Escape = 0xff1b,
        Left = 0xff51,
        Up = 0xff52,
        Right = 0xff53,
        Down = 0xff54,
        AltL = 0xffe9,
    };

    XTestInput(); // on $DISPLAY
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool Connected() const;

    void KeyDown(uint32_t keysym);
    void KeyUp(uint32_t keysym);
    // Down, held `ms` milliseconds (the server repeating it after its delay), up.
    void Hold(uint32_t keysym, int ms);
    // A short press, as a finger taps a key: shorter than the server's repeat delay.
    void Tap(uint32_t keysym) { Hold(keysym, 60); }

    void MoveTo(QPoint global);
    void ButtonDown();
    void ButtonUp();
    void Click(QPoint global);

    // The window the keyboard goes to now.
    uint32_t Focus();

    // Where the server has the window's origin now, on the screen.
    QPoint Origin(uint32_t window);

    // Whether the server repeats held keys.
    bool RepeatOn();
    // The server repeats a held key after `delayMs`, `perSecond` times a second.
    bool SetRepeat(int delayMs, int perSecond);

    // The key that gives `keysym`, as key events carry it.
    uint8_t KeycodeOf(uint32_t keysym);

private:
    void Fake(uint8_t type, uint8_t detail, int x = 0, int y = 0);

    xcb_connection_t* x = nullptr;
};
