// The member window: its design, New's number proposal and limit, the two input checks,
// Add, Replace, Delete with the further questions about notes and treatments, the
// occupation list, the comma filter, the kept geometry, and records that stay with
// their rows.
#include "platform/rtl/Paths.h"
#include "tests/registration/MemberWindow.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TextFit.h"

using namespace widgets;

namespace {

// Empty subclass that only gives the tests below their suite name; nothing is declared here, so
// every helper they call comes from MemberWindowTest.
class MemberWindow : public MemberWindowTest
{
};

// Expected captions of row 0 of MembersSG, one per column; the seven entries match the seven
// widths checked below and the seven cells compared in every row check.
const QStringList headers = {"Member #",      "Family Name", "Personal Name", "Family Kana",
                             "Personal Kana", "Sex",         "Occupation"};

} // namespace

TEST_F(MemberWindow, ShowsItsDesignIdleWithAnEmptyList)
{
    // One job is stored so the occupation list loads it (count 1) while nothing is chosen: index
    // -1 and empty text.
    AddJob("Dentist");
    InWindow([&] {
        EXPECT_EQ(CutTexts(MemberForm), ""); // every caption and choice shows whole
        EXPECT_EQ(MemberForm->windowTitle(), "メンバー登録");
        EXPECT_EQ(MemberForm->size(), QSize(680, 425));
        EXPECT_EQ(MemberForm->MemberInfoGroupBox->title(), "メンバー情報");
        EXPECT_TRUE(MemberForm->MembershipLabel->isHidden());
        EXPECT_TRUE(MemberForm->EnrollDateEdit->isHidden());
        EXPECT_TRUE(MemberForm->MemberNoEdit->isReadOnly());
        EXPECT_FALSE(MemberForm->MemberNoEdit->TabStop());
        EXPECT_TRUE(MemberForm->CloseButton->Cancel());
        EXPECT_EQ(MemberForm->OccupationCB->count(), 1);
        EXPECT_EQ(MemberForm->OccupationCB->ItemIndex(), -1);
        EXPECT_EQ(MemberForm->OccupationCB->Text(), "");
        EXPECT_EQ(MemberForm->SexComboBox->ItemIndex(), -1);

        // Row 0 holds the captions and row 1 exists but is blank, so an empty list still shows one
        // empty data row rather than none.
        EXPECT_EQ(Row(MemberForm->MembersSG, 0), headers);
        EXPECT_EQ(Row(MemberForm->MembersSG, 1), QStringList(7, QString()));
        // Default widths of columns 0 through 6; the streamed col names the failing column.
        const int widths[] = {53, 115, 113, 110, 99, 55, 101};
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(MemberForm->MembersSG->ColWidth(col), widths[col]) << col;

        // Idle means no edit is in progress: the fields and the Add, Replace and Delete buttons
        // stay off until New (ClearButton) or a row double-click starts one.
        EXPECT_FALSE(MemberForm->FamilyNameEdit->isEnabled());
        EXPECT_FALSE(MemberForm->OccupationCB->isEnabled());
        EXPECT_FALSE(MemberForm->AddButton->isEnabled());
        EXPECT_FALSE(MemberForm->ReplaceButton->isEnabled());
        EXPECT_FALSE(MemberForm->AddArrowLabel->isVisible());
        EXPECT_FALSE(MemberForm->ReplaceArrowLabel->isVisible());
        EXPECT_FALSE(MemberForm->DeleteButton->isEnabled());
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "");
    });
}

TEST_F(MemberWindow, NewProposesTheFirstFreeNumberAndAddAdvancesTheCounter)
{
    // Members 3 and 4 are live; member 5 is stored with the eighth argument true, and New's
    // proposal of 5 below shows its number counts as free.
    AddMember(3, "A", "a");
    AddMember(4, "B", "b");
    AddMember(5, "C", "c", 0, -1, "", "", true);
    // The counter says 3, so New starts there, passes 3 and 4, which are taken, and stops at 5;
    // Add then writes 5 + 1 = 6 back as the counter.
    MainMenuForm->IniFile->WriteInteger("Member", "Number", 3);
    InWindow([&] {
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(MemberForm->MemberNoEdit->Text(), "5");
        // New moves focus to the family name and enables Add with its arrow, ready for typing.
        EXPECT_EQ(QApplication::focusWidget(), MemberForm->FamilyNameEdit);
        EXPECT_TRUE(MemberForm->AddButton->isEnabled());
        EXPECT_TRUE(MemberForm->AddArrowLabel->isVisible());
        Type(MemberForm->FamilyNameEdit, "Sato");
        Type(MemberForm->PersonalNameEdit, "Ichiro");
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
    });
    EXPECT_EQ(Setting("Number"), "6");
}

TEST_F(MemberWindow, NewRefusesOnceTwoThousandMembersLive)
{
    // Members 1 to 2000 fill the limit, so New shows the limit error, leaves the number empty and
    // keeps Add disabled.
    AddMembers(1, 2000);
    Script().Expect(BoxKind::Error, "メンバー数の上限 2000 を越えます。");
    InWindow([&] {
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(MemberForm->MemberNoEdit->Text(), "");
        EXPECT_FALSE(MemberForm->AddButton->isEnabled());
        // Marking member 9 deleted drops the live count to 1999, and the next New proposes 9, the
        // one freed number.
        Exec("UPDATE Staff2Table SET DeleteFlag = 1 WHERE StaffNo = 9;");
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(MemberForm->MemberNoEdit->Text(), "9");
    });
}

TEST_F(MemberWindow, TheCounterStopsAtTheHighestNumberAndNewThenSaysThereIsNone)
{
    // The counter sits one below the highest int and that number is taken, so New proposes
    // 2147483647, the highest int value.
    MainMenuForm->IniFile->WriteInteger("Member", "Number", 2147483646);
    AddMember(2147483646, "A", "a");
    Script().Expect(BoxKind::Error, "次に空いているメンバー番号を自動的に見つけることができませんでした。\n"
                                    "メンバー番号の上限は 2147483647 です。");
    InWindow([&] {
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        EXPECT_EQ(MemberForm->MemberNoEdit->Text(), "2147483647");
        Type(MemberForm->FamilyNameEdit, "Sato");
        Type(MemberForm->PersonalNameEdit, "Ichiro");
        // Adding the top number cannot advance the counter past it; it stays at 2147483647 instead
        // of wrapping.
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        EXPECT_EQ(Setting("Number"), "2147483647");
        // A second New finds no free number from the counter upward, shows the error and leaves
        // the form idle with Add and the fields disabled.
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        EXPECT_FALSE(MemberForm->AddButton->isEnabled());
        EXPECT_FALSE(MemberForm->FamilyNameEdit->isEnabled());
    });
    EXPECT_EQ(Setting("Number"), "2147483647");
    // Exactly one member holds the top number; the refused New stored nothing.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Staff2Table WHERE StaffNo = 2147483647;"), "1");
}

TEST_F(MemberWindow, AddNamesMissingFieldsInBracketsReplaceWithout)
{
    // Each case pairs an input with the message expected from the add check and from the replace
    // check; an empty message means the input passes.
    struct Case
    {
        TMemberInput input;
        QString toAdd, toReplace;
    };
    // Only the first three fields vary: a missing number or either missing name fails, the add
    // check brackets the field name, the replace check does not, and two faults are joined by a
    // newline with the number first.
    const Case cases[] = {
        {{"1", "F", "P", "", "", -1}, "", ""},
        {{"", "F", "P", "", "", -1},
         "[メンバー番号] が指定されていません。",
         "メンバー番号が指定されていません。"},
        {{"1", "", "P", "", "", -1}, "[名前] が指定されていません。", "名前が指定されていません。"},
        {{"", "F", "", "", "", -1},
         "[メンバー番号] が指定されていません。\n[名前] が指定されていません。",
         "メンバー番号が指定されていません。\n名前が指定されていません。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckMemberInputToAdd(c.input), c.toAdd);
        EXPECT_EQ(CheckMemberInputToReplace(c.input), c.toReplace);
    }

    AddMember(1, "A", "a");
    // The boxes come in order: Add after New (number proposed, names empty) gives the bracketed
    // name error, then Replace of the edited row gives the unbracketed one.
    Script().Expect(BoxKind::Error, "[名前] が指定されていません。");
    Script().Expect(BoxKind::Error, "名前が指定されていません。");
    InWindow([&] {
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        Find();
        DoubleClickRow(MemberForm->MembersSG, 1);
        // Clearing the family name alone makes the replace check fail, since an empty family name
        // is enough for the name error.
        MemberForm->FamilyNameEdit->selectAll();
        QTest::keyClick(MemberForm->FamilyNameEdit, Qt::Key_Delete);
        QTest::mouseClick(MemberForm->ReplaceButton, Qt::LeftButton);
    });
    // Neither refused action changed the table; only member 1 remains.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Staff2Table;"), "1");
}

TEST_F(MemberWindow, AddIntoAnEmptyListFillsRowOneAndStoresTheMember)
{
    // Dentist gets its own code from AddJob, and the stored JobCode is compared with that code, so
    // the typed name must be matched to its job.
    AddJob("Nurse");
    const int dentist = AddJob("Dentist");
    InWindow([&] {
        // With no search run, the added member fills the blank row 1 rather than adding a row.
        NewMember("Sato", "Ichiro");
        Type(MemberForm->FamilyKanaEdit, "サトウ");
        Type(MemberForm->PersonalKanaEdit, "イチロウ");
        // Sex index 0 shows as Male in the row and is stored as 0.
        Choose(MemberForm->SexComboBox, 0);
        Type(MemberForm->OccupationCB, "Dentist");
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        EXPECT_EQ(Row(MemberForm->MembersSG, 1),
                  QStringList({"1", "Sato", "Ichiro", "サトウ", "イチロウ", "Male", "Dentist"}));
        // After an add the caption reads position of count, and the form goes back to idle with
        // Delete enabled for the new row.
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "1 of 1");
        EXPECT_FALSE(MemberForm->FamilyNameEdit->isEnabled());
        EXPECT_FALSE(MemberForm->AddButton->isEnabled());
        EXPECT_TRUE(MemberForm->DeleteButton->isEnabled());
    });
    // JobCode is the code AddJob returned for Dentist, reached from the typed occupation text by
    // name.
    EXPECT_EQ(
        Scalar("SELECT JobCode || ',' || Sex || ',' || NameKanji0 || ',' || NameKana1 FROM Staff2Table;"),
        QString("%1,0,Sato,イチロウ").arg(dentist));
}

TEST_F(MemberWindow, AddAfterASearchAppendsAndAnUnchosenOccupationIsNone)
{
    AddMember(1, "A", "a");
    InWindow([&] {
        Find();
        NewMember("Sato", "Ichiro");
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        // After Find, row 1 holds member 1, so Add appends a third row (header, member 1, new
        // member) and selects it, and New proposes 2.
        EXPECT_EQ(MemberForm->MembersSG->RowCount(), 3);
        EXPECT_EQ(MemberForm->MembersSG->Row(), 2);
        EXPECT_EQ(MemberForm->MembersSG->Cell(0, 2), "2");
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "2 of 2");
    });
    // With no occupation chosen or typed, -1 is stored as JobCode.
    EXPECT_EQ(Scalar("SELECT JobCode FROM Staff2Table WHERE StaffNo = 2;"), "-1");
}

TEST_F(MemberWindow, ReplaceKeepsTheFieldsEditableAndDisablesItself)
{
    const int nurse = AddJob("Nurse");
    const int dentist = AddJob("Dentist");
    // Member 1 has sex 1 (Female), job Nurse and the alphabet names Alpha and Beta, which no
    // column shows but Replace must keep.
    AddMember(1, "A", "a", 1, nurse, "Alpha", "Beta");
    InWindow([&] {
        Find();
        DoubleClickRow(MemberForm->MembersSG, 1);
        // A double-click loads the row into the fields and records it in iEditRow, the row Replace
        // writes back to.
        EXPECT_EQ(MemberForm->iEditRow, 1);
        EXPECT_EQ(MemberForm->SexComboBox->ItemIndex(), 1);
        EXPECT_EQ(MemberForm->OccupationCB->Text(), "Nurse");
        EXPECT_TRUE(MemberForm->ReplaceButton->isEnabled());
        EXPECT_TRUE(MemberForm->ReplaceArrowLabel->isVisible());
        EXPECT_FALSE(MemberForm->AddButton->isEnabled());

        // Type appends, so the personal name becomes "ax"; the occupation text is selected first
        // so the typing replaces it.
        Type(MemberForm->PersonalNameEdit, "x");
        MemberForm->OccupationCB->lineEdit()->selectAll();
        Type(MemberForm->OccupationCB, "Dentist");
        QTest::mouseClick(MemberForm->ReplaceButton, Qt::LeftButton);
        // Replace rewrites row 1 in place; unlike Add, it leaves the fields enabled for further
        // edits and switches only itself off.
        EXPECT_EQ(Row(MemberForm->MembersSG, 1),
                  QStringList({"1", "A", "ax", "kA", "ka", "Female", "Dentist"}));
        EXPECT_TRUE(MemberForm->FamilyNameEdit->isEnabled());
        EXPECT_FALSE(MemberForm->ReplaceButton->isEnabled());
        EXPECT_FALSE(MemberForm->ReplaceArrowLabel->isVisible());
    });
    // The alphabet names, never on screen, are stored unchanged next to the new name and job code.
    EXPECT_EQ(Scalar("SELECT NameKanji1 || ',' || JobCode || ',' || NameAlphabet0 || ',' || NameAlphabet1 "
                     "FROM Staff2Table;"),
              QString("ax,%1,Alpha,Beta").arg(dentist));
}

TEST_F(MemberWindow, DeleteAsksAgainForNotesAndForTreatments)
{
    // Member one is in notes on both kartes; member two is in a treatment on the second karte
    // only.
    const int one = AddMember(1, "Sato", "Ichiro");
    const int two = AddMember(2, "Ito", "Jiro");
    const int first = AddKarte("AB-0001-0001", "2015-04-10");
    const int second = AddKarte("AB-0001-0002", "2015-05-10");
    AddNote(one, first);
    AddNote(one, second);
    AddTreatment(two, second);

    InWindow([&] {
        Find();
        // Notes of two kartes, no treatment: one further question, with " ...".
        ClickRow(MemberForm->MembersSG, 1);
        // The first box confirms the row; its text is the member's number, names and sex joined by
        // commas.
        Script().Expect(BoxKind::Question, "次のデータを削除してよいですか？\n  1,Sato,Ichiro,Male,", mrYes);
        // The count says 2 but only the first karte is listed, with its date shown with slashes.
        Script().Expect(BoxKind::ErrorYesNo,
                        "メンバー Sato Ichiro は，2 件のカルテにおいて，備考で参照されています。\n"
                        "  AB-0001-0001, 2015/04/10 ...\nこのメンバーを削除してよいですか？",
                        mrYes);
        QTest::mouseClick(MemberForm->DeleteButton, Qt::LeftButton);
        // After the delete the caption turns to the Total form and member 2 moves up into row 1.
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "Total 1");
        EXPECT_EQ(MemberForm->MembersSG->Cell(0, 1), "2");

        // A treatment: its question; No keeps the member.
        Script().Expect(BoxKind::Question, mrYes);
        // Only the treatment reference brings this box; answering No cancels the whole delete even
        // though the first question got Yes.
        Script().Expect(BoxKind::ErrorYesNo,
                        "メンバー Ito Jiro は，1 件のカルテにおいて，療法・処置で参照されています。\n"
                        "  AB-0001-0002, 2015/05/10\nこのメンバーを削除してよいですか？",
                        mrNo);
        QTest::mouseClick(MemberForm->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(MemberForm->MembersSG->Cell(0, 1), "2");

        // Asking again with Yes to both removes the last member, leaving a blank row 1 and Delete
        // disabled.
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::ErrorYesNo, mrYes);
        QTest::mouseClick(MemberForm->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(Row(MemberForm->MembersSG, 1), QStringList(7, QString()));
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "Total 0");
        EXPECT_FALSE(MemberForm->DeleteButton->isEnabled());
    });
    EXPECT_FALSE(ExistStaffNo("1"));
    EXPECT_FALSE(ExistStaffNo("2"));
    // The notes and treatments keep referring to them.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NoteTable;"), "2");
}

// The karte lookups of a delete, refused by another program's lock, said "(-1)" and no more.
TEST_F(MemberWindow, ADeleteWhoseKarteLookupIsRefusedSaysWhyAndDeletesNothing)
{
    AddMember(1, "Sato", "Ichiro");
    InWindow([&] {
        Find();
        // held must stay alive across the click; the assertion makes sure the lock was really
        // taken before the refusal is checked.
        const auto held = program.HoldFromReads();
        ASSERT_TRUE(held->Held());
        Script().Expect(BoxKind::Question, mrYes);
        // The error gives the access failure with code -1 and the method name, then the fixture's
        // LockedNote.
        Script().Expect(BoxKind::Error,
                        "カルテ，備考テーブル・アクセスエラー。(-1)\n(TMemberForm::DeleteButtonClick)" +
                            LockedNote);
        QTest::mouseClick(MemberForm->DeleteButton, Qt::LeftButton);
        // Member 1 stays in the list and in the table, because the failed lookup stops the delete.
        EXPECT_EQ(MemberForm->MembersSG->Cell(0, 1), "1");
    });
    EXPECT_TRUE(ExistStaffNo("1"));
}

TEST_F(MemberWindow, TheOccupationListHoldsTheFirstFortyByName)
{
    // Forty-one jobs, Job01 to Job41, are zero-padded to two digits, so name order matches
    // creation order.
    for (int i = 1; i <= 41; ++i)
        AddJob(QString("Job%1").arg(i, 2, 10, QChar('0')));
    InWindow([&] {
        // Only 40 are loaded; Job41 is missing from the list and from the name lookup.
        EXPECT_EQ(MemberForm->nJobRecords, 40);
        EXPECT_EQ(MemberForm->OccupationCB->count(), 40);
        EXPECT_EQ(MemberForm->OccupationCB->itemText(0), "Job01");
        EXPECT_EQ(MemberForm->OccupationCB->itemText(39), "Job40");
        EXPECT_EQ(MemberForm->JobIndexOfName("Job40"), 39);
        EXPECT_EQ(MemberForm->JobIndexOfName("Job41"), -1);
        // Job02 has code 2 and code 3 sits at index 2: codes here start at 1 while list indices
        // start at 0.
        EXPECT_EQ(MemberForm->JobCodeOfName("Job02"), 2);
        EXPECT_EQ(MemberForm->JobIndexOfCode(3), 2);
    });
}

TEST_F(MemberWindow, TheNameAndKanaFieldsDiscardCommas)
{
    InWindow([&] {
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        // Each of the four name and kana edits drops the typed comma, leaving "ab"; the object
        // name identifies an edit that fails.
        for (Edit* edit : {MemberForm->FamilyNameEdit, MemberForm->PersonalNameEdit,
                           MemberForm->FamilyKanaEdit, MemberForm->PersonalKanaEdit}) {
            Type(edit, "a,b");
            EXPECT_EQ(edit->Text(), "ab") << edit->objectName().toStdString();
        }
    });
}

TEST_F(MemberWindow, TheSizeAndColumnWidthsAreWrittenOnlyWhenChanged)
{
    // A stored width for column 6 overrides its default of 101 when the window opens.
    MainMenuForm->IniFile->WriteInteger("Member", "ColWidth6", 120);
    InWindow([&] { EXPECT_EQ(MemberForm->MembersSG->ColWidth(6), 120); });
    // Opening and closing without a resize writes no FormWidth, which reads back as "none".
    EXPECT_EQ(Setting("FormWidth"), "none");
    InWindow([&] { MemberForm->SetWidth(MemberForm->Width() + 30); });
    // Widening by 30 writes only the width; the unchanged height and column widths stay unwritten.
    EXPECT_EQ(Setting("FormWidth"), QString::number(MemberForm->Width()));
    EXPECT_EQ(Setting("FormHeight"), "none");
    EXPECT_EQ(Setting("ColWidth0"), "none");
}

// The window's size is kept, so a larger window shows a larger list: the list grows with it and
// the buttons under it keep to the bottom (Close to the right).
TEST_F(MemberWindow, TheListGrowsWithTheWindowAndTheButtonsKeepToTheBottom)
{
    // The window grows by 90 wide and 70 high, so the grid must grow by exactly that, Find and
    // Delete move down 70, and Close moves by both.
    const QSize grown(90, 70);
    QSize grid;
    QPoint find, del, close;
    InWindow([&] {
        TMemberForm& f = *MemberForm;
        grid = f.MembersSG->size();
        find = f.FindButton->pos();
        del = f.DeleteButton->pos();
        close = f.CloseButton->pos();
        f.SetWidth(f.Width() + grown.width());
        f.SetHeight(f.Height() + grown.height());
        EXPECT_EQ(f.MembersSG->size(), grid + grown);
        EXPECT_EQ(f.FindButton->pos(), find + QPoint(0, grown.height()));
        EXPECT_EQ(f.DeleteButton->pos(), del + QPoint(0, grown.height()));
        EXPECT_EQ(f.CloseButton->pos(), close + QPoint(grown.width(), grown.height()));
    });
    // Reopening restores the kept size, so the grid is again larger by 90 by 70.
    InWindow([&] { EXPECT_EQ(MemberForm->MembersSG->size(), grid + grown); });
}

// Replace sends the edited member's own alphabet names, however the rows moved.
TEST_F(MemberWindow, ReplaceAfterADeleteKeepsTheEditedMembersAlphabetNames)
{
    // Each member has its own alphabet names, so a mix-up between rows would show in the stored
    // values.
    AddMember(1, "A", "a", 0, -1, "Anna", "Alpha");
    AddMember(2, "B", "b", 0, -1, "Bert", "Bravo");
    InWindow([&] {
        Find();
        // Deleting row 1 moves member 2 up into row 1, and Replace must then send member 2's names
        // (Bert, Bravo), not those of the deleted row.
        ClickRow(MemberForm->MembersSG, 1);
        Script().Expect(BoxKind::Question, mrYes);
        QTest::mouseClick(MemberForm->DeleteButton, Qt::LeftButton);
        DoubleClickRow(MemberForm->MembersSG, 1);
        Type(MemberForm->PersonalNameEdit, "x");
        QTest::mouseClick(MemberForm->ReplaceButton, Qt::LeftButton);
    });
    EXPECT_EQ(Scalar("SELECT NameKanji1 || ',' || NameAlphabet0 || ',' || NameAlphabet1 FROM Staff2Table "
                     "WHERE StaffNo = 2;"),
              "bx,Bert,Bravo");
}

TEST_F(MemberWindow, ReplaceOfAMemberAddedAfterReopeningKeepsItsEmptyAlphabetNames)
{
    AddMember(1, "A", "a", 0, -1, "Anna", "Alpha");
    // The second window opens without a search, so the added member 2 takes row 1, the row member
    // 1 held in the first window.
    InWindow([&] { Find(); });
    InWindow([&] {
        NewMember("Sato", "Ichiro");
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        DoubleClickRow(MemberForm->MembersSG, 1);
        Type(MemberForm->PersonalNameEdit, "x");
        QTest::mouseClick(MemberForm->ReplaceButton, Qt::LeftButton);
    });
    // Replace must store empty alphabet names rather than Anna and Alpha; IFNULL makes NULL and
    // empty read back alike.
    EXPECT_EQ(
        Scalar("SELECT NameKanji1 || ',' || IFNULL(NameAlphabet0, '') || ',' || IFNULL(NameAlphabet1, '') "
               "FROM Staff2Table WHERE StaffNo = 2;"),
        "Ichirox,,");
}

// A full list has no row for one more member, so Add refuses before anything is stored; with a
// row deleted there is room again.
TEST_F(MemberWindow, AddToAFullListIsRefusedBeforeTheMemberIsStored)
{
    // 1999 members plus member 2000 fill 2000 rows after Find, the list's limit.
    AddMembers(1, 1999);
    AddMember(2000, "Z", "z");
    InWindow([&] {
        Find();
        ASSERT_EQ(MemberForm->tstStaffRec.count, 2000);
        // Deleting member 1 in the table only frees a number, while all 2000 rows stay shown.
        Exec("UPDATE Staff2Table SET DeleteFlag = 1 WHERE StaffNo = 1;"); // room for one more member
        // Counter 1 makes New propose 1, the freed number.
        MainMenuForm->IniFile->WriteInteger("Member", "Number", 1);
        NewMember("Sato", "Ichiro");
        Script().Expect(BoxKind::Warning,
                        "メンバー一覧の行数が2000あります。\n2000を越える行は追加できません。");
        // Add is refused by the row limit with a warning and the asterisk sound; the row count of
        // 2001 includes the header row.
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        EXPECT_EQ(Script().Sounds().back(), Sound::Asterisk);
        EXPECT_EQ(MemberForm->MembersSG->RowCount(), 2001);
        EXPECT_EQ(MemberForm->tstStaffRec.count, 2000);
        EXPECT_TRUE(MemberForm->AddButton->isEnabled()); // the typed member is kept
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Staff2Table WHERE NameKanji0 = 'Sato';"), "0");
        // The counter stays at 1 because nothing was stored.
        EXPECT_EQ(MainMenuForm->IniFile->ReadInteger("Member", "Number", 0), 1);

        // Deleting member 2 from row 2 frees a list row, and the kept input then adds Sato into
        // the last row, 2000.
        ClickRow(MemberForm->MembersSG, 2);
        Script().Expect(BoxKind::Question, mrYes);
        QTest::mouseClick(MemberForm->DeleteButton, Qt::LeftButton);
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        EXPECT_EQ(MemberForm->tstStaffRec.count, 2000);
        EXPECT_EQ(MemberForm->MembersSG->Cell(1, 2000), "Sato");
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Staff2Table WHERE NameKanji0 = 'Sato';"), "1");
}

// A counter the configuration file refuses fails nothing the database holds: the window shows the
// member stored and the refusal gets a box of its own.
TEST_F(MemberWindow, AnAddStaysShownStoredWhenItsCounterCannotBeWritten)
{
    // The settings folder goes on a small disk; where none can be mounted the test is skipped, and
    // Fill uses up its space so the counter write fails.
    SmallDisk disk(HostPath(ProgramFixture::SettingsFolder()), true);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    ASSERT_TRUE(disk.Fill());
    // The box says the member was added but the next number could not be written, then gives the
    // file name and the disk-full reason.
    Script().Expect(BoxKind::Error,
                    "メンバーを追加しましたが，次のメンバー番号を書き込めませんでした。\nファイル\"" +
                        ProgramFixture::IniFileName() + "\"に書き込めません。\nディスクがいっぱいです。");
    InWindow([&] {
        QTest::mouseClick(MemberForm->ClearButton, Qt::LeftButton);
        Type(MemberForm->FamilyNameEdit, "Sato");
        Type(MemberForm->PersonalNameEdit, "Ichiro");
        QTest::mouseClick(MemberForm->AddButton, Qt::LeftButton);
        // The form goes idle as after a normal add, showing the row as 1 of 1 with Delete enabled.
        EXPECT_FALSE(MemberForm->AddButton->isEnabled());
        EXPECT_FALSE(MemberForm->FamilyNameEdit->isEnabled());
        EXPECT_TRUE(MemberForm->DeleteButton->isEnabled());
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "1 of 1");
    });
    // The member is stored as number 1 even though the counter write failed.
    EXPECT_EQ(Scalar("SELECT StaffNo || NameKanji0 FROM Staff2Table;"), "1Sato");
}
