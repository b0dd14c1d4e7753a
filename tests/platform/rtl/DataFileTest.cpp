#include "platform/rtl/DataFile.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDrives.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class DataFileTest : public TempDrives
{
protected:
    void SetUp() override
    {
        TempDrives::SetUp();
        MakeFolder("c/kvr");
        host = Host("c/kvr/Sum.csv");
    }
    QString host;
    const QString path = "C:\\kvr\\Sum.csv";
};

TEST_F(DataFileTest, WritesCp932WithCrLf)
{
    auto file = TDataFile::Open("C:\\KVR\\Sum.csv", "w");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Write("－×△セ\n"));
    EXPECT_TRUE(file->Write("a,€\n\nb"));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(ReadBytes(host), QByteArray("\x81\x7C\x81\x7E\x81\xA2\x83\x5A\r\na,?\r\n\r\nb"));
    EXPECT_FALSE(file->Write("late"));
}

// A text that already holds CR LF (a memo another Windows program stored) goes out with one
// CR LF, not CR CR LF, which a spreadsheet or a word processor reads as an extra line.
TEST_F(DataFileTest, ALineBreakIsOneCrLfWhetherTheTextHoldsItAsLfOrAsCrLf)
{
    const struct
    {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\r\n\r\nb\n", "a\r\n\r\nb\r\n"},
        {"\"two\r\nlines\",\"x\ny\"\r\n", "\"two\r\nlines\",\"x\r\ny\"\r\n"},
        // A carriage return of its own is no line break: it stays as it is.
        {"a\rb", "a\rb"},
        {"a\r\r\nb", "a\r\r\nb"},
    };
    for (const auto& c : cases) {
        auto file = TDataFile::Open(path, "w");
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->Write(c.text));
        EXPECT_TRUE(file->Close());
        EXPECT_EQ(ReadBytes(host), c.bytes) << c.text;
    }
}

TEST_F(DataFileTest, Modes)
{
    const struct
    {
        const char* mode;
        QByteArray after; // of "old" then writing "new"
    } cases[] = {{"w", "new"}, {"w+", "new"}, {"a", "oldnew"}, {"a+", "oldnew"}};
    for (const auto& c : cases) {
        WriteBytes(host, "old");
        auto file = TDataFile::Open(path, c.mode);
        ASSERT_TRUE(file) << c.mode;
        file->Write("new");
        file->Close();
        EXPECT_EQ(ReadBytes(host), c.after) << c.mode;
    }
    // A mode that does not write, or no mode, opens nothing and leaves the file alone.
    for (const char* mode : {"r", "r+", "wx", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(TDataFile::Open(path, mode)) << (mode ? mode : "null");
    EXPECT_EQ(ReadBytes(host), "oldnew");
}

TEST_F(DataFileTest, FlushMakesTheTextVisible)
{
    auto file = TDataFile::Open(path, "a+");
    ASSERT_TRUE(file);
    file->Write("TMainMenuForm::FormShow\n");
    EXPECT_TRUE(file->Flush());
    EXPECT_EQ(ReadBytes(host), "TMainMenuForm::FormShow\r\n");
}

TEST_F(DataFileTest, NullWhenItCannotBeOpenedAndWhy)
{
    for (const char* mode : {"a+", "w"}) {
        QString why;
        EXPECT_FALSE(TDataFile::Open("C:\\nowhere\\DebLog.txt", mode, &why)) << mode;
        EXPECT_EQ(why.toStdString(), "フォルダーがありません。") << mode;
    }
    EXPECT_FALSE(QFileInfo::exists(Host("c/nowhere")));
    QString why;
    EXPECT_FALSE(TDataFile::Open("C:\\KVR", "w", &why)); // a folder
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(QDir(Host("c")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"kvr"}));
}

// A file written anew takes its place whole or not at all: whoever reads the place meanwhile, and
// after a write that failed or was given up, finds the previous file as it was.
TEST_F(DataFileTest, AFileWrittenAnewTakesItsPlaceOnlyWhenClosedWhole)
{
    const auto entries = [&] { return QDir(Host("c/kvr")).entryList(QDir::Files | QDir::Hidden); };
    const struct
    {
        const char* what;
        bool closed; // else given up: Discard, or dropped unclosed
        bool discard;
        QByteArray after;
    } cases[] = {
        {"closed", true, false, "new\r\n"},
        {"discarded", false, true, "old"},
        {"dropped without a close", false, false, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(host, "old");
        auto file = TDataFile::Open(path, "w+");
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->Write("new\n"));
        EXPECT_TRUE(file->Flush());
        EXPECT_EQ(ReadBytes(host), "old") << "the place holds the previous file while it is written";
        if (c.closed)
            EXPECT_TRUE(file->Close());
        else if (c.discard)
            file->Discard();
        file.reset();
        EXPECT_EQ(ReadBytes(host), c.after);
        EXPECT_EQ(entries(), QStringList({"Sum.csv"}));
    }
}

TEST_F(DataFileTest, AFileTheDiskCannotHoldLeavesThePreviousOneAndSaysWhy)
{
    SmallDisk disk(Host("c/kvr"));
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    const QByteArray previous = "ToothType,SchoolName\r\nPermanentTeeth,North\r\n";
    WriteBytes(host, previous);
    ASSERT_TRUE(disk.Fill(4096));
    auto file = TDataFile::Open(path, "w+");
    ASSERT_TRUE(file);
    bool written = true;
    for (int i = 0; i < 2000; ++i)
        written = file->Write("PermanentTeeth,North,Taro,Yamada,Male,12,2024,4,1,XX-0001-0001\n") && written;
    written = file->Close() && written;
    EXPECT_FALSE(written);
    EXPECT_EQ(file->Why().toStdString(), "ディスクがいっぱいです。");
    EXPECT_EQ(ReadBytes(host), previous);
    EXPECT_EQ(QDir(Host("c/kvr")).entryList(QDir::Files | QDir::Hidden),
              QStringList({SmallDisk::FillerName(), "Sum.csv"}));
}

// What a killed write left beside the file goes when the file is next written.
TEST_F(DataFileTest, TheNextWriteRemovesWhatAKilledWriteLeft)
{
    WriteBytes(host, "old");
    const pid_t killed = fork();
    if (killed == 0) {
        auto file = TDataFile::Open(path, "w");
        file->Write("part");
        file->Flush();
        kill(getpid(), SIGKILL);
    }
    ASSERT_GT(killed, 0);
    waitpid(killed, nullptr, 0);
    const auto entries = [&] { return QDir(Host("c/kvr")).entryList(QDir::Files | QDir::Hidden); };
    ASSERT_EQ(entries().size(), 2);
    EXPECT_EQ(ReadBytes(host), "old");
    auto file = TDataFile::Open(path, "w");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Write("new"));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(entries(), QStringList({"Sum.csv"}));
    EXPECT_EQ(ReadBytes(host), "new");
}

TEST(CsvFields, ATextKeepsToItsFieldWhateverItHolds)
{
    const struct
    {
        const char* text;
        const char* field;  // as it is unless it needs quotes
        const char* quoted; // always in quotes
    } cases[] = {
        {"", "", R"("")"},
        {"Yamada Taro", "Yamada Taro", R"("Yamada Taro")"},
        {"'single' and ;", "'single' and ;", R"("'single' and ;")"},
        {"a,b", R"("a,b")", R"("a,b")"},
        {R"(old", "injected)", R"("old"", ""injected")", R"("old"", ""injected")"},
        {R"("")", R"("""""")", R"("""""")"},
        {"two\nlines", "\"two\nlines\"", "\"two\nlines\""},
        {"cr\ronly", "\"cr\ronly\"", "\"cr\ronly\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
        EXPECT_EQ(CsvQuoted(c.text), c.quoted) << c.text;
    }
}
