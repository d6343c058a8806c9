#pragma once

#include "chart/ChartLabelTexts.h"
#include "chart/LVChart.h"

#include <vector>

namespace model {
class ProjectStore;
struct FontSetting;
} // namespace model

namespace chart {

// A font held with the drawing copies as the chart draws with it; label fonts
// are the screen's (96 pixels per inch).
PointFont pointFontOf(const model::FontSetting& setting);

// Placement code of a label after the chart's chainage direction: when
// chainage runs right to left, 0 becomes 2 and every other code 0.
int mirroredPlacement(int placement, bool chainageLeftToRight);
// Placement after the element's direction, for local chainages on an element
// working right to left (direction 0): 0 and 2 change places.
int elementPlacement(int placement, bool localChainages, int elementDirection);

// Mode and slope of a planned or baseline task's labels (mode 1 turned to the
// slope, 2 and 3 horizontal), by the layout's along-line choice and line detail.
struct LabelLine {
    int mode = 2;
    double slope = 0.0;
};
LabelLine plannedLabelLine(const model::ProjectStore& store, const model::planned& task, double from, double to);

// Where labels are written. The screen sizes letters by the project's screen
// font size and writes the labels of the elements whose own label flags are
// set; a page sizes them for the device, writes the labels of the elements
// its selection names (by element reference; others and references outside
// it write none) and writes no text for a content code outside its table.
struct LabelTarget {
    bool forScreen = true;
    const std::vector<char>* selection = nullptr;
    bool strictContents = false;
};

// Start and end labels of the planned tasks that pass the chart's filters, at
// the early and/or late dates. plannedShown is the View menu's "Planned" mark
// on the screen, the layout's choice on a page.
void DrawPlannedLabels(const model::ProjectStore& store, LVChart& chart, bool plannedShown,
                       const LabelFormats& formats, const LabelTarget& target = {});

// One label for each actual that passes the chart's filters and shows its
// label. actualShown is the View menu's "Actual" mark on the screen. A box's
// label along the line lies flat when its duration is not above 0.
void DrawActualLabels(const model::ProjectStore& store, LVChart& chart, bool actualShown, const LabelFormats& formats,
                      const LabelTarget& target = {});

// Labels of the tasks of the shown baselines whose labels are shown, with the
// label settings of the planned task of the same unique id. On the screen the
// letters are sized by the project's screen font size, on a page by the
// planned-label font's point size.
void DrawBaselineLabels(const model::ProjectStore& store, LVChart chart, bool forScreen, const LabelFormats& formats);

// Copies into each baseline task whose label the drawing writes the two shown
// flags of the planned task of the same unique id, kept there from then on.
// A drawing prepares with it before drawing the baseline labels.
void KeepBaselineLabelFlags(model::ProjectStore& store);

} // namespace chart
