/*
 * Runs the karte editor's note dialog and holds the dated-row helpers that the treatment dialog
 * also uses. On each showing, the member list is reloaded, the current note row's writer is found
 * by member number, and ShowDatedRowForMode fills the fields for iEditMode. Controls bundles this
 * form's widgets so the shared helpers can reach them. OK describes the note table in a
 * TDatedRowKind and leaves checking and storing to StoreDatedRow.
 */
#include "records/EditNoteUnit.h"

#include "core/MonthCalendarUnit.h"
#include "core/data/CommonUnit.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "records/MedicalRecordUnit.h"

TEditNoteForm* EditNoteForm = nullptr;

TEditNoteForm::TEditNoteForm(QWidget* parent) : widgets::Form(parent)
{
    setupUi(this);
    Position = widgets::Position::OwnerCenter;

    using widgets::Connect;
    Connect(this, &Form::OnShow, this, &TEditNoteForm::FormShow);
    Connect(DateBitBtn, &QPushButton::clicked, this, &TEditNoteForm::DateBitBtnClick);
    Connect(DateEdit, &widgets::Edit::ContextPopup, this, &TEditNoteForm::DateEditContextPopup);
    Connect(OkButton, &QPushButton::clicked, this, &TEditNoteForm::OkButtonClick);
    Connect(CancelButton, &QPushButton::clicked, this, &TEditNoteForm::CancelButtonClick);
}

void TEditNoteForm::FormShow()
{
    // Filled before the lookup below, so the index found refers to this fresh list.
    FillMemberList(WrittenByCB);
    const TMedicalRecordForm* karte = MedicalRecordForm;
    const int row = karte->NoteStringGrid->Row();
    // The list was just loaded afresh and members may have come or gone since the karte
    // was found: the row's writer is looked up by number, never by the place he had.
    const bool onRow = row >= 1 && row <= karte->nNoteRecords;
    // A grid row outside the note records passes -1, which selects no member.
    ShowDatedRowForMode(Controls(), iEditMode, karte->NoteStringGrid, row,
                        onRow ? CommonForm->FindStaff(karte->tstNoteRec[row - 1].asStaffNo) : -1);
}

TDatedRowDialog TEditNoteForm::Controls()
{
    // Built anew on each call from this form's own widgets.
    return {this, DateEdit, DescriptionEdit, WrittenByCB, OkButton, "備考編集"};
}

void TEditNoteForm::DateBitBtnClick()
{
    PickDatedRowDate(Controls());
}

void TEditNoteForm::DateEditContextPopup(const QPoint&, bool& handled)
{
    // Marked as handled and answered with the date picker, as the date button is.
    handled = true;
    DateBitBtnClick();
}

void TEditNoteForm::OkButtonClick()
{
    TMedicalRecordForm* karte = MedicalRecordForm;
    // Only the note-specific parts: the text goes into asDescription, the store goes through
    // AddNote or ReplaceNote, and the karte editor's note grid, array and count are used, the
    // count taken as it stands now.
    const TDatedRowKind<stNoteRecord> kind = {"記録日",
                                              "記録者",
                                              "備考",
                                              &stNoteRecord::asDescription,
                                              AddNote,
                                              ReplaceNote,
                                              karte->NoteStringGrid,
                                              karte->tstNoteRec,
                                              karte->nNoteRecords,
                                              karte->NoteNewButton,
                                              &TMedicalRecordForm::RoomForNote,
                                              &TMedicalRecordForm::ShowAddedNote,
                                              &TMedicalRecordForm::ShowReplacedNote};
    // Closes only after a successful store; otherwise the typed input stays.
    if (StoreDatedRow(Controls(), iEditMode, kind))
        Close();
}

void TEditNoteForm::CancelButtonClick()
{
    Close();
}

// --- Shared with the treatment dialog ----------------------------------------------------

void FillMemberList(widgets::ComboBox* box)
{
    // When the load fails, the return keeps the items already listed.
    if (CommonForm->LoadStaff() < 0)
        return;
    box->clear();
    for (int i = 0; i < CommonForm->nStaffRecords; ++i)
        box->addItem(CommonForm->StaffName(i));
}

void ShowDatedRowForMode(const TDatedRowDialog& dialog, int mode, widgets::StringGrid* grid, int row,
                         int staffIndex)
{
    // Mode 1 replaces; any other value shows the empty add fields.
    if (mode == 1) {
        dialog.form->SetCaption(dialog.title + " - 変更");
        dialog.dateEdit->SetText(grid->Cells[0][row]);
        dialog.dateEdit->setCursorPosition(0); // the narrow field shows the year first
        dialog.textEdit->SetText(grid->Cells[1][row]);
        // Example: an index of 5 with 4 members listed selects none, as -1 does.
        dialog.memberCB->SetItemIndex(staffIndex < dialog.memberCB->count() ? staffIndex : -1);
        dialog.okButton->SetCaption("置換(&R)");
        return;
    }
    dialog.form->SetCaption(dialog.title + " - 追加");
    dialog.dateEdit->SetText("");
    dialog.textEdit->SetText("");
    dialog.memberCB->SetItemIndex(-1);
    dialog.okButton->SetCaption("追加(&A)");
}

void PickDatedRowDate(const TDatedRowDialog& dialog)
{
    // Writes a date only when the picker returns one; otherwise the field keeps its text.
    if (const auto date = PickDate({*dialog.form, *dialog.dateEdit, 0, 0.25}, dialog.dateEdit->Text())) {
        dialog.dateEdit->SetText(*date);
        dialog.dateEdit->setCursorPosition(0);
    }
}

QString MissingDatedRowFields(const QString& dateCaption, const QString& date, const QString& text,
                              const QString& memberCaption, const QString& member)
{
    // Checks date, text, then member, giving one line for each missing field; the result is empty
    // when all three are filled.
    QStringList lines;
    if (date.isEmpty())
        lines << "[" + dateCaption + "] が指定されていません。";
    if (text.isEmpty())
        lines << "[内容] が指定されていません。";
    if (member.isEmpty())
        lines << "[" + memberCaption + "]が指定されていません。";
    return lines.join("\n");
}

QString ChosenStaffNo(int index)
{
    // Any index outside the loaded list, -1 included, yields the empty member number.
    return index >= 0 && index < CommonForm->nStaffRecords ? CommonForm->tstStaffRec[index].asStaffNo
                                                           : QString();
}
