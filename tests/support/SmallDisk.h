#pragma once
// A file system of 64 KiB over a folder, which a test fills to its last page: a disk full as an
// operator's can be, not one pretended. While one lives, this thread has mounts of its own (a
// mount namespace), so nothing else on the machine sees the small file system; at the end it goes
// and the thread is back on the machine's mounts, in the folder it was in. Mounting needs root (as
// CI runs the tests); elsewhere Mounted() is false and Why() says why, for the test to skip.
//
//     SmallDisk disk(hostFolder);
//     if (!disk.Mounted())
//         GTEST_SKIP() << disk.Why();
//     ... put the files in ...
//     ASSERT_TRUE(disk.Fill());
//
// With `carry`, the files the folder holds (and those of its subfolders) are put onto the small
// disk, so the program goes on finding them there; a thread working in the folder then works on
// the small disk.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk
{
public:
    explicit SmallDisk(const QString& hostFolder, bool carry = false) : folder(QFile::encodeName(hostFolder))
    {
        QMap<QString, QByteArray> files;
        if (carry)
            files = FilesIn(hostFolder);
        machineMounts = open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (machineMounts < 0) {
            why = Failed("cannot open this thread's mount namespace");
            return;
        }
        cwd = QDir::currentPath();
        if (unshare(CLONE_NEWNS) != 0) {
            why = Failed("cannot mount a small file system here (it needs root): unshare");
            return;
        }
        ownMounts = true;
        // Nothing mounted here reaches the machine's mounts.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why = Failed("cannot keep this thread's mounts to itself");
            return;
        }
        if (mount("kvr-small-disk", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=64k,mode=0755") != 0) {
            why = Failed("cannot mount a small file system");
            return;
        }
        mounted = true;
        const QDir onDisk(hostFolder);
        for (auto f = files.cbegin(); f != files.cend(); ++f) {
            onDisk.mkpath(QFileInfo(f.key()).path());
            QFile file(onDisk.filePath(f.key()));
            if (!file.open(QIODevice::WriteOnly) || file.write(f.value()) != f.value().size())
                why = "cannot carry " + f.key() + " onto the small disk";
        }
        if (QDir(cwd) == onDisk)
            QDir::setCurrent(hostFolder); // the thread went on in the folder below
    }
    ~SmallDisk()
    {
        if (mounted)
            umount2(folder.constData(), MNT_DETACH);
        if (ownMounts && setns(machineMounts, CLONE_NEWNS) == 0)
            QDir::setCurrent(cwd); // entering a namespace puts the thread at its root
        if (machineMounts >= 0)
            close(machineMounts);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted; }
    const QString& Why() const { return why; }

    // Fills the file system with a file of its own until no byte more goes in, then gives back
    // `room` bytes (whole pages): a file that needs more is cut short there.
    bool Fill(int room = 0)
    {
        const QByteArray path = Filler();
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        off_t size = 0;
        for (;;) {
            const ssize_t written = write(fd, block.constData(), size_t(block.size()));
            if (written <= 0)
                break;
            size += written;
        }
        const bool full = errno == ENOSPC && size >= room && ftruncate(fd, size - room) == 0;
        close(fd);
        return full;
    }
    // Makes room again.
    bool Free() { return unlink(Filler().constData()) == 0; }
    // The name of the filling file, to leave out where a test lists the folder.
    static QString FillerName() { return "kvr-small-disk-filler"; }

private:
    // The files under `hostFolder`, by their paths relative to it.
    static QMap<QString, QByteArray> FilesIn(const QString& hostFolder)
    {
        QMap<QString, QByteArray> files;
        const QDir top(hostFolder);
        for (QDirIterator it(hostFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files[top.relativeFilePath(file.fileName())] = file.readAll();
        }
        return files;
    }
    QByteArray Filler() const { return folder + '/' + QFile::encodeName(FillerName()); }
    static QString Failed(const char* what)
    {
        return QString("%1 (%2)").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    }

    QByteArray folder;
    QString cwd;
    QString why;
    int machineMounts = -1;
    bool ownMounts = false;
    bool mounted = false;
};
