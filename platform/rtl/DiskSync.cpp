/*
 * Points the shared disk-sync hook at fsync until a test replaces it.
 */
#include "platform/rtl/DiskSync.h"

#include <unistd.h>

TSyncToDisk SyncToDisk = fsync;
