#pragma once
// A text file written for another program or for a person to read: the totals and
// chart files, the mail-merge data files, the debug log. Text goes out in CP932 (a
// character it cannot hold as "?") with every line break ("\n", or "\r\n" as a Windows
// program stores it) written as one CR LF, as a Windows text stream has it. The fields of the comma-separated
// ones are made at the end.
//
// A file opened to be written anew ("w", "w+") is written whole beside its place and put in its
// place only when it is closed with every write gone through: until then, and for good when
// anything fails, the program that reads it finds the previous file as it was.
#include <QString>

#include <cstdio>
#include <memory>

class TFileReplace;

class TDataFile
{
public:
    // Opens the file at a program path with a stdio mode ("w", "w+": written anew; "a", "a+":
    // appended to). Null when it cannot be opened, so callers test it as they would a FILE*;
    // `why` then says why.
    static std::unique_ptr<TDataFile> Open(const QString& path, const char* mode, QString* why = nullptr);

    // A file written anew and never closed is dropped.
    ~TDataFile();
    TDataFile(const TDataFile&) = delete;
    TDataFile& operator=(const TDataFile&) = delete;

    // False when the bytes could not all be written (or an earlier write failed).
    bool Write(const QString& text);
    bool Flush();
    // Flushes and closes; a file written anew takes its place now. False when that fails or
    // any write failed before: a file written anew is then dropped. Later writes fail.
    bool Close();
    // Closes; a file written anew is dropped, the file in its place stays as it was.
    void Discard();

    // Why a write or the close failed, in words an operator acts on; "" while nothing failed.
    QString Why() const;

private:
    TDataFile(std::FILE* file, std::unique_ptr<TFileReplace> replace);
    bool Failed();

    std::FILE* file;
    std::unique_ptr<TFileReplace> replace; // a file written anew
    int error = 0;
};

// Fields of the comma-separated files, so that a spreadsheet or a word processor reads
// each as one field whatever text it holds.

// True when the text holds a comma, a double quote or a line break.
bool CsvNeedsQuotes(const QString& text);
// The text in double quotes, every inner double quote doubled.
QString CsvQuoted(const QString& text);
// The text as it is, or as CsvQuoted when it needs quotes.
QString CsvField(const QString& text);
