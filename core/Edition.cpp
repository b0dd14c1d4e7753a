#include "core/Edition.h"

#include "core/ProgramFiles.h"
#include "core/data/DMDB.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Constant-initialised: there before any static initialiser asks for it.
constinit TEdition currentEdition;
TEdition* installed = nullptr;

} // namespace

void TEdition::MainMenuMade(TMainMenuForm&)
{
    ProgramFiles.OpenSettingsFolder();
}

void TEdition::MainMenuShown(TMainMenuForm&)
{
    // Deliberately no database at all rather than the default one: the file that names the
    // database cannot be read, and records stored elsewhere would be missed by every operator.
    if (const QString unreadable = ProgramFiles.UnreadableSettings(); !unreadable.isEmpty())
        throw EInOutError(unreadable + "\nデータベースを開きませんでした。"
                                       "ファイルを読めるようにしてから，起動し直してください。");
    DBDM->OpenDatabase(ProgramFiles.IniFile);
}

QString TEdition::SumCsvPath() const
{
    return TProgramFiles::GetSettingsFolder() + "\\KvrSum.csv";
}

TEdition& Edition()
{
    return installed ? *installed : currentEdition;
}

void SetEdition(TEdition* edition)
{
    installed = edition;
}
