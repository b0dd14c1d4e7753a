/*
 * Builds the two karte sheets as mail-merge data files from what the karte editor window shows,
 * then opens each sheet's main document. The dialog enables Print only while at least one of its
 * two boxes is ticked. Print writes sheet A, the header fields, ticked boxes and notes on one
 * line, and sheet B, one line per check-up with tooth symbols, diet answers and treatments, then
 * closes the dialog. Each sheet opens its data file, writes the header and data lines, closes the
 * file whole and only then opens its main document. The data comes from the global
 * MedicalRecordForm, with school names and diet rows read from the database for sheet B.
 */
#include "records/PrintMedicalRecordUnit.h"

#include "core/ProgramFiles.h"
#include "core/data/CommonUnit.h"
#include "core/data/Dbapi.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "records/MedicalRecordUnit.h"
#include "records/PrintCardUnit.h"

#include <array>

TPrintMedicalRecordForm* PrintMedicalRecordForm = nullptr;

// The column names the main document merges by, kept exactly as it reads them. SheetALine must
// give its 38 fields in this same order, one per name.
const QString SheetAHeader =
    "MediRecNo,MediRecDate,PatientNo,FamilyName,PersonalName,BirthDate,Sex,PhotoImage,AIDS,Tuberclulosis,"
    "TuberclulosisCmnt,BloodInfection,BloodInfectionCmnt,HepatitisB,HepatitisC,ArialInfection,"
    "ArialInfectionCmnt,OtherInfection,OtherInfectionCmnt,NoAbnormality,Anemia,Swollen,Bleeding,Fever,"
    "NotExtracted,NoAllergy,AfterInjection,AfterMedicine,OtherAllergy,OtherAllergyCmnt,HaveInterest,"
    "NoInterest,BrushingFreq,BrushingFreqCmnt,Next,NoteDate,NoteDescript,NoteName\n";

// 64 columns: seven about the karte and check-up, the 52 teeth in SheetBTeeth's order, then diet
// and treatment. SheetBLine gives its fields in the same order.
const QString SheetBHeader =
    "MediRecNo,MediRecDate,PatientNo,FamilyName,PersonalName,CheckupDate,SchoolName,URE,URD,URC,URB,URA,ULA,"
    "ULB,ULC,ULD,ULE,BRE,BRD,BRC,BRB,BRA,BLA,BLB,BLC,BLD,BLE,UR8,UR7,UR6,UR5,UR4,UR3,UR2,UR1,UL1,UL2,UL3,UL4,"
    "UL5,UL6,UL7,UL8,BR8,BR7,BR6,BR5,BR4,BR3,BR2,BR1,BL1,BL2,BL3,BL4,BL5,BL6,BL7,BL8,FoodType,EatingFreq,"
    "TreatDate,TreatDescript,TreatDentist\n";

namespace {

// Deliberately every text keeps to its field whatever it holds: inside a quoted field a
// quote is doubled, and a field written bare is quoted when it holds a comma, a quote or
// a line break. A text holding none of these is written as the stored main documents
// read it.

// A ticked box is "X", a clear one a hyphen in double quotes.
QString Mark(bool ticked)
{
    // "X" needs no quotes, so it is written bare.
    return ticked ? "X" : CsvQuoted("-");
}

// Column `col` of the grid's rows 1 to `rows`, one line each.
QString GridColumn(const widgets::StringGrid* grid, int col, int rows)
{
    // Row 0 is the grid's title row, so the data starts at row 1. With rows 0 the loop adds
    // nothing and the field is empty.
    QStringList lines;
    for (int row = 1; row <= rows; ++row)
        lines << grid->Cell(col, row);
    // The lines are joined by line breaks into one text, so the whole column becomes one field;
    // the callers quote it, which keeps the breaks inside that field.
    return lines.join("\n");
}

// The photo's path with two double quotes on each side, as the main document takes it;
// a path that needs quotes is one quoted field holding the path in quotes.
QString PhotoField(const QString& path)
{
    // "C:\\App\\a.jpg" becomes ""C:\\App\\a.jpg"". A path holding a comma is instead quoted as a
    // whole, its own quotes doubled, so it stays one field.
    if (!CsvNeedsQuotes(path))
        return "\"\"" + path + "\"\"";
    return CsvQuoted('"' + path + '"');
}

QString Line(const QStringList& fields)
{
    // The fields arrive already quoted as each needs; the line break ends the record as it ends
    // the header.
    return fields.join(",") + "\n";
}

using R = stCheckupRecord;
// Upper primary right E..A, left A..E; lower the same; then the permanent teeth from
// the right 8 to the left 8, upper and lower.
constexpr std::array<int R::*, 52> SheetBTeeth = {
    &R::iRTE, &R::iRTD, &R::iRTC, &R::iRTB, &R::iRTA, &R::iLTA, &R::iLTB, &R::iLTC, &R::iLTD,
    &R::iLTE, &R::iRBE, &R::iRBD, &R::iRBC, &R::iRBB, &R::iRBA, &R::iLBA, &R::iLBB, &R::iLBC,
    &R::iLBD, &R::iLBE, &R::iRT8, &R::iRT7, &R::iRT6, &R::iRT5, &R::iRT4, &R::iRT3, &R::iRT2,
    &R::iRT1, &R::iLT1, &R::iLT2, &R::iLT3, &R::iLT4, &R::iLT5, &R::iLT6, &R::iLT7, &R::iLT8,
    &R::iRB8, &R::iRB7, &R::iRB6, &R::iRB5, &R::iRB4, &R::iRB3, &R::iRB2, &R::iRB1, &R::iLB1,
    &R::iLB2, &R::iLB3, &R::iLB4, &R::iLB5, &R::iLB6, &R::iLB7, &R::iLB8,
};

// Two texts with one line per diet row, in the same row order, so the nth food goes with the nth
// frequency.
struct TDietFields
{
    QString foodTypes;
    QString eatingFrequencies;
};

// The diet rows of one check-up as sheet B lists them; empty fields after a failure.
TDietFields ReadDietFields(int checkupCode)
{
    // The filter is built in the first slot of the array that then receives the rows, so
    // GetDietInquiries overwrites it.
    stDietInquiryRecord rows[TMedicalRecordForm::MaxDietInquiryRecords];
    stDietInquiryRecord& filter = rows[0];
    filter.iFoodCode = -1;
    filter.iFrequencyCode = -1;
    filter.iCheckupCode = checkupCode;
    const TDbResult searched = SearchDietInquiry(filter);
    if (searched < 0) {
        widgets::ShowError(FailureText("食事調査テーブルを検索できませんでした。", searched));
        return {};
    }
    // No diet rows: both fields stay empty and nothing is read.
    if (searched == 0)
        return {};
    // The count read is kept within the array's size, so GetDietInquiries cannot write past rows.
    const int found = CapRowCount(searched, TMedicalRecordForm::MaxDietInquiryRecords, "食事調査行数が");
    const TDbResult read = GetDietInquiries(rows, found);
    if (read < 0) {
        widgets::ShowError(FailureText("食事調査テーブルからデータを取り出せませんでした。", read));
        return {};
    }
    // The cached food and frequency lists are loaded before the lookups below search them.
    CommonForm->LoadFood();
    CommonForm->LoadFrequency();
    QStringList foods;
    QStringList frequencies;
    for (int i = 0; i < found; ++i) {
        // A food or frequency missing from the cached lists has no name to show.
        const int food = CommonForm->FindFood(rows[i].iFoodCode);
        const int frequency = CommonForm->FindFrequency(rows[i].iFrequencyCode);
        // An unknown code still adds an empty line, which keeps the two lists aligned row by row.
        foods << (food < 0 ? QString() : CommonForm->tstFoodRec[food].asName);
        frequencies << (frequency < 0 ? QString() : CommonForm->tstFrequencyRec[frequency].asName);
    }
    return {foods.join("\n"), frequencies.join("\n")};
}

} // namespace

QString PhotoFolderText(const QString& programFolder, const QString& imagePath)
{
    // Every backslash is doubled: "C:\App\" and "Images" give "C:\\App\\Images". SheetALine adds a
    // doubled separator before the file name, so the whole photo path keeps that form.
    return QString(programFolder + imagePath).replace("\\", "\\\\");
}

QString SheetALine(const TMedicalRecordForm& e, const QString& photoFolderText)
{
    // Only the first nNoteRecords grid rows below the title row are notes.
    const int notes = e.nNoteRecords;
    // Only the first choice, index 0, counts as interest; any other index gives the NoInterest
    // mark.
    const bool interested = e.Q3RadioGroup->ItemIndex() == 0;
    return Line({
        CsvField(e.MediRecNoEdit->Text()),
        CsvQuoted(e.MediRecDateEdit->Text()),
        CsvField(e.PatientNoEdit->Text()),
        CsvField(e.FamilyNameLabel->Caption()),
        CsvField(e.PersonalNameLabel->Caption()),
        CsvQuoted(e.BirthDateEdit->Text()),
        CsvField(e.SexEdit->Text()),
        PhotoField(photoFolderText + "\\\\" + e.PhotoLabel->Caption()),
        Mark(e.AidsCheckBox->Checked()),
        Mark(e.TuberculosisCheckBox->Checked()),
        CsvQuoted(e.TuberculosisEdit->Text()),
        Mark(e.BloodInfectionCheckBox->Checked()),
        CsvQuoted(e.BloodInfectionEdit->Text()),
        Mark(e.HepatitisBCheckBox->Checked()),
        Mark(e.HepatitisCCheckBox->Checked()),
        Mark(e.AirialInfectionCheckBox->Checked()),
        CsvQuoted(e.AirialInfectionEdit->Text()),
        Mark(e.OtherInfectionCheckBox->Checked()),
        CsvQuoted(e.OtherInfectionEdit->Text()),
        Mark(e.NoneCheckBox->Checked()),
        Mark(e.AnemiaCheckBox->Checked()),
        Mark(e.SwollingCheckBox->Checked()),
        Mark(e.BleedingCheckBox->Checked()),
        Mark(e.FeverCheckBox->Checked()),
        Mark(e.NoExtCheckBox->Checked()),
        Mark(e.NoAllergyCheckBox->Checked()),
        Mark(e.AfterInjectionCheckBox->Checked()),
        Mark(e.AfterDosingCheckBox->Checked()),
        Mark(e.AllergyOthersCheckBox->Checked()),
        CsvQuoted(e.AllergyCommentEdit->Text()),
        Mark(interested),
        // No choice counts as no interest.
        Mark(!interested),
        CsvQuoted(e.BrushingCB->Text()),
        CsvQuoted(e.BrushingEdit->Text()),
        CsvField(e.NextCheckupCB->Text()),
        CsvQuoted(GridColumn(e.NoteStringGrid, 0, notes)),
        CsvQuoted(GridColumn(e.NoteStringGrid, 1, notes)),
        CsvQuoted(GridColumn(e.NoteStringGrid, 2, notes)),
    });
}

// Reads the 52 tooth codes through SheetBTeeth's member pointers, so the symbols come out in the
// order of sheet B's tooth columns.
QStringList SheetBToothSymbols(const stCheckupRecord& checkup)
{
    QStringList symbols;
    for (int R::*tooth : SheetBTeeth)
        symbols << TMedicalRecordForm::ToothCodeToSymbol(checkup.*tooth);
    return symbols;
}

// `index` is the check-up's position in both tstChekupRec and the check-up date list, so the two
// must list the check-ups in the same order.
QString SheetBLine(const TMedicalRecordForm& e, int index, const QString& schoolName,
                   const QString& foodTypes, const QString& eatingFrequencies)
{
    // The karte number opens the karte's first line only; the treatments close its last.
    const bool last = index == e.nCheckupRecords - 1;
    const int treatments = last ? e.nTreatmentRecords : 0;
    QStringList fields = {
        CsvField(index == 0 ? e.MediRecNoEdit->Text() : QString()),
        CsvQuoted(e.MediRecDateEdit->Text()),
        CsvField(e.PatientNoEdit->Text()),
        CsvField(e.FamilyNameLabel->Caption()),
        CsvField(e.PersonalNameLabel->Caption()),
        CsvQuoted(e.CheckupDateListBox->item(index) ? e.CheckupDateListBox->item(index)->text() : QString()),
        CsvQuoted(schoolName),
    };
    fields << SheetBToothSymbols(e.tstChekupRec[index]);
    fields << CsvQuoted(foodTypes) << CsvQuoted(eatingFrequencies)
           << CsvQuoted(GridColumn(e.TreatmentSG, 0, treatments))
           << CsvQuoted(GridColumn(e.TreatmentSG, 1, treatments))
           << CsvQuoted(GridColumn(e.TreatmentSG, 2, treatments));
    return Line(fields);
}

TPrintMedicalRecordForm::TPrintMedicalRecordForm(QWidget* parent) : widgets::Form(parent)
{
    setupUi(this);
    // A dialog with only a title bar, system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Position = widgets::Position::OwnerCenter;

    using widgets::Connect;
    using Self = TPrintMedicalRecordForm;
    Connect(this, &Form::OnShow, this, &Self::FormShow);
    Connect(LeftCheckBox, &widgets::CheckBox::Click, this, &Self::LeftCheckBoxClick);
    Connect(RightCheckBox, &widgets::CheckBox::Click, this, &Self::RightCheckBoxClick);
    Connect(PrintButton, &QPushButton::clicked, this, &Self::PrintButtonClick);
    Connect(PrinterSetupButton, &QPushButton::clicked, this, &Self::PrinterSetupButtonClick);
    Connect(CloseButton, &QPushButton::clicked, this, &Self::CloseButtonClick);
}

void TPrintMedicalRecordForm::FormShow()
{
    UpdatePrintButton();
}

void TPrintMedicalRecordForm::LeftCheckBoxClick()
{
    UpdatePrintButton();
}

void TPrintMedicalRecordForm::RightCheckBoxClick()
{
    UpdatePrintButton();
}

void TPrintMedicalRecordForm::UpdatePrintButton()
{
    // At least one sheet must be chosen for Print to do anything.
    PrintButton->setEnabled(LeftCheckBox->Checked() || RightCheckBox->Checked());
}

void TPrintMedicalRecordForm::PrintButtonClick()
{
    // The sheets are independent: a failure in sheet A still lets sheet B print, and the dialog
    // closes either way.
    if (LeftCheckBox->Checked())
        PrintSheetA("MediRecA.txt");
    if (RightCheckBox->Checked())
        PrintSheetB("MediRecB.txt");
    Close();
}

void TPrintMedicalRecordForm::PrinterSetupButtonClick()
{
    widgets::CurrentInteraction().PrinterSetup();
}

void TPrintMedicalRecordForm::CloseButtonClick()
{
    Close();
}

void TPrintMedicalRecordForm::PrintSheetA(const QString& fileName)
{
    // [Patient] ImagePath, "Images" by default, is read on each print and taken relative to the
    // program folder.
    const QString photoFolder =
        PhotoFolderText(ProgramFolder(), ProgramFiles.IniFile->ReadString("Patient", "ImagePath", "Images"));
    std::unique_ptr<TDataFile> file = OpenMergeDataFile(fileName);
    if (!file)
        return;
    file->Write(SheetAHeader);
    file->Write(SheetALine(*MedicalRecordForm, photoFolder));
    // A failed close opens no main document, so none merges a file that was cut short.
    if (CloseMergeDataFile(file, fileName) != 0)
        return;
    OpenMergeMainDocument("DocA", "MediRecA.doc");
}

void TPrintMedicalRecordForm::PrintSheetB(const QString& fileName)
{
    std::unique_ptr<TDataFile> file = OpenMergeDataFile(fileName);
    if (!file)
        return;
    file->Write(SheetBHeader);
    const TMedicalRecordForm& editor = *MedicalRecordForm;
    for (int i = 0; i < editor.nCheckupRecords; ++i) {
        const stCheckupRecord& checkup = editor.tstChekupRec[i];
        // The school and diet rows are read for each check-up. A diet failure shows its box and
        // leaves that line's diet fields empty, but the line is still written.
        const QString school = GetSchoolName(checkup.iSchoolCode);
        const TDietFields diet = ReadDietFields(checkup.iCode);
        file->Write(SheetBLine(editor, i, school, diet.foodTypes, diet.eatingFrequencies));
    }
    if (CloseMergeDataFile(file, fileName) != 0)
        return;
    OpenMergeMainDocument("DocB", "MediRecB.doc");
}
