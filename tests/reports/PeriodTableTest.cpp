/*
 * Tests BuildPeriodTable, which turns a project store's planned tasks, baselines and actuals into
 * rows of per-period and running-total cells, along with its helpers periodSpan, ComputeTrend and
 * shownValue. Parameterised cases pin how a task's quantity is spread over the working part of
 * each day, how weeks and months are laid out, how the trend reads the rounded cells, and what bad
 * text, oversized ranges and extreme numbers do. A reference model in this file recomputes every
 * cell day by day from the same rules and is compared with the engine on randomly generated
 * projects. The number locale is global state: the test that changes it sets it back before it
 * ends.
 */
#include "reports/PeriodTable.h"

#include "ReportFixtures.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <limits>
#include <random>

namespace {

using reports::Frequency;
using reports::PeriodOptions;
using reports::PeriodTable;
using reports::Series;
using namespace reportstest;

// Gives the index of a series' per-period column as a size_t so it can index a row's cells
// directly.
std::size_t col(Series s) { return static_cast<std::size_t>(reports::periodColumn(s)); }

// Sets a fixed range from the two day numbers, inclusive, and leaves the frequency at its default.
// Tests that use the result unchanged expect one row per day.
PeriodOptions manualDaily(double from, double to)
{
    PeriodOptions o;
    o.autoRange = false;
    o.manualStart = from;
    o.manualEnd = to;
    return o;
}

// Copies cell c of every row, in row order, so a whole column can be compared with one expected
// vector.
std::vector<double> column(const PeriodTable& t, std::size_t c)
{
    std::vector<double> v;
    for (const auto& r : t.rows)
        v.push_back(r.cells[c]);
    return v;
}

// ---- Day quantities -------------------------------------------------------

struct DayCase {
    const char* name;
    // Start and finish are offsets from kMonday. The task's quantity is length, spread over a
    // duration of work plus point.
    double start, finish, work, point, length;
    bool holidayOnSecondDay;
    bool ignoreZero;
    std::vector<double> planned;   // days kMonday+10 .. +12
};

class DayQuantities : public ::testing::TestWithParam<DayCase> {};

// The rate is length divided by work plus point. AcrossThreeDays has length 4.5 and duration 2.25,
// so the rate is 2 a day: 0.75 of day 10 gives 1.5, all of day 11 gives 2, and 0.5 of day 12 gives
// 1.
TEST_P(DayQuantities, SpreadOverTheWorkingPartOfEachDay)
{
    const DayCase& c = GetParam();
    model::ProjectStore store;
    model::Calendar cal;
    // Every weekday works, so only the optional holiday on day 11 can block a day. HolidayInside
    // shows that the blocked day's share is dropped, leaving a total of 3.5, and is not moved onto
    // the other days.
    cal.SetWorkingWeek(1, 1, 1, 1, 1, 1, 1);
    if (c.holidayOnSecondDay)
        cal.AddNonWorkRange(kMonday + 11, kMonday + 11);
    (void)store.Calendars.add(cal);
    model::planned t = task(kMonday + c.start, kMonday + c.finish, c.work, c.length, c.point);
    // Points the task at calendar number 2, which the test takes to be the calendar it has just
    // added.
    t.CalendarNumber = 2;
    setUser(t, QStringLiteral("5"));
    (void)store.Planned.add(t);

    PeriodOptions o = manualDaily(kMonday + 10, kMonday + 12);
    o.shown[static_cast<std::size_t>(Series::User1)] = true;
    o.ignoreZeroDuration = c.ignoreZero;
    const PeriodTable table = BuildPeriodTable(store, o);
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    const std::vector<double> got = column(table, col(Series::Planned));
    ASSERT_EQ(got.size(), c.planned.size());
    const double d = c.work + c.point;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], c.planned[i], 1e-12) << "day " << i;
        // The user series is spread the same way as the planned one, scaled from length to the
        // field's value of 5. For AcrossThreeDays, day 10 gets 1.5 × 5 / 4.5 = 1.667. A
        // zero-duration task puts the whole 5 on the one day that holds its planned quantity.
        const double user = d == 0.0 ? (c.planned[i] == 0.0 ? 0.0 : 5.0) : c.planned[i] * 5.0 / c.length;
        EXPECT_NEAR(table.rows[i].cells[col(Series::User1)], user, 1e-12) << "user day " << i;
    }
}

// Days 10, 11, 12 on a calendar working every day (a holiday on day 11).
INSTANTIATE_TEST_SUITE_P(Report, DayQuantities, ::testing::Values(
    DayCase{"AcrossThreeDays", 10.25, 12.5, 2.25, 0, 4.5, false, true, {1.5, 2.0, 1.0}},
    DayCase{"HolidayInside", 10.25, 12.5, 2.25, 0, 4.5, true, true, {1.5, 0.0, 1.0}},
    DayCase{"WithPointDuration", 10.0, 12.0, 1.0, 1.0, 4.0, false, true, {2.0, 2.0, 0.0}},
    DayCase{"WithinOneDay", 10.25, 10.75, 0.5, 0, 1.0, false, true, {1.0, 0, 0}},
    DayCase{"ZeroDurationKept", 10.5, 10.5, 0, 0, 7.0, false, false, {7.0, 0, 0}},
    DayCase{"ZeroDurationIgnored", 10.5, 10.5, 0, 0, 7.0, false, true, {0, 0, 0}},
    DayCase{"ZeroDurationOnHoliday", 11.5, 11.5, 0, 0, 7.0, true, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows cover days 4 to 8. The first record puts 6 over Saturday and Sunday, 3 each. Its DateTo day
// (7) gets nothing, because the end day is excluded.
TEST(DayQuantitiesActual, EveryCalendarDayUpToTheDayBeforeDateTo)
{
    model::ProjectStore store;
    (void)store.Actuals.add(progress(kMonday + 5, kMonday + 7, 0, 6));   // Saturday to Monday
    (void)store.Actuals.add(progress(kMonday + 8, kMonday + 8, 0, 4));   // equal dates: nothing
    PeriodOptions o = manualDaily(kMonday + 4, kMonday + 8);
    o.shown[static_cast<std::size_t>(Series::Actual)] = true;
    const std::vector<double> got = column(BuildPeriodTable(store, o), col(Series::Actual));
    EXPECT_EQ(got, (std::vector<double>{0, 3, 3, 0, 0}));
}

// Whole days are summed as running rates: a huge or infinite rate must stay on
// its own days and leave the small ones after it exact.
TEST(DayQuantitiesActual, HugeAndInfiniteRatesStayOnTheirDays)
{
    model::ProjectStore store;
    const auto add = [&](double from, double to, double span, double duration) {
        model::actual a;
        a.DateFrom = from;
        a.DateTo = to;
        a.Span = span;
        a.Duration = duration;
        (void)store.Actuals.add(a);
    };
    // Each record's daily rate is span divided by duration, spread over the record's half-open
    // date range.
    add(kMonday, kMonday + 6, 6, 6);                 // 1 a day throughout
    add(kMonday, kMonday + 2, 2e30, 2);              // 1e30 a day, days 0 and 1
    add(kMonday + 2, kMonday + 3.5, 3e300, 1);       // 3e300 a day, day 2 and half of day 3
    const double inf = std::numeric_limits<double>::infinity();
    add(kMonday + 4, kMonday + 5, inf, 1);           // day 4 infinite
    // Covers the second half of day 4, so day 4 adds infinity and minus infinity and becomes NaN.
    add(kMonday + 4.5, kMonday + 5, -inf, 1);        // and minus infinite: NaN
    PeriodOptions o = manualDaily(kMonday, kMonday + 5);
    o.shown[static_cast<std::size_t>(Series::Actual)] = true;
    const std::vector<double> got = column(BuildPeriodTable(store, o), col(Series::Actual));
    ASSERT_EQ(got.size(), 6u);
    // Day 0 holds 1e30 + 1, which is equal to 1e30 within the comparison's tolerance.
    EXPECT_DOUBLE_EQ(got[0], 1e30);
    EXPECT_DOUBLE_EQ(got[2], 3e300);
    EXPECT_DOUBLE_EQ(got[3], 1.5e300);
    EXPECT_TRUE(std::isnan(got[4]));
    // If the rates were added and later subtracted as raw doubles, 1 + 1e30 − 1e30 would come out
    // as 0, and the infinities would leave NaN behind. The exact 1.0 shows that neither reaches
    // day 5.
    EXPECT_EQ(got[5], 1.0);   // after all of them, exactly the small rate
}

// ---- Periods --------------------------------------------------------------

TEST(Periods, WeeksStartOnTheMondayBeforeAndMonthsOnTheFirst)
{
    model::ProjectStore store;
    const double sunday = kMonday + 6;
    // kMonday + 6 is a Sunday, so the first week is pulled back to kMonday and the range ends in a
    // second week starting kMonday + 7.
    PeriodOptions o = manualDaily(sunday, sunday + 7);   // to the next Sunday
    o.frequency = Frequency::Weekly;
    PeriodTable t = BuildPeriodTable(store, o);
    EXPECT_EQ(t.firstDay, static_cast<std::int32_t>(kMonday));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[1].day, static_cast<std::int32_t>(kMonday + 7));

    // March 15 to April 2 gives two monthly rows, starting March 1 and April 1. Row labels use the
    // system locale's "MMM yy" form.
    o = manualDaily(model::dayNumber(2024, 3, 15), model::dayNumber(2024, 4, 2));
    o.frequency = Frequency::Monthly;
    t = BuildPeriodTable(store, o);
    EXPECT_EQ(t.firstDay, static_cast<std::int32_t>(model::dayNumber(2024, 3, 1)));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.label(1), QLocale::system().toString(QDate(2024, 4, 1), QStringLiteral("MMM yy")));
}

// An actual paying 1 a day covers 40 days either side of the month's first day. Each monthly row
// sums every day of its month even though the range covers only days 3 and 4. The cases cover the
// leap-year rules: 2000 and 2024 are leap years, 1900 and 2100 are not.
TEST(Periods, MonthsSumEveryDayOfTheMonth)
{
    struct Month { int year; int month; double days; };
    for (const Month m : {Month{2000, 2, 29}, Month{1900, 2, 28}, Month{2100, 2, 28}, Month{2024, 2, 29},
                          Month{2023, 4, 30}, Month{2023, 12, 31}}) {
        model::ProjectStore store;
        const double first = model::dayNumber(m.year, m.month, 1);
        (void)store.Actuals.add(progress(first - 40, first + 40, 0, 80));   // 1 a day
        PeriodOptions o = manualDaily(first + 3, first + 4);
        o.frequency = Frequency::Monthly;
        o.shown[static_cast<std::size_t>(Series::Actual)] = true;
        const PeriodTable t = BuildPeriodTable(store, o);
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_DOUBLE_EQ(t.rows[0].cells[col(Series::Actual)], m.days) << m.year << "-" << m.month;
    }
}

// The task starts March 1, before the project, so the first row is clamped to the project start of
// April 1. The last row is the task's May 31 finish, not the project end.
TEST(Periods, AutomaticRangeIsClampedToTheProjectDates)
{
    model::ProjectStore store;
    store.Project.StartDate = model::dayNumber(2024, 4, 1);
    store.Project.EndDate = model::dayNumber(2024, 6, 30);
    (void)store.Planned.add(task(model::dayNumber(2024, 3, 1), model::dayNumber(2024, 5, 31), 60, 60));
    PeriodTable t = BuildPeriodTable(store, PeriodOptions{});
    EXPECT_EQ(t.firstDay, static_cast<std::int32_t>(model::dayNumber(2024, 4, 1)));
    EXPECT_EQ(t.lastDay, static_cast<std::int32_t>(model::dayNumber(2024, 5, 31)));

    // Actuals end before the planned work: their columns empty after their last day.
    (void)store.Actuals.add(progress(model::dayNumber(2024, 4, 1), model::dayNumber(2024, 4, 11), 0, 10));
    PeriodOptions o;
    o.shown[static_cast<std::size_t>(Series::Actual)] = true;
    t = BuildPeriodTable(store, o);
    ASSERT_GT(t.rows.size(), 12u);
    // Row 9 is April 10, the last day before the actual's DateTo. By then all 10 units have run
    // up, shown with the default three decimals.
    EXPECT_EQ(t.cellText(9, reports::cumulativeColumn(Series::Actual)), QStringLiteral("10.000"));
    // Row 10 is April 11, past the actual's last counted day, so its actual cell is left empty
    // while the planned series still has a value.
    EXPECT_TRUE(t.cellText(10, reports::periodColumn(Series::Actual)).isEmpty());
    EXPECT_FALSE(t.cellText(10, reports::periodColumn(Series::Planned)).isEmpty());
}

TEST(Periods, EmptyRangesAndTheNewProject)
{
    model::ProjectStore store;
    store.Project.StartDate = store.Project.EndDate = kMonday + 2;   // a Wednesday
    // With no records and the project starting and ending on the same day, the automatic range is
    // that single day.
    PeriodTable t = BuildPeriodTable(store, PeriodOptions{});
    ASSERT_EQ(t.rows.size(), 1u);   // one row of zeros
    EXPECT_EQ(t.cellText(0, 1), QStringLiteral("0.000"));

    // When the end is before the start, the result is no rows and no error message.
    PeriodOptions o = manualDaily(kMonday + 5, kMonday + 4);
    t = BuildPeriodTable(store, o);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_TRUE(t.error.isEmpty());
}

// The periods a range gives, before any record is read: weeks from the
// Monday on or before the first day (also for days before the epoch, whose
// numbers are negative), months from the 1st, counted across year ends.
TEST(Periods, SpanOfEachFrequency)
{
    // Converts a calendar date to the integer day numbers that periodSpan takes.
    const auto day = [](int y, int m, int d) { return static_cast<std::int32_t>(model::dayNumber(y, m, d)); };
    struct Case {
        const char* name;
        std::int32_t first, last;
        Frequency frequency;
        std::int32_t firstDay;
        std::int64_t count;
    };
    const Case cases[] = {
        {"DailyOneDay", day(2024, 3, 6), day(2024, 3, 6), Frequency::Daily, day(2024, 3, 6), 1},
        {"DailyEndBeforeStart", day(2024, 3, 6), day(2024, 3, 5), Frequency::Daily, day(2024, 3, 6), 0},
        {"WeeklyFromASunday", day(2024, 3, 10), day(2024, 3, 11), Frequency::Weekly, day(2024, 3, 4), 2},
        {"WeeklyFromAMonday", day(2024, 3, 4), day(2024, 3, 10), Frequency::Weekly, day(2024, 3, 4), 1},
        {"WeeklyBeforeTheEpoch", day(1899, 12, 20), day(1899, 12, 31), Frequency::Weekly, day(1899, 12, 18), 2},
        {"WeeklyEndBeforeTheMonday", day(2024, 3, 6), day(2024, 3, 3), Frequency::Weekly, day(2024, 3, 4), 0},
        {"MonthlyAcrossAYearEnd", day(2023, 11, 15), day(2024, 2, 1), Frequency::Monthly, day(2023, 11, 1), 4},
        {"MonthlyEndEarlierInTheFirstMonth", day(2024, 2, 29), day(2024, 2, 1), Frequency::Monthly, day(2024, 2, 1), 1},
        {"MonthlyEndBeforeTheFirst", day(2024, 2, 10), day(2024, 1, 31), Frequency::Monthly, day(2024, 2, 1), 0},
    };
    // periodSpan works only from the range and frequency: the first period's day and the number of
    // periods. A count of 0 means the last day falls before the first period starts.
    for (const Case& c : cases) {
        const reports::PeriodSpan span = reports::periodSpan(c.first, c.last, c.frequency);
        EXPECT_EQ(span.firstDay, c.firstDay) << c.name;
        EXPECT_EQ(span.count, c.count) << c.name;
    }
}

// ---- Trend ----------------------------------------------------------------

TEST(Trend, RollingAverageOfTheShownValues)
{
    const std::vector<double> values{3, 6, 9, 0, 0, 0};
    // The window grows at the start: row 1 averages 3 and 6 to give 4.5, and row 3 averages 6, 9
    // and 0 to give 5. A window of zero or less gives all zeros.
    EXPECT_EQ(reports::ComputeTrend(values, 3), (std::vector<double>{3, 4.5, 6, 5, 3, 0}));
    EXPECT_EQ(reports::ComputeTrend(values, 0), std::vector<double>(6, 0.0));
    EXPECT_EQ(reports::ComputeTrend(values, -2), std::vector<double>(6, 0.0));
    const double empty = std::nan("");
    // Empty (NaN) cells count as zeros but still fill a slot in the window, so the third value is
    // 4 / 3.
    EXPECT_EQ(reports::ComputeTrend({empty, 4, empty}, 10), (std::vector<double>{0, 2, 4.0 / 3.0}));
    // A window of rounded values that cancels is 0, not a residue.
    EXPECT_EQ(reports::ComputeTrend({0.1, 0.2, -0.3, 0.0}, 3).back(), 0.0);
}

// Each day carries 0.4, shown as 0 with zero decimals. The trend must average the shown 0s, not
// 0.4.
TEST(Trend, ReadsTheRoundedCells)
{
    model::ProjectStore store;
    store.Project.LengthDecimals = 0;
    for (int d = 0; d < 3; ++d)
        (void)store.Actuals.add(progress(kMonday + d, kMonday + d + 1, 0, 0.4));
    PeriodOptions o = manualDaily(kMonday, kMonday + 2);
    o.lengthDecimals = 0;
    o.shown[static_cast<std::size_t>(Series::Actual)] = true;
    o.trend = true;
    const PeriodTable t = BuildPeriodTable(store, o);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t.cellText(r, 2), QStringLiteral("0"));
        EXPECT_EQ(t.cellText(r, reports::kTrendColumn), QStringLiteral("0"));
    }
}

// ---- Errors and hostile input ----------------------------------------------

TEST(PeriodErrors, BadTextsAndTooManyRowsLeaveTheTableEmpty)
{
    model::ProjectStore store;
    model::planned t = task(kMonday, kMonday + 2, 2, 2);
    setUser(t, QStringLiteral("12x"));
    (void)store.Planned.add(t);

    PeriodOptions o = manualDaily(kMonday, kMonday + 5);
    // A trend period that is not an integer stops the build before any range is worked out.
    o.trendPeriodText = QStringLiteral("ten");
    PeriodTable table = BuildPeriodTable(store, o);
    EXPECT_EQ(table.error, QStringLiteral("'ten' is not a valid integer value"));
    EXPECT_FALSE(table.rangeComputed);

    o.trendPeriodText = QStringLiteral("10");
    o.shown[static_cast<std::size_t>(Series::User1)] = true;
    table = BuildPeriodTable(store, o);
    // A user field no series reads leaves that task out of that series only.
    EXPECT_TRUE(table.error.isEmpty());
    EXPECT_EQ(table.rows.size(), 6u);
    // The message names the task by its position and quotes the bad text.
    EXPECT_TRUE(table.leftOut.contains(QStringLiteral("task 1 ('12x')"))) << table.leftOut.toStdString();

    // A hidden user series never parses its field, so the same bad text gives no message.
    o.shown[static_cast<std::size_t>(Series::User1)] = false;   // not shown: not read
    EXPECT_TRUE(BuildPeriodTable(store, o).error.isEmpty());
    EXPECT_TRUE(BuildPeriodTable(store, o).leftOut.isEmpty());

    // A daily range of 100,001 days is over the row limit. The same range weekly, about 14,300
    // rows, is within it, which places the limit between the two.
    o = manualDaily(kMonday, kMonday + 100000);
    table = BuildPeriodTable(store, o);
    EXPECT_EQ(table.error,
              QStringLiteral("The date range gives too many rows; choose a shorter range or a longer period."));
    EXPECT_TRUE(table.rows.empty());
    o.frequency = Frequency::Weekly;
    EXPECT_TRUE(BuildPeriodTable(store, o).error.isEmpty());
}

// A user field holding a note where the series wants a number leaves that
// task out of that series only: every other cell is what the same project
// shows with that field empty, and one message names each task and value.
TEST(PeriodErrors, AUserFieldThatIsNoNumberLeavesOnlyItsTaskOut)
{
    struct Field {
        const char* one;
        const char* two;
    };
    // Each pair is the two user fields of one task. The empty first field of task 3 is not named
    // in the expected message, so empty text does not count as a bad number.
    const Field fields[] = {{"4", "DN-01"}, {"DN-01", "2"}, {"", "x y"}, {"2.5.1", "1"}};
    model::ProjectStore store;
    model::ProjectStore emptied;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        model::planned t = task(kMonday + double(i), kMonday + double(i) + 2, 2, 2);
        setUser(t, QString::fromLatin1(fields[i].one), QString::fromLatin1(fields[i].two));
        (void)store.Planned.add(t);
        // Keeps a field only when readNumber accepts it. This builds the same project with the
        // non-numbers blanked, to give the expected cells.
        const auto keep = [](const char* text) {
            return model::readNumber(QString::fromLatin1(text)).taken() ? QString::fromLatin1(text) : QString();
        };
        setUser(t, keep(fields[i].one), keep(fields[i].two));
        (void)emptied.Planned.add(t);
    }
    PeriodOptions o = manualDaily(kMonday, kMonday + 8);
    o.shown.fill(true);
    // The comparison runs under two number locales, because what counts as a number depends on the
    // locale.
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        model::setNumberLocale(QString::fromLatin1(locale));
        const PeriodTable table = BuildPeriodTable(store, o);
        const PeriodTable expected = BuildPeriodTable(emptied, o);
        EXPECT_TRUE(table.error.isEmpty()) << table.error.toStdString();
        EXPECT_TRUE(expected.leftOut.isEmpty());
        ASSERT_EQ(table.rows.size(), expected.rows.size());
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (int c = 1; c < reports::kColumnCount; ++c)
                EXPECT_EQ(table.cellText(int(r), c), expected.cellText(int(r), c)) << "row " << r << " col " << c;
        EXPECT_EQ(table.leftOut, QStringLiteral("Number 1 leaves out what is not a number: task 2 ('DN-01'), "
                                                "task 4 ('2.5.1').\n"
                                                "Number 2 leaves out what is not a number: task 1 ('DN-01'), "
                                                "task 3 ('x y').\n"
                                                "The other tasks are shown."));
        // Puts the global number locale back so later tests parse with the default.
        model::setNumberLocale(QString());
    }
}

struct HostileCase {
    const char* name;
    // Changes the store and options before the table is built, one hostile case per function.
    void (*setUp)(model::ProjectStore&, PeriodOptions&);
};

class HostilePeriodInput : public ::testing::TestWithParam<HostileCase> {};

// Each case is built at all three frequencies. It must return, and the row count must stay within
// kMaxPeriods.
TEST_P(HostilePeriodInput, EndsAtOnce)
{
    model::ProjectStore store;
    PeriodOptions o;
    o.shown.fill(true);
    o.trend = true;
    GetParam().setUp(store, o);
    for (const Frequency f : {Frequency::Daily, Frequency::Weekly, Frequency::Monthly}) {
        o.frequency = f;
        const PeriodTable t = BuildPeriodTable(store, o);
        EXPECT_LE(static_cast<std::int64_t>(t.rows.size()), reports::kMaxPeriods);
    }
}

INSTANTIATE_TEST_SUITE_P(Report, HostilePeriodInput, ::testing::Values(
    HostileCase{"EmptyProject", [](model::ProjectStore&, PeriodOptions&) {}},
    HostileCase{"HugeChainage", [](model::ProjectStore& s, PeriodOptions&) {
        (void)s.Planned.add(task(kMonday, kMonday + 3, 3, 1e15));
        (void)s.Actuals.add(progress(kMonday, kMonday + 3, -1e15, 1e15)); }},
    HostileCase{"ZeroDurationActual", [](model::ProjectStore& s, PeriodOptions&) {
        (void)s.Actuals.add(progress(kMonday, kMonday, 0, 5)); }},
    HostileCase{"ReferencesBeyondLists", [](model::ProjectStore& s, PeriodOptions& o) {
        // Points the element and calendar numbers past the ends of their lists, then below 1 for
        // the second baseline, while filtering by a WBS code.
        model::planned t = task(kMonday, kMonday + 3, 3, 3);
        t.ElementRef = 77;
        t.CalendarNumber = 55;
        (void)s.BaselineTasks[2].add(t);
        t.ElementRef = -4;
        t.CalendarNumber = -1;
        (void)s.BaselineTasks[3].add(t);
        o.selection.wbsCode = 3; }},
    HostileCase{"YearNineThousand", [](model::ProjectStore& s, PeriodOptions&) {
        s.Project.StartDate = -1e300;
        s.Project.EndDate = 2958465.0 + 1e9;
        (void)s.Planned.add(task(-1e12, 1e12, 3e9, 3e9)); }},
    HostileCase{"NotANumber", [](model::ProjectStore& s, PeriodOptions&) {
        s.Project.EndDate = std::nan("");
        (void)s.Planned.add(task(std::nan(""), kMonday, 3, 3)); }},
    HostileCase{"ManualToYear9999", [](model::ProjectStore& s, PeriodOptions& o) {
        (void)s.Planned.add(task(kMonday, 2958465.0, 3e9, 3e9));
        o.autoRange = false;
        o.manualStart = 2958465.0 - 4000;
        o.manualEnd = 1e18; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Cross-check with a day-by-day reading of the rules ---------------------

struct ReferenceTable {
    std::int32_t firstDay = 0;
    // One array of all columns per period. NaN marks a cell the table leaves empty.
    std::vector<std::array<double, reports::kColumnCount>> rows;
};

// A zero in a selection field means that field does not filter. An element number outside the list
// is clamped to the nearest element before its WBS code is read.
bool selected(const model::ProjectStore& s, const reports::Selection& sel, std::int32_t wbs, std::int32_t a1)
{
    if (sel.wbs != 0 && sel.wbs != wbs)
        return false;
    if (sel.wbsCode != 0) {
        const int e = std::clamp(wbs, 1, s.Elements.count());
        if (s.Elements[e].WBSCodeValue != sel.wbsCode)
            return false;
    }
    return sel.ac1 == 0 || sel.ac1 == a1;
}

// user is −1 for length and average rate, 0 for user field 1, and 1 for user field 2. A user value
// is spread at that value divided by the duration.
double activityOnDay(const model::ProjectStore& s, const model::PlannedList& list, const PeriodOptions& o,
                     int user, int day)
{
    double sum = 0.0;
    for (int i = 1; i <= list.count(); ++i) {
        const model::planned& t = list[i];
        if (!selected(s, o.selection, t.ElementRef, t.ActivityCode1))
            continue;
        const double dur = t.WorkDuration + t.PointDuration;
        if (o.ignoreZeroDuration && dur == 0.0)
            continue;
        // A calendar number not in the list falls back to calendar 1.
        const model::Calendar& cal = s.Calendars[s.Calendars.contains(t.CalendarNumber) ? t.CalendarNumber : 1];
        if (!(cal.IsWorkingWeekday(day) && cal.IsOutsideNonWorkRanges(day)))
            continue;
        double q = t.Length, r = t.AverageRate;
        if (user >= 0) {
            q = model::parseNumber(model::readField(user == 0 ? t.UserField1 : t.UserField2)).value_or(0.0);
            r = dur > 0 ? q / dur : 0.0;
        }
        // Positive durations add rate × the overlap of the day with the task's time span. A
        // zero-duration task puts its whole quantity on the day containing its start. A negative
        // duration adds nothing.
        if (dur > 0) {
            const double overlap = std::min(day + 1.0, t.Finish) - std::max(double(day), t.Start);
            if (overlap > 0)
                sum += r * overlap;
        } else if (dur == 0 && day <= t.Start && t.Start < day + 1.0) {
            sum += q;
        }
    }
    return sum;
}

// The rate is span per unit of duration, or the span itself when the duration is not positive. The
// overlap with the half-open range from DateFrom to DateTo is what makes equal dates add nothing.
double actualOnDay(const model::ProjectStore& s, const PeriodOptions& o, int day)
{
    double sum = 0.0;
    for (int i = 1; i <= s.Actuals.count(); ++i) {
        const model::actual& a = s.Actuals[i];
        if (!selected(s, o.selection, a.ElementRef, a.ActivityCode1))
            continue;
        const double r = a.Duration > 0 ? a.Span / a.Duration : a.Span;
        const double overlap = std::min(day + 1.0, a.DateTo) - std::max(double(day), a.DateFrom);
        if (overlap > 0)
            sum += r * overlap;
    }
    return sum;
}

// Series index k runs from 0 to 6: 0 is planned, 1 is actual, 2 to 4 are baselines 1 to 3, and 5
// and 6 are the two user fields of the planned tasks.
ReferenceTable reference(const model::ProjectStore& s, const PeriodOptions& o)
{
    // Range.
    double earliest[7], latest[7];
    double first, last;
    if (o.autoRange) {
        const double rs = s.Project.StartDate, re = s.Project.EndDate;
        // Each series starts with an inverted range, earliest at the project end and latest at the
        // project start, so a series with nothing shown or selected never widens the union.
        for (int k = 0; k < 7; ++k) {
            earliest[k] = re;
            latest[k] = rs;
            if (!o.shown[static_cast<std::size_t>(k)])
                continue;
            if (k == 1) {
                for (int i = 1; i <= s.Actuals.count(); ++i) {
                    const auto& a = s.Actuals[i];
                    if (!selected(s, o.selection, a.ElementRef, a.ActivityCode1))
                        continue;
                    if (a.DateFrom < earliest[k]) earliest[k] = a.DateFrom;
                    // DateTo is excluded, so an actual's last counted day is the one before it.
                    if (a.DateTo - 1 > latest[k]) latest[k] = a.DateTo - 1;
                }
            } else {
                const auto& list = (k >= 2 && k <= 4) ? s.BaselineTasks[k - 1] : s.Planned;
                for (int i = 1; i <= list.count(); ++i) {
                    const auto& t = list[i];
                    if (!selected(s, o.selection, t.ElementRef, t.ActivityCode1))
                        continue;
                    if (t.Start < earliest[k]) earliest[k] = t.Start;
                    if (t.Finish > latest[k]) latest[k] = t.Finish;
                }
            }
            // Clamps each series into the project dates. For the earlier test, a task from March 1
            // to May 31 in an April-to-June project gives April 1 to May 31.
            if (earliest[k] < rs) earliest[k] = rs;
            if (latest[k] > re) latest[k] = re;
        }
        first = re;
        last = rs;
        for (int k = 0; k < 7; ++k) {
            first = std::min(first, earliest[k]);
            last = std::max(last, latest[k]);
        }
        first = std::max(first, rs);
        last = std::min(last, re);
    } else {
        // A manual range gives every series the same range, so no daily row is cut short.
        first = std::floor(o.manualStart);
        last = std::floor(o.manualEnd);
        for (int k = 0; k < 7; ++k) {
            earliest[k] = first;
            latest[k] = last;
        }
    }
    int firstDay = int(std::floor(first));
    const int lastDay = int(std::floor(last));
    std::vector<std::pair<int, int>> periods;   // [from, to)
    if (o.frequency == Frequency::Daily) {
        for (int d = firstDay; d <= lastDay; ++d)
            periods.push_back({d, d + 1});
    } else if (o.frequency == Frequency::Weekly) {
        // Steps back to the Monday on or before the first day, matching periodSpan.
        while (model::isoWeekday(firstDay) != 1)
            --firstDay;
        for (int d = firstDay; d <= lastDay; d += 7)
            periods.push_back({d, d + 7});
    } else {
        QDate m = model::dateOf(firstDay);
        m = QDate(m.year(), m.month(), 1);
        firstDay = int(model::dayNumber(m));
        // Adds months while a month's first day is not after the last day, so a range ending
        // within the first month still gets one row.
        while (model::dayNumber(m) <= lastDay) {
            periods.push_back({int(model::dayNumber(m)), int(model::dayNumber(m.addMonths(1)))});
            m = m.addMonths(1);
        }
    }
    ReferenceTable out;
    out.firstDay = firstDay;
    out.rows.assign(periods.size(), {});
    // Every cell starts empty. Hidden baselines are skipped below and stay empty, while a hidden
    // planned, actual or user series gets zeros because its day loop never runs.
    for (auto& r : out.rows)
        r.fill(std::nan(""));
    for (int k = 0; k < 7; ++k) {
        const Series series = static_cast<Series>(k);
        if (k >= 2 && k <= 4 && !o.shown[static_cast<std::size_t>(k)])
            continue;
        double running = 0.0;
        for (std::size_t p = 0; p < periods.size(); ++p) {
            // Only daily rows outside a series' own range stay empty. Weekly and monthly rows
            // always get a value, and skipped rows add nothing to the running total.
            if (o.frequency == Frequency::Daily) {
                const int x = periods[p].first;
                if (x < int(std::floor(earliest[k])) || x > int(std::floor(latest[k])))
                    continue;
            }
            double v = 0.0;
            for (int d = periods[p].first; d < periods[p].second && o.shown[static_cast<std::size_t>(k)]; ++d) {
                if (k == 1)
                    v += actualOnDay(s, o, d);
                else if (k >= 2 && k <= 4)
                    v += activityOnDay(s, s.BaselineTasks[k - 1], o, -1, d);
                else
                    v += activityOnDay(s, s.Planned, o, k == 0 ? -1 : k - 5, d);
            }
            running += v;
            out.rows[p][static_cast<std::size_t>(reports::periodColumn(series))] = v;
            out.rows[p][static_cast<std::size_t>(reports::cumulativeColumn(series))] = running;
        }
    }
    return out;
}

// Produces varied projects: some tasks have zero work, some have point durations or zero length,
// and references point to missing elements.
model::ProjectStore randomProject(std::mt19937& rng)
{
    model::ProjectStore s;
    const auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    s.Project.StartDate = kMonday + pick(0, 5);
    s.Project.EndDate = s.Project.StartDate + pick(0, 70);
    model::Calendar cal;
    // One weekday is off, and a random non-working range is added on top.
    cal.SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    cal.AddNonWorkRange(kMonday + pick(0, 30), kMonday + pick(0, 40));
    (void)s.Calendars.add(cal);
    model::element e;
    e.WBSCodeValue = 2;
    (void)s.Elements.add(e);
    const auto activity = [&]() {
        const double start = kMonday + uni(-10, 60);
        const double work = pick(0, 4) == 0 ? 0.0 : uni(0.1, 15);
        const double point = pick(0, 3) == 0 ? uni(0, 3) : 0.0;
        // The finish is stretched to 1 to 1.6 times the duration, so tasks run over non-working
        // days.
        const double finish = start + (work + point) * uni(1.0, 1.6);
        model::planned t = task(start, finish, work, pick(0, 5) == 0 ? 0.0 : uni(0, 100), point);
        t.ElementRef = pick(1, 3);   // element 3 is beyond the list
        t.CalendarNumber = pick(1, 3);
        t.ActivityCode1 = pick(0, 2);
        // User field 1 is always a number with two decimals. Field 2 is empty one time in three,
        // otherwise 3.5.
        setUser(t, QString::number(uni(-5, 50), 'f', 2), pick(0, 2) == 0 ? QString() : QStringLiteral("3.5"));
        return t;
    };
    for (int i = pick(0, 12); i > 0; --i)
        (void)s.Planned.add(activity());
    for (int b = 1; b <= 3; ++b)
        for (int i = pick(0, 5); i > 0; --i)
            (void)s.BaselineTasks[b].add(activity());
    for (int i = pick(0, 10); i > 0; --i) {
        const double from = kMonday + pick(-5, 60);
        model::actual a = progress(from, from + pick(0, 12), uni(0, 50), uni(0, 50));
        a.ElementRef = pick(1, 2);
        a.ActivityCode1 = pick(0, 2);
        (void)s.Actuals.add(a);
    }
    return s;
}

TEST(PeriodCrossCheck, EngineMatchesTheDayByDayRules)
{
    // A fixed seed makes every run build the same 300 projects, so a failure can be reproduced by
    // its project number.
    std::mt19937 rng(20261212);
    int tables = 0;
    for (int n = 0; n < 300; ++n) {
        const model::ProjectStore s = randomProject(rng);
        PeriodOptions o;
        for (auto& b : o.shown)
            b = std::uniform_int_distribution<int>(0, 2)(rng) != 0;
        o.ignoreZeroDuration = n % 2 == 0;
        o.frequency = static_cast<Frequency>(n % 3);
        o.autoRange = n % 5 != 0;
        o.manualStart = kMonday + (n % 17) - 3;
        o.manualEnd = o.manualStart + (n % 40);
        o.selection.wbsCode = n % 7 == 0 ? 2 : 0;
        o.selection.ac1 = n % 4 == 1 ? 1 : 0;
        o.selection.wbs = n % 11 == 3 ? 3 : 0;

        const PeriodTable got = BuildPeriodTable(s, o);
        const ReferenceTable want = reference(s, o);
        ASSERT_TRUE(got.error.isEmpty()) << got.error.toStdString();
        ASSERT_EQ(got.rows.size(), want.rows.size()) << "project " << n;
        if (!want.rows.empty()) {
            // firstDay is compared only when there are rows, since an empty table has no first
            // period.
            EXPECT_EQ(got.firstDay, want.firstDay) << "project " << n;
        }
        for (std::size_t r = 0; r < want.rows.size(); ++r) {
            for (std::size_t c = 1; c < reports::kColumnCount; ++c) {
                // The reference does not compute the trend.
                if (c == reports::kTrendColumn)
                    continue;
                const double w = want.rows[r][c], g = got.rows[r].cells[c];
                if (std::isnan(w)) {
                    // An empty reference cell must also be empty in the engine's output. Numbers
                    // are compared to a relative tolerance of 1e-9.
                    EXPECT_TRUE(std::isnan(g)) << "project " << n << " row " << r << " col " << c;
                } else {
                    EXPECT_NEAR(g, w, 1e-9 * std::max(1.0, std::fabs(w)))
                        << "project " << n << " row " << r << " col " << c;
                }
            }
        }
        tables += want.rows.empty() ? 0 : 1;
    }
    // Requires most projects to give rows, so the cross-check is not passing on empty tables.
    EXPECT_GT(tables, 200);
}

} // namespace

namespace {

TEST(ShownValues, ReadBackAsTheCellShowsThem)
{
    // shownValue must return exactly what parsing the formatted text gives, for every decimal
    // count from 0 to 6.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> v(-1e6, 1e6);
    for (int n = 0; n < 20000; ++n) {
        // One value in three is a whole number of thousandths plus 0.0005, placing it at a decimal
        // tie for three decimals.
        const double x = n % 3 == 0 ? std::round(v(rng)) / 1000.0 + 0.0005 : v(rng);
        const int d = n % 7;
        ASSERT_EQ(reports::shownValue(x, d), model::parseNumber(model::formatNumber(x, d)).value()) << x << " " << d;
    }
    // Exact binary halves round away from zero, as the cells show them.
    const struct {
        double x;
        int d;
        double shown;
    } ties[] = {{2.5, 0, 3.0}, {-2.5, 0, -3.0}, {0.125, 2, 0.13}, {-0.375, 2, -0.38}, {1e15 + 0.5, 0, 1e15 + 1}};
    for (const auto& t : ties)
        EXPECT_EQ(reports::shownValue(t.x, t.d), t.shown) << t.x;
    // A value too large to have any fractional digits comes back unchanged.
    EXPECT_EQ(reports::shownValue(1e300, 2), 1e300);
}

} // namespace
