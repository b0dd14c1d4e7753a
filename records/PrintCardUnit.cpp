/*
 * Writes the ID card data file for a mail merge and asks the shell to open the main document that
 * merges it. OpenDataFile keeps the open file in fpCardFile, and WriteHeader and WriteCard write
 * to it only while it is set. CloseDataFile closes and releases it, so a run opens before writing
 * and closes before the document is opened. The free functions do the file and document work and
 * show their own error boxes, so callers only check the returned 0 or -1.
 */
#include "records/PrintCardUnit.h"

#include "core/ProgramFiles.h"
#include "core/UnwrittenFile.h"
#include "platform/os/Files.h"
#include "platform/rtl/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"

TPrintCardForm* PrintCardForm = nullptr;

TPrintCardForm::TPrintCardForm(QWidget* parent) : widgets::Form(parent)
{
    setupUi(this);
    widgets::Connect(CloseButton, &QPushButton::clicked, this, &TPrintCardForm::CloseButtonClick);
}

int TPrintCardForm::OpenDataFile()
{
    // OpenMergeDataFile has already shown the error box when it returns null, so -1 needs no
    // message here.
    fpCardFile = OpenMergeDataFile(asCardFileName);
    return fpCardFile ? 0 : -1;
}

void TPrintCardForm::WriteHeader()
{
    if (fpCardFile)
        fpCardFile->Write("Name,BirthDate,Sex,MediRecNo,IssueDate,PatientNo\n");
}

void TPrintCardForm::WriteCard(const stCardLine& card)
{
    // Deliberately the inner quotes doubled: a quote in a name or number would end its
    // field early and shift every later one.
    const QStringList fields = {CsvQuoted(card.asName),      CsvQuoted(card.asBirthDate),
                                CsvQuoted(card.asSex),       CsvQuoted(card.asMediRecNo),
                                CsvQuoted(card.asIssueDate), CsvQuoted(card.asPatientNo)};
    if (fpCardFile)
        fpCardFile->Write(fields.join(",") + "\n");
}

int TPrintCardForm::CloseDataFile()
{
    // With no open file there is nothing to close: -1 without a box.
    if (!fpCardFile)
        return -1;
    // CloseMergeDataFile resets fpCardFile on success and failure alike, so a later WriteCard
    // writes nothing until the file is opened again.
    return CloseMergeDataFile(fpCardFile, asCardFileName);
}

int TPrintCardForm::OpenMergeDocument()
{
    return OpenMergeMainDocument("DocCard", "IdCard.doc");
}

void TPrintCardForm::CloseButtonClick()
{
    Close();
}

QString ProgramFolder()
{
    const QString exe = widgets::Application::Instance()->ExeName();
    // Everything up to and including the last backslash: "C:\App\Prog.exe" gives "C:\App\".
    return exe.left(exe.lastIndexOf('\\') + 1);
}

std::unique_ptr<TDataFile> OpenMergeDataFile(const QString& fileName)
{
    QString why;
    std::unique_ptr<TDataFile> file = TDataFile::Open(fileName, "w", &why);
    if (!file)
        widgets::ShowError(
            UnwrittenFileText("印刷用データ・ファイルを開くことができません。", fileName, why));
    return file;
}

int CloseMergeDataFile(std::unique_ptr<TDataFile>& file, const QString& fileName)
{
    // Deliberately the file takes its place only whole: a failed write leaves the previous one,
    // which the word processor reads, as it was.
    const bool written = file->Close();
    // The reason is taken before the reset destroys the file that holds it.
    const QString why = file->Why();
    file.reset();
    if (written)
        return 0;
    widgets::ShowError(
        UnwrittenFileText("印刷用データ・ファイルに書き込むことができません。", fileName, why));
    return -1;
}

int OpenMergeMainDocument(const QString& key, const QString& defaultName)
{
    // The configured name is appended to the program folder, so [Print] keys hold names relative
    // to it.
    const QString path = ProgramFolder() + ProgramFiles.IniFile->ReadString("Print", key, defaultName);
    if (!os::FileExists(path)) {
        widgets::ShowErrorSilently("差し込み印刷のメイン文書がありません。\n  \"" + path + "\"");
        return -1;
    }
    widgets::CurrentInteraction().OpenDocument(HostPath(path));
    return 0;
}
