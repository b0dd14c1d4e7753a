/*
 * Drives the program's objects for the window tests: Start makes them and shows the main menu, and
 * Stop, which the destructor also runs, closes the menu and destroys them. The settings helpers
 * name the configuration file the main menu reads.
 */
#include "tests/support/ProgramFixture.h"

#include "app/FormMainMenu.h"
#include "core/data/DMDB.h"
#include "core/util/C_system_utility.h"
#include "platform/db/Connection.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include <QCoreApplication>
#include <QDir>

ProgramFixture::ProgramFixture() = default;

ProgramFixture::~ProgramFixture()
{
    Stop();
}

void ProgramFixture::Start()
{
    CreateProgramObjects(objects);
    MainMenuForm->Show();
}

void ProgramFixture::Stop()
{
    // Only a shown menu is closed, so its close handler runs as it does when the program ends.
    if (MainMenuForm && MainMenuForm->isVisible())
        MainMenuForm->Close();
    objects.DestroyAll();
}

QString ProgramFixture::SettingsFolder()
{
    return TProgramFiles::GetSettingsFolder();
}

QString ProgramFixture::IniFileName()
{
    // A name such as C:\x\tests.exe becomes tests, giving SettingsFolder()\tests.ini; without a
    // backslash the whole name is kept.
    QString name = CSystemUtility().GetExeName(QCoreApplication::instance());
    name = name.mid(name.lastIndexOf('\\') + 1);
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name.truncate(dot);
    return SettingsFolder() + "\\" + name + ".ini";
}

void ProgramFixture::WriteSetting(const QString& section, const QString& key, const QString& value)
{
    QDir().mkpath(HostPath(SettingsFolder()));
    TIniFile(IniFileName()).WriteString(section, key, value);
}

std::unique_ptr<HeldFromReads> ProgramFixture::HoldFromReads()
{
    return std::make_unique<HeldFromReads>(
        DBDM->Session_kvr->Connection(TempDatabase::DatabaseName)->Handle(), database.DatabaseFile());
}
