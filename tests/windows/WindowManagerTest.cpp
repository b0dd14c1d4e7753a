// The windows on a real X server whose window manager frames every window, as on a
// desktop: an X server (Xvfb) and a window manager (openbox) of their own, on a free
// display. Each session is this test program again, started on that display, running the
// disabled sessions below: the program started as its entry starts it, the karte editor with
// its karte search, the examinee window and the member window with their searches each
// opened from the main menu, held until the window manager has framed it, and closed; or the
// examinee window resized and maximised by the operator as soon as it is up.
#include "app/FormMainMenu.h"
#include "app/ProgramObjects.h"
#include "core/ProgramFiles.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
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
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <xcb/xcb.h>

namespace {

// Bounds for waiting on other processes, so that a broken X server fails the test rather
// than hanging it; none of them measures speed.
constexpr int StartBound = 30000;
constexpr int SessionBound = 100000;

// One window as a session saw it: its inner size and the outer frame's place.
struct Seen
{
    int width = 0;
    int height = 0;
    QRect frame;
};

class WindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
        QDir().mkpath(HostPath(ProgramFixture::SettingsFolder()));
    }

    // Runs one session (`kind` names the disabled session test); what it saw of each window, by name.
    std::map<QString, Seen> Session(const char* kind = "Run")
    {
        QProcess session;
        QProcessEnvironment env = desktop.Environment();
        env.insert("KVR_SESSION_REPORT", report.filePath("report"));
        session.setProcessEnvironment(env);
        session.setProcessChannelMode(QProcess::MergedChannels);
        QFile::remove(report.filePath("report"));
        session.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests",
                       QString("--gtest_filter=WindowManagerSession.DISABLED_%1").arg(kind)});
        const bool ended = session.waitForFinished(SessionBound);
        const QString output = QString::fromUtf8(session.readAll());
        EXPECT_TRUE(ended && session.exitCode() == 0 && output.contains("[  PASSED  ] 1 test"))
            << output.toStdString();
        std::map<QString, Seen> seen;
        QFile file(report.filePath("report"));
        if (!file.open(QIODevice::ReadOnly))
            return seen;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 7)
                seen[QString::fromUtf8(f[0])] = {
                    f[1].toInt(), f[2].toInt(),
                    QRect(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt())};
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

} // namespace

TEST_F(WindowManager, AWindowClosedUnchangedOpensAtTheSameSizeEverySessionAndWritesNothing)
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
    for (const QString& name : Windows)
        for (size_t i = 0; i < sessions.size(); ++i) {
            ASSERT_TRUE(sessions[i].count(name)) << name.toStdString() << " not seen in session " << i + 1;
            const Seen& s = sessions[i].at(name);
            if (expected.count(name)) {
                EXPECT_EQ(QSize(s.width, s.height), expected.at(name))
                    << name.toStdString() << ", session " << i + 1;
            }
            // The frame the window manager added lies outside the size the program keeps.
            EXPECT_GT(s.frame.height(), s.height) << name.toStdString();
            // At the same place every session, its own frame counted.
            EXPECT_EQ(s.frame, sessions[0].at(name).frame) << name.toStdString() << ", session " << i + 1;
        }
}

// A stored length the window cannot be shown at: each window opens at least at its design
// size, on the screen, and what the closing writes is a size it can be shown at.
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
                if (written == "wide")
                    continue; // no number: read as the design's, closed unchanged, left alone
                EXPECT_EQ(written.toInt(), key == "FormHeight" ? s.height : s.width)
                    << section.toStdString() << " " << key.toStdString() << "=" << written.toStdString();
            }
        }
    }
}

// Kelvara1, the same windows on its own configuration file: stored lengths of 0 or less
// open each window at least at its design size, and the closing writes what was shown.
TEST_F(WindowManager, Kelvara1sWindowsOpenAtLeastAtTheirDesignSize)
{
    const std::map<QString, Seen> seen = Session("Kelvara1");
    for (const QString& name : Windows)
        EXPECT_TRUE(seen.count(name)) << name.toStdString();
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
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, false, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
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
// it: each stands, and the dragged size is what the closing writes.
TEST_F(WindowManager, AnEarlyResizeAndMaximiseByTheOperatorStand)
{
    const std::map<QString, Seen> seen = Session("Operator");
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

TEST_F(WindowManager, AStoredSizeOffTheScreenIsBroughtOntoItAndThenKept)
{
    Write("MedicalRecord", "FormHeight", "2147483647");
    Write("SearchMediRec", "FormHeight", "100000");
    Write("SearchMediRec", "FormWidth", "100000");
    Write("Patient", "FormWidth", "2147483647");

    // The session checks that every frame lies on the screen's available area.
    const std::map<QString, Seen> first = Session();
    const TIniFile ini(ProgramFixture::IniFileName());
    const Seen editor = first.count("MedicalRecordForm") ? first.at("MedicalRecordForm") : Seen{};
    EXPECT_EQ(ini.ReadInteger("MedicalRecord", "FormHeight", 0), editor.height);
    EXPECT_LT(editor.height, 1024);
    EXPECT_EQ(ini.ReadInteger("Patient", "FormWidth", 0),
              first.count("PatientForm") ? first.at("PatientForm").width : 0);

    // What was brought on screen is the size from now on: the next session writes nothing.
    const QByteArray fitted = IniText();
    const std::map<QString, Seen> second = Session();
    EXPECT_EQ(IniText().toStdString(), fitted.toStdString());
    for (const QString& name : Windows) {
        ASSERT_TRUE(first.count(name) && second.count(name)) << name.toStdString();
        EXPECT_EQ(QSize(second.at(name).width, second.at(name).height),
                  QSize(first.at(name).width, first.at(name).height))
            << name.toStdString();
    }
}

namespace {

bool Framed(const widgets::Form& form)
{
    return form.frameGeometry() != form.geometry();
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
    const QRect outer = form.frameGeometry();
    const QRect inner = form.geometry();
    const QSize frame = outer.size() - inner.size();
    const QSize room = form.screen()->availableGeometry().size() - frame;
    return kept.boundedTo(room.expandedTo(designed));
}

QString Line(const QString& name, const widgets::Form& form)
{
    const QRect frame = form.frameGeometry();
    return QString("%1 %2 %3 %4 %5 %6 %7")
        .arg(name)
        .arg(form.Width())
        .arg(form.Height())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

// Holds the window until the window manager has framed it on the screen's available area
// at the size it opens at, and notes what it looks like.
void Note(widgets::Form& form, const QString& section, QSize designed, QStringList& report)
{
    const QRect area = form.screen()->availableGeometry();
    QSize expected;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (!Framed(form))
                return false;
            expected = Expected(form, section, designed);
            return area.contains(form.frameGeometry()) && form.size() == expected;
        },
        StartBound);
    const QRect frame = form.frameGeometry();
    EXPECT_TRUE(settled) << form.objectName().toStdString() << (Framed(form) ? " framed" : " never framed")
                         << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                         << frame.height() << ", inner " << form.Width() << "x" << form.Height() << " for "
                         << expected.width() << "x" << expected.height();
    report << Line(form.objectName(), form);
}

// Every window that keeps its size, and the searches, opened as the operator opens them
// from the main menu once it is on the screen, each noted once framed and closed.
void OpenEveryWindow(ScriptedInteraction& script, QStringList& report)
{
    // As an operator does: the main menu is on the screen before its buttons are clicked.
    ASSERT_TRUE(QTest::qWaitFor([] { return Framed(*MainMenuForm); }, StartBound));
    // Read before the windows read it: what each opens at.
    std::map<const widgets::Form*, QSize> designed;
    for (const widgets::Form* form :
         std::initializer_list<const widgets::Form*>{MedicalRecordForm, MedicalRecordSearchForm, PatientForm,
                                                     SearchPatientForm, MemberForm, SearchMemberForm})
        designed[form] = form->size();

    script.OnModal(*MedicalRecordForm, [&] {
        Note(*MedicalRecordForm, "MedicalRecord", designed[MedicalRecordForm], report);
        script.OnModal(*MedicalRecordSearchForm, [&] {
            Note(*MedicalRecordSearchForm, "SearchMediRec", designed[MedicalRecordSearchForm], report);
            QTest::mouseClick(MedicalRecordSearchForm->CancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(MedicalRecordForm->FindButton, Qt::LeftButton);
        QTest::mouseClick(MedicalRecordForm->CloseButton, Qt::LeftButton);
    });
    QTest::mouseClick(MainMenuForm->KarteButton, Qt::LeftButton);
    script.OnModal(*PatientForm, [&] {
        Note(*PatientForm, "Patient", designed[PatientForm], report);
        script.OnModal(*SearchPatientForm, [&] {
            Note(*SearchPatientForm, "", designed[SearchPatientForm], report);
            QTest::mouseClick(SearchPatientForm->CancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(PatientForm->FindButton, Qt::LeftButton);
        QTest::mouseClick(PatientForm->CloseButton, Qt::LeftButton);
    });
    QTest::mouseClick(MainMenuForm->PatientButton, Qt::LeftButton);
    script.OnModal(*MemberForm, [&] {
        Note(*MemberForm, "Member", designed[MemberForm], report);
        script.OnModal(*SearchMemberForm, [&] {
            Note(*SearchMemberForm, "", designed[SearchMemberForm], report);
            QTest::mouseClick(SearchMemberForm->CancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(MemberForm->FindButton, Qt::LeftButton);
        QTest::mouseClick(MemberForm->CloseButton, Qt::LeftButton);
    });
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
    MainMenuForm->Show();
    QStringList report;
    OpenEveryWindow(script, report);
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
    QStringList report;
    OpenEveryWindow(program.Script(), report);
    const TIniFile ini(iniFile);
    for (const auto& [name, section] :
         std::map<QString, QString>{{"PatientForm", "Patient"},
                                    {"MemberForm", "Member"},
                                    {"MedicalRecordSearchForm", "SearchMediRec"},
                                    {"MedicalRecordForm", "MedicalRecord"}}) {
        const QString line = report.filter(QRegularExpression("^" + name + " ")).value(0);
        const QStringList f = line.split(' ');
        ASSERT_EQ(f.size(), 7) << name.toStdString();
        EXPECT_EQ(ini.ReadInteger(section, "FormHeight", 0), f[2].toInt()) << name.toStdString();
        if (section != "MedicalRecord") {
            EXPECT_EQ(ini.ReadInteger(section, "FormWidth", 0), f[1].toInt()) << name.toStdString();
        }
    }
    program.Stop();
    WriteReport(report);
}

// The operator's session: the examinee window resized as soon as the window manager has
// framed it, closed, then opened again and maximised as soon as it is framed.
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
    QTest::mouseClick(MainMenuForm->PatientButton, Qt::LeftButton);
    const TIniFile ini(ProgramFixture::IniFileName());
    report << QString("resized-written %1 %2 0 0 0 0")
                  .arg(ini.ReadInteger("Patient", "FormWidth", 0))
                  .arg(ini.ReadInteger("Patient", "FormHeight", 0));

    script.OnModal(*PatientForm, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return Framed(*PatientForm); }, StartBound));
        hand.Maximise(*PatientForm);
        const bool filled = QTest::qWaitFor(
            [&] { return PatientForm->isMaximized() && PatientForm->frameGeometry() == area; }, StartBound);
        QTest::qWait(500);
        EXPECT_TRUE(filled && PatientForm->frameGeometry() == area)
            << "frame " << PatientForm->frameGeometry().x() << "," << PatientForm->frameGeometry().y() << " "
            << PatientForm->frameGeometry().width() << "x" << PatientForm->frameGeometry().height();
        report << Line("maximised", *PatientForm);
        QTest::mouseClick(PatientForm->CloseButton, Qt::LeftButton);
    });
    QTest::mouseClick(MainMenuForm->PatientButton, Qt::LeftButton);

    MainMenuForm->Close();
    objects.DestroyAll();
    WriteReport(report);
}
