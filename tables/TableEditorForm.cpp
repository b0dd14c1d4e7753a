/*
 * Drives a table-editing window through DBDM->Query1: Add and Edit open the input controls, Set
 * inserts or updates from them and reads the list again, and Cancel returns to browsing. iEditMode
 * carries the state between clicks, with 0 for browsing, 1 for adding and 2 for editing. iEditCode
 * keeps the edited row's Code, because Query1's statement is replaced before the update runs.
 */
#include "tables/TableEditorForm.h"

#include "core/data/DMDB.h"
#include "platform/db/Refusals.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "tables/TableEditing.h"

#include <QPushButton>

namespace tables {

void TableEditorForm::ConnectHandlers(QPushButton* add, QPushButton* edit, QPushButton* del, QPushButton* set,
                                      QPushButton* cancel)
{
    using widgets::Connect;
    Connect(this, &Form::OnShow, this, &TableEditorForm::FormShow);
    Connect(add, &QPushButton::clicked, this, &TableEditorForm::AddButtonClick);
    Connect(edit, &QPushButton::clicked, this, &TableEditorForm::EditButtonClick);
    Connect(del, &QPushButton::clicked, this, &TableEditorForm::DeleteButtonClick);
    Connect(set, &QPushButton::clicked, this, &TableEditorForm::SetButtonClick);
    Connect(cancel, &QPushButton::clicked, this, &TableEditorForm::CancelButtonClick);
}

bool TableEditorForm::CanEdit() const
{
    return HasRows(DBDM->Query1);
}

void TableEditorForm::EnableInput(bool on)
{
    const std::vector<QWidget*> input = InputControls();
    // Clearing runs on both enabling and disabling, so the inputs never carry a previous entry
    // into a new one.
    EnableControls(input, on);
    ClearEdits(input);
}

void TableEditorForm::AddButtonClick()
{
    iEditMode = 1;
    StartAdding();
    EnableInput(true);
    FirstInput()->setFocus();
}

void TableEditorForm::EditButtonClick()
{
    if (!CanEdit())
        return;
    TQuery* query = DBDM->Query1;
    iEditMode = 2;
    // Read while Query1 still points at the listed row; SetStatement later replaces its statement.
    iEditCode = query->FieldByName("Code")->AsInteger();
    EnableInput(true);
    // Filled after EnableInput, whose clearing would otherwise wipe the values.
    FillInput(query);
    FirstInput()->setFocus();
}

void TableEditorForm::SetButtonClick()
{
    if (iEditMode == 1)
        InsertRecord();
    else if (iEditMode == 2)
        UpdateRecord();
    // The mode resets and the list is read again even when CanWrite refused, so Set always ends in
    // browsing.
    iEditMode = 0;
    EnableInput(false);
    ReadList();
    ListGrid()->setFocus();
}

void TableEditorForm::InsertRecord()
{
    if (!CanWrite())
        return;
    SetStatement(DBDM->Query1, InsertLines());
    ExecuteWithInput();
}

void TableEditorForm::UpdateRecord()
{
    if (!CanWrite())
        return;
    SetStatement(DBDM->Query1, UpdateLines());
    DBDM->Query1->ParamByName("Code")->SetAsInteger(iEditCode);
    ExecuteWithInput();
    // Deliberately said: the row Edit was pressed on, deleted by another program since, took
    // nothing, and the list read again no longer shows it.
    if (DBDM->Query1->RowsAffected() == 0)
        widgets::ShowError(DeletedRecordRefusal());
}

void TableEditorForm::ExecuteWithInput()
{
    SetParameters();
    DBDM->Query1->ExecSQL();
}

void TableEditorForm::CancelButtonClick()
{
    Browse();
}

void TableEditorForm::Browse()
{
    iEditMode = 0;
    EnableInput(false);
    ListGrid()->setFocus();
}

void TableEditorForm::DeleteCurrentRow(const QStringList& deleteLines, bool browse)
{
    TQuery* query = DBDM->Query1;
    if (!HasRows(query))
        return;
    // The Code is taken from Query1's current row as the argument, before RunWithCode runs the
    // delete on the same query.
    RunWithCode(query, deleteLines, query->FieldByName("Code")->AsInteger());
    ReadList();
    // With browse false, the edit mode and inputs are left as they were.
    if (browse) {
        iEditMode = 0;
        EnableInput(false);
    }
    ListGrid()->setFocus();
}

} // namespace tables
