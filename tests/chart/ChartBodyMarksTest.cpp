/*
 * Tests how the chart body draws calendar shading, time and chainage grids, chainage and date
 * milestones, the data date label and free texts. Each test starts from quietProject, changes only
 * the settings under test, draws with drawOn and inspects the recorded canvas operations by kind
 * and by pen or text colour.
 */
#include "model/Text.h"

#include "tests/chart/ChartBodyTestSupport.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace chartbodytest;

// The milestones below are given no colour, so their lines are expected to be drawn in this
// colour.
constexpr model::Colour MilestoneGreen = 0x008000;
// Set as the holiday colour; shading bands are the polygons drawn with this pen.
constexpr model::Colour Shade = 0xC0C0C0;

// ---- Calendar shading ----

int bandCount(const RecordingCanvas& canvas)
{
    return static_cast<int>(std::ranges::count_if(canvas.ops(), [](const Op& op) {
        return op.kind == Kind::Polygon && op.pen.colour == Shade;
    }));
}

TEST(Shading, WeekendBandsKeepTheRangesTimeOfDay)
{
    // The range is 14 days over 700 pixels, 50 pixels a day, and it starts either at D or half a
    // day later; both must give the same band tops.
    for (double start : {D, D + 0.5}) {
        model::ProjectStore s = quietProject();
        s.WorkingLayout.RangeDateFrom = start;
        s.WorkingLayout.RangeDateTo = start + 14;
        s.WorkingLayout.ShowNonWorkDays = 1;
        s.WorkingLayout.ShadingCalendar = 1;
        s.WorkingLayout.HolidaysBehind = 1;
        s.DrawingSettings.HolidayColour = Shade;
        const RecordingCanvas canvas = drawOn(s);
        std::vector<int> tops;
        for (const Op& op : canvas.ops())
            if (op.kind == Kind::Polygon && op.pen.colour == Shade)
                tops.push_back(op.points[0].y());
        // Four weekend days of two weeks, one day (50 pixels) each; from a
        // Monday at 12:00 they start at 12:00 of the Saturdays and Sundays.
        EXPECT_EQ(tops, (std::vector<int>{250, 300, 600, 650})) << start;
    }
}

TEST(Shading, HolidaysOfTheShadingCalendarWhereverTheyLie)
{
    model::ProjectStore s = quietProject();
    model::Calendar c;
    c.AddNonWorkRange(D + 2, D + 3);
    // Day D + 2 to D + 3 falls inside the default 70-day range, at 10 pixels a day.
    c.AddNonWorkRange(D + 200, D + 210);   // beyond the range: handed over, nothing drawn
    // Index 2, because the project already holds one calendar.
    ASSERT_EQ(s.Calendars.add(c), 2);
    s.WorkingLayout.ShadingCalendar = 2;
    s.WorkingLayout.HolidaysBehind = 0;
    s.DrawingSettings.ShowHolidays = 1;
    s.DrawingSettings.HolidayColour = Shade;
    const RecordingCanvas canvas = drawOn(s);
    ASSERT_EQ(bandCount(canvas), 1);
    const auto band = std::ranges::find_if(canvas.ops(), [](const Op& op) { return op.pen.colour == Shade; });
    // The band runs from y 20 to y 40, covering days D + 2 and D + 3 in full.
    EXPECT_EQ(band->points[0].y(), 20);
    EXPECT_EQ(band->points[2].y(), 40);
    s.WorkingLayout.HolidaysBehind = 2;   // neither behind nor in front
    EXPECT_EQ(bandCount(drawOn(s)), 0);
}

// ---- Grids ----

TEST(Grids, MinorUnderMajorWithConstrainedWidths)
{
    model::ProjectStore s = quietProject();
    s.WorkingLayout.LineWidthUnconstrained = 0;
    s.WorkingLayout.MaxLineWidth = 2;
    model::DrawingCopies& g = s.DrawingSettings;
    g.MinorTimeGridType = 4;   // weekly
    g.MinorTimeGridSpacing = 1;
    g.MinorTimeGridColour = 0x111111;
    g.MinorTimeGridWidth = 1;
    g.MajorTimeGridType = 5;   // monthly
    g.MajorTimeGridSpacing = 1;
    g.MajorTimeGridColour = 0x222222;
    g.MajorTimeGridWidth = 5;
    g.MinorChgGridShown = 1;
    g.MinorChgGridSpacing = 100.0f;
    g.MinorChgGridColour = 0x333333;
    g.MajorChgGridShown = 1;
    g.MajorChgGridSpacing = 500.0f;
    g.MajorChgGridColour = 0x444444;
    const RecordingCanvas canvas = drawOn(s);
    const int minorTime = firstIndex(canvas, pen(0x111111));
    const int minorChainage = firstIndex(canvas, pen(0x333333));
    const int majorTime = firstIndex(canvas, pen(0x222222));
    const int majorChainage = firstIndex(canvas, pen(0x444444));
    // The expected drawing order is minor time, minor chainage, major time, major chainage.
    EXPECT_LT(minorTime, minorChainage);
    EXPECT_LT(minorChainage, majorTime);
    EXPECT_LT(majorTime, majorChainage);
    // Width 5 is capped at MaxLineWidth 2 because widths are constrained.
    EXPECT_EQ(opsWithPen(canvas, 0x222222, Kind::Line).front().pen.width, 2);
    // Spacing 100 over chainage 0 to 1000 gives lines at both ends: 11 in all.
    EXPECT_EQ(opsWithPen(canvas, 0x333333, Kind::Line).size(), 11u);   // 0, 100, .. 1000
}

// ---- Milestones, data date and free texts ----

struct MilestoneCase {
    const char* name;
    int unconstrained;
    int global;
    int hideLocal;
    std::vector<int> chainageWidths;   // widths of the chainage milestone lines drawn
    std::vector<int> dateWidths;
};

class Milestones : public ::testing::TestWithParam<MilestoneCase> {};

TEST_P(Milestones, WidthsAndHiding)
{
    const MilestoneCase& c = GetParam();
    model::ProjectStore s = quietProject();
    s.WorkingLayout.AllowChgMilestones = 1;
    s.WorkingLayout.AllowDateMilestones = 1;
    s.WorkingLayout.LineWidthUnconstrained = static_cast<std::uint8_t>(c.unconstrained);
    s.WorkingLayout.MaxLineWidth = 3;
    s.WorkingLayout.GlobalChainages = c.global;
    s.WorkingLayout.HideChgMilestonesLocal = static_cast<std::uint8_t>(c.hideLocal);
    // One milestone of each kind with width 1 and one with width 6, at chainage 100 and 600 and at
    // days 10 and 60.
    for (int width : {1, 6}) {
        model::ChgMilestone m;
        m.Position = 100.0 * width;
        m.LineWidth = width;
        ASSERT_GE(s.ChgMilestones.add(m), 1);
        model::DateMilestone d;
        d.Position = D + 10 * width;
        d.LineWidth = width;
        ASSERT_GE(s.DateMilestones.add(d), 1);
    }
    std::vector<int> chainage, date;
    for (const Op& op : opsWithPen(drawOn(s), MilestoneGreen, Kind::Line))
        (op.from().x() == op.to().x() ? chainage : date).push_back(op.pen.width);
    EXPECT_EQ(chainage, c.chainageWidths);
    EXPECT_EQ(date, c.dateWidths);
}

// Constrained widths draw every milestone at MaxLineWidth 3, even width 1. HideChgMilestonesLocal
// hides only chainage milestones, and only while chainages are local.
INSTANTIATE_TEST_SUITE_P(Layouts, Milestones, ::testing::Values(
    MilestoneCase{"Constrained", 0, 0, 0, {3, 3}, {3, 3}},
    MilestoneCase{"OwnWidths", 1, 0, 0, {1, 6}, {1, 6}},
    MilestoneCase{"HiddenWhileLocal", 1, 0, 1, {}, {1, 6}},
    MilestoneCase{"ShownWhileGlobal", 1, 1, 1, {1, 6}, {1, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DataDateCase {
    const char* name;
    int captionShown;
    int textShown;
    const char* expected;
};

class DataDateLabel : public ::testing::TestWithParam<DataDateCase> {};

TEST_P(DataDateLabel, JoinsTheShownParts)
{
    const DataDateCase& c = GetParam();
    model::ProjectStore s = quietProject();
    model::DrawingCopies& copies = s.DrawingSettings;
    copies.DataDateShown = 1;
    copies.DataDate = D + 10;
    copies.DataDateText = QStringLiteral("14/03/2024");
    copies.DataDateCaptionShown = static_cast<std::uint8_t>(c.captionShown);
    copies.DataDateTextShown = static_cast<std::uint8_t>(c.textShown);
    copies.DataDateFont.colour = 0x0000AA;
    const std::vector<Op> texts = textsIn(drawOn(s), 0x0000AA);
    // An empty expected text means no text at all is drawn in the data date colour.
    if (*c.expected == '\0') {
        EXPECT_TRUE(texts.empty());
        return;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QString::fromUtf8(c.expected));
}

// The caption "Data date = " keeps its trailing space even when the text is hidden.
INSTANTIATE_TEST_SUITE_P(Parts, DataDateLabel, ::testing::Values(
    DataDateCase{"Both", 1, 1, "Data date = 14/03/2024"},
    DataDateCase{"CaptionAlone", 1, 0, "Data date = "},
    DataDateCase{"TextAlone", 0, 1, "14/03/2024"},
    DataDateCase{"Neither", 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct FreeTextCase {
    const char* name;
    int global;
    int showLocal;
    int showGlobal;
    bool drawn;
};

class FreeTexts : public ::testing::TestWithParam<FreeTextCase> {};

TEST_P(FreeTexts, FollowTheirLocalAndGlobalSettings)
{
    const FreeTextCase& c = GetParam();
    model::ProjectStore s = quietProject();
    s.WorkingLayout.GlobalChainages = c.global;
    s.WorkingLayout.FreeTextShowLocal = static_cast<std::uint8_t>(c.showLocal);
    s.DrawingSettings.FreeTextShowGlobal = static_cast<std::uint8_t>(c.showGlobal);
    ASSERT_EQ(s.Annotations.add(model::Annotate(1, QStringLiteral("Site office"), 200, D + 30, 0,
                                                QStringLiteral("Arial"), 10, 0x00AA00, 0)), 1);
    const std::vector<Op> texts = textsIn(drawOn(s), 0x00AA00);
    EXPECT_EQ(texts.size(), c.drawn ? 1u : 0u);
}

// Chainage setting 0 obeys FreeTextShowLocal and setting 1 obeys FreeTextShowGlobal; setting 2
// hides the text even with both flags on.
INSTANTIATE_TEST_SUITE_P(Settings, FreeTexts, ::testing::Values(
    FreeTextCase{"LocalShown", 0, 1, 0, true},
    FreeTextCase{"LocalHidden", 0, 0, 1, false},
    FreeTextCase{"GlobalShown", 1, 0, 1, true},
    FreeTextCase{"GlobalHidden", 1, 1, 0, false},
    FreeTextCase{"OtherChainageSetting", 2, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
