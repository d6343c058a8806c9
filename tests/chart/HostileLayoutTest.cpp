// A layout read from a file may hold any 32-bit size, width or spacing: the
// chart body draws with each at the int limits without overflowing.
#include "tests/chart/ChartBodyTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace chartbodytest {
namespace {

// A project that draws links, grids, milestones and a task drawn as a
// milestone symbol, so that every size below is used.
model::ProjectStore busyProject()
{
    model::ProjectStore s = quietProject();
    model::ChartParams& l = s.WorkingLayout;
    l.ShowLinks = 1;
    l.ShowLateDates = 1;
    l.AllowChgMilestones = 1;
    l.AllowDateMilestones = 1;
    l.LineWidthUnconstrained = 0;
    model::DrawingCopies& c = s.DrawingSettings;
    c.MajorTimeGridType = 5;
    c.MinorTimeGridType = 3;
    c.MajorChgGridShown = c.MinorChgGridShown = 1;
    c.DataDateShown = 1;
    s.Elements[1].PlannedLineStyle = 10;   // a point drawn as a milestone symbol
    (void)s.Planned.add(task(100, 100, D + 5, D + 5));
    model::planned linked = task(200, 400, D + 6, D + 20);
    linked.PredecessorCount = 1;
    linked.PredecessorRefs[1] = 1;
    linked.PredecessorRelations[1] = 1;
    (void)s.Planned.add(linked);
    (void)s.AddChgMilestone();
    (void)s.AddDateMilestone();
    return s;
}

struct LimitCase {
    const char* name;
    int value;
};

class HostileLayout : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HostileLayout, EverySizeAtTheLimitDrawsWithoutOverflow)
{
    model::ProjectStore s = busyProject();
    const int v = GetParam().value;
    model::ChartParams& l = s.WorkingLayout;
    for (std::int32_t* size :
         {&l.MilestoneSize, &l.HatchLineWidth, &l.FreeTextFontSize, &l.SpareFontSize, &l.ActualLabelFontSize,
          &l.PlannedLabelFontSize, &l.TextBoxFontSize, &l.TickLength, &l.AxisLineWidth, &l.TopAxisFontSize,
          &l.BottomAxisFontSize, &l.LeftAxisFontSize, &l.RightAxisFontSize, &l.MajorChgGridWidth,
          &l.MinorChgGridWidth, &l.MajorTimeGridWidth, &l.MinorTimeGridWidth, &l.VersionBoxFontSize,
          &l.VersionBoxRefWidth, &l.VersionBoxDescWidth, &l.DataDateLineWidth, &l.DataDateFontSize,
          &l.MaxLineWidth, &l.ChartBorderWidth, &l.HeaderBorderWidth, &l.LinkWidth, &l.CriticalWidth,
          &l.LeftAxisSpacing, &l.RightAxisSpacing, &l.MajorTimeGridSpacing, &l.MinorTimeGridSpacing})
        *size = v;
    s.Elements[1].PlannedWidth = v;
    s.ChgMilestones[1].LineWidth = v;
    s.DateMilestones[1].FontSize = v;

    const RecordingCanvas canvas = drawOn(s);
    // The tasks are still drawn.
    EXPECT_FALSE(canvas.ofKind(Kind::Polygon).empty() && canvas.ofKind(Kind::Line).empty());
}

INSTANTIATE_TEST_SUITE_P(Chart, HostileLayout,
                         ::testing::Values(LimitCase{"IntMax", INT_MAX}, LimitCase{"IntMin", INT_MIN},
                                           LimitCase{"MinusOne", -1}, LimitCase{"Zero", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace chartbodytest
