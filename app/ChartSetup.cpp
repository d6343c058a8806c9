/*
 * Backs the Chart Setup dialog. It maps between time-grid list items and period kinds, sizes and
 * labels imported images, and checks spacings. It also commits a new layout. checkChartSetup
 * answers the first edit with an unusable spacing. applyChartSetup replaces the whole working
 * layout, then mirrors its grid, axis, shading and colour fields into the project's drawing
 * copies.
 */
#include "app/ChartSetup.h"

#include "chart/LVChart.h"
#include "model/ChartParams.h"
#include "model/DrawingCopies.h"
#include "model/ProjectStore.h"

double imagePixelsPerCm(double lastTarget)
{
    // A last target of exactly 1 is a screen redraw and a non-positive one gives no size, so both
    // fall back to 250. A value such as 118.1 is kept.
    return lastTarget == 1.0 || lastTarget <= 0.0 ? 250.0 : lastTarget;
}

QString shortImageName(const QString& path)
{
    // A 45-character path becomes "..." plus its last 30 characters, 33 in all. A path of 30
    // characters or fewer passes unchanged.
    return path.size() > 30 ? QStringLiteral("...") + path.right(30) : path;
}

int timeGridItem(int kind)
{
    // Kinds 3 to 7 map to items 1 to 5, and kinds 0, 1 and 2 pass unchanged, so kinds 1 and 3 both
    // land on item 1.
    return kind > 2 ? kind - 2 : kind;
}

int timeGridKind(int item)
{
    // Item 0 or less gives kind 0, item 1 gives 3 and item 5 gives 7. A stored kind 2 therefore
    // comes back as 4 after passing through the list.
    return item <= 0 ? 0 : item + 2;
}

std::optional<ChartSetupError> checkChartSetup(const model::ChartParams& l)
{
    // The checks run in this order, so the first failing edit gets the focus. Time spacings must
    // be whole periods of at least 1, chainage spacings any positive amount.
    const struct {
        const char* control;
        bool ok;
    } checks[] = {
        {"C1SpaceEdit", l.TopAxisSpacing > 0.0},        {"C2SpaceEdit", l.BottomAxisSpacing > 0.0},
        {"T1SpaceEdit", l.LeftAxisSpacing >= 1},        {"T2SpaceEdit", l.RightAxisSpacing >= 1},
        {"SpaceLEdit", l.MajorTimeGridSpacing >= 1},    {"SpaceREdit", l.MinorTimeGridSpacing >= 1},
        {"CG1SpaceEdit", l.MajorChgGridSpacing > 0.0},  {"CG2SpaceEdit", l.MinorChgGridSpacing > 0.0},
    };
    for (const auto& c : checks)
        if (!c.ok)
            return ChartSetupError{c.control, QStringLiteral("The spacing must be more than 0.")};
    // The chart draws no chainage grid or axis of more lines than it can
    // show (a tiny spacing along a long route); say so here rather than let
    // the grid vanish.
    const struct {
        const char* control;
        bool shown;
        double spacing;
    } chainageLines[] = {
        {"CG1SpaceEdit", l.MajorChgGridShown == 1, l.MajorChgGridSpacing},
        {"CG2SpaceEdit", l.MinorChgGridShown == 1, l.MinorChgGridSpacing},
        {"C1SpaceEdit", l.TopAxisShown == 1, l.TopAxisSpacing},
        {"C2SpaceEdit", l.BottomAxisShown == 1, l.BottomAxisSpacing},
    };
    // Only shown lines are counted, so a hidden grid or axis may keep a spacing that would give
    // too many lines over the range.
    for (const auto& c : chainageLines)
        if (c.shown && !(chart::chainageLineCount(l.RangeChainageFrom, l.RangeChainageTo, c.spacing)
                         <= chart::MaxGridLines))
            return ChartSetupError{
                c.control, QStringLiteral("The spacing gives more than %1 lines across the chart's chainages.")
                               .arg(chart::MaxGridLines)};
    return std::nullopt;
}

void applyChartSetup(model::ProjectStore& project, const model::ChartParams& next)
{
    // The whole layout is replaced first, so every copy below reads the new values through l.
    project.WorkingLayout = next;
    const model::ChartParams& l = project.WorkingLayout;
    model::DrawingCopies& c = project.DrawingSettings;
    // The drawing copies take the chainage-grid spacings narrowed to float.
    c.MajorChgGridSpacing = static_cast<float>(l.MajorChgGridSpacing);
    c.MajorChgGridColour = l.MajorChgGridColour;
    c.MajorChgGridWidth = l.MajorChgGridWidth;
    c.MajorChgGridShown = l.MajorChgGridShown;
    c.MinorChgGridSpacing = static_cast<float>(l.MinorChgGridSpacing);
    c.MinorChgGridColour = l.MinorChgGridColour;
    c.MinorChgGridWidth = l.MinorChgGridWidth;
    c.MinorChgGridShown = l.MinorChgGridShown;
    c.MajorTimeGridSpacing = l.MajorTimeGridSpacing;
    c.MajorTimeGridColour = l.MajorTimeGridColour;
    c.MajorTimeGridWidth = l.MajorTimeGridWidth;
    c.MajorTimeGridType = l.MajorTimeGridType;
    c.MinorTimeGridSpacing = l.MinorTimeGridSpacing;
    c.MinorTimeGridColour = l.MinorTimeGridColour;
    c.MinorTimeGridWidth = l.MinorTimeGridWidth;
    c.MinorTimeGridType = l.MinorTimeGridType;
    c.TopAxisSpacing = l.TopAxisSpacing;
    c.TopAxisShown = l.TopAxisShown;
    c.BottomAxisSpacing = l.BottomAxisSpacing;
    c.BottomAxisShown = l.BottomAxisShown;
    c.LeftAxisSpacing = l.LeftAxisSpacing;
    c.LeftAxisPosition = l.LeftAxisPosition;
    c.LeftAxisType = l.LeftAxisType;
    c.RightAxisSpacing = l.RightAxisSpacing;
    c.RightAxisPosition = l.RightAxisPosition;
    c.RightAxisType = l.RightAxisType;
    c.HolidayColour = l.HolidayColour;
    c.ShowHolidays = l.ShowHolidays;
    c.ShadingCalendar = l.ShadingCalendar;
    c.AxisColour = l.AxisColour;
    c.ChartColour = l.ChartColour;
    c.ChartPictureShown = l.ChartPictureShown;
}
