// The karte editor and the karte search act on the karte and the examinee they hold, by their
// codes, and store only over what they read. Another program (the helper) acts between the
// window's read and its store: it deletes the karte and gives its number to a new karte of
// another examinee, gives the examinee's number to a new person, or stores a change of its own.
// Every such store is refused with its message and the reason, and the other program's records
// stay as it left them. With nothing raced every action stores, and again after its own store.
#include "app/FormMainMenu.h"
#include "records/DentalFormulaUnit.h"
#include "records/EditDietUnit.h"
#include "records/EditNoteUnit.h"
#include "records/EditTreatmentUnit.h"
#include "records/MedicalRecordSearchUnit.h"
#include "registration/PatientUnit.h"
#include "registration/SearchPatientUnit.h"
#include "tests/records/KarteRowsFixture.h"
#include "tests/support/OtherProgram.h"

using namespace widgets;

namespace {

class StaleKarte;

// One action an operator takes on the open karte: `act` runs it, the other program acting at
// the moment that matters when `raced`; `written` reads what it stores, `expected` being that
// with and without the race.
struct StaleAction
{
    const char* name;
    void (*act)(StaleKarte&, bool raced);
    const char* written;
    const char* expected[2]; // raced, not raced
};

void PrintTo(const StaleAction& a, std::ostream* out)
{
    *out << a.name;
}

class StaleKarte : public KarteRows
{
public:
    // Examinees 101 and 102, and the karte of examinee 101 with a note, a treatment and two
    // check-ups, the latest (shown when the karte is found) with a diet row.
    void StoreLoadedKarte()
    {
        for (const char* table : {"Patient2Table", "KarteTable", "PSTable", "CheckupTable",
                                  "DietInquiryTable", "NoteTable", "TreatmentTable"})
            program.Database().Exec(QString("DELETE FROM %1;").arg(table));
        AddExaminee("101", "Yamada", "Taro", "ヤマダ", "タロウ", "2005/04/02", 0, 0);
        AddExaminee("102", "Sato", "Jiro", "サトウ", "ジロウ", "2006/07/08", 0, 0);
        AddKarte(Karte, "2015/04/01", "101");
        StoreNote("2015/04/10", "first", "101");
        StoreTreatment("2015/04/10", "first", "101");
        StoreCheckup("2015/03/01");
        StoreDietRow(StoreCheckup("2015/05/01"), "Rice", "Daily");
    }

    QString Scalar(const QString& sql) { return program.Database().Scalar(sql); }
    int Code(const QString& sql) { return Scalar(sql).toInt(); }

    // The other program's store, which must succeed (1, or a new check-up's code).
    static void Helper(const QStringList& arguments)
    {
        int code = 0;
        ASSERT_TRUE(RunHelper(arguments, code));
        ASSERT_GE(code, 1) << arguments.join(' ').toStdString();
    }

    // The other program deletes the karte and stores a new one of examinee 102 under its number.
    void GiveAwayWhen(bool raced)
    {
        if (raced)
            Helper({"give-away-karte", Karte, "102"});
    }

    // The row dialogs, filled in as the operator does, then OK: the refusal expected when raced
    // (the dialog then stays open and is cancelled). `race` runs between the dialog's showing
    // and OK.
    template <class Dialog>
    void StoreFromDialog(Dialog& dialog, QWidget* button, bool raced, const std::function<void()>& fill,
                         const QString& refusal, const std::function<void()>& race)
    {
        Script().OnModal(dialog, [&] {
            fill();
            if (raced) {
                race();
                Script().Expect(BoxKind::Error, refusal + StaleNote);
            }
            Click(dialog.OkButton);
            if (raced) {
                EXPECT_EQ(dialog.ModalResult(), mrNone);
                Click(dialog.CancelButton);
            }
        });
        Click(button);
    }
    template <class Dialog>
    void StoreFromDialog(Dialog& dialog, QWidget* button, bool raced, const std::function<void()>& fill,
                         const QString& refusal)
    {
        StoreFromDialog(dialog, button, raced, fill, refusal, [&] { GiveAwayWhen(true); });
    }

    // Adds onto the karte.

    static void AddNote(StaleKarte& t, bool raced)
    {
        TEditNoteForm& d = *EditNoteForm;
        t.StoreFromDialog(
            d, t.Form().NoteNewButton, raced,
            [&] {
                t.NextPickedDate("20150601");
                Click(d.DateBitBtn);
                Type(d.DescriptionEdit, "late");
                Choose(d.WrittenByCB, 0);
            },
            "備考テーブルに追加できませんでした。(-3)\n  2015/06/01,late,山田, 太郎");
        EXPECT_EQ(t.Form().nNoteRecords, raced ? 1 : 2);
    }

    static void AddTreatment(StaleKarte& t, bool raced)
    {
        TEditTreatmentForm& d = *EditTreatmentForm;
        t.StoreFromDialog(
            d, t.Form().TreatmentNewButton, raced,
            [&] {
                t.NextPickedDate("20150601");
                Click(d.DateBitBtn);
                Type(d.DescriptionEdit, "late");
                Choose(d.DentistCB, 0);
            },
            "療法・処置テーブルに追加できませんでした。(-3)\n  2015/06/01,late,山田, 太郎");
        EXPECT_EQ(t.Form().nTreatmentRecords, raced ? 1 : 2);
    }

    static void AddDietRow(StaleKarte& t, bool raced)
    {
        TEditDietForm& d = *EditDietForm;
        t.StoreFromDialog(
            d, t.Form().DietNewButton, raced,
            [&] {
                Type(d.FoodTypeCB, "Bread");
                Type(d.EatingFreqCB, "Weekly");
            },
            "食事調査テーブルに追加できませんでした。(-3)\n  Bread,Weekly");
        EXPECT_EQ(t.Form().nDietInquiryRecords, raced ? 1 : 2);
    }

    static void AddCheckup(StaleKarte& t, bool raced)
    {
        TMedicalRecordForm& f = t.Form();
        t.GiveAwayWhen(raced);
        if (raced)
            t.Script().Expect(BoxKind::Error, "[" + f.CheckupNewButton->Caption() +
                                                  "]\n検診テーブルに追加できませんでした。(iAC=-3)\n"
                                                  "  tdDate=2015/06/10\n  asKarteNo=AB-0001-0001\n"
                                                  "  iSchoolCode=0\n  asMemo=AB\n  iRTA..=19" +
                                                  StaleNote);
        t.NextPickedDate("20150610");
        Click(f.CheckupNewButton);
        EXPECT_EQ(f.nCheckupRecords, raced ? 2 : 3);
    }

    // Changes and deletes of the karte's rows.

    static void EditNote(StaleKarte& t, bool raced)
    {
        SelectRow(t.Form().NoteStringGrid, 1);
        t.StoreFromDialog(
            *EditNoteForm, t.Form().NoteEditButton, raced,
            [] { Type(EditNoteForm->DescriptionEdit, " changed"); },
            "備考テーブルを書き換えられませんでした。(-3)\n  2015/04/10,first changed,山田, 太郎");
    }

    static void EditTreatment(StaleKarte& t, bool raced)
    {
        SelectRow(t.Form().TreatmentSG, 1);
        t.StoreFromDialog(
            *EditTreatmentForm, t.Form().TreatmentEditButton, raced,
            [] { Type(EditTreatmentForm->DescriptionEdit, " changed"); },
            "療法・処置テーブルを書き換えられませんでした。(-3)\n  2015/04/10,first changed,山田, 太郎");
    }

    static void EditDietRow(StaleKarte& t, bool raced)
    {
        SelectRow(t.Form().DietInqSG, 1);
        t.StoreFromDialog(
            *EditDietForm, t.Form().DietEditButton, raced, [] { Choose(EditDietForm->EatingFreqCB, 1); },
            "食事調査テーブルを書き換えられませんでした。(-3)\n  Rice,Weekly");
    }

    // A delete from one of the three grids, asked and answered Yes.
    void DeleteRow(StringGrid* grid, QWidget* button, bool raced, const QString& refusal)
    {
        SelectRow(grid, 1);
        GiveAwayWhen(raced);
        Script().Expect(BoxKind::Question, mrYes);
        if (raced)
            Script().Expect(BoxKind::Error, refusal + StaleNote);
        Click(button);
        EXPECT_EQ(grid->Cells[1][1].Text().isEmpty(), !raced);
    }

    static void DeleteNote(StaleKarte& t, bool raced)
    {
        t.DeleteRow(
            t.Form().NoteStringGrid, t.Form().NoteDeleteButton, raced,
            "[行削除(&D)]\n備考テーブルから削除できませんでした．(-3)\n  2015/04/10,first,山田, 太郎");
    }

    static void DeleteTreatment(StaleKarte& t, bool raced)
    {
        t.DeleteRow(t.Form().TreatmentSG, t.Form().TreatmentDeleteButton, raced,
                    "療法・処置テーブルから削除できませんでした．(-3)\n  2015/04/10,first,山田, 太郎");
    }

    static void DeleteDietRow(StaleKarte& t, bool raced)
    {
        t.DeleteRow(t.Form().DietInqSG, t.Form().DietDeleteButton, raced,
                    "[行削除]\n食事調査テーブルから削除できませんでした．(-3)\n  Rice,Daily");
    }

    static void ChangeCheckupDate(StaleKarte& t, bool raced)
    {
        TMedicalRecordForm& f = t.Form();
        t.GiveAwayWhen(raced);
        if (raced)
            t.Script().Expect(
                BoxKind::ErrorNoSound,
                "[日付修正...]\n検診テーブルを書き換えられませんでした。(-3)\n2015/06/01,AB-0001-0001" +
                    StaleNote);
        t.NextPickedDate("20150601");
        Click(f.CheckupEditButton);
        EXPECT_EQ(f.CheckupDateListBox->item(1)->text(), raced ? "2015/05/01" : "2015/06/01");
    }

    static void DeleteCheckup(StaleKarte& t, bool raced)
    {
        TMedicalRecordForm& f = t.Form();
        // The one without diet rows.
        f.CheckupDateListBox->setFocus();
        QTest::keyClick(f.CheckupDateListBox, Qt::Key_Home);
        ASSERT_EQ(f.CheckupDateListBox->ItemIndex(), 0);
        t.GiveAwayWhen(raced);
        t.Script().Expect(BoxKind::Question, mrYes);
        if (raced)
            t.Script().Expect(BoxKind::Error,
                              "[検診削除]\n検診テーブルから削除できませんでした。(-3)\n2015/03/01" +
                                  StaleNote);
        Click(f.CheckupDeleteButton);
        EXPECT_EQ(f.nCheckupRecords, raced ? 2 : 1);
    }

    // The chart editor of the selected check-up: `key` on its first tooth (right upper 8), OK.
    void StoreChart(Qt::Key key, bool raced, const QString& refusal, const std::function<void()>& race)
    {
        Script().OnModal(*DentalFormulaForm, [&] {
            if (raced) {
                race();
                Script().Expect(BoxKind::Error, refusal + StaleNote);
            }
            QTest::keyClick(DentalFormulaForm->DentalFormulaSG, key);
            Click(DentalFormulaForm->OkButton);
            if (raced) {
                EXPECT_EQ(DentalFormulaForm->ModalResult(), mrNone);
                Click(DentalFormulaForm->CancelButton);
            }
        });
        Click(Form().EditDentalFormulaButton);
    }

    QString ChartRefusal(int code)
    {
        return QString(
                   "[更新]\n検診テーブルを書き換えられませんでした。(%1)\n  iCode=%2\n  tdDate=2015/05/01\n"
                   "  asKarteNo=AB-0001-0001\n  iSchoolCode=0\n  asMemo=")
            .arg(code)
            .arg(Form().tstChekupRec[1].iCode);
    }

    static void Chart(StaleKarte& t, bool raced)
    {
        t.StoreChart(Qt::Key_4, raced, t.ChartRefusal(-3), [&] { t.GiveAwayWhen(true); });
    }

    static void DeleteKarte(StaleKarte& t, bool raced)
    {
        TMedicalRecordForm& f = t.Form();
        t.GiveAwayWhen(raced);
        t.Script().Expect(BoxKind::Question, mrYes);
        if (raced)
            t.Script().Expect(BoxKind::Error,
                              "[カルテ削除(&D)]\nカルテ・テーブルから削除できませんでした。(-2)\n"
                              "AB-0001-0001, 2015/04/01, 101, Taro Yamada" +
                                  StaleNote);
        Click(f.DeleteButton);
        // Refused, the karte stays on screen.
        EXPECT_EQ(f.MediRecNoEdit->Text(), raced ? Karte : "");
    }

    // Stores over a change of another program's (the karte stays live, its number its own).

    static void ChartOverChange(StaleKarte& t, bool raced)
    {
        const QString code = QString::number(t.Form().tstChekupRec[1].iCode);
        t.StoreChart(Qt::Key_4, raced, t.ChartRefusal(-2), [&] { Helper({"replace-checkup", code, Karte}); });
        if (!raced)
            t.StoreChart(Qt::Key_3, false, QString(), {});
    }

    static void DateOverChange(StaleKarte& t, bool raced)
    {
        TMedicalRecordForm& f = t.Form();
        if (raced) {
            Helper({"replace-checkup", QString::number(f.tstChekupRec[1].iCode), Karte});
            t.Script().Expect(
                BoxKind::ErrorNoSound,
                "[日付修正...]\n検診テーブルを書き換えられませんでした。(-2)\n2015/06/01,AB-0001-0001" +
                    StaleNote);
        }
        t.NextPickedDate("20150601");
        Click(f.CheckupEditButton);
        if (raced)
            return;
        t.NextPickedDate("20150602");
        Click(f.CheckupEditButton);
    }

    static void HeaderOverChange(StaleKarte& t, bool raced)
    {
        TMedicalRecordForm& f = t.Form();
        Tick(f.HepatitisCCheckBox);
        if (raced) {
            Helper({"answer-karte", QString::number(f.iKarteCode), Karte});
            t.Script().Expect(BoxKind::Error, "カルテ・テーブルを書き換えられませんでした。(-2)" + StaleNote);
        }
        Click(f.ReplaceButton);
        if (raced)
            return;
        Tick(f.HepatitisBCheckBox);
        Click(f.ReplaceButton);
    }

    static void NoteOverChange(StaleKarte& t, bool raced)
    {
        const QString code = QString::number(t.Form().tstNoteRec[0].iCode);
        SelectRow(t.Form().NoteStringGrid, 1);
        t.StoreFromDialog(
            *EditNoteForm, t.Form().NoteEditButton, raced,
            [] { Type(EditNoteForm->DescriptionEdit, " changed"); },
            "備考テーブルを書き換えられませんでした。(-2)\n  2015/04/10,first changed,山田, 太郎",
            [&] {
                Helper({"replace-note", code, Karte, "102"});
            });
        if (!raced)
            t.StoreFromDialog(*EditNoteForm, t.Form().NoteEditButton, false,
                              [] { Type(EditNoteForm->DescriptionEdit, " again"); }, QString(), {});
    }

    static void TreatmentOverChange(StaleKarte& t, bool raced)
    {
        const QString code = QString::number(t.Form().tstTreatmentRec[0].iCode);
        SelectRow(t.Form().TreatmentSG, 1);
        t.StoreFromDialog(
            *EditTreatmentForm, t.Form().TreatmentEditButton, raced,
            [] { Type(EditTreatmentForm->DescriptionEdit, " changed"); },
            "療法・処置テーブルを書き換えられませんでした。(-2)\n  2015/04/10,first changed,山田, 太郎",
            [&] {
                Helper({"replace-treatment", code, Karte, "102"});
            });
        if (!raced)
            t.StoreFromDialog(*EditTreatmentForm, t.Form().TreatmentEditButton, false,
                              [] { Type(EditTreatmentForm->DescriptionEdit, " again"); }, QString(), {});
    }

    static void DietRowOverChange(StaleKarte& t, bool raced)
    {
        TMedicalRecordForm& f = t.Form();
        const QString code = QString::number(f.tstDietInquiryRec[0].iCode);
        const QString checkup = QString::number(f.tstChekupRec[1].iCode);
        SelectRow(f.DietInqSG, 1);
        t.StoreFromDialog(
            *EditDietForm, f.DietEditButton, raced, [] { Choose(EditDietForm->EatingFreqCB, 1); },
            "食事調査テーブルを書き換えられませんでした。(-2)\n  Rice,Weekly",
            [&] {
                Helper({"replace-diet", code, checkup});
            });
        if (!raced)
            t.StoreFromDialog(*EditDietForm, f.DietEditButton, false,
                              [] { Choose(EditDietForm->EatingFreqCB, 2); }, QString(), {});
    }

    // The examinee window in selection mode, as the karte editor opens it: examinee 101
    // listed and chosen; `race` runs before OK.
    void ChooseYamada(const std::function<void()>& race)
    {
        Script().OnModal(*PatientForm, [&] {
            Script().OnModal(*SearchPatientForm, [] { Click(SearchPatientForm->OkButton); });
            Click(PatientForm->FindButton);
            ASSERT_EQ(PatientForm->PatientSG->Cell(0, 1), "101");
            race();
            Click(PatientForm->OkButton);
        });
        Click(Form().RetrievePatientButton);
        EXPECT_EQ(Form().NameEdit->Text(), "Taro Yamada");
    }
};

const StaleAction Actions[] = {
    {"note", StaleKarte::AddNote, "SELECT COUNT(*) FROM NoteTable", {"1", "2"}},
    {"treatment", StaleKarte::AddTreatment, "SELECT COUNT(*) FROM TreatmentTable", {"1", "2"}},
    {"diet row", StaleKarte::AddDietRow, "SELECT COUNT(*) FROM DietInquiryTable", {"1", "2"}},
    {"check-up", StaleKarte::AddCheckup, "SELECT COUNT(*) FROM CheckupTable", {"2", "3"}},
    {"note edit", StaleKarte::EditNote, "SELECT Description FROM NoteTable", {"first", "first changed"}},
    {"treatment edit",
     StaleKarte::EditTreatment,
     "SELECT Treatment FROM TreatmentTable",
     {"first", "first changed"}},
    {"diet row edit",
     StaleKarte::EditDietRow,
     "SELECT f.Name FROM DietInquiryTable d, FrequencyTable f WHERE d.FrequencyCode = f.Code",
     {"Daily", "Weekly"}},
    {"note delete", StaleKarte::DeleteNote, "SELECT COUNT(*) FROM NoteTable", {"1", "0"}},
    {"treatment delete", StaleKarte::DeleteTreatment, "SELECT COUNT(*) FROM TreatmentTable", {"1", "0"}},
    {"diet row delete", StaleKarte::DeleteDietRow, "SELECT COUNT(*) FROM DietInquiryTable", {"1", "0"}},
    {"check-up date",
     StaleKarte::ChangeCheckupDate,
     "SELECT group_concat(CDate) FROM CheckupTable",
     {"2015-03-01,2015-05-01", "2015-03-01,2015-06-01"}},
    {"check-up delete", StaleKarte::DeleteCheckup, "SELECT COUNT(*) FROM CheckupTable", {"2", "1"}},
    {"chart", StaleKarte::Chart, "SELECT RT8 FROM CheckupTable WHERE CDate = '2015-05-01'", {"19", "4"}},
    // The live kartes: the new one stays; without the race the one deleted is the loaded one.
    {"karte delete",
     StaleKarte::DeleteKarte,
     "SELECT COUNT(*) FROM KarteTable WHERE DeleteFlag = 0",
     {"1", "0"}},
};

} // namespace

TEST_F(StaleKarte, RowsAndDeletesFromTheEditorActOnTheKarteItOpened)
{
    for (const StaleAction& action : Actions)
        for (const bool raced : {true, false}) {
            SCOPED_TRACE(::testing::PrintToString(action) + (raced ? ", number given away meanwhile" : ""));
            StoreLoadedKarte();
            Show([&] {
                Find(Karte);
                action.act(*this, raced);
            });
            EXPECT_EQ(Scalar(action.written), action.expected[raced ? 0 : 1]);
            if (raced) {
                // The new karte is examinee 102's, live, and holds nothing.
                EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KarteTable WHERE DeleteFlag = 0 AND PatientCode = "
                                 "(SELECT Code FROM Patient2Table WHERE PatientNo = 102)"),
                          "1");
                for (const char* table : {"CheckupTable", "NoteTable", "TreatmentTable"})
                    EXPECT_EQ(Scalar(QString("SELECT COUNT(*) FROM %1 WHERE KarteCode IN "
                                             "(SELECT Code FROM KarteTable WHERE DeleteFlag = 0)")
                                         .arg(table)),
                              "0")
                        << table;
            }
        }
}

TEST_F(StaleKarte, TheSearchDeletesTheKarteItListedOnly)
{
    for (const bool raced : {true, false}) {
        SCOPED_TRACE(raced ? "number given away meanwhile" : "nothing raced");
        StoreLoadedKarte();
        Show([&] {
            Search([&] {
                TMedicalRecordSearchForm& s = *MedicalRecordSearchForm;
                TypeOver(s.MediRecNoEdit, Karte);
                Click(s.FindButton);
                ASSERT_EQ(s.MediRecSG->Cell(0, 1), Karte);
                GiveAwayWhen(raced);
                Script().Expect(BoxKind::Question, mrYes);
                if (raced)
                    Script().Expect(BoxKind::Error,
                                    "カルテ・テーブルから削除できませんでした。\n"
                                    "AB-0001-0001,2015/04/01,101,Yamada,Taro,ヤマダ,タロウ,\n(-2)" +
                                        StaleNote);
                Click(s.DeleteButton);
                EXPECT_EQ(s.MediRecSG->Cell(0, 1), raced ? Karte : "");
            });
        });
        EXPECT_EQ(Scalar("SELECT group_concat(p.PatientNo) FROM KarteTable k, Patient2Table p "
                         "WHERE k.DeleteFlag = 0 AND k.PatientCode = p.Code"),
                  raced ? "102" : "");
    }
}

// Open reads the karte listed, by its Code, never by its number: a karte deleted and its number
// given away after it was listed would open with the other child's rows under this child's header.
TEST_F(StaleKarte, OpenReadsTheKarteListedAndRefusesItOnceItsNumberIsGivenAway)
{
    for (const bool raced : {true, false}) {
        SCOPED_TRACE(raced ? "number given away meanwhile" : "nothing raced");
        StoreLoadedKarte();
        Show([&] {
            TMedicalRecordForm& f = Form();
            Search([&] {
                TMedicalRecordSearchForm& s = *MedicalRecordSearchForm;
                TypeOver(s.MediRecNoEdit, Karte);
                Click(s.FindButton);
                ASSERT_EQ(s.MediRecSG->Cell(TMedicalRecordSearchForm::Imrsg_PatientNo, 1), "101");
                if (raced) {
                    // The new karte of examinee 102 gets a note and a check-up of its own.
                    GiveAwayWhen(true);
                    Helper({"note", "0", Karte, "102"});
                    Helper({"checkup", Karte});
                    Script().Expect(BoxKind::Error,
                                    "[開く(&O)...]\nカルテを開けませんでした。(-2)\n"
                                    "  AB-0001-0001,2015/04/01,101,Yamada,Taro,ヤマダ,タロウ" +
                                        StaleNote);
                }
                Click(s.OpenButton);
                if (!raced)
                    return;
                // Listed again: the karte of the number now is the other child's.
                EXPECT_EQ(s.bOpened, 0);
                EXPECT_EQ(s.ModalResult(), mrNone);
                EXPECT_EQ(s.MediRecSG->Cell(TMedicalRecordSearchForm::Imrsg_PatientNo, 1), "102");
                EXPECT_EQ(f.MediRecNoEdit->Text(), "");
                Click(s.CancelButton);
            });
            if (raced) {
                EXPECT_EQ(f.nNoteRecords, 0);
                EXPECT_FALSE(f.ReplaceButton->isEnabled());
                return;
            }
            EXPECT_EQ(f.NameEdit->Text(), "Taro Yamada");
            EXPECT_EQ(GridRows(f.NoteStringGrid), QStringList({"2015/04/10|first|山田, 太郎"}));
            EXPECT_EQ(f.nCheckupRecords, 2);
            EXPECT_EQ(f.nDietInquiryRecords, 1);
            EXPECT_EQ(f.iKarteCode, Code("SELECT Code FROM KarteTable WHERE DeleteFlag = 0"));
        });
    }
}

// A new karte goes onto the examinee the selection window handed the editor, never onto whoever
// holds the number at the store: after another program gave the number away, it would go onto the
// new person while the editor showed Yamada.
TEST_F(StaleKarte, ANewKarteGoesOntoTheExamineeChosenOrNowhere)
{
    enum Race { BeforeOk, AfterOk, None };
    for (const Race race : {BeforeOk, AfterOk, None}) {
        SCOPED_TRACE(race == BeforeOk  ? "given away before OK"
                     : race == AfterOk ? "given away after OK"
                                       : "nothing raced");
        StoreLoadedKarte();
        program.Database().Exec("DELETE FROM KarteTable;");
        const int yamada = Code("SELECT Code FROM Patient2Table WHERE PatientNo = 101 AND DeleteFlag = 0");
        const auto giveAway = [] { Helper({"give-away-patient", "101"}); };
        Show([&] {
            TMedicalRecordForm& f = Form();
            NewKarteDated("20150401");
            ChooseYamada([&] {
                if (race == BeforeOk)
                    giveAway();
            });
            EXPECT_EQ(f.iPatientCode, yamada);
            if (race == AfterOk)
                giveAway();
            if (race != None)
                Script().Expect(BoxKind::Error, "カルテ・テーブルに追加できませんでした。(-1)" + StaleNote);
            Click(f.AddButton);
            // Refused, the karte can be stored once another examinee is chosen.
            EXPECT_EQ(f.AddButton->isEnabled(), race != None);
        });
        EXPECT_EQ(Scalar("SELECT group_concat(PatientCode) FROM KarteTable"),
                  race == None ? QString::number(yamada) : "");
    }
}

// A header replace keeps the karte on its examinee, never looking the examinee up by number: a
// karte whose examinee's number another program gave away would move, with its check-ups, notes
// and treatments, onto the new person.
TEST_F(StaleKarte, AHeaderReplaceKeepsTheKarteOnItsExaminee)
{
    for (const bool raced : {true, false}) {
        SCOPED_TRACE(raced ? "examinee's number given away meanwhile" : "nothing raced");
        StoreLoadedKarte();
        const QString yamada =
            Scalar("SELECT Code FROM Patient2Table WHERE PatientNo = 101 AND DeleteFlag = 0");
        Show([&] {
            TMedicalRecordForm& f = Form();
            Find(Karte);
            Tick(f.HepatitisCCheckBox);
            if (raced) {
                Helper({"give-away-patient", "101"});
                Script().Expect(BoxKind::Error,
                                "カルテ・テーブルを書き換えられませんでした。(-1)" + StaleNote);
            }
            Click(f.ReplaceButton);
            EXPECT_EQ(f.bHeaderChanged, raced);
        });
        EXPECT_EQ(Scalar("SELECT PatientCode FROM KarteTable"), yamada);
        EXPECT_EQ(Scalar("SELECT HepatitisC FROM PSTable"), raced ? "False" : "True");
    }
}

namespace {

// Stores of the open karte over a change another program stored after the window read the
// karte (the karte stays live, its number its own): the change comes between the window's read
// and its store when raced; when not, the action stores twice, the second time over what the
// window itself stored.
const StaleAction OverChanges[] = {
    {"chart",
     StaleKarte::ChartOverChange,
     "SELECT IFNULL(Memo, '') || ',' || RT8 FROM CheckupTable WHERE Code = (SELECT MAX(Code) FROM "
     "CheckupTable)",
     {"race,0", ",3"}},
    {"check-up date",
     StaleKarte::DateOverChange,
     "SELECT CDate FROM CheckupTable WHERE Code = (SELECT MAX(Code) FROM CheckupTable)",
     {"2024/04/02", "2015/06/02"}},
    {"header",
     StaleKarte::HeaderOverChange,
     "SELECT AIDS || ',' || HepatitisB || ',' || HepatitisC FROM PSTable",
     {"1,0,0", "0,1,1"}},
    {"note",
     StaleKarte::NoteOverChange,
     "SELECT Description FROM NoteTable",
     {"race", "first changed again"}},
    {"treatment",
     StaleKarte::TreatmentOverChange,
     "SELECT Treatment FROM TreatmentTable",
     {"race", "first changed again"}},
    {"diet row",
     StaleKarte::DietRowOverChange,
     "SELECT FoodCode || ',' || FrequencyCode FROM DietInquiryTable",
     {"99,1", "2,3"}},
};

} // namespace

// A store never writes the row as the window held it over what another program stored since the
// window read it (two charts open on one check-up: the second store would silently undo the
// first).
TEST_F(StaleKarte, AStoreOverWhatAnotherProgramStoredSinceIsRefused)
{
    for (const StaleAction& update : OverChanges)
        for (const bool raced : {true, false}) {
            SCOPED_TRACE(::testing::PrintToString(update) + (raced ? ", changed meanwhile" : ""));
            StoreLoadedKarte();
            Show([&] {
                Find(Karte);
                update.act(*this, raced);
            });
            EXPECT_EQ(Scalar(update.written), update.expected[raced ? 0 : 1]);
        }
}
