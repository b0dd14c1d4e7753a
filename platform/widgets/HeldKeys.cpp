#include "platform/widgets/HeldKeys.h"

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

// Whether `control` takes a Space as a typed space.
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
    return qobject_cast<const QAbstractSpinBox*>(&control) != nullptr;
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

HeldKeys::HeldKeys(bool askForRealReleases)
{
    // On X11 the server sends a held key's repeats as a release and a press each, which Qt
    // tells from real ones only when both have arrived by the time it reads the release.
    // Asked, it sends presses alone; if it will not, a release is checked against the keys
    // it has down.
    realReleases = !KeysDown() || (askForRealReleases && AskForRealKeyReleases());
}

HeldKeys::Key HeldKeys::KeyOf(const QKeyEvent& event)
{
    return event.nativeScanCode() ? Key(event.nativeScanCode()) : -Key(event.key());
}

HeldKeys::Judgement HeldKeys::Judge(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ApplicationStateChange &&
        static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() ==
            Qt::ApplicationActive) {
        TakeTheKeyboard();
        return Judgement(this, nullptr, false);
    }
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
    const Key key = KeyOf(event);
    // A press comes as its shortcut override, then (when it is no shortcut) as itself.
    if (event.type() == QEvent::KeyPress && overridden && overridden->key == key) {
        const bool taken = overridden->taken;
        overridden.reset();
        return taken;
    }
    bool taken = false;
    QWidget* window = to.window();
    if (const auto held = down.find(key); held == down.end())
        down[key] = window;
    else
        taken = ActsOnce(event, to) || held->second != window;
    if (event.type() == QEvent::ShortcutOverride)
        overridden = Overridden{key, taken};
    else
        overridden.reset();
    return taken;
}

bool HeldKeys::TakeRelease(const QWidget& to, const QKeyEvent& event)
{
    overridden.reset();
    // The keyboard repeating the key, as the platform knows.
    if (event.isAutoRepeat())
        return true;
    const Key key = KeyOf(event);
    if (!realReleases && key > 0 && key < 256)
        if (const auto keys = KeysDown(); keys && (*keys)[size_t(key)])
            return true;
    const auto held = down.find(key);
    if (held == down.end())
        return false;
    const bool elsewhere = held->second != to.window();
    down.erase(held);
    return elsewhere;
}

void HeldKeys::TakeTheKeyboard()
{
    // Keys released while another program had the keyboard are up; keys held when the
    // program got it went down outside every window of the program.
    const auto keys = KeysDown();
    if (!keys)
        return;
    std::erase_if(down, [&](const auto& held) {
        return held.first > 0 && held.first < 256 && !(*keys)[size_t(held.first)];
    });
    for (size_t code = 0; code < keys->size(); ++code)
        if ((*keys)[code])
            down.try_emplace(Key(code), nullptr);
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
