#include "platform/widgets/Opener.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/WindowSystem.h"
#include "platform/widgets/X11Connection.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace widgets {

namespace {

// The program's windows that had the keyboard, the latest first.
std::vector<QPointer<QWidget>>& HadTheKeyboard()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void Remember(QWidget* window)
{
    auto& windows = HadTheKeyboard();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const QPointer<QWidget>& w) { return !w || w == window; }),
                  windows.end());
    windows.insert(windows.begin(), window);
}

QWidget* WidgetOf(QWindow* window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

} // namespace

QWidget* OpenerWindow()
{
    // Only the innermost modal window takes input, so whatever opens a window now runs in it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Qt may still name a window that has just closed.
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    // None has the keyboard: another program has it, or the desktop has not yet given it back
    // after a window closed.
    for (const QPointer<QWidget>& window : HadTheKeyboard())
        if (window && window->isVisible())
            return window;
    Application* app = Application::Instance();
    if (app && app->MainForm() && app->MainForm()->isVisible())
        return app->MainForm();
    return nullptr;
}

void TieToOpener(QWidget* dialog, QWidget* opener)
{
    dialog->winId(); // the platform window, which carries the tie from its showing on
    QWindow* handle = dialog->windowHandle();
    if (!handle)
        return;
    QWindow* parent = opener ? opener->window()->windowHandle() : nullptr;
    handle->setTransientParent(parent != handle ? parent : nullptr);
}

namespace {

// The keyboard went to `focused`: back to the innermost modal window, where that blocks it.
// Checked once the desktop's events are in, since a window closing hands the keyboard on
// before Qt counts it closed.
void HandBack(const QPointer<QWindow>& focused)
{
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* modalWindow = modal ? modal->windowHandle() : nullptr;
    if (!focused || focused != QGuiApplication::focusWindow() || !modalWindow || !modal->isVisible() ||
        focused == modalWindow || modalWindow->isAncestorOf(focused, QWindow::IncludeTransients))
        return;
    // A Wayland compositor raises no window for the program, and may keep the keyboard where
    // the operator clicked: one of the program's own windows is shown anew, which puts it in
    // front with the keyboard. (Qt's boxes end when hidden, so they are only asked to the front.)
    auto* form = qobject_cast<Form*>(modal);
    if (form && !WindowsPlaceable()) {
        form->setUpdatesEnabled(false);
        form->hide();
        form->show();
        form->setUpdatesEnabled(true);
    }
    modal->raise();
    modal->activateWindow();
}

// A dialog that closes with the keyboard gives it to its opener. Qt hands it on only from a
// window a modal one blocks, which a dialog of its opener is not; with no window manager to
// hand it on, the program would be left without it.
class KeyboardBack : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWindow* handle = widget->isWindow() ? widget->windowHandle() : nullptr;
        QWindow* parent = handle ? handle->transientParent() : nullptr;
        if (!parent || QGuiApplication::focusWindow() != handle)
            return false;
        const QPointer<QWidget> opener = WidgetOf(parent);
        // At once, before the program goes on from the dialog: keys the operator presses while it
        // is busy then (waiting for the database, say) go to its window, and wait there, where no
        // window manager hands the keyboard on (the server would give them to no window at all).
        if (opener && opener->isVisible()) {
            opener->activateWindow();
            FlushX11Requests();
        }
        // And again once the desktop's events are in, where it gave the keyboard to no window.
        QMetaObject::invokeMethod(
            qApp,
            [opener] {
                const QWindow* focused = QGuiApplication::focusWindow();
                if (opener && opener->isVisible() && (!focused || !focused->isVisible()))
                    opener->activateWindow();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void KeepModalWindowsInFront()
{
    qApp->installEventFilter(new KeyboardBack(qApp));
    // Qt's X11 platform hands the keyboard back itself, before the program sees it moved.
    const bool handsBackItself = QGuiApplication::platformName() == QLatin1String("xcb");
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [handsBackItself](QWindow* focused) {
        if (!focused || (focused->flags() & Qt::Popup) == Qt::Popup)
            return;
        if (QWidget* window = WidgetOf(focused))
            Remember(window);
        if (!handsBackItself)
            QMetaObject::invokeMethod(
                qApp, [window = QPointer<QWindow>(focused)] { HandBack(window); }, Qt::QueuedConnection);
    });
}

} // namespace widgets
