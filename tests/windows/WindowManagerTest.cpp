// The windows on a real X server whose window manager frames every window, as on a
// desktop: an X server (Xvfb) and a window manager of their own, on a free display: openbox,
// or one that promises to tell a window's frame before the showing and never does
// (helper/SilentWindowManager.cpp), as some real ones behave. Each session is this test
// program again, started on that display, running the disabled sessions below: the program
// started as its entry starts it, the karte editor with its karte search, the examinee window
// and the member window with their searches each opened from the main menu, held until the
// window manager has framed it, and closed; or the examinee window resized and maximised by
// the operator as soon as it is up.
#include "app/FormMainMenu.h"
#include "app/ProgramObjects.h"
#include "core/ProgramFiles.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/widgets/XcbReply.h"
#include "records/MedicalRecordSearchUnit.h"
#include "records/MedicalRecordUnit.h"
#include "registration/MemberUnit.h"
#include "registration/PatientUnit.h"
#include "registration/SearchMemberUnit.h"
#include "registration/SearchPatientUnit.h"
#include "tests/edition1/Kelvara1Fixture.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/XDesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <xcb/xcb.h>

// Sizes and places as failures print them.
static void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << "x" << size.height();
}
static void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

// Bound for waiting on the program, so that a broken X server fails the test rather than
// hanging it; it measures no speed.
constexpr int StartBound = 30000;

const XDesktop::WindowManager Openbox{"openbox", {}, {}};
const XDesktop::WindowManager Silent{KVR_SILENT_WM, {}, "ready"};

// One window as a session saw it: its inner size, the outer frame's place, and how long after
// it was asked for it was first on the screen (-1: not measured).
struct Seen
{
    int width = 0;
    int height = 0;
    QRect frame;
    qint64 shownMs = -1;
};

class WindowManager : public ::testing::Test
{
protected:
    explicit WindowManager(const XDesktop::WindowManager& manager = Openbox,
                           QSize screen = XDesktop::DefaultScreen)
        : desktop(manager, screen)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
        QDir().mkpath(HostPath(ProgramFixture::SettingsFolder()));
    }

    // Runs one session (`kind` names the disabled session test) on `on` (the fixture's
    // desktop when none); what it saw of each window, by name. `stored`, as "WxH", is the
    // examinee window's size the operator's session stores before each showing.
    std::map<QString, Seen> Session(const char* kind = "Run", const XDesktop* on = nullptr,
                                    const QString& stored = {})
    {
        QProcessEnvironment env;
        env.insert("KVR_SESSION_REPORT", report.filePath("report"));
        if (!stored.isEmpty())
            env.insert("KVR_SESSION_STORED", stored);
        QFile::remove(report.filePath("report"));
        (on ? *on : desktop).RunSession(QString("WindowManagerSession.DISABLED_%1").arg(kind), env);
        std::map<QString, Seen> seen;
        QFile file(report.filePath("report"));
        if (!file.open(QIODevice::ReadOnly))
            return seen;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 8)
                seen[QString::fromUtf8(f[0])] = {
                    f[1].toInt(), f[2].toInt(), QRect(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt()),
                    f[7].toLongLong()};
        }
        return seen;
    }

    QByteArray IniText() const
    {
        QFile file(HostPath(ProgramFixture::IniFileName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }

    static void Write(const QString& section, const QString& key, const QString& value)
    {
        TIniFile(ProgramFixture::IniFileName()).WriteString(section, key, value);
    }

    XDesktop desktop;
    TempDatabase database; // the drives root the sessions inherit
    QTemporaryDir report;
};

const QStringList Windows{"MedicalRecordForm", "MedicalRecordSearchForm", "PatientForm", "SearchPatientForm",
                          "MemberForm",        "SearchMemberForm"};

// Where each window is centred: on the screen, or on the window that opens it.
const std::map<QString, QString> CentredOn{{"MainMenuForm", ""},
                                           {"MedicalRecordForm", ""},
                                           {"PatientForm", ""},
                                           {"MemberForm", ""},
                                           {"SearchPatientForm", "PatientForm"},
                                           {"SearchMemberForm", "MemberForm"},
                                           {"MedicalRecordSearchForm", "MedicalRecordForm"}};

// Whether `inner` lies in the middle of `outer`, to a pixel's rounding.
bool Centred(const QRect& inner, const QRect& outer)
{
    const int horizontal = (inner.left() - outer.left()) - (outer.right() - inner.right());
    const int vertical = (inner.top() - outer.top()) - (outer.bottom() - inner.bottom());
    return std::abs(horizontal) <= 1 && std::abs(vertical) <= 1;
}

struct ManagerCase
{
    const char* name;
    const XDesktop::WindowManager* manager;
};

void PrintTo(const ManagerCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowManagers : public WindowManager, public ::testing::WithParamInterface<ManagerCase>
{
protected:
    WindowManagers() : WindowManager(*GetParam().manager) {}
};

} // namespace

TEST_P(WindowManagers, AWindowClosedUnchangedOpensAtTheSameSizeAndPlaceEverySessionAndWritesNothing)
{
    // The karte search has a size of its own kept; the other windows open at their design size.
    Write("SearchMediRec", "FormHeight", "500");
    Write("SearchMediRec", "FormWidth", "760");
    const QByteArray before = IniText();

    std::vector<std::map<QString, Seen>> sessions;
    for (int i = 0; i < 3; ++i) {
        sessions.push_back(Session());
        EXPECT_EQ(IniText().toStdString(), before.toStdString()) << "session " << i + 1;
    }
    const std::map<QString, QSize> expected{{"MedicalRecordForm", {960, 701}},
                                            {"MedicalRecordSearchForm", {760, 500}},
                                            {"PatientForm", {696, 416}},
                                            {"MemberForm", {680, 425}}};
    const QRect screen(QPoint(0, 0), XDesktop::DefaultScreen);
    for (const auto& [name, owner] : CentredOn)
        for (size_t i = 0; i < sessions.size(); ++i) {
            SCOPED_TRACE(name.toStdString() + ", session " + std::to_string(i + 1));
            ASSERT_TRUE(sessions[i].count(name)) << "not seen";
            const Seen& s = sessions[i].at(name);
            if (expected.count(name)) {
                EXPECT_EQ(QSize(s.width, s.height), expected.at(name));
            }
            // The frame the window manager added lies outside the size the program keeps.
            EXPECT_GT(s.frame.height(), s.height);
            // Centred with its own frame, so at the same place every session.
            EXPECT_TRUE(Centred(s.frame, owner.isEmpty() ? screen : sessions[i].at(owner).frame))
                << "frame " << s.frame.x() << "," << s.frame.y() << " " << s.frame.width() << "x"
                << s.frame.height();
            EXPECT_EQ(s.frame, sessions[0].at(name).frame);
            // On the screen. (A window manager that never answers is asked once a session, so
            // the first window waits for it once and no window after it: see
            // SilentWithFramesOfTwoKinds; bench/startup measures how long a showing takes.)
            EXPECT_GE(s.shownMs, 0);
        }
}

// Kelvara1, the same windows on its own configuration file: stored lengths of 0 or less
// open each window at least at its design size, framed and centred (as Note checks), and the
// closing writes what was shown.
TEST_P(WindowManagers, Kelvara1sWindowsOpenAtLeastAtTheirDesignSize)
{
    const std::map<QString, Seen> seen = Session("Kelvara1");
    for (const QString& name : Windows)
        EXPECT_TRUE(seen.count(name)) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowManagers,
                         ::testing::Values(ManagerCase{"Openbox", &Openbox},
                                           ManagerCase{"SilentOnTheFrame", &Silent}),
                         [](const ::testing::TestParamInfo<ManagerCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The double that never answers, its dialogs framed otherwise than its other windows, and what
// it was asked and did written to a log: "asked WINDOW", "mapped WINDOW X Y", "moved WINDOW X Y".
class SilentWithFramesOfTwoKinds : public WindowManager
{
protected:
    SilentWithFramesOfTwoKinds()
        : WindowManager({KVR_SILENT_WM, {"--dialog", "8", "8", "40", "8", "--log", LogFile()}, "ready"})
    {
    }
    static QString LogFile()
    {
        static QTemporaryDir dir;
        return dir.filePath("wm-log");
    }
    static QList<QByteArrayList> Log()
    {
        QFile file(LogFile());
        QList<QByteArrayList> lines;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    lines << line.split(' ');
        return lines;
    }
};

} // namespace

// Asked and never answered, the window manager is not asked again in the session: the first
// showing waited for it once. A window is placed with the frame the window manager gave the
// first window of its kind: once a kind's first window is framed, the windows of that kind
// are never moved after they are mapped, though the kinds' frames differ.
TEST_F(SilentWithFramesOfTwoKinds, IsAskedOnceASessionAndEachWindowTakesTheFrameOfItsKind)
{
    const std::map<QString, Seen> seen = Session();
    ASSERT_EQ(seen.size(), CentredOn.size());
    const QList<QByteArrayList> log = Log();
    int asked = 0;
    std::vector<QByteArray> mapped; // in the order first mapped
    std::map<QByteArray, int> moves;
    for (const QByteArrayList& line : log) {
        if (line[0] == "asked")
            ++asked;
        else if (line[0] == "mapped" && std::find(mapped.begin(), mapped.end(), line[1]) == mapped.end())
            mapped.push_back(line[1]);
        else if (line[0] == "moved" && std::find(mapped.begin(), mapped.end(), line[1]) != mapped.end())
            ++moves[line[1]];
    }
    QByteArray all;
    for (const QByteArrayList& line : log)
        all += line.join(' ') + '\n';
    EXPECT_EQ(asked, 1) << all.toStdString();
    // The main menu, the one window of its kind, and the first dialog are placed before their
    // kind's frame is known, and centred anew once framed; no other window moves.
    ASSERT_GE(mapped.size(), CentredOn.size());
    for (size_t i = 2; i < mapped.size(); ++i)
        EXPECT_EQ(moves[mapped[i]], 0) << "window " << i + 1 << " mapped\n" << all.toStdString();
}

// A stored length the window cannot be shown at: each window opens at least at its design
// size, on the screen; a length below the design is written back as the design's, one too
// large for the screen is left as it is.
TEST_F(WindowManager, AStoredSizeBelowTheDesignOrNoNumberOpensTheWindowAtItsDesign)
{
    const std::vector<std::pair<QString, QString>> keys{
        {"MedicalRecord", "FormHeight"}, {"SearchMediRec", "FormHeight"}, {"SearchMediRec", "FormWidth"},
        {"Patient", "FormHeight"},       {"Patient", "FormWidth"},        {"Member", "FormHeight"},
        {"Member", "FormWidth"}};
    const std::map<QString, QString> sectionOf{{"MedicalRecordForm", "MedicalRecord"},
                                               {"MedicalRecordSearchForm", "SearchMediRec"},
                                               {"PatientForm", "Patient"},
                                               {"MemberForm", "Member"}};
    for (const char* stored : {"-5", "0", "-100", "2147483647", "wide"}) {
        SCOPED_TRACE(stored);
        for (const auto& [section, key] : keys)
            Write(section, key, stored);
        // The session checks each size against the stored one, as Expected() reads it.
        const std::map<QString, Seen> seen = Session();
        const TIniFile ini(ProgramFixture::IniFileName());
        for (const auto& [name, section] : sectionOf) {
            ASSERT_TRUE(seen.count(name)) << name.toStdString();
            const Seen& s = seen.at(name);
            for (const QString& key : {QString("FormHeight"), QString("FormWidth")}) {
                if (!ini.ValueExists(section, key))
                    continue;
                const QString written = ini.ReadString(section, key, "");
                // No number: read as the design's, closed unchanged, left alone. Too large
                // for the screen: fitted to it, closed unchanged, left for a larger screen.
                if (QString(stored) == "wide" || QString(stored) == "2147483647")
                    EXPECT_EQ(written.toStdString(), stored)
                        << section.toStdString() << " " << key.toStdString();
                else
                    EXPECT_EQ(written.toInt(), key == "FormHeight" ? s.height : s.width)
                        << section.toStdString() << " " << key.toStdString() << "=" << written.toStdString();
            }
        }
    }
}

namespace {

// Another client on the session's display, as a pager or the operator's own hand on the
// window manager's controls: it asks the window manager, which then resizes the window.
class OperatorHand
{
public:
    OperatorHand() : x(xcb_connect(nullptr, nullptr)) {}
    ~OperatorHand() { xcb_disconnect(x); }

    // Drags the frame so that the window's inner size becomes `size`.
    void Resize(const QWidget& window, QSize size)
    {
        // Gravity as the window's, width and height given, asked by the operator (source 2).
        Send(window, "_NET_MOVERESIZE_WINDOW",
             {(1u << 10) | (1u << 11) | (2u << 12), 0, 0, uint32_t(size.width()), uint32_t(size.height())});
    }

    // A double click on the title bar.
    void Maximise(const QWidget& window)
    {
        Send(window, "_NET_WM_STATE",
             {1, Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2, 0});
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(x, xcb_intern_atom(x, false, uint16_t(strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void Send(const QWidget& window, const char* type, std::array<uint32_t, 5> data)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window.winId());
        message.type = Atom(type);
        for (size_t i = 0; i < data.size(); ++i)
            message.data.data32[i] = data[i];
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        xcb_send_event(x, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(x);
    }

    xcb_connection_t* x;
};

} // namespace

// As soon as the window is up, the operator drags its frame, and the next time maximises
// it: each stands, and is what the closing writes. On a screen too small for the stored size
// (stored again before each showing), the window shows fitted to it; the operator's sizes
// are written all the same, the maximised one too, though it is as large as the fitted one.
namespace {

struct OperatorCase
{
    const char* name;
    QSize screen;
    QString stored; // the examinee window's size stored before each showing; none when empty
};

void PrintTo(const OperatorCase& c, std::ostream* os)
{
    *os << c.name;
}

class OperatorsSizes : public WindowManager, public ::testing::WithParamInterface<OperatorCase>
{
protected:
    OperatorsSizes() : WindowManager(Openbox, GetParam().screen) {}
};

} // namespace

TEST_P(OperatorsSizes, AnEarlyResizeAndMaximiseByTheOperatorStandAndAreWritten)
{
    const std::map<QString, Seen> seen = Session("Operator", nullptr, GetParam().stored);
    ASSERT_TRUE(seen.count("resized") && seen.count("maximised")) << IniText().toStdString();
    const Seen& resized = seen.at("resized");
    EXPECT_EQ(QSize(resized.width, resized.height), QSize(900, 600));
    const TIniFile ini(ProgramFixture::IniFileName());
    // Written at the closing of the first showing, then that of the maximised one.
    const Seen& maximised = seen.at("maximised");
    EXPECT_EQ(ini.ReadInteger("Patient", "FormWidth", 0), maximised.width);
    EXPECT_EQ(ini.ReadInteger("Patient", "FormHeight", 0), maximised.height);
    // The maximised frame fills the screen's available area (the session checks it), and its
    // corner is the area's.
    EXPECT_GT(maximised.width, 900);
    EXPECT_GT(maximised.height, 600);
    EXPECT_EQ(seen.at("resized-written").width, 900);
    EXPECT_EQ(seen.at("resized-written").height, 600);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, OperatorsSizes,
                         ::testing::Values(OperatorCase{"AtTheDesignSize", XDesktop::DefaultScreen, {}},
                                           OperatorCase{"FittedToASmallScreen", {1024, 768}, "1600x1200"}),
                         [](const ::testing::TestParamInfo<OperatorCase>& info) {
                             return std::string(info.param.name);
                         });

// A stored size the screen cannot hold: on a small screen every window opens fitted to it,
// and closed unchanged it leaves the stored size alone, so that on a larger screen the
// window opens at that size again.
TEST_F(WindowManager, AStoredSizeTheScreenCannotHoldIsFittedToItAndKeptForALargerScreen)
{
    for (const char* section : {"SearchMediRec", "Patient", "Member"}) {
        Write(section, "FormWidth", "1600");
        Write(section, "FormHeight", "1200");
    }
    Write("MedicalRecord", "FormHeight", "1200");
    const QByteArray stored = IniText();

    // The session checks that every frame lies on the screen's available area, at the size
    // stored as far as the area holds it. The karte editor keeps its height only.
    for (const QSize screen : {QSize(1024, 768), QSize(1920, 1440)}) {
        SCOPED_TRACE(QString("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        const XDesktop on(Openbox, screen);
        ASSERT_TRUE(on.Failure().isEmpty()) << on.Failure().toStdString();
        const std::map<QString, Seen> seen = Session("Run", &on);
        EXPECT_EQ(IniText().toStdString(), stored.toStdString());
        const bool holds = screen.height() > 1200;
        for (const QString name :
             {"MedicalRecordForm", "MedicalRecordSearchForm", "PatientForm", "MemberForm"}) {
            ASSERT_TRUE(seen.count(name)) << name.toStdString();
            const Seen& s = seen.at(name);
            if (holds) {
                EXPECT_EQ(QSize(s.width, s.height), QSize(name == "MedicalRecordForm" ? 960 : 1600, 1200))
                    << name.toStdString();
            } else {
                EXPECT_LE(s.frame.width(), screen.width()) << name.toStdString();
                EXPECT_LE(s.frame.height(), screen.height()) << name.toStdString();
                EXPECT_LT(s.height, 1200) << name.toStdString();
            }
        }
    }
}

namespace {

// A window's outer frame as the X server has it: Qt's widget keeps a record of its frame
// that it brings up to date only when the window next moves or resizes.
QRect Outer(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

bool Framed(const widgets::Form& form)
{
    return Outer(form) != form.geometry();
}

// The size a window opens at: the one kept in `section` (the design size where nothing is
// kept, or something below it), as far as it fits on the area with the frame around it,
// never below the design. A window without a section of its own opens at its design size.
QSize Expected(const widgets::Form& form, const QString& section, QSize designed)
{
    const TIniFile& ini = *ProgramFiles.IniFile; // the edition's own
    const QSize kept =
        QSize(section == "MedicalRecord" ? designed.width()
                                         : ini.ReadInteger(section, "FormWidth", designed.width()),
              ini.ReadInteger(section, "FormHeight", designed.height()))
            .expandedTo(designed);
    const QRect outer = Outer(form);
    const QRect inner = form.geometry();
    const QSize frame = outer.size() - inner.size();
    const QSize room = form.screen()->availableGeometry().size() - frame;
    return kept.boundedTo(room.expandedTo(designed));
}

// How long after the operator asked for each window (a click, the program's start) it was
// first on the screen.
class ShowingClock : public QObject
{
public:
    ShowingClock() { qApp->installEventFilter(this); }

    void Ask(const widgets::Form& form)
    {
        asked[&form].start();
        shown.erase(&form);
    }
    bool Asked(const widgets::Form& form) const { return asked.count(&form); }
    // -1 until it is on the screen.
    qint64 ShownMs(const widgets::Form& form) const
    {
        const auto found = shown.find(&form);
        return found == shown.end() ? -1 : found->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            for (const auto& [form, clock] : asked)
                if (watched == form->windowHandle() && form->windowHandle()->isExposed() &&
                    !shown.count(form))
                    shown[form] = clock.elapsed();
        return false;
    }

private:
    std::map<const widgets::Form*, QElapsedTimer> asked;
    std::map<const widgets::Form*, qint64> shown;
};

QString Line(const QString& name, const widgets::Form& form, qint64 shownMs = -1)
{
    const QRect frame = Outer(form);
    return QString("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(name)
        .arg(form.Width())
        .arg(form.Height())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(shownMs);
}

// Holds the window until it is on the screen and the window manager has framed it on the
// screen's available area at the size it opens at, centred with its frame on `owner` (on
// the area when none), and notes what it looks like.
void Note(widgets::Form& form, const QWidget* owner, const QString& section, QSize designed,
          const ShowingClock& clock, QStringList& report)
{
    const QRect area = form.screen()->availableGeometry();
    QSize expected;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (!Framed(form) || (clock.Asked(form) && clock.ShownMs(form) < 0))
                return false;
            expected = Expected(form, section, designed);
            return area.contains(Outer(form)) && form.size() == expected &&
                   Centred(Outer(form), owner ? Outer(*owner) : area);
        },
        StartBound);
    const QRect frame = Outer(form);
    EXPECT_TRUE(settled) << form.objectName().toStdString() << (Framed(form) ? " framed" : " never framed")
                         << (clock.Asked(form) && clock.ShownMs(form) < 0 ? ", never on the screen," : "")
                         << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                         << frame.height() << ", inner " << form.Width() << "x" << form.Height() << " for "
                         << expected.width() << "x" << expected.height();
    report << Line(form.objectName(), form, clock.ShownMs(form));
}

// The main menu, every window that keeps its size, and the searches, opened as the operator
// opens them from the main menu once it is on the screen, each noted once framed and closed.
void OpenEveryWindow(ScriptedInteraction& script, ShowingClock& clock, QStringList& report)
{
    // As an operator does: the main menu is on the screen before its buttons are clicked.
    ASSERT_TRUE(QTest::qWaitFor([] { return Framed(*MainMenuForm); }, StartBound));
    Note(*MainMenuForm, nullptr, "", MainMenuForm->size(), clock, report);
    // Read before the windows read it: what each opens at.
    std::map<const widgets::Form*, QSize> designed;
    for (const widgets::Form* form :
         std::initializer_list<const widgets::Form*>{MedicalRecordForm, MedicalRecordSearchForm, PatientForm,
                                                     SearchPatientForm, MemberForm, SearchMemberForm})
        designed[form] = form->size();

    script.OnModal(*MedicalRecordForm, [&] {
        Note(*MedicalRecordForm, nullptr, "MedicalRecord", designed[MedicalRecordForm], clock, report);
        script.OnModal(*MedicalRecordSearchForm, [&] {
            Note(*MedicalRecordSearchForm, MedicalRecordForm, "SearchMediRec",
                 designed[MedicalRecordSearchForm], clock, report);
            QTest::mouseClick(MedicalRecordSearchForm->CancelButton, Qt::LeftButton);
        });
        clock.Ask(*MedicalRecordSearchForm);
        QTest::mouseClick(MedicalRecordForm->FindButton, Qt::LeftButton);
        QTest::mouseClick(MedicalRecordForm->CloseButton, Qt::LeftButton);
    });
    clock.Ask(*MedicalRecordForm);
    QTest::mouseClick(MainMenuForm->KarteButton, Qt::LeftButton);
    script.OnModal(*PatientForm, [&] {
        Note(*PatientForm, nullptr, "Patient", designed[PatientForm], clock, report);
        script.OnModal(*SearchPatientForm, [&] {
            Note(*SearchPatientForm, PatientForm, "", designed[SearchPatientForm], clock, report);
            QTest::mouseClick(SearchPatientForm->CancelButton, Qt::LeftButton);
        });
        clock.Ask(*SearchPatientForm);
        QTest::mouseClick(PatientForm->FindButton, Qt::LeftButton);
        QTest::mouseClick(PatientForm->CloseButton, Qt::LeftButton);
    });
    clock.Ask(*PatientForm);
    QTest::mouseClick(MainMenuForm->PatientButton, Qt::LeftButton);
    script.OnModal(*MemberForm, [&] {
        Note(*MemberForm, nullptr, "Member", designed[MemberForm], clock, report);
        script.OnModal(*SearchMemberForm, [&] {
            Note(*SearchMemberForm, MemberForm, "", designed[SearchMemberForm], clock, report);
            QTest::mouseClick(SearchMemberForm->CancelButton, Qt::LeftButton);
        });
        clock.Ask(*SearchMemberForm);
        QTest::mouseClick(MemberForm->FindButton, Qt::LeftButton);
        QTest::mouseClick(MemberForm->CloseButton, Qt::LeftButton);
    });
    clock.Ask(*MemberForm);
    QTest::mouseClick(MainMenuForm->MemberButton, Qt::LeftButton);
}

void WriteReport(const QStringList& report)
{
    QFile file(qEnvironmentVariable("KVR_SESSION_REPORT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(report.join('\n').toUtf8());
}

} // namespace

// One session, started by the tests above on their display.
TEST(WindowManagerSession, DISABLED_Run)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    ScriptedInteraction script;
    widgets::ObjectOwner objects;
    CreateProgramObjects(objects);
    ShowingClock clock;
    clock.Ask(*MainMenuForm);
    MainMenuForm->Show();
    QStringList report;
    OpenEveryWindow(script, clock, report);
    MainMenuForm->Close();
    objects.DestroyAll();
    WriteReport(report);
}

// Kelvara1's session, on a drives root of its own: every stored length 0 or less, each
// window opened at least at its design size (as Note checks), each closing writing the size
// it was shown at.
TEST(WindowManagerSession, DISABLED_Kelvara1)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Kelvara1Program program;
    const QString iniFile = "C:\\Program Files\\KVR\\Database\\Kelvara1.ini";
    for (const char* section : {"Patient", "Member", "SearchMediRec"})
        for (const char* key : {"FormHeight", "FormWidth"})
            TIniFile(iniFile).WriteString(section, key, "-5");
    TIniFile(iniFile).WriteString("MedicalRecord", "FormHeight", "0");
    program.Start();
    ShowingClock clock;
    QStringList report;
    OpenEveryWindow(program.Script(), clock, report);
    const TIniFile ini(iniFile);
    for (const auto& [name, section] :
         std::map<QString, QString>{{"PatientForm", "Patient"},
                                    {"MemberForm", "Member"},
                                    {"MedicalRecordSearchForm", "SearchMediRec"},
                                    {"MedicalRecordForm", "MedicalRecord"}}) {
        const QString line = report.filter(QRegularExpression("^" + name + " ")).value(0);
        const QStringList f = line.split(' ');
        ASSERT_EQ(f.size(), 8) << name.toStdString();
        EXPECT_EQ(ini.ReadInteger(section, "FormHeight", 0), f[2].toInt()) << name.toStdString();
        if (section != "MedicalRecord") {
            EXPECT_EQ(ini.ReadInteger(section, "FormWidth", 0), f[1].toInt()) << name.toStdString();
        }
    }
    program.Stop();
    WriteReport(report);
}

// The operator's session: the examinee window resized as soon as the window manager has
// framed it, closed, then opened again and maximised as soon as it is framed. With
// KVR_SESSION_STORED ("WxH"), that size is stored before each showing.
TEST(WindowManagerSession, DISABLED_Operator)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ScriptedInteraction script;
    widgets::ObjectOwner objects;
    CreateProgramObjects(objects);
    MainMenuForm->Show();
    ASSERT_TRUE(QTest::qWaitFor([] { return Framed(*MainMenuForm); }, StartBound));
    OperatorHand hand;
    QStringList report;
    const QRect area = MainMenuForm->screen()->availableGeometry();
    const QStringList stored = qEnvironmentVariable("KVR_SESSION_STORED").split('x');
    const auto store = [&] {
        if (stored.size() != 2)
            return;
        TIniFile(ProgramFixture::IniFileName()).WriteString("Patient", "FormWidth", stored[0]);
        TIniFile(ProgramFixture::IniFileName()).WriteString("Patient", "FormHeight", stored[1]);
    };

    script.OnModal(*PatientForm, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return Framed(*PatientForm); }, StartBound));
        hand.Resize(*PatientForm, {900, 600});
        EXPECT_TRUE(QTest::qWaitFor([] { return PatientForm->size() == QSize(900, 600); }, StartBound))
            << PatientForm->Width() << "x" << PatientForm->Height();
        // Nothing takes it back a moment later.
        QTest::qWait(500);
        report << Line("resized", *PatientForm);
        QTest::mouseClick(PatientForm->CloseButton, Qt::LeftButton);
    });
    store();
    QTest::mouseClick(MainMenuForm->PatientButton, Qt::LeftButton);
    const TIniFile ini(ProgramFixture::IniFileName());
    report << QString("resized-written %1 %2 0 0 0 0 -1")
                  .arg(ini.ReadInteger("Patient", "FormWidth", 0))
                  .arg(ini.ReadInteger("Patient", "FormHeight", 0));

    script.OnModal(*PatientForm, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return Framed(*PatientForm); }, StartBound));
        hand.Maximise(*PatientForm);
        const bool filled = QTest::qWaitFor(
            [&] { return PatientForm->isMaximized() && Outer(*PatientForm) == area; }, StartBound);
        QTest::qWait(500);
        EXPECT_TRUE(filled && Outer(*PatientForm) == area)
            << "frame " << Outer(*PatientForm).x() << "," << Outer(*PatientForm).y() << " "
            << Outer(*PatientForm).width() << "x" << Outer(*PatientForm).height();
        report << Line("maximised", *PatientForm);
        QTest::mouseClick(PatientForm->CloseButton, Qt::LeftButton);
    });
    store();
    QTest::mouseClick(MainMenuForm->PatientButton, Qt::LeftButton);

    MainMenuForm->Close();
    objects.DestroyAll();
    WriteReport(report);
}
