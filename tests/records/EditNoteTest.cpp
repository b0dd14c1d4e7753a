// The note dialog: its design, the member list and the fields for each mode, the date
// through the picker, the input check, and the add and replace stores with what they
// write back into the karte editor.
#include "core/MonthCalendarUnit.h"
#include "records/EditNoteUnit.h"
#include "tests/records/KarteRowsFixture.h"
#include "tests/support/CalendarClicks.h"
#include "tests/support/RefusalNotes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QWindow>

using namespace widgets;

// Test fixture whose helpers open the note dialog from the karte editor's New and Edit buttons and
// fill it the way an operator would.
class EditNote : public KarteRows
{
protected:
    // Dereferences EditNoteForm, so every helper that calls it needs that form to exist already.
    TEditNoteForm& Dialog() { return *EditNoteForm; }
    // Reads the writer combo's items in their listed order, so a test can compare the whole member
    // list the dialog loaded.
    QStringList Members()
    {
        QStringList items;
        for (int i = 0; i < Dialog().WrittenByCB->count(); ++i)
            items << Dialog().WrittenByCB->itemText(i);
        return items;
    }
    // New in the karte editor, with `body` run in the dialog.
    void NewNote(const std::function<void()>& body)
    {
        // The handler is registered before the click that opens the dialog, so that `body` is
        // waiting when the modal showing starts.
        Script().OnModal(Dialog(), body);
        Click(Form().NoteNewButton);
    }
    void EditNoteRow(int row, const std::function<void()>& body)
    {
        // Edit opens the dialog on the selected grid row. Row 1 is the first note under the header
        // row, so with notes first, second and third stored, row 2 is "second".
        SelectRow(Form().NoteStringGrid, row);
        Script().OnModal(Dialog(), body);
        Click(Form().NoteEditButton);
    }
    // A whole note typed in as the operator does.
    void Fill(const QString& digits, const QString& text, int member)
    {
        // Queues the digits the picker will take before the date button opens it. The field then
        // shows them as yyyy/mm/dd, e.g. 20150501 becomes 2015/05/01.
        NextPickedDate(digits);
        Click(Dialog().DateBitBtn);
        Type(Dialog().DescriptionEdit, text);
        // `member` is an index into the writer combo, 0 being the first member listed.
        Choose(Dialog().WrittenByCB, member);
    }
};

TEST_F(EditNote, ShowsItsDesign)
{
    TEditNoteForm& d = Dialog();
    EXPECT_EQ(d.windowTitle(), "備考編集");
    EXPECT_EQ(d.size(), QSize(492, 109));
    EXPECT_EQ(d.Position, Position::OwnerCenter);
    EXPECT_EQ(d.Label1->Caption(), "記録日(&Date):");
    EXPECT_EQ(d.Label1->FocusControl(), d.DateBitBtn);
    EXPECT_EQ(d.Label2->Caption(), "内容(De&scription):");
    EXPECT_EQ(d.Label2->FocusControl(), d.DescriptionEdit);
    EXPECT_EQ(d.Label3->Caption(), "記録者(&Written by):");
    EXPECT_EQ(d.Label3->FocusControl(), d.WrittenByCB);
    EXPECT_TRUE(d.DateEdit->isReadOnly());
    EXPECT_FALSE(d.DateEdit->TabStop());
    // A little wider than first drawn, so that the whole date shows in this font.
    EXPECT_EQ(d.DateEdit->width(), 78);
    EXPECT_EQ(d.DateBitBtn->size(), QSize(24, 24));
    EXPECT_EQ(d.DescriptionEdit->width(), 241);
    EXPECT_EQ(d.DescriptionEdit->MaxLength(), 0);
    EXPECT_FALSE(d.WrittenByCB->isEditable());
    EXPECT_EQ(d.OkButton->Caption(), "更新");
    EXPECT_EQ(d.DefaultButton(), d.OkButton);
    EXPECT_EQ(d.CancelButton->Caption(), "キャンセル");
    EXPECT_TRUE(d.CancelButton->Cancel());
    // Every direct child widget must lie inside the dialog's rectangle. A failure names the child
    // that sticks out.
    for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
}

TEST_F(EditNote, TheDateFieldShowsAWholeDate)
{
    QLineEdit* edit = Dialog().DateEdit;
    // Each sample date, drawn in the field's own font, must be no wider than the room TextRoom
    // reports for the edit.
    for (const QString date : {"2026/12/10", "2000/08/28", "1999/11/11"})
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(date), TextRoom(edit)) << date.toStdString();
}

TEST_F(EditNote, AnEmptyAddNamesEveryMissingFieldAndStaysOpen)
{
    StoreKarte();
    ShowKarte([&] {
        NewNote([&] {
            // The check lists each missing field on its own line, in date, description, writer
            // order, all in one error box.
            Script().Expect(BoxKind::Error, "[記録日] が指定されていません。\n[内容] が指定されていません。\n"
                                            "[記録者]が指定されていません。");
            Click(Dialog().OkButton);
            // A refused OK leaves ModalResult at mrNone, so the dialog stays open.
            EXPECT_EQ(Dialog().ModalResult(), mrNone);
            // One field at a time.
            Type(Dialog().DescriptionEdit, "text");
            Script().Expect(BoxKind::Error,
                            "[記録日] が指定されていません。\n[記録者]が指定されていません。");
            Click(Dialog().OkButton);
            Choose(Dialog().WrittenByCB, 1);
            Script().Expect(BoxKind::Error, "[記録日] が指定されていません。");
            // Return on the OK button runs the same check; only the date is still missing by now.
            QTest::keyClick(Dialog().OkButton, Qt::Key_Return);
            EXPECT_EQ(Dialog().ModalResult(), mrNone);
            Click(Dialog().CancelButton);
        });
        // After Cancel, the karte keeps its note count of 0 and its label is unchanged.
        EXPECT_EQ(Form().nNoteRecords, 0);
        EXPECT_EQ(Form().NoteLabel->Caption(), "0");
    });
    // The first sound played with the error box is the exclamation.
    EXPECT_EQ(Script().Sounds().front(), Sound::Exclamation);
    EXPECT_EQ(StoredNotes(), QStringList());
}

TEST_F(EditNote, AddingFillsRowOneFirstThenAddsRowsAndEnablesEditAndDelete)
{
    StoreKarte();
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        EXPECT_FALSE(f.NoteEditButton->isEnabled());
        NewNote([&] {
            EXPECT_EQ(Dialog().windowTitle(), "備考編集 - 追加");
            EXPECT_EQ(Dialog().OkButton->Caption(), "追加(&A)");
            EXPECT_EQ(Members(), QStringList({"山田, 太郎", "佐藤, 花子"}));
            // On an add, no writer is preselected (ItemIndex -1).
            EXPECT_EQ(Dialog().WrittenByCB->ItemIndex(), -1);
            Fill("20150501", "first visit", 1);
            EXPECT_EQ(Dialog().DateEdit->Text(), "2015/05/01");
            Click(Dialog().OkButton);
        });
        // RowCount 2 is the header plus one note. The grid's single empty row (shown as "||" in
        // the Cancel test) is filled rather than a row being added.
        EXPECT_EQ(f.NoteStringGrid->RowCount(), 2);
        EXPECT_EQ(GridRows(f.NoteStringGrid), QStringList({"2015/05/01|first visit|佐藤, 花子"}));
        EXPECT_EQ(f.NoteLabel->Caption(), "1");
        EXPECT_TRUE(f.NoteEditButton->isEnabled());
        EXPECT_TRUE(f.NoteDeleteButton->isEnabled());

        NewNote([&] {
            // The fields start empty again.
            EXPECT_EQ(Dialog().DateEdit->Text(), "");
            EXPECT_EQ(Dialog().DescriptionEdit->Text(), "");
            EXPECT_EQ(Dialog().WrittenByCB->Text(), "");
            Fill("20150502", "second visit", 0);
            Click(Dialog().OkButton);
        });
        EXPECT_EQ(GridRows(f.NoteStringGrid),
                  QStringList({"2015/05/01|first visit|佐藤, 花子", "2015/05/02|second visit|山田, 太郎"}));
        EXPECT_EQ(f.NoteLabel->Caption(), "2");
        EXPECT_EQ(f.nNoteRecords, 2);
        // Each row keeps its writer's combo index: 1 for 佐藤 and 0 for 山田, matching staff numbers
        // 102 and 101 in the stored rows.
        EXPECT_EQ(f.tnNoteStaffIndex[0], 1);
        EXPECT_EQ(f.tnNoteStaffIndex[1], 0);
        // The record keeps the writer's staff number, not the name, together with the karte's
        // number.
        EXPECT_EQ(f.tstNoteRec[1].asStaffNo, "101");
        EXPECT_EQ(f.tstNoteRec[1].asKarteNo, Karte);
    });
    // Stored rows read back as date|text|staff number, in the order they were added.
    EXPECT_EQ(StoredNotes(), QStringList({"2015/05/01|first visit|102", "2015/05/02|second visit|101"}));
}

TEST_F(EditNote, ReplacingShowsTheCurrentRowAndStoresTheChangeInPlace)
{
    StoreKarte();
    StoreNote("2015/04/01", "first", "101");
    StoreNote("2015/04/02", "second", "102");
    StoreNote("2015/04/03", "third", "101");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // Row 2 is the second stored note, so the dialog opens in replace mode with that note's
        // three fields.
        EditNoteRow(2, [&] {
            EXPECT_EQ(Dialog().windowTitle(), "備考編集 - 変更");
            EXPECT_EQ(Dialog().OkButton->Caption(), "置換(&R)");
            EXPECT_EQ(Dialog().DateEdit->Text(), "2015/04/02");
            EXPECT_EQ(Dialog().DescriptionEdit->Text(), "second");
            EXPECT_EQ(Dialog().WrittenByCB->Text(), "佐藤, 花子");
            // The picker starts from the note's date.
            Script().OnModal(*MonthCalendarForm, [] {
                EXPECT_EQ(MonthCalendarForm->SpecifiedDateMaskEdit->Text(), "2015/04/02");
                QTest::keyClicks(MonthCalendarForm->SpecifiedDateMaskEdit, "20150412");
                QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Return);
            });
            Click(Dialog().DateBitBtn);
            // Type adds to the text already there, giving "second note".
            Type(Dialog().DescriptionEdit, " note");
            Choose(Dialog().WrittenByCB, 0);
            Click(Dialog().OkButton);
        });
        // The replaced note stays in the second row. The first and third rows read 山田 because
        // staff 101 wrote both of them.
        EXPECT_EQ(GridRows(f.NoteStringGrid),
                  QStringList({"2015/04/01|first|山田, 太郎", "2015/04/12|second note|山田, 太郎",
                               "2015/04/03|third|山田, 太郎"}));
        EXPECT_EQ(f.NoteLabel->Caption(), "3");
        // Choosing member 0 moves row 1's writer index from 1 to 0.
        EXPECT_EQ(f.tnNoteStaffIndex[1], 0);
    });
    EXPECT_EQ(StoredNotes(),
              QStringList({"2015/04/01|first|101", "2015/04/12|second note|101", "2015/04/03|third|101"}));
}

TEST_F(EditNote, AfterADeleteEditOpensOnTheNoteThatFollowed)
{
    StoreKarte();
    StoreNote("2015/04/01", "first", "101");
    StoreNote("2015/04/02", "second", "102");
    StoreNote("2015/04/03", "third", "101");
    ShowKarte([&] {
        SelectRow(Form().NoteStringGrid, 2);
        // The delete asks a question first, answered Yes here. The dialog handler is registered
        // afterwards, for the Edit click.
        Script().Expect(BoxKind::Question, mrYes);
        Click(Form().NoteDeleteButton);
        Script().OnModal(Dialog(), [&] {
            // After deleting row 2, the selection lands on the note that followed it, so Edit
            // opens on "third".
            EXPECT_EQ(Dialog().DescriptionEdit->Text(), "third");
            EXPECT_EQ(Dialog().WrittenByCB->Text(), "山田, 太郎");
            Click(Dialog().CancelButton);
        });
        Click(Form().NoteEditButton);
    });
}

TEST_F(EditNote, TheDatePickerOpensAtTheDateFieldAlsoOnARightClick)
{
    StoreKarte();
    ShowKarte([&] {
        NewNote([&] {
            QPoint placed;
            int pickerHeight = 0;
            Script().OnModal(*MonthCalendarForm, [&] {
                placed = QPoint(MonthCalendarForm->Left(), MonthCalendarForm->Top());
                // The framed height is taken while the picker is up, since the expected top
                // depends on it.
                pickerHeight = MonthCalendarForm->windowHandle()->frameGeometry().height(); // with its frame
                QTest::keyClicks(MonthCalendarForm->SpecifiedDateMaskEdit, "20150601");
                QTest::keyClick(MonthCalendarForm->SpecifiedDateMaskEdit, Qt::Key_Return);
            });
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                         Dialog().DateEdit->mapToGlobal(QPoint(5, 5)));
            // A right-click on the read-only date field opens the picker just as the date button
            // does.
            QApplication::sendEvent(Dialog().DateEdit, &rightClick);
            // The picker's left edge is the field's x within the dialog, and its top sits a
            // quarter of its framed height above the field. For example, a framed height of 200
            // places it 50 above the field's y.
            EXPECT_EQ(placed, QPoint(Dialog().Left() + Dialog().DateEdit->x(),
                                     Dialog().Top() + Dialog().DateEdit->y() - pickerHeight / 4));
            EXPECT_EQ(Dialog().DateEdit->Text(), "2015/06/01");
            // Esc in the picker leaves the date as it was.
            NextPickedDate("");
            Click(Dialog().DateBitBtn);
            EXPECT_EQ(Dialog().DateEdit->Text(), "2015/06/01");
            Click(Dialog().CancelButton);
        });
    });
    // Two showings: one from the right-click and one from the date button.
    EXPECT_EQ(Script().Showings().count("MonthCalendarForm"), 2);
}

TEST_F(EditNote, TheLabelsAcceleratorsFocusTheirFieldsAndTheButtonsArePressed)
{
    StoreKarte();
    ShowKarte([&] {
        NewNote([&] {
            const auto pressAlt = [](char key) {
                QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            };
            TEditNoteForm& d = Dialog();
            const std::pair<char, QWidget*> labels[] = {
                {'s', d.DescriptionEdit}, {'w', d.WrittenByCB}, {'d', d.DateBitBtn}};
            // Alt+S, Alt+W and Alt+D move focus to description, writer and date button in turn,
            // using the accelerators in the labels' captions.
            for (const auto& [key, field] : labels) {
                pressAlt(key);
                EXPECT_EQ(QApplication::focusWidget(), field) << key;
            }
            Type(d.DescriptionEdit, "text");
            Script().Expect(BoxKind::Error,
                            "[記録日] が指定されていません。\n[記録者]が指定されていません。");
            // Alt+A presses OK, whose add-mode caption carries &A, so the check runs with the date
            // and writer missing.
            pressAlt('a'); // 追加(&A)
            // The refused press keeps the typed text.
            EXPECT_EQ(d.DescriptionEdit->Text(), "text");
            Click(d.CancelButton);
        });
    });
    // The date button was focused, never pressed.
    EXPECT_EQ(Script().Showings().count("MonthCalendarForm"), 0);
}

// The operator types where the focus is: the picker has it at every showing from the
// dialog, also after a showing that ended in the calendar's year box, and in a dialog
// opened again.
TEST_F(EditNote, ThePickerTakesTheKeyboardAtEveryShowing)
{
    StoreKarte();
    // QTest sends key events with no widget to the focused widget. The keys therefore land
    // wherever focus really is, which is what this test checks.
    const auto keyboard = [](const QString& text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); };
    const auto keyboardEnter = [] { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); };
    ShowKarte([&] {
        // Two rounds, each in a newly opened dialog, so the second opening is checked as well as
        // the first.
        for (const QString typed : {"20150602", "20160703"}) {
            NewNote([&] {
                Script().OnModal(*MonthCalendarForm, [&] {
                    EXPECT_EQ(QApplication::activeWindow(), MonthCalendarForm);
                    EXPECT_EQ(QApplication::focusWidget(), MonthCalendarForm->SpecifiedDateMaskEdit);
                    // The year is typed in the calendar's year box, and Enter is given from there,
                    // not from the date edit.
                    TypeYear(MonthCalendarForm->MonthCalendar1, "2013");
                    keyboardEnter();
                });
                Click(Dialog().DateBitBtn);
                // The picked date carries the typed year even though Enter was pressed outside the
                // date edit.
                EXPECT_TRUE(Dialog().DateEdit->Text().startsWith("2013/"));
                // Opened from the keyboard: Alt+D focuses the date button, Enter presses it. The
                // picker is up before the Enter that opened it is let go.
                Script().OnModal(*MonthCalendarForm, [&] {
                    EXPECT_EQ(QApplication::activeWindow(), MonthCalendarForm);
                    // The release of the Enter that opened the picker reaches it while it is up,
                    // before the typed digits.
                    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Return);
                    keyboard(typed);
                    keyboardEnter();
                });
                QTest::keyClick(QApplication::focusWidget(), 'd', Qt::AltModifier);
                // Only the press is sent here; its release is sent inside the picker's handler
                // above.
                QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Return);
                EXPECT_EQ(Dialog().DateEdit->Text(),
                          typed.left(4) + "/" + typed.mid(4, 2) + "/" + typed.mid(6));
                Click(Dialog().CancelButton);
            });
        }
    });
    // Four showings: two per dialog across the two rounds.
    EXPECT_EQ(Script().Showings().count("MonthCalendarForm"), 4);
}

TEST_F(EditNote, CancelAfterChoosingADateStoresNothing)
{
    StoreKarte();
    ShowKarte([&] {
        NewNote([&] {
            Fill("20150501", "never stored", 0);
            // Esc in the description field closes the dialog as Cancel, even though a date was
            // already chosen.
            QTest::keyClick(Dialog().DescriptionEdit, Qt::Key_Escape);
        });
        // The grid keeps its single empty row, and Edit stays disabled.
        EXPECT_EQ(GridRows(Form().NoteStringGrid), QStringList({"||"}));
        EXPECT_EQ(Form().nNoteRecords, 0);
        EXPECT_FALSE(Form().NoteEditButton->isEnabled());
    });
    EXPECT_EQ(StoredNotes(), QStringList());
}

TEST_F(EditNote, AStoreTheDataStoreRefusesIsReportedWithTheRowAndTheDialogStaysOpen)
{
    StoreKarte();
    StoreNote("2015/04/01", "first", "101");
    ShowKarte([&] {
        TMedicalRecordForm& f = Form();
        // The karte was deleted elsewhere meanwhile: its number is no live karte's.
        program.Database().Exec("UPDATE KarteTable SET DeleteFlag = 1;");
        NewNote([&] {
            Fill("20150501", "late note", 0);
            // The refusal box gives the data store's code in parentheses. A second line, indented
            // two spaces, holds date, text and writer name, followed by StaleNote.
            Script().Expect(BoxKind::Error,
                            "備考テーブルに追加できませんでした。(-3)\n  2015/05/01,late note,山田, 太郎" +
                                StaleNote);
            Click(Dialog().OkButton);
            // The refused add keeps the dialog open with the typed text.
            EXPECT_EQ(Dialog().ModalResult(), mrNone);
            EXPECT_EQ(Dialog().DescriptionEdit->Text(), "late note");
            Click(Dialog().CancelButton);
        });
        // Nothing is added to the editor's count, grid or label.
        EXPECT_EQ(f.nNoteRecords, 1);
        EXPECT_EQ(f.NoteStringGrid->RowCount(), 2);
        EXPECT_EQ(f.NoteLabel->Caption(), "1");

        EditNoteRow(1, [&] {
            Type(Dialog().DescriptionEdit, " changed");
            // A replace refused the same way gives the same code, with the changed text in the row
            // line.
            Script().Expect(
                BoxKind::Error,
                "備考テーブルを書き換えられませんでした。(-3)\n  2015/04/01,first changed,山田, 太郎" +
                    StaleNote);
            Click(Dialog().OkButton);
            EXPECT_EQ(Dialog().ModalResult(), mrNone);
            Click(Dialog().CancelButton);
        });
        // The grid still shows the note as it was before the refused replace.
        EXPECT_EQ(GridRows(f.NoteStringGrid), QStringList({"2015/04/01|first|山田, 太郎"}));
    });
    program.Database().Exec("UPDATE KarteTable SET DeleteFlag = 0;");
    EXPECT_EQ(StoredNotes(), QStringList({"2015/04/01|first|101"}));
}

// What another program does to a shown note before its edit is stored, and the code the
// refusal gives.
struct RacedEdit
{
    // SQL run in order after the dialog is open and its text changed, before OK is pressed.
    QStringList meanwhile;
    // The code expected in parentheses in the refusal box.
    const char* code;
};

TEST_F(EditNote, AnEditOfANoteAnotherProgramDeletedOrTookOffItsKarteIsRefusedAndNotStored)
{
    const RacedEdit races[] = {
        {{"DELETE FROM NoteTable;"}, "-2"},
        // The karte deleted and its number given at once to a new karte.
        {{"UPDATE KarteTable SET DeleteFlag = 1;",
          "INSERT INTO KarteTable (KarteNo, RDate, Next, PatientCode, DeleteFlag) "
          "VALUES ('AB-0001-0001', '2016-01-01', 0, -1, 0);",
          "INSERT INTO PSTable (KarteCode) VALUES (last_insert_rowid());"},
         "-3"},
    };
    for (const RacedEdit& race : races) {
        SCOPED_TRACE(race.meanwhile.join(' ').toStdString());
        // The three tables are emptied at the start of each race, so both races start from one
        // karte holding one note.
        for (const char* table : {"NoteTable", "PSTable", "KarteTable"})
            program.Database().Exec(QString("DELETE FROM %1;").arg(table));
        StoreKarte();
        StoreNote("2015/04/01", "first", "101");
        ShowKarte([&] {
            TMedicalRecordForm& f = Form();
            EditNoteRow(1, [&] {
                Type(Dialog().DescriptionEdit, " changed");
                // The other program's statements run between the edit and OK.
                for (const QString& sql : race.meanwhile)
                    program.Database().Exec(sql);
                Script().Expect(BoxKind::Error, QString("備考テーブルを書き換えられませんでした。(%1)\n"
                                                        "  2015/04/01,first changed,山田, 太郎")
                                                        .arg(race.code) +
                                                    StaleNote);
                Click(Dialog().OkButton);
                EXPECT_EQ(Dialog().ModalResult(), mrNone);
                Click(Dialog().CancelButton);
            });
            EXPECT_EQ(GridRows(f.NoteStringGrid), QStringList({"2015/04/01|first|山田, 太郎"}));
        });
        // Nothing is written, and the new karte of the number holds no note.
        EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM NoteTable WHERE Description <> 'first'"),
                  "0");
        // In the first race NoteTable is empty. In the second, the only live karte is the new one,
        // which must hold no note.
        EXPECT_EQ(program.Database().Scalar("SELECT COUNT(*) FROM NoteTable WHERE KarteCode IN "
                                            "(SELECT Code FROM KarteTable WHERE DeleteFlag = 0)"),
                  "0");
    }
}

TEST_F(EditNote, ANoteWhoseWriterLeftOpensWithNoMemberUntilOneIsChosen)
{
    StoreKarte();
    StoreNote("2015/04/01", "by a member who left", "102");
    // Flags member 102 deleted, so it drops out of the dialog's member list.
    program.Database().Exec("UPDATE Staff2Table SET DeleteFlag = 1 WHERE StaffNo = 102;");
    ShowKarte([&] {
        EditNoteRow(1, [&] {
            EXPECT_EQ(Members(), QStringList({"山田, 太郎"}));
            // The note's writer is not in the list, so no item is chosen and the text is empty.
            EXPECT_EQ(Dialog().WrittenByCB->ItemIndex(), -1);
            EXPECT_EQ(Dialog().WrittenByCB->Text(), "");
            // Only the writer is reported missing; the date and text came from the note.
            Script().Expect(BoxKind::Error, "[記録者]が指定されていません。");
            Click(Dialog().OkButton);
            Choose(Dialog().WrittenByCB, 0);
            Click(Dialog().OkButton);
        });
        EXPECT_EQ(GridRows(Form().NoteStringGrid),
                  QStringList({"2015/04/01|by a member who left|山田, 太郎"}));
    });
    // The note is stored with the newly chosen writer's staff number, 101.
    EXPECT_EQ(StoredNotes(), QStringList({"2015/04/01|by a member who left|101"}));
}

TEST_F(EditNote, TheWriterStaysChosenWhenTheMemberListChangesWhileTheKarteIsOpen)
{
    StoreKarte();
    StoreNote("2015/04/01", "checked", "102");
    ShowKarte([&] {
        // Another program on the database removes the member listed before the writer.
        program.Database().Exec("UPDATE Staff2Table SET DeleteFlag = 1 WHERE StaffNo = 101;");
        EditNoteRow(1, [&] {
            EXPECT_EQ(Members(), QStringList({"佐藤, 花子"}));
            // The writer still shows as 佐藤 although its position fell from 1 to 0, so the choice
            // does not rest on the index held since the karte opened.
            EXPECT_EQ(Dialog().WrittenByCB->Text(), "佐藤, 花子");
            Type(Dialog().DescriptionEdit, " again");
            Click(Dialog().OkButton);
        });
        EXPECT_EQ(GridRows(Form().NoteStringGrid), QStringList({"2015/04/01|checked again|佐藤, 花子"}));
    });
    EXPECT_EQ(StoredNotes(), QStringList({"2015/04/01|checked again|102"}));
}

// A refused member list's box says why the data store refused it, not its code alone; the
// dialog still opens, its list as it was.
TEST_F(EditNote, AMemberListTheDataStoreRefusesSaysWhy)
{
    StoreKarte();
    ShowKarte([&] {
        // The first opening loads the member list while reads still succeed.
        NewNote([&] { Click(Dialog().CancelButton); });
        // While `held` lives, reads from the data store are held off.
        const auto held = program.HoldFromReads();
        ASSERT_TRUE(held->Held());
        // The box gives code -1 and LockedNote for the refused member search.
        Script().Expect(BoxKind::Error, "メンバー・テーブルを検索できません。(-1)" + LockedNote);
        NewNote([&] {
            // The dialog still opens and lists the members from the earlier load.
            EXPECT_EQ(Members(), QStringList({"山田, 太郎", "佐藤, 花子"}));
            Click(Dialog().CancelButton);
        });
    });
}

TEST(EditNoteCheck, OneLinePerMissingFieldInTheirOrder)
{
    const struct
    {
        QString date, text, member, lines;
    } cases[] = {
        {"2015/04/01", "t", "m", ""},
        {"", "t", "m", "[処置日] が指定されていません。"},
        {"2015/04/01", "", "m", "[内容] が指定されていません。"},
        {"2015/04/01", "t", "", "[担当医]が指定されていません。"},
        {"", "", "",
         "[処置日] が指定されていません。\n[内容] が指定されていません。\n[担当医]が指定されていません。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissingDatedRowFields("処置日", c.date, c.text, "担当医", c.member), c.lines);
}
