/*
 * These tests check the task-shape routines. walkSteppedLine reports a line as (chainage, date)
 * segments: the chainage advances at the work rate on working days and holds over non-working
 * ones. buildBandOutline writes a band's outline points into an array the caller sizes, and
 * returns how many it wrote, or -1 when they do not fit. Both routines take the `working`
 * predicate, which is backed by one shared five-day-week table. The last test checks that
 * TaskShapeKit sends calendar numbers that are not in the store to calendar 1.
 */
#include "chart/TaskShape.h"
#include "model/Calendar.h"
#include "model/ProjectStore.h"
#include "model/WorkingDays.h"
#include "platform/RecordingCanvas.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using chart::ChartPoint;
using chart::TaskShapeInput;

// 2024-03-04 is a Monday.
constexpr double Mon = 45355.0;
// Dates count in days, so whole offsets from Mon fall on the midnights of the days that follow.
// The expectations below treat Sat and Sun as the non-working days of the default calendar.
constexpr double Thu = Mon + 3;
constexpr double Fri = Mon + 4;
constexpr double Sat = Mon + 5;
constexpr double Sun = Mon + 6;
constexpr double NextMon = Mon + 7;

// One callback from the walker: the start (c1, d1) and end (c2, d2) of a segment. The defaulted ==
// lets EXPECT_EQ compare whole vectors.
struct Segment {
    double c1, d1, c2, d2;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Lets gtest print a mismatched segment as its two points instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << "(" << s.c1 << ", " << s.d1 << ") -> (" << s.c2 << ", " << s.d2 << ")";
}

// The function-local static builds the table on the first call, and every later call and test
// reuses it.
const model::WorkingDayTable& fiveDayWeek()
{
    static const model::WorkingDayTable table{model::Calendar{}};
    return table;
}

auto working = [](double date) { return fiveDayWeek().isWorkingDate(date); };

// Collects every segment in the order the walker reports it. The limit is
// TaskShapeBuffer::Capacity, so an over-long line shows up here as an empty result.
std::vector<Segment> steppedLine(const TaskShapeInput& in)
{
    std::vector<Segment> out;
    chart::walkSteppedLine(in, working, [&](double c1, double d1, double c2, double d2) {
        out.push_back({c1, d1, c2, d2});
    }, chart::TaskShapeBuffer::Capacity);
    return out;
}

// Hands over `capacity` slots and then trims to the returned count. A refusal (a negative count)
// becomes an empty vector, so callers check only the size.
std::vector<ChartPoint> band(const TaskShapeInput& in, int capacity = 1000)
{
    std::vector<ChartPoint> points(static_cast<std::size_t>(capacity));
    const int n = chart::buildBandOutline(in, working, points.data(), capacity);
    points.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return points;
}

// Trace: 0 at Thu and 10 at Fri, then 20 at Sat midnight, which is held through Sat and Sun. The
// zero-length segments at Sat and NextMon mark the switch between holding and advancing. Three
// working days then add 30, 40 and 50.
TEST(SteppedLine, StaysPutOverTheWeekendFromAThursdayStart)
{
    // Rate 10 a day over 5 working days: Thursday to the next Thursday.
    const TaskShapeInput in{0, 50, Thu, Thu, Thu + 7, Thu + 7, 0, 10};
    const std::vector<Segment> expected{
        {0, Thu, 10, Fri},
        {10, Fri, 20, Sat}, {20, Sat, 20, Sat},
        {20, Sat, 20, Sun},
        {20, Sun, 20, NextMon}, {20, NextMon, 20, NextMon},
        {20, NextMon, 30, NextMon + 1},
        {30, NextMon + 1, 40, NextMon + 2},
        {40, NextMon + 2, 50, NextMon + 3},
    };
    EXPECT_EQ(steppedLine(in), expected);
}

// Half a working day at rate 10 gives 5. The hold runs from Sat 12:00 to Sun 12:00 and then ends
// at NextMon 00:00, before the last half day adds the other 5.
TEST(SteppedLine, KeepsTheStartsTimeOfDay)
{
    // Friday 12:00: 5 up to Saturday 00:00, then put to Monday 00:00, 5 more by Monday 12:00.
    const TaskShapeInput in{0, 10, Fri + 0.5, Fri + 0.5, NextMon + 0.5, NextMon + 0.5, 0, 10};
    const std::vector<Segment> expected{
        {0, Fri + 0.5, 5, Sat}, {5, Sat, 5, Sat + 0.5},
        {5, Sat + 0.5, 5, Sun + 0.5},
        {5, Sun + 0.5, 5, NextMon}, {5, NextMon, 10, NextMon + 0.5},
    };
    EXPECT_EQ(steppedLine(in), expected);
}

// At 40 a day from 200 the third day would reach 80, so the last segment is clipped at 100 even
// though its date still ends at Mon + 3.
TEST(SteppedLine, RunsTowardsSmallerChainagesAndStopsAtChainageTo)
{
    // Rate 40 would carry the line past 100 on its third day.
    const TaskShapeInput in{200, 100, Mon, Mon, Mon + 3, Mon + 3, 0, 40};
    const std::vector<Segment> expected{
        {200, Mon, 160, Mon + 1}, {160, Mon + 1, 120, Mon + 2}, {120, Mon + 2, 100, Mon + 3}};
    EXPECT_EQ(steppedLine(in), expected);
}

// At 10 a day, 1e9 needs 1e8 days, which is far more steps than the buffer capacity. The walker
// then reports no segments at all.
TEST(SteppedLine, TooLongAForLineIsNotWalked)
{
    const TaskShapeInput in{0, 1e9, Mon, Mon, Mon + 60000, Mon + 60000, 0, 10};
    EXPECT_TRUE(steppedLine(in).empty());
}

// ChartPoint holds floats, so the expected doubles are narrowed the same way before the exact
// comparison.
bool samePoint(const ChartPoint& p, double c, double d)
{
    return p.chainage == static_cast<float>(c) && p.date == static_cast<float>(d);
}

TEST(BandOutline, LeadingEdgeStepsAtMidnightAndEndsAtLineFinish)
{
    // Friday 12:00, rate 10, 1.5 working days of work, point duration 2 days.
    const TaskShapeInput in{0, 15, Fri + 0.5, NextMon + 1.5, NextMon + 1, NextMon + 2.0, 2, 10};
    const std::vector<ChartPoint> p = band(in);
    // Guards the direct indexing of the first four points.
    ASSERT_GE(p.size(), 6u);
    EXPECT_TRUE(samePoint(p[0], 0, Fri + 0.5));
    EXPECT_TRUE(samePoint(p[1], 5, Sat));        // advances 5 up to Saturday 00:00
    EXPECT_TRUE(samePoint(p[2], 5, Sun));        // then whole days
    EXPECT_TRUE(samePoint(p[3], 5, NextMon));
    // The leading edge ends pinned at (chainage to, line finish).
    const auto corner = std::find_if(p.begin(), p.end(), [&](const ChartPoint& q) { return samePoint(q, 15, NextMon + 2.0); });
    ASSERT_NE(corner, p.end());
    // The point just before the corner sits at the top chainage with the fifth input date.
    EXPECT_TRUE(samePoint(*(corner - 1), 15, NextMon + 1));
    // The outline closes at the bottom chainage on the fourth input date.
    EXPECT_TRUE(samePoint(p.back(), 0, NextMon + 1.5));
}

TEST(BandOutline, TrailingEdgeRunsBackFromTheCorner)
{
    // Monday to Wednesday, point duration 1: trailing edge from Tuesday to Thursday.
    const TaskShapeInput in{0, 20, Mon, Mon + 1, Mon + 2, Mon + 3, 1, 10};
    // Pairs of floats compare the whole point list at once, duplicates included.
    const std::vector<ChartPoint> p = band(in);
    std::vector<std::pair<float, float>> got;
    for (const ChartPoint& q : p)
        got.emplace_back(q.chainage, q.date);
    const std::vector<std::pair<float, float>> expected{
        {0, Mon}, {10, Mon + 1}, {20, Mon + 2},   // leading edge
        {20, Mon + 2}, {20, Mon + 2},             // pinned while t <= line finish + 1
        {20, Mon + 3},                            // the corner
        {10, Mon + 2},                            // trailing edge backwards
        {0, Mon + 1}};
    EXPECT_EQ(got, expected);
}

TEST(BandOutline, EqualStartsGiveTheFourPointShape)
{
    // With the first two dates equal, the outline is a plain quadrilateral with no stepped edges.
    const TaskShapeInput in{0, 100, Mon, Mon, Mon + 4, Mon + 6, 2, 25};
    const std::vector<ChartPoint> p = band(in);
    // Exactly four points: the stepped walk is not used for this shape.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_TRUE(samePoint(p[0], 0, Mon));
    EXPECT_TRUE(samePoint(p[1], 100, Mon));
    EXPECT_TRUE(samePoint(p[2], 100, Mon + 4));
    EXPECT_TRUE(samePoint(p[3], 0, Mon + 6));
}

TEST(BandOutline, AnOutlineThatDoesNotFitIsRefusedWithoutWritingPastTheList)
{
    // 300 at 10 a day needs about thirty points on each edge, far more than the 12 slots.
    const TaskShapeInput in{0, 300, Mon, Mon + 1, Mon + 30, Mon + 31, 1, 10};
    std::vector<ChartPoint> points(12);
    // The slot at index 12 lies outside the capacity passed in. It must still read -1 afterwards,
    // which shows nothing was written past the limit.
    points.push_back({-1, -1});   // a guard just past the capacity handed over
    EXPECT_EQ(chart::buildBandOutline(in, working, points.data(), 12), -1);
    EXPECT_EQ(points[12].chainage, -1.0f);
}

TEST(BandOutline, EndlessDatesStopAtTheCapacity)
{
    // Infinite dates would never let the walk finish. Capacity 100 stops it, and the refusal
    // leaves band() empty.
    const TaskShapeInput in{0, 300, Mon, Mon + 1, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::infinity(), 1, 10};
    EXPECT_EQ(band(in, 100).size(), 0u);
}

TEST(TaskShapeKit, CalendarsOutsideTheListUseCalendarOne)
{
    model::ProjectStore s;
    model::Calendar everyDay;
    everyDay.SetWorkingWeek(1, 1, 1, 1, 1, 1, 1);
    // The store already holds calendar 1, so the every-day calendar becomes number 2.
    ASSERT_EQ(s.Calendars.add(everyDay), 2);
    const chart::TaskShapeKit kit(s);
    EXPECT_TRUE(kit.calendar(2).isWorkingDate(Sat));
    // Zero, one past the end, negative and far-out numbers must all return the very object for
    // calendar 1 (compared by address), which has Saturday off.
    for (int number : {0, 3, -1, 1000}) {
        EXPECT_EQ(&kit.calendar(number), &kit.calendar(1)) << number;
        EXPECT_FALSE(kit.calendar(number).isWorkingDate(Sat)) << number;
    }
}

} // namespace
