#pragma once
// What a text field keeps of the text it is given, however it came (typed, committed by an input
// method, pasted, dropped or set by the program): every character but those the data store cannot
// keep as they are. A NUL ends a text for the engine's searches, so that a name stored with one is
// not found by the text after it; half of a UTF-16 pair has no UTF-8 form, so that the text stored
// would differ from the one the window holds, and a later replace would find its row changed.
// Tabs and line breaks stay: they are stored and found as they are.
#include <QString>
#include <QValidator>

class QLineEdit;

namespace widgets {

// Keeps `edit`'s text storable after every change, by a validator the edit owns.
void KeepStorable(QLineEdit* edit);

class StorableTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Always acceptable: what cannot be stored is dropped, the cursor kept after what it followed.
    State validate(QString& input, int& pos) const override;
};

} // namespace widgets
