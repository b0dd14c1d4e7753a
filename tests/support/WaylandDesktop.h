#pragma once
// A Wayland compositor of the tests' own, headless, for the sessions that check what a
// Wayland desktop does with the program's windows. sway will not run as root: started by
// root, it runs as the unprivileged user "nobody". Ended with the object (and with this
// process, should it die first).
//
//     WaylandDesktop desktop(WaylandDesktop::Compositor::SwayTiling);
//     ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
//     desktop.RunSession("Suite.DISABLED_Name");
#include "tests/support/Sessions.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class WaylandDesktop
{
public:
    enum class Compositor {
        SwayTiling,   // sway's own tiling layout
        SwayFloating, // sway with every window floating, as a stacking desktop (GNOME's) keeps them
        Weston,       // weston's desktop shell, which draws no title bars: Qt draws its own
        Mutter,       // GNOME's compositor, headless on a virtual monitor
        KWin,         // KDE's compositor, on a virtual output
    };
    static constexpr QSize DefaultScreen{1600, 1200};

    // How the program reaches the compositor: natively, or as an X11 program through the
    // compositor's XWayland (sway's only).
    enum class Client { Wayland, XWayland };

    explicit WaylandDesktop(Compositor compositor, QSize screen = DefaultScreen,
                            Client client = Client::Wayland);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Empty when the compositor runs.
    const QString& Failure() const { return failure; }

    // The environment of a program on this compositor: Qt's Wayland platform (through XWayland,
    // its X11 platform and XWayland's display), the display's socket, and sway's socket
    // (SWAYSOCK) where sway runs; KVR_COMPOSITOR names the compositor
    // ("sway", "weston", "mutter" or "kwin"), KVR_COMPOSITOR_BUS the session bus it serves
    // (mutter's and kwin's, where the operator's hand reaches them).
    QProcessEnvironment Environment() const;

    // Runs this test program's disabled test `test` on the compositor (see RunSessionIn).
    void RunSession(const QString& test, const QProcessEnvironment& env = {}) const;

private:
    void StartSway(bool floating, QSize screen, bool xwayland);
    void WaitForXDisplay(const QString& displayFile);
    void StartWeston(QSize screen);
    void StartMutter(QSize screen);
    void StartKWin(QSize screen);
    // Starts `program` with `arguments` on a session bus of its own, whose address it leaves in
    // the runtime folder.
    void StartOnABus(const QString& program, const QStringList& arguments, QProcessEnvironment env);
    bool WaitForSocket();

    Compositor compositor;
    Client client;
    QString xDisplay; // XWayland's, where the program reaches it
    QProcess process;
    QTemporaryDir serverRuntime; // the compositor's runtime folder, with its sockets
    QTemporaryDir clientRuntime; // the program's
    QString socket;
    QString swaySocket;
    QString bus;
    QString failure;
};
