#pragma once
// An X server (Xvfb) of its own on a free display, with a window manager, for the tests of
// what only a real display shows: the frame a window manager adds, the keyboard's repeat.
// Ended with the object (and with this process, should it die first).
//
//     XDesktop desktop;                      // openbox, on a 1280x1024 screen
//     XDesktop small({"openbox", {}}, {1024, 768});
//     ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
//     session.setProcessEnvironment(desktop.Environment());
#include "tests/support/Sessions.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class XDesktop
{
public:
    // The window manager: a program and its arguments, started once the server runs and
    // taken as ready once it writes `readyLine` on its output, or as soon as it is running
    // when it has none; openbox (ready once it manages the screen) when none is given or
    // when it is named; an empty program for none.
    struct WindowManager
    {
        QString program;
        QStringList arguments;
        QString readyLine;
    };
    static constexpr QSize DefaultScreen{1280, 1024};

    XDesktop();
    explicit XDesktop(const WindowManager& windowManager, QSize screen = DefaultScreen);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Empty when the server and the window manager run.
    const QString& Failure() const { return failure; }

    // ":N", the display.
    const QString& Display() const { return display; }

    // The environment of a program on this display.
    QProcessEnvironment Environment() const;

    // Runs this test program again on the display, in its own folder, with `env` added to its
    // environment and only its disabled test `test` ("Suite.DISABLED_Name"): a failure of the
    // calling test, with the session's output, unless the session's test passed.
    static constexpr int SessionBound = ::SessionBound;
    void RunSession(const QString& test, const QProcessEnvironment& env = {}) const;

private:
    void StartServer(QSize screen);
    void StartOpenbox();
    void StartWindowManager(const WindowManager& windowManager);

    QProcess server;
    QProcess windowManager;
    QTemporaryDir home;
    QString display;
    QString failure;
};
