// The karte editor's window: its design, the reset at every showing, New with the
// karte-number proposal, the karte date through the picker, the examinee button, the
// change flag with Close's question, the kept height, and the questionnaire's rules.
#include "app/FormMainMenu.h"
#include "core/MonthCalendarUnit.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/PopupMenu.h"
#include "registration/PatientUnit.h"
#include "tests/records/MedicalRecordFixture.h"
#include "tests/support/TextFit.h"

#include <QContextMenuEvent>
#include <QWindow>

using namespace widgets;

namespace {

// Collects the text of each item in list order, so a whole combo box can be compared with one
// expected list; an empty box gives an empty list.
QStringList Items(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Gives the control's centre in global screen coordinates, integer-halved, e.g. a 75 by 25 button
// gives local (37, 12). The pointer checks compare the form's recorded pointer moves with this
// point.
QPoint CentreOf(QWidget* control)
{
    return control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2));
}

} // namespace

// --- Design -------------------------------------------------------------------------------

TEST_F(KarteEditor, TheWindowHoldsEveryGroupWithItsCaptionsAndGrids)
{
    // Every check runs inside the lambda handed to Show, while the editor window is up, so
    // geometry and visibility are those of the shown form.
    Show([&] {
        TMedicalRecordForm& f = Form();
        EXPECT_EQ(f.windowTitle(), "カルテ編集");
        // The design height here is the one the layout test below uses for the bottom margin of
        // the Close button (701 minus 697).
        EXPECT_EQ(f.size(), QSize(960, 701));
        // Each group box is paired with its exact title, accelerator mark included, so one loop
        // checks both the title and the placement.
        struct
        {
            QGroupBox* group;
            const char* title;
        } const groups[] = {
            {f.HeaderGroupBox, "ヘッダー(&Header):"},
            {f.PatientGroupBox, "受診者(Patien&t):"},
            {f.ExcursusGroupBox, "追記(&Supplement):"},
            {f.InfectionGroupBox, "感染症(Infection):"},
            {f.OthersGroupBox, "その他(&Others):"},
            {f.Q1GroupBox, "Q1. 歯を抜いたときの異常(Abnormal reaction at tooth extraction):"},
            {f.Q2GroupBox, "Q2. アレルギーや特異体質(&Allergy and idiosyncrasy):"},
            {f.Q3RadioGroup, "Q3. 歯および口腔の健康への関心(Interest in oral health):"},
            {f.Q4GroupBox, "Q4. １日に歯を磨く回数(Frequency of dental brushing):"},
            {f.CheckukpGroupBox, "検診(&Checkup):"},
            {f.ParmanentTeethGroupBox, "永久歯"},
            {f.MilkTeethGroupBox, "乳歯"},
            {f.NoteGroupBox, "備考(N&ote):"},
            {f.TreatmentGroupBox, "療法・処置(&Treatment):"},
        };
        // Geometry is in the parent's coordinates, as is the parent's own rect, so containment
        // compares like with like; a group pushed past its parent's edge fails and names its
        // title.
        for (const auto& g : groups) {
            EXPECT_EQ(g.group->title(), g.title);
            // Every group lies whole inside its parent.
            EXPECT_TRUE(g.group->parentWidget()->rect().contains(g.group->geometry())) << g.title;
        }
        // The date edit sits in the header group: the picker is placed from both.
        EXPECT_EQ(f.MediRecDateEdit->parentWidget(), f.HeaderGroupBox);
        // The diet grid belongs to the checkup group, not the form, so it moves with that group.
        EXPECT_EQ(f.DietInqSG->parentWidget(), f.CheckukpGroupBox);

        // Button captions are compared exactly, including the '&' that sets each accelerator; two
        // buttons share "(&P)" and two share "(&D)".
        struct
        {
            QAbstractButton* button;
            const char* caption;
        } const buttons[] = {
            {f.AddButton, "ヘッダー追加(&A)"},
            {f.ReplaceButton, "ヘッダー置換(&R)"},
            {f.RetrievePatientButton, "受診者呼出..."},
            {f.CheckupNewButton, "新規検診..."},
            {f.CheckupEditButton, "日付修正..."},
            {f.CheckupDeleteButton, "検診削除"},
            {f.EditDentalFormulaButton, "歯式表編集..."},
            {f.DietNewButton, "新規行..."},
            {f.DietEditButton, "行修正..."},
            {f.DietDeleteButton, "行削除"},
            {f.NoteNewButton, "新規行..."},
            {f.NoteEditButton, "行修正..."},
            {f.NoteDeleteButton, "行削除(&D)"},
            {f.TreatmentNewButton, "新規行..."},
            {f.TreatmentEditButton, "行修正..."},
            {f.TreatmentDeleteButton, "行削除"},
            {f.NewButton, "新規カルテ(&N)"},
            {f.FindButton, "カルテ検索(&F)..."},
            {f.PrintCardButton, "診察券印刷(&P)..."},
            {f.PrintButton, "カルテ印刷(&P)..."},
            {f.DeleteButton, "カルテ削除(&D)"},
            {f.CloseButton, "閉じる(&X)"},
        };
        for (const auto& b : buttons)
            EXPECT_EQ(b.button->text(), b.caption);
        // The Escape key in the Close test below reaches the same question as the Close button,
        // which relies on this button being the cancel button.
        EXPECT_TRUE(f.CloseButton->Cancel());

        // Labels are checked through Caption, the toolkit's text property for them, with
        // full-width characters kept as written.
        struct
        {
            Label* label;
            const char* caption;
        } const labels[] = {
            {f.MediRecNoLabel, "カルテ番号:"},
            {f.MediRecDateLabel, "作成日:"},
            {f.NextCheckupLabel, "次回予定(&Next checkup):"},
            {f.PatientNoLabel, "受診者番号:"},
            {f.NameLabel, "名前:"},
            {f.KanaLabel, "ナマエ:"},
            {f.BirthDateLabel, "生年月日:"},
            {f.SexLabel, "性別:"},
            {f.CheckupDataLabel, "検診日(Checkup Date):"},
            {f.SchoolTitleLabel, "学校名(School):"},
            {f.DentalFormulaSgLabel, "歯式表(Dental Formula):"},
            {f.DietInqSgLabel, "食事調査(Diet Inquiry):"},
            {f.NoteSgLabel, "備考一覧(List of notes):"},
            {f.TreatmentSgLabel, "療法・処置一覧(List of treatments):"},
            {f.NoLabel, "－:"},
            {f.NeLabel, "　:"},
            {f.DmftLabel, "DMFT:"},
            {f.MiMilkLabel, "△:"},
            {f.DmftMilkLabel, "dmft:"},
        };
        for (const auto& l : labels)
            EXPECT_EQ(l.label->Caption(), l.caption);
        // These two labels exist in the design but are kept hidden.
        EXPECT_FALSE(Visible(f.FamilyNameLabel));
        EXPECT_FALSE(Visible(f.PersonalNameLabel));
        // The photo keeps a fixed 60 by 80 frame and stretches whatever image it gets to fit it.
        EXPECT_EQ(f.PhotoImage->size(), QSize(60, 80));
        EXPECT_TRUE(f.PhotoImage->Stretch());
        // The karte number holds at most 20 characters and takes no input-method composition, so
        // only direct key entry reaches it.
        EXPECT_EQ(f.MediRecNoEdit->MaxLength(), 20);
        EXPECT_FALSE(f.MediRecNoEdit->testAttribute(Qt::WA_InputMethodEnabled));
        // These fields are filled by the picker and the examinee window, so each is read-only and
        // skipped by Tab.
        for (Edit* e :
             {f.MediRecDateEdit, f.PatientNoEdit, f.NameEdit, f.KanaEdit, f.BirthDateEdit, f.SexEdit}) {
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            EXPECT_FALSE(e->TabStop()) << e->objectName().toStdString();
        }
        EXPECT_EQ(f.SexEdit->Color(), clBtnFace);
        EXPECT_EQ(f.NoneCheckBox->toolTip(), "None");
        EXPECT_EQ(f.BleedingCheckBox->toolTip(), "No-Stopping Bleeding ");
        // Two choices in two columns put the Q3 answers side by side on one row.
        EXPECT_EQ(f.Q3RadioGroup->Items(), QStringList({"ある", "ない"}));
        EXPECT_EQ(f.Q3RadioGroup->Columns(), 2);

        // Grids: the chart without fixed cells, the row grids with their headers and widths.
        EXPECT_EQ(f.DentalFormulaSG->ColCount(), 16);
        EXPECT_EQ(f.DentalFormulaSG->RowCount(), 8);
        EXPECT_EQ(f.DentalFormulaSG->FixedRows(), 0);
        EXPECT_EQ(f.DentalFormulaSG->FixedCols(), 0);
        EXPECT_EQ(GridRow(f.DentalFormulaSG, 0), QStringList({"右上", "", "", "E", "D", "C", "B", "A", "A",
                                                              "B", "C", "D", "E", "", "", "左上"}));
        EXPECT_EQ(GridRow(f.DentalFormulaSG, 2), QStringList({"8", "7", "6", "5", "4", "3", "2", "1", "1",
                                                              "2", "3", "4", "5", "6", "7", "8"}));
        EXPECT_EQ(GridRow(f.DentalFormulaSG, 4), GridRow(f.DentalFormulaSG, 2));
        // Columns 1 to 14 of the lower letter row match the upper one; the corner columns are left
        // out because their quadrant names differ.
        EXPECT_EQ(GridRow(f.DentalFormulaSG, 6).mid(1, 14), GridRow(f.DentalFormulaSG, 0).mid(1, 14));
        EXPECT_EQ(GridRow(f.DentalFormulaSG, 7).first(), "右下");
        EXPECT_EQ(GridRow(f.DentalFormulaSG, 7).last(), "左下");
        EXPECT_EQ(GridRow(f.NoteStringGrid, 0),
                  QStringList({"記録日(Date)", "内容(Description)", "記録者(Written by)"}));
        EXPECT_EQ(GridRow(f.TreatmentSG, 0),
                  QStringList({"処置日(Date)", "内容(Description)", "担当医(Dentist)"}));
        EXPECT_EQ(GridRow(f.DietInqSG, 0), QStringList({"食事内容(Food type)", "頻度(Eating frequency)"}));
        // Each row grid is paired with its column widths in pixels; the width count is also its
        // column count.
        const struct
        {
            StringGrid* grid;
            std::vector<int> widths;
        } rowGrids[] = {
            {f.NoteStringGrid, {74, 234, 113}}, {f.TreatmentSG, {73, 264, 128}}, {f.DietInqSG, {111, 172}}};
        for (const auto& g : rowGrids) {
            // The assert stops this grid's checks before ColWidth is asked for a column the grid
            // does not have.
            ASSERT_EQ(g.grid->ColCount(), int(g.widths.size()));
            for (size_t c = 0; c < g.widths.size(); ++c)
                EXPECT_EQ(g.grid->ColWidth(int(c)), g.widths[c]);
            EXPECT_EQ(g.grid->FixedCols(), 0);
            EXPECT_EQ(g.grid->DefaultRowHeight(), 18);
            // The options must be exactly these two flags, so any further flag set on a grid fails
            // the check.
            EXPECT_EQ(g.grid->Options(), goColSizing | goRangeSelect);
        }
        // The checkup-date popup menu is read through its actions' texts, in menu order.
        QStringList menu;
        for (QAction* item : f.CheckupDatePopupMenu->actions())
            menu << item->text();
        EXPECT_EQ(menu, QStringList({"新規検診(&Add)...", "日付修正(&Edit)...", "検診削除(&Delete)"}));

        // The weights of the decayed, missing and filled codes.
        for (int code = 0; code < 20; ++code)
            EXPECT_EQ(f.tnDmftWeight[code],
                      code == 1 || code == 2 || code == 3 || code == 4 || code == 7 || code == 8 || code == 12
                          ? 1
                          : 0)
                << code;
    });
}

// CutTexts walks the whole shown form; the test expects it to report nothing, so any clipped
// caption or combo choice fails with its text in the message.
TEST_F(KarteEditor, EveryCaptionAndChoiceShowsWhole)
{
    Show([&] { EXPECT_EQ(CutTexts(&Form()), ""); });
}

// Checks EnableHeaderControls as one switch over many widgets, by comparing the enabled sets
// before and after it runs.
TEST_F(KarteEditor, EnableHeaderControlsSwitchesTheHeaderExamineeAndQuestionnaireTogether)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        // The child list is taken once, so both enabled sets are drawn from the same widgets and
        // their difference is meaningful.
        QList<QWidget*> all = f.findChildren<QWidget*>();
        auto enabledOnes = [&] {
            QSet<QWidget*> set;
            for (QWidget* w : all)
                if (Enabled(w))
                    set.insert(w);
            return set;
        };
        // Disabling and then enabling leaves in the difference only the widgets the call itself
        // turns on; widgets enabled in both states drop out, so the count of 43 counts just the
        // switched ones.
        f.EnableHeaderControls(false);
        const QSet<QWidget*> before = enabledOnes();
        f.EnableHeaderControls(true);
        const QSet<QWidget*> switched = enabledOnes() - before;
        EXPECT_EQ(switched.size(), 43);
        for (QWidget* w :
             {static_cast<QWidget*>(f.MediRecNoEdit), static_cast<QWidget*>(f.RetrievePatientButton),
              static_cast<QWidget*>(f.SexEdit), static_cast<QWidget*>(f.OtherInfectionEdit),
              static_cast<QWidget*>(f.AllergyOthersCheckBox), static_cast<QWidget*>(f.Q3RadioGroup),
              static_cast<QWidget*>(f.BrushingEdit), static_cast<QWidget*>(f.NextCheckupCB)})
            EXPECT_TRUE(switched.contains(w)) << w->objectName().toStdString();
        // The Add button and the photo are not switched by this call, either because the call
        // leaves them alone or because they keep the same state both times.
        EXPECT_FALSE(switched.contains(f.AddButton));
        EXPECT_FALSE(switched.contains(f.PhotoImage));
    });
}

// --- Reset --------------------------------------------------------------------------------

TEST_F(KarteEditor, EveryShowingStartsEmptyWithTheChoiceListsFromTheConfiguration)
{
    // A configured value replaces the default choice at the key's place: BrushFreq2 appears at
    // index 2 and Next1 at index 1, while the other choices keep their defaults.
    MainMenuForm->IniFile->WriteString("Excursus", "BrushFreq2", "2回");
    MainMenuForm->IniFile->WriteString("Next", "Next1", "近所の歯医者");
    // The first showing loads a karte and ticks a box; the second must show none of that, proving
    // the reset runs at every showing and not only at the first.
    StoreKarte("XX-0001-0001");
    Show([&] {
        Find("XX-0001-0001");
        Tick(Form().AidsCheckBox);
        Form().Close();
    });
    Show([&] {
        TMedicalRecordForm& f = Form();
        EXPECT_EQ(Items(f.BrushingCB),
                  QStringList({"No brushing", "Once a day", "2回", "Three times a day", "Others"}));
        EXPECT_EQ(Items(f.NextCheckupCB), QStringList({"by KVR next year", "近所の歯医者", "in Duze Dura"}));
        // An index of -1 means no choice is selected, so a questionnaire answer from a previous
        // karte cannot carry over.
        EXPECT_EQ(f.BrushingCB->ItemIndex(), -1);
        EXPECT_EQ(f.NextCheckupCB->ItemIndex(), -1);
        EXPECT_EQ(f.Q3RadioGroup->ItemIndex(), -1);
        EXPECT_FALSE(f.AidsCheckBox->Checked());
        for (Edit* e : {f.MediRecNoEdit, f.MediRecDateEdit, f.PatientNoEdit, f.NameEdit, f.KanaEdit})
            EXPECT_EQ(e->Text(), "") << e->objectName().toStdString();
        // Until New, the number field is read-only and painted in the button face colour.
        EXPECT_TRUE(f.MediRecNoEdit->isReadOnly());
        EXPECT_EQ(f.MediRecNoEdit->Color(), clBtnFace);
        // With no karte loaded, the editing, storing and list controls are off; only New, Find and
        // Close are usable, as checked next.
        for (QWidget* w :
             {static_cast<QWidget*>(f.MediRecDateBitBtn), static_cast<QWidget*>(f.AddButton),
              static_cast<QWidget*>(f.ReplaceButton), static_cast<QWidget*>(f.DeleteButton),
              static_cast<QWidget*>(f.PrintButton), static_cast<QWidget*>(f.NoteStringGrid),
              static_cast<QWidget*>(f.CheckupDateListBox), static_cast<QWidget*>(f.DietNewButton),
              static_cast<QWidget*>(f.TreatmentNewButton), static_cast<QWidget*>(f.AidsCheckBox)})
            EXPECT_FALSE(Enabled(w)) << w->objectName().toStdString();
        for (QWidget* w : {f.NewButton, f.FindButton, f.CloseButton})
            EXPECT_TRUE(Enabled(w));
        EXPECT_EQ(f.NoteLabel->Caption(), "");
        EXPECT_EQ(f.CheckupDateListBox->count(), 0);
        // All four record counts restart at 0, the first staff index is -1 and the tooth-count
        // caption reads "0".
        EXPECT_EQ(f.nNoteRecords + f.nCheckupRecords + f.nDietInquiryRecords + f.nTreatmentRecords, 0);
        EXPECT_EQ(f.tnNoteStaffIndex[0], -1);
        EXPECT_EQ(f.NoValLabel->Caption(), "0");
        EXPECT_FALSE(f.bHeaderChanged);
    });
}

// --- Karte number -------------------------------------------------------------------------

TEST(KarteNumber, TheProposedFormIsTwoLettersAndTwoBlocksOfFourDigits)
{
    // Only two ASCII letters in either case, a hyphen, four digits, a hyphen and four digits pass;
    // wrong block lengths, a digit in the prefix, an underscore, full-width letters and the empty
    // string all fail.
    const struct
    {
        const char* number;
        bool ok;
    } cases[] = {
        {"XX-0001-0001", true},    {"ab-1234-5678", true},  {"AB-12-345", false},     {"A1-0001-0001", false},
        {"XX_0001-0001", false},   {"XX-0001-000A", false}, {"XX-0001-00011", false}, {"", false},
        {"ＡＢ-0001-0001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKarteNoForm(QString::fromUtf8(c.number)), c.ok) << c.number;
}

// The proposal starts at the given counters and steps until inUse is false. Here 12-9998 and
// 12-9999 are taken, the last block then wraps to 0000 and the middle becomes 13, 13-0000 is taken
// too, so 13-0001 is proposed.
TEST(KarteNumber, TheProposalSkipsNumbersInUseAndCarriesIntoTheMiddleBlock)
{
    const QStringList used = {"AB-0012-9998", "AB-0012-9999", "AB-0013-0000"};
    const auto inUse = [&](const QString& no) { return used.contains(no); };
    TKarteNoProposal p = ProposeKarteNo("AB", 12, 9998, inUse);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.number, "AB-0013-0001");
    p = ProposeKarteNo("AB", 12, 5, inUse);
    // When the starting number is free it is proposed unchanged, so the start itself counts as a
    // candidate.
    EXPECT_EQ(p.number, "AB-0012-0005");
    // A counter beyond four digits is written whole.
    EXPECT_EQ(ProposeKarteNo("XX", 12345, 1, inUse).number, "XX-12345-0001");

    // With every number taken, 9998 and 9999 are tried and then the middle cannot pass 9999; found
    // is false and the number reports the last one tried.
    p = ProposeKarteNo("XX", 9999, 9998, [](const QString&) { return true; });
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.number, "XX-9999-9999");
}

// Blocks may start past four digits; the proposal then stops at the highest int instead of
// overflowing into negative numbers.
TEST(KarteNumber, TheProposalNeverCountsABlockPastItsLimit)
{
    const int highest = 2147483647;
    const auto all = [](const QString&) { return true; };
    const auto only = [](const char* used) { return [=](const QString& no) { return no == used; }; };
    // At middle 1 the last block starts at the highest int, which is taken; the next try carries
    // to middle 2 with the last block at 0000, with no overflow.
    TKarteNoProposal p = ProposeKarteNo("XX", 1, highest, only("XX-0001-2147483647"));
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.number, "XX-0002-0000");
    // At the highest middle there is nowhere to carry, so with every number taken the search ends
    // unfound, reporting the last number tried.
    p = ProposeKarteNo("XX", highest, 9999, all);
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.number, "XX-2147483647-9999");
    p = ProposeKarteNo("XX", highest, highest, all);
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.number, "XX-2147483647-2147483647");
    // A block below 0, as an overflow leaves it, counts from 1.
    EXPECT_EQ(ProposeKarteNo("XX", -5, -2147483647 - 1, only("")).number, "XX-0001-0001");
    EXPECT_EQ(ProposeKarteNo("XX", -1, 7, only("")).number, "XX-0001-0007");
}

// NextKarteNoCounters splits a stored number into a prefix and the counters after it. AB-0012-9999
// gives middle 13 and last 0; AB-9999-9999 gives 0 and 0; a lone number such as K12 feeds only the
// last block, giving 13; a prefix may be empty, as in 12-34.
TEST(KarteNumber, TheCountersFollowTheStoredNumberWhateverItsForm)
{
    const struct
    {
        const char* stored;
        const char* prefix;
        int middle;
        int last;
    } cases[] = {
        {"AB-0012-9999", "AB", 13, 0},
        {"AB-9999-9999", "AB", 0, 0},
        {"K12", "K", 0, 13},
        {"AB-12-345", "AB", 12, 346},
        {"XX-0001-0005", "XX", 1, 6},
        {"ABC", "ABC", 0, 1},
        {"12-34", "", 12, 35},
        {"X-1-99999999999999999", "X", 2, 0},
        // Digits past what a counter holds count as the highest int.
        {"AB-12-99999999999", "AB", 13, 0},
        {"A-99999999999-5", "A", 2147483647, 6},
        {"A-99999999999-9999", "A", 0, 0},
        {"A-2147483647-2147483647", "A", 0, 0},
    };
    // Each case is checked on prefix, middle and last in turn, with the stored text in any failure
    // message.
    for (const auto& c : cases) {
        const TKarteNoCounters n = NextKarteNoCounters(c.stored);
        EXPECT_EQ(n.prefix, c.prefix) << c.stored;
        EXPECT_EQ(n.middle, c.middle) << c.stored;
        EXPECT_EQ(n.last, c.last) << c.stored;
    }
}

// Without any counters in the configuration, New starts from XX, 1, 1 and the first number is
// free.
TEST_F(KarteEditor, NewProposesTheFirstFreeNumberFromTheCounters)
{
    // No keys: XX, 1, 1.
    Show([&] {
        Click(Form().NewButton);
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "XX-0001-0001");
    });

    // Live numbers are skipped, a deleted karte's number is free again, the counters
    // are not written back.
    MainMenuForm->IniFile->WriteString("MedicalRecord", "Number1", "AB");
    MainMenuForm->IniFile->WriteString("MedicalRecord", "Number2", "12");
    MainMenuForm->IniFile->WriteString("MedicalRecord", "Number3", "9998");
    StoreKarte("AB-0012-9998");
    StoreKarte("AB-0012-9999");
    StoreKarte("AB-0013-0000");
    ASSERT_EQ(DelMedicalRecord("AB-0013-0000"), 1);
    // 12-9998 and 12-9999 are still taken, and the deleted 13-0000 is free again, so it is
    // proposed.
    Show([&] {
        Click(Form().NewButton);
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "AB-0013-0000");
        // The form's counters keep the configured values; the proposal moves only a local number.
        EXPECT_EQ(Form().asKarteNoPrefix, "AB");
        EXPECT_EQ(Form().iKarteNoMiddle, 12);
        EXPECT_EQ(Form().iKarteNoLast, 9998);
    });
    // New reads the counters but leaves the stored Number3 as it was.
    EXPECT_EQ(Setting("Number3"), "9998");

    // A counter that is not a number, or one below 0 as an overflow leaves it, counts as
    // its default.
    for (const auto& counters : {std::pair("abc", ""), std::pair("-2147483648", "-1")}) {
        MainMenuForm->IniFile->WriteString("MedicalRecord", "Number2", counters.first);
        MainMenuForm->IniFile->WriteString("MedicalRecord", "Number3", counters.second);
        Show([&] {
            Click(Form().NewButton);
            EXPECT_EQ(Form().MediRecNoEdit->Text(), "AB-0001-0001") << counters.first;
        });
    }
}

// A typed number that breaks the proposed form asks before storing; the answer Yes lets Add store
// it anyway.
TEST_F(KarteEditor, TheCountersStopAtTheHighestIntAndNewThenSaysThereIsNone)
{
    // A typed number longer than a counter holds.
    Script().Expect(BoxKind::Question,
                    "カルテ番号が次の形式ではないですが，このままデータベースに登録しますか？\n"
                    "    半角英字２文字 \"-\" 半角数字４文字 \"-\" 半角数字４文字",
                    mrYes);
    Show([&] {
        NewKarteDated("20150401");
        TypeOver(Form().MediRecNoEdit, "AB-99999999999-9998");
        Click(Form().AddButton);
    });
    // After the add, the counters follow the stored number: the oversized middle counts as the
    // highest int, and the last block 9998 plus 1 gives 9999.
    EXPECT_EQ(Setting("Number1"), "AB");
    EXPECT_EQ(Setting("Number2"), "2147483647");
    EXPECT_EQ(Setting("Number3"), "9999");

    // With that number now taken and no carry left above the highest middle, New reports an error
    // with the last number tried and leaves the field empty.
    StoreKarte("AB-2147483647-9999");
    Script().Expect(
        BoxKind::Error,
        "次に空いているカルテ番号を自動的に見つけることができませんでした。 \nAB-2147483647-9999");
    Show([&] {
        Click(Form().NewButton);
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "");
    });
    // A failed proposal leaves the stored counters untouched.
    EXPECT_EQ(Setting("Number2"), "2147483647");
    EXPECT_EQ(Setting("Number3"), "9999");
}

// The counters start at the four-digit limit and that number is taken, so New finds nothing.
TEST_F(KarteEditor, NewWithoutAFreeNumberSaysSoAndLeavesTheNumberToTheOperator)
{
    MainMenuForm->IniFile->WriteString("MedicalRecord", "Number2", "9999");
    MainMenuForm->IniFile->WriteString("MedicalRecord", "Number3", "9999");
    StoreKarte("XX-9999-9999");
    Script().Expect(BoxKind::Error,
                    "次に空いているカルテ番号を自動的に見つけることができませんでした。 \nXX-9999-9999");
    Show([&] {
        Click(Form().NewButton);
        // The field is left empty but editable and Add is enabled, so the operator can still type
        // a number by hand.
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "");
        EXPECT_FALSE(Form().MediRecNoEdit->isReadOnly());
        EXPECT_TRUE(Enabled(Form().AddButton));
    });
    EXPECT_EQ(Setting("Number2"), "9999");
    EXPECT_EQ(Setting("Number3"), "9999");
}

// New after a found and changed karte must drop the change and put the window in new-karte mode.
TEST_F(KarteEditor, NewEmptiesTheWindowAndPutsTheFocusAndPointerOnTheDateButton)
{
    StoreKarte("XX-0005-0001");
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0005-0001");
        Tick(f.FeverCheckBox);
        Click(f.NewButton);
        EXPECT_TRUE(f.bNewKarteMode);
        EXPECT_FALSE(f.bHeaderChanged);
        EXPECT_FALSE(f.FeverCheckBox->Checked());
        EXPECT_FALSE(f.MediRecNoEdit->isReadOnly());
        EXPECT_EQ(f.MediRecNoEdit->Color(), clWindow);
        EXPECT_TRUE(Enabled(f.AddButton));
        EXPECT_TRUE(Enabled(f.MediRecDateBitBtn));
        EXPECT_TRUE(Enabled(f.RetrievePatientButton));
        // Replacing, deleting, printing and the row buttons stay off until the new karte is
        // stored.
        for (QWidget* w : {f.ReplaceButton, f.DeleteButton, f.PrintButton, f.PrintCardButton,
                           f.CheckupNewButton, f.NoteNewButton, f.TreatmentNewButton, f.DietNewButton})
            EXPECT_FALSE(Enabled(w)) << w->objectName().toStdString();
        for (Label* count : {f.NoteLabel, f.CheckupLabel, f.DietInqLabel, f.TreatmentLabel})
            EXPECT_EQ(count->Caption(), "0");
        EXPECT_EQ(f.iCheckupSchoolCode, 0);
        // New moves both the focus and the pointer to the date button; the pointer check uses the
        // last recorded move.
        EXPECT_EQ(QApplication::focusWidget(), f.MediRecDateBitBtn);
        ASSERT_FALSE(Script().PointerMoves().empty());
        EXPECT_EQ(Script().PointerMoves().back(), CentreOf(f.MediRecDateBitBtn));
        // The comma never gets into a karte number.
        TypeOver(f.MediRecNoEdit, "AB,12");
        EXPECT_EQ(f.MediRecNoEdit->Text(), "AB12");
        EXPECT_FALSE(f.bHeaderChanged);
    });
}

// --- Karte date ---------------------------------------------------------------------------

TEST_F(KarteEditor, TheDateButtonPlacesThePickerAtTheDateFieldAndTakesTheChosenDate)
{
    // A fixed clock makes the preset date known: with the field and the last choice empty the
    // picker starts at 2016/07/08.
    Script().SetNow(EncodeDate(2016, 7, 8) + EncodeTime(10, 0, 0, 0));
    Show([&] {
        TMedicalRecordForm& f = Form();
        // Putting the form at left 100 and top 50 makes the picker's expected position plain
        // arithmetic over child offsets.
        f.SetLeft(100);
        f.SetTop(50);
        Click(f.NewButton);
        Script().OnModal(*MonthCalendarForm, [&] {
            // The frame height, not the client height, is the base of the picker's vertical
            // offset.
            const int pickerHeight =
                MonthCalendarForm->windowHandle()->frameGeometry().height(); // with its frame
            // Preset from today when the field and the last choice are empty.
            EXPECT_EQ(MonthCalendarForm->SpecifiedDateMaskEdit->Text(), "2016/07/08");
            // The picker's left edge lands at the horizontal middle of the date field: form left
            // plus the group and field offsets plus half the field width.
            EXPECT_EQ(MonthCalendarForm->Left(),
                      100 + f.HeaderGroupBox->x() + f.MediRecDateEdit->x() + f.MediRecDateEdit->width() / 2);
            // The picker's top sits a quarter of its framed height above the top of the date
            // field.
            EXPECT_EQ(MonthCalendarForm->Top(),
                      50 + f.HeaderGroupBox->y() + f.MediRecDateEdit->y() - pickerHeight / 4);
            // The digits 20150401 come back in the field as 2015/04/01.
            TypeIntoPicker("20150401");
            QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Return);
        });
        Click(f.MediRecDateBitBtn);
        // Taking a date raises the change flag, records it as the last date chosen, and moves the
        // focus and pointer to Add.
        EXPECT_EQ(f.MediRecDateEdit->Text(), "2015/04/01");
        EXPECT_TRUE(f.bHeaderChanged);
        EXPECT_EQ(f.asLastRecordDate, "2015/04/01");
        EXPECT_EQ(QApplication::focusWidget(), f.AddButton);
        EXPECT_EQ(Script().PointerMoves().back(), CentreOf(f.AddButton));

        // The field's own date is the preset next time.
        Script().OnModal(*MonthCalendarForm, [&] {
            EXPECT_EQ(MonthCalendarForm->SpecifiedDateMaskEdit->Text(), "2015/04/01");
            MonthCalendarForm->CancelButton->click();
        });
        Click(f.MediRecDateBitBtn);
        EXPECT_EQ(f.MediRecDateEdit->Text(), "2015/04/01");
    });
}

TEST_F(KarteEditor, ANewKarteStartsThePickerFromTheLastDateChosen)
{
    // The clock is set, yet the picker starts from the last date chosen, since a karte was dated
    // before New.
    Script().SetNow(EncodeDate(2016, 7, 8));
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewKarteDated("20150401");
        Click(f.NewButton);
        EXPECT_EQ(f.MediRecDateEdit->Text(), "");
        Script().OnModal(*MonthCalendarForm, [&] {
            EXPECT_EQ(MonthCalendarForm->SpecifiedDateMaskEdit->Text(), "2015/04/01");
            QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Escape);
        });
        // Escape cancels the picker, yet the focus still moves on to Add as in the new-karte
        // sequence.
        Click(f.MediRecDateBitBtn);
        // Cancelled: the field stays empty, yet the new-karte sequence goes on to Add.
        EXPECT_EQ(f.MediRecDateEdit->Text(), "");
        EXPECT_EQ(QApplication::focusWidget(), f.AddButton);
    });
}

// A context-menu event sent straight to the field and to its label must open the picker and no
// popup menu.
TEST_F(KarteEditor, ARightClickOnTheDateFieldOrItsLabelOpensThePickerWithoutAMenu)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        Click(f.NewButton);
        for (QWidget* target :
             {static_cast<QWidget*>(f.MediRecDateEdit), static_cast<QWidget*>(f.MediRecDateLabel)}) {
            // Each target gets its own queued date, and the field is cleared after each one, so
            // the second target must fill it again.
            NextPickedDate("20140203");
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    target->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(target, &event);
            EXPECT_EQ(f.MediRecDateEdit->Text(), "2014/02/03");
            f.MediRecDateEdit->SetText("");
        }
        // The picker is shown once for each of the two targets, and no popup position is recorded.
        EXPECT_EQ(Script().Showings().count("MonthCalendarForm"), 2);
        EXPECT_TRUE(Script().PopupPositions().empty());
    });
}

// In new-karte mode, Tab out of the date field jumps to Add and moves the pointer there.
TEST_F(KarteEditor, LeavingTheDateFieldOfANewKarteMovesOnToAdd)
{
    StoreKarte("XX-0001-0001");
    Show([&] {
        TMedicalRecordForm& f = Form();
        Click(f.NewButton);
        QTest::mouseClick(f.MediRecDateEdit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), f.MediRecDateEdit);
        QTest::keyClick(f.MediRecDateEdit, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.AddButton);
        EXPECT_EQ(Script().PointerMoves().back(), CentreOf(f.AddButton));

        // Not while a found karte is shown.
        Find("XX-0001-0001");
        const size_t moves = Script().PointerMoves().size();
        QTest::mouseClick(f.MediRecDateEdit, Qt::LeftButton);
        QTest::keyClick(f.MediRecDateEdit, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), f.AddButton);
        EXPECT_EQ(Script().PointerMoves().size(), moves);
    });
}

// --- Examinee -----------------------------------------------------------------------------

TEST_F(KarteEditor, TheExamineeButtonOpensTheExamineeWindowToChooseOne)
{
    // Opened from this editor, the examinee window offers OK and Cancel and hides its own Close
    // button.
    Show([&] {
        TMedicalRecordForm& f = Form();
        Click(f.NewButton);
        Script().OnModal(*PatientForm, [&] {
            EXPECT_TRUE(Visible(PatientForm->OkButton));
            EXPECT_TRUE(Visible(PatientForm->CancelButton));
            EXPECT_FALSE(Visible(PatientForm->CloseButton));
            // What that window's OK writes here.
            f.PatientNoEdit->SetText("17");
            f.NameEdit->SetText("花子 山田");
            f.iPatientSchoolCode = 3;
            f.iCheckupSchoolCode = 3;
            f.bHeaderChanged = true;
            PatientForm->Close();
        });
        // Values written into the editor while the examinee window was open survive its closing;
        // the button does not reset them.
        Click(f.RetrievePatientButton);
        EXPECT_EQ(f.PatientNoEdit->Text(), "17");
        EXPECT_EQ(f.iCheckupSchoolCode, 3);
        EXPECT_TRUE(f.bHeaderChanged);
    });
}

// --- Change flag and Close ----------------------------------------------------------------

TEST_F(KarteEditor, EveryHeaderExamineeAndQuestionnaireChangeRaisesTheFlag)
{
    // Before each change the flag is cleared, so each change must raise it alone. Fields set in
    // code count as well as typed ones, so the flag follows any change of the field's content.
    Show([&] {
        TMedicalRecordForm& f = Form();
        Click(f.NewButton);
        std::vector<std::pair<QString, std::function<void()>>> changes;
        // The examinee fields and the date are written by other windows and the picker.
        for (Edit* e :
             {f.MediRecDateEdit, f.NameEdit, f.KanaEdit, f.BirthDateEdit, f.SexEdit, f.PatientNoEdit})
            changes.push_back({e->objectName(), [e] { e->SetText("x"); }});
        for (Edit* e : {f.TuberculosisEdit, f.BloodInfectionEdit, f.AirialInfectionEdit, f.OtherInfectionEdit,
                        f.AllergyCommentEdit, f.BrushingEdit})
            changes.push_back({e->objectName(), [e] { TypeOver(e, "y"); }});
        // The Down key moves the combo's choice, and that counts as a change.
        changes.push_back({"BrushingCB", [&] {
                               f.BrushingCB->setFocus();
                               QTest::keyClick(f.BrushingCB, Qt::Key_Down);
                           }});
        for (CheckBox* b :
             {f.AidsCheckBox, f.TuberculosisCheckBox, f.BloodInfectionCheckBox, f.OtherInfectionCheckBox,
              f.AirialInfectionCheckBox, f.HepatitisBCheckBox, f.HepatitisCCheckBox, f.AllergyOthersCheckBox,
              f.NoneCheckBox, f.AnemiaCheckBox, f.SwollingCheckBox, f.BleedingCheckBox, f.FeverCheckBox,
              f.NoExtCheckBox, f.NoAllergyCheckBox, f.AfterInjectionCheckBox, f.AfterDosingCheckBox})
            changes.push_back({b->objectName(), [b] { Tick(b); }});
        // Setting the Q3 index in code counts as a change, as the click on a radio button would.
        changes.push_back({"Q3RadioGroup", [&] { f.Q3RadioGroup->SetItemIndex(1); }});
        for (const auto& [name, change] : changes) {
            f.bHeaderChanged = false;
            change();
            EXPECT_TRUE(f.bHeaderChanged) << name.toStdString();
        }

        // Neither the karte number nor the next treatment counts.
        f.bHeaderChanged = false;
        TypeOver(f.MediRecNoEdit, "XX-0001-0002");
        f.NextCheckupCB->setFocus();
        QTest::keyClick(f.NextCheckupCB, Qt::Key_Down);
        EXPECT_EQ(f.NextCheckupCB->ItemIndex(), 0);
        EXPECT_FALSE(f.bHeaderChanged);
    });
}

// Alt+N is New's alone once the header is enabled: the next-checkup caption "次回予定(&Next
// checkup):" names no control to focus, so Alt+N never just moves the focus between it and New.
TEST_F(KarteEditor, AltNStartsANewKarteWhileTheHeaderIsEnabled)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        // The window must be active before the accelerator is sent, or Alt+N would reach no
        // shortcut.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        Click(f.NewButton);
        Tick(f.AidsCheckBox);
        ASSERT_TRUE(f.bHeaderChanged);
        f.AidsCheckBox->setFocus();
        QTest::keyClick(f.AidsCheckBox, Qt::Key_N, Qt::AltModifier);
        QTest::qWait(300); // a button's accelerator clicks it a moment later
        // New reset the tick and the flag and moved the focus to the date button; the focus left
        // the checkbox, which shows the key went to New.
        EXPECT_FALSE(f.AidsCheckBox->isChecked());
        EXPECT_FALSE(f.bHeaderChanged);
        EXPECT_EQ(QApplication::focusWidget(), f.MediRecDateBitBtn);
    });
}

TEST_F(KarteEditor, CloseAsksBeforeDroppingUnstoredChanges)
{
    // The question names the three areas whose changes are unstored and explains both answers.
    const QString question =
        "画面上の[ヘッダー]・[受信者]・[追記]の変更内容は，\nデータベースに反映されていません。\n"
        "データベースを更新せずに，画面を閉じてよいですか？\n\n[はい] -->\n"
        "    データペースを変更せずに画面を閉じる。\n[いいえ] -->\n    [カルテ作成]画面に戻る。\n"
        "    [ヘッダー追加]または[ヘッダー置換]のクリックで\n    データベース更新。";
    // Two answers are queued in order: No for the Escape, Yes for the Close button that follows.
    Script().Expect(BoxKind::Question, question, mrNo);
    Script().Expect(BoxKind::Question, question, mrYes);
    Show([&] {
        TMedicalRecordForm& f = Form();
        Click(f.NewButton);
        Tick(f.AidsCheckBox);
        QTest::keyClick(&f, Qt::Key_Escape);
        // After No the window stays open with the tick kept; Yes from the Close button then closes
        // it.
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(f.AidsCheckBox->Checked());
        Click(f.CloseButton);
        EXPECT_NE(f.ModalResult(), mrNone);
    });
    // The question is announced with the question sound.
    EXPECT_EQ(Script().Sounds().back(), Sound::Question);

    // New drops the change and the flag: no question.
    Show([&] {
        Click(Form().NewButton);
        Tick(Form().AidsCheckBox);
        Click(Form().NewButton);
        Click(Form().CloseButton);
        EXPECT_NE(Form().ModalResult(), mrNone);
    });
    // The title bar closes without asking.
    Show([&] {
        Click(Form().NewButton);
        Tick(Form().AidsCheckBox);
        // Closing through the window itself asks nothing, even with the flag raised.
        Form().close();
        EXPECT_NE(Form().ModalResult(), mrNone);
    });
}

TEST_F(KarteEditor, TheHeightIsKeptOnlyWhenItChanged)
{
    // Closing at the design height writes no height.
    Show([&] { Click(Form().CloseButton); });
    EXPECT_EQ(Setting("FormHeight"), "(none)");

    Show([&] {
        // Only the height is kept: the changed width is not written.
        Form().SetHeight(760);
        Form().SetWidth(1000);
        Click(Form().CloseButton);
    });
    EXPECT_EQ(Setting("FormHeight"), "760");
    EXPECT_EQ(Setting("FormWidth"), "(none)");
    // The next showing opens at the kept height and holds it as iFormHeight.
    Show([&] {
        EXPECT_EQ(Form().Height(), 760);
        EXPECT_EQ(Form().iFormHeight, 760);
        // Find starts over from the kept height, undoing a resize since the showing.
        Form().SetHeight(720);
        // Find resizes the window back to the kept height, so 720 returns to 760.
        Find("");
        EXPECT_EQ(Form().Height(), 760);
    });
}

// The height is kept, so a taller window shows more: the note and treatment lists share the
// extra height and the window's buttons keep to the bottom.
TEST_F(KarteEditor, ATallerWindowLengthensTheNoteAndTreatmentLists)
{
    // 100 extra pixels are split evenly: the note group and its grid grow 50, the treatment group
    // moves down 50 and grows 50, its grid grows 50.
    Show([&] {
        TMedicalRecordForm& f = Form();
        const QRect notes = f.NoteGroupBox->geometry(), noteGrid = f.NoteStringGrid->geometry();
        const QRect treatments = f.TreatmentGroupBox->geometry(), treatmentGrid = f.TreatmentSG->geometry();
        const QPoint newAt = f.NewButton->pos(), closeAt = f.CloseButton->pos();
        f.SetHeight(f.Height() + 100);
        EXPECT_EQ(f.NoteGroupBox->geometry(), notes.adjusted(0, 0, 0, 50));
        EXPECT_EQ(f.NoteStringGrid->geometry(), noteGrid.adjusted(0, 0, 0, 50));
        EXPECT_EQ(f.TreatmentGroupBox->geometry(), treatments.adjusted(0, 50, 0, 100));
        EXPECT_EQ(f.TreatmentSG->geometry(), treatmentGrid.adjusted(0, 0, 0, 50));
        // The window's buttons move down the full 100, staying at the bottom.
        EXPECT_EQ(f.NewButton->pos(), newAt + QPoint(0, 100));
        EXPECT_EQ(f.CloseButton->pos(), closeAt + QPoint(0, 100));
        // The gap below Close stays the design gap, 701 minus 697, that is 4 pixels.
        EXPECT_EQ(f.CloseButton->geometry().bottom(), f.height() - 1 - (701 - 697));
    });
}

// --- Questionnaire ------------------------------------------------------------------------

TEST_F(KarteEditor, SomeAnswersExcludeOthers)
{
    // Ticking some answers clears others of the same question; each case starts with the
    // question's boxes cleared and ticks in the listed order.
    Show([&] {
        TMedicalRecordForm& f = Form();
        Click(f.NewButton);
        const std::vector<CheckBox*> q1 = {f.NoneCheckBox,     f.AnemiaCheckBox, f.SwollingCheckBox,
                                           f.BleedingCheckBox, f.FeverCheckBox,  f.NoExtCheckBox};
        const std::vector<CheckBox*> q2 = {f.NoAllergyCheckBox, f.AfterInjectionCheckBox,
                                           f.AfterDosingCheckBox, f.AllergyOthersCheckBox};
        auto checked = [](const std::vector<CheckBox*>& boxes) {
            QStringList names;
            for (CheckBox* b : boxes)
                if (b->Checked())
                    names << b->objectName();
            return names;
        };
        // Q1: None clears every other answer, any other answer clears None, NoExt clears Swolling
        // and Bleeding, and Fever or None clears NoExt. E.g. Anemia, Fever then None leaves only
        // None.
        const struct
        {
            std::vector<CheckBox*> ticks;
            QStringList left;
        } q1Cases[] = {
            {{f.AnemiaCheckBox, f.FeverCheckBox, f.NoneCheckBox}, {"NoneCheckBox"}},
            {{f.NoneCheckBox, f.AnemiaCheckBox}, {"AnemiaCheckBox"}},
            {{f.AnemiaCheckBox, f.SwollingCheckBox, f.BleedingCheckBox, f.FeverCheckBox},
             {"AnemiaCheckBox", "SwollingCheckBox", "BleedingCheckBox", "FeverCheckBox"}},
            {{f.SwollingCheckBox, f.BleedingCheckBox, f.NoExtCheckBox}, {"NoExtCheckBox"}},
            {{f.NoExtCheckBox, f.FeverCheckBox}, {"FeverCheckBox"}},
            {{f.NoExtCheckBox, f.NoneCheckBox}, {"NoneCheckBox"}},
        };
        for (const auto& c : q1Cases) {
            for (CheckBox* b : q1)
                b->SetChecked(false);
            for (CheckBox* b : c.ticks)
                Tick(b);
            EXPECT_EQ(checked(q1), c.left);
        }
        // Q2: NoAllergy clears the after-injection and after-dosing answers but keeps Others;
        // either of those two clears NoAllergy.
        const struct
        {
            std::vector<CheckBox*> ticks;
            QStringList left;
        } q2Cases[] = {
            {{f.AfterInjectionCheckBox, f.AfterDosingCheckBox, f.AllergyOthersCheckBox, f.NoAllergyCheckBox},
             {"NoAllergyCheckBox", "AllergyOthersCheckBox"}},
            {{f.NoAllergyCheckBox, f.AfterDosingCheckBox}, {"AfterDosingCheckBox"}},
            {{f.NoAllergyCheckBox, f.AfterInjectionCheckBox}, {"AfterInjectionCheckBox"}},
        };
        for (const auto& c : q2Cases) {
            for (CheckBox* b : q2)
                b->SetChecked(false);
            for (CheckBox* b : c.ticks)
                Tick(b);
            EXPECT_EQ(checked(q2), c.left);
        }
        // Unticking a box clears nothing.
        Tick(f.AnemiaCheckBox);
        Tick(f.AnemiaCheckBox);
        Tick(f.FeverCheckBox);
        Tick(f.FeverCheckBox);
        // Each box went back to unchecked and no other box was ticked on the way, so the list is
        // empty.
        EXPECT_EQ(checked(q1), QStringList());
    });
}
