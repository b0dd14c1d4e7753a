#include "platform/widgets/Form.h"

#include "platform/widgets/Accelerators.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Opener.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace widgets {

Form::Form(QWidget* parent) : QDialog(parent)
{
    placement = new WindowPlacement(this);
    setFont(QApplication::font());
    InstallAcceleratorKeys();
    connect(qApp, &QApplication::focusChanged, this, &Form::FocusChanged);
}

Form::~Form()
{
    // The focus leaves a window while it is being taken down, when it is a Form no more.
    if (qApp)
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

int Form::ShowModal()
{
    return CurrentInteraction().ShowModal(*this);
}

void Form::BeginModal()
{
    modalResult = mrNone;
    opener = OpenerWindow();
    if (opener == this)
        opener = nullptr;
    // The control that had the focus at the last showing is forgotten.
    if (QWidget* remembered = focusWidget())
        remembered->clearFocus();
    inModal = true;
    TieToOpener(this, opener);
    setWindowModality(Qt::ApplicationModal);
    Prepare(opener);
    show();
    // Shown again, a window keeps its place in the stack where no window manager raises it,
    // which may be under its opener.
    raise();
    QApplication::setActiveWindow(this);
    // The show handler runs on the visible window, so its focus and selection hold;
    // a size it gives is centred anew.
    const QSize before = size();
    emit OnShow();
    if (size() != before)
        placement->PlaceFor(opener, Position);
    placement->KeepOnScreen();
    placement->AwaitDesktopSize();
}

void Form::Prepare(QWidget* owner)
{
    placement->Prepare();
    emit BeforeShow();
    placement->PlaceFor(owner, Position);
    placement->KeepOnScreen();
}

QSize Form::DesignedSize() const
{
    return placement->DesignedSize();
}

void Form::EndModal()
{
    emit OnClose();
    inModal = false;
    hide();
    setWindowModality(Qt::NonModal);
    TieToOpener(this, nullptr);
    placement->Ended();
    if (opener && opener->isVisible())
        QApplication::setActiveWindow(opener);
    opener = nullptr;
}

void Form::Show()
{
    const bool wasVisible = isVisible();
    if (!wasVisible)
        Prepare(QApplication::activeWindow());
    show();
    raise();
    QApplication::setActiveWindow(this);
    if (!wasVisible) {
        emit OnShow();
        placement->KeepOnScreen();
        placement->AwaitDesktopSize();
    }
    placement->Ended();
}

void Form::Close()
{
    if (inModal) {
        SetModalResult(mrCancel);
        return;
    }
    emit OnClose();
    hide();
    Application* app = Application::Instance();
    if (app && app->MainForm() == this)
        app->Terminate();
}

void Form::SetModalResult(int result)
{
    modalResult = result;
    if (inModal && result != mrNone)
        emit ModalEnded();
}

int Form::Left() const
{
    return placement->FramePos().x();
}
int Form::Top() const
{
    return placement->FramePos().y();
}
int Form::Width() const
{
    return width();
}
int Form::Height() const
{
    return height();
}
void Form::SetLeft(int value)
{
    placement->SetPlace({value, Top()});
}
void Form::SetTop(int value)
{
    placement->SetPlace({Left(), value});
}
void Form::SetWidth(int value)
{
    placement->SetSize({value, SizeToKeep().height()});
}
void Form::SetHeight(int value)
{
    placement->SetSize({SizeToKeep().width(), value});
}

QSize Form::SizeToKeep() const
{
    return placement->SizeToKeep();
}

Button* Form::DefaultButton() const
{
    for (Button* b : findChildren<Button*>())
        if (b->Default())
            return b;
    return nullptr;
}

Button* Form::FindCancelButton() const
{
    for (Button* b : findChildren<Button*>())
        if (b->Cancel())
            return b;
    return nullptr;
}

static bool Reacts(const QWidget* button)
{
    return button && button->isVisible() && button->isEnabled();
}

bool Form::PressEnter()
{
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); Reacts(focused)) {
        focused->click();
        return true;
    }
    if (Button* b = DefaultButton(); Reacts(b)) {
        b->click();
        return true;
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            if (Button* b = FindCancelButton(); Reacts(b)) {
                b->click();
                return;
            }
            event->accept(); // Esc never ends a window by itself
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressEnter();
            event->accept();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    // The title bar's close box: the cancel button's handler does not run.
    event->ignore();
    Close();
}

bool Form::event(QEvent* event)
{
    if (placement) // none while it is being made
        placement->Event(event);
    return QDialog::event(event);
}

void Form::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The window's own background only: a label or picture on it takes its double clicks.
    if (!childAt(event->position().toPoint()))
        emit OnDblClick();
    QDialog::mouseDoubleClickEvent(event);
}

void Form::FocusChanged(QWidget* old, QWidget* now)
{
    if (!old || !now || old->window() != this || now->window() != this)
        return;
    // Every control that held the focus and does not hold it now: the inner first.
    for (QWidget* w = old; w && w != this; w = w->parentWidget()) {
        if (w == now || w->isAncestorOf(now))
            break;
        if (w->metaObject()->indexOfSignal("Exit()") >= 0)
            QMetaObject::invokeMethod(w, "Exit", Qt::DirectConnection);
    }
}

void MovePointerTo(const QWidget* control)
{
    CurrentInteraction().MovePointer(
        control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2)));
}

} // namespace widgets
