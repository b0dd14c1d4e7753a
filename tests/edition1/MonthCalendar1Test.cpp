// Kelvara1's date picker: its smaller window, and leaving the calendar, which only
// copies the calendar's date into the edit; OK alone accepts a date.
#include "core/MonthCalendarUnit.h"
#include "tests/edition1/Kelvara1Edition.h"
#include "tests/support/CalendarClicks.h"
#include "tests/support/ScriptedInteraction.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace widgets;

namespace {

// Each test gets a fresh form, a Kelvara1 edition and a scripted interaction that drives the form
// while it is shown modally.
class DatePicker1 : public ::testing::Test
{
protected:
    // Publishes the form through the global MonthCalendarForm, so code that reaches the form
    // through that global finds this test's form; the destructor clears the global before the form
    // is freed.
    DatePicker1() : form(std::make_unique<TMonthCalendarForm>()) { MonthCalendarForm = form.get(); }
    ~DatePicker1() override { MonthCalendarForm = nullptr; }

    // The leading :: calls the free helper, which the member of the same name would otherwise
    // hide.
    void ClickDay(int day) { ::ClickDay(form->MonthCalendar1, day); }

    Kelvara1Edition kelvara1;
    ScriptedInteraction script;
    std::unique_ptr<TMonthCalendarForm> form;
};

} // namespace

TEST_F(DatePicker1, ShowsItsSmallerDesign)
{
    EXPECT_EQ(form->windowTitle(), "日付指定");
    EXPECT_EQ(form->size(), QSize(192, 229));
    // Each control's geometry must fit inside a rectangle at the origin with the window's size, so
    // none lies outside the 192 by 229 window; a failure names the control.
    for (QWidget* control :
         {static_cast<QWidget*>(form->MonthCalendar1), static_cast<QWidget*>(form->SpecifiedDateMaskEdit),
          static_cast<QWidget*>(form->OkButton), static_cast<QWidget*>(form->CancelButton)})
        EXPECT_TRUE(QRect(QPoint(0, 0), form->size()).contains(control->geometry()))
            << control->objectName().toStdString();
    EXPECT_EQ(form->OkButton->size(), QSize(75, 25));
    EXPECT_EQ(form->CancelButton->size(), QSize(75, 25));
}

TEST_F(DatePicker1, LeavingTheCalendarOnlyCopiesItsDateIntoTheEdit)
{
    // There are two ways of leaving the calendar: Tab from the focused widget, or a click on the
    // edit.
    const std::function<void()> leaves[] = {
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
        [&] { QTest::mouseClick(form->SpecifiedDateMaskEdit, Qt::LeftButton); },
    };
    for (const auto& leave : leaves) {
        script.OnModal(*form, [&] {
            ClickDay(12);
            // Focus must be inside the calendar first, or the leave step would not be leaving it.
            ASSERT_TRUE(form->MonthCalendar1->isAncestorOf(QApplication::focusWidget()));
            leave();
            EXPECT_EQ(form->ModalResult(), mrNone); // still open
            EXPECT_EQ(form->bDateSpecified, 0);
            EXPECT_EQ(form->SpecifiedDateMaskEdit->Text(), "2015/04/12");
            form->OkButton->click();
        });
        // Only the OK click makes day 12 the result; the start date 2015/04/10 only sets the shown
        // month.
        EXPECT_EQ(PickDate(0, 0, "2015/04/10"), "2015/04/12");
    }

    // Leaving without OK accepts nothing.
    script.OnModal(*form, [&] {
        ClickDay(20);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        form->CancelButton->click();
    });
    // The edit showed day 20, but Cancel returns no date.
    EXPECT_EQ(PickDate(0, 0, "2015/04/10"), std::nullopt);
}

// A year typed into the calendar's year box is kept: Enter presses OK; Tab leaves the calendar,
// which only shows the date in the edit, and OK then accepts it.
TEST_F(DatePicker1, AYearTypedIntoTheCalendarIsTheEditsAndOksDate)
{
    // closes says whether the end step alone sets a modal result.
    const struct
    {
        const char* name;
        std::function<void()> end;
        bool closes;
    } ends[] = {
        {"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, true},
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, false},
        {"OK", [&] { QTest::mouseClick(form->OkButton, Qt::LeftButton); }, true},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        script.OnModal(*form, [&] {
            TypeYear(form->MonthCalendar1, "2013");
            e.end();
            EXPECT_EQ(form->ModalResult() != mrNone, e.closes);
            if (!e.closes) {
                // Only the year changes; the month and day stay those of 2015/04/10.
                EXPECT_EQ(form->SpecifiedDateMaskEdit->Text(), "2013/04/10");
                QTest::mouseClick(form->OkButton, Qt::LeftButton);
            }
        });
        EXPECT_EQ(PickDate(0, 0, "2015/04/10"), "2013/04/10");
    }
}

TEST_F(DatePicker1, TheMonthArrowsMoveTheDateIntoTheMonthTheyShow)
{
    script.OnModal(*form, [&] {
        // One step forward from 2015/01/31 reaches February, which has only 28 days in 2015, so
        // the day becomes 28.
        ClickMonthArrow(form->MonthCalendar1, 1);
        EXPECT_EQ(form->SpecifiedDateMaskEdit->Text(), "2015/02/28");
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
    });
    EXPECT_EQ(PickDate(0, 0, "2015/01/31"), "2015/02/28");
}
