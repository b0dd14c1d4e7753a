#pragma once
// One writer at a time for a file that several programs change (the configuration file): a lock
// file beside it, "<file>.lock", held with flock while one program re-reads, changes and replaces
// the file. The system lets go of the lock when its holder ends, however it ends, so a program
// killed while writing never keeps the others out; the lock file goes with the last holder.
#include <QString>

class TWriterLock
{
public:
    // Waits up to `waitMs` for the lock of the host path `hostPath`.
    TWriterLock(const QString& hostPath, int waitMs);
    ~TWriterLock();
    TWriterLock(const TWriterLock&) = delete;
    TWriterLock& operator=(const TWriterLock&) = delete;

    bool Held() const { return fd >= 0; }
    // Why it is not held: the system's error number, EWOULDBLOCK when another writer kept it
    // through the wait.
    int Error() const { return error; }

private:
    QByteArray lockPath;
    int fd = -1;
    int error = 0;
};
