// ID cards by mail merge: the card data file as the main document reads it (CP932,
// CR LF, every field quoted), the card of the karte on the karte editor's screen, the
// main document opened through the shell or reported missing without a sound, and a
// data file that cannot be written. Cards from the karte search: MedicalRecordSearchTest.
#include "app/FormMainMenu.h"
#include "records/PrintCardUnit.h"
#include "tests/records/KarteDataFixture.h"

#include <QDir>
#include <QFile>

using namespace widgets;

// Tests for the ID card print. Each test builds karte data through the KarteData fixture, opens
// the karte editor inside Show, finds a karte through the search and clicks its card button. That
// click writes IdCard.txt in the current folder and then has the shell open the main document.
// Script() records the documents opened, the sounds played and the message boxes. Each box a test
// awaits must be announced with Script().Expect before the click that raises it.
class IdCards : public KarteData
{
protected:
    // The shared examinee 101, sex code 1, written as Female on the card, with karte XX-0001-0001
    // issued to it.
    void AddExamineeKarte()
    {
        const int school = AddSchool("West School");
        // "ë" has no CP932 code: the file carries "?" in its place.
        AddExaminee("101", "山田", "Zoë", "ヤマダ", "ゾエ", "2005/04/02", 1, school);
        AddKarte("XX-0001-0001", "2015/04/01", "101");
    }
};

TEST_F(IdCards, TheWindowIsNeverShownAndOffersItsTwoButtons)
{
    TPrintCardForm& card = *PrintCardForm;
    EXPECT_EQ(card.PrintButton->Caption(), "印刷(&P)...");
    EXPECT_EQ(card.CloseButton->Caption(), "閉じる(&X)");
    // Cancel marks the button the Escape key presses, so Escape closes the window.
    EXPECT_TRUE(card.CloseButton->Cancel());
    EXPECT_EQ(card.asCardFileName, "IdCard.txt");
    EXPECT_FALSE(card.isVisible());
}

TEST_F(IdCards, TheEditorsCardCarriesItsFieldsAsTheyStand)
{
    AddExamineeKarte();
    const QString document = PlaceMainDocument("DocCard");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        // An ASSERT inside the lambda returns only from the lambda, so with a disabled button the
        // click is skipped and the file check below fails.
        ASSERT_TRUE(Enabled(Form().PrintCardButton));
        Click(Form().PrintCardButton);
    });
    EXPECT_EQ(Script().Documents(), QStringList({document}));
    // The name as the editor shows it: personal name, blank, family name.
    EXPECT_EQ(CurrentFolderFile("IdCard.txt"),
              QByteArray("Name,BirthDate,Sex,MediRecNo,IssueDate,PatientNo\r\n"
                         "\"Zo? ") +
                  "\x8e\x52\x93\x63" +
                  "\",\"2005/04/02\",\"Female\",\"XX-0001-0001\",\"2015/04/01\",\"101\"\r\n");
}

TEST_F(IdCards, AQuoteInAFieldIsDoubledSoTheColumnsStay)
{
    const int school = AddSchool("West School");
    // With a comma in the family name and quotes in the personal name, the name field becomes Ann
    // "Annie" Smith, Jr. Its quotes are doubled inside the field's own quotes, so the line still
    // has six columns.
    AddExaminee("101", "Smith, Jr", "Ann \"Annie\"", "sumisu", "an", "2005/04/02", 1, school);
    AddKarte("XX-0001-0001", "2015/04/01", "101");
    PlaceMainDocument("DocCard");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        Click(Form().PrintCardButton);
    });
    EXPECT_EQ(CurrentFolderFile("IdCard.txt"),
              QByteArray("Name,BirthDate,Sex,MediRecNo,IssueDate,PatientNo\r\n"
                         "\"Ann \"\"Annie\"\" Smith, Jr\",\"2005/04/02\",\"Female\",\"XX-0001-0001\","
                         "\"2015/04/01\",\"101\"\r\n"));
}

TEST_F(IdCards, EachRunWritesTheFileAnew)
{
    AddExamineeKarte();
    // A second karte with no examinee has a name field of the blank alone, and empty birth date,
    // sex and patient number.
    AddKarte("XX-0001-0002", "2016/04/01");
    PlaceMainDocument("DocCard");
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        Click(Form().PrintCardButton);
        FindThroughSearch("XX-0001-0002");
        Click(Form().PrintCardButton);
    });
    // Only the header and the second karte's line remain: the second click replaced the first
    // karte's line rather than adding to it.
    EXPECT_EQ(CurrentFolderFile("IdCard.txt"),
              QByteArray("Name,BirthDate,Sex,MediRecNo,IssueDate,PatientNo\r\n"
                         "\" \",\"\",\"\",\"XX-0001-0002\",\"2016/04/01\",\"\"\r\n"));
}

TEST_F(IdCards, AMissingMainDocumentIsReportedWithoutASoundAfterTheFileIsWritten)
{
    AddExamineeKarte();
    Show([&] {
        // The document is made missing after the window is up, and the box quotes its full path.
        const QString document = MissingMainDocument("DocCard");
        FindThroughSearch("XX-0001-0001");
        Script().Expect(BoxKind::ErrorNoSound,
                        "差し込み印刷のメイン文書がありません。\n  \"" + document + "\"");
        Click(Form().PrintCardButton);
    });
    EXPECT_TRUE(Script().Sounds().empty());
    EXPECT_TRUE(Script().Documents().isEmpty());
    // The data file was written before the main document was looked for.
    EXPECT_TRUE(CurrentFolderFile("IdCard.txt").contains("\"XX-0001-0001\""));
}

TEST_F(IdCards, TheDefaultMainDocumentIsIdCardDocInTheProgramFolder)
{
    Show([&] {
        // This is the program folder as Windows text: Z: before it, slashes turned into
        // backslashes, and a closing backslash. A folder /opt/kvr gives Z:\opt\kvr\IdCard.doc.
        const QString folder = "Z:" + QCoreApplication::applicationDirPath().replace('/', '\\') + "\\";
        Script().Expect(BoxKind::ErrorNoSound,
                        "差し込み印刷のメイン文書がありません。\n  \"" + folder + "IdCard.doc\"");
        EXPECT_EQ(PrintCardForm->OpenMergeDocument(), -1);
    });
}

TEST_F(IdCards, ADataFileThatCannotBeOpenedEndsTheRunWithItsError)
{
    AddExamineeKarte();
    PlaceMainDocument("DocCard");
    // A folder with the data file's name makes opening the file fail, and the box names that
    // cause.
    ASSERT_TRUE(QDir(CurrentFolder()).mkdir("IdCard.txt"));
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        Script().Expect(
            BoxKind::Error,
            "印刷用データ・ファイルを開くことができません。\nIdCard.txt\n同じ名前のフォルダーがあります。");
        Click(Form().PrintCardButton);
    });
    // An Error box plays the exclamation sound, unlike the missing-document box, and no document
    // is opened after the failed open.
    EXPECT_EQ(Script().Sounds(), std::vector<Sound>({Sound::Exclamation}));
    EXPECT_TRUE(Script().Documents().isEmpty());
}

// The word processor merges the previous file whole, never part of a new one.
TEST_F(IdCards, ADataFileTheDiskCannotHoldIsReportedAndLeavesThePreviousOne)
{
    AddExamineeKarte();
    PlaceMainDocument("DocCard");
    const QByteArray previous =
        "Name,BirthDate,Sex,MediRecNo,IssueDate,PatientNo\r\n\"Suzuki\",\"\",\"\",\"\",\"\",\"\"\r\n";
    // The previous file is placed on a disk with no room left; where that disk cannot be mounted,
    // the test is skipped with the reason.
    const auto disk = FullCurrentFolder("IdCard.txt", previous);
    if (!disk->Mounted())
        GTEST_SKIP() << disk->Why().toStdString();
    Show([&] {
        FindThroughSearch("XX-0001-0001");
        Script().Expect(BoxKind::Error, "印刷用データ・ファイルに書き込むことができません。\nIdCard.txt\n"
                                        "ディスクがいっぱいです。\n前回のファイルは，そのまま残っています。");
        Click(Form().PrintCardButton);
    });
    EXPECT_EQ(Script().Sounds(), std::vector<Sound>({Sound::Exclamation}));
    EXPECT_TRUE(Script().Documents().isEmpty());
    EXPECT_EQ(CurrentFolderFile("IdCard.txt"), previous);
    // Only the data file and the filler remain, so the failed write left no other file beside
    // them.
    EXPECT_EQ(QDir(CurrentFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"IdCard.txt", SmallDisk::FillerName()}));
}
