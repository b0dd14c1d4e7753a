#include "platform/widgets/Opener.h"

#include "platform/widgets/MainWindow.h"

#include <QApplication>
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
    if (QWidget* main = MainWindow(); main && main->isVisible())
        return main;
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

QWidget* WidgetOfWindow(const QWindow* window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

void TrackOpeners()
{
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focused) {
        // A menu's or a list's popup opens nothing.
        if (focused && focused->type() != Qt::Popup)
            if (QWidget* window = WidgetOfWindow(focused))
                Remember(window);
    });
}

} // namespace widgets
