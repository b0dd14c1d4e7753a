// The settings window: its buttons open the editors, the maintenance ones only with
// [Debug] Debug; its close button (Enter, Esc) writes both folders, the title bar nothing.
#include "app/FormMainMenu.h"
#include "platform/rtl/IniFile.h"
#include "tables/FormDentalFormulaTable.h"
#include "tables/FormFoodTable.h"
#include "tables/FormFrequencyTable.h"
#include "tables/FormJobTable.h"
#include "tables/FormKarteTable.h"
#include "tables/FormPSTable.h"
#include "tables/FormPatientTable.h"
#include "tables/FormSchoolTable.h"
#include "tables/FormSetting.h"
#include "tables/FormStaffTable.h"
#include "tables/FormTreatmentTable.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads a key of the [Paradox] section straight from the fixture's settings file. The "(none)"
// default tells a key that was never written from one written empty, and the title-bar test relies
// on that.
QString Setting(const QString& key)
{
    return TIniFile(ProgramFixture::IniFileName()).ReadString("Paradox", key, "(none)");
}

// The six buttons whose editors stay off unless the [Debug] switch is set. The other four are
// checked separately as enabled.
std::vector<widgets::Button*> MaintenanceButtons()
{
    return {SettingForm->PatientButton, SettingForm->MemberButton, SettingForm->MediRecButton,
            SettingForm->ExcuButton,    SettingForm->TreatButton,  SettingForm->DentalFormulaButton};
}

// Starts with no settings written, so the edits show the built-in folders and the debug switch is
// off.
TEST(SettingWindow, ShowsItsDesignAndTheDefaultFoldersWithTheMaintenanceButtonsOff)
{
    ProgramFixture program;
    program.Start();
    // The script runs while the window is modal, so every check below happens inside the ShowModal
    // call at the end of the test. The lambda ends by closing the window, which lets ShowModal
    // return.
    program.Script().OnModal(*SettingForm, [&] {
        EXPECT_EQ(SettingForm->Caption(), "設定");
        EXPECT_EQ(SettingForm->size(), QSize(323, 378));
        // Close is both the default and the cancel button, which is why Enter and Esc close the
        // window in the last test.
        EXPECT_EQ(SettingForm->DefaultButton(), SettingForm->CloseButton);
        EXPECT_EQ(SettingForm->FindCancelButton(), SettingForm->CloseButton);
        // The two button sizes carry different fonts: the 75×17 maintenance button uses 11 px, the
        // 91×25 frequency button 12 px.
        EXPECT_EQ(SettingForm->PatientButton->geometry(), QRect(18, 20, 75, 17));
        EXPECT_EQ(SettingForm->PatientButton->font().pixelSize(), 11);
        EXPECT_EQ(SettingForm->FreqButton->geometry(), QRect(218, 168, 91, 25));
        EXPECT_EQ(SettingForm->FreqButton->font().pixelSize(), 12);
        // The built-in folders, shown because the fixture wrote no [Paradox] keys.
        EXPECT_EQ(SettingForm->EditNetFileDir->Text(), "C:\\KVR");
        EXPECT_EQ(SettingForm->EditDatabaseName->Text(), "C:\\KVR\\database");
        for (widgets::Button* b : MaintenanceButtons())
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (widgets::Button* b : {SettingForm->SchoolButton, SettingForm->OccupationButton,
                                   SettingForm->FoodButton, SettingForm->FreqButton})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        SettingForm->close(); // the title bar's close box
    });
    // Shown directly rather than through the main menu; this blocks until the script closes the
    // window.
    SettingForm->ShowModal();
    // Both keys are still "(none)": closing through the title bar writes neither folder, not even
    // the defaults shown in the edits.
    EXPECT_EQ(Setting("NetFileDir"), "(none)");
    EXPECT_EQ(Setting("DatabaseName"), "(none)");
}

// Each editor opens centred on the settings window, not in the screen's top left corner.
TEST(SettingWindow, TheDebugSwitchEnablesTheMaintenanceButtonsAndEachButtonOpensItsEditor)
{
    ProgramFixture program;
    // Debug "2" here and "1" in the Alt+M test both turn the maintenance buttons on.
    program.WriteSetting("Debug", "Debug", "2");
    program.Start();
    // Each button with the editor it must open, in the order they are clicked; the same order
    // builds the expected list of showings at the end.
    const std::pair<widgets::Button*, widgets::Form*> buttons[] = {
        {SettingForm->PatientButton, PatientTableForm},
        {SettingForm->SchoolButton, SchoolTableForm},
        {SettingForm->MemberButton, StaffTableForm},
        {SettingForm->OccupationButton, JobTableForm},
        {SettingForm->MediRecButton, KarteTableForm},
        {SettingForm->ExcuButton, PSTableForm},
        {SettingForm->TreatButton, TreatmentTableForm},
        {SettingForm->DentalFormulaButton, DentalFormulaTableForm},
        {SettingForm->FoodButton, FoodTableForm},
        {SettingForm->FreqButton, FrequencyTableForm},
    };
    program.Script().OnModal(*SettingForm, [&] {
        for (widgets::Button* b : MaintenanceButtons())
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        // Each editor's script is registered before its button is clicked, because the click shows
        // the editor modally and returns only after the script cancels it.
        for (const auto& [button, form] : buttons) {
            // A copy to capture: Clang 14 captures no structured binding.
            widgets::Form* editor = form;
            program.Script().OnModal(*editor, [editor] {
                // Over the settings window, not in a corner of the screen.
                // (within the window frame's few pixels).
                const QRect over = SettingForm->frameGeometry(), at = editor->frameGeometry();
                // How far the editor's top left lies from where an exactly centred one would be.
                // For example, a 400×500 frame at (100,100) and a 200×300 editor give a centre
                // position of (200,200); an editor at (201,199) gives off (1,−1).
                const QPoint off = at.topLeft() - over.topLeft() -
                                   QPoint((over.width() - at.width()) / 2, (over.height() - at.height()) / 2);
                // The larger of the two offsets may be at most 2 pixels.
                EXPECT_LE(std::max(std::abs(off.x()), std::abs(off.y())), 2)
                    << editor->objectName().toStdString();
                // Cancelling ends the editor's modal loop, so the mouse click returns and the loop
                // moves on to the next button.
                editor->FindCancelButton()->click();
            });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::mouseClick(SettingForm->CloseButton, Qt::LeftButton);
    });
    SettingForm->ShowModal();
    // The settings window's own showing comes first, then one for each button in table order, so a
    // wrong or extra window fails here.
    QStringList expected = {"SettingForm"};
    for (const auto& b : buttons)
        expected.append(b.second->objectName());
    EXPECT_EQ(program.Script().Showings(), expected);
}

// Alt+M presses one of the two M buttons rather than moving the focus between them: the member
// editor's, listed first; with the maintenance editors off, M is nobody's and types nothing.
TEST(SettingWindow, AltMOpensTheMemberEditorTheFirstOfTheTwoMButtons)
{
    // Runs twice: with "1" the member editor is on and each Alt+M must open it; with "0" it is off
    // and Alt+M must do nothing.
    for (const char* debug : {"1", "0"}) {
        SCOPED_TRACE(debug);
        ProgramFixture program;
        program.WriteSetting("Debug", "Debug", debug);
        program.Start();
        int editorShowings = 0;
        program.Script().OnModal(*SettingForm, [&] {
            // Two scripts, one for each Alt+M press; with "0" none is registered, because the
            // editor must not open.
            if (QString(debug) == "1")
                for (int press = 0; press < 2; ++press)
                    program.Script().OnModal(*StaffTableForm, [&] {
                        ++editorShowings;
                        StaffTableForm->FindCancelButton()->click();
                    });
            // The click and End put the caret at the end of the network folder edit, so a typed
            // "m" would show up as a trailing character.
            QTest::mouseClick(SettingForm->EditNetFileDir, Qt::LeftButton);
            QTest::keyClick(SettingForm->EditNetFileDir, Qt::Key_End);
            for (int press = 0; press < 2; ++press)
                QTest::keyClick(QApplication::focusWidget(), 'm', Qt::AltModifier);
            EXPECT_EQ(SettingForm->EditNetFileDir->Text().toStdString(), "C:\\KVR");
            QTest::mouseClick(SettingForm->CloseButton, Qt::LeftButton);
        });
        // Opened through the main menu's button this time; the click returns only after the script
        // closes the window.
        QTest::mouseClick(MainMenuForm->SettingButton, Qt::LeftButton);
        EXPECT_EQ(editorShowings, QString(debug) == "1" ? 2 : 0);
        // The karte editor, the other M button, never showed.
        EXPECT_FALSE(program.Script().Showings().contains("KarteTableForm"));
    }
}

TEST(SettingWindow, TheCloseButtonEnterAndEscWriteBothFoldersAsTyped)
{
    // The three ways of closing that must write both folders; the title bar is covered by the
    // first test.
    const std::function<void()> closes[] = {
        [] { QTest::mouseClick(SettingForm->CloseButton, Qt::LeftButton); },
        [] { QTest::keyClick(SettingForm->EditDatabaseName, Qt::Key_Return); },
        [] { QTest::keyClick(SettingForm->EditDatabaseName, Qt::Key_Escape); },
    };
    // A fresh program for each way, so every run starts from the same settings file.
    for (const auto& close : closes) {
        ProgramFixture program;
        // Only the network folder is written, in lower case; the database folder starts from its
        // built-in value.
        program.WriteSetting("Paradox", "NetFileDir", "C:\\kvr");
        program.Start();
        program.Script().OnModal(*SettingForm, [&] {
            EXPECT_EQ(SettingForm->EditNetFileDir->Text(), "C:\\kvr");
            // One character is typed into each edit, so both written values differ from what was
            // shown.
            QTest::keyClicks(SettingForm->EditNetFileDir, "2");
            QTest::keyClicks(SettingForm->EditDatabaseName, "x");
            close();
        });
        SettingForm->ShowModal();
        // The typed texts are written as they are, including the database folder, which was never
        // in the file before.
        EXPECT_EQ(Setting("NetFileDir"), "C:\\kvr2");
        EXPECT_EQ(Setting("DatabaseName"), "C:\\KVR\\databasex");
        EXPECT_FALSE(SettingForm->isVisible());
    }
}

} // namespace
