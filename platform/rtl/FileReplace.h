#pragma once
// A file written whole beside its place and then put in its place, so that whoever reads the
// place (another program, the next start) finds the old file or the new one, never part of
// either: the configuration file and the files written for other programs.
//
// The new file is "<name>.kvr-XXXXXX" in the same folder, held with a lock (flock) while it is
// written; the system lets go of the lock when its writer ends, however it ends. So a file of
// that name that nobody holds was left by a write that was killed: the next write of the same
// file removes it.
#include <QString>

class TFileReplace
{
public:
    // Starts a new file for the host path `hostPath` (removing what killed writes of it left).
    // IsOpen() says whether it could; Error() why not.
    explicit TFileReplace(const QString& hostPath);
    // Drops the new file unless it was committed.
    ~TFileReplace();
    TFileReplace(const TFileReplace&) = delete;
    TFileReplace& operator=(const TFileReplace&) = delete;

    bool IsOpen() const { return fd >= 0; }
    // The new file's descriptor, for a writer of its own (stdio); -1 when none. Still ours to close.
    int Handle() const { return fd; }

    // Writes all of `data`; false (and Error() set) when the disk takes less.
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& data) { return Write(data.constData(), data.size()); }

    // Puts the new file in the place, once it is wholly on the disk. False when anything failed,
    // now or before (a write, the start): the file in the place is then left as it was.
    bool Commit();
    // Drops the new file; the file in the place stays as it was.
    void Discard();

    // The system's error number of the first failure, 0 while none.
    int Error() const { return error; }
    // Takes a failure of the caller's own writes into the new file (its stdio stream's, say).
    void Fail(int errorNumber);

    // Removes the new files of killed writes of `hostPath`: every "<name>.kvr-XXXXXX" beside it
    // that no writer holds.
    static void RemoveLeftovers(const QString& hostPath);

private:
    QString target;  // the place, host path
    QString newPath; // the new file, while there is one
    int fd = -1;
    int error = 0;
};
