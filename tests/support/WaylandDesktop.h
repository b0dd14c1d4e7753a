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
    };
    static constexpr QSize DefaultScreen{1600, 1200};

    explicit WaylandDesktop(Compositor compositor, QSize screen = DefaultScreen);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Empty when the compositor runs.
    const QString& Failure() const { return failure; }

    // The environment of a program on this compositor: Qt's Wayland platform, the display's
    // socket, and sway's socket (SWAYSOCK) where sway runs; KVR_COMPOSITOR names the compositor
    // ("sway" or "weston").
    QProcessEnvironment Environment() const;

    // Runs this test program's disabled test `test` on the compositor (see RunSessionIn).
    void RunSession(const QString& test, const QProcessEnvironment& env = {}) const;

private:
    void StartSway(bool floating, QSize screen);
    void StartWeston(QSize screen);
    bool WaitForSocket();

    Compositor compositor;
    QProcess process;
    QTemporaryDir serverRuntime; // the compositor's runtime folder, with its sockets
    QTemporaryDir clientRuntime; // the program's
    QString socket;
    QString swaySocket;
    QString failure;
};
