/*
 * Paints the schematic preview. It fills the band with the background colour, then draws the
 * project's schematic lines, shapes and texts through a chart set to the preview's chainage
 * window.
 */
#include "schematic/SchematicPreview.h"

#include <algorithm>
#include <cmath>

#include "chart/LVChart.h"
#include "model/ProjectStore.h"
#include "platform/Canvas.h"

namespace schematic {

namespace {

// Wider pens only cost time: nothing wider is useful in a preview.
constexpr int kWidestPreviewPen = 100;

} // namespace

// Gives pixels per chainage unit: a width of 500 over a view of 100..350 gives 2.0. A zero,
// negative, NaN or infinite span gives 1.0.
double previewScale(const PreviewSettings& view, int width)
{
    const double span = view.viewMaxChainage - view.viewMinChainage;
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    return width / span;
}

int previewOrigin(const PreviewSettings& view)
{
    // Views typed far beyond any route saturate instead of overflowing.
    const double start = std::clamp(view.viewMinChainage, -2.0e9, 2.0e9);
    // Truncates toward zero, so -12.7 becomes -12, and a NaN start, which passes through clamp
    // unchanged, becomes 0.
    return std::isfinite(start) ? static_cast<int>(std::trunc(start)) : 0;
}

void paintPreview(platform::Canvas& canvas, int top, int width, int height, const PreviewSettings& view,
                  model::Colour background, const model::ProjectStore& project)
{
    canvas.setBrushColour(background);
    canvas.fillRect({0, top, width, top + height});

    chart::LVChart chart(&canvas, 0, 0, width, height);
    chart.SetSchematicView(0, top, width, 0, height, previewScale(view, width), 0, previewOrigin(view));
    chart.SetSchematicScale(1.0);
    // Passes 0 when the tables' own widths are chosen, and otherwise passes the typed width held
    // to 0..100.
    const int widthOverride =
        view.useTableWidths ? 0 : std::clamp(view.previewLineWidth, 0, kWidestPreviewPen);
    const double shift = std::isfinite(view.viewVerticalShift) ? view.viewVerticalShift : 0.0;

    auto lines = [&] {
        if (!project.SchemLines.empty())
            chart.DrawSchematicLines(project.SchemLines.records(), shift, widthOverride);
    };
    auto shapes = [&] {
        if (!project.SchemShapes.empty())
            chart.DrawSchematicShapes(project.SchemShapes.records(), shift, widthOverride);
    };
    // The working layout decides whether shapes or lines are drawn first, and texts are always
    // drawn last, over both.
    if (model::schematicShapesFirst(project.WorkingLayout)) {
        shapes();
        lines();
    } else {
        lines();
        shapes();
    }
    if (!project.SchemTexts.empty())
        chart.DrawSchematicTexts(project.SchemTexts.records(), shift);
    canvas.clearClip();
}

} // namespace schematic
