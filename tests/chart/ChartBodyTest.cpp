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
#include "platform/QPainterCanvas.h"
#include "platform/RecordingCanvas.h"

#include "tests/support/QtPrint.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <ranges>

namespace {

using platform::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

constexpr double M = 45355.0;   // Monday 2024-03-04, the project start

// Distinct colours, so that each kind of mark can be found in the record.
constexpr model::Colour EarthColour = 0xC00000;      // element 1, planned
constexpr model::Colour DrainColour = 0x006000;      // element 2, planned
constexpr model::Colour EarthActual = 0x0000FF;
constexpr model::Colour DrainActual = 0x0080FF;
constexpr model::Colour CriticalColour = 0x0000C0;
constexpr model::Colour LinkColour = 0x404040;
constexpr model::Colour ShadeColour = 0xE0E0E0;
constexpr model::Colour MinorGridColour = 0xF0D0D0;
constexpr model::Colour MajorGridColour = 0xA0A0A0;
constexpr model::Colour DataDateColour = 0x00A0A0;
constexpr model::Colour BaselineColours[3] = {0x00FFFF, 0x800080, 0x60C060};
constexpr model::Colour PlannedLabelColour = 0x101080;
constexpr model::Colour ActualLabelColour = 0x108010;
constexpr model::Colour MilestoneColour = 0x008000;  // the milestones' default line colour

struct TaskSpec {
    const char* description;
    int element;
    int calendar;
    double from;
    double to;
    double start;          // day number
    double workDays;
    double pointDays;
    double totalFloat;
    int code1;
};

// Dates as the scheduler would give them: finishes counted in working days.
model::planned makeTask(const model::ProjectStore& s, const TaskSpec& spec, int ref)
{
    const model::WorkingDayTable cal(s.Calendars[spec.calendar]);
    model::planned t;
    t.Ref = ref;
    t.UniqueId = ref;
    t.ElementRef = spec.element;
    t.CalendarNumber = spec.calendar;
    model::writeField(t.Description, QString::fromLatin1(spec.description));
    model::writeField(t.UserField1, QStringLiteral("U1-%1").arg(ref));
    model::writeField(t.UserField2, QStringLiteral("U2-%1").arg(ref));
    t.ChainageFrom = spec.from;
    t.ChainageTo = spec.to;
    t.Length = std::fabs(spec.to - spec.from);
    t.WorkDuration = spec.workDays;
    t.PointDuration = spec.pointDays;
    model::ComputeRates(t);
    t.Start = spec.start;
    t.LineFinish = spec.workDays > 0 ? model::SubtractWorkingDays(cal, spec.start, -spec.workDays) : spec.start;
    t.TrailingStart = spec.pointDays > 0 ? model::SubtractWorkingDays(cal, spec.start, -spec.pointDays) : spec.start;
    t.Finish = spec.workDays + spec.pointDays > 0
        ? model::SubtractWorkingDays(cal, spec.start, -(spec.workDays + spec.pointDays))
        : spec.start;
    t.LateStart = t.Start + spec.totalFloat;
    t.LateLineFinish = t.LineFinish + spec.totalFloat;
    t.LateTrailingStart = t.TrailingStart + spec.totalFloat;
    t.LateFinish = t.Finish + spec.totalFloat;
    t.TotalFloat = spec.totalFloat;
    t.FreeFloat = spec.totalFloat / 2;
    t.ActivityCode1 = spec.code1;
    t.SetLabelSettings(1, 1, 0, 0.0, 0.0, 2, 0.0, 0.0);
    return t;
}

void link(model::planned& successor, int predecessor, int relation)
{
    const int j = ++successor.PredecessorCount;
    successor.PredecessorRefs[j] = predecessor;
    successor.PredecessorRelations[j] = relation;
    successor.RelationCount = successor.LagCount = successor.PredecessorCount;
}

model::actual makeActual(int type, int element, double c1, double c2, double cA, double cB, double from, double to,
                         int content)
{
    model::actual a;
    a.Type = type;
    a.ElementRef = element;
    a.ChainageFrom = c1;
    a.ChainageTo = c2;
    a.ChainageFrom2 = cA;
    a.ChainageTo2 = cB;
    a.DateFrom = from;
    a.DateTo = to;
    model::ComputeDuration(a);
    model::ComputeLengths(a);
    model::ComputeRates(a);
    a.SetLabelSettings(content, 1, 0, 0.0, 0.0);
    return a;
}

// The fixture project: two WBS elements (the second worked right to left),
// two calendars with holidays, planned lines, bands, a box and a milestone
// linked SS, FS and BS, one critical task, three baselines, actual lines,
// boxes and a milestone, milestones, a free text, labels and the data date.
model::ProjectStore fixture()
{
    model::ProjectStore s;
    s.Project.StartDate = M;
    s.Project.EndDate = M + 42;
    s.Project.CriticalFloat = 0.0;
    s.Project.ArrowSize = 2;
    s.Project.ScreenFontSize = 1;

    model::Calendar site;
    model::writeField(site.Name, QStringLiteral("Six day week"));
    site.SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    site.RecomputeWeekTotals();
    site.AddNonWorkRange(M + 15, M + 16);
    EXPECT_EQ(s.Calendars.add(site), 2);
    s.Calendars[1].AddNonWorkRange(M + 25, M + 25);   // in a file: calendar 1 with one holiday

    model::element& earth = s.Elements[1];
    model::writeField(earth.Description, QStringLiteral("Earthworks"));
    earth.PlannedColour = EarthColour;
    earth.PlannedWidth = 3;
    earth.PlannedHatchStyle = 3;
    earth.ActualColour = EarthActual;
    earth.ActualWidth = 2;
    model::element drain;
    model::writeField(drain.Description, QStringLiteral("Drainage"));
    drain.ChainageBase = 3000;
    drain.Direction = 0;
    drain.PlannedColour = DrainColour;
    drain.PlannedWidth = 2;
    drain.PlannedLineStyle = 3;
    drain.PlannedHatchStyle = 4;
    drain.ActualColour = DrainActual;
    drain.ActualWidth = 2;
    drain.ActualHatchStyle = 3;
    EXPECT_EQ(s.Elements.add(drain), 2);

    for (const char* name : {"Crew A", "Crew B"}) {
        model::ActivityCodeValue v;
        model::writeField(v.Description, QString::fromLatin1(name));
        EXPECT_GE(s.ActivityCodeValues[1].add(v), 1);
    }

    const TaskSpec specs[] = {
        {"Clear site", 1, 1, 0, 1200, M, 12, 0, 5, 1},
        {"Excavate", 1, 2, 0, 1200, M + 2, 10, 4, 3, 2},
        {"Culverts", 2, 1, 0, 500, M + 16, 10, 0, 4, 0},
        {"Pave", 1, 1, 1300, 2400, M + 18, 10, 3, 0, 1},
        {"Bridge deck", 1, 2, 2500, 2800, M + 9, 0, 12, 2, 0},
        {"Handover", 1, 1, 2800, 2800, M + 36, 0, 0, 0, 0},
    };
    int ref = 0;
    for (const TaskSpec& spec : specs) {
        ++ref;
        EXPECT_EQ(s.Planned.add(makeTask(s, spec, ref)), ref);
    }
    link(s.Planned[2], 1, 0);   // SS
    link(s.Planned[3], 2, 1);   // FS
    link(s.Planned[4], 2, 2);   // BS
    link(s.Planned[6], 4, 1);
    s.NextTaskId = ref;

    // Baselines: the plan as it stood 5 and 3 days earlier and 2 days later.
    const double shifts[3] = {-5, -3, 2};
    for (int k = 1; k <= 3; ++k) {
        for (const model::planned& t : std::as_const(s.Planned)) {
            model::planned copy = t;
            for (double* d : {&copy.Start, &copy.LineFinish, &copy.TrailingStart, &copy.Finish, &copy.LateStart,
                              &copy.LateLineFinish, &copy.LateTrailingStart, &copy.LateFinish})
                *d += shifts[k - 1];
            copy.StartLabelShown = copy.EndLabelShown = 0;
            EXPECT_GE(s.BaselineTasks[k].add(copy), 1);
        }
        s.BaselineColours[k] = BaselineColours[k - 1];
        s.BaselineWidths[k] = 6;
    }
    s.BaselinesInUse = 3;

    EXPECT_EQ(s.Actuals.add(makeActual(0, 1, 0, 450, 0, 450, M, M + 6, 1)), 1);
    EXPECT_EQ(s.Actuals.add(makeActual(1, 1, 0, 300, 150, 500, M + 3, M + 10, 7)), 2);
    EXPECT_EQ(s.Actuals.add(makeActual(2, 1, 1500, 1500, 1500, 1500, M + 8, M + 8, 2)), 3);
    EXPECT_EQ(s.Actuals.add(makeActual(0, 2, 0, 150, 0, 150, M + 17, M + 21, 10)), 4);

    model::ChgMilestone chg;
    model::writeField(chg.Text, QStringLiteral("Bridge"));
    chg.Position = 2500;
    EXPECT_EQ(s.ChgMilestones.add(chg), 1);
    model::DateMilestone review;
    model::writeField(review.Text, QStringLiteral("Review"));
    review.Position = M + 21;
    EXPECT_EQ(s.DateMilestones.add(review), 1);
    EXPECT_EQ(s.Annotations.add(model::Annotate(1, QStringLiteral("Site office"), 200, M + 30, 0,
                                                QStringLiteral("Arial"), 10, 0x000000, 0)), 1);

    model::ChartParams& layout = s.WorkingLayout;
    layout.AutoRange = 1;
    layout.ShowPlanned = 1;
    layout.ShowActual = 1;
    layout.ShowEarlyDates = 1;
    layout.ShowLateDates = 0;
    layout.ChainageLeftToRight = 1;
    layout.TimeRunsDown = 1;
    layout.GlobalChainages = 1;
    layout.LineDetail = 0;
    layout.ShowLinks = 1;
    layout.LinkWidth = 1;
    layout.LinkColour = LinkColour;
    layout.LinksStraight = 1;
    layout.ShowCritical = 1;
    layout.CriticalColour = CriticalColour;
    layout.CriticalWidth = 4;
    layout.LineWidthUnconstrained = 0;
    layout.MaxLineWidth = 6;
    layout.BoxBorder = 1;
    layout.HatchWidthSpecified = 1;
    layout.HatchLineWidth = 1;
    layout.MilestoneSize = 1;
    layout.ShadingCalendar = 2;
    layout.ShowNonWorkDays = 1;
    layout.HolidaysBehind = 1;
    layout.HolidayFillStyle = 0;
    layout.AllowChgMilestones = 1;
    layout.AllowDateMilestones = 1;
    layout.FreeTextShowLocal = 1;
    layout.DataDateLineColour = DataDateColour;
    layout.DataDateLineWidth = 2;
    layout.AllowPlannedLabels = 1;
    layout.AllowActualLabels = 1;
    layout.PlannedStartLabelContent = 3;
    layout.PlannedEndLabelContent = 6;
    layout.ActualLabelContent = 1;
    layout.Baseline1Shown = layout.Baseline2Shown = layout.Baseline3Shown = 1;
    layout.Baseline1Format = 0;
    layout.Baseline2Format = 1;
    layout.Baseline3Format = 0;
    layout.Baseline2LabelsShown = 1;
    layout.ElementListCount = -1;

    model::DrawingCopies& copies = s.DrawingSettings;
    copies.ShowHolidays = 1;
    copies.HolidayColour = ShadeColour;
    copies.MinorTimeGridType = 4;
    copies.MinorTimeGridSpacing = 1;
    copies.MinorTimeGridColour = MinorGridColour;
    copies.MajorChgGridShown = 1;
    copies.MajorChgGridSpacing = 500.0f;
    copies.MajorChgGridColour = MajorGridColour;
    copies.DataDateShown = 1;
    copies.DataDate = M + 12;
    copies.DataDateText = model::formatShortDate(M + 12);
    copies.PlannedLabelFont.colour = PlannedLabelColour;
    copies.ActualLabelFont.colour = ActualLabelColour;
    s.DurationFormat = QStringLiteral("0.0");
    s.RateFormat = QStringLiteral("0.00");
    return s;
}

constexpr int ChartWidth = 1000;
constexpr int ChartHeight = 700;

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
    return -1;
}

auto penColour(model::Colour c)
{
    return [c](const RecordingCanvas::Op& op) { return op.kind != Kind::Text && op.pen.colour == c; };
}
auto textColour(model::Colour c)
{
    return [c](const RecordingCanvas::Op& op) { return op.kind == Kind::Text && op.font.colour == c; };
}

// The project drawn whole by one canvas on a white image.
QImage drawnImage(model::ProjectStore& s)
{
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::QPainterCanvas canvas(&image);
        chart::DrawChart(s, {}, canvas, 0, 0, ChartWidth, ChartHeight);
    }
    return image;
}

TEST(ChartBody, RendersTheFixtureLikeItsReferenceImage)
{
    model::ProjectStore s = fixture();
    const QImage image = drawnImage(s);
    if (qEnvironmentVariableIsSet("LV_WRITE_REFERENCE"))
        image.save(QStringLiteral(LV_TEST_DATA_DIR "/chartbody_fixture.png"));
    QImage reference(QStringLiteral(LV_TEST_DATA_DIR "/chartbody_fixture.png"));
    ASSERT_FALSE(reference.isNull());
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size());
    // Fonts may render a little differently between machines; the drawing may not.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != reference.pixel(x, y))
                ++differing;
    EXPECT_LT(differing, image.width() * image.height() / 200);
}


TEST(ChartBody, DrawsInItsFixedOrder)
{
    model::ProjectStore s = fixture();
    s.WorkingLayout.Baseline2Format = 0;   // so that only planned tasks are drawn in the elements' colours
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
    for (int calendar : {0, 3}) {
        s.WorkingLayout.ShadingCalendar = calendar;
        EXPECT_EQ(firstIndex(draw(s), penColour(ShadeColour)), -1) << calendar;
    }
}

struct RangeCase {
    const char* name;
    std::function<void(model::ProjectStore&)> setUp;
    chart::ChartRange expected;
};

class AutomaticRange : public ::testing::TestWithParam<RangeCase> {};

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

TEST(ChartBody, FixedRangeIsDrawnAndLeftAsItIs)
{
    model::ProjectStore s = fixture();
    s.WorkingLayout.AutoRange = 0;
    s.WorkingLayout.RangeChainageFrom = 0;
    s.WorkingLayout.RangeChainageTo = 1000;
    s.WorkingLayout.RangeDateFrom = M;
    s.WorkingLayout.RangeDateTo = M + 70;
    const RecordingCanvas canvas = draw(s);
    EXPECT_DOUBLE_EQ(s.WorkingLayout.RangeChainageTo, 1000);
    // The data date at day 12 of 70 on a plot 700 high.
    const auto dataDate = std::ranges::find_if(canvas.ops(), penColour(DataDateColour));
    ASSERT_NE(dataDate, canvas.ops().end());
    EXPECT_EQ(dataDate->from().y(), 120);
}

TEST(ChartBody, HostileValuesNeitherHangNorReadOutOfRange)
{
    model::ProjectStore s = fixture();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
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
    for (auto [w, h] : {std::pair{ChartWidth, ChartHeight}, std::pair{0, 0}}) {
        RecordingCanvas canvas(QSize(ChartWidth, ChartHeight));
        chart::DrawChart(s, {}, canvas, 0, 0, w, h);
    }
    // A fixed range of far more days than any chart shows.
    s.WorkingLayout.AutoRange = 0;
    s.WorkingLayout.RangeDateFrom = -1e9;
    s.WorkingLayout.RangeDateTo = 1e9;
    RecordingCanvas canvas(QSize(ChartWidth, ChartHeight));
    chart::DrawChart(s, {}, canvas, 0, 0, ChartWidth, ChartHeight);
    SUCCEED();
}

TEST(ChartBody, BandsDrawnAtOnceMakeTheSameImage)
{
    model::ProjectStore one = fixture();
    const QImage whole = drawnImage(one);
    for (int threads : {1, 3, 7}) {
        model::ProjectStore other = fixture();
        QImage banded(ChartWidth, ChartHeight, QImage::Format_RGB32);
        banded.fill(Qt::black);
        chart::DrawChartOnImage(other, {}, banded, threads);
        EXPECT_TRUE(banded == whole) << threads << " threads";
        // What a drawing writes into the project is written the same way.
        EXPECT_EQ(std::memcmp(&other.WorkingLayout, &one.WorkingLayout, sizeof one.WorkingLayout), 0);
        EXPECT_EQ(other.ElementFilterMode, one.ElementFilterMode);
    }
}


// Bands drawn at once match one canvas in every orientation, with labels
// along their lines, a background picture, on premultiplied pixels and on
// rows padded past the image's width (which no band may write).
TEST(ChartBody, BandsMatchTheWholeDrawingForVariedCharts)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, 200 - x - y));
    struct Case { bool down, leftToRight, along, picture; QImage::Format format; int padding; };
    const Case cases[] = {
        {true, true, false, false, QImage::Format_RGB32, 0},
        {false, true, true, false, QImage::Format_RGB32, 16},
        {true, false, true, true, QImage::Format_ARGB32_Premultiplied, 4},
        {false, false, true, false, QImage::Format_ARGB32_Premultiplied, 0},
        {false, false, false, true, QImage::Format_RGB32, 12},
    };
    for (const Case& c : cases) {
        auto project = [&] {
            model::ProjectStore s = fixture();
            s.WorkingLayout.TimeRunsDown = c.down;
            s.WorkingLayout.ChainageLeftToRight = c.leftToRight;
            s.WorkingLayout.PlannedLabelsAlongLine = c.along;
            s.WorkingLayout.ActualLabelsAlongLine = c.along;
            s.DrawingSettings.ChartPictureShown = c.picture;
            return s;
        };
        chart::ChartBodyView view;
        view.chartPicture = &picture;
        view.chartPictureLoaded = true;
        model::ProjectStore one = project();
        QImage whole(ChartWidth, ChartHeight, c.format);
        whole.fill(Qt::white);
        {
            platform::QPainterCanvas canvas(&whole);
            chart::DrawChart(one, view, canvas, 0, 0, ChartWidth, ChartHeight);
        }
        const std::string at = std::to_string(c.down) + std::to_string(c.leftToRight) + std::to_string(c.along)
                               + std::to_string(c.picture) + " format " + std::to_string(c.format);
        for (int threads : {2, 5}) {
            model::ProjectStore other = project();
            const qsizetype bytesPerLine = ChartWidth * 4 + c.padding * 4;
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bytesPerLine / 4 * ChartHeight), 0x5A5A5A5Au);
            QImage banded(reinterpret_cast<uchar*>(pixels.data()), ChartWidth, ChartHeight, bytesPerLine, c.format);
            banded.fill(Qt::white);
            chart::DrawChartOnImage(other, view, banded, threads);
            int differ = 0;
            for (int y = 0; y < ChartHeight; ++y)
                differ += std::memcmp(banded.constScanLine(y), whole.constScanLine(y), ChartWidth * 4) != 0;
            EXPECT_EQ(differ, 0) << at << ", " << threads << " threads: rows differing";
            int padding = 0;
            for (int y = 0; y < ChartHeight; ++y)
                for (int x = ChartWidth; x < ChartWidth + c.padding; ++x)
                    padding += pixels[static_cast<std::size_t>(y * (bytesPerLine / 4) + x)] != 0x5A5A5A5Au;
            EXPECT_EQ(padding, 0) << at;
            EXPECT_EQ(std::memcmp(&other.WorkingLayout, &one.WorkingLayout, sizeof one.WorkingLayout), 0) << at;
            for (int k = 1; k <= model::BaselineCount; ++k)
                for (int i = 1; i <= one.BaselineTaskCount(k); ++i)
                    EXPECT_EQ(std::memcmp(&other.BaselineTasks[k][i], &one.BaselineTasks[k][i],
                                          sizeof one.BaselineTasks[k][i]), 0) << at;
            for (int i = 1; i <= one.ElementCount(); ++i)
                EXPECT_EQ(other.Elements[i].OnPage, one.Elements[i].OnPage) << at;
        }
    }
}

} // namespace
