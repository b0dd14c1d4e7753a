#pragma once
// What a window's box adds after the data store's code when it refused a call for a reason it
// knows, and the code and note of a call as one value a test compares.
#include "core/data/Dbapi.h"

#include <QString>
#include <ostream>

// Another program deleted or changed the record since the window read it.
inline const QString StaleNote = "\n\nこのデータは，ほかのプログラムで削除または変更されています。\n"
                                 "開き直してから，もう一度操作してください。";

// What the engine said of the store.
inline const QString ReadOnlyNote =
    "\n\nデータベースが読み取り専用のため，書き込めません。\n"
    "データベースのフォルダーとファイルに書き込めるようにしてから，もう一度操作してください。";
inline const QString DiskFullNote = "\n\nディスクがいっぱいのため，データベースに書き込めません。\n"
                                    "ディスクの空きを作ってから，もう一度操作してください。";
// Said of a read as well as of a store.
inline const QString LockedNote = "\n\nほかのプログラムがデータベースを使っています。\n"
                                  "しばらく待ってから，もう一度操作してください。";

// A refusal of another kind: the engine's own words (never a stored value).
inline QString EngineSaidNote(const QString& words)
{
    return "\n\nデータベースの操作に失敗しました。\n" + words;
}

// The database folder, or its file, gone: what is missing, as the program names it.
inline QString MissingNote(const QString& missing)
{
    return "\n\n" + missing + "\nデータベースのフォルダーを元に戻してから，もう一度操作してください。";
}

// The master-data editors' Set onto a row another program deleted since Edit, as every refusal
// box: what happened, then what the operator does about it.
inline const QString DeletedRowRefusal = "このデータは，ほかのプログラムで削除されています。\n"
                                         "登録できませんでした。\n"
                                         "開き直してから，もう一度操作してください。";

// A call's code with the note its box adds: EXPECT_EQ(Said(AddNote(note)), Said(dbFailed, LockedNote)).
struct TSaid
{
    int code = 0;
    QString note;
    bool operator==(const TSaid&) const = default;
};
inline TSaid Said(const TDbResult& result)
{
    return {result.code, RefusalNote(result)};
}
inline TSaid Said(int code, const QString& note = QString())
{
    return {code, note};
}
inline void PrintTo(const TSaid& said, std::ostream* os)
{
    *os << said.code << " with the note \"" << said.note.toStdString() << '"';
}
