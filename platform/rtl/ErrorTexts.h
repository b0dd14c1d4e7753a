#pragma once
// The texts of the system's error numbers.
#include <QString>

// The system's own text for an error number; "" for a number it does not know.
QString SystemErrorText(int errorNumber);

// The reason of a failed file operation in the words an operator acts on: a full disk, a file or
// folder that may not be used, a read-only disk, a folder that is not there (a file is written
// beside its place, so a missing one is its folder); any other error in the system's own words.
QString FileErrorText(int errorNumber);
