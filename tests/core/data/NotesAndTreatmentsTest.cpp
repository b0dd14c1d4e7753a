// Notes, treatments and diet rows through the facade. Notes and treatments are twins:
// every case runs on both.
#include "tests/core/data/DataStoreFixture.h"
#include "tests/support/RefusalNotes.h"

#include <QStringList>

namespace {

// One family's operations over a record that carries its text in `text`.
struct Entry
{
    // Stays 0 in every filter MakeEntry builds. The delete wrapper copies only this field into the
    // record it passes to Del.
    int iCode = 0;
    TDateTime tDate;
    QString text;
    QString asStaffNo;
    QString asKarteNo;
};

// Turns one record type into Entry through plain function pointers. Each test then loops over
// Families and runs the same steps once for treatments and once for notes.
struct Family
{
    // Tags every failed expectation with the table it came from. The add/replace/delete test also
    // splices it into a SELECT, so it must be the real table name.
    const char* table;
    // With a karte's Code (0: none) and the row as read (null: none).
    TDbResult (*searchOf)(const Entry&, int karteCode);
    // Fills up to the given number of slots from the last search and returns how many rows it
    // read.
    int (*get)(Entry*, int);
    TDbResult (*add)(const Entry&, int karteCode); // 0: onto the live karte of the entry's number
    TDbResult (*replaceOf)(const Entry&, int karteCode, const Entry* asRead);
    TDbResult (*delOf)(int code, int karteCode);
    // Given a member number, returns how many live kartes hold that member's entries and writes
    // the first of them into the string as "number, yyyy/mm/dd". A non-numeric member number gives
    // dbFailed.
    TDbResult (*karteList)(QString, QString&);

    // These shorthands pass karte Code 0 and no as-read row, so the store goes by the entry's own
    // karte number.
    TDbResult search(const Entry& e) const { return searchOf(e, 0); }
    TDbResult replace(const Entry& e) const { return replaceOf(e, 0, nullptr); }
    TDbResult del(int code) const { return delOf(code, 0); }
};

// Text is a pointer to the record's own text member (asTreatment or asDescription), so one
// template serves both record types.
template <typename Record, QString Record::*Text> Record ToRecord(const Entry& e)
{
    Record r;
    r.iCode = e.iCode;
    r.tDate = e.tDate;
    r.*Text = e.text;
    r.asStaffNo = e.asStaffNo;
    r.asKarteNo = e.asKarteNo;
    return r;
}

// This brace initialisation depends on Entry keeping its fields in this order: Code, date, text,
// member, karte.
template <typename Record, QString Record::*Text> Entry ToEntry(const Record& r)
{
    return {r.iCode, r.tDate, r.*Text, r.asStaffNo, r.asKarteNo};
}

// The store functions are template arguments rather than captures. That keeps every lambda
// captureless, so each converts to a plain function pointer for Family.
template <typename Record, QString Record::*Text, TDbResult (*Search)(Record, int),
          TDbResult (*Get)(Record*, int), TDbResult (*Add)(Record, int),
          TDbResult (*Replace)(Record, int, const Record*), TDbResult (*Del)(Record, int),
          TDbResult (*KarteList)(QString, QString&)>
Family MakeFamily(const char* table)
{
    return {table,
            [](const Entry& e, int karteCode) { return Search(ToRecord<Record, Text>(e), karteCode); },
            [](Entry* out, int max) {
                // The records are filled from out before Get runs. Slots Get does not write
                // therefore come back as they went in; the reader test relies on this for rows[2].
                std::vector<Record> rows(max);
                for (int i = 0; i < max; ++i)
                    rows[i] = ToRecord<Record, Text>(out[i]);
                // n is what Get reports, yet all max slots are copied back, which keeps the
                // untouched ones unchanged.
                const int n = Get(rows.data(), max);
                for (int i = 0; i < max; ++i)
                    out[i] = ToEntry<Record, Text>(rows[i]);
                return n;
            },
            [](const Entry& e, int karteCode) { return Add(ToRecord<Record, Text>(e), karteCode); },
            [](const Entry& e, int karteCode, const Entry* asRead) {
                // read is declared outside the conditional so its address stays valid for the
                // whole Replace call.
                const Record read = asRead ? ToRecord<Record, Text>(*asRead) : Record();
                return Replace(ToRecord<Record, Text>(e), karteCode, asRead ? &read : nullptr);
            },
            [](int code, int karteCode) {
                // Del takes a whole record, but only its Code is set.
                Record r;
                r.iCode = code;
                return Del(r, karteCode);
            },
            KarteList};
}

// Treatments come first, then notes; every loop in the tests visits them in this order.
const Family Families[] = {
    MakeFamily<stTreatmentRecord, &stTreatmentRecord::asTreatment, SearchTreatment, GetTreatments,
               AddTreatment, ReplaceTreatment, DelTreatment, GetMedicalRecordOfStaffTreatment>(
        "TreatmentTable"),
    MakeFamily<stNoteRecord, &stNoteRecord::asDescription, SearchNote, GetNotes, AddNote, ReplaceNote,
               DelNote, GetMedicalRecordOfStaffNote>("NoteTable"),
};

// Leaves iCode at 0. The tests pass a date of 0 when they build a filter.
Entry MakeEntry(TDateTime date, const QString& text, const QString& staffNo, const QString& karteNo)
{
    Entry e;
    e.tDate = date;
    e.text = text;
    e.asStaffNo = staffNo;
    e.asKarteNo = karteNo;
    return e;
}

class NotesAndTreatments : public DataStoreTest
{
protected:
    // Creates members 7 and 8 and three kartes. KA-0001-0003 never gets an entry from AddThree, so
    // a search on it finds an empty list.
    void SetUp() override
    {
        DataStoreTest::SetUp();
        ASSERT_EQ(AddStaff(Staff("7", "Dentist")), 1);
        ASSERT_EQ(AddStaff(Staff("8", "Recorder")), 1);
        ASSERT_EQ(AddMedicalRecord(Karte("KA-0001-0001", Day(2020, 1, 1)), stExcursusRec(), ""), 1);
        ASSERT_EQ(AddMedicalRecord(Karte("KA-0001-0002", Day(2020, 1, 1)), stExcursusRec(), ""), 1);
        ASSERT_EQ(AddMedicalRecord(Karte("KA-0001-0003", Day(2020, 1, 1)), stExcursusRec(), ""), 1);
    }

    // The texts found by a search, in the reader's order.
    QStringList Found(const Family& f, const Entry& filter)
    {
        // A negative result comes back as its number in text, so a refusal compares as a one-item
        // list such as {"-2"}.
        const int count = f.search(filter);
        if (count < 0)
            return {QString::number(count)};
        // One slot beyond the count, so a count of 0 still passes a one-slot buffer. Only the
        // `read` rows reported are taken.
        std::vector<Entry> rows(count + 1);
        const int read = f.get(rows.data(), int(rows.size()));
        QStringList texts;
        for (int i = 0; i < read; ++i)
            texts << rows[i].text;
        return texts;
    }

    // The rows are added out of date order (Mar 1, Feb 1, Jan 5), so the listing order proves a
    // sort by date. Member 8 wrote the last two, and the last is the only one on karte 0002.
    void AddThree(const Family& f)
    {
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 3, 1), "filling", "7", "KA-0001-0001"), 0), 1);
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 2, 1), "o'clock check", "8", "KA-0001-0001"), 0), 1);
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 1, 5), "scaling", "8", "KA-0001-0002"), 0), 1);
    }
};

TEST_F(NotesAndTreatments, SearchOrsTheCriteriaAndListsByDate)
{
    for (const Family& f : Families) {
        AddThree(f);
        // An empty filter lists all three, earliest date first.
        EXPECT_EQ(Found(f, Entry()), QStringList({"scaling", "o'clock check", "filling"})) << f.table;
        EXPECT_EQ(Found(f, MakeEntry(0, "", "", "KA-0001-0001")), QStringList({"o'clock check", "filling"}))
            << f.table;
        // Member 7 matches only "filling" and karte 0002 only "scaling". Getting both shows the
        // criteria are ORed.
        EXPECT_EQ(Found(f, MakeEntry(0, "", "7", "KA-0001-0002")), QStringList({"scaling", "filling"}))
            << f.table;
        // The text matches as a substring: "ill" occurs only in "filling".
        EXPECT_EQ(Found(f, MakeEntry(0, "ill", "", "")), QStringList({"filling"})) << f.table;
        // Pasted into the statement, the quote made the search fail with -1.
        EXPECT_EQ(Found(f, MakeEntry(0, "o'c", "", "")), QStringList({"o'clock check"})) << f.table;
        // An unknown member number yields -2 and an unknown karte number -3.
        EXPECT_EQ(Found(f, MakeEntry(0, "", "99", "")), QStringList({"-2"})) << f.table;
        EXPECT_EQ(Found(f, MakeEntry(0, "", "", "KA-9999-9999")), QStringList({"-3"})) << f.table;
        EXPECT_EQ(Found(f, MakeEntry(0, "", "", "KA-0001-0003")), QStringList()) << f.table;
    }
}

TEST_F(NotesAndTreatments, ReaderGivesMemberAndKarteNumbers)
{
    for (const Family& f : Families) {
        AddThree(f);
        // Karte 0001 holds two rows; get is then given three slots.
        ASSERT_EQ(f.search(MakeEntry(0, "", "", "KA-0001-0001")), 2);
        Entry rows[3];
        rows[2].text = "untouched";
        ASSERT_EQ(f.get(rows, 3), 2) << f.table;
        // The earlier of the two, "o'clock check" of Feb 1, by member 8.
        EXPECT_EQ(rows[0].tDate, Day(2020, 2, 1));
        EXPECT_EQ(rows[0].asStaffNo, "8");
        EXPECT_EQ(rows[0].asKarteNo, "KA-0001-0001");
        EXPECT_GT(rows[0].iCode, 0);
        EXPECT_EQ(rows[1].asStaffNo, "7");
        EXPECT_EQ(rows[2].text, "untouched");
    }
    // A flagged member reads back as "-2"; so does a karte whose row is gone.
    ASSERT_EQ(DelStaff("8"), 1);
    // A raw DELETE removes the karte row itself rather than flagging it, so the entry's karte link
    // points at nothing.
    Exec("DELETE FROM KarteTable WHERE KarteNo = 'KA-0001-0002'");
    for (const Family& f : Families) {
        // Flagging member 8 and removing the karte hides no entries: all three are still found.
        ASSERT_EQ(f.search(Entry()), 3);
        Entry rows[3];
        ASSERT_EQ(f.get(rows, 3), 3) << f.table;
        // rows[0] is "scaling": its member is flagged and its karte row is gone, so both fields
        // read "-2".
        EXPECT_EQ(rows[0].asStaffNo, "-2") << f.table;
        EXPECT_EQ(rows[0].asKarteNo, "-2") << f.table;
        EXPECT_EQ(rows[1].asStaffNo, "-2") << f.table;
        EXPECT_EQ(rows[1].asKarteNo, "KA-0001-0001") << f.table;
        EXPECT_EQ(rows[2].asStaffNo, "7") << f.table;
    }
}

TEST_F(NotesAndTreatments, AddReplaceAndDeleteReportTheirCodes)
{
    for (const Family& f : Families) {
        // Rows counts the rows of this query, and Value gives the Code of its first row.
        const QString count = QString("SELECT Code FROM %1").arg(f.table);
        // An empty member number is refused with dbNoRow and an unknown karte with dbNoKarte. The
        // next check proves neither wrote a row.
        EXPECT_EQ(f.add(MakeEntry(Day(2020, 1, 1), "no member", "", "KA-0001-0001"), 0), dbNoRow) << f.table;
        EXPECT_EQ(f.add(MakeEntry(Day(2020, 1, 1), "no karte", "7", "KA-9999-9999"), 0), dbNoKarte)
            << f.table;
        EXPECT_EQ(Rows(count), 0) << f.table;
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 1, 1), "first", "7", "KA-0001-0001"), 0), 1) << f.table;
        // The table holds exactly one row, so this is its Code.
        const int code = Value(count, "Code").toInt();

        Entry changed = MakeEntry(Day(2021, 6, 7), "changed", "8", "KA-0001-0002");
        changed.iCode = code;
        // A replace by Code rewrites every field, including the member and the karte.
        EXPECT_EQ(f.replace(changed), 1) << f.table;
        ASSERT_EQ(f.search(Entry()), 1);
        Entry row;
        ASSERT_EQ(f.get(&row, 1), 1);
        EXPECT_EQ(row.text, "changed");
        EXPECT_EQ(row.tDate, Day(2021, 6, 7));
        EXPECT_EQ(row.asStaffNo, "8");
        EXPECT_EQ(row.asKarteNo, "KA-0001-0002");

        Entry bad = changed;
        bad.asStaffNo = "99";
        EXPECT_EQ(f.replace(bad), dbNoRow) << f.table;
        bad = changed;
        bad.asKarteNo = "KA-9999-9999";
        EXPECT_EQ(f.replace(bad), dbNoKarte) << f.table;
        Entry missing = changed;
        // code + 100 names no row, so the replace stores nothing. The Code check and read-back
        // below confirm the row is unchanged.
        missing.iCode = code + 100;
        missing.text = "nowhere";
        EXPECT_EQ(f.replace(missing), dbNoRow) << f.table; // nothing to replace: not stored
        EXPECT_EQ(Value(count, "Code").toInt(), code);
        ASSERT_EQ(f.search(Entry()), 1);
        ASSERT_EQ(f.get(&row, 1), 1);
        EXPECT_EQ(row.text, "changed") << f.table;

        EXPECT_EQ(f.del(code), 1) << f.table;
        EXPECT_EQ(Rows(count), 0) << f.table;
    }
    // Runs after the success loop, so both families have already passed before the broken query is
    // checked.
    Break(module->Query2);
    for (const Family& f : Families) {
        EXPECT_EQ(f.add(MakeEntry(Day(2020, 1, 1), "refused", "7", "KA-0001-0001"), 0), dbFailed) << f.table;
        EXPECT_EQ(f.del(1), dbFailed) << f.table;
    }
}

TEST_F(NotesAndTreatments, ASearchWhoseKarteLookupFailsIsAFailureNotAMissingKarte)
{
    Break(module->Query3);
    for (const Family& f : Families) {
        // By the karte's number, and by its Code with the number.
        for (const int karteCode : {0, 1}) {
            // Karte Code 0 searches by number only, and Code 1 by Code and number. Both report the
            // failure note rather than a missing karte.
            EXPECT_EQ(Said(f.searchOf(MakeEntry(0, "", "", "KA-0001-0001"), karteCode)),
                      Said(dbFailed, BrokenNote))
                << f.table << " " << karteCode;
        }
    }
}

// Member 7 gets two entries on karte 0001 and one on karte 0002 in each family.
TEST_F(NotesAndTreatments, KartesHoldingAMembersEntriesCountLiveKartesOnce)
{
    for (const Family& f : Families) {
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 1, 1), "a", "7", "KA-0001-0001"), 0), 1);
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 1, 2), "b", "7", "KA-0001-0001"), 0), 1);
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 1, 3), "c", "7", "KA-0001-0002"), 0), 1);
    }
    // With karte 0002 deleted, only karte 0001 is live. It counts once even though it holds two
    // entries.
    ASSERT_EQ(DelMedicalRecord("KA-0001-0002"), 1);
    for (const Family& f : Families) {
        // Pre-filled so the check below proves the first karte is written over.
        QString first = "stale";
        EXPECT_EQ(f.karteList("7", first), 1) << f.table;
        EXPECT_EQ(first, "KA-0001-0001, 2020/01/01") << f.table;
        EXPECT_EQ(f.karteList("8", first), 0) << f.table;
        EXPECT_EQ(f.karteList("seven", first), dbFailed) << f.table;
    }
}

TEST_F(NotesAndTreatments, DietRowsOfACheckup)
{
    // Check-ups 11 and 12 go onto karte Code 1 and check-up 13 onto karte Code 2. That is karte
    // 0002, deleted further down.
    Exec("INSERT INTO CheckupTable (Code, CDate, KarteCode) VALUES (11, '2020-02-01', 1), "
         "(12, '2020-02-02', 1), (13, '2020-02-03', 2)");
    stDietInquiryRecord row;
    row.iFoodCode = 2;
    row.iFrequencyCode = 3;
    row.iCheckupCode = 11;
    // The first of three diet rows. The reads below expect this one to have Code 1.
    ASSERT_EQ(AddDietInquiry(row), 1);
    row.iFoodCode = 4;
    ASSERT_EQ(AddDietInquiry(row), 1);
    row.iCheckupCode = 12;
    ASSERT_EQ(AddDietInquiry(row), 1);

    stDietInquiryRecord filter;
    filter.iCheckupCode = 11;
    ASSERT_EQ(SearchDietInquiry(filter), 2);
    stDietInquiryRecord rows[3];
    ASSERT_EQ(GetDietInquiries(rows, 3), 2);
    EXPECT_EQ(rows[0].iCode, 1);
    EXPECT_EQ(rows[0].iFoodCode, 2);
    EXPECT_EQ(rows[0].iFrequencyCode, 3);
    EXPECT_EQ(rows[0].iCheckupCode, 11);
    EXPECT_EQ(rows[1].iFoodCode, 4);

    // Moves row 2 to check-up 12 and deletes row 1. Check-up 11 is then empty and check-up 12
    // holds two rows.
    rows[1].iFrequencyCode = 9;
    rows[1].iCheckupCode = 12;
    EXPECT_EQ(ReplaceDietInquiry(rows[1]), 1);
    EXPECT_EQ(DelDietInquiry(rows[0]), 1);
    ASSERT_EQ(SearchDietInquiry(filter), 0);
    filter.iCheckupCode = 12;
    ASSERT_EQ(SearchDietInquiry(filter), 2);
    ASSERT_EQ(GetDietInquiries(rows, 3), 2);
    EXPECT_EQ(rows[0].iFrequencyCode, 9);

    // A row for a check-up that is gone, or whose karte is deleted, is refused and not written;
    // so is a replace of a row that is gone, or onto such a check-up.
    const QString table = "SELECT Code, FoodCode, FrequencyCode, CheckupCode FROM DietInquiryTable";
    // Reads Codes 1 to 4, including the deleted Code 1 and a Code never added. A stray write to
    // any of them would show.
    const auto rowsNow = [&] {
        QStringList all;
        for (int code = 1; code <= 4; ++code)
            all << Value(table + QString(" WHERE Code = %1").arg(code), "CheckupCode");
        return all;
    };
    const int before = Rows(table);
    const QStringList stored = rowsNow();
    // No check-up 14 exists, so the add is refused with dbNoKarte.
    row.iCheckupCode = 14;
    EXPECT_EQ(AddDietInquiry(row), dbNoKarte);
    stDietInquiryRecord moved = rows[0];
    moved.iCheckupCode = 99999;
    EXPECT_EQ(ReplaceDietInquiry(moved), dbNoKarte);
    stDietInquiryRecord gone = rows[0];
    gone.iCode = 99;
    EXPECT_EQ(ReplaceDietInquiry(gone), dbNoRow);
    // Deleting karte 0002 leaves check-up 13 on a deleted karte, so the add and replace onto it
    // are refused.
    ASSERT_EQ(DelMedicalRecord("KA-0001-0002"), 1);
    row.iCheckupCode = 13;
    EXPECT_EQ(AddDietInquiry(row), dbNoKarte);
    moved.iCheckupCode = 13;
    EXPECT_EQ(ReplaceDietInquiry(moved), dbNoKarte);
    EXPECT_EQ(Rows(table), before);
    EXPECT_EQ(rowsNow(), stored);

    // Every diet call below reports dbFailed once both queries are broken.
    Break(module->Query1);
    Break(module->Query2);
    EXPECT_EQ(SearchDietInquiry(filter), dbFailed);
    EXPECT_EQ(AddDietInquiry(row), dbFailed);
    EXPECT_EQ(ReplaceDietInquiry(row), dbFailed);
    EXPECT_EQ(DelDietInquiry(row), dbFailed);
}

} // namespace

TEST_F(NotesAndTreatments, TheAddedCodeIsThatOfTheRowJustAdded)
{
    for (const Family& f : Families) {
        AddThree(f);
        // A lookup between the add and the read-back inserts nothing.
        ASSERT_EQ(f.add(MakeEntry(Day(2020, 4, 1), "last", "7", "KA-0001-0003"), 0), 1) << f.table;
        // A lookup placed between the add and GetAddedCode must leave the added Code unchanged.
        EXPECT_TRUE(ExistKarteNo("KA-0001-0001"));
        EXPECT_EQ(GetAddedCode(),
                  Value(QString("SELECT Code FROM %1 WHERE KarteCode = 3").arg(f.table), "Code").toInt())
            << f.table;
    }
    // The diet table starts empty here, so the second of the two rows added has Code 2.
    Exec("INSERT INTO CheckupTable (Code, CDate, KarteCode) VALUES (11, '2020-02-01', 1)");
    stDietInquiryRecord row;
    row.iCheckupCode = 11;
    ASSERT_EQ(AddDietInquiry(row), 1);
    ASSERT_EQ(AddDietInquiry(row), 1);
    EXPECT_EQ(GetAddedCode(), 2);
}
