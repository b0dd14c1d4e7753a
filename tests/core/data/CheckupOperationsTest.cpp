// Check-up search, reader, add, replace and delete through the facade.
#include "core/data/Teeth.h"
#include "tests/core/data/DataStoreFixture.h"
#include "tests/support/RefusalNotes.h"

#include <QStringList>

namespace {

// Every tooth field is set to 19, so a stored row has a value in each tooth column; a test that
// needs other values overwrites them on the returned record.
stCheckupRecord Checkup(const QString& karteNo, TDateTime date, const QString& memo = "")
{
    stCheckupRecord r;
    r.asKarteNo = karteNo;
    r.tDate = date;
    r.asMemo = memo;
    for (const Tooth& tooth : Teeth)
        r.*tooth.field = 19;
    return r;
}

// Each test starts with three live kartes, KC-0001-0001 to KC-0001-0003, all dated 2020-01-01;
// AddMedicalRecord gives 1 for each that is stored.
class CheckupOperations : public DataStoreTest
{
protected:
    void SetUp() override
    {
        DataStoreTest::SetUp();
        for (const char* no : {"KC-0001-0001", "KC-0001-0002", "KC-0001-0003"})
            ASSERT_EQ(AddMedicalRecord(Karte(no, Day(2020, 1, 1)), stExcursusRec(), ""), 1);
    }

    // Gives the karte number and memo of each check-up found, or the search's negative code as the
    // only entry, so a single comparison covers both the rows and a failure.
    QStringList Found(const QString& karteNo)
    {
        stCheckupRecord filter;
        filter.asKarteNo = karteNo;
        const int count = SearchCheckup(filter);
        if (count < 0)
            return {QString::number(count)};
        // One slot more than the count: a reader that gave back more rows than the search counted
        // would show up as an extra entry.
        std::vector<stCheckupRecord> rows(count + 1);
        const int read = GetCheckups(rows.data(), int(rows.size()));
        QStringList memos;
        for (int i = 0; i < read; ++i)
            memos << rows[i].asKarteNo + " " + rows[i].asMemo;
        return memos;
    }
};

TEST_F(CheckupOperations, SearchListsLiveKartesCheckupsByDate)
{
    ASSERT_GT(AddCheckup(Checkup("KC-0001-0001", Day(2021, 5, 1), "late")), 0);
    ASSERT_GT(AddCheckup(Checkup("KC-0001-0001", Day(2021, 1, 1), "early")), 0);
    ASSERT_GT(AddCheckup(Checkup("KC-0001-0002", Day(2021, 3, 1), "other")), 0);
    ASSERT_GT(AddCheckup(Checkup("KC-0001-0003", Day(2021, 2, 1), "gone")), 0);
    // Deleting the karte hides its check-up: the empty-number search below skips "gone" (Feb 1),
    // though its date falls between "early" and "other".
    ASSERT_EQ(DelMedicalRecord("KC-0001-0003"), 1);

    EXPECT_EQ(Found("KC-0001-0001"), QStringList({"KC-0001-0001 early", "KC-0001-0001 late"}));
    EXPECT_EQ(Found(""), QStringList({"KC-0001-0001 early", "KC-0001-0002 other", "KC-0001-0001 late"}));
    // A deleted karte gives -3, the same as a number never added.
    EXPECT_EQ(Found("KC-0001-0003"), QStringList({"-3"}));
    EXPECT_EQ(Found("KC-9999-9999"), QStringList({"-3"}));
    // With Query1 broken, the search over all kartes gives -1 instead of an empty list.
    Break(module->Query1);
    EXPECT_EQ(Found(""), QStringList({"-1"}));
}

TEST_F(CheckupOperations, ASearchWhoseKarteLookupFailsIsAFailureNotAMissingKarte)
{
    // With Query3 broken, the karte lookup fails, and that must come back as dbFailed with
    // BrokenNote, never as the -3 of a karte that is not there.
    Break(module->Query3);
    // By the karte's number, and by its Code with the number.
    for (const int karteCode : {0, 1}) {
        stCheckupRecord filter;
        filter.asKarteNo = "KC-0001-0001";
        EXPECT_EQ(Said(SearchCheckup(filter, karteCode)), Said(dbFailed, BrokenNote)) << karteCode;
    }
}

TEST_F(CheckupOperations, EveryToothIsStoredAndReadInItsOwnField)
{
    stCheckupRecord given = Checkup("KC-0001-0002", Day(2021, 4, 5), "memo");
    given.iSchoolCode = 6;
    // Each tooth gets its own value, 100 + t, so two columns swapped would show; RT1 reading 105
    // puts it at Teeth[5], and LB8 reading 151 puts it at Teeth[51], the last one.
    for (int t = 0; t < 52; ++t)
        given.*Teeth[t].field = 100 + t; // outside 0 to 20 as well: stored unchanged
    const int code = AddCheckup(given);
    ASSERT_GT(code, 0);

    stCheckupRecord filter;
    filter.asKarteNo = "KC-0001-0002";
    ASSERT_EQ(SearchCheckup(filter), 1);
    stCheckupRecord rows[2];
    // The second slot keeps its memo: the reader fills only as many rows as were found, even with
    // room for two.
    rows[1].asMemo = "untouched";
    ASSERT_EQ(GetCheckups(rows, 2), 1);
    EXPECT_EQ(rows[0].iCode, code);
    EXPECT_EQ(rows[0].tDate, Day(2021, 4, 5));
    EXPECT_EQ(rows[0].asKarteNo, "KC-0001-0002");
    EXPECT_EQ(rows[0].iSchoolCode, 6);
    EXPECT_EQ(rows[0].asMemo, "memo");
    for (int t = 0; t < 52; ++t)
        EXPECT_EQ(rows[0].*Teeth[t].field, 100 + t) << "tooth " << t;
    EXPECT_EQ(Value("SELECT RT1 FROM CheckupTable", "RT1"), "105");
    EXPECT_EQ(Value("SELECT LB8 FROM CheckupTable", "LB8"), "151");
    EXPECT_EQ(rows[1].asMemo, "untouched");
}

TEST_F(CheckupOperations, AddReturnsTheNewRowsCode)
{
    const int first = AddCheckup(Checkup("KC-0001-0001", Day(2021, 1, 1), "first"));
    ASSERT_GT(first, 0);
    // Read back by date and karte alone, the second check-up of the day got the first one's code.
    const int second = AddCheckup(Checkup("KC-0001-0001", Day(2021, 1, 1), "second"));
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(Value(QString("SELECT Memo FROM CheckupTable WHERE Code = %1").arg(second), "Memo"), "second");

    // A karte number that is not there gives dbNoKarte and stores nothing, so the count stays 2.
    EXPECT_EQ(AddCheckup(Checkup("KC-9999-9999", Day(2021, 1, 1))), dbNoKarte);
    EXPECT_EQ(Rows("SELECT Code FROM CheckupTable"), 2);

    // A row the read-back cannot find is no success: its code is not known, and the row is
    // not kept.
    Exec("CREATE TRIGGER move AFTER INSERT ON CheckupTable BEGIN "
         "UPDATE CheckupTable SET CDate = '1999-09-09' WHERE Code = NEW.Code; END");
    // The trigger moves the new row to 1999-09-09, so a read-back by date and karte misses it; the
    // row count of 2 afterwards shows the insert was undone.
    EXPECT_EQ(AddCheckup(Checkup("KC-0001-0001", Day(2021, 1, 1))), dbCheckupNotReadBack);
    Exec("DROP TRIGGER move");
    EXPECT_EQ(Rows("SELECT Code FROM CheckupTable"), 2);

    Break(module->Query2);
    // With Query2 broken, the add gives dbFailed.
    EXPECT_EQ(AddCheckup(Checkup("KC-0001-0001", Day(2021, 1, 1))), dbFailed);
}

TEST_F(CheckupOperations, ReplaceAndDelete)
{
    const int code = AddCheckup(Checkup("KC-0001-0001", Day(2021, 1, 1), "before"));
    ASSERT_GT(code, 0);
    stCheckupRecord changed = Checkup("KC-0001-0002", Day(2021, 2, 2), "after");
    changed.iCode = code;
    // RT1 = 3 replaces the 19 set by Checkup, and the RT1 column then reads 3.
    changed.iRT1 = 3;
    EXPECT_EQ(ReplaceCheckup(changed), 1);
    EXPECT_EQ(Found("KC-0001-0001"), QStringList());
    EXPECT_EQ(Found("KC-0001-0002"), QStringList({"KC-0001-0002 after"}));
    EXPECT_EQ(Value("SELECT RT1 FROM CheckupTable", "RT1"), "3");

    changed.asKarteNo = "KC-9999-9999";
    // An unknown karte gives dbNoKarte; the search below still finds the row as "after".
    EXPECT_EQ(ReplaceCheckup(changed), dbNoKarte);
    stCheckupRecord missing = Checkup("KC-0001-0001", Day(2021, 3, 3), "nowhere");
    missing.iCode = code + 10;
    EXPECT_EQ(ReplaceCheckup(missing), dbNoRow); // nothing to replace: not stored
    EXPECT_EQ(Found(""), QStringList({"KC-0001-0002 after"}));

    stCheckupRecord victim;
    // Only the code is set: the delete finds the row by it alone.
    victim.iCode = code;
    EXPECT_EQ(DelCheckup(victim), 1);
    EXPECT_EQ(Rows("SELECT Code FROM CheckupTable"), 0);

    // With Query2 broken, replace and delete give dbFailed; even `missing`, whose code matches no
    // row, gets dbFailed here, not dbNoRow.
    Break(module->Query2);
    EXPECT_EQ(ReplaceCheckup(missing), dbFailed);
    EXPECT_EQ(DelCheckup(victim), dbFailed);
}

} // namespace
