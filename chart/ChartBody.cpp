/*
 * Works out the chart's chainage and date range, prepares the project for a drawing, and draws the
 * chart body in layers. With automatic range on, the range comes from the extremes of every
 * planned task and actual, searched in parts on several threads and folded in list order, then
 * widened to the project's start and end dates; otherwise the layout's stored range is used.
 * PrepareChartDrawing writes that range, the constrained data-date width and the element page
 * flags into the store, and DrawChartBody then only reads the store; DrawChart calls the two in
 * that order. DrawChartBody draws shading, grids, baselines, planned tasks, actuals, milestones,
 * the data date, free texts and labels in a fixed order, later layers over earlier ones.
 */
#include "chart/ChartBody.h"
#include "chart/ChartBodySteps.h"

#include "chart/BandRows.h"
#include "chart/Baselines.h"
#include "chart/ChartBodyTasks.h"
#include "chart/ChartLabels.h"
#include "chart/LVChart.h"
#include "model/DayNumber.h"
#include "model/FilterTests.h"
#include "model/GlobalChainage.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/RecordFields.h"
#include "support/Parallel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace chart {

namespace {

// Weekly shading draws one band per day of the range; a range far beyond any
// real chart (or not finite) must not keep the drawing busy for ever.
constexpr double MaxShadedDays = 10'000'000.0;

// The layout's element list holds entries 1 to 1000.
constexpr int ElementListEntries = 1000;

} // namespace

namespace {

// The extremes of a run of planned tasks or actuals, from none.
struct Extremes {
    // Each minimum starts at plus infinity and each maximum at minus infinity, so the first finite
    // value replaces it, and an empty run leaves values that change nothing when folded by take.
    double chainageMin = std::numeric_limits<double>::infinity();
    double chainageMax = -std::numeric_limits<double>::infinity();
    double dateMin = std::numeric_limits<double>::infinity();
    double dateMax = -std::numeric_limits<double>::infinity();

    void takeChainage(double c)
    {
        chainageMin = std::min(chainageMin, c);
        chainageMax = std::max(chainageMax, c);
    }
    // Folded in list order. Of equal extremes (0 and -0) the first is kept,
    // as one pass in list order keeps it; values that are not numbers never
    // take the place of one.
    void take(const Extremes& e)
    {
        chainageMin = std::min(chainageMin, e.chainageMin);
        chainageMax = std::max(chainageMax, e.chainageMax);
        dateMin = std::min(dateMin, e.dateMin);
        dateMax = std::max(dateMax, e.dateMax);
    }
};

// Scans planned tasks first to last (1-based, inclusive; none when first exceeds last). With
// global chainages on, each chainage is made global through the task's element; the latest date is
// the ceiling of the larger of LineFinish and Finish.
Extremes plannedExtremes(const model::ProjectStore& store, int first, int last)
{
    const bool global = store.WorkingLayout.GlobalChainages != 0;
    Extremes r;
    for (int i = first; i <= last; ++i) {
        prefetchAhead(store.Planned, i);
        const model::planned& t = store.Planned[i];
        const model::element* owner = global ? store.Elements.find(t.ElementRef) : nullptr;
        r.takeChainage(global ? model::globalChainage(owner, t.ChainageFrom) : t.ChainageFrom);
        r.takeChainage(global ? model::globalChainage(owner, t.ChainageTo) : t.ChainageTo);
        r.dateMin = std::min(r.dateMin, t.Start);
        // A finish of 10.25 counts as day 11, so a task ending part way through a day keeps the
        // whole day in range.
        r.dateMax = std::max(r.dateMax, std::max(std::ceil(t.LineFinish), std::ceil(t.Finish)));
    }
    return r;
}

// The same for actuals: all four chainages count, the second pair being a box's far side, while
// DateTo is taken as it stands, without rounding up.
Extremes actualExtremes(const model::ProjectStore& store, int first, int last)
{
    const bool global = store.WorkingLayout.GlobalChainages != 0;
    Extremes r;
    for (int i = first; i <= last; ++i) {
        prefetchAhead(store.Actuals, i);
        const model::actual& a = store.Actuals[i];
        const model::element* owner = global ? store.Elements.find(a.ElementRef) : nullptr;
        for (double c : {a.ChainageFrom, a.ChainageTo, a.ChainageFrom2, a.ChainageTo2})
            r.takeChainage(global ? model::globalChainage(owner, c) : c);
        r.dateMin = std::min(r.dateMin, a.DateFrom);
        r.dateMax = std::max(r.dateMax, a.DateTo);
    }
    return r;
}

} // namespace

ChartRange chartRangeOf(const model::ProjectStore& store, int threads)
{
    const model::ChartParams& layout = store.WorkingLayout;
    // A range set by hand is returned unchanged, without widening to the project's dates.
    if (layout.AutoRange != 1)
        return {layout.RangeChainageFrom, layout.RangeChainageTo, layout.RangeDateFrom, layout.RangeDateTo};

    const double today = model::StartupDate();
    // With no planned tasks and no actuals this one-unit range starting today stands, widened only
    // by the project's start and end dates below.
    ChartRange r{0.0, 1.0, today, today + 1.0};
    const int planned = store.PlannedCount();
    const int actuals = store.ActualCount();
    if (planned >= 1 || actuals >= 1) {
        // The search starts from these bounds, so the minimum never rises above
        // 1,000,000 and the maximum never falls below 0.
        r = {1'000'000.0, 0.0, 1'000'000.0, 0.0};
    }
    // Large lists are searched a part each by several threads.
    const int parts = std::clamp((planned + actuals) / 50'000, 1, std::max(threads, 1));
    // With 120,000 records and 8 threads there are 2 parts; under 50,000 records there is 1; a
    // thread count of 0 or less still allows one part. Each part has its own slot in both vectors.
    std::vector<Extremes> plannedParts(static_cast<std::size_t>(parts));
    std::vector<Extremes> actualParts(static_cast<std::size_t>(parts));
    // Part k takes the items after bound(n, k) up to bound(n, k + 1); planned tasks and actuals
    // are split separately, each by its own count.
    auto bound = [parts](int n, int k) { return static_cast<int>(support::partBound(n, k, parts)); };
    // Each call writes only slot k of each vector, so parts running at once share no written
    // state.
    auto search = [&](int k) {
        plannedParts[static_cast<std::size_t>(k)] = plannedExtremes(store, bound(planned, k) + 1, bound(planned, k + 1));
        actualParts[static_cast<std::size_t>(k)] = actualExtremes(store, bound(actuals, k) + 1, bound(actuals, k + 1));
    };
    support::runInParts(parts, search);   // one part runs here
    // The fold starts from the seeded range and takes parts in index order, planned before
    // actuals, so ties resolve as a single pass in list order would.
    Extremes all{r.chainageMin, r.chainageMax, r.dateMin, r.dateMax};
    for (const Extremes& e : plannedParts)
        all.take(e);
    for (const Extremes& e : actualParts)
        all.take(e);
    r = {all.chainageMin, all.chainageMax, all.dateMin, all.dateMax};
    // The project's start and end dates always lie inside the automatic range.
    r.dateMin = std::min(r.dateMin, store.Project.StartDate);
    r.dateMax = std::max(r.dateMax, store.Project.EndDate);
    return r;
}

void DrawShading(const model::ProjectStore& store, const model::DrawingCopies& copies, LVChart& chart,
                 const ChartRange& range, int position)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const model::Calendar* calendar = store.Calendars.find(layout.ShadingCalendar);
    // DrawChartBody calls this with 1 before the grids and 0 after the actuals, so at most one of
    // the two passes draws, the one matching HolidaysBehind; without a shading calendar neither
    // does.
    if (!calendar || layout.HolidaysBehind != position)
        return;
    const int style = layout.HolidayFillStyle + 1;
    if (layout.ShowNonWorkDays == 1) {
        const double span = range.dateMax - range.dateMin;
        // A reversed range has a negative span, and a span that is not a number fails both tests,
        // so neither draws weekday shading.
        if (span >= 0.0 && span <= MaxShadedDays) {
            // Days keep the fraction of the range's start. Over a range of
            // many days to a pixel most days fall on the rows of the day
            // drawn before, and drawing them again would change no pixel.
            std::optional<std::pair<int, int>> drawn;
            // For a range from 100.5 to 103.2 the span is 2.7, and days 100.5, 101.5 and 102.5 are
            // tested.
            for (double d = 0.0; d <= span; d += 1.0) {
                const double day = range.dateMin + d;
                if (calendar->IsWorkingWeekday(day))
                    continue;
                const std::optional<std::pair<int, int>> rows = chart.NonWorkBandRows(day, day);
                // A day whose rows the chart cannot give is always drawn and does not become the
                // day compared against.
                if (rows && rows == drawn)
                    continue;
                chart.DrawNonWorkBand(day, day, copies.HolidayColour, style);
                if (rows)
                    drawn = rows;
            }
        }
    }
    if (copies.ShowHolidays == 1) {
        // Holiday ranges count from 1 and are capped at MaxRanges even when the calendar reports
        // more.
        const int ranges = std::min(calendar->NonWorkRangeCount(), model::Calendar::MaxRanges);
        for (int r = 1; r <= ranges; ++r)
            chart.DrawNonWorkBand(calendar->Ranges[r].From, calendar->Ranges[r].To, copies.HolidayColour, style);
    }
}

void DrawGrids(const model::ProjectStore& store, const model::DrawingCopies& g, LVChart& chart, bool constrainWidths)
{
    const model::ChartParams& layout = store.WorkingLayout;
    auto width = [&](int w) { return constrainWidths ? constrainedWidth(layout, w) : w; };
    // Minor grids are drawn before major ones, so major lines lie over minor lines where they
    // meet; time grids are drawn by their type, chainage grids by a shown flag.
    if (g.MinorTimeGridType >= 1)
        chart.DrawTimeGrid(static_cast<double>(g.MinorTimeGridSpacing), g.MinorTimeGridColour,
                           width(g.MinorTimeGridWidth), g.MinorTimeGridType);
    if (g.MinorChgGridShown == 1)
        chart.DrawChainageGrid(static_cast<double>(g.MinorChgGridSpacing), g.MinorChgGridColour,
                               width(g.MinorChgGridWidth));
    if (g.MajorTimeGridType >= 1)
        chart.DrawTimeGrid(static_cast<double>(g.MajorTimeGridSpacing), g.MajorTimeGridColour,
                           width(g.MajorTimeGridWidth), g.MajorTimeGridType);
    if (g.MajorChgGridShown == 1)
        chart.DrawChainageGrid(static_cast<double>(g.MajorChgGridSpacing), g.MajorChgGridColour,
                               width(g.MajorChgGridWidth));
}

namespace {

// The page-label flags of the elements by the layout's element list.
void markElementsOnPage(model::ProjectStore& store)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const int elements = store.ElementCount();
    // With 12 elements and a list count of 5, n is 5, the mode becomes 2, and only the elements
    // named in entries 1 to 5 end up on the page.
    const int n = layout.ElementListCount == -1 ? elements : layout.ElementListCount;
    // The store's filter mode itself is changed here. A mode other than 1 or 2, or mode 2 with a
    // list count of 0, leaves every element's flag as it was.
    if (elements > n)
        store.ElementFilterMode = 2;
    // A list of -1 stands for every element, also once the mode has become 2:
    // its stored entries (element k + 1 in entry k by default) would leave
    // element 1 unlabelled.
    if (store.ElementFilterMode == 1 || layout.ElementListCount == -1) {
        for (model::element& e : store.Elements)
            e.OnPage = 1;
    } else if (store.ElementFilterMode == 2 && n >= 1) {
        for (model::element& e : store.Elements)
            e.OnPage = 0;
        // At most 1000 entries are read whatever the count; an entry naming no element is skipped.
        const int entries = std::min(n, ElementListEntries);
        for (int k = 1; k <= entries; ++k) {
            if (model::element* e = store.Elements.find(layout.ElementList[k]))
                e->OnPage = 1;
        }
    }
}

} // namespace

namespace {

// How far past its dates (or, across, its chainages) an actual's line or
// box reaches on the device: its pen (and a box's hatching), and the
// milestone diamond of a point.
double actualReach(const model::ChartParams& layout, const LVChart& chart, int type, int width, int lineStyle,
                   bool constrainWidths, bool across = false)
{
    // The pen is the line width's magnitude; a box's pen is the wider of its line and its
    // hatching, chosen and constrained as DrawActuals chooses it. A point (lineStyle 10, not a
    // box) asks ShapeReach for its diamond, and one unit more is added.
    double pen = std::abs(static_cast<double>(width));
    if (type == 1) {
        int hatchWidth = layout.HatchWidthSpecified == 1 ? layout.HatchLineWidth : width;
        if (constrainWidths)
            hatchWidth = constrainedWidth(layout, hatchWidth);
        pen = std::max(pen, std::abs(static_cast<double>(hatchWidth)));
    }
    return chart.ShapeReach(pen, type != 1 && lineStyle == 10, across) + 1.0;
}

} // namespace

namespace {

// How an actual is drawn: its element's style, or its activity-code value's
// by the line format.
struct ActualStyle {
    model::Colour colour;
    int width;
    int fillStyle;
    int lineStyle;
};

ActualStyle actualStyle(const model::ProjectStore& store, const model::actual& a, double c1, double c2,
                        bool constrainWidths)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const model::element& owner = elementOrDefault(store, a.ElementRef);
    // Starts from the style of the actual's element; a line format naming an activity code (1 to
    // ActivityCodeCount) replaces it with that code value's style.
    ActualStyle style{owner.ActualColour, owner.ActualWidth, owner.ActualHatchStyle, owner.ActualLineStyle};
    const int code = layout.LineFormat;
    if (code >= 1 && code <= model::ActivityCodeCount) {
        const model::ActivityCodeValueList& values = store.ActivityCodeValues[code];
        // Any code other than 1 or 2 reads ActivityCode3.
        const int v = code == 1 ? a.ActivityCode1 : code == 2 ? a.ActivityCode2 : a.ActivityCode3;
        // A code with no values at all draws grey at width 1; a value not found in a non-empty
        // list keeps the element's style.
        if (values.count() == 0) {
            style = {0x808080, 1, 1, 1};
        } else if (const model::ActivityCodeValue* value = values.find(v)) {
            style = {value->ActualColour, value->ActualWidth, value->ActualHatchStyle, value->ActualLineStyle};
        }
    }
    // A line with equal chainages and equal dates becomes style 10, which actualReach treats as a
    // milestone point.
    if (c1 == c2 && a.DateFrom == a.DateTo)
        style.lineStyle = 10;
    // The width is constrained last, so the grey default goes through it too.
    if (constrainWidths)
        style.width = constrainedWidth(layout, style.width);
    return style;
}

} // namespace

void DrawActuals(const model::ProjectStore& store, LVChart& chart, bool constrainWidths)
{
    const model::ChartParams& layout = store.WorkingLayout;
    if (layout.ShowActual != 1 || store.ActualCount() < 1)
        return;
    const bool global = layout.GlobalChainages != 0;
    auto chainage = [&](const model::element* owner, double local) {
        return global ? model::globalChainage(owner, local) : local;
    };
    // A band leaves out what cannot reach its pixels or the filters leave
    // out, save lines passing on their dash phase. A box spans its second
    // chainages too.
    auto spanOf = [&](const model::actual& a, const model::element* found, double c1, double c2,
                      const ActualStyle& style) {
        // Only lines and points of styles 2 to 4 take this path; boxes pass no phase on.
        if (a.Type != 1 && style.lineStyle >= 2 && style.lineStyle <= 4)
            return platform::MarkSpan::every();
        // Rows come from the dates; columns are narrowed by chainage only when every chainage is
        // finite, otherwise the date rows alone are returned.
        const platform::MarkSpan rows = chart.DatesRows(
            a.DateFrom, a.DateTo, actualReach(layout, chart, a.Type, style.width, style.lineStyle, constrainWidths));
        bool finite = std::isfinite(c1) && std::isfinite(c2);
        double lo = std::min(c1, c2), hi = std::max(c1, c2);
        if (a.Type == 1) {
            const double cA = chainage(found, a.ChainageFrom2), cB = chainage(found, a.ChainageTo2);
            finite = finite && std::isfinite(cA) && std::isfinite(cB);
            lo = std::min({lo, cA, cB});
            hi = std::max({hi, cA, cB});
        }
        if (!finite)
            return rows;
        return chart.ChainageColumns(
            rows, lo, hi, actualReach(layout, chart, a.Type, style.width, style.lineStyle, constrainWidths, true));
    };
    // One span per actual (width 1); the settings value keys the shared table by constrainWidths,
    // since an actual's reach changes with it. The fill reads each actual as the drawing loop
    // does, and an actual the filters leave out gets an empty span, so no band walks it.
    BandRows rows(chart, &store.Actuals, BandWork::Shapes, store.ActualCount(), 1, constrainWidths ? 1U : 0U,
                  [&](int i, platform::MarkSpan* span) {
                      prefetchAhead(store.Actuals, i);
                      const model::actual& a = store.Actuals[i];
                      const model::element* found = store.Elements.find(a.ElementRef);
                      const double c1 = chainage(found, a.ChainageFrom), c2 = chainage(found, a.ChainageTo);
                      *span = spanOf(a, found, c1, c2, actualStyle(store, a, c1, c2, constrainWidths));
                      if (!model::actualPassesChartFilters(store, a))
                          *span = platform::MarkSpan::none();
                  });
    // The dash phase runs on from each drawn line or point to the next in list order; boxes leave
    // it unchanged.
    double phase = 0.0;
    for (int i = 1; i <= store.ActualCount(); ++i) {
        if (!rows.reaches(i, store.Actuals))
            continue;
        const model::actual& a = store.Actuals[i];
        const model::element* found = store.Elements.find(a.ElementRef);
        const double c1 = chainage(found, a.ChainageFrom), c2 = chainage(found, a.ChainageTo);
        const double d1 = a.DateFrom, d2 = a.DateTo;
        const ActualStyle style = actualStyle(store, a, c1, c2, constrainWidths);
        const model::Colour colour = style.colour;
        const int width = style.width;
        const int fillStyle = style.fillStyle;
        const int lineStyle = style.lineStyle;
        // With no shared table reaches passes every actual, so span and filters are tested here;
        // with a shared table this repeats what the fill found.
        if (!chart.SpanDrawn(spanOf(a, found, c1, c2, style)))
            continue;
        if (!model::actualPassesChartFilters(store, a))
            continue;
        // Type 0 is a line from (c1, d1) to (c2, d2), 1 a box, 2 a point at chainage from and date
        // from; any other type draws nothing.
        switch (a.Type) {
        case 0:
            phase = chart.DrawTaskLine(colour, width, lineStyle, c1, c2, d1, d2, phase);
            break;
        case 1: {
            const double cA = chainage(found, a.ChainageFrom2), cB = chainage(found, a.ChainageTo2);
            // At date from the box spans chainage from to second chainage from,
            // at date to second chainage to back to chainage to.
            ChartPoint box[4] = {
                {static_cast<float>(c1), static_cast<float>(d1)},
                {static_cast<float>(cA), static_cast<float>(d1)},
                {static_cast<float>(cB), static_cast<float>(d2)},
                {static_cast<float>(c2), static_cast<float>(d2)},
            };
            // Chosen as in actualReach, so the band spans cover the hatching drawn here.
            int hatchWidth = layout.HatchWidthSpecified == 1 ? layout.HatchLineWidth : width;
            if (constrainWidths)
                hatchWidth = constrainedWidth(layout, hatchWidth);
            chart.DrawStyledPolygon(colour, width, hatchWidth, lineStyle, fillStyle, box, 4, layout.BoxBorder);
            break;
        }
        case 2:
            phase = chart.DrawTaskLine(colour, width, lineStyle, c1, c1, d1, d1, phase);
            break;
        default:
            break;
        }
    }
}

void DrawMilestones(const model::ProjectStore& store, LVChart& chart, bool forScreen)
{
    const model::ChartParams& layout = store.WorkingLayout;
    // A page keeps every milestone's own label size and line width.
    const bool ownSize = !forScreen;
    const bool ownWidth = !forScreen || layout.LineWidthUnconstrained != 0;
    // Chainage milestones are hidden only for local chainages with HideChgMilestonesLocal set;
    // date milestones have no such setting. On the screen a milestone keeps its own width only
    // when LineWidthUnconstrained is set.
    const bool hidden = layout.HideChgMilestonesLocal == 1 && layout.GlobalChainages == 0;
    if (store.ChgMilestoneCount() >= 1 && layout.AllowChgMilestones == 1 && !hidden)
        chart.DrawChgMilestones(store.ChgMilestones.records(), ownSize, ownWidth, layout.MaxLineWidth);
    if (store.DateMilestoneCount() >= 1 && layout.AllowDateMilestones == 1)
        chart.DrawDateMilestones(store.DateMilestones.records(), ownSize, ownWidth, layout.MaxLineWidth);
}

void DrawDataDate(const model::ProjectStore& store, const model::DrawingCopies& copies, LVChart& chart)
{
    if (copies.DataDateShown != 1)
        return;
    // Caption first, then text, each when shown; with neither, the line is still drawn with empty
    // text.
    QString text;
    if (copies.DataDateCaptionShown == 1)
        text += copies.DataDateCaption;
    if (copies.DataDateTextShown == 1)
        text += copies.DataDateText;
    chart.DrawDataDateLine(copies.DataDate, text, copies.DataDateTextPosition, pointFontOf(copies.DataDateFont), true,
                           store.WorkingLayout.DataDateLineColour, copies.DataDateTextOffset);
}

void DrawFreeTexts(const model::ProjectStore& store, const model::DrawingCopies& copies, LVChart& chart)
{
    const model::ChartParams& layout = store.WorkingLayout;
    if (store.AnnotationCount() < 1)
        return;
    // Local chainages follow the layout's flag and global ones the drawing copy's; a
    // GlobalChainages value other than 0 or 1 shows no free text.
    const bool shown = (layout.GlobalChainages == 0 && layout.FreeTextShowLocal == 1)
        || (layout.GlobalChainages == 1 && copies.FreeTextShowGlobal == 1);
    if (shown)
        chart.DrawAnnotations(store.Annotations.records());
}

void storeComputedRange(model::ChartParams& layout, const ChartRange& range)
{
    using model::FieldKind;
    // A value that is not finite is stored as 0; any other as the nearest value its field can
    // hold, the date range's end as a day end.
    const auto held = [](FieldKind kind, double value) {
        return std::isfinite(value) ? model::nearestInField(kind, value) : 0.0;
    };
    layout.RangeChainageFrom = held(FieldKind::Number, range.chainageMin);
    layout.RangeChainageTo = held(FieldKind::Number, range.chainageMax);
    layout.RangeDateFrom = held(FieldKind::Date, range.dateMin);
    layout.RangeDateTo = held(FieldKind::DayEnd, range.dateMax);
}

ChartRange PrepareChartDrawing(model::ProjectStore& store)
{
    // Writes the store before any drawing: the range when automatic, the constrained data-date
    // width that DrawChartBody passes to SetLineWidths, the element page flags and the baseline
    // label flags.
    const ChartRange range = chartRangeOf(store, support::partThreads());
    model::ChartParams& layout = store.WorkingLayout;
    if (layout.AutoRange == 1)
        storeComputedRange(layout, range);
    store.DrawingSettings.DataDateLineWidth = constrainedWidth(layout, layout.DataDateLineWidth);
    markElementsOnPage(store);
    KeepBaselineLabelFlags(store);
    return range;
}

void DrawChartBody(const model::ProjectStore& store, const ChartRange& range, const ChartBodyView& view,
                   platform::Canvas& canvas, int left, int top, int width, int height)
{
    LVChart chart(&canvas, left, top, width, height);
    const model::ChartParams& layout = store.WorkingLayout;
    // The symbol size in doubles: a size read from a file may lie near the int limit.
    chart.Init(&canvas, {.width = width,
                         .height = height,
                         .hatchStepX = 7,
                         .hatchStepY = 7,
                         .timeRunsDown = layout.TimeRunsDown != 0,
                         .chainageLeftToRight = layout.ChainageLeftToRight != 0,
                         .valueAxisColour = 0xFF0000,
                         .axisColour = 0xFF0000,
                         .milestoneSize =
                             static_cast<float>((static_cast<double>(layout.MilestoneSize) + 1.0) * 8.0)});
    const model::DrawingCopies& copies = store.DrawingSettings;
    chart.SetLineWidths(1, 1, 2, copies.DataDateLineWidth, 3, 2);
    chart.SetBlockColours(0xFFFFFF, 0xFFFFFF, 0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
    chart.SetTickLengths(0.0, 0.0);
    chart.SetMargins(0, 0, 0, 0);
    chart.LayoutPage({});
    chart.SetRanges(range.chainageMin, range.chainageMax, range.dateMin, range.dateMax, store.Project.StartDate);
    chart.FillPage(copies.AxisColour);
    chart.FillPlotArea(copies.ChartColour);
    if (copies.ChartPictureShown == 1 && view.chartPictureLoaded && view.chartPicture)
        chart.DrawBackgroundPicture(*view.chartPicture);

    // Shading pass 1 lies under the grids and every task; pass 0, after the actuals, lies over
    // them but under milestones and labels.
    DrawShading(store, copies, chart, range, 1);
    DrawGrids(store, copies, chart, true);

    // One shape kit serves the baselines and the planned tasks alike.
    const int arrowSize = linkArrowSize(store.Project.ArrowSize);
    TaskShapeKit kit(store);
    // Baselines go first, so planned tasks draw over them; their widths are constrained as for the
    // screen.
    DrawBaselines(store, chart, true, arrowSize, kit);
    if (layout.ShowPlanned == 1 && store.PlannedCount() >= 1) {
        TaskListDrawer drawer(store, chart, kit, arrowSize);
        double dashPhase = 0.0;
        // Planned tasks take the default rules and a dash phase of their own.
        drawer.draw(store.Planned, TaskStyleRules{}, dashPhase);
    }
    DrawActuals(store, chart, true);
    DrawShading(store, copies, chart, range, 0);
    DrawMilestones(store, chart, true);
    DrawDataDate(store, copies, chart);
    DrawFreeTexts(store, copies, chart);

    // Labels draw last, over every shape; durations and rates take the project's own decimal
    // places.
    const LabelFormats formats{model::labelNumberFormat(store.Project.DurationDecimals),
                               model::labelNumberFormat(store.Project.RateDecimals), {}};
    DrawPlannedLabels(store, chart, view.plannedShown, formats);
    DrawBaselineLabels(store, chart, view.drawingForScreen, formats);
    DrawActualLabels(store, chart, view.actualShown, formats);
}

void DrawChart(model::ProjectStore& store, const ChartBodyView& view, platform::Canvas& canvas, int left, int top,
               int width, int height)
{
    // DrawChartBody reads the store as prepared here, so the two must stay in this order.
    const ChartRange range = PrepareChartDrawing(store);
    DrawChartBody(store, range, view, canvas, left, top, width, height);
}

std::vector<char> elementSelection(const model::ProjectStore& store)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const int elements = store.ElementCount();
    const int n = layout.ElementListCount;
    // Every element is selected for a count of -1, below 1, or at least the element count.
    // Otherwise entries are read as element numbers: with 5 elements, a count of 2 and entries 3
    // and 9, only element 3 is selected, 9 lying outside 1 to 5.
    const bool every = n == -1 || n < 1 || n >= elements;
    std::vector<char> selected(static_cast<std::size_t>(elements) + 1, every ? 1 : 0);
    // Slot 0 matches no element and is always 0; elements occupy slots 1 to the element count.
    selected[0] = 0;
    if (every)
        return selected;
    for (int k = 1; k <= std::min(n, ElementListEntries); ++k) {
        const int e = layout.ElementList[k];
        if (e >= 1 && e <= elements)
            selected[static_cast<std::size_t>(e)] = 1;
    }
    return selected;
}

} // namespace chart
