#pragma once
// A database file with a page overwritten, as a failing disk or a half-written copy leaves it:
// a read that reaches the page is refused ("database disk image is malformed"), the rest of the
// file reads as before.
#include <QFile>
#include <QString>
#include <sqlite3.h>

// The page of the first leaf of a table or index `name` (where its lowest keys are; its root while
// it has one page), as SQLite's page statistics give it; 0 when there is none.
inline int FirstLeafPage(const QString& file, const char* name)
{
    sqlite3* db = nullptr;
    int page = 0;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const char* sql =
            "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path LIMIT 1;";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                page = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return page;
}

// Overwrites page `page` (from 1) of the database file with bytes no page holds, and counts a
// change in the file's header, so that every connection reads its pages again.
inline bool OverwritePage(const QString& file, int page)
{
    QFile f(file);
    if (page < 2 || !f.open(QIODevice::ReadWrite))
        return false;
    // The header: the page size at offset 16 (1 meaning 65536), the change counter at 24.
    const QByteArray header = f.read(100);
    if (header.size() < 100)
        return false;
    const auto bigEndian = [&](int at, int bytes) {
        unsigned value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | uchar(header[at + i]);
        return value;
    };
    const unsigned size = bigEndian(16, 2) == 1 ? 65536 : bigEndian(16, 2);
    const unsigned changes = bigEndian(24, 4) + 1;
    QByteArray counter(4, '\0');
    for (int i = 0; i < 4; ++i)
        counter[i] = char(changes >> (8 * (3 - i)));
    return f.seek(qint64(page - 1) * size) && f.write(QByteArray(int(size), '\xff')) == size && f.seek(24) &&
           f.write(counter) == 4;
}

// Overwrites the first leaf of the table or index `name`.
inline bool CorruptFirstLeaf(const QString& file, const char* name)
{
    return OverwritePage(file, FirstLeafPage(file, name));
}
