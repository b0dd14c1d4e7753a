// The karte editor's check-ups: the symbols and counts of the chart, selecting a date,
// adding a check-up through the date picker, changing its date, deleting it, and opening
// the chart editor; with their messages, the list order and the debug log.
#include "app/FormMainMenu.h"
#include "core/MonthCalendarUnit.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/PopupMenu.h"
#include "records/DentalFormulaUnit.h"
#include "tests/records/CheckupFixture.h"
#include "tests/support/RefusalNotes.h"

#include <QScrollBar>
#include <QWindow>

using namespace widgets;

namespace {

using R = stCheckupRecord;

// The screen point at a control's middle: half its width and height, mapped from the control's own
// coordinates to global ones. This is the form the script's recorded pointer moves are compared
// in. A 90 by 25 button whose corner is at global (100, 200) gives (145, 212), with integer
// division dropping the half pixel.
QPoint CentreOf(QWidget* control)
{
    return control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2));
}

// The point of list item `index`, for a right click.
QPoint ItemPoint(int index)
{
    // Reads the global form, so this only works while the form exists; the tests call it inside
    // Show. visualItemRect gives the item's rectangle in the list's viewport coordinates, which is
    // why every caller right-clicks the viewport and not the list itself.
    ListBox* list = MedicalRecordForm->CheckupDateListBox;
    // The centre, not the corner, so the click lands inside the item whatever its height.
    return list->visualItemRect(list->item(index)).center();
}

// The label, grid and button of the chart, which the tests expect to be enabled or disabled
// together.
std::vector<QWidget*> ChartControls(TMedicalRecordForm& f)
{
    // Dereferences no pointer here, so the list can be built before the check the caller makes on
    // it.
    return {f.DentalFormulaSgLabel, f.DentalFormulaSG, f.EditDentalFormulaButton};
}

// The diet group's label, grid and New button. The diet Edit and Delete buttons are left out
// because the tests check them apart: they follow whether the shown check-up has diet rows, not
// whether a check-up is shown.
std::vector<QWidget*> DietControls(TMedicalRecordForm& f)
{
    return {f.DietInqSgLabel, f.DietInqSG, f.DietNewButton};
}

// One expectation per control, tagged with its object name so a failure says which control it was.
// An empty vector checks nothing.
void ExpectEnabled(const std::vector<QWidget*>& controls, bool enabled)
{
    for (QWidget* control : controls)
        EXPECT_EQ(Enabled(control), enabled) << control->objectName().toStdString();
}

} // namespace

// Fixture for the karte editor's check-up list, built on CheckupEditor. It adds helpers to store
// and find a karte with dated check-ups, to script the date picker before the click that opens it,
// and to count a table's rows.
class CheckupList : public CheckupEditor
{
protected:
    // A stored karte with check-ups on these dates (oldest first as given), found.
    std::vector<int> LoadKarte(const QStringList& dates, const QString& karteNo = "XX-0001-0001")
    {
        // The karte row goes first, so each check-up stored after it can name this karte number.
        StoreKarte(karteNo);
        // The codes are kept in the order the dates were given, so codes[0] belongs to the first
        // date whatever order the list later shows.
        std::vector<int> codes;
        for (const QString& date : dates)
            codes.push_back(StoreCheckup(karteNo, date));
        // Find loads the karte into the form. Every test that uses this helper calls it inside
        // Show.
        Find(karteNo);
        return codes;
    }

    // A new karte XX-0001-0001 dated 2015/04/01 and added: its rows may be added now.
    void NewStoredKarte()
    {
        // A karte dated 2015/04/01 in the editor's new-karte state, not yet stored.
        NewKarteDated("20150401");
        // Add stores the karte, so a check-up added next has a karte to belong to. The chart test
        // later asserts that the form is still in new-karte mode after such an add.
        Click(Form().AddButton);
    }

    // The next picker showing: checks where it opened and what it shows, then picks
    // `digits` (Esc when empty).
    void NextPicker(QWidget* button, const QString& shows, const QString& digits)
    {
        // OnModal registers the handler now; it runs only when the picker opens modally, so this
        // must be called before the click that opens it. Everything is captured by value because
        // the handler outlives this call, and callers pass temporaries such as DateToStr(Date()).
        Script().OnModal(*MonthCalendarForm, [this, button, shows, digits] {
            TMedicalRecordForm& f = Form();
            // The height includes the window frame, so the check below uses the picker's full
            // outer height.
            const int height = MonthCalendarForm->windowHandle()->frameGeometry().height(); // with its frame
            // The button's x is relative to the group box and the box's x to the form, so their
            // sum gives the button's left edge from the form's left. The picker's left edge must
            // sit there.
            EXPECT_EQ(MonthCalendarForm->Left(), f.Left() + f.CheckukpGroupBox->x() + button->x());
            // The picker is centred vertically on the button's top edge. With a form top of 100, a
            // box y of 50, a button y of 20 and a framed height of 300, the expected top is 100 +
            // 50 + 20 − 150 = 20.
            EXPECT_EQ(MonthCalendarForm->Top(), f.Top() + f.CheckukpGroupBox->y() + button->y() - height / 2);
            // The picker opens showing the date it was given: today when adding, the selected
            // check-up's date when changing one.
            EXPECT_EQ(MonthCalendarForm->SpecifiedDateMaskEdit->Text(), shows);
            // An empty `digits` means cancel: Esc, and return early so no Return follows.
            if (digits.isEmpty()) {
                QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Escape);
                return;
            }
            // The digits are written as yyyymmdd, as in "20150610", and Return accepts the picked
            // date.
            TypeIntoPicker(digits);
            QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Return);
        });
    }

    // The count comes back as text, so callers compare it with strings such as "0". The table name
    // is pasted into the SQL, so only the fixed names the tests use belong here.
    QString Rows(const QString& table) { return program.Database().Scalar("SELECT COUNT(*) FROM " + table); }
};

// Same fixture, with the program's debug log turned on for the tests that read DebLog().
class CheckupListWithLog : public CheckupList
{
protected:
    // Writes Debug/DebLog=1 to the settings, which the tests of this fixture rely on for the log
    // blocks they look for.
    void Prepare() override { program.WriteSetting("Debug", "DebLog", "1"); }
};

// --- Symbols and counts --------------------------------------------------------------------

TEST(ToothSymbols, EachCodeHasItsSymbolAndCodesOutOfRangeShowTwoQuestionMarks)
{
    const QString unknown = QString(QChar(0xFF1F)); // full-width question mark
    // Indexed by code: symbols[i] is the expected symbol for code i, for all 21 codes from 0 to
    // 20. Codes in range with no symbol of their own give the single full-width question mark.
    const QString symbols[21] = {unknown,
                                 "C1",
                                 "C2",
                                 "C3",
                                 "C4",
                                 unknown,
                                 QString(QChar(0xFF0D)), // full-width hyphen-minus
                                 "CR",
                                 QString(QChar(0x30BB)), // katakana se
                                 unknown,
                                 "  ",
                                 QString(QChar(0x00D7)), // multiplication sign
                                 QString(QChar(0x25B3)), // white up-pointing triangle
                                 unknown,
                                 unknown,
                                 unknown,
                                 unknown,
                                 unknown,
                                 unknown,
                                 "",
                                 unknown};
    // Each in-range code is checked, and the code is streamed so a failure names it.
    for (int code = 0; code <= 20; ++code)
        EXPECT_EQ(TMedicalRecordForm::ToothCodeToSymbol(code), symbols[code]) << code;
    // Below 0 and above 20 alike, the result is two ASCII question marks, which differ from the
    // full-width mark used for unassigned codes inside the range.
    for (int code : {-100, -1, 21, 25, 1000})
        EXPECT_EQ(TMedicalRecordForm::ToothCodeToSymbol(code), "??") << code;
}

TEST_F(CheckupList, TheChartShowsTheSymbolsAndCountsEachDentitionApart)
{
    // Primary teeth: each class, some twice, and a code of no symbol; permanent teeth:
    // codes 0 to 20 and two out of range; the rest not specified.
    std::vector<int> everyCode = {1, 1, 2, 3, 4, 4, 4, 6, 7, 8, 8, 11, 12, 12, 5, 19, 19, 19, 19, 19};
    // After the 20 hand-picked primary-tooth codes come the 21 permanent-tooth codes 0 to 20, one
    // per cell.
    for (int code = 0; code <= 20; ++code)
        everyCode.push_back(code);
    // One code above the range and, next, one below it, for 43 codes in all.
    everyCode.push_back(25);
    everyCode.push_back(-1);
    // Pads to the grid's 52 cells with 19, which the comment above treats as not specified: 43
    // given codes plus 9 padding cells.
    everyCode.resize(52, 19);
    // Codes 0 to 19 on the primary teeth; 20 and two out of range on permanent ones.
    std::vector<int> everyPrimaryCode;
    // Twenty codes, 0 to 19, fill the primary-tooth cells in order.
    for (int code = 0; code <= 19; ++code)
        everyPrimaryCode.push_back(code);
    // Then 20, just above the symbol table's last assigned entry, and two codes out of range,
    // making 23; the remaining 29 cells are padded with 19.
    for (int code : {20, 21, -5})
        everyPrimaryCode.push_back(code);
    everyPrimaryCode.resize(52, 19);

    // Each case pairs a label for failure messages, the 52 codes it stores, and the counts the
    // form must show for them.
    const struct
    {
        const char* what;
        std::vector<int> codes;
        QStringList counts;
    } charts[] = {
        {"a few teeth", Chart({{&R::iRTE, 2}, {&R::iLBA, 8}, {&R::iRT6, 7}, {&R::iRB6, 12}, {&R::iLT1, 11}}),
         CountsWith(
             {{"C2Milk", 1}, {"AfMilk", 1}, {"DmftMilk", 2}, {"Cr", 1}, {"Mi", 1}, {"Mc", 1}, {"Dmft", 2}})},
        {"every code", everyCode,
         // "？" and "??" count as not erupted.
         CountsWith({{"No", 1},     {"C1", 1},       {"C2", 1},     {"C3", 1},     {"C4", 1},
                     {"Cr", 1},     {"Af", 1},       {"Ne", 13},    {"Mc", 1},     {"Mi", 1},
                     {"Dmft", 7},   {"NoMilk", 1},   {"C1Milk", 2}, {"C2Milk", 1}, {"C3Milk", 1},
                     {"C4Milk", 3}, {"CrMilk", 1},   {"AfMilk", 2}, {"NeMilk", 1}, {"McMilk", 1},
                     {"MiMilk", 2}, {"DmftMilk", 12}})},
        {"every code on the primary teeth", everyPrimaryCode,
         CountsWith({{"Ne", 3},
                     {"NoMilk", 1},
                     {"C1Milk", 1},
                     {"C2Milk", 1},
                     {"C3Milk", 1},
                     {"C4Milk", 1},
                     {"CrMilk", 1},
                     {"AfMilk", 1},
                     {"NeMilk", 10},
                     {"McMilk", 1},
                     {"MiMilk", 1},
                     {"DmftMilk", 7}})},
        {"nothing specified", Chart({}), CountsWith({})},
    };
    // Numbers XX-0001-0000 to XX-0001-0003 for the four cases. The single-digit format suits up to
    // ten cases; an index of 10 would give a longer number.
    const auto karteNo = [](size_t i) { return QString("XX-0001-000%1").arg(i); };
    // All kartes are stored before Show, so each one only has to be found inside it.
    for (size_t i = 0; i < std::size(charts); ++i) {
        StoreKarte(karteNo(i));
        StoreCheckup(karteNo(i), "2015/05/01", charts[i].codes);
    }
    Show([&] {
        for (size_t i = 0; i < std::size(charts); ++i) {
            const auto& chart = charts[i];
            // Each karte has one check-up, so Find shows that check-up's chart and counts.
            Find(karteNo(i));
            EXPECT_EQ(Counts(), chart.counts) << chart.what;
            // The expected cells come from ToothCodeToSymbol, which the test above pins, so the
            // grid must show exactly that function's symbol for each stored code, in storage
            // order.
            QStringList symbols;
            for (int code : chart.codes)
                symbols << TMedicalRecordForm::ToothCodeToSymbol(code);
            EXPECT_EQ(ChartCells(), symbols) << chart.what;
        }
        // The labels stay where the window's reset wrote them.
        EXPECT_EQ(GridRow(Form().DentalFormulaSG, 7).first(), "右下");
        EXPECT_EQ(GridRow(Form().DentalFormulaSG, 6).mid(3, 10),
                  QStringList({"E", "D", "C", "B", "A", "A", "B", "C", "D", "E"}));
    });
}

TEST_F(CheckupList, ClickingADateShowsThatCheckupWithItsSchoolCountsAndDietRows)
{
    // The name tables start empty, so the school code 1 used below refers to this school.
    program.Database().Exec("INSERT INTO SchoolTable (Name) VALUES ('第一小学校');");
    program.Database().Exec("INSERT INTO FoodTable (Name) VALUES ('飴');");
    program.Database().Exec("INSERT INTO FrequencyTable (Name, DispOrder) VALUES ('毎日', 1);");
    StoreKarte("XX-0001-0001");
    // The first check-up carries school 1 and a chart, and its code is kept for the diet row.
    const int first = StoreCheckup("XX-0001-0001", "2014/05/01", {{&R::iRT1, 3}, {&R::iRTA, 4}}, "XX", 1);
    // A school code with no row in SchoolTable.
    StoreCheckup("XX-0001-0001", "2015/05/01", {{&R::iLB8, 12}}, "XX", 7);
    // Only the first check-up gets a diet row, so the buttons can be seen to follow the shown
    // check-up.
    StoreDietRow(first);
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0001");
        // Find selects the last item, the later check-up, and not the first.
        ASSERT_EQ(f.CheckupDateListBox->ItemIndex(), 1);
        // The later chart's single code 12 is counted as Mi.
        EXPECT_EQ(f.MiValLabel->Caption(), "1");
        // The later check-up has no diet row, so none is loaded yet.
        EXPECT_EQ(f.nDietInquiryRecords, 0);

        ClickItem(0);
        EXPECT_EQ(f.iCheckupSchoolCode, 1);
        EXPECT_EQ(f.SchoolNameLabel->Caption(), "第一小学校");
        // iRT1 shows at column 7, row 3; its code 3 is shown as C3.
        EXPECT_EQ(f.DentalFormulaSG->Cells[7][3].Text(), "C3");
        // The first check-up stores nothing on iLB8, whose cell is column 15, row 5.
        EXPECT_EQ(f.DentalFormulaSG->Cells[15][5].Text(), "");
        // RT1's code 3 counts on the permanent side and RTA's code 4 on the primary side, each
        // adding one to its own Dmft.
        EXPECT_EQ(Counts(), CountsWith({{"C3", 1}, {"Dmft", 1}, {"C4Milk", 1}, {"DmftMilk", 1}}));
        EXPECT_EQ(GridColumn(f.DietInqSG, 0), QStringList({"飴"}));
        EXPECT_EQ(f.DietInqLabel->Caption(), "1");
        ExpectEnabled({f.CheckupEditButton, f.CheckupDeleteButton, f.DietEditButton, f.DietDeleteButton},
                      true);
        ExpectEnabled(ChartControls(f), true);

        // A school that is not in the table shows no name.
        ClickItem(1);
        // The code is kept even though no school name is found for it.
        EXPECT_EQ(f.iCheckupSchoolCode, 7);
        EXPECT_EQ(f.SchoolNameLabel->Caption(), "");
        EXPECT_EQ(f.DentalFormulaSG->Cells[15][5].Text(), "△");
        // Switching to a check-up without diet rows empties the diet count and disables its Edit
        // and Delete buttons.
        EXPECT_EQ(f.DietInqLabel->Caption(), "0");
        ExpectEnabled({f.DietEditButton, f.DietDeleteButton}, false);
    });
}

// The dates show whole with no horizontal scroll bar taking a row's room from the short list.
TEST_F(CheckupList, TheDatesShowWholeWithoutAScrollBar)
{
    // Two dates are stored so the list holds more than one row.
    StoreKarte("XX-0001-0001");
    for (const char* date : {"2014/05/01", "2015/12/28"})
        StoreCheckup("XX-0001-0001", date);
    Show([&] {
        ListBox* list = Form().CheckupDateListBox;
        Find("XX-0001-0001");
        // Lets the list lay itself out after Find filled it, so the scroll bar's visibility and
        // item geometry are current.
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // Each item's rectangle must lie wholly inside the viewport, both in width and in height.
        for (int i = 0; i < list->count(); ++i)
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
                << list->item(i)->text().toStdString();
    });
}

// --- Adding --------------------------------------------------------------------------------

TEST_F(CheckupList, AddingStoresANewCheckupWithNothingSpecifiedAndSelectsIt)
{
    // Half a day past 2015/06/07; only the date part shows in the picker.
    Script().SetNow(EncodeDate(2015, 6, 7) + 0.5);
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewStoredKarte();
        // Adding the karte leaves the focus on the New check-up button.
        EXPECT_EQ(QApplication::focusWidget(), f.CheckupNewButton);
        // The picker opens at today's date.
        NextPicker(f.CheckupNewButton, "2015/06/07", "20150610");
        Click(f.CheckupNewButton);

        EXPECT_EQ(ListItems(), QStringList({"2015/06/10"}));
        EXPECT_EQ(f.CheckupDateListBox->ItemIndex(), 0);
        EXPECT_EQ(f.CheckupLabel->Caption(), "1");
        EXPECT_EQ(f.nCheckupRecords, 1);
        // A code above zero is the one the store gave the new row.
        EXPECT_GT(f.tstChekupRec[0].iCode, 0);
        // The memo is taken from the karte number's letters, XX here; the next test shows AB for
        // AB-0012-0034.
        EXPECT_EQ(f.tstChekupRec[0].asMemo, "XX");
        // Every tooth is stored as 19, whose symbol is the empty string, so all 52 cells are
        // blank.
        EXPECT_EQ(ChartCells(), QStringList(52, ""));
        EXPECT_EQ(Counts(), CountsWith({}));
        ExpectEnabled({f.CheckupDataLabel, f.CheckupDateListBox, f.SchoolTitleLabel, f.CheckupEditButton,
                       f.CheckupDeleteButton},
                      true);
        ExpectEnabled(ChartControls(f), true);
        ExpectEnabled(DietControls(f), true);
        ExpectEnabled({f.DietEditButton, f.DietDeleteButton}, false);
        EXPECT_EQ(f.DietInqLabel->Caption(), "0");
        EXPECT_EQ(f.DietInqSG->RowCount(), 2);
        // A new karte goes on to its chart.
        EXPECT_EQ(QApplication::focusWidget(), f.EditDentalFormulaButton);
        // The pointer is moved to the chart button as well as the focus.
        EXPECT_EQ(Script().PointerMoves().back(), CentreOf(f.EditDentalFormulaButton));

        // A second one, dated earlier, is appended and selected all the same.
        NextPicker(f.CheckupNewButton, "2015/06/07", "20150101");
        Click(f.CheckupNewButton);
        EXPECT_EQ(ListItems(), QStringList({"2015/06/10", "2015/01/01"}));
        EXPECT_EQ(f.CheckupDateListBox->ItemIndex(), 1);
        EXPECT_EQ(f.CheckupLabel->Caption(), "2");
    });
    TempDatabase& db = program.Database();
    // Dates are stored as yyyy-mm-dd, the school is 0 when none was shown, and both rows carry the
    // stored karte's code 1.
    EXPECT_EQ(
        db.Scalar("SELECT group_concat(CDate || ',' || SchoolCode || ',' || Memo || ',' || KarteCode, ';') "
                  "FROM CheckupTable"),
        "2015-06-10,0,XX,1;2015-01-01,0,XX,1");
    QStringList teeth;
    // Eight tooth columns are sampled across both dentitions and both sides.
    for (const char* column : {"RTA", "RT8", "LTE", "LT1", "RBC", "RB5", "LBA", "LB8"})
        teeth << db.Scalar(QString("SELECT group_concat(") + column + ") FROM CheckupTable");
    // Each sampled column holds 19 for both check-ups.
    EXPECT_EQ(teeth, QStringList(8, "19,19"));
}

TEST_F(CheckupList, ANewCheckupTakesTheSchoolShownAndTheMemoFromTheKarteNumber)
{
    // The school table's only row, named by code 1 below.
    program.Database().Exec("INSERT INTO SchoolTable (Name) VALUES ('第一小学校');");
    StoreKarte("AB-0012-0034");
    // Stored with an empty memo and school 1.
    StoreCheckup("AB-0012-0034", "2014/05/01", Chart({}), "", 1);
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("AB-0012-0034");
        // Showing the old check-up puts its school on the form, and the new check-up takes that
        // shown school.
        ClickItem(0);
        // No SetNow here, so the picker opens at the real today, computed the same way.
        NextPicker(f.CheckupNewButton, DateToStr(Date()), "20150301");
        Click(f.CheckupNewButton);
        EXPECT_EQ(f.SchoolNameLabel->Caption(), "第一小学校");
        // The new check-up is appended, so it sits at index 1.
        EXPECT_EQ(f.tstChekupRec[1].iSchoolCode, 1);
        EXPECT_EQ(f.tstChekupRec[1].asMemo, "AB");
        // Not in new-karte mode: the focus stays.
        EXPECT_NE(QApplication::focusWidget(), f.EditDentalFormulaButton);
    });
    // Both the memo taken from the karte number and the shown school are stored.
    EXPECT_EQ(program.Database().Scalar(
                  "SELECT Memo || ',' || SchoolCode FROM CheckupTable WHERE CDate='2015-03-01'"),
              "AB,1");
}

TEST_F(CheckupList, ACancelledPickerAddsNothing)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewStoredKarte();
        // Empty digits press Esc in the picker.
        NextPicker(f.CheckupNewButton, DateToStr(Date()), "");
        Click(f.CheckupNewButton);
        EXPECT_EQ(f.CheckupDateListBox->count(), 0);
        EXPECT_EQ(f.CheckupLabel->Caption(), "0");
        // With no check-up added, the chart controls stay disabled.
        ExpectEnabled(ChartControls(f), false);
    });
    EXPECT_EQ(Rows("CheckupTable"), "0");
}

TEST_F(CheckupList, AFailedAddIsReportedAndTheListStaysAsItWas)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewStoredKarte();
        // Another workstation deleted the karte meanwhile.
        program.Database().Exec("UPDATE KarteTable SET DeleteFlag=1;");
        // The box is expected before the click, so the script checks it when the box appears. Its
        // text echoes what the add tried to store: the date, the karte, school 0, memo XX and
        // tooth code 19.
        Script().Expect(BoxKind::Error, "[新規検診...]\n検診テーブルに追加できませんでした。(iAC=-3)\n"
                                        "  tdDate=2015/03/04\n  asKarteNo=XX-0001-0001\n  iSchoolCode=0\n"
                                        "  asMemo=XX\n  iRTA..=19" +
                                            StaleNote);
        NextPicker(f.CheckupNewButton, DateToStr(Date()), "20150304");
        Click(f.CheckupNewButton);
        // The failed row is not kept in memory or in the list.
        EXPECT_EQ(f.nCheckupRecords, 0);
        EXPECT_EQ(f.CheckupDateListBox->count(), 0);
        EXPECT_EQ(f.CheckupLabel->Caption(), "0");
        ExpectEnabled(ChartControls(f), false);
    });
    EXPECT_EQ(Rows("CheckupTable"), "0");
}

TEST_F(CheckupList, AThirtyFirstCheckupIsRefusedBeforeTheDateIsAsked)
{
    const int karte = StoreKarte("XX-0001-0001");
    // A recursive query inserts 30 check-ups for the karte, dated 2000-01-02 (i = 1) to 2000-01-31
    // (i = 30), so the limit is reached without going through the picker.
    program.Database().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                            "INSERT INTO CheckupTable (CDate, KarteCode, SchoolCode, Memo) "
                            "SELECT date('2000-01-01', '+' || i || ' days'), " +
                            QString::number(karte) + ", 0, 'XX' FROM n;");
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0001");
        // All 30 are loaded before the add is tried.
        ASSERT_EQ(f.nCheckupRecords, 30);
        Script().Expect(BoxKind::Warning,
                        "[新規検診...]\n検診件数が30あります。\n30を越える検診は追加できません。");
        Click(f.CheckupNewButton);
        EXPECT_EQ(f.nCheckupRecords, 30);
        EXPECT_EQ(f.CheckupDateListBox->count(), 30);
        EXPECT_EQ(f.CheckupLabel->Caption(), "30");
        // The last check-up stays selected.
        EXPECT_EQ(f.CheckupDateListBox->ItemIndex(), 29);
    });
    // The refusal comes before the date is asked, so the picker never shows.
    EXPECT_EQ(Script().Showings().count("MonthCalendarForm"), 0);
    // The warning box sounds the asterisk.
    EXPECT_EQ(Script().Sounds().back(), Sound::Asterisk);
    EXPECT_EQ(Rows("CheckupTable"), "30");
}

TEST_F(CheckupListWithLog, AddingWritesItsTwoLogBlocks)
{
    Show([&] {
        NewStoredKarte();
        NextPicker(Form().CheckupNewButton, DateToStr(Date()), "20150610");
        Click(Form().CheckupNewButton);
    });
    // Two blocks: the click's block, written while no check-up is selected yet, and the add's
    // block, with its result 1 and every field it passed. contains() allows other log text around
    // them.
    EXPECT_TRUE(DebLog().contains("TMedicalRecordForm::CheckupDate_AddMenuClick 11:\n"
                                  "  [カルテ編集]画面->[新規検診]ボタン\n"
                                  "  PatientNoEdit->Text= NameEdit->Name=\n"
                                  "  CheckupDateListBox->ItemIndex=-1\n"
                                  "TMedicalRecordForm::CheckupDate_AddMenuClick 66: 検診テーブルに追加\n"
                                  "  iAC=1(iCode:OK,<0:Error)} = AddCheckup(\n"
                                  "    {tstChekupRec[{nCheckupRecords=0}].=\n"
                                  "      iCode     =0\n"
                                  "      tDate     =2015/06/10\n"
                                  "      asKarteNo =XX-0001-0001\n"
                                  "      iShoolCode=0\n"
                                  "      asMemo    =XX\n"
                                  "      iRTA..E   =19_19_19_19_19\n"
                                  "      iRT1..5   =19_19_19_19_19 }\n"
                                  "  )\n"))
        << DebLog().toStdString();
}

// --- Changing a date -----------------------------------------------------------------------

TEST_F(CheckupList, ADateChangeStoresTheNewDateInPlaceAndGivesAMemoToACheckupWithout)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        // Two check-ups stored with no memo; codes[0] is the 2014 one.
        const std::vector<int> codes = LoadKarte({"2014/05/01", "2015/05/01"});
        ClickItem(0);
        // The picker opens at the selected check-up's date.
        NextPicker(f.CheckupEditButton, "2014/05/01", "20160101");
        Click(f.CheckupEditButton);
        // It keeps its place until the next Find.
        EXPECT_EQ(ListItems(), QStringList({"2016/01/01", "2015/05/01"}));
        // The in-memory record takes the new date and the memo XX, and so does its database row
        // below.
        EXPECT_EQ(f.tstChekupRec[0].tDate, EncodeDate(2016, 1, 1));
        EXPECT_EQ(f.tstChekupRec[0].asMemo, "XX");
        EXPECT_EQ(program.Database().Scalar("SELECT CDate || ',' || Memo FROM CheckupTable WHERE Code=" +
                                            QString::number(codes[0])),
                  "2016-01-01,XX");

        // Cancelling the picker changes nothing.
        NextPicker(f.CheckupEditButton, "2016/01/01", "");
        Click(f.CheckupEditButton);
        EXPECT_EQ(ListItems(), QStringList({"2016/01/01", "2015/05/01"}));
    });
}

TEST_F(CheckupList, AMemoOnceGivenIsKeptByADateChange)
{
    StoreKarte("AB-0012-0034");
    // A check-up stored with memo XY.
    const int code = StoreCheckup("AB-0012-0034", "2014/05/01", Chart({}), "XY");
    Show([&] {
        Find("AB-0012-0034");
        NextPicker(Form().CheckupEditButton, "2014/05/01", "20140502");
        Click(Form().CheckupEditButton);
    });
    // The date moves by one day and the memo stays XY rather than being replaced by the karte's
    // letters.
    EXPECT_EQ(program.Database().Scalar("SELECT CDate || ',' || Memo FROM CheckupTable WHERE Code=" +
                                        QString::number(code)),
              "2014-05-02,XY");
}

TEST_F(CheckupList, ARefusedDateChangeLeavesTheCheckupAsStoredSoTheChartStoreKeepsTheOldDate)
{
    StoreKarte("XX-0001-0001");
    const int code = StoreCheckup("XX-0001-0001", "2014/05/01");
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0001");
        // Another workstation deleted the karte meanwhile.
        program.Database().Exec("UPDATE KarteTable SET DeleteFlag=1;");
        // The box quotes the refused date and the karte number.
        Script().Expect(
            BoxKind::ErrorNoSound,
            "[日付修正...]\n検診テーブルを書き換えられませんでした。(-3)\n2016/01/01,XX-0001-0001" +
                StaleNote);
        NextPicker(f.CheckupEditButton, "2014/05/01", "20160101");
        Click(f.CheckupEditButton);
        // The list and the record keep the old date and the empty memo, so nothing in memory holds
        // the refused change.
        EXPECT_EQ(ListItems(), QStringList({"2014/05/01"}));
        EXPECT_EQ(f.tstChekupRec[0].tDate, EncodeDate(2014, 5, 1));
        EXPECT_EQ(f.tstChekupRec[0].asMemo, "");

        // The karte comes back; a chart stored now must not carry the refused date.
        program.Database().Exec("UPDATE KarteTable SET DeleteFlag=0;");
        // In the chart editor, key 1 in the grid and OK store code 1 in RT8's cell.
        Script().OnModal(*DentalFormulaForm, [] {
            QTest::keyClick(DentalFormulaForm->DentalFormulaSG, Qt::Key_1);
            DentalFormulaForm->OkButton->click();
        });
        Click(f.EditDentalFormulaButton);
    });
    // ifnull turns a NULL memo into an empty string. Expected: the old date, no memo, and RT8 = 1,
    // so the chart store wrote with the date still held in memory.
    EXPECT_EQ(program.Database().Scalar(
                  "SELECT CDate || ',' || ifnull(Memo, '') || ',' || RT8 FROM CheckupTable WHERE Code=" +
                  QString::number(code)),
              "2014-05-01,,1");
}

// --- Deleting ------------------------------------------------------------------------------

TEST_F(CheckupList, DeletingAsksThenSelectsTheCheckupThatFollowed)
{
    program.Database().Exec("INSERT INTO FoodTable (Name) VALUES ('飴');");
    program.Database().Exec("INSERT INTO FrequencyTable (Name, DispOrder) VALUES ('毎日', 1);");
    StoreKarte("XX-0001-0001");
    const int first = StoreCheckup("XX-0001-0001", "2013/05/01");
    const int second = StoreCheckup("XX-0001-0001", "2014/05/01");
    const int third = StoreCheckup("XX-0001-0001", "2015/05/01", {{&R::iLT1, 4}});
    StoreDietRow(third);
    // The question names the item's index and date.
    const QString question = "[検診削除]\n1: 2014/05/01 を削除してよいですか？\n  ";
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0001");
        // The middle check-up is selected.
        ClickItem(1);
        // Answered No, so all three stay.
        Script().Expect(BoxKind::Question, question, mrNo);
        Click(f.CheckupDeleteButton);
        EXPECT_EQ(f.CheckupDateListBox->count(), 3);

        Script().Expect(BoxKind::Question, question, mrYes);
        Click(f.CheckupDeleteButton);
        // The 2015 check-up that followed moves up to index 1 and is selected.
        EXPECT_EQ(ListItems(), QStringList({"2013/05/01", "2015/05/01"}));
        EXPECT_EQ(f.CheckupDateListBox->ItemIndex(), 1);
        EXPECT_EQ(f.CheckupLabel->Caption(), "2");
        EXPECT_EQ(f.tstChekupRec[1].iCode, third);
        // Its chart shows iLT1's code 4 as C4, at column 8, row 3.
        EXPECT_EQ(f.DentalFormulaSG->Cells[8][3].Text(), "C4");
        EXPECT_EQ(Counts(), CountsWith({{"C4", 1}, {"Dmft", 1}}));
        // The diet rows shown are those of the check-up now selected.
        EXPECT_EQ(GridColumn(f.DietInqSG, 0), QStringList({"飴"}));
        ExpectEnabled({f.CheckupEditButton, f.CheckupDeleteButton, f.DietEditButton}, true);
        ExpectEnabled(ChartControls(f), true);
    });
    // Only the middle row is gone from the table.
    EXPECT_EQ(program.Database().Scalar("SELECT group_concat(Code) FROM CheckupTable"),
              QString("%1,%2").arg(first).arg(third));
    // The question box sounds first.
    EXPECT_EQ(Script().Sounds().front(), Sound::Question);
    Q_UNUSED(second);
}

TEST_F(CheckupList, DeletingTheOnlyCheckupEmptiesAndDisablesTheChartAndDietRows)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        LoadKarte({"2015/05/01"});
        // The only check-up has index 0.
        Script().Expect(BoxKind::Question, "[検診削除]\n0: 2015/05/01 を削除してよいですか？\n  ", mrYes);
        Click(f.CheckupDeleteButton);
        EXPECT_EQ(f.CheckupDateListBox->count(), 0);
        EXPECT_EQ(f.CheckupDateListBox->ItemIndex(), -1);
        EXPECT_EQ(f.CheckupLabel->Caption(), "0");
        EXPECT_EQ(f.SchoolNameLabel->Caption(), "");
        EXPECT_EQ(ChartCells(), QStringList(52, ""));
        EXPECT_EQ(Counts(), CountsWith({}));
        ExpectEnabled({f.CheckupEditButton, f.CheckupDeleteButton, f.DietEditButton, f.DietDeleteButton},
                      false);
        ExpectEnabled(ChartControls(f), false);
        ExpectEnabled(DietControls(f), false);
        // Adding stays possible with an empty list.
        EXPECT_TRUE(Enabled(f.CheckupNewButton));
    });
    EXPECT_EQ(Rows("CheckupTable"), "0");
}

TEST_F(CheckupList, ACheckupWithDietRowsIsNotDeleted)
{
    StoreKarte("XX-0001-0001");
    const int shown = StoreCheckup("XX-0001-0001", "2015/05/01");
    // The shown check-up gets a diet row before the form loads.
    StoreDietRow(shown);
    Show([&] {
        Find("XX-0001-0001");
        // The form has loaded that row.
        ASSERT_EQ(Form().nDietInquiryRecords, 1);
        // Only an error is expected, so the delete is refused without asking a question.
        Script().Expect(BoxKind::Error, "[検診削除]\n先に，[食事調査]データを削除してください。");
        Click(Form().CheckupDeleteButton);
        EXPECT_EQ(Form().CheckupDateListBox->count(), 1);
    });
    EXPECT_EQ(Rows("CheckupTable"), "1");
}

TEST_F(CheckupList, TheDietRowsAreCountedInTheTableNotInTheGrid)
{
    StoreKarte("XX-0001-0001");
    const int code = StoreCheckup("XX-0001-0001", "2015/05/01");
    Show([&] {
        Find("XX-0001-0001");
        // The form holds no diet row for it.
        ASSERT_EQ(Form().nDietInquiryRecords, 0);
        // Another workstation adds a diet row to the check-up shown here.
        StoreDietRow(code);
        Script().Expect(BoxKind::Error, "[検診削除]\n先に，[食事調査]データを削除してください。");
        Click(Form().CheckupDeleteButton);

        // Nor is it deleted when the rows cannot be counted.
        program.Database().Exec("ALTER TABLE DietInquiryTable RENAME TO DietInquiryTableGone;");
        // The box quotes the engine's own message.
        Script().Expect(BoxKind::Error, "[検診削除]\n食事調査テーブルを検索できませんでした。(-1)" +
                                            EngineSaidNote("no such table: DietInquiryTable"));
        Click(Form().CheckupDeleteButton);
        // In both cases the check-up stays.
        EXPECT_EQ(Form().CheckupDateListBox->count(), 1);
    });
    EXPECT_EQ(Rows("CheckupTable"), "1");
}

// A refused count's box says why the data store refused it, not its code alone.
TEST_F(CheckupList, ADietRowCountTheDataStoreRefusesSaysWhyAndDeletesNothing)
{
    StoreKarte("XX-0001-0001");
    StoreCheckup("XX-0001-0001", "2015/05/01");
    Show([&] {
        Find("XX-0001-0001");
        {
            // While `held` lives, reads are held, and the count made by the delete is refused. The
            // block's end releases the hold before the row count after Show.
            const auto held = program.HoldFromReads();
            ASSERT_TRUE(held->Held());
            Script().Expect(BoxKind::Error,
                            "[検診削除]\n食事調査テーブルを検索できませんでした。(-1)" + LockedNote);
            Click(Form().CheckupDeleteButton);
        }
        EXPECT_EQ(Form().CheckupDateListBox->count(), 1);
    });
    EXPECT_EQ(Rows("CheckupTable"), "1");
}

TEST_F(CheckupList, TheMenusDeleteActsOnTheSelectedDateNotTheOneRightClicked)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        LoadKarte({"2014/05/01", "2015/05/01"});
        // Find selected the later check-up.
        ASSERT_EQ(f.CheckupDateListBox->ItemIndex(), 1);
        // The menu choice is scripted before the right click that opens the menu.
        Script().ChooseMenuItem("検診削除(&Delete)");
        Script().Expect(BoxKind::Question, "[検診削除]\n1: 2015/05/01 を削除してよいですか？\n  ", mrNo);
        // The right click is on item 0, yet the question names item 1, and the selection does not
        // move.
        RightClick(f.CheckupDateListBox->viewport(), ItemPoint(0));
        EXPECT_EQ(f.CheckupDateListBox->ItemIndex(), 1);

        // The label carries the same menu.
        NextPicker(f.CheckupNewButton, DateToStr(Date()), "20160101");
        Script().ChooseMenuItem("新規検診(&Add)...");
        // The point is in the label's own coordinates.
        RightClick(f.CheckupDataLabel, QPoint(5, 5));
        EXPECT_EQ(ListItems(), QStringList({"2014/05/01", "2015/05/01", "2016/01/01"}));

        // After the add, the new check-up is selected, so the picker opens at its date.
        NextPicker(f.CheckupEditButton, "2016/01/01", "20160202");
        Script().ChooseMenuItem("日付修正(&Edit)...");
        RightClick(f.CheckupDateListBox->viewport(), ItemPoint(2));
        EXPECT_EQ(ListItems(), QStringList({"2014/05/01", "2015/05/01", "2016/02/02"}));
    });
}

TEST_F(CheckupList, CommandsGivenWithNoCheckupSelectedOnlySaySo)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewStoredKarte();
        // The new karte has no check-ups.
        ASSERT_EQ(f.CheckupDateListBox->count(), 0);
        // The menu's items stay enabled with an empty list.
        Script().ChooseMenuItem("日付修正(&Edit)...");
        Script().Expect(BoxKind::Error, "[日付修正...]\n日付を修正する検診日が指定されていません。\n"
                                        "[検診日]リストボックスの項目を指定してください。");
        // With an empty list, the point falls on no item.
        RightClick(f.CheckupDateListBox->viewport(), QPoint(5, 5));
        Script().ChooseMenuItem("検診削除(&Delete)");
        Script().Expect(BoxKind::Error, "[検診削除]\n削除される検診日が指定されていません。\n"
                                        "[検診日]リストボックスの項目を指定してしてください。");
        RightClick(f.CheckupDateListBox->viewport(), QPoint(5, 5));
    });
    EXPECT_EQ(Script().Showings().count("MonthCalendarForm"), 1); // the karte's date only
}

TEST_F(CheckupList, AfterADeleteWhoseReloadFailedTheOldListNoLongerStandsForCheckups)
{
    StoreKarte("XX-0001-0001");
    const int kept = StoreCheckup("XX-0001-0001", "2014/05/01");
    StoreCheckup("XX-0001-0001", "2015/05/01");
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0001");
        // Another workstation deletes the karte the moment the check-up goes: the reload fails.
        program.Database().Exec("CREATE TRIGGER Gone AFTER DELETE ON CheckupTable "
                                "BEGIN UPDATE KarteTable SET DeleteFlag=1; END;");
        // Only the box kind and the answer are given, so any question text is accepted.
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Error, "[検診削除]\n検診テーブルを検索できませんでした。(-3)" + StaleNote);
        Click(f.CheckupDeleteButton);
        // Nothing is loaded in memory, though the list still shows the old two items.
        EXPECT_EQ(f.nCheckupRecords, 0);
        ASSERT_EQ(f.CheckupDateListBox->count(), 2);

        // What the list still shows is no check-up to change or chart.
        Script().Expect(BoxKind::Error, "[歯式表編集...]\n歯式表を編集する検診日が指定されていません。\n"
                                        "[検診日]リストボックスの項目を指定してください。");
        // Both commands refuse, as if nothing were selected.
        Click(f.EditDentalFormulaButton);
        Script().Expect(BoxKind::Error, "[日付修正...]\n日付を修正する検診日が指定されていません。\n"
                                        "[検診日]リストボックスの項目を指定してください。");
        Click(f.CheckupEditButton);
        // Clicking a shown item does not enable the chart.
        ClickItem(0);
        ExpectEnabled(ChartControls(f), false);
    });
    EXPECT_EQ(Script().Showings().count("DentalFormulaForm"), 0);
    // Only the check-up that was not deleted is left.
    EXPECT_EQ(program.Database().Scalar("SELECT group_concat(Code) FROM CheckupTable"),
              QString::number(kept));
}

TEST_F(CheckupList, AFailedDeleteIsReportedWithTheDate)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        LoadKarte({"2015/05/01"});
        // The trigger aborts each delete with the message "kept", which the box quotes.
        program.Database().Exec("CREATE TRIGGER NoDelete BEFORE DELETE ON CheckupTable "
                                "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
        Script().Expect(BoxKind::Question, mrYes);
        Script().Expect(BoxKind::Error, "[検診削除]\n検診テーブルから削除できませんでした。(-1)\n2015/05/01" +
                                            EngineSaidNote("kept"));
        Click(f.CheckupDeleteButton);
        // The list still shows the check-up.
        EXPECT_EQ(ListItems(), QStringList({"2015/05/01"}));
    });
    EXPECT_EQ(Rows("CheckupTable"), "1");
}

// --- The chart editor ----------------------------------------------------------------------

TEST_F(CheckupListWithLog, TheChartEditorOpensFromTheButtonAndFromARightClickOnTheChart)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        LoadKarte({"2015/05/01"});
        // One handler per opening: each OnModal serves the next opening of the editor.
        Script().OnModal(*DentalFormulaForm, [] { DentalFormulaForm->CancelButton->click(); });
        Click(f.EditDentalFormulaButton);
        Script().OnModal(*DentalFormulaForm, [] { DentalFormulaForm->CancelButton->click(); });
        // A right click on the grid opens the editor directly.
        RightClick(f.DentalFormulaSG->viewport(), QPoint(10, 10));
    });
    EXPECT_EQ(Script().Showings().count("DentalFormulaForm"), 2);
    // No popup menu was shown.
    EXPECT_TRUE(Script().PopupPositions().empty());
    // The button's log block is written twice, once per opening, so the right click goes through
    // the same handler as the button.
    EXPECT_EQ(DebLog().count("TMedicalRecordForm::EditDentalFormulaButtonClick 11:\n"
                             "  [カルテ編集]画面->[歯式表編集]ボタン\n"
                             "  PatientNoEdit->Text= NameEdit->Name=NameEdit\n"
                             "  CheckupDateListBox->ItemIndex=0\n"),
              2)
        << DebLog().toStdString();
}

TEST_F(CheckupList, ANewKartesFirstChartLeadsOnToTheNextKarte)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewStoredKarte();
        NextPicker(f.CheckupNewButton, DateToStr(Date()), "20150610");
        Click(f.CheckupNewButton);
        // Still in new-karte mode after its first check-up.
        ASSERT_TRUE(f.bNewKarteMode);
        Script().OnModal(*DentalFormulaForm, [] {
            // Keys 1, 2, minus and 0 give codes 1, 2, 6 and 12, shown as C1, C2, the full-width
            // hyphen-minus and the triangle.
            for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_Minus, Qt::Key_0})
                QTest::keyClick(DentalFormulaForm->DentalFormulaSG, key);
            // Return accepts the editor.
            QTest::keyClick(DentalFormulaForm->DentalFormulaSG, Qt::Key_Return);
        });
        Click(f.EditDentalFormulaButton);
        EXPECT_EQ(GridRow(f.DentalFormulaSG, 3).mid(0, 4), QStringList({"C1", "C2", "－", "△"}));
        EXPECT_EQ(Counts(), CountsWith({{"No", 1}, {"C1", 1}, {"C2", 1}, {"Mi", 1}, {"Dmft", 3}}));
        // Storing the first chart ends new-karte mode, and the focus and pointer move to the New
        // karte button.
        EXPECT_FALSE(f.bNewKarteMode);
        EXPECT_EQ(QApplication::focusWidget(), f.NewButton);
        EXPECT_EQ(Script().PointerMoves().back(), CentreOf(f.NewButton));
    });
    // RT8 to RT4 concatenated: 1, 2, 6, 12 and the untouched 19 give "1261219".
    EXPECT_EQ(program.Database().Scalar("SELECT RT8 || RT7 || RT6 || RT5 || RT4 FROM CheckupTable"),
              "1261219");
}
