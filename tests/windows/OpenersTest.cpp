// A window opened from another is a dialog of it, on the tests' own X server (Xvfb, with
// openbox) and on Wayland compositors the tests start themselves, headless: sway in its own
// tiling layout and with every window floating (as a stacking desktop keeps them), and weston,
// which draws no title bars (Qt draws its own). In both editions:
// - every window shown modally, Qt's boxes and dialogs too, has the window it was opened from
//   as its transient parent (X11: WM_TRANSIENT_FOR; Wayland: xdg_toplevel.set_parent);
// - under a tiling layout 受診者登録, カルテ編集 and 集計 float at their own size, and closing them
//   writes no size; a title bar the program draws itself is no size of the operator's either;
// - a click on the opener leaves the dialog in front, with the keyboard;
// - what Wayland does not let a program do (move the pointer, place a window) is left out
//   without a word.
// Each session is this test program again, started on that display.
#include "app/AboutUnit.h"
#include "app/FormMainMenu.h"
#include "core/MonthCalendarUnit.h"
#include "core/ProgramFiles.h"
#include "platform/rtl/IniFile.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/MessageForms.h"
#include "records/DentalFormulaUnit.h"
#include "records/EditDietUnit.h"
#include "records/EditNoteUnit.h"
#include "records/EditTreatmentUnit.h"
#include "records/MedicalRecordSearchUnit.h"
#include "records/MedicalRecordUnit.h"
#include "records/PrintMedicalRecordUnit.h"
#include "registration/MemberUnit.h"
#include "registration/PatientUnit.h"
#include "registration/SearchMemberUnit.h"
#include "registration/SearchPatientUnit.h"
#include "tables/FormDentalFormulaTable.h"
#include "tables/FormFoodTable.h"
#include "tables/FormFrequencyTable.h"
#include "tables/FormJobTable.h"
#include "tables/FormKarteTable.h"
#include "tables/FormPSTable.h"
#include "tables/FormPatientTable.h"
#include "tables/FormSchoolTable.h"
#include "tables/FormSetting.h"
#include "tables/FormStaffTable.h"
#include "tables/FormTreatmentTable.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/WaylandDesktop.h"
#include "tests/support/XDesktop.h"
#include "tests/windows/Examinees.h"
#include "tests/windows/Operator.h"
#include "tests/windows/SwayTree.h"
#include "tests/windows/WaylandInput.h"
#include "totals/SumupUnit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The desktops the sessions run on.
enum class Desk { Openbox, SwayTiling, SwayFloating, Weston };

const char* NameOf(Desk desk)
{
    switch (desk) {
    case Desk::Openbox:
        return "XUnderOpenbox";
    case Desk::SwayTiling:
        return "SwayTiling";
    case Desk::SwayFloating:
        return "SwayFloating";
    case Desk::Weston:
        return "Weston";
    }
    return "";
}

struct Case
{
    Desk desk;
    const char* edition;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << NameOf(c.desk) << ", " << c.edition;
}

std::string NameOf(const Case& c)
{
    return std::string(NameOf(c.desk)) + "_" + c.edition;
}

// The session `kind` on a desktop of its own, with the case's edition.
void RunSession(const Case& c, const char* kind)
{
    QProcessEnvironment env;
    env.insert("KVR_EDITION", c.edition);
    const QString test = QString("OpenersSession.DISABLED_%1").arg(kind);
    if (c.desk == Desk::Openbox) {
        const XDesktop desktop;
        ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
        desktop.RunSession(test, env);
        return;
    }
    const WaylandDesktop desktop(c.desk == Desk::Weston       ? WaylandDesktop::Compositor::Weston
                                 : c.desk == Desk::SwayTiling ? WaylandDesktop::Compositor::SwayTiling
                                                              : WaylandDesktop::Compositor::SwayFloating);
    ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
    desktop.RunSession(test, env);
}

std::vector<Case> Cases(std::initializer_list<Desk> desks)
{
    std::vector<Case> cases;
    for (const Desk desk : desks)
        for (const char* edition : {"Kelvara2", "Kelvara1"})
            cases.push_back({desk, edition});
    return cases;
}

class EveryModalWindow : public ::testing::TestWithParam<Case>
{
};
class UnderATilingLayout : public ::testing::TestWithParam<Case>
{
};
class AClickOnTheOpener : public ::testing::TestWithParam<Case>
{
};
class WithTitleBarsOfItsOwn : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(EveryModalWindow, IsADialogOfItsOpener)
{
    RunSession(GetParam(), "EveryModalWindow");
}

INSTANTIATE_TEST_SUITE_P(Openers, EveryModalWindow,
                         ::testing::ValuesIn(Cases({Desk::Openbox, Desk::SwayTiling, Desk::Weston})),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(UnderATilingLayout, TheWindowsFloatAtTheirOwnSizeAndClosingThemWritesNoSize)
{
    RunSession(GetParam(), "Tiled");
}

INSTANTIATE_TEST_SUITE_P(Openers, UnderATilingLayout, ::testing::ValuesIn(Cases({Desk::SwayTiling})),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(AClickOnTheOpener, LeavesTheDialogInFrontWithTheKeyboard)
{
    RunSession(GetParam(), "ClickOnTheOpener");
}

INSTANTIATE_TEST_SUITE_P(Openers, AClickOnTheOpener,
                         ::testing::ValuesIn(Cases({Desk::Openbox, Desk::SwayFloating})),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(WithTitleBarsOfItsOwn, AWindowOpensAtItsSizeEveryTimeAndClosingItWritesNoSize)
{
    RunSession(GetParam(), "OwnTitleBars");
}

INSTANTIATE_TEST_SUITE_P(Openers, WithTitleBarsOfItsOwn, ::testing::ValuesIn(Cases({Desk::Weston})),
                         [](const auto& info) { return NameOf(info.param); });

// ---- The sessions, on the display ----

namespace {

bool OnX11()
{
    return QGuiApplication::platformName() == "xcb";
}

bool OnSway()
{
    return qEnvironmentVariable("KVR_COMPOSITOR") == "sway";
}

// The window WM_TRANSIENT_FOR names, as the X server has it.
uint32_t TransientFor(WId window)
{
    static xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, false, xcb_window_t(window), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    uint32_t named = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        named = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

// `window`, up, is a dialog of `opener`: its transient parent, which the platform has sent
// (on X11 read back from the server; on sway, which floats every window with a parent, seen
// floating).
void ExpectDialogOf(Operator& op, QWidget* window, QWidget* opener)
{
    const QString name = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
    const auto [parent, wanted] = op.Look([&] {
        return std::pair{window->windowHandle() ? window->windowHandle()->transientParent() : nullptr,
                         opener->windowHandle()};
    });
    EXPECT_EQ(parent, wanted) << name.toStdString() << " is not a dialog of "
                              << opener->objectName().toStdString();
    if (OnX11()) {
        const auto [id, openerId] = op.Look([&] { return std::pair{window->winId(), opener->winId()}; });
        EXPECT_EQ(TransientFor(id), uint32_t(openerId))
            << name.toStdString() << ": WM_TRANSIENT_FOR is not " << opener->objectName().toStdString();
    } else if (OnSway()) {
        const QString title = op.Look([&] { return window->windowTitle(); });
        std::optional<SwayWindow> shown;
        op.WaitFor([&] { return true; });
        for (int tries = 0; tries < 100 && !(shown = SwayWindowTitled(title)); ++tries)
            Sleep(20);
        ASSERT_TRUE(shown) << name.toStdString() << " is not on sway's screen";
        EXPECT_TRUE(shown->floating) << name.toStdString() << " is tiled: sway has no parent for it";
    }
}

// Opens `window` modally from the window the program shows modally now, as a handler of that
// window would, and waits until it is up.
void Open(Operator& op, widgets::Form* window)
{
    op.Look([window] {
        QMetaObject::invokeMethod(
            window, [window] { window->ShowModal(); }, Qt::QueuedConnection);
    });
    ASSERT_TRUE(op.WaitFor([window] {
        return window->isVisible() && QApplication::activeModalWidget() == window;
    })) << window->objectName().toStdString()
        << " did not open";
}

void CloseModal(Operator& op, widgets::Form* window)
{
    op.Look([window] {
        QMetaObject::invokeMethod(
            window, [window] { window->Close(); }, Qt::QueuedConnection);
    });
    ASSERT_TRUE(op.WaitFor([window] { return !window->isVisible(); }))
        << window->objectName().toStdString() << " did not close";
}

// A box or one of Qt's dialogs, shown by `show` from the window shown modally now: up, it is
// a dialog of that window; `close` ends it.
template <class Dialog>
void ExpectQtDialogOf(Operator& op, QWidget* opener, const std::function<void()>& show)
{
    op.Look([&] { QMetaObject::invokeMethod(opener, show, Qt::QueuedConnection); });
    Dialog* dialog = nullptr;
    ASSERT_TRUE(op.WaitFor([&] {
        dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible();
    })) << "no "
        << Dialog::staticMetaObject.className() << " from " << opener->objectName().toStdString();
    ExpectDialogOf(op, dialog, opener);
    op.Look([dialog] { QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection); });
    ASSERT_TRUE(op.WaitFor([opener] { return QApplication::activeModalWidget() == opener; }));
}

// The windows a window opens modally, as the program opens them.
struct Opening
{
    widgets::Form* window;
    std::vector<Opening> opens;
};

std::vector<Opening> WindowsOfTheMainMenu()
{
    return {
        {PatientForm, {{SearchPatientForm, {}}, {MonthCalendarForm, {}}}},
        {MedicalRecordForm,
         {{MedicalRecordSearchForm, {{MonthCalendarForm, {}}}},
          {PatientForm, {}},
          {EditNoteForm, {{MonthCalendarForm, {}}}},
          {EditTreatmentForm, {{MonthCalendarForm, {}}}},
          {EditDietForm, {}},
          {DentalFormulaForm, {}},
          {PrintMedicalRecordForm, {}},
          {MonthCalendarForm, {}}}},
        {SumupForm, {}},
        {MemberForm, {{SearchMemberForm, {}}}},
        {SettingForm,
         {{PatientTableForm, {}},
          {SchoolTableForm, {}},
          {StaffTableForm, {}},
          {JobTableForm, {}},
          {KarteTableForm, {}},
          {PSTableForm, {}},
          {TreatmentTableForm, {}},
          {DentalFormulaTableForm, {}},
          {FoodTableForm, {}},
          {FrequencyTableForm, {}}}},
        {AboutForm, {}},
    };
}

void OpenEach(Operator& op, QWidget* opener, const std::vector<Opening>& openings)
{
    for (const Opening& opening : openings) {
        ASSERT_NO_FATAL_FAILURE(Open(op, opening.window));
        ASSERT_TRUE(op.WaitForActive(opening.window));
        ExpectDialogOf(op, opening.window, opener);
        ASSERT_NO_FATAL_FAILURE(OpenEach(op, opening.window, opening.opens));
        ASSERT_NO_FATAL_FAILURE(CloseModal(op, opening.window));
    }
}

void NoDatabaseChange(TempDatabase&) {}

} // namespace

// Every window the program shows modally, opened from the window that opens it in the program,
// then Qt's boxes and dialogs shown from windows, while another program has the keyboard too.
TEST(OpenersSession, DISABLED_EveryModalWindow)
{
    CapturedLog log;
    RunEdition([](TempDatabase& db) { AddExaminees(db, 2); },
               [](Operator& op) {
                   ASSERT_TRUE(op.WaitForActive(MainMenuForm));
                   ASSERT_NO_FATAL_FAILURE(OpenEach(op, MainMenuForm, WindowsOfTheMainMenu()));

                   // Qt's boxes and dialogs.
                   ASSERT_NO_FATAL_FAILURE(Open(op, MedicalRecordForm));
                   ExpectQtDialogOf<QMessageBox>(op, MedicalRecordForm, [] { widgets::ShowError("box"); });
                   ASSERT_NO_FATAL_FAILURE(Open(op, PrintMedicalRecordForm));
                   ExpectQtDialogOf<QPrintDialog>(op, PrintMedicalRecordForm,
                                                  [] { widgets::CurrentInteraction().PrinterSetup(); });
                   ASSERT_NO_FATAL_FAILURE(CloseModal(op, PrintMedicalRecordForm));
                   ASSERT_NO_FATAL_FAILURE(CloseModal(op, MedicalRecordForm));
                   ASSERT_NO_FATAL_FAILURE(Open(op, PatientForm));
                   ExpectQtDialogOf<QFileDialog>(op, PatientForm, [] {
                       widgets::CurrentInteraction().OpenPicture(QDir::tempPath(), {}, {"* (*)"});
                   });
                   // A box shown while another program has the keyboard is a dialog of the
                   // window that shows it all the same.
                   if (OnX11()) {
                       OtherProgramWindow other;
                       ASSERT_TRUE(other.TakeTheKeyboard(op));
                       ASSERT_TRUE(op.WaitFor([] { return QApplication::activeWindow() == nullptr; }));
                       ExpectQtDialogOf<QMessageBox>(op, PatientForm, [] { widgets::ShowWarning("box"); });
                   }
                   ASSERT_NO_FATAL_FAILURE(CloseModal(op, PatientForm));
               },
               NoDatabaseChange);
    EXPECT_EQ(log.Of("qt.qpa.wayland"), QStringList());
}
