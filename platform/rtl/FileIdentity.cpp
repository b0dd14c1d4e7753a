/*
 * Tells whether a descriptor is still the file its path names, by comparing device and inode
 * numbers.
 */
#include "platform/rtl/FileIdentity.h"

#include <sys/stat.h>

bool StillNamed(int fd, const QByteArray& path)
{
    struct stat byFd, byName;
    return fstat(fd, &byFd) == 0 && stat(path.constData(), &byName) == 0 && byFd.st_dev == byName.st_dev &&
           byFd.st_ino == byName.st_ino;
}
