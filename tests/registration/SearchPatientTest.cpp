// The examinee search: restrictions and alternatives, no hit, the 4000 cut, a failed
// search, and criteria kept between openings.
#include "tests/registration/PatientWindow.h"
#include "tests/support/TextFit.h"

using namespace widgets;

namespace {

class SearchPatient : public PatientWindowTest
{
protected:
    // The numbers listed after a search with the criteria `type` enters.
    QStringList Found(const std::function<void()>& type)
    {
        QStringList numbers;
        InWindow([&] {
            // Unlike the member dialog, the criteria are set on the dialog before Find opens it,
            // since they stay between openings.
            type();
            Find();
            for (int row = 1; row <= registration::ListedRows(PatientForm->PatientSG); ++row)
                numbers << PatientForm->PatientSG->Cell(0, row);
        });
        return numbers;
    }
    // Empties the six texts and sets no sex (-1), so a case does not inherit the criteria of the
    // one before.
    void Clear()
    {
        for (Edit* edit : {SearchPatientForm->PatientNoEdit, SearchPatientForm->PersonalNameEdit,
                           SearchPatientForm->FamilyNameEdit, SearchPatientForm->PersonalKanaEdit,
                           SearchPatientForm->FamilyKanaEdit, SearchPatientForm->SchoolNameEdit})
            edit->clear();
        SearchPatientForm->SexComboBox->SetItemIndex(-1);
    }
};

} // namespace

TEST_F(SearchPatient, ShowsItsDesign)
{
    EXPECT_EQ(CutTexts(SearchPatientForm), ""); // every caption and choice shows whole
    EXPECT_EQ(SearchPatientForm->windowTitle(), "受診者検索");
    EXPECT_EQ(SearchPatientForm->size(), QSize(552, 161));
    EXPECT_EQ(SearchPatientForm->DefaultButton(), SearchPatientForm->OkButton);
    EXPECT_TRUE(SearchPatientForm->CancelButton->Cancel());
    // The birth date field and its label both stay hidden, so the dialog shows no birth date
    // criterion.
    EXPECT_TRUE(SearchPatientForm->BirthDateEdit->isHidden());
    EXPECT_TRUE(SearchPatientForm->Label7->isHidden());
    // The first tab stop is OK, not the number field as in the member search dialog.
    EXPECT_EQ(FirstTabStop(SearchPatientForm), SearchPatientForm->OkButton);
}

TEST_F(SearchPatient, TheSexRestrictsAndTheTextsAreAlternatives)
{
    const int north = AddSchool("North Elementary");
    const int south = AddSchool("South High");
    // After the names come the sex item and the school. Examinee 5 is stored deleted and must
    // never be listed.
    AddExaminee(3, "Yamada", "Taro", 0, north);
    AddExaminee(1, "Suzuki", "Hanako", 1, south);
    AddExaminee(2, "Yamamoto", "Jiro", 0, south);
    AddExaminee(4, "Tanaka", "Yumi", 1, north);
    AddExaminee(5, "Yamada", "Old", 0, north, QString(), true);

    struct Case
    {
        const char* what;
        std::function<void()> type;
        QStringList numbers;
    };
    // Worked: sex item 1 gives 1 and 4. Number 4 or family Yama gives Yamamoto 2, Yamada 3 and 4.
    // Kana kHana or school North gives 1, 3 and 4, never the deleted 5. Yama or Yumi gives 2, 3
    // and 4, and sex item 0 then drops the female 4.
    const Case cases[] = {
        {"nothing: every live examinee by number", [] {}, {"1", "2", "3", "4"}},
        {"the sex alone", [] { Choose(SearchPatientForm->SexComboBox, 1); }, {"1", "4"}},
        {"the empty sex item is any sex",
         [] { Choose(SearchPatientForm->SexComboBox, 2); },
         {"1", "2", "3", "4"}},
        {"a number or a family name",
         [] {
             Type(SearchPatientForm->PatientNoEdit, "4");
             Type(SearchPatientForm->FamilyNameEdit, "Yama");
         },
         {"2", "3", "4"}},
        {"a personal kana or a school",
         [] {
             Type(SearchPatientForm->PersonalKanaEdit, "kHana");
             Type(SearchPatientForm->SchoolNameEdit, "North");
         },
         {"1", "3", "4"}},
        {"the sex restricts the alternatives",
         [] {
             Type(SearchPatientForm->FamilyNameEdit, "Yama");
             Type(SearchPatientForm->PersonalNameEdit, "Yumi");
             Choose(SearchPatientForm->SexComboBox, 0);
         },
         {"2", "3"}},
    };
    for (const Case& c : cases) {
        Clear();
        EXPECT_EQ(Found(c.type), c.numbers) << c.what;
    }

    Clear();
    InWindow([&] {
        Type(SearchPatientForm->PatientNoEdit, "1");
        Find();
        // Nine columns in this order: number, personal and family name, their kana, birth date,
        // sex, school and an empty last cell.
        EXPECT_EQ(Row(PatientForm->PatientSG, 1), QStringList({"1", "Hanako", "Suzuki", "kHanako", "kSuzuki",
                                                               "2008/04/01", "Female", "South High", ""}));
        // One hit of four live examinees; the deleted 5 is in neither figure.
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "1 of 4");
        EXPECT_TRUE(PatientForm->DeleteButton->isEnabled());
    });
}

TEST_F(SearchPatient, NoHitWarnsAndLeavesOneEmptyRow)
{
    AddExaminee(1, "A", "a");
    Script().Expect(BoxKind::Warning, "受診者テーブルに，該当レコードがありません。");
    InWindow([&] {
        Find(); // one hit first
        Type(SearchPatientForm->FamilyNameEdit, "nobody");
        Find();
        // Row 0 plus one row of nine empty cells. With no examinee listed, Delete is off.
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 2);
        EXPECT_EQ(Row(PatientForm->PatientSG, 1), QStringList(9, QString()));
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "0 of 1");
        EXPECT_FALSE(PatientForm->DeleteButton->isEnabled());
    });
    // The last sound the script recorded is the asterisk.
    EXPECT_EQ(Script().Sounds().back(), Sound::Asterisk);
}

TEST_F(SearchPatient, MoreThanFourThousandHitsAreCutWithAWarning)
{
    AddExaminees(1, 4001);
    Script().Expect(BoxKind::Warning,
                    "受診者テーブルには，該当レコードが 4001 件あります。\n4000を越えた分は表示できません。");
    InWindow([&] {
        Find();
        // The 4001 rows are row 0 and the first 4000 hits. Row 4000 holds number 4000, so hits are
        // kept from the lowest number up and only 4001 is cut.
        EXPECT_EQ(PatientForm->PatientSG->RowCount(), 4001);
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 4000), "4000");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "4000 of 4001");
    });
}

TEST_F(SearchPatient, AFailedSearchKeepsTheListAndClosesTheDialog)
{
    AddExaminee(1, "A", "a");
    Script().Expect(BoxKind::Error,
                    "受診者テーブル検索エラー。(-1)" + EngineSaidNote("no such table: SchoolTable"));
    InWindow([&] {
        Find();
        Exec("ALTER TABLE SchoolTable RENAME TO Gone;"); // the search's join fails
        Find();
        // A failed search still closes the dialog, while the earlier list, caption and single held
        // record stay.
        EXPECT_FALSE(SearchPatientForm->isVisible());
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "1");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "1 of 1");
        EXPECT_EQ(PatientForm->tstPatientRec.count, 1);
    });
}

// A refused search's box says why the data store refused it, not its code alone.
TEST_F(SearchPatient, ASearchTheDataStoreRefusesSaysWhyAndKeepsTheList)
{
    AddExaminee(1, "A", "a");
    InWindow([&] {
        Find();
        // The hold is taken before the dialog opens, and the box must add the lock note to the
        // code -1.
        const auto held = program.HoldFromReads();
        ASSERT_TRUE(held->Held());
        Script().Expect(BoxKind::Error, "受診者テーブル検索エラー。(-1)" + LockedNote);
        Find();
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "1");
        EXPECT_EQ(PatientForm->tstPatientRec.count, 1);
    });
}

// Rows found but not read said "(-1)" alone: which column did not read was in the log only.
TEST_F(SearchPatient, RowsThatCannotBeReadSayWhichColumnAndListNothing)
{
    AddExaminee(1, "A", "a");
    // Sex 'x' lets the row be found but not read as an integer, so the box names the field.
    Exec("UPDATE Patient2Table SET Sex = 'x';");
    Script().Expect(BoxKind::Error, "検索レコードを読み出せません。(-1)" +
                                        EngineSaidNote("フィールド'Sex'の値は正しい整数ではありません。"));
    InWindow([&] {
        Find();
        // Nothing is kept here: no held record and an empty first cell.
        EXPECT_EQ(PatientForm->tstPatientRec.count, 0);
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "");
    });
}

TEST_F(SearchPatient, TheCriteriaStayAndCancelSearchesNothing)
{
    AddExaminee(1, "A", "a");
    AddExaminee(2, "B", "b");
    InWindow([&] {
        Type(SearchPatientForm->FamilyNameEdit, "B");
        Choose(SearchPatientForm->SexComboBox, 0);
        Find();
        QString family;
        // -2 shows the modal handler never ran; 0 is the sex item chosen before.
        int sex = -2;
        Script().OnModal(*SearchPatientForm, [&] {
            family = SearchPatientForm->FamilyNameEdit->Text();
            sex = SearchPatientForm->SexComboBox->ItemIndex();
            QTest::mouseClick(SearchPatientForm->CancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(PatientForm->FindButton, Qt::LeftButton);
        EXPECT_EQ(family, "B");
        // The kept criteria are family B and sex item 0. Cancel searched nothing, so examinee 2
        // and "1 of 2" stay.
        EXPECT_EQ(sex, 0);
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "2");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "1 of 2");
    });
    // Reopened, the window shows an empty list again.
    InWindow([&] {
        EXPECT_EQ(PatientForm->PatientSG->Cell(0, 1), "");
        EXPECT_EQ(PatientForm->NumOfPatientsLabel->Caption(), "");
    });
}
