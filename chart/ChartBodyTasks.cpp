/*
 * Decides the colour, widths and styles of planned and baseline tasks and draws one list of them
 * with its logic links onto the chart. TaskListDrawer::draw resets per-position caches, then hands
 * BandRows a callback that reports the rows and columns each task's shapes and links can reach. It
 * then walks the list in order and draws only the tasks that reach the band, so later tasks lie
 * over earlier ones. passes fills the caches of filter result and drawn chainages on first use,
 * and forLinks relies on them for predecessors; both work only after draw has sized the caches.
 */
#include "chart/ChartBodyTasks.h"

#include "chart/BandRows.h"
#include "chart/LVChart.h"
#include "model/FilterTests.h"
#include "model/GlobalChainage.h"
#include "model/planned.h"

#include <algorithm>
#include <cmath>

namespace chart {

// Only a 0 in LineWidthUnconstrained limits widths. With a maximum of 3, a width of 5 becomes 3
// and a width of 2 stays 2.
int constrainedWidth(const model::ChartParams& layout, int width)
{
    if (layout.LineWidthUnconstrained == 0 && width > layout.MaxLineWidth)
        return layout.MaxLineWidth;
    return width;
}

// Choice 0 gives 1 and choice 4 gives 8; a choice of -1 or 5 falls back to 3.
int linkArrowSize(int arrowSizeChoice)
{
    static constexpr int sizes[] = {1, 2, 3, 5, 8};
    return arrowSizeChoice >= 0 && arrowSizeChoice <= 4 ? sizes[arrowSizeChoice] : 3;
}

// The fallback is one default-built element, made on the first call and kept for the program's
// life, so the returned reference never dangles.
const model::element& elementOrDefault(const model::ProjectStore& store, int elementRef)
{
    static const model::element fresh;
    const model::element* e = store.Elements.find(elementRef);
    return e ? *e : fresh;
}

namespace {

int codeValueOf(const model::planned& task, int code)
{
    switch (code) {
    case 1: return task.ActivityCode1;
    case 2: return task.ActivityCode2;
    default: return task.ActivityCode3;
    }
}

} // namespace

// Each later step overrides the earlier ones, so a critical task of a baseline takes the critical
// colour and width, not the baseline's. The baseline and critical steps change colour and pen
// width only; line and fill styles stay as the element or code step left them.
TaskStyle taskStyle(const model::ProjectStore& store, const model::planned& task, const TaskStyleRules& rules)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const model::element& owner = elementOrDefault(store, task.ElementRef);
    TaskStyle style;
    style.colour = owner.PlannedColour;
    style.penWidth = owner.PlannedWidth;
    style.lineStyle = owner.PlannedLineStyle;
    style.fillStyle = owner.PlannedHatchStyle;

    const int code = layout.LineFormat;
    // A line format of 0, or one past the activity codes, leaves the element's style.
    if (code >= 1 && code <= model::ActivityCodeCount) {
        const model::ActivityCodeValueList& values = store.ActivityCodeValues[code];
        // A code with no values at all draws every task in a fixed colour per code, with the
        // rules' width. A task whose value is missing from a non-empty list keeps its element's
        // style.
        if (values.count() == 0) {
            style.colour = code == 1 ? 0xFF0000 : 0x0000FF;
            style.penWidth = rules.widthWithoutCodeValues;
            style.lineStyle = 1;
            style.fillStyle = 1;
        } else if (const model::ActivityCodeValue* value = values.find(codeValueOf(task, code))) {
            style.colour = value->PlannedColour;
            style.penWidth = value->PlannedWidth;
            style.fillStyle = value->PlannedHatchStyle;
            style.lineStyle = value->PlannedLineStyle;
        }
    }
    if (rules.baselineColour) {
        style.colour = *rules.baselineColour;
        style.penWidth = rules.baselineWidth;
    }
    // Critical means total float at or below the project's critical float. With a critical float
    // of 0, floats of 0 and -2 are critical and 1 is not.
    if (layout.ShowCritical == 1 && task.TotalFloat <= store.Project.CriticalFloat) {
        style.colour = layout.CriticalColour;
        style.penWidth = layout.CriticalWidth;
    }
    if (rules.constrainWidths)
        style.penWidth = constrainedWidth(layout, style.penWidth);
    // The hatch width is either the pen width, already reduced, or the layout's own hatch width.
    // The layout's width is reduced separately because it may exceed the maximum.
    style.hatchWidth = layout.HatchWidthSpecified == 1 ? layout.HatchLineWidth : style.penWidth;
    if (rules.constrainWidths)
        style.hatchWidth = constrainedWidth(layout, style.hatchWidth);
    return style;
}

// Holds references only, so the store, chart and shape kit must outlive the drawer.
TaskListDrawer::TaskListDrawer(const model::ProjectStore& store, LVChart& chart, TaskShapeKit& kit,
                               int arrowSize)
    : m_store(store), m_chart(chart), m_kit(kit), m_arrowSize(arrowSize)
{
}

namespace {

// The four dates of a task's early or late date set.
struct DateSet {
    double start;
    double trailingStart;
    double lineFinish;
    double finish;
};

DateSet earlyDates(const model::planned& t) { return {t.Start, t.TrailingStart, t.LineFinish, t.Finish}; }
DateSet lateDates(const model::planned& t) { return {t.LateStart, t.LateTrailingStart, t.LateLineFinish, t.LateFinish}; }

} // namespace

// Rows come from the widest span of the four dates, padded a day each side and widened by the
// reach of the thicker of pen and hatch width. Columns come from the chainages, stretched to where
// a stepped walk can end.
platform::MarkSpan TaskListDrawer::shapeSpan(const model::planned& task, const TaskStyle& style, double from,
                                             double to, bool early) const
{
    const DateSet d = early ? earlyDates(task) : lateDates(task);
    // A band of the chart builds only the shapes that can reach its rows. Lines
    // drawn straight are always drawn: each passes its dash phase on to the next.
    const bool stepped = m_store.WorkingLayout.LineDetail == 0 || task.WorkRate == 0.0;
    if (!stepped && task.PointDuration == 0.0)
        return platform::MarkSpan::every();
    // Only a task of one chainage can end in the milestone diamond.
    const double reach = m_chart.ShapeReach(std::max(std::abs(static_cast<double>(style.penWidth)),
                                                     std::abs(static_cast<double>(style.hatchWidth))),
                                            from == to);
    // A day either side: a walk may end within a day of its dates.
    const platform::MarkSpan rows =
        m_chart.DatesRows(std::min({d.start, d.trailingStart, d.lineFinish, d.finish}) - 1.0,
                          std::max({d.start, d.trailingStart, d.lineFinish, d.finish}) + 1.0, reach);
    // A band's edges step from `from` at the task's rate for as many days
    // as they walk, a day or two more than their dates span: a rate that
    // does not fit the dates takes them past `to`.
    const double across = m_chart.ShapeReach(std::max(std::abs(static_cast<double>(style.penWidth)),
                                                      std::abs(static_cast<double>(style.hatchWidth))),
                                             from == to, true);
    // Take from 100, to 200, rate 10, a leading span of 5 days and a trailing span of 3: days is
    // 7, far is 170, and the columns cover 100 to 200. At rate 30, far is 310 and the columns
    // cover 100 to 310.
    double far = to;
    if (stepped && task.PointDuration > 0.0) {
        const double days = std::max(d.lineFinish - d.start, d.finish - d.trailingStart) + 2.0;
        far = from + (to >= from ? 1.0 : -1.0) * task.WorkRate * std::max(days, 0.0);
    }
    // A far that is infinite or NaN, as from an infinite rate, limits rows only.
    if (!std::isfinite(far))
        return rows;
    return m_chart.ChainageColumns(rows, std::min({from, to, far}), std::max({from, to, far}), across);
}

// The early set is drawn before the late one, and each is skipped where its span misses the band.
// A stepped task is built through the shape kit with its calendar. A straight line returns the
// dash phase that the next line starts with. Any other task draws as a filled box.
void TaskListDrawer::drawShapes(const model::planned& task, const TaskStyle& style, double from, double to,
                                double& dashPhase)
{
    const model::ChartParams& layout = m_store.WorkingLayout;
    const bool stepped = layout.LineDetail == 0 || task.WorkRate == 0.0;
    auto drawSet = [&](bool early) {
        if (!m_chart.SpanDrawn(shapeSpan(task, style, from, to, early)))
            return;
        const DateSet d = early ? earlyDates(task) : lateDates(task);
        if (stepped) {
            const TaskShapeInput input{from, to, d.start, d.trailingStart, d.lineFinish, d.finish,
                                       task.PointDuration, task.WorkRate};
            BuildTaskShape(m_kit, style, input, task.CalendarNumber, m_chart);
        } else if (task.PointDuration == 0.0) {
            dashPhase = m_chart.DrawTaskLine(style.colour, style.penWidth, style.lineStyle, from, to, d.start,
                                             d.lineFinish, dashPhase);
        } else {
            // Corners are in perimeter order: the leading edge from start at `from` to line finish
            // at `to`, then the trailing edge back from finish to trailing start.
            ChartPoint box[4] = {
                {static_cast<float>(from), static_cast<float>(d.start)},
                {static_cast<float>(to), static_cast<float>(d.lineFinish)},
                {static_cast<float>(to), static_cast<float>(d.finish)},
                {static_cast<float>(from), static_cast<float>(d.trailingStart)},
            };
            m_chart.DrawFilledPolygon(style.colour, style.penWidth, style.hatchWidth, style.fillStyle, box, 4,
                                      layout.BoxBorder);
        }
    };
    if (layout.ShowEarlyDates == 1)
        drawSet(true);
    if (layout.ShowLateDates == 1)
        drawSet(false);
}

// position must lie in 0..n of the list given to draw, which sized the caches. The filter test and
// chainages are worked out once; with global chainages, each end is converted through the task's
// element.
bool TaskListDrawer::passes(int position)
{
    const auto i = static_cast<std::size_t>(position);
    if (m_settled[i])
        return m_passes[i] != 0;
    const model::planned& t = (*m_tasks)[position];
    m_settled[i] = 1;
    m_passes[i] = model::plannedPassesChartFilters(m_store, t) ? 1 : 0;
    if (m_global) {
        const model::element* owner = m_store.Elements.find(t.ElementRef);
        m_from[i] = model::globalChainage(owner, t.ChainageFrom);
        m_to[i] = model::globalChainage(owner, t.ChainageTo);
    } else {
        m_from[i] = t.ChainageFrom;
        m_to[i] = t.ChainageTo;
    }
    return m_passes[i] != 0;
}

// Reads at most the first ten predecessor slots, starting at index 1. References outside 1..n, or
// to tasks failing the filters, are skipped, and checking them may settle a later task early.
template <class At>
void TaskListDrawer::forLinks(const model::planned& t, At&& at)
{
    const int n = m_tasks->count();
    const int count = std::min(t.PredecessorCount, 10);
    for (int j = 1; j <= count; ++j) {
        const int p = t.PredecessorRefs[j];
        if (p < 1 || p > n || !passes(p))
            continue;
        const model::planned& pred = (*m_tasks)[p];
        // A relation the program never stores draws no link.
        const std::optional<model::LinkRelation> relation = model::linkRelation(t.PredecessorRelations[j]);
        if (!relation)
            continue;
        // A start-to-start link leaves the predecessor's `from` chainage at its start dates. The
        // finish forms leave its `to` chainage at the line finish or at the box finish.
        switch (*relation) {
        case model::LinkRelation::StartToStart:
            at(m_from[p], pred.Start, pred.LateStart);
            break;
        case model::LinkRelation::FinishToStart: // the end of the predecessor's leading edge
            at(m_to[p], pred.LineFinish, pred.LateLineFinish);
            break;
        case model::LinkRelation::BoxFinishToStart:
            at(m_to[p], pred.Finish, pred.LateFinish);
            break;
        }
    }
}

void TaskListDrawer::draw(const model::PlannedList& tasks, const TaskStyleRules& rules, double& dashPhase)
{
    const model::ChartParams& layout = m_store.WorkingLayout;
    const bool global = layout.GlobalChainages != 0;
    const int n = tasks.count();

    // Links look at their predecessors' filter result and chainages: these
    // are worked out once per task, when the task or a link first needs them
    // (predecessors mostly come first, so the records are read in one pass).
    m_tasks = &tasks;
    m_global = global;
    // Only the settled flags are cleared. The other caches keep stale values, which are read only
    // after passes has rewritten them for that position.
    m_settled.assign(static_cast<std::size_t>(n) + 1, 0);
    m_passes.resize(static_cast<std::size_t>(n) + 1);
    m_from.resize(static_cast<std::size_t>(n) + 1);
    m_to.resize(static_cast<std::size_t>(n) + 1);

    const bool early = layout.ShowEarlyDates == 1;
    const bool late = layout.ShowLateDates == 1;
    const bool links = layout.ShowLinks == 1;
    const int linkWidth = rules.constrainWidths ? constrainedWidth(layout, layout.LinkWidth) : layout.LinkWidth;
    const bool straight = layout.LinksStraight != 0;

    // Folds the rules that change a task's style into one key for BandRows. The baseline width
    // sits in the low bits and the width without code values is shifted up 32. The baseline colour
    // is shifted up 16, or bit 62 is set when there is none, and bit 63 is set when widths are
    // constrained.
    const std::uint64_t settings = static_cast<std::uint64_t>(static_cast<std::uint32_t>(rules.baselineWidth))
        ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(rules.widthWithoutCodeValues)) << 32
        ^ (rules.baselineColour ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(*rules.baselineColour)) << 16
                                : 1ULL << 62)
        ^ (rules.constrainWidths ? 1ULL << 63 : 0U);
    // For each position the callback reports the union of the task's early and late shape spans
    // and its link spans. A task that fails the filters reports none.
    BandRows rows(m_chart, &tasks, BandWork::Shapes, n, 1, settings, [&](int i, platform::MarkSpan* out) {
        prefetchAhead(tasks, i);
        platform::MarkSpan& span = *out;
        span = platform::MarkSpan::none();
        if (!passes(i))
            return;
        const model::planned& t = tasks[i];
        const TaskStyle style = taskStyle(m_store, t, rules);
        if (early)
            span.join(shapeSpan(t, style, m_from[i], m_to[i], true));
        if (late)
            span.join(shapeSpan(t, style, m_from[i], m_to[i], false));
        if (links)
            forLinks(t, [&](double source, double sourceEarly, double sourceLate) {
                if (early)
                    span.join(m_chart.LogicLinkSpan(linkWidth, source, m_from[i], sourceEarly, t.Start, m_arrowSize));
                if (late)
                    span.join(
                        m_chart.LogicLinkSpan(linkWidth, source, m_from[i], sourceLate, t.LateStart, m_arrowSize));
            });
    });

    // Tasks whose rows miss the band are skipped before the filter result is even looked up.
    for (int i = 1; i <= n; ++i) {
        if (!rows.reaches(i, tasks))
            continue;
        const model::planned& t = tasks[i];
        if (!passes(i))
            continue;
        drawShapes(t, taskStyle(m_store, t, rules), m_from[i], m_to[i], dashPhase);
        if (!links)
            continue;
        forLinks(t, [&](double source, double sourceEarly, double sourceLate) {
            if (early)
                m_chart.DrawLogicLink(linkWidth, layout.LinkColour, source, m_from[i], sourceEarly, t.Start,
                                      m_arrowSize, straight);
            if (late)
                m_chart.DrawLogicLink(linkWidth, layout.LinkColour, source, m_from[i], sourceLate, t.LateStart,
                                      m_arrowSize, straight);
        });
    }
}

} // namespace chart
