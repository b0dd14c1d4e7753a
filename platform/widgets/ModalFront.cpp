#include "platform/widgets/ModalFront.h"

#include "platform/widgets/SwayIpc.h"
#include "platform/widgets/WindowSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace widgets {

namespace {

// The innermost modal window to the front with the keyboard, where `blocked`, a window it
// blocks, has the keyboard or was clicked.
void BringForwardOver(QWindow* blocked)
{
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* modalWindow = modal ? modal->windowHandle() : nullptr;
    if (!blocked || !modalWindow || !modal->isVisible() || blocked == modalWindow ||
        modalWindow->isAncestorOf(blocked, QWindow::IncludeTransients))
        return;
    modal->raise();
    modal->activateWindow();
    if (OnSway())
        SwayFocus(*modalWindow);
}

} // namespace

void KeepModalWindowsInFront()
{
    // Qt's X11 platform hands the keyboard back itself, before the program sees it moved.
    if (QtHandsTheKeyboardToModalWindows())
        return;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focused) {
        if (!focused || focused->type() == Qt::Popup)
            return;
        // Once the desktop's events are in: a window closing hands the keyboard on before Qt
        // counts it closed.
        QMetaObject::invokeMethod(
            qApp,
            [focused = QPointer<QWindow>(focused)] {
                if (focused && focused == QGuiApplication::focusWindow())
                    BringForwardOver(focused);
            },
            Qt::QueuedConnection);
    });
}

void ClickedWhileBlocked(QWindow* window)
{
    BringForwardOver(window);
}

} // namespace widgets
