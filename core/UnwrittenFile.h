#pragma once
// The box for a file the program writes for another program (the totals file, the chart file,
// the mail-merge data files) that could not be written: such a file is written whole beside its
// place, so the one in its place is still the previous one, and the box says so.
#include <QString>

// `sentence` as the window words it ("集計 CSV ファイル を開くことができません。"), then on lines of
// their own the file's program path, `why` (from TDataFile) and, where there is a previous file,
// that it is unchanged.
QString UnwrittenFileText(const QString& sentence, const QString& path, const QString& why);
