/*
 * Keeps a combo box's index in step with its text. When the box is made editable, each new line
 * edit is hooked once for typing. Both typing and SetText run TextTyped, which sets the index to
 * the exact, case-sensitive match, or -1, with the box's signals blocked and the caret kept where
 * it was. Change is raised when the operator picks an item and on each edit the operator types.
 */
#include "platform/widgets/ComboBox.h"

#include "platform/widgets/StorableText.h"

#include <QLineEdit>

namespace widgets {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // With NoInsert, pressing Return in the editable text adds no item, so the list holds only the
    // program's items.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, &ComboBox::Change);
}

void ComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    Editable();
}

void ComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index);
    if (index < 0 && lineEdit())
        lineEdit()->clear();
}

void ComboBox::SetText(const QString& text)
{
    if (!isEditable()) {
        setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    setEditText(text);
    TextTyped(text);
}

// Makes the index follow the text without touching the text or the cursor.
void ComboBox::TextTyped(const QString& text)
{
    const int match = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match == currentIndex())
        return;
    QLineEdit* edit = lineEdit();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker block(this);
    setCurrentIndex(match);
    // Moving the index can rewrite the edit's text. When it did, the typed text is put back, and
    // the caret after it.
    if (edit->text() != text) {
        edit->setText(text);
    }
    edit->setCursorPosition(cursor);
}

void ComboBox::Editable()
{
    QLineEdit* edit = lineEdit();
    // A repeat call for the same line edit does nothing, so its typing is never connected twice.
    if (!edit || edit == watchedEdit)
        return;
    watchedEdit = edit;
    KeepStorable(edit);
    setCompleter(nullptr); // no completion: the text stays as typed
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        TextTyped(text);
        emit Change();
    });
}

} // namespace widgets
