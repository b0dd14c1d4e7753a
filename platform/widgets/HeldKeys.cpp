#include "platform/widgets/HeldKeys.h"

#include "platform/widgets/StringGrid.h"
#include "platform/widgets/X11Keyboard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace widgets {

namespace {

// Whether `control` takes a Space as it takes a letter.
bool TypesSpaces(const QWidget& control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<const QTextEdit*>(&control))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(&control))
        return !edit->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->isEditable();
    // A grid hands Space to its window's key handler as it hands a letter: the chart
    // editor's blanks a tooth with it, as with ".".
    return qobject_cast<const QAbstractSpinBox*>(&control) != nullptr ||
           qobject_cast<const StringGrid*>(&control) != nullptr;
}

// Whether the key presses a button, answers a box or closes a window, rather than typing
// or moving.
bool ActsOnce(const QKeyEvent& event, const QWidget& to)
{
    // AltGr, read as Ctrl+Alt or as a group switch, types.
    const Qt::KeyboardModifiers mods = event.modifiers();
    if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
        return true;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Space:
        return !TypesSpaces(to);
    default:
        return false;
    }
}

bool IsKeyEvent(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

} // namespace

HeldKeys::HeldKeys() : x11(X11Keyboard::Follow(stream)) {}

HeldKeys::~HeldKeys() = default;

HeldKeys::Key HeldKeys::KeyOf(const QKeyEvent& event)
{
    return event.nativeScanCode() ? Key(event.nativeScanCode()) : -Key(event.key());
}

HeldKeys::Judgement HeldKeys::Judge(QObject* receiver, QEvent* event)
{
    if (!IsKeyEvent(event))
        return Judgement(this, nullptr, false);
    // A key event reaches a window of the program first, which hands it to its control: the
    // control's is the one judged. A control handing it on to another is not judged again.
    auto* to = qobject_cast<QWidget*>(receiver);
    if (!to || std::find(delivering.begin(), delivering.end(), event) != delivering.end())
        return Judgement(this, nullptr, false);
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool taken = event->type() == QEvent::KeyRelease ? TakeRelease(*to, key) : TakePress(*to, key);
    if (taken)
        event->accept(); // taken at the shortcut override, the key is no shortcut either
    return Judgement(this, taken ? nullptr : event, taken);
}

bool HeldKeys::TakePress(const QWidget& to, const QKeyEvent& event)
{
    QWidget* window = to.window();
    if (const std::optional<KeyStream::Said> said = stream.Of(event)) {
        KeyStream::Stroke& stroke = *said->stroke;
        if (!said->repeat) {
            if (!stroke.placed)
                stroke = {window, true};
            return false;
        }
        // A stroke whose press went nowhere, or outside, has no window.
        return ActsOnce(event, to) || stroke.window != window;
    }
    const Key key = KeyOf(event);
    // Where the stream has no word on a press of a key it has down, the press is no press of
    // its own, whatever Qt marks: Qt on X11 marks no repeat once the server tells them apart.
    const bool down = event.nativeScanCode() && stream.IsDown(event.nativeScanCode());
    if (!event.isAutoRepeat() && !down) {
        marked[key] = window;
        return false;
    }
    const auto went = marked.find(key);
    return ActsOnce(event, to) || went == marked.end() || went->second != window;
}

bool HeldKeys::TakeRelease(const QWidget& to, const QKeyEvent& event)
{
    if (const std::optional<KeyStream::Said> said = stream.Of(event))
        return said->repeat || (said->stroke && said->stroke->window != to.window());
    if (event.isAutoRepeat())
        return true;
    const Key key = KeyOf(event);
    const auto went = marked.find(key);
    if (went == marked.end())
        return false;
    const bool elsewhere = went->second != to.window();
    marked.erase(went);
    return elsewhere;
}

HeldKeys::Judgement::Judgement(HeldKeys* keys, const QEvent* delivering, bool taken)
    : keys(keys), delivering(delivering), taken(taken)
{
    if (delivering)
        keys->delivering.push_back(delivering);
}

HeldKeys::Judgement::~Judgement()
{
    if (delivering)
        keys->delivering.pop_back();
}

} // namespace widgets
