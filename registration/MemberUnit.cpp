/*
 * Keeps the member list of the staff table: it lists found members in a grid, and adds, replaces
 * and deletes members. Grid row n, counted from 1, and tstStaffRec[n-1] describe the same member.
 * FormShow empties both, ListFoundMembers fills both from the search window's result, Add appends
 * to both and Delete removes from both, so a row's record is at row minus one. The edit boxes hold
 * one member: Clear proposes a new number and enables Add, while a double-click loads a grid row
 * into them, keeps it in iEditRow and enables Replace. The occupation box lists the jobs that
 * LoadJobList reads into tstJobRec, and the name and code lookups search its first nJobRecords
 * entries.
 */
#include "registration/MemberUnit.h"

#include "core/ProgramFiles.h"
#include "platform/rtl/IntText.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "registration/SearchMemberUnit.h"

TMemberForm* MemberForm = nullptr;

using registration::ListedRows;
using widgets::ShowError;

namespace {

// Seven columns in the order of Column, with designWidths giving one width per column.
const QStringList headers = {"Member #",      "Family Name", "Personal Name", "Family Kana",
                             "Personal Kana", "Sex",         "Occupation"};
const int designWidths[] = {53, 115, 113, 110, 99, 55, 101};

enum Column { colNo, colFamily, colPersonal, colFamilyKana, colPersonalKana, colSex, colJob };

QString CheckMemberInput(const TMemberInput& input, const QString& numberLine, const QString& nameLine)
{
    QString message;
    const auto line = [&](const QString& text) { message += (message.isEmpty() ? "" : "\n") + text; };
    if (input.memberNo.isEmpty())
        line(numberLine);
    if (input.familyName.isEmpty() || input.personalName.isEmpty())
        line(nameLine);
    return message;
}

} // namespace

QString CheckMemberInputToAdd(const TMemberInput& input)
{
    return CheckMemberInput(input, "[メンバー番号] が指定されていません。", "[名前] が指定されていません。");
}

QString CheckMemberInputToReplace(const TMemberInput& input)
{
    return CheckMemberInput(input, "メンバー番号が指定されていません。", "名前が指定されていません。");
}

TMemberForm::TMemberForm(QWidget* parent) : widgets::Form(parent)
{
    setupUi(this);
    Position = widgets::Position::DesktopCenter;
    // designWidths has seven entries, one per grid column, so the grid must have no more columns
    // than that.
    for (int col = 0; col < MembersSG->ColCount(); ++col)
        MembersSG->SetColWidth(col, designWidths[col]);
    MembershipLabel->hide();
    EnrollDateEdit->hide();
    // The list grows with the window; the buttons keep to the bottom (and the right).
    auto* layout = new TWindowLayout(this);
    layout->Follow(MembersSG, {0, 0}, {1, 1});
    layout->Follow(FindButton, {0, 1}, {0, 0});
    layout->Follow(DeleteButton, {0, 1}, {0, 0});
    layout->Follow(CloseButton, {1, 1}, {0, 0});

    using widgets::Connect;
    // The kept size is the window's before it is shown, so that it appears at it.
    Connect(this, &Form::BeforeShow, this,
            [this] { geometry.Read(ProgramFiles.IniFile, this, ColumnsOf(MembersSG)); });
    Connect(this, &Form::OnShow, this, &TMemberForm::FormShow);
    Connect(this, &Form::OnClose, this, &TMemberForm::FormClose);
    Connect(ClearButton, &QPushButton::clicked, this, &TMemberForm::ClearButtonClick);
    Connect(AddButton, &QPushButton::clicked, this, &TMemberForm::AddButtonClick);
    Connect(ReplaceButton, &QPushButton::clicked, this, &TMemberForm::ReplaceButtonClick);
    Connect(MembersSG, &widgets::StringGrid::DblClick, this, &TMemberForm::MembersSGDblClick);
    Connect(DeleteButton, &QPushButton::clicked, this, &TMemberForm::DeleteButtonClick);
    Connect(FindButton, &QPushButton::clicked, this, &TMemberForm::FindButtonClick);
    Connect(CloseButton, &QPushButton::clicked, this, &TMemberForm::CloseButtonClick);
    Connect(FamilyNameEdit, &widgets::Edit::KeyPress, this, &TMemberForm::FamilyNameEditKeyPress);
    Connect(PersonalNameEdit, &widgets::Edit::KeyPress, this, &TMemberForm::PersonalNameEditKeyPress);
    Connect(FamilyKanaEdit, &widgets::Edit::KeyPress, this, &TMemberForm::FamilyKanaEditKeyPress);
    Connect(PersonalKanaEdit, &widgets::Edit::KeyPress, this, &TMemberForm::PersonalKanaEditKeyPress);
}

void TMemberForm::FormShow()
{
    // The jobs are read again on every show, so jobs stored since the last show are listed.
    nJobRecords = LoadJobList(OccupationCB);

    for (widgets::Edit* edit :
         {MemberNoEdit, FamilyNameEdit, PersonalNameEdit, FamilyKanaEdit, PersonalKanaEdit})
        edit->SetText(QString());
    SexComboBox->SetItemIndex(-1);
    OccupationCB->SetItemIndex(-1);

    EnableMemberControls(false);
    ShowInputButtons(false, false);

    // The list and its records start empty together, so an added member's row and record agree.
    registration::ClearList(MembersSG, headers);
    // The record count is reset together with the grid rows.
    tstStaffRec.count = 0;
    NumOfMembersLabel->SetCaption(QString());
    DeleteButton->setEnabled(false);
}

void TMemberForm::FormClose()
{
    geometry.Write(ProgramFiles.IniFile, this, ColumnsOf(MembersSG));
}

int TMemberForm::LoadJobList(widgets::ComboBox* comboBox)
{
    // The count comes first so that GetJobs is asked for no more than MaxJobs, the number
    // tstJobRec holds.
    const TDbResult jobs = GetJobCount();
    // A failed count gives 0 jobs, so the lookups find none.
    if (!registration::Counted("職種テーブル", jobs))
        return 0;
    const int count = std::min(jobs.code, MaxJobs);
    const TDbResult found = SearchJob(stJobRecord());
    if (found < 0) {
        ShowError(FailureText("職種テーブルを検索できません。", found));
        return count;
    }
    const TDbResult read = GetJobs(tstJobRec.data(), count);
    if (read < 0) {
        ShowError(FailureText("職種テーブル値を読み出せません。", read));
        return count;
    }
    comboBox->clear();
    for (int i = 0; i < count; ++i)
        comboBox->addItem(tstJobRec[size_t(i)].asJob);
    comboBox->SetItemIndex(-1); // a refilled list has no choice
    return count;
}

int TMemberForm::JobIndexOfName(const QString& name) const
{
    // A plain scan of the loaded jobs; with duplicate names the first wins.
    for (int i = 0; i < nJobRecords; ++i)
        if (tstJobRec[size_t(i)].asJob == name)
            return i;
    return -1;
}

int TMemberForm::JobIndexOfCode(int code) const
{
    for (int i = 0; i < nJobRecords; ++i)
        if (tstJobRec[size_t(i)].iCode == code)
            return i;
    return -1;
}

int TMemberForm::JobCodeOfName(const QString& name) const
{
    const int index = JobIndexOfName(name);
    // -1 when the name is not among the loaded jobs.
    return index < 0 ? -1 : tstJobRec[size_t(index)].iCode;
}

void TMemberForm::ClearButtonClick()
{
    // The limit cannot be checked without the count.
    const TDbResult live = GetStaffCount();
    if (!registration::Counted("メンバー・テーブル", live))
        return;
    // With MaxMembers members already stored, another one is refused.
    if (live >= MaxMembers) {
        ShowError("メンバー数の上限 " + IntToStr(MaxMembers) + " を越えます。");
        return;
    }
    // The lambda lets ProposeNewNumber test candidate numbers against the staff table. Without a
    // number, the edit boxes keep what they held.
    const std::optional<int> number = registration::ProposeNewNumber(
        asIniSection, "メンバー番号", [](const QString& no) { return ExistStaffNo(no); });
    if (!number)
        return;
    // Kept for the counter that AddButtonClick writes after the member is stored.
    iNewStaffNo = *number;
    MemberNoEdit->SetText(IntToStr(iNewStaffNo));
    for (widgets::Edit* edit : {FamilyNameEdit, PersonalNameEdit, FamilyKanaEdit, PersonalKanaEdit})
        edit->SetText(QString());
    SexComboBox->SetItemIndex(-1);
    OccupationCB->SetItemIndex(-1);

    EnableMemberControls(true);
    ShowInputButtons(true, false);
    FamilyNameEdit->setFocus();
}

TMemberInput TMemberForm::Input() const
{
    TMemberInput input;
    input.memberNo = MemberNoEdit->Text();
    input.familyName = FamilyNameEdit->Text();
    input.personalName = PersonalNameEdit->Text();
    input.familyKana = FamilyKanaEdit->Text();
    input.personalKana = PersonalKanaEdit->Text();
    // The sex is taken as the box's index, -1 when nothing is chosen.
    input.sex = SexComboBox->ItemIndex();
    return input;
}

stStaffRecord TMemberForm::RecordOfInput() const
{
    const TMemberInput input = Input();
    stStaffRecord rec;
    rec.asStaffNo = input.memberNo;
    rec.iSex = input.sex;
    rec.asNameKanji0 = input.familyName;
    rec.asNameKanji1 = input.personalName;
    rec.asNameKana0 = input.familyKana;
    rec.asNameKana1 = input.personalKana;
    // No choice gives -1. Otherwise the code is found by the shown job name, and is -1 when that
    // name is not in tstJobRec.
    rec.iJobCode = OccupationCB->ItemIndex() < 0 ? -1 : JobCodeOfName(OccupationCB->Text());
    return rec;
}

void TMemberForm::AddButtonClick()
{
    // The list's room is checked before the database add, so a stored member always gets its row
    // and record.
    if (!registration::RoomInList("メンバー一覧", tstStaffRec.count, MaxListed))
        return;
    if (!registration::InputComplete(CheckMemberInputToAdd(Input())))
        return;
    stStaffRecord rec = RecordOfInput();
    const TDbResult result = AddStaff(rec);
    // 0 is a failure as well as a negative result.
    if (result <= 0) {
        ShowError(FailureText("メンバー・テーブルに追加できませんでした。", result));
        return;
    }
    // A later replace or delete of this row acts on the row just added.
    rec.iCode = GetAddedCode();
    // The record and the grid row are appended together, which keeps row n paired with record n-1.
    // MemberEditsToGrid then fills the grid's current row.
    tstStaffRec.Append(rec);
    registration::AppendListRow(MembersSG);
    MemberEditsToGrid();
    ShowCount();
    EnableMemberControls(false);
    ShowInputButtons(false, false);
    DeleteButton->setEnabled(true);
    // Deliberately after the window shows the member stored: a counter the configuration file
    // refuses fails nothing that the database holds.
    ProgramFiles.WriteCounters(
        "メンバーを追加しましたが，次のメンバー番号を書き込めませんでした。", [&](TIniFile& ini) {
            // The counter follows the number Clear proposed, held in iNewStaffNo, not the text now
            // in the number box.
            ini.WriteInteger(asIniSection, "Number", registration::NumberAfter(iNewStaffNo));
        });
}

void TMemberForm::ReplaceButtonClick()
{
    if (!registration::InputComplete(CheckMemberInputToReplace(Input())))
        return;
    const QString failure = "メンバー・テーブルを書き換えられませんでした。";
    // iEditRow comes from the last double-click; a row with no matching record stops here with the
    // failure text.
    if (!registration::ListedRecord(tstStaffRec.Has(iEditRow - 1), failure))
        return;
    stStaffRecord rec = RecordOfInput();
    const stStaffRecord& loaded = tstStaffRec[iEditRow - 1];
    // The alphabet names are not in the window: they stay those the member has.
    rec.asNameAlphabet0 = loaded.asNameAlphabet0;
    rec.asNameAlphabet1 = loaded.asNameAlphabet1;
    // The row the window loaded, not whichever live row holds its number now, and only while it
    // is as the window read it.
    rec.iCode = loaded.iCode;
    // The loaded record goes along as the state the row must still have for the replace to go
    // through.
    const TDbResult result = ReplaceStaff(rec, loaded.iCode, &loaded);
    if (result <= 0) {
        ShowError(FailureText(failure, result));
        return;
    }
    // What it stored is what the table holds now: the next replace compares with it.
    tstStaffRec[iEditRow - 1] = rec;
    // The edited row is made current, so MemberEditsToGrid writes into it even if the selection
    // moved since the double-click.
    MembersSG->SetRow(iEditRow);
    MemberEditsToGrid();
    ReplaceButton->setEnabled(false);
    ReplaceArrowLabel->hide();
}

void TMemberForm::MemberEditsToGrid()
{
    // Writes into the grid's current row, which each caller sets first.
    const int row = MembersSG->Row();
    MembersSG->SetCell(colNo, row, MemberNoEdit->Text());
    MembersSG->SetCell(colFamily, row, FamilyNameEdit->Text());
    MembersSG->SetCell(colPersonal, row, PersonalNameEdit->Text());
    MembersSG->SetCell(colFamilyKana, row, FamilyKanaEdit->Text());
    MembersSG->SetCell(colPersonalKana, row, PersonalKanaEdit->Text());
    MembersSG->SetCell(colSex, row, SexComboBox->Text());
    MembersSG->SetCell(colJob, row, OccupationCB->Text());
}

void TMemberForm::EnableMemberControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             MemberNoLabel, MemberNoEdit, NameLabel, FamilyNameEdit, PersonalNameEdit, KanaLabel,
             FamilyKanaEdit, PersonalKanaEdit, SexLabel, SexComboBox, OccupationLabel, OccupationCB})
        control->setEnabled(enabled);
}

void TMemberForm::ShowInputButtons(bool add, bool replace)
{
    AddButton->setEnabled(add);
    AddArrowLabel->setVisible(add);
    ReplaceButton->setEnabled(replace);
    ReplaceArrowLabel->setVisible(replace);
}

void TMemberForm::MembersSGDblClick()
{
    // An empty list has no row to load.
    if (ListedRows(MembersSG) == 0)
        return;
    iEditRow = MembersSG->Row();
    MemberNoEdit->SetText(MembersSG->Cell(colNo, iEditRow));
    FamilyNameEdit->SetText(MembersSG->Cell(colFamily, iEditRow));
    PersonalNameEdit->SetText(MembersSG->Cell(colPersonal, iEditRow));
    FamilyKanaEdit->SetText(MembersSG->Cell(colFamilyKana, iEditRow));
    PersonalKanaEdit->SetText(MembersSG->Cell(colPersonalKana, iEditRow));
    SexComboBox->SetItemIndex(registration::SexIndexOfText(MembersSG->Cell(colSex, iEditRow)));
    // The jobs are reloaded before the row's job is chosen by name; a name no longer listed gives
    // index -1, no choice.
    nJobRecords = LoadJobList(OccupationCB);
    OccupationCB->SetItemIndex(JobIndexOfName(MembersSG->Cell(colJob, iEditRow)));

    EnableMemberControls(true);
    ShowInputButtons(false, true);
    DeleteButton->setEnabled(true);
}

void TMemberForm::ShowCount()
{
    // Shows the listed rows against the table's live count.
    registration::ShowListedOf(NumOfMembersLabel, ListedRows(MembersSG), GetStaffCount(),
                               "メンバー・テーブル");
}

bool TMemberForm::ConfirmReferences(const TDbResult& kartes, QString first, const QString& family,
                                    const QString& personal, const QString& accessError,
                                    const QString& referredBy)
{
    // A negative count is an access error and stops the delete.
    if (kartes < 0) {
        ShowError(FailureText(accessError, kartes, "\n(TMemberForm::DeleteButtonClick)"));
        return false;
    }
    // No karte refers to the member: the delete goes on without asking.
    if (kartes == 0)
        return true;
    // " ..." marks the shown karte as one of several.
    if (kartes > 1)
        first += " ...";
    return widgets::AskError("メンバー " + family + " " + personal + " は，" + IntToStr(kartes) +
                             " 件のカルテにおいて，" + referredBy + "で参照されています。\n  " + first +
                             "\n" + "このメンバーを削除してよいですか？");
}

void TMemberForm::DeleteButtonClick()
{
    // The grid's current row, which need not be iEditRow.
    const int row = MembersSG->Row();
    const QString cells =
        registration::JoinCells(MembersSG, row, {colNo, colFamily, colPersonal, colSex, colJob});
    if (!widgets::AskQuestion("次のデータを削除してよいですか？\n  " + cells))
        return;
    const QString failure = "メンバー・テーブルから削除できませんでした。\n" + cells + "\n";
    if (!registration::ListedRecord(tstStaffRec.Has(row - 1), failure))
        return;
    const QString number = MembersSG->Cell(colNo, row);
    const QString family = MembersSG->Cell(colFamily, row);
    const QString personal = MembersSG->Cell(colPersonal, row);
    QString first;
    // Two checks in turn, notes then treatments. Each fills `first` with a karte that refers to
    // the member, and declining either one stops the delete.
    TDbResult kartes = GetMedicalRecordOfStaffNote(number, first);
    if (!ConfirmReferences(kartes, first, family, personal, "カルテ，備考テーブル・アクセスエラー。", "備考"))
        return;
    kartes = GetMedicalRecordOfStaffTreatment(number, first);
    if (!ConfirmReferences(kartes, first, family, personal, "カルテ，療法・処置テーブル・アクセスエラー。",
                           "療法・処置"))
        return;
    // The number and the row's Code together, so only the member this row lists is deleted.
    const TDbResult deleted = DelStaff(number, tstStaffRec[row - 1].iCode);
    if (deleted <= 0) {
        ShowError(FailureText(failure, deleted));
        return;
    }
    registration::RemoveListRow(MembersSG, row);
    tstStaffRec.Remove(row - 1);
    // Keeps iEditRow on the same member after the rows below the removed one move up.
    iEditRow = registration::RowAfterRemoval(iEditRow, row);
    NumOfMembersLabel->SetCaption("Total " + IntToStr(ListedRows(MembersSG)));
    DeleteButton->setEnabled(ListedRows(MembersSG) > 0);
}

void TMemberForm::FindButtonClick()
{
    SearchMemberForm->ShowModal();
}

void TMemberForm::ListFoundMembers(const TDbResult& found, const widgets::ComboBox* occupations)
{
    // ListFound fills tstStaffRec through the GetStaffs callback and gives a negative count on
    // failure, which leaves the grid as it was.
    const int listed =
        registration::ListFound("メンバー・テーブル", found, tstStaffRec,
                                [](stStaffRecord* recs, int max) { return GetStaffs(recs, max); });
    if (listed < 0)
        return;
    registration::SizeList(MembersSG, listed);
    for (int i = 0; i < listed; ++i) {
        const stStaffRecord& rec = tstStaffRec[i];
        const int row = i + 1;
        MembersSG->SetCell(colNo, row, rec.asStaffNo);
        MembersSG->SetCell(colFamily, row, rec.asNameKanji0);
        MembersSG->SetCell(colPersonal, row, rec.asNameKanji1);
        MembersSG->SetCell(colFamilyKana, row, rec.asNameKana0);
        MembersSG->SetCell(colPersonalKana, row, rec.asNameKana1);
        MembersSG->SetCell(colSex, row, registration::SexText(rec.iSex));
        // Job -1 leaves the cell empty. Otherwise the name is read from the occupation box at the
        // job's index in tstJobRec, which relies on LoadJobList filling the box in tstJobRec's
        // order.
        MembersSG->SetCell(colJob, row,
                           rec.iJobCode == -1 ? QString()
                                              : occupations->itemText(JobIndexOfCode(rec.iJobCode)));
    }
    ShowCount();
    DeleteButton->setEnabled(listed > 0);
}

void TMemberForm::CloseButtonClick()
{
    Close();
}
