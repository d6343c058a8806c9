/*
 * Tests the numbers behind the rate reports. It covers tick steps for the chainage and value axes,
 * rounding of the chainage range, which rows the rate and average reports list and what their
 * cells show, and the running averages with the simple and detailed curves drawn from them. It
 * also checks how all of these end on huge, infinite or not-a-number input. walkedRange is a slow
 * loop that the closed-form chainageRange is checked against, and allWork gives options that list
 * every element. The random cases use fixed seeds, so failures repeat.
 */
#include "reports/RateReports.h"

#include "ReportFixtures.h"

#include "model/ProjectStore.h"

#include "platform/RecordingCanvas.h"
#include "reports/RateGraphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace reportstest;
using reports::AverageReportOptions;
using reports::RateReportOptions;

// wbs 0 takes in every element; default options open on element 1 instead.
RateReportOptions allWork()
{
    RateReportOptions o;
    o.selection.wbs = 0;
    return o;
}

TEST(RateAxes, ChainageStepsKeepFourToTwentySteps)
{
    struct Case { double span; double step; };
    // The step keeps a span within four to twenty steps, 600 giving 6 of 100 and 2e7 giving 20 of
    // 1e6. A zero span gets the smallest step, 0.00001, and the step stops growing at 1e6, so 1e15
    // gets the same step as 2e7.
    for (const Case c : {Case{100, 10}, Case{450, 50}, Case{600, 100}, Case{0, 0.00001}, Case{0.0005, 0.0001},
                         Case{0.005, 0.001}, Case{99999, 10000}, Case{150000, 10000}, Case{1e6, 1e5},
                         Case{2e7, 1e6}, Case{1e15, 1e6}}) {
        // Relative tolerance, since steps such as 0.0001 are not exact in binary.
        EXPECT_NEAR(reports::ChainageTickStep(c.span), c.step, c.step * 1e-12) << c.span;
    }
}

TEST(RateAxes, ValueStepsByBands)
{
    struct Case { double rate; float step; };
    // 1250 and 1249 sit on either side of a band edge (125 against 50), as do 126 and 125 (10
    // against 5); a zero rate gives a zero step.
    for (const Case c : {Case{2000, 200.0f}, Case{1250, 125.0f}, Case{1249, 50.0f}, Case{250, 10.0f}, Case{126, 10.0f},
                         Case{125, 5.0f}, Case{25, 1.0f}, Case{5, 0.2f}, Case{1, 0.05f}, Case{0.2, 0.02f},
                         Case{0, 0.0f}}) {
        EXPECT_FLOAT_EQ(reports::ValueTickStep(c.rate), c.step) << c.rate;
    }
}

// The walk of repeated additions, exact for whole steps and chainages.
reports::ChainageRange walkedRange(double minC, double maxC, double t)
{
    // Worked for (-15, 40, 10): lo goes 0, -10, -20, then one step more to -30. The upward walk
    // stops at -20, since -20 < -25 is false, and hi stops at 30, so the range ends at 30 + 10 =
    // 40.
    double lo = 0.0;
    if (minC < 0) {
        while (lo > minC)
            lo -= t;
        // The extra step below is why a negative minimum on a tick, such as -20, starts the range
        // at -30.
        lo -= t;
    }
    // hi starts from the lowered lo, before lo walks up.
    double hi = lo;
    const double a = minC < maxC ? minC : maxC;
    const double b = minC < maxC ? maxC : minC;
    // A positive minimum on a tick gets one tick below, 100 giving 90, since the walk stops once
    // lo < 100 - 10 fails.
    while (lo < a - t)
        lo += t;
    while (hi < b - t)
        hi += t;
    return {lo, hi + t};
}

TEST(RateAxes, ChainageRangeInClosedFormMatchesTheWalk)
{
    struct Case { double minC, maxC, step, lo, hi; };
    for (const Case c : {Case{105, 195, 10, 100, 200}, Case{100, 195, 10, 90, 200}, Case{-15, 40, 10, -20, 40},
                         Case{0, 50, 10, 0, 50}, Case{1e7, -1e7, 1e6, 0, 1e7}, Case{-20, -5, 10, -30, 0},
                         Case{0.3, 0.45, 0.05, 0.25, 0.45}}) {
        const reports::ChainageRange r = reports::chainageRange(c.minC, c.maxC, c.step);
        EXPECT_NEAR(r.lo, c.lo, 1e-12) << c.minC;
        EXPECT_NEAR(r.hi, c.hi, 1e-12) << c.maxC;
    }
    // Integer chainages with whole steps keep every sum exact, so the closed form must match the
    // walk bit for bit; every tenth case has equal ends.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> v(-3000, 3000);
    for (int n = 0; n < 3000; ++n) {
        double a = v(rng), b = v(rng);
        if (n % 10 == 0)
            b = a;
        const double t = std::vector<double>{1, 5, 10, 50, 100}[static_cast<std::size_t>(n % 5)];
        const auto want = walkedRange(a, b, t);
        const auto got = reports::chainageRange(a, b, t);
        ASSERT_EQ(got.lo, want.lo) << a << " " << b << " " << t;
        ASSERT_EQ(got.hi, want.hi) << a << " " << b << " " << t;
    }
    // A span of 1e15 ends at once (the walk would take 1e9 steps).
    const auto huge = reports::chainageRange(-1e15, 1e15, reports::ChainageTickStep(2e15));
    // ChainageTickStep gives 1e6 for this span, and -1e15 lies on a tick, so the range starts one
    // step below it.
    EXPECT_EQ(huge.lo, -1e15 - 1e6);
}

TEST(RateReport, ListsProductiveWorkWithItsRates)
{
    model::ProjectStore store;
    model::element rtl;
    rtl.ChainageBase = 1000;
    rtl.Direction = 0;
    (void)store.Elements.add(rtl);
    model::planned t = task(100, 110, 8, 40, 2);   // Av. rate 4, work rate 5
    t.ElementRef = 2;
    t.ChainageFrom = 10;
    t.ChainageTo = 50;
    (void)store.Planned.add(t);
    (void)store.Planned.add(task(100, 100, 0, 10));   // no duration: not listed
    (void)store.Planned.add(task(100, 110, 5, 0));    // no length: not listed
    (void)store.Actuals.add(progress(100, 104, 0, 12));   // rate 3
    model::actual stale = progress(100, 102, 0, 30);
    stale.Span = 1;                                       // the span is refreshed: rate 15
    (void)store.Actuals.add(stale);
    (void)store.Actuals.add(progress(100, 100, 5, 25));   // no duration: "-", no bar, rate left alone

    const reports::RateReport r = buildRateReport(store, allWork());
    ASSERT_EQ(r.planned.size(), 1u);
    // ref is the record's index in Planned; the two unproductive rows added after it leave only
    // record 1.
    EXPECT_EQ(r.planned[0].ref, 1);
    // Element 2 counts down from its base of 1000, so local 10 and 50 become 990 and 950.
    EXPECT_EQ(r.planned[0].from, 990.0);
    EXPECT_EQ(r.planned[0].to, 950.0);
    EXPECT_EQ(r.cellText(r.planned[0], 5), QStringLiteral("4.00"));
    // The zero-duration actual is still listed, only without a bar or a new rate.
    ASSERT_EQ(r.actual.size(), 3u);
    EXPECT_DOUBLE_EQ(r.actual[1].rate, 15.0);
    EXPECT_EQ(r.cellText(r.actual[2], 5), QStringLiteral("-"));
    // The largest rate comes from the refreshed record: 15.
    EXPECT_DOUBLE_EQ(r.maxRate, 15.0);
    EXPECT_EQ(r.minChainage, 0.0);
    EXPECT_EQ(r.maxChainage, 990.0);
    EXPECT_EQ(store.Actuals[2].Span, 1.0);   // the record itself is not written

    RateReportOptions local = allWork();
    local.globalChainages = false;
    EXPECT_EQ(buildRateReport(store, local).planned[0].from, 10.0);
    EXPECT_TRUE(buildRateReport(store, RateReportOptions{}).planned.empty());   // opens on element 1
}

TEST(RateReport, ExtentOfBoxesAndLines)
{
    struct Case { int type; double f, t, f2, t2, from, to; };
    // Type 0 keeps the first pair only, 10 to 20, and the type 2 case of one repeated point stays
    // 5 to 5.
    for (const Case c : {Case{1, 10, 20, 30, 40, 10, 40}, Case{1, 40, 30, 20, 10, 40, 10},
                         Case{1, 10, 20, 10, 20, 20, 10}, Case{0, 10, 20, 30, 40, 10, 20},
                         Case{2, 5, 5, 9, 9, 5, 5}}) {
        const reports::Extent x = reports::ActualExtent(c.type, c.f, c.t, c.f2, c.t2);
        EXPECT_EQ(x.from, c.from);
        EXPECT_EQ(x.to, c.to);
    }
}

TEST(AverageReport, WorkedExampleSumsAndCurves)
{
    model::ProjectStore store;
    model::planned a = task(200, 230, 30, 100);
    a.ChainageFrom = 100;
    a.ChainageTo = 200;
    (void)store.Planned.add(a);   // second by date
    (void)store.Planned.add(task(100, 110, 10, 100));
    AverageReportOptions o;
    o.base = allWork();
    const reports::AverageReport r = buildAverageReport(store, o);
    ASSERT_EQ(r.planned.size(), 2u);
    // Ordered by start date, the later-added row (ref 2, start 100) comes first.
    EXPECT_EQ(r.planned[0].ref, 2);
    // Worked: lengths 100 + 100 give 200.000 and durations 10 + 30 give 40.00 on the second row,
    // so the running rate falls from 100 / 10 = 10.00 to 200 / 40 = 5.00.
    EXPECT_EQ(r.cellText(r.planned[1], 5), QStringLiteral("200.000"));
    EXPECT_EQ(r.cellText(r.planned[1], 6), QStringLiteral("40.00"));
    EXPECT_EQ(r.cellText(r.planned[0], 7), QStringLiteral("10.00"));
    EXPECT_EQ(r.cellText(r.planned[1], 7), QStringLiteral("5.00"));
    EXPECT_DOUBLE_EQ(r.maxRate, 10.0);

    const auto simple = reports::simpleCurve(r.planned);
    ASSERT_EQ(simple.size(), 2u);
    // The simple curve has one segment per row; the second starts at chainage 100 and goes from
    // the running rate before the row, 10, to the one after it, 5.
    EXPECT_EQ(simple[1].chainage1, 100.0);
    EXPECT_EQ(simple[1].value1, 10.0);
    EXPECT_EQ(simple[1].value2, 5.0);

    const auto detailed = reports::detailedCurve(r.planned, false);
    // One segment per unit of chainage gives 100 for each row.
    ASSERT_EQ(detailed.size(), 200u);
    EXPECT_NEAR(detailed[99].value2, 10.0, 1e-9);
    // Each unit of the second row adds 1 to the length and 30 / 100 = 0.3 to the duration.
    EXPECT_NEAR(detailed[100].value2, 101.0 / 10.3, 1e-12);   // 9.81 after the first unit
    EXPECT_DOUBLE_EQ(detailed.back().chainage2, 200.0);
    EXPECT_NEAR(detailed.back().value2, 5.0, 1e-9);

    // Steps of 10 units end on the same exact rates.
    const auto coarse = reports::detailedCurve(r.planned, false, 10);
    // At 10 units a step there are 20 segments; the first step into the second row gives (100 +
    // 10) / (10 + 3) = 110 / 13.
    ASSERT_EQ(coarse.size(), 20u);
    EXPECT_NEAR(coarse[10].value2, 110.0 / 13.0, 1e-12);
    EXPECT_NEAR(coarse.back().value2, 5.0, 1e-9);
}

TEST(AverageReport, DetailedCurveSegmentsAndSteps)
{
    std::vector<reports::AverageRow> rows(3);
    rows[0].from = 10;      // length 2.5, right to left
    rows[0].to = 7.5;
    rows[0].duration = 5;
    rows[1].from = 7.5;     // zero length: a vertical step
    rows[1].to = 7.5;
    rows[1].duration = 5;
    rows[2].from = 0;
    rows[2].to = 1;
    rows[2].duration = 0;
    // Worked: row 0 takes 5 over 2.5 units, 2 per unit, so it splits into 10 to 9, 9 to 8 and a
    // half unit 8 to 7.5, ending at 2.5 / 5 = 0.5. Row 1 adds 5 with no length, a vertical segment
    // down to 2.5 / 10 = 0.25, and row 2 adds a unit and no time, 3.5 / 10, five segments in all.
    const auto seg = reports::detailedCurve(rows, true);
    ASSERT_EQ(seg.size(), 5u);
    EXPECT_EQ(seg[0].chainage1, 10.0);
    EXPECT_EQ(seg[0].chainage2, 9.0);
    EXPECT_EQ(seg[2].chainage2, 7.5);
    EXPECT_DOUBLE_EQ(seg[2].value2, 0.5);
    EXPECT_EQ(seg[3].chainage1, seg[3].chainage2);   // vertical
    EXPECT_DOUBLE_EQ(seg[3].value2, 0.25);
    EXPECT_DOUBLE_EQ(seg[4].value2, 3.5 / 10.0);
    // Fewer than one pixel per unit widens the step so that it stays about a pixel: 0.001 px a
    // unit gives 1000 units, and zero gives a step beyond any row.
    EXPECT_EQ(reports::unitsPerStep(2.0), 1);
    EXPECT_EQ(reports::unitsPerStep(0.001), 1000);
    EXPECT_GT(reports::unitsPerStep(0.0), 1000000);
}

TEST(AverageReport, ShownValuesDriveSumsAndOrder)
{
    model::ProjectStore store;
    // With no length decimals, From 0.4 shows 0 and To 10.6 shows 11, and the running length in
    // column 5 is 11 from these shown values rather than 10.2.
    model::planned t = task(100.9, 110, 10, 10.2);
    t.ChainageFrom = 0.4;
    t.ChainageTo = 10.6;
    (void)store.Planned.add(t);
    model::planned same = task(100.1, 105, 5, 5);   // same start day: keeps array order
    same.ChainageFrom = -0.3;
    same.ChainageTo = 4.7;
    (void)store.Planned.add(same);
    (void)store.Planned.add(task(100.5, 100.5, 0, 0));   // non-productive, listed when included
    store.Project.LengthDecimals = 0;
    AverageReportOptions o;
    o.base = allWork();
    o.base.lengthDecimals = 0;
    reports::AverageReport r = buildAverageReport(store, o);
    ASSERT_EQ(r.planned.size(), 3u);
    // Both rows start on day 100 once the fraction is dropped, so date order keeps their array
    // order.
    EXPECT_EQ(r.planned[0].ref, 1);
    EXPECT_EQ(r.cellText(r.planned[0], 2), QStringLiteral("0"));
    EXPECT_EQ(r.cellText(r.planned[0], 3), QStringLiteral("11"));
    EXPECT_EQ(r.cellText(r.planned[0], 5), QStringLiteral("11"));
    EXPECT_EQ(r.planned[1].ref, 2);

    o.dateOrder = false;   // From 0 (shown from 0.4) and From 0 (shown from -0.3): ties keep array order
    r = buildAverageReport(store, o);
    EXPECT_EQ(r.planned[0].ref, 1);
    EXPECT_EQ(r.planned[1].ref, 2);
    // Leaving out the row with no length and no duration lists the other two.
    o.includeNonProductive = false;
    EXPECT_EQ(buildAverageReport(store, o).planned.size(), 2u);
}

TEST(AverageReport, OrderMatchesTheExchangeSort)
{
    std::mt19937 rng(11);
    for (int n = 0; n < 200; ++n) {
        model::ProjectStore store;
        std::uniform_int_distribution<int> day(0, 6), chg(0, 8);
        for (int i = 0; i < 25; ++i) {
            // Fractional start days and chainage offsets below 0.001 vanish from the keys, so many
            // rows tie and the order of the ties is tested.
            model::planned t = task(100 + day(rng) + 0.1 * (i % 7), 120, 5, 10);
            t.ChainageFrom = chg(rng) * 10 + (i % 3) * 0.0001;
            t.ChainageTo = t.ChainageFrom + 10;
            (void)store.Planned.add(t);
        }
        AverageReportOptions o;
        o.base = allWork();
        o.dateOrder = n % 2 == 0;
        const reports::AverageReport r = buildAverageReport(store, o);
        // The exchange sort on keys read back from the cells.
        std::vector<std::pair<double, int>> rows;
        for (int i = 1; i <= store.Planned.count(); ++i) {
            const model::planned& t = store.Planned[i];
            // The keys are rounded as the cells show them: whole days, or chainage to three
            // decimals.
            rows.push_back({o.dateOrder ? std::floor(t.Start) : std::round(t.ChainageFrom * 1000) / 1000, i});
        }
        // An adjacent-swap sort moves a row only past a strictly greater key, so tied rows keep
        // their array order.
        for (std::size_t pass = 1; pass < rows.size(); ++pass) {
            bool swapped = false;
            for (std::size_t k = 0; k + pass < rows.size(); ++k) {
                if (rows[k].first > rows[k + 1].first) {
                    std::swap(rows[k], rows[k + 1]);
                    swapped = true;
                }
            }
            if (!swapped)
                break;
        }
        ASSERT_EQ(r.planned.size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k)
            ASSERT_EQ(r.planned[k].ref, rows[k].second) << "project " << n << " row " << k;
    }
}

TEST(RateReportsHostile, EndAtOnce)
{
    model::ProjectStore store;
    // An empty store gives an empty report.
    EXPECT_TRUE(buildRateReport(store, allWork()).planned.empty());
    model::planned t = task(100, 110, 10, 3e9);
    t.ChainageTo = 3e9;
    t.ElementRef = 50;
    (void)store.Planned.add(t);
    (void)store.Actuals.add(progress(1, 1, -1e15, 1e15));
    AverageReportOptions o;
    o.base = allWork();
    const auto r = buildAverageReport(store, o);
    // A 3e9-unit row in steps about a pixel wide over a 1000-pixel graph.
    const auto seg = reports::detailedCurve(r.planned, false, reports::unitsPerStep(1000.0 / 3e9));
    EXPECT_LE(seg.size(), 1001u);
    ASSERT_FALSE(seg.empty());
    EXPECT_DOUBLE_EQ(seg.back().chainage2, 3e9);
    // The actual from -1e15 to 1e15 likewise ends in about a step per pixel.
    const auto huge = reports::detailedCurve(r.actual, true, reports::unitsPerStep(1000.0 / 2e15));
    EXPECT_LE(huge.size(), 1001u);

    // Rows far longer than a 64-bit count of single units still end in about
    // a step per pixel, also drawn.
    model::ProjectStore vast;
    model::planned v = task(100, 110, 10, 1);
    v.ChainageFrom = -1e30;
    v.ChainageTo = 1e30;
    (void)vast.Planned.add(v);
    const auto w = buildAverageReport(vast, o);
    const auto wide = reports::detailedCurve(w.planned, false, reports::unitsPerStep(1000.0 / 2e30));
    EXPECT_LE(wide.size(), 1002u);
    ASSERT_FALSE(wide.empty());
    // Compared in float precision, which leaves room for rounding in steps of this size.
    EXPECT_FLOAT_EQ(static_cast<float>(wide.back().chainage2), 1e30f);
    platform::RecordingCanvas canvas(QSize(984, 731));
    reports::drawAverageGraph(canvas, QSize(984, 731), w, false);
    // The whole graph for this row stays under 5000 operations.
    EXPECT_LT(canvas.ops().size(), 5000u);
    EXPECT_GE(reports::unitsPerStep(0.0), 1e300);
    // A subnormal pixel ratio gets the same step as zero.
    EXPECT_EQ(reports::unitsPerStep(1e-320), reports::unitsPerStep(0.0));
}

// Values beyond float's range go through the single-precision steps of the
// axes and the curve: each is held in range first, never converted as it is.
struct FloatRangeCase {
    const char* name;
    double from, to;   // chainages of one planned row
    double rate;       // the largest rate the value axis is given
};

class RateReportsBeyondFloat : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RateReportsBeyondFloat, StepsAndCurvesStayFinite)
{
    const FloatRangeCase& c = GetParam();
    const float step = reports::ValueTickStep(c.rate);
    // A NaN rate may give a NaN step; any other rate, even an infinite one, must give a finite
    // step.
    EXPECT_TRUE(std::isnan(c.rate) || std::isfinite(step)) << step;

    model::ProjectStore store;
    model::planned t = task(100, 110, 10, 1);
    t.ChainageFrom = c.from;
    t.ChainageTo = c.to;
    (void)store.Planned.add(t);
    (void)store.Planned.add(task(110, 120, 10, 50));
    AverageReportOptions o;
    o.base = allWork();
    const auto r = buildAverageReport(store, o);
    std::size_t segments = 0;
    // One unit a step, yet the out-of-range row must not be walked unit by unit, and each segment
    // has both ends finite or both not.
    reports::forEachDetailedSegment(r.planned, false, 1.0, [&](const reports::CurveSegment& s) {
        ++segments;
        EXPECT_FALSE(std::isfinite(s.chainage1) != std::isfinite(s.chainage2)) << s.chainage1 << " " << s.chainage2;
    });
    EXPECT_LE(segments, 100u);   // the beyond-range row adds no walk of its own
    platform::RecordingCanvas canvas(QSize(984, 731));
    reports::drawAverageGraph(canvas, QSize(984, 731), r, false);
    // The graph for such a report still ends in under 5000 operations.
    EXPECT_LT(canvas.ops().size(), 5000u);
}

INSTANTIATE_TEST_SUITE_P(Report, RateReportsBeyondFloat, ::testing::Values(
    FloatRangeCase{"AboveFloat", 0.0, 1e39, 1e39},
    FloatRangeCase{"BelowFloat", -1e39, 0.0, -1e39},
    FloatRangeCase{"BothBeyond", -1e300, 1e300, 1e300},
    FloatRangeCase{"Infinite", 0.0, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::infinity()},
    FloatRangeCase{"NotANumber", std::nan(""), 5.0, std::nan("")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
