#pragma once
// Where a window of the program stands and at what size, with the frame the window manager
// puts around it: its place (designed, centred, or set by the program), kept on the available
// area of its screen; the size to keep for its next showing, which is not one the program
// fitted to a small screen nor one the desktop imposed before the operator touched it. The
// window (a Form) owns one and shows it its events.
//
// Asking the window manager for a frame creates the native window and may wait for the
// answer: only the steps that place the window (Prepare, MoveFrameTo) ask, once; the getters
// read what is known.
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace widgets {

enum class Position;

class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    explicit WindowPlacement(QWidget* window);

    // Before a showing, while the window is hidden: the frame asked for where none is known
    // yet, and the design remembered. PlaceFor then places it, KeepOnScreen keeps it on its
    // screen; AwaitDesktopSize, once shown, watches for a size the desktop imposes.
    void Prepare();
    void PlaceFor(QWidget* owner, Position position);
    void KeepOnScreen();
    void AwaitDesktopSize();
    // The window's showing ended: the place it was set to no longer holds the next one.
    void Ended() { placedByCaller = false; }

    // The window's events, before the window handles them.
    void Event(QEvent* event);

    // Where the window's outer frame begins on the screen, as the window knows its frame.
    QPoint FramePos() const;
    // The frame around the window: its own once the window manager framed it (kept after a
    // hiding), else the one the window manager said it would give, else none.
    QMargins Frame() const;
    // The window with its frame, on the screen.
    QRect Outer() const { return QRect(FramePos(), Size().grownBy(Frame())); }

    // Places the frame's corner at `place`, set by the program, which then wins over the
    // window's Position rule at the next showing.
    void SetPlace(QPoint place);
    // The size the program asks for, fitted to the screen.
    void SetSize(QSize asked);

    QSize DesignedSize() const;
    void RememberDesign();
    // The size to keep for the next showing: the one the program last asked for, where the
    // window shows it fitted to its screen or at a size the desktop imposed as it showed it,
    // and nobody has given the window another size since; else the window's size.
    QSize SizeToKeep() const;

private:
    QSize Size() const;
    QMargins Own() const;
    void ExpectFrame();
    void MoveFrameTo(QPoint place);
    void CentreOn(const QRect& area);
    QRect ScreenArea() const;
    QSize LargestSize() const;
    void NoteFit(QSize asked, QSize fitted);
    void NoteSize();
    void NoteOwnFrame();
    void CheckFrame();
    void Reassert();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* window;
    QSize designedSize;
    bool placedByCaller = false;
    // The frame the window manager said it would give the window, asked once before the
    // window first had one; the frame it gave the window last (kept while it is hidden).
    std::optional<QMargins> expectedFrame;
    QMargins ownFrame;
    bool frameTold = false;             // the frame it gave was told to WindowFrame
    std::optional<QMargins> placedWith; // the frame the window was last placed for; none before
    // Where the frame was placed while the window manager had not framed the window yet,
    // and the area it was centred on, if it was: such a window is placed again once framed,
    // centred anew with the frame it has.
    std::optional<QPoint> unframedPlace;
    std::optional<QRect> centredOn;
    // A size the program asked for and the one the window shows instead, fitted to the screen.
    struct Fit
    {
        QSize asked;
        QSize fitted;
    };
    std::optional<Fit> fit;
    // At the showing: the size the program set, the size to keep then, whether the window has
    // settled since (on the screen, or used by the operator: see DesktopSizesBeforeTheFirstFrame),
    // and whether the desktop gave it another size before that.
    QSize setSize;
    QSize keptAtShowing;
    bool settled = true;
    bool desktopSized = false;
};

// `window` with its frame on the screen: a Form's as it knows its frame, another window's as
// its platform window has it.
QRect OuterRect(const QWidget* window);

} // namespace widgets
