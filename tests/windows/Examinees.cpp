/*
 * Seeds a temporary database with examinees and drives the examinee window through an operator,
 * for the held-key sessions to share. AddExaminees and LiveExaminees work on the database
 * directly: the first writes the rows a session starts from, the second reads back who survived.
 * The window steps must run in order: OpenExamineeWindow from the main menu, ListExaminees to fill
 * the grid, then DeleteExaminee101, which counts rows with Listed. Each window step asserts, so a
 * caller wraps it in ASSERT_NO_FATAL_FAILURE to stop at the first miss.
 */
#include "tests/windows/Examinees.h"

#include "app/FormMainMenu.h"
#include "platform/widgets/StringGrid.h"
#include "registration/PatientUnit.h"
#include "registration/SearchPatientUnit.h"
#include "tests/support/TempDatabase.h"
#include "tests/windows/Operator.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>

// Needs count from 0 to 4: names has four entries and the birth day is one digit, so count 2 gives
// 101 青木 born 2008-04-01 and 102 佐藤 born 2008-04-02.
void AddExaminees(TempDatabase& db, int count)
{
    const char* names[] = {"青木", "佐藤", "鈴木", "田中"};
    for (int i = 0; i < count; ++i)
        db.Exec(QString("INSERT INTO Patient2Table (PatientNo, Name0, Name1, Sex, Birth, DeleteFlag) "
                        "VALUES (%1, '%2', '花子', 1, '2008-04-0%3', 0);")
                    .arg(101 + i)
                    .arg(names[i])
                    .arg(i + 1));
    // Finds 101's row by PatientNo, so the karte takes whatever Code that row was given.
    db.Exec("INSERT INTO KarteTable (KarteNo, RDate, Next, PatientCode, DeleteFlag) "
            "SELECT 'XX-0001-0001', '2016-05-10', 0, Code, 0 FROM Patient2Table WHERE PatientNo = 101;");
    // Selects from all of KarteTable, so each karte gets one row here and one check-up below; with
    // the single karte, both belong to 101.
    db.Exec("INSERT INTO PSTable (KarteCode) SELECT Code FROM KarteTable;");
    db.Exec("INSERT INTO CheckupTable (KarteCode, CDate) SELECT Code, '2016-05-10' FROM KarteTable;");
}

std::string LiveExaminees(TempDatabase& db)
{
    auto query = db.NewQuery();
    query->SQL->Add("SELECT PatientNo FROM Patient2Table WHERE DeleteFlag = 0 ORDER BY PatientNo;");
    query->Open();
    // Four live examinees give "101 102 103 104"; none gives an empty string.
    return TempDatabase::Rows(query.get(), {"PatientNo"}).join(' ').toStdString();
}

void OpenExamineeWindow(Operator& op)
{
    ASSERT_TRUE(op.WaitForActive(MainMenuForm));
    op.Click(MainMenuForm->PatientButton);
    ASSERT_TRUE(op.WaitForActive(PatientForm));
}

void ListExaminees(Operator& op, int listed)
{
    op.Click(PatientForm->FindButton);
    ASSERT_TRUE(op.WaitForActive(SearchPatientForm));
    op.Click(SearchPatientForm->OkButton);
    // Waits for the search box to close and for grid row `listed` to be filled in column 0, the
    // way Listed counts rows.
    ASSERT_TRUE(op.WaitFor(
        [&] { return !SearchPatientForm->isVisible() && PatientForm->PatientSG->Cell(0, listed) != ""; }));
}

void DeleteExaminee101(Operator& op, const std::function<int(int step)>& press)
{
    const char* const boxes[] = {"1行目のデータを削除してよいですか？", "のカルテが 1 件あります。",
                                 "iArgPatientNo=101"};
    op.FocusWithoutPressing(PatientForm->DeleteButton);
    // press may make several presses at once, so step moves by what it reports. After a batch,
    // boxes[step - 1] is the box the next step answers: 1 from step 0 awaits the question, then 2
    // from step 1 reach step 3 and await the data store's note. ASSERT_GT stops a count of zero
    // from looping forever.
    for (int step = 0; step < 4;) {
        const int made = press(step);
        ASSERT_GT(made, 0);
        step += made;
        if (step < 4) {
            ASSERT_TRUE(op.WaitForBox(boxes[step - 1])) << op.Boxes().join("\n---\n").toStdString();
        }
    }
    // Deleting 101 takes the list from four rows to three, with the examinee window modal again.
    EXPECT_TRUE(op.WaitFor([] { return Listed() == 3 && QApplication::activeModalWidget() == PatientForm; }));
    op.Settle();
    EXPECT_EQ(op.Boxes(), QStringList());
    EXPECT_EQ(op.Look(Listed), 3);
    ASSERT_TRUE(op.WaitForKeyboard(PatientForm));
}

// Counts filled rows from row 1 down, stopping at the first blank first cell or the grid's end;
// row 0 is never counted. With RowCount 5 and rows 1 to 4 filled, the result is 4.
int Listed()
{
    int rows = 0;
    while (rows + 1 < PatientForm->PatientSG->RowCount() && PatientForm->PatientSG->Cell(0, rows + 1) != "")
        ++rows;
    return rows;
}
