#include "platform/widgets/WindowPlacement.h"

#include "platform/widgets/MainWindow.h"
#include "platform/widgets/Position.h"
#include "platform/widgets/WindowFrame.h"
#include "platform/widgets/WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace widgets {

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), window(window) {}

void WindowPlacement::Prepare()
{
    desktopSized = false; // the last showing's desktop is not this one's
    RememberDesign();
    ExpectFrame();
}

void WindowPlacement::RememberDesign()
{
    if (designedSize.isEmpty())
        designedSize = Size();
}

QSize WindowPlacement::DesignedSize() const
{
    return designedSize.isEmpty() ? Size() : designedSize;
}

QSize WindowPlacement::Size() const
{
    return window->size();
}

void WindowPlacement::ExpectFrame()
{
    // The window's own frame once the window manager has put one around it (known still
    // after a hiding); before, the frame the window manager says this window will have.
    // Another window's frame would not do: windows of other kinds have other frames.
    if (Frame().isNull() && !expectedFrame)
        expectedFrame = ExpectedFrame(window).value_or(QMargins());
}

QMargins WindowPlacement::Frame() const
{
    if (const QMargins own = Own(); !own.isNull())
        return own;
    return expectedFrame.value_or(QMargins());
}

QMargins WindowPlacement::Own() const
{
    // The platform window's, not the widget's: Qt brings the widget's up to date only when
    // the window next moves or resizes. The last one while the window is hidden.
    if (const QWindow* handle = window->windowHandle(); handle && window->isVisible())
        if (const QMargins own = handle->frameMargins(); !own.isNull())
            return own;
    return ownFrame;
}

void WindowPlacement::NoteOwnFrame()
{
    ownFrame = Own();
}

void WindowPlacement::PlaceFor(QWidget* owner, Position position)
{
    centredOn.reset();
    if (placedByCaller)
        return;
    ExpectFrame();
    QWidget* mainForm = MainWindow() != window ? MainWindow() : nullptr;
    QRect area;
    switch (position) {
    case Position::Designed:
        MoveFrameTo(FramePos()); // keeps the designed place (and tells Qt not to centre it)
        return;
    case Position::DesktopCenter:
        if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        break;
    case Position::OwnerCenter:
        if (owner && owner != window)
            area = OuterRect(owner);
        else if (mainForm)
            area = OuterRect(mainForm);
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        break;
    case Position::MainFormCenter:
        if (mainForm)
            area = OuterRect(mainForm);
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        break;
    }
    if (area.isNull()) {
        MoveFrameTo(FramePos());
        return;
    }
    CentreOn(area);
}

void WindowPlacement::CentreOn(const QRect& area)
{
    centredOn = area;
    const QSize outer = Size().grownBy(Frame());
    MoveFrameTo({area.left() + (area.width() - outer.width()) / 2,
                 area.top() + (area.height() - outer.height()) / 2});
}

QRect WindowPlacement::ScreenArea() const
{
    QScreen* screen = QGuiApplication::screenAt(Outer().center());
    if (!screen)
        screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize WindowPlacement::LargestSize() const
{
    const QRect area = ScreenArea();
    if (area.isEmpty())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A stored size can be anything; the designed one is what the layout needs at least.
    return area.size().shrunkBy(Frame()).expandedTo(DesignedSize());
}

void WindowPlacement::KeepOnScreen()
{
    ExpectFrame();
    const QRect area = ScreenArea();
    if (area.isEmpty())
        return;
    const QSize fitted = Size().boundedTo(LargestSize());
    if (fitted != Size()) {
        NoteFit(SizeToKeep(), fitted);
        setSize = fitted;
        window->resize(fitted);
    }
    const QSize outer = fitted.grownBy(Frame());
    // The top left corner last, so that a window larger than the area keeps its title bar on it.
    const QPoint at = FramePos();
    const int left = std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height()));
    if (QPoint(left, top) != at)
        MoveFrameTo({left, top});
    // Checked again once the window manager has framed the window.
    if (Own().isNull())
        unframedPlace = QPoint(left, top);
    else
        unframedPlace.reset();
}

void WindowPlacement::MoveFrameTo(QPoint place)
{
    // The inner window is placed where the frame will leave it, framed or not yet; placing
    // it also tells Qt not to centre it.
    ExpectFrame();
    const QMargins frame = Frame();
    placedWith = frame;
    window->setGeometry(QRect(place + QPoint(frame.left(), frame.top()), Size()));
}

QPoint WindowPlacement::FramePos() const
{
    // Until it is first placed, the window is where its design put its frame.
    if (!placedWith)
        return window->geometry().topLeft();
    const QMargins frame = Frame();
    return window->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

void WindowPlacement::SetPlace(QPoint place)
{
    MoveFrameTo(place);
    placedByCaller = true;
}

// A size that cannot fit never reaches the window manager: it would place the window by it.
void WindowPlacement::SetSize(QSize asked)
{
    RememberDesign();
    ExpectFrame();
    const QSize fitted = asked.boundedTo(LargestSize());
    NoteFit(asked, fitted);
    setSize = fitted;
    window->resize(fitted);
    if (window->isVisible())
        KeepOnScreen();
}

void WindowPlacement::NoteFit(QSize asked, QSize fitted)
{
    if (asked == fitted)
        fit.reset();
    else
        fit = Fit{asked, fitted};
}

QSize WindowPlacement::SizeToKeep() const
{
    if (desktopSized)
        return keptAtShowing;
    // A size other than the fitted one is someone else's.
    return fit && Size() == fit->fitted ? fit->asked : Size();
}

void WindowPlacement::AwaitDesktopSize()
{
    desktopSized = false;
    keptAtShowing = SizeToKeep();
    setSize = Size();
    settled = false;
    // The operator's first key or click in the window; on Wayland it is what settles it.
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(this);
}

void WindowPlacement::NoteSize()
{
    // A tiling layout sizes a window as it maps it, and a title bar the program draws itself
    // takes its room then: before the operator can have touched it.
    if (!settled && window->isVisible() && Size() != setSize)
        desktopSized = true;
}

void WindowPlacement::Event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize)
        NoteSize();
    else if (type == QEvent::Paint && !settled && DesktopSizesBeforeTheFirstFrame() &&
             window->windowHandle() && window->windowHandle()->isExposed())
        settled = true; // painted before, the window was not on the screen yet
    // Once the window manager has framed the window (it is then painted or activated, not
    // always moved), the frame it has is checked against the one it was placed for.
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint ||
        type == QEvent::WindowActivate || type == FrameChangedEvent()) {
        NoteOwnFrame();
        CheckFrame();
    }
    // A maximised size is the operator's, even where it is the one the program fitted; but where
    // only the operator's first use settles a window, a window maximised before it was maximised
    // by the desktop (sway tiles an X11 window so, through its XWayland).
    else if (type == QEvent::WindowStateChange &&
             (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
             (settled || DesktopSizesBeforeTheFirstFrame())) {
        fit.reset();
        desktopSized = false;
        settled = true;
    }
}

void WindowPlacement::CheckFrame()
{
    if ((!unframedPlace && frameTold) || !window->isVisible() || ownFrame.isNull())
        return;
    if (!frameTold) {
        FrameGiven(window, ownFrame);
        frameTold = true;
    }
    if (!unframedPlace)
        return;
    if (ownFrame != placedWith.value_or(QMargins()) || FramePos() != *unframedPlace)
        QMetaObject::invokeMethod(this, &WindowPlacement::Reassert, Qt::QueuedConnection);
    else
        unframedPlace.reset();
}

void WindowPlacement::Reassert()
{
    // The window manager framed the window otherwise than it said, or placed it elsewhere:
    // the place set is taken again for the frame it has, and kept on the screen. The size
    // it was shown at stands, as do the sizes given it since.
    if (!window->isVisible() || !unframedPlace)
        return;
    const QPoint place = *unframedPlace;
    unframedPlace.reset();
    // Centred with the frame it has, as it would have been had the frame been known.
    if (centredOn)
        CentreOn(*centredOn);
    else
        MoveFrameTo(place);
    KeepOnScreen();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == window->windowHandle() && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
        settled = true;
        watched->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

QRect OuterRect(const QWidget* window)
{
    // As the window knows its frame, not as Qt's widget may still have it.
    if (const auto* placement = window->findChild<WindowPlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return placement->Outer();
    if (const QWindow* handle = window->windowHandle(); handle && window->isVisible())
        return handle->frameGeometry();
    return window->frameGeometry();
}

} // namespace widgets
