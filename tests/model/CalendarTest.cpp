/*
 * Tests the calendar record and the working-day arithmetic built on it. The record tests check the
 * byte image written for a new calendar, that readImage followed by writeImage gives back every
 * byte, that week totals follow SetWorkingWeek only after RecomputeWeekTotals, and how ranges are
 * counted and capped. The arithmetic tests build a WorkingDayTable from a calendar. They compare
 * AddWorkingDays, SubtractWorkingDays, WorkingFinish and CountWorkingDays against fixed cases and
 * against the day-by-day functions in the reference namespace. Inputs range over seeded random
 * calendars, day tables widened over spans, a calendar without working days, ranges of centuries,
 * and NaN, infinite or huge inputs.
 */
#include "tests/support/QtPrint.h"

#include "model/Calendar.h"
#include "model/RecordImage.h"
#include "model/Text.h"
#include "model/WorkingDays.h"
#include "tests/model/SchedulerReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A week of day numbers: 2024-03-04 is a Monday.
constexpr double Mon = 45355, Tue = 45356, Wed = 45357, Thu = 45358, Fri = 45359, Sat = 45360, Sun = 45361;
// The Monday and Tuesday of the following week, reached after the weekend.
constexpr double NextMon = 45362, NextTue = 45363;
// Turns hours into a fraction of a day, e.g. hours(12) is 0.5.
constexpr double hours(double h) { return h / 24.0; }

// Reads a 32-bit integer at any byte offset; memcpy avoids an unaligned or type-punned read of the
// image.
std::int32_t int32At(const unsigned char* image, std::size_t offset)
{
    std::int32_t v;
    std::memcpy(&v, image + offset, sizeof v);
    return v;
}

// A new calendar's image is 2520 bytes. The name text comes first, then integers at offsets 40 to
// 52 and a range area that stays zero. After that come eight week entries: the first five set, the
// sixth and seventh clear, then 5.
TEST(CalendarRecord, NewCalendarIsTheDefaultFiveDayWeek)
{
    const model::Calendar cal;
    std::vector<unsigned char> image(sizeof(model::Calendar));
    model::writeImage(cal, image.data());

    ASSERT_EQ(image.size(), 2520u);
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data()), "Default 5 day week no holidays");
    EXPECT_EQ(int32At(image.data(), 40), 0);
    EXPECT_EQ(int32At(image.data(), 44), 5);
    EXPECT_EQ(int32At(image.data(), 48), 5);
    EXPECT_EQ(int32At(image.data(), 52), 50);
    // No range is set in a new calendar, so every byte from 56 up to the week entries must be
    // zero.
    for (std::size_t offset = 56; offset < 2456; ++offset)
        ASSERT_EQ(image[offset], 0) << "range bytes at " << offset;
    const std::int32_t week[8] = {1, 1, 1, 1, 1, 0, 0, 5};
    const std::int32_t block[8] = {1, 0, 0, 10, 0, 0, 1, 10};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(int32At(image.data(), 2456 + 4 * i), week[i]) << "week entry " << i;
        EXPECT_EQ(int32At(image.data(), 2488 + 4 * i), block[i]) << "time block entry " << i + 1;
    }
    // Bytes after the name's terminator are zero too.
    for (std::size_t offset = std::strlen("Default 5 day week no holidays"); offset < 40; ++offset)
        EXPECT_EQ(image[offset], 0);
}

// Fills the image with the pattern i*7+3 so that no byte is zero. Getting the same bytes back
// shows that readImage keeps even the bytes the record does not use.
TEST(CalendarRecord, ImageRoundTripKeepsReservedBytes)
{
    std::vector<unsigned char> image(sizeof(model::Calendar));
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<unsigned char>(i * 7 + 3);
    model::Calendar cal;
    model::readImage(cal, image.data());
    std::vector<unsigned char> out(image.size());
    model::writeImage(cal, out.data());
    EXPECT_EQ(out, image);
}

// Setting Saturday as working makes Week.Count 6 at once. WorkingDaysPerWeek changes only after
// RecomputeWeekTotals, which then gives 6 and 60 for the two totals.
TEST(CalendarRecord, WeekTotalsFollowTheWorkingWeek)
{
    model::Calendar cal;
    cal.SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    EXPECT_EQ(cal.Week.Count, 6);
    EXPECT_EQ(cal.WorkingDaysPerWeek, 5);      // stored until recomputed
    cal.RecomputeWeekTotals();
    EXPECT_EQ(cal.WorkingDaysPerWeek, 6);
    EXPECT_EQ(cal.WeekTotal1, 6);
    EXPECT_EQ(cal.WeekTotal2, 60);
    // IsWorkingWeekday looks only at the weekday, so any time on Saturday counts as working once
    // Saturday is set.
    EXPECT_TRUE(cal.IsWorkingWeekday(Sat + hours(10)));
    EXPECT_FALSE(cal.IsWorkingWeekday(Sun));
}

// A range covers every moment of both its end days: Thursday at 23:00 is still off. The calendar
// and its table must agree on each date.
TEST(CalendarRecord, RangesIncludeBothEndsWholeDays)
{
    model::Calendar cal;
    ASSERT_TRUE(cal.AddNonWorkRange(Tue, Thu));
    const model::WorkingDayTable table(cal);
    for (double d : {Tue, Wed, Thu, Thu + hours(23)}) {
        EXPECT_FALSE(cal.IsWorkingDay(d)) << d;
        EXPECT_FALSE(table.isWorkingDate(d)) << d;
    }
    for (double d : {Mon + hours(23), Fri}) {
        EXPECT_TRUE(cal.IsWorkingDay(d)) << d;
        EXPECT_TRUE(table.isWorkingDate(d)) << d;
    }
    // A From with a fraction excludes its first day; From > To holds no day.
    model::Calendar odd;
    // A range from Monday noon leaves Monday working and starts at Tuesday.
    odd.AddNonWorkRange(Mon + 0.5, Tue);
    // Friday to Thursday runs backwards and holds no day, so Thursday stays working.
    odd.AddNonWorkRange(Fri, Thu);
    const model::WorkingDayTable oddTable(odd);
    EXPECT_TRUE(odd.IsWorkingDay(Mon) && oddTable.isWorking(45355));
    EXPECT_FALSE(odd.IsWorkingDay(Tue) || oddTable.isWorking(45356));
    EXPECT_TRUE(odd.IsWorkingDay(Thu) && oddTable.isWorking(45358));
}

// 99 ranges fit; the 100th is refused and RangeCount stays at 99.
TEST(CalendarRecord, RangeCapacityIsNeverPassed)
{
    model::Calendar cal;
    for (int i = 0; i < 99; ++i)
        ASSERT_TRUE(cal.AddNonWorkRange(40000 + i, 40000 + i));
    EXPECT_FALSE(cal.AddNonWorkRange(50000, 50001));
    EXPECT_EQ(cal.RangeCount, 99);

    // NonWorkRangeCount caps a count read from outside: 150 gives 99 and -4 gives 0, and with no
    // ranges counted every date lies outside them.
    model::Calendar fromFile;
    fromFile.RangeCount = 150;
    EXPECT_EQ(fromFile.NonWorkRangeCount(), 99);
    fromFile.RangeCount = -4;
    EXPECT_EQ(fromFile.NonWorkRangeCount(), 0);
    EXPECT_TRUE(fromFile.IsOutsideNonWorkRanges(Mon));
}

// Names which of the four working-day functions a case exercises.
enum class Op { Add, Sub, Count, Between };

struct DayCase {
    const char* name;
    Op op;
    double a;
    double b;
    double expected;
};

// Calls the table-based function for a case; note that WorkingDaysBetween takes the table last.
double run(Op op, const model::WorkingDayTable& t, double a, double b)
{
    switch (op) {
    case Op::Add: return model::AddWorkingDays(t, a, b);
    case Op::Sub: return model::SubtractWorkingDays(t, a, b);
    case Op::Count: return model::CountWorkingDays(t, a, b);
    case Op::Between: return model::WorkingDaysBetween(a, b, t);
    }
    return 0;
}

// The reference has no "between", so it is built from count. For a > b it counts from b to a; for
// a < b it negates the count from a to b. Example: Wed, Mon gives count(Mon, Wed) = 2.
double runReference(Op op, const model::Calendar& cal, double a, double b)
{
    switch (op) {
    case Op::Add: return reference::add(cal, a, b);
    case Op::Sub: return reference::sub(cal, a, b);
    case Op::Count: return reference::count(cal, a, b);
    case Op::Between:
        if (a == b)
            return 0.0;
        return a > b ? reference::count(cal, b, a) : -reference::count(cal, a, b);
    }
    return 0;
}

// Runs each case on a default calendar: Monday to Friday working, no ranges.
class FiveDayWeek : public ::testing::TestWithParam<DayCase> {};

TEST_P(FiveDayWeek, GivesTheDayByDayResult)
{
    const DayCase& c = GetParam();
    const model::Calendar cal;
    const model::WorkingDayTable table(cal);
    EXPECT_DOUBLE_EQ(run(c.op, table, c.a, c.b), c.expected);
    // Beyond the expected value, the table result must equal the day-by-day reference exactly, not
    // only to within rounding.
    EXPECT_EQ(run(c.op, table, c.a, c.b), runReference(c.op, cal, c.a, c.b));
}

// Adding 0 from Saturday gives Monday midnight, and half a day counts as a whole day. Going back
// one day from Saturday midnight gives Sat - 1.0001, just before Friday begins, while from Sunday
// midnight it gives Thursday exactly. A negative Sub gives a finish: Mon minus -2 is Wed, and Fri
// minus -1 stays at Saturday midnight. Counting inside the weekend gives a negative count, Sat to
// Sat noon being -0.5.
INSTANTIATE_TEST_SUITE_P(Calendar, FiveDayWeek, ::testing::Values(
    DayCase{"AddThursdayToFriday", Op::Add, Thu + hours(10), 1, Fri + hours(10)},
    DayCase{"AddOverWeekend", Op::Add, Fri + hours(10), 1, NextMon + hours(10)},
    DayCase{"AddZeroFromSaturday", Op::Add, Sat + hours(10), 0, NextMon},
    DayCase{"AddOneFromSaturday", Op::Add, Sat + hours(10), 1, NextTue},
    DayCase{"AddHalfCountsWhole", Op::Add, Fri + hours(10), 0.5, NextMon + hours(10)},
    DayCase{"AddBackOne", Op::Add, Tue + hours(10), -1, Mon + hours(10)},
    DayCase{"AddBackFromSaturdayMidnight", Op::Add, Sat, -1, Sat - 0.0001 - 1.0},
    DayCase{"AddBackFromSunday", Op::Add, Sun + hours(10), -1, Sat - 0.0001 - 1.0},
    DayCase{"AddBackFromSundayMidnight", Op::Add, Sun, -1, Thu},
    DayCase{"SubFiveFromSaturday", Op::Sub, Sat, 5, Mon},
    DayCase{"SubFractional", Op::Sub, Fri + hours(12), 2.5, Wed},
    DayCase{"SubOverWeekend", Op::Sub, Mon, 1, Mon - 3},
    DayCase{"SubZero", Op::Sub, Wed + hours(7), 0, Wed + hours(7)},
    DayCase{"FinishTwo", Op::Sub, Mon, -2, Wed},
    DayCase{"FinishFractional", Op::Sub, Mon, -1.5, Tue + hours(12)},
    DayCase{"FinishKeptAtSaturdayMidnight", Op::Sub, Fri, -1, Sat},
    DayCase{"FinishMovedOverWeekend", Op::Sub, Fri + hours(12), -1, NextMon + hours(12)},
    DayCase{"CountFraction", Op::Count, Mon, Wed + hours(12), 2.5},
    DayCase{"CountOverWeekend", Op::Count, Fri, NextMon, 1},
    DayCase{"CountInsideWeekendIsNegative", Op::Count, Sat, Sat + hours(12), -0.5},
    DayCase{"CountReversed", Op::Count, Wed, Mon, -2},
    DayCase{"BetweenLater", Op::Between, Wed, Mon, 2},
    DayCase{"BetweenEarlier", Op::Between, Mon, Wed, -2},
    DayCase{"BetweenEqual", Op::Between, Wed, Wed, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each weekday is working with odds 3 in 4, and the draw repeats until at least one day works. Up
// to 20 ranges then start between 45000 and 46000. Lengths run from -2 to 25 days, so some ranges
// run backwards and hold no day.
model::Calendar randomCalendar(std::mt19937& rng)
{
    model::Calendar cal;
    std::uniform_int_distribution<int> flag(0, 3);
    std::int32_t f[7];
    do {
        for (auto& x : f)
            x = flag(rng) == 0 ? 0 : 1;
    } while (f[0] + f[1] + f[2] + f[3] + f[4] + f[5] + f[6] == 0);
    cal.SetWorkingWeek(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    const int ranges = std::uniform_int_distribution<int>(0, 20)(rng);
    std::uniform_real_distribution<double> start(45000, 46000);
    std::uniform_int_distribution<int> length(-2, 25);
    for (int i = 0; i < ranges; ++i) {
        double from = std::floor(start(rng));
        if (flag(rng) == 0)
            from += 0.5;             // a fractional first day is excluded
        cal.AddNonWorkRange(from, std::floor(from) + length(rng));
    }
    return cal;
}

// One date in ten is drawn over a wider span than the ranges. The time of day is none in a quarter
// of draws, a multiple of 1/96 of a day (15 minutes) in another quarter, and any fraction
// otherwise.
double randomDate(std::mt19937& rng)
{
    // Mostly among the ranges, sometimes well before or after all of them.
    const bool far = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
    const double day = std::floor(std::uniform_real_distribution<double>(far ? 44400 : 45050, far ? 46600 : 45950)(rng));
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: return day;
    case 1: return day + std::uniform_int_distribution<int>(1, 95)(rng) / 96.0;
    default: return day + std::uniform_real_distribution<double>(0, 1)(rng);
    }
}

// A third of the spans are any real number within the limit; the rest are whole numbers, which
// land exactly on day boundaries.
double randomSpan(std::mt19937& rng, double limit)
{
    if (std::uniform_int_distribution<int>(0, 2)(rng) == 0)
        return std::uniform_real_distribution<double>(-limit, limit)(rng);
    return std::uniform_int_distribution<int>(static_cast<int>(-limit), static_cast<int>(limit))(rng);
}

// Fixed seed, so failures repeat. The 60 calendars alternate between the day-table and run-search
// forms, and each must agree with the reference on every day from 44990 to 46039. Each must then
// give exactly the same results on 300 random date, lag and count queries.
TEST(WorkingDayTable, MatchesDayByDayStepping)
{
    std::mt19937 rng(20240304);
    for (int c = 0; c < 60; ++c) {
        const model::Calendar cal = randomCalendar(rng);
        // With its day table, and searching the runs alone.
        const model::WorkingDayTable table(cal, c % 2 == 0);
        for (std::int64_t day = 44990; day < 46040; ++day)
            ASSERT_EQ(table.isWorking(day), reference::working(cal, static_cast<double>(day))) << day;
        // Every range lies inside this span, so its longest stretch of days off is the calendar's.
        std::int64_t longest = 0;
        std::int64_t stretch = 0;
        for (std::int64_t day = 44900; day < 46200; ++day) {
            // Any working day resets the stretch, so longest ends up as the longest run of
            // consecutive days off.
            stretch = reference::working(cal, static_cast<double>(day)) ? 0 : stretch + 1;
            longest = std::max(longest, stretch);
        }
        ASSERT_EQ(table.longestNonWorkingRun(), longest) << "calendar " << c;
        for (int i = 0; i < 300; ++i) {
            const double date = randomDate(rng);
            const double lag = randomSpan(rng, 30);
            const double other = randomDate(rng);
            ASSERT_EQ(model::AddWorkingDays(table, date, lag), reference::add(cal, date, lag))
                << "calendar " << c << " date " << date << " lag " << lag;
            ASSERT_EQ(model::SubtractWorkingDays(table, date, lag), reference::sub(cal, date, lag))
                << "calendar " << c << " date " << date << " duration " << lag;
            ASSERT_EQ(model::WorkingFinish(table, date, lag), reference::finish(cal, date, lag))
                << "calendar " << c << " start " << date << " days " << lag;
            ASSERT_EQ(model::CountWorkingDays(table, date, other), reference::count(cal, date, other))
                << "calendar " << c << " from " << date << " to " << other;
        }
    }
}

// Covers days -30 to 1069 and 44980 to 46079, in both table forms. Within a day, the whole day, a
// quarter, a half and the last double before the next day must all answer as that day. Below zero,
// truncation would give the next day up.
TEST(WorkingDayTable, DatesAnswerForTheDayTheyFallOn)
{
    // Random calendars, whose day tables start after day 0, and ranges about
    // day 0, before which a date's day is not its truncation.
    std::mt19937 rng(20240305);
    std::vector<model::Calendar> calendars;
    for (int c = 0; c < 10; ++c)
        calendars.push_back(randomCalendar(rng));
    model::Calendar aboutZero;
    aboutZero.AddNonWorkRange(-5, 3);
    aboutZero.AddNonWorkRange(10, 11);
    calendars.push_back(aboutZero);
    for (const model::Calendar& cal : calendars) {
        for (const bool dayTable : {true, false}) {
            const model::WorkingDayTable table(cal, dayTable);
            for (const std::int64_t from : {std::int64_t{-30}, std::int64_t{44980}}) {
                for (std::int64_t day = from; day < from + 1100; ++day) {
                    const double d = static_cast<double>(day);
                    const bool working = table.isWorking(day);
                    // nextafter(d + 1.0, d) is the largest date still inside day d.
                    for (const double date : {d, d + 0.25, d + 0.5, std::nextafter(d + 1.0, d)})
                        ASSERT_EQ(table.isWorkingDate(date), working) << date;
                }
            }
        }
    }
}

// Both forms may give NaN for hostile input, and NaN compares unequal to itself, so two NaNs count
// as the same date here.
bool sameDate(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Tries spans of random width near or beside the ranges, the whole range area, an area around day
// 0, an empty span and a span of ±2^40. Every table built over a span must match the plain run
// search on each day and on each query.
TEST(WorkingDayTable, SpanTableAnswersAsTheRunSearch)
{
    // A day table widened over a span must answer as the plain run search,
    // on the span, beside it and far away, for fractions and hostile values.
    std::mt19937 rng(20240306);
    std::vector<model::Calendar> calendars;
    for (int c = 0; c < 40; ++c)
        calendars.push_back(randomCalendar(rng));
    calendars.push_back(model::Calendar());           // no ranges: the table holds the week alone
    model::Calendar aboutZero;
    aboutZero.AddNonWorkRange(-5, 3);
    calendars.push_back(aboutZero);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::int64_t far = std::int64_t{1} << 40;
    const std::vector<double> hostile = {nan, inf, -inf, 1e300, -1e300, 1e12, -1e12, -0.5, 0.0, -40000.25};
    for (std::size_t c = 0; c < calendars.size(); ++c) {
        const model::Calendar& cal = calendars[c];
        const model::WorkingDayTable search(cal, false);
        const std::int64_t from = std::uniform_int_distribution<std::int64_t>(43000, 46500)(rng);
        const std::pair<std::int64_t, std::int64_t> spans[] = {
            {from, from + std::uniform_int_distribution<std::int64_t>(1, 12000)(rng)},   // about the runs or beside
            {44800, 46300},                                                                 // over all runs
            {-400, 300},                                                                    // about day 0
            {from, from},                                                                   // empty
            {-far, far},                                                                    // past the limit
        };
        for (const auto& [spanFrom, spanTo] : spans) {
            const model::WorkingDayTable table(cal, spanFrom, spanTo);
            SCOPED_TRACE(testing::Message() << "calendar " << c << " span " << spanFrom << ".." << spanTo);
            ASSERT_EQ(table.longestNonWorkingRun(), search.longestNonWorkingRun());
            // Checks each day of the span, clipped to within 8000 days of from, plus 20 days on
            // either side, so the table's edges are crossed.
            for (std::int64_t day = std::max(spanFrom, from - 8000) - 20; day < std::min(spanTo, from + 8000) + 20; ++day) {
                ASSERT_EQ(table.isWorking(day), search.isWorking(day)) << day;
                ASSERT_EQ(table.isWorkingDate(static_cast<double>(day) + 0.5), search.isWorkingDate(static_cast<double>(day) + 0.5)) << day;
            }
            for (int i = 0; i < 400; ++i) {
                double date = randomDate(rng);
                double other = randomDate(rng);
                double lag = randomSpan(rng, i % 4 == 0 ? 6000 : 30);
                // Every tenth query takes date and lag from the hostile list at different strides
                // (i/10 and i/7), so varied pairs meet. The next query in each ten puts its dates
                // within 30 days of the span's two ends.
                if (i % 10 == 0) {
                    date = hostile[static_cast<std::size_t>(i / 10) % hostile.size()];
                    lag = hostile[static_cast<std::size_t>(i / 7) % hostile.size()];
                } else if (i % 10 == 1) {
                    date = static_cast<double>(spanFrom) + std::uniform_real_distribution<double>(-30, 30)(rng);
                    other = static_cast<double>(spanTo) + std::uniform_real_distribution<double>(-30, 30)(rng);
                }
                ASSERT_TRUE(sameDate(model::AddWorkingDays(table, date, lag), model::AddWorkingDays(search, date, lag)))
                    << "add " << date << " " << lag;
                ASSERT_TRUE(sameDate(model::SubtractWorkingDays(table, date, lag),
                                     model::SubtractWorkingDays(search, date, lag)))
                    << "subtract " << date << " " << lag;
                ASSERT_TRUE(sameDate(model::WorkingFinish(table, date, lag), model::WorkingFinish(search, date, lag)))
                    << "finish " << date << " " << lag;
                ASSERT_TRUE(sameDate(model::CountWorkingDays(table, date, other),
                                     model::CountWorkingDays(search, date, other)))
                    << "count " << date << " " << other;
                // Also counts up to date + lag, so a hostile lag reaches the count as well.
                ASSERT_TRUE(sameDate(model::CountWorkingDays(table, other, date + lag),
                                     model::CountWorkingDays(search, other, date + lag)))
                    << "count " << other << " " << date + lag;
            }
        }
    }
}

// With no working day, the searches must give up. Add and subtract must stay finite and within the
// search limit plus one day of the start, count gives 0, and a finish of zero days is the start
// itself.
TEST(WorkingDayTable, CalendarWithoutWorkingDaysNeverHangs)
{
    model::Calendar none;
    none.SetWorkingWeek(0, 0, 0, 0, 0, 0, 0);
    const model::WorkingDayTable table(none);
    EXPECT_FALSE(table.hasWorkingDays());
    EXPECT_GE(table.longestNonWorkingRun(), model::kWorkingDaySearchLimit);
    for (double lag : {-3.0, 0.0, 5.0}) {
        const double added = model::AddWorkingDays(table, Mon, lag);
        const double subtracted = model::SubtractWorkingDays(table, Mon, lag);
        EXPECT_TRUE(std::isfinite(added) && std::fabs(added - Mon) <= model::kWorkingDaySearchLimit + 1);
        EXPECT_TRUE(std::isfinite(subtracted) && std::fabs(subtracted - Mon) <= model::kWorkingDaySearchLimit + 1);
    }
    EXPECT_EQ(model::CountWorkingDays(table, Mon, NextMon), 0.0);
    EXPECT_EQ(model::WorkingFinish(table, Mon, 0.0), Mon);
}

// A range of about 73050 days is longer than the search limit, yet adding 0 from its first day
// must jump past its end to a working day. An 80000-day count must still match the reference.
TEST(WorkingDayTable, LongRangesAreJumpedAndReported)
{
    model::Calendar cal;
    cal.AddNonWorkRange(Tue, Tue + 200 * 365.25);          // two centuries off
    const model::WorkingDayTable table(cal);
    EXPECT_GT(table.longestNonWorkingRun(), model::kWorkingDaySearchLimit);
    const double next = model::AddWorkingDays(table, Tue, 0);
    EXPECT_GT(next, Tue + 200 * 365.25);
    EXPECT_TRUE(cal.IsWorkingDay(next));
    EXPECT_EQ(model::CountWorkingDays(table, Mon, Mon + 80000), reference::count(cal, Mon, Mon + 80000));

    model::Calendar weekdaysOnly;
    // With no ranges, the longest stretch off is the weekend, 2 days.
    EXPECT_EQ(model::WorkingDayTable(weekdaysOnly).longestNonWorkingRun(), 2);

    // Two ranges of 80 years each, Monday to Friday, meet across a weekend:
    // one stretch of 160 years, from the Saturday before to the Sunday after.
    model::Calendar joined;
    joined.AddNonWorkRange(Mon, Mon + 7 * 4200 + 4);
    joined.AddNonWorkRange(Mon + 7 * 4201, Mon + 7 * 8400 + 4);
    // The ranges run from Mon to Mon+29404 and from Mon+29407 to Mon+58804, with the weekend at
    // +29405 and +29406 between them. The stretch therefore runs from Mon-2 to Mon+58806: 58806 -
    // (-2) + 1 = 58809 days.
    EXPECT_EQ(model::WorkingDayTable(joined).longestNonWorkingRun(), 7 * 8400 + 6 - (-2) + 1);
}

// Ranges with -infinity, NaN and huge ends must still build a table. Each call on NaN, huge or
// infinite dates and lags only has to return, so the results are discarded.
TEST(WorkingDayTable, HostileDatesStayDefined)
{
    model::Calendar cal;
    cal.AddNonWorkRange(-std::numeric_limits<double>::infinity(), 40000);
    cal.AddNonWorkRange(std::numeric_limits<double>::quiet_NaN(), 50000);
    cal.AddNonWorkRange(1e300, 1e301);
    const model::WorkingDayTable table(cal);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double date : {nan, 1e300, -1e300, std::numeric_limits<double>::infinity()}) {
        for (double lag : {nan, 1e300, -1e300, 2.0}) {
            (void)model::AddWorkingDays(table, date, lag);
            (void)model::SubtractWorkingDays(table, date, lag);
            (void)model::CountWorkingDays(table, date, lag);
            (void)model::WorkingFinish(table, date, lag);
        }
    }
    // Day 45355 lies below the NaN range's end of 50000 yet stays working, so that range holds no
    // day; 39999 lies in the range from -infinity.
    EXPECT_TRUE(table.isWorking(45355));
    EXPECT_FALSE(table.isWorking(39999));
}

} // namespace

// The whole day of a date is the date rounded down, and hostile dates stay in range.
TEST(DayIndex, RoundsDownAndPinsHostileDates)
{
    constexpr double kLimit = 1099511627776.0;   // 2^40
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Dates round down: -0.25 is day -1 and -1.5 is day -2. Results are pinned to ±2^40, so 1e300
    // and infinity give 2^40 and -2^40 - 0.5 gives -2^40. NaN gives day 0.
    const struct {
        double date;
        std::int64_t day;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.9999, 0},
        {45355.5, 45355},
        {-0.25, -1},
        {-1.0, -1},
        {-1.5, -2},
        {kLimit - 0.5, static_cast<std::int64_t>(kLimit) - 1},
        {kLimit, static_cast<std::int64_t>(kLimit)},
        {-kLimit, -static_cast<std::int64_t>(kLimit)},
        {-kLimit - 0.5, -static_cast<std::int64_t>(kLimit)},
        {1e300, static_cast<std::int64_t>(kLimit)},
        {inf, static_cast<std::int64_t>(kLimit)},
        {-inf, -static_cast<std::int64_t>(kLimit)},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::dayIndex(c.date), c.day) << c.date;
}
