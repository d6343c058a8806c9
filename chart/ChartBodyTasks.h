#pragma once

#include "chart/TaskShape.h"
#include "model/FontStyle.h"
#include "model/ProjectStore.h"
#include "platform/BandShare.h"
#include "support/Prefetch.h"

#include <optional>
#include <vector>

namespace chart {

class LVChart;

// Records are large and are read in runs far longer than the caches hold:
// asking for the record a few places ahead hides the memory's latency.
inline constexpr int RecordsAhead = 6;

template <class List>
void prefetchAhead(const List& list, int position)
{
    if (position + RecordsAhead <= list.count()) {
        const auto& record = list[position + RecordsAhead];
        support::prefetch(&record, sizeof record);
    }
}

// A width of the screen chart: reduced to the layout's maximum when the layout
// constrains line widths (its "unconstrained" byte is 0).
int constrainedWidth(const model::ChartParams& layout, int width);

// Arrow size of logic links by the project's choice 0..4; anything else 3.
int linkArrowSize(int arrowSizeChoice);

// The element a record names, or the one a new element would be when the
// reference lies outside the element list, so such a record draws with defaults.
const model::element& elementOrDefault(const model::ProjectStore& store, int elementRef);

// How the styles of one list of tasks are decided: planned tasks, or one baseline.
struct TaskStyleRules {
    int widthWithoutCodeValues = 1;               // line format on a code that has no values
    std::optional<model::Colour> baselineColour;  // "Default Baseline": colour and width of the baseline
    int baselineWidth = 0;
    bool constrainWidths = true;                  // screen chart: widths reduced to the maximum
};

// Colour, widths and styles of a planned or baseline task: its element's, or
// its activity-code value's by the line format, then the baseline's default,
// then the critical path, then the width constraint.
TaskStyle taskStyle(const model::ProjectStore& store, const model::planned& task, const TaskStyleRules& rules);

// Draws one list of tasks (the planned tasks or one baseline) in list order,
// each task's shapes and then its logic links to predecessors of the same list,
// in the forms the working layout asks for. The dash phase of straight lines
// runs on from task to task.
class TaskListDrawer {
public:
    TaskListDrawer(const model::ProjectStore& store, LVChart& chart, TaskShapeKit& kit, int arrowSize);

    void draw(const model::PlannedList& tasks, const TaskStyleRules& rules, double& dashPhase);

private:
    void drawShapes(const model::planned& task, const TaskStyle& style, double from, double to, double& dashPhase);
    // The rows and columns a task's early or late shapes can reach.
    platform::MarkSpan shapeSpan(const model::planned& task, const TaskStyle& style, double from, double to,
                                 bool early) const;
    // Runs at(source chainage, early source date, late source date) over the
    // task's links to predecessors that pass the chart's filters.
    template <class At>
    void forLinks(const model::planned& task, At&& at);
    // Whether the task at a position of the list being drawn passes the
    // chart's filters; settles its filter result and chainages first.
    bool passes(int position);

    const model::ProjectStore& m_store;
    LVChart& m_chart;
    TaskShapeKit& m_kit;
    int m_arrowSize;
    const model::PlannedList* m_tasks = nullptr;   // the list being drawn
    bool m_global = false;
    std::vector<char> m_settled;     // by position: the three below are worked out
    std::vector<char> m_passes;      // by position: passes the chart's filters
    std::vector<double> m_from;      // by position: chainage from as drawn
    std::vector<double> m_to;
};

} // namespace chart
