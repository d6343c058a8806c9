#pragma once

#include "model/FontStyle.h"

namespace model {
class ProjectStore;
}
namespace platform {
class Canvas;
}

namespace schematic {

// The window's own view of the schematic; nothing of it reaches the project.
struct PreviewSettings {
    double viewMinChainage = 0.0;   // at the preview's left edge
    double viewMaxChainage = 0.0;   // at its right edge
    double viewVerticalShift = 0.0; // added to every stored offset
    bool useTableWidths = true;     // false: previewLineWidth for every line and border
    int previewLineWidth = 1;       // pixels; 0 also uses the tables' widths
};

// The horizontal scale in pixels per chainage unit: the width over the view,
// or 1 when the view's end is not above its start.
double previewScale(const PreviewSettings& view, int width);
// The chainage drawn at x = 0: the view's start cut toward zero to a whole number.
int previewOrigin(const PreviewSettings& view);

// Paints the whole schematic into the rectangle (0, top) .. (width, top +
// height) of the canvas: the background, then lines and shapes in the working
// layout's draw order, then the texts, all clipped to the rectangle, through
// the chart's schematic operations as the printed band draws them.
void paintPreview(platform::Canvas& canvas, int top, int width, int height, const PreviewSettings& view,
                  model::Colour background, const model::ProjectStore& project);

} // namespace schematic
