/*
 * Runs each typed character through the KeyPress signal and holds typing, input-method commits and
 * pastes to MaxLength. Room, the number of characters that still fit once the selection is
 * replaced, sets that limit. keyPressEvent handles one key at a time. inputMethodEvent passes each
 * committed character through the same filter before Qt inserts it. A right-click goes to the
 * popup menu when that menu takes it.
 */
#include "platform/widgets/Edit.h"

#include "platform/widgets/KeyCodes.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/StorableText.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

namespace widgets {

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    KeepStorable(this);
    connect(this, &QLineEdit::textChanged, this, &Edit::Change);
}

void Edit::SetColor(TColor value)
{
    color = value;
    SetBackground(this, value);
}

int Edit::Room() const
{
    // With no limit the room is INT_MAX. For example, a limit of 10 with 8 characters of text, 3
    // of them selected, gives 10 - 8 + 3 = 5.
    if (maxLen <= 0)
        return INT_MAX;
    return maxLen - int(text().size()) + int(selectedText().size());
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = KeyChar(*event);
    if (!typed.isNull()) {
        QChar key = typed;
        emit KeyPress(key);
        if (key.isNull()) {
            event->accept();
            return;
        }
        // Only printable characters and those at or above 0x80 count against the room; other keys
        // keep Qt's handling.
        if (key.isPrint() || key.unicode() >= 0x80) {
            if (Room() < 1 || isReadOnly()) {
                event->accept();
                return;
            }
            // When the handler changed the character, its own character is inserted in place of
            // the typed one.
            if (key != typed) {
                insert(QString(key));
                event->accept();
                return;
            }
        }
    }
    // With no limit, Qt's own paste runs; with a limit, the clipboard text is cut to the room.
    if (event->matches(QKeySequence::Paste) && !isReadOnly() && maxLen > 0) {
        insert(QApplication::clipboard()->text().left(qMax(0, Room())));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty())
        return QLineEdit::inputMethodEvent(event);
    const QString passed = Filtered(event->commitString()).left(qMax(0, Room()));
    // The preedit text and its attributes pass through unchanged; only the committed text is
    // filtered and cut.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

QString Edit::Filtered(const QString& typed)
{
    QString passed;
    for (QChar c : typed) {
        emit KeyPress(c);
        if (!c.isNull())
            passed += c;
    }
    return passed;
}

void Edit::contextMenuEvent(QContextMenuEvent* event)
{
    if (!ContextPopupOf(this, popupMenu, event))
        QLineEdit::contextMenuEvent(event);
}

} // namespace widgets
