#pragma once

namespace model {
class ProjectStore;
}

namespace chart {

class LVChart;
class TaskShapeKit;

// Draws the tasks of baselines 1, 2 and 3 whose "Show tasks" is set, each with
// its logic links, like planned tasks; a baseline with "Default Baseline"
// format takes its own colour and width. Line widths are constrained only on
// the screen (forScreen). arrowSize goes to every link (0: the link's default).
void DrawBaselines(const model::ProjectStore& store, LVChart chart, bool forScreen, int arrowSize,
                   TaskShapeKit& kit);

} // namespace chart
