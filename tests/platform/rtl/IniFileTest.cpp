#include "platform/rtl/IniFile.h"
#include "platform/rtl/DiskSync.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplace.h"
#include "platform/rtl/WriterLock.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDrives.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class IniFileTest : public TempDrives
{
protected:
    void SetUp() override
    {
        TempDrives::SetUp();
        MakeFolder("c/kvr");
        path = Host("c/kvr/Kelvara2.ini");
    }
    // Puts `content` in the file (no file at all for nullptr).
    void Given(const char* content)
    {
        QFile::remove(path);
        if (content)
            WriteBytes(path, content);
    }

    QString path;
    TIniFile ini{"C:\\KVR\\Kelvara2.ini"};
};

struct ReadCase
{
    const char* what;
    const char* file; // nullptr: no file
    const char* section;
    const char* key;
    const char* expected; // with the default "<def>"
};

const ReadCase kReads[] = {
    {"missing file", nullptr, "Paradox", "NetFileDir", "<def>"},
    {"missing section", "[Debug]\nDebLog=1\n", "Paradox", "NetFileDir", "<def>"},
    {"missing key", "[Paradox]\nDatabaseName=D\n", "Paradox", "NetFileDir", "<def>"},
    {"key of another section", "[A]\nk=1\n[B]\nx=2\n", "B", "k", "<def>"},
    {"key before any section", "k=0\n[A]\n", "A", "k", "<def>"},
    {"line without =", "[A]\nk\n", "A", "k", "<def>"},
    {"empty value", "[A]\nk=\n", "A", "k", ""},
    {"blank value", "[A]\nk=   \n", "A", "k", ""},
    {"plain value", "[Paradox]\nNetFileDir=C:\\KVR\n", "Paradox", "NetFileDir", "C:\\KVR"},
    {"blanks trimmed", "  [ A ]  \n  k  =  two words  \n", "A", "k", "two words"},
    {"tabs trimmed", "[A]\n\tk\t=\tv\t\n", "A", "k", "v"},
    {"section and key case", "[paradox]\nnetfiledir=X\n", "PARADOX", "NetFileDir", "X"},
    {"names trimmed in the call", "[A]\nk=v\n", " A ", " k ", "v"},
    {"first key wins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
    {"first section wins", "[A]\nk=1\n[a]\nk=2\n", "A", "k", "1"},
    {"only the first section is searched", "[A]\nx=1\n[a]\nk=2\n", "A", "k", "<def>"},
    {"= in the value", "[A]\nk=a=b\n", "A", "k", "a=b"},
    {"UTF-8 BOM", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
    {"CR LF line ends", "[A]\r\nk=v\r\n", "A", "k", "v"},
    {"no final line end", "[A]\nk=v", "A", "k", "v"},
    {"UTF-8 text", "[A]\nk=\xE3\x83\x96\xE3\x83\xA9\xE3\x82\xB7\n", "A", "k", "ブラシ"},
    {"empty file", "", "A", "k", "<def>"},
};

TEST_F(IniFileTest, ReadString)
{
    for (const ReadCase& c : kReads) {
        Given(c.file);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(IniFileTest, ReadInteger)
{
    const struct
    {
        const char* value;
        int expected; // with the default -99
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {" 7 ", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -99},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"0x100000000", -99},
        {"0x", -99},
        {"0xG", -99},
        {"$1F", -99},
        {"", -99},
        {"abc", -99},
        {"12abc", -99},
        {"1.5", -99},
        {"1 2", -99},
        {"-", -99},
    };
    for (const auto& c : cases) {
        Given(QByteArray("[A]\nk=") + c.value + "\n");
        EXPECT_EQ(ini.ReadInteger("A", "k", -99), c.expected) << "value '" << c.value << "'";
    }
    Given(nullptr);
    EXPECT_EQ(ini.ReadInteger("A", "k", 5), 5);
}

struct WriteCase
{
    const char* what;
    const char* before; // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

const WriteCase kWrites[] = {
    {"creates the file", nullptr, "Patient", "Number", "1", "[Patient]\nNumber=1\n"},
    {"appends a missing section at the end", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
    {"ends the last line first", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
    {"appends a missing key at the end of its section", "[A]\nx=1\n[B]\ny=2\n", "a", "k", "v",
     "[A]\nx=1\nk=v\n[B]\ny=2\n"},
    {"keeps the blank line before the next section", "[A]\nx=1\n\n[B]\n", "A", "k", "v",
     "[A]\nx=1\nk=v\n\n[B]\n"},
    {"key into an empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
    {"replaces the line in place", "[A]\nx=1\n  K = old \ny=2\n", "a", "k", "new", "[A]\nx=1\nK=new\ny=2\n"},
    {"replaces the first of two keys", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
    {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
    {"other lines stay byte for byte", "; note\r\n[A]\r\nx=\x82\xA0\r\nk=1\r\n", "A", "k", "2",
     "; note\r\n[A]\r\nx=\x82\xA0\r\nk=2\r\n"},
    {"BOM stays", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
    {"line break in the value stays one line", "[A]\n", "A", "k", "a\nb\r\nc", "[A]\nk=a b c\n"},
    {"UTF-8 without BOM", nullptr, "Excursus", "BrushFreq0", "歯磨き", "[Excursus]\nBrushFreq0=歯磨き\n"},
    // A file with CR LF (copied from Windows) keeps them on the lines the write adds.
    {"CR LF: a new section", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"CR LF: a new key in its section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "k", "v",
     "[A]\r\nx=1\r\nk=v\r\n[B]\r\ny=2\r\n"},
    {"CR LF: the blank line before the next section stays", "[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "k", "v",
     "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\n"},
    {"CR LF: the last line is ended with CR LF", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"CR LF: a replaced key", "[A]\r\nk=1\r\n", "A", "k", "2", "[A]\r\nk=2\r\n"},
    {"CR LF after a BOM", "\xEF\xBB\xBF[A]\r\n", "A", "k", "v", "\xEF\xBB\xBF[A]\r\nk=v\r\n"},
    {"a mixed file follows its first line", "[A]\nx=1\r\n", "B", "k", "v", "[A]\nx=1\r\n[B]\nk=v\n"},
};

TEST_F(IniFileTest, WriteString)
{
    for (const WriteCase& c : kWrites) {
        Given(c.before);
        ini.WriteString(c.section, c.key, QString::fromUtf8(c.value));
        EXPECT_EQ(ReadBytes(path), QByteArray(c.after)) << c.what;
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"),
                  QString::fromUtf8(c.value).replace('\r', "").replace('\n', ' '))
            << c.what;
    }
}

TEST_F(IniFileTest, WriteIntegerReadsBack)
{
    for (int value : {0, 1, -1, 2147483647, -2147483647 - 1}) {
        ini.WriteInteger("MedicalRecord", "Number2", value);
        EXPECT_EQ(ini.ReadInteger("MedicalRecord", "Number2", 12345), value);
    }
    EXPECT_EQ(ReadBytes(path), "[MedicalRecord]\nNumber2=-2147483648\n");
}

// Two objects on one file see each other's writes and changes made outside at once.
TEST_F(IniFileTest, NothingIsCached)
{
    TIniFile other("c:\\kvr\\KELVARA2.INI");
    ini.WriteString("Paradox", "NetFileDir", "D:\\NET");
    EXPECT_EQ(other.ReadString("paradox", "netfiledir", ""), "D:\\NET");
    WriteBytes(path, "[Paradox]\nNetFileDir=E:\\NET\n");
    EXPECT_EQ(ini.ReadString("Paradox", "NetFileDir", ""), "E:\\NET");
    QFile::remove(path);
    EXPECT_EQ(ini.ReadString("Paradox", "NetFileDir", "C:\\KVR"), "C:\\KVR");
}

TEST_F(IniFileTest, WriteIntoMissingFolderRaisesNamingTheFile)
{
    TIniFile missing("C:\\nowhere\\Kelvara2.ini");
    EXPECT_EQ(missing.FileName(), "C:\\nowhere\\Kelvara2.ini");
    try {
        missing.WriteInteger("Patient", "Number", 2);
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message.toStdString(), "ファイル\"C:\\nowhere\\Kelvara2.ini\"に書き込めません。\n"
                                           "フォルダーがありません。");
    }
    EXPECT_FALSE(QFileInfo::exists(Host("c/nowhere")));
    EXPECT_EQ(missing.ReadInteger("Patient", "Number", 7), 7);
}

TEST_F(IniFileTest, ExistsDeleteAndErase)
{
    Given("[A]\nk=1\nj=2\n[B]\nx=3\n");
    EXPECT_TRUE(ini.SectionExists("a"));
    EXPECT_FALSE(ini.SectionExists("C"));
    EXPECT_TRUE(ini.ValueExists("A", "J"));
    EXPECT_FALSE(ini.ValueExists("B", "k"));
    ini.DeleteKey("a", "K");
    EXPECT_EQ(ReadBytes(path), "[A]\nj=2\n[B]\nx=3\n");
    ini.EraseSection("A");
    EXPECT_EQ(ReadBytes(path), "[B]\nx=3\n");
    ini.DeleteKey("B", "missing");
    ini.EraseSection("missing");
    EXPECT_EQ(ReadBytes(path), "[B]\nx=3\n");
}

// What the program keeps in its configuration file; a write that fails must keep all of it.
const QByteArray kSettings = "[Paradox]\nNetFileDir=D:\\KVRNET\nDatabaseName=D:\\kvr\\database\n"
                             "[MedicalRecord]\nNumber1=AB\nNumber2=12\nNumber3=40\n"
                             "[Patient]\nNumber=318\n[Member]\nNumber=27\n"
                             "[SearchMediRec]\nFormHeight=546\nFormWidth=804\nColWidth3=120\n";

// The message of the exception a write raises: that the configuration file cannot be written,
// and why; "no exception" where it raises none.
std::string Raised(const std::function<void()>& write)
{
    try {
        write();
    } catch (const EIniFileException& e) {
        return e.Message.toStdString();
    }
    return "no exception";
}

// A write the disk cannot hold leaves the file as it was and raises, never reporting success
// over an empty file, or one with the written key alone.
TEST_F(IniFileTest, AWriteTheDiskCannotHoldLeavesTheFileAsItWasAndRaises)
{
    SmallDisk disk(Host("c/kvr"));
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    // A file larger than the room left is cut short where the room ends.
    const QByteArray large = kSettings + "[Print]\nDocA=" + QByteArray(9000, 'a') + "\n";
    const struct
    {
        const char* what;
        const QByteArray& before;
        int room;
        std::function<void()> write;
    } cases[] = {
        {"a key rewritten", kSettings, 0, [&] { ini.WriteInteger("SearchMediRec", "FormWidth", 854); }},
        {"a key added", kSettings, 0, [&] { ini.WriteString("Debug", "DebLog", "1"); }},
        {"a key deleted", kSettings, 0, [&] { ini.DeleteKey("Member", "Number"); }},
        {"a section erased", kSettings, 0, [&] { ini.EraseSection("Patient"); }},
        {"room for part of the file", large, 4096, [&] { ini.WriteInteger("Patient", "Number", 319); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Given(c.before);
        ASSERT_TRUE(disk.Fill(c.room));
        EXPECT_EQ(Raised(c.write), "ファイル\"C:\\KVR\\Kelvara2.ini\"に書き込めません。\n"
                                   "ディスクがいっぱいです。");
        EXPECT_EQ(ReadBytes(path), c.before);
        // No part-written file is left beside it.
        EXPECT_EQ(QDir(Host("c/kvr")).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"Kelvara2.ini", SmallDisk::FillerName()}));
        // With room again, the same write goes through.
        ASSERT_TRUE(disk.Free());
        c.write();
        EXPECT_EQ(ini.ReadString("Paradox", "DatabaseName", ""), "D:\\kvr\\database");
    }
}

// The disk refuses every sync while one lives, as a failing disk does.
class RefusedSyncs
{
public:
    RefusedSyncs() : sync(SyncToDisk)
    {
        SyncToDisk = [](int) {
            errno = EIO;
            return -1;
        };
    }
    ~RefusedSyncs() { SyncToDisk = sync; }
    RefusedSyncs(const RefusedSyncs&) = delete;
    RefusedSyncs& operator=(const RefusedSyncs&) = delete;

private:
    TSyncToDisk sync;
};

// A write the disk takes but cannot put onto itself (it refuses the sync, as a failing disk
// does) leaves the file as it was and raises: the file in place is never one the disk may lose.
TEST_F(IniFileTest, AWriteTheDiskCannotSyncLeavesTheFileAsItWasAndRaises)
{
    Given(kSettings);
    {
        const RefusedSyncs refused;
        EXPECT_EQ(Raised([&] { ini.WriteInteger("Patient", "Number", 319); }),
                  "ファイル\"C:\\KVR\\Kelvara2.ini\"に書き込めません。\nInput/output error");
    }
    EXPECT_EQ(ReadBytes(path), kSettings);
    EXPECT_EQ(QDir(Host("c/kvr")).entryList(QDir::Files | QDir::Hidden), QStringList({"Kelvara2.ini"}));
    ini.WriteInteger("Patient", "Number", 319);
    EXPECT_EQ(ini.ReadInteger("Patient", "Number", 0), 319);
}

// A file the program cannot read is not written over with one holding the written key alone.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNotWrittenOver)
{
    Given(kSettings);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    {
        HeldToPermissions held;
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(ini.ReadString("Patient", "Number", "<def>"), "<def>");
        EXPECT_THROW(ini.WriteInteger("Patient", "Number", 319), EIniFileException);
        EXPECT_THROW(ini.DeleteKey("Patient", "Number"), EIniFileException);
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(ReadBytes(path), kSettings);
}

// Runs `work` in a child process; the child ends with status 0 when `work` gave true.
pid_t InChild(const std::function<bool()>& work)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(work() ? 0 : 1);
    return pid;
}

bool EndedWell(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Two programs writing into one file at once keep every key both wrote: each write re-reads the
// file under the writers' lock.
TEST_F(IniFileTest, TwoProgramsWritingAtOnceKeepEachOthersKeys)
{
    Given(kSettings);
    constexpr int Keys = 200;
    const auto writer = [&](const char* program) {
        return [=, this] {
            try {
                for (int i = 0; i < Keys; ++i)
                    ini.WriteInteger("Race", QString("%1_%2").arg(program).arg(i), i);
                return true;
            } catch (const EIniFileException&) {
                return false;
            }
        };
    };
    const pid_t first = InChild(writer("first"));
    const pid_t second = InChild(writer("second"));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(EndedWell(first));
    EXPECT_TRUE(EndedWell(second));
    for (const char* program : {"first", "second"})
        for (int i = 0; i < Keys; ++i)
            EXPECT_EQ(ini.ReadInteger("Race", QString("%1_%2").arg(program).arg(i), -1), i) << program << i;
    EXPECT_EQ(ini.ReadString("Paradox", "DatabaseName", ""), "D:\\kvr\\database");
    // The lock file goes with the last writer.
    EXPECT_EQ(QDir(Host("c/kvr")).entryList(QDir::Files | QDir::Hidden), QStringList({"Kelvara2.ini"}));
}

// A writer that holds the file keeps the others waiting; one killed while it holds it keeps nobody out.
TEST_F(IniFileTest, AWriteWaitsForTheWriterThatHoldsTheFile)
{
    Given(kSettings);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Another program that holds the writers' lock until it is killed.
    const pid_t holder = InChild([&] {
        const TWriterLock lock(path, 0);
        const char said = lock.Held() ? 'y' : 'n';
        if (write(ready[1], &said, 1) != 1)
            return false;
        pause();
        return true;
    });
    ASSERT_GT(holder, 0);
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1);
    ASSERT_EQ(said, 'y');
    EXPECT_EQ(Raised([&] { ini.WriteInteger("Patient", "Number", 319); }),
              "ファイル\"C:\\KVR\\Kelvara2.ini\"に書き込めません。\nほかのプログラムが書き込み中です。");
    EXPECT_EQ(ReadBytes(path), kSettings);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ini.WriteInteger("Patient", "Number", 319);
    EXPECT_EQ(ini.ReadInteger("Patient", "Number", 0), 319);
}

// What a write killed halfway left beside the file goes at the next write; a write under way is
// left alone.
TEST_F(IniFileTest, TheNextWriteRemovesWhatAKilledWriteLeft)
{
    Given(kSettings);
    const pid_t killed = InChild([&] {
        TFileReplace file(path);
        file.Write("[Patient]\nNum");
        kill(getpid(), SIGKILL);
        return false;
    });
    ASSERT_GT(killed, 0);
    waitpid(killed, nullptr, 0);
    const auto entries = [&] { return QDir(Host("c/kvr")).entryList(QDir::Files | QDir::Hidden); };
    ASSERT_EQ(entries().size(), 2);
    {
        TFileReplace underWay(path);
        ASSERT_TRUE(underWay.IsOpen());
        ini.WriteInteger("Patient", "Number", 319);
        const QStringList left = entries();
        ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
        EXPECT_TRUE(QFile::exists(Host("c/kvr/") + left.last())) << "the write under way keeps its file";
    }
    EXPECT_EQ(entries(), QStringList({"Kelvara2.ini"}));
    EXPECT_EQ(ini.ReadInteger("Patient", "Number", 0), 319);
    EXPECT_EQ(ini.ReadString("Paradox", "DatabaseName", ""), "D:\\kvr\\database");
}

// The start tells a file that is there and cannot be read from one that is not there.
TEST_F(IniFileTest, ReadFailureSaysWhyAFileThereCannotBeRead)
{
    EXPECT_EQ(ini.ReadFailure(), "");
    Given(kSettings);
    EXPECT_EQ(ini.ReadFailure(), "");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    {
        HeldToPermissions held;
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(ini.ReadFailure().toStdString(), "アクセスが許可されていません。");
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(ini.ReadFailure().isEmpty()) << "a folder in the file's place";
}
