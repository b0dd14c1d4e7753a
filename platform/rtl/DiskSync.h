#pragma once
// How this layer puts what it wrote to a file onto the disk: fsync, called through this one
// pointer, so that a test can have the disk refuse it, which no disk here does on demand (a
// memory file system takes every sync). 0, or -1 with errno set.
using TSyncToDisk = int (*)(int fd);
extern TSyncToDisk SyncToDisk;
