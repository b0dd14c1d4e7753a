#include "platform/widgets/TypeAhead.h"

#include "platform/widgets/ModalFront.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <memory>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

namespace widgets {

namespace {

using Event = QWindowSystemInterfacePrivate::WindowSystemEvent;
using KeyEvent = QWindowSystemInterfacePrivate::KeyEvent;
using MouseEvent = QWindowSystemInterfacePrivate::MouseEvent;

// The operator's input that waits its turn: the keys and the mouse.
bool Waits(const Event& event)
{
    return event.type == QWindowSystemInterfacePrivate::Key ||
           event.type == QWindowSystemInterfacePrivate::Mouse;
}

std::unique_ptr<Event> Copy(const Event& event)
{
    if (event.type == QWindowSystemInterfacePrivate::Key)
        return std::make_unique<KeyEvent>(static_cast<const KeyEvent&>(event));
    return std::make_unique<MouseEvent>(static_cast<const MouseEvent&>(event));
}

// How deep the program's loops are nested now: the application's own, a modal window's in it...
int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

qsizetype ModalWindows()
{
    return QGuiApplicationPrivate::instance()->modalWindowList.size();
}

// The window that has the keyboard for a key the desktop addressed to `addressed`: a window
// closed since hands it to the window it was opened from, a window a modal one blocks to the
// innermost modal window.
QWindow* KeyboardWindow(QWindow* addressed)
{
    QWindow* window = addressed ? addressed : QGuiApplication::focusWindow();
    while (window && !window->isVisible() && window->transientParent())
        window = window->transientParent();
    QWindow* modal = nullptr;
    if (window && QGuiApplicationPrivate::instance()->isWindowBlocked(window, &modal) && modal)
        window = modal;
    return window;
}

// Sees each event of the desktop as Qt is about to handle it, in the order the desktop sent them,
// and hands it on as the desktop the operators come from would: to the window that has the
// keyboard, one at a time, and none past the one that closed a modal window until the program
// has gone on from that window (to the next box, say, which then gets them). Qt would hand all
// it has read to their windows at once, the window behind a box that has just been answered
// among them.
class TypeAheadHandler : public QWindowSystemEventHandler
{
public:
    bool sendEvent(Event* event) override
    {
        if (Waits(*event) && (holding || !held.empty())) {
            held.push_back(Copy(*event)); // Qt frees its own
            ScheduleRelease();
            return true;
        }
        Handle(*event);
        return true;
    }

private:
    void Handle(Event& event)
    {
        if (event.type == QWindowSystemInterfacePrivate::Key)
            Route(static_cast<KeyEvent&>(event));
        const QPointer<QWindow> blockedClick = BlockedClick(event);
        const qsizetype modalsBefore = ModalWindows();
        QWindowSystemEventHandler::sendEvent(&event);
        if (Waits(event) && ModalWindows() < modalsBefore)
            Hold();
        // Qt drops it: the modal window comes forward instead.
        if (blockedClick)
            ClickedWhileBlocked(blockedClick);
    }

    // The window a mouse press goes to, where a modal window blocks it.
    static QWindow* BlockedClick(const Event& event)
    {
        if (event.type != QWindowSystemInterfacePrivate::Mouse)
            return nullptr;
        const auto& mouse = static_cast<const MouseEvent&>(event);
        QWindow* window = mouse.window;
        return mouse.buttonType == QEvent::MouseButtonPress && window &&
                       QGuiApplicationPrivate::instance()->isWindowBlocked(window)
                   ? window
                   : nullptr;
    }

    // A key goes to the window that has the keyboard, made the active one first where the
    // desktop has not yet said so, so that its first control has the focus.
    static void Route(KeyEvent& key)
    {
        QWindow* window = KeyboardWindow(key.window);
        if (!window || window == key.window)
            return;
        key.window = window;
        if (window != QGuiApplication::focusWindow())
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                window, Qt::ActiveWindowFocusReason);
    }

    // The input that follows waits until the program has gone on from the closed window: until
    // the loop that ran it is over (the program back in a loop outside it), or the program has
    // opened another modal window (whose loop then gets the input). A window shown modally without
    // a loop of its own leaves nothing to wait for: the input goes on after a moment all the same.
    void Hold()
    {
        if (holding)
            return;
        holding = true;
        heldLevel = LoopLevel();
        heldModals = ModalWindows();
        holdEnds.setRemainingTime(1000);
        ScheduleRelease();
    }

    bool GoneOn() const
    {
        return LoopLevel() < heldLevel || ModalWindows() > heldModals || holdEnds.hasExpired();
    }

    // One event a time the program reads its events, so that one that opens a window leaves the
    // rest to that window's loop.
    void ScheduleRelease()
    {
        if (releaseScheduled)
            return;
        releaseScheduled = true;
        if (holding) // looked at again shortly: the loop ends once it has read what it has
            QTimer::singleShot(10, qApp, [this] { Release(); });
        else
            QMetaObject::invokeMethod(
                qApp, [this] { Release(); }, Qt::QueuedConnection);
    }

    void Release()
    {
        releaseScheduled = false;
        if (holding) {
            if (!GoneOn()) {
                ScheduleRelease();
                return;
            }
            holding = false;
        }
        if (held.empty())
            return;
        const std::unique_ptr<Event> event = std::move(held.front());
        held.pop_front();
        if (!held.empty())
            ScheduleRelease();
        Handle(*event);
    }

    std::deque<std::unique_ptr<Event>> held;
    bool holding = false;
    int heldLevel = 0;
    qsizetype heldModals = 0;
    QDeadlineTimer holdEnds;
    bool releaseScheduled = false;
};

} // namespace

void RouteKeysToTheModalWindow()
{
    static TypeAheadHandler handler;
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&handler);
}

} // namespace widgets
