#pragma once

#include "chart/ChartBody.h"

#include <vector>

namespace model {
class ProjectStore;
struct DrawingCopies;
} // namespace model

namespace chart {

class LVChart;

// The steps of the chart body, shared by the screen chart and the printed
// page. `copies` are the drawing settings the steps read besides the working
// layout: the window's copies on the screen, copies made afresh from the
// layout for a page. Widths are reduced to the layout's maximum only where
// `constrainWidths` (the screen) asks for it.

// Calendar shading: position 1 the pass behind the tasks, 0 the one in front.
void DrawShading(const model::ProjectStore& store, const model::DrawingCopies& copies, LVChart& chart,
                 const ChartRange& range, int position);
void DrawGrids(const model::ProjectStore& store, const model::DrawingCopies& copies, LVChart& chart,
               bool constrainWidths);
void DrawActuals(const model::ProjectStore& store, LVChart& chart, bool constrainWidths);
// Chainage and date milestones; a page draws them with their own label size and width.
void DrawMilestones(const model::ProjectStore& store, LVChart& chart, bool forScreen);
void DrawDataDate(const model::ProjectStore& store, const model::DrawingCopies& copies, LVChart& chart);
void DrawFreeTexts(const model::ProjectStore& store, const model::DrawingCopies& copies, LVChart& chart);

// Which elements' labels one drawing writes, by element reference (index 0
// unused), worked out from the layout's element list alone: a count of -1,
// below 1, or at least the number of elements selects every element; else
// entries 1..count select theirs, and entries naming no element are skipped.
std::vector<char> elementSelection(const model::ProjectStore& store);

} // namespace chart
