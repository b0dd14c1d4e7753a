// The karte editor's header store and delete: the input checks, Add and Replace with
// each return code, the counters after a store, Delete with its question, and the
// debug-log blocks.
#include "app/FormMainMenu.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "registration/PatientUnit.h"
#include "tests/records/MedicalRecordFixture.h"
#include "tests/support/RefusalNotes.h"
#include "tests/support/SmallDisk.h"

using namespace widgets;

namespace {

// The buttons that add rows to a karte.
std::vector<QWidget*> RowButtons(TMedicalRecordForm& f)
{
    // Only whether each button is enabled is checked, so the order of the four does not matter.
    return {f.CheckupNewButton, f.DietNewButton, f.NoteNewButton, f.TreatmentNewButton};
}

} // namespace

TEST_F(KarteEditor, AddWithoutNumberAndDateNamesBothInOneError)
{
    // Boxes are matched in the order they appear. The first Add, with the number cleared and no
    // date, gets one box that names both fields. The second Add, with a number typed in, names
    // only the date.
    Script().Expect(BoxKind::Error, "[カルテ番号] が指定されていません。\n[作成日] が指定されていません。");
    Script().Expect(BoxKind::Error, "[作成日] が指定されていません。");
    Show([&] {
        TMedicalRecordForm& f = Form();
        Click(f.NewButton);
        TypeOver(f.MediRecNoEdit, "");
        Click(f.AddButton);
        TypeOver(f.MediRecNoEdit, "XX-0001-0001");
        Click(f.AddButton);
        // After each refusal the Add button stays enabled, so the user can correct the fields and
        // try again.
        EXPECT_TRUE(Enabled(f.AddButton));
    });
    // Neither refused Add reaches the table.
    EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM KarteTable"), "0");
    // Only the first recorded sound is checked: the exclamation that comes with the first error
    // box.
    EXPECT_EQ(Script().Sounds().front(), Sound::Exclamation);
}

TEST_F(KarteEditor, ANumberOfAnotherFormIsStoredOnlyAfterTheQuestion)
{
    const QString question = "カルテ番号が次の形式ではないですが，このままデータベースに登録しますか？\n"
                             "    半角英字２文字 \"-\" 半角数字４文字 \"-\" 半角数字４文字";
    // The same question is asked twice. The first answer, No, stops the store; the second, Yes,
    // lets the same number through.
    Script().Expect(BoxKind::Question, question, mrNo);
    Script().Expect(BoxKind::Question, question, mrYes);
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewKarteDated("20150401");
        TypeOver(f.MediRecNoEdit, "AB-12-345");
        Click(f.AddButton);
        EXPECT_FALSE(ExistKarteNo("AB-12-345"));
        EXPECT_TRUE(Enabled(f.AddButton));
        // A store that is answered No writes no counter, so Setting reads "(none)".
        EXPECT_EQ(Setting("Number1"), "(none)");
        Click(f.AddButton);
    });
    EXPECT_TRUE(ExistKarteNo("AB-12-345"));
    // The counters come from the number split at "-". For "AB-12-345" that gives "AB", "12", and
    // the last part plus one, 345+1 = "346".
    EXPECT_EQ(Setting("Number1"), "AB");
    EXPECT_EQ(Setting("Number2"), "12");
    EXPECT_EQ(Setting("Number3"), "346");
}

TEST_F(KarteEditor, AddStoresTheNewKarteAndLeavesItReadyForItsRows)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewKarteDated("20150401");
        // The AIDS tick must come back as "True" in PSTable after the store.
        Tick(f.AidsCheckBox);
        f.NextCheckupCB->setFocus();
        // These two Down presses are what make both stMediRec.iNext and the stored Next equal to
        // 1.
        QTest::keyClick(f.NextCheckupCB, Qt::Key_Down);
        QTest::keyClick(f.NextCheckupCB, Qt::Key_Down);
        Click(f.AddButton);

        // A successful store clears the header's changed flag, so the window treats its header as
        // saved.
        EXPECT_FALSE(f.bHeaderChanged);
        EXPECT_EQ(f.stMediRec.asMediRecNo, "XX-0001-0001");
        EXPECT_EQ(f.stMediRec.tDate, EncodeDate(2015, 4, 1));
        EXPECT_EQ(f.stMediRec.iNext, 1);
        // iKarteCode must equal the Code that the database gave the new row.
        EXPECT_EQ(QString::number(f.iKarteCode), program.Database().Scalar("SELECT Code FROM KarteTable"));
        EXPECT_TRUE(f.MediRecNoEdit->isReadOnly());
        EXPECT_EQ(f.MediRecNoEdit->Color(), clBtnFace);
        // The header controls and the store buttons are all switched off, so the stored karte
        // can't be added a second time from this window.
        for (QWidget* w : {static_cast<QWidget*>(f.MediRecDateBitBtn), static_cast<QWidget*>(f.AidsCheckBox),
                           static_cast<QWidget*>(f.RetrievePatientButton), static_cast<QWidget*>(f.AddButton),
                           static_cast<QWidget*>(f.ReplaceButton), static_cast<QWidget*>(f.DeleteButton),
                           static_cast<QWidget*>(f.PrintButton)})
            EXPECT_FALSE(Enabled(w)) << w->objectName().toStdString();
        // The row area (notes, check-ups and treatments) opens for the stored karte.
        for (QWidget* w :
             {static_cast<QWidget*>(f.NoteSgLabel), static_cast<QWidget*>(f.NoteStringGrid),
              static_cast<QWidget*>(f.NoteNewButton), static_cast<QWidget*>(f.CheckupDataLabel),
              static_cast<QWidget*>(f.CheckupDateListBox), static_cast<QWidget*>(f.SchoolTitleLabel),
              static_cast<QWidget*>(f.CheckupNewButton), static_cast<QWidget*>(f.TreatmentSgLabel),
              static_cast<QWidget*>(f.TreatmentSG), static_cast<QWidget*>(f.TreatmentNewButton)})
            EXPECT_TRUE(Enabled(w)) << w->objectName().toStdString();
        // The new karte has no check-up yet, so no diet row can be added.
        EXPECT_FALSE(Enabled(f.DietNewButton));
        // Both focus and the pointer go to CheckupNewButton. The pointer lands at its centre,
        // width/2 and height/2, mapped to screen coordinates.
        EXPECT_EQ(QApplication::focusWidget(), f.CheckupNewButton);
        EXPECT_EQ(Script().PointerMoves().back(),
                  f.CheckupNewButton->mapToGlobal(
                      QPoint(f.CheckupNewButton->width() / 2, f.CheckupNewButton->height() / 2)));
    });
    TempDatabase& db = program.Database();
    // With no examinee retrieved, the row stores PatientCode -1. It also has Next 1 and DeleteFlag
    // 0.
    EXPECT_EQ(
        db.Scalar("SELECT RDate || ',' || Next || ',' || PatientCode || ',' || DeleteFlag FROM KarteTable "
                  "WHERE KarteNo='XX-0001-0001'"),
        "2015-04-01,1,-1,0");
    EXPECT_EQ(db.Scalar("SELECT AIDS FROM PSTable"), "True");
    // For "XX-0001-0001" the counters are "XX", then "1" (the leading zeros are dropped), then 1+1
    // = "2".
    EXPECT_EQ(Setting("Number1"), "XX");
    EXPECT_EQ(Setting("Number2"), "1");
    EXPECT_EQ(Setting("Number3"), "2");
    // Nothing is logged while the debug log is off.
    EXPECT_EQ(DebLog(), "");
}

// The header as the window assembles it for the store: its Code and examinee code stay 0, also
// once the window holds the Code of a karte it added (mended: the examinee code was written -1).
TEST_F(KarteEditorWithLog, AddWritesItsLogBlock)
{
    Show([&] {
        NewKarteDated("20150401");
        Click(Form().AddButton);
        // An ASSERT inside the lambda only returns from the lambda, so the second Add is skipped
        // if the first one stored nothing.
        ASSERT_GT(Form().iKarteCode, 0);
        NewKarteDated("20150402");
        Click(Form().AddButton);
    });
    // One log block must appear for each Add. %1 fills in the header line for that Add, built from
    // its number and its slash-formatted date, with the return value iAMR=1.
    for (const char* karte : {"0,XX-0001-0001,2015/04/01,-1,0", "0,XX-0001-0002,2015/04/02,-1,0"})
        EXPECT_TRUE(DebLog().contains(QString("TMedicalRecordForm::AddButtonClick 66:\n"
                                              "  [カルテ編集]画面->[ヘッダー追加]ボタン\n"
                                              "  {iAMR=1 (1:OK, <0:Error} = AddMedicalRecord(\n"
                                              "    {stMediRec          =%1},\n"
                                              "    {stExcuRec          =0,0},\n"
                                              "    {PatientNoEdit->Text=} )\n")
                                          .arg(karte)))
            << DebLog().toStdString();
}

TEST_F(KarteEditor, AFailedAddSaysWhyAndAddsNoRowsToAKarteThatIsNotStored)
{
    // A live karte already holds the number that the first Add will try.
    StoreKarte("XX-0001-0001");
    // The first Add fails with -100 because the number is taken. The second fails with -1 because
    // the examinee isn't registered.
    Script().Expect(BoxKind::Error, "カルテ・テーブルに追加できませんでした。(-100)");
    Script().Expect(BoxKind::Error, "カルテ・テーブルに追加できませんでした。(-1)");
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewKarteDated("20150401");
        // Another live karte has the number.
        TypeOver(f.MediRecNoEdit, "XX-0001-0001");
        Click(f.AddButton);
        // Nothing was stored, so no row button opens. Add stays on and the number stays editable
        // for another try.
        for (QWidget* w : RowButtons(f))
            EXPECT_FALSE(Enabled(w)) << w->objectName().toStdString();
        EXPECT_TRUE(Enabled(f.AddButton));
        EXPECT_FALSE(f.MediRecNoEdit->isReadOnly());

        // An examinee that is not registered.
        TypeOver(f.MediRecNoEdit, "XX-0001-0002");
        // When the examinee window opens modally, this handler puts the unregistered number 999
        // into the editor and closes that window.
        Script().OnModal(*PatientForm, [&] {
            f.PatientNoEdit->SetText("999");
            PatientForm->Close();
        });
        Click(f.RetrievePatientButton);
        Click(f.AddButton);
        for (QWidget* w : RowButtons(f))
            EXPECT_FALSE(Enabled(w)) << w->objectName().toStdString();
        // A failed Add leaves the header marked as changed.
        EXPECT_TRUE(f.bHeaderChanged);
    });
    EXPECT_FALSE(ExistKarteNo("XX-0001-0002"));
    // Neither failed Add writes the counters.
    EXPECT_EQ(Setting("Number3"), "(none)");
}

TEST_F(KarteEditor, ReplaceRewritesTheLoadedKarteAndAdvancesTheCounters)
{
    StoreKarte("XX-0001-0005", "2014/03/02");
    // Number3 is preset to 40. After the Replace it reads "6" (0005+1), not "41", so the counters
    // follow the replaced number and do not simply count on from the old value.
    MainMenuForm->IniFile->WriteString("MedicalRecord", "Number3", "40");
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0005");
        Tick(f.HepatitisCCheckBox);
        // The date picker will return this queued date when the date button is clicked.
        NextPickedDate("20150607");
        Click(f.MediRecDateBitBtn);
        Click(f.ReplaceButton);
        // After a successful Replace the window leaves replace mode and the header counts as
        // saved.
        EXPECT_FALSE(f.bReplaceMode);
        EXPECT_FALSE(f.bHeaderChanged);
        // Still the loaded karte.
        EXPECT_TRUE(Enabled(f.ReplaceButton));
        EXPECT_TRUE(Enabled(f.HepatitisCCheckBox));
        EXPECT_FALSE(Enabled(f.AddButton));
    });
    // The picked date and the Hepatitis C tick reach the database.
    EXPECT_EQ(program.Database().Scalar("SELECT RDate FROM KarteTable"), "2015/06/07");
    EXPECT_EQ(program.Database().Scalar("SELECT HepatitisC FROM PSTable"), "True");
    EXPECT_EQ(Setting("Number2"), "1");
    EXPECT_EQ(Setting("Number3"), "6");
}

TEST_F(KarteEditor, AReplaceOfAKarteAnotherProgramDeletedSaysSoAndWritesNothing)
{
    // Deleted meanwhile; or deleted, and its number given at once to a new karte.
    for (const bool numberReused : {false, true}) {
        // The trace names the pass, so a failure shows which case broke.
        SCOPED_TRACE(numberReused ? "number reused" : "deleted");
        // Each pass uses its own number, so the row deleted in the first pass cannot clash with
        // the karte stored in the second.
        const QString karteNo = numberReused ? "XX-0001-0006" : "XX-0001-0005";
        StoreKarte(karteNo);
        // A Replace of a karte that is no longer live fails with -2, and StaleNote is appended to
        // the message.
        Script().Expect(BoxKind::Error, "カルテ・テーブルを書き換えられませんでした。(-2)" + StaleNote);
        Show([&] {
            TMedicalRecordForm& f = Form();
            Find(karteNo);
            Tick(f.AidsCheckBox);
            // The karte is deleted behind the window's back, after it was loaded and edited.
            ASSERT_EQ(DelMedicalRecord(karteNo), 1);
            if (numberReused)
                StoreKarte(karteNo, "2016/01/01");
            Click(f.ReplaceButton);
            // The window leaves replace mode but keeps the edits on screen, and they are still
            // marked as changed.
            EXPECT_FALSE(f.bReplaceMode);
            EXPECT_TRUE(f.bHeaderChanged);
            EXPECT_TRUE(f.AidsCheckBox->Checked());
            EXPECT_EQ(f.MediRecNoEdit->Text(), karteNo);
        });
        // The AIDS tick is written nowhere.
        EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM PSTable WHERE AIDS = 1"), "0");
        // In the reused case the new karte keeps its own date. Otherwise no live row is left, so
        // the query returns an empty string.
        EXPECT_EQ(
            program.Database().Scalar(
                QString("SELECT RDate FROM KarteTable WHERE KarteNo = '%1' AND DeleteFlag = 0").arg(karteNo)),
            numberReused ? "2016/01/01" : "");
        // A failed Replace writes no counter.
        EXPECT_EQ(Setting("Number3"), "(none)");
    }
}

TEST_F(KarteEditor, TheEditorKeepsTheCodeOfTheKarteItAddedOrOpenedUntilItEmpties)
{
    Show([&] {
        TMedicalRecordForm& f = Form();
        const auto stored = [&] {
            return program.Database().Scalar("SELECT Code FROM KarteTable WHERE KarteNo = 'XX-0001-0001'");
        };
        NewKarteDated("20150401");
        Click(f.AddButton);
        EXPECT_EQ(QString::number(f.iKarteCode), stored());
        // New empties the window and resets the kept code to 0.
        Click(f.NewButton);
        EXPECT_EQ(f.iKarteCode, 0);
        // Find reloads the code of the karte that was opened.
        Find("XX-0001-0001");
        EXPECT_EQ(QString::number(f.iKarteCode), stored());
        Tick(f.AidsCheckBox);
        Click(f.ReplaceButton);
        // The header assembled for the stores keeps its codes 0: the karte goes apart.
        EXPECT_EQ(f.stMediRec.iCode, 0);
        EXPECT_EQ(f.stMediRec.iPatientCode, 0);
        // An empty Find empties the window, and the kept code goes back to 0.
        Find("");
        EXPECT_EQ(f.iKarteCode, 0);
    });
    // The Replace after reopening still reached the questionnaire.
    EXPECT_EQ(program.Database().Scalar("SELECT AIDS FROM PSTable"), "True");
}

TEST_F(KarteEditorWithLog, DeleteAsksThenEmptiesTheWindowAndLogs)
{
    StoreKarte("XX-0001-0005", "2014/03/02");
    // The question shows the number, the date and the empty examinee fields. The first answer, No,
    // keeps the karte.
    Script().Expect(BoxKind::Question,
                    "[カルテ削除(&D)]\nカルテを削除してよいですか？\nXX-0001-0005, 2014/03/02, ,  ", mrNo);
    // The second question is answered Yes; its text is not checked again.
    Script().Expect(BoxKind::Question, mrYes);
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0005");
        Click(f.DeleteButton);
        EXPECT_EQ(f.MediRecNoEdit->Text(), "XX-0001-0005");
        EXPECT_TRUE(ExistKarteNo("XX-0001-0005"));
        Click(f.DeleteButton);
        // After the delete the window is emptied, and Delete and Replace are switched off.
        EXPECT_EQ(f.MediRecNoEdit->Text(), "");
        EXPECT_FALSE(Enabled(f.DeleteButton));
        EXPECT_FALSE(Enabled(f.ReplaceButton));
    });
    EXPECT_FALSE(ExistKarteNo("XX-0001-0005"));
    // The delete only sets DeleteFlag on the row. ExistKarteNo turns false while the row is still
    // in the table, so it counts only rows that are not deleted.
    EXPECT_EQ(program.Database().Scalar("SELECT DeleteFlag FROM KarteTable"), "True");
    // Its questionnaire stays.
    EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM PSTable"), "1");
    // The log block records the delete's return value, iDMR=1, and the header fields shown at the
    // time.
    EXPECT_TRUE(DebLog().contains("TMedicalRecordForm::DeleteButtonClick 33:\n"
                                  "  {iDMR=1(1:OK,-1:Error)} = DelMedicalRecord(\n"
                                  "    {MediRecNoEdit->Text=XX-0001-0005} )\n"
                                  "  MediRecDateEdit->Text=2014/03/02\n"
                                  "  PatientNoEdit->Text  =\n"
                                  "  NameEdit->Text       = \n"))
        << DebLog().toStdString();
}

TEST_F(KarteEditor, AFailedDeleteSaysSoAndKeepsTheKarte)
{
    StoreKarte("XX-0001-0005", "2014/03/02");
    Script().Expect(BoxKind::Question, mrYes);
    Script().Expect(
        BoxKind::Error,
        "[カルテ削除(&D)]\nカルテ・テーブルから削除できませんでした。(-1)\nXX-0001-0005, 2014/03/02, ,  " +
            EngineSaidNote("no such table: KarteTable"));
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0005");
        // The table is renamed after the karte is loaded, so only the delete itself meets the
        // missing table. The engine's message is appended to the box.
        program.Database().Exec("ALTER TABLE KarteTable RENAME TO KarteTableGone;");
        Click(f.DeleteButton);
        // A failed delete leaves the karte on screen and Delete still enabled.
        EXPECT_EQ(f.MediRecNoEdit->Text(), "XX-0001-0005");
        EXPECT_TRUE(Enabled(f.DeleteButton));
    });
}

TEST_F(KarteEditor, AStoreOffersDietRowsOnlyForASelectedCheckup)
{
    StoreKarte("XX-0001-0005");
    StoreKarte("XX-0001-0006");
    stCheckupRecord checkup;
    checkup.tDate = EncodeDate(2015, 5, 1);
    checkup.asKarteNo = "XX-0001-0006";
    // Only XX-0001-0006 gets a check-up.
    ASSERT_GT(AddCheckup(checkup), 0);
    Show([&] {
        TMedicalRecordForm& f = Form();
        Find("XX-0001-0005");
        // The karte with no check-up leaves the diet button off after its store.
        Click(f.ReplaceButton);
        EXPECT_FALSE(Enabled(f.DietNewButton));
        Find("XX-0001-0006");
        // The karte with a check-up turns the diet button on after its store.
        Click(f.ReplaceButton);
        EXPECT_TRUE(Enabled(f.DietNewButton));
    });
}

// Counters the configuration file refuses fail nothing the database holds: the window shows the
// header stored and ready for its rows, the refusal gets a box of its own, and closing asks nothing.
TEST_F(KarteEditor, AnAddStaysShownStoredWhenItsCountersCannotBeWritten)
{
    // The small disk is mounted at the settings folder. The test is skipped, with the reason, when
    // it cannot be mounted.
    SmallDisk disk(HostPath(ProgramFixture::SettingsFolder()), true);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    // Filling the disk makes the write to the configuration file fail while the database store
    // still goes ahead.
    ASSERT_TRUE(disk.Fill());
    // The box says the karte was stored, then names the configuration file and gives the full-disk
    // cause.
    Script().Expect(BoxKind::Error,
                    "カルテを登録しましたが，次のカルテ番号を書き込めませんでした。\nファイル\"" +
                        ProgramFixture::IniFileName() + "\"に書き込めません。\nディスクがいっぱいです。");
    Show([&] {
        TMedicalRecordForm& f = Form();
        NewKarteDated("20150401");
        Click(f.AddButton);
        // Even when the counters fail to write, the window shows the header as stored: Add is off,
        // the number is locked, and focus waits on the row button.
        EXPECT_FALSE(f.bHeaderChanged);
        EXPECT_FALSE(Enabled(f.AddButton));
        EXPECT_TRUE(f.MediRecNoEdit->isReadOnly());
        EXPECT_TRUE(Enabled(f.CheckupNewButton));
        EXPECT_EQ(QApplication::focusWidget(), f.CheckupNewButton);
    });
    // The karte itself is in the database.
    EXPECT_TRUE(ExistKarteNo("XX-0001-0001"));
}
