/*
 * Checks the element record and the two roll-ups that fill its summaries. A new element's 392-byte
 * image is matched against a full offset table, the summary setters are checked to derive rate and
 * span, and RollUpPlanned and RollUpActuals get small lists whose sums are traced by hand.
 * Activities name their element by a one-based ElementRef, so reference 1 lands in elements[0].
 */
#include "model/element.h"

#include "model/RollUps.h"
#include "model/actual.h"
#include "model/planned.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace recordbytes;

TEST(ElementRecord, NewRecordImage)
{
    // The WBS text is padded with zeros to its width of 100, and bytes 200 to 359, both summaries,
    // are all zero.
    const QByteArray image = imageOf(model::element());
    ASSERT_EQ(image.size(), 392);
    expectImage(image, {
        {0, u8(1)}, {1, u8(1)}, {2, zeros(2)}, {4, i32(0)}, {8, i32(0)}, {12, zeros(4)},
        {16, f64(0.0)}, {24, f64(0.0)},
        {32, i32(0)}, {36, text("WBS value 1", 100)}, {136, i32(1)},
        {140, i32(0xFF0000)}, {144, i32(0x0000FF)},     // blue planned, red actual
        {148, i32(10)}, {152, i32(10)},
        {156, i32(1)}, {160, i32(1)}, {164, i32(1)}, {168, i32(1)}, {172, zeros(4)},
        {176, f64(0.0)}, {184, i32(1)}, {188, zeros(4)},
        {192, f64(1.0)},
        {200, zeros(360 - 200)},                        // both summaries
        {360, u8(0)}, {361, u8(1)}, {362, u8(1)}, {363, u8(1)},
        {364, i32(0)}, {368, f64(0.0)}, {376, f64(0.0)},
        {384, i32(0)}, {388, u8(1)}, {389, zeros(3)},
    });
}

TEST(ElementRecord, SummariesDeriveRateAndSpan)
{
    model::element e;
    // Rate is length over duration, 230 / 8 = 28.75, and span is finish less start, 45010 - 45000
    // = 10; a duration of 0 or below gives rate 0.
    e.SetPlannedSummary(230, 8, 1, 87.5, 50, 300, 45000, 45010);
    EXPECT_DOUBLE_EQ(e.PlannedRate, 28.75);
    EXPECT_DOUBLE_EQ(e.PlannedSpan, 10.0);
    e.SetPlannedSummary(230, 0, 1, 100, 50, 300, 45000, 45010);
    EXPECT_DOUBLE_EQ(e.PlannedRate, 0.0);
    e.SetActualSummary(60, 4, 40, 100, 45001, 45005);
    EXPECT_DOUBLE_EQ(e.ActualRate, 15.0);
    EXPECT_DOUBLE_EQ(e.ActualSpan, 4.0);
    e.SetActualSummary(60, -1, 40, 100, 45001, 45005);
    EXPECT_DOUBLE_EQ(e.ActualRate, 0.0);
}

// Length comes from the chainages through ComputeLength, since the roll-up sums it.
model::planned task(int element, double from, double to, double rate, double work, double point, double start,
                    double finish)
{
    model::planned t;
    t.ElementRef = element;
    t.ChainageFrom = from;
    t.ChainageTo = to;
    model::ComputeLength(t);
    t.ProductionRate = rate;
    t.WorkDuration = work;
    t.PointDuration = point;
    t.Start = start;
    t.Finish = finish;
    return t;
}

TEST(RollUpPlanned, SumsTheActivitiesOfEachElement)
{
    std::vector<model::element> elements(3);
    std::vector<model::planned> tasks = {
        task(1, 100, 300, 50, 4, 1, 45003, 45010),
        task(2, 10, 20, 5, 2, 0, 45000, 45002),
        task(1, 50, 80, 10, 3, 0, 45001, 45004),
        task(2, 0, 40, 0, 6, 0, 45002, 45008),       // no rate: no production time
        task(7, 0, 1000, 1, 1, 0, 1, 2),             // names no element
    };
    // Only the first activity has an allowance, so element 1 shows 0.5.
    tasks[0].TimeRiskAllowance = 0.5;
    // Element 1 covers chainages 50 to 300, length 200 + 30 = 230, and duration of work plus point
    // (4 + 1) + 3 = 8. Its production time, 200 / 50 + 30 / 10 = 7, is 87.5 percent of 8.
    // Reference 7 is past the three elements and adds to none.
    model::RollUpPlanned(elements, tasks);

    const model::element& e1 = elements[0];
    EXPECT_DOUBLE_EQ(e1.PlannedMinChainage, 50);
    EXPECT_DOUBLE_EQ(e1.PlannedMaxChainage, 300);
    EXPECT_DOUBLE_EQ(e1.PlannedLength, 230);
    EXPECT_DOUBLE_EQ(e1.PlannedDuration, 8);
    EXPECT_DOUBLE_EQ(e1.PlannedAllowance, 0.5);
    EXPECT_DOUBLE_EQ(e1.PlannedRate, 28.75);
    EXPECT_DOUBLE_EQ(e1.PlannedPercent, 87.5);
    EXPECT_DOUBLE_EQ(e1.PlannedStart, 45001);
    EXPECT_DOUBLE_EQ(e1.PlannedFinish, 45010);
    EXPECT_DOUBLE_EQ(e1.PlannedSpan, 9);

    const model::element& e2 = elements[1];
    EXPECT_DOUBLE_EQ(e2.PlannedLength, 50);
    EXPECT_DOUBLE_EQ(e2.PlannedDuration, 8);
    // Only the first activity has production time, 10 / 5 = 2, since the rate-0 one adds none.
    EXPECT_DOUBLE_EQ(e2.PlannedPercent, 2.0 / 8.0 * 100.0);

    // An element with no activities gets the starting values: minimums 1000000 and maximums 0, so
    // span 0 - 1000000.
    const model::element& e3 = elements[2];       // no activities
    EXPECT_DOUBLE_EQ(e3.PlannedLength, 0);
    EXPECT_DOUBLE_EQ(e3.PlannedDuration, 0);
    EXPECT_DOUBLE_EQ(e3.PlannedRate, 0);
    EXPECT_DOUBLE_EQ(e3.PlannedPercent, 100);
    EXPECT_DOUBLE_EQ(e3.PlannedMinChainage, 1000000);
    EXPECT_DOUBLE_EQ(e3.PlannedMaxChainage, 0);
    EXPECT_DOUBLE_EQ(e3.PlannedStart, 1000000);
    EXPECT_DOUBLE_EQ(e3.PlannedFinish, 0);
    EXPECT_DOUBLE_EQ(e3.PlannedSpan, -1000000);
}

TEST(RollUpPlanned, NoActivitiesLeavesOldSummaries)
{
    std::vector<model::element> elements(2);
    elements[1].SetPlannedSummary(5, 2, 0, 50, 1, 6, 45000, 45002);
    const model::element before = elements[1];
    // An empty list leaves every element as it was, while a non-empty list also rewrites elements
    // it never names.
    model::RollUpPlanned(elements, std::vector<model::planned>{});
    EXPECT_EQ(imageOf(elements[1]), imageOf(before));
}

// Length is set directly, not computed; both second chainages equal from2, so a roll-up reading
// them would move an end.
model::actual done(int element, double from, double to, double from2, double length, double dateFrom,
                   double dateTo)
{
    model::actual a;
    a.ElementRef = element;
    a.ChainageFrom = from;
    a.ChainageTo = to;
    a.ChainageFrom2 = from2;      // the second pair never counts
    a.ChainageTo2 = from2;
    a.Length = length;
    a.DateFrom = dateFrom;
    a.DateTo = dateTo;
    model::ComputeDuration(a);
    return a;
}

TEST(RollUpActuals, SumsTheActualsOfEachElement)
{
    std::vector<model::element> elements(2);
    const std::vector<model::actual> actuals = {
        done(1, 100, 40, 5000, 60, 45000, 45004),
        done(1, 200, 230, -70, 30, 44998, 45000),
    };
    // Element 1 spans 40 to 230 from the first pair only, length 60 + 30 = 90, duration 4 + 2 = 6,
    // rate 90 / 6 = 15.
    model::RollUpActuals(elements, actuals);
    const model::element& e1 = elements[0];
    EXPECT_DOUBLE_EQ(e1.ActualMinChainage, 40);
    EXPECT_DOUBLE_EQ(e1.ActualMaxChainage, 230);
    EXPECT_DOUBLE_EQ(e1.ActualLength, 90);
    EXPECT_DOUBLE_EQ(e1.ActualDuration, 6);
    EXPECT_DOUBLE_EQ(e1.ActualRate, 15);
    EXPECT_DOUBLE_EQ(e1.ActualStart, 44998);
    EXPECT_DOUBLE_EQ(e1.ActualFinish, 45004);
    EXPECT_DOUBLE_EQ(e1.ActualSpan, 6);
    EXPECT_DOUBLE_EQ(elements[0].reserved312, 0.0);

    const model::element& e2 = elements[1];
    EXPECT_DOUBLE_EQ(e2.ActualLength, 0);
    EXPECT_DOUBLE_EQ(e2.ActualMinChainage, 1000000);
    EXPECT_DOUBLE_EQ(e2.ActualStart, 1000000);
    EXPECT_DOUBLE_EQ(e2.ActualSpan, -1000000);
    EXPECT_DOUBLE_EQ(e2.PlannedPercent, 0);       // the planned summary is untouched

    std::vector<model::element> untouched(1);
    untouched[0].SetActualSummary(1, 1, 0, 1, 45000, 45001);
    const model::element before = untouched[0];
    // As with planned activities, an empty list changes no element's image.
    model::RollUpActuals(untouched, std::vector<model::actual>{});
    EXPECT_EQ(imageOf(untouched[0]), imageOf(before));
}

} // namespace
