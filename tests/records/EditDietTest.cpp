// The diet-row dialog: its design, the food and frequency lists for each mode, the
// check of the two choices, and the add and replace stores for the selected check-up.
#include "records/EditDietUnit.h"
#include "tests/records/KarteRowsFixture.h"
#include "tests/support/RefusalNotes.h"

using namespace widgets;

// Fixture for the diet dialog: SetUp stores a karte and two check-ups, and keeps the code of the
// later one in checkup, which the adding and replacing tests expect to be selected when the karte
// opens.
class EditDiet : public KarteRows
{
protected:
    void SetUp() override
    {
        KarteRows::SetUp();
        StoreKarte();
        // The earlier check-up is stored first so the later one, whose code is kept, comes second
        // in the date list; the adding test asserts its index is 1.
        StoreCheckup("2015/03/01");
        checkup = StoreCheckup("2015/04/01");
    }
    TEditDietForm& Dialog() { return *EditDietForm; }
    // Collects each item's text in list order, so a test can compare the whole ordered list in one
    // expectation.
    static QStringList Items(ComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // The operator types the names into the lists' edits.
    void Pick(const QString& food, const QString& frequency)
    {
        Type(Dialog().FoodTypeCB, food);
        Type(Dialog().EatingFreqCB, frequency);
    }
    // Stays zero until SetUp stores the later check-up.
    int checkup = 0;
};

// Checks the dialog as built, without opening a karte: title, size, captions, the focus target of
// each label's accelerator, editable lists, default and cancel buttons.
TEST_F(EditDiet, ShowsItsDesign)
{
    TEditDietForm& d = Dialog();
    EXPECT_EQ(d.windowTitle(), "食事調査編集");
    EXPECT_EQ(d.size(), QSize(328, 101));
    EXPECT_EQ(d.Label1->Caption(), "食事内容(Food &Type):");
    EXPECT_EQ(d.Label1->FocusControl(), d.FoodTypeCB);
    EXPECT_EQ(d.Label2->Caption(), "食事頻度(&Eating Frequency):");
    EXPECT_EQ(d.Label2->FocusControl(), d.EatingFreqCB);
    EXPECT_TRUE(d.FoodTypeCB->isEditable());
    EXPECT_TRUE(d.EatingFreqCB->isEditable());
    EXPECT_EQ(d.FoodTypeCB->width(), 145);
    EXPECT_EQ(d.EatingFreqCB->width(), 145);
    EXPECT_EQ(d.OkButton->Caption(), "更新");
    EXPECT_EQ(d.DefaultButton(), d.OkButton);
    EXPECT_TRUE(d.CancelButton->Cancel());
    // A child's geometry is in the dialog's coordinates and rect() starts at the origin, so this
    // checks that each direct child lies wholly inside the client area.
    for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
}

// An empty dialog reports both lists on one error and stays open. A typed name that is not an item
// counts as unchosen: "Noodles" is not in the food list, so only the food line is reported, while
// "Daily" matches.
TEST_F(EditDiet, NothingChosenNamesBothListsAndATypedNameMustBeAnItem)
{
    ShowKarte([&] {
        // The script is registered before the button that opens the dialog is clicked, and runs
        // once the dialog is shown modally.
        Script().OnModal(Dialog(), [&] {
            EXPECT_EQ(Dialog().windowTitle(), "食事調査編集 - 追加");
            EXPECT_EQ(Dialog().OkButton->Caption(), "追加(&A)");
            EXPECT_EQ(Dialog().FoodTypeCB->Text(), "");
            EXPECT_EQ(Dialog().EatingFreqCB->Text(), "");
            Script().Expect(BoxKind::Error,
                            "[食事内容] が指定されていません。\n[食事頻度] が指定されていません。");
            Click(Dialog().OkButton);
            EXPECT_EQ(Dialog().ModalResult(), mrNone);
            Pick("Noodles", "Daily");
            Script().Expect(BoxKind::Error, "[食事内容] が指定されていません。");
            Click(Dialog().OkButton);
            Click(Dialog().CancelButton);
        });
        Click(Form().DietNewButton);
        // Cancelling leaves the form's record count at zero, and nothing is stored for the
        // check-up.
        EXPECT_EQ(Form().nDietInquiryRecords, 0);
    });
    EXPECT_EQ(StoredDietRows(checkup), QStringList());
}

TEST_F(EditDiet, AddingStoresTheRowForTheSelectedCheckupAndShowsIt)
{
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Guards that the later check-up is selected, so the new row belongs to checkup.
        ASSERT_EQ(f.CheckupDateListBox->ItemIndex(), 1);
        Script().OnModal(Dialog(), [&] {
            // Foods by name, frequencies by display order.
            EXPECT_EQ(Items(Dialog().FoodTypeCB), QStringList({"Bread", "Rice", "Sweets"}));
            EXPECT_EQ(Items(Dialog().EatingFreqCB), QStringList({"Daily", "Weekly", "Never"}));
            Pick("Rice", "Weekly");
            Click(Dialog().OkButton);
        });
        Click(f.DietNewButton);
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Rice|Weekly"}));
        // Two grid rows for one stored record, because grid row 0 sits above the data rows.
        EXPECT_EQ(f.DietInqSG->RowCount(), 2);
        EXPECT_EQ(f.DietInqLabel->Caption(), "1");
        EXPECT_TRUE(f.DietEditButton->isEnabled());
        EXPECT_TRUE(f.DietDeleteButton->isEnabled());
        // The kept indexes are positions in the dialog's lists: "Rice" is at 1 in Bread, Rice,
        // Sweets, and "Weekly" is at 1 in Daily, Weekly, Never.
        EXPECT_EQ(f.tnDietFoodIndex[0], 1);
        EXPECT_EQ(f.tnDietFrequencyIndex[0], 1);
        EXPECT_EQ(f.tstDietInquiryRec[0].iCheckupCode, checkup);
        // The record's code equals the largest code in the table, which is the row just inserted.
        EXPECT_EQ(f.tstDietInquiryRec[0].iCode,
                  program.Database().Scalar("SELECT MAX(Code) FROM DietInquiryTable").toInt());

        Script().OnModal(Dialog(), [&] {
            // Choosing by index, 2 gives "Sweets" and 0 gives "Daily"; the new row is appended
            // after the first.
            Choose(Dialog().FoodTypeCB, 2);
            Choose(Dialog().EatingFreqCB, 0);
            Click(Dialog().OkButton);
        });
        Click(f.DietNewButton);
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Rice|Weekly", "Sweets|Daily"}));
        EXPECT_EQ(f.DietInqLabel->Caption(), "2");

        // The added row deletes alone.
        SelectRow(f.DietInqSG, 1);
        // Answers the delete confirmation with Yes. Grid row 1 is the first data row,
        // "Rice|Weekly", so only "Sweets|Daily" stays stored.
        Script().Expect(BoxKind::Question, mrYes);
        Click(f.DietDeleteButton);
    });
    EXPECT_EQ(StoredDietRows(checkup), QStringList({"Sweets|Daily"}));
}

TEST_F(EditDiet, ReplacingShowsTheRowsChoicesAndStoresTheChange)
{
    StoreDietRow(checkup, "Bread", "Never");
    StoreDietRow(checkup, "Rice", "Daily");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Grid row 2 is the second stored row, "Rice|Daily", so the dialog opens in replace mode
        // with its choices.
        SelectRow(f.DietInqSG, 2);
        Script().OnModal(Dialog(), [&] {
            EXPECT_EQ(Dialog().windowTitle(), "食事調査編集 - 変更");
            EXPECT_EQ(Dialog().OkButton->Caption(), "置換(&R)");
            EXPECT_EQ(Dialog().FoodTypeCB->Text(), "Rice");
            EXPECT_EQ(Dialog().EatingFreqCB->Text(), "Daily");
            // Index 2 is "Never", which also becomes the second row's kept frequency index.
            Choose(Dialog().EatingFreqCB, 2);
            Click(Dialog().OkButton);
        });
        Click(f.DietEditButton);
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Bread|Never", "Rice|Never"}));
        EXPECT_EQ(f.tnDietFrequencyIndex[1], 2);
    });
    EXPECT_EQ(StoredDietRows(checkup), QStringList({"Bread|Never", "Rice|Never"}));
}

TEST_F(EditDiet, AnEditOfARowAnotherProgramDeletedOrWhoseKarteItDeletedIsRefused)
{
    const struct
    {
        const char* meanwhile;
        const char* code;
    } races[] = {{"DELETE FROM DietInquiryTable;", "-2"}, {"UPDATE KarteTable SET DeleteFlag = 1;", "-3"}};
    for (const auto& race : races) {
        SCOPED_TRACE(race.meanwhile);
        // Both resets are needed because the previous pass left the table empty or the karte
        // flagged.
        program.Database().Exec("DELETE FROM DietInquiryTable;");
        program.Database().Exec("UPDATE KarteTable SET DeleteFlag = 0;");
        StoreDietRow(checkup, "Rice", "Daily");
        ShowKarte([&] {
            TMedicalRecordForm& f = Form();
            SelectRow(f.DietInqSG, 1);
            Script().OnModal(Dialog(), [&] {
                Choose(Dialog().EatingFreqCB, 2);
                // The change lands after the dialog has loaded the row and before OK, so the
                // update meets a row that no longer qualifies.
                program.Database().Exec(race.meanwhile);
                Script().Expect(
                    BoxKind::Error,
                    QString("食事調査テーブルを書き換えられませんでした。(%1)\n  Rice,Never").arg(race.code) +
                        StaleNote);
                Click(Dialog().OkButton);
                EXPECT_EQ(Dialog().ModalResult(), mrNone);
                Click(Dialog().CancelButton);
            });
            Click(f.DietEditButton);
            EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Rice|Daily"}));
        });
        // In neither case did a row with the "Never" frequency reach the table.
        EXPECT_EQ(program.Database().Scalar(
                      QString("SELECT COUNT(*) FROM DietInquiryTable WHERE FrequencyCode = %1")
                          .arg(FrequencyCode("Never"))),
                  "0");
    }
}

TEST_F(EditDiet, ARowWhoseFoodIsGoneOpensWithAnEmptyFoodUntilOneIsChosen)
{
    StoreDietRow(checkup, "Sweets", "Daily");
    // The food is deleted after the row is stored, so the row names a food the dialog's list no
    // longer holds.
    program.Database().Exec("DELETE FROM FoodTable WHERE Name = 'Sweets';");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        SelectRow(f.DietInqSG, 1);
        Script().OnModal(Dialog(), [&] {
            EXPECT_EQ(Items(Dialog().FoodTypeCB), QStringList({"Bread", "Rice"}));
            // With no matching item, the food list opens unselected and empty, while the frequency
            // still shows "Daily".
            EXPECT_EQ(Dialog().FoodTypeCB->ItemIndex(), -1);
            EXPECT_EQ(Dialog().FoodTypeCB->Text(), "");
            EXPECT_EQ(Dialog().EatingFreqCB->Text(), "Daily");
            Script().Expect(BoxKind::Error, "[食事内容] が指定されていません。");
            Click(Dialog().OkButton);
            // Typing an item's name counts as choosing it, so the second OK stores "Bread|Daily".
            Type(Dialog().FoodTypeCB, "Bread");
            Click(Dialog().OkButton);
        });
        Click(f.DietEditButton);
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Bread|Daily"}));
    });
    EXPECT_EQ(StoredDietRows(checkup), QStringList({"Bread|Daily"}));
}

TEST_F(EditDiet, TheRowsFoodStaysChosenWhenTheFoodListChangesWhileTheKarteIsOpen)
{
    StoreDietRow(checkup, "Rice", "Weekly");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Another program on the database removes the food listed before the row's.
        program.Database().Exec("DELETE FROM FoodTable WHERE Name = 'Bread';");
        SelectRow(f.DietInqSG, 1);
        Script().OnModal(Dialog(), [&] {
            EXPECT_EQ(Items(Dialog().FoodTypeCB), QStringList({"Rice", "Sweets"}));
            // The row's food is found by name, although its position moved from 1 to 0; the kept
            // index then follows the new position.
            EXPECT_EQ(Dialog().FoodTypeCB->Text(), "Rice");
            EXPECT_EQ(Dialog().EatingFreqCB->Text(), "Weekly");
            Click(Dialog().OkButton);
        });
        Click(f.DietEditButton);
        EXPECT_EQ(GridRows(f.DietInqSG), QStringList({"Rice|Weekly"}));
        EXPECT_EQ(f.tnDietFoodIndex[0], 0);
    });
    EXPECT_EQ(StoredDietRows(checkup), QStringList({"Rice|Weekly"}));
}

TEST_F(EditDiet, RefusedStoresNameTheDietTable)
{
    StoreDietRow(checkup, "Rice", "Daily");
    ShowKarte([&] {
        // With the table renamed, both the insert and the update fail with code -1, and each
        // message carries the engine's own text.
        program.Database().Exec("ALTER TABLE DietInquiryTable RENAME TO GoneDiet;");
        Script().OnModal(Dialog(), [&] {
            Pick("Bread", "Never");
            Script().Expect(BoxKind::Error, "食事調査テーブルに追加できませんでした。(-1)\n  Bread,Never" +
                                                EngineSaidNote("no such table: DietInquiryTable"));
            Click(Dialog().OkButton);
            EXPECT_EQ(Dialog().ModalResult(), mrNone);
            Click(Dialog().CancelButton);
        });
        Click(Form().DietNewButton);
        SelectRow(Form().DietInqSG, 1);
        Script().OnModal(Dialog(), [&] {
            Script().Expect(BoxKind::Error, "食事調査テーブルを書き換えられませんでした。(-1)\n  Rice,Daily" +
                                                EngineSaidNote("no such table: DietInquiryTable"));
            Click(Dialog().OkButton);
            Click(Dialog().CancelButton);
        });
        Click(Form().DietEditButton);
        EXPECT_EQ(GridRows(Form().DietInqSG), QStringList({"Rice|Daily"}));
        // Renames the table back so it is found again under its usual name.
        program.Database().Exec("ALTER TABLE GoneDiet RENAME TO DietInquiryTable;");
    });
}

// MissingDietFields takes the two chosen indexes; -1 marks a list as unchosen and any other index
// counts as chosen. Each unchosen list gives one line, food before frequency, joined by a newline,
// and nothing missing gives an empty string.
TEST(EditDietCheck, OneLinePerMissingChoice)
{
    EXPECT_EQ(MissingDietFields(0, 0), "");
    EXPECT_EQ(MissingDietFields(-1, 2), "[食事内容] が指定されていません。");
    EXPECT_EQ(MissingDietFields(1, -1), "[食事頻度] が指定されていません。");
    EXPECT_EQ(MissingDietFields(-1, -1),
              "[食事内容] が指定されていません。\n[食事頻度] が指定されていません。");
}
