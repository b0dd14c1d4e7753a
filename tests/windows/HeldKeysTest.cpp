// Held keys on a real X server whose own repeat is on, under a window manager (Xvfb and
// openbox), the keys and the mouse sent as the hardware sends them (XTEST): the key goes
// down, the server repeats it after its delay, the key comes up. Each session is this test
// program again, started on that display, running one of the disabled sessions below: the
// whole program with Qt's real boxes and dialogs, and an operator in a thread of its own,
// who works with the keyboard and the mouse and looks at the windows through the program's
// loop. What a held key must not do: answer the boxes it opens, delete records, open a
// window twice, close the window behind a dialog. What it must still do: type and move.
#include "platform/widgets/HeldKeys.h"
#include "app/FormMainMenu.h"
#include "app/ProgramObjects.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/StringGrid.h"
#include "records/DentalFormulaUnit.h"
#include "records/MedicalRecordSearchUnit.h"
#include "records/MedicalRecordUnit.h"
#include "registration/MemberUnit.h"
#include "registration/PatientUnit.h"
#include "registration/SearchMemberUnit.h"
#include "registration/SearchPatientUnit.h"
#include "tests/edition1/Kelvara1Fixture.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/XDesktop.h"
#include "tests/windows/XTestInput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace {

// Bounds on waiting for the program and for other processes, so that a broken session fails
// rather than hangs; none of them measures speed.
constexpr int Bound = 20000;
// Held as a heavy hand or a stuck key holds it: well past the server's repeat delay.
constexpr int HeldMs = 2000;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Four examinees, 101 to 104; 101 has a karte with a check-up.
void AddExaminees(TempDatabase& db, int count)
{
    const char* names[] = {"青木", "佐藤", "鈴木", "田中"};
    for (int i = 0; i < count; ++i)
        db.Exec(QString("INSERT INTO Patient2Table (PatientNo, Name0, Name1, Sex, Birth, DeleteFlag) "
                        "VALUES (%1, '%2', '花子', 1, '2008-04-0%3', 0);")
                    .arg(101 + i)
                    .arg(names[i])
                    .arg(i + 1));
    db.Exec("INSERT INTO KarteTable (KarteNo, RDate, Next, PatientCode, DeleteFlag) "
            "SELECT 'XX-0001-0001', '2016-05-10', 0, Code, 0 FROM Patient2Table WHERE PatientNo = 101;");
    db.Exec("INSERT INTO PSTable (KarteCode) SELECT Code FROM KarteTable;");
    db.Exec("INSERT INTO CheckupTable (KarteCode, CDate) SELECT Code, '2016-05-10' FROM KarteTable;");
}

std::string LiveExaminees(TempDatabase& db)
{
    auto query = db.NewQuery();
    query->SQL->Add("SELECT PatientNo FROM Patient2Table WHERE DeleteFlag = 0 ORDER BY PatientNo;");
    query->Open();
    return TempDatabase::Rows(query.get(), {"PatientNo"}).join(' ').toStdString();
}

// The operator: the keyboard and the mouse, and eyes on the windows, which it reads in the
// program's own loop (whichever loop runs: a box's too). It works in a thread of its own, so
// that the program's loops run while a key is held.
class Operator
{
public:
    XTestInput hand;

    template <class F> auto Look(F f)
    {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(
                qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

    bool WaitFor(const std::function<bool()>& seen, int bound = Bound)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound);
        while (!Look(seen)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Sleep(20);
        }
        return true;
    }

    // Up, framed by the window manager, and with the keyboard.
    bool WaitForActive(QWidget* window)
    {
        return WaitFor([window] {
            return window->isVisible() && window->frameGeometry() != window->geometry() &&
                   QApplication::activeWindow() == window;
        });
    }

    QPoint CentreOf(QWidget* control)
    {
        return Look([control] { return control->mapToGlobal(control->rect().center()); });
    }

    void Click(QWidget* control) { hand.Click(CentreOf(control)); }

    // The button gets the focus and is not pressed: pressed on, the pointer moved off it,
    // then let go.
    void FocusWithoutPressing(QWidget* button)
    {
        const QPoint centre = CentreOf(button);
        hand.MoveTo(centre);
        Sleep(30);
        hand.ButtonDown();
        Sleep(60);
        hand.MoveTo(centre + QPoint(0, Look([button] { return button->height(); }) * 3));
        Sleep(30);
        hand.ButtonUp();
        WaitFor([button] { return button->hasFocus(); });
    }

    void Type(const QString& ascii)
    {
        for (const QChar c : ascii)
            hand.Tap(c.unicode());
    }

    // The texts of the message boxes up now.
    QStringList Boxes()
    {
        return Look([] {
            QStringList texts;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    texts << box->text();
            return texts;
        });
    }

    // After a hold: the program has had the time to act on whatever reached it.
    void Settle() { Sleep(400); }
};

// A window of another program on the display, that takes the keyboard when clicked.
class OtherProgramWindow
{
public:
    OtherProgramWindow() : x(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        window = xcb_generate_id(x);
        const uint32_t values[] = {screen->white_pixel,
                                   XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
        xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, Place.x(), Place.y(), 200, 120, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        // Where it asks to be: a window manager places it there.
        uint32_t hints[18] = {};
        hints[0] = 1 | 2; // position and size given by the user
        hints[1] = uint32_t(Place.x());
        hints[2] = uint32_t(Place.y());
        hints[3] = 200;
        hints[4] = 120;
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
        xcb_map_window(x, window);
        xcb_flush(x);
    }
    ~OtherProgramWindow() { xcb_disconnect(x); }

    // Away from the program's main menu.
    static constexpr QPoint Place{1000, 800};

    // A point inside it, wherever the window manager put it.
    QPoint Inside()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, root, 100, 60), nullptr);
        const QPoint inside = at ? QPoint(at->dst_x, at->dst_y) : Place + QPoint(100, 60);
        std::free(at);
        return inside;
    }

    // Whether it has the keyboard.
    bool Focused()
    {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
        const bool focused = reply && reply->focus == window;
        std::free(reply);
        return focused;
    }

private:
    xcb_connection_t* x;
    xcb_window_t window;
};

// The program's showings of each window (the main menu's too), by name, and the texts of the
// boxes it showed.
std::map<QString, int> showings;
QStringList shownBoxes;

class BoxWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                shownBoxes << box->text();
        return false;
    }
};

void CountShowings()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<widgets::Form*>(w))
            QObject::connect(form, &widgets::Form::OnShow, form, [form] { ++showings[form->objectName()]; });
    static BoxWatch watch;
    qApp->installEventFilter(&watch);
}

// Runs `work` as the operator while the program's loop runs, then ends every window still up.
void Operate(const std::function<void(Operator&)>& work)
{
    std::atomic<bool> done = false;
    std::thread operating([&] {
        Operator op;
        EXPECT_TRUE(op.hand.Connected());
        EXPECT_TRUE(op.hand.RepeatOn()) << "the server does not repeat held keys";
        work(op);
        // Whatever a failure left up is closed, the innermost first.
        for (int i = 0; i < 10 && op.Look([] { return QApplication::activeModalWidget() != nullptr; }); ++i) {
            op.Look([] {
                QWidget* modal = QApplication::activeModalWidget();
                QMetaObject::invokeMethod(
                    modal,
                    [modal] {
                        if (auto* form = qobject_cast<widgets::Form*>(modal))
                            form->Close();
                        else if (auto* dialog = qobject_cast<QDialog*>(modal))
                            dialog->reject();
                    },
                    Qt::QueuedConnection);
            });
            Sleep(200);
        }
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, XDesktop::SessionBound - 10000));
    operating.join();
    if (::testing::Test::HasFailure())
        ADD_FAILURE() << "boxes shown:\n" << shownBoxes.join("\n---\n").toStdString();
}

void OpenExamineeWindow(Operator& op)
{
    ASSERT_TRUE(op.WaitForActive(MainMenuForm));
    op.Click(MainMenuForm->PatientButton);
    ASSERT_TRUE(op.WaitForActive(PatientForm));
}

// Lists the examinees through the examinee window's search.
void ListExaminees(Operator& op, int listed)
{
    op.Click(PatientForm->FindButton);
    ASSERT_TRUE(op.WaitForActive(SearchPatientForm));
    op.Click(SearchPatientForm->OkButton);
    ASSERT_TRUE(op.WaitFor(
        [&] { return !SearchPatientForm->isVisible() && PatientForm->PatientSG->Cell(0, listed) != ""; }));
}

int Listed()
{
    int rows = 0;
    while (rows + 1 < PatientForm->PatientSG->RowCount() && PatientForm->PatientSG->Cell(0, rows + 1) != "")
        ++rows;
    return rows;
}

// Enter held on 削除: one question box, nothing deleted; answered No with Esc.
void HoldEnterOnDelete(Operator& op, int listed)
{
    op.FocusWithoutPressing(PatientForm->DeleteButton);
    op.hand.Hold(XTestInput::Return, HeldMs);
    op.Settle();
    const QStringList boxes = op.Boxes();
    ASSERT_EQ(boxes.size(), 1) << boxes.join("\n---\n").toStdString();
    EXPECT_TRUE(boxes[0].startsWith("1行目のデータを削除してよいですか？")) << boxes[0].toStdString();
    EXPECT_EQ(op.Look(Listed), listed);
    op.hand.Tap(XTestInput::Escape);
    EXPECT_TRUE(op.WaitFor([] { return QApplication::activeModalWidget() == PatientForm; }));
    EXPECT_EQ(op.Look(Listed), listed);
}

void RunProgram(const std::function<void(Operator&)>& work)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    widgets::ObjectOwner objects;
    CreateProgramObjects(objects);
    CountShowings();
    MainMenuForm->Show();
    Operate(work);
    MainMenuForm->Close();
    objects.DestroyAll();
}

class HeldKeysOnX : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString(); }

    // Runs the disabled session `kind` on the display.
    void Session(const char* kind, const QProcessEnvironment& env = {})
    {
        desktop.RunSession(QString("HeldKeysSession.DISABLED_%1").arg(kind), env);
    }

    XDesktop desktop;
    TempDatabase database; // the drives root the sessions inherit
};

} // namespace

TEST_F(HeldKeysOnX, AHeldEnterOnDeleteAsksOnceAndDeletesNothing)
{
    for (const int examinees : {2, 4}) {
        SCOPED_TRACE(examinees);
        for (const char* table : {"CheckupTable", "PSTable", "KarteTable", "Patient2Table"})
            database.Exec(QString("DELETE FROM %1;").arg(table));
        AddExaminees(database, examinees);
        QProcessEnvironment env;
        env.insert("KVR_EXAMINEES", QString::number(examinees));
        Session("HoldEnterOnDelete", env);
        EXPECT_EQ(LiveExaminees(database), examinees == 2 ? "101 102" : "101 102 103 104");
    }
}

TEST_F(HeldKeysOnX, HeldKeysActOnceTypingRepeatsAndSeparatePressesEachAct)
{
    AddExaminees(database, 4);
    Session("Registration");
    // The four separate presses deleted 101 alone.
    EXPECT_EQ(LiveExaminees(database), "102 103 104");
}

TEST_F(HeldKeysOnX, AnArrowHeldInTheChartMovesAndEscHeldClosesTheChartEditorOnly)
{
    AddExaminees(database, 1);
    Session("Chart");
}

TEST_F(HeldKeysOnX, Kelvara1sHeldEnterOnDeleteAsksOnceAndDeletesNothing)
{
    Session("Kelvara1");
}

TEST_F(HeldKeysOnX, AKeyHeldWhenTheProgramGetsTheKeyboardDoesNothingUntilReleased)
{
    Session("HeldIntoTheProgram");
}

TEST_F(HeldKeysOnX, WhereTheServerSendsARepeatsReleasesTheKeysItHasDownTellThem)
{
    Session("ReleasesCheckedAgainstTheServer");
}

// Enter held on 削除 with KVR_EXAMINEES listed.
TEST(HeldKeysSession, DISABLED_HoldEnterOnDelete)
{
    const int listed = qEnvironmentVariableIntValue("KVR_EXAMINEES");
    RunProgram([&](Operator& op) {
        ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
        ASSERT_NO_FATAL_FAILURE(ListExaminees(op, listed));
        HoldEnterOnDelete(op, listed);
        op.Click(PatientForm->CloseButton);
    });
}

TEST(HeldKeysSession, DISABLED_Registration)
{
    RunProgram([](Operator& op) {
        ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));

        // Enter held on 検索 opens one 受診者検索 and presses nothing in it.
        op.FocusWithoutPressing(PatientForm->FindButton);
        op.hand.Hold(XTestInput::Return, HeldMs);
        op.Settle();
        EXPECT_TRUE(op.Look([] { return SearchPatientForm->isVisible(); }));
        EXPECT_EQ(op.Look([] { return showings["SearchPatientForm"]; }), 1);
        EXPECT_EQ(op.Look(Listed), 0);
        // A press of its own presses its OK.
        op.hand.Tap(XTestInput::Return);
        ASSERT_TRUE(op.WaitFor([] { return !SearchPatientForm->isVisible() && Listed() == 4; }));

        // Alt+F held opens 受診者検索 once.
        op.hand.KeyDown(XTestInput::AltL);
        op.hand.Hold('f', HeldMs);
        op.hand.KeyUp(XTestInput::AltL);
        op.Settle();
        EXPECT_TRUE(op.Look([] { return SearchPatientForm->isVisible(); }));
        EXPECT_EQ(op.Look([] { return showings["SearchPatientForm"]; }), 2);
        op.hand.Tap(XTestInput::Escape);
        ASSERT_TRUE(op.WaitForActive(PatientForm));

        // Backspace held in an edit deletes one character after another.
        op.Click(PatientForm->ClearButton);
        op.Click(PatientForm->FamilyNameEdit);
        op.Type("abcdefghi");
        ASSERT_TRUE(op.WaitFor([] { return PatientForm->FamilyNameEdit->Text() == "abcdefghi"; }))
            << op.Look([] {
                     QWidget* focus = QApplication::focusWidget();
                     return PatientForm->FamilyNameEdit->Text() + " enabled " +
                            QString::number(PatientForm->FamilyNameEdit->isEnabled()) + " focus " +
                            (focus ? focus->objectName() : "none");
                 }).toStdString();
        op.hand.Hold(XTestInput::BackSpace, HeldMs);
        op.Settle();
        EXPECT_LE(op.Look([] { return PatientForm->FamilyNameEdit->Text().size(); }), 4)
            << "the server's repeats of Backspace did not type";

        ASSERT_NO_FATAL_FAILURE(ListExaminees(op, 4));
        HoldEnterOnDelete(op, 4);

        // Four presses on 削除, each its own: the question, はい, はい to the karte question
        // (101 has a karte), OK to the data store's own note; 101 is deleted, and that is all.
        op.FocusWithoutPressing(PatientForm->DeleteButton);
        const auto boxUp = [&](const char* start) {
            return op.WaitFor([&] {
                const QWidget* modal = QApplication::activeModalWidget();
                auto* box = qobject_cast<const QMessageBox*>(modal);
                return box && box->isVisible() && box->text().contains(start);
            });
        };
        op.hand.Tap(XTestInput::Return);
        EXPECT_TRUE(boxUp("1行目のデータを削除してよいですか？"));
        op.hand.Tap(XTestInput::Return);
        EXPECT_TRUE(boxUp("のカルテが 1 件あります。"));
        op.hand.Tap(XTestInput::Return);
        EXPECT_TRUE(boxUp("iArgPatientNo=101"));
        op.hand.Tap(XTestInput::Return);
        EXPECT_TRUE(
            op.WaitFor([] { return Listed() == 3 && QApplication::activeModalWidget() == PatientForm; }));
        op.Settle();
        EXPECT_EQ(op.Boxes().size(), 0);
        EXPECT_EQ(op.Look(Listed), 3);
        op.Click(PatientForm->CloseButton);

        // Esc held in 会員検索 closes it, not the member window behind it, which Esc closes too.
        ASSERT_TRUE(op.WaitForActive(MainMenuForm));
        op.Click(MainMenuForm->MemberButton);
        ASSERT_TRUE(op.WaitForActive(MemberForm));
        op.Click(MemberForm->FindButton);
        ASSERT_TRUE(op.WaitForActive(SearchMemberForm));
        op.hand.Hold(XTestInput::Escape, HeldMs);
        op.Settle();
        EXPECT_FALSE(op.Look([] { return SearchMemberForm->isVisible(); }));
        EXPECT_TRUE(op.Look([] { return MemberForm->isVisible(); }));
        op.hand.Tap(XTestInput::Escape);
        EXPECT_TRUE(op.WaitFor([] { return !MemberForm->isVisible(); }));
    });
}

TEST(HeldKeysSession, DISABLED_Chart)
{
    RunProgram([](Operator& op) {
        ASSERT_TRUE(op.WaitForActive(MainMenuForm));
        op.Click(MainMenuForm->KarteButton);
        ASSERT_TRUE(op.WaitForActive(MedicalRecordForm));
        op.Click(MedicalRecordForm->FindButton);
        ASSERT_TRUE(op.WaitForActive(MedicalRecordSearchForm));
        op.Click(MedicalRecordSearchForm->FindButton);
        ASSERT_TRUE(op.WaitFor([] { return MedicalRecordSearchForm->MediRecSG->Cell(0, 1) != ""; }))
            << op.Boxes().join("\n").toStdString();
        op.Click(MedicalRecordSearchForm->OpenButton);
        ASSERT_TRUE(op.WaitFor([] {
            return !MedicalRecordSearchForm->isVisible() &&
                   MedicalRecordForm->EditDentalFormulaButton->isEnabled();
        }));
        ASSERT_TRUE(op.WaitForActive(MedicalRecordForm));
        op.Click(MedicalRecordForm->EditDentalFormulaButton);
        ASSERT_TRUE(op.WaitForActive(DentalFormulaForm));

        // Right held on the upper right 8 walks along the teeth, one after another.
        widgets::StringGrid* grid = DentalFormulaForm->DentalFormulaSG;
        const QPoint tooth = op.Look([grid] {
            return grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(3, 0)).center());
        });
        op.hand.Click(tooth);
        ASSERT_TRUE(op.WaitFor([grid] { return grid->Row() == 3 && grid->Col() == 0; }));
        const auto moves = std::make_shared<int>(0);
        op.Look([&] {
            QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid,
                             [moves] { ++*moves; });
        });
        op.hand.Hold(XTestInput::Right, HeldMs);
        op.Settle();
        EXPECT_GE(op.Look([&] { return *moves; }), 5) << "the server's repeats of Right did not move";

        // Esc held closes the chart editor; the karte editor, which Esc closes too, stays.
        op.hand.Hold(XTestInput::Escape, HeldMs);
        op.Settle();
        EXPECT_FALSE(op.Look([] { return DentalFormulaForm->isVisible(); }));
        EXPECT_TRUE(op.Look([] { return MedicalRecordForm->isVisible(); }));
        EXPECT_EQ(op.Look([] { return showings["DentalFormulaForm"]; }), 1);
        op.hand.Tap(XTestInput::Escape);
        EXPECT_TRUE(op.WaitFor([] { return !MedicalRecordForm->isVisible(); }));
    });
}

// Kelvara1 on a drives root of its own: the same rule holds there.
TEST(HeldKeysSession, DISABLED_Kelvara1)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Kelvara1Program program;
    AddExaminees(program.Database(), 4);
    program.Start();
    widgets::SetInteraction(nullptr); // Qt's real boxes
    Operate([](Operator& op) {
        ASSERT_NO_FATAL_FAILURE(OpenExamineeWindow(op));
        ASSERT_NO_FATAL_FAILURE(ListExaminees(op, 4));
        HoldEnterOnDelete(op, 4);
        op.Click(PatientForm->CloseButton);
    });
    EXPECT_EQ(LiveExaminees(program.Database()), "101 102 103 104");
    program.Stop();
}

// Enter goes down in another program's window; the operator clicks the main menu's title bar
// while holding it. The main menu's focused button is not pressed; a press of its own presses it.
TEST(HeldKeysSession, DISABLED_HeldIntoTheProgram)
{
    RunProgram([](Operator& op) {
        ASSERT_TRUE(op.WaitForActive(MainMenuForm));
        QWidget* focused = op.Look([] { return QApplication::focusWidget(); });
        ASSERT_TRUE(qobject_cast<QPushButton*>(focused));
        OtherProgramWindow other;
        // Clicked, it takes the keyboard (it may have it already, as a new window).
        for (int tries = 0; tries < 50 && !other.Focused(); ++tries) {
            op.hand.Click(other.Inside());
            Sleep(100);
        }
        ASSERT_TRUE(other.Focused());
        ASSERT_TRUE(op.WaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }));
        op.hand.KeyDown(XTestInput::Return);
        const QRect frame = op.Look([] { return MainMenuForm->frameGeometry(); });
        op.hand.Click(QPoint(frame.center().x(), frame.top() + 8));
        EXPECT_TRUE(op.WaitForActive(MainMenuForm));
        Sleep(HeldMs);
        op.hand.KeyUp(XTestInput::Return);
        op.Settle();
        EXPECT_EQ(op.Look([] { return QApplication::activeModalWidget(); }), nullptr);
        EXPECT_EQ(op.Look([] { return showings.size(); }), 1u) << "a window opened";
        // A press of its own.
        op.Look([focused] { focused->setFocus(); });
        op.hand.Tap(XTestInput::Return);
        EXPECT_TRUE(op.WaitFor([] { return showings.size() == 2; }));
    });
}

// A server that will not send real releases sends a release before each repeat, which Qt
// does not always mark: a release is then a key's own only when the server has it up.
TEST(HeldKeysSession, DISABLED_ReleasesCheckedAgainstTheServer)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    XTestInput hand;
    widgets::HeldKeys keys(false);
    QWidget window;
    const quint32 code = hand.KeycodeOf(XTestInput::Return);
    ASSERT_NE(code, 0u);
    const auto taken = [&](QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, code, 0, 0);
        return keys.Judge(&window, &event).Taken();
    };
    hand.KeyDown(XTestInput::Return);
    EXPECT_FALSE(taken(QEvent::KeyPress));
    EXPECT_TRUE(taken(QEvent::KeyRelease)) << "a release while the key is down";
    EXPECT_TRUE(taken(QEvent::KeyPress)) << "a repeat of Enter";
    hand.KeyUp(XTestInput::Return);
    EXPECT_FALSE(taken(QEvent::KeyRelease));
    EXPECT_FALSE(taken(QEvent::KeyPress)) << "a press of its own";
}
