/*
 * Tests how DrawChart paints a project onto a RecordingCanvas by looking at the list of recorded
 * drawing operations. Small helpers draw a store at the fixture size and find operations by kind,
 * pen colour or font colour. Most tests compare the positions of these operations to check the
 * layering order. The others count operations (shading bands, labels) or check coordinates. A
 * parametrised suite checks the automatic range from chartRangeOf. Further tests cover the range
 * search split over threads, a fixed range, and hostile field values that must leave the output
 * bounded.
 */
#include "chart/Baselines.h"
#include "chart/ChartBody.h"
#include "chart/ChartBodyTasks.h"
#include "chart/ChartLabels.h"
#include "chart/LVChart.h"
#include "chart/TaskShape.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "model/WorkingDays.h"
#include "platform/ImageCanvas.h"
#include "platform/RecordingCanvas.h"

#include "tests/chart/ChartBodyFixture.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/QtPrint.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <ranges>

namespace {

using namespace chartbodyfixture;
using platform::RecordingCanvas;
using Kind = RecordingCanvas::Kind;


// The store is taken by non-const reference because DrawChart writes the range it draws back into
// the layout. The canvas is returned by value so that each test can query its ops afterwards.
RecordingCanvas draw(model::ProjectStore& s, chart::ChartBodyView view = {})
{
    RecordingCanvas canvas(QSize(ChartWidth, ChartHeight));
    chart::DrawChart(s, view, canvas, 0, 0, ChartWidth, ChartHeight);
    return canvas;
}

// Index of the first recorded operation that matches, or -1.
int firstIndex(const RecordingCanvas& canvas, const std::function<bool(const RecordingCanvas::Op&)>& match)
{
    const auto& ops = canvas.ops();
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (match(ops[i]))
            return static_cast<int>(i);
    // Callers that compare indices first check for -1, because a missing operation would otherwise
    // look as if it came before everything else.
    return -1;
}

// Text operations carry their colour in the font, not the pen, so they are excluded here. A label
// drawn in a line colour therefore cannot match.
auto penColour(model::Colour c)
{
    return [c](const RecordingCanvas::Op& op) { return op.kind != Kind::Text && op.pen.colour == c; };
}
auto textColour(model::Colour c)
{
    return [c](const RecordingCanvas::Op& op) { return op.kind == Kind::Text && op.font.colour == c; };
}

// If LV_WRITE_REFERENCE is set, the reference is rewritten from this drawing just before it is
// read back. The comparison then passes trivially, and the new file becomes the baseline for later
// runs.
TEST(ChartBody, RendersTheFixtureLikeItsReferenceImage)
{
    model::ProjectStore s = fixture();
    const QImage image = drawnImage(s);
    if (qEnvironmentVariableIsSet("LV_WRITE_REFERENCE"))
        image.save(QStringLiteral(LV_TEST_DATA_DIR "/chartbody_fixture.png"));
    QImage reference(QStringLiteral(LV_TEST_DATA_DIR "/chartbody_fixture.png"));
    ASSERT_FALSE(reference.isNull());
    // The stored image is converted so that its pixel values compare against the drawn image by
    // value and not by storage format.
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size());
    // Fonts may render a little differently between machines; the drawing may not.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != reference.pixel(x, y))
                ++differing;
    // The test allows fewer than 0.5% of pixels to differ, which absorbs font rasterising but not
    // a moved or missing mark.
    EXPECT_LT(differing, image.width() * image.height() / 200);
}


// Each entry is the first operation of one layer, listed in the order the layers must be painted.
// The first loop requires every layer to be present and the second requires strictly increasing
// indices.
TEST(ChartBody, DrawsInItsFixedOrder)
{
    model::ProjectStore s = fixture();
    s.WorkingLayout.Baseline2Format = 0;   // so that only planned tasks are drawn in the elements' colours
    // Baseline 2 gets its own colour so that its marks can be found by pen colour.
    s.BaselineColours[2] = 0x800080;
    const RecordingCanvas canvas = draw(s);
    const auto isText = [](const QString& t) {
        return [t](const RecordingCanvas::Op& op) { return op.kind == Kind::Text && op.text == t; };
    };
    const int order[] = {
        firstIndex(canvas, [](const RecordingCanvas::Op& op) { return op.kind == Kind::FillRect; }),
        firstIndex(canvas, [](const RecordingCanvas::Op& op) { return op.kind == Kind::Rectangle; }),
        firstIndex(canvas, penColour(ShadeColour)),
        firstIndex(canvas, penColour(MinorGridColour)),
        firstIndex(canvas, penColour(MajorGridColour)),
        firstIndex(canvas, penColour(BaselineColours[0])),
        firstIndex(canvas, penColour(BaselineColours[2])),
        firstIndex(canvas, penColour(EarthColour)),
        firstIndex(canvas, penColour(EarthActual)),
        firstIndex(canvas, penColour(MilestoneColour)),
        firstIndex(canvas, penColour(DataDateColour)),
        firstIndex(canvas, isText(QStringLiteral("Site office"))),
        firstIndex(canvas, textColour(PlannedLabelColour)),
        firstIndex(canvas, textColour(ActualLabelColour)),
    };
    // Presence is checked on its own so that a missing layer is reported by its index and not as a
    // confusing ordering failure.
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_GE(order[i], 0) << i;
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;

    // Every baseline mark lies under every planned one, every planned one under the actuals.
    const auto last = [&](model::Colour c) {
        int found = -1;
        for (std::size_t i = 0; i < canvas.ops().size(); ++i)
            if (penColour(c)(canvas.ops()[i]))
                found = static_cast<int>(i);
        return found;
    };
    // The last baseline mark must come before the first planned mark. The next check requires the
    // last planned drainage mark to come before the first actual mark.
    EXPECT_LT(last(BaselineColours[2]), firstIndex(canvas, penColour(EarthColour)));
    EXPECT_LT(last(DrainColour), firstIndex(canvas, penColour(EarthActual)));
    // Baseline 2's labels, in the planned-label font, come before the actuals' labels.
    EXPECT_GT(std::ranges::count_if(canvas.ops(), textColour(PlannedLabelColour)), 12);
    int lastPlannedText = -1;
    for (std::size_t i = 0; i < canvas.ops().size(); ++i)
        if (textColour(PlannedLabelColour)(canvas.ops()[i]))
            lastPlannedText = static_cast<int>(i);
    EXPECT_LT(lastPlannedText, firstIndex(canvas, textColour(ActualLabelColour)));
}

// With HolidaysBehind off, shading is drawn in front: after the last actual line but still before
// the milestones.
TEST(ChartBody, ShadingInFrontComesAfterTheActuals)
{
    model::ProjectStore s = fixture();
    s.WorkingLayout.HolidaysBehind = 0;
    const RecordingCanvas canvas = draw(s);
    int lastActual = -1;
    for (std::size_t i = 0; i < canvas.ops().size(); ++i)
        if (penColour(EarthActual)(canvas.ops()[i]))
            lastActual = static_cast<int>(i);
    const int shade = firstIndex(canvas, penColour(ShadeColour));
    EXPECT_GT(shade, lastActual);
    EXPECT_LT(shade, firstIndex(canvas, penColour(MilestoneColour)));
}

// A fixed 70-day range keeps the count of Sunday bands predictable.
TEST(ChartBody, ShadesSundaysAndHolidaysOfTheShadingCalendar)
{
    model::ProjectStore s = fixture();
    s.WorkingLayout.AutoRange = 0;
    s.WorkingLayout.RangeChainageFrom = 0;
    s.WorkingLayout.RangeChainageTo = 3000;
    s.WorkingLayout.RangeDateFrom = M;
    s.WorkingLayout.RangeDateTo = M + 70;
    const RecordingCanvas canvas = draw(s);
    const int bands = static_cast<int>(std::ranges::count_if(canvas.ops(), [](const RecordingCanvas::Op& op) {
        return op.kind == Kind::Polygon && op.pen.colour == ShadeColour;
    }));
    // Ten Sundays in days 0..70 of the range, and the calendar's one holiday range.
    EXPECT_EQ(bands, 11);
    // Neither calendar 0 nor calendar 3 may produce any shade-coloured operation.
    for (int calendar : {0, 3}) {
        s.WorkingLayout.ShadingCalendar = calendar;
        EXPECT_EQ(firstIndex(draw(s), penColour(ShadeColour)), -1) << calendar;
    }
}

// One automatic-range case: a gtest name, an edit applied to an empty store, and the range
// chartRangeOf must return.
struct RangeCase {
    const char* name;
    std::function<void(model::ProjectStore&)> setUp;
    chart::ChartRange expected;
};

class AutomaticRange : public ::testing::TestWithParam<RangeCase> {};

// Each case starts from an empty store with auto range on and a project of one instant. It checks
// both the computed range and that drawing stores that range into the layout.
TEST_P(AutomaticRange, CoversTheData)
{
    const RangeCase& c = GetParam();
    model::ProjectStore s;
    s.WorkingLayout.AutoRange = 1;
    s.Project.StartDate = M;
    s.Project.EndDate = M;
    c.setUp(s);
    const chart::ChartRange r = chart::chartRangeOf(s);
    EXPECT_DOUBLE_EQ(r.chainageMin, c.expected.chainageMin);
    EXPECT_DOUBLE_EQ(r.chainageMax, c.expected.chainageMax);
    EXPECT_DOUBLE_EQ(r.dateMin, c.expected.dateMin);
    EXPECT_DOUBLE_EQ(r.dateMax, c.expected.dateMax);
    // Drawing writes the range it draws into the layout.
    RecordingCanvas canvas(QSize(200, 200));
    chart::DrawChart(s, {}, canvas, 0, 0, 200, 200);
    EXPECT_DOUBLE_EQ(s.WorkingLayout.RangeChainageFrom, c.expected.chainageMin);
    EXPECT_DOUBLE_EQ(s.WorkingLayout.RangeDateTo, c.expected.dateMax);
}

// Only the chainages and the three dates are set; every other field keeps its default.
model::planned rangeTask(double from, double to, double start, double lineFinish, double finish)
{
    model::planned t;
    t.ChainageFrom = from;
    t.ChainageTo = to;
    t.Start = start;
    t.LineFinish = lineFinish;
    t.Finish = finish;
    return t;
}

// This value is read once at static initialisation, so every case below uses the same day.
const double today = model::StartupDate();

INSTANTIATE_TEST_SUITE_P(Ranges, AutomaticRange, ::testing::Values(
    RangeCase{"EmptyProject", [](model::ProjectStore& s) {
        s.Project.StartDate = today - 10;
        s.Project.EndDate = today + 20;
    }, {0, 1, today - 10, today + 20}},
    RangeCase{"EmptyProjectAroundToday", [](model::ProjectStore& s) {
        s.Project.StartDate = s.Project.EndDate = today;
    }, {0, 1, today, today + 1}},
    RangeCase{"EndRoundedUpToAWholeDay", [](model::ProjectStore& s) {
        (void)s.Planned.add(rangeTask(100, 250, M, M + 3.4, M + 5.2));
    }, {100, 250, M, M + 6}},
    RangeCase{"WidenedByTheProjectDates", [](model::ProjectStore& s) {
        (void)s.Planned.add(rangeTask(100, 250, M, M + 3.4, M + 5.2));
        s.Project.StartDate = M - 3;
        s.Project.EndDate = M + 30;
    }, {100, 250, M - 3, M + 30}},
    RangeCase{"NegativeChainagesEndAtZero", [](model::ProjectStore& s) {
        (void)s.Planned.add(rangeTask(-500, -100, M, M + 2, M + 2));
    }, {-500, 0, M, M + 2}},
    RangeCase{"LargeChainagesStartAtAMillion", [](model::ProjectStore& s) {
        (void)s.Planned.add(rangeTask(2e6, 3e6, M, M + 2, M + 2));
    }, {1e6, 3e6, M, M + 2}},
    RangeCase{"GlobalChainages", [](model::ProjectStore& s) {
        s.Elements[1].ChainageBase = 1000;
        s.Elements[1].Direction = 0;
        s.WorkingLayout.GlobalChainages = 1;
        (void)s.Planned.add(rangeTask(0, 250, M, M + 2, M + 2));
    }, {750, 1000, M, M + 2}},
    RangeCase{"ActualSecondPairOfZeroWidens", [](model::ProjectStore& s) {
        model::actual a;
        a.ChainageFrom = 100;
        a.ChainageTo = 200;
        a.ChainageFrom2 = 0;
        a.ChainageTo2 = 0;
        a.DateFrom = M + 1.5;
        a.DateTo = M + 4.5;
        (void)s.Actuals.add(a);
    }, {0, 200, M, M + 4.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A range searched by several threads, each a part of the lists, is the one
// pass in list order gives, bit for bit: of equal extremes (0 and -0) the
// first is kept, and values that are no numbers are passed over.
TEST(ChartBody, RangeSearchedInPartsMatchesOnePass)
{
    model::ProjectStore s;
    s.WorkingLayout.AutoRange = 1;
    s.WorkingLayout.GlobalChainages = 0;   // local chainages keep their signs
    s.Project.StartDate = s.Project.EndDate = M;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The list is made large enough that each thread's share holds many records.
    constexpr int Count = 120'000;
    s.Actuals.reserve(Count);
    for (int i = 1; i <= Count; ++i) {
        model::actual a;
        a.ElementRef = 1;
        // Actual 10 gets 0 and actual 90,000 gets -0; every other actual gets a chainage of 5 to
        // 101, all above both.
        a.ChainageFrom = i == 10 ? 0.0 : i == 90'000 ? -0.0 : 5.0 + i % 97;
        a.ChainageTo = i == 70'000 ? nan : a.ChainageFrom + 3.0;
        a.ChainageFrom2 = a.ChainageTo2 = a.ChainageFrom;
        // The NaN at 50,000 also makes its DateTo NaN. With i % 700 at most 699, the date maximum
        // is +699 + 2 = +701, as checked below.
        a.DateFrom = i == 50'000 ? nan : M + i % 700;
        a.DateTo = i == 110'000 ? nan : a.DateFrom + 2.0;
        // add returns the new record's 1-based index.
        EXPECT_EQ(s.Actuals.add(a), i);
    }
    // These planned tasks lie inside the actuals' extremes (chainage 40..60, dates +5..+15). They
    // add records from a second list without moving the result.
    for (int i = 1; i <= 3; ++i) {
        model::planned t;
        t.ChainageFrom = 40.0;
        t.ChainageTo = 60.0;
        t.Start = t.LineFinish = t.Finish = M + 5.0 * i;
        EXPECT_GE(s.Planned.add(t), 1);
    }
    const chart::ChartRange one = chart::chartRangeOf(s, 1);
    for (int threads : {2, 3, 4}) {
        const chart::ChartRange parts = chart::chartRangeOf(s, threads);
        // Comparing with memcmp compares bits, so a -0 taken instead of 0, or a different NaN
        // handling, would fail here even though == would pass.
        EXPECT_EQ(std::memcmp(&parts, &one, sizeof one), 0) << threads << " threads";
    }
    EXPECT_EQ(one.chainageMin, 0.0);
    EXPECT_FALSE(std::signbit(one.chainageMin));   // the 0 of actual 10, not the -0 of actual 90,000
    EXPECT_EQ(one.dateMax, M + 701.0);
}

TEST(ChartBody, FixedRangeIsDrawnAndLeftAsItIs)
{
    model::ProjectStore s = fixture();
    s.WorkingLayout.AutoRange = 0;
    s.WorkingLayout.RangeChainageFrom = 0;
    s.WorkingLayout.RangeChainageTo = 1000;
    s.WorkingLayout.RangeDateFrom = M;
    s.WorkingLayout.RangeDateTo = M + 70;
    // With auto range off, drawing must neither widen nor overwrite the range.
    const RecordingCanvas canvas = draw(s);
    EXPECT_DOUBLE_EQ(s.WorkingLayout.RangeChainageTo, 1000);
    // The data date at day 12 of 70 on a plot 700 high.
    const auto dataDate = std::ranges::find_if(canvas.ops(), penColour(DataDateColour));
    ASSERT_NE(dataDate, canvas.ops().end());
    // 700 pixels over 70 days is 10 per day, so day 12 lands at y = 12 × 10 = 120.
    EXPECT_EQ(dataDate->from().y(), 120);
}

// These values draw about a hundred primitives; one capped loop may draw
// 20,000, and a loop that lost its cap over the 2e9-day range far more.
constexpr std::size_t MaxChartOps = 100'000;

TEST(ChartBody, HostileValuesNeitherHangNorReadOutOfRange)
{
    model::ProjectStore s = fixture();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The reference edits the store's own record, so the drawing sees these values.
    model::planned& t = s.Planned[1];
    t.LineFinish = inf;
    t.Finish = nan;
    t.CalendarNumber = 77;
    t.ElementRef = -4;
    t.ActivityCode1 = 5000;
    t.PredecessorCount = 1000;
    s.Planned[2].Start = 1e300;
    s.Planned[3].ChainageTo = -inf;
    s.BaselineTasks[2][1].ElementRef = 999;
    s.BaselineTasks[2][1].UniqueId = -1;
    s.Actuals[1].DateTo = nan;
    s.Actuals[2].ElementRef = 0;
    s.WorkingLayout.ElementListCount = 5000;
    s.WorkingLayout.LineFormat = 1;
    s.WorkingLayout.ShadingCalendar = 2;
    s.WorkingLayout.PlannedLabelsAlongLine = 1;
    s.WorkingLayout.ActualLabelsAlongLine = 1;
    s.Actuals[2].Duration = 0.0;   // a box label's slope over no time
    // The second size draws into an area of 0 × 0 on the same canvas, which tests divisions by an
    // empty plot.
    for (auto [w, h] : {std::pair{ChartWidth, ChartHeight}, std::pair{0, 0}}) {
        RecordingCanvas canvas(QSize(ChartWidth, ChartHeight));
        chart::DrawChart(s, {}, canvas, 0, 0, w, h);
        chart::test::expectBounded(canvas, MaxChartOps);
    }
    // A fixed range of far more days than any chart shows.
    s.WorkingLayout.AutoRange = 0;
    // The span of 2e9 days would make any uncapped per-day loop run far past MaxChartOps.
    s.WorkingLayout.RangeDateFrom = -1e9;
    s.WorkingLayout.RangeDateTo = 1e9;
    RecordingCanvas canvas(QSize(ChartWidth, ChartHeight));
    chart::DrawChart(s, {}, canvas, 0, 0, ChartWidth, ChartHeight);
    chart::test::expectBounded(canvas, MaxChartOps);
}

} // namespace
