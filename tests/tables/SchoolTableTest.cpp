// The school editor: the list, add, change, and the delete guard on live examinees.
#include "tables/FormSchoolTable.h"
#include "tests/support/OtherProgram.h"
#include "tests/tables/TableEditorFixture.h"

using namespace widgets;

namespace {

using SchoolEditor = EditorTest<TSchoolTableForm, &SchoolTableForm>;

// With no current row, Edit and Delete leave iEditMode at 0 and show no box.
TEST_F(SchoolEditor, AnEmptyTableShowsNoRowsAndEditAndDeleteDoNothing)
{
    Show([&] {
        EXPECT_EQ(f->Caption(), "学校テーブル設定");
        EXPECT_EQ(f->NofDataLabel->Caption(), "# of data 0");
        EXPECT_FALSE(f->SchoolEdit->isEnabled());
        EXPECT_FALSE(f->SetButton->isEnabled());
        EXPECT_TRUE(f->AddButton->isEnabled());
        Click(f->EditButton);
        Click(f->DeleteButton);
        EXPECT_EQ(f->iEditMode, 0);
        EXPECT_FALSE(f->SchoolEdit->isEnabled());
    });
    EXPECT_TRUE(Script().Boxes().empty());
}

// The grid's first column, the Code, is hidden. After Set the grid lists 北中学校 before 南小学校, though
// by Code 南小学校 comes first.
TEST_F(SchoolEditor, AddStoresTheTypedNameAndTheListShowsItWithoutItsCodeUnlessDebugging)
{
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('南小学校');");
    Show([&] {
        EXPECT_EQ(f->SchoolDBGrid->ColumnCount(), 2);
        EXPECT_FALSE(f->SchoolDBGrid->ColumnVisible(0));
        Click(f->AddButton);
        EXPECT_EQ(f->iEditMode, 1);
        EXPECT_TRUE(f->SchoolEdit->isEnabled());
        EXPECT_EQ(f->focusWidget(), f->SchoolEdit);
        Type(f->SchoolEdit, "北中学校");
        Click(f->SetButton);
        EXPECT_EQ(f->iEditMode, 0);
        EXPECT_FALSE(f->SchoolEdit->isEnabled());
        EXPECT_EQ(f->SchoolEdit->Text(), "");
        EXPECT_EQ(f->NofDataLabel->Caption(), "# of data 2");
        EXPECT_EQ(Column(f->SchoolDBGrid, "Name"), QStringList({"北中学校", "南小学校"}));
    });
    EXPECT_EQ(Rows("SELECT Name FROM SchoolTable ORDER BY Code;"), QStringList({"南小学校", "北中学校"}));

    // With Debug=1 in the Debug section, the next opening of the form shows the Code column.
    program.WriteSetting("Debug", "Debug", "1");
    Show([&] { EXPECT_TRUE(f->SchoolDBGrid->ColumnVisible(0)); });
}

// Edit is pressed on A校, and then B校 is selected. Set still writes "A校舎" to A校's row and leaves B校
// as it was.
TEST_F(SchoolEditor, SetChangesTheRowThatEditWasPressedOnEvenWhenAnotherRowIsSelectedSince)
{
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('A校');");
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('B校');");
    Show([&] {
        ClickRow(f->SchoolDBGrid, 0);
        Click(f->EditButton);
        EXPECT_EQ(f->SchoolEdit->Text(), "A校");
        Type(f->SchoolEdit, "舎");
        ClickRow(f->SchoolDBGrid, 1);
        Click(f->SetButton);
        EXPECT_EQ(Column(f->SchoolDBGrid, "Name"), QStringList({"A校舎", "B校"}));
    });
    EXPECT_EQ(Rows("SELECT Name FROM SchoolTable ORDER BY Code;"), QStringList({"A校舎", "B校"}));
}

// Cancel clears the edit and returns to mode 0. It leaves Set disabled, so the click afterwards
// writes nothing.
TEST_F(SchoolEditor, CancelLeavesTheTableAsItWas)
{
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('A校');");
    Show([&] {
        Click(f->EditButton);
        Type(f->SchoolEdit, "x");
        Click(f->CancelButton);
        EXPECT_EQ(f->iEditMode, 0);
        EXPECT_EQ(f->SchoolEdit->Text(), "");
        Click(f->SetButton); // disabled: nothing happens
    });
    EXPECT_EQ(Rows("SELECT Name FROM SchoolTable;"), QStringList({"A校"}));
}

// Delete during an Add ends the Add (mode 0) and deletes the current row, A校. Its only examinee
// has DeleteFlag 1 and so is not live, and no question is asked.
TEST_F(SchoolEditor, ASchoolWithoutLiveExamineesIsDeletedWithoutAQuestion)
{
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('A校');");
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('B校');");
    Db().Exec("INSERT INTO Patient2Table (PatientNo, SchoolCode, DeleteFlag) VALUES (1, 1, 1);");
    Show([&] {
        Click(f->AddButton);
        Click(f->DeleteButton);
        EXPECT_EQ(f->iEditMode, 0);
        EXPECT_FALSE(f->SchoolEdit->isEnabled());
        EXPECT_EQ(Column(f->SchoolDBGrid, "Name"), QStringList({"B校"}));
        EXPECT_EQ(f->NofDataLabel->Caption(), "# of data 1");
    });
    EXPECT_TRUE(Script().Boxes().empty());
    EXPECT_EQ(Rows("SELECT Name FROM SchoolTable;"), QStringList({"B校"}));
}

// Three examinees name school 1, but the third is flagged deleted, so the question counts 2.
TEST_F(SchoolEditor, ASchoolOfLiveExamineesIsDeletedOnlyAfterYes)
{
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('A校');");
    for (int i = 1; i <= 3; ++i)
        Db().Exec(QString("INSERT INTO Patient2Table (PatientNo, SchoolCode, DeleteFlag) VALUES (%1, 1, %2);")
                      .arg(i)
                      .arg(i == 3 ? 1 : 0));
    const QString question = "学校 A校 には 2 人の受診者がいます。\nこの学校を削除してよいですか？";
    // Answered in order: the first Delete (No) keeps A校, and the second (Yes) removes it. The
    // question sound plays before the first box.
    Script().Expect(BoxKind::Question, question, mrNo);
    Script().Expect(BoxKind::Question, question, mrYes);
    Show([&] {
        Click(f->DeleteButton);
        EXPECT_EQ(Column(f->SchoolDBGrid, "Name"), QStringList({"A校"}));
        EXPECT_FALSE(f->SchoolDBGrid->ColumnVisible(0));
        Click(f->DeleteButton);
        EXPECT_EQ(f->NofDataLabel->Caption(), "# of data 0");
    });
    EXPECT_EQ(Script().Sounds().front(), Sound::Question);
    EXPECT_EQ(Rows("SELECT Name FROM SchoolTable;"), QStringList());
}

// With Patient2Table dropped, counting the school's examinees fails.
TEST_F(SchoolEditor, AFailingDeleteShowsTheErrorAndTheListAgain)
{
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('A校');");
    Db().Exec("DROP TABLE Patient2Table;");
    // The error box names the table, the SchoolCode and the method. It comes with the exclamation
    // sound, and it leaves the school in place and the form in mode 0, even though the delete came
    // during an Add.
    Script().Expect(BoxKind::Error,
                    "受診者テーブル アクセスエラー。\nSchoolCode=1\n(TSchoolTableForm::DeleteButtonClick)");
    Show([&] {
        Click(f->AddButton);
        Click(f->DeleteButton);
        EXPECT_EQ(Column(f->SchoolDBGrid, "Name"), QStringList({"A校"}));
        EXPECT_EQ(f->iEditMode, 0);
    });
    EXPECT_EQ(Script().Sounds().front(), Sound::Exclamation);
    EXPECT_EQ(Rows("SELECT Name FROM SchoolTable;"), QStringList({"A校"}));
}

// A Set on a row another program deleted since Edit writes nowhere and says so, rather than
// finding no row in silence.
TEST_F(SchoolEditor, ASetOnASchoolAnotherProgramDeletedSaysSoAndListsWhatThereIs)
{
    // Unlike the job editor, the refusal here is an error box. Set also reloads the list, so only
    // B校 is shown, and returns to mode 0.
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('A校');");
    Db().Exec("INSERT INTO SchoolTable (Name) VALUES ('B校');");
    Show([&] {
        ClickRow(f->SchoolDBGrid, 0);
        Click(f->EditButton);
        Type(f->SchoolEdit, "舎");
        OtherProgram other(Db().DatabaseFile(), 5000);
        ASSERT_EQ(other.Exec("DELETE FROM SchoolTable WHERE Name = 'A校';"), SQLITE_OK);
        Script().Expect(BoxKind::Error, DeletedRowRefusal);
        Click(f->SetButton);
        EXPECT_EQ(Column(f->SchoolDBGrid, "Name"), QStringList({"B校"}));
        EXPECT_EQ(f->iEditMode, 0);
    });
    EXPECT_EQ(Rows("SELECT Name FROM SchoolTable;"), QStringList({"B校"}));
}

} // namespace
