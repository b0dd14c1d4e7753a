// Start-up and shutdown: the configuration folder made level by level, the
// configuration file and its defaults, the debug log, and the database opened at the
// main menu's first showing.
#include "app/AboutUnit.h"
#include "app/FormMainMenu.h"
#include "core/data/DMDB.h"
#include "core/data/Dbapi.h"
#include "core/util/C_file_system_utility.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Paths.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// The folder levels appended in order to the local application data path; together they make the
// settings folder.
const QString SubPath[] = {"\\VirtualStore", "\\Program Files", "\\QORN", "\\KVR"};

QString LocalAppData()
{
    return CFileSystemUtility().GetLocalAppDataPath();
}

QString LogFile()
{
    // The debug log lives in the settings folder.
    return HostPath(ProgramFixture::SettingsFolder() + "\\DebLog.txt");
}

QByteArray ReadAll(const QString& hostPath)
{
    QFile file(hostPath);
    // A file that cannot be opened reads as empty, so a missing log compares unequal to any
    // expected line.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& hostPath, const QByteArray& bytes)
{
    QFile file(hostPath);
    // ASSERT_TRUE returns from this void helper only, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The main menu opened the database at these folders.
void ExpectDatabaseOpenedAt(const QString& netFileDir, const QString& databaseName)
{
    EXPECT_TRUE(DBDM->Session_kvr->Active());
    EXPECT_EQ(DBDM->Session_kvr->NetFileDir, netFileDir);
    EXPECT_EQ(DBDM->JobTable->DatabaseName, databaseName);
    EXPECT_EQ(DBDM->Query1->DatabaseName, databaseName);
    EXPECT_EQ(DBDM->Query2->DatabaseName, databaseName);
    EXPECT_EQ(DBDM->Query3->DatabaseName, databaseName);
    EXPECT_TRUE(DBDM->JobTable->Active());
}

} // namespace

TEST(StartUp, OnAFreshMachineTheFolderChainIsMadeAndEveryDefaultApplies)
{
    ProgramFixture program;
    // Asserted first, so the checks below prove that start-up made the chain rather than finding
    // it.
    ASSERT_FALSE(QFileInfo::exists(HostPath(LocalAppData() + SubPath[0])));
    program.Start();

    QString level = LocalAppData();
    // Each cumulative level is checked, and a failure prints the path that is not a folder.
    for (const QString& component : SubPath) {
        level += component;
        EXPECT_TRUE(QFileInfo(HostPath(level)).isDir()) << level.toStdString();
    }
    EXPECT_EQ(ProgramFixture::SettingsFolder(), LocalAppData() + "\\VirtualStore\\Program Files\\QORN\\KVR");
    ASSERT_NE(MainMenuForm->IniFile, nullptr);
    EXPECT_EQ(MainMenuForm->IniFile->FileName(), ProgramFixture::IniFileName());
    EXPECT_FALSE(QFileInfo::exists(HostPath(ProgramFixture::IniFileName()))); // nothing written yet
    EXPECT_EQ(MainMenuForm->fpDebLog, nullptr);                               // DebLog 0
    // With no configuration file, these are the defaults the main menu opens the database with.
    ExpectDatabaseOpenedAt("C:\\KVR", "C:\\kvr\\database");
    EXPECT_TRUE(MainMenuForm->isVisible());
    // A fresh start shows no box of any kind.
    EXPECT_TRUE(program.Script().Boxes().empty());

    program.Stop();
    // Closing with DebLog at 0 leaves no log, and nothing is written to the configuration either.
    EXPECT_FALSE(QFileInfo::exists(LogFile()));
    EXPECT_FALSE(QFileInfo::exists(HostPath(ProgramFixture::IniFileName())));
}

TEST(StartUp, ConfiguredFoldersAreWhereTheDatabaseIsOpened)
{
    ProgramFixture program;
    // The configured folders must exist and hold the database file, or opening would fail and the
    // test would exercise the error path instead.
    QDir().mkpath(HostPath("D:\\data\\net"));
    QDir(HostPath("D:\\data")).mkpath("db");
    ASSERT_TRUE(QFile::copy(program.Database().DatabaseFile(), HostPath("D:\\data\\db") + "/kvr.sqlite3"));
    // Written before Start, because the folders are read while the main menu first shows.
    program.WriteSetting("Paradox", "NetFileDir", "D:\\data\\net");
    program.WriteSetting("Paradox", "DatabaseName", "D:\\data\\db");
    program.Start();
    ExpectDatabaseOpenedAt("D:\\data\\net", "D:\\data\\db");
}

class DebugLogSwitch : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DebugLogSwitch, AnyNonZeroValueOpensTheLogAndAppendsToIt)
{
    ProgramFixture program;
    // Each parameter is a non-zero value, a negative one and a hexadecimal one included.
    program.WriteSetting("Debug", "DebLog", GetParam());
    // An earlier line is written first, so the expectation proves the log is appended to and not
    // replaced.
    WriteAll(LogFile(), "an earlier run\r\n");
    program.Start();
    ASSERT_NE(MainMenuForm->fpDebLog, nullptr);
    // Flushed at once: another program (or a crash) sees the line.
    EXPECT_EQ(ReadAll(LogFile()),
              "an earlier run\r\nTMainMenuForm::FormShow 2015/04/01 10:00:00 ================\r\n");
}

INSTANTIATE_TEST_SUITE_P(Values, DebugLogSwitch, ::testing::Values("1", "2", "-1", "0x10"));

TEST(StartUp, DebugLogZeroOrNotANumberOpensNoLog)
{
    // Zero and a non-numeric value both leave the log off; each gets its own fixture, so one run's
    // state cannot leak into the next.
    for (const char* value : {"0", "yes"}) {
        ProgramFixture program;
        program.WriteSetting("Debug", "DebLog", value);
        program.Start();
        EXPECT_EQ(MainMenuForm->fpDebLog, nullptr) << value;
        // Stopped before the file check, so closing is also shown to create no log.
        program.Stop();
        EXPECT_FALSE(QFileInfo::exists(LogFile())) << value;
    }
}

TEST(StartUp, ALogThatCannotBeOpenedLeavesTheProgramWithoutOneSilently)
{
    ProgramFixture program;
    program.WriteSetting("Debug", "DebLog", "1");
    // A folder at the log's path makes opening the log fail.
    QDir().mkpath(LogFile()); // a folder where the log should be
    program.Start();
    EXPECT_EQ(MainMenuForm->fpDebLog, nullptr);
    // An empty script log means nothing was reported.
    EXPECT_TRUE(program.Script().Log().isEmpty());
    // Start-up went on to the main menu despite the failed log.
    EXPECT_TRUE(MainMenuForm->isVisible());
    program.Stop(); // nothing to close
}

class ClosingTheMainMenu : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ClosingTheMainMenu, WritesTheClosingLineClosesTheLogAndFreesTheConfiguration)
{
    ProgramFixture program;
    program.WriteSetting("Debug", "DebLog", "1");
    program.Start();
    // The closing time is taken at the close; exactly midnight has no time part.
    program.Script().SetNow(EncodeDate(2015, 4, 2));
    // Both ways of closing must end the same, so the expectations below are shared.
    if (QString(GetParam()) == "CloseButton")
        QTest::mouseClick(MainMenuForm->CloseButton, Qt::LeftButton);
    else
        MainMenuForm->close(); // the title bar, the system menu, Alt+F4
    EXPECT_FALSE(MainMenuForm->isVisible());
    // The log and configuration objects are freed and their pointers cleared.
    EXPECT_EQ(MainMenuForm->fpDebLog, nullptr);
    EXPECT_EQ(MainMenuForm->IniFile, nullptr);
    EXPECT_EQ(ReadAll(LogFile()), "TMainMenuForm::FormShow 2015/04/01 10:00:00 ================\r\n"
                                  "TMainMenuForm::FormClose 2015/04/02 ================\r\n");
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheMainMenu, ::testing::Values("CloseButton", "TitleBar"));

TEST(StartUp, ALevelThatIsAFileStopsTheFolderChainAndStartUpGoesOn)
{
    ProgramFixture program;
    QDir().mkpath(HostPath(LocalAppData() + "\\VirtualStore"));
    // A file where the Program Files level should be stops the chain, so QORN and KVR below it
    // cannot be made.
    WriteAll(HostPath(LocalAppData() + "\\VirtualStore\\Program Files"), "not a folder");
    program.Start();

    EXPECT_FALSE(QFileInfo::exists(HostPath(LocalAppData() + "\\VirtualStore\\Program Files\\QORN")));
    EXPECT_TRUE(program.Script().Log().isEmpty()); // not reported
    ASSERT_NE(MainMenuForm->IniFile, nullptr);
    // Reading still works and yields the defaults, so the database opens at its default folders.
    EXPECT_EQ(MainMenuForm->IniFile->ReadString("Paradox", "NetFileDir", "C:\\KVR"), "C:\\KVR");
    EXPECT_EQ(MainMenuForm->IniFile->ReadInteger("Patient", "Number", 1), 1);
    ExpectDatabaseOpenedAt("C:\\KVR", "C:\\kvr\\database");
    // The first write fails, naming the file.
    try {
        // Writing needs the folder that could not be made, so the first write raises.
        MainMenuForm->IniFile->WriteInteger("Patient", "Number", 2);
        ADD_FAILURE() << "the write succeeded";
    } catch (const EIniFileException& e) {
        EXPECT_TRUE(e.Message.contains(".ini")) << e.Message.toStdString();
    }
}

TEST(StartUp, AWrongDatabaseFolderShowsOneExceptionBoxThenTheMainMenuWorks)
{
    ProgramFixture program;
    program.WriteSetting("Paradox", "DatabaseName", "C:\\nowhere");
    // The exception box is declared as expected before Start shows it.
    program.Script().Expect(BoxKind::Exception);
    program.Start();

    ASSERT_EQ(program.Script().Boxes().size(), 1u);
    EXPECT_FALSE(program.Script().Boxes()[0].text.isEmpty());
    EXPECT_TRUE(MainMenuForm->isVisible());
    program.Script().OnModal(*AboutForm, [] { AboutForm->OkButton->click(); });
    QTest::mouseClick(MainMenuForm->VersionButton, Qt::LeftButton);
    // The main menu still opens the About window and closes it without a second box.
    EXPECT_EQ(program.Script().Showings(), QStringList{"AboutForm"});
    EXPECT_EQ(program.Script().Boxes().size(), 1u);
}

// A configuration file that is there and cannot be read is said at the start, naming the file,
// and no database opens: the one it names is unknown, and records stored in another would be
// missed by every operator.
TEST(StartUp, AnUnreadableConfigurationFileIsSaidAndNoOtherDatabaseIsOpened)
{
    ProgramFixture program;
    program.WriteSetting("Paradox", "DatabaseName", "C:\\other\\db");
    const QString ini = HostPath(ProgramFixture::IniFileName());
    // Only write permission is left, so the file exists but cannot be read.
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::WriteOwner));
    {
        HeldToPermissions held;
        ASSERT_TRUE(held.Held());
        program.Script().Expect(
            BoxKind::Exception,
            "設定ファイル\"" + ProgramFixture::IniFileName() +
                "\"を読み込めません。\nアクセスが許可されていません。\n"
                "データベースを開きませんでした。ファイルを読めるようにしてから，起動し直してください。");
        program.Start();
    }
    // Read permission is given back once the start is over.
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(MainMenuForm->isVisible());
    EXPECT_FALSE(DBDM->Session_kvr->Active());
    stPatientRec examinee;
    examinee.asPatientNo = "1";
    examinee.asName0 = "Yamada";
    // With no session open, adding an examinee fails and the table stays empty.
    EXPECT_LT(AddPatient(examinee), 0);
    EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM Patient2Table;"), "0");
}
