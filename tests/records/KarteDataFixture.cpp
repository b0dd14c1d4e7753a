/*
 * Helpers seed the data store and drive widgets for karte editor tests. The constructor moves the
 * process's current folder to a temporary folder. The destructor removes placed main documents and
 * restores the old folder, so files written relative to the current folder land in the temporary
 * one. Examinees, kartes, members, notes, treatments, check-ups and diet rows go in through the
 * program's Add functions, each asserted to succeed. Schools, foods and frequencies are inserted
 * by SQL and their code read back as the table's largest. Free functions click grid cells at their
 * centres and type text, committing non-ASCII characters through input method events.
 */
#include "tests/records/KarteDataFixture.h"

#include "app/FormMainMenu.h"
#include "core/data/Teeth.h"
#include "platform/rtl/DateTime.h"
#include "records/MedicalRecordSearchUnit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>

using namespace widgets;

// oldCurrent is declared before folder, so the old path is captured before the body switches to
// the temporary folder.
KarteData::KarteData() : oldCurrent(QDir::currentPath())
{
    QDir::setCurrent(folder.path());
}

KarteData::~KarteData()
{
    // The destructor body runs before the QTemporaryDir member is destroyed. The old current
    // folder is therefore restored before the temporary folder is removed.
    for (const QString& document : placedDocuments)
        QFile::remove(document);
    QDir::setCurrent(oldCurrent);
}

int KarteData::AddSchool(const QString& name)
{
    program.Database().Exec("INSERT INTO SchoolTable (Name) VALUES ('" + name + "');");
    // The new code is taken as the table's largest Code, which is the new row's only when codes
    // grow with each insert.
    return program.Database().Scalar("SELECT MAX(Code) FROM SchoolTable;").toInt();
}

void KarteData::AddExaminee(const QString& no, const QString& family, const QString& personal,
                            const QString& familyKana, const QString& personalKana, const QString& birth,
                            int sex, int school, const QString& photo)
{
    stPatientRec patient;
    patient.asPatientNo = no;
    patient.asName0 = family;
    patient.asName1 = personal;
    patient.asNameKana0 = familyKana;
    patient.asNameKana1 = personalKana;
    patient.tBirth = StrToDate(birth);
    patient.iSex = sex;
    patient.iSchoolCode = school;
    patient.asPortrait = photo;
    // ASSERT in a void helper returns from the helper alone. The message names the examinee
    // number.
    ASSERT_EQ(AddPatient(patient), 1) << no.toStdString();
}

void KarteData::AddKarte(const QString& karteNo, const QString& date, const QString& patientNo,
                         const stExcursusRec& excursus, int next)
{
    stMedicalRec header;
    header.asMediRecNo = karteNo;
    header.tDate = StrToDate(date);
    header.iNext = next;
    ASSERT_EQ(AddMedicalRecord(header, excursus, patientNo), 1) << karteNo.toStdString();
}

void KarteData::AddMember(const QString& no, const QString& family, const QString& personal)
{
    stStaffRecord staff;
    staff.asStaffNo = no;
    // Every member gets job code 1.
    staff.iJobCode = 1;
    staff.asNameKanji0 = family;
    staff.asNameKanji1 = personal;
    ASSERT_EQ(AddStaff(staff), 1);
}

namespace {

// A note or a treatment: the same four fields under their own names.
template <class Record>
void AddStaffRow(TDbResult (*add)(Record, int), QString Record::*text, const QString& karteNo,
                 const QString& date, const QString& description, const QString& staffNo)
{
    // One helper serves notes and treatments: the member pointer picks the text field,
    // asDescription or asTreatment, and `add` is called with 0.
    Record row;
    row.tDate = StrToDate(date);
    row.*text = description;
    row.asStaffNo = staffNo;
    row.asKarteNo = karteNo;
    ASSERT_EQ(add(row, 0), 1);
}

} // namespace

void KarteData::AddNoteRow(const QString& karteNo, const QString& date, const QString& text,
                           const QString& staffNo)
{
    AddStaffRow(AddNote, &stNoteRecord::asDescription, karteNo, date, text, staffNo);
}

void KarteData::AddTreatmentRow(const QString& karteNo, const QString& date, const QString& text,
                                const QString& staffNo)
{
    AddStaffRow(AddTreatment, &stTreatmentRecord::asTreatment, karteNo, date, text, staffNo);
}

int KarteData::AddCheckupRow(const QString& karteNo, const QString& date, int school,
                             const std::function<void(stCheckupRecord&)>& teeth)
{
    stCheckupRecord checkup;
    // Each tooth field listed in Teeth starts at 19 through its member pointer; the callback then
    // sets the teeth a test cares about.
    for (const Tooth& tooth : Teeth)
        checkup.*tooth.field = 19;
    checkup.tDate = StrToDate(date);
    checkup.asKarteNo = karteNo;
    checkup.iSchoolCode = school;
    // An empty callback leaves every tooth at 19.
    if (teeth)
        teeth(checkup);
    const int code = AddCheckup(checkup);
    // EXPECT rather than ASSERT, so the code is returned even when the add fails.
    EXPECT_GT(code, 0);
    return code;
}

int KarteData::AddFood(const QString& name)
{
    program.Database().Exec("INSERT INTO FoodTable (Name) VALUES ('" + name + "');");
    return program.Database().Scalar("SELECT MAX(Code) FROM FoodTable;").toInt();
}

int KarteData::AddFrequency(const QString& name, int order)
{
    program.Database().Exec(
        QString("INSERT INTO FrequencyTable (Name, DispOrder) VALUES ('%1', %2);").arg(name).arg(order));
    return program.Database().Scalar("SELECT MAX(Code) FROM FrequencyTable;").toInt();
}

void KarteData::AddDietRow(int checkupCode, int food, int frequency)
{
    stDietInquiryRecord row;
    row.iCheckupCode = checkupCode;
    row.iFoodCode = food;
    row.iFrequencyCode = frequency;
    ASSERT_EQ(AddDietInquiry(row), 1);
}

void KarteData::WritePhoto(const QString& name)
{
    // Images is created when missing, and a 6×8 bitmap is saved as BMP under the temporary folder.
    QDir(folder.path()).mkpath("Images");
    QImage image(6, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(folder.filePath("Images/" + name), "BMP"));
}

void KarteData::Search(const std::function<void()>& body)
{
    Script().OnModal(*MedicalRecordSearchForm, [&] {
        body();
        // Cancel is clicked only while the search is still open (mrNone), so a body that ended the
        // showing is not clicked again.
        if (MedicalRecordSearchForm->ModalResult() == mrNone)
            QTest::mouseClick(MedicalRecordSearchForm->CancelButton, Qt::LeftButton);
    });
    // The handler is registered first because Find shows the search modally.
    Click(Form().FindButton);
}

void KarteData::FindThroughSearch(const QString& karteNo)
{
    Search([&] {
        TMedicalRecordSearchForm& s = *MedicalRecordSearchForm;
        TypeOver(s.MediRecNoEdit, karteNo);
        Click(s.FindButton);
        // The found karte must be the first data row before Open is pressed.
        ASSERT_EQ(s.MediRecSG->Cell(0, 1), karteNo);
        Click(s.OpenButton);
    });
}

QString KarteData::PlaceMainDocument(const QString& key)
{
    // The name carries the process id, e.g. key "Mail" in process 1234 gives "Mail-1234.doc".
    const QString name = QString("%1-%2.doc").arg(key).arg(QCoreApplication::applicationPid());
    const QString path = QCoreApplication::applicationDirPath() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The path is remembered for removal in the destructor.
    placedDocuments << path;
    // The ini entry holds the bare name; the returned value is the full path.
    MainMenuForm->IniFile->WriteString("Print", key, name);
    return path;
}

QString KarteData::MissingMainDocument(const QString& key)
{
    const QString name = QString("%1-%2-missing.doc").arg(key).arg(QCoreApplication::applicationPid());
    MainMenuForm->IniFile->WriteString("Print", key, name);
    // Returns the expected path with a "Z:" prefix and backslashes, e.g. folder /opt/app gives
    // "Z:\opt\app\" plus the name.
    return "Z:" + QString(QCoreApplication::applicationDirPath()).replace('/', '\\') + "\\" + name;
}

std::unique_ptr<SmallDisk> KarteData::FullCurrentFolder(const QString& name, const QByteArray& previous)
{
    auto disk = std::make_unique<SmallDisk>(CurrentFolder(), true); // the photos go along
    // An unmounted disk is returned as is, so the test can check Mounted() and skip.
    if (!disk->Mounted())
        return disk;
    QFile file(folder.filePath(name));
    // The previous contents are written before Fill, so the file exists when the disk runs full.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(previous) == previous.size());
    file.close();
    EXPECT_TRUE(disk->Fill());
    return disk;
}

QByteArray KarteData::CurrentFolderFile(const QString& name) const
{
    QFile file(folder.filePath(name));
    // A missing file reads as an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

namespace {

QPoint CellCentre(StringGrid* grid, int col, int row)
{
    // Grid coordinates include the fixed rows and columns; the model's do not. For example, row 1
    // under one fixed row is model row 0.
    const QModelIndex index = grid->model()->index(row - grid->FixedRows(), col - grid->FixedCols());
    // Scrolling first keeps the cell's rectangle inside the viewport.
    grid->scrollTo(index);
    return grid->visualRect(index).center();
}

} // namespace

void ClickCell(StringGrid* grid, int col, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
}

void DoubleClickCell(StringGrid* grid, int col, int row)
{
    // As a mouse gives it: a press and release, then the double click and its release.
    const QPoint at = CellCentre(grid, col, row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

void TypeInto(QWidget* edit, const QString& text)
{
    // The click focuses the edit. End plus 30 Backspaces clears at most 30 characters.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    // Japanese comes through the input method, committed a word at a time.
    QString ascii;
    for (const QChar c : text) {
        // ASCII characters gather and are typed as key clicks. Each other character first flushes
        // them, then is committed on its own, so "a日b" sends "a", commits 日, then types "b".
        if (c.unicode() < 0x80) {
            ascii += c;
            continue;
        }
        QTest::keyClicks(edit, ascii);
        ascii.clear();
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(edit, &event);
    }
    QTest::keyClicks(edit, ascii);
}
