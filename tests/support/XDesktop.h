#pragma once
// An X server (Xvfb) of its own on a free display, with a window manager, for the tests of
// what only a real display shows: the frame a window manager adds, the keyboard's repeat.
// Ended with the object (and with this process, should it die first).
//
//     XDesktop desktop;                      // openbox
//     ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
//     session.setProcessEnvironment(desktop.Environment());
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class XDesktop
{
public:
    // The window manager: a program and its arguments, started once the server runs and
    // taken as ready as soon as it is running; openbox when none is given (ready once it
    // manages the screen); an empty program for none.
    struct WindowManager
    {
        QString program;
        QStringList arguments;
    };
    XDesktop();
    explicit XDesktop(const WindowManager& windowManager);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Empty when the server and the window manager run.
    const QString& Failure() const { return failure; }

    // ":N", the display.
    const QString& Display() const { return display; }

    // The environment of a program on this display.
    QProcessEnvironment Environment() const;

private:
    void StartServer();
    void StartOpenbox();
    void StartWindowManager(const WindowManager& windowManager);

    QProcess server;
    QProcess windowManager;
    QTemporaryDir home;
    QString display;
    QString failure;
};
