#pragma once
// A window of the program. Modal showing: ShowModal runs the show handler (OnShow)
// at every showing and ends once a modal result is set (Close(), a button carrying a
// modal result, Esc through the cancel button, the title bar); the close handler
// (OnClose) runs at every end, however the showing ended. Before every showing BeforeShow
// gives the window its size, and the window is placed and brought onto its screen with the
// frame the window manager will give it, so the window manager sees it at that size and
// place from the first. Left/Top set before ShowModal win over the Position rule. At every
// showing and at every size the program sets while it is shown, the window is brought onto
// the available area of its screen: a place off the area moves onto it, a size larger than
// the area shrinks to it (never below the window's designed size, which then keeps its top
// left corner on the area). Sizes and places the operator or the window manager gives a
// shown window stand. Enter clicks the focused button, else the
// default button; Esc clicks the cancel button; each only while that button is
// visible and enabled (a held key presses once: the application's key rule, HeldKeys, keeps
// its repeats from every window). The title-bar close box only ends the showing.
// A control's Exit() signal fires when the focus moves from it to another control of
// the same window, never when another window takes the focus.
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Position.h"

#include <QDialog>
#include <QPointer>

namespace widgets {

class Button;
class WindowPlacement;

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    widgets::Position Position = Position::Designed;

    int ShowModal();
    void Show(); // modeless
    void Close();

    int ModalResult() const { return modalResult; }
    void SetModalResult(int result);

    // Left/Top: where the window's outer frame begins on the screen. Width/Height: the
    // window's inner size, without the frame a window manager adds. Both read what was
    // set, framed or not: a window manager frames a window only some time after it is
    // shown, so a size read at the showing and one read at the closing compare.
    // DesignedSize: the size before the program first set one or first showed the window.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    QSize DesignedSize() const;
    // The size to keep for the next showing: the one the program last asked for, where the
    // window shows it fitted to its screen and neither the operator nor the window manager
    // has given the window another size (a drag, a maximise) since; else the window's size.
    // A showing at which the desktop gave the window a size of its own before the window
    // settled (a tiling layout's tile, the room a title bar the program draws itself takes)
    // keeps the size the program showed it at: the desktop's size is not the operator's. A
    // window settles once it is on the screen; on Wayland, once the operator first uses it.
    QSize SizeToKeep() const;
    // Where the window stands and at what size, with its frame.
    const WindowPlacement& Placement() const { return *placement; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    Button* DefaultButton() const;
    // Not "CancelButton": most windows have a control of that name.
    Button* FindCancelButton() const;
    // Enter's action: the focused button, else the default button; false when none reacts.
    bool PressEnter();

    // The steps of a modal showing, for the Interaction implementations: BeginModal
    // runs the show handler, places and shows the window; EndModal runs the close
    // handler, hides the window and gives the activation back to its opener.
    void BeginModal();
    void EndModal();
    bool InModal() const { return inModal; }

signals:
    // Before every showing, while the window is hidden: what sets the size it shows at.
    void BeforeShow();
    void OnShow();
    void OnClose();
    void OnDblClick();
    void ModalEnded(); // a modal result was set during a modal showing

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Prepare(QWidget* owner);
    void FocusChanged(QWidget* old, QWidget* now);

    int modalResult = mrNone;
    bool inModal = false;
    WindowPlacement* placement = nullptr; // a child of the window
    QPointer<QWidget> opener;
};

// The control's own visibility and enabled flags, as set by the program, whatever
// its parents show.
inline bool Visible(const QWidget* control)
{
    return !control->isHidden();
}
inline bool Enabled(const QWidget* control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

// Moves the pointer to the centre of `control` (through the interaction).
void MovePointerTo(const QWidget* control);

} // namespace widgets
