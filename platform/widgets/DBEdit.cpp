/*
 * Binds a line edit to one field of a data source. Each open, close, data, cursor or state signal
 * of the source runs Show again, which copies the field's text into the edit. Each edit the
 * operator types goes through Typed into the field. While Typed writes, the writing flag stops
 * Show, so the source's own signals cannot rewrite the text and caret being typed.
 */
#include "platform/widgets/DBEdit.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/StorableText.h"

namespace widgets {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    KeepStorable(this);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::Typed);
}

void DBEdit::SetDataSource(TDataSource* dataSource)
{
    // Only this edit's connections to the old source are dropped, so a replaced source no longer
    // refreshes it.
    if (source)
        disconnect(source, nullptr, this, nullptr);
    source = dataSource;
    if (source) {
        connect(source, &TDataSource::DataSetOpened, this, &DBEdit::Show);
        connect(source, &TDataSource::DataSetClosed, this, &DBEdit::Show);
        connect(source, &TDataSource::DataChanged, this, &DBEdit::Show);
        connect(source, &TDataSource::CursorMoved, this, &DBEdit::Show);
        connect(source, &TDataSource::StateChanged, this, &DBEdit::Show);
    }
    Show();
}

void DBEdit::setDataField(const QString& name)
{
    field = name;
    Show();
}

void DBEdit::SetColor(TColor value)
{
    color = value;
    SetBackground(this, value);
}

void DBEdit::Show()
{
    if (writing)
        return;
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    QString text;
    // A closed or empty dataset, or a field name it does not have, shows an empty text.
    if (dataSet && dataSet->Active() && dataSet->RecordCount() > 0)
        if (TField* f = dataSet->FindField(field))
            text = f->AsString();
    // The text is set only when it differs, so the caret is not reset on every signal from the
    // source.
    if (text != this->text())
        setText(text);
}

void DBEdit::Typed(const QString& text)
{
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active())
        return;
    writing = true;
    const bool ok = Dispatch([&] {
        if (dataSet->State() == TDataSetState::Browse)
            if (auto* table = qobject_cast<TTable*>(dataSet))
                table->Edit();
        dataSet->FieldByName(field)->SetAsString(text);
    });
    writing = false;
    // A failed write has already been shown in the exception box; the edit then shows the field's
    // stored value again.
    if (!ok)
        Show();
}

} // namespace widgets
