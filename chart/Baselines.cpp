/*
 * Draws each shown baseline through one task-list drawer shared by every baseline, with rules
 * built afresh for each: widths are constrained only for the screen, and a baseline of format 0
 * takes its own colour and width.
 */
#include "chart/Baselines.h"

#include "chart/ChartBodyTasks.h"
#include "chart/LVChart.h"

namespace chart {

void DrawBaselines(const model::ProjectStore& store, LVChart chart, bool forScreen, int arrowSize,
                   TaskShapeKit& kit)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const std::uint8_t shown[] = {layout.Baseline1Shown, layout.Baseline2Shown, layout.Baseline3Shown};
    const std::int32_t format[] = {layout.Baseline1Format, layout.Baseline2Format, layout.Baseline3Format};

    TaskListDrawer drawer(store, chart, kit, arrowSize);
    for (int k = 1; k <= model::BaselineCount; ++k) {
        const model::PlannedList& tasks = store.BaselineTasks[k];
        // The arrays count from 0 and baselines from 1; a baseline with no tasks is skipped.
        if (shown[k - 1] != 1 || tasks.count() < 1)
            continue;
        TaskStyleRules rules;
        rules.widthWithoutCodeValues = 10;
        rules.constrainWidths = forScreen;
        if (format[k - 1] == 0) {
            rules.baselineColour = store.BaselineColours[k];
            rules.baselineWidth = store.BaselineWidths[k];
        }
        double dashPhase = 0.0;   // each baseline starts its dashes afresh
        drawer.draw(tasks, rules, dashPhase);
    }
}

} // namespace chart
