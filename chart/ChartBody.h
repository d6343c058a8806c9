#pragma once

#include "chart/ChartLabelTexts.h"

class QImage;

namespace model {
class ProjectStore;
struct ChartParams;
}
namespace platform {
class Canvas;
}

namespace chart {

// What the screen chart body reads of the main window besides the project.
struct ChartBodyView {
    bool plannedShown = true;                // View menu "Planned" checked
    bool actualShown = true;                 // View menu "Actual" checked
    bool drawingForScreen = true;            // passed on to the baseline labels
    const QImage* chartPicture = nullptr;    // the loaded chart background picture
    bool chartPictureLoaded = false;
};

// A chart range: chainages and dates (day numbers).
struct ChartRange {
    double chainageMin = 0.0;
    double chainageMax = 1.0;
    double dateMin = 0.0;
    double dateMax = 0.0;
    friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

// The range drawn: the working layout's stored range, or, in automatic mode,
// the range of every planned task and actual (global chainages when the layout
// draws them) widened by the project's start and end dates. Large lists are
// searched by up to `threads` threads.
ChartRange chartRangeOf(const model::ProjectStore& store, int threads = 1);

// Stores a computed range into the layout's range fields, each held to what
// its field takes (a chainage past the largest number, a date past the
// years), so that a file saved with it opens without a repair.
void storeComputedRange(model::ChartParams& layout, const ChartRange& range);

// Draws the body of the time-chainage chart of the open project on the canvas,
// in the rectangle (left, top, width, height) in device units: plot and
// picture, calendar shading, grids, baselines, planned tasks and links,
// actuals, milestones, data date, free texts and labels, later steps over
// earlier ones. In automatic mode it writes the range it draws into the
// working layout; it also sets the data-date line width copy, the element
// filter mode and the elements' page-label flags.
void DrawChart(model::ProjectStore& store, const ChartBodyView& view, platform::Canvas& canvas, int left, int top,
               int width, int height);

// DrawChart in two steps, for a chart drawn in parts at once: what a drawing
// writes into the project (the range, the data-date width copy, the element
// filter mode and page-label flags), done once; then the drawing itself, called from
// several threads at once on one project, a band each: it may only read (a non-const look-up writes).
ChartRange PrepareChartDrawing(model::ProjectStore& store);
void DrawChartBody(const model::ProjectStore& store, const ChartRange& range, const ChartBodyView& view,
                   platform::Canvas& canvas, int left, int top, int width, int height);

} // namespace chart
