/*
 * Builds the message for an unwritten file, adding the reason when given and noting any previous
 * file.
 */
#include "core/UnwrittenFile.h"

#include "platform/os/Files.h"

QString UnwrittenFileText(const QString& sentence, const QString& path, const QString& why)
{
    QString text = sentence + "\n" + path;
    if (!why.isEmpty())
        text += "\n" + why;
    if (os::FileExists(path))
        text += "\n前回のファイルは，そのまま残っています。";
    return text;
}
