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

WaylandDesktop::WaylandDesktop(Compositor compositor, QSize screen) : compositor(compositor)
{
    if (!serverRuntime.isValid() || !clientRuntime.isValid()) {
        failure = "no temporary folder for the compositor";
        return;
    }
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (compositor == Compositor::Weston)
        StartWeston(screen);
    else
        StartSway(compositor == Compositor::SwayFloating, screen);
}

WaylandDesktop::~WaylandDesktop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(StartBound)) {
        process.kill();
        process.waitForFinished(StartBound);
    }
}

void WaylandDesktop::StartSway(bool floating, QSize screen)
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
    file.write(QString("output HEADLESS-1 resolution %1x%2\nxwayland disable\n")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    if (floating)
        file.write("for_window [app_id=\".*\"] floating enable\n");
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
    if (!WaitForSocket())
        return;
    // Ready once it answers on its own socket.
    const QDeadlineTimer bound(StartBound);
    while (!bound.hasExpired()) {
        const QStringList found = QDir(serverRuntime.path()).entryList({"sway-ipc.*.sock"}, QDir::System);
        if (!found.isEmpty()) {
            swaySocket = serverRuntime.filePath(found.first());
            QProcess ask;
            ask.setProcessEnvironment(Environment());
            ask.start("swaymsg", {"-t", "get_version"});
            if (ask.waitForFinished(StartBound) && ask.exitCode() == 0)
                return;
        }
        QTest::qWait(20);
    }
    failure = "sway did not answer: " + QString::fromLocal8Bit(process.readAll());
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
    process.start("weston",
                  {"--backend=headless-backend.so", "--socket=wayland-kvr", "--no-config", "--idle-time=0",
                   QString("--width=%1").arg(screen.width()), QString("--height=%1").arg(screen.height())});
    WaitForSocket();
}

bool WaylandDesktop::WaitForSocket()
{
    const QDeadlineTimer bound(StartBound);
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
    env.insert("WAYLAND_DISPLAY", socket);
    env.insert("XDG_RUNTIME_DIR", clientRuntime.path());
    env.remove("DISPLAY");
    if (compositor == Compositor::Weston) {
        env.insert("KVR_COMPOSITOR", "weston");
        // Headless weston has no seat, and Qt 6.4's Wayland text input crashes without one when a
        // text field takes the focus: Qt's own input context instead.
        env.insert("QT_IM_MODULE", "compose");
    } else {
        env.insert("KVR_COMPOSITOR", "sway");
        env.insert("SWAYSOCK", swaySocket);
    }
    return env;
}

void WaylandDesktop::RunSession(const QString& test, const QProcessEnvironment& env) const
{
    RunSessionIn(Environment(), env, test);
}
