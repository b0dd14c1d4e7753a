/*
 * Keeps each refusal text the operator sees in one place: one sentence for every engine cause an
 * operator can act on, the empty text for the rest, and the deleted-record refusal ending with the
 * reopen advice.
 */
#include "platform/db/Refusals.h"

QString EngineCauseText(TEngineCause cause)
{
    switch (cause) {
    case TEngineCause::ReadOnly:
        return "データベースが読み取り専用のため，書き込めません。";
    case TEngineCause::DiskFull:
        return "ディスクがいっぱいのため，データベースに書き込めません。";
    case TEngineCause::Locked:
        return "ほかのプログラムがデータベースを使っています。";
    case TEngineCause::Missing: // said with the folder's name, where it is known
    case TEngineCause::Other:
        break;
    }
    return QString();
}

QString DeletedRecordRefusal()
{
    return "このデータは，ほかのプログラムで削除されています。\n登録できませんでした。\n" +
           ReopenAndTryAgain();
}

QString ReopenAndTryAgain()
{
    return "開き直してから，もう一度操作してください。";
}
