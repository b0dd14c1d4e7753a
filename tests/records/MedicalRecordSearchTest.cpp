// The karte search as the karte editor's Find shows it: its criteria and their date
// pickers, the list and its limit, marks and ID cards, delete, open into the editor,
// and the window's size and column widths kept between showings.
#include "app/FormMainMenu.h"
#include "core/MonthCalendarUnit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "records/MedicalRecordSearchUnit.h"
#include "tests/records/KarteDataFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SmallDisk.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QWheelEvent>
#include <QWindow>

using namespace widgets;

namespace {

// Dereferences the global search form on each call, so the helpers read whichever form the current
// showing uses.
TMedicalRecordSearchForm& S()
{
    return *MedicalRecordSearchForm;
}

// The karte numbers the list shows.
QStringList Listed()
{
    // Starts at row 1 because row 0 is the fixed header; an empty list still has one data row, so
    // it yields {""} rather than an empty list.
    QStringList numbers;
    for (int row = 1; row < S().MediRecSG->RowCount(); ++row)
        numbers << S().MediRecSG->Cell(0, row);
    return numbers;
}

QStringList Marks()
{
    // Column 10 is the Print column; a marked row shows "*", an unmarked one "".
    QStringList marks;
    for (int row = 1; row < S().MediRecSG->RowCount(); ++row)
        marks << S().MediRecSG->Cell(10, row);
    return marks;
}

// A key as the operator presses it: down and up on whatever holds the focus then.
void PressKey(Qt::Key key)
{
    // Each half reads the focus holder again, so a press that moves the focus is released on the
    // new holder, which Enter on Find relies on.
    QTest::keyPress(QApplication::focusWidget(), key);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

void ChooseItem(ComboBox* box, int downs)
{
    box->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

void Wheel(StringGrid* grid, int delta)
{
    // The wheel event goes straight to the viewport's centre, with no mouse move or click, so it
    // can't mark a cell by itself; a delta of -120 is one notch down and moves the current row
    // down by one.
    const QPoint at = grid->viewport()->rect().center();
    QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &event);
}

QByteArray Crlf(const QByteArray& text)
{
    // Works on a copy, because replace changes the array it is called on; each LF becomes CRLF,
    // matching the line ends of the data file.
    QByteArray bytes = text;
    return bytes.replace("\n", "\r\n");
}

// CP932 bytes of the names in the fixture.
const QByteArray Yamada = "\x8e\x52\x93\x63";
const QByteArray Hanako = "\x89\xd4\x8e\x71";

} // namespace

class KarteSearch : public KarteData
{
protected:
    // Three examinees at two schools with a karte each, and one karte without examinee.
    void AddKartes()
    {
        // Two schools; only the second name contains "School", which the school criterion matches
        // on its own.
        const int east = AddSchool("東小学校");
        const int west = AddSchool("West School");
        // Only examinee 101 has a photo file; Open loads it, and the missing-photo test deletes
        // it.
        WritePhoto("p101.bmp");
        AddExaminee("101", "山田", "花子", "ヤマダ", "ハナコ", "2005/04/02", 1, east, "p101.bmp");
        AddExaminee("102", "Sato", "Ichiro", "サトウ", "イチロウ", "2006/07/08", 0, west);
        AddExaminee("103", "山田", "次郎", "ヤマダ", "ジロウ", "2004/01/01", 0, east);
        // The first karte's answers, which the Open test reads back: memo "2" chooses brushing
        // item 2, and the last argument 1 chooses next check-up item 1.
        stExcursusRec answers;
        answers.bAIDS = true;
        answers.asTuberculosisMemo = "memo 1";
        answers.bQ1Anemia = true;
        answers.bQ3 = true;
        answers.asQ41Memo = "2";
        answers.asQ43Memo = "after lunch";
        AddKarte("XX-0001-0001", "2015/04/01", "101", answers, 1);
        AddKarte("XX-0001-0002", "2015/05/01", "102");
        stExcursusRec third;
        // The third karte ticks the other-allergy answer with a memo and next check-up item 2, as
        // the delete test sees after opening it.
        third.bQ2Others = true;
        third.asQ2OthersMemo = "pollen";
        AddKarte("XX-0001-0003", "2016/06/01", "103", third, 2);
        // No examinee number: this is the only karte a without-examinee search lists, and its
        // examinee columns stay empty.
        AddKarte("XX-0002-0001", "2014/01/01");
    }

    // Find with the criteria as they stand; the list then has the focus.
    void FindAll() { Click(S().FindButton); }
};

class KarteSearchWithLog : public KarteSearch
{
protected:
    // Turns the debug log on, so that DebLog() can return the trace the delete test checks.
    void Prepare() override { program.WriteSetting("Debug", "DebLog", "1"); }
};

// ---------------------------------------------------------------------------------------------
// Design and showing

TEST_F(KarteSearch, ShowsItsDesignAndStartsEachShowingWithAnEmptyList)
{
    // Checked before any karte is stored: the title, the size, the headers and the defaults.
    TMedicalRecordSearchForm& s = S();
    EXPECT_EQ(s.windowTitle(), "カルテ検索");
    EXPECT_EQ(s.size(), QSize(704, 446));
    EXPECT_EQ(KarteEditor::GridRow(s.MediRecSG, 0),
              QStringList({"Medi.Rec #", "Date", "Patient #", "Family Name", "Personal Name", "Family Kana",
                           "Personal Kana", "Birth", "Sex", "School Name", "Print"}));
    // One fixed header row and no fixed columns, which is why the helpers read data from row 1.
    EXPECT_EQ(s.MediRecSG->FixedRows(), 1);
    EXPECT_EQ(s.MediRecSG->FixedCols(), 0);
    EXPECT_EQ(s.MediRecSG->DefaultRowHeight(), 19);
    // The date defaults span every stored date, so a Find with untouched criteria lists all
    // kartes.
    EXPECT_EQ(s.MediRecStartDateEdit->Text(), "1900/01/01");
    EXPECT_EQ(s.MediRecEndDateEdit->Text(), "3000/12/31");
    EXPECT_EQ(s.BirthDateEdit->Text(), "1900/01/01");
    // The read-only date fields take their dates only from the pickers.
    EXPECT_TRUE(s.MediRecStartDateEdit->isReadOnly());
    EXPECT_TRUE(s.BirthDateEdit->isReadOnly());
    // The birth date's button is hidden; a right click opens its picker instead.
    EXPECT_FALSE(Visible(s.BirthDateBitBtn));
    // No sex is chosen at first; the third item is empty and, used as a criterion, means any sex.
    EXPECT_EQ(s.SexComboBox->ItemIndex(), -1);
    EXPECT_EQ(s.SexComboBox->count(), 3);
    EXPECT_EQ(s.SexComboBox->itemText(2), "");
    // Cancel() true makes Esc press this button.
    EXPECT_TRUE(s.CancelButton->Cancel());

    AddKartes();
    Show([&] {
        // The first showing leaves criteria typed and a row marked, so the second showing can show
        // which of them survive.
        Search([&] {
            TypeInto(S().FamilyNameEdit, "山田");
            FindAll();
            EXPECT_EQ(Listed().size(), 2);
            ClickCell(S().MediRecSG, 10, 1);
            EXPECT_TRUE(Enabled(S().PrintCardButton));
        });
        Search([&] {
            // A new showing: the criteria as left, the list empty, only Find and Cancel.
            EXPECT_EQ(S().FamilyNameEdit->Text(), "山田");
            // bOpened 0: the search was closed without Open.
            EXPECT_EQ(S().bOpened, 0);
            EXPECT_EQ(Listed(), QStringList({""}));
            EXPECT_EQ(S().TotalLabel->Caption(), "");
            EXPECT_EQ(S().PrintLabel->Caption(), "");
            for (QWidget* button :
                 {S().OpenButton, S().DeleteButton, S().PrintToggleButton, S().PrintCardButton})
                EXPECT_FALSE(Enabled(button)) << button->objectName().toStdString();
            EXPECT_TRUE(Enabled(S().CancelButton));
            EXPECT_TRUE(Enabled(S().FindButton));
        });
        // Closed without Open both times, so the editor's number stays empty.
        EXPECT_EQ(S().bOpened, 0);
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "");
    });
}

TEST_F(KarteSearch, AnEmptyDatabaseWarnsAndListsNothingToActOn)
{
    Show([&] {
        Search([&] {
            // Expected before Find shows it; the total then reads "0 of 0".
            Script().Expect(BoxKind::Warning, "カルテ・テーブルに，該当レコードがありません。");
            FindAll();
            EXPECT_EQ(S().TotalLabel->Caption(), "0 of 0");
            EXPECT_EQ(Listed(), QStringList({""}));
            for (QWidget* button : {S().OpenButton, S().DeleteButton, S().PrintToggleButton})
                EXPECT_FALSE(Enabled(button));
            // Clicks and keys on the one empty row mark nothing and open nothing.
            ClickCell(S().MediRecSG, 10, 1);
            DoubleClickCell(S().MediRecSG, 3, 1);
            PressKey(Qt::Key_Space);
            PressKey(Qt::Key_Return);
            EXPECT_EQ(Marks(), QStringList({""}));
            EXPECT_EQ(S().bOpened, 0);
            EXPECT_EQ(S().PrintLabel->Caption(), "");
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Criteria

class KarteSearchCriteria;

// One parameter: a test name, the criteria it enters, and the karte numbers it expects in number
// order.
struct CriteriaCase
{
    const char* name;
    std::function<void(KarteSearchCriteria&)> enter;
    QStringList listed;
};

// Lets gtest print a parameter by its name instead of by its bytes.
void PrintTo(const CriteriaCase& c, std::ostream* os)
{
    *os << c.name;
}

// The using-declarations make the fixture's protected helpers public, so the criteria lambdas can
// call them through the fixture reference they are given.
class KarteSearchCriteria : public KarteSearch, public ::testing::WithParamInterface<CriteriaCase>
{
public:
    using KarteEditor::Click;
    using KarteEditor::NextPickedDate;
    using KarteEditor::Tick;
};

// The total reads the listed count "of" every karte not deleted; for example, the family-name case
// lists two of four and reads "2 of 4". The list takes the focus after Find.
TEST_P(KarteSearchCriteria, ListTheMatchingKartesInNumberOrder)
{
    AddKartes();
    Show([&] {
        Search([&] {
            GetParam().enter(*this);
            FindAll();
            EXPECT_EQ(Listed(), GetParam().listed);
            EXPECT_EQ(S().TotalLabel->Caption(), QString("%1 of 4").arg(GetParam().listed.size()));
            EXPECT_EQ(S().focusWidget(), S().MediRecSG);
        });
    });
}

// Text criteria match any part of a field: "0002" finds both XX-0001-0002 and XX-0002-0001.
const CriteriaCase Criteria[] = {
    {"Defaults",
     [](KarteSearchCriteria&) {},
     {"XX-0001-0001", "XX-0001-0002", "XX-0001-0003", "XX-0002-0001"}},
    {"PartOfTheKarteNumber",
     [](KarteSearchCriteria&) { TypeInto(S().MediRecNoEdit, "0002"); },
     {"XX-0001-0002", "XX-0002-0001"}},
    {"FamilyName",
     [](KarteSearchCriteria&) { TypeInto(S().FamilyNameEdit, "山"); },
     {"XX-0001-0001", "XX-0001-0003"}},
    {"PersonalKana", [](KarteSearchCriteria&) { TypeInto(S().PersonalKanaEdit, "イチ"); }, {"XX-0001-0002"}},
    {"ExamineeNumber", [](KarteSearchCriteria&) { TypeInto(S().PatientNoEdit, "102"); }, {"XX-0001-0002"}},
    {"EitherCriterionMatches",
     [](KarteSearchCriteria&) {
         // The two criteria combine by OR: number 102 adds the one karte the name misses, three in
         // all.
         TypeInto(S().PatientNoEdit, "102");
         TypeInto(S().FamilyNameEdit, "山田");
     },
     {"XX-0001-0001", "XX-0001-0002", "XX-0001-0003"}},
    {"PartOfTheSchoolName",
     [](KarteSearchCriteria&) { TypeInto(S().SchoolNameEdit, "School"); },
     {"XX-0001-0002"}},
    {"Female", [](KarteSearchCriteria&) { ChooseItem(S().SexComboBox, 2); }, {"XX-0001-0001"}},
    {"TheEmptySexItemMeansAny",
     [](KarteSearchCriteria&) { ChooseItem(S().SexComboBox, 3); },
     {"XX-0001-0001", "XX-0001-0002", "XX-0001-0003", "XX-0002-0001"}},
    {"DateRange",
     [](KarteSearchCriteria& t) {
         // Each queued date is what the next picker returns; 2015/01/01 to 2015/04/30 holds only
         // the karte of 2015/04/01.
         t.NextPickedDate("20150101");
         t.Click(S().MediRecStartDateBitBtn);
         t.NextPickedDate("20150430");
         t.Click(S().MediRecEndDateBitBtn);
         EXPECT_EQ(S().MediRecEndDateEdit->Text(), "2015/04/30");
     },
     {"XX-0001-0001"}},
    {"BothEndsOfTheRangeCount",
     [](KarteSearchCriteria& t) {
         // Kartes dated exactly on the start and the end date are both listed, so the range
         // includes its ends.
         t.NextPickedDate("20150401");
         t.Click(S().MediRecStartDateBitBtn);
         t.NextPickedDate("20150501");
         t.Click(S().MediRecEndDateBitBtn);
     },
     {"XX-0001-0001", "XX-0001-0002"}},
    {"WithoutExamineeIgnoresTheExamineeCriteria",
     [](KarteSearchCriteria& t) {
         // The name and sex are entered first and then ignored once the box is ticked: only the
         // karte without examinee is listed.
         TypeInto(S().FamilyNameEdit, "山田");
         ChooseItem(S().SexComboBox, 1);
         t.Tick(S().NoPatientCheckBox);
     },
     {"XX-0002-0001"}},
};

// Names each instance after its case, so a failure reads, for example,
// Search/KarteSearchCriteria.ListTheMatchingKartesInNumberOrder/Female.
INSTANTIATE_TEST_SUITE_P(Search, KarteSearchCriteria, ::testing::ValuesIn(Criteria),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KarteSearch, WithoutExamineeTheExamineeCriteriaAreOffAndItsColumnsEmpty)
{
    AddKartes();
    Show([&] {
        Search([&] {
            TMedicalRecordSearchForm& s = S();
            Tick(s.NoPatientCheckBox);
            // Every examinee label, field and button goes off, while the karte number and the date
            // range stay on.
            const std::initializer_list<QWidget*> examinee = {
                s.PatientNoLabel, s.PatientNoEdit,   s.NameLabel,        s.PersonalNameEdit,
                s.FamilyNameEdit, s.KanaLabel,       s.PersonalKanaEdit, s.FamilyKanaEdit,
                s.BirthDateLabel, s.BirthDateEdit,   s.BirthDateBitBtn,  s.SexLabel,
                s.SexComboBox,    s.SchoolNameLabel, s.SchoolNameEdit};
            for (QWidget* control : examinee)
                EXPECT_FALSE(Enabled(control)) << control->objectName().toStdString();
            for (QWidget* control :
                 {static_cast<QWidget*>(s.MediRecNoEdit), static_cast<QWidget*>(s.MediRecStartDateBitBtn),
                  static_cast<QWidget*>(s.MediRecEndDateEdit)})
                EXPECT_TRUE(Enabled(control));
            FindAll();
            // A karte without examinee: its number and date, then nine empty cells, the mark
            // included.
            EXPECT_EQ(KarteEditor::GridRow(s.MediRecSG, 1),
                      QStringList({"XX-0002-0001", "2014/01/01", "", "", "", "", "", "", "", "", ""}));
            // A second tick clears the box and turns the examinee criteria back on.
            Tick(s.NoPatientCheckBox);
            for (QWidget* control : examinee)
                EXPECT_TRUE(Enabled(control)) << control->objectName().toStdString();
            FindAll();
            EXPECT_EQ(KarteEditor::GridRow(s.MediRecSG, 1),
                      QStringList({"XX-0001-0001", "2015/04/01", "101", "山田", "花子", "ヤマダ", "ハナコ",
                                   "2005/04/02", "Female", "東小学校", ""}));
            // Columns 7 to 9 of the second row: birth date, sex as text, and school name.
            EXPECT_EQ(KarteEditor::GridRow(s.MediRecSG, 2).mid(7, 3),
                      QStringList({"2006/07/08", "Male", "West School"}));
        });
    });
}

// Two labels share S, a label and the card print button share P: the first in the window's
// order that can take the key takes it, each time. Once 受診者データなし(&Q) is ticked, the
// examinee criteria are off and neither S label can take the key.
TEST_F(KarteSearch, ALabelsAcceleratorFocusesItsFieldTheFirstOfThoseThatShareIt)
{
    AddKartes();
    Show([&] {
        Search([&] {
            TMedicalRecordSearchForm& s = S();
            // Sends the key to the focus holder, as the keyboard would.
            const auto pressAlt = [](char key) {
                QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            };
            FindAll();
            ClickCell(s.MediRecSG, 10, 1); // a mark: the card print button is enabled
            ASSERT_TRUE(Enabled(s.PrintCardButton));
            // The same S twice reaches the sex box both times; P goes to the label's field before
            // the card print button; Q ticks the check box and focuses it; the last S finds both S
            // labels off, and the focus stays on the check box.
            const struct
            {
                char key;
                QWidget* focused;
            } presses[] = {
                {'s', s.SexComboBox},   {'s', s.SexComboBox},       {'p', s.PatientNoEdit},
                {'i', s.MediRecNoEdit}, {'q', s.NoPatientCheckBox}, {'s', s.NoPatientCheckBox},
            };
            for (const auto& press : presses) {
                pressAlt(press.key);
                EXPECT_EQ(QApplication::focusWidget(), press.focused) << "Alt+" << press.key;
            }
            // Q ticked the box, and no letter reached the number field.
            EXPECT_TRUE(s.NoPatientCheckBox->Checked());
            EXPECT_EQ(s.MediRecNoEdit->Text(), "");
        });
    });
    // Only the two windows were shown, so no accelerator opened another.
    EXPECT_EQ(Script().Showings(), QStringList({"MedicalRecordForm", "MedicalRecordSearchForm"}));
    EXPECT_TRUE(Script().Documents().isEmpty()); // no card printed
}

TEST_F(KarteSearch, TheDatePickersOpenBesideTheirFieldsAlsoOnARightClick)
{
    Show([&] {
        Search([&] {
            TMedicalRecordSearchForm& s = S();
            // Read while the picker is modal, because its position is set for that showing.
            QPoint placed;
            int pickerHeight = 0;
            Script().OnModal(*MonthCalendarForm, [&] {
                placed = QPoint(MonthCalendarForm->Left(), MonthCalendarForm->Top());
                pickerHeight = MonthCalendarForm->windowHandle()->frameGeometry().height(); // with its frame
                TypeIntoPicker("20120304");
                QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Return);
            });
            Click(s.MediRecEndDateBitBtn);
            EXPECT_EQ(s.MediRecEndDateEdit->Text(), "2012/03/04");
            // The picker's left edge is at the field's horizontal middle, and its top is half the
            // picker's framed height above the field's top; the field's offset is taken through
            // SearchGroupBox from the window's corner.
            EXPECT_EQ(placed,
                      QPoint(s.Left() + s.SearchGroupBox->x() + s.MediRecEndDateEdit->x() +
                                 s.MediRecEndDateEdit->width() / 2,
                             s.Top() + s.SearchGroupBox->y() + s.MediRecEndDateEdit->y() - pickerHeight / 2));

            // The birth date has no visible button: a right click opens the picker.
            NextPickedDate("20050402");
            // A context-menu event stands for the right click; the same event is sent again below
            // to the start date field.
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   s.BirthDateEdit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(s.BirthDateEdit, &menu);
            EXPECT_EQ(s.BirthDateEdit->Text(), "2005/04/02");

            // Esc in the picker leaves the field alone.
            NextPickedDate("");
            QApplication::sendEvent(s.MediRecStartDateEdit, &menu);
            EXPECT_EQ(s.MediRecStartDateEdit->Text(), "1900/01/01");
        });
    });
}

TEST_F(KarteSearch, MoreThan4000MatchesShowTheFirst4000)
{
    TempDatabase& db = program.Database();
    // printf pads the number to four digits, so the kartes sort in insert order and the 4000th one
    // listed is YY-4000-0001.
    db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4001) "
            "INSERT INTO KarteTable (KarteNo, RDate, Next, PatientCode, DeleteFlag) "
            "SELECT printf('YY-%04d-0001', i), '2015-04-01', 0, -1, 0 FROM n;");
    // One questionnaire row for each karte.
    db.Exec("INSERT INTO PSTable (KarteCode) SELECT Code FROM KarteTable;");
    Show([&] {
        Search([&] {
            Script().Expect(
                BoxKind::Warning,
                "カルテ・テーブルには，該当レコードが 4001 件あります。\n4000を越えた分は表示できません。");
            FindAll();
            // 4000 rows plus the header; the total shows the 4000 listed of the 4001 found.
            EXPECT_EQ(S().MediRecSG->RowCount(), 4001);
            EXPECT_EQ(S().TotalLabel->Caption(), "4000 of 4001");
            EXPECT_EQ(S().MediRecSG->Cell(0, 4000), "YY-4000-0001");
            EXPECT_EQ(S().nHits, 4000);
        });
    });
}

TEST_F(KarteSearch, AFailedSearchReportsAndLeavesNothingToActOn)
{
    AddKartes();
    Show([&] {
        Search([&] {
            FindAll();
            ClickCell(S().MediRecSG, 10, 2);
            ASSERT_TRUE(Enabled(S().PrintCardButton));
            // Dropped after a good search with a mark, so the failed search must also clear the
            // list, the marks and both labels.
            program.Database().Exec("DROP TABLE PSTable;");
            Script().Expect(BoxKind::Error,
                            "カルテ・テーブル検索エラー。(-1)" + EngineSaidNote("no such table: PSTable"));
            FindAll();
            EXPECT_EQ(Listed(), QStringList({""}));
            EXPECT_EQ(Marks(), QStringList({""}));
            for (QWidget* button :
                 {S().OpenButton, S().DeleteButton, S().PrintToggleButton, S().PrintCardButton})
                EXPECT_FALSE(Enabled(button)) << button->objectName().toStdString();
            // A failed search leaves both labels empty, unlike an empty result, which reads "0 of
            // 0".
            EXPECT_EQ(S().PrintLabel->Caption(), "");
            EXPECT_EQ(S().TotalLabel->Caption(), "");
        });
    });
}

TEST_F(KarteSearch, ASearchTheDataStoreRefusesSaysWhy)
{
    AddKartes();
    program.Database().Exec("DROP TABLE PSTable;");
    // The search with examinee criteria and the one without both read PSTable, so each must report
    // the engine's message.
    for (const bool withoutExaminee : {false, true}) {
        SCOPED_TRACE(withoutExaminee ? "without examinee" : "with examinee");
        Show([&] {
            Search([&] {
                if (withoutExaminee)
                    Tick(S().NoPatientCheckBox);
                Script().Expect(BoxKind::Error, "カルテ・テーブル検索エラー。(-1)" +
                                                    EngineSaidNote("no such table: PSTable"));
                FindAll();
                EXPECT_EQ(Listed(), QStringList({""}));
                EXPECT_FALSE(Enabled(S().OpenButton));
            });
        });
    }
}

// The count a search starts with, refused, was only logged: the search then waited for the same
// lock as long again, and the box came late or, the lock gone by then, not at all. The count's
// refusal is said at once, and nothing is searched.
TEST_F(KarteSearch, ARefusedCountIsSaidAtOnceAndNothingIsSearched)
{
    AddKartes();
    Show([&] {
        Search([&] {
            FindAll();
            ASSERT_FALSE(S().TotalLabel->Caption().isEmpty());
            // Taken before the second Find and checked as held, so that Find's count meets the
            // lock and is refused.
            const auto held = program.HoldFromReads();
            ASSERT_TRUE(held->Held());
            CapturedLog log;
            Script().Expect(BoxKind::Error, "カルテ・テーブルの件数を確認できません。(-1)" + LockedNote);
            FindAll();
            // Only one log line: the refused count is not followed by a search that would log its
            // own failure.
            EXPECT_EQ(log.Of("kvr.data").size(), 1) << log.Of("kvr.data").join('\n').toStdString();
            EXPECT_EQ(Listed(), QStringList({""}));
            EXPECT_FALSE(Enabled(S().OpenButton));
            // The total is emptied too, rather than kept from the first search.
            EXPECT_EQ(S().TotalLabel->Caption(), "");
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Marks and ID cards

TEST_F(KarteSearch, AClickInThePrintColumnTogglesTheRowsMark)
{
    AddKartes();
    Show([&] {
        Search([&] {
            StringGrid* grid = S().MediRecSG;
            FindAll();
            // Row 2 marked gives one to be printed and turns the card print button on; row 4 makes
            // two; row 2 again clears its mark; a click in column 3 changes no mark.
            ClickCell(grid, 10, 2);
            EXPECT_EQ(Marks(), QStringList({"", "*", "", ""}));
            EXPECT_EQ(S().PrintLabel->Caption(), "(1 to be printed)");
            EXPECT_TRUE(Enabled(S().PrintCardButton));
            ClickCell(grid, 10, 4);
            EXPECT_EQ(S().PrintLabel->Caption(), "(2 to be printed)");
            ClickCell(grid, 10, 2);
            EXPECT_EQ(Marks(), QStringList({"", "", "", "*"}));
            EXPECT_EQ(S().PrintLabel->Caption(), "(1 to be printed)");
            ClickCell(grid, 3, 1);
            EXPECT_EQ(Marks(), QStringList({"", "", "", "*"}));

            // A double click in the column marks once and opens nothing.
            DoubleClickCell(grid, 10, 1);
            EXPECT_EQ(Marks(), QStringList({"*", "", "", "*"}));
            EXPECT_EQ(S().bOpened, 0);

            // The toggle button and Space act on the current row.
            Click(S().PrintToggleButton);
            EXPECT_EQ(Marks(), QStringList({"", "", "", "*"}));
            // Clicking the button took the focus from the grid, and Space acts only on the grid.
            grid->setFocus();
            PressKey(Qt::Key_Space);
            EXPECT_EQ(Marks(), QStringList({"*", "", "", "*"}));
            EXPECT_EQ(S().PrintLabel->Caption(), "(2 to be printed)");
        });
    });
}

TEST_F(KarteSearch, MovingThroughThePrintColumnByKeyOrWheelMarksNothing)
{
    AddKartes();
    Show([&] {
        Search([&] {
            StringGrid* grid = S().MediRecSG;
            FindAll();
            ClickCell(grid, 9, 1);
            // Right from column 9 enters the Print column; Down, Down, Up from row 1 leaves row 2,
            // all without marking.
            PressKey(Qt::Key_Right);
            ASSERT_EQ(grid->Col(), 10);
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Up);
            ASSERT_EQ(grid->Row(), 2);
            // The wheel goes down to row 3 and back up to row 2, still without a mark.
            Wheel(grid, -120);
            EXPECT_EQ(grid->Row(), 3);
            Wheel(grid, 120);
            EXPECT_EQ(grid->Row(), 2);
            EXPECT_EQ(Marks(), QStringList({"", "", "", ""}));
            EXPECT_EQ(S().PrintLabel->Caption(), "");
            // The next click is the operator's own.
            ClickCell(grid, 10, 2);
            EXPECT_EQ(Marks(), QStringList({"", "*", "", ""}));
        });
    });
}

TEST_F(KarteSearch, PrintingTheMarkedRowsWritesTheirCardsAndClearsTheMarks)
{
    AddKartes();
    const QString document = PlaceMainDocument("DocCard");
    Show([&] {
        Search([&] {
            FindAll();
            // Marked out of list order: rows 4, 1 and 2.
            for (int row : {4, 1, 2})
                ClickCell(S().MediRecSG, 10, row);
            // One document is started for all the marked rows, and the marks and their count are
            // then cleared.
            Click(S().PrintCardButton);
            EXPECT_EQ(Script().Documents(), QStringList({document}));
            EXPECT_EQ(Marks(), QStringList({"", "", "", ""}));
            // nPrintMarks counts the marks and is zero after printing.
            EXPECT_EQ(S().nPrintMarks, 0);
        });
    });
    // In list order, the name as family name, comma, blank, personal name.
    const QByteArray expected =
        Crlf("Name,BirthDate,Sex,MediRecNo,IssueDate,PatientNo\n"
             "\"" +
             Yamada + ", " + Hanako +
             "\",\"2005/04/02\",\"Female\",\"XX-0001-0001\",\"2015/04/01\",\"101\"\n"
             "\"Sato, Ichiro\",\"2006/07/08\",\"Male\",\"XX-0001-0002\",\"2015/05/01\",\"102\"\n"
             "\", \",\"\",\"\",\"XX-0002-0001\",\"2014/01/01\",\"\"\n");
    // Read from the current folder; the karte without examinee gives ", " as its name and empty
    // birth date, sex and examinee number.
    EXPECT_EQ(CurrentFolderFile("IdCard.txt"), expected);
}

TEST_F(KarteSearch, AMissingMainDocumentIsReportedWithoutASoundAndTheMarksStayForAnotherTry)
{
    AddKartes();
    Show([&] {
        Search([&] {
            // Returns the path the box names, with no file at that path.
            const QString missing = MissingMainDocument("DocCard");
            FindAll();
            ClickCell(S().MediRecSG, 10, 3);
            // ErrorNoSound: the box plays nothing, which the empty sound list confirms.
            Script().Expect(BoxKind::ErrorNoSound,
                            "差し込み印刷のメイン文書がありません。\n  \"" + missing + "\"");
            Click(S().PrintCardButton);
            EXPECT_TRUE(Script().Sounds().empty());
            // No document is started, and the mark stays for another try.
            EXPECT_TRUE(Script().Documents().isEmpty());
            EXPECT_EQ(Marks(), QStringList({"", "", "*", ""}));
            // The data file is written before the document is looked for, so it already holds the
            // marked karte.
            EXPECT_TRUE(CurrentFolderFile("IdCard.txt").contains("XX-0001-0003"));

            // Once the document is there, the same marks print the same cards.
            const QString document = PlaceMainDocument("DocCard");
            // The same marks now print one document, and then the marks clear.
            Click(S().PrintCardButton);
            EXPECT_EQ(Script().Documents(), QStringList({document}));
            EXPECT_TRUE(CurrentFolderFile("IdCard.txt").contains("XX-0001-0003"));
            EXPECT_EQ(Marks(), QStringList({"", "", "", ""}));
        });
    });
}

TEST_F(KarteSearch, ADataFileThatCannotBeWrittenStopsThePrint)
{
    AddKartes();
    // A folder with the data file's name stops the file from opening; no document starts, and the
    // mark stays.
    ASSERT_TRUE(QDir(CurrentFolder()).mkdir("IdCard.txt"));
    PlaceMainDocument("DocCard");
    Show([&] {
        Search([&] {
            FindAll();
            ClickCell(S().MediRecSG, 10, 1);
            Script().Expect(BoxKind::Error, "印刷用データ・ファイルを開くことができません。\nIdCard."
                                            "txt\n同じ名前のフォルダーがあります。");
            Click(S().PrintCardButton);
            EXPECT_TRUE(Script().Documents().isEmpty());
            EXPECT_EQ(Marks(), QStringList({"*", "", "", ""}));
        });
    });
}

TEST_F(KarteSearch, ADataFileTheDiskCannotHoldKeepsTheMarksAndThePreviousFile)
{
    AddKartes();
    PlaceMainDocument("DocCard");
    // Fills the disk around a data file with known contents; where that disk can't be mounted, the
    // test is skipped with the reason.
    const auto disk = FullCurrentFolder("IdCard.txt", "previous cards\r\n");
    if (!disk->Mounted())
        GTEST_SKIP() << disk->Why().toStdString();
    Show([&] {
        Search([&] {
            FindAll();
            ClickCell(S().MediRecSG, 10, 2);
            Script().Expect(BoxKind::Error,
                            "印刷用データ・ファイルに書き込むことができません。\nIdCard.txt\n"
                            "ディスクがいっぱいです。\n前回のファイルは，そのまま残っています。");
            Click(S().PrintCardButton);
            // Nothing is printed, and the mark and its count stay.
            EXPECT_TRUE(Script().Documents().isEmpty());
            EXPECT_EQ(Marks(), QStringList({"", "*", "", ""}));
            EXPECT_EQ(S().PrintLabel->Caption(), "(1 to be printed)");
        });
    });
    // The failed write left the previous file unchanged, byte for byte.
    EXPECT_EQ(CurrentFolderFile("IdCard.txt"), "previous cards\r\n");
}

// ---------------------------------------------------------------------------------------------
// Delete

TEST_F(KarteSearchWithLog, DeletingARowAsksLogsAndClosesTheGap)
{
    AddKartes();
    Show([&] {
        Search([&] {
            // "a" matches the Latin family name and 東 the school of kartes 1 and 3: by OR, three
            // kartes.
            TypeInto(S().FamilyNameEdit, "a");
            TypeInto(S().SchoolNameEdit, "東");
            FindAll();
            ASSERT_EQ(Listed(), QStringList({"XX-0001-0001", "XX-0001-0002", "XX-0001-0003"}));
            // Rows 2 and 3 are marked; the click in column 4 then makes row 2 current without
            // toggling its mark.
            ClickCell(S().MediRecSG, 10, 2);
            ClickCell(S().MediRecSG, 10, 3);
            ClickCell(S().MediRecSG, 4, 2);
            // The question lists the row's first seven cells joined by commas, followed by its
            // mark.
            Script().Expect(BoxKind::Question,
                            "次のデータを削除してよいですか？\n  "
                            "XX-0001-0002,2015/05/01,102,Sato,Ichiro,サトウ,イチロウ,*",
                            mrYes);
            Click(S().DeleteButton);
            // The third row moves up with its mark; the total is now 2 of 3 because the deleted
            // karte no longer counts among the four.
            EXPECT_EQ(Listed(), QStringList({"XX-0001-0001", "XX-0001-0003"}));
            EXPECT_EQ(Marks(), QStringList({"", "*"}));
            EXPECT_EQ(S().TotalLabel->Caption(), "2 of 3");
            EXPECT_EQ(S().PrintLabel->Caption(), "(1 to be printed)");
            // The row stays in the table with DeleteFlag 1.
            EXPECT_EQ(program.Database().Scalar("SELECT KarteNo FROM KarteTable WHERE DeleteFlag = 1;"),
                      "XX-0001-0002");

            // The new second row is the karte that was third, with its own answers.
            ClickCell(S().MediRecSG, 0, 2);
            // Opens the row just made current.
            Click(S().OpenButton);
        });
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "XX-0001-0003");
        // Personal name, a blank, then family name.
        EXPECT_EQ(Form().NameEdit->Text(), "次郎 山田");
        EXPECT_TRUE(Form().AllergyOthersCheckBox->Checked());
        EXPECT_EQ(Form().AllergyCommentEdit->Text(), "pollen");
        EXPECT_FALSE(Form().AidsCheckBox->Checked());
        EXPECT_EQ(Form().NextCheckupCB->ItemIndex(), 2);
        // Examinee 103 has no photo, so the label is empty.
        EXPECT_EQ(Form().PhotoLabel->Caption(), "");
    });
    EXPECT_TRUE(DebLog().contains("TMedicalRecordSearchForm::DeleteButtonClick 33:\n"
                                  "  {iDMR=1(1:OK,-1:Error)} = DelMedicalRecord(\n"
                                  "    {MediRecSG->Cells[Imrsg_MediRecNo][{iDeletedRow=2}]=XX-0001-0002} )\n"
                                  "  _[Imrsg_MediRecDate ][]=2015/05/01\n"
                                  "  _[Imrsg_PatientNo   ][]=102\n"
                                  "  _[Imrsg_FamilyName  ][]=Sato\n"
                                  "  _[Imrsg_PersonalName][]=Ichiro\n"
                                  "  _[Ipsg_BirthDate    ][]=2006/07/08\n"
                                  "  _[Ipsg_Sex          ][]=Male\n"))
        << DebLog().toStdString();
}

TEST_F(KarteSearch, DeletingTheOnlyRowLeavesAnEmptyListAndNoOneToActOn)
{
    AddKartes();
    Show([&] {
        Search([&] {
            TypeInto(S().MediRecNoEdit, "0002-0001");
            FindAll();
            // Answering No keeps the row.
            Script().Expect(BoxKind::Question, mrNo);
            Click(S().DeleteButton);
            EXPECT_EQ(Listed(), QStringList({"XX-0002-0001"}));

            Script().Expect(BoxKind::Question,
                            "次のデータを削除してよいですか？\n  XX-0002-0001,2014/01/01,,,,,,", mrYes);
            Click(S().DeleteButton);
            // Deleting the last row leaves one empty row of eleven cells below the header, and the
            // buttons that act on a row go off.
            EXPECT_EQ(KarteEditor::GridRow(S().MediRecSG, 1), QStringList(11, ""));
            EXPECT_EQ(S().MediRecSG->RowCount(), 2);
            EXPECT_EQ(S().TotalLabel->Caption(), "0 of 3");
            for (QWidget* button : {S().OpenButton, S().DeleteButton, S().PrintToggleButton})
                EXPECT_FALSE(Enabled(button));
        });
    });
}

TEST_F(KarteSearch, AFailedDeleteIsReportedAndTheRowStays)
{
    AddKartes();
    // The trigger aborts every UPDATE of KarteTable with the message kept, so setting the delete
    // flag fails.
    program.Database().Exec("CREATE TRIGGER NoDelete BEFORE UPDATE ON KarteTable "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    Show([&] {
        Search([&] {
            FindAll();
            Script().Expect(BoxKind::Question, mrYes);
            // The error repeats the row as the question showed it, followed by -1 and the engine's
            // message.
            Script().Expect(BoxKind::Error, "カルテ・テーブルから削除できませんでした。\n"
                                            "XX-0001-0001,2015/04/01,101,山田,花子,ヤマダ,ハナコ,\n(-1)" +
                                                EngineSaidNote("kept"));
            Click(S().DeleteButton);
            EXPECT_EQ(Listed().size(), 4);
            // Both the list and the total stay as they were.
            EXPECT_EQ(S().TotalLabel->Caption(), "4 of 4");
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Open

TEST_F(KarteSearch, OpenWritesTheKarteIntoTheEditorWhichThenLoadsItsRows)
{
    AddKartes();
    // A note row with staff 7, which the editor's Find shows after Open.
    AddMember("7", "佐藤", "一郎");
    AddNoteRow("XX-0001-0001", "2015/04/02", "初診", "7");
    Show([&] {
        Search([&] {
            FindAll();
            // A click in column 2 makes row 1 current without marking it.
            ClickCell(S().MediRecSG, 2, 1);
            Click(S().OpenButton);
            // bOpened 1 records that the search was closed by Open.
            EXPECT_EQ(S().bOpened, 1);
        });
        TMedicalRecordForm& f = Form();
        EXPECT_EQ(f.MediRecNoEdit->Text(), "XX-0001-0001");
        EXPECT_EQ(f.MediRecDateEdit->Text(), "2015/04/01");
        EXPECT_EQ(f.PatientNoEdit->Text(), "101");
        // The name and kana fields read personal, blank, family; the two labels hold the names
        // apart.
        EXPECT_EQ(f.NameEdit->Text(), "花子 山田");
        EXPECT_EQ(f.FamilyNameLabel->Caption(), "山田");
        EXPECT_EQ(f.PersonalNameLabel->Caption(), "花子");
        EXPECT_EQ(f.KanaEdit->Text(), "ハナコ ヤマダ");
        EXPECT_EQ(f.BirthDateEdit->Text(), "2005/04/02");
        EXPECT_EQ(f.SexEdit->Text(), "Female");
        EXPECT_EQ(f.PhotoLabel->Caption(), "p101.bmp");
        EXPECT_EQ(f.PhotoImage->Picture().size(), QSize(6, 8));
        EXPECT_EQ(f.asPatientSchoolName, "東小学校");
        EXPECT_EQ(f.iPatientSchoolCode, 1);
        EXPECT_EQ(f.SchoolNameLabel->Caption(), "東小学校");
        EXPECT_TRUE(f.AidsCheckBox->Checked());
        EXPECT_EQ(f.TuberculosisEdit->Text(), "memo 1");
        EXPECT_TRUE(f.AnemiaCheckBox->Checked());
        EXPECT_EQ(f.Q3RadioGroup->ItemIndex(), 0);
        EXPECT_EQ(f.BrushingCB->ItemIndex(), 2);
        EXPECT_EQ(f.BrushingEdit->Text(), "after lunch");
        EXPECT_EQ(f.NextCheckupCB->ItemIndex(), 1);
        // Find has loaded the rest.
        EXPECT_EQ(GridColumn(f.NoteStringGrid, 1), QStringList({"初診"}));
        EXPECT_FALSE(Enabled(f.AddButton));
        EXPECT_TRUE(Enabled(f.PrintButton));
        EXPECT_TRUE(Enabled(f.PrintCardButton));
        EXPECT_FALSE(f.bHeaderChanged);
    });
}

TEST_F(KarteSearch, ADoubleClickOrEnterOnARowOpensIt)
{
    AddKartes();
    Show([&] {
        Search([&] {
            FindAll();
            // A double click on row 2 opens XX-0001-0002; in the next showing, two Downs from row
            // 1 and then Enter open row 3.
            DoubleClickCell(S().MediRecSG, 3, 2);
        });
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "XX-0001-0002");
        Search([&] {
            FindAll();
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Return);
        });
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "XX-0001-0003");
    });
}

TEST_F(KarteSearch, EnterOnFindListsWithoutOpening)
{
    AddKartes();
    Show([&] {
        Search([&] {
            S().FindButton->setFocus();
            // The key goes down on Find; the list takes the focus before it comes up.
            PressKey(Qt::Key_Return);
            EXPECT_EQ(Listed().size(), 4);
            EXPECT_EQ(S().focusWidget(), S().MediRecSG);
            EXPECT_EQ(S().bOpened, 0);
            EXPECT_TRUE(S().isVisible());
        });
        // The editor stays empty, since Enter never opened a row.
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "");
    });
}

TEST_F(KarteSearch, AMissingPhotoStopsOpenWithTheErrorAndTheSearchStaysOpen)
{
    AddKartes();
    // Without its photo file, opening karte 1 raises an exception box.
    QFile::remove(CurrentFolder() + "/Images/p101.bmp");
    Show([&] {
        Search([&] {
            FindAll();
            Script().Expect(BoxKind::Exception);
            Click(S().OpenButton);
            EXPECT_EQ(S().bOpened, 0);
            EXPECT_TRUE(S().isVisible());
            // The number was already written into the editor when the exception stopped Open.
            EXPECT_EQ(Form().MediRecNoEdit->Text(), "XX-0001-0001");
            // Another karte opens.
            ClickCell(S().MediRecSG, 0, 2);
            // Row 2's examinee has no photo, so Open completes and the label stays empty.
            Click(S().OpenButton);
            EXPECT_EQ(S().bOpened, 1);
        });
        EXPECT_EQ(Form().MediRecNoEdit->Text(), "XX-0001-0002");
        EXPECT_EQ(Form().PhotoLabel->Caption(), "");
    });
}

// Every way the editor empties its examinee fields empties the photo's name too: sheet A
// would print it for the next karte.
TEST_F(KarteSearch, EmptyingTheExamineeFieldsForgetsThePhotosName)
{
    AddKartes();
    const struct
    {
        const char* way;
        std::function<void()> empty; // none: the window closed and shown again
    } ways[] = {
        {"the next showing", nullptr},
        {"New", [this] { Click(Form().NewButton); }},
        {"a cancelled Find", [this] { Search([] {}); }},
        {"Delete",
         [this] {
             Script().Expect(BoxKind::Question, mrYes);
             Click(Form().DeleteButton);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Show([&] {
            // Opens karte 1, whose examinee has a photo.
            FindThroughSearch("XX-0001-0001");
            ASSERT_EQ(Form().PhotoLabel->Caption().toStdString(), "p101.bmp");
            // For the first way the showing ends here, and the next Show checks the label.
            if (!way.empty)
                return;
            // Each other way empties the editor while it is shown; both the examinee number and
            // the photo name must go.
            way.empty();
            EXPECT_EQ(Form().PatientNoEdit->Text().toStdString(), "");
            EXPECT_EQ(Form().PhotoLabel->Caption().toStdString(), "");
        });
        // The check for the first way: a new showing of the editor with no karte.
        if (!way.empty)
            Show([&] { EXPECT_EQ(Form().PhotoLabel->Caption().toStdString(), ""); });
    }
}

// ---------------------------------------------------------------------------------------------
// Size and column widths

TEST_F(KarteSearch, KeepsItsSizeAndColumnWidthsAndTheListGrowsWithTheWindow)
{
    auto setting = [](const QString& key) {
        // "-" marks a key that is absent from the SearchMediRec section.
        return MainMenuForm->IniFile->ReadString("SearchMediRec", key, "-");
    };
    Show([&] {
        // A showing left unchanged writes neither the size nor any column width.
        Search([&] {});
        EXPECT_EQ(setting("FormHeight"), "-");
        EXPECT_EQ(setting("ColWidth0"), "-");
        Search([&] {
            // The grid grows by as much as the window grows, and Cancel moves by the same amount.
            const QSize client = S().size();
            const QSize grid = S().MediRecSG->size();
            const QPoint cancel = S().CancelButton->pos();
            S().SetHeight(546);
            S().SetWidth(804);
            S().MediRecSG->SetColWidth(3, 120);
            // grown is the change in size that the two setters made.
            const QSize grown = S().size() - client;
            EXPECT_EQ(S().MediRecSG->size(), grid + grown);
            EXPECT_EQ(S().CancelButton->pos(), cancel + QPoint(grown.width(), grown.height()));
        });
        // Written on closing: the height, the width and the one column that changed; ColWidth2 was
        // left alone and is not written.
        EXPECT_EQ(setting("FormHeight"), "546");
        EXPECT_EQ(setting("FormWidth"), "804");
        EXPECT_EQ(setting("ColWidth3"), "120");
        EXPECT_EQ(setting("ColWidth2"), "-");
        // The next showing opens at the kept height with the kept column width.
        Search([&] {
            EXPECT_EQ(S().Height(), 546);
            EXPECT_EQ(S().MediRecSG->ColWidth(3), 120);
        });
    });
}

// With the disk full, closing the resized search says the configuration file cannot be written
// and leaves it as it was, never holding the one size alone (the next start would open the
// default database); the search closes as it would: after Esc the editor stays empty, after
// Open it shows the karte.
TEST_F(KarteSearch, ASizeTheDiskCannotHoldIsSaidAndTheConfigurationFileStaysAsItWas)
{
    AddKartes();
    // A small disk over the settings folder; the test is skipped where it can't be mounted.
    SmallDisk disk(HostPath(ProgramFixture::SettingsFolder()));
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString file = HostPath(ProgramFixture::IniFileName());
    // Known contents, compared byte for byte after each refused close.
    const QByteArray settings = "[Paradox]\nNetFileDir=D:\\KVRNET\nDatabaseName=D:\\kvr\\database\n"
                                "[MedicalRecord]\nNumber1=AB\nNumber2=12\nNumber3=40\n"
                                "[SearchMediRec]\nFormHeight=446\nFormWidth=804\n";
    // Reads the whole file, or returns empty bytes when the file can't be opened.
    const auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(settings), settings.size());
    }
    const QString cannotWrite =
        "ファイル\"" + ProgramFixture::IniFileName() + "\"に書き込めません。\nディスクがいっぱいです。";
    // Esc first, then Open, filling the disk before each pass and freeing it after.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "Open" : "Esc");
        ASSERT_TRUE(disk.Fill());
        Show([&] {
            // Expected once per showing, when the closing search tries to write the changed width.
            Script().Expect(BoxKind::Exception, cannotWrite);
            Search([&] {
                // A new width gives the closing something to write.
                S().SetWidth(854);
                if (open) {
                    TypeOver(S().MediRecNoEdit, "XX-0001-0003");
                    Click(S().FindButton);
                    Click(S().OpenButton);
                } else {
                    // Esc closes the search without opening a karte.
                    PressKey(Qt::Key_Escape);
                }
            });
            // The search is closed either way once the box has been shown.
            EXPECT_FALSE(S().isVisible());
            EXPECT_EQ(Form().MediRecNoEdit->Text(), open ? "XX-0001-0003" : "");
            // Find went on after the box.
            EXPECT_EQ(Form().ReplaceButton->isEnabled(), open);
        });
        // The file holds exactly the bytes written before, with nothing partly written.
        EXPECT_EQ(bytes(), settings);
        // Freed so that the next pass, or the final write, has room.
        ASSERT_TRUE(disk.Free());
    }
    // With room on the disk, the closing writes the size.
    Show([&] { Search([&] { S().SetWidth(854); }); });
    // With room on the disk, only the width line changes.
    EXPECT_EQ(bytes(), QByteArray(settings).replace("FormWidth=804", "FormWidth=854"));
}
