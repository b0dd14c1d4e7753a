// The karte sheets: the dialog the karte editor's print button opens, sheet A (header,
// questionnaire, notes) and sheet B (a line per check-up with its chart, diet rows and,
// on the last, the treatments), written byte for byte as the main documents read them.
#include "app/FormMainMenu.h"
#include "records/MedicalRecordSearchUnit.h"
#include "records/PrintMedicalRecordUnit.h"
#include "tests/records/KarteDataFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <utility>

using namespace widgets;

namespace {

// The CP932 bytes of the Japanese words in the fixture; everything else is ASCII.
const std::pair<const char*, const char*> Cp932Words[] = {
    {"山田", "\x8e\x52\x93\x63"},
    {"花子", "\x89\xd4\x8e\x71"},
    {"佐藤", "\x8d\xb2\x93\xa1"},
    {"一郎", "\x88\xea\x98\x59"},
    {"東小学校", "\x93\x8c\x8f\xac\x8a\x77\x8d\x5a"},
    {"飴", "\x88\xb9"},
    {"毎日", "\x96\x88\x93\xfa"},
    {"初診", "\x8f\x89\x90\x66"},
    {"－", "\x81\x7c"},
    {"セ", "\x83\x5a"},
    {"×", "\x81\x7e"},
    {"△", "\x81\xa2"},
};

// A text as a Windows program writes it: CP932, every line break CR LF.
QByteArray Windows(const QString& text)
{
    // Turns readable text into the expected file bytes. At each position the table's words are
    // tried in order, and the first match is written as its CP932 bytes; any other character must
    // be ASCII.
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        bool matched = false;
        for (const auto& [word, cp932] : Cp932Words) {
            const QString w = QString::fromUtf8(word);
            if (text.mid(i, w.size()) == w) {
                bytes += cp932;
                i += w.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        const QChar c = text[i++];
        EXPECT_LT(c.unicode(), 0x80) << "no CP932 bytes given for " << QString(c).toStdString();
        // Each \n becomes CR LF, so expectations are written with \n alone: "a\nb" gives the four
        // bytes a, CR, LF, b.
        bytes += c == '\n' ? QByteArray("\r\n") : QByteArray(1, char(c.unicode()));
    }
    return bytes;
}

// The photo folder as sheet A writes it: the program folder and "Images", backslashes doubled.
QString PhotoFolder()
{
    // Each slash of the program folder becomes two backslash characters, and so does the separator
    // before Images. A folder /opt/kvr gives Z:\\opt\\kvr\\Images.
    return "Z:" + QCoreApplication::applicationDirPath().replace('/', "\\\\") + "\\\\Images";
}

// 52 tooth fields, empty but for the given columns (0-based, sheet B's order).
QString Teeth(std::initializer_list<std::pair<int, const char*>> shown)
{
    // Sheet B's 52 tooth columns as one text: Teeth({{0, "C1"}}) is C1 followed by 51 commas.
    QStringList teeth(52, "");
    for (const auto& [col, symbol] : shown)
        teeth[col] = QString::fromUtf8(symbol);
    return teeth.join(",");
}

// A data file's records as a spreadsheet reads them: a field in double quotes may hold
// commas, line breaks and doubled quotes; text after its closing quote joins the field.
QList<QByteArrayList> Records(const QByteArray& file)
{
    QList<QByteArrayList> records;
    QByteArrayList record;
    QByteArray field;
    bool quoted = false;
    // Reads byte by byte, with one flag telling whether the current field is inside quotes.
    for (qsizetype i = 0; i < file.size(); ++i) {
        const char c = file[i];
        // Inside quotes, a doubled quote gives one quote character and a single quote ends the
        // quoting, so "a""b" reads as a"b. Commas and line breaks there stay in the field.
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < file.size() && file[i + 1] == '"')
                field += file[++i];
            else
                quoted = false;
        } else if (c == '"' && field.isEmpty()) {
            // A quote opens quoting only at the start of a field; one further in is kept as text.
            // Text after a closing quote joins the same field, so "a"b reads as ab.
            quoted = true;
        } else if (c == ',') {
            record << field;
            field.clear();
        } else if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Only records closed by CR LF are returned; text after the last CR LF is dropped.
    return records;
}

// The field of `record` under the header `column`.
QByteArray Field(const QList<QByteArrayList>& records, int record, const char* column)
{
    // Row 0 is the header. value() falls back to marker texts for a missing column, record or
    // field, so a failed lookup shows in the EXPECT message instead of stopping the run.
    const qsizetype col = records.value(0).indexOf(column);
    return col < 0 ? "(no column)" : records.value(record).value(col, "(no field)");
}

} // namespace

// Fixture for the two sheets. east and west hold the school ids AddKarteWithRows gets, and its
// check-up rows use them.
class KarteSheets : public KarteData
{
protected:
    // One examinee's karte with a questionnaire, two notes, three check-ups with diet
    // rows on two of them, and two treatments.
    void AddKarteWithRows()
    {
        east = AddSchool("東小学校");
        west = AddSchool("West School");
        WritePhoto("p101.bmp");
        AddExaminee("101", "山田", "花子", "ヤマダ", "ハナコ", "2005/04/02", 1, east, "p101.bmp");
        // On sheet A, ticked answers come out as X and the others as "-". asQ41Memo "2" is written
        // as Twice a day.
        stExcursusRec answers;
        answers.bAIDS = true;
        answers.bTuberculosis = true;
        answers.asTuberculosisMemo = "TB memo";
        answers.bHepatitisC = true;
        answers.bQ1Anemia = true;
        answers.bQ1Bleeding = true;
        answers.bQ2Injection = true;
        answers.bQ2Others = true;
        answers.asQ2OthersMemo = "pollen";
        answers.bQ3 = true;
        answers.asQ41Memo = "2";
        answers.asQ43Memo = "night";
        // The last argument 1 goes with the Next1 entry of the ini file, which the comma test
        // changes to change the Next column.
        AddKarte("XX-0001-0001", "2015/04/01", "101", answers, 1);

        // Members 7 and 8 are the names on the notes and treatments. Each is written as family
        // name, comma, blank, personal name.
        AddMember("7", "佐藤", "一郎");
        AddMember("8", "Smith", "John");
        AddNoteRow("XX-0001-0001", "2015/04/02", "初診", "7");
        AddNoteRow("XX-0001-0001", "2015/05/01", "recheck", "8");
        AddTreatmentRow("XX-0001-0001", "2015/05/03", "sealant", "8");
        AddTreatmentRow("XX-0001-0001", "2015/06/01", "fluoride", "7");

        const int candy = AddFood("飴");
        const int juice = AddFood("juice");
        const int daily = AddFrequency("毎日", 1);
        const int weekly = AddFrequency("weekly", 2);
        // The lambda sets tooth codes. On sheet B, code 1 on iRTE shows C1 in column 0 (URE), and
        // code 12 on iLB8 shows △ in column 51 (BL8).
        const int first = AddCheckupRow("XX-0001-0001", "2013/05/01", east, [](stCheckupRecord& c) {
            c.iRTE = 1;
            c.iLT1 = 6;
            c.iRB8 = 8;
            c.iLBE = 11;
            c.iLB8 = 12;
        });
        // Diet rows come out in the order they were added: candy, then juice.
        AddDietRow(first, candy, daily);
        AddDietRow(first, juice, weekly);
        AddCheckupRow("XX-0001-0001", "2014/05/01", west, [](stCheckupRecord& c) {
            c.iRTA = 7;
            c.iRT1 = 10;
        });
        const int last =
            AddCheckupRow("XX-0001-0001", "2015/05/01", east, [](stCheckupRecord& c) { c.iLB1 = 25; });
        AddDietRow(last, candy, 99); // a frequency no longer listed
    }

    // The karte editor's print button, the sheets chosen in the dialog, then Print.
    void PrintSheets(bool a, bool b)
    {
        // The handler is registered before the click, because the dialog runs modally inside it.
        // Tick toggles a box: the left one chooses sheet A, the right one sheet B.
        Script().OnModal(*PrintMedicalRecordForm, [=] {
            if (a)
                Tick(PrintMedicalRecordForm->LeftCheckBox);
            if (b)
                Tick(PrintMedicalRecordForm->RightCheckBox);
            Click(PrintMedicalRecordForm->PrintButton);
        });
        Click(Form().PrintButton);
    }

    int east = 0;
    int west = 0;
};

TEST_F(KarteSheets, SheetAHoldsTheHeaderTheQuestionnaireAndTheNotes)
{
    AddKarteWithRows();
    const QString document = PlaceMainDocument("DocA");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        PrintSheets(true, false);
    });
    EXPECT_EQ(Script().Documents(), QStringList({document}));
    // Sheet A is one record. The photo field carries quote characters inside its own quotes. Notes
    // are joined by line breaks in date order, with dates, texts and names each in one field.
    const QString expected =
        "MediRecNo,MediRecDate,PatientNo,FamilyName,PersonalName,BirthDate,Sex,PhotoImage,AIDS,Tuberclulosis,"
        "TuberclulosisCmnt,BloodInfection,BloodInfectionCmnt,HepatitisB,HepatitisC,ArialInfection,"
        "ArialInfectionCmnt,OtherInfection,OtherInfectionCmnt,NoAbnormality,Anemia,Swollen,Bleeding,Fever,"
        "NotExtracted,NoAllergy,AfterInjection,AfterMedicine,OtherAllergy,OtherAllergyCmnt,HaveInterest,"
        "NoInterest,BrushingFreq,BrushingFreqCmnt,Next,NoteDate,NoteDescript,NoteName\n"
        R"(XX-0001-0001,"2015/04/01",101,山田,花子,"2005/04/02",Female,"")" +
        PhotoFolder() +
        R"(\\p101.bmp"",X,X,"TB memo","-","","-",X,"-","","-","",)"
        R"("-",X,"-",X,"-","-","-",X,"-",X,"pollen",X,"-","Twice a day","night",by local dentist,)"
        "\"2015/04/02\n2015/05/01\",\"初診\nrecheck\",\"佐藤, 一郎\nSmith, John\"\n";
    EXPECT_EQ(CurrentFolderFile("MediRecA.txt"), Windows(expected));
}

TEST_F(KarteSheets, SheetAOfAKarteWithoutExamineeNamesNoPhotoAfterOneWithAPhoto)
{
    AddKarteWithRows();
    PlaceMainDocument("DocA");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        // The editor first shows a karte with a photo; then a new karte with no examinee is added
        // and found.
        ASSERT_EQ(Form().PhotoLabel->Caption(), "p101.bmp");
        NewKarteDated("20150402");
        Click(Form().AddButton);
        FindThroughSearch("XX-0001-0002");
        PrintSheets(true, false);
    });
    const QByteArray sheet = CurrentFolderFile("MediRecA.txt");
    // The new karte's line has empty names and a photo field of only the folder and its doubled
    // backslash, so the earlier photo name is not carried over.
    EXPECT_TRUE(sheet.contains("\r\nXX-0001-0002,\"2015/04/02\",,,,\"\",,\"\"" + PhotoFolder().toLatin1() +
                               "\\\\\"\","))
        << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("p101")) << sheet.toStdString();
}

TEST_F(KarteSheets, SheetBHasALinePerCheckupWithItsChartDietRowsAndTheTreatmentsLast)
{
    AddKarteWithRows();
    const QString document = PlaceMainDocument("DocB");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        PrintSheets(false, true);
    });
    EXPECT_EQ(Script().Documents(), QStringList({document}));
    // There is one line per check-up in date order. Every line repeats the karte date, patient
    // number and names. Each line has its own diet fields, and the treatment fields are empty on
    // all lines but the last.
    const QString expected =
        "MediRecNo,MediRecDate,PatientNo,FamilyName,PersonalName,CheckupDate,SchoolName,URE,URD,URC,URB,URA,"
        "ULA,ULB,ULC,ULD,ULE,BRE,BRD,BRC,BRB,BRA,BLA,BLB,BLC,BLD,BLE,UR8,UR7,UR6,UR5,UR4,UR3,UR2,UR1,UL1,UL2,"
        "UL3,UL4,UL5,UL6,UL7,UL8,BR8,BR7,BR6,BR5,BR4,BR3,BR2,BR1,BL1,BL2,BL3,BL4,BL5,BL6,BL7,BL8,FoodType,"
        "EatingFreq,TreatDate,TreatDescript,TreatDentist\n"
        // The karte number on the first line only.
        R"(XX-0001-0001,"2015/04/01",101,山田,花子,"2013/05/01","東小学校",)" +
        Teeth({{0, "C1"}, {19, "×"}, {28, "－"}, {36, "セ"}, {51, "△"}}) +
        ",\"飴\njuice\",\"毎日\nweekly\",\"\",\"\",\"\"\n"
        R"(,"2015/04/01",101,山田,花子,"2014/05/01","West School",)" +
        Teeth({{4, "CR"}, {27, "  "}}) +
        R"(,"","","","","")"
        "\n"
        // The treatments on the last line; a frequency missing from the list has no name.
        R"(,"2015/04/01",101,山田,花子,"2015/05/01","東小学校",)" +
        Teeth({{44, "??"}}) +
        ",\"飴\",\"\",\"2015/05/03\n2015/06/01\",\"sealant\nfluoride\",\"Smith, John\n佐藤, 一郎\"\n";
    EXPECT_EQ(CurrentFolderFile("MediRecB.txt"), Windows(expected));
}

// A note another Windows program stored with CR LF is written with one CR LF, not CR CR LF,
// which the word processor reads as a blank line more.
TEST_F(KarteSheets, ALineBreakStoredAsCrLfIsWrittenAsOneCrLf)
{
    // A karte with no examinee.
    AddKarte("XX-0001-0001", "2015/04/01", "", {}, 1);
    AddMember("8", "Smith", "John");
    // The note's own text holds CR LF.
    AddNoteRow("XX-0001-0001", "2015/04/02", "upper\r\nlower", "8");
    PlaceMainDocument("DocA");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        PrintSheets(true, false);
    });
    const QByteArray sheet = CurrentFolderFile("MediRecA.txt");
    // The parsed field keeps the single CR LF inside its quotes.
    EXPECT_EQ(Field(Records(sheet), 1, "NoteDescript"), "upper\r\nlower") << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("\r\r")) << sheet.toStdString();
}

TEST_F(KarteSheets, TextsWithCommasQuotesOrLineBreaksKeepToTheirColumns)
{
    // A school name with quotes and a photo name with a comma; the texts below put commas and
    // quotes into each kind of field.
    const int school = AddSchool("North \"Main\" School");
    WritePhoto("p,101.bmp");
    AddExaminee("101", "Smith, Jr", "Ann", "sumisu", "an", "2005/04/02", 1, school, "p,101.bmp");
    AddKarte("XX-0001-0001", "2015/04/01", "101", {}, 1);
    AddMember("8", "Smith", "John");
    AddNoteRow("XX-0001-0001", "2015/04/02", "said \"ouch\"", "8");
    AddTreatmentRow("XX-0001-0001", "2015/05/03", "sealant, upper", "8");
    AddCheckupRow("XX-0001-0001", "2015/05/01", school);
    // The Next column takes this ini entry, here with a comma in it.
    MainMenuForm->IniFile->WriteString("Next", "Next1", "by local dentist, later");
    PlaceMainDocument("DocA");
    PlaceMainDocument("DocB");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        // The text is typed on the screen and not stored, so the sheet is built from what the
        // editor shows.
        TypeInto(Form().TuberculosisEdit, "old\", \"injected");
        PrintSheets(true, true);
    });

    const QByteArray fileA = CurrentFolderFile("MediRecA.txt");
    const QList<QByteArrayList> a = Records(fileA);
    ASSERT_EQ(a.size(), 2) << fileA.toStdString();
    // The header and the record both have 38 fields, so no comma or line break inside a field
    // split it.
    EXPECT_EQ(a[0].size(), 38);
    EXPECT_EQ(a[1].size(), 38) << fileA.toStdString();
    EXPECT_EQ(Field(a, 1, "FamilyName"), "Smith, Jr");
    EXPECT_EQ(Field(a, 1, "PersonalName"), "Ann");
    // The photo field's text itself begins and ends with a quote character.
    EXPECT_EQ(Field(a, 1, "PhotoImage"), "\"" + PhotoFolder().toLatin1() + "\\\\p,101.bmp\"");
    EXPECT_EQ(Field(a, 1, "TuberclulosisCmnt"), "old\", \"injected");
    EXPECT_EQ(Field(a, 1, "Next"), "by local dentist, later");
    EXPECT_EQ(Field(a, 1, "NoteDescript"), "said \"ouch\"");
    EXPECT_EQ(Field(a, 1, "NoteName"), "Smith, John");
    // The quotes doubled inside their field, a bare field quoted only for its comma.
    EXPECT_TRUE(
        fileA.contains("\r\nXX-0001-0001,\"2015/04/01\",101,\"Smith, Jr\",Ann,\"2005/04/02\",Female,"))
        << fileA.toStdString();
    // The typed quotes appear doubled in the file.
    EXPECT_TRUE(fileA.contains(",\"old\"\", \"\"injected\","));

    const QByteArray fileB = CurrentFolderFile("MediRecB.txt");
    const QList<QByteArrayList> b = Records(fileB);
    ASSERT_EQ(b.size(), 2) << fileB.toStdString();
    // Sheet B has 64 columns on both its header and its line.
    EXPECT_EQ(b[0].size(), 64);
    EXPECT_EQ(b[1].size(), 64) << fileB.toStdString();
    EXPECT_EQ(Field(b, 1, "FamilyName"), "Smith, Jr");
    EXPECT_EQ(Field(b, 1, "SchoolName"), "North \"Main\" School");
    EXPECT_EQ(Field(b, 1, "TreatDescript"), "sealant, upper");
    EXPECT_EQ(Field(b, 1, "TreatDentist"), "Smith, John");
}

TEST_F(KarteSheets, PrintIsOfferedOnlyWithASheetChosenAndTheChoiceIsKept)
{
    AddKarteWithRows();
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        TPrintMedicalRecordForm& p = *PrintMedicalRecordForm;
        Script().OnModal(p, [&] {
            // Print is disabled until a sheet is ticked, and again when the only tick is taken
            // off; the printer setup button stays hidden.
            EXPECT_FALSE(Enabled(p.PrintButton));
            EXPECT_FALSE(Visible(p.PrinterSetupButton));
            Tick(p.RightCheckBox);
            EXPECT_TRUE(Enabled(p.PrintButton));
            Tick(p.RightCheckBox);
            EXPECT_FALSE(Enabled(p.PrintButton));
            Tick(p.LeftCheckBox);
            // Escape closes the dialog, yet the tick on sheet A is still there at the next
            // opening.
            QTest::keyClick(&p, Qt::Key_Escape);
        });
        Click(Form().PrintButton);
        Script().OnModal(p, [&] {
            EXPECT_TRUE(p.LeftCheckBox->Checked());
            EXPECT_FALSE(p.RightCheckBox->Checked());
            EXPECT_TRUE(Enabled(p.PrintButton));
            Click(p.CloseButton);
        });
        Click(Form().PrintButton);
    });
    // Closing without printing writes and opens nothing.
    EXPECT_TRUE(Script().Documents().isEmpty());
    EXPECT_TRUE(CurrentFolderFile("MediRecA.txt").isEmpty());
}

TEST_F(KarteSheets, BothSheetsAreWrittenAndOpenedAFirstEvenWhenADocumentIsMissing)
{
    AddKarteWithRows();
    const QString documentB = PlaceMainDocument("DocB");
    Show([&] {
        // DocA is made missing after the window is up, and its box plays no sound.
        const QString missingA = MissingMainDocument("DocA");
        FindThroughSearch("XX-0001-0001");
        Script().Expect(BoxKind::ErrorNoSound,
                        "差し込み印刷のメイン文書がありません。\n  \"" + missingA + "\"");
        PrintSheets(true, true);
        // The dialog is closed after printing even though a document was missing.
        EXPECT_FALSE(PrintMedicalRecordForm->isVisible());
    });
    EXPECT_TRUE(Script().Sounds().empty());
    // Only DocB is opened, while both data files are written.
    EXPECT_EQ(Script().Documents(), QStringList({documentB}));
    EXPECT_TRUE(CurrentFolderFile("MediRecA.txt").startsWith("MediRecNo,MediRecDate,"));
    EXPECT_TRUE(CurrentFolderFile("MediRecB.txt").startsWith("MediRecNo,MediRecDate,"));
}

TEST_F(KarteSheets, ASheetThatCannotBeWrittenIsReportedAndItsDocumentNotOpened)
{
    AddKarteWithRows();
    PlaceMainDocument("DocA");
    const QString documentB = PlaceMainDocument("DocB");
    // A folder with sheet A's file name blocks that one file; sheet B is still written and its
    // document opened.
    ASSERT_TRUE(QDir(CurrentFolder()).mkdir("MediRecA.txt"));
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        Script().Expect(
            BoxKind::Error,
            "印刷用データ・ファイルを開くことができません。\nMediRecA.txt\n同じ名前のフォルダーがあります。");
        PrintSheets(true, true);
    });
    EXPECT_EQ(Script().Documents(), QStringList({documentB}));
}

TEST_F(KarteSheets, ASheetTheDiskCannotHoldIsReportedAndLeavesThePreviousOne)
{
    AddKarteWithRows();
    PlaceMainDocument("DocA");
    PlaceMainDocument("DocB");
    // Sheet A has a previous file on the full disk; sheet B has none.
    const auto disk = FullCurrentFolder("MediRecA.txt", "previous sheet\r\n");
    if (!disk->Mounted())
        GTEST_SKIP() << disk->Why().toStdString();
    const QString why = "ディスクがいっぱいです。";
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        // Sheet A's box is expected first, then sheet B's.
        Script().Expect(BoxKind::Error, "印刷用データ・ファイルに書き込むことができません。\nMediRecA.txt\n" +
                                            why + "\n前回のファイルは，そのまま残っています。");
        // Sheet B has no file before: nothing to keep.
        Script().Expect(BoxKind::Error,
                        "印刷用データ・ファイルに書き込むことができません。\nMediRecB.txt\n" + why);
        PrintSheets(true, true);
    });
    // Neither document is opened, since neither sheet could be written.
    EXPECT_TRUE(Script().Documents().isEmpty());
    EXPECT_EQ(CurrentFolderFile("MediRecA.txt"), "previous sheet\r\n");
    // entryList sorts by name; only the filler and sheet A's previous file remain.
    EXPECT_EQ(QDir(CurrentFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({SmallDisk::FillerName(), "MediRecA.txt"}))
        << "nothing of the two runs is left beside";
}

TEST_F(KarteSheets, ACheckupWithMoreThan20DietRowsListsTheFirst20)
{
    const int school = AddSchool("West School");
    AddKarte("XX-0003-0001", "2015/04/01");
    // 25 foods and 25 diet rows on one check-up, more than the 20 rows sheet B lists.
    for (int i = 1; i <= 25; ++i)
        AddFood(QString("food%1").arg(i));
    AddFrequency("weekly", 1);
    const int crowded = AddCheckupRow("XX-0003-0001", "2014/05/01", school);
    for (int i = 1; i <= 25; ++i)
        AddDietRow(crowded, i, 1);
    AddCheckupRow("XX-0003-0001", "2015/05/01", school);
    PlaceMainDocument("DocB");
    Show([&] {
        FindThroughSearch("XX-0003-0001");
        // The warning counts all 25 rows and plays the asterisk sound.
        Script().Expect(BoxKind::Warning, "食事調査行数が25あります。\n20を越える行は表示できません。");
        PrintSheets(false, true);
    });
    EXPECT_EQ(Script().Sounds().back(), Sound::Asterisk);
    QStringList foods;
    for (int i = 1; i <= 20; ++i)
        foods << QString("food%1").arg(i);
    const QByteArray sheet = CurrentFolderFile("MediRecB.txt");
    // The first 20 foods in order, joined by CR LF in one field, followed by 20 frequencies in the
    // next field.
    EXPECT_TRUE(sheet.contains(",\"" + foods.join("\r\n").toLatin1() + "\",\"" +
                               QStringList(20, "weekly").join("\r\n").toLatin1() + "\","))
        << sheet.toStdString();
}

TEST_F(KarteSheets, AFailedDietSearchLeavesThoseFieldsEmptyAndTheOtherLinesWhole)
{
    AddKarteWithRows();
    PlaceMainDocument("DocB");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        // The table is dropped after the karte is found, so only the print's diet searches fail.
        program.Database().Exec("DROP TABLE DietInquiryTable;");
        // One box per check-up line; this karte has three.
        for (int i = 0; i < 3; ++i)
            Script().Expect(BoxKind::Error, "食事調査テーブルを検索できませんでした。(-1)" +
                                                EngineSaidNote("no such table: DietInquiryTable"));
        PrintSheets(false, true);
    });
    const QByteArray sheet = CurrentFolderFile("MediRecB.txt");
    // The first check-up keeps its chart, but its diet fields are empty.
    EXPECT_TRUE(sheet.contains(Windows(R"("2013/05/01","東小学校",)" +
                                       Teeth({{0, "C1"}, {19, "×"}, {28, "－"}, {36, "セ"}, {51, "△"}}) +
                                       R"(,"","","","","")"
                                       "\n")));
    // The last line still holds its treatments.
    EXPECT_TRUE(sheet.endsWith(Windows(Teeth({{44, "??"}}) +
                                       ",\"\",\"\",\"2015/05/03\n2015/06/01\",\"sealant\nfluoride\","
                                       "\"Smith, John\n佐藤, 一郎\"\n")));
}

// A refused search's box says why the data store refused it, not its code alone.
TEST_F(KarteSheets, ADietSearchTheDataStoreRefusesSaysWhy)
{
    AddKarteWithRows();
    PlaceMainDocument("DocB");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        const auto held = program.HoldFromReads();
        // The test goes on only if the hold was taken.
        ASSERT_TRUE(held->Held());
        for (int i = 0; i < 3; ++i)
            Script().Expect(BoxKind::Error, "食事調査テーブルを検索できませんでした。(-1)" + LockedNote);
        PrintSheets(false, true);
    });
    EXPECT_TRUE(CurrentFolderFile("MediRecB.txt")
                    .contains(Windows(R"(,"","","","","")"
                                      "\n")));
}

// ---------------------------------------------------------------------------------------------
// The lines without the window

TEST_F(KarteSheets, AnEmptyEditorGivesSheetAOneLineOfEmptyFields)
{
    Show([&] {
        // SheetALine builds sheet A's line from the editor and the given photo folder. With folder
        // F and no photo, the field is ""F\\"". In an empty editor, NoInterest is the only X.
        EXPECT_EQ(SheetALine(Form(), "F"),
                  R"(,"",,,,"",,""F\\"",)"
                  R"("-","-","","-","","-","-","-","","-","","-","-","-","-","-","-","-","-","-","-","",)"
                  R"("-",X,"","",,"","","")"
                  "\n");
    });
}

TEST(KarteSheetPhoto, TheFolderHasItsBackslashesDoubled)
{
    // Each backslash of both folder and subfolder is doubled; a relative ..\pics is kept as
    // written, not resolved.
    EXPECT_EQ(PhotoFolderText("C:\\P\\", "Images"), "C:\\\\P\\\\Images");
    EXPECT_EQ(PhotoFolderText("Z:\\opt\\kvr\\", "..\\pics"), "Z:\\\\opt\\\\kvr\\\\..\\\\pics");
}

TEST_F(KarteSheets, LongNotesAndPhotoNamesAreWrittenWhole)
{
    AddKarte("XX-0004-0001", "2015/04/01");
    AddMember("7", "佐藤", "一郎");
    // A 60000-character note must come out whole, as must a 200-character photo name after a
    // 300-character folder.
    const QString longNote(60000, 'n');
    AddNoteRow("XX-0004-0001", "2015/04/02", longNote, "7");
    AddNoteRow("XX-0004-0001", "2015/04/03", "short", "7");
    Show([&] {
        FindThroughSearch("XX-0004-0001");
        const QString photo = QString(200, 'p') + ".bmp";
        // The sheet takes the photo name from the photo label's caption.
        Form().PhotoLabel->SetCaption(photo);
        const QString line = SheetALine(Form(), QString(300, 'f'));
        EXPECT_TRUE(line.contains("\"\"" + QString(300, 'f') + "\\\\" + photo + "\"\""));
        EXPECT_TRUE(line.contains("\"" + longNote + "\nshort\""));
    });
}
