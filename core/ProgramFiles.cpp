/*
 * Opens, closes and frees the configuration file and debug log held in ProgramFiles.
 * OpenSettingsFolder makes the folder if it is missing and opens the configuration file before the
 * log, because whether a log is kept is read from that file. Close writes the log's closing line
 * before freeing both files, while Discard frees them without it. The folder path comes from the
 * local application data folder, and the file name comes from the executable's name.
 */
#include "core/ProgramFiles.h"

#include "core/util/C_file_system_utility.h"
#include "core/util/C_str_utility.h"
#include "core/util/C_system_utility.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/widgets/MessageForms.h"

#include <QCoreApplication>

constinit TProgramFiles ProgramFiles;

namespace {

// Below the local application data folder.
constexpr const char* SettingsSubPath = "\\VirtualStore\\Program Files\\QORN\\KVR";

// The log's opening and closing lines carry the main menu's name: it opens and closes the log.
QString LogLine(const char* method)
{
    return QString("TMainMenuForm::%1 %2 ================\n").arg(method, DateTimeToStr(Now()));
}

} // namespace

void TProgramFiles::OpenSettingsFolder()
{
    const QString folder = GetSettingsFolder();
    if (!CFileSystemUtility().ExistDirectory(folder))
        CreateSettingsFolder(); // a folder that cannot be made is not reported
    IniFile = new TIniFile(folder + "\\" + GetIniFileName());
    OpenDebugLog(folder + "\\DebLog.txt");
}

void TProgramFiles::OpenDebugLog(const QString& fileName)
{
    // IniFile must already be set, as OpenSettingsFolder does just before this call; a missing key
    // counts as 0, so no log is kept.
    if (IniFile->ReadInteger("Debug", "DebLog", 0) == 0)
        return;
    const QString opening = LogLine("FormShow");
    if (auto log = TDataFile::Open(fileName, "a+")) {
        // The pointer now owns the file, and Close or Discard frees it.
        fpDebLog = log.release();
        fpDebLog->Write(opening);
        fpDebLog->Flush();
    }
}

void TProgramFiles::Close()
{
    if (fpDebLog) {
        fpDebLog->Write(LogLine("FormClose"));
        fpDebLog->Close();
        delete fpDebLog;
        fpDebLog = nullptr;
    }
    delete IniFile;
    IniFile = nullptr;
}

void TProgramFiles::Discard()
{
    delete fpDebLog;
    fpDebLog = nullptr;
    delete IniFile;
    IniFile = nullptr;
}

QString TProgramFiles::UnreadableSettings() const
{
    const QString why = IniFile->ReadFailure();
    return why.isEmpty() ? QString()
                         : QString("設定ファイル\"%1\"を読み込めません。\n%2").arg(IniFile->FileName(), why);
}

void TProgramFiles::WriteCounters(const QString& stored, const std::function<void(TIniFile&)>& write) const
{
    // Only EIniFileException is caught and shown; any other exception still reaches the caller.
    try {
        write(*IniFile);
    } catch (const EIniFileException& e) {
        widgets::ShowError(stored + "\n" + e.Message);
    }
}

QString TProgramFiles::GetSettingsFolder()
{
    return CFileSystemUtility().GetLocalAppDataPath() + SettingsSubPath;
}

bool TProgramFiles::CreateSettingsFolder()
{
    TStringList components;
    // Each component is appended to the path built so far and made if missing, parent before
    // child; the first level that cannot be made ends the walk with false.
    SplitPathComponents(SettingsSubPath, &components);
    QString path = CFileSystemUtility().GetLocalAppDataPath();
    for (int i = 0; i < components.Count(); ++i) {
        path += components[i];
        if (!EnsureDirectory(path))
            return false;
    }
    return true;
}

bool TProgramFiles::EnsureDirectory(const QString& path)
{
    CFileSystemUtility fsu;
    // A level that is already there is taken as it is, without being made again.
    return fsu.ExistDirectory(path) || fsu.MakeDirectory(path);
}

QString TProgramFiles::GetIniFileName()
{
    QString name = CSystemUtility().GetExeName(QCoreApplication::instance());
    // For "C:\Apps\kvr.exe" this gives "kvr.exe", then "kvr", then "kvr.ini". A name with no
    // backslash or no dot keeps that part whole, since lastIndexOf gives -1.
    name = name.mid(name.lastIndexOf('\\') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name.truncate(dot);
    return name + ".ini";
}
