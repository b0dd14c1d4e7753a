// Keys the operator typed ahead while the program was busy wait in its queue and go, in their
// order, to the window that has the keyboard when the program reads them: a box or a window
// the program opened meanwhile gets them, though the desktop addressed them to the window now
// behind it. Headless: each key goes to Qt's window-system interface as a platform sends it,
// queued, addressed to the window the desktop gave the keyboard when the key went down. The
// same on a real X server: tests/windows/DeliberatePressesTest.cpp.
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Handler.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

using namespace widgets;

namespace {

// A key the operator pressed and let go while the program did not read its events: both wait
// in the queue, addressed to `window`.
void TypedAhead(QWidget* window, int key, const QString& text = QString(),
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    static quint32 scanCode = 100;
    static ulong clock = 1000;
    ++scanCode;
    // Queued, as a platform hands them on (the interface delivers at once only when told to).
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleExtendedKeyEvent(window->windowHandle(), ++clock, type, key, modifiers,
                                                       scanCode, 0, 0, text);
}

void TypedAhead(QWidget* window, const QString& letters)
{
    for (const QChar letter : letters)
        TypedAhead(window, Qt::Key_A + (letter.unicode() - 'a'), letter);
}

// A window with a button that asks a question and one that opens a dialog of three edits.
class TAheadForm : public Form
{
public:
    TAheadForm()
    {
        resize(300, 120);
        AskButton = new Button(this);
        AskButton->setText("削除(&D)");
        AskButton->setGeometry(8, 8, 90, 25);
        OpenButton = new Button(this);
        OpenButton->setText("検索(&F)");
        OpenButton->setGeometry(8, 40, 90, 25);
        Connect(AskButton, &QPushButton::clicked, this, [this] { Ask(); });
        Connect(OpenButton, &QPushButton::clicked, this, [this] { Open(); });
    }

    // Each question asked, and its answer.
    std::vector<int> answers;
    // What the dialog's edits held when it closed.
    QStringList typed;

    Button* AskButton;
    Button* OpenButton;

private:
    // A question whose Yes asks the next, as a delete asks about the examinee's kartes.
    void Ask()
    {
        QMessageBox box(QMessageBox::Question, "確認", "削除してよいですか？",
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        QTimer::singleShot(3000, &box, [&] { box.done(-1); }); // a box left unanswered

        answers.push_back(box.exec());
        if (answers.back() == QMessageBox::Yes && answers.size() < 2)
            Ask();
    }
    void Open()
    {
        QDialog dialog(this);
        QLineEdit* edits[3];
        for (int i = 0; i < 3; ++i) {
            edits[i] = new QLineEdit(&dialog);
            edits[i]->setGeometry(8, 8 + 28 * i, 150, 22);
        }
        QTimer::singleShot(0, &dialog, [&] {
            // Until the letters are in, or long past the time they take.
            if (QTest::qWaitFor([&] { return !edits[2]->text().isEmpty(); }, 2000))
                QTest::qWait(50); // a letter more would have come by now
            dialog.reject();
        });
        dialog.exec();
        typed.clear();
        for (QLineEdit* edit : edits)
            typed << edit->text();
    }
};

class TypeAhead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { form.Close(); }

    // The program reads its events until `done`.
    static bool Reads(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

    TAheadForm form;
};

} // namespace

// Enter, then Enter again before the question is up: the second press answers it, and the
// third the question after it.
TEST_F(TypeAhead, APressTypedAheadAnswersTheBoxThePressBeforeItOpened)
{
    form.AskButton->setFocus();
    for (int i = 0; i < 3; ++i)
        TypedAhead(&form, Qt::Key_Return);
    ASSERT_TRUE(Reads([&] { return form.answers.size() == 2; }));
    EXPECT_EQ(form.answers, std::vector<int>({QMessageBox::Yes, QMessageBox::Yes}));
}

// Alt+F, Tab, Tab and a name typed while the program is busy: the dialog Alt+F opens gets the
// rest, in order.
TEST_F(TypeAhead, LettersTypedWhileAWindowOpensLandInIt)
{
    form.AskButton->setFocus();
    TypedAhead(&form, Qt::Key_F, "f", Qt::AltModifier);
    TypedAhead(&form, Qt::Key_Tab);
    TypedAhead(&form, Qt::Key_Tab);
    TypedAhead(&form, "fujita");
    ASSERT_TRUE(Reads([&] { return !form.typed.isEmpty(); }));
    EXPECT_EQ(form.typed, QStringList({"", "", "fujita"}));
}
