#include "platform/rtl/IniFile.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplace.h"
#include "platform/rtl/IntText.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/WriterLock.h"

#include <QFile>
#include <QList>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// Reads the whole file into `data`: 0, or the system's error number. A file that is not there
// reads as an empty one.
int ReadWhole(const QString& hostPath, QByteArray& data)
{
    const int fd = open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    char buffer[16384];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const int failure = got < 0 ? errno : 0;
            close(fd);
            return failure;
        }
        data.append(buffer, got);
    }
}

// The file as lines of bytes, each without its LF (a CR before it stays on the line).
// Lines are parsed when looked at and written back untouched unless a write changes them.
struct IniLines
{
    QList<QByteArray> lines;
    // What a line the program adds ends with before its LF: the file's first line says
    // (a file edited on Windows keeps CR LF throughout); a new file has bare LF.
    QByteArray cr;

    // The file's lines: none for a file that is there and cannot be read (`error` then says
    // why); a missing file has none of its own.
    static std::optional<IniLines> Read(const QString& hostPath, int* error = nullptr)
    {
        IniLines ini;
        QByteArray data;
        if (const int failure = ReadWhole(hostPath, data)) {
            if (error)
                *error = failure;
            return std::nullopt;
        }
        if (data.isEmpty())
            return ini;
        const qsizetype firstEnd = data.indexOf('\n');
        if (firstEnd > 0 && data[firstEnd - 1] == '\r')
            ini.cr = "\r";
        const bool lastEnded = data.endsWith('\n');
        if (lastEnded)
            data.chop(1);
        ini.lines = data.split('\n');
        // A last line without its end gets the file's when the file is written.
        if (!lastEnded && !ini.lines.last().endsWith('\r'))
            ini.lines.last() += ini.cr;
        return ini;
    }

    QByteArray NewLine(const QByteArray& text) const { return text + cr; }

    static QString Text(const QByteArray& line, int index)
    {
        QByteArray bytes = line;
        if (index == 0 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        return QString::fromUtf8(bytes).trimmed();
    }

    // Whether line `index` is a "[name]" line, and its name.
    bool IsSection(int index, QString* name = nullptr) const
    {
        const QString text = Text(lines[index], index);
        const int close = int(text.lastIndexOf(']'));
        if (!text.startsWith('[') || close < 0)
            return false;
        if (name)
            *name = text.mid(1, close - 1).trimmed();
        return true;
    }

    // Index of the first header of `section`, or -1.
    int FindSection(const QString& section) const
    {
        const QString wanted = section.trimmed();
        QString name;
        for (int i = 0; i < lines.size(); ++i)
            if (IsSection(i, &name) && name.compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // One past the last line of the section whose header is at `header`.
    int SectionEnd(int header) const
    {
        int i = header + 1;
        while (i < lines.size() && !IsSection(i))
            ++i;
        return i;
    }

    // Index of the first "ident=value" line of the section at `header`, or -1.
    int FindKey(int header, const QString& ident, QString* value = nullptr) const
    {
        const QString wanted = ident.trimmed();
        const int end = SectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            const QString text = Text(lines[i], i);
            const int eq = int(text.indexOf('='));
            if (eq < 0 || text.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (value)
                *value = text.mid(eq + 1).trimmed();
            return i;
        }
        return -1;
    }

    // A file that cannot be read reads as an empty one.
    static IniLines Load(const QString& hostPath) { return Read(hostPath).value_or(IniLines()); }

    QByteArray Bytes() const
    {
        QByteArray data;
        for (const QByteArray& line : lines)
            data += line + '\n';
        return data;
    }
};

// How long a write waits for another program's: a writer holds the file for milliseconds.
constexpr int WriterWaitMs = 5000;

EIniFileException CannotWrite(const QString& programPath, const QString& reason)
{
    return EIniFileException(QString("ファイル\"%1\"に書き込めません。").arg(programPath) +
                             (reason.isEmpty() ? QString() : "\n" + reason));
}

// Re-reads the file, lets `change` change its lines and replaces the file with them, while no
// other program (nor other object of this one) writes it: what another writer wrote a moment
// before is read and kept. `change` returns false when it has nothing to change. The file is
// replaced only once the new one is wholly on the disk: else it stays as it was, byte for byte,
// and the write raises.
template <class Change> void Rewrite(const QString& programPath, Change change)
{
    const QString host = HostPath(programPath);
    const TWriterLock lock(host, WriterWaitMs);
    if (!lock.Held())
        throw CannotWrite(programPath, lock.Error() == EWOULDBLOCK ? "ほかのプログラムが書き込み中です。"
                                                                   : FileErrorText(lock.Error()));
    // What a write writes back must hold every line the file has.
    int readError = 0;
    std::optional<IniLines> ini = IniLines::Read(host, &readError);
    if (!ini)
        throw CannotWrite(programPath, FileErrorText(readError));
    if (!change(*ini))
        return;
    TFileReplace file(host);
    if (!file.Write(ini->Bytes()) || !file.Commit())
        throw CannotWrite(programPath, FileErrorText(file.Error()));
}

QByteArray OneLine(const QString& text)
{
    QString t = text;
    t.replace("\r\n", " ");
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    return t.toUtf8();
}

// The value of a decimal text or of a hexadecimal one written "0x..." (32 bits, as
// the library reads it), or `def`.
int IniInteger(const QString& text, int def)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() > 10)
            return def;
        quint32 value = 0;
        for (int i = 2; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return def;
            value = value * 16 + quint32(digit);
        }
        return int(value);
    }
    return StrToIntDef(text, def);
}

} // namespace

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const IniLines ini = IniLines::Load(HostPath(fileName));
    const int header = ini.FindSection(section);
    QString value;
    if (header < 0 || ini.FindKey(header, ident, &value) < 0)
        return def;
    return value;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    const IniLines ini = IniLines::Load(HostPath(fileName));
    const int header = ini.FindSection(section);
    QString value;
    if (header < 0 || ini.FindKey(header, ident, &value) < 0)
        return def;
    return IniInteger(value, def);
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    const QByteArray line = OneLine(ident.trimmed()) + '=' + OneLine(value);
    Rewrite(fileName, [&](IniLines& ini) {
        const int header = ini.FindSection(section);
        if (header < 0) {
            ini.lines.append(ini.NewLine('[' + OneLine(section.trimmed()) + ']'));
            ini.lines.append(ini.NewLine(line));
        } else if (const int key = ini.FindKey(header, ident); key >= 0) {
            // Keep the key as the file spells it, and the line's end.
            const QString old = IniLines::Text(ini.lines[key], key);
            const bool crlf = ini.lines[key].endsWith('\r');
            ini.lines[key] =
                OneLine(old.left(old.indexOf('=')).trimmed()) + '=' + OneLine(value) + (crlf ? "\r" : "");
        } else {
            // After the section's last line that is not blank, so a blank line before the
            // next section stays where it is.
            int at = ini.SectionEnd(header);
            while (at > header + 1 && IniLines::Text(ini.lines[at - 1], at - 1).isEmpty())
                --at;
            ini.lines.insert(at, ini.NewLine(line));
        }
        return true;
    });
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

bool TIniFile::SectionExists(const QString& section) const
{
    return IniLines::Load(HostPath(fileName)).FindSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    const IniLines ini = IniLines::Load(HostPath(fileName));
    const int header = ini.FindSection(section);
    return header >= 0 && ini.FindKey(header, ident) >= 0;
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Rewrite(fileName, [&](IniLines& ini) {
        const int header = ini.FindSection(section);
        const int key = header < 0 ? -1 : ini.FindKey(header, ident);
        if (key < 0)
            return false;
        ini.lines.removeAt(key);
        return true;
    });
}

void TIniFile::EraseSection(const QString& section)
{
    Rewrite(fileName, [&](IniLines& ini) {
        const int header = ini.FindSection(section);
        if (header < 0)
            return false;
        ini.lines.remove(header, ini.SectionEnd(header) - header);
        return true;
    });
}

QString TIniFile::ReadFailure() const
{
    int error = 0;
    return IniLines::Read(HostPath(fileName), &error) ? QString() : FileErrorText(error);
}
