// A held key, as the keyboard sends it: its press, its repeats, its release. A key that
// presses a button, answers a box or closes a window acts once per real press, however its
// repeats arrive (as plain presses, as presses marked repeated, or each after a release
// marked repeated); typing and moving keys repeat; a window or box shown while a key is
// down ignores that key until it is released. Headless: keys sent as Qt events, each to
// the control that has the focus, as a keyboard's go. The same on a real X server with the
// server's own repeat: tests/windows/HeldKeysTest.cpp.
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Handler.h"
#include "tests/support/ScriptedInteraction.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// How the platform sends the repeats of a held key.
enum class Repeats {
    Plain,          // presses alone, nothing says they repeat (X11 as the program asks it)
    Marked,         // presses marked as repeated
    MarkedReleases, // each after a release, both marked as repeated (Qt's X11 and Wayland)
    Unmarked,       // each after a release, neither marked (X11 when Qt misses the repeat)
};

const Repeats AllRepeats[] = {Repeats::Plain, Repeats::Marked, Repeats::MarkedReleases};

const char* Name(Repeats r)
{
    switch (r) {
    case Repeats::Plain:
        return "repeats as plain presses";
    case Repeats::Marked:
        return "repeats marked";
    case Repeats::MarkedReleases:
        return "repeats after marked releases";
    case Repeats::Unmarked:
        return "repeats after unmarked releases";
    }
    return "";
}

// The keyboard: every key to the control that has the focus now, else to the active window.
struct Keyboard
{
    Keyboard(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
        : key(key), modifiers(modifiers), text(text)
    {
    }
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;

    // While a box that has just closed hands the keyboard back, the window it goes back to.
    static QWidget* Focus()
    {
        static QPointer<QWidget> last;
        if (QWidget* focus =
                QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow())
            last = focus;
        while (last && !last->isVisible())
            last = last->window()->parentWidget();
        return last;
    }
    void Send(bool press, bool repeated) const
    {
        QTest::simulateEvent(Focus(), press, key, modifiers, text, repeated);
    }
    void Down() const { Send(true, false); }
    void Up() const { Send(false, false); }
    void Repeat(Repeats how, int times) const
    {
        for (int i = 0; i < times; ++i) {
            if (how == Repeats::MarkedReleases || how == Repeats::Unmarked)
                Send(false, how == Repeats::MarkedReleases);
            Send(true, how == Repeats::Marked || how == Repeats::MarkedReleases);
        }
    }
    // Down, `times` repeats, up.
    void Hold(Repeats how, int times = 5) const
    {
        Down();
        Repeat(how, times);
        Up();
    }
};

// A window with an edit, a list, a default button, a cancel button and a button that Alt+A
// presses; each button counts its clicks.
class TKeysForm : public Form
{
public:
    TKeysForm()
    {
        resize(400, 240);
        Edit = new QLineEdit(this);
        Edit->setGeometry(8, 8, 200, 20);
        List = new QListWidget(this);
        List->setGeometry(8, 36, 200, 150);
        for (int i = 0; i < 20; ++i)
            List->addItem(QString::number(i));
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
    Button* OkButton;
    Button* CancelButton;
    Button* AddButtonB;
    std::map<QString, int> clicks;
};

class HeldKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { form.Close(); }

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

// Typing and moving keys repeat as desktop users expect, however the repeats come.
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
        EXPECT_TRUE(form.clicks.empty());
    }
}

// Where the platform cannot tell a repeat from a press, a release before each repeat looks
// real: the key is then taken for pressed again, as the platform says. (On X11 the program
// asks the server for real releases, and checks a release against the keys down where it
// cannot: see tests/windows/HeldKeysTest.cpp.)
TEST_F(HeldKeys, AReleaseNothingMarksIsARelease)
{
    form.Edit->setFocus();
    Keyboard{Qt::Key_Return}.Hold(Repeats::Unmarked, 2);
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
            c.key.Down();
            const auto before = form.clicks;
            QMessageBox box(QMessageBox::Question, "確認", "1行目のデータを削除してよいですか？",
                            QMessageBox::Yes | QMessageBox::No, &form);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            bool openAfterHold = false;
            QTimer::singleShot(0, &box, [&] {
                QApplication::setActiveWindow(&box);
                c.key.Repeat(how, 5);
                c.key.Up();
                openAfterHold = box.isVisible();
                c.key.Down(); // the operator's answer
                c.key.Up();
                if (!QTest::qWaitFor([&] { return !box.isVisible(); }, 5000))
                    box.reject();
            });
            EXPECT_EQ(box.exec(), c.answer);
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
            dialog.Edit->setText("xyz");
            dialog.Edit->setFocus();
            backspace.Repeat(how, 4);
            backspace.Up();
            EXPECT_EQ(dialog.Edit->text().toStdString(), "xyz");
            backspace.Down();
            backspace.Up();
            EXPECT_EQ(dialog.Edit->text().toStdString(), "xy");
            // Esc closes this window; its repeats reach the window behind, which keeps them.
            esc.Down();
            EXPECT_EQ(dialog.clicks["キャンセル"], 1);
            dialog.Close();
        });
        backspace.Down(); // in the window behind, which then opens the dialog
        EXPECT_EQ(form.Edit->text().toStdString(), "ab");
        dialog.clicks.clear();
        dialog.ShowModal();
        esc.Repeat(how, 4);
        esc.Up();
        EXPECT_EQ(form.clicks["キャンセル"], 0);
        EXPECT_EQ(form.Edit->text().toStdString(), "ab");
    }
}

} // namespace
