#pragma once
// The operator of the sessions on the tests' own X server: a keyboard and a mouse sent as the
// hardware sends them (XTEST), and eyes on the windows, which it reads in the program's own
// loop (whichever loop runs: a box's too). It works in a thread of its own, so that the
// program's loops run while it holds a key, and it can keep the program busy (its loop not
// reading events) while it presses.
//
//     RunProgram([](Operator& op) { op.Click(MainMenuForm->PatientButton); ... });
#include "tests/windows/XTestInput.h"

#include <QApplication>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

class QWidget;

// Bounds on waiting for the program and for other processes, so that a broken session fails
// rather than hangs; none of them measures speed.
constexpr int Bound = 20000;
// Held as a heavy hand or a stuck key holds it: well past the server's repeat delay.
constexpr int HeldMs = 2000;

void Sleep(int ms);

// How a key is pressed.
enum class Way {
    Quick, // press and release sent together, as a barcode scanner or a remote desktop sends them
    Hand,  // a hand's press, about a tenth of a second
    Busy,  // a hand's press while the program is busy: press and release wait in its queue together
};
const char* NameOf(Way way);
// The way named "quick", "hand" or "busy" (KVR_WAY in the sessions' environment).
Way WayNamed(const QString& name);

class Operator
{
public:
    XTestInput hand;

    template <class F> auto Look(F f)
    {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(
                qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

    bool WaitFor(const std::function<bool()>& seen, int bound = Bound);

    // Up, framed by the window manager where there is one, active and with the keyboard.
    bool WaitForActive(QWidget* window);
    // A message box whose text holds `text` is the program's modal window, with the keyboard.
    bool WaitForBox(const QString& text);
    // The server sends the keyboard's events to the window: what a key does now goes there.
    bool WaitForKeyboard(QWidget* window);

    // Where the control's centre is on the screen, once its window stands where the program
    // put it (a window the program places anew once framed may still be on its way).
    QPoint CentreOf(QWidget* control);
    void Click(QWidget* control) { hand.Click(CentreOf(control)); }

    // The button gets the focus and is not pressed: pressed on, the pointer moved off it,
    // then let go.
    void FocusWithoutPressing(QWidget* button);

    // One press of `keysym`, with `modifier` (a key symbol, 0 for none) held around it.
    void Press(uint32_t keysym, Way way, uint32_t modifier = 0);
    // Each character a press of its key.
    void Type(const QString& ascii, Way way = Way::Hand);

    // The program's loop does not read its events for `ms` milliseconds; `act` runs once it
    // has stopped reading, and must be over before it reads again; the call returns once it
    // reads again.
    void WhileBusy(const std::function<void()>& act, int ms = 700);
    // The program's loop stops reading its events for `ms` milliseconds, from the return of
    // this call on; EndOfBusy() returns once it reads them again.
    void BeginBusy(int ms);
    void EndOfBusy();

    // The texts of the message boxes up now.
    QStringList Boxes();

    // After a hold or a press: the program has had the time to act on whatever reached it.
    void Settle() { Sleep(400); }

private:
    std::shared_ptr<std::atomic<int>> busy; // 1 busy, 2 reading again
};

// Whether the session's display has a window manager (KVR_NO_WM unset).
bool WindowManaged();

// A window of another program on the display, that takes the keyboard when clicked.
class OtherProgramWindow
{
public:
    OtherProgramWindow();
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    // Away from the program's main menu.
    static constexpr QPoint Place{1000, 800};

    // A point inside it, wherever the window manager put it.
    QPoint Inside();
    // Whether it has the keyboard.
    bool Focused();
    // Clicked until it has the keyboard (it may have it already, as a new window).
    bool TakeTheKeyboard(Operator& op);

private:
    struct xcb_connection_t* x;
    uint32_t window;
};

// The program's showings of each window (the main menu's too), by name, and the texts of
// the boxes it showed, from CountShowings() on.
extern std::map<QString, int> showings;
extern QStringList shownBoxes;
void CountShowings();

// Runs `work` as the operator while the program's loop runs, then ends every window still up.
void Operate(const std::function<void(Operator&)>& work);

class TempDatabase;

// Kelvara2 on the drives root of the session's environment, its objects made, its main menu
// shown and Qt's real boxes: `work` operates it, then it ends.
void RunProgram(const std::function<void(Operator&)>& work);

// The edition named by KVR_EDITION ("Kelvara1", else Kelvara2) as its entry starts it, on a
// drives root of its own whose database `prepare` fills, with Qt's real boxes: `work`
// operates it, then it ends, and `check` reads the database it leaves. On X11 or on Wayland
// (where the operator's hand on the X server is not there).
void RunEdition(const std::function<void(TempDatabase&)>& prepare, const std::function<void(Operator&)>& work,
                const std::function<void(TempDatabase&)>& check);
