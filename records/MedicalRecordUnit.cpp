/*
 * The karte editor: it shows one karte's header, examinee, photo, questionnaire and its note,
 * checkup, dental, diet and treatment rows, and starts new kartes. Each showing resets it to no
 * karte through FormShow, with header controls disabled and the row grids empty; NewButtonClick
 * then enables header entry with a proposed karte number. Change, click and exclusion handlers set
 * bHeaderChanged, which both FormShow and NewButtonClick reset last and CloseButtonClick tests
 * before closing. The window's height is read from the ini file before and at each showing and
 * written back on close when it changed.
 */
#include "records/MedicalRecordUnit.h"

#include "core/Edition.h"
#include "core/MonthCalendarUnit.h"
#include "core/ProgramFiles.h"
#include "core/WindowGeometry.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/MessageForms.h"
#include "platform/widgets/PopupMenu.h"
#include "registration/PatientUnit.h"

TMedicalRecordForm* MedicalRecordForm = nullptr;

namespace {

// Asked by CloseButtonClick only while bHeaderChanged is set; a No keeps the window open.
const QString CloseQuestion = "画面上の[ヘッダー]・[受信者]・[追記]の変更内容は，\n"
                              "データベースに反映されていません。\n"
                              "データベースを更新せずに，画面を閉じてよいですか？\n\n"
                              "[はい] -->\n"
                              "    データペースを変更せずに画面を閉じる。\n"
                              "[いいえ] -->\n"
                              "    [カルテ作成]画面に戻る。\n"
                              "    [ヘッダー追加]または[ヘッダー置換]のクリックで\n"
                              "    データベース更新。";

// Widths are applied from column 0 in the order given.
void SetColumnWidths(widgets::StringGrid* grid, std::initializer_list<int> widths)
{
    int col = 0;
    for (int width : widths)
        grid->ColWidths[col++] = width;
}

// Writes the captions into one row, starting at firstCol and moving right.
void SetCaptions(widgets::StringGrid* grid, int row, int firstCol, const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i)
        grid->Cells[firstCol + i][row] = captions[i];
}

} // namespace

TMedicalRecordForm::TMedicalRecordForm(QWidget* parent) : widgets::Form(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Position = widgets::Position::DesktopCenter;

    // One popup menu serves both the checkup label and the checkup date list.
    CheckupDatePopupMenu = new widgets::PopupMenu(this);
    CheckupDate_AddMenu = CheckupDatePopupMenu->AddItem("新規検診(&Add)...");
    CheckupDate_EditMenu = CheckupDatePopupMenu->AddItem("日付修正(&Edit)...");
    CheckupDate_DeleteMenu = CheckupDatePopupMenu->AddItem("検診削除(&Delete)");
    CheckupDataLabel->SetPopupMenu(CheckupDatePopupMenu);
    CheckupDateListBox->SetPopupMenu(CheckupDatePopupMenu);

    // These fields hold the examinee's data shown by ShowPatient and take the button-face colour
    // of read-only fields.
    for (widgets::Edit* edit : {PatientNoEdit, NameEdit, KanaEdit, BirthDateEdit, SexEdit})
        edit->SetColor(widgets::clBtnFace);
    SetKarteNoEditable(false);
    SetColumnWidths(NoteStringGrid, {74, 234, 113});
    SetColumnWidths(TreatmentSG, {73, 264, 128});
    SetColumnWidths(DietInqSG, {111, 172});
    // The corner captions need more room than a tooth symbol.
    for (int col = 0; col < 16; ++col)
        DentalFormulaSG->ColWidths[col] = col == 0 || col == 15 ? 30 : 21;
    DentalFormulaSG->setTextElideMode(Qt::ElideNone);
    // The height is kept: a taller window gives its extra to the note and treatment
    // lists, and the window's buttons keep to the bottom.
    auto* layout = new TWindowLayout(this);
    // The extra height is split evenly: the note box grows by half of it, the treatment box moves
    // down by half and grows by half, and the buttons move down by all of it. Example: 100 extra
    // pixels move the buttons 100 pixels down.
    layout->Follow(NoteGroupBox, {0, 0}, {0, 0.5}).Follow(NoteStringGrid, {0, 0}, {0, 0.5});
    layout->Follow(TreatmentGroupBox, {0, 0.5}, {0, 0.5}).Follow(TreatmentSG, {0, 0}, {0, 0.5});
    for (QWidget* button : {NewButton, FindButton, PrintCardButton, PrintButton, DeleteButton, CloseButton})
        layout->Follow(button, {0, 1}, {0, 0});

    // Decayed, filled and missing.
    for (int code : {1, 2, 3, 4, 7, 8, 12})
        tnDmftWeight[code] = 1;
    // Every staff, food and frequency index starts at -1, the same value EmptyRows sets again on
    // each showing.
    for (int& index : tnNoteStaffIndex)
        index = -1;
    for (int& index : tnTreatmentStaffIndex)
        index = -1;
    for (int i = 0; i < MaxDietInquiryRecords; ++i)
        tnDietFoodIndex[i] = tnDietFrequencyIndex[i] = -1;

    ConnectHandlers();
    ConnectCheckupHandlers();
    ConnectPrintHandlers();
    ConnectRowHandlers();
}

void TMedicalRecordForm::ConnectHandlers()
{
    using widgets::Connect;
    // The kept height is the window's before it is shown, so that it appears at it.
    Connect(this, &Form::BeforeShow, this, &TMedicalRecordForm::ReadFormHeight);
    Connect(this, &Form::OnShow, this, &TMedicalRecordForm::FormShow);
    Connect(this, &Form::OnClose, this, &TMedicalRecordForm::FormClose);
    Connect(NewButton, &QPushButton::clicked, this, &TMedicalRecordForm::NewButtonClick);
    Connect(FindButton, &QPushButton::clicked, this, &TMedicalRecordForm::FindButtonClick);
    Connect(DeleteButton, &QPushButton::clicked, this, &TMedicalRecordForm::DeleteButtonClick);
    Connect(CloseButton, &QPushButton::clicked, this, &TMedicalRecordForm::CloseButtonClick);
    Connect(AddButton, &QPushButton::clicked, this, &TMedicalRecordForm::AddButtonClick);
    Connect(ReplaceButton, &QPushButton::clicked, this, &TMedicalRecordForm::ReplaceButtonClick);
    // The key handler runs on every key typed into the karte number.
    Connect(MediRecNoEdit, &widgets::Edit::KeyPress, this, &TMedicalRecordForm::MediRecNoEditKeyPress);
    Connect(MediRecDateBitBtn, &QPushButton::clicked, this, &TMedicalRecordForm::MediRecDateBitBtnClick);
    Connect(MediRecDateEdit, &widgets::Edit::ContextPopup, this,
            &TMedicalRecordForm::MediRecDateEditContextPopup);
    // A right-click on the date label opens the calendar as well, through the same handler as the
    // field.
    Connect(MediRecDateLabel, &widgets::Label::ContextPopup, this,
            &TMedicalRecordForm::MediRecDateEditContextPopup);
    Connect(MediRecDateEdit, &widgets::Edit::Exit, this, &TMedicalRecordForm::MediRecDateEditExit);
    Connect(RetrievePatientButton, &QPushButton::clicked, this,
            &TMedicalRecordForm::RetrievePatientButtonClick);

    // The change flag: 13 change events here, 8 box clicks and the radio group below,
    // and the nine exclusion handlers of the questionnaire.
    for (widgets::Edit* edit :
         {MediRecDateEdit, NameEdit, KanaEdit, BirthDateEdit, SexEdit, PatientNoEdit, TuberculosisEdit,
          BloodInfectionEdit, AirialInfectionEdit, OtherInfectionEdit, AllergyCommentEdit, BrushingEdit})
        Connect(edit, &widgets::Edit::Change, this, &TMedicalRecordForm::HeaderChange);
    Connect(BrushingCB, &widgets::ComboBox::Change, this, &TMedicalRecordForm::HeaderChange);
    for (widgets::CheckBox* box :
         {AidsCheckBox, TuberculosisCheckBox, BloodInfectionCheckBox, OtherInfectionCheckBox,
          AirialInfectionCheckBox, HepatitisBCheckBox, HepatitisCCheckBox, AllergyOthersCheckBox})
        Connect(box, &widgets::CheckBox::Click, this, &TMedicalRecordForm::HeaderChange);
    Connect(Q3RadioGroup, &widgets::RadioGroup::Click, this, &TMedicalRecordForm::HeaderChange);

    // Each of these nine boxes has its own click handler for the exclusions between questionnaire
    // answers.
    Connect(NoneCheckBox, &widgets::CheckBox::Click, this, &TMedicalRecordForm::NoneCheckBoxClick);
    Connect(AnemiaCheckBox, &widgets::CheckBox::Click, this, &TMedicalRecordForm::AnemiaCheckBoxClick);
    Connect(SwollingCheckBox, &widgets::CheckBox::Click, this, &TMedicalRecordForm::SwollingCheckBoxClick);
    Connect(BleedingCheckBox, &widgets::CheckBox::Click, this, &TMedicalRecordForm::BleedingCheckBoxClick);
    Connect(FeverCheckBox, &widgets::CheckBox::Click, this, &TMedicalRecordForm::FeverCheckBoxClick);
    Connect(NoExtCheckBox, &widgets::CheckBox::Click, this, &TMedicalRecordForm::NoExtCheckBoxClick);
    Connect(NoAllergyCheckBox, &widgets::CheckBox::Click, this, &TMedicalRecordForm::NoAllergyCheckBoxClick);
    Connect(AfterInjectionCheckBox, &widgets::CheckBox::Click, this,
            &TMedicalRecordForm::AfterInjectionCheckBoxClick);
    Connect(AfterDosingCheckBox, &widgets::CheckBox::Click, this,
            &TMedicalRecordForm::AfterDosingCheckBoxClick);
}

void TMedicalRecordForm::FormShow()
{
    // Karte numbers are limited to 20 characters.
    MediRecNoEdit->setMaxLength(20);
    ReadFormHeight(); // again when Find and Delete run the show handler on the shown window
    // The header stays disabled until New enables it or a karte is read.
    EnableHeaderControls(false);

    for (widgets::Edit* edit :
         {MediRecNoEdit, MediRecDateEdit, PatientNoEdit, NameEdit, KanaEdit, BirthDateEdit, SexEdit})
        edit->SetText("");
    FamilyNameLabel->SetCaption("");
    PersonalNameLabel->SetCaption("");
    BlankPhoto();
    // No karte loaded, no examinee.
    iKarteCode = 0;
    iPatientCode = -1;

    // The choice lists are rebuilt from the ini file on each showing, so edited ini texts apply
    // without restarting.
    RebuildChoiceLists();
    ClearExcursus();

    // The grids' fixed texts; their rows and the tooth cells are emptied below.
    SetCaptions(NoteStringGrid, 0, 0, {"記録日(Date)", "内容(Description)", "記録者(Written by)"});
    SetCaptions(DietInqSG, 0, 0, {"食事内容(Food type)", "頻度(Eating frequency)"});
    SetCaptions(TreatmentSG, 0, 0, {"処置日(Date)", "内容(Description)", "担当医(Dentist)"});
    // Ten primary and sixteen permanent captions: rows 0 and 6 hold the primary teeth in columns 3
    // to 12, rows 2 and 4 the permanent teeth in all columns, and the corners of rows 0 and 7 the
    // four quadrant captions.
    const QStringList primary = {"E", "D", "C", "B", "A", "A", "B", "C", "D", "E"};
    const QStringList permanent = {"8", "7", "6", "5", "4", "3", "2", "1",
                                   "1", "2", "3", "4", "5", "6", "7", "8"};
    SetCaptions(DentalFormulaSG, 0, 3, primary);
    DentalFormulaSG->Cells[0][0] = "右上";
    DentalFormulaSG->Cells[15][0] = "左上";
    SetCaptions(DentalFormulaSG, 2, 0, permanent);
    SetCaptions(DentalFormulaSG, 4, 0, permanent);
    SetCaptions(DentalFormulaSG, 6, 3, primary);
    DentalFormulaSG->Cells[0][7] = "右下";
    DentalFormulaSG->Cells[15][7] = "左下";

    // Empties all four row areas and disables their controls until a karte is loaded.
    EmptyRows();
    SchoolNameLabel->SetCaption("");
    for (widgets::Label* count : {NoteLabel, CheckupLabel, DietInqLabel, TreatmentLabel})
        count->SetCaption("");

    SetKarteNoEditable(false);
    // Add, printing, Replace and Delete all need a karte or a new one, so none is enabled on
    // showing.
    SetEnabled({AddButton, PrintCardButton, PrintButton, ReplaceButton, DeleteButton}, false);
    // Reset last because the SetText calls above can fire the change handlers that set it.
    bHeaderChanged = false;
}

void TMedicalRecordForm::ResetGrid(widgets::StringGrid* grid)
{
    // Keeps the header row and one blank data row, with the selection on that data row.
    grid->setRowCount(2);
    for (int col = 0; col < grid->ColCount(); ++col)
        grid->Cells[col][1] = "";
    grid->SetCol(0);
    grid->SetRow(1);
}

void TMedicalRecordForm::EmptyRows()
{
    ResetGrid(NoteStringGrid);
    for (int& index : tnNoteStaffIndex)
        index = -1;
    nNoteRecords = 0;

    CheckupDateListBox->clear();
    // The checkup list is left with no item selected.
    CheckupDateListBox->SetItemIndex(-1);
    nCheckupRecords = 0;
    DentalFormulaSG->SetCol(0);
    // The dental grid's selection goes to column 0 of row 3, below the permanent captions of row
    // 2.
    DentalFormulaSG->SetRow(3);
    ClearDentalFormula();

    ResetGrid(DietInqSG);
    for (int i = 0; i < MaxDietInquiryRecords; ++i)
        tnDietFoodIndex[i] = tnDietFrequencyIndex[i] = -1;
    nDietInquiryRecords = 0;

    ResetGrid(TreatmentSG);
    for (int& index : tnTreatmentStaffIndex)
        index = -1;
    nTreatmentRecords = 0;

    // None of the row areas can be used until a karte is loaded.
    SetEnabled({NoteSgLabel,      NoteStringGrid,          NoteNewButton,       NoteEditButton,
                NoteDeleteButton, CheckupDataLabel,        CheckupDateListBox,  SchoolTitleLabel,
                CheckupNewButton, CheckupEditButton,       CheckupDeleteButton, DentalFormulaSgLabel,
                DentalFormulaSG,  EditDentalFormulaButton, DietInqSgLabel,      DietInqSG,
                DietNewButton,    DietEditButton,          DietDeleteButton,    TreatmentSgLabel,
                TreatmentSG,      TreatmentNewButton,      TreatmentEditButton, TreatmentDeleteButton},
               false);
}

void TMedicalRecordForm::RebuildChoiceLists()
{
    TIniFile* ini = ProgramFiles.IniFile;
    const QStringList brushing = {"No brushing", "Once a day", "Twice a day", "Three times a day", "Others"};
    BrushingCB->clear();
    for (int i = 0; i < brushing.size(); ++i)
        BrushingCB->addItem(ini->ReadString("Excursus", QString("BrushFreq%1").arg(i), brushing[i]));
    const QStringList next = {"by KVR next year", "by local dentist", "in Duze Dura"};
    NextCheckupCB->clear();
    for (int i = 0; i < next.size(); ++i)
        NextCheckupCB->addItem(ini->ReadString("Next", QString("Next%1").arg(i), next[i]));
}

// The photo's name goes with it: karte sheet A prints the photo PhotoLabel names.
void TMedicalRecordForm::BlankPhoto()
{
    // The blank photo takes the button-face colour, and the label is emptied with it.
    PhotoImage->Fill(widgets::clBtnFace);
    PhotoLabel->SetCaption("");
}

void TMedicalRecordForm::SetKarteNoEditable(bool editable)
{
    // When not editable the number field is read-only and coloured like the other read-only
    // fields.
    MediRecNoEdit->setReadOnly(!editable);
    MediRecNoEdit->SetColor(editable ? widgets::clWindow : widgets::clBtnFace);
    // Karte numbers are plain letters and digits; Qt turns the input method back on with
    // every change of the read-only flag.
    MediRecNoEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TMedicalRecordForm::EnableHeaderControls(bool enabled)
{
    QWidget* const controls[] = {
        MediRecNoLabel, MediRecNoEdit, MediRecDateLabel, MediRecDateEdit, MediRecDateBitBtn,
        RetrievePatientButton, PatientNoLabel, PatientNoEdit, NameLabel, NameEdit, KanaLabel, KanaEdit,
        BirthDateLabel, BirthDateEdit, SexLabel, SexEdit,
        // Infection.
        AidsCheckBox, TuberculosisCheckBox, BloodInfectionCheckBox, HepatitisBCheckBox, HepatitisCCheckBox,
        AirialInfectionCheckBox, OtherInfectionCheckBox, TuberculosisEdit, BloodInfectionEdit,
        AirialInfectionEdit, OtherInfectionEdit,
        // Q1 and Q2.
        NoneCheckBox, AnemiaCheckBox, SwollingCheckBox, BleedingCheckBox, FeverCheckBox, NoExtCheckBox,
        NoAllergyCheckBox, AfterInjectionCheckBox, AfterDosingCheckBox, AllergyOthersCheckBox,
        AllergyCommentEdit,
        // Q3, Q4 and the next treatment.
        Q3RadioGroup, BrushingCB, BrushingEdit, NextCheckupLabel, NextCheckupCB};
    // The count is checked at compile time, so adding or removing a control here also requires
    // changing the number.
    static_assert(std::size(controls) == 43);
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void TMedicalRecordForm::SetEnabled(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void TMedicalRecordForm::NewButtonClick()
{
    // New-karte mode is taken from the edition on each New, and steers focus and pointer towards
    // Add in the date handlers.
    bNewKarteMode = Edition().KarteConveniences();
    TIniFile* ini = ProgramFiles.IniFile;
    // The three parts of the number come from the form's ini section, defaulting to "XX", 1 and 1.
    asKarteNoPrefix = ini->ReadString(asIniSection, "Number1", "XX");
    iKarteNoMiddle = ini->ReadInteger(asIniSection, "Number2", 1);
    iKarteNoLast = ini->ReadInteger(asIniSection, "Number3", 1);

    // The counters are written back only after a store.
    const TKarteNoProposal proposal = ProposeKarteNo(asKarteNoPrefix, iKarteNoMiddle, iKarteNoLast,
                                                     [](const QString& no) { return ExistKarteNo(no); });
    MediRecNoEdit->SetText(proposal.number);
    // When no free number is found, the last candidate is shown in the error and the field is
    // emptied for the operator to type one.
    if (!proposal.found) {
        widgets::ShowError("次に空いているカルテ番号を自動的に見つけることができませんでした。 \n" +
                           proposal.number);
        MediRecNoEdit->SetText("");
    }

    MediRecDateEdit->SetText("");
    // A new karte has no code until it is added, and no examinee until one is chosen.
    iKarteCode = 0;
    iPatientCode = -1;
    // The checkup school code is cleared too; RetrievePatientButtonClick sets it from the chosen
    // examinee.
    iCheckupSchoolCode = 0;
    EnableHeaderControls(true);
    for (widgets::Edit* edit : {PatientNoEdit, NameEdit, KanaEdit, BirthDateEdit, SexEdit})
        edit->SetText("");
    FamilyNameLabel->SetCaption("");
    PersonalNameLabel->SetCaption("");
    BlankPhoto();
    ClearExcursus();

    EmptyRows();
    for (widgets::Label* count : {NoteLabel, CheckupLabel, DietInqLabel, TreatmentLabel})
        count->SetCaption("0");

    // Only a new karte lets the operator edit its number.
    SetKarteNoEditable(true);
    AddButton->setEnabled(true);
    SetEnabled({PrintCardButton, PrintButton, ReplaceButton, DeleteButton}, false);
    // Reset after the fields were emptied above, whose change handlers may have set it.
    bHeaderChanged = false;
    SetFocusAndPointer(MediRecDateBitBtn);
}

void TMedicalRecordForm::SetFocusAndPointer(QWidget* control)
{
    control->setFocus();
    // The pointer follows the focus only in the edition with karte conveniences.
    if (Edition().KarteConveniences())
        widgets::MovePointerTo(control);
}

void TMedicalRecordForm::MediRecNoEditKeyPress(QChar& key)
{
    // The comma separates the fields of the files the program writes.
    if (key == ',')
        key = QChar(0);
}

void TMedicalRecordForm::MediRecDateBitBtnClick()
{
    QString preset;
    if (Edition().KarteConveniences()) {
        // The calendar starts from the field's date, then from the last date picked in new-karte
        // mode, and from today when both are empty; other editions give no preset.
        preset = MediRecDateEdit->Text();
        if (preset.isEmpty())
            preset = asLastRecordDate;
        if (preset.isEmpty())
            MonthCalendarForm->MonthCalendar1->SetDate(Now());
    }
    if (const auto date = PickDate({*this, *MediRecDateEdit, 0.5, 0.25}, preset))
        MediRecDateEdit->SetText(Edition().DateFieldText(*date));
    // In new-karte mode the calendar's date is remembered for the next karte, and focus and
    // pointer go to Add.
    if (bNewKarteMode) {
        AddButton->setFocus();
        asLastRecordDate = DateToStr(MonthCalendarForm->MonthCalendar1->Date());
        widgets::MovePointerTo(AddButton);
    }
}

void TMedicalRecordForm::MediRecDateEditContextPopup(const QPoint&, bool& handled)
{
    handled = true;
    MediRecDateBitBtnClick();
}

void TMedicalRecordForm::MediRecDateEditExit()
{
    // Leaving the date field in new-karte mode jumps to Add.
    if (bNewKarteMode)
        SetFocusAndPointer(AddButton);
}

void TMedicalRecordForm::RetrievePatientButtonClick()
{
    const std::optional<stPatientRec> chosen = PatientForm->SelectPatient();
    // Choosing no examinee leaves the karte as it was.
    if (!chosen)
        return;
    // A white photo area replaces the button-face blank before the examinee and photo are shown.
    PhotoImage->Fill(widgets::clWhite);
    // The examinee window made the program's folder current: the photo is read from there.
    ShowPatient(*chosen);
    iCheckupSchoolCode = chosen->iSchoolCode;
    // Set explicitly, since choosing an examinee changes the header even when no change handler
    // fires.
    bHeaderChanged = true;
}

void TMedicalRecordForm::HeaderChange()
{
    bHeaderChanged = true;
}

void TMedicalRecordForm::ReadFormHeight()
{
    // The ini height, or the current height when none is stored, is passed through KeptLength with
    // the designed height before it is applied.
    iFormHeight = ProgramFiles.IniFile->ReadInteger(asIniSection, "FormHeight", Height());
    SetHeight(KeptLength(iFormHeight, DesignedSize().height()));
}

void TMedicalRecordForm::CloseButtonClick()
{
    // Closing asks first only when the header changed; a No keeps the window open.
    if (bHeaderChanged && !widgets::AskQuestion(CloseQuestion))
        return;
    Close();
}

void TMedicalRecordForm::FormClose()
{
    // Only the height is kept; the width is the design's.
    if (const int height = SizeToKeep().height(); height != iFormHeight && Writable(height))
        ProgramFiles.IniFile->WriteInteger(asIniSection, "FormHeight", height);
}
