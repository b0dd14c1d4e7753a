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
#include "platform/widgets/XcbReply.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

// Polls `seen` from the operator's thread (where it may look at the program and ask the
// desktop) until it holds, within the bound.
bool Eventually(const std::function<bool()>& seen)
{
    for (int waited = 0; waited < Bound; waited += 50) {
        if (seen())
            return true;
        Sleep(50);
    }
    return false;
}

// The window WM_TRANSIENT_FOR names, as the X server has it.
uint32_t TransientFor(WId window)
{
    static xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, false, xcb_window_t(window), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (reply && xcb_get_property_value_length(reply.get()) == 4)
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return 0;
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
        Eventually([&] { return bool(shown = SwayWindowTitled(title)); });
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
// then Qt's boxes and dialogs shown from windows, while another program has the keyboard too;
// nothing of it makes Qt's Wayland platform complain.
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
                   // The date picker as a date field opens it: placed beside the field, the pointer
                   // moved onto a button first; on Wayland, which leaves both to the compositor,
                   // without a word.
                   op.Look([] {
                       QMetaObject::invokeMethod(
                           PatientForm,
                           [] {
                               widgets::MovePointerTo(PatientForm->CloseButton);
                               PickDate(PatientForm->Left() + 40, PatientForm->Top() + 40);
                           },
                           Qt::QueuedConnection);
                   });
                   ASSERT_TRUE(op.WaitForActive(MonthCalendarForm));
                   ExpectDialogOf(op, MonthCalendarForm, PatientForm);
                   ASSERT_NO_FATAL_FAILURE(CloseModal(op, MonthCalendarForm));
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
    EXPECT_EQ(log.Of("qt.qpa.wayland").join("\n").toStdString(), "");
}

namespace {

// Clicks `button` of the window shown now as the program does for a click, and waits until
// `window` is up with the keyboard.
void OpenBy(Operator& op, QAbstractButton* button, widgets::Form* window)
{
    op.Look([button] { QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection); });
    ASSERT_TRUE(op.WaitForActive(window)) << window->objectName().toStdString() << " did not open";
}

// Whether the configuration file holds a size for `section`.
bool SizeStored(Operator& op, const QString& section)
{
    return op.Look([&] {
        return ProgramFiles.IniFile->ValueExists(section, "FormWidth") ||
               ProgramFiles.IniFile->ValueExists(section, "FormHeight");
    });
}

struct Sized
{
    QAbstractButton* button;
    widgets::Form* window;
    QString section; // where it keeps its size; none for a window that keeps none
};

std::vector<Sized> TiledWindows()
{
    return {{MainMenuForm->PatientButton, PatientForm, "Patient"},
            {MainMenuForm->KarteButton, MedicalRecordForm, "MedicalRecord"},
            {MainMenuForm->TotalButton, SumupForm, ""}};
}

} // namespace

// Sway's own tiling layout: 受診者登録, カルテ編集 and 集計 float at their own size over the main
// menu, and closing them writes no size. Then sway is told to tile the two that keep a size all
// the same, as an operator's rule may: the tile's size is no size of the operator's either.
TEST(OpenersSession, DISABLED_Tiled)
{
    RunEdition([](TempDatabase& db) { AddExaminees(db, 2); },
               [](Operator& op) {
                   ASSERT_TRUE(op.WaitForActive(MainMenuForm));
                   for (const Sized& sized : TiledWindows()) {
                       const QString name = sized.window->objectName();
                       const QSize own = op.Look([&] { return sized.window->size(); });
                       ASSERT_NO_FATAL_FAILURE(OpenBy(op, sized.button, sized.window));
                       const QString title = op.Look([&] { return sized.window->windowTitle(); });
                       std::optional<SwayWindow> shown;
                       EXPECT_TRUE(Eventually([&] {
                           shown = SwayWindowTitled(title);
                           return shown && shown->floating && shown->content.size() == own;
                       })) << name.toStdString()
                           << " is not floating at its own size";
                       EXPECT_EQ(op.Look([&] { return sized.window->size(); }), own) << name.toStdString();
                       ASSERT_NO_FATAL_FAILURE(CloseModal(op, sized.window));
                       if (!sized.section.isEmpty()) {
                           EXPECT_FALSE(SizeStored(op, sized.section)) << name.toStdString();
                       }
                   }

                   for (const Sized& sized : TiledWindows()) {
                       if (sized.section.isEmpty())
                           continue;
                       const QString name = sized.window->objectName();
                       const QString title = op.Look([&] { return sized.window->windowTitle(); });
                       ASSERT_TRUE(
                           SwayCommand(QString("for_window [title=\"^%1$\"] floating disable").arg(title)));
                       const QSize own = op.Look([&] { return sized.window->size(); });
                       ASSERT_NO_FATAL_FAILURE(OpenBy(op, sized.button, sized.window));
                       std::optional<SwayWindow> shown;
                       ASSERT_TRUE(Eventually([&] {
                           shown = SwayWindowTitled(title);
                           return shown && !shown->floating && shown->content.size() != own &&
                                  op.Look([&] { return sized.window->size(); }) == shown->content.size();
                       })) << name.toStdString()
                           << " is not tiled";
                       ASSERT_NO_FATAL_FAILURE(CloseModal(op, sized.window));
                       EXPECT_FALSE(SizeStored(op, sized.section))
                           << name.toStdString() << ": the tile's size was written";
                       // Shown again, it asks for its own size.
                       ASSERT_TRUE(op.WaitForActive(MainMenuForm));
                   }
               },
               NoDatabaseChange);
}

// Weston draws no title bars, so Qt draws its own: 受診者登録 opens at its own size every time,
// and closing it writes no size.
TEST(OpenersSession, DISABLED_OwnTitleBars)
{
    RunEdition([](TempDatabase& db) { AddExaminees(db, 2); },
               [](Operator& op) {
                   ASSERT_TRUE(op.WaitForActive(MainMenuForm));
                   const QSize own = op.Look([] { return PatientForm->size(); });
                   for (int showing = 1; showing <= 3; ++showing) {
                       ASSERT_NO_FATAL_FAILURE(OpenBy(op, MainMenuForm->PatientButton, PatientForm));
                       op.Settle();
                       EXPECT_EQ(op.Look([] { return PatientForm->size(); }), own) << "showing " << showing;
                       ASSERT_NO_FATAL_FAILURE(CloseModal(op, PatientForm));
                       EXPECT_FALSE(SizeStored(op, "Patient")) << "showing " << showing;
                       ASSERT_TRUE(op.WaitForActive(MainMenuForm));
                   }
               },
               NoDatabaseChange);
}

namespace {

// The windows the X server stacks on the screen, the lowest first, as the window manager
// lists them.
std::vector<uint32_t> Stacking()
{
    static xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const char name[] = "_NET_CLIENT_LIST_STACKING";
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, false, sizeof name - 1, name), nullptr));
    std::vector<uint32_t> windows;
    if (!atom)
        return windows;
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, false, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr));
    if (reply) {
        const auto* ids = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        windows.assign(ids, ids + xcb_get_property_value_length(reply.get()) / 4);
    }
    return windows;
}

// Where `window` is on the screen, with its frame, as the desktop shows it.
QRect OnScreen(Operator& op, QWidget* window)
{
    if (OnX11())
        return op.Look([window] { return window->frameGeometry(); });
    const std::optional<SwayWindow> shown =
        SwayWindowTitled(op.Look([window] { return window->windowTitle(); }));
    return shown ? shown->outer : QRect();
}

// Whether `front` is in front of `behind` and has the keyboard, as the desktop shows them.
bool InFrontWithTheKeyboard(Operator& op, QWidget* front, QWidget* behind)
{
    if (op.Look([] { return QApplication::activeWindow(); }) != front)
        return false;
    if (OnX11()) {
        const auto [f, b] = op.Look([&] {
            return std::pair{uint32_t(front->winId()), uint32_t(behind->winId())};
        });
        const std::vector<uint32_t> stacking = Stacking();
        const auto at = [&](uint32_t id) {
            return std::find(stacking.begin(), stacking.end(), id) - stacking.begin();
        };
        return at(f) < std::ptrdiff_t(stacking.size()) && at(f) > at(b);
    }
    const auto f = SwayWindowTitled(op.Look([front] { return front->windowTitle(); }));
    const auto b = SwayWindowTitled(op.Look([behind] { return behind->windowTitle(); }));
    return f && b && f->focused && f->stacked > b->stacked;
}

} // namespace

// 集計 opened from the main menu, then one click on the main menu beside it: 集計 stays in
// front with the keyboard, and Esc closes it. The same with the date picker over 受診者登録.
TEST(OpenersSession, DISABLED_ClickOnTheOpener)
{
    RunEdition(
        [](TempDatabase& db) { AddExaminees(db, 2); },
        [](Operator& op) {
            std::unique_ptr<WaylandInput> wayland;
            if (!OnX11()) {
                wayland = std::make_unique<WaylandInput>(
                    op.Look([] { return QGuiApplication::primaryScreen()->size(); }));
                ASSERT_TRUE(wayland->Connected()) << "the compositor takes no virtual pointer and keyboard";
            }
            const auto click = [&](QPoint at) {
                if (wayland)
                    wayland->Click(at);
                else
                    op.hand.Click(at);
            };
            const auto escape = [&] {
                if (wayland)
                    wayland->Tap(WaylandInput::Escape);
                else
                    op.hand.Tap(XTestInput::Escape);
            };
            ASSERT_TRUE(op.WaitForActive(MainMenuForm));
            struct Pair
            {
                widgets::Form* opener;
                QAbstractButton* button;
                widgets::Form* dialog;
            };
            for (const Pair& pair : {Pair{MainMenuForm, MainMenuForm->TotalButton, SumupForm},
                                     Pair{PatientForm, nullptr, MonthCalendarForm}}) {
                if (pair.opener == PatientForm) {
                    ASSERT_NO_FATAL_FAILURE(OpenBy(op, MainMenuForm->PatientButton, PatientForm));
                }
                if (pair.button) {
                    ASSERT_NO_FATAL_FAILURE(OpenBy(op, pair.button, pair.dialog));
                } else {
                    op.Look([] {
                        QMetaObject::invokeMethod(
                            PatientForm, [] { PickDate(PatientForm->Left() + 40, PatientForm->Top() + 40); },
                            Qt::QueuedConnection);
                    });
                }
                ASSERT_TRUE(op.WaitForActive(pair.dialog));
                const std::string name = pair.dialog->objectName().toStdString();
                QRect opener, dialog;
                ASSERT_TRUE(Eventually([&] {
                    opener = OnScreen(op, pair.opener);
                    dialog = OnScreen(op, pair.dialog);
                    return !opener.isEmpty() && !dialog.isEmpty();
                }));
                // A point of the opener beside the dialog.
                QPoint beside(opener.left() + 8, opener.center().y());
                if (dialog.contains(beside))
                    beside = QPoint(opener.center().x(), opener.bottom() - 8);
                ASSERT_FALSE(dialog.contains(beside)) << name << " covers its opener";
                click(beside);
                op.Settle();
                EXPECT_TRUE(Eventually([&] { return InFrontWithTheKeyboard(op, pair.dialog, pair.opener); }))
                    << name << " is not in front with the keyboard after a click on its opener: " <<
                    [&] {
                        const auto f = SwayWindowTitled(op.Look([&] { return pair.dialog->windowTitle(); }));
                        const auto b = SwayWindowTitled(op.Look([&] { return pair.opener->windowTitle(); }));
                        QWidget* a = op.Look([] { return QApplication::activeWindow(); });
                        return QString("front %1/%2 behind %3/%4 active %5")
                            .arg(f ? f->stacked : -9)
                            .arg(f ? f->focused : -9)
                            .arg(b ? b->stacked : -9)
                            .arg(b ? b->focused : -9)
                            .arg(a ? a->objectName() : "none")
                            .toStdString();
                    }();
                escape();
                EXPECT_TRUE(op.WaitFor([&] { return !pair.dialog->isVisible(); }))
                    << "Esc did not reach " << name;
            }
            ASSERT_NO_FATAL_FAILURE(CloseModal(op, PatientForm));
        },
        NoDatabaseChange);
}
