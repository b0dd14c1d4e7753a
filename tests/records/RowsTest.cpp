// The karte editor's notes, treatments and diet rows: the grids as Find fills them, the
// three deletes with their questions and messages, the New buttons at the arrays'
// limits, and rows added through the dialogs keeping their database codes.
#include "platform/widgets/MessageForms.h"
#include "records/EditDietUnit.h"
#include "records/EditNoteUnit.h"
#include "records/EditTreatmentUnit.h"
#include "tests/records/KarteRowsFixture.h"

using namespace widgets;

namespace {

// One kind of row as the karte editor shows it.
struct Section
{
    // Printed after each failed check in the loops, so a failure names the section it came from.
    const char* name;
    // Each accessor is a captureless lambda turned into a function pointer. That lets one constant
    // table hand any of the form's three grids, labels and button sets to the same checks.
    StringGrid* (*grid)(TMedicalRecordForm&);
    Label* (*label)(TMedicalRecordForm&);
    Button* (*newButton)(TMedicalRecordForm&);
    Button* (*editButton)(TMedicalRecordForm&);
    Button* (*deleteButton)(TMedicalRecordForm&);
};

// The tests loop over {&Notes, &Treatments, &DietRows}, running one body of checks against each
// kind of row in that order.
const Section Notes = {
    "notes",
    [](TMedicalRecordForm& f) { return f.NoteStringGrid; },
    [](TMedicalRecordForm& f) { return f.NoteLabel; },
    [](TMedicalRecordForm& f) { return f.NoteNewButton; },
    [](TMedicalRecordForm& f) { return f.NoteEditButton; },
    [](TMedicalRecordForm& f) { return f.NoteDeleteButton; },
};
const Section Treatments = {
    "treatments",
    [](TMedicalRecordForm& f) { return f.TreatmentSG; },
    [](TMedicalRecordForm& f) { return f.TreatmentLabel; },
    [](TMedicalRecordForm& f) { return f.TreatmentNewButton; },
    [](TMedicalRecordForm& f) { return f.TreatmentEditButton; },
    [](TMedicalRecordForm& f) { return f.TreatmentDeleteButton; },
};
// The diet rows use the form's DietInq grid and label, but DietNew/DietEdit/DietDelete buttons.
const Section DietRows = {
    "diet rows",
    [](TMedicalRecordForm& f) { return f.DietInqSG; },
    [](TMedicalRecordForm& f) { return f.DietInqLabel; },
    [](TMedicalRecordForm& f) { return f.DietNewButton; },
    [](TMedicalRecordForm& f) { return f.DietEditButton; },
    [](TMedicalRecordForm& f) { return f.DietDeleteButton; },
};

} // namespace

// Adds to KarteRows one shared data set and the check-up code that the diet rows hang on.
class Rows : public KarteRows
{
protected:
    // Three notes, three treatments, and a check-up with three diet rows.
    void StoreThreeOfEach()
    {
        // Stored before its rows, which are stored onto this karte.
        StoreKarte();
        // Staff numbers alternate 101, 102, 101. The grids show 101 as "山田, 太郎" and 102 as "佐藤,
        // 花子", and the stored rows keep the number.
        StoreNote("2015/04/01", "first note", "101");
        StoreNote("2015/04/02", "second note", "102");
        StoreNote("2015/04/03", "third note", "101");
        StoreTreatment("2015/04/01", "scaling", "101");
        StoreTreatment("2015/04/02", "filling", "102");
        StoreTreatment("2015/04/03", "sealant", "101");
        // Kept so the diet rows and the later StoredDietRows(checkup) reads all refer to this one
        // check-up.
        checkup = StoreCheckup("2015/04/01");
        // The foods are stored out of name order (Rice, Sweets, Bread), so a food's index by name
        // differs from its row position.
        StoreDietRow(checkup, "Rice", "Daily");
        StoreDietRow(checkup, "Sweets", "Weekly");
        StoreDietRow(checkup, "Bread", "Never");
    }
    // Stays 0 in tests that store no check-up.
    int checkup = 0;
};

// --- What Find shows -----------------------------------------------------------------------

TEST_F(Rows, FindShowsEachKindInItsGridWithCountsAndButtons)
{
    StoreThreeOfEach();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Each grid row reads back as its cells joined with '|': date, text, and the staff
        // member's "surname, given name".
        EXPECT_EQ(GridRows(f.NoteStringGrid),
                  QStringList({"2015/04/01|first note|山田, 太郎", "2015/04/02|second note|佐藤, 花子",
                               "2015/04/03|third note|山田, 太郎"}));
        EXPECT_EQ(GridRows(f.TreatmentSG),
                  QStringList({"2015/04/01|scaling|山田, 太郎", "2015/04/02|filling|佐藤, 花子",
                               "2015/04/03|sealant|山田, 太郎"}));
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Rice|Daily", "Sweets|Weekly", "Bread|Never"}));
        for (const Section* s : {&Notes, &Treatments, &DietRows}) {
            // Each section's label shows its row count, and with rows present New, Edit and Delete
            // are all enabled.
            EXPECT_EQ(s->label(f)->Caption(), "3") << s->name;
            for (Button* b : {s->newButton(f), s->editButton(f), s->deleteButton(f)})
                EXPECT_TRUE(b->isEnabled()) << s->name;
        }
    });
}

// --- Delete --------------------------------------------------------------------------------

TEST_F(Rows, DeletingTheMiddleNoteMovesTheThirdUpAndFreesTheLastIndex)
{
    StoreThreeOfEach();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Grid row 1 is the first data row, so row 2 is the second note.
        SelectRow(f.NoteStringGrid, 2);
        // The question starts with the delete button's caption in brackets. It then gives the row
        // number and the row's cells joined by commas. Yes is the scripted answer.
        Script().Expect(
            BoxKind::Question,
            "[行削除(&D)]\n2行目のデータを削除してよいですか？\n  2015/04/02,second note,佐藤, 花子", mrYes);
        Click(f.NoteDeleteButton);
        EXPECT_EQ(GridRows(f.NoteStringGrid),
                  QStringList({"2015/04/01|first note|山田, 太郎", "2015/04/03|third note|山田, 太郎"}));
        EXPECT_EQ(f.NoteLabel->Caption(), "2");
        // The record arrays close up too: slot 1 now holds the third note, whose staff index is 0.
        EXPECT_EQ(f.nNoteRecords, 2);
        EXPECT_EQ(f.tstNoteRec[1].asDescription, "third note");
        EXPECT_EQ(f.tnNoteStaffIndex[1], 0);
        // The freed last slot is reset to -1 rather than keeping the moved record's index.
        EXPECT_EQ(f.tnNoteStaffIndex[2], -1);
        // The row that was current shows the note that followed.
        EXPECT_EQ(f.NoteStringGrid->Row(), 2);
        EXPECT_TRUE(f.NoteEditButton->isEnabled());
    });
    // Read from the database after the window closes, as date|text|staff number.
    EXPECT_EQ(StoredNotes(), QStringList({"2015/04/01|first note|101", "2015/04/03|third note|101"}));
    EXPECT_EQ(Script().Sounds().front(), Sound::Question);
}

// Unlike notes and diet rows, the treatment question carries no bracketed button caption. Row 3
// checks that deleting the last row also clears its slot.
TEST_F(Rows, TheTreatmentQuestionHasNoCaptionLineAndTheLastRowCanGo)
{
    StoreThreeOfEach();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        SelectRow(f.TreatmentSG, 3);
        Script().Expect(BoxKind::Question,
                        "3行目のデータを削除してよいですか？\n  2015/04/03,sealant,山田, 太郎", mrYes);
        Click(f.TreatmentDeleteButton);
        EXPECT_EQ(GridRows(f.TreatmentSG),
                  QStringList({"2015/04/01|scaling|山田, 太郎", "2015/04/02|filling|佐藤, 花子"}));
        EXPECT_EQ(f.tnTreatmentStaffIndex[2], -1);
        EXPECT_EQ(f.TreatmentLabel->Caption(), "2");
    });
    EXPECT_EQ(StoredTreatments(), QStringList({"2015/04/01|scaling|101", "2015/04/02|filling|102"}));
}

TEST_F(Rows, DeletingTheOnlyRowLeavesAnEmptyRowAndDisablesEditAndDelete)
{
    StoreKarte();
    StoreNote("2015/04/01", "only note", "101");
    StoreTreatment("2015/04/01", "only treatment", "102");
    checkup = StoreCheckup("2015/04/01");
    StoreDietRow(checkup, "Rice", "Daily");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Questions are queued in the order the loop below clicks them: note, treatment, diet row.
        // The diet caption has no "(&D)".
        Script().Expect(
            BoxKind::Question,
            "[行削除(&D)]\n1行目のデータを削除してよいですか？\n  2015/04/01,only note,山田, 太郎", mrYes);
        Script().Expect(BoxKind::Question,
                        "1行目のデータを削除してよいですか？\n  2015/04/01,only treatment,佐藤, 花子", mrYes);
        Script().Expect(BoxKind::Question, "[行削除]\n1行目のデータを削除してよいですか？\n  Rice,Daily",
                        mrYes);
        for (const Section* s : {&Notes, &Treatments, &DietRows}) {
            SelectRow(s->grid(f), 1);
            Click(s->deleteButton(f));
            // The grid keeps its header and one blank data row rather than shrinking to the header
            // alone.
            EXPECT_EQ(s->grid(f)->RowCount(), 2) << s->name;
            // Joining all cells and dropping the separators leaves nothing, so every cell of the
            // kept row is blank.
            EXPECT_EQ(GridRows(s->grid(f)).join("").remove('|'), "") << s->name;
            EXPECT_EQ(s->label(f)->Caption(), "0") << s->name;
            EXPECT_FALSE(s->editButton(f)->isEnabled()) << s->name;
            EXPECT_FALSE(s->deleteButton(f)->isEnabled()) << s->name;
            EXPECT_TRUE(s->newButton(f)->isEnabled()) << s->name;
        }
        // With no row left, slot 0 of every index array is back to -1.
        EXPECT_EQ(f.tnNoteStaffIndex[0], -1);
        EXPECT_EQ(f.tnTreatmentStaffIndex[0], -1);
        EXPECT_EQ(f.tnDietFoodIndex[0], -1);
        EXPECT_EQ(f.tnDietFrequencyIndex[0], -1);
    });
    EXPECT_EQ(StoredNotes(), QStringList());
    EXPECT_EQ(StoredTreatments(), QStringList());
    EXPECT_EQ(StoredDietRows(checkup), QStringList());
}

// Diet rows keep two index arrays, food and frequency, and both must shift with the records.
TEST_F(Rows, DeletingADietRowClosesTheGapInBothIndexLists)
{
    StoreThreeOfEach();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        SelectRow(f.DietInqSG, 1);
        Script().Expect(BoxKind::Question, "[行削除]\n1行目のデータを削除してよいですか？\n  Rice,Daily",
                        mrYes);
        Click(f.DietDeleteButton);
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Sweets|Weekly", "Bread|Never"}));
        // Foods by name (Bread, Rice, Sweets), frequencies by display order.
        EXPECT_EQ(std::vector<int>(f.tnDietFoodIndex, f.tnDietFoodIndex + 3), std::vector<int>({2, 0, -1}));
        EXPECT_EQ(std::vector<int>(f.tnDietFrequencyIndex, f.tnDietFrequencyIndex + 3),
                  std::vector<int>({1, 2, -1}));
        // The records themselves move up, so slot 0 now holds Sweets' food code.
        EXPECT_EQ(f.tstDietInquiryRec[0].iFoodCode, FoodCode("Sweets"));
        EXPECT_EQ(f.DietInqLabel->Caption(), "2");
    });
    EXPECT_EQ(StoredDietRows(checkup), QStringList({"Sweets|Weekly", "Bread|Never"}));
}

TEST_F(Rows, AnsweringNoDeletesNothing)
{
    StoreThreeOfEach();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        for (const Section* s : {&Notes, &Treatments, &DietRows}) {
            const QStringList before = GridRows(s->grid(f));
            SelectRow(s->grid(f), 2);
            // Any question text is accepted here; only the No answer matters.
            Script().Expect(BoxKind::Question, mrNo);
            Click(s->deleteButton(f));
            EXPECT_EQ(GridRows(s->grid(f)), before) << s->name;
            // The count stays 3 as well as the rows.
            EXPECT_EQ(s->label(f)->Caption(), "3") << s->name;
        }
    });
    EXPECT_EQ(StoredNotes().size(), 3);
    EXPECT_EQ(StoredTreatments().size(), 3);
    EXPECT_EQ(StoredDietRows(checkup).size(), 3);
}

// Each case pairs a section with the table its delete writes to. The expected message carries that
// table's name, the code -1 and the row's cells.
TEST_F(Rows, AFailedDeleteReportsTheTableAndTheRowAndChangesNothing)
{
    StoreThreeOfEach();
    const struct
    {
        const Section* section;
        const char* table;
        const char* message;
    } cases[] = {
        {&Notes, "NoteTable",
         "[行削除(&D)]\n備考テーブルから削除できませんでした．(-1)\n  2015/04/02,second note,佐藤, 花子"},
        {&Treatments, "TreatmentTable",
         "療法・処置テーブルから削除できませんでした．(-1)\n  2015/04/02,filling,佐藤, 花子"},
        {&DietRows, "DietInquiryTable",
         "[行削除]\n食事調査テーブルから削除できませんでした．(-1)\n  Sweets,Weekly"},
    };
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        for (const auto& c : cases) {
            // The table goes away under the program: its delete raises.
            program.Database().Exec(QString("ALTER TABLE %1 RENAME TO Gone%1;").arg(c.table));
            const QStringList before = GridRows(c.section->grid(f));
            SelectRow(c.section->grid(f), 2);
            Script().Expect(BoxKind::Question, mrYes);
            Script().Expect(BoxKind::Error, c.message + EngineSaidNote(QString("no such table: ") + c.table));
            Click(c.section->deleteButton(f));
            EXPECT_EQ(GridRows(c.section->grid(f)), before) << c.section->name;
            EXPECT_EQ(c.section->label(f)->Caption(), "3") << c.section->name;
            // After the failure, Delete stays enabled so the operator can try again.
            EXPECT_TRUE(c.section->deleteButton(f)->isEnabled()) << c.section->name;
            // Renamed back before the next case so the later sections and the final counts find
            // the table.
            program.Database().Exec(QString("ALTER TABLE Gone%1 RENAME TO %1;").arg(c.table));
        }
    });
    EXPECT_EQ(StoredNotes().size(), 3);
    EXPECT_EQ(StoredTreatments().size(), 3);
    EXPECT_EQ(StoredDietRows(checkup).size(), 3);
}

// --- New and Edit --------------------------------------------------------------------------

TEST_F(Rows, NewAndEditOpenTheDialogsInTheirModes)
{
    StoreThreeOfEach();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Starts at -1, so a dialog that never showed leaves a value that cannot match the
        // expected 0 or 1.
        int modes[3] = {-1, -1, -1};
        Script().OnModal(*EditNoteForm, [&] {
            modes[0] = EditNoteForm->iEditMode;
            EditNoteForm->Close();
        });
        Script().OnModal(*EditTreatmentForm, [&] {
            modes[1] = EditTreatmentForm->iEditMode;
            EditTreatmentForm->Close();
        });
        Script().OnModal(*EditDietForm, [&] {
            modes[2] = EditDietForm->iEditMode;
            EditDietForm->Close();
        });
        for (const Section* s : {&Notes, &Treatments, &DietRows})
            Click(s->newButton(f));
        // Opened from New, each dialog reports edit mode 0.
        EXPECT_EQ(std::vector<int>(modes, modes + 3), std::vector<int>({0, 0, 0}));

        // The handlers are set again before the Edit clicks, and each overwrites its mode only
        // when its dialog shows.
        Script().OnModal(*EditNoteForm, [&] {
            modes[0] = EditNoteForm->iEditMode;
            EditNoteForm->Close();
        });
        Script().OnModal(*EditTreatmentForm, [&] {
            modes[1] = EditTreatmentForm->iEditMode;
            EditTreatmentForm->Close();
        });
        Script().OnModal(*EditDietForm, [&] {
            modes[2] = EditDietForm->iEditMode;
            EditDietForm->Close();
        });
        for (const Section* s : {&Notes, &Treatments, &DietRows}) {
            SelectRow(s->grid(f), 2);
            Click(s->editButton(f));
        }
        // Opened from Edit, each dialog reports edit mode 1.
        EXPECT_EQ(std::vector<int>(modes, modes + 3), std::vector<int>({1, 1, 1}));
    });
    // One showing for New and one for Edit.
    EXPECT_EQ(Script().Showings().count("EditDietForm"), 2);
}

TEST_F(Rows, TheDietDialogIsCentredOnTheDietGridWithItsMiddleOnTheGridsTop)
{
    StoreThreeOfEach();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        QPoint placed;
        Script().OnModal(*EditDietForm, [&] {
            placed = QPoint(EditDietForm->Left(), EditDietForm->Top());
            EditDietForm->Close();
        });
        // The dialog's size as the editor reads it, before the showing.
        const int left = f.Left() + f.CheckukpGroupBox->x() + f.DietInqSG->x() + f.DietInqSG->width() / 2 -
                         EditDietForm->Width() / 2;
        // The dialog's vertical middle sits on the grid's top edge. Example: form top 100, group
        // box y 200, grid y 30 and dialog height 300 give 330 − 150 = 180. The left is found the
        // same way from the grid's middle and half the dialog's width.
        const int top = f.Top() + f.CheckukpGroupBox->y() + f.DietInqSG->y() - EditDietForm->Height() / 2;
        Click(f.DietNewButton);
        // The position is captured inside the modal handler, i.e. while the dialog is showing.
        EXPECT_EQ(placed, QPoint(left, top));
    });
}

// Fills the karte up to the editor's row limits without one helper call per row.
class RowLimits : public Rows
{
protected:
    // `count` notes and treatments on the karte, in one statement each.
    void FillKarte(int count)
    {
        for (const char* table : {"NoteTable", "TreatmentTable"}) {
            // The two tables name their text column differently: Description for notes, Treatment
            // for treatments.
            const QString text = QString(table) == "NoteTable" ? "Description" : "Treatment";
            // The recursive CTE yields i = 1..count, so one INSERT stores count rows, "row 1" to
            // "row count". Each row has staff 101's Code and the Code of the karte whose number is
            // Karte.
            program.Database().Exec(
                QString(
                    "INSERT INTO %1 (RDate, %2, StaffCode, KarteCode) "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3) "
                    "SELECT '2015-04-01', 'row ' || i, (SELECT Code FROM Staff2Table WHERE StaffNo = 101), "
                    "(SELECT Code FROM KarteTable WHERE KarteNo = '%4') FROM n;")
                    .arg(table, text)
                    .arg(count)
                    .arg(Karte));
        }
    }
};

TEST_F(RowLimits, NewRefusesWithAWarningOnceASectionShowsAllItsArrayHolds)
{
    StoreKarte();
    // 400 notes and 400 treatments, the limit the warnings below name.
    FillKarte(400);
    checkup = StoreCheckup("2015/04/01");
    // Twenty diet rows on one check-up, the diet limit.
    for (int i = 0; i < 20; ++i)
        StoreDietRow(checkup, "Rice", "Daily");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // If the karte did not load every row, the checks below would test nothing, so the body
        // stops here.
        ASSERT_EQ(f.nNoteRecords, 400);
        ASSERT_EQ(f.nDietInquiryRecords, 20);
        Script().Expect(BoxKind::Warning,
                        "[新規行...]\n備考行数が400あります。\n400を越える行は追加できません。");
        Script().Expect(BoxKind::Warning,
                        "[新規行...]\n療法・処置行数が400あります。\n400を越える行は追加できません。");
        Script().Expect(BoxKind::Warning,
                        "[新規行...]\n食事調査行数が20あります。\n20を越える行は追加できません。");
        for (const Section* s : {&Notes, &Treatments, &DietRows})
            Click(s->newButton(f));
        EXPECT_EQ(f.nNoteRecords, 400);
        // The header plus 400 data rows, unchanged by the refused New.
        EXPECT_EQ(f.NoteStringGrid->RowCount(), 401);
    });
    // The warning comes before the dialog, so the note dialog never shows.
    EXPECT_EQ(Script().Showings().count("EditNoteForm"), 0);
    // The last sound is the warnings' Asterisk.
    EXPECT_EQ(Script().Sounds().back(), Sound::Asterisk);
    EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM NoteTable"), "400");
}

TEST_F(RowLimits, TheLastPlaceBelowTheLimitCanStillBeFilled)
{
    StoreKarte();
    // One short of the limit, so the first New must still open the dialog.
    FillKarte(399);
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        Script().OnModal(*EditNoteForm, [&] {
            NextPickedDate("20150501");
            Click(EditNoteForm->DateBitBtn);
            Type(EditNoteForm->DescriptionEdit, "the 400th");
            Choose(EditNoteForm->WrittenByCB, 0);
            Click(EditNoteForm->OkButton);
        });
        Click(f.NoteNewButton);
        EXPECT_EQ(f.nNoteRecords, 400);
        // Column 1 of data row 400 holds the description just typed.
        EXPECT_EQ(f.NoteStringGrid->Cells[1][400], "the 400th");
        // Now at 400, the next New is refused with a warning of any text.
        Script().Expect(BoxKind::Warning);
        Click(f.NoteNewButton);
    });
    // Only the one added note reached the table.
    EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM NoteTable"), "400");
}

// --- Rows added in the window --------------------------------------------------------------

// An added row keeps the code the table gave it: editing it after a delete moved the
// rows must change that row, not the one whose stale record its array place still held.
TEST_F(Rows, ANoteAddedInTheWindowIsEditedAndDeletedByItsOwnCode)
{
    StoreKarte();
    StoreNote("2015/04/01", "first", "101");
    StoreNote("2015/04/02", "second", "102");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Deleting row 1 moves "second" into slot 0 and leaves slot 1 free.
        SelectRow(f.NoteStringGrid, 1);
        Script().Expect(BoxKind::Question, mrYes);
        Click(f.NoteDeleteButton);

        Script().OnModal(*EditNoteForm, [&] {
            NextPickedDate("20150503");
            Click(EditNoteForm->DateBitBtn);
            Type(EditNoteForm->DescriptionEdit, "added");
            Choose(EditNoteForm->WrittenByCB, 0);
            Click(EditNoteForm->OkButton);
        });
        // The added note takes slot 1. Its record must carry the Code the insert produced, the
        // highest in the table, not the deleted row's.
        Click(f.NoteNewButton);
        EXPECT_EQ(f.tstNoteRec[1].iCode,
                  program.Database().Scalar("SELECT MAX(Code) FROM NoteTable").toInt());

        // Row 2 is the added note; the edit must update it by its own Code.
        SelectRow(f.NoteStringGrid, 2);
        Script().OnModal(*EditNoteForm, [&] {
            Type(EditNoteForm->DescriptionEdit, " and edited");
            Click(EditNoteForm->OkButton);
        });
        Click(f.NoteEditButton);
    });
    // "first" is gone and "second" is untouched. The added note has its picked date, its appended
    // text and staff 101 (the first listed).
    EXPECT_EQ(StoredNotes(), QStringList({"2015/04/02|second|102", "2015/05/03|added and edited|101"}));

    // Found again, the rows read back as the window showed them; the added one deletes alone.
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        EXPECT_EQ(GridRows(f.NoteStringGrid),
                  QStringList({"2015/04/02|second|佐藤, 花子", "2015/05/03|added and edited|山田, 太郎"}));
        // Found afresh, deleting row 2 removes only the added note.
        SelectRow(f.NoteStringGrid, 2);
        Script().Expect(BoxKind::Question, mrYes);
        Click(f.NoteDeleteButton);
    });
    EXPECT_EQ(StoredNotes(), QStringList({"2015/04/02|second|102"}));
}

// --- Members, foods and frequencies no longer listed ---------------------------------------

TEST_F(Rows, ARowWhoseMemberFoodOrFrequencyIsGoneShowsAnEmptyName)
{
    StoreKarte();
    StoreNote("2015/04/01", "by a member who left", "102");
    StoreTreatment("2015/04/01", "by a member who left", "102");
    checkup = StoreCheckup("2015/04/01");
    StoreDietRow(checkup, "Sweets", "Never");
    // The member is flagged deleted rather than removed, while the food and frequency rows are
    // removed outright.
    program.Database().Exec("UPDATE Staff2Table SET DeleteFlag = 1 WHERE StaffNo = 102;");
    program.Database().Exec("DELETE FROM FoodTable WHERE Name = 'Sweets';");
    program.Database().Exec("DELETE FROM FrequencyTable WHERE Name = 'Never';");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // A missing member shows an empty name cell. The diet row shows both cells empty ("|"),
        // and every index is -1.
        EXPECT_EQ(GridRows(f.NoteStringGrid), QStringList({"2015/04/01|by a member who left|"}));
        EXPECT_EQ(GridRows(f.TreatmentSG), QStringList({"2015/04/01|by a member who left|"}));
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"|"}));
        EXPECT_EQ(f.tnNoteStaffIndex[0], -1);
        EXPECT_EQ(f.tnTreatmentStaffIndex[0], -1);
        EXPECT_EQ(f.tnDietFoodIndex[0], -1);
        EXPECT_EQ(f.tnDietFrequencyIndex[0], -1);
    });
}

TEST_F(Rows, OnceItsLastDietRowIsDeletedTheCheckupCanGo)
{
    StoreKarte();
    checkup = StoreCheckup("2015/04/01");
    StoreDietRow(checkup, "Rice", "Daily");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // With a diet row still on it, the check-up delete is refused with an error and no
        // question.
        Script().Expect(BoxKind::Error, "[検診削除]\n先に，[食事調査]データを削除してください。");
        Click(f.CheckupDeleteButton);
        SelectRow(f.DietInqSG, 1);
        Script().Expect(BoxKind::Question, mrYes);
        Click(f.DietDeleteButton);
        // Now only the check-up's own question comes.
        Script().Expect(BoxKind::Question, mrNo);
        Click(f.CheckupDeleteButton);
    });
    EXPECT_EQ(StoredDietRows(checkup), QStringList());
}
