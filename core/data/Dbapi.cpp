/*
 * Free functions that forward each call of the window to the data module, DBDM, turning a negative
 * code into a result that carries why and how the call was refused. Most calls go through
 * Answered, which holds a CallRefusal while the data module works. RefusalNote and FailureText
 * turn such a result into message text for the operator. TReadingTogether pairs
 * StartReadingTogether with EndReadingTogether over a scope. The existence checks and the school
 * name lookup return their answer directly, without a TDbResult.
 */
#include "core/data/Dbapi.h"

#include "core/data/DMDB.h"
#include "core/data/StoreFailure.h"
#include "platform/db/Refusals.h"
#include "platform/rtl/IntText.h"

namespace {

// Runs one call of the data module: its code, and why it refused, where it did.
template <class Call> TDbResult Answered(Call call)
{
    // Made before `call` runs and read only after it, so it covers everything the call does.
    const dmdb::CallRefusal refusal;
    const int code = call();
    // A code of 0 or more carries no refusal; the result's other members keep their defaults.
    if (code >= 0)
        return {code};
    return {code, refusal.Why(), refusal.Reason()};
}

} // namespace

// Picks the text for `result.why`: a blank line, the cause, a line break, then what the operator
// should do next. For example, Locked gives "\n\n", the engine's text for a lock, "\n", then the
// sentence asking to wait. None, and Other with an empty reason, give an empty text, so
// FailureText adds nothing after the code.
QString RefusalNote(const TDbResult& result)
{
    // The leading blank line sets the note apart from the sentence that FailureText puts before
    // it.
    const auto note = [](const QString& why, const QString& then) { return "\n\n" + why + "\n" + then; };
    switch (result.why) {
    case TRefusal::Stale:
        return note("このデータは，ほかのプログラムで削除または変更されています。", ReopenAndTryAgain());
    case TRefusal::ReadOnly:
        return note(
            EngineCauseText(TEngineCause::ReadOnly),
            "データベースのフォルダーとファイルに書き込めるようにしてから，もう一度操作してください。");
    case TRefusal::DiskFull:
        return note(EngineCauseText(TEngineCause::DiskFull),
                    "ディスクの空きを作ってから，もう一度操作してください。");
    case TRefusal::Locked:
        return note(EngineCauseText(TEngineCause::Locked), "しばらく待ってから，もう一度操作してください。");
    // Here the cause line is the reason kept with the result, not a fixed engine text.
    case TRefusal::Missing:
        return note(result.reason, "データベースのフォルダーを元に戻してから，もう一度操作してください。");
    case TRefusal::Other:
        // Word for word: whoever supports the operator reads them out of the box.
        return result.reason.isEmpty() ? QString()
                                       : note("データベースの操作に失敗しました。", result.reason);
    case TRefusal::None:
        break;
    }
    return QString();
}

// For example, the sentence "S", a result with code -2 and the values " 12" give "S(-2) 12",
// followed by the note, if any.
QString FailureText(const QString& sentence, const TDbResult& result, const QString& values)
{
    return sentence + "(" + IntToStr(result.code) + ")" + values + RefusalNote(result);
}

QString UnwritableDatabase()
{
    return DBDM->UnwritableDatabase();
}

// The reading ends in the destructor, so it also ends when the scope is left by an exception.
TReadingTogether::TReadingTogether()
{
    DBDM->StartReadingTogether();
}

TReadingTogether::~TReadingTogether()
{
    DBDM->EndReadingTogether();
}

TDbResult GetPatientCount()
{
    return Answered([] { return DBDM->GetPatientCount(); });
}
TDbResult SearchPatient(stPatientRec filter)
{
    return Answered([&] { return DBDM->SearchPatient(filter); });
}
TDbResult GetPatients(stPatientRec* records, int max)
{
    return Answered([&] { return DBDM->GetPatients(records, max); });
}
// The number text becomes an integer, with "12" giving 12 and "" or "x" giving 0. The Code is
// passed on as it is; a Code of 0 or less makes the delete match by number alone.
TDbResult DelPatient(QString patientNo, int code)
{
    return Answered([&] { return DBDM->DelPatient(StrToIntDef(patientNo, 0), code); });
}
TDbResult AddPatient(stPatientRec record)
{
    return Answered([&] { return DBDM->AddPatient(record); });
}
TDbResult ReplacePatient(stPatientRec record, int code, const stPatientRec* asRead)
{
    return Answered([&] { return DBDM->ReplacePatient(record, code, asRead); });
}

TDbResult GetStaffCount()
{
    return Answered([] { return DBDM->GetStaffCount(); });
}
TDbResult SearchStaff(stStaffRecord filter)
{
    return Answered([&] { return DBDM->SearchStaff(filter); });
}
TDbResult GetStaffs(stStaffRecord* records, int max)
{
    return Answered([&] { return DBDM->GetStaffs(records, max); });
}
// As for an examinee: a number text that is not numeric becomes 0.
TDbResult DelStaff(QString staffNo, int code)
{
    return Answered([&] { return DBDM->DelStaff(StrToIntDef(staffNo, 0), code); });
}
TDbResult AddStaff(stStaffRecord record)
{
    return Answered([&] { return DBDM->AddStaff(record); });
}
TDbResult ReplaceStaff(stStaffRecord record, int code, const stStaffRecord* asRead)
{
    return Answered([&] { return DBDM->ReplaceStaff(record, code, asRead); });
}

// A plain bool carries no refusal, so the reason a check failed does not reach the window.
bool ExistKarteNo(QString karteNo)
{
    return DBDM->ExistKarteNo(karteNo);
}
bool ExistStaffNo(QString staffNo)
{
    return DBDM->ExistStaffNo(staffNo);
}
bool ExistPatientNo(QString patientNo)
{
    return DBDM->ExistPatientNo(patientNo);
}
QString GetSchoolName(int schoolCode)
{
    // The name starts empty. The code GetSchoolName gives is not looked at, so the caller gets
    // whatever it wrote into `name`.
    QString name;
    DBDM->GetSchoolName(schoolCode, name);
    return name;
}

TDbResult SearchSchool(stSchoolRecord filter)
{
    return Answered([&] { return DBDM->SearchSchool(filter); });
}
TDbResult GetSchools(stSchoolRecord* records, int max)
{
    return Answered([&] { return DBDM->GetSchools(records, max); });
}
TDbResult GetJobCount()
{
    return Answered([] { return DBDM->GetJobCount(); });
}
TDbResult SearchJob(stJobRecord filter)
{
    return Answered([&] { return DBDM->SearchJob(filter); });
}
TDbResult GetJobs(stJobRecord* records, int max)
{
    return Answered([&] { return DBDM->GetJobs(records, max); });
}
TDbResult SearchFood(stFoodRecord filter)
{
    return Answered([&] { return DBDM->SearchFood(filter); });
}
TDbResult GetFoods(stFoodRecord* records, int max)
{
    return Answered([&] { return DBDM->GetFoods(records, max); });
}
TDbResult SearchFrequency(stFrequencyRecord filter)
{
    return Answered([&] { return DBDM->SearchFrequency(filter); });
}
TDbResult GetFrequencies(stFrequencyRecord* records, int max)
{
    return Answered([&] { return DBDM->GetFrequencies(records, max); });
}

TDbResult SearchTreatment(stTreatmentRecord filter, int karteCode)
{
    return Answered([&] { return DBDM->SearchTreatment(filter, karteCode); });
}
TDbResult GetTreatments(stTreatmentRecord* records, int max)
{
    return Answered([&] { return DBDM->GetTreatments(records, max); });
}
TDbResult DelTreatment(stTreatmentRecord record, int karteCode)
{
    // Only the row's Code and the karte's Code are passed on; the other fields of `record` are not
    // used.
    return Answered([&] { return DBDM->DelTreatment(record.iCode, karteCode); });
}
TDbResult AddTreatment(stTreatmentRecord record, int karteCode)
{
    return Answered([&] { return DBDM->AddTreatment(record, karteCode); });
}
TDbResult ReplaceTreatment(stTreatmentRecord record, int karteCode, const stTreatmentRecord* asRead)
{
    return Answered([&] { return DBDM->ReplaceTreatment(record, karteCode, asRead); });
}
// `first` is filled in by the data module, while the result carries its count or its refusal.
TDbResult GetMedicalRecordOfStaffTreatment(QString staffNo, QString& first)
{
    return Answered([&] { return DBDM->GetMedicalRecordOfStaffTreatment(staffNo, first); });
}
TDbResult SearchNote(stNoteRecord filter, int karteCode)
{
    return Answered([&] { return DBDM->SearchNote(filter, karteCode); });
}
TDbResult GetNotes(stNoteRecord* records, int max)
{
    return Answered([&] { return DBDM->GetNotes(records, max); });
}
TDbResult DelNote(stNoteRecord record, int karteCode)
{
    return Answered([&] { return DBDM->DelNote(record.iCode, karteCode); });
}
TDbResult AddNote(stNoteRecord record, int karteCode)
{
    return Answered([&] { return DBDM->AddNote(record, karteCode); });
}
TDbResult ReplaceNote(stNoteRecord record, int karteCode, const stNoteRecord* asRead)
{
    return Answered([&] { return DBDM->ReplaceNote(record, karteCode, asRead); });
}
TDbResult GetMedicalRecordOfStaffNote(QString staffNo, QString& first)
{
    return Answered([&] { return DBDM->GetMedicalRecordOfStaffNote(staffNo, first); });
}
TDbResult SearchDietInquiry(stDietInquiryRecord filter)
{
    return Answered([&] { return DBDM->SearchDietInquiry(filter); });
}
TDbResult GetDietInquiries(stDietInquiryRecord* records, int max)
{
    return Answered([&] { return DBDM->GetDietInquiries(records, max); });
}
TDbResult DelDietInquiry(stDietInquiryRecord record, int karteCode)
{
    return Answered([&] { return DBDM->DelDietInquiry(record.iCode, karteCode); });
}
TDbResult AddDietInquiry(stDietInquiryRecord record, int karteCode)
{
    return Answered([&] { return DBDM->AddDietInquiry(record, karteCode); });
}
TDbResult ReplaceDietInquiry(stDietInquiryRecord record, int karteCode, const stDietInquiryRecord* asRead)
{
    return Answered([&] { return DBDM->ReplaceDietInquiry(record, karteCode, asRead); });
}
// In the data module, Adding sets iAddedCode only once an add committed, so after a failed add the
// previous value remains.
int GetAddedCode()
{
    return DBDM->GetAddedCode();
}

TDbResult GetMedicalRecordCount()
{
    return Answered([] { return DBDM->GetMedicalRecordCount(); });
}
TDbResult SearchMedicalRecord(stMedicalRec filter, TDateTime endDate, stPatientRec patientFilter)
{
    return Answered([&] { return DBDM->SearchMedicalRecord(filter, endDate, patientFilter); });
}
TDbResult SearchMedicalRecordWithoutPatient(stMedicalRec filter, TDateTime endDate)
{
    return Answered([&] { return DBDM->SearchMedicalRecordWithoutPatient(filter, endDate); });
}
TDbResult GetMedicalRecords(stMedicalRec* records, stPatientRec* patients, stExcursusRec* excursuses, int max)
{
    return Answered([&] { return DBDM->GetMedicalRecords(records, patients, excursuses, max); });
}
TDbResult GetMedicalRecordsWithoutPatient(stMedicalRec* records, stPatientRec* patients,
                                          stExcursusRec* excursuses, int max)
{
    return Answered(
        [&] { return DBDM->GetMedicalRecordsWithoutPatient(records, patients, excursuses, max); });
}
TDbResult GetMedicalRecord(int karteCode, QString karteNo, stMedicalRec& karte, stPatientRec& patient,
                           stExcursusRec& excursus)
{
    return Answered([&] { return DBDM->GetMedicalRecord(karteCode, karteNo, karte, patient, excursus); });
}
TDbResult GetMedicalRecordOfPatient(QString patientNo, QString& first)
{
    return Answered([&] { return DBDM->GetMedicalRecordOfPatient(patientNo, first); });
}
TDbResult DelMedicalRecord(QString karteNo, int karteCode)
{
    return Answered([&] { return DBDM->DelMedicalRecord(karteNo, karteCode); });
}
TDbResult AddMedicalRecord(stMedicalRec record, stExcursusRec excursus, QString patientNo, int patientCode)
{
    return Answered([&] { return DBDM->AddMedicalRecord(record, excursus, patientNo, patientCode); });
}
TDbResult ReplaceMedicalRecord(stMedicalRec record, stExcursusRec excursus, QString patientNo, int karteCode,
                               int patientCode, const stMedicalRec* asRead,
                               const stExcursusRec* excursusAsRead)
{
    // Both rows as read are passed on, so the replace can compare each of them under the write
    // lock.
    return Answered([&] {
        return DBDM->ReplaceMedicalRecord(record, excursus, patientNo, karteCode, patientCode, asRead,
                                          excursusAsRead);
    });
}

TDbResult SearchCheckup(stCheckupRecord filter, int karteCode)
{
    return Answered([&] { return DBDM->SearchCheckup(filter, karteCode); });
}
TDbResult GetCheckups(stCheckupRecord* records, int max)
{
    return Answered([&] { return DBDM->GetCheckups(records, max); });
}
TDbResult DelCheckup(stCheckupRecord record, int karteCode)
{
    return Answered([&] { return DBDM->DelCheckup(record.iCode, karteCode); });
}
TDbResult AddCheckup(stCheckupRecord record, int karteCode)
{
    return Answered([&] { return DBDM->AddCheckup(record, karteCode); });
}
TDbResult ReplaceCheckup(stCheckupRecord record, int karteCode, const stCheckupRecord* asRead)
{
    return Answered([&] { return DBDM->ReplaceCheckup(record, karteCode, asRead); });
}
