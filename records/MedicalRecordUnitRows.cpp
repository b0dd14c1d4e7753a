// The karte editor's notes, treatments and diet rows: the New and Edit buttons open the
// row dialogs, which store the row and hand it back here; the Delete buttons remove the
// current row from the database at once and close the gap in the grid and the arrays.
// Grid row r shows array element r - 1 in all three sections.
#include "records/MedicalRecordUnit.h"

#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "records/EditDietUnit.h"
#include "records/EditNoteUnit.h"
#include "records/EditTreatmentUnit.h"

namespace {

// Every column of one grid row, in order; the delete question and its failure message show these
// cells, and RemoveGridRow shifts rows up through them.
QStringList RowCells(widgets::StringGrid* grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid->ColCount(); ++col)
        cells << grid->Cells[col][row];
    return cells;
}

// Columns past the end of `cells` are blanked, so an empty list clears the whole row, as
// RemoveGridRow does to the last remaining row.
void SetRowCells(widgets::StringGrid* grid, int row, const QStringList& cells)
{
    for (int col = 0; col < grid->ColCount(); ++col)
        grid->Cells[col][row] = col < cells.size() ? cells[col] : QString();
}

// Elements `row` .. count - 1 move up one place; the index entry falling off the end
// becomes -1 (no row uses it).
template <typename Record> void CloseGap(Record* records, int index, int count)
{
    // The loop reads at most element count - 1 and leaves that last element as it was. Example:
    // count 3, index 0 gives records[0] = old [1] and records[1] = old [2], while [2] keeps its
    // old value until a later append overwrites it.
    for (int k = index; k < count - 1; ++k)
        records[k] = records[k + 1];
}

// The delete handlers call this only after CurrentDataRow returned a data row, so count is at
// least 1 and the -1 lands inside the array.
void CloseIndexGap(int* entries, int index, int count)
{
    CloseGap(entries, index, count);
    entries[count - 1] = -1;
}

// The row the operator means: the grid's current row when it shows a record, else 0.
int CurrentDataRow(widgets::StringGrid* grid, int count)
{
    // Row 0 is the header. A grid with no records still keeps its blank row 1, which `row <=
    // count` rejects: count 0 with Row() 1 gives 0, so Edit and Delete do nothing.
    const int row = grid->Row();
    return row >= 1 && row <= count && row < grid->RowCount() ? row : 0;
}

// The delete question: the row number, then its cells.
QString DeleteQuestion(const QString& head, int row, const QStringList& cells)
{
    // Example: row 2 of the notes gives the head, "2", the question, then the row's cells joined
    // by commas on an indented line.
    return head + QString::number(row) + "行目のデータを削除してよいですか？\n  " + cells.join(",");
}

} // namespace

QString RowFailureMessage(const QString& sentence, const TDbResult& result, const QStringList& values)
{
    // The row's values follow the failure text on their own indented line, comma-separated, so the
    // operator sees which row failed.
    return FailureText(sentence, result, "\n  " + values.join(","));
}

// Each of the nine buttons of the three sections gets its own handler; the dialogs' write-back
// reaches this form through the ShowAdded/ShowReplaced methods instead.
void TMedicalRecordForm::ConnectRowHandlers()
{
    using widgets::Connect;
    Connect(NoteNewButton, &QPushButton::clicked, this, &TMedicalRecordForm::NoteNewButtonClick);
    Connect(NoteEditButton, &QPushButton::clicked, this, &TMedicalRecordForm::NoteEditButtonClick);
    Connect(NoteDeleteButton, &QPushButton::clicked, this, &TMedicalRecordForm::NoteDeleteButtonClick);
    Connect(TreatmentNewButton, &QPushButton::clicked, this, &TMedicalRecordForm::TreatmentNewButtonClick);
    Connect(TreatmentEditButton, &QPushButton::clicked, this, &TMedicalRecordForm::TreatmentEditButtonClick);
    Connect(TreatmentDeleteButton, &QPushButton::clicked, this,
            &TMedicalRecordForm::TreatmentDeleteButtonClick);
    Connect(DietNewButton, &QPushButton::clicked, this, &TMedicalRecordForm::DietNewButtonClick);
    Connect(DietEditButton, &QPushButton::clicked, this, &TMedicalRecordForm::DietEditButtonClick);
    Connect(DietDeleteButton, &QPushButton::clicked, this, &TMedicalRecordForm::DietDeleteButtonClick);
}

// --- Limits ------------------------------------------------------------------------------

bool TMedicalRecordForm::RoomForRows(int count, int limit, const QString& head, const QString& rows)
{
    // The arrays hold `limit` rows: one more would be written past them.
    if (count < limit)
        return true;
    // `count` is at least `limit` here, so the message shows the rows held and the limit that
    // stops one more.
    widgets::ShowWarning(head + rows + "行数が" + QString::number(count) + "あります。\n" +
                         QString::number(limit) + "を越える行は追加できません。");
    return false;
}

bool TMedicalRecordForm::RoomForNote(const QString& head)
{
    // The caption in `rows` is the name the other notes messages use for the table.
    return RoomForRows(nNoteRecords, MaxNoteRecords, head, "備考");
}

bool TMedicalRecordForm::RoomForTreatment(const QString& head)
{
    return RoomForRows(nTreatmentRecords, MaxTreatmentRecords, head, "療法・処置");
}

bool TMedicalRecordForm::RoomForDietRow(const QString& head)
{
    return RoomForRows(nDietInquiryRecords, MaxDietInquiryRecords, head, "食事調査");
}

// --- New and Edit ------------------------------------------------------------------------

void TMedicalRecordForm::NoteNewButtonClick()
{
    // The button's caption heads the warning, as the other sections' messages do.
    if (!RoomForNote("[" + NoteNewButton->Caption() + "]\n"))
        return;
    // Mode 0 makes the dialog add a row; the Edit handler sets 1 to change one.
    EditNoteForm->iEditMode = 0;
    EditNoteForm->ShowModal();
}

void TMedicalRecordForm::NoteEditButtonClick()
{
    // Opens no dialog unless the grid's current row shows a note.
    if (CurrentDataRow(NoteStringGrid, nNoteRecords) == 0)
        return;
    EditNoteForm->iEditMode = 1;
    EditNoteForm->ShowModal();
}

void TMedicalRecordForm::TreatmentNewButtonClick()
{
    if (!RoomForTreatment("[" + TreatmentNewButton->Caption() + "]\n"))
        return;
    EditTreatmentForm->iEditMode = 0;
    EditTreatmentForm->ShowModal();
}

void TMedicalRecordForm::TreatmentEditButtonClick()
{
    if (CurrentDataRow(TreatmentSG, nTreatmentRecords) == 0)
        return;
    EditTreatmentForm->iEditMode = 1;
    EditTreatmentForm->ShowModal();
}

// Example: form Left 100, group box x 10, grid x 20 and width 400, dialog width 300 give a left of
// 100 + 10 + 20 + 200 - 150 = 180.
void TMedicalRecordForm::PlaceDietDialog()
{
    // Centred on the diet grid, its middle on the grid's top edge.
    EditDietForm->SetLeft(Left() + CheckukpGroupBox->x() + DietInqSG->x() + DietInqSG->width() / 2 -
                          EditDietForm->Width() / 2);
    // The dialog's vertical middle falls on the grid's top edge.
    EditDietForm->SetTop(Top() + CheckukpGroupBox->y() + DietInqSG->y() - EditDietForm->Height() / 2);
}

void TMedicalRecordForm::DietNewButtonClick()
{
    if (!RoomForDietRow("[" + DietNewButton->Caption() + "]\n"))
        return;
    PlaceDietDialog();
    EditDietForm->iEditMode = 0;
    EditDietForm->ShowModal();
}

void TMedicalRecordForm::DietEditButtonClick()
{
    if (CurrentDataRow(DietInqSG, nDietInquiryRecords) == 0)
        return;
    PlaceDietDialog();
    EditDietForm->iEditMode = 1;
    EditDietForm->ShowModal();
}

// --- Delete ------------------------------------------------------------------------------

void TMedicalRecordForm::NoteDeleteButtonClick()
{
    // Delete acts only on a row that shows a record; a header or blank row gives 0.
    const int row = CurrentDataRow(NoteStringGrid, nNoteRecords);
    if (row == 0)
        return;
    const QString head = "[" + NoteDeleteButton->Caption() + "]\n";
    const QStringList cells = RowCells(NoteStringGrid, row);
    // Nothing is deleted unless the operator agrees to the question.
    if (!widgets::AskQuestion(DeleteQuestion(head, row, cells)))
        return;
    // Only a row of the karte this window shows.
    const TDbResult rc = DelNote(tstNoteRec[row - 1], iKarteCode);
    // On failure neither the arrays nor the grid change, so they still match the database.
    if (rc < 0) {
        widgets::ShowError(head + RowFailureMessage("備考テーブルから削除できませんでした．", rc, cells));
        return;
    }
    // The arrays close their gap with the old count before RemoveGridRow lowers it; in the other
    // order the last element would not move up.
    CloseGap(tstNoteRec, row - 1, nNoteRecords);
    CloseIndexGap(tnNoteStaffIndex, row - 1, nNoteRecords);
    RemoveGridRow(NoteStringGrid, row, nNoteRecords, NoteLabel, NoteEditButton, NoteDeleteButton);
}

void TMedicalRecordForm::TreatmentDeleteButtonClick()
{
    const int row = CurrentDataRow(TreatmentSG, nTreatmentRecords);
    if (row == 0)
        return;
    // These messages carry no caption line.
    const QStringList cells = RowCells(TreatmentSG, row);
    // The question has no caption line, unlike the notes and diet questions.
    if (!widgets::AskQuestion(DeleteQuestion("", row, cells)))
        return;
    // Like the notes, the delete carries the karte's Code, so only a row of the karte shown is
    // removed.
    const TDbResult rc = DelTreatment(tstTreatmentRec[row - 1], iKarteCode);
    if (rc < 0) {
        widgets::ShowError(RowFailureMessage("療法・処置テーブルから削除できませんでした．", rc, cells));
        return;
    }
    // Same order as the notes: records, then staff indexes, then the grid and its count.
    CloseGap(tstTreatmentRec, row - 1, nTreatmentRecords);
    CloseIndexGap(tnTreatmentStaffIndex, row - 1, nTreatmentRecords);
    RemoveGridRow(TreatmentSG, row, nTreatmentRecords, TreatmentLabel, TreatmentEditButton,
                  TreatmentDeleteButton);
}

void TMedicalRecordForm::DietDeleteButtonClick()
{
    const int row = CurrentDataRow(DietInqSG, nDietInquiryRecords);
    if (row == 0)
        return;
    const QString head = "[" + DietDeleteButton->Caption() + "]\n";
    const QStringList cells = RowCells(DietInqSG, row);
    if (!widgets::AskQuestion(DeleteQuestion(head, row, cells)))
        return;
    // The diet rows are those of the check-up selected in the date list.
    const TDbResult rc = DelDietInquiry(tstDietInquiryRec[row - 1], iKarteCode);
    if (rc < 0) {
        widgets::ShowError(head + RowFailureMessage("食事調査テーブルから削除できませんでした．", rc, cells));
        return;
    }
    CloseGap(tstDietInquiryRec, row - 1, nDietInquiryRecords);
    // Each diet row has two index arrays, food and frequency, and both shift with the records.
    CloseIndexGap(tnDietFoodIndex, row - 1, nDietInquiryRecords);
    CloseIndexGap(tnDietFrequencyIndex, row - 1, nDietInquiryRecords);
    RemoveGridRow(DietInqSG, row, nDietInquiryRecords, DietInqLabel, DietEditButton, DietDeleteButton);
}

// Shifts the cells below `row` up one row and lowers `count`. Example: count 1 on a 2-row grid,
// deleting row 1: the loop does nothing, the grid keeps 2 rows with row 1 blanked, count becomes 0
// and Edit and Delete are disabled.
void TMedicalRecordForm::RemoveGridRow(widgets::StringGrid* grid, int row, int& count, widgets::Label* label,
                                       QWidget* edit, QWidget* del)
{
    for (int k = row; k < grid->RowCount() - 1; ++k)
        SetRowCells(grid, k, RowCells(grid, k + 1));
    // The grid never drops below a header and one blank row, the shape SizeGrid gives an empty
    // section.
    if (grid->RowCount() > 2)
        grid->setRowCount(grid->RowCount() - 1);
    else
        SetRowCells(grid, 1, {});
    // The guard keeps `count` from going negative.
    if (count > 0)
        --count;
    label->SetCaption(QString::number(count));
    // New stays enabled; only the buttons that need a current row are turned off.
    if (count <= 0) {
        edit->setEnabled(false);
        del->setEnabled(false);
    }
}

// --- The dialogs' write-back -------------------------------------------------------------

void TMedicalRecordForm::AppendGridRow(widgets::StringGrid* grid, int& count, widgets::Label* label,
                                       QWidget* edit, QWidget* del, const QStringList& cells)
{
    // With no rows the grid's empty row 1 takes the first.
    if (count > 0)
        grid->setRowCount(grid->RowCount() + 1);
    // The new row's number equals the new count. Example: count 2 on a 3-row grid: the grid grows
    // to 4 rows, count becomes 3 and the cells go to row 3.
    ++count;
    label->SetCaption(QString::number(count));
    SetRowCells(grid, count, cells);
    // Any section with a row can be edited and deleted, so both buttons are enabled.
    edit->setEnabled(true);
    del->setEnabled(true);
}

void TMedicalRecordForm::ShowAddedNote(const stNoteRecord& note, int staffIndex, const QStringList& cells)
{
    // The new note goes to the element at the old count, before AppendGridRow raises it; New opens
    // the dialog only while the count is under the limit.
    tstNoteRec[nNoteRecords] = note;
    tnNoteStaffIndex[nNoteRecords] = staffIndex;
    AppendGridRow(NoteStringGrid, nNoteRecords, NoteLabel, NoteEditButton, NoteDeleteButton, cells);
}

void TMedicalRecordForm::ShowReplacedNote(int row, const stNoteRecord& note, int staffIndex,
                                          const QStringList& cells)
{
    // A replace leaves the count, the label and the buttons as they are.
    tstNoteRec[row - 1] = note;
    tnNoteStaffIndex[row - 1] = staffIndex;
    SetRowCells(NoteStringGrid, row, cells);
}

void TMedicalRecordForm::ShowAddedTreatment(const stTreatmentRecord& treatment, int staffIndex,
                                            const QStringList& cells)
{
    // The staff index is stored next to the record at the same element, as ShowStaffRows fills it
    // when Find loads the rows.
    tstTreatmentRec[nTreatmentRecords] = treatment;
    tnTreatmentStaffIndex[nTreatmentRecords] = staffIndex;
    AppendGridRow(TreatmentSG, nTreatmentRecords, TreatmentLabel, TreatmentEditButton, TreatmentDeleteButton,
                  cells);
}

void TMedicalRecordForm::ShowReplacedTreatment(int row, const stTreatmentRecord& treatment, int staffIndex,
                                               const QStringList& cells)
{
    tstTreatmentRec[row - 1] = treatment;
    tnTreatmentStaffIndex[row - 1] = staffIndex;
    SetRowCells(TreatmentSG, row, cells);
}

void TMedicalRecordForm::ShowAddedDietRow(const stDietInquiryRecord& diet, int foodIndex, int frequencyIndex,
                                          const QStringList& cells)
{
    // Food and frequency indexes go to the same element as the record, as ShowDietRows fills them.
    tstDietInquiryRec[nDietInquiryRecords] = diet;
    tnDietFoodIndex[nDietInquiryRecords] = foodIndex;
    tnDietFrequencyIndex[nDietInquiryRecords] = frequencyIndex;
    AppendGridRow(DietInqSG, nDietInquiryRecords, DietInqLabel, DietEditButton, DietDeleteButton, cells);
}

void TMedicalRecordForm::ShowReplacedDietRow(int row, const stDietInquiryRecord& diet, int foodIndex,
                                             int frequencyIndex, const QStringList& cells)
{
    // The row the dialog edited is overwritten in place, with both indexes and its grid cells.
    tstDietInquiryRec[row - 1] = diet;
    tnDietFoodIndex[row - 1] = foodIndex;
    tnDietFrequencyIndex[row - 1] = frequencyIndex;
    SetRowCells(DietInqSG, row, cells);
}
