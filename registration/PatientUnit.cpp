/*
 * Implements the examinee window: a grid and a parallel record list hold the search's results, and
 * an input area edits one examinee at a time. Clear proposes a new number and opens the input area
 * for Add, while a double-click copies a row into it for Replace. Add and Replace validate with
 * CheckPatientInput, write to the data store, then copy the input area into the grid's current
 * row. Grid row r always matches record r-1 of tstPatientRec, so every step that adds or removes a
 * row changes both together. OK in selection mode hands the current row's record back through
 * chosen.
 */
#include "registration/PatientUnit.h"

#include "core/MonthCalendarUnit.h"
#include "core/ProgramFiles.h"
#include "core/SchoolList.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/rtl/IntText.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "registration/SearchPatientUnit.h"

#include <QScopeGuard>
#include <algorithm>

// Global instance declared extern in the header; it starts null.
TPatientForm* PatientForm = nullptr;

using registration::ListedRows;
using widgets::ShowError;

namespace {

// Captions in Column order; ClearList writes them as the header row, so they must stay in step
// with the Column enum and designWidths.
const QStringList headers = {"Patient #", "Personal Name", "Family Name", "Personal Kana", "Family Kana",
                             "Birth",     "Sex",           "School",      "Photo File"};
// One width per column in Column order; the constructor indexes this up to ColCount(), so the grid
// must have no more than these nine columns.
const int designWidths[] = {50, 82, 83, 82, 75, 74, 27, 110, 75};

// Grid column indices; row 0 is the header, so data rows start at 1.
enum Column {
    colNo,
    colPersonal,
    colFamily,
    colPersonalKana,
    colFamilyKana,
    colBirth,
    colSex,
    colSchool,
    colPhoto
};

} // namespace

// Collects one line per missing requirement; kana, birth date, sex and photo are not checked here.
// For example, an input with no number and school index -1 gives two lines.
QString CheckPatientInput(const TPatientInput& input)
{
    QString message;
    // Prefixes a newline only when text is already there, so the result never starts with one.
    const auto line = [&](const QString& text) { message += (message.isEmpty() ? "" : "\n") + text; };
    if (input.patientNo.isEmpty())
        line("受診者番号が指定されていません。");
    if (input.familyName.isEmpty() || input.personalName.isEmpty())
        line("名前が指定されていません。");
    // schoolIndex is the combo's item index, and -1 means nothing is selected.
    if (input.schoolIndex < 0)
        line("学校名が指定されていません。");
    return message;
}

TPatientForm::TPatientForm(QWidget* parent) : widgets::Form(parent)
{
    setupUi(this);
    Position = widgets::Position::DesktopCenter;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Every column gets its design width first; the sex column is then widened below.
    for (int col = 0; col < PatientSG->ColCount(); ++col)
        PatientSG->SetColWidth(col, designWidths[col]);
    // A column starts wide enough for its longest value; the widths kept in the
    // configuration file replace these at the showing.
    PatientSG->SetColWidth(
        colSex, std::max(designWidths[colSex], PatientSG->ColWidthToShow(registration::SexText(1))));
    // Qt parent is this window, which owns the dialog.
    PhotoImageOpenPictureDialog = new widgets::OpenPictureDialog(this);
    // The list grows with the window; the buttons keep to the bottom (and the right).
    auto* layout = new TWindowLayout(this);
    layout->Follow(PatientSG, {0, 0}, {1, 1});
    // Find and Delete keep to the bottom at the left edge, while OK, Cancel and Close keep to the
    // bottom-right corner.
    layout->Follow(FindButton, {0, 1}, {0, 0});
    layout->Follow(DeleteButton, {0, 1}, {0, 0});
    layout->Follow(OkButton, {1, 1}, {0, 0});
    layout->Follow(CancelButton, {1, 1}, {0, 0});
    layout->Follow(CloseButton, {1, 1}, {0, 0});

    using widgets::Connect;
    // The kept size is the window's before it is shown, so that it appears at it.
    Connect(this, &Form::BeforeShow, this,
            [this] { geometry.Read(ProgramFiles.IniFile, this, ColumnsOf(PatientSG)); });
    // FormShow resets the input area and empties the list at each showing, so nothing listed
    // carries over between calls of RegisterPatients or SelectPatient.
    Connect(this, &Form::OnShow, this, &TPatientForm::FormShow);
    // Close, Cancel and OK all end in Close(), so the size and column widths are saved on each of
    // those ways out.
    Connect(this, &Form::OnClose, this, &TPatientForm::FormClose);
    Connect(ClearButton, &QPushButton::clicked, this, &TPatientForm::ClearButtonClick);
    Connect(AddButton, &QPushButton::clicked, this, &TPatientForm::AddButtonClick);
    Connect(ReplaceButton, &QPushButton::clicked, this, &TPatientForm::ReplaceButtonClick);
    Connect(PatientSG, &widgets::StringGrid::DblClick, this, &TPatientForm::PatientSGDblClick);
    Connect(DeleteButton, &QPushButton::clicked, this, &TPatientForm::DeleteButtonClick);
    Connect(FindButton, &QPushButton::clicked, this, &TPatientForm::FindButtonClick);
    Connect(CloseButton, &QPushButton::clicked, this, &TPatientForm::CloseButtonClick);
    // Cancel shares Close's handler, so chosen stays empty after SelectPatient's reset.
    Connect(CancelButton, &QPushButton::clicked, this, &TPatientForm::CloseButtonClick);
    Connect(OkButton, &QPushButton::clicked, this, &TPatientForm::OkButtonClick);
    Connect(BirthDateBitBtn, &QPushButton::clicked, this, &TPatientForm::BirthDateBitBtnClick);
    // Right-clicking the date edit or its label opens the calendar instead of a context menu.
    Connect(BirthDateEdit, &widgets::Edit::ContextPopup, this, &TPatientForm::BirthDateEditContextPopup);
    Connect(BirthDateLabel, &widgets::Label::ContextPopup, this, &TPatientForm::BirthDateEditContextPopup);
    Connect(PhotoImage, &widgets::Image::Click, this, &TPatientForm::PhotoImageClick);
    Connect(PersonalNameEdit, &widgets::Edit::KeyPress, this, &TPatientForm::PersonalNameEditKeyPress);
    Connect(FamilyNameEdit, &widgets::Edit::KeyPress, this, &TPatientForm::FamilyNameEditKeyPress);
    Connect(PersonalKanaEdit, &widgets::Edit::KeyPress, this, &TPatientForm::PersonalKanaEditKeyPress);
    Connect(FamilyKanaEdit, &widgets::Edit::KeyPress, this, &TPatientForm::FamilyKanaEditKeyPress);
}

void TPatientForm::RegisterPatients()
{
    // With OK hidden, chosen is never set in this mode.
    OkButton->hide();
    CancelButton->hide();
    CloseButton->show();
    ShowModal();
}

std::optional<stPatientRec> TPatientForm::SelectPatient()
{
    OkButton->show();
    CancelButton->show();
    CloseButton->hide();
    // Cleared first so an earlier selection cannot leak into this call; only OkButtonClick sets
    // it.
    chosen.reset();
    // Blocks until the window closes; chosen then holds OK's examinee or stays empty.
    ShowModal();
    return chosen;
}

void TPatientForm::FormShow()
{
    // Re-read at each showing; the default folder is relative to the current folder.
    asImagePath = ProgramFiles.IniFile->ReadString(asIniSection, "ImagePath", "Images");
    LoadSchoolList();

    for (widgets::Edit* edit :
         {PatientNoEdit, PersonalNameEdit, FamilyNameEdit, PersonalKanaEdit, FamilyKanaEdit, BirthDateEdit})
        edit->SetText(QString());
    SexComboBox->SetItemIndex(-1);
    // The school combo starts on its first entry, while sex starts unselected.
    SchoolNameCB->SetItemIndex(0);
    PhtoImageLabel->SetCaption(QString());
    PhtoImageLabel->setToolTip(QString());
    PhotoImage->Fill(widgets::clWhite);

    // The input area stays locked until Clear or a double-click opens it.
    EnablePatientControls(false);
    ShowInputButtons(false, false);

    // The list and its records start empty together, so an added examinee's row and record agree.
    registration::ClearList(PatientSG, headers);
    tstPatientRec.count = 0;
    NumOfPatientsLabel->SetCaption(QString());
    DeleteButton->setEnabled(false);
}

void TPatientForm::FormClose()
{
    geometry.Write(ProgramFiles.IniFile, this, ColumnsOf(PatientSG));
}

void TPatientForm::LoadSchoolList()
{
    // A negative result leaves nSchoolRecords at its previous value.
    if (const int listed = ::LoadSchoolList(tstSchoolRec, SchoolNameCB); listed >= 0)
        nSchoolRecords = listed;
}

int TPatientForm::SchoolIndexOfName(const QString& name) const
{
    // Searches the combo's texts, not tstSchoolRec, and returns -1 when none matches; the index is
    // then used on tstSchoolRec, which holds only while both list the schools in the same order.
    for (int i = 0; i < SchoolNameCB->count(); ++i)
        if (SchoolNameCB->itemText(i) == name)
            return i;
    return -1;
}

void TPatientForm::ClearButtonClick()
{
    // The limit cannot be checked without the count.
    const TDbResult live = GetPatientCount();
    // Counted reports a failed count and stops; a count of exactly MaxPatients already refuses a
    // new examinee.
    if (!registration::Counted("受診者テーブル", live))
        return;
    if (live >= MaxPatients) {
        ShowError("受診者数の上限 " + IntToStr(MaxPatients) + " を越えます。");
        return;
    }
    // ExistPatientNo tests the candidate numbers; with no number, nothing in the input area
    // changes.
    const std::optional<int> number = registration::ProposeNewNumber(
        asIniSection, "受診者番号", [](const QString& no) { return ExistPatientNo(no); });
    if (!number)
        return;
    // Kept for AddButtonClick, which stores the number after it as the next counter.
    iNewPatientNo = *number;
    PatientNoEdit->SetText(IntToStr(iNewPatientNo));

    for (widgets::Edit* edit :
         {PersonalNameEdit, FamilyNameEdit, PersonalKanaEdit, FamilyKanaEdit, BirthDateEdit})
        edit->SetText(QString());
    SexComboBox->SetItemIndex(-1);
    SchoolNameCB->SetItemIndex(0);
    PhtoImageLabel->SetCaption(QString());
    PhtoImageLabel->setToolTip(QString());
    // The path is relative to the current folder, which PhotoImageClick restores to the program's
    // folder.
    PhotoImage->LoadPicture(asImagePath + "\\Prompt.bmp");

    EnablePatientControls(true);
    ShowInputButtons(true, false);
    PersonalNameEdit->setFocus();
}

// Raw texts and indices, unchecked here; CheckPatientInput judges them.
TPatientInput TPatientForm::Input() const
{
    TPatientInput input;
    input.patientNo = PatientNoEdit->Text();
    input.familyName = FamilyNameEdit->Text();
    input.personalName = PersonalNameEdit->Text();
    input.familyKana = FamilyKanaEdit->Text();
    input.personalKana = PersonalKanaEdit->Text();
    input.birthDate = BirthDateEdit->Text();
    input.sex = SexComboBox->ItemIndex();
    input.schoolIndex = SchoolNameCB->ItemIndex();
    // The label holds the photo's bare file name, not a path.
    input.portrait = PhtoImageLabel->Caption();
    return input;
}

stPatientRec TPatientForm::RecordOfInput() const
{
    const TPatientInput input = Input();
    stPatientRec rec;
    rec.asPatientNo = input.patientNo;
    rec.asName0 = input.familyName;
    rec.asName1 = input.personalName;
    rec.asNameKana0 = input.familyKana;
    rec.asNameKana1 = input.personalKana;
    // A text that is not a date raises here, before anything is stored.
    rec.tBirth = StrToDateTime(input.birthDate);
    rec.iSex = input.sex;
    // An index outside the loaded records gives -1 rather than reading past them; e.g. index 5
    // with nSchoolRecords 3 gives -1.
    rec.iSchoolCode = input.schoolIndex >= 0 && input.schoolIndex < nSchoolRecords
                          ? tstSchoolRec[size_t(input.schoolIndex)].iCode
                          : -1;
    rec.asPortrait = input.portrait;
    return rec;
}

void TPatientForm::AddButtonClick()
{
    // Checked before storing, since a full list could not take the new row: with 4000 rows listed,
    // Add stops here.
    if (!registration::RoomInList("受診者一覧", tstPatientRec.count, MaxListed))
        return;
    if (!registration::InputComplete(CheckPatientInput(Input())))
        return;
    stPatientRec rec = RecordOfInput();
    const TDbResult result = AddPatient(rec);
    // Zero counts as failure as well as negatives; the list is left untouched.
    if (result <= 0) {
        ShowError(FailureText("受診者テーブルに追加できませんでした。", result));
        return;
    }
    // A later replace or delete of this row acts on the row just added.
    rec.iCode = GetAddedCode();
    tstPatientRec.Append(rec);
    // PatientEditsToGrid writes into the current row, so the appended row must be current by then.
    registration::AppendListRow(PatientSG);
    PatientEditsToGrid();
    // The live total is queried again, so the label includes this addition.
    ShowCount();
    EnablePatientControls(false);
    ShowInputButtons(false, false);
    DeleteButton->setEnabled(true);
    // Deliberately after the window shows the examinee stored: a counter the configuration file
    // refuses fails nothing that the database holds.
    ProgramFiles.WriteCounters(
        "受診者を追加しましたが，次の受診者番号を書き込めませんでした。", [&](TIniFile& ini) {
            ini.WriteInteger(asIniSection, "Number", registration::NumberAfter(iNewPatientNo));
        });
}

void TPatientForm::ReplaceButtonClick()
{
    // Validated before the row check, so an incomplete input is reported even when the row is
    // gone.
    if (!registration::InputComplete(CheckPatientInput(Input())))
        return;
    const QString failure = "受診者テーブルを書き換えられませんでした。";
    // iEditRow is the grid row of the last double-click and its record is iEditRow-1; Has rejects
    // a row the list no longer holds.
    if (!registration::ListedRecord(tstPatientRec.Has(iEditRow - 1), failure))
        return;
    stPatientRec rec = RecordOfInput();
    // The row the window loaded, not whichever live row holds its number now, and only while
    // it is as the window read it.
    const stPatientRec& loaded = tstPatientRec[iEditRow - 1];
    rec.iCode = loaded.iCode;
    const TDbResult result = ReplacePatient(rec, loaded.iCode, &loaded);
    if (result <= 0) {
        ShowError(FailureText(failure, result));
        return;
    }
    // What it stored is what the table holds now: the next replace compares with it.
    rec.asSchoolName = SchoolNameCB->Text();
    tstPatientRec[iEditRow - 1] = rec;
    // The selection may have moved since the double-click, so the edited row is made current
    // before its cells are written.
    PatientSG->SetRow(iEditRow);
    PatientEditsToGrid();
    EnablePatientControls(false);
    ShowInputButtons(false, false);
}

void TPatientForm::PatientEditsToGrid()
{
    // Writes into whichever row is current; callers set it first.
    const int row = PatientSG->Row();
    PatientSG->SetCell(colNo, row, PatientNoEdit->Text());
    PatientSG->SetCell(colPersonal, row, PersonalNameEdit->Text());
    PatientSG->SetCell(colFamily, row, FamilyNameEdit->Text());
    PatientSG->SetCell(colPersonalKana, row, PersonalKanaEdit->Text());
    PatientSG->SetCell(colFamilyKana, row, FamilyKanaEdit->Text());
    PatientSG->SetCell(colBirth, row, BirthDateEdit->Text());
    PatientSG->SetCell(colSex, row, SexComboBox->Text());
    PatientSG->SetCell(colSchool, row, SchoolNameCB->Text());
    PatientSG->SetCell(colPhoto, row, PhtoImageLabel->Caption());
}

void TPatientForm::EnablePatientControls(bool enabled)
{
    // Toggles the whole input area, labels included: Clear and a double-click open it, Add and
    // Replace close it.
    for (QWidget* control : std::initializer_list<QWidget*>{
             PatientNoLabel, PatientNoEdit, NameLabel, PersonalNameEdit, FamilyNameEdit, KanaLabel,
             PersonalKanaEdit, FamilyKanaEdit, BirthDateLabel, BirthDateEdit, BirthDateBitBtn, SexLabel,
             SexComboBox, SchoolNameLabel, SchoolNameCB, PhotoImage})
        control->setEnabled(enabled);
}

void TPatientForm::ShowInputButtons(bool add, bool replace)
{
    // Each arrow label is shown exactly when its button is enabled.
    AddButton->setEnabled(add);
    AddArrowLabel->setVisible(add);
    ReplaceButton->setEnabled(replace);
    ReplaceArrowLabel->setVisible(replace);
}

void TPatientForm::ShowCount()
{
    // The live table total is fetched again at each call.
    registration::ShowListedOf(NumOfPatientsLabel, ListedRows(PatientSG), GetPatientCount(),
                               "受診者テーブル");
}

void TPatientForm::PatientSGDblClick()
{
    // With only the header row listed, a double-click loads nothing.
    if (ListedRows(PatientSG) == 0)
        return;
    // Remembered for Replace, which writes back to this row even if the selection moves.
    iEditRow = PatientSG->Row();
    PatientNoEdit->SetText(PatientSG->Cell(colNo, iEditRow));
    PersonalNameEdit->SetText(PatientSG->Cell(colPersonal, iEditRow));
    FamilyNameEdit->SetText(PatientSG->Cell(colFamily, iEditRow));
    PersonalKanaEdit->SetText(PatientSG->Cell(colPersonalKana, iEditRow));
    FamilyKanaEdit->SetText(PatientSG->Cell(colFamilyKana, iEditRow));
    BirthDateEdit->SetText(PatientSG->Cell(colBirth, iEditRow));
    // Sex and school are restored by matching their displayed texts; a school name the combo lacks
    // leaves -1, and CheckPatientInput then refuses Replace.
    SexComboBox->SetItemIndex(registration::SexIndexOfText(PatientSG->Cell(colSex, iEditRow)));
    SchoolNameCB->SetItemIndex(SchoolIndexOfName(PatientSG->Cell(colSchool, iEditRow)));

    const QString photo = PatientSG->Cell(colPhoto, iEditRow);
    PhtoImageLabel->SetCaption(photo);
    PhtoImageLabel->setToolTip(photo);
    // Cleared first, so a missing file leaves a white image rather than the previous photo.
    PhotoImage->Fill(widgets::clWhite);
    if (!photo.isEmpty()) {
        const QString path = asImagePath + "\\" + photo;
        if (os::FileExists(path))
            PhotoImage->LoadBitmap(path);
        else
            ShowError("写真ファイル " + photo + " がありません。");
    }

    EnablePatientControls(true);
    ShowInputButtons(false, true);
    DeleteButton->setEnabled(true);
}

void TPatientForm::DeleteButtonClick()
{
    // The current row, which may differ from iEditRow, the row being edited.
    const int row = PatientSG->Row();
    const QString cells =
        registration::JoinCells(PatientSG, row, {colNo, colPersonal, colFamily, colBirth, colSex, colSchool});
    if (!widgets::AskQuestion(IntToStr(row) + "行目のデータを削除してよいですか？\n  " + cells))
        return;
    const QString failure = "受診者テーブルから削除できませんでした。\n" + cells + "\n";
    // The record check comes after the question, so a stale row is reported only once the operator
    // agrees.
    if (!registration::ListedRecord(tstPatientRec.Has(row - 1), failure))
        return;
    const QString number = PatientSG->Cell(colNo, row);
    QString first;
    // Gives how many kartes refer to the number, negative on failure, and fills first with one of
    // them for display.
    const TDbResult kartes = GetMedicalRecordOfPatient(number, first);
    if (kartes < 0) {
        ShowError(
            FailureText("カルテ・テーブル・アクセスエラー。", kartes, "\n(TPatientForm::DeleteButtonClick)"));
        return;
    }
    if (kartes > 0) {
        // Marks that more kartes exist than the one shown; e.g. three kartes show the first
        // followed by an ellipsis.
        if (kartes > 1)
            first += " ...";
        if (!widgets::AskError("受診者 " + PatientSG->Cell(colPersonal, row) + " " +
                               PatientSG->Cell(colFamily, row) + " のカルテが " + IntToStr(kartes) +
                               " 件あります。\n  " + first + "\n" + "この受診者を削除してよいですか？"))
            return;
    }
    // Deleted by number together with this row's Code.
    const TDbResult deleted = DelPatient(number, tstPatientRec[row - 1].iCode);
    if (deleted <= 0) {
        ShowError(FailureText(failure, deleted));
        return;
    }
    // Removing the grid row and its record together keeps row r matching record r-1.
    registration::RemoveListRow(PatientSG, row);
    tstPatientRec.Remove(row - 1);
    // Recomputed from the removed row so that a pending Replace's row index accounts for the
    // removal.
    iEditRow = registration::RowAfterRemoval(iEditRow, row);
    ShowCount();
    // Delete stays available while any row remains.
    DeleteButton->setEnabled(ListedRows(PatientSG) > 0);
}

void TPatientForm::FindButtonClick()
{
    // Modal: this window waits until the search window closes.
    SearchPatientForm->ShowModal();
}

void TPatientForm::ListFoundPatients(const TDbResult& found)
{
    // ListFound fills tstPatientRec through GetPatients up to its capacity and gives the number
    // listed; a negative leaves the grid's old rows in place.
    const int listed =
        registration::ListFound("受診者テーブル", found, tstPatientRec,
                                [](stPatientRec* recs, int max) { return GetPatients(recs, max); });
    if (listed < 0)
        return;
    // The grid is sized to the count, then record i goes to row i+1, so the first record lands on
    // row 1 under the header.
    registration::SizeList(PatientSG, listed);
    for (int i = 0; i < listed; ++i) {
        const stPatientRec& rec = tstPatientRec[i];
        const int row = i + 1;
        PatientSG->SetCell(colNo, row, rec.asPatientNo);
        PatientSG->SetCell(colPersonal, row, rec.asName1);
        PatientSG->SetCell(colFamily, row, rec.asName0);
        PatientSG->SetCell(colPersonalKana, row, rec.asNameKana1);
        PatientSG->SetCell(colFamilyKana, row, rec.asNameKana0);
        // Shown as DateToStr text, which RecordOfInput reads back with StrToDateTime after a
        // double-click.
        PatientSG->SetCell(colBirth, row, DateToStr(rec.tBirth));
        PatientSG->SetCell(colSex, row, registration::SexText(rec.iSex));
        // The name comes from the record, not the combo, so SchoolIndexOfName may not find it.
        PatientSG->SetCell(colSchool, row, rec.asSchoolName);
        PatientSG->SetCell(colPhoto, row, rec.asPortrait);
    }
    ShowCount();
    DeleteButton->setEnabled(listed > 0);
}

void TPatientForm::CloseButtonClick()
{
    Close();
}

void TPatientForm::BirthDateBitBtnClick()
{
    // The calendar starts from the edit's text; no result leaves the edit unchanged.
    if (const auto date = PickDate({*this, *BirthDateEdit, 0, 0.25}, BirthDateEdit->Text()))
        BirthDateEdit->SetText(*date);
}

void TPatientForm::BirthDateEditContextPopup(const QPoint&, bool& handled)
{
    // Marking the popup handled stops the default context menu.
    handled = true;
    BirthDateBitBtnClick();
}

void TPatientForm::PhotoImageClick()
{
    const QString programFolder = registration::ProgramFolder();
    PhotoImageOpenPictureDialog->InitialDir = programFolder + asImagePath;
    if (!PhotoImageOpenPictureDialog->Execute())
        return;
    const QString file = PhotoImageOpenPictureDialog->FileName;
    // Only the part after the last backslash is kept; e.g. Photos\p1.bmp becomes p1.bmp.
    const QString name = file.mid(file.lastIndexOf('\\') + 1);
    // The program's folder is made current again even when the file is no bitmap: the
    // photo folder is relative to it, and every later photo would be missing otherwise.
    const auto restore = qScopeGuard([&] { os::SetCurrentFolder(programFolder); });
    // The dialog left the chosen file's folder current.
    PhotoImage->LoadBitmap(name);
    // Reached only when LoadBitmap does not raise; otherwise the label keeps the previous name
    // while the guard still restores the folder.
    PhtoImageLabel->SetCaption(name);
    PhtoImageLabel->setToolTip(name);
}

void TPatientForm::OkButtonClick()
{
    // The current row's examinee, never the input area: an examinee is chosen from the list,
    // with its Code, so that the karte is stored onto this examinee and no other that takes its
    // number later.
    const int row = PatientSG->Row();
    // With nothing listed, the examinee has no number and sex -1.
    stPatientRec patient;
    patient.iSex = -1;
    // With rows listed, the current row's stored record is copied whole, Code included.
    if (ListedRows(PatientSG) > 0) {
        if (!registration::ListedRecord(tstPatientRec.Has(row - 1), "受診者を選べませんでした。"))
            return;
        patient = tstPatientRec[row - 1];
    }
    // School name and code are taken again from the grid cell and the window's school list,
    // replacing the record's.
    patient.asSchoolName = PatientSG->Cell(colSchool, row);
    const int schoolIndex = SchoolIndexOfName(patient.asSchoolName);
    patient.iSchoolCode =
        schoolIndex >= 0 && schoolIndex < nSchoolRecords ? tstSchoolRec[size_t(schoolIndex)].iCode : -1;
    if (!patient.asPortrait.isEmpty()) {
        // The karte editor reads the photo from the program's folder; one that is missing or no
        // bitmap raises here, with this window open.
        os::SetCurrentFolder(registration::ProgramFolder());
        // The result is discarded; the read only makes a bad photo raise here.
        widgets::Image::ReadBitmap("Images\\" + patient.asPortrait);
    }
    // Set last, so a raise above leaves chosen empty and the window open.
    chosen = patient;
    Close();
}
