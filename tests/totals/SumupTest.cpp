// The sum-up window: its design; a run over a small database written byte for byte into
// "KvrSum.csv" (both layouts), "DebChart.txt" and the debug log; the school and
// check-up limits; the spreadsheet; the failures that stop a run; a run that nothing
// else can interrupt; fields that need quoting; karte numbers with quotes.
#include "app/FormMainMenu.h"
#include "core/data/DMDB.h"
#include "core/data/Dbapi.h"
#include "core/data/Teeth.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Paths.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SmallDisk.h"
#include "totals/SumupUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace widgets;

// Readable failure messages for texts.
static std::ostream& operator<<(std::ostream& os, const QString& text)
{
    // Quotes the text so that a failure shows an empty text or trailing blanks plainly.
    return os << '"' << text.toStdString() << '"';
}
// Gives gtest the same quoted form when it prints QString values in failed comparisons.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* os)
{
    *os << text;
}

namespace {

// What a box adds when a query was pointed at a folder that is not there.
const QString NoFolderNote = MissingNote("データベースのフォルダー\"C:\\no\\such\\folder\"がありません。");

// Returns an empty array for a file that cannot be opened, so a missing file reads like an empty
// one; tests that need the difference also check QFile::exists.
QByteArray ReadBytes(const QString& hostPath)
{
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folder first. A failed ASSERT here ends only this helper, not the calling
// test.
void WriteBytes(const QString& hostPath, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(hostPath).path());
    QFile f(hostPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A text as the program's data files hold it: CP932, CR LF.
QByteArray DataFileBytes(QString text)
{
    // Line ends become CR LF before the conversion, so expected texts can be written with plain
    // "\n".
    return ToCodePage(text.replace("\n", "\r\n"));
}

// Every tooth field gets the same code. The default, 19, lands under NotSpecified, as the
// 10000-check-up test's last row shows with 20 milk teeth there.
stCheckupRecord Checkup(const QString& karteNo, TDateTime date, int code = 19)
{
    stCheckupRecord c;
    c.asKarteNo = karteNo;
    c.tDate = date;
    for (const Tooth& tooth : Teeth)
        c.*tooth.field = code;
    return c;
}

// Sex 0 and 1 come out as Male and Female in the tooth-type layout, and as 0 and 1 in the
// school-name layout.
stPatientRec Examinee(const QString& no, const QString& name0, const QString& name1, int sex, int school,
                      TDateTime birth)
{
    stPatientRec p;
    p.asPatientNo = no;
    p.asName0 = name0;
    p.asName1 = name1;
    p.iSex = sex;
    p.iSchoolCode = school;
    p.tBirth = birth;
    return p;
}

// Every karte gets the same date. An empty patient number gives a karte with no examinee, whose
// rows have empty names and sex.
void AddKarte(const QString& no, const QString& patientNo)
{
    stMedicalRec karte;
    karte.asMediRecNo = no;
    karte.tDate = EncodeDate(2014, 4, 1);
    ASSERT_EQ(AddMedicalRecord(karte, stExcursusRec(), patientNo), 1) << no;
}

void AddCheckupOf(const stCheckupRecord& c)
{
    // AddCheckup returns a positive value on success; on failure the karte number is printed.
    ASSERT_GT(AddCheckup(c), 0) << c.asKarteNo;
}

class Sumup : public ::testing::Test
{
protected:
    // Each test works in its own temporary folder, because the chart file is written to the
    // current folder, as DebChartHostPath assumes.
    void SetUp() override
    {
        savedCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work.path()));
    }
    void TearDown() override
    {
        // The program is stopped before the previous current folder is restored.
        program.Stop();
        QDir::setCurrent(savedCwd);
    }

    void Start(bool debugLog = false)
    {
        // Written before Start, so the debug log is on from the program's start and holds its
        // opening line.
        if (debugLog)
            program.WriteSetting("Debug", "DebLog", "1");
        program.Start();
    }
    // Needs a started program. The name chooses the spreadsheet that is opened and, when it is
    // exactly "Kvr.xls", the school-name layout.
    static void SetXls(const QString& name) { MainMenuForm->IniFile->WriteString("Sum", "Xls", name); }

    void AddSchool(const QString& name)
    {
        // The name goes into the SQL text as it is, so the names passed here hold no quote.
        program.Database().Exec("INSERT INTO SchoolTable (Name) VALUES ('" + name + "');");
    }

    // Two schools, three examinees; live kartes "XX-0001-0001" and "XX-0001-00010" (one
    // number inside the other), "XX-0002-0001" without examinee, "XX-0003-0001" without
    // questionnaire, and the deleted "XX-0002-00019". One check-up on each, by date.
    void AddSmallFixture()
    {
        AddSchool("第一小学校");
        AddSchool("桜台中学校");
        ASSERT_EQ(AddPatient(Examinee("1", "山田", "太郎", 0, 1, EncodeDate(2005, 12, 20))), 1);
        ASSERT_EQ(AddPatient(Examinee("2", "佐藤", "花子", 1, 2, EncodeDate(2008, 4, 1))), 1);
        ASSERT_EQ(AddPatient(Examinee("3", "鈴木", "一郎", 0, 1, EncodeDate(2009, 5, 5))), 1);
        AddKarte("XX-0001-0001", "1");
        AddKarte("XX-0001-00010", "2");
        AddKarte("XX-0002-0001", "");
        AddKarte("XX-0003-0001", "3");
        // This karte gets a check-up and is deleted below, so the run must leave out a deleted
        // karte's check-up that is still in the table.
        AddKarte("XX-0002-00019", "2");
        // Leaves XX-0003-0001 without a questionnaire row. Its check-up then finds no karte
        // (FoundMediRec=0 in the debug log), and no rows are written for it.
        program.Database().Exec("DELETE FROM PSTable WHERE KarteCode = (SELECT Code FROM KarteTable WHERE "
                                "KarteNo = 'XX-0003-0001');");

        // Every code: the four decayed, 5, sound, the two filled, not erupted, "×",
        // missing, 0 and 13 (no column), 20 and -1 (counted as not erupted).
        stCheckupRecord c1 = Checkup("XX-0001-0001", EncodeDate(2015, 1, 10));
        // The first thirteen fields in Teeth order get these codes; the rest keep 19.
        const int rt[13] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 0, 20};
        for (int i = 0; i < 13; ++i)
            c1.*Teeth[i].field = rt[i];
        c1.iLTA = -1;
        c1.iLT1 = 1;
        c1.iLT2 = 1;
        c1.iLBA = 12;
        c1.iLB1 = 13;
        // All teeth are 19 except two: RT1 3, counted under C3 in the permanent row, and RTA 8,
        // counted under セ and F in the milk row.
        stCheckupRecord c2 = Checkup("XX-0001-00010", EncodeDate(2015, 2, 1));
        c2.iRT1 = 3;
        c2.iRTA = 8;
        AddCheckupOf(c1);
        AddCheckupOf(c2);
        AddCheckupOf(Checkup("XX-0002-0001", EncodeDate(2015, 3, 1), 6));
        AddCheckupOf(Checkup("XX-0003-0001", EncodeDate(2015, 4, 1), 1));
        AddCheckupOf(Checkup("XX-0002-00019", EncodeDate(2015, 5, 1), 2));
        // Deleted only after its check-up was added, so the check-up stays in the table.
        ASSERT_EQ(DelMedicalRecord("XX-0002-00019"), 1);
    }

    // Opens the window from the main menu, runs `inside`, and closes it as an operator does.
    void InWindow(const std::function<void()>& inside)
    {
        // Registered before the click below, which returns only once the window has closed.
        program.Script().OnModal(*SumupForm, [&] {
            inside();
            QTest::mouseClick(SumupForm->CloseButton, Qt::LeftButton);
        });
        QTest::mouseClick(MainMenuForm->TotalButton, Qt::LeftButton);
    }
    static void ClickSumup() { QTest::mouseClick(SumupForm->SumupButton, Qt::LeftButton); }
    // Types into the combo as an input method delivers text, one character a key press.
    static void TypeSchoolName(const QString& text)
    {
        // The combo's edit is clicked first so that the key events land in focused text.
        QLineEdit* edit = SumupForm->ComboBoxSchoolName->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        for (QChar c : text) {
            // A key press with no key code and one character of text, as an input method sends it;
            // no release follows.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    // The totals file sits in the settings folder; HostPath maps the program's path to a path on
    // this disk.
    static QString SumCsvHostPath() { return HostPath(TProgramFiles::GetSettingsFolder() + "\\KvrSum.csv"); }
    static QByteArray SumCsv() { return ReadBytes(SumCsvHostPath()); }
    QString DebChartHostPath() const { return QDir(work.path()).filePath("DebChart.txt"); }
    QByteArray DebChart() const { return ReadBytes(DebChartHostPath()); }
    // Ends in a backslash, so MissingXlsText's joining backslash makes two, as the design test
    // also expects.
    static QString ProgramFolder() { return ProgramPath(QCoreApplication::applicationDirPath()) + "\\"; }
    static QString MissingXlsText(const QString& name)
    {
        return "集計用 Excel シートがありません。\n  \"" + ProgramFolder() + "\\" + name + "\"";
    }
    // The check-up of "XX-0001-0001" finds "XX-0001-00010" as well.
    static constexpr const char* Ambiguity = "カルテ・テーブルには，該当レコードが 2 件あります。\n"
                                             "２件目以降は件数を累積できません。\n  2 XX-0001-0001\n"
                                             "  (SumupChekupRec)";
    // Queued before each run that looks up "XX-0001-0001" while "XX-0001-00010" also exists.
    void ExpectAmbiguity() { program.Script().Expect(BoxKind::Error, Ambiguity); }

    ProgramFixture program;
    QTemporaryDir work;
    QString savedCwd;
};

// 25 columns, written for any spreadsheet name but "Kvr.xls". In the rows, the NoOfPeople column
// carries the karte number.
const char* const ToothTypeHeader = "ToothType,SchoolName,PName,FName,Sex,Age,CheckupYear,CheckupMonth,"
                                    "CheckupDay,NoOfPeople,C1,C2,C3,C4,－,CR,セ,"
                                    "NotErupted,×,△,NotSpecified,D,M,F,DMF\n";
// 22 columns, written only when the spreadsheet is exactly "Kvr.xls".
const char* const SchoolNameHeader =
    "SchoolName,Sex,Age,CheckupYear,CheckupMonth,CheckupDay,MediRec#,C1,C2,C3,C4,"
    "－,CR,セ,NotErupted,×,△,NotSpecified,Decay,Missing,Filled,DMFT\n";

} // namespace

TEST_F(Sumup, ShowsItsDesign)
{
    Start();
    TSumupForm& f = *SumupForm;
    EXPECT_EQ(f.windowTitle(), "集計");
    EXPECT_EQ(f.size(), QSize(195, 244));
    // Centred over its owner when shown.
    EXPECT_EQ(f.Position, Position::OwnerCenter);
    EXPECT_EQ(f.Label1->Caption(), "ディフォルトの学校名");
    EXPECT_EQ(f.Label1->geometry(), QRect(16, 16, 163, 12));
    EXPECT_EQ(f.ComboBoxSchoolName->geometry(), QRect(16, 34, 163, 20));
    EXPECT_TRUE(f.ComboBoxSchoolName->isEditable());
    EXPECT_TRUE(f.Bevel1->geometry().contains(f.Label1->geometry()));
    EXPECT_TRUE(f.Bevel1->geometry().contains(f.ComboBoxSchoolName->geometry()));
    EXPECT_EQ(f.SumupButton->Caption(), "集計する(&S)");
    EXPECT_EQ(f.SumupButton->geometry(), QRect(40, 80, 115, 25));
    EXPECT_EQ(f.NoPatientCheckBox->text(), "個別受診者無視(&Q)");
    // The check box exists but stays hidden and unchecked.
    EXPECT_FALSE(Visible(f.NoPatientCheckBox));
    EXPECT_FALSE(f.NoPatientCheckBox->Checked());
    EXPECT_EQ(f.OpenButton->Caption(), "前回データを開く(&O)");
    EXPECT_EQ(f.OpenButton->geometry(), QRect(40, 136, 115, 25));
    EXPECT_EQ(f.CloseButton->Caption(), "閉じる(&X)");
    EXPECT_EQ(f.CloseButton->geometry(), QRect(40, 184, 115, 25));
    EXPECT_EQ(f.FindCancelButton(), f.CloseButton);
    // Close is the cancel button, and there is no default button, unlike the settings window.
    EXPECT_EQ(f.DefaultButton(), nullptr);

    InWindow([&] {
        EXPECT_EQ(f.SumupStatusBar->geometry(),
                  QRect(0, 244 - f.SumupStatusBar->height(), 195, f.SumupStatusBar->height()));
        EXPECT_EQ(f.SumupStatusBar->SimpleText(), "");
        EXPECT_EQ(f.asSumCsvPath, TProgramFiles::GetSettingsFolder() + "\\KvrSum.csv");
        // The program folder keeps its backslash, and one more joins the name.
        EXPECT_EQ(f.asXlsPath, ProgramFolder() + "\\Kvr2.xls");
        EXPECT_EQ(f.wsDebChartName, "DebChart.txt");
        // The focus starts in the combo, and Tab then goes to Sum up, Open and Close in that
        // order.
        EXPECT_EQ(f.focusWidget(), f.ComboBoxSchoolName);
        QWidget* next = f.ComboBoxSchoolName;
        for (QWidget* expected : {static_cast<QWidget*>(f.SumupButton), static_cast<QWidget*>(f.OpenButton),
                                  static_cast<QWidget*>(f.CloseButton)}) {
            QTest::keyClick(next, Qt::Key_Tab);
            next = QApplication::focusWidget();
            EXPECT_EQ(next, expected);
        }
    });
}

TEST_F(Sumup, EscapeClosesTheWindow)
{
    Start();
    bool open = false;
    program.Script().OnModal(*SumupForm, [&] {
        open = SumupForm->isVisible();
        // Escape in the combo closes the window through the cancel button, which leaves mrCancel.
        QTest::keyClick(SumupForm->ComboBoxSchoolName, Qt::Key_Escape);
    });
    QTest::mouseClick(MainMenuForm->TotalButton, Qt::LeftButton);
    EXPECT_TRUE(open);
    EXPECT_EQ(SumupForm->ModalResult(), mrCancel);
}

TEST_F(Sumup, TheComboOffersEverySchoolByNameAndStartsEmptyAtEachShowing)
{
    Start();
    // Added in one order and expected in another, so the combo's order does not follow insertion.
    AddSchool("桜台中学校");
    AddSchool("第一小学校");
    AddSchool("あおば小学校");
    // Two showings: text typed in the first must not be left in the combo at the second.
    for (int showing = 0; showing < 2; ++showing)
        InWindow([&] {
            QStringList items;
            for (int i = 0; i < SumupForm->ComboBoxSchoolName->count(); ++i)
                items << SumupForm->ComboBoxSchoolName->itemText(i);
            EXPECT_EQ(items, QStringList({"あおば小学校", "桜台中学校", "第一小学校"}));
            EXPECT_EQ(SumupForm->ComboBoxSchoolName->Text(), "");
            TypeSchoolName("分校");
        });
}

TEST_F(Sumup, MoreThan400SchoolsWarnAndOnlyTheFirst400AreOffered)
{
    Start();
    // A recursive query adds 401 schools named with a zero-padded three-digit number, 001 to 401.
    program.Database().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 401) "
                            "INSERT INTO SchoolTable (Name) SELECT printf('学校%03d', i) FROM n;");
    program.Script().Expect(BoxKind::Warning, "学校数が 401 あります。\n上限 400 を越えた分は無視されます。");
    InWindow([&] {
        // Only the first 400 names are offered: 001 at index 0 and 400 at index 399; 401 is left
        // out.
        ASSERT_EQ(SumupForm->ComboBoxSchoolName->count(), 400);
        EXPECT_EQ(SumupForm->ComboBoxSchoolName->itemText(0), "学校001");
        EXPECT_EQ(SumupForm->ComboBoxSchoolName->itemText(399), "学校400");
    });
    // Exactly one box, the warning, and it plays the asterisk sound.
    ASSERT_EQ(program.Script().Boxes().size(), 1u);
    EXPECT_EQ(program.Script().Boxes()[0].sound, Sound::Asterisk);
}

TEST_F(Sumup, ASchoolSearchThatFailsIsReportedAndTheComboKeepsItsItems)
{
    Start();
    AddSchool("第一小学校");
    // The first showing fills the combo with the one school while the data store is still
    // reachable.
    InWindow([] {});
    // Pointing the query at a missing folder makes the next showing's school search fail.
    DBDM->Query1->DatabaseName = "C:\\no\\such\\folder";
    program.Script().Expect(BoxKind::Error, "学校テーブルを検索できません。(-1)" + NoFolderNote);
    // After the failed search, the combo keeps the item from the first showing.
    InWindow([] { EXPECT_EQ(SumupForm->ComboBoxSchoolName->count(), 1); });
    // Restored so that the rest of the test and the teardown read the real database.
    DBDM->Query1->DatabaseName = TempDatabase::DatabaseName;
    EXPECT_EQ(program.Script().Boxes()[0].sound, Sound::Exclamation);
}

// Each refused search's box says why the data store refused it, not its code alone: the school
// list at the showing, the check-ups at the run's start, a karte in the run.
TEST_F(Sumup, ASearchTheDataStoreRefusesSaysWhy)
{
    Start();
    AddSmallFixture();
    // While set, the data store is held from reads; reset releases it.
    std::unique_ptr<HeldFromReads> held;
    const auto hold = [&] {
        held = program.HoldFromReads();
        ASSERT_TRUE(held->Held());
    };
    // Each case gives where the refusal happens, whether it happens during the showing itself, the
    // expected error box, and the status text afterwards.
    const struct
    {
        const char* when;
        bool inShowing;
        QString box;
        QString status;
    } cases[] = {
        {"showing", true, "学校テーブルを検索できません。(-1)" + LockedNote, ""},
        {"run's start", false, "検診テーブルを検索できませんでした。(-1)" + LockedNote,
         "集計できませんでした。"},
        {"run", false, "カルテ・テーブル検索エラー。(-1)\n-1 XX-0001-0001\n  (SumupChekupRec)" + LockedNote,
         "集計できませんでした。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const QString when = c.when;
        // For the showing case the hold is taken before the window opens, so the school search at
        // showing is refused.
        if (c.inShowing)
            hold();
        program.Script().Expect(BoxKind::Error, c.box);
        InWindow([&] {
            // Released once the window is up; the other cases then hold at their own moment.
            held.reset();
            // Held just before the click, so the run's first search, for the check-ups, is
            // refused.
            if (when == "run's start")
                hold();
            // Held at the first ProcessMessages, once the check-ups have been read, so the karte
            // search is refused. The !held test keeps this to one hold.
            if (when == "run")
                program.Script().OnProcessMessages = [&] {
                    if (!held)
                        hold();
                };
            if (!c.inShowing)
                ClickSumup();
            // Released, and the hook cleared, before the status is checked, so the next case
            // starts with the data store free.
            held.reset();
            program.Script().OnProcessMessages = nullptr;
            EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), c.status);
        });
    }
    // None of the refused runs opened the spreadsheet.
    EXPECT_TRUE(program.Script().Documents().isEmpty());
}

// The whole run over the small fixture, in the layout for any spreadsheet but "Kvr.xls".
TEST_F(Sumup, WritesTheToothTypeLayoutTheChartFileAndTheDebugLog)
{
    Start(true);
    AddSmallFixture();
    ExpectAmbiguity();
    // Expected in this order: the ambiguity error during the run, then the missing spreadsheet
    // after it.
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    QStringList progress;
    // Records the status text each time the run lets messages through.
    program.Script().OnProcessMessages = [&] { progress << SumupForm->SumupStatusBar->SimpleText(); };
    InWindow([&] {
        // The typed name stands in as the school of the karte without an examinee; XX-0002-0001's
        // rows below carry it.
        TypeSchoolName("巡回検診");
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計完了。");
    });

    // Four check-ups are counted (the deleted karte's is not), and the status shows 0/4 to 3/4 as
    // the run goes.
    EXPECT_EQ(progress, QStringList({"集計中... 0/4", "集計中... 1/4", "集計中... 2/4", "集計中... 3/4"}));
    // Two rows, permanent then milk teeth, for each check-up whose karte was found; XX-0003-0001
    // has none. In the first row, D 2, M 1 and F 2 give DMF 5. The karte without an examinee shows
    // age 116 and empty names and sex.
    EXPECT_EQ(
        SumCsv(),
        DataFileBytes(
            QString(ToothTypeHeader) +
            "PermanentTeeth,第一小学校,太郎,山田,Male,10,2015,1,10,XX-0001-0001,2,0,0,0,1,1,1,2,1,1,21,2,1,2,"
            "5\n"
            "MilkTeeth,第一小学校,太郎,山田,Male,10,2015,1,10,XX-0001-0001,1,1,1,1,0,0,0,1,0,1,13,4,1,0,5\n"
            "PermanentTeeth,桜台中学校,花子,佐藤,Female,7,2015,2,1,XX-0001-00010,0,0,1,0,0,0,0,0,0,0,31,1,0,"
            "0,1\n"
            "MilkTeeth,桜台中学校,花子,佐藤,Female,7,2015,2,1,XX-0001-00010,0,0,0,0,0,0,1,0,0,0,19,0,0,1,1\n"
            "PermanentTeeth,巡回検診,,,,116,2015,3,1,XX-0002-0001,0,0,0,0,32,0,0,0,0,0,0,0,0,0,0\n"
            "MilkTeeth,巡回検診,,,,116,2015,3,1,XX-0002-0001,0,0,0,0,20,0,0,0,0,0,0,0,0,0,0\n"));
    // The header's symbols in CP932: "－", "セ", "×", "△".
    for (const char* symbol : {"\x81\x7c", "\x83\x5a", "\x81\x7e", "\x81\xa2"})
        EXPECT_TRUE(SumCsv().contains(symbol));

    // One block for each check-up written to the totals, counting both dentitions together.
    // XX-0001-0001's Ns of 34 is 21 permanent plus 13 milk teeth, and XX-0002-0001's 52 teeth of
    // code 6 all count as Idf_No.
    EXPECT_EQ(DebChart(),
              DataFileBytes("=======\nXX-0001-0001 2015/01/10\n\n"
                            "tnCount[Idf_C1     ]=3\ntnCount[Idf_C2     ]=1\ntnCount[Idf_C3     ]=1\n"
                            "tnCount[Idf_C4     ]=1\ntnCount[Idf_No     ]=1\ntnCount[Idf_Cr     ]=1\n"
                            "tnCount[Idf_Af     ]=1\ntnCount[Idf_Ne     ]=3\ntnCount[Idf_Mc     ]=1\n"
                            "tnCount[Idf_Mi     ]=2\ntnCount[Idf_Ns     ]=34\ntnCount[Idf_Decayed]=6\n"
                            "tnCount[Idf_Missing]=2\ntnCount[Idf_Filled ]=2\n"
                            "=======\nXX-0001-00010 2015/02/01\n\n"
                            "tnCount[Idf_C1     ]=0\ntnCount[Idf_C2     ]=0\ntnCount[Idf_C3     ]=1\n"
                            "tnCount[Idf_C4     ]=0\ntnCount[Idf_No     ]=0\ntnCount[Idf_Cr     ]=0\n"
                            "tnCount[Idf_Af     ]=1\ntnCount[Idf_Ne     ]=0\ntnCount[Idf_Mc     ]=0\n"
                            "tnCount[Idf_Mi     ]=0\ntnCount[Idf_Ns     ]=50\ntnCount[Idf_Decayed]=1\n"
                            "tnCount[Idf_Missing]=0\ntnCount[Idf_Filled ]=1\n"
                            "=======\nXX-0002-0001 2015/03/01\n\n"
                            "tnCount[Idf_C1     ]=0\ntnCount[Idf_C2     ]=0\ntnCount[Idf_C3     ]=0\n"
                            "tnCount[Idf_C4     ]=0\ntnCount[Idf_No     ]=52\ntnCount[Idf_Cr     ]=0\n"
                            "tnCount[Idf_Af     ]=0\ntnCount[Idf_Ne     ]=0\ntnCount[Idf_Mc     ]=0\n"
                            "tnCount[Idf_Mi     ]=0\ntnCount[Idf_Ns     ]=0\ntnCount[Idf_Decayed]=0\n"
                            "tnCount[Idf_Missing]=0\ntnCount[Idf_Filled ]=0\n"));

    // Stopped first so that the log has its closing line. The debug log is UTF-8 with CR LF,
    // unlike the CP932 data files, and records FoundMediRec 2 for the ambiguous lookup and 0 for
    // the karte without a questionnaire.
    program.Stop();
    EXPECT_EQ(
        ReadBytes(HostPath(TProgramFiles::GetSettingsFolder() + "\\DebLog.txt")),
        QString("TMainMenuForm::FormShow 2015/04/01 10:00:00 ================\n"
                "TSumupForm::SumupChekupRec 33:\n  FoundMediRec=2 stSumMediRec.asMediRecNo=XX-0001-0001\n"
                "TSumupForm::SumupChekupRec 33:\n  FoundMediRec=0 stSumMediRec.asMediRecNo=XX-0003-0001\n"
                "TMainMenuForm::FormClose 2015/04/01 10:00:00 ================\n")
            .replace("\n", "\r\n")
            .toUtf8());
}

TEST_F(Sumup, KvrXlsExactlyWritesTheSchoolNameLayout)
{
    Start();
    AddSmallFixture();
    // Exactly "Kvr.xls" gives the school-name layout: the first field joins the dentition and the
    // school with a space, sex is a number (-1 without an examinee), and names are left out.
    SetXls("Kvr.xls");
    ExpectAmbiguity();
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr.xls"));
    InWindow([&] { ClickSumup(); });
    EXPECT_EQ(SumCsv(),
              DataFileBytes(QString(SchoolNameHeader) +
                            "永久歯 第一小学校,0,10,2015,1,10,XX-0001-0001,2,0,0,0,1,1,1,2,1,1,21,2,1,2,5\n"
                            "乳歯 第一小学校,0,10,2015,1,10,XX-0001-0001,1,1,1,1,0,0,0,1,0,1,13,4,1,0,5\n"
                            "永久歯 桜台中学校,1,7,2015,2,1,XX-0001-00010,0,0,1,0,0,0,0,0,0,0,31,1,0,0,1\n"
                            "乳歯 桜台中学校,1,7,2015,2,1,XX-0001-00010,0,0,0,0,0,0,1,0,0,0,19,0,0,1,1\n"
                            "永久歯 ,-1,116,2015,3,1,XX-0002-0001,0,0,0,0,32,0,0,0,0,0,0,0,0,0,0\n"
                            "乳歯 ,-1,116,2015,3,1,XX-0002-0001,0,0,0,0,20,0,0,0,0,0,0,0,0,0,0\n"));

    // Another letter case is another spreadsheet.
    SetXls("kvr.xls");
    ExpectAmbiguity();
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("kvr.xls"));
    InWindow([&] { ClickSumup(); });
    // Only the header is checked; "kvr.xls" gives the tooth-type layout.
    EXPECT_TRUE(SumCsv().startsWith(DataFileBytes(ToothTypeHeader)));
}

TEST_F(Sumup, WithoutCheckupsTheRunCompletesWithTheHeaderAndAnEmptyChart)
{
    Start();
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    InWindow([&] {
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計完了。");
    });
    EXPECT_EQ(SumCsv(), DataFileBytes(ToothTypeHeader));
    // The chart file is created even when it stays empty. Existence is checked because ReadBytes
    // also gives empty for a missing file.
    EXPECT_TRUE(QFile::exists(DebChartHostPath()));
    EXPECT_EQ(DebChart(), QByteArray());
}

TEST_F(Sumup, MoreThan10000CheckupsWarnAndOnlyTheFirst10000ByDateAreCounted)
{
    Start();
    ASSERT_EQ(AddPatient(Examinee("1", "山田", "太郎", 0, 0, EncodeDate(2005, 1, 1))), 1);
    AddKarte("XX-0001-0001", "1");
    AddKarte("XX-0009-0009", "1");
    // The latest check-up is the one left out; it is the only one of its karte.
    const TDateTime first = EncodeDate(1990, 1, 1);
    // Day 10000 after the first date, later than all 10000 check-ups below, so it is the one left
    // out.
    AddCheckupOf(Checkup("XX-0009-0009", first + 10000));
    // Ten thousand adds through the data store would each be a transaction of their own.
    QStringList teeth;
    // The 52 tooth columns. The query below fills each with 19: 51 repeated "19, " plus a final
    // "19".
    for (const char* quadrant : {"RT", "LT", "RB", "LB"})
        for (const char* tooth : {"A", "B", "C", "D", "E", "1", "2", "3", "4", "5", "6", "7", "8"})
            teeth << QString(quadrant) + tooth;
    // Check-ups one day apart on days 0 to 9999 after the first date, all of karte XX-0001-0001
    // and school code 0.
    program.Database().Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
                            "INSERT INTO CheckupTable (CDate, KarteCode, SchoolCode, Memo, " +
                            teeth.join(", ") +
                            ") SELECT date('1990-01-01', '+' || i || ' days'), (SELECT Code FROM KarteTable "
                            "WHERE KarteNo = 'XX-0001-0001'), 0, '', " +
                            QString("19, ").repeated(51) + "19 FROM n;");

    // The warning gives 10001: the XX-0009-0009 check-up is in the count but is not processed.
    program.Script().Expect(BoxKind::Warning, "検診件数が10001あります。\n10000を越える分は処理できません。");
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    QString last;
    program.Script().OnProcessMessages = [&] { last = SumupForm->SumupStatusBar->SimpleText(); };
    InWindow([&] { ClickSumup(); });

    EXPECT_EQ(program.Script().Boxes()[0].sound, Sound::Asterisk);
    // The last update shown is 9999/10000, made before the last check-up.
    EXPECT_EQ(last, "集計中... 9999/10000");
    const QByteArray csv = SumCsv();
    // A header line plus two rows for each of 10000 check-ups.
    EXPECT_EQ(csv.count("\r\n"), 1 + 2 * 10000);
    EXPECT_FALSE(csv.contains("XX-0009-0009"));
    // The last row belongs to the 10000th day. School code 0 leaves the school name empty, and
    // every tooth of code 19 lands under NotSpecified.
    EXPECT_TRUE(csv.endsWith(DataFileBytes(
        "MilkTeeth,,太郎,山田,Male,12,2017,5,18,XX-0001-0001,0,0,0,0,0,0,0,0,0,0,20,0,0,0,0\n")));
}

TEST_F(Sumup, OpenOpensAnExistingSpreadsheetThroughTheDesktop)
{
    Start();
    // The process id keeps this file name apart from other test runs in the same folder.
    const QString name = QString("SumupTest-%1.xls").arg(QCoreApplication::applicationPid());
    const QString host = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    {
        QFile xls(host);
        ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
    }
    SetXls(name);
    InWindow([&] {
        QTest::mouseClick(SumupForm->OpenButton, Qt::LeftButton);
        // A run with no check-ups still completes, and it opens the spreadsheet a second time.
        ClickSumup(); // a completed run opens it too
    });
    QFile::remove(host);
    // Both openings hand the same host path to the desktop, and no box appears.
    EXPECT_EQ(program.Script().Documents(), QStringList({host, host}));
    EXPECT_TRUE(program.Script().Boxes().empty());
}

TEST_F(Sumup, AMissingSpreadsheetIsAnErrorBoxWithoutABeepAndTheTotalsStayWritten)
{
    Start();
    AddSmallFixture();
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    ExpectAmbiguity();
    // Open and the completed run each give the missing-spreadsheet box, with the ambiguity error
    // between them.
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    InWindow([&] {
        QTest::mouseClick(SumupForm->OpenButton, Qt::LeftButton);
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計完了。");
    });
    // The missing-spreadsheet boxes make no sound, while the ambiguity error plays the exclamation
    // sound before its box.
    EXPECT_EQ(program.Script().Log(), QStringList({"box:ErrorNoSound:" + MissingXlsText("Kvr2.xls"),
                                                   "sound:Exclamation", "box:Error:" + QString(Ambiguity),
                                                   "box:ErrorNoSound:" + MissingXlsText("Kvr2.xls")}));
    EXPECT_TRUE(program.Script().Documents().isEmpty());
    // A header plus two rows for each of three check-ups: the totals are written even though the
    // spreadsheet is missing.
    EXPECT_EQ(SumCsv().count("\r\n"), 7);
}

TEST_F(Sumup, ATotalsFileThatCannotBeOpenedStopsTheRunBeforeAnythingIsWritten)
{
    Start();
    AddSmallFixture();
    // A folder at the totals file's path makes opening the file fail.
    ASSERT_TRUE(QDir().mkpath(SumCsvHostPath())); // a folder in its place
    const QString path = TProgramFiles::GetSettingsFolder() + "\\KvrSum.csv";
    program.Script().Expect(BoxKind::Error, "集計 CSV ファイル を開くことができません。\n" + path +
                                                "\n同じ名前のフォルダーがあります。");
    InWindow([&] {
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計できませんでした。");
        // After the failed run, all three buttons are enabled again.
        for (QWidget* button :
             {static_cast<QWidget*>(SumupForm->SumupButton), static_cast<QWidget*>(SumupForm->OpenButton),
              static_cast<QWidget*>(SumupForm->CloseButton)})
            EXPECT_TRUE(button->isEnabled());
    });
    EXPECT_EQ(program.Script().Boxes()[0].sound, Sound::Exclamation);
    // There is no chart file either, so the run stopped before writing anything.
    EXPECT_FALSE(QFile::exists(DebChartHostPath()));
    EXPECT_TRUE(program.Script().Documents().isEmpty());
}

TEST_F(Sumup, AChartFileThatCannotBeWrittenIsSaidAndLeavesTheTotalsWhole)
{
    Start();
    AddSmallFixture();
    // A folder at the chart file's path. The run still completes and writes the full totals.
    ASSERT_TRUE(QDir().mkpath(DebChartHostPath()));
    ExpectAmbiguity();
    program.Script().Expect(
        BoxKind::Error,
        "チャート・ファイルに書き込むことができません。\nDebChart.txt\n同じ名前のフォルダーがあります。");
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    InWindow([&] {
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計完了。");
    });
    EXPECT_EQ(SumCsv().count("\r\n"), 7);
}

// A totals file the disk cannot hold is no result, and the previous one stays as it was: the
// spreadsheet reads it whole or not at all.
TEST_F(Sumup, ATotalsFileTheDiskCannotHoldLeavesThePreviousOneAsItWas)
{
    Start();
    AddSmallFixture();
    const QString folder = QFileInfo(SumCsvHostPath()).path();
    // Mounted over the settings folder; if it cannot be mounted, the test is skipped with the
    // reason.
    SmallDisk disk(folder);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    QByteArray previous = DataFileBytes(ToothTypeHeader);
    // The previous totals file: a header and 96 rows that differ from what this run writes.
    for (int i = 0; i < 96; ++i)
        previous += DataFileBytes("PermanentTeeth,第一小学校,太郎,山田,Male,10,2015,1,10,XX-0001-0001,"
                                  "1,1,1,1,1,1,1,1,1,1,1,4,1,2,7\n");
    WriteBytes(SumCsvHostPath(), previous);
    // The disk is filled so that the new totals cannot be written.
    ASSERT_TRUE(disk.Fill());
    const QString path = TProgramFiles::GetSettingsFolder() + "\\KvrSum.csv";
    ExpectAmbiguity();
    program.Script().Expect(BoxKind::Error,
                            "集計 CSV ファイル に書き込むことができません。\n" + path +
                                "\nディスクがいっぱいです。\n前回のファイルは，そのまま残っています。");
    InWindow([&] {
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計できませんでした。");
    });
    EXPECT_EQ(SumCsv(), previous);
    // Only the filler and the previous totals remain, hidden files included, so no temporary file
    // is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({SmallDisk::FillerName(), "KvrSum.csv"}));
    EXPECT_FALSE(QFile::exists(DebChartHostPath())) << "the chart file of a failed run is not put in place";
    EXPECT_TRUE(program.Script().Documents().isEmpty());
}

TEST_F(Sumup, ACheckupSearchThatFailsStopsTheRunBeforeAnythingIsWritten)
{
    Start();
    AddSmallFixture();
    program.Script().Expect(BoxKind::Error, "検診テーブルを検索できませんでした。(-1)" + NoFolderNote);
    InWindow([&] {
        // The folder is switched inside the window, after the showing's school search succeeded,
        // so only the run's check-up search fails.
        DBDM->Query1->DatabaseName = "C:\\no\\such\\folder";
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計できませんでした。");
    });
    DBDM->Query1->DatabaseName = TempDatabase::DatabaseName;
    // Neither file exists afterwards, because nothing was written.
    EXPECT_FALSE(QFile::exists(SumCsvHostPath()));
    EXPECT_FALSE(QFile::exists(DebChartHostPath()));
}

TEST_F(Sumup, AKarteSearchThatFailsStopsTheRunAndLeavesThePreviousFiles)
{
    Start(true);
    AddSmallFixture();
    // Previous files, written to show that a failed run leaves them untouched.
    WriteBytes(SumCsvHostPath(), "previous totals\r\n");
    WriteBytes(DebChartHostPath(), "previous chart\r\n");
    // The check-ups are read; then the karte search fails.
    program.Script().OnProcessMessages = [] { DBDM->Query1->DatabaseName = "C:\\no\\such\\folder"; };
    // The failing lookup reports -1 for XX-0001-0001, the first check-up by date.
    program.Script().Expect(BoxKind::Error,
                            "カルテ・テーブル検索エラー。(-1)\n-1 XX-0001-0001\n  (SumupChekupRec)" +
                                NoFolderNote);
    InWindow([&] {
        ClickSumup();
        EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計できませんでした。");
    });
    DBDM->Query1->DatabaseName = TempDatabase::DatabaseName;
    EXPECT_EQ(SumCsv(), "previous totals\r\n");
    EXPECT_EQ(DebChart(), "previous chart\r\n");
    EXPECT_TRUE(program.Script().Documents().isEmpty());
    program.Stop();
    // The debug log records the failed lookup with FoundMediRec=-1.
    EXPECT_TRUE(ReadBytes(HostPath(TProgramFiles::GetSettingsFolder() + "\\DebLog.txt"))
                    .contains("TSumupForm::SumupChekupRec 33:\r\n  FoundMediRec=-1 "
                              "stSumMediRec.asMediRecNo=XX-0001-0001\r\n"));
}

TEST_F(Sumup, NothingElseInTheWindowStartsWhileARunCounts)
{
    Start();
    AddSmallFixture();
    ExpectAmbiguity();
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    bool tried = false;
    bool enabledDuring = true;
    // Runs only at the first ProcessMessages of the run, and tries every way of acting in the
    // window while the run counts.
    program.Script().OnProcessMessages = [&] {
        if (tried)
            return;
        tried = true;
        TSumupForm& f = *SumupForm;
        // True if any of the three buttons is still enabled during the run; the test expects none
        // to be.
        enabledDuring = f.SumupButton->isEnabled() || f.OpenButton->isEnabled() || f.CloseButton->isEnabled();
        QTest::mouseClick(f.SumupButton, Qt::LeftButton);
        QTest::mouseClick(f.OpenButton, Qt::LeftButton);
        QTest::keyClick(f.ComboBoxSchoolName, Qt::Key_Escape);
        f.close(); // the title bar's close box
    };
    int resultAfterRun = -1;
    InWindow([&] {
        ClickSumup();
        // Still mrNone after the run, so neither Escape nor close() closed the window mid-run.
        resultAfterRun = SumupForm->ModalResult();
        EXPECT_TRUE(SumupForm->SumupButton->isEnabled());
        EXPECT_TRUE(SumupForm->OpenButton->isEnabled());
        EXPECT_TRUE(SumupForm->CloseButton->isEnabled());
        // After the run, the buttons are enabled again and the focus is back on Sum up.
        EXPECT_EQ(SumupForm->focusWidget(), SumupForm->SumupButton);
    });
    EXPECT_TRUE(tried);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(resultAfterRun, mrNone);
    // The run still wrote its full totals despite the attempts.
    EXPECT_EQ(SumCsv().count("\r\n"), 7);
}

// Ten check-ups of one karte; the sixth, by date, is of "XX-0001-0001", which finds
// "XX-0001-00010" too when `ambiguous`.
static void AddTenCheckups(bool ambiguous)
{
    // The karte of all ten check-ups, or of nine when the sixth goes to the ambiguous karte; it
    // has no examinee.
    AddKarte("XX-0002-0001", "");
    if (ambiguous) {
        AddKarte("XX-0001-0001", "");
        AddKarte("XX-0001-00010", "");
    }
    for (int day = 1; day <= 10; ++day)
        AddCheckupOf(
            Checkup(ambiguous && day == 6 ? "XX-0001-0001" : "XX-0002-0001", EncodeDate(2015, 1, day)));
}

TEST_F(Sumup, TheProgressIsShownAsTimePassesAndAlwaysForTheLastCheckup)
{
    Start();
    AddTenCheckups(false);
    struct Case
    {
        qint64 step; // milliseconds between two check-ups
        QList<int> shown;
    };
    // With 0 ms, only the first and the last check-up are shown. At 10 ms, every fourth is shown,
    // 40 ms after the previous update. At 40 ms, each one is shown. The last, 9/10, is shown in
    // every case.
    const Case cases[] = {
        {0, {0, 9}},
        {10, {0, 4, 8, 9}},
        {40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        program.Script().SetTicksStep(c.step);
        program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
        QStringList progress;
        program.Script().OnProcessMessages = [&] { progress << SumupForm->SumupStatusBar->SimpleText(); };
        InWindow([&] {
            ClickSumup();
            EXPECT_EQ(SumupForm->SumupStatusBar->SimpleText(), "集計完了。");
        });
        // Cleared so that the hook stops referring to this case's list.
        program.Script().OnProcessMessages = nullptr;
        QStringList expected;
        for (int i : c.shown)
            expected << "集計中... " + QString::number(i) + "/10";
        EXPECT_EQ(progress, expected) << "step " << c.step;
        // A header plus two rows for each of the ten check-ups.
        EXPECT_EQ(SumCsv().count("\r\n"), 1 + 2 * 10) << "step " << c.step;
    }
}

TEST_F(Sumup, ABoxForACheckupShowsThatCheckupsFigureWhenNoTimeHasPassed)
{
    Start();
    // The sixth check-up is on the ambiguous karte, so its error box comes during the run.
    AddTenCheckups(true);
    // As the previous test shows, with no time passing only 0/10 and 9/10 would be shown
    // otherwise.
    program.Script().SetTicksStep(0);
    ExpectAmbiguity();
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    QStringList atBoxes;
    program.Script().OnBox = [&] { atBoxes << SumupForm->SumupStatusBar->SimpleText(); };
    InWindow([&] { ClickSumup(); });
    program.Script().OnBox = nullptr;
    // The status shows 5/10, the sixth check-up's figure, when its box appears; the
    // missing-spreadsheet box comes after the run completes.
    EXPECT_EQ(atBoxes, QStringList({"集計中... 5/10", "集計完了。"}));
}

TEST_F(Sumup, FieldsWithCommasQuotesOrLineBreaksAreWrittenInQuotes)
{
    Start();
    // Names holding a comma, double quotes and a line break.
    ASSERT_EQ(AddPatient(Examinee("1", "O'Neil, Jr.", "Ann \"Annie\"\nMarie", 1, 0, EncodeDate(2008, 4, 1))),
              1);
    AddKarte("XX-0001,0001", "1");
    AddCheckupOf(Checkup("XX-0001,0001", EncodeDate(2015, 1, 10), 6));
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    InWindow([&] {
        TypeSchoolName("巡回\"東\",西");
        ClickSumup();
    });
    // Quoted fields have their inner quotes doubled. "O'Neil, Jr." is quoted for its comma, not
    // its apostrophe, and "XX-0001,0001" is quoted for its comma.
    const QString fields =
        ",\"巡回\"\"東\"\",西\",\"Ann \"\"Annie\"\"\nMarie\",\"O'Neil, Jr.\",Female,7,2015,1,10,"
        "\"XX-0001,0001\",0,0,0,0,";
    // DataFileBytes turns the name's line break into CR LF here too, so the break inside the
    // quotes is expected as CR LF.
    EXPECT_EQ(SumCsv(),
              DataFileBytes(ToothTypeHeader + ("PermanentTeeth" + fields + "32,0,0,0,0,0,0,0,0,0,0\n") +
                            ("MilkTeeth" + fields + "20,0,0,0,0,0,0,0,0,0,0\n")));
}

// A name another Windows program stored with CR LF is written with one CR LF, not CR CR LF.
TEST_F(Sumup, ALineBreakStoredAsCrLfIsWrittenAsOneCrLf)
{
    Start();
    ASSERT_EQ(AddPatient(Examinee("1", "Yamada", "Ann\r\nMarie", 1, 0, EncodeDate(2008, 4, 1))), 1);
    AddKarte("XX-0001-0001", "1");
    AddCheckupOf(Checkup("XX-0001-0001", EncodeDate(2015, 1, 10), 6));
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    InWindow([&] { ClickSumup(); });
    const QByteArray csv = SumCsv();
    EXPECT_TRUE(csv.contains(",\"Ann\r\nMarie\",Yamada,Female,")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("\r\r")) << csv.toStdString();
    // The header, the two rows, and the name's break in each row.
    EXPECT_EQ(csv.count("\r\n"), 1 + 2 * 2);
}

TEST_F(Sumup, AKarteNumberWithAQuoteIsCountedLikeAnyOther)
{
    Start();
    AddKarte("XX'0001-0001", "");
    AddCheckupOf(Checkup("XX'0001-0001", EncodeDate(2015, 1, 10), 6));
    program.Script().Expect(BoxKind::ErrorNoSound, MissingXlsText("Kvr2.xls"));
    InWindow([&] { ClickSumup(); });
    // The karte number with an apostrophe is written unquoted, with the same counts as any other
    // karte.
    EXPECT_EQ(SumCsv(),
              DataFileBytes(QString(ToothTypeHeader) +
                            "PermanentTeeth,,,,,116,2015,1,10,XX'0001-0001,0,0,0,0,32,0,0,0,0,0,0,0,0,0,0\n"
                            "MilkTeeth,,,,,116,2015,1,10,XX'0001-0001,0,0,0,0,20,0,0,0,0,0,0,0,0,0,0\n"));
}

// The sum-up reads the kartes once and answers each check-up's lookup itself: it must
// find what the data store's search finds, in the same order, wildcards and letter case
// included.
TEST_F(Sumup, TheKarteLookupFindsWhatTheDataStoreFinds)
{
    Start();
    ASSERT_EQ(AddPatient(Examinee("1", "山田", "太郎", 0, 0, EncodeDate(2005, 1, 1))), 1);
    // Karte numbers that a search could confuse: prefixes and longer numbers, another letter case,
    // and % and _ as real characters. Only XAB-1 gets an examinee.
    for (const char* no : {"AB-1", "XAB-1", "AB-10", "ab-1", "A%B", "A_B", "AxB", "Q'1", "AB-1AB-1"})
        AddKarte(no, QString(no).startsWith('X') ? "1" : "");
    // A deleted karte and, below, one without a questionnaire, so both searches are compared on
    // them too.
    AddKarte("AB-11", "1");
    ASSERT_EQ(DelMedicalRecord("AB-11"), 1);
    AddKarte("AB-12", "1");
    program.Database().Exec("DELETE FROM PSTable WHERE KarteCode = (SELECT Code FROM KarteTable WHERE "
                            "KarteNo = 'AB-12');");

    stMedicalRec filter;
    // Dates that cover every karte's date.
    filter.tDate = EncodeDate(1900, 1, 1);
    const TDateTime end = EncodeDate(3000, 12, 31);
    stPatientRec none;
    none.iSex = -1;
    const auto read = [](const std::function<int(stMedicalRec*, stPatientRec*, stExcursusRec*, int)>& get,
                         int n) {
        // At least one element, so that data() points at storage even when nothing is found.
        std::vector<stMedicalRec> kartes(size_t(std::max(n, 1)));
        std::vector<stPatientRec> people(kartes.size());
        std::vector<stExcursusRec> answers(kartes.size());
        QStringList rows;
        const int r = get(kartes.data(), people.data(), answers.data(), n);
        for (int i = 0; i < r; ++i)
            rows << kartes[size_t(i)].asMediRecNo + "|" + people[size_t(i)].asName0 + "|" +
                        QString::number(answers[size_t(i)].iKarteCode);
        return rows;
    };

    TSumupKarteLookup lookup;
    for (const char* wanted :
         {"AB-1", "B-1", "ab", "A%B", "A_B", "%", "_", "x", "Q'1", "AB-11", "AB-12", "Z", ""}) {
        filter.asMediRecNo = wanted;
        // The data store's own search gives the expected count and rows.
        const int expected = SearchMedicalRecord(filter, end, none);
        const QStringList expectedRows = read(GetMedicalRecords, expected);
        const int found = lookup.Search(filter, end, none);
        EXPECT_EQ(found, expected) << wanted;
        // The generic lambda passes the same three arrays and count to lookup.Get.
        EXPECT_EQ(read([&](auto... a) { return lookup.Get(a...); }, found), expectedRows) << wanted;
    }
}
