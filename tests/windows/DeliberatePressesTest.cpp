// Every deliberate press acts, on a real X server whose own repeat is on, the keys and the
// mouse sent as the hardware sends them (XTEST), in both editions, under a window manager
// (openbox) and with none. The ways a key is pressed: a quick tap (press and release sent
// together, as a barcode scanner or a remote desktop sends them), a hand's tap, a hand's tap
// while the program is busy (press and release wait in its queue together). A press that
// answers or opens a box leaves its release to a window the box blocks or that is gone;
// that release still counts, so the next press of the key acts. Each session is this test
// program again, started on the display (see tests/windows/HeldKeysTest.cpp for the keys
// held down, which act once).
#include "app/FormMainMenu.h"
#include "platform/widgets/Edit.h"
#include "records/MedicalRecordSearchUnit.h"
#include "records/MedicalRecordUnit.h"
#include "registration/PatientUnit.h"
#include "registration/SearchPatientUnit.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/XDesktop.h"
#include "tests/windows/Examinees.h"
#include "tests/windows/Operator.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct Desk
{
    const char* edition;
    bool windowManager;
};

std::string NameOf(const Desk& desk)
{
    return std::string(desk.edition) + (desk.windowManager ? "UnderOpenbox" : "WithNoWindowManager");
}

// The session `kind` on a display of its own, with the desk's edition and window manager.
void RunSession(const Desk& desk, const char* kind, QProcessEnvironment env = {})
{
    const XDesktop desktop(desk.windowManager ? XDesktop::WindowManager{"openbox", {}, {}}
                                              : XDesktop::WindowManager{});
    ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
    env.insert("KVR_EDITION", desk.edition);
    if (!desk.windowManager)
        env.insert("KVR_NO_WM", "1");
    desktop.RunSession(QString("DeliberatePressesSession.DISABLED_%1").arg(kind), env);
}

void PrintTo(const Desk& desk, std::ostream* os)
{
    *os << NameOf(desk);
}

const Desk Desks[] = {
    {"Kelvara2", true},
    {"Kelvara2", false},
    {"Kelvara1", true},
    {"Kelvara1", false},
};

struct PressCase
{
    Desk desk;
    Way way;
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << NameOf(c.desk) << ", " << NameOf(c.way);
}

class PressesOfEachWay : public ::testing::TestWithParam<PressCase>
{
};

std::vector<PressCase> EveryWayOnEveryDesk()
{
    std::vector<PressCase> cases;
    for (const Desk& desk : Desks)
        for (const Way way : {Way::Quick, Way::Hand, Way::Busy})
            cases.push_back({desk, way});
    return cases;
}

class OnEveryDesk : public ::testing::TestWithParam<Desk>
{
};

} // namespace

// Four presses of Enter on 削除 (the question, はい, はい to the karte question, OK to the data
// store's note) delete examinee 101 and nothing else; one Alt+F opens 受診者検索, every letter
// typed there stays, and one Esc closes it.
TEST_P(PressesOfEachWay, FourPressesDeleteOneExamineeAndAltFThenEscOpenAndCloseTheSearch)
{
    QProcessEnvironment env;
    env.insert("KVR_WAY", NameOf(GetParam().way));
    RunSession(GetParam().desk, "FourPressesAndASearch", env);
}

INSTANTIATE_TEST_SUITE_P(DeliberatePresses, PressesOfEachWay, ::testing::ValuesIn(EveryWayOnEveryDesk()),
                         [](const auto& info) {
                             return NameOf(info.param.desk) + "_" + NameOf(info.param.way);
                         });

// The operator answers はい while another program holds the database, and presses Enter again
// while the program waits for it: that press answers the box the program shows once it has the
// database, and the next press the box after it.
TEST_P(OnEveryDesk, APressWhileTheProgramWaitsForTheDatabaseAnswersTheBoxItShowsNext)
{
    RunSession(GetParam(), "WhileTheDatabaseIsHeld");
}

// Alt+F, Tab, Tab and a name typed while the program is busy: 受診者検索 opens and takes the rest.
TEST_P(OnEveryDesk, KeysTypedWhileTheProgramIsBusyLandInTheWindowTheyOpen)
{
    RunSession(GetParam(), "TypedWhileBusy");
}

// Two taps on 削除 inside one busy spell: the first asks, the second answers.
TEST_P(OnEveryDesk, TwoTapsInOneBusySpellAnswerTwoSteps)
{
    RunSession(GetParam(), "TwoTapsInOneBusySpell");
}

// Enter held on 印刷指定切替, which stays open, through ten seconds of the program busy, the
// keyboard repeating 50 times a second: one press, one toggle.
TEST_P(OnEveryDesk, EnterHeldThroughALongBusySpellActsOnce)
{
    RunSession(GetParam(), "HeldThroughALongBusySpell");
}

INSTANTIATE_TEST_SUITE_P(DeliberatePresses, OnEveryDesk, ::testing::ValuesIn(Desks),
                         [](const auto& info) { return NameOf(info.param); });

// The keyboard comes back to the program while it is busy, and a letter is typed at once:
// it is typed. (A window manager hands the keyboard over at the click; with none, the
// program takes it only once it reads the click, and the letter is the other program's.)
TEST(DeliberatePresses, ALetterTypedRightAfterTheKeyboardComesBackWhileTheProgramIsBusyIsTyped)
{
    for (const Desk& desk : Desks)
        if (desk.windowManager) {
            SCOPED_TRACE(desk.edition);
            RunSession(desk, "KeyboardBackWhileBusy");
        }
}

TEST(DeliberatePressesSession, DISABLED_FourPressesAndASearch)
{
    const Way way = WayNamed(qEnvironmentVariable("KVR_WAY"));
    RunEdition([](TempDatabase& db) { AddExaminees(db, 4); },
               [way](Operator& op) {
                   ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
                   ASSERT_NO_FATAL_FAILURE(ListExaminees(op, 4));
                   ASSERT_NO_FATAL_FAILURE(DeleteExaminee101(op, [&](int) {
                       op.Press(XTestInput::Return, way);
                       return 1;
                   }));

                   const int searches = op.Look([] { return showings["SearchPatientForm"]; });
                   op.Press('f', way, XTestInput::AltL);
                   ASSERT_TRUE(op.WaitForActive(SearchPatientForm));
                   op.Click(SearchPatientForm->FamilyNameEdit);
                   op.Type("fujita", way == Way::Busy ? Way::Hand : way);
                   EXPECT_TRUE(op.WaitFor([] {
                       return SearchPatientForm->FamilyNameEdit->Text() == "fujita";
                   })) << op.Look([] { return SearchPatientForm->FamilyNameEdit->Text(); }).toStdString();
                   op.Press(XTestInput::Escape, way);
                   EXPECT_TRUE(op.WaitForActive(PatientForm));
                   op.Settle();
                   EXPECT_FALSE(op.Look([] { return SearchPatientForm->isVisible(); }));
                   EXPECT_TRUE(op.Look([] { return PatientForm->isVisible(); }));
                   EXPECT_EQ(op.Look([] { return showings["SearchPatientForm"]; }), searches + 1);
                   op.Click(PatientForm->CloseButton);
               },
               [](TempDatabase& db) { EXPECT_EQ(LiveExaminees(db), "102 103 104"); });
}

TEST(DeliberatePressesSession, DISABLED_WhileTheDatabaseIsHeld)
{
    QString file;
    RunEdition(
        [&](TempDatabase& db) {
            AddExaminees(db, 4);
            file = db.DatabaseFile();
        },
        [&](Operator& op) {
            ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
            ASSERT_NO_FATAL_FAILURE(ListExaminees(op, 4));
            ASSERT_NO_FATAL_FAILURE(DeleteExaminee101(op, [&](int step) {
                if (step != 1) {
                    op.Press(XTestInput::Return, Way::Hand);
                    return 1;
                }
                // はい, and the answer to the karte question while the program waits for the
                // database, before it asks.
                OtherProgram other(file, 0);
                if (other.Exec("BEGIN EXCLUSIVE;") != 0) {
                    ADD_FAILURE() << "the other program did not take the database";
                    return 0;
                }
                op.Press(XTestInput::Return, Way::Hand);
                Sleep(600);
                op.Press(XTestInput::Return, Way::Hand);
                Sleep(1400);
                other.Exec("COMMIT;");
                return 2;
            }));
            op.Click(PatientForm->CloseButton);
        },
        [](TempDatabase& db) { EXPECT_EQ(LiveExaminees(db), "102 103 104"); });
}

TEST(DeliberatePressesSession, DISABLED_TypedWhileBusy)
{
    RunEdition([](TempDatabase& db) { AddExaminees(db, 4); },
               [](Operator& op) {
                   ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
                   op.BeginBusy(3000);
                   op.Press('f', Way::Hand, XTestInput::AltL);
                   op.Press(XTestInput::Tab, Way::Hand);
                   op.Press(XTestInput::Tab, Way::Hand);
                   op.Type("fujita");
                   op.EndOfBusy();
                   EXPECT_TRUE(op.WaitFor([] {
                       return SearchPatientForm->isVisible() &&
                              SearchPatientForm->PersonalNameEdit->Text() == "fujita";
                   }))
                       << op.Look([] {
                                QString texts;
                                for (auto* edit : SearchPatientForm->findChildren<widgets::Edit*>())
                                    texts += edit->objectName() + "=" + edit->Text() + " ";
                                return texts;
                            }).toStdString();
                   EXPECT_TRUE(op.Look([] { return SearchPatientForm->PatientNoEdit->Text().isEmpty(); }));
                   ASSERT_TRUE(op.WaitForActive(SearchPatientForm));
                   op.Press(XTestInput::Escape, Way::Hand);
                   ASSERT_TRUE(op.WaitForActive(PatientForm));
                   op.Click(PatientForm->CloseButton);
               },
               [](TempDatabase&) {});
}

TEST(DeliberatePressesSession, DISABLED_TwoTapsInOneBusySpell)
{
    RunEdition([](TempDatabase& db) { AddExaminees(db, 4); },
               [](Operator& op) {
                   ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
                   ASSERT_NO_FATAL_FAILURE(ListExaminees(op, 4));
                   op.FocusWithoutPressing(PatientForm->DeleteButton);
                   op.WhileBusy(
                       [&] {
                           op.Press(XTestInput::Return, Way::Hand);
                           Sleep(150);
                           op.Press(XTestInput::Return, Way::Hand);
                       },
                       900);
                   // The question asked and answered はい: the karte question is up, and nothing else.
                   ASSERT_TRUE(op.WaitForBox("のカルテが 1 件あります。"))
                       << op.Boxes().join("\n---\n").toStdString();
                   op.Settle();
                   EXPECT_EQ(op.Boxes().size(), 1);
                   op.Press(XTestInput::Escape, Way::Hand);
                   EXPECT_TRUE(op.WaitFor([] { return QApplication::activeModalWidget() == PatientForm; }));
                   op.Settle();
                   EXPECT_EQ(op.Boxes(), QStringList());
                   op.Click(PatientForm->CloseButton);
               },
               [](TempDatabase& db) { EXPECT_EQ(LiveExaminees(db), "101 102 103 104"); });
}

TEST(DeliberatePressesSession, DISABLED_HeldThroughALongBusySpell)
{
    RunEdition([](TempDatabase& db) { AddExaminees(db, 4); },
               [](Operator& op) {
                   ASSERT_TRUE(op.WaitForActive(MainMenuForm));
                   op.Click(MainMenuForm->KarteButton);
                   ASSERT_TRUE(op.WaitForActive(MedicalRecordForm));
                   op.Click(MedicalRecordForm->FindButton);
                   ASSERT_TRUE(op.WaitForActive(MedicalRecordSearchForm));
                   op.Click(MedicalRecordSearchForm->FindButton);
                   ASSERT_TRUE(op.WaitFor([] {
                       return MedicalRecordSearchForm->MediRecSG->Cell(0, 1) != "";
                   })) << op.Boxes().join("\n").toStdString();
                   auto toggles = std::make_shared<int>(0);
                   op.Look([toggles] {
                       QObject::connect(MedicalRecordSearchForm->PrintToggleButton, &QPushButton::clicked,
                                        MedicalRecordSearchForm, [toggles] { ++*toggles; });
                   });
                   op.FocusWithoutPressing(MedicalRecordSearchForm->PrintToggleButton);
                   ASSERT_TRUE(op.hand.SetRepeat(660, 50));
                   op.BeginBusy(10000);
                   op.hand.KeyDown(XTestInput::Return);
                   Sleep(9500);
                   op.hand.KeyUp(XTestInput::Return);
                   op.EndOfBusy();
                   op.Settle();
                   EXPECT_EQ(op.Look([toggles] { return *toggles; }), 1);
                   EXPECT_TRUE(op.Look([] { return MedicalRecordSearchForm->isVisible(); }));
                   op.Click(MedicalRecordSearchForm->CancelButton);
                   ASSERT_TRUE(op.WaitForActive(MedicalRecordForm));
                   op.Click(MedicalRecordForm->CloseButton);
               },
               [](TempDatabase&) {});
}

TEST(DeliberatePressesSession, DISABLED_KeyboardBackWhileBusy)
{
    RunEdition([](TempDatabase&) {},
               [](Operator& op) {
                   ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
                   op.Click(PatientForm->FindButton);
                   ASSERT_TRUE(op.WaitForActive(SearchPatientForm));
                   widgets::Edit* edit = SearchPatientForm->FamilyNameEdit;
                   OtherProgramWindow other;
                   ASSERT_TRUE(other.TakeTheKeyboard(op));
                   ASSERT_TRUE(op.WaitFor(
                       [] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }));
                   // Busy for 300 ms from just before the click: the letter goes down 0.12 s
                   // after it and is still down when the program reads its events again.
                   const QPoint at = op.CentreOf(edit);
                   op.BeginBusy(300);
                   op.hand.Click(at);
                   Sleep(120);
                   op.hand.KeyDown('k');
                   Sleep(150);
                   op.hand.KeyUp('k');
                   op.EndOfBusy();
                   EXPECT_TRUE(op.WaitFor([edit] { return edit->Text() == "k"; }))
                       << op.Look([edit] { return edit->Text(); }).toStdString();
                   op.Click(SearchPatientForm->CancelButton);
                   ASSERT_TRUE(op.WaitForActive(PatientForm));
                   op.Click(PatientForm->CloseButton);
               },
               [](TempDatabase&) {});
}
