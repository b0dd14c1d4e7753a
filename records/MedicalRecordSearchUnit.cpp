/*
 * Searches the karte table by karte and examinee criteria, lists up to MaxHits matches in
 * MediRecSG, and from that list opens, deletes or marks kartes for ID cards. FindButtonClick fills
 * the two filter records, counts and searches, then reads the hits into the three parallel
 * vectors, where grid row r shows element r - 1; ShowHit, RemoveRow, DeleteButtonClick and
 * OpenButtonClick all rely on that pairing. The print marks live in the grid's Print column, and
 * nPrintMarks follows them through PrintToggleButtonClick, DeleteButtonClick and
 * PrintCardButtonClick, each ending in UpdatePrintLabel or a reset. The key, wheel and click
 * handlers share bSuppressClick and iKeyDownOnGrid, so that only deliberate clicks and keystrokes
 * toggle a mark or open a karte.
 */
#include "records/MedicalRecordSearchUnit.h"

#include "core/MonthCalendarUnit.h"
#include "core/ProgramFiles.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "records/MedicalRecordUnit.h"
#include "records/PrintCardUnit.h"
#include "registration/RegistrationList.h"

#include <algorithm>

TMedicalRecordSearchForm* MedicalRecordSearchForm = nullptr;

namespace {

// One header per grid column, in the order of the Imrsg_ enum; the constructor indexes this list
// and DesignColWidths by column up to Imrsg_Columns, so all three must keep the same eleven
// entries.
const QStringList ColumnHeaders = {"Medi.Rec #",    "Date",        "Patient #",     "Family Name",
                                   "Personal Name", "Family Kana", "Personal Kana", "Birth",
                                   "Sex",           "School Name", "Print"};
const int DesignColWidths[] = {100, 80, 64, 84, 92, 84, 92, 80, 56, 110, 40};

// The design's distances from the right and bottom edges, kept when the window is resized.
constexpr int GridBottomMargin = 446 - 404;
// Worked numbers: the buttons sit 34 pixels above the bottom edge, Cancel starts 96 pixels from
// the right edge and the print count 168 pixels from it.
constexpr int ButtonBottomMargin = 446 - 412;
constexpr int CancelRightMargin = 704 - 608;
constexpr int PrintLabelRightMargin = 704 - 536;

// Wraps a result code in parentheses for the error box, so Code(-2) gives "(-2)".
QString Code(int code)
{
    return "(" + QString::number(code) + ")";
}

// The table as the boxes name it.
const QString Table = "カルテ・テーブル";

} // namespace

// Builds the cells in the same column order as ColumnHeaders. A birth date whose numeric value is
// zero or below is shown as an empty cell rather than as a date, and the Print column is left
// empty so that a freshly listed row carries no mark.
QStringList MedicalRecordRowTexts(const stMedicalRec& karte, const stPatientRec& patient)
{
    return {karte.asMediRecNo,
            DateToStr(karte.tDate),
            patient.asPatientNo,
            patient.asName0,
            patient.asName1,
            patient.asNameKana0,
            patient.asNameKana1,
            int(patient.tBirth) > 0 ? DateToStr(patient.tBirth) : QString(),
            registration::SexText(patient.iSex),
            patient.asSchoolName,
            QString()};
}

// Fills %1 with the delete result and %2 with the grid row, and the seven-string arg call replaces
// the remaining %3 to %9 in order. QStringList::value gives an empty string for a missing index,
// so a shorter cell list leaves the later fields blank instead of failing.
QString DeleteMedicalRecordLog(int result, int row, const QStringList& cells)
{
    // cells: karte number, date, examinee number, family name, personal name, birth, sex.
    return QString("TMedicalRecordSearchForm::DeleteButtonClick 33:\n"
                   "  {iDMR=%1(1:OK,-1:Error)} = DelMedicalRecord(\n"
                   "    {MediRecSG->Cells[Imrsg_MediRecNo][{iDeletedRow=%2}]=%3} )\n"
                   "  _[Imrsg_MediRecDate ][]=%4\n"
                   "  _[Imrsg_PatientNo   ][]=%5\n"
                   "  _[Imrsg_FamilyName  ][]=%6\n"
                   "  _[Imrsg_PersonalName][]=%7\n"
                   "  _[Ipsg_BirthDate    ][]=%8\n"
                   "  _[Ipsg_Sex          ][]=%9\n")
        .arg(result)
        .arg(row)
        .arg(cells.value(0), cells.value(1), cells.value(2), cells.value(3), cells.value(4), cells.value(5),
             cells.value(6));
}

// The three result vectors are sized to MaxHits once here, so the reads in FindButtonClick can
// write up to MaxHits records into their data() buffers without resizing.
TMedicalRecordSearchForm::TMedicalRecordSearchForm(QWidget* parent)
    : widgets::Form(parent), tstMediRec(MaxHits), tstPatientRec(MaxHits), tstExcuRec(MaxHits)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Position = widgets::Position::OwnerCenter;

    // Row 0 of the grid holds the headers; data rows start at 1 throughout the form.
    for (int col = 0; col < Imrsg_Columns; ++col) {
        MediRecSG->Cells[col][0] = ColumnHeaders[col];
        MediRecSG->ColWidths[col] = DesignColWidths[col];
    }
    // The criteria start here and then stay as the operator leaves them.
    MediRecStartDateEdit->SetText("1900/01/01");
    MediRecEndDateEdit->SetText("3000/12/31");
    BirthDateEdit->SetText("1900/01/01");
    // Index -1 leaves no sex selected, which FindButtonClick passes on as the sex criterion.
    SexComboBox->SetItemIndex(-1);
    NoPatientCheckBox->SetChecked(false);

    using widgets::Connect;
    using Self = TMedicalRecordSearchForm;
    // The kept size is the window's before it is shown, so that it appears at it.
    Connect(this, &Form::BeforeShow, this,
            [this] { Geometry.Read(ProgramFiles.IniFile, this, ColumnsOf(MediRecSG)); });
    // FormShow runs on each showing and empties the list; FormClose stores size and column widths
    // back into the ini file read at BeforeShow.
    Connect(this, &Form::OnShow, this, &Self::FormShow);
    Connect(this, &Form::OnClose, this, &Self::FormClose);
    Connect(MediRecStartDateBitBtn, &QPushButton::clicked, this, &Self::MediRecStartDateBitBtnClick);
    Connect(MediRecEndDateBitBtn, &QPushButton::clicked, this, &Self::MediRecEndDateBitBtnClick);
    Connect(BirthDateBitBtn, &QPushButton::clicked, this, &Self::BirthDateBitBtnClick);
    // A right-click on a date field opens the calendar picker, the same as its button.
    Connect(MediRecStartDateEdit, &widgets::Edit::ContextPopup, this,
            &Self::MediRecStartDateEditContextPopup);
    Connect(MediRecEndDateEdit, &widgets::Edit::ContextPopup, this, &Self::MediRecEndDateEditContextPopup);
    Connect(BirthDateEdit, &widgets::Edit::ContextPopup, this, &Self::BirthDateEditContextPopup);
    Connect(NoPatientCheckBox, &widgets::CheckBox::Click, this, &Self::NoPatientCheckBoxClick);
    Connect(FindButton, &QPushButton::clicked, this, &Self::FindButtonClick);
    Connect(MediRecSG, &widgets::StringGrid::Click, this, &Self::MediRecSGClick);
    Connect(MediRecSG, &widgets::StringGrid::DblClick, this, &Self::MediRecSGDblClick);
    Connect(MediRecSG, &widgets::StringGrid::KeyDown, this, &Self::MediRecSGKeyDown);
    Connect(MediRecSG, &widgets::StringGrid::KeyUp, this, &Self::MediRecSGKeyUp);
    Connect(MediRecSG, &widgets::StringGrid::MouseWheelUp, this, &Self::MediRecSGMouseWheelUp);
    Connect(MediRecSG, &widgets::StringGrid::MouseWheelDown, this, &Self::MediRecSGMouseWheelDown);
    Connect(PrintToggleButton, &QPushButton::clicked, this, &Self::PrintToggleButtonClick);
    Connect(PrintCardButton, &QPushButton::clicked, this, &Self::PrintCardButtonClick);
    Connect(DeleteButton, &QPushButton::clicked, this, &Self::DeleteButtonClick);
    Connect(OpenButton, &QPushButton::clicked, this, &Self::OpenButtonClick);
    Connect(CancelButton, &QPushButton::clicked, this, &Self::CancelButtonClick);
}

void TMedicalRecordSearchForm::resizeEvent(QResizeEvent* event)
{
    // The list grows with the window; the buttons stay at the bottom, Cancel and the
    // print count at the right.
    Form::resizeEvent(event);
    // The grid keeps its left margin on the right side as well, and its height is clamped at 0.
    // Example: a 500-pixel-high window with the grid at y = 60 gives a grid 500 - 42 - 60 = 398
    // pixels high.
    MediRecSG->resize(width() - 2 * MediRecSG->x(),
                      std::max(0, height() - GridBottomMargin - MediRecSG->y()));
    // Only the vertical position of each button follows the bottom edge; Cancel is moved
    // horizontally afterwards as well, so it also keeps to the right.
    for (QWidget* button : {OpenButton, DeleteButton, PrintToggleButton, PrintCardButton, CancelButton})
        button->move(button->x(), height() - ButtonBottomMargin);
    CancelButton->move(width() - CancelRightMargin, CancelButton->y());
    PrintLabel->move(width() - PrintLabelRightMargin, PrintLabel->y());
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TMedicalRecordSearchForm::FormShow()
{
    // Each showing starts with no karte opened, no hits, no marks and no row buttons; the criteria
    // fields are left as they were.
    bOpened = 0;
    nHits = 0;
    TotalLabel->SetCaption("");
    nPrintMarks = UpdatePrintLabel(0);
    PrintLabel->SetCaption("");
    EmptyList();
    EnableRowButtons(false);
    PrintCardButton->setEnabled(false);
    CancelButton->setEnabled(true);
    // Both guards are cleared so that a stale key or wheel state from the last showing cannot
    // swallow the first click or keystroke.
    bSuppressClick = 0;
    iKeyDownOnGrid = 0;
}

void TMedicalRecordSearchForm::FormClose()
{
    Geometry.Write(ProgramFiles.IniFile, this, ColumnsOf(MediRecSG));
}

void TMedicalRecordSearchForm::CancelButtonClick()
{
    // Closing without Open leaves bOpened at 0, which FormShow set.
    Close();
}

void TMedicalRecordSearchForm::EmptyList()
{
    // The grid keeps the header row plus one blank data row even when nothing is listed.
    MediRecSG->setRowCount(2);
    for (int col = 0; col < Imrsg_Columns; ++col)
        MediRecSG->Cells[col][1] = "";
}

void TMedicalRecordSearchForm::ListNoHits()
{
    // Nothing is listed, so nothing stays marked or counted either.
    nHits = 0;
    // Passing 0 clears the print label and disables the card button without counting the grid.
    nPrintMarks = UpdatePrintLabel(0);
    EnableRowButtons(false);
    TotalLabel->SetCaption("");
}

void TMedicalRecordSearchForm::EnableRowButtons(bool enabled)
{
    // Delete, the print toggle and Open all act on the current row, so they are enabled only while
    // rows are listed; the card button follows the mark count instead.
    for (QWidget* button : {DeleteButton, PrintToggleButton, OpenButton})
        button->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Date criteria

void TMedicalRecordSearchForm::PickCriterionDate(widgets::Edit* edit)
{
    // From the field's middle, half the picker's height up; the calendar shows the date of
    // its last use.
    if (const auto date = PickDate({*this, *edit, 0.5, 0.5}))
        edit->SetText(*date);
}

void TMedicalRecordSearchForm::MediRecStartDateBitBtnClick()
{
    PickCriterionDate(MediRecStartDateEdit);
}

void TMedicalRecordSearchForm::MediRecEndDateBitBtnClick()
{
    PickCriterionDate(MediRecEndDateEdit);
}

void TMedicalRecordSearchForm::BirthDateBitBtnClick()
{
    PickCriterionDate(BirthDateEdit);
}

void TMedicalRecordSearchForm::MediRecStartDateEditContextPopup(const QPoint&, bool& handled)
{
    // The popup is marked handled before the calendar opens, replacing the field's own context
    // menu.
    handled = true;
    MediRecStartDateBitBtnClick();
}

void TMedicalRecordSearchForm::MediRecEndDateEditContextPopup(const QPoint&, bool& handled)
{
    handled = true;
    MediRecEndDateBitBtnClick();
}

void TMedicalRecordSearchForm::BirthDateEditContextPopup(const QPoint&, bool& handled)
{
    handled = true;
    BirthDateBitBtnClick();
}

// ---------------------------------------------------------------------------------------------
// Search

void TMedicalRecordSearchForm::NoPatientCheckBoxClick()
{
    // When searching kartes without an examinee, none of the examinee criteria apply, so these
    // controls are disabled while the box is checked and enabled again when it is cleared.
    const bool enabled = !NoPatientCheckBox->Checked();
    const std::initializer_list<QWidget*> criteria = {
        PatientNoLabel,  PatientNoEdit,    NameLabel,      PersonalNameEdit, FamilyNameEdit,
        KanaLabel,       PersonalKanaEdit, FamilyKanaEdit, BirthDateLabel,   BirthDateEdit,
        BirthDateBitBtn, SexLabel,         SexComboBox,    SchoolNameLabel,  SchoolNameEdit};
    for (QWidget* control : criteria)
        control->setEnabled(enabled);
}

void TMedicalRecordSearchForm::FindButtonClick()
{
    // The empty item means any sex.
    if (SexComboBox->Text().isEmpty())
        SexComboBox->SetItemIndex(-1);

    stMediRecFilter.asMediRecNo = MediRecNoEdit->Text();
    // The start date goes in the karte filter's date; the end date is kept apart in tEndDate and
    // passed to the search with it.
    stMediRecFilter.tDate = StrToDateTime(MediRecStartDateEdit->Text());
    stMediRecFilter.iNext = -1;
    stMediRecFilter.iPatientCode = -1;
    tEndDate = StrToDateTime(MediRecEndDateEdit->Text());

    stPatientFilter.asPatientNo = PatientNoEdit->Text();
    stPatientFilter.asName0 = FamilyNameEdit->Text();
    stPatientFilter.asName1 = PersonalNameEdit->Text();
    stPatientFilter.asNameKana0 = FamilyKanaEdit->Text();
    stPatientFilter.asNameKana1 = PersonalKanaEdit->Text();
    // The data store does not search by birth date; a field that is no date still stops the search.
    stPatientFilter.tBirth = StrToDateTime(BirthDateEdit->Text());
    stPatientFilter.iSex = SexComboBox->ItemIndex();
    stPatientFilter.iSchoolCode = -1;
    stPatientFilter.asSchoolName = SchoolNameEdit->Text();
    stPatientFilter.asPortrait = "";

    EmptyList();
    // Refused, the count is said at once: the search would wait for the same lock as long again.
    const TDbResult total = GetMedicalRecordCount();
    // A refused count ends the search here with an empty list, before the search call is tried.
    if (!registration::Counted(Table, total)) {
        ListNoHits();
        return;
    }
    iTotalRecords = total;
    const bool withoutPatient = NoPatientCheckBox->Checked();
    // The checkbox chooses both the search call here and the matching read call below, so the two
    // always agree.
    const TDbResult found = withoutPatient ? SearchMedicalRecordWithoutPatient(stMediRecFilter, tEndDate)
                                           : SearchMedicalRecord(stMediRecFilter, tEndDate, stPatientFilter);
    if (found < 0) {
        ListNoHits();
        widgets::ShowError(FailureText("カルテ・テーブル検索エラー。", found));
        return;
    }
    nHits = found;
    // Zero hits is a warning, not an error: the count and labels below are still updated and the
    // list stays empty.
    if (nHits == 0)
        widgets::ShowWarning("カルテ・テーブルに，該当レコードがありません。");
    // Only the first MaxHits hits are read and listed. Example: 4500 hits warn of 4500 and list
    // 4000.
    if (nHits > MaxHits) {
        widgets::ShowWarning("カルテ・テーブルには，該当レコードが " + QString::number(nHits) +
                             " 件あります。\n" + QString::number(MaxHits) + "を越えた分は表示できません。");
        nHits = MaxHits;
    }
    registration::ShowListedOf(TotalLabel, nHits, total, Table);
    nPrintMarks = UpdatePrintLabel(0);
    PrintLabel->SetCaption("");

    // With no hits EmptyList has already left the header and one blank row.
    if (nHits > 0)
        MediRecSG->setRowCount(nHits + 1);
    const TDbResult read =
        withoutPatient ? GetMedicalRecordsWithoutPatient(tstMediRec.data(), tstPatientRec.data(),
                                                         tstExcuRec.data(), nHits)
                       : GetMedicalRecords(tstMediRec.data(), tstPatientRec.data(), tstExcuRec.data(), nHits);
    if (read < 0) {
        // The arrays may hold part of this search and part of the last: list none of it.
        nHits = 0;
        EmptyList();
        EnableRowButtons(false);
        widgets::ShowError(FailureText("検索レコードを読み出せません。", read));
        return;
    }
    // Grid rows 1..nHits show elements 0..nHits-1 of the three vectors.
    for (int row = 1; row <= nHits; ++row)
        ShowHit(row);
    // Focus moves to the grid so that Enter and Space on the first row work at once.
    EnableRowButtons(nHits > 0);
    MediRecSG->setFocus();
}

void TMedicalRecordSearchForm::ShowHit(int row)
{
    const QStringList texts =
        MedicalRecordRowTexts(tstMediRec[size_t(row - 1)], tstPatientRec[size_t(row - 1)]);
    for (int col = 0; col < Imrsg_Columns; ++col)
        MediRecSG->Cells[col][row] = texts[col];
}

QStringList TMedicalRecordSearchForm::RowCells(int row, std::initializer_list<int> columns) const
{
    QStringList cells;
    // Cells are taken in the order the columns are given, so callers choose the order of the
    // joined text.
    for (int col : columns)
        cells << MediRecSG->Cell(col, row);
    return cells;
}

// ---------------------------------------------------------------------------------------------
// The grid

void TMedicalRecordSearchForm::MediRecSGKeyDown(int& key, widgets::TShiftState shift)
{
    using namespace widgets;
    // Remembered for KeyUp, which acts only on keys pressed while the grid had focus.
    iKeyDownOnGrid = key;
    const int row = MediRecSG->Row();
    const int col = MediRecSG->Col();
    // True when the key will move the current cell: up keys only below the first data row, right
    // keys before the Print column, down keys above the last row. The click the grid reports for
    // such a move must not toggle a mark.
    const bool moves =
        ((key == VK_UP || key == VK_PRIOR || (key == VK_HOME && (shift & Qt::ControlModifier))) && row > 1) ||
        ((key == VK_RIGHT || key == VK_END) && col < Imrsg_Print) ||
        ((key == VK_DOWN || key == VK_NEXT || key == VK_END) && row < MediRecSG->RowCount() - 1);
    if (moves)
        bSuppressClick = 1;
}

void TMedicalRecordSearchForm::MediRecSGKeyUp(int& key, widgets::TShiftState)
{
    const bool pressedHere = key == iKeyDownOnGrid;
    iKeyDownOnGrid = 0;
    // With no hits the only data row is blank, so Enter and Space do nothing.
    if (nHits < 1 || !pressedHere)
        return;
    // Enter opens the current karte and Space toggles its print mark, the keyboard forms of
    // double-click and click.
    if (key == widgets::VK_RETURN)
        OpenButtonClick();
    else if (key == widgets::VK_SPACE)
        PrintToggleButtonClick();
}

void TMedicalRecordSearchForm::MediRecSGMouseWheelUp(bool&)
{
    // The wheel moves the current row only when there is a row to move to, so only then is the
    // following click swallowed.
    if (MediRecSG->Row() > 1)
        bSuppressClick = 1;
}

void TMedicalRecordSearchForm::MediRecSGMouseWheelDown(bool&)
{
    if (MediRecSG->Row() < MediRecSG->RowCount() - 1)
        bSuppressClick = 1;
}

void TMedicalRecordSearchForm::MediRecSGClick()
{
    // A click that reports a key or wheel move is consumed once and the flag cleared, so the next
    // real click acts again.
    if (bSuppressClick > 0) {
        bSuppressClick = 0;
        return;
    }
    // Only a click in the Print column toggles; clicks elsewhere just select.
    if (nHits > 0 && MediRecSG->Col() == Imrsg_Print)
        PrintToggleButtonClick();
}

void TMedicalRecordSearchForm::MediRecSGDblClick()
{
    // A double-click in the Print column is left to the single clicks, which toggle the mark.
    if (nHits > 0 && MediRecSG->Col() != Imrsg_Print)
        OpenButtonClick();
}

// ---------------------------------------------------------------------------------------------
// Print marks and ID cards

void TMedicalRecordSearchForm::PrintToggleButtonClick()
{
    // The current row's Print cell holds "*" when marked and is empty otherwise; nPrintMarks is
    // kept equal to the number of "*" cells.
    auto mark = MediRecSG->Cells[Imrsg_Print][MediRecSG->Row()];
    if (mark.Text().isEmpty()) {
        mark = "*";
        ++nPrintMarks;
    } else {
        mark = "";
        --nPrintMarks;
    }
    UpdatePrintLabel(nPrintMarks);
}

int TMedicalRecordSearchForm::UpdatePrintLabel(int count)
{
    // A negative count asks for a recount of the Print column over all data rows.
    if (count < 0) {
        count = 0;
        for (int row = 1; row < MediRecSG->RowCount(); ++row)
            if (!MediRecSG->Cell(Imrsg_Print, row).isEmpty())
                ++count;
    }
    // The card button is enabled only while at least one row is marked.
    if (count < 1) {
        PrintLabel->SetCaption("");
        PrintCardButton->setEnabled(false);
    } else {
        PrintLabel->SetCaption("(" + QString::number(count) + " to be printed)");
        PrintCardButton->setEnabled(true);
    }
    return count;
}

void TMedicalRecordSearchForm::PrintCardButtonClick()
{
    // A data file that does not open ends the print before anything is written, leaving marks and
    // count as they were.
    if (PrintCardForm->OpenDataFile() != 0)
        return;
    PrintCardForm->WriteHeader();
    // Counted on a copy: when the main document is missing the marks stay, and so must their count.
    int marks = nPrintMarks;
    // The loop stops once as many marked rows as nPrintMarks have been written, so later rows are
    // not scanned.
    for (int row = 1; row < MediRecSG->RowCount() && marks > 0; ++row) {
        if (MediRecSG->Cell(Imrsg_Print, row).isEmpty())
            continue;
        stCardLine card;
        // The card's name is family name, a comma and a space, then the personal name, as listed.
        card.asName =
            MediRecSG->Cell(Imrsg_FamilyName, row) + ", " + MediRecSG->Cell(Imrsg_PersonalName, row);
        card.asBirthDate = MediRecSG->Cell(Imrsg_BirthDate, row);
        card.asSex = MediRecSG->Cell(Imrsg_Sex, row);
        card.asMediRecNo = MediRecSG->Cell(Imrsg_MediRecNo, row);
        card.asIssueDate = MediRecSG->Cell(Imrsg_MediRecDate, row);
        card.asPatientNo = MediRecSG->Cell(Imrsg_PatientNo, row);
        PrintCardForm->WriteCard(card);
        --marks;
    }
    // The marks stay for another try when the file or the document fails.
    if (PrintCardForm->CloseDataFile() != 0 || PrintCardForm->OpenMergeDocument() != 0)
        return;
    // Only after both the data file and the merge document succeed are all marks cleared and the
    // count reset.
    for (int row = 1; row < MediRecSG->RowCount(); ++row)
        MediRecSG->Cells[Imrsg_Print][row] = "";
    nPrintMarks = 0;
}

// ---------------------------------------------------------------------------------------------
// Delete

void TMedicalRecordSearchForm::DeleteButtonClick()
{
    const int row = MediRecSG->Row();
    const bool marked = !MediRecSG->Cell(Imrsg_Print, row).isEmpty();
    // The confirmation and error texts show the row's number, date, examinee and names plus its
    // Print cell.
    const QString shown =
        RowCells(row, {Imrsg_MediRecNo, Imrsg_MediRecDate, Imrsg_PatientNo, Imrsg_FamilyName,
                       Imrsg_PersonalName, Imrsg_FamilyKana, Imrsg_PersonalKana, Imrsg_Print})
            .join(",");
    if (!widgets::AskQuestion("次のデータを削除してよいですか？\n  " + shown))
        return;

    const QString karteNo = MediRecSG->Cell(Imrsg_MediRecNo, row);
    // The karte listed, not every karte that holds its number now (the questionnaire row is
    // joined by the karte's code).
    const TDbResult result = DelMedicalRecord(karteNo, tstExcuRec[size_t(row - 1)].iKarteCode);
    WriteDebLogBlock(DeleteMedicalRecordLog(
        result, row,
        RowCells(row, {Imrsg_MediRecNo, Imrsg_MediRecDate, Imrsg_PatientNo, Imrsg_FamilyName,
                       Imrsg_PersonalName, Imrsg_BirthDate, Imrsg_Sex})));
    // A result of zero or below counts as a failure; the row, list and count stay as they were.
    if (result <= 0) {
        widgets::ShowError("カルテ・テーブルから削除できませんでした。\n" + shown + "\n" + Code(result) +
                           RefusalNote(result));
        return;
    }

    // RemoveRow runs before nHits is decremented, because it uses the old nHits to shift the
    // vectors.
    RemoveRow(row);
    --nHits;
    const TDbResult total = GetMedicalRecordCount();
    // A failed count keeps the last iTotalRecords, while the label is still given the new result.
    if (total >= 0)
        iTotalRecords = total;
    registration::ShowListedOf(TotalLabel, nHits, total, Table);
    // A deleted marked row takes its mark with it, so the count drops by one and the label and
    // card button follow.
    if (marked)
        --nPrintMarks;
    UpdatePrintLabel(nPrintMarks);
    if (nHits < 1)
        EnableRowButtons(false);
}

void TMedicalRecordSearchForm::RemoveRow(int row)
{
    const int rows = MediRecSG->RowCount();
    // Each row from the deleted one downwards takes the contents of the row below it, so the last
    // row ends up duplicated and is then cut off.
    for (int r = row; r < rows - 1; ++r)
        for (int col = 0; col < Imrsg_Columns; ++col)
            MediRecSG->Cells[col][r] = MediRecSG->Cell(col, r + 1);
    // With only one data row left to delete, the grid falls back to the blank row EmptyList keeps.
    if (rows < 3)
        EmptyList();
    else
        MediRecSG->setRowCount(rows - 1);

    // Grid row r keeps showing element r - 1.
    const auto shift = [row, this](auto& array) {
        // Moves elements row..nHits-1 down by one, over element row - 1. Example: nHits = 3 and
        // row 2 move element 2 to index 1, so grid rows 1 and 2 show elements 0 and 1.
        std::move(array.begin() + row, array.begin() + std::max(row, nHits), array.begin() + row - 1);
    };
    shift(tstMediRec);
    shift(tstPatientRec);
    shift(tstExcuRec);
}

// ---------------------------------------------------------------------------------------------
// Open

void TMedicalRecordSearchForm::OpenButtonClick()
{
    const int row = MediRecSG->Row();
    // The current row's listed karte, element row - 1, supplies the code and number used to read
    // it again.
    const stMedicalRec& listed = tstMediRec[size_t(row - 1)];
    TMedicalRecordForm* editor = MedicalRecordForm;
    // The karte listed, read again by its Code with all its rows: another program may have
    // deleted it since, and given its number to another child's karte.
    const TDbResult rc = editor->ReadKarte(listed.iCode, listed.asMediRecNo);
    if (rc < 0) {
        const QString shown =
            RowCells(row, {Imrsg_MediRecNo, Imrsg_MediRecDate, Imrsg_PatientNo, Imrsg_FamilyName,
                           Imrsg_PersonalName, Imrsg_FamilyKana, Imrsg_PersonalKana})
                .join(",");
        widgets::ShowError(
            FailureText("[" + OpenButton->Caption() + "]\nカルテを開けませんでした。", rc, "\n  " + shown));
        // The list shows what there is now.
        if (rc == dbNoRow)
            FindButtonClick();
        return;
    }
    // A photo that is missing or no bitmap raises here: the dialog stays open.
    editor->ShowReadHeader();
    // The flag is set before Close, so the caller testing bOpened after the modal showing finds it
    // set.
    bOpened = 1;
    Close();
}
