#include "platform/rtl/ErrorTexts.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int errorNumber)
{
    // strerror invents "Unknown error N"; the description table says when there is no text.
    const char* text = errorNumber > 0 ? strerrordesc_np(errorNumber) : nullptr;
    return text ? QString::fromLocal8Bit(text) : QString();
}

QString FileErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return "ディスクがいっぱいです。";
    case EACCES:
    case EPERM:
        return "アクセスが許可されていません。";
    case EROFS:
        return "読み取り専用のディスクです。";
    case ENOENT:
    case ENOTDIR:
        return "フォルダーがありません。";
    case EISDIR:
        return "同じ名前のフォルダーがあります。";
    default:
        return SystemErrorText(errorNumber);
    }
}
