#include "chart/ChartLabels.h"

#include "chart/BandRows.h"
#include "chart/ChartBodyTasks.h"
#include "chart/LVChart.h"
#include "model/FilterTests.h"
#include "model/GlobalChainage.h"
#include "model/ProjectStore.h"
#include "support/Parallel.h"
#include "support/Prefetch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace chart {

PointFont pointFontOf(const model::FontSetting& setting)
{
    PointFont font;
    font.name = setting.name;
    font.size = setting.size;
    font.colour = setting.colour;
    font.style = setting.style;
    return font;
}

int mirroredPlacement(int placement, bool chainageLeftToRight)
{
    if (chainageLeftToRight)
        return placement;
    return placement == 0 ? 2 : 0;
}

int elementPlacement(int placement, bool localChainages, int elementDirection)
{
    if (!localChainages || elementDirection != 0)
        return placement;
    if (placement == 0)
        return 2;
    if (placement == 2)
        return 0;
    return placement;
}

LabelLine plannedLabelLine(const model::ProjectStore& store, const model::planned& task, double from, double to)
{
    const model::ChartParams& layout = store.WorkingLayout;
    LabelLine line;
    line.mode = from == to ? 3 : 2;
    if (layout.PlannedLabelsAlongLine != 1)
        return line;
    line.mode = from == to ? 3 : 1;
    if (task.WorkDuration == 0.0)
        line.mode = 2;
    if (layout.LineDetail == 0) {
        line.slope = task.WorkRate;
    } else {
        const double span = task.LineFinish - task.Start;
        line.slope = span > 0.0 ? std::fabs(to - from) / span : 0.0;
    }
    if (to < from)
        line.slope = -line.slope;
    return line;
}

namespace {

// An infinite or undefined slope turns the text no more than a slope of 0.
double finiteSlope(double slope) { return std::isfinite(slope) ? slope : 0.0; }

// How a list's labels are written: at the screen's letter height, or on a
// page at their font's size.
struct LabelWriter {
    LVChart& chart;
    bool forScreen;
    PointFont font;
    int height;

    void write(const QString& text, double chainage, double date, int placement, double slope, int mode,
               const platform::MarkSpan* rows = nullptr) const
    {
        if (forScreen)
            chart.DrawLabelAlongLineAtHeight(text, chainage, date, placement, font, height, finiteSlope(slope), mode,
                                             rows);
        else
            chart.DrawLabelAlongLine(text, chainage, date, placement, font, finiteSlope(slope), mode, rows);
    }
    // The rows the label is written on with this text.
    platform::MarkSpan textSpan(const QString& text, double chainage, double date, int placement, double slope,
                                int mode) const
    {
        return forScreen ? chart.LabelAlongLineAtHeightTextSpan(text, chainage, date, placement, font, height,
                                                                finiteSlope(slope), mode)
                         : chart.LabelAlongLineTextSpan(text, chainage, date, placement, font, finiteSlope(slope),
                                                        mode);
    }
    // The rows the label may reach, before its text is built.
    platform::MarkSpan rows(double chainage, double date, int placement, double slope, int mode) const
    {
        return forScreen
            ? chart.LabelAlongLineAtHeightSpan(chainage, date, placement, height, finiteSlope(slope), mode)
            : chart.LabelAlongLineSpan(chainage, date, placement, font, finiteSlope(slope), mode);
    }
    bool reaches(double chainage, double date, int placement, double slope, int mode) const
    {
        return chart.SpanDrawn(rows(chainage, date, placement, slope, mode));
    }
    // What the rows of its labels depend on besides the chart.
    std::uint64_t settings() const
    {
        return (forScreen ? 1U : 0U) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(height)) << 1
            | static_cast<std::uint64_t>(static_cast<std::uint32_t>(font.size)) << 33;
    }
};

struct TaskChainages {
    double from;
    double to;
};

TaskChainages chainagesOf(const model::ProjectStore& store, const model::planned& t)
{
    if (store.WorkingLayout.GlobalChainages == 0)
        return {t.ChainageFrom, t.ChainageTo};
    const model::element* owner = store.Elements.find(t.ElementRef);
    return {model::globalChainage(owner, t.ChainageFrom), model::globalChainage(owner, t.ChainageTo)};
}

// Where and how one task's labels stand; shared by planned and baseline tasks.
struct TaskLabels {
    QString startText;
    QString endText;
    int startPlacement = 0;
    int endPlacement = 0;
    double startChainageOffset = 0.0;
    double startTimeOffset = 0.0;
    double endChainageOffset = 0.0;
    double endTimeOffset = 0.0;
    bool startShown = false;
    bool endShown = false;
    bool startLabel = true;   // whether a start label is written at all
    bool startReaches = true; // whether a start or end label may reach the drawn rows
    bool endReaches = true;
};

bool endLabelWanted(const model::ProjectStore& store, const TaskLabels& labels)
{
    return store.WorkingLayout.PlannedEndLabelContent > 0 && labels.endShown;
}

// Planned label contents run from 0 "None" to 15 "Free + Total Float".
constexpr int LastPlannedContent = 15;

// The texts of the labels that will be written, built into the buffers the
// labels keep from task to task; the others are left empty. Strict contents
// give no text for a code outside the table.
void setTexts(TaskLabels& labels, const model::ProjectStore& store, const model::planned& t,
              const LabelFormats& formats, bool strictContents = false)
{
    const model::ChartParams& layout = store.WorkingLayout;
    labels.startText.resize(0);
    labels.endText.resize(0);
    auto known = [strictContents](int content) {
        return !strictContents || (content >= 0 && content <= LastPlannedContent);
    };
    if (labels.startLabel && labels.startShown && labels.startReaches && known(layout.PlannedStartLabelContent))
        appendPlannedLabelText(labels.startText, store, t, layout.PlannedStartLabelContent, LabelEnd::Start, formats);
    if (endLabelWanted(store, labels) && labels.endReaches && known(layout.PlannedEndLabelContent))
        appendPlannedLabelText(labels.endText, store, t, layout.PlannedEndLabelContent, LabelEnd::End, formats);
}

// Of a planned task whose baseline tasks are labelled only its label
// settings are read: the rest of the record would only crowd the caches.
void prefetchLabelSettings(const model::planned& t)
{
    for (const void* field : {static_cast<const void*>(&t.StartLabelShown), static_cast<const void*>(&t.LateStart),
                              static_cast<const void*>(&t.EndLabelAlignment),
                              static_cast<const void*>(&t.EndLabelTimeOffset)})
        support::prefetch(field);
}

bool selected(const std::vector<char>& selection, int elementRef)
{
    return elementRef >= 1 && static_cast<std::size_t>(elementRef) < selection.size()
        && selection[static_cast<std::size_t>(elementRef)] != 0;
}

// Runs `at` over where a task's labels stand, in the order start early, end
// early, start late, end late: (slot 0 to 3 in that order, start?, chainage,
// date, placement).
template <class At>
void forTaskLabels(const model::ProjectStore& store, const model::planned& t, const TaskLabels& labels,
                   const TaskChainages& c, At&& at)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const bool endWanted = endLabelWanted(store, labels);
    const bool startWanted = labels.startLabel && labels.startShown;
    const double startChainage = c.from + labels.startChainageOffset;
    const double endChainage = c.to + labels.endChainageOffset;
    auto both = [&](int slot, double start, double lineFinish) {
        if (startWanted)
            at(slot, true, startChainage, start + labels.startTimeOffset, labels.startPlacement);
        if (endWanted)
            at(slot + 1, false, endChainage, lineFinish + labels.endTimeOffset, labels.endPlacement);
    };
    if (layout.ShowEarlyDates == 1)
        both(0, t.Start, t.LineFinish);
    if (layout.ShowLateDates == 1)
        both(2, t.LateStart, t.LateLineFinish);
}

// The labels of a task at slots 0 to 3, as forTaskLabels runs over them.
constexpr int TaskLabelSlots = 4;

// Settles which of a task's texts may be seen, so that the texts of labels
// a band leaves out are never built: by their rows when the bands worked
// them out, else by their places.
void settleReach(const model::ProjectStore& store, const model::planned& t, TaskLabels& labels,
                 const TaskChainages& c, const LabelLine& line, const LabelWriter& writer,
                 const platform::MarkSpan* rows)
{
    labels.startReaches = labels.endReaches = false;
    forTaskLabels(store, t, labels, c, [&](int slot, bool start, double chainage, double date, int placement) {
        bool& flag = start ? labels.startReaches : labels.endReaches;
        flag = flag
            || (rows ? writer.chart.SpanDrawn(rows[slot])
                     : writer.reaches(chainage, date, placement, line.slope, line.mode));
    });
}

// The rows of each of a task's labels, by slot, with their texts built.
void taskLabelRows(const model::ProjectStore& store, const model::planned& t, TaskLabels& labels,
                   const LabelFormats& formats, bool strictContents, const LabelWriter& writer,
                   platform::MarkSpan* rows)
{
    std::fill(rows, rows + TaskLabelSlots, platform::MarkSpan::none());
    labels.startReaches = labels.endReaches = true;
    setTexts(labels, store, t, formats, strictContents);
    const TaskChainages c = chainagesOf(store, t);
    const LabelLine line = plannedLabelLine(store, t, c.from, c.to);
    forTaskLabels(store, t, labels, c, [&](int slot, bool start, double chainage, double date, int placement) {
        rows[slot] = writer.textSpan(start ? labels.startText : labels.endText, chainage, date, placement,
                                     line.slope, line.mode);
    });
}

void writeTaskLabels(const model::ProjectStore& store, const model::planned& t, const TaskLabels& labels,
                     const TaskChainages& c, const LabelLine& line, const LabelWriter& writer,
                     const platform::MarkSpan* rows)
{
    forTaskLabels(store, t, labels, c, [&](int slot, bool start, double chainage, double date, int placement) {
        if (start ? labels.startReaches : labels.endReaches)
            writer.write(start ? labels.startText : labels.endText, chainage, date, placement, line.slope,
                         line.mode, rows ? &rows[slot] : nullptr);
    });
}

} // namespace

void DrawPlannedLabels(const model::ProjectStore& store, LVChart& chart, bool plannedShown,
                       const LabelFormats& formats, const LabelTarget& target)
{
    const model::ChartParams& layout = store.WorkingLayout;
    if (store.PlannedCount() < 1 || !plannedShown || layout.AllowPlannedLabels != 1)
        return;
    const LabelWriter writer{chart, target.forScreen, pointFontOf(store.DrawingSettings.PlannedLabelFont),
                             screenLetterHeight(store.Project.ScreenFontSize)};
    const bool leftToRight = layout.ChainageLeftToRight == 1;
    const bool local = layout.GlobalChainages == 0;

    // Where a task's labels stand; false when it has none.
    auto labelled = [&](const model::planned& t, TaskLabels& labels) {
        const model::element& owner = elementOrDefault(store, t.ElementRef);
        const bool shown =
            target.selection ? selected(*target.selection, t.ElementRef) : owner.PlannedLabelsShown == 1;
        if (!shown || !model::plannedPassesChartFilters(store, t))
            return false;
        labels.startPlacement =
            elementPlacement(mirroredPlacement(t.StartLabelAlignment, leftToRight), local, owner.Direction);
        labels.endPlacement =
            elementPlacement(mirroredPlacement(t.EndLabelAlignment, leftToRight), local, owner.Direction);
        labels.startChainageOffset = t.StartLabelChainageOffset;
        labels.startTimeOffset = t.StartLabelTimeOffset;
        labels.endChainageOffset = t.EndLabelChainageOffset;
        labels.endTimeOffset = t.EndLabelTimeOffset;
        labels.startShown = t.StartLabelShown == 1;
        labels.endShown = t.EndLabelShown == 1;
        return true;
    };
    TaskLabels own;   // the labels whose rows are worked out
    BandRows rows(chart, &store.Planned, BandWork::Labels, store.PlannedCount(), TaskLabelSlots,
                  writer.settings() ^ (target.selection ? 1ULL << 63 : 0U), [&](int i, platform::MarkSpan* spans) {
                      prefetchAhead(store.Planned, i);
                      const model::planned& t = store.Planned[i];
                      if (labelled(t, own))
                          taskLabelRows(store, t, own, formats, target.strictContents, writer, spans);
                      else
                          std::fill(spans, spans + TaskLabelSlots, platform::MarkSpan::none());
                  });

    TaskLabels labels;
    for (int i = 1; i <= store.PlannedCount(); ++i) {
        if (!rows.reaches(i, store.Planned))
            continue;
        const model::planned& t = store.Planned[i];
        if (!labelled(t, labels))
            continue;
        const TaskChainages c = chainagesOf(store, t);
        const LabelLine line = plannedLabelLine(store, t, c.from, c.to);
        settleReach(store, t, labels, c, line, writer, rows.spans());
        setTexts(labels, store, t, formats, target.strictContents);
        writeTaskLabels(store, t, labels, c, line, writer, rows.spans());
    }
}

void DrawActualLabels(const model::ProjectStore& store, LVChart& chart, bool actualShown, const LabelFormats& formats,
                      const LabelTarget& target)
{
    const model::ChartParams& layout = store.WorkingLayout;
    if (store.ActualCount() < 1 || !actualShown || layout.AllowActualLabels != 1)
        return;
    const LabelWriter writer{chart, target.forScreen, pointFontOf(store.DrawingSettings.ActualLabelFont),
                             screenLetterHeight(store.Project.ScreenFontSize)};
    const bool leftToRight = layout.ChainageLeftToRight == 1;
    const bool global = layout.GlobalChainages != 0;

    // Where an actual's label stands; none when it has no label.
    struct Place {
        double anchor = 0.0;
        double date = 0.0;
        int placement = 0;
        double slope = 0.0;
        int mode = 0;
    };
    auto placeOf = [&](const model::actual& a) -> std::optional<Place> {
        if (a.LabelShown != 1)
            return std::nullopt;
        const model::element* found = store.Elements.find(a.ElementRef);
        const model::element& owner = elementOrDefault(store, a.ElementRef);
        const bool labelled =
            target.selection ? selected(*target.selection, a.ElementRef) : owner.ActualLabelsShown == 1;
        if (!labelled || !model::actualPassesChartFilters(store, a))
            return std::nullopt;
        const int placement = elementPlacement(mirroredPlacement(a.LabelAlignment, leftToRight), !global,
                                               owner.Direction);
        auto chainage = [&](double local) { return global ? model::globalChainage(found, local) : local; };
        const double c1 = chainage(a.ChainageFrom), c2 = chainage(a.ChainageTo);
        const double cA = chainage(a.ChainageFrom2), cB = chainage(a.ChainageTo2);

        const int mode = c1 == c2 ? 3 : 1;
        double anchor = c1 + a.LabelChainageOffset;
        double slope = 0.0;
        if (layout.ActualLabelsAlongLine == 1) {
            if (a.Type == 0) {
                slope = c2 >= c1 ? a.AverageRate : -a.AverageRate;
            } else if (a.Type == 1) {
                // Along the edge of the box that advances; a box without a
                // positive duration has no gradient and its label lies flat.
                const double duration = a.Duration > 0.0 ? a.Duration : 0.0;
                if (cB > cA) {
                    slope = duration > 0.0 ? (cB - cA) / duration : 0.0;
                    anchor = cA;
                } else if (c1 > c2) {
                    slope = duration > 0.0 ? (c2 - c1) / duration : 0.0;
                    anchor = c1;
                }
            }
        }
        return Place{anchor, a.DateFrom + a.LabelTimeOffset, placement, slope, mode};
    };
    auto textOf = [&](const model::actual& a, QString& text) {
        text.resize(0);
        if (layout.ActualLabelContent > 0)
            appendActualLabelText(text, store, a, a.LabelContent, formats);
    };
    QString ownText;   // the text whose rows are worked out
    BandRows rows(chart, &store.Actuals, BandWork::Labels, store.ActualCount(), 1,
                  writer.settings() ^ (target.selection ? 1ULL << 63 : 0U), [&](int i, platform::MarkSpan* spans) {
                      prefetchAhead(store.Actuals, i);
                      const model::actual& a = store.Actuals[i];
                      *spans = platform::MarkSpan::none();
                      if (const std::optional<Place> at = placeOf(a)) {
                          textOf(a, ownText);
                          *spans = writer.textSpan(ownText, at->anchor, at->date, at->placement, at->slope, at->mode);
                      }
                  });

    QString text;   // kept from actual to actual
    for (int i = 1; i <= store.ActualCount(); ++i) {
        if (!rows.reaches(i, store.Actuals))
            continue;
        const model::actual& a = store.Actuals[i];
        const std::optional<Place> at = placeOf(a);
        // The text is built only for a label that may reach the drawn rows.
        if (!at || (!rows.spans() && !writer.reaches(at->anchor, at->date, at->placement, at->slope, at->mode)))
            continue;
        textOf(a, text);
        writer.write(text, at->anchor, at->date, at->placement, at->slope, at->mode, rows.spans());
    }
}

namespace {

bool baselineLabelsDrawn(const model::ProjectStore& store, int k)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const std::uint8_t shown[] = {layout.Baseline1Shown, layout.Baseline2Shown, layout.Baseline3Shown};
    const std::uint8_t labelled[] = {layout.Baseline1LabelsShown, layout.Baseline2LabelsShown,
                                     layout.Baseline3LabelsShown};
    return store.BaselineTasks[k].count() >= 1 && shown[k - 1] == 1 && labelled[k - 1] == 1;
}

bool baselineTaskLabelled(const model::ProjectStore& store, const model::element& owner, const model::planned& t)
{
    return owner.PlannedLabelsShown == 1 && model::plannedPassesChartFilters(store, t);
}

// Planned tasks by unique id. The planned task of an id is the last one
// holding it: with ids repeated (as a damaged or converted file may have
// them), each later task's settings and flags are the ones that stand. Ids
// mostly run from 1 with few gaps, so a table by id serves; ids spread wider
// go into a map. Built when first asked.
class PlannedById {
public:
    explicit PlannedById(const model::ProjectStore& store) : m_store(store) {}

    // Builds the index now, so that several threads may look up at once.
    void prepare()
    {
        if (!m_indexed)
            index();
    }

    const model::planned* find(int id)
    {
        if (!m_indexed)
            index();
        int position = 0;
        if (!m_table.empty()) {
            const long long k = id - m_low;
            if (k >= 0 && k < static_cast<long long>(m_table.size()))
                position = m_table[static_cast<std::size_t>(k)];
        } else if (const auto found = m_map.find(id); found != m_map.end()) {
            position = found->second;
        }
        return position > 0 ? &m_store.Planned[position] : nullptr;
    }

private:
    void index()
    {
        m_indexed = true;
        const model::PlannedList& planned = m_store.Planned;
        const int n = planned.count();
        if (n < 1)
            return;
        long long low = planned[1].UniqueId;
        long long high = low;
        for (int p = 2; p <= n; ++p) {
            low = std::min<long long>(low, planned[p].UniqueId);
            high = std::max<long long>(high, planned[p].UniqueId);
        }
        if (high - low < 4LL * n + 1024) {
            m_low = low;
            m_table.assign(static_cast<std::size_t>(high - low + 1), 0);
            for (int p = 1; p <= n; ++p)
                m_table[static_cast<std::size_t>(planned[p].UniqueId - low)] = p;
        } else {
            m_map.reserve(static_cast<std::size_t>(n));
            for (int p = 1; p <= n; ++p)
                m_map[planned[p].UniqueId] = p;
        }
    }

    const model::ProjectStore& m_store;
    bool m_indexed = false;
    long long m_low = 0;
    std::vector<int> m_table;   // positions by id - m_low; 0 where no task holds the id
    std::unordered_map<int, int> m_map;
};

} // namespace

void KeepBaselineLabelFlags(model::ProjectStore& writable)
{
    const model::ProjectStore& store = writable;   // a non-const look-up marks the lists changed
    PlannedById planned(store);
    planned.prepare();
    // A baseline task whose flags differ from its planned task's, and whose
    // label is drawn: the planned task's flags go to it.
    struct Kept {
        int baseline;
        int index;
        const model::planned* from;
    };
    // A task whose flags are its planned task's already is done: only a
    // difference asks whether its label is drawn at all.
    auto find = [&](int k, int first, int last, std::vector<Kept>& out) {
        const model::PlannedList& tasks = store.BaselineTasks[k];
        for (int i = first; i <= last; ++i) {
            const model::planned& t = tasks[i];
            const model::planned* current = planned.find(t.UniqueId);
            if (!current
                || (t.StartLabelShown == current->StartLabelShown && t.EndLabelShown == current->EndLabelShown))
                continue;
            if (baselineTaskLabelled(store, elementOrDefault(store, t.ElementRef), t))
                out.push_back({k, i, current});
        }
    };
    // The drawn baselines' tasks one after another, cut into parts that
    // threads go through side by side when there are many. The threads only
    // read; the flags are written here, after them.
    int drawn[model::BaselineCount + 1] = {};
    long long tasks = 0;
    for (int k = 1; k <= model::BaselineCount; ++k) {
        if (baselineLabelsDrawn(store, k))
            drawn[k] = store.BaselineTaskCount(k);
        tasks += drawn[k];
    }
    const int parts = tasks >= 30'000 ? support::partThreads() : 1;
    std::vector<std::vector<Kept>> kept(static_cast<std::size_t>(parts));
    support::runInParts(parts, [&](int part) {
        const long long from = support::partBound(tasks, part, parts);   // [from, to)
        const long long to = support::partBound(tasks, part + 1, parts);
        long long before = 0;
        for (int k = 1; k <= model::BaselineCount; ++k) {
            const long long first = std::max(from, before), last = std::min(to, before + drawn[k]) - 1;
            if (first <= last)
                find(k, static_cast<int>(first - before) + 1, static_cast<int>(last - before) + 1,
                     kept[static_cast<std::size_t>(part)]);
            before += drawn[k];
        }
    });
    for (const std::vector<Kept>& part : kept)
        for (const Kept& c : part) {
            model::planned& copy = writable.BaselineTasks[c.baseline][c.index];
            copy.StartLabelShown = c.from->StartLabelShown;
            copy.EndLabelShown = c.from->EndLabelShown;
        }
}

void DrawBaselineLabels(const model::ProjectStore& store, LVChart chart, bool forScreen, const LabelFormats& formats)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const LabelWriter writer{chart, forScreen, pointFontOf(store.DrawingSettings.PlannedLabelFont),
                             screenLetterHeight(store.Project.ScreenFontSize)};
    const bool leftToRight = layout.ChainageLeftToRight == 1;
    const bool local = layout.GlobalChainages == 0;

    PlannedById planned(store);
    // Where a baseline task's labels stand, by the label settings of the
    // current planned task of the same id; false when it has none.
    auto labelled = [&](const model::planned& t, TaskLabels& labels) {
        const model::element& owner = elementOrDefault(store, t.ElementRef);
        if (!baselineTaskLabelled(store, owner, t))
            return false;
        const model::planned* current = planned.find(t.UniqueId);
        const model::planned* settings = current ? current : &t;
        const bool ownElement = store.Elements.find(t.ElementRef) != nullptr;
        const int direction = ownElement ? owner.Direction : 1;
        labels.startPlacement =
            elementPlacement(mirroredPlacement(settings->StartLabelAlignment, leftToRight), local, direction);
        labels.endPlacement =
            elementPlacement(mirroredPlacement(settings->EndLabelAlignment, leftToRight), local, direction);
        labels.startChainageOffset = settings->StartLabelChainageOffset;
        labels.startTimeOffset = settings->StartLabelTimeOffset;
        labels.endChainageOffset = settings->EndLabelChainageOffset;
        labels.endTimeOffset = settings->EndLabelTimeOffset;
        labels.startShown = settings->StartLabelShown == 1;
        labels.endShown = settings->EndLabelShown == 1;
        // Content 0 writes no baseline label at all.
        labels.startLabel = layout.PlannedStartLabelContent != 0;
        return true;
    };
    auto readAhead = [&](const model::PlannedList& tasks, int i) {
        prefetchAhead(tasks, i);
        // The planned task of the same id a little less far ahead, whose
        // baseline task has been asked for already.
        if (i + RecordsAhead / 2 <= tasks.count())
            if (const model::planned* ahead = planned.find(tasks[i + RecordsAhead / 2].UniqueId))
                prefetchLabelSettings(*ahead);
    };

    TaskLabels labels;
    for (int k = 1; k <= model::BaselineCount; ++k) {
        const model::PlannedList& tasks = store.BaselineTasks[k];
        if (!baselineLabelsDrawn(store, k))
            continue;
        TaskLabels own;   // the labels whose rows are worked out
        BandRows rows(chart, &tasks, BandWork::Labels, tasks.count(), TaskLabelSlots, writer.settings(),
                      [&](int i, platform::MarkSpan* spans) {
                          readAhead(tasks, i);
                          const model::planned& t = tasks[i];
                          if (labelled(t, own))
                              taskLabelRows(store, t, own, formats, false, writer, spans);
                          else
                              std::fill(spans, spans + TaskLabelSlots, platform::MarkSpan::none());
                      });
        for (int i = 1; i <= tasks.count(); ++i) {
            if (!rows.reaches(i))
                continue;
            if (!rows.spans())   // every task walked
                readAhead(tasks, i);
            const model::planned& t = tasks[i];
            if (!labelled(t, labels))
                continue;
            const TaskChainages c = chainagesOf(store, t);
            const LabelLine line = plannedLabelLine(store, t, c.from, c.to);
            settleReach(store, t, labels, c, line, writer, rows.spans());
            setTexts(labels, store, t, formats);
            writeTaskLabels(store, t, labels, c, line, writer, rows.spans());
        }
    }
}

} // namespace chart
