/*
 * Tests how planned, actual and baseline label texts are built, where they are placed and how they
 * are drawn on the chart body. The text functions are called directly on a small project from
 * textProject. The drawing tests build a project with labelProject, draw it with drawOn, and pick
 * the drawn texts out by the label font colour with textsIn, then check their position, alignment,
 * font height and escapement. The baseline tests check that the label show flags of a baseline
 * task come from the planned task with the same UniqueId, including when the work is split across
 * four threads.
 */
#include "chart/ChartLabels.h"
#include "chart/LVChart.h"
#include "model/DayNumber.h"
#include "model/Text.h"
#include "support/Parallel.h"

#include "tests/chart/ChartBodyTestSupport.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace chartbodytest;

// Label font colours set in labelProject; textsIn filters drawn texts by them, so planned and
// actual labels are counted apart.
constexpr model::Colour PlannedInk = 0x101080;
constexpr model::Colour ActualInk = 0x108010;

// ---- Texts ----

struct PlannedTextCase {
    const char* name;
    int content;
    // Expected texts at the start and end labels; "<start>" and "<end>" are replaced by the
    // formatted start and line-finish dates in the test body.
    const char* start;
    const char* end;
};

// A task of element 1 ("Earthworks") with activity code 1 value 2 ("Crew B")
// and no value of code 2.
model::ProjectStore textProject(model::planned& t)
{
    // Element 1 and activity code 1 get descriptions here, so the Wbs and ActivityCode1 cases have
    // text to find.
    model::ProjectStore s = quietProject();
    model::writeField(s.Elements[1].Description, QStringLiteral("Earthworks"));
    for (const char* name : {"Crew A", "Crew B"}) {
        model::ActivityCodeValue v;
        model::writeField(v.Description, QString::fromLatin1(name));
        // Values are added in order, so "Crew B" is the second value, the one t.ActivityCode1 = 2
        // selects below.
        EXPECT_GE(s.ActivityCodeValues[1].add(v), 1);
    }
    // Chainage 100 to 250.5, start D, line finish D + 4.5; the Chainages case expects "100" at the
    // start label and "250.5" at the end label.
    t = task(100, 250.5, D, D + 4.5);
    t.Ref = 7;
    model::writeField(t.Description, QStringLiteral("Clear site"));
    model::writeField(t.UserField1, QStringLiteral("first"));
    model::writeField(t.UserField2, QStringLiteral("second"));
    t.Length = 150.5;
    t.WorkDuration = 4.5;
    t.PointDuration = 2;
    // With the rate pattern "0.00" this is expected to show as "33.44".
    t.WorkRate = 33.4444;
    t.FreeFloat = 2;
    // Free float 2 and total float 5 with pattern "0.0" give the expected "2.0, 5.0".
    t.TotalFloat = 5;
    t.ActivityCode1 = 2;
    // Finish lies 6.5 days after the start, later than the line finish, so the Dates case shows
    // the end label uses the line finish (D + 4.5), while OverallDuration expects 6.5.
    t.Finish = D + 6.5;
    return s;
}

class PlannedLabelText : public ::testing::TestWithParam<PlannedTextCase> {};

TEST_P(PlannedLabelText, ByContentCode)
{
    const PlannedTextCase& c = GetParam();
    model::planned t;
    const model::ProjectStore s = textProject(t);
    // The first pattern formats floats, the second the rate, as the Floats and Rate cases show.
    const chart::LabelFormats formats{QStringLiteral("0.0"), QStringLiteral("0.00"), {}};
    EXPECT_EQ(chart::plannedLabelText(s, t, c.content, chart::LabelEnd::Start, formats),
              QString::fromUtf8(c.start).replace(QStringLiteral("<start>"), model::formatShortDate(D)));
    EXPECT_EQ(chart::plannedLabelText(s, t, c.content, chart::LabelEnd::End, formats),
              QString::fromUtf8(c.end).replace(QStringLiteral("<end>"), model::formatShortDate(D + 4.5)));
}

// Code 8 (activity code 2, which has no value here) and the unknown code 16 both fall back to the
// description at the start and to an empty end label; code 9 is not covered.
INSTANTIATE_TEST_SUITE_P(Contents, PlannedLabelText, ::testing::Values(
    PlannedTextCase{"None", 0, "", ""},
    PlannedTextCase{"Description", 1, "Clear site", "Clear site"},
    PlannedTextCase{"Ref", 2, "7", "7"},
    PlannedTextCase{"RefAndDescription", 3, "7 Clear site", "7 Clear site"},
    PlannedTextCase{"Wbs", 4, "Earthworks", "Earthworks"},
    PlannedTextCase{"Chainages", 5, "100", "250.5"},
    PlannedTextCase{"DatesEndAtTheLineFinish", 6, "<start>", "<end>"},
    PlannedTextCase{"ActivityCode1", 7, "Crew B", "Crew B"},
    PlannedTextCase{"ActivityCode2WithoutValue", 8, "Clear site", ""},
    PlannedTextCase{"UserText1", 10, "first", "first"},
    PlannedTextCase{"UserText2", 11, "second", "second"},
    PlannedTextCase{"Length", 12, "150.5", "150.5"},
    PlannedTextCase{"OverallDuration", 13, "6.5", "6.5"},
    PlannedTextCase{"Rate", 14, "33.44", "33.44"},
    PlannedTextCase{"Floats", 15, "2.0, 5.0", "2.0, 5.0"},
    PlannedTextCase{"UnknownCode", 16, "Clear site", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One drawing's labels share their date texts, kept by day in a table of
// its own: days that meet in the table's slots, and days before 1900,
// each keep their own text, whatever came between.
TEST(PlannedLabelText, DatesSharingASlotKeepTheirOwnTexts)
{
    // The days include repeats (D and D + 1024 each twice, with others between), days 1024 and
    // 2048 apart, and negative days. Each must still format exactly like formatShortDate of that
    // same day.
    model::planned t;
    const model::ProjectStore s = textProject(t);
    const chart::LabelFormats formats{QStringLiteral("0.0"), QStringLiteral("0.00"), {}};
    const double days[] = {D, D + 1024, D + 0.75, D - 1024 * 40, D + 2048.5, D, -3.5, 1021.0, D + 1024, -0.5, 0.5};
    for (const double day : days) {
        t.Start = day;
        EXPECT_EQ(chart::plannedLabelText(s, t, 6, chart::LabelEnd::Start, formats), model::formatShortDate(day))
            << day;
    }
}

struct ActualTextCase {
    const char* name;
    int content;
    // A QString, so the empty cases compare against a null QString.
    QString expected;
};

class ActualLabelText : public ::testing::TestWithParam<ActualTextCase> {};

TEST_P(ActualLabelText, ByContentCode)
{
    const ActualTextCase& c = GetParam();
    model::planned unused;
    const model::ProjectStore s = textProject(unused);
    model::actual a;
    a.Ref = 12;
    model::writeField(a.Description, QStringLiteral("Stripped"));
    // Value 1 of code 1 is "Crew A". The Wbs case expects element 1's description even though the
    // actual never sets an element.
    a.ActivityCode1 = 1;
    a.ActivityCode2 = 3;   // beyond code 2's values
    a.ChainageFrom = 40;
    a.ChainageTo = 52.5;
    a.DateFrom = D;
    a.DateTo = D + 2.5;
    a.Length = 12.5;
    a.Duration = 2.5;
    a.AverageRate = 5;
    const chart::LabelFormats formats{QStringLiteral("0.0"), QStringLiteral("0.00"), {}};
    EXPECT_EQ(chart::actualLabelText(s, a, c.content, formats), c.expected);
}

// Content 6 is not covered. DatesWithTime shows the whole day D as a date only and D + 2.5 as the
// date of D + 2 followed by " 12:00:00". Length always takes three decimals ("12.500"), and Rate
// uses the second pattern ("5.00").
INSTANTIATE_TEST_SUITE_P(Contents, ActualLabelText, ::testing::Values(
    ActualTextCase{"None", 0, QString()},
    ActualTextCase{"Ref", 1, QStringLiteral("12")},
    ActualTextCase{"Description", 2, QStringLiteral("Stripped")},
    ActualTextCase{"Wbs", 3, QStringLiteral("Earthworks")},
    ActualTextCase{"ActivityCode1", 4, QStringLiteral("Crew A")},
    ActualTextCase{"ActivityCode2BeyondValues", 5, QString()},
    ActualTextCase{"Chainages", 7, QStringLiteral("40 - 52.5")},
    ActualTextCase{"DatesWithTime", 8, model::formatShortDate(D) + QStringLiteral(" - ")
                                           + model::formatShortDate(D + 2) + QStringLiteral(" 12:00:00")},
    ActualTextCase{"ChainageAndDate", 9, QStringLiteral("40 - ") + model::formatShortDate(D)},
    ActualTextCase{"LengthWithThreeDecimals", 10, QStringLiteral("12.500")},
    ActualTextCase{"Duration", 11, QStringLiteral("2.5")},
    ActualTextCase{"Rate", 12, QStringLiteral("5.00")},
    ActualTextCase{"UnknownCode", 13, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// Before day 0 the label's date is the day rounded down, the one its time of
// day is counted from, as the scheduler and the tables take it.
TEST(ActualLabelText, DatesBeforeDayZeroKeepTheirDay)
{
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    model::planned unused;
    const model::ProjectStore s = textProject(unused);
    model::actual a;
    a.DateFrom = -1.25;
    a.DateTo = -0.5;
    const chart::LabelFormats formats;
    // -1.25 rounds down to day -2 with 0.75 of a day left, giving 28/12/1899 18:00:00. -0.5 rounds
    // down to day -1 with half a day left, giving 29/12/1899 12:00:00. Day 0 is therefore
    // 30/12/1899.
    EXPECT_EQ(chart::actualLabelText(s, a, 8, formats), QStringLiteral("28/12/1899 18:00:00 - 29/12/1899 12:00:00"));
    a.DateFrom = -1.0;
    // ChainageFrom is left at 0, and -1.0 is a whole day, so no time is appended.
    EXPECT_EQ(chart::actualLabelText(s, a, 9, formats), QStringLiteral("0 - 29/12/1899"));
    EXPECT_EQ(chart::dateTimeText(0.75), QStringLiteral("18:00:00"));
    model::setShortDateFormat({});
}

TEST(LabelFormats, PatternsAndHeights)
{
    // Two and three decimals give matching patterns; 0, 7, 9 and -1 all give the bare "0".
    EXPECT_EQ(chart::labelNumberPattern(3), QStringLiteral("0.000"));
    EXPECT_EQ(chart::labelNumberPattern(2), QStringLiteral("0.00"));
    for (int decimals : {0, 7, 9, -1})
        EXPECT_EQ(chart::labelNumberPattern(decimals), QStringLiteral("0")) << decimals;
    // Sizes 0 to 4 map to 8, 11, 15, 20 and 26 pixels. 3.7 is taken as 3 (20). Out-of-range sizes,
    // negative sizes and NaN all give 15, the same as size 2.
    const std::pair<double, int> heights[] = {{0, 8}, {1, 11}, {2, 15}, {3, 20}, {4, 26}, {3.7, 20},
                                              {7, 15}, {-1, 15}, {NAN, 15}, {1e300, 15}};
    for (auto [size, pixels] : heights)
        EXPECT_EQ(chart::screenLetterHeight(size), pixels) << size;
    // A quarter of a day is six hours.
    EXPECT_EQ(chart::dateTimeText(0.25), QStringLiteral("06:00:00"));
}

// ---- Placement ----

TEST(LabelPlacement, MirroredByChartAndElement)
{
    // Right to left with global chainages: 0 becomes 2, 1 becomes 0.
    EXPECT_EQ(chart::elementPlacement(chart::mirroredPlacement(0, false), false, 0), 2);
    EXPECT_EQ(chart::elementPlacement(chart::mirroredPlacement(1, false), false, 0), 0);
    // The same with local chainages on an element worked right to left: 0 ends as 0.
    EXPECT_EQ(chart::elementPlacement(chart::mirroredPlacement(0, false), true, 0), 0);
    // Placement 3 comes through both mirroring steps unchanged.
    EXPECT_EQ(chart::elementPlacement(chart::mirroredPlacement(3, true), true, 0), 3);
    // With local chainages the last argument decides: 1 leaves placement 2 as it is, while 0 turns
    // it into 0.
    EXPECT_EQ(chart::elementPlacement(2, true, 1), 2);
    EXPECT_EQ(chart::elementPlacement(2, true, 0), 0);
}

// ---- Planned labels on the chart ----

model::ProjectStore labelProject()
{
    // Planned start labels show the description (content 1) and end labels the Ref (content 2).
    // Screen font size 3 gives 20-pixel letters, which is why drawn fonts have height -20.
    model::ProjectStore s = quietProject();
    s.WorkingLayout.AllowPlannedLabels = 1;
    s.WorkingLayout.AllowActualLabels = 1;
    s.WorkingLayout.PlannedStartLabelContent = 1;
    s.WorkingLayout.PlannedEndLabelContent = 2;
    s.WorkingLayout.ActualLabelContent = 1;
    s.DrawingSettings.PlannedLabelFont.colour = PlannedInk;
    s.DrawingSettings.ActualLabelFont.colour = ActualInk;
    s.Project.ScreenFontSize = 3;
    return s;
}

model::planned labelledTask(double from, double to, double start, double lineFinish, const char* description)
{
    // Arguments are chainage from, chainage to, start and line finish; the description is the only
    // thing added.
    model::planned t = task(from, to, start, lineFinish);
    model::writeField(t.Description, QString::fromLatin1(description));
    return t;
}

TEST(PlannedLabels, StartAndEndAtTheirAnchorsWithOffsets)
{
    model::ProjectStore s = labelProject();
    model::planned t = labelledTask(100, 300, D + 10, D + 20, "Pave");
    t.Ref = 4;
    t.StartLabelChainageOffset = 5;
    t.StartLabelTimeOffset = 1;
    t.EndLabelChainageOffset = -10;
    t.EndLabelTimeOffset = 0.5;
    t.StartLabelAlignment = 0;
    t.EndLabelAlignment = 2;
    ASSERT_EQ(s.Planned.add(t), 1);
    const std::vector<Op> texts = textsIn(drawOn(s), PlannedInk);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Pave"));
    // The default plot maps one chainage unit to one pixel and one day to 10 pixels from D, so
    // (100 + 5, (10 + 1) × 10) = (105, 110).
    EXPECT_EQ(texts[0].from(), QPoint(105, 110));
    EXPECT_EQ(texts[0].align, (platform::TextAlign{platform::HAlign::Left, platform::VAlign::Bottom}));
    EXPECT_EQ(texts[0].font.height, -20);   // screen font size 3
    EXPECT_EQ(texts[1].text, QStringLiteral("4"));
    // The end label sits at chainage 300 - 10 = 290 and day 20 + 0.5, which is 205 pixels;
    // alignment 2 gives Right and 0 gives Left.
    EXPECT_EQ(texts[1].from(), QPoint(290, 205));
    EXPECT_EQ(texts[1].align, (platform::TextAlign{platform::HAlign::Right, platform::VAlign::Bottom}));
}

TEST(PlannedLabels, GatedByMenuLayoutShownFlagsAndContent)
{
    model::ProjectStore s = labelProject();
    ASSERT_EQ(s.Planned.add(labelledTask(100, 300, D + 10, D + 20, "Pave")), 1);
    chart::ChartBodyView hidden;
    // A view with planned tasks hidden draws none of their labels either.
    hidden.plannedShown = false;
    EXPECT_TRUE(textsIn(drawOn(s, hidden), PlannedInk).empty());

    // With the end label off, only the start label is left.
    s.Planned[1].EndLabelShown = 0;
    EXPECT_EQ(textsIn(drawOn(s), PlannedInk).size(), 1u);

    // Start content "None" writes the start label empty, which shows nothing;
    // end content "None" writes no end label at all.
    s.Planned[1].EndLabelShown = 1;
    s.WorkingLayout.PlannedStartLabelContent = 0;
    s.WorkingLayout.PlannedEndLabelContent = 0;
    EXPECT_TRUE(textsIn(drawOn(s), PlannedInk).empty());
    // Start content 2 is the Ref, which is non-empty even at its default, so one label shows.
    s.WorkingLayout.PlannedStartLabelContent = 2;
    EXPECT_EQ(textsIn(drawOn(s), PlannedInk).size(), 1u);

    s.WorkingLayout.PlannedStartLabelContent = 1;
    // The element's own flag hides every planned label on it.
    s.Elements[1].PlannedLabelsShown = 0;
    EXPECT_TRUE(textsIn(drawOn(s), PlannedInk).empty());
}

TEST(PlannedLabels, EarlyThenLateAnchors)
{
    model::ProjectStore s = labelProject();
    // Late dates add a second pair of labels. They are drawn after the early pair, at late start D
    // + 30 (y 300) and late line finish D + 40 (y 400).
    s.WorkingLayout.ShowLateDates = 1;
    model::planned t = labelledTask(100, 300, D + 10, D + 20, "Pave");
    t.LateStart = D + 30;
    t.LateLineFinish = D + 40;
    ASSERT_EQ(s.Planned.add(t), 1);
    const std::vector<Op> texts = textsIn(drawOn(s), PlannedInk);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].from(), QPoint(100, 100));
    EXPECT_EQ(texts[1].from(), QPoint(300, 200));
    EXPECT_EQ(texts[2].from(), QPoint(100, 300));
    EXPECT_EQ(texts[3].from(), QPoint(300, 400));
}

struct SlopeCase {
    const char* name;
    int lineDetail;
    double from;
    double to;
    double start;
    double lineFinish;
    double workRate;
    int mode;
    // The slope expected back from plannedLabelLine, in chainage units per day, together with
    // mode.
    double slope;
};

class PlannedLabelSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(PlannedLabelSlope, FollowsTheLine)
{
    const SlopeCase& c = GetParam();
    model::ProjectStore s = labelProject();
    s.WorkingLayout.PlannedLabelsAlongLine = 1;
    s.WorkingLayout.LineDetail = c.lineDetail;
    model::planned t = task(c.from, c.to, c.start, c.lineFinish);
    t.WorkRate = c.workRate;
    // The work duration is the line's own time, or 1 when start and line finish coincide.
    t.WorkDuration = c.lineFinish > c.start ? c.lineFinish - c.start : 1.0;
    const chart::LabelLine line = chart::plannedLabelLine(s, t, c.from, c.to);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_DOUBLE_EQ(line.slope, c.slope);
}

// Line detail 0 takes the work rate, negated when chainage runs backwards (200 to 100 gives -10).
// Line detail 1 takes length over time, 100 / 4 = 25, or 0 when no time passes. Zero length gives
// mode 3 and keeps the rate as the slope.
INSTANTIATE_TEST_SUITE_P(Lines, PlannedLabelSlope, ::testing::Values(
    SlopeCase{"FullDetailTakesTheRate", 0, 0, 100, D, D + 10, 12.5, 1, 12.5},
    SlopeCase{"FullDetailBackwardsIsNegative", 0, 200, 100, D, D + 10, 10, 1, -10},
    SlopeCase{"IgnoringNonWorkTakesLengthOverTime", 1, 0, 100, D, D + 4, 12.5, 1, 25},
    SlopeCase{"IgnoringNonWorkWithoutTimeIsLevel", 1, 0, 100, D, D, 12.5, 1, 0},
    SlopeCase{"NoLengthIsHorizontal", 0, 50, 50, D, D + 4, 12.5, 3, 12.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlannedLabels, TurnedToTheLineInEveryOrientation)
{
    // 10 chainage units a day on a plot of 1000 x 700 pixels over 1000 units
    // and 70 days: f = 10 x 1000 / 700 x 70 / 1000 = 1, so -45 degrees.
    for (bool down : {true, false}) {
        for (bool leftToRight : {true, false}) {
            model::ProjectStore s = labelProject();
            s.WorkingLayout.PlannedLabelsAlongLine = 1;
            s.WorkingLayout.TimeRunsDown = down;
            s.WorkingLayout.ChainageLeftToRight = leftToRight;
            model::planned t = labelledTask(100, 300, D + 10, D + 30, "Pave");
            t.WorkRate = 10;
            ASSERT_EQ(s.Planned.add(t), 1);
            const std::vector<Op> texts = textsIn(drawOn(s), PlannedInk);
            ASSERT_EQ(texts.size(), 2u);
            // Leaning with the line as it shows: one mirrored axis turns the lean over.
            EXPECT_EQ(texts[0].font.escapement, down == leftToRight ? -449 : 449) << down << leftToRight;
            // Chainage right to left maps 100 to 1000 - 100 = 900. Time running up maps day 10 to
            // 700 - 100 = 600.
            const int x = leftToRight ? 100 : 900;
            const int y = down ? 100 : 600;
            EXPECT_EQ(texts[0].from(), QPoint(x, y)) << down << leftToRight;
            // Start placement 0 is mirrored to 2 when chainage runs right to left.
            EXPECT_EQ(texts[0].align.horizontal, leftToRight ? platform::HAlign::Left : platform::HAlign::Right);
        }
    }
}

// ---- Actual labels ----

TEST(ActualLabels, BoxesFollowTheEdgeThatAdvances)
{
    model::ProjectStore s = labelProject();
    s.WorkingLayout.ActualLabelsAlongLine = 1;
    model::actual rising;
    rising.Type = 1;
    rising.ChainageFrom = 100;
    rising.ChainageTo = 120;
    rising.ChainageFrom2 = 150;
    rising.ChainageTo2 = 170;
    rising.DateFrom = D;
    rising.DateTo = D + 10;
    rising.Duration = 10;
    // This offset is not expected to move the label, as the comment before the first expectation
    // below says.
    rising.LabelChainageOffset = 7;
    rising.SetLabelSettings(2, 1, 0, 7, 1);
    model::writeField(rising.Description, QStringLiteral("rising"));
    ASSERT_EQ(s.Actuals.add(rising), 1);
    // A copy of rising whose first edge goes back from 200 to 150 over 5 days (slope -10), while
    // its second edge stays at 220.
    model::actual falling = rising;
    falling.ChainageFrom = 200;
    falling.ChainageTo = 150;
    falling.ChainageFrom2 = 220;
    falling.ChainageTo2 = 220;
    falling.Duration = 5;
    ASSERT_EQ(s.Actuals.add(falling), 2);
    s.WorkingLayout.ActualLabelContent = 1;
    const std::vector<Op> texts = textsIn(drawOn(s), ActualInk);
    ASSERT_EQ(texts.size(), 2u);
    // Slope (170 - 150) / 10 = 2 anchored at 150, no chainage offset; the
    // time offset stays.
    EXPECT_EQ(texts[0].from(), QPoint(150, 10));
    // 2 chainage a day scaled by the 1000 × 700 pixel plot over 1000 units and 70 days gives 0.2.
    // -atan(5) × 180 / 3.142 × 10 is about -786.8, truncated to -786.
    const double f1 = 2.0 * 1000 / 700 * 70 / 1000;
    EXPECT_EQ(texts[0].font.escapement, static_cast<int>(-std::atan(1 / f1) * 180 / 3.142 * 10));
    // Slope -10 anchored at 200.
    EXPECT_EQ(texts[1].from(), QPoint(200, 10));
    // -10 scales to -1, so the escapement is +449.
    const double f2 = -10.0 * 1000 / 700 * 70 / 1000;
    EXPECT_EQ(texts[1].font.escapement, static_cast<int>(-std::atan(1 / f2) * 180 / 3.142 * 10));
}

TEST(ActualLabels, TextByContentSwitchAndFilters)
{
    model::ProjectStore s = labelProject();
    model::actual a;
    a.Ref = 3;
    a.ChainageFrom = 100;
    a.ChainageTo = 200;
    a.DateFrom = D;
    a.DateTo = D + 10;
    a.Length = 12.5;
    // Its first setting is 10, and the drawn text is the content-10 text "12.500" even though the
    // layout content is 1.
    a.SetLabelSettings(10, 1, 0, 0, 0);
    ASSERT_EQ(s.Actuals.add(a), 1);
    std::vector<Op> texts = textsIn(drawOn(s), ActualInk);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("12.500"));
    // Anchored at ChainageFrom 100 and DateFrom D, which is y 0.
    EXPECT_EQ(texts[0].from(), QPoint(100, 0));

    s.WorkingLayout.ActualLabelContent = 0;   // an empty text: nothing shows
    EXPECT_TRUE(textsIn(drawOn(s), ActualInk).empty());
    s.WorkingLayout.ActualLabelContent = 1;

    // A group filter whose single entry hides actuals; once it is chosen, the actual's label goes
    // too.
    ASSERT_EQ(s.GroupFilters.add(), 1);
    s.GroupFilters[1].AddEntry();
    s.GroupFilters[1].entry(1)->ShowActual = 0;
    s.WorkingLayout.ChosenGroupFilter = 1;
    EXPECT_TRUE(textsIn(drawOn(s), ActualInk).empty());
}

// ---- Baseline labels ----

TEST(BaselineLabels, TakeTheSettingsOfThePlannedTaskWithTheSameId)
{
    model::ProjectStore s = labelProject();
    s.WorkingLayout.Baseline2Shown = 1;
    s.WorkingLayout.Baseline2LabelsShown = 1;
    // The expected texts come out in this format; only the show flags and offsets come from the
    // matching planned task.
    s.WorkingLayout.Baseline2Format = 0;
    model::planned current = labelledTask(100, 300, D + 10, D + 20, "Pave now");
    current.UniqueId = 11;
    current.StartLabelShown = 1;
    current.EndLabelShown = 0;
    current.StartLabelChainageOffset = 20;
    ASSERT_EQ(s.Planned.add(current), 1);
    model::planned was = labelledTask(100, 300, D + 5, D + 15, "Pave then");
    was.UniqueId = 11;
    was.StartLabelShown = 0;
    was.EndLabelShown = 1;
    ASSERT_EQ(s.BaselineTasks[2].add(was), 1);
    model::planned gone = labelledTask(500, 600, D + 30, D + 40, "Deleted since");
    gone.UniqueId = 99;
    gone.StartLabelShown = 1;
    gone.EndLabelShown = 0;
    gone.StartLabelChainageOffset = -50;
    ASSERT_EQ(s.BaselineTasks[2].add(gone), 2);

    const RecordingCanvas canvas = drawOn(s);
    const std::vector<Op> texts = textsIn(canvas, PlannedInk);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Pave now"));      // the planned task's own label
    EXPECT_EQ(texts[1].text, QStringLiteral("Pave then"));     // the baseline task's text ...
    // The current task's start flag and chainage offset, 100 + 20 = 120, at the baseline's own
    // start D + 5, which is y 50; the baseline's own start flag was 0.
    EXPECT_EQ(texts[1].from(), QPoint(120, 50));               // ... with the current offsets, at its own dates
    EXPECT_EQ(texts[2].text, QStringLiteral("Deleted since"));
    // Id 99 has no planned task, so the baseline keeps its own flags and offset: 500 - 50 = 450 at
    // D + 30, which is y 300.
    EXPECT_EQ(texts[2].from(), QPoint(450, 300));
    // The copied flags stay with the baseline.
    EXPECT_EQ(s.BaselineTasks[2][1].StartLabelShown, 1);
    EXPECT_EQ(s.BaselineTasks[2][1].EndLabelShown, 0);
}

TEST(BaselineLabels, TheLastPlannedTaskOfARepeatedIdDecides)
{
    // Ids close together, and ids spread over the whole range of an int.
    for (const int id : {11, 2'000'000'000}) {
        SCOPED_TRACE(id);
        model::ProjectStore s = labelProject();
        s.WorkingLayout.Baseline1Shown = 1;
        s.WorkingLayout.Baseline1LabelsShown = 1;
        model::planned far = labelledTask(100, 300, D + 10, D + 20, "far");
        // A planned task at -id stretches the ids to the opposite end of the range.
        far.UniqueId = -id;
        model::planned first = labelledTask(100, 300, D + 10, D + 20, "first");
        first.UniqueId = id;
        first.StartLabelShown = 1;
        first.EndLabelShown = 0;
        model::planned last = labelledTask(100, 300, D + 10, D + 20, "last");
        last.UniqueId = id;
        last.StartLabelShown = 0;
        last.EndLabelShown = 1;
        last.EndLabelChainageOffset = 30;
        ASSERT_EQ(s.Planned.add(far), 1);
        ASSERT_EQ(s.Planned.add(first), 2);
        ASSERT_EQ(s.Planned.add(last), 3);
        model::planned was = labelledTask(100, 300, D + 5, D + 15, "then");
        was.UniqueId = id;
        ASSERT_EQ(s.BaselineTasks[1].add(was), 1);

        chart::ChartBodyView view;
        view.plannedShown = false;   // only the baseline's labels
        const std::vector<Op> texts = textsIn(drawOn(s, view), PlannedInk);
        ASSERT_EQ(texts.size(), 1u);
        // The last task with the id shows only the end label. Content 2 is the Ref, left at 0, and
        // it is placed at chainage 300 + 30 and day 15, giving (330, 150).
        EXPECT_EQ(texts[0].text, QStringLiteral("0"));             // the end label, by Ref
        EXPECT_EQ(texts[0].from(), QPoint(330, 150));
        EXPECT_EQ(s.BaselineTasks[1][1].StartLabelShown, 0);
        EXPECT_EQ(s.BaselineTasks[1][1].EndLabelShown, 1);
    }
}

// Baselines large enough to be gone through side by side (in parts that
// run across from one to the next, on four threads whatever the machine)
// each get the flags of their own planned tasks; a baseline whose labels are
// hidden keeps its own.
TEST(BaselineLabels, LargeBaselinesKeepTheirPlannedFlags)
{
    model::ProjectStore s = labelProject();
    // Both planned tasks and baseline tasks are added from index 1, so task i has UniqueId i and
    // s.Planned[UniqueId] finds it.
    constexpr int Count = 15'001;
    for (int i = 1; i <= Count; ++i) {
        model::planned t = labelledTask(100, 300, D + i % 50, D + i % 50 + 5, "task");
        t.UniqueId = i;
        t.StartLabelShown = i % 2;
        // Mixed start and end flags, so a copy taken from the wrong task would show up in the
        // count.
        t.EndLabelShown = i % 3 == 0;
        ASSERT_EQ(s.Planned.add(t), i);
    }
    for (int k = 1; k <= model::BaselineCount; ++k) {
        for (int i = 1; i <= Count; ++i) {
            model::planned was = s.Planned[Count + 1 - i];   // in another order
            // 7 is never a planned flag value here, so any baseline task left unchanged still
            // holds 7.
            was.StartLabelShown = 7;
            was.EndLabelShown = 7;
            ASSERT_EQ(s.BaselineTasks[k].add(was), i);
        }
    }
    s.WorkingLayout.Baseline1Shown = s.WorkingLayout.Baseline2Shown = s.WorkingLayout.Baseline3Shown = 1;
    s.WorkingLayout.Baseline1LabelsShown = s.WorkingLayout.Baseline3LabelsShown = 1;
    s.WorkingLayout.Baseline2LabelsShown = 0;
    // Forces the work into four parts; the expectation below checks that four threads really ran
    // at once.
    const support::PartThreadsForTest fourParts(4);
    chart::KeepBaselineLabelFlags(s);
    EXPECT_EQ(fourParts.mostThreadsInOneRun(), 4);
    for (int k = 1; k <= model::BaselineCount; ++k) {
        int kept = 0;
        for (int i = 1; i <= Count; ++i) {
            const model::planned& was = s.BaselineTasks[k][i];
            const model::planned& now = s.Planned[was.UniqueId];
            // Baseline 2 has its labels hidden, so its tasks must still hold 7; every other
            // baseline must match its planned task exactly.
            kept += k == 2 ? was.StartLabelShown == 7 && was.EndLabelShown == 7
                           : was.StartLabelShown == now.StartLabelShown && was.EndLabelShown == now.EndLabelShown;
        }
        EXPECT_EQ(kept, Count) << "baseline " << k;
    }
}

TEST(BaselineLabels, OnlyForShownBaselinesWithLabelsAndPassingFilters)
{
    model::ProjectStore s = labelProject();
    // Baseline 1 is not shown (see below), so "one" must not appear even though its labels are
    // allowed.
    ASSERT_EQ(s.BaselineTasks[1].add(labelledTask(100, 300, D + 5, D + 15, "one")), 1);
    model::planned coded = labelledTask(100, 300, D + 5, D + 15, "coded");
    coded.ActivityCode1 = 1;
    ASSERT_EQ(s.BaselineTasks[2].add(coded), 1);
    ASSERT_EQ(s.BaselineTasks[2].add(labelledTask(100, 300, D + 6, D + 16, "uncoded")), 2);
    s.WorkingLayout.Baseline1Shown = 0;
    s.WorkingLayout.Baseline1LabelsShown = 1;
    s.WorkingLayout.Baseline2Shown = 1;
    s.WorkingLayout.Baseline2LabelsShown = 1;
    (void)s.ActivityCodeValues[1].add(model::ActivityCodeValue{});
    // An AC1 filter with one default entry; once chosen it lets coded through and keeps uncoded
    // out.
    ASSERT_EQ(s.AC1Filters.add(), 1);
    s.AC1Filters[1].AddEntry();
    s.WorkingLayout.ChosenAC1Filter = 1;
    const std::vector<Op> texts = textsIn(drawOn(s), PlannedInk);
    QStringList shown;
    for (const Op& op : texts)
        shown << op.text;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("coded"), QStringLiteral("0")}));   // its description and its Ref
}

TEST(BaselineLabels, PageLabelsSizedByThePointSize)
{
    model::ProjectStore s = labelProject();
    s.WorkingLayout.Baseline1Shown = 1;
    s.WorkingLayout.Baseline1LabelsShown = 1;
    // With end content 0 no end label is written, leaving a single text to check.
    s.WorkingLayout.PlannedEndLabelContent = 0;
    ASSERT_EQ(s.BaselineTasks[1].add(labelledTask(100, 300, D + 5, D + 15, "one")), 1);
    for (bool screen : {true, false}) {
        RecordingCanvas canvas(QSize(Width, Height));
        chart::LVChart c(&canvas, 0, 0, Width, Height);
        c.LayoutPage({});
        // The same 1000 units over 70 days the other drawing tests use.
        c.SetRanges(0, 1000, D, D + 70, D);
        chart::DrawBaselineLabels(s, c, screen, {});
        const std::vector<Op> texts = textsIn(canvas, PlannedInk);
        ASSERT_EQ(texts.size(), 1u);
        // Screen: 20 pixels; page at one pixel per centimetre: a 10-point font is 0 high.
        EXPECT_EQ(texts[0].font.height, screen ? -20 : 0);
    }
}

} // namespace
