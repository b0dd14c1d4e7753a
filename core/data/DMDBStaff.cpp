// The data module's member operations.
#include "core/data/DMDB.h"
#include "core/data/DMDBStatements.h"
#include "platform/rtl/IntText.h"

using namespace dmdb;

namespace {

// The columns of a member as the reader gives them, looked up once per walk.
class StaffColumns
{
public:
    // The names are looked up once, in this order, so that Read's indices 0 to 9 stand for StaffNo
    // through Code. Every name must be a column of the query's SELECT, as it is in SearchStaff and
    // ReadStaffRow.
    explicit StaffColumns(TQuery* query)
        : c(query, {"StaffNo", "JobCode", "Sex", "NameKanji0", "NameKanji1", "NameKana0", "NameKana1",
                    "NameAlphabet0", "NameAlphabet1", "Code"})
    {
    }
    // Copies the query's current row into `r`. GetStaffs calls it once for each row it walks;
    // ReadStaffRow calls it once for the single row it opened.
    void Read(stStaffRecord& r) const
    {
        // The number is stored as an integer but handed to the window as text, so 42 becomes "42".
        // BindStaff turns it back into a number with StrToIntDef.
        r.asStaffNo = IntToStr(c[0]->AsInteger());
        r.iJobCode = c[1]->AsInteger();
        r.iSex = c[2]->AsInteger();
        r.asNameKanji0 = c[3]->AsString();
        r.asNameKanji1 = c[4]->AsString();
        r.asNameKana0 = c[5]->AsString();
        r.asNameKana1 = c[6]->AsString();
        r.asNameAlphabet0 = c[7]->AsString();
        r.asNameAlphabet1 = c[8]->AsString();
        // The window's replace and delete act on the row it listed.
        r.iCode = c[9]->AsInteger();
    }

private:
    // The field of each name given to the constructor, in the same order.
    Columns c;
};

} // namespace

int TDBDM::GetStaffCount()
{
    const Operation operation("GetStaffCount");
    // Only live rows are counted, since a delete only sets DeleteFlag. CountRows gives dbFailed on
    // an exception.
    return CountRows(Query2, {"SELECT", "Code", "FROM", "Staff2Table", "WHERE", "DeleteFlag = False;"});
}

// Builds the SELECT on Query1 and returns its row count, leaving the query open for GetStaffs. For
// example, with iSex 1, iJobCode -1, asStaffNo "12", asNameAlphabet0 "Ta" and the other texts
// empty, the WHERE reads (DeleteFlag = False AND Sex=:Sex) AND (StaffNo=:StaffNo OR NameAlphabet0
// LIKE :NameAlphabet0Like). It binds Sex 1, StaffNo 12 and "%Ta%".
int TDBDM::SearchStaff(stStaffRecord filter)
{
    return Guarded("SearchStaff", dbFailed, [&] {
        Select(Query1,
               {"SELECT", "  Code,", "  JobCode,", "  StaffNo,", "  Sex,", "  NameKanji0,", "  NameKanji1,",
                "  Namekana0,", "  NameKana1,", "  NameAlphabet0,", "  NameAlphabet1,", "  DeleteFlag",
                "FROM", "  Staff2Table", "WHERE", "(", "  DeleteFlag = False"});
        // A value of -1 leaves that column unfiltered. The parameter is bound further down, once
        // the whole text is in place, just as BindCriteria binds the others.
        if (filter.iSex != -1)
            AddLines(Query1, {"AND", "  Sex=:Sex"});
        if (filter.iJobCode != -1)
            AddLines(Query1, {"AND", "  JobCode=:JobCode"});
        AddLines(Query1, {")"});
        // Each criterion refers to a text of `filter`, which lives until the lambda returns. An
        // empty text drops its line. StaffNo is bound as a number, so "abc" searches for 0.
        const Criterion criteria[] = {
            {filter.asStaffNo, "OR", "  StaffNo=:StaffNo", "StaffNo", Criterion::Number},
            {filter.asNameKanji0, "OR", "  NameKanji0 LIKE :NameKanji0Like", "NameKanji0Like"},
            {filter.asNameKanji1, "OR", "  NameKanji1 LIKE :NameKanji1Like", "NameKanji1Like"},
            {filter.asNameKana0, "OR", "NameKana0 LIKE :NameKana0Like", "NameKana0Like"},
            {filter.asNameKana1, "OR", "NameKana1 LIKE :NameKana1Like", "NameKana1Like"},
            {filter.asNameAlphabet0, "OR", "NameAlphabet0 LIKE :NameAlphabet0Like", "NameAlphabet0Like"},
            {filter.asNameAlphabet1, "OR", "NameAlphabet1 LIKE :NameAlphabet1Like", "NameAlphabet1Like"},
        };
        // When every text is empty, no group is added, and all live rows matching Sex and JobCode
        // are listed.
        AddAlternatives(Query1, {"AND", "("}, criteria, ")");
        AddLines(Query1, {"ORDER BY", "  StaffNo;"});
        if (filter.iSex != -1)
            Query1->ParamByName("Sex")->SetAsSmallInt(filter.iSex);
        if (filter.iJobCode != -1)
            Query1->ParamByName("JobCode")->SetAsInteger(filter.iJobCode);
        BindCriteria(Query1, criteria);
        // The count is that of the open query. GetStaffs then walks the same query, so no other
        // statement may run on Query1 in between.
        return OpenCount(Query1);
    });
}

// Copies at most `max` rows of the search last opened on Query1 into `records`, which must hold
// `max` entries. It returns how many were copied.
int TDBDM::GetStaffs(stStaffRecord* records, int max)
{
    return Guarded("GetStaffs", dbFailed, [&] {
        // The columns are looked up once per walk, not once per row.
        const StaffColumns columns(Query1);
        return WalkRows(Query1, max, [&](int i) { columns.Read(records[i]); });
    });
}

// A delete only sets DeleteFlag. With a `code` above 0, it changes only that row, and only while
// it is live and still holds `staffNo`; otherwise it gives dbNoRow, kept as stale. Without a code,
// the row is matched by its number, and the result is 1 once the statement runs, even if no row
// matched.
int TDBDM::DelStaff(int staffNo, int code)
{
    return Guarded("DelStaff", dbFailed, [&] {
        Query2->SQL->Clear();
        AddLines(Query2, {"UPDATE Staff2Table SET", "  DeleteFlag = :DeleteFlag", "WHERE"});
        // Deliberately the row the window listed, when it names it, as for an examinee.
        // The statement names the number ":STaffNo", bound as StaffNo, as it always did.
        const RowKey key(Query2, code, "  StaffNo = :STaffNo", {" StaffNo = :STaffNo;"}, RowKey::Done);
        // For example, code 7 and staffNo 12, where row 7 now holds number 13, change no row, and
        // Run gives dbNoRow.
        Query2->ParamByName("DeleteFlag")->SetAsBoolean(true);
        Query2->ParamByName("StaffNo")->SetAsInteger(staffNo);
        return key.Run();
    });
}

// The check and the insert run in one write transaction taken by Adding. A negative result rolls
// everything back, and iAddedCode is set only after the commit.
int TDBDM::AddStaff(stStaffRecord record)
{
    const Operation operation("AddStaff");
    // Deliberately one write transaction from the check to the insert: of two programs adding
    // the same number at once, only one passes the check.
    return Adding(dbFailed, [&](int& inserted) {
        // The code of the number's live row goes to CheckNumberFree. A code of 0 or more gives
        // dbNumberInUse, a failed lookup gives dbFailed, and either result skips the insert.
        if (const int rc = CheckNumberFree(GetStaffCode(record.asStaffNo)); rc < 0)
            return rc;
        // An exception during the insert becomes dbFailed, which InWriteTransaction rolls back
        // rather than commits.
        return Caught(dbFailed, [&] {
            Query2->SQL->Clear();
            AddLines(Query2, {"INSERT INTO Staff2Table",
                              "(",
                              "  JobCode,",
                              "  StaffNo,",
                              "  Sex,",
                              "  NameKanji0,",
                              "  NameKanji1,",
                              "  NameKana0,",
                              "  NameKana1,",
                              "  NameAlphabet0,",
                              "  NameAlphabet1,",
                              "  DeleteFlag",
                              ")",
                              "VALUES",
                              "(",
                              "  :JobCode,",
                              "  :StaffNo,",
                              "  :Sex,",
                              "  :NameKanji0,",
                              "  :NameKanji1,",
                              "  :NameKana0,",
                              "  :NameKana1,",
                              "  :NameAlphabet0,",
                              "  :NameAlphabet1,",
                              "  :DeleteFlag",
                              ");"});
            BindStaff(record);
            Query2->ParamByName("DeleteFlag")->SetAsBoolean(false);
            Query2->ExecSQL();
            // Kept in `inserted`; Adding copies it to iAddedCode only when the commit gives a code
            // above 0.
            inserted = int(Query2->LastInsertId());
            // The 1 is handed to Commit as its success code.
            return 1;
        });
    });
}

int TDBDM::ReplaceStaff(stStaffRecord record, int code, const stStaffRecord* asRead)
{
    const Operation operation("ReplaceStaff");
    // Under the write lock, with a `code` above 0 and an `asRead`, the row is read again through
    // ReadStaffRow and compared with what the window showed. If it is gone or changed, the result
    // is dbNoRow, kept as stale, and no update runs.
    return ReplaceListed(code, asRead, &TDBDM::ReadStaffRow, [&] {
        Query2->SQL->Clear();
        // StaffNo is not among the columns set, so a replace never changes a member's number; the
        // number only keys the row.
        AddLines(Query2, {"UPDATE Staff2Table SET", "  JobCode = :JobCode,", "  Sex = :Sex,",
                          "  NameKanji0 = :NameKanji0,", "  NameKanji1 = :NameKanji1,",
                          "  NameKana0 = :NameKana0,", "  NameKana1 = :NameKana1,",
                          "  NameAlphabet0 = :NameAlphabet0,", "  NameAlphabet1 = :NameAlphabet1", "WHERE"});
        // Deliberately only the live row, and the row the window listed, as for an examinee.
        const RowKey key(Query2, code, "  StaffNo = :StaffNo",
                         {"  StaffNo = :StaffNo", "  AND DeleteFlag = False;"}, RowKey::ChangedAny);
        // This also binds StaffNo, which the UPDATE uses only in its WHERE. Without a code,
        // ChangedAny gives 1 when any live row with that number changed.
        BindStaff(record);
        return key.Run();
    });
}

// Reads the live row with Code `code` into `row` and gives 1. It gives dbNoRow when no live row
// has that Code, and dbFailed on an exception. It runs on Query2, inside ReplaceStaff's write
// transaction.
int TDBDM::ReadStaffRow(int code, stStaffRecord& row)
{
    return Guarded("ReadStaffRow", dbFailed, [&] {
        Select(Query2,
               {"SELECT", "  Code,", "  JobCode,", "  StaffNo,", "  Sex,", "  NameKanji0,", "  NameKanji1,",
                "  Namekana0,", "  NameKana1,", "  NameAlphabet0,", "  NameAlphabet1", "FROM",
                "  Staff2Table", "WHERE", "  Code=:Code", "AND", "  DeleteFlag = False;"});
        Query2->ParamByName("Code")->SetAsInteger(code);
        // Only the first row is fetched; Code names a single row.
        if (!OpenFirst(Query2))
            return dbNoRow;
        StaffColumns(Query2).Read(row);
        return 1;
    });
}

// Binds every column of `record` to Query2. Its text must name each of these parameters, as the
// INSERT of AddStaff and the UPDATE of ReplaceStaff do. A number that is not numeric text, such as
// "A1", is bound as 0.
void TDBDM::BindStaff(const stStaffRecord& record)
{
    Query2->ParamByName("JobCode")->SetAsInteger(record.iJobCode);
    Query2->ParamByName("StaffNo")->SetAsInteger(StrToIntDef(record.asStaffNo, 0));
    Query2->ParamByName("Sex")->SetAsSmallInt(record.iSex);
    Query2->ParamByName("NameKanji0")->SetAsString(record.asNameKanji0);
    Query2->ParamByName("NameKanji1")->SetAsString(record.asNameKanji1);
    Query2->ParamByName("NameKana0")->SetAsString(record.asNameKana0);
    Query2->ParamByName("NameKana1")->SetAsString(record.asNameKana1);
    Query2->ParamByName("NameAlphabet0")->SetAsString(record.asNameAlphabet0);
    Query2->ParamByName("NameAlphabet1")->SetAsString(record.asNameAlphabet1);
}
