// The member search: the sex and occupation restrict, the number and names are
// alternatives; no hit, the 2000 cut, a member without occupation, and criteria kept
// between openings while the occupation list is refilled.
#include "registration/RegistrationList.h"
#include "tests/registration/MemberWindow.h"
#include "tests/support/TextFit.h"

using namespace widgets;

namespace {

class SearchMember : public MemberWindowTest
{
protected:
    // Runs one search with `type` handed to Find, which enters the criteria itself, and returns
    // the numbers in column 0 of the listed rows from row 1 down. Each opening refills the
    // occupation choice and drops it (see the last test), so a choice made before Find would never
    // reach the search.
    QStringList Found(const std::function<void()>& type)
    {
        QStringList numbers;
        InWindow([&] {
            Find(type);
            for (int row = 1; row <= registration::ListedRows(MemberForm->MembersSG); ++row)
                numbers << MemberForm->MembersSG->Cell(0, row);
        });
        return numbers;
    }
    // The dialog keeps its criteria between openings, so each case begins by emptying the five
    // texts and setting no sex (-1). The occupation is left alone because opening the dialog
    // resets it anyway.
    void Clear()
    {
        for (Edit* edit : {SearchMemberForm->MemberNoEdit, SearchMemberForm->FamilyNameEdit,
                           SearchMemberForm->PersonalNameEdit, SearchMemberForm->FamilyKanaEdit,
                           SearchMemberForm->PersonalKanaEdit})
            edit->clear();
        SearchMemberForm->SexComboBox->SetItemIndex(-1);
    }
};

} // namespace

TEST_F(SearchMember, ShowsItsDesign)
{
    EXPECT_EQ(CutTexts(SearchMemberForm), ""); // every caption and choice shows whole
    EXPECT_EQ(SearchMemberForm->windowTitle(), "メンバー検索");
    EXPECT_EQ(SearchMemberForm->size(), QSize(499, 188));
    EXPECT_EQ(SearchMemberForm->DefaultButton(), SearchMemberForm->OkButton);
    EXPECT_TRUE(SearchMemberForm->CancelButton->Cancel());
    EXPECT_EQ(FirstTabStop(SearchMemberForm), SearchMemberForm->MemberNoEdit);
}

TEST_F(SearchMember, TheSexAndOccupationRestrictAndTheTextsAreAlternatives)
{
    AddJob("Dentist"); // code 1, listed second by name
    // Code 2, listed first by name, so occupation item 0 is Assistant and item 1 is Dentist; the
    // cases below rely on this order.
    AddJob("Assistant");
    // After the names come the sex item and the occupation code. Member 5 is stored deleted and
    // must never be listed.
    AddMember(3, "Sato", "Ichiro", 0, 1);
    AddMember(1, "Suzuki", "Hanako", 1, 2);
    AddMember(2, "Sasaki", "Jiro", 0, 2);
    AddMember(4, "Tanaka", "Yumi", 1, 1);
    AddMember(5, "Sato", "Old", 0, 1, "", "", true);

    struct Case
    {
        const char* what;
        std::function<void()> type;
        QStringList numbers;
    };
    // Worked: occupation item 1 is Dentist, code 1, so members 3 and 4. Sex item 1 with Assistant
    // leaves only 1. Number 4 or a family name matching Sa gives 2, 3 and 4. Kana kJ or kSu gives
    // 1 and 2, and sex item 0 keeps only 2.
    const Case cases[] = {
        {"nothing: every live member by number", [] {}, {"1", "2", "3", "4"}},
        {"the occupation", [] { Choose(SearchMemberForm->OccupationComboBox, 1); }, {"3", "4"}},
        {"the sex and the occupation",
         [] {
             Choose(SearchMemberForm->SexComboBox, 1);
             Choose(SearchMemberForm->OccupationComboBox, 0);
         },
         {"1"}},
        {"the empty sex item is any", [] { Choose(SearchMemberForm->SexComboBox, 2); }, {"1", "2", "3", "4"}},
        {"a number or a family name",
         [] {
             Type(SearchMemberForm->MemberNoEdit, "4");
             Type(SearchMemberForm->FamilyNameEdit, "Sa");
         },
         {"2", "3", "4"}},
        {"a kana restricted by the sex",
         [] {
             Type(SearchMemberForm->PersonalKanaEdit, "kJ");
             Type(SearchMemberForm->FamilyKanaEdit, "kSu");
             Choose(SearchMemberForm->SexComboBox, 0);
         },
         {"2"}},
    };
    for (const Case& c : cases) {
        Clear();
        EXPECT_EQ(Found(c.type), c.numbers) << c.what;
    }

    Clear();
    InWindow([&] {
        Find([] { Type(SearchMemberForm->MemberNoEdit, "1"); });
        EXPECT_EQ(Row(MemberForm->MembersSG, 1),
                  QStringList({"1", "Suzuki", "Hanako", "kSuzuki", "kHanako", "Female", "Assistant"}));
        // The figure after "of" is the four live members in the table, not the single hit for
        // number 1.
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "1 of 4");
        EXPECT_TRUE(MemberForm->DeleteButton->isEnabled());
    });
}

TEST_F(SearchMember, AMemberWithoutOccupationShowsAnEmptyCell)
{
    AddJob("Dentist");
    // Neither -1 nor 99 is a code AddJob made here. For both, column 6, which holds the occupation
    // in the row order checked above, stays empty.
    AddMember(1, "A", "a", 0, -1);
    AddMember(2, "B", "b", 0, 99); // an occupation since removed
    InWindow([&] {
        Find();
        EXPECT_EQ(MemberForm->MembersSG->Cell(6, 1), "");
        EXPECT_EQ(MemberForm->MembersSG->Cell(6, 2), "");
    });
}

TEST_F(SearchMember, NoHitWarnsAndLeavesOneEmptyRow)
{
    AddMember(1, "A", "a");
    Script().Expect(BoxKind::Warning, "メンバー・テーブルに，該当レコードがありません。");
    InWindow([&] {
        // A first search lists member 1, so the empty result is seen replacing a filled list.
        Find();
        Find([] { Type(SearchMemberForm->FamilyNameEdit, "nobody"); });
        // Two rows: row 0 and one row of seven empty cells. The caption counts 0 hits of 1 member,
        // and Delete is off with no member to act on.
        EXPECT_EQ(MemberForm->MembersSG->RowCount(), 2);
        EXPECT_EQ(Row(MemberForm->MembersSG, 1), QStringList(7, QString()));
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "0 of 1");
        EXPECT_FALSE(MemberForm->DeleteButton->isEnabled());
    });
}

TEST_F(SearchMember, MoreThanTwoThousandHitsAreCutWithAWarning)
{
    AddMembers(1, 2001);
    Script().Expect(
        BoxKind::Warning,
        "メンバー・テーブルには，該当レコードが 2001 件あります。\n2000を越えた分は表示できません。");
    InWindow([&] {
        Find();
        // The 2001 rows are row 0 and the first 2000 hits. The 2001st hit is cut and is only
        // counted, in the caption and the warning.
        EXPECT_EQ(MemberForm->MembersSG->RowCount(), 2001);
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "2000 of 2001");
    });
}

TEST_F(SearchMember, AFailedSearchKeepsTheList)
{
    AddMember(1, "A", "a");
    Script().Expect(BoxKind::Error,
                    "メンバー・テーブル検索エラー。(-1)" + EngineSaidNote("no such table: Staff2Table"));
    InWindow([&] {
        Find();
        // With the table renamed the query fails. The rename back follows the second Find, so only
        // that search sees the missing table.
        Exec("ALTER TABLE Staff2Table RENAME TO Gone;");
        Find();
        Exec("ALTER TABLE Gone RENAME TO Staff2Table;");
        EXPECT_EQ(MemberForm->MembersSG->Cell(0, 1), "1");
        EXPECT_EQ(MemberForm->NumOfMembersLabel->Caption(), "1 of 1");
        // The held records are still those of the first search.
        EXPECT_EQ(MemberForm->tstStaffRec.count, 1);
    });
}

// A refused search's box says why the data store refused it, not its code alone.
TEST_F(SearchMember, ASearchTheDataStoreRefusesSaysWhyAndKeepsTheList)
{
    AddMember(1, "A", "a");
    // Held through a pointer so the hold can begin inside the dialog and end with reset before the
    // checks.
    std::unique_ptr<HeldFromReads> held;
    InWindow([&] {
        Find();
        Script().Expect(BoxKind::Error, "メンバー・テーブル検索エラー。(-1)" + LockedNote);
        // Held once the dialog has read the occupations.
        Find([&] {
            held = program.HoldFromReads();
            ASSERT_TRUE(held->Held());
        });
        // Releases the hold once the refused search has shown its box, so the checks run with
        // reads allowed again.
        held.reset();
        EXPECT_EQ(MemberForm->MembersSG->Cell(0, 1), "1");
        EXPECT_EQ(MemberForm->tstStaffRec.count, 1);
    });
}

TEST_F(SearchMember, TheCriteriaStayAndTheOccupationChoiceIsRefilled)
{
    AddJob("Dentist");
    AddMember(1, "A", "a", 0, 1);
    InWindow([&] {
        Find([] {
            Type(SearchMemberForm->FamilyNameEdit, "A");
            Choose(SearchMemberForm->OccupationComboBox, 0);
        });
        AddJob("Nurse");
        QString family;
        // -2 marks that the modal handler never ran, because -1 is itself a possible answer (no
        // occupation chosen).
        int occupation = -2, occupations = 0;
        Script().OnModal(*SearchMemberForm, [&] {
            family = SearchMemberForm->FamilyNameEdit->Text();
            occupation = SearchMemberForm->OccupationComboBox->ItemIndex();
            occupations = SearchMemberForm->OccupationComboBox->count();
            QTest::mouseClick(SearchMemberForm->CancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(MemberForm->FindButton, Qt::LeftButton);
        EXPECT_EQ(family, "A");
        // The occupation list was refilled with Nurse, so its count is 2 and the earlier choice
        // drops to -1, while the family name typed before stays.
        EXPECT_EQ(occupation, -1);
        EXPECT_EQ(occupations, 2);
        EXPECT_EQ(SearchMemberForm->nJobRecords, 2);
        // Cancel searched nothing, so the list from the first search stands.
        EXPECT_EQ(MemberForm->MembersSG->Cell(0, 1), "1");
    });
}
