// The data module's lookups between numbers and codes, existence checks, the school
// name, and the reference lists (schools, occupations, foods, frequencies).
#include "core/data/DMDB.h"
#include "core/data/DMDBStatements.h"
#include "platform/rtl/IntText.h"

using namespace dmdb;

// ---------------------------------------------------------------------------------------------
// Code and number lookups

int TDBDM::GetExcursusCode(int karteCode)
{
    const Operation operation("GetExcursusCode");
    // Matches on KarteCode alone, with no DeleteFlag criterion, so a flagged row still yields its
    // Code.
    return LookUpInteger(
        Query3, {"SELECT", "  Code, KarteCode", "FROM", "  PSTable", "WHERE", "  KarteCode = :KarteCode;"},
        "KarteCode", karteCode, "Code");
}

int TDBDM::GetPatientCode(QString patientNo)
{
    const Operation operation("GetPatientCode");
    // The number text becomes an integer with StrToIntDef, so text that is not a number, such as
    // "12a", binds 0 and looks up patient number 0.
    return LookUpInteger(Query3,
                         {"SELECT", "  Code, PatientNo, DeleteFlag", "FROM", "  Patient2Table", "WHERE",
                          "  DeleteFlag = False", "AND", "  PatientNo=:PatientNo;"},
                         "PatientNo", StrToIntDef(patientNo, 0), "Code");
}

int TDBDM::GetStaffCode(QString staffNo)
{
    const Operation operation("GetStaffCode");
    return LookUpInteger(Query3,
                         {"SELECT", "  Code, StaffNo, DeleteFlag", "FROM", "  Staff2Table", "WHERE",
                          "  DeleteFlag = False", "AND", "  StaffNo=:StaffNo;"},
                         "StaffNo", StrToIntDef(staffNo, 0), "Code");
}

int TDBDM::GetStaffNo(int staffCode)
{
    const Operation operation("GetStaffNo");
    // This reverse lookup runs on Query2, while the number-to-code lookups around it use Query3.
    return LookUpInteger(Query2,
                         {"SELECT", "  Code, StaffNo, DeleteFlag", "FROM", "  Staff2Table", "WHERE",
                          "  DeleteFlag = False", "AND", "  Code=:Code;"},
                         "Code", staffCode, "StaffNo");
}

QString TDBDM::StaffNumber(int staffCode)
{
    return IntToStr(GetStaffNo(staffCode));
}

int TDBDM::GetKarteCode(QString karteNo)
{
    const Operation operation("GetKarteCode");
    // Unlike the examinee and staff numbers, the karte number is bound as text without conversion.
    return LookUpInteger(Query3,
                         {"SELECT", "  Code, KarteNo, DeleteFlag", "FROM", "  KarteTable", "WHERE",
                          "  DeleteFlag = False", "AND", "  KarteNo=:KarteNo;"},
                         "KarteNo", karteNo, "Code");
}

int TDBDM::CheckLiveKarteNumber(int karteCode, const QString& karteNo)
{
    // The result is 0 when the row with this code still carries this number and is not flagged. It
    // is dbNoRow when no live row matches both.
    return Guarded("CheckLiveKarteNumber", dbFailed, [&] {
        Select(Query3, {"SELECT", "  Code", "FROM", "  KarteTable", "WHERE", "  Code=:Code", "AND",
                        "  KarteNo=:KarteNo", "AND", "  DeleteFlag = False;"});
        Query3->ParamByName("Code")->SetAsInteger(karteCode);
        Query3->ParamByName("KarteNo")->SetAsString(karteNo);
        return OpenFirst(Query3) ? 0 : dbNoRow;
    });
}

int TDBDM::KarteOfRow(const QString& karteNo, int karteCode)
{
    // With no listed code (zero or below), the karte is found by its number alone. A missing live
    // karte is reported as dbNoKarte rather than dbNoRow.
    if (karteCode <= 0) {
        const int live = GetKarteCode(karteNo);
        return live == dbNoRow ? dbNoKarte : live;
    }
    const int rc = CheckLiveKarteNumber(karteCode, karteNo);
    // The karte the window shows is deleted, or carries another number now.
    if (rc == dbNoRow)
        return Stale(dbNoKarte);
    // A negative result from the check passes through unchanged. A result of 0 confirms the listed
    // code, so karteCode 7 with rc 0 returns 7.
    return rc < 0 ? rc : karteCode;
}

int TDBDM::ExamineeOfKarte(const QString& patientNo, int patientCode)
{
    // Without a listed code this returns GetPatientCode's result as it is. Unlike KarteOfRow,
    // dbNoRow is not remapped here.
    if (patientCode <= 0)
        return GetPatientCode(patientNo);
    return Guarded("ExamineeOfKarte", dbFailed, [&] {
        Select(Query3, {"SELECT", "  Code", "FROM", "  Patient2Table", "WHERE", "  Code=:Code", "AND",
                        "  PatientNo=:PatientNo", "AND", "  DeleteFlag = False;"});
        Query3->ParamByName("Code")->SetAsInteger(patientCode);
        // Bound as an integer, as in GetPatientCode, because the number column is compared with a
        // converted integer.
        Query3->ParamByName("PatientNo")->SetAsInteger(StrToIntDef(patientNo, 0));
        // The examinee the window shows is deleted, or holds another number now.
        return OpenFirst(Query3) ? patientCode : Stale(dbNoRow);
    });
}

QString TDBDM::GetKarteNo(int karteCode)
{
    // The status numbers come back as text here, for example IntToStr(dbNoRow) when no row has the
    // code. There is no DeleteFlag criterion, so a flagged karte still returns its number.
    return Guarded("GetKarteNo", IntToStr(dbFailed), [&] {
        Select(Query3, {"SELECT", "Code, KarteNo", "FROM", "KarteTable", "WHERE", "Code=:Code;"});
        Query3->ParamByName("Code")->SetAsInteger(karteCode);
        if (!OpenFirst(Query3))
            return IntToStr(dbNoRow);
        return Query3->FieldByName("KarteNo")->AsString();
    });
}

// ---------------------------------------------------------------------------------------------
// Existence checks and the school name

bool TDBDM::ExistKarteNo(QString karteNo)
{
    const Operation operation("ExistKarteNo");
    // True only when an unflagged row carries the number.
    return HasRows(
        Query3,
        {"SELECT", "  KarteNo", "FROM", "  KarteTable", "WHERE", "  KarteNo=:KarteNo AND DeleteFlag=false;"},
        "KarteNo", karteNo);
}

bool TDBDM::ExistStaffNo(QString staffNo)
{
    const Operation operation("ExistStaffNo");
    // A staff number that is not numeric converts to 0, so this checks whether staff number 0
    // exists.
    return HasRows(
        Query3,
        {"SELECT", "  StaffNo", "FROM", "  Staff2Table", "WHERE", "  StaffNo=:StaffNo AND DeleteFlag=false;"},
        "StaffNo", StrToIntDef(staffNo, 0));
}

bool TDBDM::ExistPatientNo(QString patientNo)
{
    const Operation operation("ExistPatientNo");
    return HasRows(Query3,
                   {"SELECT", "  PatientNo", "FROM", "  Patient2Table", "WHERE",
                    "  PatientNo=:PatientNo AND DeleteFlag=false;"},
                   "PatientNo", StrToIntDef(patientNo, 0));
}

void TDBDM::GetSchoolName(int schoolCode, QString& name)
{
    // name is empty both when no school has the code and when Guarded falls back. A caller cannot
    // tell the two cases apart from the name alone.
    name = Guarded("GetSchoolName", QString(), [&] {
        Select(Query3, {"SELECT", "  Code, Name", "FROM", "  SchoolTable", "WHERE", "  Code=:Code;"});
        Query3->ParamByName("Code")->SetAsInteger(schoolCode);
        return OpenFirst(Query3) ? Query3->FieldByName("Name")->AsString() : QString();
    });
}

// ---------------------------------------------------------------------------------------------
// Reference lists

// The searches of the reference lists: `select` up to the table, the name criterion when
// `text` is not empty, then the order.
int TDBDM::SearchList(std::initializer_list<const char*> select, const char* like, const char* likeParam,
                      const QString& text, const char* order)
{
    // Query1 is shared by every reference list. The matching Get method must therefore read the
    // rows before another search on Query1 replaces them.
    return Caught(dbFailed, [&] {
        Select(Query1, select);
        // With empty text no WHERE is added, so the whole table is listed. For example, an empty
        // asName lists every school, ordered by name.
        if (!text.isEmpty())
            AddLines(Query1, {"WHERE", like});
        AddLines(Query1, {"ORDER BY", order});
        BindContains(Query1, likeParam, text);
        // The count of rows found is returned. The rows themselves stay open in Query1 for
        // GetSchools, GetJobs, GetFoods or GetFrequencies.
        return OpenCount(Query1);
    });
}

int TDBDM::SearchSchool(stSchoolRecord filter)
{
    const Operation operation("SearchSchool");
    return SearchList({"SELECT", "  Code,", "  Name", "FROM", "  SchoolTable"}, "  Name LIKE :NameLike",
                      "NameLike", filter.asName, "  Name;");
}

int TDBDM::GetSchools(stSchoolRecord* records, int max)
{
    const Operation operation("GetSchools");
    // The rows read are those SearchSchool left in Query1. The callback writes records[i] for each
    // row index ReadRows passes, so records must have room for max entries.
    return ReadRows(Query1, max, [&](int i) {
        records[i].iCode = Query1->FieldByName("Code")->AsInteger();
        records[i].asName = Query1->FieldByName("Name")->AsString();
    });
}

int TDBDM::GetJobCount()
{
    const Operation operation("GetJobCount");
    // The count runs on Query2 with no filter and no DeleteFlag. A job search already open in
    // Query1 is left as it is.
    return CountRows(Query2, {"SELECT", "Code", "FROM", "JobTable;"});
}

int TDBDM::SearchJob(stJobRecord filter)
{
    const Operation operation("SearchJob");
    return SearchList({"SELECT", "  Code,", "  Job", "FROM", "  JobTable"}, "  Job LIKE :JobLike", "JobLike",
                      filter.asJob, "  Job;");
}

int TDBDM::GetJobs(stJobRecord* records, int max)
{
    const Operation operation("GetJobs");
    // This reads the Code and Job columns that SearchJob selected into Query1.
    return ReadRows(Query1, max, [&](int i) {
        records[i].iCode = Query1->FieldByName("Code")->AsInteger();
        records[i].asJob = Query1->FieldByName("Job")->AsString();
    });
}

int TDBDM::SearchFood(stFoodRecord filter)
{
    const Operation operation("SearchFood");
    return SearchList({"SELECT", "  Code,", "  Name", "FROM", "  FoodTable"}, "  Name LIKE :NameLike",
                      "NameLike", filter.asName, "  Name;");
}

int TDBDM::GetFoods(stFoodRecord* records, int max)
{
    const Operation operation("GetFoods");
    // This reads SearchFood's rows from Query1, in the name order that search set.
    return ReadRows(Query1, max, [&](int i) {
        records[i].iCode = Query1->FieldByName("Code")->AsInteger();
        records[i].asName = Query1->FieldByName("Name")->AsString();
    });
}

int TDBDM::SearchFrequency(stFrequencyRecord filter)
{
    const Operation operation("SearchFrequency");
    // The name criterion still filters the rows, but they come back in DispOrder, not in name
    // order.
    return SearchList({"SELECT", "  Code,", "  Name,", "  DispOrder", "FROM", "  FrequencyTable"},
                      "  Name LIKE :NameLike", "NameLike", filter.asName, "  DispOrder;");
}

int TDBDM::GetFrequencies(stFrequencyRecord* records, int max)
{
    const Operation operation("GetFrequencies");
    // This reads DispOrder, which only SearchFrequency selects. It must follow that search, not
    // another reference search on Query1.
    return ReadRows(Query1, max, [&](int i) {
        records[i].iCode = Query1->FieldByName("Code")->AsInteger();
        records[i].asName = Query1->FieldByName("Name")->AsString();
        records[i].iDispOrder = Query1->FieldByName("DispOrder")->AsInteger();
    });
}
