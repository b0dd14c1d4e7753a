// The controls on the sample form made from its Designer file: the string grid, key
// codes and key-press filters, the masked edit, the combo index rule, bitmaps.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IntText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/KeyCodes.h"
#include "platform/widgets/PopupMenu.h"
#include "tests/platform/widgets/SampleForm.h"
#include "tests/support/ScriptedInteraction.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMimeDatabase>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

using namespace widgets;

// Readable texts in the failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Each test gets its own fixture object, so the sample form and the scripted interaction start
// fresh, and no Log entries or connections carry over from another test.
class Controls : public ::testing::Test
{
protected:
    TSampleForm form;
    ScriptedInteraction script;
    // Runs `action` while the form is shown modally, then ends the showing.
    void WhileShown(const std::function<void()>& action)
    {
        // The action is handed to script.OnModal before ShowModal is called, because the checks
        // must run while the form is showing modally. The Close at the end of the action ends that
        // showing, so the test goes on past ShowModal.
        script.OnModal(form, [&] {
            action();
            form.Close();
        });
        form.ShowModal();
    }
    // Takes the grid's row numbering, where row 0 is the header, and turns it into the model's row
    // by subtracting one: CellCentre(1, 2) gives the centre of model index (1, 1), the second body
    // row.
    QPoint CellCentre(int col, int row)
    {
        return form.PatientSG->visualRect(form.PatientSG->model()->index(row - 1, col)).center();
    }
};

// Cells is indexed column first. Cells[2][3] is column 2, grid row 3, which the model holds at row
// 2. The check on model index (2, 1) reads grid row 3, column 1 the same way.
TEST_F(Controls, GridRowZeroIsTheHeaderAndCellsAreColumnFirst)
{
    WhileShown([&] {
        StringGrid* grid = form.PatientSG;
        EXPECT_EQ(grid->RowCount(), 4);
        EXPECT_EQ(grid->horizontalHeader()->model()->headerData(1, Qt::Horizontal).toString(), "Name");
        // Grid row 0 is no body row: writing it goes to the model's header data, as the next check
        // shows.
        grid->Cells[1][0] = "Personal Name";
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Personal Name");
        EXPECT_EQ(QString(grid->Cells[2][3]), "第一小学校");
        EXPECT_EQ(grid->model()->data(grid->model()->index(2, 1)).toString(), "歯科 太郎3");
        // The row count counts the header: 2 leaves the header and one body row, and the current
        // row falls back to 1.
        grid->setRowCount(2); // shrinking keeps row 0 and row 1
        EXPECT_EQ(QString(grid->Cells[1][0]), "Personal Name");
        EXPECT_EQ(QString(grid->Cells[1][1]), "歯科 太郎1");
        EXPECT_EQ(grid->Row(), 1);
        grid->ColWidths[2] = 77;
        EXPECT_EQ(int(grid->ColWidths[2]), 77);
    });
}

TEST_F(Controls, GridTextsAreCutAtTheColumnEdgeNotShortened)
{
    // The same text in a wide column and in one just wide enough for it (as the grid tells
    // it) must show the same pixels: no ellipsis takes the place of its last characters.
    WhileShown([&] {
        StringGrid* grid = form.PatientSG;
        const QString date = "2024/05/01";
        const QString title = "食事内容(Food type)";
        const int dateWidth = grid->fontMetrics().horizontalAdvance(date);
        // ColWidthToShow gives the text's advance plus 3, so for a date 60 pixels wide the column
        // becomes 63.
        grid->ColWidths[1] = grid->ColWidthToShow(date);
        EXPECT_EQ(grid->ColWidths[1], dateWidth + 3);
        grid->ColWidths[2] = dateWidth + 40;
        grid->Cells[1][1] = date;
        grid->Cells[2][1] = date;
        grid->Cells[1][0] = title;
        grid->Cells[2][0] = title;
        // Moves the current row off row 1, where both compared cells sit, so they differ only in
        // their column width.
        grid->SetRow(3);
        // Lets the width and text changes be laid out and painted before the viewport is grabbed.
        QApplication::processEvents();

        const QImage body = grid->viewport()->grab().toImage();
        const QRect narrow = grid->visualRect(grid->model()->index(0, 1));
        const QRect wide = grid->visualRect(grid->model()->index(0, 2));
        // The region copied from the wide cell must lie inside the grabbed viewport, or the
        // comparison would read past the image's edge.
        ASSERT_LE(wide.left() + narrow.width(), grid->viewport()->width());
        // One pixel narrower than the narrow cell, so the compared region stops short of its right
        // edge.
        const QSize shown(narrow.width() - 1, narrow.height());
        EXPECT_EQ(body.copy(QRect(wide.topLeft(), shown)), body.copy(QRect(narrow.topLeft(), shown)));

        QHeaderView* header = grid->horizontalHeader();
        const QImage titles = header->viewport()->grab().toImage();
        const int height = header->height();
        // A title keeps the header's margin on its right.
        const int room = grid->ColWidths[1] - 1 - header->style()->pixelMetric(QStyle::PM_HeaderMargin);
        const QRect narrowTitle(header->sectionViewportPosition(1), 0, room, height);
        const QRect wideTitle(header->sectionViewportPosition(2), 0, room, height);
        // Equal pixels mean the narrow title was cut at the edge, not shortened with an ellipsis.
        EXPECT_EQ(titles.copy(wideTitle), titles.copy(narrowTitle));
    });
}

TEST_F(Controls, GridClickDoubleClickAndRightPress)
{
    WhileShown([&] {
        StringGrid* grid = form.PatientSG;
        // CellCentre(1, 2) is grid row 2, column 1, so the click must make that cell current and
        // log "click 2".
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(1, 2));
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), 1);
        // The operator's double click: a click, then the double-click press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(1, 3));
        // The double-click press logs "dblclick 3" without a second "click 3", as the Log check
        // after the showing expects.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(1, 3));
        // A right press on row 1 neither moves the current row nor logs anything.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CellCentre(0, 1));
        EXPECT_EQ(grid->Row(), 3);
    });
    // Log is read after WhileShown returns, once the form has closed.
    EXPECT_EQ(form.Log, QStringList({"click 2", "click 3", "dblclick 3"}));
}

TEST_F(Controls, GridWheelAndKeyboardMovesReportAClick)
{
    WhileShown([&] {
        StringGrid* grid = form.PatientSG;
        grid->setFocus();
        const QPoint at = CellCentre(0, 1);
        // An angle delta of -120 is one wheel notch down. It moves the current row one down and
        // logs it as a click on row 2.
        QWheelEvent down(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &down);
        EXPECT_EQ(grid->Row(), 2);
        // The key is logged with its virtual code (40 for Down) before the move's "click 3".
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(grid->Row(), 3);
        // The key is still logged as "key 40", but with no row below there is no click.
        QTest::keyClick(grid, Qt::Key_Down); // at the last row: no move, no click
        QTest::keyClick(grid, Qt::Key_C);    // consumed by the handler
        QTest::keyClick(grid, Qt::Key_5);    // typing does nothing
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->Col(), 0);
    });
    // 67 and 53 are the virtual codes of C and 5; neither key moves the grid.
    EXPECT_EQ(form.Log, QStringList({"click 2", "key 40", "click 3", "key 40", "key 67", "key 53"}));
}

TEST(KeyCodes, VirtualKeysTellTheNumberPadFromTheMainKeys)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int expected;
    } cases[] = {
        {Qt::Key_8, Qt::KeypadModifier, 104},     {Qt::Key_8, Qt::NoModifier, 56},
        {Qt::Key_Plus, Qt::KeypadModifier, 107},  {Qt::Key_Plus, Qt::NoModifier, 187},
        {Qt::Key_Semicolon, Qt::NoModifier, 187}, {Qt::Key_Equal, Qt::NoModifier, 187},
        {Qt::Key_Minus, Qt::NoModifier, 189},     {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Period, Qt::NoModifier, 190},    {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_Slash, Qt::NoModifier, 191},     {Qt::Key_Slash, Qt::KeypadModifier, 111},
        {Qt::Key_C, Qt::ShiftModifier, 67},       {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Left, Qt::NoModifier, 37},       {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Return, Qt::NoModifier, 13},     {Qt::Key_Home, Qt::NoModifier, 36},
    };
    // For each case, builds a key press and checks VirtualKey against the expected code. The pairs
    // show the keypad modifier choosing 104 for 8 against 56 on the main keys, and Plus, Semicolon
    // and Equal all giving 187 without it.
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(VirtualKey(event), c.expected) << c.key;
    }
}

// The comma is dropped when typed but kept when pasted, so the NameEdit's filter runs on key
// presses only.
TEST_F(Controls, KeyPressFilterDiscardsAndMaxLengthLimitsTypingOnly)
{
    WhileShown([&] {
        Edit* edit = form.NameEdit;
        edit->setFocus();
        QTest::keyClicks(edit, "a,b");
        EXPECT_EQ(edit->Text(), "ab");
        QApplication::clipboard()->setText("c,d");
        QTest::keySequence(edit, QKeySequence::Paste); // pasted text is not filtered
        EXPECT_EQ(edit->Text(), "abc,d");
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->Text(), "abc,");

        // Text set by the program keeps all 25 characters. Typing at the end adds nothing, yet
        // Backspace still removes one, so the length limit holds back typing alone.
        edit->SetText(QString(25, 'x')); // the program's text is kept whole
        EXPECT_EQ(edit->Text().size(), 25);
        edit->end(false);
        QTest::keyClicks(edit, "y");
        EXPECT_EQ(edit->Text().size(), 25);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->Text().size(), 24);
    });
}

TEST_F(Controls, ADigitFilterSeesTheControlCharactersOfTheOriginal)
{
    QList<int> seen;
    // The filter records each character it is shown and blanks any that is not a digit or one of
    // the control codes 3, 8, 22 and 24 (Ctrl+C, Backspace, Ctrl+V, Ctrl+X). A blanked key does
    // nothing.
    QObject::connect(form.NameEdit, &Edit::KeyPress, &form, [&](QChar& key) {
        seen << key.unicode();
        if (!key.isDigit() && key != QChar(3) && key != QChar(8) && key != QChar(22) && key != QChar(24))
            key = QChar();
    });
    // Ctrl+V below must paste nothing, whatever an earlier test left on the clipboard.
    QApplication::clipboard()->clear();
    WhileShown([&] {
        Edit* edit = form.NameEdit;
        edit->setFocus();
        // The x is blanked, so "1x2" leaves "12".
        QTest::keyClicks(edit, "1x2");
        EXPECT_EQ(edit->Text(), "12");
        // Backspace reaches the filter as 8 and is let through, leaving "1".
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        // The clipboard was cleared before the showing, so this paste adds nothing and the text
        // stays "1".
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // discarded: no undo
        EXPECT_EQ(edit->Text(), "1");
    });
    // The filter sees Ctrl+Z as 26, a code it blanks, which is why nothing undoes the text back to
    // "12".
    EXPECT_EQ(seen, QList<int>({'1', 'x', '2', 8, 3, 24, 22, 26}));
}

TEST_F(Controls, TheMaskedEditsTextKeepsTheSlashesAndShowsEmptyPlaces)
{
    WhileShown([&] {
        MaskEdit* edit = form.DateMaskEdit;
        // The form starts with this date and with the masked edit focused.
        EXPECT_EQ(edit->Text(), "2006/01/01");
        EXPECT_TRUE(edit->hasFocus());
        // A selection of one character at the start: the next typed digit replaces the first
        // place.
        EXPECT_EQ(edit->SelStart(), 0);
        EXPECT_EQ(edit->SelLength(), 1);
        edit->selectAll();
        // The slashes are mask literals that typing skips, so eight digits fill yyyy/mm/dd. The
        // mask does not check the date, so 29 February 2015 is taken as typed.
        QTest::keyClicks(edit, "20150229");
        EXPECT_EQ(edit->Text(), "2015/02/29");
        edit->selectAll();
        // Backspace over the whole selection empties every place.
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->home(false);
        QTest::keyClicks(edit, "20150");
        // Five digits fill "2015/0". The remaining places show as underscores while the slashes
        // stay.
        EXPECT_EQ(edit->Text(), "2015/0_/__");
    });
}

// Types text that QTest's key names cannot spell (Japanese), as an input method would
// deliver it in one key press.
void TypeText(QWidget* widget, const QString& text)
{
    // A key press with an unknown key but a text is taken as that text typed, which lets a test
    // enter Japanese in one event.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

TEST_F(Controls, AnEditableCombosIndexIsThatOfTheItemItsTextEquals)
{
    WhileShown([&] {
        ComboBox* combo = form.SchoolNameCB;
        // Setting the index also sets the text to that item.
        combo->SetItemIndex(1);
        EXPECT_EQ(combo->Text(), "第二小学校");
        combo->lineEdit()->selectAll();
        // The typed text replaces the selection. "第一" matches no item, so the index goes to -1.
        TypeText(combo->lineEdit(), "第一");
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_EQ(combo->Text(), "第一");
        TypeText(combo->lineEdit(), "小学校");
        // The text now equals item 0 exactly, and the index follows it.
        EXPECT_EQ(combo->ItemIndex(), 0);
        QTest::keyClicks(combo->lineEdit(), "x");
        // An extra character makes the text match nothing again.
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_EQ(combo->Text(), "第一小学校x");
        // Index -1 empties the text, and setting a text that equals an item picks that item's
        // index.
        combo->SetItemIndex(-1);
        EXPECT_EQ(combo->Text(), "");
        combo->SetText("第二小学校");
        EXPECT_EQ(combo->ItemIndex(), 1);

        // The sex combo is a list: -1 empties its shown text and 1 shows its second item.
        ComboBox* list = form.SexComboBox;
        list->SetItemIndex(-1);
        EXPECT_EQ(list->Text(), "");
        list->SetItemIndex(1);
        EXPECT_EQ(list->Text(), "Female");
    });
}

TEST_F(Controls, EnterInAnEditableComboOrTheCalendarClicksTheDefaultButton)
{
    // The form is shown twice: first Return is pressed in the editable combo's line edit, then in
    // the calendar's item view. Each press is to click the form's default button, which the form
    // logs with an entry holding "ok".
    script.OnModal(form, [&] {
        form.SchoolNameCB->lineEdit()->setFocus();
        QTest::keyClick(form.SchoolNameCB->lineEdit(), Qt::Key_Return);
    });
    form.ShowModal();
    script.OnModal(form, [&] {
        QWidget* view = form.MonthCalendar1->findChild<QAbstractItemView*>();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    });
    form.ShowModal();
    // Two entries holding "ok", one per showing.
    EXPECT_EQ(form.Log.filter("ok").size(), 2);
}

TEST_F(Controls, RadioGroupSelectsNoneWithMinusOne)
{
    // The group is checked without showing the form: it starts with no item chosen.
    RadioGroup* group = form.Q3RadioGroup;
    EXPECT_EQ(group->Items(), QStringList({"ある", "ない"}));
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetItemIndex(1);
    EXPECT_EQ(group->ItemIndex(), 1);
    group->SetItemIndex(-1);
    EXPECT_EQ(group->ItemIndex(), -1);
}

// The focused control: a radio button by its caption, any other by its name.
std::string Focused()
{
    // Radio buttons are told by caption. With no focus widget the result is an empty text.
    QWidget* w = QApplication::focusWidget();
    if (auto* radio = qobject_cast<QRadioButton*>(w))
        return radio->text().toStdString();
    return w ? w->objectName().toStdString() : "";
}

// Presses `key` where the focus is, as the keyboard does, and tells where the focus went.
std::string Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // The key goes to the widget that has the focus, as a real key press would, so the tab order
    // and the group's own key handling decide where the focus goes.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    return Focused();
}

TEST_F(Controls, TabEntersARadioGroupOnceWhereTheGroupSits)
{
    WhileShown([&] {
        // The check box before the group, the grid after it.
        form.NoneCheckBox->setFocus(Qt::TabFocusReason);
        // One Tab enters the group at its first button and the next leaves it for the grid, so the
        // group takes one stop in the tab order, not one per button.
        EXPECT_EQ(Press(Qt::Key_Tab), "ある");
        EXPECT_EQ(Press(Qt::Key_Tab), "PatientSG");
        EXPECT_EQ(Press(Qt::Key_Tab, Qt::ShiftModifier), "ある");
        EXPECT_EQ(Press(Qt::Key_Tab, Qt::ShiftModifier), "NoneCheckBox");

        // Items set again make new buttons; they take the same place.
        form.Q3RadioGroup->setItems({"はい", "いいえ", "わからない"});
        EXPECT_EQ(Press(Qt::Key_Tab), "はい");
        EXPECT_EQ(Press(Qt::Key_Tab), "PatientSG");
    });
}

TEST_F(Controls, TabEntersARadioGroupAtItsCheckedButtonAndArrowsMoveInside)
{
    RadioGroup* group = form.Q3RadioGroup;
    group->setItems({"はい", "いいえ", "わからない"});
    WhileShown([&] {
        // No choice yet: the group is entered at its first button, whichever had the focus.
        form.NoneCheckBox->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Press(Qt::Key_Tab), "はい");
        // Down moves the focus inside the group without making a choice, and Tab then leaves it.
        EXPECT_EQ(Press(Qt::Key_Down), "いいえ");
        EXPECT_EQ(Press(Qt::Key_Tab), "PatientSG");
        // Going back with Shift+Tab enters the group at its first button again, since still
        // nothing is chosen.
        EXPECT_EQ(Press(Qt::Key_Tab, Qt::ShiftModifier), "はい");

        // Once a choice is made the arrows move it, and the group is entered at it.
        EXPECT_EQ(Press(Qt::Key_Space), "はい");
        EXPECT_EQ(group->ItemIndex(), 0);
        // Once a choice is made, Down moves the choice along with the focus.
        EXPECT_EQ(Press(Qt::Key_Down), "いいえ");
        EXPECT_EQ(group->ItemIndex(), 1);
        EXPECT_EQ(Press(Qt::Key_Tab), "PatientSG");
        // The group is now entered at its chosen button.
        EXPECT_EQ(Press(Qt::Key_Tab, Qt::ShiftModifier), "いいえ");

        // So is a choice the program makes, and none brings the first button back.
        form.PatientSG->setFocus(Qt::TabFocusReason);
        // A choice set by the program decides the entry button the same way, so Shift+Tab from the
        // grid lands on item 2.
        group->SetItemIndex(2);
        EXPECT_EQ(Press(Qt::Key_Tab, Qt::ShiftModifier), "わからない");
        form.NoneCheckBox->setFocus(Qt::TabFocusReason);
        // With the choice cleared, entry goes back to the first button and the index stays -1.
        group->SetItemIndex(-1);
        EXPECT_EQ(Press(Qt::Key_Tab), "はい");
        EXPECT_EQ(Press(Qt::Key_Tab), "PatientSG");
        EXPECT_EQ(group->ItemIndex(), -1);
    });
}

TEST_F(Controls, ListBoxClickIsTheOperatorsOnly)
{
    int clicks = 0;
    // Counts the list box's Click signals, to tell the operator's clicks from the program's
    // choices.
    QObject::connect(form.CheckupDateListBox, &ListBox::Click, &form, [&] { ++clicks; });
    WhileShown([&] {
        ListBox* list = form.CheckupDateListBox;
        // A choice made by the program is no Click.
        list->SetItemIndex(1);
        EXPECT_EQ(clicks, 0);
        // A right click on item 0 neither chooses it nor counts as a Click.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(list->ItemIndex(), 1);
        // A left click chooses item 0 and is the one Click counted.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(list->ItemIndex(), 0);
        EXPECT_EQ(clicks, 1);
    });
}

TEST_F(Controls, ListBoxTakesTheFocusWithoutChoosingAnItem)
{
    WhileShown([&] {
        ListBox* list = form.CheckupDateListBox;
        list->SetItemIndex(-1);
        // Taking the focus by Tab leaves the list with no chosen item. The first Down arrow then
        // chooses item 0.
        list->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(list->ItemIndex(), -1);
        // The first arrow key chooses the first item.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->ItemIndex(), 0);
    });
}

// A 2 x 1 Windows bitmap.
QByteArray TinyBitmap()
{
    // Two pixels, red then blue, so a load can be checked by width 2 and by the blue at (1, 0).
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saved in BMP format into a buffer rather than a file; the test writes the bytes out under
    // its own names.
    image.save(&buffer, "BMP");
    return bytes;
}

TEST_F(Controls, BitmapsLoadAndAnythingElseIsAnInvalidGraphic)
{
    QTemporaryDir dir;
    // The drives variable and the current folder both point at the temporary folder so the bare
    // names below load from it. Both are put back at the end.
    qputenv("KVR_DRIVES", dir.path().toUtf8());
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("a.bmp", TinyBitmap());
    // A file named .bmp whose bytes are not a Windows bitmap. LoadBitmap goes by the content, not
    // the name, and raises EInvalidGraphic.
    write("png.bmp", QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
                                            "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="));
    write("a.txt", "text");

    Image* image = form.PhotoImage;
    image->LoadBitmap("a.bmp");
    EXPECT_EQ(image->PictureWidth(), 2);
    EXPECT_EQ(image->Picture().pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_THROW(image->LoadBitmap("png.bmp"), EInvalidGraphic);
    // LoadPicture raises the same for a text file. A name that is not there raises EInOutError
    // instead.
    EXPECT_THROW(image->LoadPicture("a.txt"), EInvalidGraphic);
    EXPECT_THROW(image->LoadBitmap("missing.bmp"), EInOutError);
    // None of the three failed loads replaced the 2 x 1 picture loaded first.
    EXPECT_EQ(image->PictureWidth(), 2); // a failed load keeps the picture
    image->Fill(clWhite);
    EXPECT_EQ(image->Picture().pixel(0, 0), qRgb(255, 255, 255));
    // The extension in upper case still loads, and the picture is 1 pixel high.
    image->LoadPicture("a.BMP");
    EXPECT_EQ(image->PictureHeight(), 1);

    // The picture dialog leaves the current folder at the chosen file's folder.
    QDir(dir.path()).mkpath("img");
    QFile::copy(dir.filePath("a.bmp"), dir.filePath("img/b.bmp"));
    OpenPictureDialog dialog;
    // The script answers the dialog with this file, so Execute returns true and moves the current
    // folder to img.
    script.ChoosePicture(dir.filePath("img/b.bmp"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(QDir::currentPath(), QDir(dir.filePath("img")).canonicalPath());
    // The bare name loads from the folder the dialog left current.
    image->LoadBitmap("b.bmp");
    QDir::setCurrent(saved);
    qunsetenv("KVR_DRIVES");
}

TEST(PictureDialog, ListsTheFilesWithTheirSizeAndTypeWideEnoughToRead)
{
    QTemporaryDir dir;
    {
        QImage picture(300, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(dir.filePath("a-long-photo-name-of-an-examinee.bmp"), "BMP"));
    }
    // The dialog is made on the temporary folder with two filters; the tree view found in it is
    // the details list.
    const std::unique_ptr<QFileDialog> dialog =
        MakePictureDialog(dir.path(), QString(), {"ビットマップ (*.bmp)", "すべてのファイル (*)"});
    dialog->show();
    auto* view = dialog->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible()); // the detail view
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    // The folder is listed after the dialog is shown, so the test waits up to ten seconds for the
    // single file's row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 1; }, 10000));
    // Each column as wide as its cell needs (text, margins, icon), once the folder is listed.
    const auto fits = [&](int column) {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        // The width the view's delegate asks for the first row's cell in this column, using the
        // view's font.
        const int needed = view->itemDelegate()->sizeHint(option, model->index(0, column, root)).width();
        return view->header()->sectionSize(column) >= needed;
    };
    // The column widths may be set only once the listing arrives, so the test waits for this too.
    const bool allFit = QTest::qWaitFor([&] { return fits(0) && fits(1) && fits(2) && fits(3); }, 10000);
    EXPECT_TRUE(allFit);
    const QFontMetrics metrics(view->font());
    for (int column : {0, 1, 2, 3}) {
        const QString text = model->index(0, column, root).data().toString();
        ASSERT_FALSE(text.isEmpty()) << column;
        EXPECT_TRUE(fits(column)) << text.toStdString();
        // Each column must also be at least as wide as its shown text.
        EXPECT_GE(view->header()->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
    }
    dialog->hide();
}

// Sizes, kinds and dates read as the program's Japanese has them, whatever the host's
// language; the names of the columns are Qt's translation.
TEST(PictureDialog, ItsColumnsReadJapanese)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("taro.bmp");
    {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(file, "BMP"));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("photos"));
    // One filter showing everything, so the folder and the bitmap are both listed, giving two
    // rows.
    const std::unique_ptr<QFileDialog> dialog =
        MakePictureDialog(dir.path(), QString(), {"すべてのファイル (*)"});
    dialog->show();
    auto* view = dialog->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 10000));
    // The expected texts are made with a Japanese locale, so the checks hold on a host in any
    // language.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QFileInfo info(file);
    // Rows are keyed by their name column, so the order the view lists them in does not matter.
    std::map<QString, QStringList> rows;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            rows[model->index(row, 0, root).data().toString()]
                << model->index(row, column, root).data().toString();
    ASSERT_EQ(rows.count("taro.bmp"), 1u);
    ASSERT_EQ(rows.count("photos"), 1u);
    const QStringList& bitmap = rows["taro.bmp"];
    EXPECT_EQ(bitmap[1].toStdString(), japanese.formattedDataSize(info.size()).toStdString()); // "374 バイト"
    // The type column holds the MIME database's comment for the file.
    EXPECT_EQ(bitmap[2].toStdString(), QMimeDatabase().mimeTypeForFile(info).comment().toStdString());
    EXPECT_EQ(bitmap[3].toStdString(),
              japanese.toString(info.lastModified(), QLocale::ShortFormat).toStdString());
    EXPECT_EQ(rows["photos"][2].toStdString(), "フォルダー");
    // None of these English words may appear in either row, case ignored.
    for (const QString& text : bitmap + rows["photos"])
        for (const char* english : {"byte", "image", "Folder", "Dec", "AM", "PM"})
            EXPECT_FALSE(text.contains(english, Qt::CaseInsensitive)) << text.toStdString();
    dialog->hide();
}

// The program's locale is Japanese; its own date and number texts keep their formats.
TEST(ProgramLocale, IsJapaneseAndLeavesTheProgramsOwnTextsAlone)
{
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    // A TDateTime's fraction is the time of day: 0.25 of a day is 6:00. It is shown in the
    // program's own format, not the locale's.
    EXPECT_EQ(DateTimeToStr(TDateTime(46367.25)).toStdString(), "2026/12/11 6:00:00");
    EXPECT_EQ(IntToStr(-12345).toStdString(), "-12345");
}

TEST(Fonts, TheWindowsFontMapsToTheInstalledJapaneseFontAtTheSamePixelSize)
{
    TSampleForm form;
    const QFontInfo info(form.NameEdit->font());
    // Checks the family the font resolves to, not the one asked for.
    EXPECT_EQ(info.family(), "IPAPGothic");
    EXPECT_EQ(form.NameEdit->font().pixelSize(), 12);
    EXPECT_EQ(form.NameEdit->font().stretch(), UiFontStretch); // condensed, as the window inherits it
    // A Windows font name asked for directly resolves to another installed Japanese family.
    QFont fixed("ＭＳ ゴシック");
    EXPECT_EQ(QFontInfo(fixed).family(), "IPAGothic");
}

} // namespace

namespace {

TEST_F(Controls, TheCalendarIsLeftWhenTheFocusGoesToAnotherControl)
{
    int exits = 0, clicks = 0;
    // Exit and Click are counted separately; only the focus leaving the calendar should give an
    // Exit.
    QObject::connect(form.MonthCalendar1, &MonthCalendar::Exit, &form, [&] { ++exits; });
    QObject::connect(form.MonthCalendar1, &MonthCalendar::Click, &form, [&] { ++clicks; });
    WhileShown([&] {
        MonthCalendar* calendar = form.MonthCalendar1;
        // EncodeDate builds the date from year, month and day. A date set by the program counts no
        // Click.
        calendar->SetDate(EncodeDate(2014, 5, 1));
        EXPECT_EQ(clicks, 0); // the program's date is no click
        auto* view = calendar->findChild<QAbstractItemView*>();
        view->setFocus();
        // Right moves one day, from 1 to 2 May, without a Click.
        QTest::keyClick(view, Qt::Key_Right); // keyboard moves are no click either
        EXPECT_EQ(calendar->Date(), EncodeDate(2014, 5, 2));
        EXPECT_EQ(clicks, 0);
        // Moving the focus to another control gives the one Exit.
        form.NameEdit->setFocus();
        EXPECT_EQ(exits, 1);
    });
}

TEST_F(Controls, TheCalendarKeepsItsDayMarkedWhenItsLocaleChangesTheFirstDayOfTheWeek)
{
    // A window gives its calendar the Japanese week (from Sunday) after it is made: the
    // marked day and the keyboard must still start from the chosen date.
    WhileShown([&] {
        MonthCalendar* calendar = form.MonthCalendar1;
        // The date is set under a Monday-first week, then the locale is changed to a Sunday-first
        // one. The marked cell must still be the 10th.
        calendar->setLocale(QLocale(QLocale::German, QLocale::Germany)); // weeks from Monday
        calendar->SetDate(EncodeDate(2026, 12, 10));
        calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan)); // weeks from Sunday
        auto* view = calendar->findChild<QAbstractItemView*>();
        EXPECT_EQ(view->currentIndex().data().toInt(), 10);
        view->setFocus();
        // Right from the 10th gives the 11th, so the keyboard starts from the chosen date.
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(calendar->Date(), EncodeDate(2026, 12, 11));
    });
}

TEST_F(Controls, ARightClickShowsThePopupMenuAndLeavesTheSelection)
{
    PopupMenu menu(&form);
    // The menu item keeps its "&" as written, and the script chooses it by this same text.
    QAction* remove = menu.AddItem("検診削除(&Delete)");
    int removed = -1;
    // The handler reads the list's chosen index when the item is triggered, so it records what the
    // right click left selected.
    QObject::connect(remove, &QAction::triggered, &form,
                     [&] { removed = form.CheckupDateListBox->ItemIndex(); });
    form.CheckupDateListBox->SetPopupMenu(&menu);
    script.ChooseMenuItem("検診削除(&Delete)");
    WhileShown([&] {
        ListBox* list = form.CheckupDateListBox;
        list->SetItemIndex(1);
        const QPoint at = list->visualItemRect(list->item(0)).center();
        // The right press leaves item 1 chosen. The context-menu event that follows is what shows
        // the menu.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    });
    // The handler saw index 1, not the clicked item 0.
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(script.PopupPositions().size(), 1u);
    // The menu remembers where it was popped up, and that must be the one position the script saw.
    EXPECT_EQ(menu.PopupPoint(), script.PopupPositions()[0]);
}

TEST_F(Controls, CaptionsAreKeptAsWritten)
{
    // Captions keep the "&" as written.
    EXPECT_EQ(form.NameLabel->Caption(), "名前(&N):");
    EXPECT_EQ(form.DateLabel->Caption(), "日付(D):");
    form.DateLabel->SetCaption("学校名(&S):");
    // With no control to give the focus to, the label shows the caption without its "&".
    EXPECT_EQ(form.DateLabel->QLabel::text(), "学校名(S):"); // without a focus control, shown without "&"
    EXPECT_EQ(form.CancelButton->Caption(), "キャンセル");
}

// A NUL pasted into a name was stored inside it, where the engine's searches stop: a search for
// the text after it found nothing. No text field keeps a character the data store cannot keep as
// it is (a NUL, half of a UTF-16 pair), however it came; every other character stays.
TEST_F(Controls, NoTextFieldKeepsACharacterTheDataStoreCannotKeep)
{
    // The given text holds Ta, a NUL, ro, a lone high surrogate, a tab, a character written as a
    // surrogate pair, a lone low surrogate and a newline. The kept text drops the NUL and both
    // lone halves and keeps the rest in order.
    const QString given = QString("Ta") + QChar(0) + "ro" + QChar(0xd800) + "\t𠮷" + QChar(0xdc00) + "\n";
    const QString kept = "Taro\t𠮷\n";
    WhileShown([&] {
        // A data-aware edit made with the form as parent and shown so it can take the focus.
        auto* dataAware = new DBEdit(&form);
        dataAware->show();
        const struct
        {
            const char* name;
            QLineEdit* edit;
        } fields[] = {
            {"edit", form.NameEdit},
            {"editable combo box", form.SchoolNameCB->lineEdit()},
            {"data-aware edit", dataAware},
        };
        const struct
        {
            const char* way;
            std::function<void(QLineEdit*)> give;
        } ways[] = {
            {"pasted",
             [&](QLineEdit* edit) {
                 QApplication::clipboard()->setText(given);
                 QTest::keySequence(edit, QKeySequence::Paste);
             }},
            {"committed by an input method",
             [&](QLineEdit* edit) {
                 QInputMethodEvent commit;
                 commit.setCommitString(given);
                 QApplication::sendEvent(edit, &commit);
             }},
            {"set by the program", [&](QLineEdit* edit) { edit->setText(given); }},
        };
        // Every field is given the text every way: three fields by three ways, nine checks.
        for (const auto& field : fields)
            for (const auto& way : ways) {
                SCOPED_TRACE(std::string(field.name) + ", " + way.way);
                // Cleared first so each check sees only the text given this time.
                field.edit->clear();
                field.edit->setFocus();
                way.give(field.edit);
                EXPECT_EQ(field.edit->text(), kept);
            }
    });
}

} // namespace
