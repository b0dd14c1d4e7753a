#pragma once
// Whether an open file is still the one its name names: a file locked through a descriptor may
// have been removed (or replaced) under that name between its opening and its locking.
#include <QByteArray>

bool StillNamed(int fd, const QByteArray& path);
