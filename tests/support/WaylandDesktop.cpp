/*
 * Starts a headless Wayland compositor (weston, sway, mutter or kwin) for the tests and gives the
 * environment under which a session of this test program reaches it. The constructor picks one
 * Start routine, and each routine writes a reason into failure and returns rather than throwing,
 * so a caller checks failure before use. The compositor runs with serverRuntime as its runtime
 * folder. Each start waits, at most StartBound, for its Wayland socket there and then, by
 * compositor, for sway's IPC socket, XWayland's display or the session bus address. Environment()
 * hands these values to the client, which gets clientRuntime, and the destructor stops the
 * compositor.
 */
#include "tests/support/WaylandDesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Bound for waiting on the compositor to start, so that a broken one fails the test rather
// than hanging it; it measures no speed.
constexpr int StartBound = 30000;

} // namespace

WaylandDesktop::WaylandDesktop(Compositor compositor, QSize screen, Client client)
    : compositor(compositor), client(client)
{
    // Without both folders nothing is started, so the destructor finds the process not running.
    if (!serverRuntime.isValid() || !clientRuntime.isValid()) {
        failure = "no temporary folder for the compositor";
        return;
    }
    // The compositor gets SIGTERM when the thread that started it ends, so a test that crashes
    // leaves no compositor behind.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Merged channels put the compositor's error output into the readAll() text of each failure
    // message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    switch (compositor) {
    case Compositor::Weston:
        StartWeston(screen);
        break;
    case Compositor::Mutter:
        StartMutter(screen);
        break;
    case Compositor::KWin:
        StartKWin(screen);
        break;
    // Sway and SwayFloating both end here; XWayland is set up only on sway.
    default:
        StartSway(compositor == Compositor::SwayFloating, screen, client == Client::XWayland);
    }
}

WaylandDesktop::~WaylandDesktop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // SIGTERM first, and a kill only when the compositor has not ended within StartBound.
    process.terminate();
    if (!process.waitForFinished(StartBound)) {
        process.kill();
        process.waitForFinished(StartBound);
    }
}

void WaylandDesktop::StartSway(bool floating, QSize screen, bool xwayland)
{
    if (QStandardPaths::findExecutable("sway").isEmpty()) {
        failure = "sway is not installed (scripts/install-deps installs it)";
        return;
    }
    const QString config = serverRuntime.filePath("config");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        failure = "cannot write sway's configuration";
        return;
    }
    file.write(
        QString("output HEADLESS-1 resolution %1x%2\n").arg(screen.width()).arg(screen.height()).toUtf8());
    // XWayland's display, as sway gives it to the programs it starts.
    const QString displayFile = serverRuntime.filePath("display");
    if (xwayland) {
        // XWayland takes the programs of sway's user only: the tests' user too, then the display.
        const passwd* tests = ::getpwuid(::geteuid());
        // Sway runs this line itself once XWayland is up, with $DISPLAY set: xhost lets the tests'
        // user in (root when getpwuid finds no entry), then the display's name goes to the file
        // WaitForXDisplay polls.
        file.write(QString("xwayland enable\nexec xhost +si:localuser:%1 && printf %s \"$DISPLAY\" > %2\n")
                       .arg(QString::fromLocal8Bit(tests ? tests->pw_name : "root"), displayFile)
                       .toUtf8());
    } else {
        file.write("xwayland disable\n");
    }
    if (floating) // Wayland's windows by their app_id, X11's by their class
        file.write("for_window [app_id=\".*\"] floating enable\nfor_window [class=\".*\"] floating enable\n");
    file.close();

    QString program = "sway";
    QStringList arguments{"-c", config};
    // sway refuses to start where it could take root back.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody ||
            ::chown(QFile::encodeName(serverRuntime.path()).constData(), nobody->pw_uid, nobody->pw_gid) !=
                0 ||
            ::chown(QFile::encodeName(config).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            failure = "sway cannot run as root, and there is no user \"nobody\" to run it";
            return;
        }
        arguments.prepend(program);
        arguments.prepend("--clear-groups");
        arguments.prepend(QString("--regid=%1").arg(nobody->pw_gid));
        arguments.prepend(QString("--reuid=%1").arg(nobody->pw_uid));
        program = "setpriv";
    }
    // A headless backend with software rendering and no input devices; the tests' own DISPLAY and
    // WAYLAND_DISPLAY are dropped so they do not reach sway or the programs it starts.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", serverRuntime.path());
    env.insert("HOME", serverRuntime.path());
    env.insert("WLR_BACKENDS", "headless");
    env.insert("WLR_RENDERER", "pixman");
    env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // WaitForSocket writes the failure itself.
    if (!WaitForSocket())
        return;
    // Ready once it answers on its own socket.
    const QDeadlineTimer bound(StartBound);
    while (!bound.hasExpired()) {
        // swaySocket must be set before Environment() is built for swaymsg, which finds sway
        // through SWAYSOCK; until swaymsg succeeds the loop tries again every 20 ms.
        const QStringList found = QDir(serverRuntime.path()).entryList({"sway-ipc.*.sock"}, QDir::System);
        if (!found.isEmpty()) {
            swaySocket = serverRuntime.filePath(found.first());
            QProcess ask;
            ask.setProcessEnvironment(Environment());
            ask.start("swaymsg", {"-t", "get_version"});
            if (ask.waitForFinished(StartBound) && ask.exitCode() == 0) {
                if (xwayland)
                    WaitForXDisplay(displayFile);
                return;
            }
        }
        QTest::qWait(20);
    }
    failure = "sway did not answer: " + QString::fromLocal8Bit(process.readAll());
}

void WaylandDesktop::WaitForXDisplay(const QString& displayFile)
{
    const QDeadlineTimer bound(StartBound);
    QFile file(displayFile);
    // The file may exist yet still be empty while printf writes it, so an empty read is tried
    // again.
    while (xDisplay.isEmpty() && !bound.hasExpired()) {
        if (file.open(QIODevice::ReadOnly)) {
            xDisplay = QString::fromUtf8(file.readAll()).trimmed();
            file.close();
        }
        if (xDisplay.isEmpty())
            QTest::qWait(20);
    }
    if (xDisplay.isEmpty())
        failure = "sway started no XWayland: " + QString::fromLocal8Bit(process.readAll());
}

void WaylandDesktop::StartWeston(QSize screen)
{
    if (QStandardPaths::findExecutable("weston").isEmpty()) {
        failure = "weston is not installed (scripts/install-deps installs it)";
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", serverRuntime.path());
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    // Weston's socket name is fixed, and its readiness is only the socket's appearance.
    process.start("weston",
                  {"--backend=headless-backend.so", "--socket=wayland-kvr", "--no-config", "--idle-time=0",
                   QString("--width=%1").arg(screen.width()), QString("--height=%1").arg(screen.height())});
    WaitForSocket();
}

void WaylandDesktop::StartOnABus(const QString& program, const QStringList& arguments,
                                 QProcessEnvironment env)
{
    if (QStandardPaths::findExecutable("dbus-run-session").isEmpty()) {
        failure = "dbus-run-session is not installed (scripts/install-deps installs it)";
        return;
    }
    const QString busFile = serverRuntime.filePath("bus");
    env.insert("XDG_RUNTIME_DIR", serverRuntime.path());
    env.insert("HOME", serverRuntime.path());
    env.insert("KVR_BUS_FILE", busFile);
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Without the tests' bus address, the program sees only the private bus dbus-run-session gives
    // it.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    process.setProcessEnvironment(env);
    // Where the program wants PipeWire (mutter casts its screen through it), a PipeWire of its own.
    const QString pipewire = env.contains("KVR_WITH_PIPEWIRE") ? "pipewire & " : "";
    // dbus-run-session starts a private bus and runs sh, which writes the bus address to
    // KVR_BUS_FILE, starts PipeWire in the background when asked, then execs the program. The sh
    // after the script becomes $0, so for mutter the command reads -- sh -c script sh mutter
    // --headless ..., making $@ mutter and its arguments.
    QStringList shell{
        "--", "sh",
        "-c", "printf %s \"$DBUS_SESSION_BUS_ADDRESS\" > \"$KVR_BUS_FILE\"; " + pipewire + "exec \"$@\"",
        "sh", program};
    process.start("dbus-run-session", shell + arguments);
    // Once the socket is there, the bus address is read from the file, retried while it is empty.
    if (!WaitForSocket())
        return;
    QFile file(busFile);
    const QDeadlineTimer bound(StartBound);
    while (bus.isEmpty() && !bound.hasExpired()) {
        if (file.open(QIODevice::ReadOnly)) {
            bus = QString::fromUtf8(file.readAll()).trimmed();
            file.close();
        }
        if (bus.isEmpty())
            QTest::qWait(20);
    }
    if (bus.isEmpty())
        failure = program + " has no session bus: " + QString::fromLocal8Bit(process.readAll());
}

void WaylandDesktop::StartMutter(QSize screen)
{
    if (QStandardPaths::findExecutable("mutter").isEmpty()) {
        failure = "mutter is not installed (scripts/install-deps installs it)";
        return;
    }
    if (QStandardPaths::findExecutable("pipewire").isEmpty()) {
        failure = "pipewire is not installed (scripts/install-deps installs it)";
        return;
    }
    // The operator's hand places the pointer in a cast of the screen, which mutter makes through
    // PipeWire.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // StartOnABus reads this variable to start PipeWire beside mutter.
    env.insert("KVR_WITH_PIPEWIRE", "1");
    StartOnABus("mutter",
                {"--headless", "--wayland", "--no-x11", "--wayland-display=wayland-kvr",
                 QString("--virtual-monitor=%1x%2").arg(screen.width()).arg(screen.height())},
                env);
}

void WaylandDesktop::StartKWin(QSize screen)
{
    const QString installed = QStandardPaths::findExecutable("kwin_wayland");
    if (installed.isEmpty()) {
        failure = "kwin_wayland is not installed (scripts/install-deps installs it)";
        return;
    }
    // kwin_wayland carries a file capability that a container's bounds may not allow it to take:
    // a copy without it runs all the same. Under its own name, which kwin's platform asks for.
    QDir(serverRuntime.path()).mkdir("bin");
    const QString program = serverRuntime.filePath("bin/kwin_wayland");
    if (!QFile::copy(installed, program)) {
        failure = "cannot copy kwin_wayland";
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The operator's hand (the fake input protocol) without kwin asking anybody.
    env.insert("KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1");
    // Removed so kwin, itself a Qt program, does not take a platform the tests' environment sets.
    env.remove("QT_QPA_PLATFORM");
    StartOnABus(program,
                {"--virtual", "--no-lockscreen", "--socket", "wayland-kvr", "--width",
                 QString::number(screen.width()), "--height", QString::number(screen.height())},
                env);
}

bool WaylandDesktop::WaitForSocket()
{
    const QDeadlineTimer bound(StartBound);
    // Polls every 20 ms and gives up early when the compositor has ended. QDir::System is needed
    // for sockets to be listed, and a name such as wayland-kvr.lock beside wayland-kvr is skipped,
    // so socket holds the full path of wayland-kvr.
    while (process.state() != QProcess::NotRunning && !bound.hasExpired()) {
        const QStringList found = QDir(serverRuntime.path()).entryList({"wayland-*"}, QDir::System);
        for (const QString& name : found)
            if (!name.endsWith(".lock")) {
                socket = serverRuntime.filePath(name);
                return true;
            }
        QTest::qWait(20);
    }
    failure = "the compositor did not start: " + QString::fromLocal8Bit(process.readAll());
    return false;
}

QProcessEnvironment WaylandDesktop::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "wayland");
    // The socket's full path lets the client use its own runtime folder, clientRuntime, instead of
    // the compositor's.
    env.insert("WAYLAND_DISPLAY", socket);
    env.insert("XDG_RUNTIME_DIR", clientRuntime.path());
    env.remove("DISPLAY");
    // For an X11 client Qt uses xcb on XWayland's display; WAYLAND_DISPLAY stays set.
    if (client == Client::XWayland) {
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", xDisplay);
    }
    switch (compositor) {
    case Compositor::Weston:
        env.insert("KVR_COMPOSITOR", "weston");
        // Headless weston has no seat, and Qt 6.4's Wayland text input crashes without one when a
        // text field takes the focus: Qt's own input context instead.
        env.insert("QT_IM_MODULE", "compose");
        break;
    case Compositor::Mutter:
        env.insert("KVR_COMPOSITOR", "mutter");
        env.insert("KVR_COMPOSITOR_BUS", bus);
        break;
    case Compositor::KWin:
        env.insert("KVR_COMPOSITOR", "kwin");
        env.insert("KVR_COMPOSITOR_BUS", bus);
        break;
    // Sway and SwayFloating: SWAYSOCK names sway's IPC socket for the session.
    default:
        env.insert("KVR_COMPOSITOR", "sway");
        env.insert("SWAYSOCK", swaySocket);
    }
    return env;
}

void WaylandDesktop::RunSession(const QString& test, const QProcessEnvironment& env) const
{
    // The test's own variables are laid over the compositor's environment in RunSessionIn, so they
    // win on a shared key.
    RunSessionIn(Environment(), env, test);
}
