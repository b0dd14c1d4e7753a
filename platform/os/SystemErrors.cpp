/*
 * Keeps a per-thread last error code and gives the system's text for any code.
 */
#include "platform/os/SystemErrors.h"

#include "platform/rtl/ErrorTexts.h"

namespace os {

namespace {
thread_local int lastError = 0;
}

int GetLastError()
{
    return lastError;
}

void SetLastError(int code)
{
    lastError = code;
}

QString GetSystemErrorText(int code)
{
    return SystemErrorText(code);
}

} // namespace os
