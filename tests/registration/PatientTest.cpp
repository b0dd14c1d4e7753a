// The examinee window: its design, New's number proposal and limit, the input check,
// Add, Replace, Delete with the karte question, the comma filter, the birth-date picker,
// photos, the kept geometry, and the list that never outgrows its records.
#include "app/FormMainMenu.h"
#include "core/data/DMDB.h"
#include "platform/db/Connection.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Paths.h"
#include "records/MedicalRecordUnit.h"
#include "registration/RegistrationList.h"
#include "tests/registration/PatientWindow.h"
#include "tests/support/CorruptPage.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TextFit.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QWindow>

using namespace widgets;

namespace {

class PatientWindow : public PatientWindowTest
{
};

const QStringList headers = {"Patient #", "Personal Name", "Family Name", "Personal Kana", "Family Kana",
                             "Birth",     "Sex",           "School",      "Photo File"};

} // namespace

// Only the design can be checked here, because no Find or New is clicked. The one school added is
// there so the school box has an item to stand at index 0.
TEST_F(PatientWindow, ShowsItsDesignIdleWithAnEmptyList)
{
    AddSchool("North");
    InWindow([&] {
        // CutTexts returns the texts it finds clipped, so an empty string means none of the
        // window's captions or choices is shown cut off at its current size.
        EXPECT_EQ(CutTexts(PatientForm), ""); // every caption and choice shows whole
        EXPECT_EQ(PatientForm->windowTitle(), "受診者登録");
        EXPECT_EQ(PatientForm->size(), QSize(696, 416));
        EXPECT_EQ(PatientForm->PatientInfoGroupBox->title(), "受診者情報:");
        EXPECT_EQ(PatientForm->PhotoImage->size(), QSize(90, 120));
        EXPECT_FALSE(PatientForm->OkButton->isVisible());
        EXPECT_FALSE(PatientForm->CancelButton->isVisible());
        EXPECT_TRUE(PatientForm->CloseButton->isVisible());
        EXPECT_TRUE(PatientForm->PatientNoEdit->isReadOnly());
        EXPECT_FALSE(PatientForm->PatientNoEdit->TabStop());
        EXPECT_TRUE(PatientForm->BirthDateEdit->isReadOnly());
        // Three choices, with the last one blank. The blank choice lets a loaded examinee show no
        // sex instead of falling back on the first entry.
        EXPECT_EQ(PatientForm->SexComboBox->count(), 3);
        EXPECT_EQ(PatientForm->SexComboBox->itemText(2), "");
        EXPECT_EQ(PatientForm->SchoolNameCB->ItemIndex(), 0);

        // An empty list still has two rows: the fixed header row 0 and one blank data row 1.
        // Deleting the last examinee returns to this shape, as a later test shows, and does not
        // drop to one row.
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 2);
        EXPECT_EQ(Row(PatientForm->PatientSG, 0), headers);
        EXPECT_EQ(Row(PatientForm->PatientSG, 1), QStringList(9, QString()));
        // The Sex column starts wider than designed, to hold "Female" (below).
        const int widths[] = {50, 82, 83, 82, 75, 74, 27, 110, 75};
        // The widths are checked column by column. The Sex column is skipped because its starting
        // width is widened to fit "Female" and is tested on its own, so the 27 in the table is
        // only its designed width.
        for (int col = 0; col < 9; ++col) {
            if (col == 6)
                continue;
            EXPECT_EQ(PatientForm->PatientSG->ColWidth(col), widths[col]) << col;
        }

        EXPECT_FALSE(PatientForm->PersonalNameEdit->isEnabled());
        EXPECT_FALSE(PatientForm->PhotoImage->isEnabled());
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
        EXPECT_FALSE(PatientForm->ReplaceButton->isEnabled());
        EXPECT_FALSE(PatientForm->AddArrowLabel->isVisible());
        EXPECT_FALSE(PatientForm->ReplaceArrowLabel->isVisible());
        EXPECT_FALSE(PatientForm->DeleteButton->isEnabled());
        // The count label stays blank until a search, an add or a delete has counted something.
        // Because of this, "0 of 0" appears only after a real count.
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "");
    });
}

TEST_F(PatientWindow, NewProposesTheFirstNumberNoLiveExamineeHoldsAndShowsThePrompt)
{
    AddSchool("North");
    AddExaminee(5, "A", "a");
    AddExaminee(6, "B", "b");
    AddExaminee(7, "C", "c", 0, 0, QString(), true); // only a deleted one holds 7
    // The counter starts on 5, a number a live examinee holds. The proposal therefore walks 5 and
    // 6, both live, and stops at 7, which only a deleted record holds.
    MainMenuForm->IniFile->WriteInteger("Patient", "Number", 5);
    InWindow([&] {
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "7");
        EXPECT_EQ(PatientForm->PhotoImage->PictureWidth(), 90);
        EXPECT_EQ(PatientForm->PhotoImage->PictureHeight(), 120);
        EXPECT_TRUE(PatientForm->PersonalNameEdit->isEnabled());
        EXPECT_TRUE(PatientForm->AddButton->isEnabled());
        EXPECT_TRUE(PatientForm->AddArrowLabel->isVisible());
        EXPECT_FALSE(PatientForm->ReplaceButton->isEnabled());
        // Focus moves to the personal-name field, so the operator can type straight after New.
        EXPECT_EQ(QApplication::focusWidget(), PatientForm->PersonalNameEdit);
        // New alone does not move the counter.
        EXPECT_EQ(Setting("Number"), "5");

        Type(PatientForm->PersonalNameEdit, "Taro");
        Type(PatientForm->FamilyNameEdit, "Yamada");
        // The birth date comes only from the picker, because the field itself is read-only.
        // PickBirth is what fills it here.
        PickBirth("20080401");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
    });
    // Add sets the counter one past the number it stored: 7 stored gives 8 kept.
    EXPECT_EQ(Setting("Number"), "8");
    // Two rows carry number 7: the deleted record stays in the table, and the new live one takes
    // the same number beside it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Patient2Table WHERE PatientNo = 7;"), "2");
}

TEST_F(PatientWindow, NewRefusesOnceTwentyThousandExamineesLive)
{
    // AddExaminees fills the table up to the 20000 limit, so New has nothing left to propose.
    AddExaminees(1, 20000);
    // The expected box is registered before the click that raises it, so the script is ready to
    // answer the box when it appears during the click.
    Script().Expect(BoxKind::Error, "受診者数の上限 20000 を越えます。");
    InWindow([&] {
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "");
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
        EXPECT_FALSE(PatientForm->PersonalNameEdit->isEnabled());
        // With 19999 live ones, a number is proposed.
        Exec("UPDATE Patient2Table SET DeleteFlag = 1 WHERE PatientNo = 7;");
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "7");
        EXPECT_TRUE(PatientForm->AddButton->isEnabled());
    });
    // The error box comes with the exclamation sound, and it is the first sound this test records.
    EXPECT_EQ(Script().Sounds().front(), Sound::Exclamation);
}

TEST_F(PatientWindow, TheCounterStopsAtTheHighestNumberAndNewThenSaysThereIsNone)
{
    AddSchool("North");
    // The counter is set to the largest 32-bit int. The proposal can start there, but no number
    // exists above it.
    MainMenuForm->IniFile->WriteInteger("Patient", "Number", 2147483647);
    Script().Expect(BoxKind::Error, "次に空いている受診者番号を自動的に見つけることができませんでした。\n"
                                    "受診者番号の上限は 2147483647 です。");
    InWindow([&] {
        NewExaminee("Taro", "Yamada");
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "2147483647");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        // After storing 2147483647 the counter stays where it is. It does not step to a value past
        // the highest number.
        EXPECT_EQ(Setting("Number"), "2147483647");
        // The highest number is taken: nothing to propose, nothing to add.
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
        EXPECT_FALSE(PatientForm->PersonalNameEdit->isEnabled());
    });
    // Exactly one sound is heard, from the second New. The first New and the Add raised no box.
    EXPECT_EQ(Script().Sounds(), std::vector<Sound>({Sound::Exclamation}));
    EXPECT_EQ(Setting("Number"), "2147483647");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Patient2Table WHERE PatientNo = 2147483647;"), "1");
}

TEST_F(PatientWindow, ACounterBelowOneOrPastTheHighestNumberCountsFromOne)
{
    AddSchool("North");
    AddExaminee(1, "A", "a");
    // What an overflow left, a number no counter reaches, a text that is no number.
    for (const char* counter : {"-2147483648", "0", "2147483648", "99999999999", "12abc"}) {
        MainMenuForm->IniFile->WriteString("Patient", "Number", counter);
        // A fresh window is opened for each value, so the counter is read again on every pass
        // rather than once per test.
        InWindow([&] {
            QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
            EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "2") << counter;
        });
    }
}

TEST_F(PatientWindow, TheInputCheckNamesEveryMissingField)
{
    // The ninth value is the school choice, and -1 adds the school line. The eighth value is -1 in
    // every case and raises no message of its own.
    struct Case
    {
        TPatientInput input;
        QString message;
    };
    const Case cases[] = {
        {{"1", "F", "P", "", "", "", "", -1, 0}, ""},
        {{"", "F", "P", "", "", "", "", -1, 0}, "受診者番号が指定されていません。"},
        {{"1", "F", "", "", "", "", "", -1, 0}, "名前が指定されていません。"},
        {{"1", "", "P", "", "", "", "", -1, 0}, "名前が指定されていません。"},
        {{"1", "", "", "", "", "", "", -1, -1}, "名前が指定されていません。\n学校名が指定されていません。"},
        {{"", "", "", "", "", "", "", -1, -1},
         "受診者番号が指定されていません。\n名前が指定されていません。\n学校名が指定されていません。"},
    };
    // Either name field left empty gives the same name line, so both names are required. When
    // several checks fail, the lines are joined by newlines in the order number, name, school.
    for (const Case& c : cases)
        EXPECT_EQ(CheckPatientInput(c.input), c.message) << c.message.toStdString();

    // In the window, with no school to choose: both lines, nothing stored.
    Script().Expect(BoxKind::Error, "名前が指定されていません。\n学校名が指定されていません。");
    // No school was added, so the school box has nothing chosen. The number is still proposed, so
    // only the name and school lines appear.
    InWindow([&] {
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        // A refused Add leaves the button enabled, so the same input can be completed and added
        // again.
        EXPECT_TRUE(PatientForm->AddButton->isEnabled());
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Patient2Table;"), "0");
}

TEST_F(PatientWindow, AnEmptyBirthDateStopsAddInTheDateConversion)
{
    AddSchool("North");
    // The input check accepts an empty birth date. The refusal comes from converting '' to a date,
    // and it is shown as an exception box rather than the check's error box.
    Script().Expect(BoxKind::Exception, "''は正しい日付・時刻ではありません。");
    InWindow([&] {
        // The empty third argument leaves the picker unused, so the read-only birth field stays
        // blank.
        NewExaminee("Taro", "Yamada", "");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_TRUE(PatientForm->AddButton->isEnabled());
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Patient2Table;"), "0");
}

TEST_F(PatientWindow, AddIntoAnEmptyListFillsRowOneAndStoresTheExaminee)
{
    const int north = AddSchool("North");
    AddSchool("South");
    // A deleted examinee already holds number 1. This shows that the new examinee may reuse it,
    // and that the deleted record is not counted in "1 of 1".
    AddExaminee(1, "Old", "o", 0, north, QString(), true);
    InWindow([&] {
        NewExaminee("Taro", "Yamada", "20080401");
        Type(PatientForm->PersonalKanaEdit, "タロウ");
        Type(PatientForm->FamilyKanaEdit, "ヤマダ");
        // Sex choice 1 is shown as "Female" in the grid and stored as 1 in the Sex column.
        Choose(PatientForm->SexComboBox, 1);
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);

        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 2);
        // The grid puts the personal name before the family name and shows dates with slashes. The
        // table stores the family name in Name0 and the date with dashes.
        EXPECT_EQ(Row(PatientForm->PatientSG, 1), QStringList({"1", "Taro", "Yamada", "タロウ", "ヤマダ",
                                                               "2008/04/01", "Female", "North", ""}));
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "1 of 1");
        EXPECT_FALSE(PatientForm->PersonalNameEdit->isEnabled());
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
        EXPECT_FALSE(PatientForm->AddArrowLabel->isVisible());
        EXPECT_TRUE(PatientForm->DeleteButton->isEnabled());
    });
    // IFNULL turns a NULL Portrait into '' so the concatenation does not become NULL. This makes
    // an examinee with no photo end in a trailing comma.
    EXPECT_EQ(
        Scalar(
            "SELECT Name0 || ',' || Name1 || ',' || NameKana0 || ',' || NameKana1 || ',' || Birth || ',' || "
            "Sex || ',' || SchoolCode || ',' || IFNULL(Portrait, '') FROM Patient2Table WHERE DeleteFlag = "
            "0;"),
        QString("Yamada,Taro,ヤマダ,タロウ,2008-04-01,1,%1,").arg(north));
}

// A refused add says why the engine refused it, in the box and not in the log alone; once the
// cause is gone the same add stores, without a restart.
TEST_F(PatientWindow, ARefusedAddSaysWhyAndStoresOnceTheCauseIsGone)
{
    AddSchool("North");
    DbConnection& db = *DBDM->Session_kvr->Connection(TempDatabase::DatabaseName);
    // With a 50 ms busy wait, the write blocked by the other program's lock fails almost at once
    // instead of waiting out a long timeout. SQLite gives up after that wait and reports the
    // database as busy.
    sqlite3_busy_timeout(db.Handle(), 50);
    OtherProgram other(program.Database().DatabaseFile(), 0);
    // BEGIN IMMEDIATE takes the write lock in the other connection and holds it until its COMMIT.
    // Every write this window tries in between is refused.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE;"), SQLITE_OK);
    InWindow([&] {
        NewExaminee("Taro", "Yamada", "20080401");
        Choose(PatientForm->SexComboBox, 0);
        Script().Expect(BoxKind::Error, "受診者テーブルに追加できませんでした。(-1)" + LockedNote);
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_TRUE(PatientForm->AddButton->isEnabled());
        // Committing releases the lock. The second click on Add, with the same input still in
        // place, then succeeds without the window being reopened.
        ASSERT_EQ(other.Exec("COMMIT;"), SQLITE_OK);
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
    });
    // The final query gets a 5000 ms busy wait, so this check does not fail on a short timeout.
    sqlite3_busy_timeout(db.Handle(), 5000);
    EXPECT_EQ(Scalar("SELECT Name0 FROM Patient2Table;"), "Yamada");
}

TEST_F(PatientWindow, AddAfterASearchAppendsARow)
{
    AddSchool("North");
    AddExaminee(1, "A", "a");
    AddExaminee(2, "B", "b");
    InWindow([&] {
        Find();
        NewExaminee("Taro", "Yamada");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        // Two found rows plus the added one, plus the header row, make 4 rows. The added row
        // becomes current at row 3.
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 4);
        EXPECT_EQ(PatientForm->PatientSG->Row(), 3);
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 3), "3");
        // The earlier rows keep their places. The add appends a row and does not re-sort or reload
        // the list.
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 2), "2");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "3 of 3");
    });
}

TEST_F(PatientWindow, ADoubleClickedRowIsEditedAndReplaced)
{
    AddSchool("North");
    const int south = AddSchool("South");
    AddExaminee(1, "A", "a");
    // AddExaminee takes the number, the family name, the personal name, the sex and the school
    // code. The helper's kana fields show here as "k" plus each name.
    AddExaminee(2, "B", "b", 1, south);
    InWindow([&] {
        Find();
        DoubleClickRow(PatientForm->PatientSG, 2);
        // iEditRow remembers which grid row the double-click loaded, and Replace writes back into
        // that row.
        EXPECT_EQ(PatientForm->iEditRow, 2);
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "2");
        EXPECT_EQ(PatientForm->FamilyNameEdit->Text(), "B");
        EXPECT_EQ(PatientForm->BirthDateEdit->Text(), "2008/04/01");
        EXPECT_EQ(PatientForm->SexComboBox->ItemIndex(), 1);
        EXPECT_EQ(PatientForm->SchoolNameCB->Text(), "South");
        EXPECT_TRUE(PatientForm->ReplaceButton->isEnabled());
        EXPECT_TRUE(PatientForm->ReplaceArrowLabel->isVisible());
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());

        // Type appends to the loaded text, so "b" becomes "bx" and not just "x".
        Type(PatientForm->PersonalNameEdit, "x");
        PickBirth("20090515");
        QTest::mouseClick(PatientForm->ReplaceButton, Qt::LeftButton);
        EXPECT_EQ(Row(PatientForm->PatientSG, 2),
                  QStringList({"2", "bx", "B", "kb", "kB", "2009/05/15", "Female", "South", ""}));
        // Row 1 is untouched, so Replace rewrote only the edited row.
        EXPECT_EQ(Row(PatientForm->PatientSG, 1)[1], "a");
        EXPECT_FALSE(PatientForm->PersonalNameEdit->isEnabled());
        EXPECT_FALSE(PatientForm->ReplaceButton->isEnabled());
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "2 of 2");
    });
    // The table's Name1 holds the personal name, now "bx". Birth holds the new date in dash form.
    EXPECT_EQ(Scalar("SELECT Name1 || ',' || Birth FROM Patient2Table WHERE PatientNo = 2;"),
              "bx,2009-05-15");
}

TEST_F(PatientWindow, DeleteAsksAboutTheExamineesKartes)
{
    AddSchool("North");
    AddExaminee(1, "A", "a");
    const int two = AddExaminee(2, "B", "b");
    const int three = AddExaminee(3, "C", "c");
    // Examinee 2 gets one karte and examinee 3 gets three. The delete question's karte line
    // therefore differs between the two: the description alone for one karte, and the first
    // description with " ..." for three.
    AddKarte("AB-0001-0001", "2015-04-10", two);
    AddKarte("AB-0001-0002", "2015-05-10", three);
    AddKarte("AB-0001-0003", "2015-06-10", three);
    AddKarte("AB-0001-0004", "2015-07-10", three);

    InWindow([&] {
        Find();
        // No to the first question: nothing happens.
        ClickRow(PatientForm->PatientSG, 1);
        Script().Expect(BoxKind::Question,
                        "1行目のデータを削除してよいですか？\n  1,a,A,2008/04/01,Male,North", mrNo);
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 4);

        // One karte: its description alone; No keeps the examinee.
        ClickRow(PatientForm->PatientSG, 2);
        Script().Expect(BoxKind::Question, mrYes);
        // The karte warning is a second question, asked only after the first one is answered Yes.
        // Answering No here keeps the examinee and the row.
        Script().Expect(BoxKind::ErrorYesNo,
                        "受診者 b B のカルテが 1 件あります。\n  AB-0001-0001, "
                        "2015/04/10\nこの受診者を削除してよいですか？",
                        mrNo);
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 4);

        // Three kartes: the first one's description and " ..."; Yes deletes.
        ClickRow(PatientForm->PatientSG, 3);
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::ErrorYesNo,
                        "受診者 c C のカルテが 3 件あります。\n  AB-0001-0002, 2015/05/10 ...\n"
                        "この受診者を削除してよいですか？",
                        mrYes);
        // A plain box naming the deleted number follows a confirmed delete, and the script must
        // expect it.
        Script().Expect(BoxKind::Plain, "iArgPatientNo=3\n(TDBDM::DelPatient)");
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 3);
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "2 of 2");
    });
    EXPECT_FALSE(ExistPatientNo("3"));
    EXPECT_TRUE(ExistPatientNo("2"));
    // All four kartes stay undeleted, because deleting an examinee leaves its kartes in
    // KarteTable.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KarteTable WHERE DeleteFlag = 0;"), "4");
    // The five sounds are as follows. The first question, answered No, gives one. Each of the
    // other two deletes gives a question sound and an exclamation for its karte warning. The plain
    // box adds none.
    EXPECT_EQ(Script().Sounds(), std::vector<Sound>({Sound::Question, Sound::Question, Sound::Exclamation,
                                                     Sound::Question, Sound::Exclamation}));
}

// The karte lookup of a delete, refused by another program's lock, said "(-1)" and no more.
TEST_F(PatientWindow, ADeleteWhoseKarteLookupIsRefusedSaysWhyAndDeletesNothing)
{
    AddSchool("North");
    AddExaminee(1, "A", "a");
    InWindow([&] {
        Find();
        // The hold stays in place while held is alive. It blocks the reads the delete's karte
        // lookup needs, but not the first question.
        const auto held = program.HoldFromReads();
        ASSERT_TRUE(held->Held());
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Error,
                        "カルテ・テーブル・アクセスエラー。(-1)\n(TPatientForm::DeleteButtonClick)" +
                            LockedNote);
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        // The row still shows number 1, because a failed karte lookup stops the delete before
        // anything is removed.
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "1");
    });
    EXPECT_TRUE(ExistPatientNo("1"));
}

// A corrupt database was said by the engine on standard error alone, and the count label read
// "399 of -1". Every box gives the engine's words, the label a total it could not count as "?",
// and New, which cannot check the limit then, stops.
TEST_F(PatientWindow, ACorruptDatabaseIsSaidInEachBoxAndNoCountIsNegative)
{
    AddSchool("North");
    AddExaminees(1, 400);
    // Every error box is expected to end with the engine's own message, wrapped by EngineSaidNote.
    const QString malformed = EngineSaidNote("database disk image is malformed");
    const QString uncounted = "受診者テーブルの件数を確認できません。(-1)" + malformed;
    InWindow([&] {
        Find();
        ASSERT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "400 of 400");
        // Corrupting the first leaf page of Patient2Table leaves the rows on later pages readable.
        // Whole-table counts and searches fail, but examinee 400's own row can still be reached.
        ASSERT_TRUE(CorruptFirstLeaf(program.Database().DatabaseFile(), "Patient2Table"));
        // The last examinee is not on that page: its delete goes through, the count does not.
        PatientForm->PatientSG->SetRow(400);
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Plain, "iArgPatientNo=400\n(TDBDM::DelPatient)");
        Script().Expect(BoxKind::Error, uncounted);
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        // After the delete the grid holds 399 data rows plus the header. The total could not be
        // counted, so the label shows "?" rather than a negative number.
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 400);
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "399 of ?");

        Script().Expect(BoxKind::Error, "受診者テーブル検索エラー。(-1)" + malformed);
        // The failed search leaves the list as it was: 400 rows, not an emptied grid.
        Find();
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 400);

        Script().Expect(BoxKind::Error, uncounted);
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        // New needs the live count to check the 20000 limit. When the count fails it proposes no
        // number and leaves the inputs disabled.
        EXPECT_FALSE(PatientForm->PersonalNameEdit->isEnabled());
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "");
    });
}

TEST_F(PatientWindow, DeletingTheRowsMovesTheFollowingUpAndTheLastLeavesAnEmptyList)
{
    AddSchool("North");
    AddExaminee(1, "A", "a");
    AddExaminee(2, "B", "b");
    InWindow([&] {
        Find();
        ClickRow(PatientForm->PatientSG, 1);
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Plain);
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 2);
        // After the first row is deleted, examinee 2 moves up into row 1 and stays current, so
        // Delete stays enabled.
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "2");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "1 of 1");
        EXPECT_TRUE(PatientForm->DeleteButton->isEnabled());

        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Plain);
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 2);
        // Deleting the last examinee leaves the blank row 1 of an empty list rather than a grid
        // with no data row.
        EXPECT_EQ(Row(PatientForm->PatientSG, 1), QStringList(9, QString()));
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "0 of 0");
        EXPECT_FALSE(PatientForm->DeleteButton->isEnabled());
    });
}

TEST_F(PatientWindow, TheSchoolListOffersTheFirstFourHundredByNameWithAWarning)
{
    // The recursive query adds 401 schools. printf pads the numbers to three digits, so name order
    // matches number order: "School 001" up to "School 401".
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 401) "
         "INSERT INTO SchoolTable (Name) SELECT printf('School %03d', i) FROM n;");
    Script().Expect(BoxKind::Warning, "学校数が 401 あります。\n上限 400 を越えた分は無視されます。");
    InWindow([&] {
        // Only the first 400 schools by name are kept. "School 401" is past the limit, so looking
        // it up returns -1.
        EXPECT_EQ(PatientForm->nSchoolRecords, 400);
        EXPECT_EQ(PatientForm->SchoolNameCB->count(), 400);
        EXPECT_EQ(PatientForm->SchoolNameCB->itemText(399), "School 400");
        EXPECT_EQ(PatientForm->SchoolNameCB->Text(), "School 001");
        EXPECT_EQ(PatientForm->SchoolIndexOfName("School 401"), -1);
    });
    // The warning box comes with the asterisk sound.
    EXPECT_EQ(Script().Sounds().front(), Sound::Asterisk);
}

TEST_F(PatientWindow, TheNameAndKanaFieldsDiscardCommas)
{
    AddSchool("North");
    InWindow([&] {
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        for (Edit* edit : {PatientForm->PersonalNameEdit, PatientForm->FamilyNameEdit,
                           PatientForm->PersonalKanaEdit, PatientForm->FamilyKanaEdit}) {
            Type(edit, "a,b");
            // "a,b" typed into each of the four fields leaves "ab". The field's objectName shows
            // which one failed.
            EXPECT_EQ(edit->Text(), "ab") << edit->objectName().toStdString();
        }
    });
}

// A NUL pasted into a name never reaches the table, where it would cut the name short for a
// search of the text after it.
TEST_F(PatientWindow, ANulPastedIntoANameNeverReachesTheTable)
{
    AddSchool("North");
    InWindow([&] {
        NewExaminee("Taro", "", "20080401");
        Choose(PatientForm->SexComboBox, 0);
        PatientForm->FamilyNameEdit->setFocus();
        // The pasted text has a NUL between "Yama" and "da". The later search for "da" finds the
        // name only if the NUL was removed before storing.
        QApplication::clipboard()->setText(QString("Yama") + QChar(0) + "da");
        QTest::keySequence(PatientForm->FamilyNameEdit, QKeySequence::Paste);
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);

        // The handler for the search dialog is registered before Find opens that dialog modally.
        // Inside, it types the family name "da" and confirms.
        Script().OnModal(*SearchPatientForm, [] {
            Type(SearchPatientForm->FamilyNameEdit, "da");
            QTest::mouseClick(SearchPatientForm->OkButton, Qt::LeftButton);
        });
        QTest::mouseClick(PatientForm->FindButton, Qt::LeftButton);
        // Cell (2, 1) is the family-name column of the first data row.
        EXPECT_EQ(PatientForm->PatientSG->Cell(2, 1), "Yamada");
    });
    EXPECT_EQ(Scalar("SELECT Name0 FROM Patient2Table;"), "Yamada");
}

// Alt with a letter types nothing into a kana field (Alt+K no "k"): the letters of captions
// without a focus control do nothing; N is also New's, which takes it.
TEST_F(PatientWindow, AltWithALetterNeverTypesAndAltNPressesNew)
{
    AddSchool("North");
    InWindow([&] {
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        Type(PatientForm->PersonalNameEdit, "Taro");
        // With focus in the kana field, each of these Alt+letter presses leaves the field empty
        // and keeps the focus there.
        for (char key : {'k', 'i', 'b', 's', 'z'}) {
            QTest::mouseClick(PatientForm->PersonalKanaEdit, Qt::LeftButton);
            QTest::keyClick(PatientForm->PersonalKanaEdit, key, Qt::AltModifier);
            EXPECT_EQ(PatientForm->PersonalKanaEdit->Text(), "") << key;
            EXPECT_EQ(QApplication::focusWidget(), PatientForm->PersonalKanaEdit) << key;
        }
        // Alt+N presses New, which clears the inputs. The personal name typed earlier is gone.
        QTest::keyClick(QApplication::focusWidget(), 'n', Qt::AltModifier);
        EXPECT_EQ(PatientForm->PersonalNameEdit->Text(), "");
    });
}

TEST_F(PatientWindow, TheBirthDateComesFromThePickerPlacedAtTheField)
{
    AddSchool("North");
    InWindow([&] {
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        int left = 0, top = 0, pickerHeight = 0;
        Script().OnModal(*MonthCalendarForm, [&] {
            left = MonthCalendarForm->Left();
            top = MonthCalendarForm->Top();
            // The picker's height is taken with its frame, because its placement above the field
            // is computed from that full height.
            pickerHeight = MonthCalendarForm->windowHandle()->frameGeometry().height(); // with its frame
            // 2010 is not a leap year, so 20100229 is refused. An error box appears and the picker
            // stays open until Escape.
            QTest::keyClicks(MonthCalendarForm->SpecifiedDateMaskEdit, "20100229");
            Script().Expect(BoxKind::Error); // not a date: the picker stays open
            QTest::mouseClick(MonthCalendarForm->OkButton, Qt::LeftButton);
            QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Escape);
        });
        QTest::mouseClick(PatientForm->BirthDateBitBtn, Qt::LeftButton);
        // The picker's left edge lines up with the field: the window's left, plus the group box's
        // x, plus the field's x.
        EXPECT_EQ(left, PatientForm->Left() + PatientForm->PatientInfoGroupBox->x() +
                            PatientForm->BirthDateEdit->x());
        // The picker's top is a quarter of its framed height above the field. For example, a
        // 200-pixel-high picker would sit 50 pixels above the field's top.
        EXPECT_EQ(top, PatientForm->Top() + PatientForm->PatientInfoGroupBox->y() +
                           PatientForm->BirthDateEdit->y() - pickerHeight / 4);
        // Escape closes the picker without a date, so the field stays blank.
        EXPECT_EQ(PatientForm->BirthDateEdit->Text(), "");

        PickBirth("20100401");
        EXPECT_EQ(PatientForm->BirthDateEdit->Text(), "2010/04/01");

        // A right click on the field opens the picker, preset from the field, and no menu.
        QString shown;
        Script().OnModal(*MonthCalendarForm, [&] {
            shown = MonthCalendarForm->SpecifiedDateMaskEdit->Text();
            QTest::mouseClick(MonthCalendarForm->CancelButton, Qt::LeftButton);
        });
        // The context-menu event is sent straight to the birth field. The field opens the picker
        // instead of an edit menu.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                               PatientForm->BirthDateEdit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(PatientForm->BirthDateEdit, &menu);
        // The picker opened preset with the field's date. Cancel left the field's date as it was.
        EXPECT_EQ(shown, "2010/04/01");
        EXPECT_EQ(PatientForm->BirthDateEdit->Text(), "2010/04/01");
    });
}

TEST_F(PatientWindow, AChosenBitmapBecomesThePhotoAndTheProgramFolderCurrent)
{
    AddSchool("North");
    QDir(WorkFolder()).mkdir("photos");
    const QString photos = WorkFolder() + "/photos";
    QFile::copy(ProgramImages() + "/Prompt.bmp", photos + "/taro.bmp");
    {
        // notes.bmp has a bitmap name but text inside, which tests a file that passes the dialog's
        // filter yet does not load.
        QFile text(photos + "/notes.bmp");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    // With Prompt.bmp removed from the working folder's Images, New cannot load its prompt
    // picture.
    QFile::remove(WorkFolder() + "/Images/Prompt.bmp");
    InWindow([&] {
        // No Prompt.bmp in the current folder's "Images": the exception box, the number
        // proposed, the inputs still disabled.
        Script().Expect(BoxKind::Exception);
        QTest::mouseClick(PatientForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "1");
        EXPECT_FALSE(PatientForm->PhotoImage->isEnabled());
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
    });
    // The program's own "Images" holds Prompt.bmp.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    InWindow([&] {
        NewExaminee("Taro", "Yamada");
        Script().ChoosePicture(photos + "/taro.bmp");
        QTest::mouseClick(PatientForm->PhotoImage, Qt::LeftButton);
        // The picture dialog opens in the program folder's "Images", the folder the photo names
        // are taken to be relative to.
        EXPECT_EQ(Script().PictureDialogFolders().back(), HostPath(registration::ProgramFolder() + "Images"));
        // It offers what the window shows as a photo, Windows bitmaps, and then every file.
        const QStringList filters = Script().PictureDialogFilters().back();
        ASSERT_EQ(filters, (QStringList{"ビットマップ (*.bmp)", "すべてのファイル (*)"}));
        // Each pair is a file name and whether the first filter's pattern, "*.bmp" taken from
        // between the brackets, should match it. QDir::match ignores case, so "TARO.BMP" matches
        // too.
        for (const auto& [file, shown] : {std::pair{"taro.bmp", true},
                                          {"TARO.BMP", true},
                                          {"taro.jpg", false},
                                          {"taro.ico", false},
                                          {"taro.jpeg", false}})
            EXPECT_EQ(QDir::match(filters.front().section('(', 1).chopped(1), file), shown) << file;
        // Only the file name is kept, and the same text appears in the label's caption and in its
        // tooltip.
        EXPECT_EQ(PatientForm->PhtoImageLabel->Caption(), "taro.bmp");
        EXPECT_EQ(PatientForm->PhtoImageLabel->toolTip(), "taro.bmp");
        // GetCurrentFolder returns the folder without a trailing backslash, while ProgramFolder
        // ends in one.
        EXPECT_EQ(os::GetCurrentFolder() + "\\", registration::ProgramFolder());

        // Not a bitmap: the exception box; the caption stays, and the program's folder is
        // current again, so the photo folder still means its "Images".
        Script().ChoosePicture(photos + "/notes.bmp");
        Script().Expect(BoxKind::Exception, "正しいビットマップ画像ではありません。");
        QTest::mouseClick(PatientForm->PhotoImage, Qt::LeftButton);
        EXPECT_EQ(PatientForm->PhtoImageLabel->Caption(), "taro.bmp");
        EXPECT_EQ(os::GetCurrentFolder() + "\\", registration::ProgramFolder());

        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        // Column 8 of the new row shows the photo's file name, the same text stored in Portrait.
        EXPECT_EQ(PatientForm->PatientSG->Cell(8, 1), "taro.bmp");
    });
    EXPECT_EQ(Scalar("SELECT Portrait FROM Patient2Table;"), "taro.bmp");
}

TEST_F(PatientWindow, ALoadedRowShowsItsPhotoFromThePhotoFolderOrSaysItIsMissing)
{
    AddSchool("North");
    // hanako.bmp is placed in the working folder's "Images", where a loaded row's photo name is
    // looked up.
    QFile::copy(ProgramImages() + "/Prompt.bmp", WorkFolder() + "/Images/hanako.bmp");
    AddExaminee(1, "A", "a", 0, 1, "hanako.bmp");
    AddExaminee(2, "B", "b", 0, 1, "gone.bmp");
    Script().Expect(BoxKind::Error, "写真ファイル gone.bmp がありません。");
    InWindow([&] {
        Find();
        DoubleClickRow(PatientForm->PatientSG, 1);
        EXPECT_EQ(PatientForm->PhtoImageLabel->Caption(), "hanako.bmp");
        EXPECT_EQ(PatientForm->PhotoImage->PictureWidth(), 90);
        DoubleClickRow(PatientForm->PatientSG, 2);
        EXPECT_EQ(PatientForm->PhtoImageLabel->Caption(), "gone.bmp");
        // The centre pixel of the 90x120 photo is white when the file is missing. The missing
        // photo does not stop the row from being edited, since Replace stays enabled.
        EXPECT_EQ(PatientForm->PhotoImage->Picture().pixelColor(45, 60), QColor(Qt::white));
        EXPECT_TRUE(PatientForm->ReplaceButton->isEnabled());
    });
}

TEST_F(PatientWindow, TheSizeAndColumnWidthsAreKeptAndWrittenOnlyWhenChanged)
{
    // Saved values are read when the window opens: a kept width of 720 and a third column of 90.
    MainMenuForm->IniFile->WriteInteger("Patient", "FormWidth", 720);
    MainMenuForm->IniFile->WriteInteger("Patient", "ColWidth3", 90);
    InWindow([&] {
        EXPECT_EQ(PatientForm->Width(), 720);
        EXPECT_EQ(PatientForm->PatientSG->ColWidth(3), 90);
    });
    // Closed unchanged: nothing written.
    EXPECT_EQ(Setting("FormHeight"), "none");
    EXPECT_EQ(Setting("ColWidth0"), "none");

    InWindow([&] {
        PatientForm->SetHeight(PatientForm->Height() + 20);
        PatientForm->PatientSG->SetColWidth(0, 66);
    });
    // Only the height and the one column width that changed are written. ColWidth1, left alone,
    // stays unwritten.
    EXPECT_EQ(Setting("FormHeight"), QString::number(PatientForm->Height()));
    EXPECT_EQ(Setting("ColWidth0"), "66");
    EXPECT_EQ(Setting("ColWidth1"), "none");
}

TEST_F(PatientWindow, TheSexColumnStartsWideEnoughForFemaleAndAKeptWidthStays)
{
    AddSchool("North");
    AddExaminee(1, "Li", "Yu", 1);
    AddExaminee(2, "Ng", "Bo", 0);
    InWindow([&] {
        Find();
        // Cell (6, 1) is the Sex column of the first row. Showing "Female" there needs the widened
        // starting width, which CutCells confirms is not clipped.
        ASSERT_EQ(PatientForm->PatientSG->Cell(6, 1), "Female");
        EXPECT_EQ(CutCells(PatientForm->PatientSG), "");
    });
    // Closed without a change of width: the starting width is not written.
    EXPECT_EQ(Setting("ColWidth6"), "none");

    // A kept width of 27 overrides the widened start, even though "Female" may then be clipped.
    // The width comes back unchanged after the window closes.
    MainMenuForm->IniFile->WriteInteger("Patient", "ColWidth6", 27);
    InWindow([&] {
        Find();
        EXPECT_EQ(PatientForm->PatientSG->ColWidth(6), 27);
    });
    EXPECT_EQ(Setting("ColWidth6"), "27");
}

// The window's size is kept, so a larger window shows a larger list: the list grows with it and
// the buttons under it keep to the bottom (and the right).
TEST_F(PatientWindow, TheListGrowsWithTheWindowAndTheButtonsKeepToTheBottom)
{
    // The window grows by 120 in width and 80 in height. The grid is expected to grow by exactly
    // the same amounts.
    const QSize grown(120, 80);
    QSize grid;
    QPoint find, del, ok, cancel, close, group;
    InWindow([&] {
        TPatientForm& f = *PatientForm;
        grid = f.PatientSG->size();
        find = f.FindButton->pos();
        del = f.DeleteButton->pos();
        ok = f.OkButton->pos();
        cancel = f.CancelButton->pos();
        close = f.CloseButton->pos();
        group = f.PatientInfoGroupBox->pos();
        f.SetWidth(f.Width() + grown.width());
        f.SetHeight(f.Height() + grown.height());
        EXPECT_EQ(f.PatientSG->size(), grid + grown);
        // Find and Delete move down 80 only. They keep to the bottom but stay at the left.
        EXPECT_EQ(f.FindButton->pos(), find + QPoint(0, grown.height()));
        EXPECT_EQ(f.DeleteButton->pos(), del + QPoint(0, grown.height()));
        // OK, Cancel and Close move by both amounts, 120 right and 80 down, because they sit at
        // the bottom right.
        for (auto [button, at] :
             {std::pair{f.OkButton, ok}, {f.CancelButton, cancel}, {f.CloseButton, close}})
            EXPECT_EQ(button->pos(), at + QPoint(grown.width(), grown.height()))
                << button->objectName().toStdString();
        // The input group box stays where it was, so only the list and the bottom buttons take the
        // added space.
        EXPECT_EQ(f.PatientInfoGroupBox->pos(), group);
    });
    // The next showing takes the kept size and lays the window out for it.
    InWindow([&] {
        // The second showing reads the kept size and lays out again. It gives the same grid size
        // and button place as the resize did.
        EXPECT_EQ(PatientForm->PatientSG->size(), grid + grown);
        EXPECT_EQ(PatientForm->CloseButton->pos(), close + QPoint(grown.width(), grown.height()));
    });
}

// A full list has no row for one more examinee, so Add refuses before anything is stored (a
// store the list could not show would leave the operator adding the examinee again).
// With a row deleted there is room again. A failed search lists nothing new and Add after
// it fills row 1 with record 0.
TEST_F(PatientWindow, AddToAFullListIsRefusedBeforeTheExamineeIsStored)
{
    AddSchool("North");
    // This fills the list exactly to MaxListed, 4000 examinees. Find then lists every one.
    AddExaminees(1, TPatientForm::MaxListed);
    InWindow([&] {
        Find();
        ASSERT_EQ(PatientForm->tstPatientRec.count, 4000);
        NewExaminee("Taro", "Yamada");
        Script().Expect(BoxKind::Warning,
                        "受診者一覧の行数が4000あります。\n4000を越える行は追加できません。");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_EQ(Script().Sounds().back(), Sound::Asterisk);
        // 4000 data rows plus the header make 4001. The refused add adds no row, no record and no
        // counter write, which is why "Number" reads "none".
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 4001);
        EXPECT_EQ(PatientForm->tstPatientRec.count, 4000);
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "4000 of 4000");
        EXPECT_TRUE(PatientForm->AddButton->isEnabled()); // the typed examinee is kept
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Patient2Table WHERE Name1 = 'Taro';"), "0");
        EXPECT_EQ(Setting("Number"), "none");

        ClickRow(PatientForm->PatientSG, 1);
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Plain, "iArgPatientNo=1\n(TDBDM::DelPatient)");
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        // New proposed 4001 before the delete, so the add stores 4001 even though deleting
        // examinee 1 freed number 1.
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->tstPatientRec.count, 4000);
        // The freed row makes room. The new examinee fills row 4000, and the record count is back
        // to 4000.
        EXPECT_EQ(PatientForm->PatientSG->Cell(1, 4000), "Taro");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "4000 of 4000");
    });
    EXPECT_EQ(Scalar("SELECT PatientNo FROM Patient2Table WHERE Name1 = 'Taro';"), "4001");
}

TEST_F(PatientWindow, AddAfterAFailedSearchFillsTheFirstRow)
{
    AddSchool("North");
    AddExaminee(1, "A", "a");
    Script().Expect(BoxKind::Error,
                    "受診者テーブル検索エラー。(-1)" + EngineSaidNote("no such table: SchoolTable"));
    InWindow([&] {
        // Renaming SchoolTable makes the search's join fail. It is renamed back right after, so
        // the add that follows can store.
        Exec("ALTER TABLE SchoolTable RENAME TO Gone;"); // the search's join fails
        Find();
        Exec("ALTER TABLE Gone RENAME TO SchoolTable;");
        // The failed search leaves no records in the list. The add then writes record 0 and row 1.
        EXPECT_EQ(PatientForm->tstPatientRec.count, 0);
        NewExaminee("Taro", "Yamada");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        // Number 1 is held by the existing examinee, so the proposal and the new row's number are
        // 2.
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "2");
        EXPECT_EQ(PatientForm->tstPatientRec.count, 1);
        EXPECT_EQ(PatientForm->tstPatientRec[0].asName1, "Taro");
    });
}

// The row a double-click loaded stays the edited one when rows above it are deleted, so
// Replace rewrites that examinee's row and no other.
TEST_F(PatientWindow, ReplaceAfterDeletingARowAboveRewritesTheEditedRow)
{
    AddSchool("North");
    for (int number : {1, 2, 3, 4})
        AddExaminee(number, QString("F%1").arg(number), QString("p%1").arg(number));
    InWindow([&] {
        Find();
        // Examinee 3 is loaded from row 3. Deleting row 1 then moves it up to row 2, and the
        // edited row must follow it.
        DoubleClickRow(PatientForm->PatientSG, 3);
        ClickRow(PatientForm->PatientSG, 1);
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Plain);
        QTest::mouseClick(PatientForm->DeleteButton, Qt::LeftButton);
        Type(PatientForm->PersonalNameEdit, "x");
        QTest::mouseClick(PatientForm->ReplaceButton, Qt::LeftButton);
        EXPECT_EQ(Row(PatientForm->PatientSG, 1).mid(0, 2), QStringList({"2", "p2"}));
        // Row 2 now holds examinee 3 with "x" appended. The rows above and below it are unchanged.
        EXPECT_EQ(Row(PatientForm->PatientSG, 2).mid(0, 2), QStringList({"3", "p3x"}));
        EXPECT_EQ(Row(PatientForm->PatientSG, 3).mid(0, 2), QStringList({"4", "p4"}));
    });
}

// Selection mode, as the karte editor opens it: the editor shown from the main menu, New, then
// its examinee button. `select` runs while the examinee window is shown; `check` while the
// editor still shows what came back.
static void SelectForNewKarte(ScriptedInteraction& script, const std::function<void()>& select,
                              const std::function<void()>& check)
{
    // The karte editor's handler is registered before the main menu's Karte button opens it
    // modally. Everything in it runs while the editor is shown.
    script.OnModal(*MedicalRecordForm, [&] {
        QTest::mouseClick(MedicalRecordForm->NewButton, Qt::LeftButton);
        // The examinee window's handler is registered before RetrievePatientButton opens it. In
        // selection mode the window shows OK and Cancel in place of Close.
        script.OnModal(*PatientForm, [&] {
            EXPECT_TRUE(PatientForm->OkButton->isVisible());
            EXPECT_TRUE(PatientForm->CancelButton->isVisible());
            EXPECT_FALSE(PatientForm->CloseButton->isVisible());
            select();
        });
        QTest::mouseClick(MedicalRecordForm->RetrievePatientButton, Qt::LeftButton);
        // check runs after the examinee window has closed but before the editor is closed, so it
        // sees what came back.
        check();
        MedicalRecordForm->Close();
    });
    QTest::mouseClick(MainMenuForm->KarteButton, Qt::LeftButton);
}

// OK hands the current row's examinee back to the karte editor, which shows it and attaches the
// karte to it by its Code. The karte editor's photo label follows the chosen examinee, so its
// karte sheet never names the previous examinee's photo.
TEST_F(PatientWindow, OkInSelectionModeHandsTheCurrentRowsExamineeToTheKarteEditor)
{
    const int north = AddSchool("North");
    const int south = AddSchool("South");
    const int yamada =
        AddExaminee(1, "Yamada", "Taro", 0, north, "Prompt.bmp"); // in the program folder's "Images"
    const int suzuki = AddExaminee(2, "Suzuki", "Hanako", 1, south);
    const auto choose = [&](int row) {
        // The inner closure copies row, because choose's parameter is gone by the time
        // SelectForNewKarte runs it.
        return [this, row] {
            Find();
            ClickRow(PatientForm->PatientSG, row);
            QTest::mouseClick(PatientForm->OkButton, Qt::LeftButton);
        };
    };

    SelectForNewKarte(Script(), choose(1), [&] {
        EXPECT_EQ(MedicalRecordForm->PatientNoEdit->Text(), "1");
        // The name field joins the personal and family names with a space. The kana field does the
        // same with each name's "k" kana.
        EXPECT_EQ(MedicalRecordForm->NameEdit->Text(), "Taro Yamada");
        EXPECT_EQ(MedicalRecordForm->FamilyNameLabel->Caption(), "Yamada");
        EXPECT_EQ(MedicalRecordForm->PersonalNameLabel->Caption(), "Taro");
        EXPECT_EQ(MedicalRecordForm->KanaEdit->Text(), "kTaro kYamada");
        EXPECT_EQ(MedicalRecordForm->BirthDateEdit->Text(), "2008/04/01");
        EXPECT_EQ(MedicalRecordForm->SexEdit->Text(), "Male");
        EXPECT_EQ(MedicalRecordForm->asPatientSchoolName, "North");
        EXPECT_EQ(MedicalRecordForm->iPatientSchoolCode, north);
        // A new karte's checkup school starts as the examinee's own school.
        EXPECT_EQ(MedicalRecordForm->iCheckupSchoolCode, north);
        EXPECT_EQ(MedicalRecordForm->iPatientCode, yamada);
        EXPECT_EQ(MedicalRecordForm->PhotoLabel->Caption(), "Prompt.bmp");
        EXPECT_EQ(MedicalRecordForm->PhotoImage->PictureHeight(), 120);
        EXPECT_TRUE(MedicalRecordForm->bHeaderChanged);
        // Loading the photo leaves the program folder current, so relative photo names still
        // resolve in its "Images".
        EXPECT_EQ(os::GetCurrentFolder() + "\\", registration::ProgramFolder());
    });

    SelectForNewKarte(Script(), choose(2), [&] {
        EXPECT_EQ(MedicalRecordForm->PatientNoEdit->Text(), "2");
        EXPECT_EQ(MedicalRecordForm->SexEdit->Text(), "Female");
        EXPECT_EQ(MedicalRecordForm->iPatientSchoolCode, south);
        EXPECT_EQ(MedicalRecordForm->iPatientCode, suzuki);
        // The second examinee has no photo. The label is empty and the picture is white, and
        // nothing is carried over from the first choice.
        EXPECT_EQ(MedicalRecordForm->PhotoLabel->Caption(), "");
        EXPECT_EQ(MedicalRecordForm->PhotoImage->Picture().pixelColor(45, 60), QColor(Qt::white));
        EXPECT_TRUE(MedicalRecordForm->bHeaderChanged);
    });
}

TEST_F(PatientWindow, OkWithAnEmptyListGivesTheKarteNoExaminee)
{
    SelectForNewKarte(
        Script(), [] { QTest::mouseClick(PatientForm->OkButton, Qt::LeftButton); },
        [] {
            EXPECT_EQ(MedicalRecordForm->PatientNoEdit->Text(), "");
            // With no examinee the name and kana fields hold only the joining space, and every
            // code is -1. The header still counts as changed.
            EXPECT_EQ(MedicalRecordForm->NameEdit->Text(), " ");
            EXPECT_EQ(MedicalRecordForm->KanaEdit->Text(), " ");
            EXPECT_EQ(MedicalRecordForm->iPatientSchoolCode, -1);
            EXPECT_EQ(MedicalRecordForm->iCheckupSchoolCode, -1);
            EXPECT_EQ(MedicalRecordForm->iPatientCode, -1);
            EXPECT_TRUE(MedicalRecordForm->bHeaderChanged);
        });
}

TEST_F(PatientWindow, CancelInSelectionModeLeavesTheKarteEditorAsItWas)
{
    AddSchool("North");
    AddExaminee(1, "Yamada", "Taro");
    SelectForNewKarte(
        Script(),
        [&] {
            Find();
            QTest::mouseClick(PatientForm->CancelButton, Qt::LeftButton);
        },
        [] {
            EXPECT_EQ(MedicalRecordForm->PatientNoEdit->Text(), "");
            EXPECT_EQ(MedicalRecordForm->iPatientCode, -1);
            // Cancel hands nothing back and leaves the header unchanged.
            EXPECT_FALSE(MedicalRecordForm->bHeaderChanged);
        });
}

TEST_F(PatientWindow, OkHandsBackTheCurrentRowNotTheInputArea)
{
    AddSchool("North");
    AddExaminee(1, "Yamada", "Taro");
    SelectForNewKarte(
        Script(),
        [&] {
            Find();
            NewExaminee("Jiro", "Sato");
            QTest::mouseClick(PatientForm->OkButton, Qt::LeftButton);
        },
        [] { EXPECT_EQ(MedicalRecordForm->NameEdit->Text(), "Taro Yamada"); });

    // Added, the new examinee's row is current, and it is handed back with its new Code.
    SelectForNewKarte(
        Script(),
        [&] {
            // This session runs no search, so the only row is the one just added, which is current
            // when OK is clicked.
            NewExaminee("Jiro", "Sato");
            QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
            QTest::mouseClick(PatientForm->OkButton, Qt::LeftButton);
        },
        [&] {
            EXPECT_EQ(MedicalRecordForm->NameEdit->Text(), "Jiro Sato");
            EXPECT_EQ(MedicalRecordForm->PatientNoEdit->Text(), "2");
            // The editor's examinee code must equal the Code the table gave the newly added
            // examinee 2.
            EXPECT_EQ(MedicalRecordForm->iPatientCode,
                      Scalar("SELECT Code FROM Patient2Table WHERE PatientNo = 2").toInt());
        });
}

TEST_F(PatientWindow, AMissingPhotoStopsOkWithTheWindowOpen)
{
    AddSchool("North");
    AddExaminee(1, "Yamada", "Taro", 0, 1, "gone.bmp");
    bool stillOpen = false;
    // The exception box comes from the missing gone.bmp when OK tries to load the photo.
    Script().Expect(BoxKind::Exception);
    SelectForNewKarte(
        Script(),
        [&] {
            Find();
            QTest::mouseClick(PatientForm->OkButton, Qt::LeftButton);
            // A failed OK leaves ModalResult at mrNone, so the window stays open. Cancel is what
            // closes it.
            stillOpen = PatientForm->ModalResult() == mrNone;
            QTest::mouseClick(PatientForm->CancelButton, Qt::LeftButton);
        },
        [] { EXPECT_EQ(MedicalRecordForm->PatientNoEdit->Text(), ""); });
    EXPECT_TRUE(stillOpen);
}

// A counter the configuration file refuses fails nothing the database holds: the window shows the
// examinee stored, the refusal gets a box of its own, and the next New proposes a free number.
TEST_F(PatientWindow, AnAddStaysShownStoredWhenItsCounterCannotBeWritten)
{
    AddSchool("North");
    // The settings folder is replaced by a small disk. Where one cannot be mounted, the test is
    // skipped with the reason.
    SmallDisk disk(HostPath(ProgramFixture::SettingsFolder()), true);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    ASSERT_TRUE(disk.Fill());
    const QString refused = "受診者を追加しましたが，次の受診者番号を書き込めませんでした。\nファイル\"" +
                            ProgramFixture::IniFileName() + "\"に書き込めません。\nディスクがいっぱいです。";
    // Two identical refusals are expected, one for each add, because each add tries to write the
    // counter and fails.
    Script().Expect(BoxKind::Error, refused);
    Script().Expect(BoxKind::Error, refused);
    InWindow([&] {
        NewExaminee("Taro", "Yamada");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_FALSE(PatientForm->AddButton->isEnabled());
        EXPECT_FALSE(PatientForm->PersonalNameEdit->isEnabled());
        EXPECT_TRUE(PatientForm->DeleteButton->isEnabled());
        EXPECT_EQ(PatientForm->PatientSG->Cell(2, 1), "Yamada");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "1 of 1");
        NewExaminee("Hanako", "Sato");
        // The proposal comes from the database and not from the unwritten counter, so it is 2 and
        // not 1.
        EXPECT_EQ(PatientForm->PatientNoEdit->Text(), "2");
        QTest::mouseClick(PatientForm->AddButton, Qt::LeftButton);
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "2 of 2");
    });
    // GROUP_CONCAT joins with commas by default. Both examinees are stored in number order with
    // their family names.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(PatientNo || Name0) FROM Patient2Table;"), "1Yamada,2Sato");
}
