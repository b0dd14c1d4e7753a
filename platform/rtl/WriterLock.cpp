#include "platform/rtl/WriterLock.h"

#include "platform/rtl/FileIdentity.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TWriterLock::TWriterLock(const QString& hostPath, int waitMs)
    : lockPath(QFile::encodeName(hostPath + ".lock"))
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        const int opened = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (opened < 0) {
            error = errno;
            return;
        }
        if (flock(opened, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removes the lock file as it lets go: a lock on a file no longer
            // named is no lock, and the next one is made under the name.
            if (StillNamed(opened, lockPath)) {
                fd = opened;
                return;
            }
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            error = errno;
            close(opened);
            return;
        }
        close(opened);
        if (deadline.hasExpired()) {
            error = EWOULDBLOCK;
            return;
        }
        // A writer holds it for a few milliseconds.
        QThread::msleep(2);
    }
}

TWriterLock::~TWriterLock()
{
    if (fd < 0)
        return;
    // Removed while held, so that nobody waiting takes the lock on a file that is going.
    unlink(lockPath.constData());
    close(fd);
}
