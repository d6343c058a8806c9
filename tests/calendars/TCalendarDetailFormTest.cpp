#include "tests/support/QtPrint.h"

#include "calendars/CalendarRangeTable.h"
#include "calendars/RangeCalendar.h"
#include "calendars/TCalendarDetailForm.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "tests/calendars/CalendarTestSupport.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <cstring>
#include <functional>
#include <tuple>

namespace {

using calendartest::click;
using calendartest::clickCell;
using calendartest::rows;
using model::dayNumber;

model::Calendar calendarWith(const char* name, std::vector<std::pair<double, double>> ranges)
{
    model::Calendar c;
    model::writeField(c.Name, QString::fromLatin1(name));
    for (const auto& [from, to] : ranges)
        c.AddNonWorkRange(from, to);
    return c;
}

// The project: calendar 2 "Site" with three ranges, calendar 3 a six-day
// "Office" week with one range ending on 10 March 2025.
struct DetailForm : calendartest::DayMonthYear {
    model::ProjectStore project;
    std::unique_ptr<TCalendarDetailForm> form;
    platform::StringGrid* grid = nullptr;
    const double today = dayNumber(2026, 6, 15);

    void SetUp() override
    {
        DayMonthYear::SetUp();
        ASSERT_EQ(project.AddCalendar(calendarWith("Site", {{dayNumber(2025, 1, 1), dayNumber(2025, 1, 2)},
                                                            {dayNumber(2025, 4, 18), dayNumber(2025, 4, 21)},
                                                            {dayNumber(2025, 12, 25), dayNumber(2025, 12, 26)}})),
                  2);
        model::Calendar office = calendarWith("Office", {{dayNumber(2025, 3, 3), dayNumber(2025, 3, 10)}});
        office.SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
        office.RecomputeWeekTotals();
        ASSERT_EQ(project.AddCalendar(office), 3);
        form = std::make_unique<TCalendarDetailForm>(project, scripted.services());
        form->setClock([this] { return today; });
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("HGrid"));
        ASSERT_NE(grid, nullptr);
    }

    void open(bool isNew, int index)
    {
        form->setIsNew(isNew);
        if (index > 0)
            form->setCalendarIndex(index);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    platform::TextTable& table() const { return grid->table(); }
    calendars::RangeCalendar& monthCal() const
    {
        return *form->findChild<calendars::RangeCalendar*>(QStringLiteral("MonthCal"));
    }
    QLineEdit& name() const { return *form->findChild<QLineEdit*>(QStringLiteral("name")); }
    std::vector<std::string> dates() const { return rows(table(), 0, 2); }
};

TEST_F(DetailForm, ACalendarWithoutRangesOpensOnTodayWithOneEmptyRow)
{
    ASSERT_EQ(project.CopyCalendar(1, QStringLiteral("Plain")), 4);
    open(false, 4);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Calendar Details"));
    EXPECT_EQ(table().heading(1), QStringLiteral("Date from"));
    EXPECT_EQ(dates(), (std::vector<std::string>{"1||"}));
    EXPECT_EQ(monthCal().firstDay(), QDate(2026, 6, 15));
    EXPECT_EQ(monthCal().lastDay(), QDate(2026, 6, 15));
    EXPECT_EQ(name().text(), QStringLiteral("Plain"));
    EXPECT_EQ(name().maxLength(), 39);
}

TEST_F(DetailForm, OpensOnTheDayAfterTheLastRangeWithTheWeekTicked)
{
    open(false, 3);
    EXPECT_EQ(monthCal().firstDay(), QDate(2025, 3, 11));
    EXPECT_EQ(dates(), (std::vector<std::string>{"1|03/03/2025|10/03/2025"}));
    EXPECT_TRUE(form->findChild<QCheckBox*>(QStringLiteral("sat"))->isChecked());
    EXPECT_FALSE(form->findChild<QCheckBox*>(QStringLiteral("sun"))->isChecked());
}

TEST_F(DetailForm, OkStoresASwappedRowExchangedAndLeavesOutANewRowWithOneDate)
{
    open(false, 2);
    table().setCell(1, 2, QStringLiteral("12/05/2025"));
    table().setCell(2, 2, QStringLiteral("10/05/2025"));
    ASSERT_TRUE(grid->setCurrentCell(1, 3));
    click(*form, "AddBtn");                                 // appended below the last
    table().setCell(1, 4, QStringLiteral("01/08/2025"));   // a new row, only "Date from"
    name().setText(QStringLiteral("Site B"));
    click(*form, "BitBtn1");

    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->changes().modified);
    const model::Calendar& site = project.Calendars[2];
    EXPECT_EQ(model::readField(site.Name), QStringLiteral("Site B"));
    ASSERT_EQ(site.RangeCount, 3);
    EXPECT_EQ(site.Ranges[2].From, dayNumber(2025, 5, 10));
    EXPECT_EQ(site.Ranges[2].To, dayNumber(2025, 5, 12));
    EXPECT_EQ(rows(table(), 1, 2)[1], "10/05/2025|12/05/2025");
    EXPECT_EQ(project.CalendarCount(), 3);
}

// The cells show a time to the second: OK with nothing typed keeps what the
// calendar holds, finer times and the first and last days it takes
// included; a cell typed over reads as it shows.
TEST_F(DetailForm, OkKeepsTheRangesAsHeldAndReadsATypedCellAsShown)
{
    const std::vector<std::pair<double, double>> held{
        {model::FirstDayNumber, model::FirstDayNumber + 1.0 / 7.0},
        {dayNumber(2025, 5, 10) + 0.1234567, dayNumber(2025, 5, 12) + 0.5},
        {model::LastDayNumber - 1.0, model::LastDayNumber + 86399.0 / 86400.0}};
    project.Calendars[2] = calendarWith("Site", held);
    open(false, 2);
    click(*form, "BitBtn1");
    ASSERT_EQ(form->result(), QDialog::Accepted);
    const model::Calendar& site = project.Calendars[2];
    ASSERT_EQ(site.RangeCount, 3);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(site.Ranges[j].From, held[static_cast<std::size_t>(j - 1)].first) << j;
        EXPECT_EQ(site.Ranges[j].To, held[static_cast<std::size_t>(j - 1)].second) << j;
    }

    open(false, 2);
    table().setCell(1, 2, QStringLiteral("10/05/2025 03:00"));
    click(*form, "BitBtn1");
    EXPECT_EQ(project.Calendars[2].Ranges[2].From, dayNumber(2025, 5, 10) + 0.125);
}

TEST_F(DetailForm, AddRowInsertsAboveTheCurrentRowAndAppendsOnTheLast)
{
    open(false, 2);
    table().setRowCount(5);
    table().setCell(0, 4, QStringLiteral("4"));
    table().setCell(1, 4, QStringLiteral("01/08/2025"));
    table().setCell(2, 4, QStringLiteral("02/08/2025"));
    ASSERT_TRUE(grid->setCurrentCell(1, 2));
    click(*form, "AddBtn");
    EXPECT_EQ(dates(), (std::vector<std::string>{"1|01/01/2025|02/01/2025", "2||", "3|18/04/2025|21/04/2025",
                                                 "4|25/12/2025|26/12/2025", "5|01/08/2025|02/08/2025"}));
    EXPECT_EQ(table().row(), 2);

    ASSERT_TRUE(grid->setCurrentCell(1, 5));
    click(*form, "AddBtn");
    EXPECT_EQ(table().rowCount(), 7);
    EXPECT_EQ(table().cell(0, 6), QStringLiteral("6"));
    EXPECT_EQ(table().row(), 6);

    // The Down key on the last row appends one too and moves onto it.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table().rowCount(), 8);
    EXPECT_EQ(table().row(), 7);
}

TEST_F(DetailForm, DeleteRowThenCancelLeavesTheCalendar)
{
    open(false, 2);
    ASSERT_TRUE(grid->setCurrentCell(1, 2));
    scripted.messages.expect(platform::Answer::Yes);
    click(*form, "DeleteBtn");
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("Delete holiday?"));
    EXPECT_EQ(scripted.messages.shown().back().caption, QStringLiteral("Warning"));
    EXPECT_EQ(scripted.messages.shown().back().yesLoses, platform::YesLoses::Deletes);
    EXPECT_EQ(dates(), (std::vector<std::string>{"1|01/01/2025|02/01/2025", "2|25/12/2025|26/12/2025"}));

    click(*form, "BitBtn2");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(project.Calendars[2].RangeCount, 3);
    EXPECT_FALSE(form->changes().modified);
}

// A range leaves the calendar only by Delete: a date of its row emptied, or
// both, is refused by OK once, the cell current and the calendar as it was;
// Delete then removes it, a row typed new and not complete is left out, and a
// range keeps its row through an Add above it and the sort.
TEST_F(DetailForm, AnEmptiedRangeIsRefusedAndOnlyDeleteRemovesIt)
{
    const model::Calendar before = project.Calendars[2];
    for (const std::vector<int>& emptied : {std::vector<int>{1}, std::vector<int>{2}, std::vector<int>{1, 2}}) {
        SCOPED_TRACE(emptied.size() == 2 ? "both" : emptied[0] == 1 ? "Date from" : "Date to");
        open(false, 2);
        scripted.messages.clear();
        for (const int col : emptied)
            table().setCell(col, 2, QString());
        scripted.messages.expect(platform::Answer::Ok);
        click(*form, "BitBtn1");
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(QStringLiteral("The non-working range 2 has no")))
            << scripted.messages.shown()[0].text.toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(table().row(), 2);
        EXPECT_EQ(table().col(), emptied[0]);
        EXPECT_EQ(std::memcmp(&project.Calendars[2], &before, sizeof before), 0);
        click(*form, "BitBtn2");
    }
    open(false, 2);
    scripted.messages.clear();
    ASSERT_TRUE(grid->setCurrentCell(1, 1));
    click(*form, "AddBtn");                                // an empty row 1 above the ranges
    table().setCell(1, 1, QStringLiteral("01/08/2025"));   // not complete: left out
    ASSERT_TRUE(grid->setCurrentCell(1, 3));               // 18/04/2025, moved down by the Add
    table().setCell(2, 3, QString());
    scripted.messages.expect(platform::Answer::Yes);
    click(*form, "DeleteBtn");
    click(*form, "ReOrderBtn");
    click(*form, "BitBtn1");
    EXPECT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(project.Calendars[2].RangeCount, 2);
    EXPECT_EQ(project.Calendars[2].Ranges[1].From, dayNumber(2025, 1, 1));
    EXPECT_EQ(project.Calendars[2].Ranges[2].From, dayNumber(2025, 12, 25));
}

TEST_F(DetailForm, DeletingTheOnlyRowLeavesAnEmptyRowOne)
{
    open(false, 3);
    scripted.messages.expect(platform::Answer::Yes);
    click(*form, "DeleteBtn");
    EXPECT_EQ(dates(), (std::vector<std::string>{"1||"}));
    EXPECT_EQ(table().heading(0), QStringLiteral("Ref"));
    click(*form, "AddBtn");
    EXPECT_EQ(dates(), (std::vector<std::string>{"1||", "2||"}));
}

// A row read into the month calendar by a click or Enter leaves a text that
// is no date as it stands, unsaid: it was told as its typing ended, and OK
// tells it once with the keyboard back in the cell. The other date is read.
TEST_F(DetailForm, ClickingARowWithThirtyFirstFebruaryKeepsTheTextAndSaysNothing)
{
    open(false, 2);
    QApplication::setActiveWindow(form.get());
    for (const auto& [col, first, last] : {std::tuple{2, QDate(2025, 4, 18), QDate(2025, 4, 18)},
                                           std::tuple{1, QDate(2025, 1, 1), QDate(2025, 4, 21)}}) {
        SCOPED_TRACE(col);
        ASSERT_TRUE(grid->setCurrentCell(1, 1));
        monthCal().setRange(QDate(2025, 1, 1), QDate(2025, 1, 1));
        const QString kept = table().cell(col, 2);
        table().setCell(col, 2, QStringLiteral("31/02/2025"));
        clickCell(*grid, 1, 2);
        keyboard::returnKey(QApplication::focusWidget());
        EXPECT_TRUE(scripted.messages.shown().empty());
        EXPECT_EQ(table().cell(col, 2), QStringLiteral("31/02/2025"));
        EXPECT_EQ(monthCal().firstDay(), first);
        EXPECT_EQ(monthCal().lastDay(), last);
        table().setCell(col, 2, kept);
    }
}

// A date no date typed and its typing ended by a command of the window
// (Add row, which reads no date), then its row clicked: nothing is said and
// the text stays in its cell. Leaving the cell (a click on another row) tells
// it once, and so does OK, each time with the keyboard back in the cell;
// Escape, Cancel or the close throw it away, and the calendar keeps its
// ranges: none of today's date, none half typed.
TEST_F(DetailForm, ADateNoDateLeftByACommandThenItsRowClickedIsToldOnceWhenLeft)
{
    const auto editor = [this]() -> QLineEdit* {
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    };
    const QString bad = QStringLiteral("31/02/2025");
    const auto toldOnceBackInTheCell = [&](std::size_t told) {
        ASSERT_EQ(scripted.messages.shown().size(), told);
        EXPECT_EQ(scripted.messages.shown().back().text, model::dateRefusal());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(table().col(), 2);
        EXPECT_EQ(table().row(), 3);
        ASSERT_NE(editor(), nullptr) << "not back in the cell";
        EXPECT_EQ(QApplication::focusWidget(), editor());
        EXPECT_EQ(editor()->text(), bad);
    };
    const struct {
        const char* name;
        std::function<void()> out;
    } outs[] = {
        // The first gives up the correction, the second the dialog.
        {"Escape, Escape", [&] {
             keyboard::escape(editor());
             keyboard::escape(QApplication::focusWidget());
         }},
        {"Cancel", [&] { click(*form, "BitBtn2"); }},
        {"the close", [&] { form->close(); }},
    };
    for (const auto& o : outs) {
        SCOPED_TRACE(o.name);
        const model::Calendar before = project.Calendars[2];
        open(false, 2);
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        clickCell(*grid, 2, 2);
        keyboard::type(grid, bad);
        click(*form, "AddBtn");
        QApplication::processEvents();
        // The empty row came in above; the typed one moved down with its text.
        ASSERT_EQ(table().cell(2, 3), bad);
        clickCell(*grid, 2, 3);
        QApplication::processEvents();
        EXPECT_TRUE(scripted.messages.shown().empty());
        EXPECT_EQ(table().cell(2, 3), bad);
        EXPECT_EQ(monthCal().firstDay(), QDate(2025, 4, 18));

        scripted.messages.expect(platform::Answer::Ok);
        clickCell(*grid, 1, 1);
        QApplication::processEvents();
        toldOnceBackInTheCell(1);
        scripted.messages.expect(platform::Answer::Ok);
        click(*form, "BitBtn1");
        QApplication::processEvents();
        toldOnceBackInTheCell(2);

        o.out();
        QApplication::processEvents();
        EXPECT_EQ(scripted.messages.shown().size(), 2u);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(std::memcmp(&project.Calendars[2], &before, sizeof before), 0) << "the calendar changed";
        scripted.messages.clear();
    }
}

// A holiday date typed and ended (Enter, Tab, a click on another row) that
// is no date is refused there with the one message; the keyboard is back in
// the cell with the text for the correction, which stores as typed. Escape
// gives the date before the typing back.
TEST_F(DetailForm, ATypedDateThatIsNoDateIsRefusedAtItsEndAndKeptForTheCorrection)
{
    const auto editor = [this]() -> QLineEdit* {
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    };
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"Enter", [&] { keyboard::returnKey(grid); }},
        {"Tab", [&] { keyboard::tab(grid); }},
        {"a click on another row", [&] { clickCell(*grid, 1, 3); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        open(false, 2);
        QApplication::setActiveWindow(form.get());
        clickCell(*grid, 2, 2);
        const QDate first = monthCal().firstDay();
        keyboard::type(grid, QStringLiteral("31/02/2025"));
        scripted.messages.expect(platform::Answer::Ok);
        e.end();
        QApplication::processEvents();
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_EQ(scripted.messages.shown()[0].text, model::dateRefusal());
        EXPECT_TRUE(scripted.messages.shown()[0].caption.isEmpty());
        EXPECT_EQ(table().col(), 2);
        EXPECT_EQ(table().row(), 2);
        ASSERT_NE(editor(), nullptr) << "not back in the cell";
        EXPECT_EQ(editor()->text(), QStringLiteral("31/02/2025"));
        EXPECT_EQ(monthCal().firstDay(), first);

        keyboard::escape(editor());
        EXPECT_EQ(table().cell(2, 2), QStringLiteral("21/04/2025"));
        keyboard::type(grid, QStringLiteral("22/04/2025"));
        e.end();
        QApplication::processEvents();
        EXPECT_EQ(scripted.messages.shown().size(), 1u);
        click(*form, "BitBtn1");
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(project.Calendars[2].Ranges[2].To, dayNumber(2025, 4, 22));
        scripted.messages.clear();
        project.Calendars[2].Ranges[2].To = dayNumber(2025, 4, 21);
    }
}

TEST_F(DetailForm, ARowReadIntoTheMonthCalendarAndBack)
{
    open(false, 2);
    clickCell(*grid, 2, 3);
    EXPECT_EQ(monthCal().firstDay(), QDate(2025, 12, 25));
    EXPECT_EQ(monthCal().lastDay(), QDate(2025, 12, 26));
    monthCal().setRange(QDate(2025, 8, 4), QDate(2025, 8, 8));
    ASSERT_TRUE(grid->setCurrentCell(1, 1));
    click(*form, "DatesButton");
    EXPECT_EQ(dates()[0], "1|04/08/2025|08/08/2025");
    EXPECT_EQ(table().rowCount(), 4);
}

TEST_F(DetailForm, NewAfterEditingCalendarThreeStartsFromItAndAppends)
{
    open(false, 3);
    click(*form, "BitBtn2");
    open(true, 0);
    EXPECT_EQ(name().text(), QStringLiteral("Office"));
    EXPECT_EQ(dates(), (std::vector<std::string>{"1|03/03/2025|10/03/2025"}));
    name().setText(QStringLiteral("Office 2"));
    click(*form, "BitBtn1");
    ASSERT_EQ(project.CalendarCount(), 4);
    const model::Calendar& added = project.Calendars[4];
    EXPECT_EQ(model::readField(added.Name), QStringLiteral("Office 2"));
    EXPECT_EQ(added.Week.Saturday, 1);
    EXPECT_EQ(added.WorkingDaysPerWeek, 6);
    EXPECT_EQ(added.RangeCount, 1);
    EXPECT_EQ(model::readField(project.Calendars[3].Name), QStringLiteral("Office"));
}

TEST_F(DetailForm, ACalendarNumberNoLongerInUseFallsBackToCalendarOne)
{
    form->setCalendarIndex(3);
    ASSERT_TRUE(project.DeleteCalendar(3));
    open(true, 0);
    EXPECT_EQ(form->calendarIndex(), 1);
    EXPECT_EQ(name().text(), QStringLiteral("Default 5 day week no holidays"));
}

TEST_F(DetailForm, OkWithADateThatDoesNotConvertKeepsTheDialogAndItsEdits)
{
    open(false, 2);
    name().setText(QStringLiteral("Edited"));
    table().setCell(2, 3, QStringLiteral("31/02/2025"));
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "BitBtn1");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(scripted.messages.shown().back().text, model::dateRefusal());
    EXPECT_EQ(table().col(), 2);
    EXPECT_EQ(table().row(), 3);
    EXPECT_EQ(name().text(), QStringLiteral("Edited"));
    EXPECT_EQ(model::readField(project.Calendars[2].Name), QStringLiteral("Site"));
}

// A date no date refused at OK or Re-order as every table refuses a cell:
// told once in the date's plain box, the keyboard back in that very cell with
// its text, the calendar as it was. Typed and left by a click on the button
// (the cell's judge), or held by the table unjudged (the store's reading).
TEST_F(DetailForm, ARefusedDateIsToldOnceWithTheKeyboardBackInItsCell)
{
    const auto editor = [this]() -> QLineEdit* {
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    };
    const QString bad = QStringLiteral("31/02/2025");
    const struct {
        const char* name;
        bool typed;
        const char* button;
        int col;
        int row;
    } ways[] = {
        {"typed, OK", true, "BitBtn1", 2, 3},
        {"typed, Re-order", true, "ReOrderBtn", 1, 2},
        {"held, OK", false, "BitBtn1", 2, 3},
        {"held, Re-order", false, "ReOrderBtn", 1, 2},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        const model::Calendar before = project.Calendars[2];
        open(false, 2);
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (w.typed) {
            clickCell(*grid, w.col, w.row);
            keyboard::type(grid, bad);
            ASSERT_NE(editor(), nullptr);
        } else {
            table().setCell(w.col, w.row, bad);
            clickCell(*grid, 1, 1);
        }
        scripted.messages.expect(platform::Answer::Ok);
        click(*form, w.button);
        QApplication::processEvents();
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_EQ(scripted.messages.shown()[0].text, model::dateRefusal());
        EXPECT_TRUE(scripted.messages.shown()[0].caption.isEmpty());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(table().col(), w.col);
        EXPECT_EQ(table().row(), w.row);
        ASSERT_NE(editor(), nullptr) << "not back in the cell";
        EXPECT_EQ(QApplication::focusWidget(), editor());
        EXPECT_EQ(editor()->text(), bad);
        EXPECT_EQ(std::memcmp(&project.Calendars[2], &before, sizeof before), 0) << "the calendar changed";

        // Corrected there, OK stores it.
        keyboard::selectAll(editor());
        keyboard::type(editor(), QStringLiteral("22/04/2025"));
        click(*form, "BitBtn1");
        QApplication::processEvents();
        EXPECT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_FALSE(form->isVisible());
        scripted.messages.clear();
        project.Calendars[2] = before;
    }
}

TEST_F(DetailForm, OkWithMoreThanNinetyNineRangesIsRefused)
{
    open(false, 2);
    table().setRowCount(101);
    for (int row = 1; row <= 100; ++row) {
        table().setCell(1, row, model::formatShortDate(45000.0 + row));
        table().setCell(2, row, model::formatShortDate(45000.0 + row));
    }
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "BitBtn1");
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("A calendar holds at most 99 non-working ranges"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(project.Calendars[2].RangeCount, 3);
}

TEST_F(DetailForm, NoWorkingWeekdayIsStoredWithZeroTotals)
{
    open(false, 3);
    for (const char* day : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"})
        form->findChild<QCheckBox*>(QString::fromLatin1(day))->setChecked(false);
    // A name emptied would be a blank item of the list: refused, the form
    // stays with the keyboard back in the name.
    name().setFocus();
    keyboard::selectAll(&name());
    keyboard::chord(&name(), Qt::Key_Backspace);
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "BitBtn1");
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("A name cannot be empty."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &name());
    name().setText(QStringLiteral("Office"));
    click(*form, "BitBtn1");
    const model::Calendar& office = project.Calendars[3];
    EXPECT_EQ(office.WorkingDaysPerWeek, 0);
    EXPECT_EQ(office.WeekTotal1, 0);
    EXPECT_EQ(office.WeekTotal2, 0);
    EXPECT_EQ(model::readField(office.Name), QStringLiteral("Office"));
}

// The name is judged where the planner typed it: a calendar a file named
// blank keeps its blank name through an OK that left it alone, while a new
// calendar is never made without one.
TEST_F(DetailForm, ABlankNameNotTypedInStaysAndANewCalendarNeedsOne)
{
    model::writeField(project.Calendars[2].Name, QString());
    open(false, 2);
    click(*form, "BitBtn1");
    EXPECT_TRUE(scripted.messages.shown().empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(model::readField(project.Calendars[2].Name), QString());

    const int calendars = project.CalendarCount();
    open(true, 2);
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "BitBtn1");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("A name cannot be empty."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(project.CalendarCount(), calendars);
}

TEST_F(DetailForm, SortPutsRowsInDateOrderAndStopsAtABadDate)
{
    open(false, 2);
    table().setCell(1, 1, QStringLiteral("01/06/2025"));
    click(*form, "ReOrderBtn");
    EXPECT_EQ(dates(), (std::vector<std::string>{"1|18/04/2025|21/04/2025", "2|01/06/2025|02/01/2025",
                                                 "3|25/12/2025|26/12/2025"}));
    table().setCell(1, 2, QStringLiteral("soon"));
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "ReOrderBtn");
    EXPECT_EQ(scripted.messages.shown().back().text, model::dateRefusal());
}

TEST(RangeCalendar, SelectsARunOfAtMostTenThousandDays)
{
    calendars::RangeCalendar cal;
    EXPECT_EQ(cal.toolTip(), QStringLiteral("Select non-work days"));
    cal.setRange(QDate(2025, 5, 12), QDate(2025, 5, 10));
    EXPECT_EQ(cal.firstDay(), QDate(2025, 5, 10));
    EXPECT_EQ(cal.lastDay(), QDate(2025, 5, 12));
    EXPECT_EQ(cal.selectedDate(), QDate(2025, 5, 12));

    cal.setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    EXPECT_EQ(cal.firstDay().daysTo(cal.lastDay()), calendars::RangeCalendar::MaxDays - 1);

    // A run reaching back and forth keeps its order.
    cal.setFirstDay(QDate(2025, 6, 1));
    EXPECT_EQ(cal.firstDay(), QDate(2025, 6, 1));
    EXPECT_EQ(cal.lastDay(), QDate(2000, 1, 1).addDays(calendars::RangeCalendar::MaxDays - 1));
    cal.setLastDay(QDate(2025, 6, 5));
    EXPECT_EQ(cal.firstDay(), QDate(2025, 6, 1));
    EXPECT_EQ(cal.lastDay(), QDate(2025, 6, 5));
    cal.setLastDay(QDate(2025, 5, 30));
    EXPECT_EQ(cal.firstDay(), QDate(2025, 5, 30));
    EXPECT_EQ(cal.lastDay(), QDate(2025, 5, 30));
}

} // namespace
