// Karte search, readers, store and delete with the questionnaire, through the facade.
#include "tests/core/data/DataStoreFixture.h"
#include "tests/support/RefusalNotes.h"

#include <QStringList>

namespace {

// Start and End lie far outside every date stored here, so a search between them drops no karte by
// date and narrows only by the other filters.
const TDateTime Start = Day(1900, 1, 1);
const TDateTime End = Day(3000, 12, 31);

// The fixture's exact state is what the tests rely on. It holds three examinees and seven kartes
// stored through the facade. Examinee 3 is then flagged, KB-0001-0005 is deleted and KB-0001-0006
// loses its questionnaire row, leaving five kartes that a search with a questionnaire finds and
// six live kartes in all.
class KarteOperations : public DataStoreTest
{
protected:
    void SetUp() override
    {
        DataStoreTest::SetUp();
        // The only school row, which the readers give as the school name of examinees with school
        // code 1 (Yamada and Tanaka).
        Exec("INSERT INTO SchoolTable (Name) VALUES ('North School')");
        stPatientRec yamada = Patient("1", "Yamada", 0, 1);
        yamada.asName1 = "Taro";
        yamada.asNameKana0 = "yamada-kana";
        yamada.asNameKana1 = "taro-kana";
        yamada.tBirth = Day(2012, 7, 8);
        yamada.asPortrait = "p1.jpg";
        // AddPatient gives 1 for one examinee stored. ReaderFillsTheThreeParallelArrays later
        // checks the extra fields set on Yamada one by one.
        ASSERT_EQ(AddPatient(yamada), 1);
        ASSERT_EQ(AddPatient(Patient("2", "Tanaka", 1, 1)), 1);
        ASSERT_EQ(AddPatient(Patient("3", "Sato", 1, 0)), 1);
        // Stored out of number order, so the number order the searches are expected to give comes
        // from the search and not from the order of insertion. KB-0001-0003 is stored first, so
        // its karte and questionnaire get Code 1.
        ASSERT_EQ(Store("KB-0001-0003", Day(2020, 3, 1), "1"), 1);
        ASSERT_EQ(Store("KB-0001-0001", Day(2020, 1, 1), "2"), 1);
        ASSERT_EQ(Store("KB-0001-0002", Day(2020, 2, 1), ""), 1);
        ASSERT_EQ(Store("KB-0001-0004", Day(2020, 4, 1), "3"), 1);
        ASSERT_EQ(Store("KB-0001-0005", Day(2020, 5, 1), "1"), 1);
        ASSERT_EQ(Store("KB-0001-0006", Day(2020, 2, 15), "2"), 1);
        // A number holding a single quote, used to check that search text is matched as text.
        ASSERT_EQ(Store("KC'0001", Day(2020, 6, 1), ""), 1);
        // Examinee 3 is flagged only after his karte is stored. A search by sex still lists
        // KB-0001-0004, while adding a karte for examinee 3 fails.
        Exec("UPDATE Patient2Table SET DeleteFlag = 1 WHERE PatientNo = 3");
        // Leaves a flagged KB-0001-0005 whose number is free for a new karte. Its questionnaire
        // row stays.
        ASSERT_EQ(DelMedicalRecord("KB-0001-0005"), 1);
        // KB-0001-0006 stays live but without a questionnaire, so searches skip it,
        // GetMedicalRecordCount still counts it and a replace reports dbNoExcursus.
        Exec("DELETE FROM PSTable WHERE KarteCode = (SELECT Code FROM KarteTable WHERE KarteNo = "
             "'KB-0001-0006')");
    }

    // An empty examinee number stores the karte without an examinee (PatientCode -1). The default
    // questionnaire has no answer set.
    int Store(const QString& no, TDateTime date, const QString& patientNo, stExcursusRec excursus = {})
    {
        return AddMedicalRecord(Karte(no, date), excursus, patientNo);
    }

    // Turns a search's count into the karte numbers a reader then gives. A negative count (a
    // failure code) comes back as its number alone, so a failing search shows as, for example,
    // "-1" against the expected list. The buffers and the reader's limit are one larger than the
    // count. For count 2 the reader may give 3 rows, so any row beyond those counted would show up
    // as an extra number.
    QStringList Found(int count, bool withoutPatient)
    {
        if (count < 0)
            return {QString::number(count)};
        std::vector<stMedicalRec> kartes(count + 1);
        std::vector<stPatientRec> patients(count + 1);
        std::vector<stExcursusRec> answers(count + 1);
        const int read =
            withoutPatient
                ? GetMedicalRecordsWithoutPatient(kartes.data(), patients.data(), answers.data(), count + 1)
                : GetMedicalRecords(kartes.data(), patients.data(), answers.data(), count + 1);
        QStringList numbers;
        for (int i = 0; i < read; ++i)
            numbers << kartes[i].asMediRecNo;
        return numbers;
    }

    // The one karte with that number, read through a search.
    bool ReadKarte(const QString& no, stMedicalRec& karte, stPatientRec& patient, stExcursusRec& answers)
    {
        // The number is matched as part of a karte number, so a full number finds only its karte
        // as long as no other number contains it. ReadKarte demands exactly one match and then
        // reads that single row.
        stMedicalRec filter = Karte(no, Start);
        if (SearchMedicalRecord(filter, End, AnyPatient()) != 1)
            return false;
        return GetMedicalRecords(&karte, &patient, &answers, 1) == 1;
    }

    // Counts every row of the table, flagged or not. Comparing counts before and after shows
    // whether any row was inserted.
    int Live(const QString& table) { return Rows("SELECT Code FROM " + table); }
};

// One row of the table-driven search test. The patient holds the examinee filter, and expected
// holds the karte numbers in the order the reader gives them.
struct KarteSearchCase
{
    const char* title;
    QString karteNo;
    TDateTime from, to;
    stPatientRec patient;
    QStringList expected;
};

// Starts from the filter that matches any examinee and lets a captureless lambda, converted to the
// function pointer, set the fields under test.
stPatientRec With(void (*fill)(stPatientRec&))
{
    stPatientRec r = AnyPatient();
    fill(r);
    return r;
}

TEST_F(KarteOperations, SearchRestrictsByDatesAndSexAndOrsTheTexts)
{
    // Dates and sex narrow the result, while the number and text fields widen it by OR. In the
    // "examinee number or family name" case, "1" finds Yamada's KB-0001-0003 and "Tan" finds
    // Tanaka's KB-0001-0001. Tanaka's KB-0001-0006 is missing because it has no questionnaire.
    const KarteSearchCase cases[] = {
        {"every live karte with a questionnaire, by number",
         "",
         Start,
         End,
         AnyPatient(),
         {"KB-0001-0001", "KB-0001-0002", "KB-0001-0003", "KB-0001-0004", "KC'0001"}},
        {"sex leaves out kartes without examinee; a flagged examinee's kartes are found",
         "",
         Start,
         End,
         With([](stPatientRec& r) { r.iSex = 1; }),
         {"KB-0001-0001", "KB-0001-0004"}},
        {"both dates are inclusive",
         "",
         Day(2020, 2, 1),
         Day(2020, 3, 1),
         AnyPatient(),
         {"KB-0001-0002", "KB-0001-0003"}},
        {"examinee number or family name",
         "",
         Start,
         End,
         With([](stPatientRec& r) {
             r.asPatientNo = "1";
             r.asName0 = "Tan";
         }),
         {"KB-0001-0001", "KB-0001-0003"}},
        {"karte number", "0002", Start, End, AnyPatient(), {"KB-0001-0002"}},
        {"personal name", "", Start, End, With([](stPatientRec& r) { r.asName1 = "Tar"; }), {"KB-0001-0003"}},
        {"kana", "", Start, End, With([](stPatientRec& r) { r.asNameKana1 = "taro"; }), {"KB-0001-0003"}},
        {"school name",
         "",
         Start,
         End,
         With([](stPatientRec& r) { r.asSchoolName = "North"; }),
         {"KB-0001-0001", "KB-0001-0003"}},
        {"an examinee number that is not a number looks for 0",
         "",
         Start,
         End,
         With([](stPatientRec& r) { r.asPatientNo = "x"; }),
         {}},
        // Pasted into the statement, the quote made the search fail with -1.
        {"a single quote is searched for", "C'0", Start, End, AnyPatient(), {"KC'0001"}},
    };
    for (const KarteSearchCase& c : cases) {
        // The filter header carries the number text and the first date. The last date goes to the
        // search separately.
        stMedicalRec filter = Karte(c.karteNo, c.from);
        // The search's count goes straight to the reader, so a wrong count, a wrong row or a wrong
        // order all show as a differing list.
        EXPECT_EQ(Found(SearchMedicalRecord(filter, c.to, c.patient), false), c.expected) << c.title;
    }
}

// Only KB-0001-0002 and KC'0001 were stored without an examinee. The date case uses one day for
// both ends to show a single-day range still finds KC'0001.
TEST_F(KarteOperations, SearchWithoutExamineeFindsKartesWithoutOne)
{
    const struct
    {
        QString karteNo;
        TDateTime from, to;
        QStringList expected;
    } cases[] = {
        {"", Start, End, {"KB-0001-0002", "KC'0001"}},
        {"0002", Start, End, {"KB-0001-0002"}},
        {"", Day(2020, 6, 1), Day(2020, 6, 1), {"KC'0001"}},
        {"C'0", Start, End, {"KC'0001"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(SearchMedicalRecordWithoutPatient(Karte(c.karteNo, c.from), c.to), true), c.expected)
            << c.karteNo.toStdString();
}

TEST_F(KarteOperations, ReaderFillsTheThreeParallelArrays)
{
    // Five rows in number order: KB-0001-0001, KB-0001-0002, KB-0001-0003, KB-0001-0004 and
    // KC'0001.
    ASSERT_EQ(SearchMedicalRecord(Karte("", Start), End, AnyPatient()), 5);
    stMedicalRec kartes[6];
    stPatientRec patients[6];
    stExcursusRec answers[6];
    // Marker values in all six slots show which entries the reader writes.
    for (int i = 0; i < 6; ++i) {
        kartes[i].iCode = 555;
        kartes[i].asMediRecNo = "untouched";
        patients[i].asName0 = "untouched";
        answers[i].asQ2OthersMemo = "untouched";
    }
    // Asked for 3 of the 5 pending rows, the reader fills entries 0 to 2 only. Entry 3 keeps its
    // markers.
    ASSERT_EQ(GetMedicalRecords(kartes, patients, answers, 3), 3);
    EXPECT_EQ(kartes[3].asMediRecNo, "untouched");
    EXPECT_EQ(patients[3].asName0, "untouched");
    EXPECT_EQ(answers[3].asQ2OthersMemo, "untouched");

    // KB-0001-0003 of examinee 1
    EXPECT_EQ(kartes[2].asMediRecNo, "KB-0001-0003");
    // The karte's Code, by which the windows act on it.
    EXPECT_EQ(kartes[2].iCode,
              Value("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0003'", "Code").toInt());
    EXPECT_EQ(kartes[2].tDate, Day(2020, 3, 1));
    EXPECT_EQ(kartes[2].iPatientCode, 1);
    EXPECT_EQ(patients[2].asPatientNo, "1");
    EXPECT_EQ(patients[2].asName0, "Yamada");
    EXPECT_EQ(patients[2].asName1, "Taro");
    EXPECT_EQ(patients[2].asNameKana0, "yamada-kana");
    EXPECT_EQ(patients[2].asNameKana1, "taro-kana");
    EXPECT_EQ(patients[2].tBirth, Day(2012, 7, 8));
    EXPECT_EQ(patients[2].iSex, 0);
    EXPECT_EQ(patients[2].iSchoolCode, 1);
    EXPECT_EQ(patients[2].asSchoolName, "North School");
    EXPECT_EQ(patients[2].asPortrait, "p1.jpg");
    // KB-0001-0003 was stored first, so both its karte Code and its questionnaire row Code are 1.
    EXPECT_EQ(answers[2].iKarteCode, 1);
    EXPECT_EQ(answers[2].iCode, 1);

    // KB-0001-0002 has no examinee
    EXPECT_EQ(kartes[1].iPatientCode, -1);
    EXPECT_EQ(patients[1].asPatientNo, "");
    EXPECT_EQ(patients[1].asName0, "");
    EXPECT_EQ(patients[1].asSchoolName, "");
    // Without an examinee this reader gives sex -1 but school code 0. The reader for kartes
    // without an examinee gives school code -1 below.
    EXPECT_EQ(patients[1].iSex, -1);
    EXPECT_EQ(patients[1].iSchoolCode, 0);
    EXPECT_EQ(patients[1].tBirth, 0.0);

    ASSERT_EQ(SearchMedicalRecordWithoutPatient(Karte("0002", Start), End), 1);
    // Stale examinee values in entry 0 show that the reader blanks the examinee rather than
    // leaving what was there.
    patients[0] = Patient("99", "stale", 1, 5);
    kartes[1].asMediRecNo = "untouched";
    // Asked for up to 6, the reader gives the single row found and leaves entry 1 untouched.
    ASSERT_EQ(GetMedicalRecordsWithoutPatient(kartes, patients, answers, 6), 1);
    EXPECT_EQ(kartes[0].asMediRecNo, "KB-0001-0002");
    EXPECT_EQ(kartes[0].tDate, Day(2020, 2, 1));
    EXPECT_EQ(kartes[0].iPatientCode, -1);
    EXPECT_EQ(patients[0].asPatientNo, "");
    EXPECT_EQ(patients[0].asName0, "");
    EXPECT_EQ(patients[0].iSex, -1);
    EXPECT_EQ(patients[0].iSchoolCode, -1);
    EXPECT_EQ(patients[0].tBirth, 0.0);
    // KB-0001-0002 was the third karte stored, so its code is 3.
    EXPECT_EQ(answers[0].iKarteCode, 3);
    EXPECT_EQ(kartes[1].asMediRecNo, "untouched");
}

TEST_F(KarteOperations, OtherQueriesBetweenSearchAndReaderKeepTheRows)
{
    // The rows found are KB-0001-0002 and KC'0001.
    ASSERT_EQ(SearchMedicalRecordWithoutPatient(Karte("", Start), End), 2);
    // Six live kartes: the seven stored minus the deleted KB-0001-0005.
    EXPECT_EQ(GetMedicalRecordCount(), 6);
    EXPECT_TRUE(ExistKarteNo("KB-0001-0001"));
    // A karte without an examinee is stored between the search and its reader. The reader still
    // gives only the two rows the search found, not the new KB-0001-0000.
    EXPECT_EQ(Store("KB-0001-0000", Day(2020, 1, 1), ""), 1);
    EXPECT_EQ(Found(2, true), QStringList({"KB-0001-0002", "KC'0001"}));

    // A new search replaces the pending rows. A reader limit of 3 then gives just its single row.
    ASSERT_EQ(SearchMedicalRecordWithoutPatient(Karte("0002", Start), End), 1);
    EXPECT_EQ(Found(2, true), QStringList({"KB-0001-0002"}));
}

// Each answer of the questionnaire, set alone, comes back in its own field only.
struct AnswerField
{
    const char* name;
    // Exactly one of flag and memo is set in each entry. Set and IsSet choose the bool or the text
    // member by which one is non-null.
    bool stExcursusRec::*flag;
    QString stExcursusRec::*memo;
};
// n is pasted onto b or as to name the member and stringized for the name. For example, FLAG(Q3)
// gives {"Q3", &stExcursusRec::bQ3, nullptr}.
#define FLAG(n)                                                                                              \
    {                                                                                                        \
#n, &stExcursusRec::b##n, nullptr                                                                    \
    }
#define MEMO(n)                                                                                              \
    {                                                                                                        \
#n, nullptr, &stExcursusRec::as##n                                                                   \
    }
// Every answer of the questionnaire in one table, used here and by Whole so that each field is
// both checked alone and compared as a whole.
const AnswerField AnswerFields[] = {
    FLAG(AIDS),
    FLAG(Tuberculosis),
    FLAG(BloodInfection),
    FLAG(Hepatitis),
    FLAG(HepatitisB),
    FLAG(HepatitisC),
    FLAG(AirialInfection),
    FLAG(OtherInfection),
    MEMO(TuberculosisMemo),
    MEMO(BloodInfectionMemo),
    MEMO(AirialInfectionMemo),
    MEMO(OtherInfectionMemo),
    FLAG(Q1None),
    FLAG(Q1Anemia),
    FLAG(Q1Swelling),
    FLAG(Q1Bleeding),
    FLAG(Q1Fever),
    FLAG(Q1NoExtraction),
    FLAG(Q2None),
    FLAG(Q2Injection),
    FLAG(Q2Medicine),
    FLAG(Q2Others),
    MEMO(Q2OthersMemo),
    FLAG(Q3),
    FLAG(Q43),
    MEMO(Q43Memo),
    FLAG(Q42),
    MEMO(Q42Memo),
    FLAG(Q41),
    MEMO(Q41Memo),
    FLAG(Q40),
};
#undef FLAG
#undef MEMO

// A memo is set to a non-empty text naming its field, so IsSet sees it and a read-back can be
// matched to the field it came from.
void Set(stExcursusRec& r, const AnswerField& a)
{
    if (a.flag)
        r.*a.flag = true;
    else
        r.*a.memo = QString("memo of ") + a.name;
}

// A memo counts as answered when it is not empty.
bool IsSet(const stExcursusRec& r, const AnswerField& a)
{
    return a.flag ? r.*a.flag : !(r.*a.memo).isEmpty();
}

TEST_F(KarteOperations, EveryAnswerIsStoredAndReadInItsOwnField)
{
    int n = 0;
    for (const AnswerField& answer : AnswerFields) {
        // Each field gets its own karte number, padded to four digits: the first is KQ-0000-0001.
        const QString no = QString("KQ-0000-%1").arg(++n, 4, 10, QChar('0'));
        stExcursusRec given;
        Set(given, answer);
        ASSERT_EQ(Store(no, Day(2021, 1, 1), "", given), 1) << answer.name;
        stMedicalRec karte;
        stPatientRec patient;
        stExcursusRec read;
        ASSERT_TRUE(ReadKarte(no, karte, patient, read)) << answer.name;
        // Only the field that was set may come back set. Any other field set would mean two
        // answers share a column.
        for (const AnswerField& other : AnswerFields)
            EXPECT_EQ(IsSet(read, other), &other == &answer) << answer.name << " read as " << other.name;
        if (answer.memo) {
            EXPECT_EQ(read.*answer.memo, QString("memo of ") + answer.name);
        }

        // The replace writes each answer to its own column as well.
        stExcursusRec replaced;
        // n was already incremented, so index n is the next field in the table and wraps to 0
        // after the last. For the first field, AIDS (n = 1), the replace sets Tuberculosis.
        Set(replaced, AnswerFields[(n) % std::size(AnswerFields)]);
        ASSERT_EQ(ReplaceMedicalRecord(Karte(no, Day(2021, 1, 1)), replaced, ""), 1);
        ASSERT_TRUE(ReadKarte(no, karte, patient, read));
        for (const AnswerField& other : AnswerFields)
            EXPECT_EQ(IsSet(read, other), &other == &AnswerFields[n % std::size(AnswerFields)])
                << "replaced " << answer.name << " read as " << other.name;
    }
}

TEST_F(KarteOperations, AddStoresHeaderAndQuestionnaire)
{
    // The third argument is the karte's Next, read back below as "4". Code 77 shows the header's
    // own code is not stored.
    stMedicalRec karte = Karte("KN-0001-0001", Day(2021, 2, 3), 4);
    karte.iCode = 77;
    karte.iPatientCode = 0; // none known: the examinee number decides
    stExcursusRec answers;
    answers.iKarteCode = 88; // ignored: the new karte's code is written
    answers.bQ3 = true;
    ASSERT_EQ(AddMedicalRecord(karte, answers, "2"), 1);
    const QString code = Value("SELECT Code FROM KarteTable WHERE KarteNo = 'KN-0001-0001'", "Code");
    EXPECT_EQ(Value("SELECT PatientCode FROM KarteTable WHERE KarteNo = 'KN-0001-0001'", "PatientCode"), "2");
    EXPECT_EQ(Value("SELECT Next FROM KarteTable WHERE KarteNo = 'KN-0001-0001'", "Next"), "4");
    // Exactly one questionnaire row is written, under the new karte's code rather than 88.
    EXPECT_EQ(Rows("SELECT Code FROM PSTable WHERE KarteCode = " + code), 1);

    ASSERT_EQ(AddMedicalRecord(Karte("KN-0001-0002", Day(2021, 2, 3)), answers, ""), 1);
    EXPECT_EQ(Value("SELECT PatientCode FROM KarteTable WHERE KarteNo = 'KN-0001-0002'", "PatientCode"),
              "-1");

    // A number only a flagged karte has is free again.
    EXPECT_EQ(Store("KB-0001-0005", Day(2021, 1, 1), ""), 1);
    // The flagged row and the new live one now share the number. The number check looks only at
    // live kartes.
    EXPECT_EQ(Rows("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0005'"), 2);
    EXPECT_TRUE(ExistKarteNo("KB-0001-0005"));
}

// The header's iCode and iPatientCode as passed have no effect: the store never takes them for the
// karte and the examinee a window loaded, so a header with any other values there (the examinee
// code 999 here) still stores. The karte is the live one of its number, its examinee the live one of
// the examinee number (none for an empty one), and the questionnaire goes onto that karte.
TEST_F(KarteOperations, TheHeadersCodeAndExamineeCodeAsPassedHaveNoEffect)
{
    // Concatenates every column of every karte not added by this test. Comparing it before and
    // after shows no other karte was written.
    const QString others =
        "SELECT group_concat(Code || KarteNo || RDate || Next || PatientCode || DeleteFlag) "
        "AS k FROM KarteTable WHERE KarteNo NOT LIKE 'XX-%'";
    const QString othersBefore = Value(others, "k");
    // The header's Code and examinee code: none, a karte's and an examinee's of others (the
    // deleted karte KB-0001-0005, the flagged examinee 3), codes no row has.
    const struct
    {
        int code;
        int patientCode;
        const char* patientNo;
        const char* stored;
    } cases[] = {
        {0, 999, "1", "1"}, {1, 2, "1", "1"}, {5, 3, "2", "2"}, {777, 1, "", "-1"}, {-1, -1, "2", "2"},
    };
    // For each case, n numbers a new karte, XX-0009-0001 and so on, which is added on the given
    // examinee and then replaced onto another one.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("iCode %1, iPatientCode %2, examinee \"%3\"")
                         .arg(c.code)
                         .arg(c.patientCode)
                         .arg(c.patientNo)
                         .toStdString());
        ++n;
        const QString karteNo = QString("XX-0009-%1").arg(n, 4, 10, QChar('0'));
        const QString karte = "SELECT Code, RDate, Next, PatientCode FROM KarteTable WHERE KarteNo = '" +
                              karteNo + "' AND DeleteFlag = 0";
        stMedicalRec header = Karte(karteNo, Day(2016, 4, 1), 2);
        header.iCode = c.code;
        header.iPatientCode = c.patientCode;
        stExcursusRec answers;
        answers.iCode = c.code;
        answers.iKarteCode = 777;
        answers.bAIDS = true;
        EXPECT_EQ(Said(AddMedicalRecord(header, answers, c.patientNo)), Said(1));
        const QString code = Value(karte, "Code");
        // The stored examinee comes from the examinee number, whatever header code was given. For
        // example, {-1, -1, "2", "2"} stores examinee 2, and {777, 1, "", "-1"} stores none.
        EXPECT_EQ(Value(karte, "PatientCode"), c.stored);
        EXPECT_EQ(Value(karte, "Next"), "2");
        // The date is read back as text in the form year/month/day.
        EXPECT_EQ(Value(karte, "RDate"), "2016/04/01");
        EXPECT_EQ(Rows("SELECT Code FROM PSTable WHERE AIDS = 1 AND KarteCode = " + code), 1);

        // Replaced onto the other examinee, or none, with the same codes in the header.
        const QString otherNo = QString(c.patientNo) == "1" ? "2" : "";
        // The replace goes to examinee 2 when the add used "1", otherwise to no examinee. The
        // header keeps the same codes, and the karte's Code must not change.
        header.tDate = Day(2017, 5, 2);
        header.iNext = 1;
        answers.bAIDS = false;
        answers.bQ3 = true;
        EXPECT_EQ(Said(ReplaceMedicalRecord(header, answers, otherNo)), Said(1));
        EXPECT_EQ(Value(karte, "Code"), code);
        EXPECT_EQ(Value(karte, "PatientCode"), otherNo.isEmpty() ? "-1" : "2");
        EXPECT_EQ(Value(karte, "Next"), "1");
        EXPECT_EQ(Value(karte, "RDate"), "2017/05/02");
        EXPECT_EQ(Rows("SELECT Code FROM PSTable WHERE AIDS = 0 AND Q3 = 1 AND KarteCode = " + code), 1);
    }
    EXPECT_EQ(Value(others, "k"), othersBefore);
    // Six questionnaire rows were present before (seven stored, one removed), plus one for each
    // added karte.
    EXPECT_EQ(Rows("SELECT Code FROM PSTable"), 6 + int(std::size(cases)));
}

TEST_F(KarteOperations, AddFailuresWriteNothing)
{
    // Row counts over both tables. unchanged shows that a failing add left no header and no
    // questionnaire row behind.
    const int kartes = Live("KarteTable");
    const int answers = Live("PSTable");
    const auto unchanged = [&] { return Live("KarteTable") == kartes && Live("PSTable") == answers; };

    // The number of a live karte is refused with dbNumberInUse.
    EXPECT_EQ(Store("KB-0001-0001", Day(2021, 1, 1), ""), dbNumberInUse);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(Store("KN-0001-0001", Day(2021, 1, 1), "3"), dbFailed); // examinee 3 is flagged
    EXPECT_EQ(Store("KN-0001-0001", Day(2021, 1, 1), "42"), dbFailed);
    EXPECT_TRUE(unchanged());

    // RAISE(ABORT) makes SQLite abort the header's insert, so the add reports that step failing.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON KarteTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Store("KN-0001-0001", Day(2021, 1, 1), ""), dbKarteNotInserted);
    EXPECT_TRUE(unchanged());
    Exec("DROP TRIGGER refuse");

    // The new header cannot be found again: the karte would be left without its questionnaire.
    Exec("CREATE TRIGGER hide AFTER INSERT ON KarteTable BEGIN "
         "UPDATE KarteTable SET DeleteFlag = 1 WHERE Code = NEW.Code; END");
    // A trigger flags the header just after it is inserted, so the add cannot find it by its
    // number. The add reports that step, and the insert is undone with it.
    EXPECT_EQ(Store("KN-0001-0001", Day(2021, 1, 1), ""), dbKarteNotReadBack);
    EXPECT_TRUE(unchanged());
    Exec("DROP TRIGGER hide");

    // Run one by one, the header stayed: a live karte no search finds, holding its number.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON PSTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // A refused questionnaire insert undoes the header as well. The number stays free and the same
    // add succeeds once the trigger is gone.
    EXPECT_EQ(Store("KN-0001-0001", Day(2021, 1, 1), ""), dbExcursusNotInserted);
    EXPECT_TRUE(unchanged());
    EXPECT_FALSE(ExistKarteNo("KN-0001-0001"));
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(Store("KN-0001-0001", Day(2021, 1, 1), ""), 1);
}

TEST_F(KarteOperations, AddInsertsNothingWhenTheDuplicateCheckFails)
{
    const int kartes = Live("KarteTable");
    // With the query behind the duplicate check broken, the add reports dbFailed before inserting
    // anything.
    Break(module->Query3);
    EXPECT_EQ(Store("KB-0001-0001", Day(2021, 1, 1), ""), dbFailed);
    EXPECT_EQ(Live("KarteTable"), kartes);
}

TEST_F(KarteOperations, ReplaceRewritesHeaderAndQuestionnaire)
{
    stExcursusRec answers;
    answers.iCode = 999; // ignored: the karte's own questionnaire row is rewritten
    answers.bAIDS = true;
    answers.asQ41Memo = "twice a day";
    ASSERT_EQ(ReplaceMedicalRecord(Karte("KB-0001-0002", Day(2022, 2, 2), 3), answers, "1"), 1);
    stMedicalRec karte;
    stPatientRec patient;
    stExcursusRec read;
    ASSERT_TRUE(ReadKarte("KB-0001-0002", karte, patient, read));
    EXPECT_EQ(karte.tDate, Day(2022, 2, 2));
    EXPECT_EQ(karte.iNext, 3);
    EXPECT_EQ(karte.iPatientCode, 1);
    EXPECT_EQ(patient.asName0, "Yamada");
    EXPECT_TRUE(read.bAIDS);
    EXPECT_EQ(read.asQ41Memo, "twice a day");
    // The questionnaire stays on KB-0001-0002's own row, whose karte code is 3. The code 999
    // passed in neither picks nor creates a row.
    EXPECT_EQ(read.iKarteCode, 3);
    EXPECT_EQ(Rows("SELECT Code FROM PSTable WHERE Code = 999"), 0);

    // An empty examinee number detaches the karte.
    ASSERT_EQ(ReplaceMedicalRecord(Karte("KB-0001-0002", Day(2022, 2, 2)), answers, ""), 1);
    ASSERT_TRUE(ReadKarte("KB-0001-0002", karte, patient, read));
    // PatientCode -1 marks a karte without an examinee.
    EXPECT_EQ(karte.iPatientCode, -1);
}

TEST_F(KarteOperations, ReplaceFailuresLeaveTheKarteAsItWas)
{
    const auto header = [&] {
        return Value("SELECT RDate FROM KarteTable WHERE KarteNo = 'KB-0001-0003'", "RDate");
    };
    const QString before = header();
    const stMedicalRec changed = Karte("KB-0001-0003", Day(2023, 3, 3));
    stExcursusRec answers;
    answers.bQ40 = true;

    // A flagged karte counts as absent. With an empty examinee number the failure is
    // dbNoKarteToDetach, while with an examinee it is dbNoRow, as the next line shows for a number
    // no karte has.
    EXPECT_EQ(ReplaceMedicalRecord(Karte("KB-0001-0005", Day(2023, 3, 3)), answers, ""),
              dbNoKarteToDetach); // flagged
    EXPECT_EQ(ReplaceMedicalRecord(Karte("KB-9999-9999", Day(2023, 3, 3)), answers, "1"), dbNoRow);
    // An examinee number no examinee has fails before the header is touched.
    EXPECT_EQ(ReplaceMedicalRecord(changed, answers, "42"), dbFailed);
    EXPECT_EQ(header(), before);

    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON KarteTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The two header paths report differently: detaching with an empty examinee number, or
    // updating with an examinee.
    EXPECT_EQ(ReplaceMedicalRecord(changed, answers, ""), dbKarteNotDetached);
    EXPECT_EQ(ReplaceMedicalRecord(changed, answers, "1"), dbKarteNotUpdated);
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(header(), before);

    // Run one by one, the header was rewritten although the questionnaire was not.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON PSTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The header update ran first but is undone when the questionnaire update is refused, so the
    // date checked below is unchanged for both paths.
    EXPECT_EQ(ReplaceMedicalRecord(changed, answers, "1"), dbExcursusNotUpdated);
    EXPECT_EQ(ReplaceMedicalRecord(changed, answers, ""), dbExcursusNotUpdated);
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(header(), before);

    // KB-0001-0006 has lost its questionnaire row.
    const auto header6 = [&] {
        return Value("SELECT RDate FROM KarteTable WHERE KarteNo = 'KB-0001-0006'", "RDate");
    };
    const QString before6 = header6();
    // Without a questionnaire row the replace fails with dbNoExcursus, and the header is not
    // rewritten.
    EXPECT_EQ(ReplaceMedicalRecord(Karte("KB-0001-0006", Day(2023, 3, 3)), answers, "2"), dbNoExcursus);
    EXPECT_EQ(header6(), before6);
}

TEST_F(KarteOperations, AReplaceGivenTheKartesCodeRewritesThatKarteOrNothing)
{
    // An add gives the new karte's Code; the readers give it with the questionnaire.
    ASSERT_EQ(Store("KB-0001-0007", Day(2021, 1, 1), ""), 1);
    // GetAddedCode gives the Code of the karte just added, the same code the readers give as the
    // questionnaire's karte code.
    const int added = GetAddedCode();
    EXPECT_EQ(added, Value("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0007'", "Code").toInt());
    stMedicalRec karte;
    stPatientRec patient;
    stExcursusRec read;
    ASSERT_TRUE(ReadKarte("KB-0001-0007", karte, patient, read));
    EXPECT_EQ(read.iKarteCode, added);

    stExcursusRec answers;
    answers.bQ3 = true;
    stMedicalRec changed = Karte("KB-0001-0007", Day(2021, 2, 2));
    // The fourth argument names the karte's Code. The replace rewrites that karte when the Code
    // and the number belong together.
    EXPECT_EQ(ReplaceMedicalRecord(changed, answers, "1", added), 1);
    ASSERT_TRUE(ReadKarte("KB-0001-0007", karte, patient, read));
    EXPECT_EQ(karte.tDate, Day(2021, 2, 2));
    EXPECT_EQ(patient.asName0, "Yamada");
    EXPECT_TRUE(read.bQ3);
    // The same code with an empty examinee number detaches the karte.
    EXPECT_EQ(ReplaceMedicalRecord(changed, answers, "", added), 1);

    // The code of a karte that has another number, of a deleted karte, or of none: nothing is
    // written, with or without an examinee.
    const QString everything = "SELECT group_concat(Code || RDate || PatientCode || DeleteFlag) AS k "
                               "FROM KarteTable";
    // Snapshots of every karte and questionnaire row, compared after the refused replaces to show
    // they wrote nothing.
    const QString questionnaires = "SELECT group_concat(KarteCode || Q3 || AIDS) AS q FROM PSTable";
    const QString kartesBefore = Value(everything, "k");
    const QString answersBefore = Value(questionnaires, "q");
    const int deleted = Value("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0005'", "Code").toInt();
    const struct
    {
        int code;
        const char* karteNo;
    } refused[] = {{added, "KB-0001-0003"}, {deleted, "KB-0001-0005"}, {added + 100, "KB-0001-0007"}};
    answers.bAIDS = true;
    // Each case pairs a code with a number it does not belong to live: another karte's code, a
    // deleted karte's code, or a code no row has. Every case fails with dbNoRow, with or without
    // an examinee.
    for (const auto& r : refused) {
        const stMedicalRec other = Karte(r.karteNo, Day(2022, 3, 3));
        EXPECT_EQ(ReplaceMedicalRecord(other, answers, "2", r.code), dbNoRow) << r.code << " " << r.karteNo;
        EXPECT_EQ(ReplaceMedicalRecord(other, answers, "", r.code), dbNoRow) << r.code << " " << r.karteNo;
    }
    EXPECT_EQ(Value(everything, "k"), kartesBefore);
    EXPECT_EQ(Value(questionnaires, "q"), answersBefore);
}

TEST_F(KarteOperations, DeleteFlagsEveryRowWithTheNumber)
{
    // The number now has a flagged row and a live one. The delete flags both.
    EXPECT_EQ(Store("KB-0001-0005", Day(2021, 1, 1), ""), 1);
    EXPECT_EQ(DelMedicalRecord("KB-0001-0005"), 1);
    EXPECT_EQ(Rows("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0005' AND DeleteFlag = 1"), 2);
    // The delete only flags kartes: the seven questionnaire rows (six plus the new one) remain.
    EXPECT_EQ(Rows("SELECT Code FROM PSTable"), 7); // questionnaires stay
    EXPECT_EQ(GetMedicalRecordCount(), 6);
    // With that query broken, both the delete and the count report dbFailed.
    Break(module->Query2);
    EXPECT_EQ(DelMedicalRecord("KB-0001-0001"), dbFailed);
    EXPECT_EQ(GetMedicalRecordCount(), dbFailed);
}

TEST_F(KarteOperations, KartesOfAnExaminee)
{
    QString first = "stale";
    // Examinee 2 has two live kartes. Which one is written as "number, date" is not fixed, so
    // either is accepted.
    EXPECT_EQ(GetMedicalRecordOfPatient("2", first), 2);
    EXPECT_TRUE(first == "KB-0001-0001, 2020/01/01" || first == "KB-0001-0006, 2020/02/15")
        << first.toStdString();
    EXPECT_EQ(GetMedicalRecordOfPatient("1", first), 1); // KB-0001-0005 is flagged
    EXPECT_EQ(first, "KB-0001-0003, 2020/03/01");
    EXPECT_EQ(GetMedicalRecordOfPatient("3", first), 1); // the examinee's own flag is not looked at
    // With no karte the count is 0, and the text holds the separator with both parts empty.
    EXPECT_EQ(GetMedicalRecordOfPatient("42", first), 0);
    EXPECT_EQ(first, ", ");
    // An examinee number that is not a number fails here, unlike the search, which looks for 0.
    EXPECT_EQ(GetMedicalRecordOfPatient("x", first), dbFailed);
}

// Every field of a karte as a reader gives it, as text.
QString Whole(const stMedicalRec& k, const stPatientRec& p, const stExcursusRec& e)
{
    // Each header, examinee and questionnaire field goes into one text, with flags written as 0 or
    // 1, so one comparison checks them all.
    QStringList fields = {QString::number(k.iCode),
                          k.asMediRecNo,
                          QString::number(k.tDate.Val),
                          QString::number(k.iNext),
                          QString::number(k.iPatientCode),
                          QString::number(p.iCode),
                          p.asPatientNo,
                          p.asName0,
                          p.asName1,
                          p.asNameKana0,
                          p.asNameKana1,
                          QString::number(p.tBirth.Val),
                          QString::number(p.iSex),
                          QString::number(p.iSchoolCode),
                          p.asSchoolName,
                          p.asPortrait,
                          QString::number(e.iCode),
                          QString::number(e.iKarteCode)};
    for (const AnswerField& a : AnswerFields)
        fields << (a.flag ? QString::number(e.*a.flag) : e.*a.memo);
    return fields.join('|');
}

TEST_F(KarteOperations, AKarteIsReadByItsCodeWholeOnlyWhileItIsLiveAndCarriesItsNumber)
{
    stExcursusRec answered;
    answered.bHepatitisB = true;
    answered.asQ42Memo = "since May";
    // Rewriting KB-0001-0003 with answers set gives the read by code questionnaire values to
    // carry.
    ASSERT_EQ(ReplaceMedicalRecord(Karte("KB-0001-0003", Day(2020, 3, 1), 2), answered, "1"), 1);
    // As the search's reader gives it, the examinee's Code too: of examinee 1, and of none.
    for (const char* no : {"KB-0001-0003", "KB-0001-0002"}) {
        stMedicalRec listed;
        stPatientRec listedPatient;
        stExcursusRec listedAnswers;
        ASSERT_TRUE(ReadKarte(no, listed, listedPatient, listedAnswers)) << no;
        stMedicalRec karte;
        stPatientRec patient;
        stExcursusRec answers;
        // The Code a search's reader gives, with the same number, reads the same karte. The Whole
        // comparison also covers KB-0001-0002, which has no examinee.
        ASSERT_EQ(Said(GetMedicalRecord(listed.iCode, no, karte, patient, answers)), Said(1)) << no;
        EXPECT_EQ(Whole(karte, patient, answers), Whole(listed, listedPatient, listedAnswers)) << no;
    }
    stMedicalRec karte;
    stPatientRec patient;
    stExcursusRec answers;
    ASSERT_EQ(
        GetMedicalRecord(Value("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0003'", "Code").toInt(),
                         "KB-0001-0003", karte, patient, answers),
        1);
    EXPECT_EQ(karte.iPatientCode, 1);
    EXPECT_EQ(patient.iCode, 1);
    EXPECT_EQ(patient.asSchoolName, "North School");
    EXPECT_TRUE(answers.bHepatitisB);
    EXPECT_EQ(answers.asQ42Memo, "since May");

    // KB-0001-0005 deleted and its number given to a new karte.
    const int deleted = Value("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0005'", "Code").toInt();
    // The reused number's new karte gets a new Code. The old Code must no longer read it.
    ASSERT_EQ(Store("KB-0001-0005", Day(2021, 1, 1), "2"), 1);
    const int reused = GetAddedCode();
    const int other = Value("SELECT Code FROM KarteTable WHERE KarteNo = 'KB-0001-0001'", "Code").toInt();
    const struct
    {
        int code;
        const char* no;
    } refused[] = {{deleted, "KB-0001-0005"}, {other, "KB-0001-0005"}, {reused + 100, "KB-0001-0005"}};
    // Outputs are reset to marker values before each refused read, so the check shows that nothing
    // was written on dbNoRow.
    for (const auto& r : refused) {
        stMedicalRec untouchedKarte = Karte("untouched", Day(1999, 9, 9), 9);
        stPatientRec untouchedPatient = Patient("99", "untouched");
        stExcursusRec untouchedAnswers;
        untouchedAnswers.asQ43Memo = "untouched";
        karte = untouchedKarte;
        patient = untouchedPatient;
        answers = untouchedAnswers;
        EXPECT_EQ(Said(GetMedicalRecord(r.code, r.no, karte, patient, answers)), Said(dbNoRow, StaleNote))
            << r.code;
        EXPECT_EQ(Whole(karte, patient, answers), Whole(untouchedKarte, untouchedPatient, untouchedAnswers))
            << r.code;
    }
    // Only the live karte's own Code with its number reads it. The examinee is Tanaka, examinee 2.
    ASSERT_EQ(GetMedicalRecord(reused, "KB-0001-0005", karte, patient, answers), 1);
    EXPECT_EQ(karte.iCode, reused);
    EXPECT_EQ(patient.asName0, "Tanaka");

    // With that query broken, the read by code reports dbFailed instead of dbNoRow.
    Break(module->Query1);
    EXPECT_EQ(Said(GetMedicalRecord(reused, "KB-0001-0005", karte, patient, answers)),
              Said(dbFailed, BrokenNote));
}

} // namespace
