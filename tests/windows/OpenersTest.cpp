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
#include <QPointer>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QSinglePointEvent>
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
// The program on X11 through sway's XWayland: XWaylandSway...
enum class Desk {
    Openbox,
    SwayTiling,
    SwayFloating,
    Weston,
    Mutter,
    KWin,
    XWaylandSwayTiling,
    XWaylandSwayFloating
};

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
    case Desk::Mutter:
        return "Mutter";
    case Desk::KWin:
        return "KWin";
    case Desk::XWaylandSwayTiling:
        return "XWaylandSwayTiling";
    case Desk::XWaylandSwayFloating:
        return "XWaylandSwayFloating";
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
    const auto compositor = [&] {
        switch (c.desk) {
        case Desk::Weston:
            return WaylandDesktop::Compositor::Weston;
        case Desk::SwayTiling:
        case Desk::XWaylandSwayTiling:
            return WaylandDesktop::Compositor::SwayTiling;
        case Desk::Mutter:
            return WaylandDesktop::Compositor::Mutter;
        case Desk::KWin:
            return WaylandDesktop::Compositor::KWin;
        default:
            return WaylandDesktop::Compositor::SwayFloating;
        }
    };
    const bool xwayland = c.desk == Desk::XWaylandSwayTiling || c.desk == Desk::XWaylandSwayFloating;
    const WaylandDesktop desktop(compositor(), WaylandDesktop::DefaultScreen,
                                 xwayland ? WaylandDesktop::Client::XWayland
                                          : WaylandDesktop::Client::Wayland);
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

INSTANTIATE_TEST_SUITE_P(Openers, UnderATilingLayout,
                         ::testing::ValuesIn(Cases({Desk::SwayTiling, Desk::XWaylandSwayTiling})),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(AClickOnTheOpener, LeavesTheDialogInFrontWithTheKeyboard)
{
    RunSession(GetParam(), "ClickOnTheOpener");
}

INSTANTIATE_TEST_SUITE_P(Openers, AClickOnTheOpener,
                         ::testing::ValuesIn(Cases({Desk::Openbox, Desk::SwayFloating, Desk::SwayTiling,
                                                    Desk::Mutter, Desk::KWin, Desk::XWaylandSwayFloating})),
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
    if (OnX11() && !OnSway())
        return op.Look([window] { return window->frameGeometry(); });
    const std::optional<SwayWindow> shown =
        SwayWindowTitled(op.Look([window] { return window->windowTitle(); }));
    return shown ? shown->outer : QRect();
}

// Whether sway floats `window` (it floats a window with a parent; a tiled one it places itself).
bool OnSwayFloating(Operator& op, QWidget* window)
{
    const auto shown = SwayWindowTitled(op.Look([window] { return window->windowTitle(); }));
    return shown && shown->floating;
}

// Which of the program's windows the pointer is in, and where in it, as the program reads the
// pointer's events (before Qt drops those for a window a modal one blocks: none comes then).
class PointerSeen : public QObject
{
public:
    PointerSeen() { qApp->installEventFilter(this); }

    QPointer<QWindow> window;
    QPointF local;
    int count = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            if (auto* seen = qobject_cast<QWindow*>(watched)) {
                window = seen;
                local = static_cast<QSinglePointEvent*>(event)->position();
                ++count;
            }
        return false;
    }
};

// What the desktop shows of the program's windows, as the operator finds it out: from the X server
// on X11, from sway's tree on sway, and with the pointer where the desktop tells no program
// (mutter, kwin): it moves the pointer and the program says which of its windows it entered and
// where in it.
class Eyes
{
public:
    Eyes(Operator& op, WaylandInput* hand) : op(op), hand(hand)
    {
        if (!OnX11() && !OnSway())
            seen.reset(op.Look([] { return new PointerSeen; }));
    }
    ~Eyes()
    {
        if (seen)
            op.Look([this] { seen.reset(); });
    }
    Eyes(const Eyes&) = delete;
    Eyes& operator=(const Eyes&) = delete;

    // Where `window` is on the screen (on X11 and sway with its frame): on a desktop that tells no
    // program, found with the pointer, which the window must take (no modal window blocks it):
    // over the middle of `near` first, where desktops put a dialog, then from the centre of the
    // screen out, where they put a window with no parent.
    QRect Where(QWidget* window, const QRect& near = QRect())
    {
        if (!seen)
            return OnScreen(op, window);
        const QSize size = op.Look([window] { return window->size(); });
        const QSize screen = op.Look([] { return QGuiApplication::primaryScreen()->size(); });
        const QPoint centre(screen.width() / 2, screen.height() / 2);
        // A point every so often over the screen, finer than the smallest window, from the centre
        // out; before them the middle of `near`, the centre and near the top left corner, where
        // desktops put their first windows.
        std::vector<QPoint> tries;
        for (int y = 50; y < screen.height(); y += 100)
            for (int x = 50; x < screen.width(); x += 100)
                tries.push_back(QPoint(x, y));
        std::stable_sort(tries.begin(), tries.end(), [&](QPoint a, QPoint b) {
            return (a - centre).manhattanLength() < (b - centre).manhattanLength();
        });
        tries.insert(tries.begin(), {centre, QPoint(150, 150)});
        if (!near.isEmpty())
            tries.insert(tries.begin(), near.center());
        // A quick look first; where the program was too busy to answer in time, a patient one.
        for (const int patience : {80, 800})
            for (const QPoint at : tries)
                if (const auto [in, local] = PointerAt(at, patience); in == window->windowHandle())
                    return QRect(at - local.toPoint(), size);
        return QRect();
    }

    // Whether `front` is in front of `behind` and has the keyboard, as the desktop shows them (Qt's
    // own idea of the window with the keyboard may lag behind the desktop's).
    bool InFrontWithTheKeyboard(QWidget* front, QWidget* behind, const QRect& frontShown)
    {
        if (OnSway()) {
            const auto f = SwayWindowTitled(op.Look([front] { return front->windowTitle(); }));
            const auto b = SwayWindowTitled(op.Look([behind] { return behind->windowTitle(); }));
            return f && b && f->focused && f->stacked > b->stacked;
        }
        if (OnX11()) {
            const auto [f, b] = op.Look([&] {
                return std::pair{uint32_t(front->winId()), uint32_t(behind->winId())};
            });
            const std::vector<uint32_t> stacking = Stacking();
            const auto at = [&](uint32_t id) {
                return std::find(stacking.begin(), stacking.end(), id) - stacking.begin();
            };
            return op.hand.Focus() == f && at(f) < std::ptrdiff_t(stacking.size()) && at(f) > at(b);
        }
        // The pointer over the middle of the front window, which the window behind covers too,
        // is in the front window. (Where the desktop has the keyboard nothing shows but the keys:
        // Esc, after, closes the front window.)
        return PointerAt(frontShown.center()).first == front->windowHandle();
    }

private:
    // The window the pointer is in at `at`, and where in it; none where the program reads no
    // pointer event there within `patience` milliseconds.
    std::pair<QWindow*, QPointF> PointerAt(QPoint at, int patience = 800)
    {
        const int before = op.Look([this] { return seen->count; });
        hand->MoveTo(at + QPoint(1, 1));
        hand->MoveTo(at);
        // The program reads the pointer's events once it moved: the last one is where it stopped.
        if (!op.WaitFor([&] { return seen->count > before; }, patience))
            return {nullptr, {}};
        Sleep(100);
        return op.Look([this] { return std::pair<QWindow*, QPointF>(seen->window, seen->local); });
    }

    Operator& op;
    WaylandInput* hand;
    std::unique_ptr<PointerSeen> seen;
};

} // namespace

// Each kind of window shown modally (集計 over the main menu, the date picker, Qt's question box
// and Qt's file dialog over 受診者登録), then one click on its opener beside it: the dialog stays
// in front with the keyboard, where it stood (on sway, where the operator moved it first), never
// shown anew; Esc closes it.
TEST(OpenersSession, DISABLED_ClickOnTheOpener)
{
    RunEdition(
        [](TempDatabase& db) { AddExaminees(db, 2); },
        [](Operator& op) {
            // Through XWayland too, the desktop's own pointer: the X server's test input reaches the
            // program, never sway.
            std::unique_ptr<WaylandInput> wayland;
            if (!OnX11() || OnSway()) {
                wayland = WaylandInput::OnThisCompositor(
                    op.Look([] { return QGuiApplication::primaryScreen()->size(); }));
                ASSERT_TRUE(wayland && wayland->Connected())
                    << "the compositor takes no virtual pointer and keyboard";
            }
            Eyes eyes(op, wayland.get());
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
            struct Opening
            {
                const char* name;
                widgets::Form* opener;
                std::function<void()> open; // in the opener's handler
            };
            const Opening openings[] = {
                {"集計", MainMenuForm, [] { SumupForm->ShowModal(); }},
                {"the date picker", PatientForm,
                 [] { PickDate(PatientForm->Left() + 40, PatientForm->Top() + 40); }},
                {"Qt's question box", PatientForm,
                 [] { widgets::AskQuestion("1行目のデータを削除してよいですか？"); }},
                {"Qt's file dialog", PatientForm,
                 [] { widgets::CurrentInteraction().OpenPicture(QDir::tempPath(), {}, {"* (*)"}); }},
            };
            for (const Opening& opening : openings) {
                SCOPED_TRACE(opening.name);
                if (opening.opener == PatientForm && !op.Look([] { return PatientForm->isVisible(); })) {
                    ASSERT_NO_FATAL_FAILURE(OpenBy(op, MainMenuForm->PatientButton, PatientForm));
                }
                // Before the dialog blocks it.
                QRect opener;
                ASSERT_TRUE(Eventually([&] { return !(opener = eyes.Where(opening.opener)).isEmpty(); }));
                op.Look([&opening] {
                    QMetaObject::invokeMethod(opening.opener, opening.open, Qt::QueuedConnection);
                });
                QPointer<QWidget> dialog; // Qt's boxes and dialogs go with their showing
                ASSERT_TRUE(op.WaitFor([&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    dialog = modal != opening.opener && modal && modal->isVisible() ? modal : nullptr;
                    return dialog != nullptr;
                }));
                ASSERT_TRUE(op.WaitForActive(dialog));
                // Never shown anew: the window it shows in stays the one it was first shown in.
                const auto shownIn = op.Look([dialog] { return dialog->windowHandle()->handle(); });
                int hidden = 0;
                const QMetaObject::Connection counting = op.Look([dialog, &hidden] {
                    return QObject::connect(dialog->windowHandle(), &QWindow::visibleChanged, dialog,
                                            [&hidden](bool visible) { hidden += visible ? 0 : 1; });
                });
                QRect shown;
                ASSERT_TRUE(Eventually([&] { return !(shown = eyes.Where(dialog, opener)).isEmpty(); }));
                // The operator moves the dialog down and right, where it still leaves room beside it.
                if (OnSway() && OnSwayFloating(op, dialog)) {
                    const QString title = op.Look([dialog] { return dialog->windowTitle(); });
                    const QPoint to = shown.topLeft() + QPoint(37, 23);
                    ASSERT_TRUE(SwayCommand(QString("[title=\"^%1$\"] move position %2 %3")
                                                .arg(QRegularExpression::escape(title))
                                                .arg(to.x())
                                                .arg(to.y())));
                    ASSERT_TRUE(
                        Eventually([&] { return OnScreen(op, dialog).topLeft() != shown.topLeft(); }));
                    shown = OnScreen(op, dialog);
                }
                // A point of the opener beside the dialog, where there is one: a desktop may put a
                // dialog larger than its opener over all of it (kwin, Qt's file dialog), and then
                // no click reaches the opener.
                const QRect inside = opener.adjusted(8, 8, -8, -8);
                const QPoint besides[] = {{inside.left(), inside.center().y()},
                                          {inside.right(), inside.center().y()},
                                          {inside.center().x(), inside.bottom()},
                                          {inside.center().x(), inside.top()},
                                          inside.topLeft(),
                                          inside.topRight(),
                                          inside.bottomLeft(),
                                          inside.bottomRight()};
                const auto open = std::find_if(std::begin(besides), std::end(besides),
                                               [&](QPoint p) { return !shown.contains(p); });
                if (open == std::end(besides)) {
                    EXPECT_FALSE(OnX11() || OnSway()) << opening.name << " covers its opener";
                    op.Look([counting] { QObject::disconnect(counting); });
                    escape();
                    EXPECT_TRUE(op.WaitFor([&] { return !dialog || !dialog->isVisible(); }));
                    continue;
                }
                const QPoint beside = *open;
                click(beside);
                op.Settle();
                EXPECT_TRUE(Eventually([&] {
                    return eyes.InFrontWithTheKeyboard(dialog, opening.opener, shown);
                })) << opening.name
                    << " is not in front with the keyboard after a click on its opener";
                const QRect after = eyes.Where(dialog, shown);
                EXPECT_EQ(after.topLeft(), shown.topLeft())
                    << opening.name << " moved from " << shown.x() << "," << shown.y() << " to " << after.x()
                    << "," << after.y() << " opener " << opener.x() << "," << opener.y();
                EXPECT_EQ(op.Look([dialog] { return dialog->windowHandle()->handle(); }), shownIn);
                EXPECT_EQ(op.Look([&hidden] { return hidden; }), 0) << opening.name << " was shown anew";
                op.Look([counting] { QObject::disconnect(counting); });
                escape();
                EXPECT_TRUE(op.WaitFor([&] { return !dialog || !dialog->isVisible(); }))
                    << "Esc did not reach " << opening.name;
            }
            ASSERT_NO_FATAL_FAILURE(CloseModal(op, PatientForm));
        },
        NoDatabaseChange);
}
