#include "platform/widgets/KeyboardBack.h"

#include "platform/widgets/Opener.h"
#include "platform/widgets/X11Connection.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace widgets {

namespace {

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
        const QPointer<QWidget> opener = WidgetOfWindow(parent);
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

void GiveTheKeyboardBackOnClosing()
{
    qApp->installEventFilter(new KeyboardBack(qApp));
}

} // namespace widgets
