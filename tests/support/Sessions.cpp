#include "tests/support/Sessions.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Qt 6.4's Wayland platform now and then aborts in its frame-callback thread when a window
// hides as a frame callback comes in (a race inside Qt, not of the program's): such a
// session is run again, a few times at most.
constexpr int Tries = 3;
const char* const QtWaylandFrameRace = "wl_proxy_unref: Assertion";

} // namespace

void RunSessionIn(const QProcessEnvironment& display, const QProcessEnvironment& added, const QString& test)
{
    QProcessEnvironment env = display;
    for (const QString& key : added.keys())
        env.insert(key, added.value(key));
    bool ended = false;
    QProcess session;
    QString output;
    for (int tries = 0; tries < Tries; ++tries) {
        session.setProcessEnvironment(env);
        session.setProcessChannelMode(QProcess::MergedChannels);
        session.setWorkingDirectory(QCoreApplication::applicationDirPath());
        session.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
        ended = session.waitForFinished(SessionBound);
        output = QString::fromUtf8(session.readAll());
        if (!output.contains(QtWaylandFrameRace))
            break;
    }
    EXPECT_TRUE(ended && session.exitCode() == 0 && output.contains("[  PASSED  ] 1 test"))
        << output.toStdString();
}
