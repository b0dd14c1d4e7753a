/*
 * Drives the program as a person would, from a thread of its own: keys and clicks go out through
 * the XTestInput hand, and every look at a widget runs on the program's loop through Look, which
 * blocks until that loop answers. Waits poll a condition every 20 ms up to a bound and return
 * false rather than hang. The busy helpers queue a sleep onto the loop and share an atomic counter
 * with it, so that a press can land while events go unread. Operate runs the work on that thread
 * and closes leftover modal windows; RunProgram and RunEdition set the program up around it.
 */
#include "tests/windows/Operator.h"

#include "app/FormMainMenu.h"
#include "app/ProgramObjects.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/XcbReply.h"
#include "tests/edition1/Kelvara1Fixture.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/XDesktop.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <utility>
#include <xcb/xcb.h>

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

const char* NameOf(Way way)
{
    switch (way) {
    case Way::Quick:
        return "quick";
    case Way::Hand:
        return "hand";
    case Way::Busy:
        return "busy";
    }
    return "";
}

// An unknown name records a test failure but still yields Hand, so the session goes on pressing
// the ordinary way.
Way WayNamed(const QString& name)
{
    for (const Way way : {Way::Quick, Way::Hand, Way::Busy})
        if (name == NameOf(way))
            return way;
    ADD_FAILURE() << "no way of pressing named " << name.toStdString();
    return Way::Hand;
}

bool WindowManaged()
{
    return !qEnvironmentVariableIsSet("KVR_NO_WM");
}

// The condition is checked before the clock, so one already true returns true even with a bound of
// 0; each check is a blocking round trip to the program's loop, so one round takes 20 ms plus that
// trip.
bool Operator::WaitFor(const std::function<bool()>& seen, int bound)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound);
    while (!Look(seen)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Sleep(20);
    }
    return true;
}

bool Operator::WaitForActive(QWidget* window)
{
    // Qt knows no frame that a Wayland compositor draws, also around an X11 window (XWayland).
    const bool framed = WindowManaged() && QGuiApplication::platformName() == "xcb" &&
                        qEnvironmentVariableIsEmpty("KVR_COMPOSITOR");
    // Under xcb with a window manager and no compositor, a window whose frame geometry still
    // equals its geometry has not been framed yet, so being active is not enough until the frame
    // is there; the server's keyboard focus is then checked too.
    return WaitFor([window, framed] {
               return window->isVisible() && (!framed || window->frameGeometry() != window->geometry()) &&
                      QApplication::activeWindow() == window;
           }) &&
           WaitForKeyboard(window);
}

bool Operator::WaitForBox(const QString& text)
{
    QWidget* shown = nullptr;
    // `shown` is set inside each look, so WaitForKeyboard gets the box that passed the last check;
    // if the wait fails, && stops there and it is never called with null.
    return WaitFor([&] {
               auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
               shown = box && box->isVisible() && box->text().contains(text) ? box : nullptr;
               return shown != nullptr;
           }) &&
           WaitForKeyboard(shown);
}

bool Operator::WaitForKeyboard(QWidget* window)
{
    // Where the X server is not there (Wayland), Qt's active window is what there is to see.
    if (QGuiApplication::platformName() != "xcb")
        return WaitFor([window] { return QApplication::activeWindow() == window->window(); });
    // This polls the X server's own input focus through the hand rather than Qt's view of it,
    // because a key sent now goes wherever the server says.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Bound);
    const auto id = Look([window] { return uint32_t(window->winId()); });
    // With no window manager the keyboard may follow the pointer, which is over the window.
    const auto reaches = [&](uint32_t focus) {
        // XCB_INPUT_FOCUS_POINTER_ROOT is accepted only without a window manager, where the
        // keyboard follows the pointer.
        return focus == id || (!WindowManaged() && focus == XCB_INPUT_FOCUS_POINTER_ROOT);
    };
    while (!reaches(hand.Focus())) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Sleep(20);
    }
    return true;
}

QPoint Operator::CentreOf(QWidget* control)
{
    // A Wayland compositor places the windows and tells no program where.
    if (QGuiApplication::platformName() != "xcb")
        return Look([control] { return control->mapToGlobal(control->rect().center()); });
    // Compares where the server has the top-level window with where Qt put it; the two differ
    // while a window manager is still moving a freshly framed window. On timeout a failure is
    // recorded and the centre Qt reports is still returned.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Bound);
    for (;;) {
        const auto [window, origin] = Look([control] {
            QWidget* window = control->window();
            return std::pair(uint32_t(window->winId()), window->mapToGlobal(QPoint(0, 0)));
        });
        if (hand.Origin(window) == origin)
            break;
        if (std::chrono::steady_clock::now() > end) {
            ADD_FAILURE() << "the window does not stand where the program put it";
            break;
        }
        Sleep(20);
    }
    // Read again after the loop, so the centre matches the window's settled place.
    return Look([control] { return control->mapToGlobal(control->rect().center()); });
}

void Operator::FocusWithoutPressing(QWidget* button)
{
    const QPoint centre = CentreOf(button);
    hand.MoveTo(centre);
    Sleep(30);
    hand.ButtonDown();
    Sleep(60);
    // Pressing on the button gives it the focus; releasing three button heights below its centre
    // ends the press off the button, so it is not a click. For a 30 px button the release comes 90
    // px below.
    hand.MoveTo(centre + QPoint(0, Look([button] { return button->height(); }) * 3));
    Sleep(30);
    hand.ButtonUp();
    EXPECT_TRUE(WaitFor([button] { return button->hasFocus(); }) && WaitForKeyboard(button->window()));
}

void Operator::Press(uint32_t keysym, Way way, uint32_t modifier)
{
    // With a modifier, it goes down `before` ms ahead of the key and comes up `before` ms after
    // it; the key itself is held `held` ms. Quick sends all events with no pause between them.
    const auto press = [&](int before, int held) {
        if (modifier) {
            hand.KeyDown(modifier);
            Sleep(before);
        }
        hand.KeyDown(keysym);
        Sleep(held);
        hand.KeyUp(keysym);
        if (modifier) {
            Sleep(before);
            hand.KeyUp(modifier);
        }
    };
    switch (way) {
    case Way::Quick:
        press(0, 0);
        break;
    case Way::Hand:
        press(40, 90);
        break;
    case Way::Busy:
        // The press is made while the loop sleeps, so its press and release reach the program
        // together.
        WhileBusy([&] { press(40, 100); });
        break;
    }
}

void Operator::Type(const QString& ascii, Way way)
{
    for (const QChar c : ascii) {
        // The character's code is sent as the keysym, which matches X keysyms for printable ASCII.
        Press(c.unicode(), way);
        if (way != Way::Quick)
            Sleep(60);
    }
}

void Operator::WhileBusy(const std::function<void()>& act, int ms)
{
    BeginBusy(ms);
    // The 50 ms pause gives the sleeping loop a head start; with the default 700 ms, `act` has
    // about 650 ms before the loop wakes, and the check that the counter is still 1 shows it
    // finished in time.
    Sleep(50);
    act();
    EXPECT_EQ(*busy, 1) << "the program read its events before the press was over";
    EndOfBusy();
}

void Operator::BeginBusy(int ms)
{
    // A fresh counter on each call; the queued lambda keeps its own shared copy, so it stays valid
    // after the operator moves on to another busy spell or ends.
    busy = std::make_shared<std::atomic<int>>(0);
    // Queued onto qApp, the lambda runs on the program's loop and blocks it: 0 means not yet
    // started, 1 asleep, 2 done.
    QMetaObject::invokeMethod(
        qApp,
        [busy = busy, ms] {
            *busy = 1;
            Sleep(ms);
            *busy = 2;
        },
        Qt::QueuedConnection);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Bound);
    // Polled every 2 ms so the call returns close to when the sleep begins.
    while (*busy == 0 && std::chrono::steady_clock::now() < end)
        Sleep(2);
    EXPECT_EQ(*busy, 1) << "the program did not get busy";
}

void Operator::EndOfBusy()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Bound);
    // Returns after at most Bound even if the loop never wakes.
    while (*busy != 2 && std::chrono::steady_clock::now() < end)
        Sleep(5);
}

QStringList Operator::Boxes()
{
    return Look([] {
        QStringList texts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                texts << box->text();
        return texts;
    });
}

// A connection of its own makes this a separate client, so the server treats its window as another
// program's.
OtherProgramWindow::OtherProgramWindow() : x(xcb_connect(nullptr, nullptr))
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    window = xcb_generate_id(x);
    // The values follow the bit order of the value mask: background pixel before event mask.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, Place.x(), Place.y(), 200, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    // Where it asks to be: a window manager places it there.
    uint32_t hints[18] = {};
    hints[0] = 1 | 2; // position and size given by the user
    hints[1] = uint32_t(Place.x());
    hints[2] = uint32_t(Place.y());
    hints[3] = 200;
    hints[4] = 120;
    // 18 32-bit words is the length of a WM_SIZE_HINTS property.
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, 18, hints);
    xcb_map_window(x, window);
    xcb_flush(x);
}

OtherProgramWindow::~OtherProgramWindow()
{
    xcb_disconnect(x);
}

QPoint OtherProgramWindow::Inside()
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const XcbReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, root, 100, 60), nullptr));
    // Without an answer it falls back to the asked-for place plus the same offset, (1100, 860);
    // (100, 60) is the middle of the 200×120 window.
    return at ? QPoint(at->dst_x, at->dst_y) : Place + QPoint(100, 60);
}

bool OtherProgramWindow::Focused()
{
    const XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    // A failed request counts as not focused.
    return reply && reply->focus == window;
}

bool OtherProgramWindow::TakeTheKeyboard(Operator& op)
{
    // At most 50 rounds of about 100 ms each, so around five seconds, each clicking the window's
    // middle; it stops as soon as the server reports the focus there.
    for (int tries = 0; tries < 50 && !Focused(); ++tries) {
        // With no window manager to give it the keyboard, it takes it itself.
        if (!WindowManaged()) {
            xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
            xcb_flush(x);
        }
        op.hand.Click(Inside());
        Sleep(100);
    }
    return Focused();
}

// Global so that tests can read them after Operate has returned.
std::map<QString, int> showings;
QStringList shownBoxes;

namespace {

class BoxWatch : public QObject
{
public:
    // Returns false so the show event still reaches the box; the filter only records its text.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                shownBoxes << box->text();
        return false;
    }
};

} // namespace

// Connects only the forms that are top-level when it is called, so it must run after the program's
// objects exist; a form created later is not counted.
void CountShowings()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<widgets::Form*>(w))
            QObject::connect(form, &widgets::Form::OnShow, form, [form] { ++showings[form->objectName()]; });
    static BoxWatch watch;
    qApp->installEventFilter(&watch);
}

void Operate(const std::function<void(Operator&)>& work)
{
    std::atomic<bool> done = false;
    // The work runs on this thread while the calling thread spins the Qt loop in qWaitFor, which
    // is what answers the operator's blocking Look calls.
    std::thread operating([&] {
        Operator op;
        if (QGuiApplication::platformName() == "xcb") {
            EXPECT_TRUE(op.hand.Connected());
            EXPECT_TRUE(op.hand.RepeatOn()) << "the server does not repeat held keys";
        }
        work(op);
        // Whatever a failure left up is closed, the innermost first.
        for (int i = 0; i < 10 && op.Look([] { return QApplication::activeModalWidget() != nullptr; }); ++i) {
            op.Look([] {
                QWidget* modal = QApplication::activeModalWidget();
                // Queued, so the close runs after the blocking Look has been answered rather than
                // inside it.
                QMetaObject::invokeMethod(
                    modal,
                    [modal] {
                        if (auto* form = qobject_cast<widgets::Form*>(modal))
                            form->Close();
                        else if (auto* dialog = qobject_cast<QDialog*>(modal))
                            dialog->reject();
                    },
                    Qt::QueuedConnection);
            });
            Sleep(200);
        }
        done = true;
    });
    // Waits ten seconds less than the session's bound, so a stuck operator fails here before the
    // session itself is cut off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, XDesktop::SessionBound - 10000));
    // Joined in any case, because the thread refers to this call's locals.
    operating.join();
    // The texts of every box shown are printed only when the test has failed.
    if (::testing::Test::HasFailure())
        ADD_FAILURE() << "boxes shown:\n" << shownBoxes.join("\n---\n").toStdString();
}

void RunProgram(const std::function<void(Operator&)>& work)
{
    // X11 only: the hand sends its input through XTEST.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    widgets::ObjectOwner objects;
    CreateProgramObjects(objects);
    CountShowings();
    MainMenuForm->Show();
    Operate(work);
    MainMenuForm->Close();
    objects.DestroyAll();
}

void RunEdition(const std::function<void(TempDatabase&)>& prepare, const std::function<void(Operator&)>& work,
                const std::function<void(TempDatabase&)>& check)
{
    ASSERT_TRUE(QGuiApplication::platformName() == "xcb" || QGuiApplication::platformName() == "wayland");
    // Generic so that it serves both fixture types; CountShowings runs after Start, once the
    // edition's forms exist.
    const auto run = [&](auto& program) {
        prepare(program.Database());
        program.Start();
        widgets::SetInteraction(nullptr); // Qt's real boxes
        CountShowings();
        Operate(work);
        program.Stop();
        check(program.Database());
    };
    if (qEnvironmentVariable("KVR_EDITION") == "Kelvara1") {
        Kelvara1Program program;
        run(program);
    } else {
        ProgramFixture program;
        run(program);
    }
}
