#include "platform/rtl/DataFile.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/FileReplace.h"
#include "platform/rtl/Paths.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

std::unique_ptr<TDataFile> TDataFile::Open(const QString& path, const char* mode, QString* why)
{
    // Only the modes that write; the file is always opened as bytes, the line ends
    // being ours to write.
    const bool anew = mode && (std::strcmp(mode, "w") == 0 || std::strcmp(mode, "w+") == 0);
    const bool append = mode && (std::strcmp(mode, "a") == 0 || std::strcmp(mode, "a+") == 0);
    if (!anew && !append) {
        if (why)
            *why = SystemErrorText(EINVAL);
        return nullptr;
    }
    const QString host = HostPath(path);
    std::unique_ptr<TFileReplace> replace;
    std::FILE* file = nullptr;
    int error = 0;
    if (anew) {
        replace = std::make_unique<TFileReplace>(host);
        // A stream of its own on the new file: the replace keeps its descriptor, and its lock,
        // until the file is in place.
        const int fd = replace->IsOpen() ? dup(replace->Handle()) : -1;
        file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (!file) {
            error = replace->IsOpen() ? errno : replace->Error();
            if (fd >= 0)
                close(fd);
        }
    } else {
        file = std::fopen(QFile::encodeName(host).constData(), mode[1] == '+' ? "a+b" : "ab");
        error = errno;
    }
    if (!file) {
        if (why)
            *why = FileErrorText(error);
        return nullptr;
    }
    return std::unique_ptr<TDataFile>(new TDataFile(file, std::move(replace)));
}

TDataFile::TDataFile(std::FILE* file, std::unique_ptr<TFileReplace> replace)
    : file(file), replace(std::move(replace))
{
}

TDataFile::~TDataFile()
{
    if (replace)
        Discard();
    else
        Close();
}

bool TDataFile::Failed()
{
    if (!error)
        error = errno ? errno : EIO;
    return false;
}

bool TDataFile::Write(const QString& text)
{
    if (!file || error)
        return false;
    QString crlf = text;
    // A line break is one CR LF, whether the text holds it as LF or, stored by a Windows
    // program, already as CR LF; a carriage return of its own is no line break.
    crlf.replace("\r\n", "\n");
    crlf.replace('\n', "\r\n");
    const QByteArray bytes = ToCodePage(crlf);
    errno = 0;
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size()) || Failed();
}

bool TDataFile::Flush()
{
    if (!file || error)
        return false;
    errno = 0;
    return std::fflush(file) == 0 || Failed();
}

bool TDataFile::Close()
{
    if (!file)
        return false;
    errno = 0;
    if (std::fclose(file) != 0)
        Failed();
    file = nullptr;
    if (!replace)
        return !error;
    if (error)
        replace->Discard();
    else if (!replace->Commit())
        error = replace->Error();
    replace.reset();
    return !error;
}

void TDataFile::Discard()
{
    if (file)
        std::fclose(file);
    file = nullptr;
    replace.reset(); // drops the new file
}

QString TDataFile::Why() const
{
    return error ? FileErrorText(error) : QString();
}

bool CsvNeedsQuotes(const QString& text)
{
    for (QChar c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

QString CsvQuoted(const QString& text)
{
    QString doubled = text;
    doubled.replace('"', "\"\"");
    return '"' + doubled + '"';
}

QString CsvField(const QString& text)
{
    return CsvNeedsQuotes(text) ? CsvQuoted(text) : text;
}
