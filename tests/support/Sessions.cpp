#include "tests/support/Sessions.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

void RunSessionIn(const QProcessEnvironment& env, const QString& test)
{
    QProcess session;
    session.setProcessEnvironment(env);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.setWorkingDirectory(QCoreApplication::applicationDirPath());
    session.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
    const bool ended = session.waitForFinished(SessionBound);
    const QString output = QString::fromUtf8(session.readAll());
    EXPECT_TRUE(ended && session.exitCode() == 0 && output.contains("[  PASSED  ] 1 test"))
        << output.toStdString();
}
