#pragma once
// A session: this test program run again on a display of the tests' own, in its own folder,
// with only its disabled test `test` ("Suite.DISABLED_Name") and the display's environment.
#include <QProcessEnvironment>
#include <QString>

constexpr int SessionBound = 110000; // a broken session fails rather than hangs

// A failure of the calling test, with the session's output, unless the session's test passed.
// `display` is the display's environment, `added` what the test adds to it.
void RunSessionIn(const QProcessEnvironment& display, const QProcessEnvironment& added, const QString& test);
