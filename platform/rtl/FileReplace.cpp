#include "platform/rtl/FileReplace.h"

#include "platform/rtl/DiskSync.h"
#include "platform/rtl/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const NewFileMark = ".kvr-";
constexpr int RandomLength = 6;

// Whether the name is a new file of `name`'s: "<name>.kvr-" and six characters.
bool IsNewFileOf(const QString& entry, const QString& name)
{
    const QString prefix = name + NewFileMark;
    return entry.size() == prefix.size() + RandomLength && entry.startsWith(prefix);
}

// A name for a new file of `place`'s: "<place>.kvr-" and six random letters or digits.
QByteArray NewName(const QByteArray& place)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = place + NewFileMark;
    for (int i = 0; i < RandomLength; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// The place's folder on the disk, so that the rename survives a power cut too.
void SyncFolder(const QByteArray& folder)
{
    const int dir = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        SyncToDisk(dir);
        close(dir);
    }
}

} // namespace

TFileReplace::TFileReplace(const QString& hostPath)
{
    // A link is followed: the file it names is the one replaced. Only a file is replaced, never
    // a folder or a device in its place.
    const QFileInfo info(hostPath);
    target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : hostPath;
    if (const QFileInfo place(target); place.exists() && !place.isFile()) {
        error = place.isDir() ? EISDIR : EINVAL;
        return;
    }
    RemoveLeftovers(target);
    const QByteArray place = QFile::encodeName(target);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QByteArray name = NewName(place);
        // Made as any new file is (the user's umask), and as the file in the place is where there is one.
        const int made = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (made < 0 && errno == EEXIST)
            continue;
        if (made < 0) {
            error = errno;
            return;
        }
        // Held from now until it is in place or dropped; taken back by a remover in between, it is
        // made again.
        if (flock(made, LOCK_EX) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
            error = errno;
            close(made);
            unlink(name.constData());
            return;
        }
        if (!StillNamed(made, name)) {
            close(made);
            continue;
        }
        if (struct stat st; stat(place.constData(), &st) == 0)
            fchmod(made, st.st_mode & 07777);
        fd = made;
        newPath = QFile::decodeName(name);
        return;
    }
    error = EEXIST;
}

TFileReplace::~TFileReplace()
{
    Discard();
}

bool TFileReplace::Write(const char* data, qint64 size)
{
    if (fd < 0 || error)
        return false;
    while (size > 0) {
        const ssize_t written = write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void TFileReplace::Fail(int errorNumber)
{
    if (!error)
        error = errorNumber ? errorNumber : EIO;
}

bool TFileReplace::Commit()
{
    if (fd < 0 || error) {
        Discard();
        return false;
    }
    const QByteArray from = QFile::encodeName(newPath);
    const QByteArray to = QFile::encodeName(target);
    // Wholly on the disk before it takes the place; the lock is held until then.
    if (SyncToDisk(fd) != 0 || rename(from.constData(), to.constData()) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    newPath.clear();
    close(fd);
    fd = -1;
    SyncFolder(QFile::encodeName(QFileInfo(target).absolutePath()));
    return true;
}

void TFileReplace::Discard()
{
    if (fd < 0)
        return;
    // Removed while still held, so no remover takes it for a killed write's.
    unlink(QFile::encodeName(newPath).constData());
    newPath.clear();
    close(fd);
    fd = -1;
}

void TFileReplace::RemoveLeftovers(const QString& hostPath)
{
    const QFileInfo place(hostPath);
    const QDir folder = place.absoluteDir();
    const QStringList entries =
        folder.entryList({place.fileName() + NewFileMark + "*"}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!IsNewFileOf(entry, place.fileName()))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(entry));
        const int held = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (held < 0)
            continue;
        // Only where the lock can be had: a writer that lives holds it. Where the disk keeps no
        // locks, nothing tells a live write from a killed one, and nothing is removed.
        if (flock(held, LOCK_EX | LOCK_NB) == 0 && StillNamed(held, path))
            unlink(path.constData());
        close(held);
    }
}
