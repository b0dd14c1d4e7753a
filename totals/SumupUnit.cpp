/*
 * A dialog that totals check-up records into a CSV file, writes a per-check-up chart file beside
 * it, and then opens a spreadsheet from the program folder. The sumup button starts RunSumup,
 * which loads the check-ups, opens both outputs and passes each check-up to SumupChekupRec. That
 * method looks up the chart and patient, counts teeth into tnCount and writes chart and CSV lines.
 * During a run the buttons are disabled, closing is refused and events are let through now and
 * then; current holds the check-up being handled, so error boxes show the progress.
 */
#include "totals/SumupUnit.h"

#include "core/Edition.h"
#include "core/ProgramFiles.h"
#include "core/SchoolList.h"
#include "core/UnwrittenFile.h"
#include "platform/os/Files.h"
#include "platform/rtl/IntText.h"
#include "platform/rtl/Paths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "platform/widgets/Pacer.h"

#include <QCloseEvent>
#include <QPointer>

TSumupForm* SumupForm = nullptr;

namespace {

// Only the year is kept; month and day are dropped.
int YearOf(TDateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return year;
}

// The program folder as the class library gives it, with its trailing backslash.
QString ProgramFolder()
{
    // Cuts after the last backslash: "C:\App\kvr.exe" gives "C:\App\". Without an application
    // instance, exe is empty, lastIndexOf gives -1, and left(0) gives an empty string.
    const widgets::Application* app = widgets::Application::Instance();
    const QString exe = app ? app->ExeName() : QString();
    return exe.left(exe.lastIndexOf('\\') + 1);
}

} // namespace

// Both record arrays are sized to their maxima here; LoadAllCheckups and RunSumup index into them
// without growing them.
TSumupForm::TSumupForm(QWidget* parent)
    : widgets::Form(parent), tstSchoolRec(MaxSchools), tstCheckupRec(MaxCheckups),
      wsDebChartName("DebChart.txt")
{
    setupUi(this);
    Position = widgets::Position::OwnerCenter;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // These flags go with each check-up to CountTeeth: codes 1 to 4 as decayed, 7 and 8 as filled,
    // 12 as missing.
    for (int code : {1, 2, 3, 4})
        tnCodeFlag[code] = cfDecayed;
    for (int code : {7, 8})
        tnCodeFlag[code] = cfFilled;
    tnCodeFlag[12] = cfMissing;

    using widgets::Connect;
    Connect(this, &Form::OnShow, this, &TSumupForm::FormShow);
    Connect(SumupButton, &QPushButton::clicked, this, &TSumupForm::SumupButtonClick);
    Connect(OpenButton, &QPushButton::clicked, this, &TSumupForm::OpenButtonClick);
    Connect(CloseButton, &QPushButton::clicked, this, &TSumupForm::CloseButtonClick);
    Edition().SumupMade(*this);
}

TSumupForm::~TSumupForm() = default;

// Paths and the layout are read on every showing, so a changed setting applies the next time the
// dialog opens; the layout follows from the spreadsheet's name, Kvr2.xls by default.
void TSumupForm::FormShow()
{
    asSumCsvPath = Edition().SumCsvPath();
    const QString xls = ProgramFiles.IniFile->ReadString("Sum", "Xls", "Kvr2.xls");
    layout = SumLayoutOf(xls);
    asXlsPath = ProgramFolder() + "\\" + xls;
    ShowStatus(QString());
    if (Edition().SumupSchoolList())
        LoadSchoolCombo();
}

void TSumupForm::LoadSchoolCombo()
{
    LoadSchoolList(tstSchoolRec, ComboBoxSchoolName);
}

// Counts the check-ups with a search first, then reads at most MaxCheckups of them. When the
// search finds MaxCheckups + 200, a warning is shown and only MaxCheckups are asked for. An error
// box and -1 stand for failure; otherwise the result is the number read.
int TSumupForm::LoadAllCheckups()
{
    nCheckupRecords = 0;
    tstCheckupRec[0].asKarteNo.clear();
    const TDbResult found = SearchCheckup(tstCheckupRec[0]);
    if (found < 0) {
        widgets::ShowError(FailureText("検診テーブルを検索できませんでした。", found));
        return -1;
    }
    const int n = found;
    nCheckupRecords = n;
    if (n > MaxCheckups) {
        widgets::ShowWarning("検診件数が" + IntToStr(n) + "あります。\n" + IntToStr(MaxCheckups) +
                             "を越える分は処理できません。");
        nCheckupRecords = MaxCheckups;
    }
    const TDbResult r = GetCheckups(tstCheckupRec.data(), nCheckupRecords);
    if (r < 0) {
        widgets::ShowError(FailureText("検診テーブルからデータを取り出せませんでした。", r));
        return -1;
    }
    nCheckupRecords = r; // only what was read is counted
    return r;
}

void TSumupForm::SumupButtonClick()
{
    // ProcessMessages during a run can deliver a second click, which this flag turns away.
    if (counting)
        return;
    // Nothing in the window may start while the run lets events through: not a second
    // run, not the spreadsheet, not closing the window. The button that had the focus
    // gets it back at the end.
    struct Restore
    {
        TSumupForm* form;
        QPointer<QWidget> focused;
        // Runs on every way out, after a failure as after success, and only after OpenButtonClick
        // has run. QPointer turns null when the focused widget has been deleted, so focus goes
        // back only to a widget that still exists.
        ~Restore()
        {
            form->counting = false;
            form->SetButtonsEnabled(true);
            if (focused && form->focusWidget() != focused)
                focused->setFocus();
        }
    } restore{this, focusWidget()};
    counting = true;
    SetButtonsEnabled(false);

    if (!RunSumup()) {
        ShowStatus("集計できませんでした。");
        return;
    }
    ShowStatus("集計完了。");
    OpenButtonClick();
}

bool TSumupForm::RunSumup()
{
    ShowStatus("集計中...");
    karteLookup.Reset();
    if (LoadAllCheckups() < 0)
        return false;
    // Deliberately both files are written whole beside their places and put in them only at the
    // end of a run that went through: a failed or stopped run leaves the previous ones as they were.
    QString why;
    fpSumCsv = TDataFile::Open(asSumCsvPath, "w+", &why);
    if (!fpSumCsv) {
        widgets::ShowError(
            UnwrittenFileText("集計 CSV ファイル を開くことができません。", asSumCsvPath, why));
        return false;
    }
    fpSumCsv->Write(SumHeader(layout));
    // Without the chart file the run goes on: the totals are what the run is for.
    QString chartWhy;
    // A chart file that fails to open is allowed: SumupChekupRec checks fpDebChart before writing,
    // and chartWhy carries the reason to the end of the run.
    fpDebChart = TDataFile::Open(wsDebChartName, "w", &chartWhy);

    // The progress is shown and events let through a few times a second, and always for
    // the last check-up; a box for a check-up shows its own figure (ShowRunError).
    widgets::Pacer pacer;
    int r = 0;
    for (int i = 0; i < nCheckupRecords; ++i) {
        current = i;
        // The check on the last index makes the final figure always show: with 3 check-ups the
        // last status reads "集計中... 2/3".
        if (pacer.Due() || i == nCheckupRecords - 1) {
            ShowProgress();
            widgets::CurrentInteraction().ProcessMessages();
        }
        r = SumupChekupRec(tstCheckupRec[size_t(i)]);
        // Only a negative result stops the run; a missing chart or a failed read gives 0, and the
        // run goes on.
        if (r < 0)
            break;
    }
    // From here on, ShowRunError no longer redraws the progress.
    current = -1;

    // Moving both files into locals empties the members on every path below; the files go out of
    // scope at return.
    const std::unique_ptr<TDataFile> sumCsv = std::move(fpSumCsv);
    const std::unique_ptr<TDataFile> debChart = std::move(fpDebChart);
    if (r < 0)
        return false; // both dropped
    if (!sumCsv->Close()) {
        widgets::ShowError(
            UnwrittenFileText("集計 CSV ファイル に書き込むことができません。", asSumCsvPath, sumCsv->Why()));
        return false;
    }
    // A chart failure, at opening or at closing, is shown, but the run still counts as done.
    if (debChart && !debChart->Close())
        chartWhy = debChart->Why();
    if (!chartWhy.isEmpty())
        widgets::ShowError(
            UnwrittenFileText("チャート・ファイルに書き込むことができません。", wsDebChartName, chartWhy));
    return true;
}

int TSumupForm::SumupChekupRec(stCheckupRecord& checkup)
{
    // The chart is searched by the check-up's chart number within 1900-01-01 to 3000-12-31. The
    // patient fields are cleared so that nothing from the previous check-up stays in them.
    stSumMediRec.asMediRecNo = checkup.asKarteNo;
    stSumMediRec.tDate = EncodeDate(1900, 1, 1);
    tSumEndDate = EncodeDate(3000, 12, 31);
    stSumPatientRec.asPatientNo.clear();
    stSumPatientRec.asName0.clear();
    stSumPatientRec.asName1.clear();
    stSumPatientRec.asNameKana0.clear();
    stSumPatientRec.asNameKana1.clear();
    stSumPatientRec.tBirth = EncodeDate(1900, 1, 1);
    stSumPatientRec.iSex = -1;
    stSumPatientRec.asSchoolName.clear();
    stSumPatientRec.asPortrait.clear();

    // The checkbox chooses a search that leaves patients aside or karteLookup, which also fills
    // the patient; RunSumup resets karteLookup at the start of each run.
    const bool withoutPatient = NoPatientCheckBox->isChecked();
    const TDbResult found = withoutPatient ? SearchMedicalRecordWithoutPatient(stSumMediRec, tSumEndDate)
                                           : karteLookup.Search(stSumMediRec, tSumEndDate, stSumPatientRec);
    FoundMediRec = found;

    // When the log file is open, every check-up whose chart count is not exactly one is logged.
    if (TDataFile* log = ProgramFiles.fpDebLog; log && FoundMediRec != 1) {
        log->Write("TSumupForm::SumupChekupRec 33:\n  FoundMediRec=" + IntToStr(FoundMediRec) +
                   " stSumMediRec.asMediRecNo=" + stSumMediRec.asMediRecNo + "\n");
        log->Flush();
    }
    const QString n = IntToStr(FoundMediRec);
    // A negative count ends the whole run and zero skips the check-up quietly. More than one shows
    // a box, and then only the first chart is read below.
    if (FoundMediRec < 0) {
        ShowRunError(FailureText("カルテ・テーブル検索エラー。", found,
                                 "\n" + n + " " + stSumMediRec.asMediRecNo + "\n  (SumupChekupRec)"));
        return -1;
    }
    if (FoundMediRec == 0)
        return 0;
    if (FoundMediRec > 1)
        ShowRunError("カルテ・テーブルには，該当レコードが " + n + " 件あります。\n" +
                     "２件目以降は件数を累積できません。\n  " + n + " " + stSumMediRec.asMediRecNo +
                     "\n  (SumupChekupRec)");

    const TDbResult r =
        withoutPatient
            ? GetMedicalRecordsWithoutPatient(&stSumMediRec, &stSumPatientRec, &stSumExcursusRec, 1)
            : karteLookup.Get(&stSumMediRec, &stSumPatientRec, &stSumExcursusRec, 1);
    // A read failure shows a box but still returns 0, so the run goes on with the next check-up.
    if (r < 0) {
        ShowRunError(FailureText("検索レコードを読み出せません。", r));
        return 0;
    }

    CountTeeth(checkup, tnCodeFlag, tnCount);
    if (fpDebChart)
        fpDebChart->Write(ChartBlock(checkup.asKarteNo, checkup.tDate, tnCount));

    stSumLine line;
    // The patient's school code gives the name; an empty name falls back to the text in the school
    // combo box.
    line.asSchoolName = GetSchoolName(stSumPatientRec.iSchoolCode);
    if (line.asSchoolName.isEmpty())
        line.asSchoolName = ComboBoxSchoolName->Text();
    line.asName0 = stSumPatientRec.asName0;
    line.asName1 = stSumPatientRec.asName1;
    line.iSex = stSumPatientRec.iSex;
    // Only the years are subtracted: born 2010-12-31 and checked 2020-01-01 gives 10.
    line.iAge = YearOf(checkup.tDate) - YearOf(stSumPatientRec.tBirth);
    DecodeDate(checkup.tDate, line.iYear, line.iMonth, line.iDay);
    line.asKarteNo = checkup.asKarteNo;
    if (fpSumCsv)
        fpSumCsv->Write(SumLines(layout, line, tnCount));
    return 0;
}

void TSumupForm::OpenButtonClick()
{
    if (os::FileExists(asXlsPath))
        widgets::CurrentInteraction().OpenDocument(HostPath(asXlsPath));
    else
        widgets::ShowErrorSilently("集計用 Excel シートがありません。\n  \"" + asXlsPath + "\"");
}

void TSumupForm::CloseButtonClick()
{
    Close();
}

// Refused during a run, because the loop is still using the form while ProcessMessages lets the
// close through.
void TSumupForm::closeEvent(QCloseEvent* event)
{
    if (counting) {
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

void TSumupForm::SetButtonsEnabled(bool enabled)
{
    for (QWidget* button : {static_cast<QWidget*>(SumupButton), static_cast<QWidget*>(OpenButton),
                            static_cast<QWidget*>(CloseButton)})
        button->setEnabled(enabled);
}

void TSumupForm::ShowStatus(const QString& text)
{
    SumupStatusBar->SetSimpleText(text);
}

void TSumupForm::ShowProgress()
{
    ShowStatus("集計中... " + IntToStr(current) + "/" + IntToStr(nCheckupRecords));
}

// The progress is redrawn first only during a run, so the box appears over the figure of the
// check-up it concerns.
void TSumupForm::ShowRunError(const QString& text)
{
    if (current >= 0)
        ShowProgress();
    widgets::ShowError(text);
}
