/*
 * Validates a line edit's text by dropping NUL characters and unpaired UTF-16 surrogates, whatever
 * their source. The first scan returns at once when every character is storable. Otherwise the
 * cursor moves back one place for each character dropped before it.
 */
#include "platform/widgets/StorableText.h"

#include <QLineEdit>

namespace widgets {

namespace {

// Whether the character at `i` of `text` can be stored as it is.
bool Storable(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isNull())
        return false;
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i > 0 && text[i - 1].isHighSurrogate();
    return true;
}

} // namespace

void KeepStorable(QLineEdit* edit)
{
    edit->setValidator(new StorableTextValidator(edit));
}

QValidator::State StorableTextValidator::validate(QString& input, int& pos) const
{
    qsizetype first = 0;
    while (first < input.size() && Storable(input, first))
        ++first;
    if (first == input.size())
        return Acceptable;
    QString kept = input.left(first);
    // Example: "a", NUL, "b" with pos 3: the NUL at index 1 lies before pos, so the text becomes
    // "ab" and pos 2.
    int keptPos = pos;
    for (qsizetype i = first; i < input.size(); ++i) {
        if (Storable(input, i))
            kept += input[i];
        else if (i < pos)
            --keptPos;
    }
    input = kept;
    pos = keptPos;
    return Acceptable;
}

} // namespace widgets
