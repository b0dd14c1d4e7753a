// Held keys on a real X server whose own repeat is on, under a window manager (Xvfb and
// openbox), the keys and the mouse sent as the hardware sends them (XTEST): the key goes
// down, the server repeats it after its delay, the key comes up. Each session is this test
// program again, started on that display, running one of the disabled sessions below: the
// whole program with Qt's real boxes and dialogs, and an operator in a thread of its own,
// who works with the keyboard and the mouse and looks at the windows through the program's
// loop. What a held key must not do: answer the boxes it opens, delete records, open a
// window twice, close the window behind a dialog. What it must still do: type and move.
#include "app/FormMainMenu.h"
#include "app/ProgramObjects.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/KeyStream.h"
#include "platform/widgets/StringGrid.h"
#include "platform/widgets/X11Keyboard.h"
#include "records/DentalFormulaUnit.h"
#include "records/MedicalRecordSearchUnit.h"
#include "records/MedicalRecordUnit.h"
#include "registration/MemberUnit.h"
#include "registration/PatientUnit.h"
#include "registration/SearchMemberUnit.h"
#include "registration/SearchPatientUnit.h"
#include "tests/edition1/Kelvara1Fixture.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/XDesktop.h"
#include "tests/windows/Examinees.h"
#include "tests/windows/Operator.h"
#include "tests/windows/XTestInput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// Enter held on 削除: one question box, nothing deleted; answered No with Esc.
void HoldEnterOnDelete(Operator& op, int listed)
{
    op.FocusWithoutPressing(PatientForm->DeleteButton);
    op.hand.Hold(XTestInput::Return, HeldMs);
    op.Settle();
    const QStringList boxes = op.Boxes();
    ASSERT_EQ(boxes.size(), 1) << boxes.join("\n---\n").toStdString();
    EXPECT_TRUE(boxes[0].startsWith("1行目のデータを削除してよいですか？")) << boxes[0].toStdString();
    EXPECT_EQ(op.Look(Listed), listed);
    ASSERT_TRUE(op.WaitForBox("1行目のデータを削除してよいですか？"));
    op.hand.Tap(XTestInput::Escape);
    EXPECT_TRUE(op.WaitFor([] { return QApplication::activeModalWidget() == PatientForm; }));
    EXPECT_EQ(op.Look(Listed), listed);
}

class HeldKeysOnX : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString(); }

    // Runs the disabled session `kind` on the display.
    void Session(const char* kind, const QProcessEnvironment& env = {})
    {
        desktop.RunSession(QString("HeldKeysSession.DISABLED_%1").arg(kind), env);
    }

    XDesktop desktop;
    TempDatabase database; // the drives root the sessions inherit
};

} // namespace

TEST_F(HeldKeysOnX, AHeldEnterOnDeleteAsksOnceAndDeletesNothing)
{
    for (const int examinees : {2, 4}) {
        SCOPED_TRACE(examinees);
        for (const char* table : {"CheckupTable", "PSTable", "KarteTable", "Patient2Table"})
            database.Exec(QString("DELETE FROM %1;").arg(table));
        AddExaminees(database, examinees);
        QProcessEnvironment env;
        env.insert("KVR_EXAMINEES", QString::number(examinees));
        Session("HoldEnterOnDelete", env);
        EXPECT_EQ(LiveExaminees(database), examinees == 2 ? "101 102" : "101 102 103 104");
    }
}

TEST_F(HeldKeysOnX, HeldKeysActOnceTypingRepeatsAndSeparatePressesEachAct)
{
    AddExaminees(database, 4);
    Session("Registration");
    // The four separate presses deleted 101 alone.
    EXPECT_EQ(LiveExaminees(database), "102 103 104");
}

TEST_F(HeldKeysOnX, AnArrowOrSpaceHeldInTheChartMovesAndEscHeldClosesTheChartEditorOnly)
{
    AddExaminees(database, 1);
    Session("Chart");
}

TEST_F(HeldKeysOnX, Kelvara1sHeldEnterOnDeleteAsksOnceAndDeletesNothing)
{
    Session("Kelvara1");
}

TEST_F(HeldKeysOnX, AKeyHeldWhenTheProgramGetsTheKeyboardDoesNothingUntilReleased)
{
    Session("HeldIntoTheProgram");
}

TEST_F(HeldKeysOnX, TheServersKeyEventsGoIntoTheKeyStreamInItsOrder)
{
    Session("TheServersKeyEventsGoIntoTheKeyStream");
}

// Enter held on 削除 with KVR_EXAMINEES listed.
TEST(HeldKeysSession, DISABLED_HoldEnterOnDelete)
{
    const int listed = qEnvironmentVariableIntValue("KVR_EXAMINEES");
    RunProgram([&](Operator& op) {
        ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
        ASSERT_NO_FATAL_FAILURE(ListExaminees(op, listed));
        HoldEnterOnDelete(op, listed);
        op.Click(PatientForm->CloseButton);
    });
}

TEST(HeldKeysSession, DISABLED_Registration)
{
    RunProgram([](Operator& op) {
        ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));

        // Enter held on 検索 opens one 受診者検索 and presses nothing in it.
        op.FocusWithoutPressing(PatientForm->FindButton);
        op.hand.Hold(XTestInput::Return, HeldMs);
        op.Settle();
        EXPECT_TRUE(op.Look([] { return SearchPatientForm->isVisible(); }));
        EXPECT_EQ(op.Look([] { return showings["SearchPatientForm"]; }), 1);
        EXPECT_EQ(op.Look(Listed), 0);
        // A press of its own presses its OK.
        ASSERT_TRUE(op.WaitForActive(SearchPatientForm));
        op.hand.Tap(XTestInput::Return);
        ASSERT_TRUE(op.WaitFor([] { return !SearchPatientForm->isVisible() && Listed() == 4; }));

        // Alt+F held opens 受診者検索 once.
        op.hand.KeyDown(XTestInput::AltL);
        op.hand.Hold('f', HeldMs);
        op.hand.KeyUp(XTestInput::AltL);
        op.Settle();
        EXPECT_TRUE(op.Look([] { return SearchPatientForm->isVisible(); }));
        EXPECT_EQ(op.Look([] { return showings["SearchPatientForm"]; }), 2);
        ASSERT_TRUE(op.WaitForActive(SearchPatientForm));
        op.hand.Tap(XTestInput::Escape);
        ASSERT_TRUE(op.WaitForActive(PatientForm));

        // Backspace held in an edit deletes one character after another.
        op.Click(PatientForm->ClearButton);
        op.Click(PatientForm->FamilyNameEdit);
        op.Type("abcdefghi");
        ASSERT_TRUE(op.WaitFor([] { return PatientForm->FamilyNameEdit->Text() == "abcdefghi"; }))
            << op.Look([] {
                     QWidget* focus = QApplication::focusWidget();
                     return PatientForm->FamilyNameEdit->Text() + " enabled " +
                            QString::number(PatientForm->FamilyNameEdit->isEnabled()) + " focus " +
                            (focus ? focus->objectName() : "none");
                 }).toStdString();
        op.hand.Hold(XTestInput::BackSpace, HeldMs);
        op.Settle();
        EXPECT_LE(op.Look([] { return PatientForm->FamilyNameEdit->Text().size(); }), 4)
            << "the server's repeats of Backspace did not type";

        ASSERT_NO_FATAL_FAILURE(ListExaminees(op, 4));
        HoldEnterOnDelete(op, 4);

        // Four presses on 削除, each its own, each a hand's tap: 101 is deleted, and that is all.
        ASSERT_NO_FATAL_FAILURE(DeleteExaminee101(op, [&](int) {
            op.hand.Tap(XTestInput::Return);
            return 1;
        }));
        op.Click(PatientForm->CloseButton);

        // Esc held in 会員検索 closes it, not the member window behind it, which Esc closes too.
        ASSERT_TRUE(op.WaitForActive(MainMenuForm));
        op.Click(MainMenuForm->MemberButton);
        ASSERT_TRUE(op.WaitForActive(MemberForm));
        op.Click(MemberForm->FindButton);
        ASSERT_TRUE(op.WaitForActive(SearchMemberForm));
        op.hand.Hold(XTestInput::Escape, HeldMs);
        op.Settle();
        EXPECT_FALSE(op.Look([] { return SearchMemberForm->isVisible(); }));
        EXPECT_TRUE(op.Look([] { return MemberForm->isVisible(); }));
        ASSERT_TRUE(op.WaitForActive(MemberForm));
        op.hand.Tap(XTestInput::Escape);
        EXPECT_TRUE(op.WaitFor([] { return !MemberForm->isVisible(); }));
    });
}

TEST(HeldKeysSession, DISABLED_Chart)
{
    RunProgram([](Operator& op) {
        ASSERT_TRUE(op.WaitForActive(MainMenuForm));
        op.Click(MainMenuForm->KarteButton);
        ASSERT_TRUE(op.WaitForActive(MedicalRecordForm));
        op.Click(MedicalRecordForm->FindButton);
        ASSERT_TRUE(op.WaitForActive(MedicalRecordSearchForm));
        op.Click(MedicalRecordSearchForm->FindButton);
        ASSERT_TRUE(op.WaitFor([] { return MedicalRecordSearchForm->MediRecSG->Cell(0, 1) != ""; }))
            << op.Boxes().join("\n").toStdString();
        op.Click(MedicalRecordSearchForm->OpenButton);
        ASSERT_TRUE(op.WaitFor([] {
            return !MedicalRecordSearchForm->isVisible() &&
                   MedicalRecordForm->EditDentalFormulaButton->isEnabled();
        }));
        ASSERT_TRUE(op.WaitForActive(MedicalRecordForm));
        op.Click(MedicalRecordForm->EditDentalFormulaButton);
        ASSERT_TRUE(op.WaitForActive(DentalFormulaForm));

        // Right held on the upper right 8 walks along the teeth, one after another.
        widgets::StringGrid* grid = DentalFormulaForm->DentalFormulaSG;
        const QPoint tooth = op.Look([grid] {
            return grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(3, 0)).center());
        });
        op.hand.Click(tooth);
        ASSERT_TRUE(op.WaitFor([grid] { return grid->Row() == 3 && grid->Col() == 0; }));
        const auto moves = std::make_shared<int>(0);
        op.Look([&] {
            QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid,
                             [moves] { ++*moves; });
        });
        op.hand.Hold(XTestInput::Right, HeldMs);
        op.Settle();
        EXPECT_GE(op.Look([&] { return *moves; }), 5) << "the server's repeats of Right did not move";

        // Space held blanks one tooth after another, as "." held does.
        const int walked = op.Look([&] { return *moves; });
        op.hand.Hold(' ', HeldMs);
        op.Settle();
        EXPECT_GE(op.Look([&] { return *moves; }) - walked, 5)
            << "the server's repeats of Space did not type";

        // Esc held closes the chart editor; the karte editor, which Esc closes too, stays.
        op.hand.Hold(XTestInput::Escape, HeldMs);
        op.Settle();
        EXPECT_FALSE(op.Look([] { return DentalFormulaForm->isVisible(); }));
        EXPECT_TRUE(op.Look([] { return MedicalRecordForm->isVisible(); }));
        EXPECT_EQ(op.Look([] { return showings["DentalFormulaForm"]; }), 1);
        ASSERT_TRUE(op.WaitForActive(MedicalRecordForm));
        op.hand.Tap(XTestInput::Escape);
        EXPECT_TRUE(op.WaitFor([] { return !MedicalRecordForm->isVisible(); }));
    });
}

// Kelvara1 on a drives root of its own: the same rule holds there.
TEST(HeldKeysSession, DISABLED_Kelvara1)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Kelvara1Program program;
    AddExaminees(program.Database(), 4);
    program.Start();
    widgets::SetInteraction(nullptr); // Qt's real boxes
    Operate([](Operator& op) {
        ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
        ASSERT_NO_FATAL_FAILURE(ListExaminees(op, 4));
        HoldEnterOnDelete(op, 4);
        op.Click(PatientForm->CloseButton);
    });
    EXPECT_EQ(LiveExaminees(program.Database()), "101 102 103 104");
    program.Stop();
}

// Enter goes down in another program's window; the operator clicks the main menu's title bar
// while holding it. The main menu's focused button is not pressed; a press of its own presses it.
TEST(HeldKeysSession, DISABLED_HeldIntoTheProgram)
{
    RunProgram([](Operator& op) {
        ASSERT_TRUE(op.WaitForActive(MainMenuForm));
        QWidget* focused = op.Look([] { return QApplication::focusWidget(); });
        ASSERT_TRUE(qobject_cast<QPushButton*>(focused));
        OtherProgramWindow other;
        ASSERT_TRUE(other.TakeTheKeyboard(op));
        ASSERT_TRUE(op.WaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }));
        op.hand.KeyDown(XTestInput::Return);
        const QRect frame = op.Look([] { return MainMenuForm->frameGeometry(); });
        op.hand.Click(QPoint(frame.center().x(), frame.top() + 8));
        EXPECT_TRUE(op.WaitForActive(MainMenuForm));
        Sleep(HeldMs);
        op.hand.KeyUp(XTestInput::Return);
        op.Settle();
        EXPECT_EQ(op.Look([] { return QApplication::activeModalWidget(); }), nullptr);
        EXPECT_EQ(op.Look([] { return showings.size(); }), 1u) << "a window opened";
        // A press of its own.
        op.Look([focused] { focused->setFocus(); });
        op.hand.Tap(XTestInput::Return);
        EXPECT_TRUE(op.WaitFor([] { return showings.size() == 2; }));
    });
}

// The X server's events go into the key stream as it sends them. A server that will not send
// a held key's repeats as presses alone sends each as a release and a press at one time, which
// Qt does not always mark: the pair, read together, is a repeat.
TEST(HeldKeysSession, DISABLED_TheServersKeyEventsGoIntoTheKeyStream)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    XTestInput hand;
    const uint8_t code = hand.KeycodeOf(XTestInput::Return);
    ASSERT_NE(code, 0u);
    for (const bool realReleases : {true, false}) {
        SCOPED_TRACE(realReleases ? "repeats as presses alone" : "a release before each repeat");
        widgets::KeyStream stream;
        // The program's own: this server sends the keys' real releases once asked. One that will
        // not (no keyboard extension) is read by a keyboard told so.
        std::unique_ptr<widgets::X11Keyboard> keyboard;
        if (realReleases)
            keyboard = widgets::X11Keyboard::Follow(stream);
        else
            keyboard = std::make_unique<widgets::X11Keyboard>(stream, false);
        ASSERT_TRUE(keyboard);
        EXPECT_EQ(keyboard->RealReleases(), realReleases);
        const auto send = [&](uint8_t type, uint32_t time) {
            xcb_key_press_event_t event{};
            event.response_type = type;
            event.detail = code;
            event.time = time;
            EXPECT_FALSE(keyboard->nativeEventFilter("xcb_generic_event_t", &event, nullptr));
        };
        const auto repeat = [&](QEvent::Type type, uint32_t time) {
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, code, 0, 0);
            event.setTimestamp(time);
            const std::optional<widgets::KeyStream::Said> said = stream.Of(event);
            EXPECT_TRUE(said);
            return said && said->repeat;
        };
        hand.KeyDown(XTestInput::Return);
        send(XCB_KEY_PRESS, 1);
        EXPECT_FALSE(repeat(QEvent::KeyPress, 1));
        if (!realReleases)
            send(XCB_KEY_RELEASE, 2);
        send(XCB_KEY_PRESS, 2);
        if (!realReleases) {
            EXPECT_TRUE(repeat(QEvent::KeyRelease, 2)) << "a release that comes with a press at its time";
        }
        EXPECT_TRUE(repeat(QEvent::KeyPress, 2)) << "a repeat of Enter";
        hand.KeyUp(XTestInput::Return);
        send(XCB_KEY_RELEASE, 3);
        EXPECT_FALSE(repeat(QEvent::KeyRelease, 3));
        send(XCB_KEY_PRESS, 4);
        EXPECT_FALSE(repeat(QEvent::KeyPress, 4)) << "a press of its own";

        // The keys down as a window gets the keyboard: Enter held, from outside.
        xcb_keymap_notify_event_t keymap{};
        keymap.response_type = XCB_KEYMAP_NOTIFY;
        keymap.keys[code / 8 - 1] = uint8_t(1 << (code % 8));
        keyboard->nativeEventFilter("xcb_generic_event_t", &keymap, nullptr);
        send(XCB_KEY_PRESS, 5);
        EXPECT_TRUE(repeat(QEvent::KeyPress, 5)) << "Enter held when the window got the keyboard";
        keymap.keys[code / 8 - 1] = 0;
        keyboard->nativeEventFilter("xcb_generic_event_t", &keymap, nullptr);
        send(XCB_KEY_PRESS, 6);
        EXPECT_FALSE(repeat(QEvent::KeyPress, 6)) << "Enter up when the window got the keyboard";
    }
}
