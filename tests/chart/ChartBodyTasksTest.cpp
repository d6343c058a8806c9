/*
 * These tests draw whole ProjectStores through the chartbodytest helpers (drawOn, quietProject,
 * task, opsWithPen) onto a RecordingCanvas. They then check the recorded operations: pen colour
 * and width, kind, and end points. The tests are grouped as chart set-up, the element list,
 * planned tasks and links, task style, actuals, baselines and the dash phase. In the default
 * orientation the expected points put chainage straight on x and put ten pixels a day from D on y.
 * device() mirrors those points for the other three orientations.
 */
#include "chart/Baselines.h"
#include "chart/ChartBodyTasks.h"
#include "chart/LVChart.h"
#include "chart/TaskShape.h"

#include "tests/chart/ChartBodyTestSupport.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using namespace chartbodytest;

constexpr model::Colour Blue = 0xFF0000;   // element 1's planned colour
constexpr model::Colour Red = 0x0000FF;    // element 1's actual colour

// One of the four ways the chart can be laid out. The name is streamed into failure messages.
struct Orientation {
    const char* name;
    bool timeRunsDown;
    bool leftToRight;
};

const Orientation orientations[] = {
    {"DownRight", true, true}, {"DownLeft", true, false}, {"UpRight", false, true}, {"UpLeft", false, false}};

// Converts an expected DownRight point into the given orientation by mirroring against Width and
// Height, so each test writes its points once.
QPoint device(const Orientation& o, int x, int y)
{
    return {o.leftToRight ? x : Width - x, o.timeRunsDown ? y : Height - y};
}

// ---- Set-up of the chart ----

struct WidthCase {
    // The name becomes the parameterised test's suffix. The other fields are the layout inputs and
    // the expected result.
    const char* name;
    int unconstrained;
    int max;
    int width;
    int expected;
};

class ConstrainedWidth : public ::testing::TestWithParam<WidthCase> {};

// A zero LineWidthUnconstrained caps the width at MaxLineWidth, and a width equal to the cap is
// kept. Any non-zero byte leaves the width as it is.
TEST_P(ConstrainedWidth, FollowsTheLayout)
{
    const WidthCase& c = GetParam();
    model::ChartParams layout;
    layout.LineWidthUnconstrained = static_cast<std::uint8_t>(c.unconstrained);
    layout.MaxLineWidth = c.max;
    EXPECT_EQ(chart::constrainedWidth(layout, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, ConstrainedWidth, ::testing::Values(
    WidthCase{"ReducedToTheMaximum", 0, 3, 5, 3},
    WidthCase{"AtTheMaximum", 0, 3, 3, 3},
    WidthCase{"Unconstrained", 1, 3, 5, 5},
    WidthCase{"AnyNonZeroByteUnconstrains", 7, 3, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Choices 0 to 4 map to the sizes in the table. Anything outside that range, high or negative,
// falls back to 3.
TEST(LinkArrowSize, ByTheProjectsChoice)
{
    const int expected[] = {1, 2, 3, 5, 8};
    for (int choice = 0; choice <= 4; ++choice)
        EXPECT_EQ(chart::linkArrowSize(choice), expected[choice]) << choice;
    EXPECT_EQ(chart::linkArrowSize(7), 3);
    EXPECT_EQ(chart::linkArrowSize(-1), 3);
}

TEST(ChartSetUp, DataDateWidthIsConstrainedAndKept)
{
    // Runs the same drawing with the width capped and then with it free.
    for (int unconstrained : {0, 1}) {
        model::ProjectStore s = quietProject();
        s.WorkingLayout.LineWidthUnconstrained = static_cast<std::uint8_t>(unconstrained);
        s.WorkingLayout.MaxLineWidth = 3;
        s.WorkingLayout.DataDateLineWidth = 5;
        s.WorkingLayout.DataDateLineColour = 0x00A0A0;
        s.DrawingSettings.DataDateShown = 1;
        s.DrawingSettings.DataDate = D + 10;
        const RecordingCanvas canvas = drawOn(s);
        const int expected = unconstrained ? 5 : 3;
        // Drawing also stores the constrained width back into DrawingSettings, so the value must
        // match both there and on the pen.
        EXPECT_EQ(s.DrawingSettings.DataDateLineWidth, expected);
        const std::vector<Op> lines = opsWithPen(canvas, 0x00A0A0, Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].pen.width, expected);
        // The data date is D + 10, which lands at y = 100 at ten pixels a day.
        EXPECT_EQ(lines[0].from(), QPoint(0, 100));
    }
}

TEST(ChartSetUp, MilestoneSymbolSizeFollowsTheChoice)
{
    // The milestone size setting is a choice, not a pixel size: 0 draws 8 wide and 2 draws 24.
    for (auto [choice, size] : {std::pair{0, 8}, std::pair{2, 24}}) {
        model::ProjectStore s = quietProject();
        s.WorkingLayout.MilestoneSize = choice;
        ASSERT_EQ(s.Planned.add(task(500, 500, D + 10, D + 10)), 1);
        const RecordingCanvas canvas = drawOn(s);
        const std::vector<Op> diamonds = canvas.ofKind(Kind::Polygon);
        ASSERT_EQ(diamonds.size(), 1u) << choice;
        const QPolygon p(QList<QPoint>(diamonds[0].points.begin(), diamonds[0].points.end()));
        // boundingRect counts both end pixels, so one is taken off to get the span between the
        // diamond's outer points.
        EXPECT_EQ(p.boundingRect().width() - 1, size) << choice;
    }
}

TEST(ChartSetUp, BackgroundPictureOnlyWhenLoaded)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    // The picture pointer and the shown flag are set in both passes. Only chartPictureLoaded
    // decides whether the Stretch is recorded.
    for (bool loaded : {false, true}) {
        model::ProjectStore s = quietProject();
        s.DrawingSettings.ChartPictureShown = 1;
        chart::ChartBodyView view;
        view.chartPicture = &picture;
        view.chartPictureLoaded = loaded;
        EXPECT_EQ(drawOn(s, view).count(Kind::Stretch), loaded ? 1 : 0);
    }
}

struct ElementListCase {
    const char* name;
    int count;                  // the layout's entry count
    // Entries are stored from index 1, and an entry counts as valid only if it names an existing
    // element.
    std::vector<int> entries;   // entries 1..
    // The filter mode before and after drawing. A short list switches the mode to 2.
    int modeBefore;
    int modeAfter;
    std::vector<int> onPage;    // expected page-label bytes of elements 1..3 (before: 7 each)
};

class ElementList : public ::testing::TestWithParam<ElementListCase> {};

TEST_P(ElementList, SetsTheModeAndThePageLabelFlags)
{
    const ElementListCase& c = GetParam();
    model::ProjectStore s = quietProject();
    // quietProject already holds element 1, so these become 2 and 3.
    ASSERT_EQ(s.Elements.add(model::element{}), 2);
    ASSERT_EQ(s.Elements.add(model::element{}), 3);
    // Setting every flag to 7 first makes any flag that drawing leaves untouched visible.
    for (model::element& e : s.Elements)
        e.OnPage = 7;
    s.ElementFilterMode = c.modeBefore;
    s.WorkingLayout.ElementListCount = c.count;
    for (std::size_t k = 0; k < c.entries.size(); ++k)
        s.WorkingLayout.ElementList[k + 1] = c.entries[k];
    drawOn(s);
    EXPECT_EQ(s.ElementFilterMode, c.modeAfter);
    std::vector<int> flags;
    for (const model::element& e : s.Elements)
        flags.push_back(e.OnPage);
    EXPECT_EQ(flags, c.onPage);
}

// Count -1 means every element. An empty list sets mode 2 but touches no flag. A short list sets
// its own elements to 1 and the others to 0, and entries 0 and 9 are skipped. A list that names
// all three elements keeps mode 1.
INSTANTIATE_TEST_SUITE_P(Lists, ElementList, ::testing::Values(
    ElementListCase{"EveryElement", -1, {}, 1, 1, {1, 1, 1}},
    ElementListCase{"EmptyListChangesNoFlag", 0, {}, 1, 2, {7, 7, 7}},
    ElementListCase{"ShortListMarksItsElements", 2, {3, 1}, 1, 2, {1, 0, 1}},
    ElementListCase{"EntriesOutsideTheListAreSkipped", 3, {0, 9, 2}, 2, 2, {0, 1, 0}},
    ElementListCase{"ListAsLongAsTheElementsKeepsModeOne", 3, {2, 3, 1}, 1, 1, {1, 1, 1}},
    // Once the mode is 2 for the run, "every element" still labels element 1.
    ElementListCase{"EveryElementAfterAShortList", -1, {}, 2, 2, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Planned tasks and links ----

TEST(PlannedTasks, HiddenByTheLayoutWhileBaselinesStay)
{
    model::ProjectStore s = quietProject();
    ASSERT_EQ(s.Planned.add(task(0, 100, D, D + 5)), 1);
    ASSERT_EQ(s.BaselineTasks[1].add(task(0, 100, D + 1, D + 6)), 1);
    s.WorkingLayout.Baseline1Shown = 1;
    s.WorkingLayout.Baseline1Format = 0;
    s.BaselineColours[1] = 0x800080;
    // Hiding planned tasks removes the element-coloured line, while baseline 1 in format 0 still
    // draws in its own colour.
    s.WorkingLayout.ShowPlanned = 0;
    const RecordingCanvas canvas = drawOn(s);
    EXPECT_TRUE(opsWithPen(canvas, Blue, Kind::Line).empty());
    EXPECT_EQ(opsWithPen(canvas, 0x800080, Kind::Line).size(), 1u);
}

TEST(PlannedTasks, LinksStartWhereTheirRelationSaysInEveryOrientation)
{
    for (const Orientation& o : orientations) {
        model::ProjectStore s = quietProject();
        s.WorkingLayout.TimeRunsDown = o.timeRunsDown;
        s.WorkingLayout.ChainageLeftToRight = o.leftToRight;
        s.WorkingLayout.ShowLinks = 1;
        // A box: start D, line finish D+5, finish D+8, from 100 to 200.
        ASSERT_EQ(s.Planned.add(task(100, 200, D, D + 5, 3, D + 8)), 1);
        // Relations 0 to 3 each go to their own successor, placed 100 apart so each link ends at a
        // distinct point.
        for (int relation = 0; relation <= 3; ++relation) {
            model::planned t = task(300 + 100 * relation, 350 + 100 * relation, D + 20, D + 25);
            t.PredecessorCount = 1;
            t.PredecessorRefs[1] = 1;
            t.PredecessorRelations[1] = relation;
            ASSERT_GE(s.Planned.add(t), 2);
        }
        // Relation 3 draws nothing, so the three links recorded come from relations 0, 1 and 2 in
        // that order.
        const RecordingCanvas canvas = drawOn(s);
        const std::vector<Op> links = opsWithPen(canvas, 0x404040, Kind::Line);
        // SS from (100, D), FS from (200, line finish), BS from (200, finish);
        // relation 3 draws no link.
        ASSERT_EQ(links.size(), 3u) << o.name;
        EXPECT_EQ(links[0].from(), device(o, 100, 0)) << o.name;
        EXPECT_EQ(links[0].to(), device(o, 300, 200)) << o.name;
        EXPECT_EQ(links[1].from(), device(o, 200, 50)) << o.name;
        EXPECT_EQ(links[1].to(), device(o, 400, 200)) << o.name;
        EXPECT_EQ(links[2].from(), device(o, 200, 80)) << o.name;
        EXPECT_EQ(links[2].to(), device(o, 500, 200)) << o.name;
    }
}

TEST(PlannedTasks, EarlyAndLateDatesDrawEveryTaskAndLinkTwice)
{
    model::ProjectStore s = quietProject();
    // With late dates on, each task and each link is drawn once for early dates and once for late
    // dates.
    s.WorkingLayout.ShowLateDates = 1;
    s.WorkingLayout.ShowLinks = 1;
    model::planned a = task(0, 100, D, D + 5);
    a.LateStart = D + 10;
    a.LateLineFinish = D + 15;
    ASSERT_EQ(s.Planned.add(a), 1);
    model::planned b = task(200, 300, D + 20, D + 25);
    b.LateStart = D + 30;
    b.LateLineFinish = D + 35;
    b.PredecessorCount = 1;
    b.PredecessorRefs[1] = 1;
    b.PredecessorRelations[1] = 1;
    ASSERT_EQ(s.Planned.add(b), 2);
    const RecordingCanvas canvas = drawOn(s);
    const std::vector<Op> lines = opsWithPen(canvas, Blue, Kind::Line);
    // Two tasks, each drawn twice: lines[1] is task 1's late line starting at D + 10, that is y =
    // 100.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].from(), QPoint(0, 100));     // task 1 late
    const std::vector<Op> links = opsWithPen(canvas, 0x404040, Kind::Line);
    ASSERT_EQ(links.size(), 2u);
    // The early finish-to-start link leaves task 1 at chainage 100, D + 5. The late one leaves at
    // the late line finish D + 15 and ends at b's late start D + 30.
    EXPECT_EQ(links[0].from(), QPoint(100, 50));
    EXPECT_EQ(links[1].from(), QPoint(100, 150));
    EXPECT_EQ(links[1].to(), QPoint(200, 300));
}

TEST(PlannedTasks, LinksToMissingOrHiddenTasksAreNotDrawn)
{
    model::ProjectStore s = quietProject();
    s.WorkingLayout.ShowLinks = 1;
    // With critical-only on and a critical float of 0, task 1's float of 0.5 hides it.
    s.WorkingLayout.CriticalOnly = 1;
    s.Project.CriticalFloat = 0.0;
    model::planned hidden = task(0, 100, D, D + 5);
    hidden.TotalFloat = 0.5;
    ASSERT_EQ(s.Planned.add(hidden), 1);
    model::planned t = task(200, 300, D + 20, D + 25);
    // The drawing must cope with a count above the entries a task holds and with references that
    // are zero, out of range or negative. The one valid reference points at the hidden task, so no
    // link is drawn.
    t.PredecessorCount = 12;   // more than the ten entries a task holds
    t.PredecessorRefs[1] = 1;
    t.PredecessorRefs[2] = 0;
    t.PredecessorRefs[3] = 99;
    t.PredecessorRefs[4] = -3;
    ASSERT_EQ(s.Planned.add(t), 2);
    const RecordingCanvas canvas = drawOn(s);
    EXPECT_EQ(opsWithPen(canvas, Blue, Kind::Line).size(), 1u);   // the critical task alone
    EXPECT_TRUE(opsWithPen(canvas, 0x404040, Kind::Line).empty());
}

struct StyleCase {
    const char* name;
    // Adjusts the store and the task before taskStyle is asked for the result.
    std::function<void(model::ProjectStore&, model::planned&)> setUp;
    model::Colour colour;
    int width;
    int fillStyle;
};

class PlannedStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PlannedStyle, ComesFromElementCodeAndCriticalPath)
{
    const StyleCase& c = GetParam();
    model::ProjectStore s = quietProject();
    // Element 1's own width and hatch. The defaults further down (width 10, hatch 1) are told
    // apart from these values.
    s.Elements[1].PlannedWidth = 2;
    s.Elements[1].PlannedHatchStyle = 5;
    model::planned t = task(0, 100, D, D + 5);
    // A float of 1 keeps the task off the critical path unless a case sets it to 0.
    t.TotalFloat = 1.0;
    c.setUp(s, t);
    const chart::TaskStyle style = chart::taskStyle(s, t, chart::TaskStyleRules{});
    EXPECT_EQ(style.colour, c.colour);
    EXPECT_EQ(style.penWidth, c.width);
    EXPECT_EQ(style.fillStyle, c.fillStyle);
}

// A code value with a fixed hatch of 7, so the cases can tell a code-value style from an element
// style.
model::ActivityCodeValue codeValue(model::Colour colour, int width)
{
    model::ActivityCodeValue v;
    v.PlannedColour = colour;
    v.PlannedWidth = width;
    v.PlannedHatchStyle = 7;
    return v;
}

// A missing element falls back to width 10 and hatch 1. With LineFormat 2, the task's
// ActivityCode2 picks a value of code 2. No value, or an index past the code's values, keeps the
// element style. A code with no values at all gives width 1 and hatch 1, and its colour differs
// between formats 1 and 2. A critical task takes the critical colour and the capped width (6 down
// to 4) but keeps the element's hatch.
INSTANTIATE_TEST_SUITE_P(Styles, PlannedStyle, ::testing::Values(
    StyleCase{"Element", [](model::ProjectStore&, model::planned&) {}, Blue, 2, 5},
    StyleCase{"MissingElementDrawsWithDefaults",
              [](model::ProjectStore&, model::planned& t) { t.ElementRef = 42; }, 0xFF0000, 10, 1},
    StyleCase{"CodeValue",
              [](model::ProjectStore& s, model::planned& t) {
                  s.WorkingLayout.LineFormat = 2;
                  (void)s.ActivityCodeValues[2].add(codeValue(0x123456, 3));
                  t.ActivityCode2 = 1;
              }, 0x123456, 3, 7},
    StyleCase{"TaskWithoutValueKeepsElement",
              [](model::ProjectStore& s, model::planned&) {
                  s.WorkingLayout.LineFormat = 2;
                  (void)s.ActivityCodeValues[2].add(codeValue(0x123456, 3));
              }, Blue, 2, 5},
    StyleCase{"ValueBeyondTheCodesValuesKeepsElement",
              [](model::ProjectStore& s, model::planned& t) {
                  s.WorkingLayout.LineFormat = 2;
                  (void)s.ActivityCodeValues[2].add(codeValue(0x123456, 3));
                  t.ActivityCode2 = 5;
              }, Blue, 2, 5},
    StyleCase{"CodeWithoutValues",
              [](model::ProjectStore& s, model::planned&) { s.WorkingLayout.LineFormat = 2; }, 0x0000FF, 1, 1},
    StyleCase{"Code1WithoutValues",
              [](model::ProjectStore& s, model::planned&) { s.WorkingLayout.LineFormat = 1; }, 0xFF0000, 1, 1},
    StyleCase{"CriticalConstrained",
              [](model::ProjectStore& s, model::planned& t) {
                  s.WorkingLayout.ShowCritical = 1;
                  s.WorkingLayout.CriticalColour = 0x0000FF;
                  s.WorkingLayout.CriticalWidth = 6;
                  s.WorkingLayout.LineWidthUnconstrained = 0;
                  s.WorkingLayout.MaxLineWidth = 4;
                  t.TotalFloat = 0.0;
              }, 0x0000FF, 4, 5},
    StyleCase{"NotCritical",
              [](model::ProjectStore& s, model::planned&) {
                  s.WorkingLayout.ShowCritical = 1;
                  s.WorkingLayout.CriticalColour = 0x0000FF;
              }, Blue, 2, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlannedTasks, ActivityCodeFilterHidesTasksWithoutAValueAndTheirLinks)
{
    model::ProjectStore s = quietProject();
    s.WorkingLayout.ShowLinks = 1;
    (void)s.ActivityCodeValues[1].add(model::ActivityCodeValue{});
    // One filter with one entry, matching code 1's single value. Tasks with no value of code 1 are
    // hidden.
    ASSERT_EQ(s.AC1Filters.add(), 1);
    s.AC1Filters[1].AddEntry();
    s.WorkingLayout.ChosenAC1Filter = 1;
    model::planned a = task(0, 100, D, D + 5);
    a.ActivityCode1 = 1;
    ASSERT_EQ(s.Planned.add(a), 1);
    model::planned b = task(200, 300, D + 10, D + 15);   // no value of code 1
    b.PredecessorCount = 1;
    b.PredecessorRefs[1] = 1;
    ASSERT_EQ(s.Planned.add(b), 2);
    model::planned c = task(400, 500, D + 20, D + 25);
    c.ActivityCode1 = 1;
    c.PredecessorCount = 1;
    c.PredecessorRefs[1] = 2;
    // b is hidden, so both of its links are dropped: b back to a, and c back to b. Only a and c
    // are drawn, and c starts at (400, 200).
    ASSERT_EQ(s.Planned.add(c), 3);
    const RecordingCanvas canvas = drawOn(s);
    const std::vector<Op> lines = opsWithPen(canvas, Blue, Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].from(), QPoint(400, 200));
    EXPECT_TRUE(opsWithPen(canvas, 0x404040, Kind::Line).empty());
}

TEST(PlannedTasks, IgnoringNonWorkTimeDrawsStraightBoxesAndLinesButRateZeroStepped)
{
    model::ProjectStore s = quietProject();
    // LineDetail 1 ignores non-working time for boxes and rated lines.
    s.WorkingLayout.LineDetail = 1;
    model::planned box = task(100, 200, D, D + 5, 3, D + 8);
    box.TrailingStart = D + 3;
    box.WorkRate = 20;
    ASSERT_EQ(s.Planned.add(box), 1);
    model::planned line = task(300, 400, D + 3, D + 11);   // Thursday to the next Friday
    line.WorkRate = 15;
    ASSERT_EQ(s.Planned.add(line), 2);
    model::planned stepped = line;
    stepped.ChainageFrom = 500;
    stepped.ChainageTo = 600;
    stepped.WorkRate = 0;
    ASSERT_EQ(s.Planned.add(stepped), 3);
    const RecordingCanvas canvas = drawOn(s);
    const std::vector<Op> polygons = opsWithPen(canvas, Blue, Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The box runs from the start to the line finish, then to the finish, then back along the
    // trailing start at D + 3 (y = 30).
    EXPECT_EQ(polygons[0].points,
              (std::vector<QPoint>{{100, 0}, {200, 50}, {200, 80}, {100, 30}}));
    const std::vector<Op> lines = opsWithPen(canvas, Blue, Kind::Line);
    // The rated line is one straight segment from Thursday (y = 30) to the next Friday (y = 110).
    // The rate-0 task goes through the stepped routine and gives one segment too.
    ASSERT_EQ(lines.size(), 2u);   // rate 0 draws one straight segment through the stepped routine too
    EXPECT_EQ(lines[0].from(), QPoint(300, 30));
    EXPECT_EQ(lines[0].to(), QPoint(400, 110));
}

TEST(PlannedTasks, FullDetailStepsLinesOverWeekends)
{
    model::ProjectStore s = quietProject();
    // D + 3 is a Thursday in these expectations, at y = 30.
    model::planned t = task(0, 50, D + 3, D + 10);   // Thursday, 5 working days at 10 a day
    t.WorkRate = 10;
    ASSERT_EQ(s.Planned.add(t), 1);
    const RecordingCanvas canvas = drawOn(s);
    std::vector<std::pair<QPoint, QPoint>> segments;
    for (const Op& op : opsWithPen(canvas, Blue, Kind::Line))
        segments.emplace_back(op.from(), op.to());
    // Thursday and Friday, the weekend at chainage 20, then on from Monday;
    // a solid line runs the days of one direction into one segment.
    const std::vector<std::pair<QPoint, QPoint>> expected{
        {{0, 30}, {20, 50}}, {{20, 50}, {20, 70}}, {{20, 70}, {50, 100}}};
    EXPECT_EQ(segments, expected);

    // A dashed line is drawn day by day, so that its dashes run on.
    s.Elements[1].PlannedLineStyle = 3;
    s.Elements[1].PlannedWidth = 1;
    // The dashed line comes out as many day-long pieces starting at the same point, instead of
    // three merged segments.
    const std::vector<Op> dashes = opsWithPen(drawOn(s), Blue, Kind::Line);
    ASSERT_FALSE(dashes.empty());
    EXPECT_EQ(dashes.front().from(), QPoint(0, 30));
    EXPECT_GT(dashes.size(), 6u);
}

TEST(PlannedTasks, BandPointsInEveryOrientation)
{
    for (const Orientation& o : orientations) {
        model::ProjectStore s = quietProject();
        s.WorkingLayout.TimeRunsDown = o.timeRunsDown;
        s.WorkingLayout.ChainageLeftToRight = o.leftToRight;
        // Monday to Wednesday at 10 a day, each point occupied for one day.
        model::planned t = task(0, 20, D, D + 2, 1, D + 3);
        t.TrailingStart = D + 1;
        t.WorkRate = 10;
        ASSERT_EQ(s.Planned.add(t), 1);
        const RecordingCanvas canvas = drawOn(s);
        const std::vector<Op> polygons = opsWithPen(canvas, Blue, Kind::Polygon);
        ASSERT_EQ(polygons.size(), 1u) << o.name;
        // The leading edge, two pinned repeats at the line finish, the corner at the finish, then
        // the trailing edge back to the bottom chainage.
        const std::vector<QPoint> expected{device(o, 0, 0),  device(o, 10, 10), device(o, 20, 20),
                                           device(o, 20, 20), device(o, 20, 20), device(o, 20, 30),
                                           device(o, 10, 20), device(o, 0, 10)};
        EXPECT_EQ(polygons[0].points, expected) << o.name;
    }
}

TEST(PlannedTasks, ABandTooLongForThePointListIsLeftOut)
{
    model::ProjectStore s = quietProject();
    // At 0.025 a day over 40000 days the outline needs far more points than the list holds, so
    // this band is skipped.
    model::planned huge = task(0, 1000, D, D + 40000, 1, D + 40001);
    huge.TrailingStart = D + 1;
    huge.WorkRate = 0.025;
    ASSERT_EQ(s.Planned.add(huge), 1);
    model::planned next = task(0, 100, D, D + 2, 1, D + 3);
    next.TrailingStart = D + 1;
    next.WorkRate = 50;
    ASSERT_EQ(s.Planned.add(next), 2);
    const RecordingCanvas canvas = drawOn(s);
    // The single polygon is the second band, which shows that skipping the first does not stop
    // later tasks from drawing.
    EXPECT_EQ(opsWithPen(canvas, Blue, Kind::Polygon).size(), 1u);
}

TEST(PlannedTasks, MilestonesAndNegativePointDurations)
{
    model::ProjectStore s = quietProject();
    // Equal chainages and equal dates give a milestone diamond.
    ASSERT_EQ(s.Planned.add(task(500, 500, D + 10, D + 10)), 1);                 // a diamond
    // Equal chainages over a point duration of 3 give a line along time, from y = 100 to y = 130.
    ASSERT_EQ(s.Planned.add(task(600, 600, D + 10, D + 10, 3, D + 13)), 2);      // a line along time
    model::planned negative = task(700, 800, D + 10, D + 12);
    negative.PointDuration = -1;
    ASSERT_EQ(s.Planned.add(negative), 3);
    const RecordingCanvas canvas = drawOn(s);
    // Only the first task becomes a polygon. The negative point duration still draws as a line,
    // not a band.
    EXPECT_EQ(canvas.count(Kind::Polygon), 1);
    const std::vector<Op> lines = opsWithPen(canvas, Blue, Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].from(), QPoint(600, 100));
    EXPECT_EQ(lines[1].to(), QPoint(600, 130));
}

// ---- Actuals ----

model::actual actualRecord(int type, double c1, double c2, double d1, double d2)
{
    model::actual a;
    a.Type = type;
    a.ChainageFrom = c1;
    a.ChainageTo = c2;
    a.ChainageFrom2 = c1;
    a.ChainageTo2 = c2;
    a.DateFrom = d1;
    a.DateTo = d2;
    return a;
}

TEST(Actuals, LinesBoxesAndMilestones)
{
    model::ProjectStore s = quietProject();
    s.Elements[1].ActualWidth = 1;
    ASSERT_EQ(s.Actuals.add(actualRecord(0, 0, 100, D, D + 10)), 1);
    ASSERT_EQ(s.Actuals.add(actualRecord(0, 300, 300, D + 5, D + 5)), 2);   // a line that is a point
    model::actual box = actualRecord(1, 100, 120, D + 20, D + 30);
    box.ChainageFrom2 = 150;
    box.ChainageTo2 = 170;
    ASSERT_EQ(s.Actuals.add(box), 3);
    // A milestone whose chainages differ draws only a zero-length line at its start chainage, with
    // no diamond.
    ASSERT_EQ(s.Actuals.add(actualRecord(2, 400, 450, D + 40, D + 41)), 4);   // milestone, ends apart
    // Type 5 draws nothing: only three actual lines are recorded.
    ASSERT_EQ(s.Actuals.add(actualRecord(5, 500, 600, D, D + 1)), 5);       // unknown type
    const RecordingCanvas canvas = drawOn(s);

    const std::vector<Op> polygons = opsWithPen(canvas, Red, Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);   // the box; a point drawn as a milestone diamond is outlined black
    // The box runs along the first pair at DateFrom (y = 200) and along the second pair at DateTo
    // (y = 300).
    EXPECT_EQ(polygons[0].points, (std::vector<QPoint>{{100, 200}, {150, 200}, {170, 300}, {120, 300}}));
    // The second polygon is the point-shaped line drawn as a diamond in another pen.
    EXPECT_EQ(canvas.count(Kind::Polygon), 2);
    const std::vector<Op> lines = opsWithPen(canvas, Red, Kind::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].to(), QPoint(100, 100));
    EXPECT_EQ(lines[2].from(), QPoint(400, 400));   // zero length at its start, no diamond
    EXPECT_EQ(lines[2].to(), QPoint(400, 400));
}

TEST(Actuals, HiddenByTheLayoutAndGreyWithoutCodeValues)
{
    model::ProjectStore s = quietProject();
    ASSERT_EQ(s.Actuals.add(actualRecord(0, 0, 100, D, D + 10)), 1);
    s.WorkingLayout.ShowActual = 0;
    EXPECT_TRUE(opsWithPen(drawOn(s), Red, Kind::Line).empty());
    s.WorkingLayout.ShowActual = 1;
    // LineFormat 1 with no code values colours the actual grey at width 1. Critical-only still
    // leaves it visible.
    s.WorkingLayout.LineFormat = 1;
    s.WorkingLayout.CriticalOnly = 1;   // does not apply to actuals
    const std::vector<Op> grey = opsWithPen(drawOn(s), 0x808080, Kind::Line);
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_EQ(grey[0].pen.width, 1);
}

TEST(Actuals, WbsFilterHidesActualsButNotPlanned)
{
    model::ProjectStore s = quietProject();
    ASSERT_EQ(s.GroupFilters.add(), 1);
    s.GroupFilters[1].AddEntry();
    // The group filter's single entry turns off actuals only, so the planned task keeps its line.
    s.GroupFilters[1].entry(1)->ShowActual = 0;
    s.WorkingLayout.ChosenGroupFilter = 1;
    ASSERT_EQ(s.Planned.add(task(0, 100, D, D + 5)), 1);
    ASSERT_EQ(s.Actuals.add(actualRecord(0, 0, 100, D, D + 10)), 1);
    const RecordingCanvas canvas = drawOn(s);
    EXPECT_EQ(opsWithPen(canvas, Blue, Kind::Line).size(), 1u);
    EXPECT_TRUE(opsWithPen(canvas, Red, Kind::Line).empty());
}

// ---- Baselines ----

TEST(Baselines, DrawnInOrderWithTheirOwnColoursOrLikePlanned)
{
    model::ProjectStore s = quietProject();
    s.WorkingLayout.ShowCritical = 1;
    s.WorkingLayout.CriticalColour = 0x00C000;
    s.WorkingLayout.CriticalWidth = 5;
    // Each baseline gets a non-critical task at chainage 0 and a critical copy at chainage 500,
    // starting k days after D.
    for (int k = 1; k <= 3; ++k) {
        model::planned t = task(0, 100, D + k, D + k + 5);
        t.TotalFloat = 2;
        ASSERT_EQ(s.BaselineTasks[k].add(t), 1);
        t.TotalFloat = 0;   // critical
        t.ChainageFrom = 500;
        ASSERT_EQ(s.BaselineTasks[k].add(t), 2);
    }
    s.BaselineColours[2] = 0x800080;
    s.BaselineWidths[2] = 10;
    s.WorkingLayout.Baseline1Shown = 1;
    // Format 1 draws like planned tasks in element 1's colour. Format 0 uses the baseline's own
    // colour and width. Baseline 3 is hidden, so its tasks draw nothing.
    s.WorkingLayout.Baseline1Format = 1;   // like planned tasks
    s.WorkingLayout.Baseline2Shown = 1;
    s.WorkingLayout.Baseline2Format = 0;   // "Default Baseline"
    s.WorkingLayout.Baseline3Shown = 0;
    const RecordingCanvas canvas = drawOn(s);
    const std::vector<Op> first = opsWithPen(canvas, Blue, Kind::Line);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].from(), QPoint(0, 10));
    const std::vector<Op> second = opsWithPen(canvas, 0x800080, Kind::Line);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].from(), QPoint(0, 20));
    EXPECT_EQ(second[0].pen.width, 10);
    const std::vector<Op> critical = opsWithPen(canvas, 0x00C000, Kind::Line);
    // The critical copies of baselines 1 and 2 both take the critical colour, whichever format
    // their baseline uses.
    ASSERT_EQ(critical.size(), 2u);   // baselines 1 and 2, none of 3
    // Baseline 1 is recorded before baseline 2.
    EXPECT_LT(firstIndex(canvas, pen(Blue)), firstIndex(canvas, pen(0x800080)));
}

TEST(Baselines, WidthsConstrainedOnTheScreenOnly)
{
    model::ProjectStore s = quietProject();
    s.WorkingLayout.LineWidthUnconstrained = 0;
    s.WorkingLayout.MaxLineWidth = 2;
    s.WorkingLayout.ShowLinks = 1;
    s.WorkingLayout.LinkWidth = 5;
    s.WorkingLayout.Baseline1Shown = 1;
    s.WorkingLayout.Baseline1Format = 0;
    s.BaselineColours[1] = 0x800080;
    s.BaselineWidths[1] = 10;
    ASSERT_EQ(s.BaselineTasks[1].add(task(0, 100, D, D + 5)), 1);
    model::planned t = task(200, 300, D + 10, D + 15);
    t.PredecessorCount = 1;
    t.PredecessorRefs[1] = 1;
    t.PredecessorRelations[1] = 1;
    ASSERT_EQ(s.BaselineTasks[1].add(t), 2);
    for (bool screen : {true, false}) {
        // DrawBaselines is called directly, so the chart is laid out and given its ranges here, as
        // drawOn would do.
        RecordingCanvas canvas(QSize(Width, Height));
        chart::LVChart c(&canvas, 0, 0, Width, Height);
        c.LayoutPage({});
        c.SetRanges(0, 1000, D, D + 70, D);
        chart::TaskShapeKit kit(s);
        chart::DrawBaselines(s, c, screen, 3, kit);
        const std::vector<Op> lines = opsWithPen(canvas, 0x800080, Kind::Line);
        ASSERT_EQ(lines.size(), 2u);
        // On screen the baseline width of 10 and the link width of 5 are both capped at
        // MaxLineWidth 2. Off screen they keep their own values.
        EXPECT_EQ(lines[0].pen.width, screen ? 2 : 10);
        const std::vector<Op> links = opsWithPen(canvas, 0x404040, Kind::Line);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].pen.width, screen ? 2 : 5);
        EXPECT_EQ(links[0].from(), QPoint(100, 50));
    }
}

TEST(Baselines, CodeWithoutValuesGivesWidthTenAndMissingElementsDrawWithDefaults)
{
    model::ProjectStore s = quietProject();
    // LineFormat 2 has no code values in this store, so the baseline falls back to width 10. The
    // missing element gives the default colour.
    s.WorkingLayout.LineFormat = 2;
    s.WorkingLayout.Baseline3Shown = 1;
    s.WorkingLayout.Baseline3Format = 1;
    model::planned t = task(0, 100, D, D + 5);
    t.ElementRef = 7;   // its element was deleted since
    ASSERT_EQ(s.BaselineTasks[3].add(t), 1);
    const std::vector<Op> lines = opsWithPen(drawOn(s), 0x0000FF, Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.width, 10);
}

TEST(DashPhase, CarriedFromTaskToTaskButNotIntoTheActuals)
{
    model::ProjectStore s = quietProject();
    s.WorkingLayout.LineDetail = 1;   // straight lines
    s.Elements[1].PlannedWidth = 1;
    s.Elements[1].PlannedLineStyle = 3;   // dashes of 4, gaps of 3
    s.Elements[1].ActualWidth = 1;
    s.Elements[1].ActualLineStyle = 3;
    for (double start : {0.0, 10.0}) {
        // Two tasks ten days apart, each with equal chainages. The second one starts at D + 10, so
        // at y = 100.
        model::planned t = task(100 + 10 * start, 100 + 10 * start, D + start, D + start + 1);
        t.WorkRate = 5;   // a vertical line 10 pixels long
        ASSERT_GE(s.Planned.add(t), 1);
    }
    ASSERT_EQ(s.Actuals.add([] {
        model::actual a;
        a.ChainageFrom = a.ChainageTo = a.ChainageFrom2 = a.ChainageTo2 = 400;
        a.DateFrom = D + 20;
        a.DateTo = D + 22;
        return a;
    }()), 1);
    const RecordingCanvas canvas = drawOn(s);
    const std::vector<Op> planned = opsWithPen(canvas, Blue, Kind::Line);
    // The second task's first piece is the first planned line at or below y = 100.
    const auto second = std::ranges::find_if(planned, [](const Op& op) { return op.from().y() >= 100; });
    ASSERT_NE(second, planned.end());
    // The first line stops 3 units into a dash, so the second begins with the
    // dash's last unit rather than a fresh dash of 4.
    EXPECT_LT(second->to().y() - second->from().y(), 4);
    const std::vector<Op> actual = opsWithPen(canvas, Red, Kind::Line);
    ASSERT_FALSE(actual.empty());
    EXPECT_EQ(actual.front().from(), QPoint(400, 200));
    // The actual starts at D + 20 (y = 200) with the phase reset, so its first dash is a full 4.
    EXPECT_EQ(actual.front().to().y(), 204);   // a fresh dash of 4
}

} // namespace
