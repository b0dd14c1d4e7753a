/*
 * Starts an Xvfb server of its own on a free display, then a window manager on it, each as a child
 * process that gets SIGTERM should this process die, and ends both in the destructor. The window
 * manager starts only once the server has reported its display, because its environment comes from
 * Environment(), which needs that display. A step that fails leaves its reason in failure, and the
 * steps after it are skipped. Environment() and RunSession() give later programs the display, Qt's
 * xcb platform and no Wayland display.
 */
#include "tests/support/XDesktop.h"

#include "tests/support/Sessions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>

namespace {

// Bound for waiting on the server and the window manager to start, so that a broken X
// server fails the test rather than hanging it; it measures no speed.
constexpr int StartBound = 30000;

// The modifier runs in the child before exec. PR_SET_PDEATHSIG has the kernel send the child
// SIGTERM when its parent dies, so a crashed test leaves no server or window manager running.
void EndWithThisProcess(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

} // namespace

// openbox, with no arguments and no ready line, on DefaultScreen.
XDesktop::XDesktop() : XDesktop({"openbox", {}, {}}) {}

XDesktop::XDesktop(const WindowManager& wm, QSize screen)
{
    StartServer(screen);
    // Without a display there is nothing for a window manager to manage, so a server failure ends
    // construction here. An empty program means the display is left with no window manager.
    if (!failure.isEmpty() || wm.program.isEmpty())
        return;
    if (wm.program == "openbox")
        StartOpenbox();
    else
        StartWindowManager(wm);
}

XDesktop::~XDesktop()
{
    // The window manager is ended before the server it is a client of. Processes that never
    // started or have already exited are skipped.
    for (QProcess* p : {&windowManager, &server}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        // A process that ignores SIGTERM for StartBound is killed, so ending one process takes at
        // most two bounds.
        if (!p->waitForFinished(StartBound)) {
            p->kill();
            p->waitForFinished(StartBound);
        }
    }
}

void XDesktop::StartServer(QSize screen)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
        failure = "Xvfb is not installed (scripts/install-deps installs it)";
        return;
    }
    // -displayfd 1: the server takes a free display and writes its number to its output.
    // The keyboard repeats a held key, as a desktop's does ("r on" is Xvfb's default too).
    EndWithThisProcess(server);
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                          QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp",
                          "-noreset", "r"});
    // Reads until Xvfb has written its display number as a whole line, or has exited.
    while (server.state() != QProcess::NotRunning && !server.canReadLine())
        server.waitForReadyRead(StartBound);
    // A written "99" becomes ":99". A server that exited writes nothing and leaves ":", which is
    // taken as the failure.
    display = ":" + QString::fromLatin1(server.readLine()).trimmed();
    if (display == ":")
        failure = "Xvfb did not start: " + QString::fromLocal8Bit(server.readAllStandardError());
}

void XDesktop::StartOpenbox()
{
    if (QStandardPaths::findExecutable("openbox").isEmpty()) {
        failure = "openbox is not installed (scripts/install-deps installs it)";
        return;
    }
    // The window manager runs its start-up command once it manages the screen.
    const QString ready = home.filePath("wm-ready");
    // Its own HOME and XDG folders in the temporary directory mean openbox reads and writes no
    // configuration or cache of the user running the tests.
    QProcessEnvironment env = Environment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    EndWithThisProcess(windowManager);
    windowManager.setProcessEnvironment(env);
    windowManager.start("openbox", {"--sm-disable", "--startup", "touch " + ready});
    // The file appears once openbox runs the --startup command. qWaitFor keeps events flowing
    // while it polls and gives up after StartBound.
    if (!QTest::qWaitFor([&] { return QFile::exists(ready); }, StartBound))
        failure = "openbox did not start: " + QString::fromLocal8Bit(windowManager.readAllStandardError());
}

void XDesktop::StartWindowManager(const WindowManager& wm)
{
    EndWithThisProcess(windowManager);
    windowManager.setProcessEnvironment(Environment());
    windowManager.start(wm.program, wm.arguments);
    if (!windowManager.waitForStarted(StartBound)) {
        failure = wm.program + " did not start: " + windowManager.errorString();
        return;
    }
    // Without a ready line, a running process counts as ready.
    if (wm.readyLine.isEmpty())
        return;
    // One deadline covers all the reads, so a manager that writes nothing stops the wait after
    // StartBound in all.
    const QDeadlineTimer bound(StartBound);
    while (windowManager.state() != QProcess::NotRunning && !windowManager.canReadLine() &&
           !bound.hasExpired())
        windowManager.waitForReadyRead(int(bound.remainingTime()));
    // Only the first line counts, so a manager that writes anything else first fails. A manager
    // that exited reads as an empty line and fails too.
    if (QString::fromLocal8Bit(windowManager.readLine()).trimmed() != wm.readyLine)
        failure = wm.program +
                  " did not get ready: " + QString::fromLocal8Bit(windowManager.readAllStandardError());
}

QProcessEnvironment XDesktop::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Removing WAYLAND_DISPLAY keeps the program and its children off any Wayland session the
    // tests were started from.
    env.remove("WAYLAND_DISPLAY");
    return env;
}

void XDesktop::RunSession(const QString& test, const QProcessEnvironment& env) const
{
    RunSessionIn(Environment(), env, test);
}
