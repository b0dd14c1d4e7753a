// A key as the keyboard sends it: its press, its repeats, its release. A key that presses a
// button, answers a box or closes a window acts once per real press, however its repeats
// arrive; typing and moving keys repeat; a window or box shown while a key is down ignores
// that key until it is released; and every press of its own acts, however short, however
// late the program reads it, even where Qt never delivers its release. Headless: each event
// goes as the platform sends it, into the keyboard's stream where the platform feeds one
// (X11), then to Qt's window-system interface for the window with the keyboard, delivered at
// once there, which drops it for a window a modal box blocks (the keys that wait their turn
// and go to the modal box: TypeAheadTest.cpp). The same on a real X server with the server's
// own repeat: tests/windows/HeldKeysTest.cpp and tests/windows/DeliberatePressesTest.cpp.
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/StringGrid.h"
#include "tests/support/ScriptedInteraction.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <bitset>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

using namespace widgets;

namespace {

// How the platform sends the repeats of a held key.
enum class Repeats {
    Presses,        // X11 as the program asks it: presses alone; the key stream tells them
    AfterReleases,  // X11 where the server will not: each a release and a press at one time
    Marked,         // presses Qt marks as repeated, no key stream
    MarkedReleases, // each after a release, both marked by Qt, no key stream (Wayland)
};

const Repeats AllRepeats[] = {Repeats::Presses, Repeats::AfterReleases, Repeats::Marked,
                              Repeats::MarkedReleases};

const char* Name(Repeats r)
{
    switch (r) {
    case Repeats::Presses:
        return "repeats as presses the key stream tells";
    case Repeats::AfterReleases:
        return "repeats after releases the key stream tells";
    case Repeats::Marked:
        return "repeats marked";
    case Repeats::MarkedReleases:
        return "repeats after marked releases";
    }
    return "";
}

bool Streamed(Repeats r)
{
    return r == Repeats::Presses || r == Repeats::AfterReleases;
}

KeyStream& Stream()
{
    return Application::Instance()->Keys().Stream();
}

// The window that has the keyboard: the active one, else the last one that had it, while a
// box that has just closed hands the keyboard back.
QWidget* Focus()
{
    static QPointer<QWidget> last;
    if (QWidget* focus = QApplication::activeWindow())
        last = focus;
    while (last && !last->isVisible())
        last = last->parentWidget() ? last->parentWidget()->window() : nullptr;
    return last;
}

// The keyboard: each event to the window with the keyboard now, unless told where.
struct Keyboard
{
    Keyboard(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
        : key(key), modifiers(modifiers), text(text)
    {
    }
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;

    // Its place on the keyboard: one of its own for each key.
    KeyStream::Code Code() const
    {
        static std::map<int, KeyStream::Code> codes;
        return codes.try_emplace(key, KeyStream::Code(10 + codes.size())).first->second;
    }

    // The keyboard's clock, a tick an event.
    static KeyStream::Time Tick()
    {
        static KeyStream::Time clock = 1000;
        return ++clock;
    }
    // One event, sent by the platform `how` sends the key's events: into the key stream
    // first where it feeds one, then to Qt.
    void Send(QEvent::Type type, Repeats how, bool repeat, QWidget* to = nullptr) const
    {
        const KeyStream::Time time = Tick();
        if (Streamed(how)) {
            if (type == QEvent::KeyPress)
                Stream().Pressed(Code(), time);
            else
                Stream().Released(Code(), time);
        }
        Deliver(type, time, repeat && !Streamed(how), to);
    }
    // What Qt does with an event the platform read, once it delivers it.
    void Deliver(QEvent::Type type, KeyStream::Time time, bool marked, QWidget* to = nullptr) const
    {
        QWidget* window = to ? to : Focus();
        ASSERT_TRUE(window && window->windowHandle());
        QWindowSystemInterface::handleExtendedKeyEvent(window->windowHandle(), time, type, key, modifiers,
                                                       Code(), 0, 0, text, marked);
    }
    void Down(Repeats how = Repeats::Presses, QWidget* to = nullptr) const
    {
        Send(QEvent::KeyPress, how, false, to);
    }
    void Up(Repeats how = Repeats::Presses, QWidget* to = nullptr) const
    {
        Send(QEvent::KeyRelease, how, false, to);
    }
    void Repeat(Repeats how, int times) const
    {
        for (int i = 0; i < times; ++i) {
            if (how == Repeats::AfterReleases) {
                // A release and a press at one time, which the platform reads together.
                const KeyStream::Time time = Tick();
                Stream().Released(Code(), time);
                Stream().Repressed(Code(), time);
                Deliver(QEvent::KeyRelease, time, false);
                Deliver(QEvent::KeyPress, time, false);
                continue;
            }
            if (how == Repeats::MarkedReleases)
                Send(QEvent::KeyRelease, how, true);
            Send(QEvent::KeyPress, how, true);
        }
    }
    // Down, `times` repeats, up.
    void Hold(Repeats how, int times = 5) const
    {
        Down(how);
        Repeat(how, times);
        Up(how);
    }
    void Tap(Repeats how = Repeats::Presses, QWidget* to = nullptr) const
    {
        Down(how, to);
        Up(how, to);
    }
};

// A window with an edit, a list, a grid that reads keys as the chart editor's does, a
// default button, a cancel button and a button that Alt+A presses; each button counts its
// clicks, the grid the keys it read.
class TKeysForm : public Form
{
public:
    TKeysForm()
    {
        resize(520, 240);
        Edit = new QLineEdit(this);
        Edit->setGeometry(8, 8, 200, 20);
        List = new QListWidget(this);
        List->setGeometry(8, 36, 200, 150);
        for (int i = 0; i < 20; ++i)
            List->addItem(QString::number(i));
        Grid = new StringGrid(this);
        Grid->setGeometry(320, 8, 190, 150);
        Connect(Grid, &StringGrid::KeyDown, this, [this](int& key, TShiftState) { ++gridKeys[key]; });
        Connect(Grid, &StringGrid::KeyUp, this, [this](int& key, TShiftState) { ++gridKeyUps[key]; });
        OkButton = AddButton("OK", 220);
        OkButton->setDefault(true);
        CancelButton = AddButton("キャンセル", 260);
        CancelButton->setCancel(true);
        AddButtonB = AddButton("追加(&A)", 300);
    }
    Button* AddButton(const QString& caption, int top)
    {
        auto* b = new Button(this);
        b->setText(caption);
        b->setGeometry(220, top - 212, 90, 25);
        Connect(b, &QPushButton::clicked, this, [this, caption] { ++clicks[caption]; });
        return b;
    }
    QLineEdit* Edit;
    QListWidget* List;
    StringGrid* Grid;
    Button* OkButton;
    Button* CancelButton;
    Button* AddButtonB;
    std::map<QString, int> clicks;
    std::map<int, int> gridKeys;
    std::map<int, int> gridKeyUps;
};

// A control that hands each key it gets on to its window, as a copy.
class TKeyForwarder : public QWidget
{
public:
    explicit TKeyForwarder(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override { HandOn(event); }
    void keyReleaseEvent(QKeyEvent* event) override { HandOn(event); }

private:
    void HandOn(QKeyEvent* event)
    {
        const std::unique_ptr<QKeyEvent> copy(event->clone());
        QApplication::sendEvent(window(), copy.get());
        event->setAccepted(copy->isAccepted());
    }
};

class HeldKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    }
    void TearDown() override
    {
        QWindowSystemInterface::setSynchronousWindowSystemEvents(false);
        form.Close();
    }

    // A question box over the form, answered Yes or No; `operate` runs once it is up.
    int AskOver(const std::function<void(QMessageBox&)>& operate)
    {
        QMessageBox box(QMessageBox::Question, "確認", "1行目のデータを削除してよいですか？",
                        QMessageBox::Yes | QMessageBox::No, &form);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        QTimer::singleShot(0, &box, [&] {
            QApplication::setActiveWindow(&box);
            operate(box);
            if (!QTest::qWaitFor([&] { return !box.isVisible(); }, 2000))
                box.done(-1);
        });
        return box.exec();
    }

    TKeysForm form;
};

// Enter, Esc, Space on a button and Alt+letter press their button once a press, however
// long they are held and however the repeats come; the next press presses again.
TEST_F(HeldKeys, AKeyThatPressesAButtonPressesItOnceAPress)
{
    const struct
    {
        const char* name;
        Keyboard key;
        QWidget* focus;
        QString button;
    } cases[] = {
        {"Enter on a focused button", {Qt::Key_Return}, form.AddButtonB, "追加(&A)"},
        {"Enter in an edit: the default button", {Qt::Key_Return}, form.Edit, "OK"},
        {"keypad Enter", {Qt::Key_Enter, Qt::KeypadModifier}, form.Edit, "OK"},
        {"Esc: the cancel button", {Qt::Key_Escape}, form.Edit, "キャンセル"},
        {"Space on a focused button", {Qt::Key_Space, Qt::NoModifier, " "}, form.AddButtonB, "追加(&A)"},
        {"Alt+A in an edit", {Qt::Key_A, Qt::AltModifier, "a"}, form.Edit, "追加(&A)"},
    };
    for (const auto& c : cases)
        for (const Repeats how : AllRepeats) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(how));
            form.clicks.clear();
            c.focus->setFocus();
            c.key.Hold(how);
            EXPECT_EQ(form.clicks[c.button], 1);
            c.key.Hold(how);
            EXPECT_EQ(form.clicks[c.button], 2);
            EXPECT_EQ(form.Edit->text().toStdString(), "") << "nothing typed";
            EXPECT_EQ(form.clicks.size(), 1u) << "no other button pressed";
        }
}

// A control that hands a key on to its window as a copy hands on what the keyboard said of
// the key: the copy of a press of its own presses the default or the cancel button, those of
// its repeats press nothing.
TEST_F(HeldKeys, AKeyAControlHandsOnAsACopyActsOnceAPress)
{
    TKeyForwarder forwarder(&form);
    forwarder.setGeometry(8, 200, 40, 20);
    forwarder.show();
    const struct
    {
        const char* name;
        Keyboard key;
        QString button;
    } cases[] = {
        {"Enter", {Qt::Key_Return}, "OK"},
        {"Esc", {Qt::Key_Escape}, "キャンセル"},
    };
    for (const auto& c : cases)
        for (const Repeats how : AllRepeats) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(how));
            form.clicks.clear();
            forwarder.setFocus();
            c.key.Hold(how);
            EXPECT_EQ(form.clicks[c.button], 1);
            c.key.Hold(how);
            EXPECT_EQ(form.clicks[c.button], 2);
            EXPECT_EQ(form.clicks.size(), 1u) << "no other button pressed";
        }
}

// Typing and moving keys repeat as desktop users expect, however the repeats come; in a
// grid Space is read as a key, like ".", and repeats as it does.
TEST_F(HeldKeys, TypingAndMovingKeysRepeat)
{
    for (const Repeats how : AllRepeats) {
        SCOPED_TRACE(Name(how));
        form.Edit->setFocus();
        form.Edit->setText("");
        Keyboard{Qt::Key_A, Qt::NoModifier, "a"}.Hold(how, 4);
        EXPECT_EQ(form.Edit->text().toStdString(), "aaaaa");
        Keyboard{Qt::Key_Space, Qt::NoModifier, " "}.Hold(how, 2);
        EXPECT_EQ(form.Edit->text().toStdString(), "aaaaa   ");
        Keyboard{Qt::Key_Backspace}.Hold(how, 5);
        EXPECT_EQ(form.Edit->text().toStdString(), "aa");

        form.List->setFocus();
        form.List->setCurrentRow(0);
        Keyboard{Qt::Key_Down}.Hold(how, 6);
        EXPECT_EQ(form.List->currentRow(), 7);

        form.Grid->setFocus();
        form.gridKeys.clear();
        Keyboard{Qt::Key_Space, Qt::NoModifier, " "}.Hold(how, 3);
        Keyboard{Qt::Key_Period, Qt::NoModifier, "."}.Hold(how, 3);
        EXPECT_EQ(form.gridKeys[VK_SPACE], 4);
        EXPECT_EQ(form.gridKeys[VK_OEM_PERIOD], 4);
        EXPECT_TRUE(form.clicks.empty());
    }
}

// Where nothing tells a repeat from a press (no key stream, no mark), a release before each
// repeat is taken for a real one, and the key for pressed again.
TEST_F(HeldKeys, AReleaseNothingMarksIsARelease)
{
    form.Edit->setFocus();
    const Keyboard enter{Qt::Key_Return};
    enter.Down(Repeats::Marked);
    for (int i = 0; i < 2; ++i) {
        enter.Send(QEvent::KeyRelease, Repeats::Marked, false);
        enter.Send(QEvent::KeyPress, Repeats::Marked, false);
    }
    enter.Up(Repeats::Marked);
    EXPECT_EQ(form.clicks["OK"], 3);
}

// Qt's own message box, shown while a key is down: the key's repeats and its release do not
// answer it; the next press does, and the window behind it gets nothing.
TEST_F(HeldKeys, ABoxShownWhileAKeyIsDownIgnoresItUntilItIsReleased)
{
    const struct
    {
        const char* name;
        Keyboard key;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {"Enter", {Qt::Key_Return}, QMessageBox::Yes},
        {"Esc", {Qt::Key_Escape}, QMessageBox::No},
        {"Space", {Qt::Key_Space, Qt::NoModifier, " "}, QMessageBox::Yes},
        {"Alt+Y", {Qt::Key_Y, Qt::AltModifier, "y"}, QMessageBox::Yes},
    };
    for (const auto& c : cases)
        for (const Repeats how : AllRepeats) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(how));
            QApplication::setActiveWindow(&form);
            form.List->setFocus();
            c.key.Down(how);
            const auto before = form.clicks;
            bool openAfterHold = false;
            EXPECT_EQ(AskOver([&](QMessageBox& box) {
                          c.key.Repeat(how, 5);
                          c.key.Up(how);
                          openAfterHold = box.isVisible();
                          c.key.Tap(how); // the operator's answer
                      }),
                      c.answer);
            EXPECT_TRUE(openAfterHold);
            EXPECT_EQ(form.clicks, before) << "the window behind the box got nothing";
        }
}

// A window of the program shown while a key is down: the key's repeats and release do
// nothing there, typing or not, and the key closes no window after its own.
TEST_F(HeldKeys, AWindowShownWhileAKeyIsDownIgnoresItUntilItIsReleased)
{
    ScriptedInteraction script;
    TKeysForm dialog;
    for (const Repeats how : AllRepeats) {
        SCOPED_TRACE(Name(how));
        form.Edit->setText("abc");
        form.Edit->setFocus();
        const Keyboard backspace{Qt::Key_Backspace};
        const Keyboard esc{Qt::Key_Escape};
        script.OnModal(dialog, [&] {
            QApplication::setActiveWindow(&dialog);
            dialog.Edit->setText("xyz");
            dialog.Edit->setFocus();
            backspace.Repeat(how, 4);
            backspace.Up(how);
            EXPECT_EQ(dialog.Edit->text().toStdString(), "xyz");
            backspace.Tap(how);
            EXPECT_EQ(dialog.Edit->text().toStdString(), "xy");
            // Esc closes this window; its repeats reach the window behind, which keeps them.
            esc.Down(how);
            EXPECT_EQ(dialog.clicks["キャンセル"], 1);
            dialog.Close();
        });
        backspace.Down(how); // in the window behind, which then opens the dialog
        EXPECT_EQ(form.Edit->text().toStdString(), "ab");
        dialog.clicks.clear();
        dialog.ShowModal();
        QApplication::setActiveWindow(&form);
        esc.Repeat(how, 4);
        esc.Up(how);
        EXPECT_EQ(form.clicks["キャンセル"], 0);
        EXPECT_EQ(form.Edit->text().toStdString(), "ab");
    }
}

// A key that went down in one window and comes up in another, shown meanwhile: its release is
// the first window's, and no control of the other sees it; a tap there is the other's.
TEST_F(HeldKeys, AReleaseDeliveredToAnotherWindowThanItsPressIsNotDeliveredThere)
{
    ScriptedInteraction script;
    TKeysForm dialog;
    const Keyboard down{Qt::Key_Down};
    for (const Repeats how : AllRepeats) {
        SCOPED_TRACE(Name(how));
        script.OnModal(dialog, [&] {
            QApplication::setActiveWindow(&dialog);
            dialog.Grid->setFocus();
            dialog.gridKeyUps.clear();
            down.Up(how);
            EXPECT_EQ(dialog.gridKeyUps[VK_DOWN], 0) << "the release of a press in the window behind";
            down.Tap(how);
            EXPECT_EQ(dialog.gridKeyUps[VK_DOWN], 1) << "a tap of its own";
            dialog.Close();
        });
        form.List->setFocus();
        down.Down(how);
        dialog.ShowModal();
        QApplication::setActiveWindow(&form);
    }
}

// A press answers or opens a box, and its release goes to a window the box now blocks,
// which Qt drops (a quick tap, whose release comes with its press; a tap the program reads
// late, press and release together). The key is up all the same: the next press acts.
TEST_F(HeldKeys, APressActsAfterAReleaseQtDropped)
{
    const struct
    {
        const char* name;
        Keyboard key;
        QWidget* focus;
        QString button;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {"Enter", {Qt::Key_Return}, form.OkButton, "OK", QMessageBox::Yes},
        {"Esc", {Qt::Key_Escape}, form.Edit, "キャンセル", QMessageBox::No},
    };
    for (const auto& c : cases)
        for (const bool readLate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (readLate ? ", read late" : ", a quick tap"));
            QApplication::setActiveWindow(&form);
            c.focus->setFocus();
            form.clicks.clear();
            int answered = 0;
            bool answeredByOnePress = false;
            QMetaObject::Connection asking =
                QObject::connect(c.key.key == Qt::Key_Escape ? form.CancelButton : form.OkButton,
                                 &QPushButton::clicked, &form, [&] {
                                     answered = AskOver([&](QMessageBox& box) {
                                         // The release of the press that opened the box, to the window
                                         // behind.
                                         if (!readLate)
                                             c.key.Up(Repeats::Presses, &form);
                                         c.key.Tap();
                                         answeredByOnePress = !box.isVisible();
                                     });
                                 });
            if (readLate) {
                // Both in the key stream before Qt delivers either.
                static KeyStream::Time clock = 5000;
                const KeyStream::Time pressed = ++clock, released = ++clock;
                Stream().Pressed(c.key.Code(), pressed);
                Stream().Released(c.key.Code(), released);
                c.key.Deliver(QEvent::KeyPress, pressed, false, &form);
                c.key.Deliver(QEvent::KeyRelease, released, false, &form);
            } else {
                c.key.Down(Repeats::Presses, &form);
            }
            QObject::disconnect(asking);
            EXPECT_EQ(form.clicks[c.button], 1);
            EXPECT_EQ(answered, c.answer);
            EXPECT_TRUE(answeredByOnePress);
        }
}

// The keys down as the program gets the keyboard are the keys down at that point of the
// keyboard's stream: a key held into the program does nothing until released, and a key
// pressed after the program got the keyboard, however late the program reads it, acts.
TEST_F(HeldKeys, TheKeysDownAsTheProgramGetsTheKeyboardAreThoseOfThatMoment)
{
    const Keyboard enter{Qt::Key_Return};
    form.Edit->setFocus();
    std::bitset<256> down;
    down[enter.Code()] = true;
    Stream().Down(down);
    enter.Repeat(Repeats::Presses, 3);
    enter.Up();
    EXPECT_EQ(form.clicks["OK"], 0) << "a key held into the program";
    enter.Tap();
    EXPECT_EQ(form.clicks["OK"], 1) << "its press of its own";

    const Keyboard letter{Qt::Key_K, Qt::NoModifier, "k"};
    form.Edit->clear();
    Stream().Down({});
    letter.Tap();
    EXPECT_EQ(form.Edit->text().toStdString(), "k") << "a letter pressed after the program got the keyboard";

    // A key up when the program got the keyboard is up, whatever the stream had before.
    letter.Send(QEvent::KeyPress, Repeats::Presses, false);
    Stream().Down({});
    letter.Tap();
    EXPECT_EQ(form.Edit->text().toStdString(), "kkk");
}

// Where Qt marks the repeats itself (no key stream), a press nothing marks acts, though the
// release before it never came (the key went up while another program had the keyboard).
TEST_F(HeldKeys, WhereQtMarksTheRepeatsAPressOfItsOwnActsAfterALostRelease)
{
    form.OkButton->setFocus();
    const Keyboard enter{Qt::Key_Return};
    enter.Down(Repeats::Marked);
    enter.Repeat(Repeats::Marked, 2);
    EXPECT_EQ(form.clicks["OK"], 1);
    enter.Down(Repeats::Marked);
    EXPECT_EQ(form.clicks["OK"], 2);
}

// An input method that takes a press (Enter committing a conversion) leaves the key down in
// the stream all the same: held, its repeats press nothing.
TEST_F(HeldKeys, AKeyAnInputMethodTookActsNotWhenHeld)
{
    form.Edit->setFocus();
    const Keyboard enter{Qt::Key_Return};
    Stream().Pressed(enter.Code(), 9000); // the input method keeps it from Qt
    enter.Repeat(Repeats::Presses, 3);
    enter.Up();
    EXPECT_EQ(form.clicks["OK"], 0);
    enter.Tap();
    EXPECT_EQ(form.clicks["OK"], 1);
}

// A key held through a long busy spell: every repeat the keyboard sent waits in the stream until
// Qt delivers it, however many there are, and the press acts once (10 s at 50 repeats a second).
TEST_F(HeldKeys, AKeyHeldThroughALongBusySpellActsOnce)
{
    form.OkButton->setFocus();
    const Keyboard enter{Qt::Key_Return};
    std::vector<KeyStream::Time> presses;
    for (int i = 0; i < 500; ++i) {
        presses.push_back(Keyboard::Tick());
        Stream().Pressed(enter.Code(), presses.back());
    }
    const KeyStream::Time released = Keyboard::Tick();
    Stream().Released(enter.Code(), released);
    for (const KeyStream::Time time : presses)
        enter.Deliver(QEvent::KeyPress, time, false);
    enter.Deliver(QEvent::KeyRelease, released, false);
    EXPECT_EQ(form.clicks["OK"], 1);
    enter.Tap();
    EXPECT_EQ(form.clicks["OK"], 2);
}

// Where the stream has no word on a press (Qt made it, or its entry is gone), a key the stream
// has down is held: the press, which Qt does not mark, acts not.
TEST_F(HeldKeys, APressTheStreamHasNoWordOnOfAKeyItHasDownActsNot)
{
    form.OkButton->setFocus();
    const Keyboard enter{Qt::Key_Return};
    Stream().Pressed(enter.Code(), Keyboard::Tick());
    enter.Deliver(QEvent::KeyPress, Keyboard::Tick(), false);
    EXPECT_EQ(form.clicks["OK"], 0);
    enter.Up();
    enter.Tap();
    EXPECT_EQ(form.clicks["OK"], 1);
}

} // namespace
