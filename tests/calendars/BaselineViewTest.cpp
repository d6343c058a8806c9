/*
 * Tests of the calendars baseline view. The fixture fills a ProjectStore's Planned list from one
 * task template, and calendars::createBaseline stores a baseline of it. setPlanned may then
 * replace the list, so that the baseline can be compared with a changed plan. rows() reads the
 * cells back through BaselineRows with the formats the header gives at that moment. The cases
 * cover the number formats, variances, the cells of a task that is gone, dates at midnight, the
 * table model and the clipboard text.
 */
#include "tests/calendars/CalendarTestSupport.h"

#include "calendars/BaselineView.h"
#include "calendars/Baselines.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/Text.h"

#include <QAbstractItemModelTester>

namespace {

using calendars::BaselineRows;

// Column numbers as BaselineRows::cell takes them. One test also reads columns 11 and 12 by their
// bare numbers.
enum Col { Wbs = 1, Start = 18, Finish = 19, PlannedRef = 23, VarStart = 24, VarEnd = 25, VarStartChg = 26,
           VarRate = 28, VarDuration = 29, FreeFloat = 30, Text2 = 33 };

struct BaselineView : calendartest::DayMonthYear {
    model::ProjectStore store;
    // Monday 4 March 2024 as a day number. The variance test counts working days from it.
    const double monday = model::dayNumber(2024, 3, 4);

    // Finish and LineFinish are start + duration. ChainageFrom 100, FreeFloat 1.5 and UserField2
    // "note" are the same for every task, so the tests can read them back in the VarStartChg,
    // FreeFloat and Text2 columns.
    model::planned task(int id, double start, double duration, double rate)
    {
        model::planned t;
        t.UniqueId = id;
        t.Start = start;
        t.WorkDuration = duration;
        t.PointDuration = 0.0;
        t.LineFinish = start + duration;
        t.Finish = start + duration;
        t.AverageRate = rate;
        t.ChainageFrom = 100.0;
        t.FreeFloat = 1.5;
        model::writeField(t.UserField2, QStringLiteral("note"));
        return t;
    }
    // Replaces the whole Planned list. Done after createBaseline, it changes the plan the baseline
    // is compared with, not the baseline itself.
    void setPlanned(std::initializer_list<model::planned> tasks)
    {
        store.Planned.clear();
        for (const model::planned& t : tasks)
            ASSERT_NE(store.Planned.add(t), 0);
    }
    // The formats are taken from the header when rows() is called, so decimals set before the call
    // show in the cells.
    BaselineRows rows(int baseline = 1) const
    {
        return BaselineRows(store, baseline, calendars::baselineFormats(store.Project));
    }
};

TEST_F(BaselineView, FormatsFollowTheHeaderDecimals)
{
    struct Case { int decimals; const char* duration; const char* rate; const char* length; };
    // With 0 decimals, durations still show one decimal and rates two. Both 9 and -1 give "0", "0"
    // and "0.000".
    for (const Case& c : {Case{0, "0.0", "0.00", "0"}, Case{1, "0.0", "0.0", "0.0"}, Case{3, "0.000", "0.000", "0.000"},
                          Case{6, "0.000000", "0.000000", "0.000000"}, Case{9, "0", "0", "0.000"},
                          Case{-1, "0", "0", "0.000"}}) {
        store.Project.DurationDecimals = store.Project.RateDecimals = store.Project.LengthDecimals = c.decimals;
        const calendars::BaselineFormats f = calendars::baselineFormats(store.Project);
        EXPECT_EQ(f.duration, QString::fromLatin1(c.duration)) << c.decimals;
        EXPECT_EQ(f.rate, QString::fromLatin1(c.rate)) << c.decimals;
        EXPECT_EQ(f.length, QString::fromLatin1(c.length)) << c.decimals;
    }
}

TEST_F(BaselineView, VariancesCompareWithTheFirstPlannedTaskOfTheSameId)
{
    // With the 0-decimal formats, the variances below read "-2.0" and "2.00".
    store.Project.DurationDecimals = 0;
    store.Project.RateDecimals = 0;
    store.Project.LengthDecimals = 0;
    setPlanned({task(5, monday, 10.0, 10.0)});
    ASSERT_EQ(calendars::createBaseline(store, QStringLiteral("B"), {}), 1);
    // Now: starts two working days later (Wednesday), a rate of 12, 12 days,
    // and a second task with the same id that must not be compared.
    model::planned later = task(5, monday + 2.0, 12.0, 12.0);
    later.ChainageFrom = 90.0;
    // The later task is second in the new list, hence PlannedRef "2". Only the first task with id
    // 5 is compared, so the task with rate 99 counts for nothing. Baseline start monday against
    // monday + 2 gives VarStart -2.0. Rate 12 − 10 gives 2.00, duration 10 − 12 gives -2.0, and
    // chainage 100 − 90 gives VarStartChg 10.
    setPlanned({task(6, monday, 1.0, 1.0), later, task(5, monday + 30.0, 1.0, 99.0)});

    const BaselineRows r = rows();
    ASSERT_EQ(r.taskCount(), 1);
    EXPECT_EQ(r.cell(0, PlannedRef), QStringLiteral("2"));
    EXPECT_EQ(r.cell(0, VarStart), QStringLiteral("-2.0"));
    EXPECT_EQ(r.cell(0, VarRate), QStringLiteral("2.00"));
    EXPECT_EQ(r.cell(0, VarDuration), QStringLiteral("-2.0"));
    EXPECT_EQ(r.cell(0, VarStartChg), QStringLiteral("10"));
    EXPECT_EQ(r.cell(0, FreeFloat), QStringLiteral("1.5"));
    EXPECT_EQ(r.cell(0, Text2), QStringLiteral("note"));
}

TEST_F(BaselineView, AGoneTaskAndReferencesOutOfRangeLeaveCellsEmpty)
{
    model::planned odd = task(8, monday, 5.0, 1.0);
    odd.ElementRef = 77;
    odd.CalendarNumber = 9;
    setPlanned({task(7, monday, 5.0, 1.0), odd});
    ASSERT_EQ(calendars::createBaseline(store, QStringLiteral("B"), {}), 1);
    // Row 0 (task 7) now has no planned task, so every column from PlannedRef to Text2 is empty.
    // Row 1 finds task 8 at position 1 of the list. Its ElementRef 77 leaves Wbs empty, and its
    // calendar 9 leaves VarStart and VarEnd empty, while VarStartChg is still filled.
    setPlanned({task(8, monday, 5.0, 1.0)});           // task 7 deleted since

    const BaselineRows r = rows();
    for (int col = PlannedRef; col <= Text2; ++col)
        EXPECT_TRUE(r.cell(0, col).isEmpty()) << col;
    EXPECT_EQ(r.cell(0, Wbs), QStringLiteral("WBS value 1"));
    EXPECT_TRUE(r.cell(1, Wbs).isEmpty());
    EXPECT_EQ(r.cell(1, PlannedRef), QStringLiteral("1"));
    EXPECT_TRUE(r.cell(1, VarStart).isEmpty());
    EXPECT_TRUE(r.cell(1, VarEnd).isEmpty());
    EXPECT_FALSE(r.cell(1, VarStartChg).isEmpty());
}

TEST_F(BaselineView, StartAndFinishFollowTheMidnightRule)
{
    const double march15 = model::dayNumber(2024, 3, 15);
    model::planned line = task(1, march15 - 5.0, 5.0, 1.0);        // finishes at midnight of 15 March
    model::planned milestone = task(2, march15, 0.0, 1.0);
    model::planned finishMilestone = task(3, march15, 0.0, 1.0);
    finishMilestone.ConstraintType = 5;
    finishMilestone.ConstraintDate = march15 + 1.0;
    setPlanned({line, milestone, finishMilestone});
    ASSERT_EQ(calendars::createBaseline(store, QStringLiteral("B"), {}), 1);

    const BaselineRows r = rows();
    // The line ends at day march15, which is midnight. Its finish is therefore shown as the day
    // before, 14/03.
    EXPECT_EQ(r.cell(0, Finish), QStringLiteral("14/03/2024"));
    EXPECT_EQ(r.cell(1, Start), QStringLiteral("15/03/2024"));
    EXPECT_EQ(r.cell(1, Finish), QStringLiteral("15/03/2024"));
    // This milestone has a constraint dated 16 March's day number. It is shown as 14/03, while
    // column 11 shows the constraint date 15/03 and column 12 the words "Finish on".
    EXPECT_EQ(r.cell(2, Start), QStringLiteral("14/03/2024"));
    EXPECT_EQ(r.cell(2, Finish), QStringLiteral("14/03/2024"));
    EXPECT_EQ(r.cell(2, 11), QStringLiteral("15/03/2024"));
    EXPECT_EQ(r.cell(2, 12), QStringLiteral("Finish on"));
}

TEST_F(BaselineView, ModelShowsOneEmptyRowWithoutTasksAndCopiesInTheGivenOrder)
{
    calendars::BaselineTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(std::make_unique<BaselineRows>(rows(1)));
    // A baseline with no tasks still gives one row, so the table never shows zero rows.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 34);
    EXPECT_EQ(model.headerData(21, Qt::Horizontal).toString(), QStringLiteral("Acttivity Code 2"));

    setPlanned({task(1, monday, 1.0, 1.0), task(2, monday, 2.0, 1.0)});
    ASSERT_EQ(calendars::createBaseline(store, QStringLiteral("Plan \"A\""), QStringLiteral("first")), 1);
    model.setRows(std::make_unique<BaselineRows>(rows(1)));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("2"));

    const QString text = calendars::baselineClipboardText(*model.rows(), {2, 0}, store.BaselineNames[1],
                                                          store.BaselineDescriptions[1]);
    // The name and description lines are written as they stand, quotes included. After them comes
    // a header row, then one row per task. Cells are quoted, tab-separated and follow the given
    // order {2, 0}, and lines end with CRLF.
    EXPECT_EQ(text, QStringLiteral("Plan \"A\"\r\nfirst\r\n\"Description\"\t\"Ref\"\r\n\"\"\t\"1\"\r\n\"\"\t\"2\""));
}

// The baseline details copied for a spreadsheet write the locale's decimals,
// and each number reads back through the program's own number reading.
TEST_F(BaselineView, CopyWritesTheLocalesNumbers)
{
    setPlanned({task(1, monday, 1.0, 2.5)});
    ASSERT_EQ(calendars::createBaseline(store, QStringLiteral("Plan"), QStringLiteral("first")), 1);
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        model::setNumberLocale(QString::fromLatin1(locale));
        const BaselineRows shown = rows(1);
        const QString text = calendars::baselineClipboardText(shown, {FreeFloat}, store.BaselineNames[1],
                                                              store.BaselineDescriptions[1]);
        const QString cell = text.split(QStringLiteral("\r\n")).value(3);
        EXPECT_EQ(cell, QLatin1Char('"') + shown.cell(0, FreeFloat) + QLatin1Char('"'));
        EXPECT_TRUE(cell.contains(QString::fromLatin1(locale) == QLatin1String("de_DE") ? u',' : u'.'))
            << cell.toStdString();
        const model::Reading<double> back = model::readNumber(shown.cell(0, FreeFloat));
        ASSERT_TRUE(back.taken());
        EXPECT_EQ(*back.value, 1.5);
        // Puts the number locale back to its default before the next locale is tried.
        model::setNumberLocale(QString());
    }
}

} // namespace
