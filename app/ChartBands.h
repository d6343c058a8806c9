#pragma once

#include <QPoint>
#include <QSize>

class QImage;

namespace chart {
struct ChartBodyView;
}
namespace model {
class ProjectStore;
}

// The part of a chart an image holds: the whole chart is `chart` pixels
// large, and the image's top left pixel is the chart's pixel `origin`.
struct ChartPart {
    QSize chart;
    QPoint origin;
};

// Draws the chart body of the project into an RGB32 or premultiplied ARGB32
// image through ImageCanvas, by up to `threads` threads (0: as many as the
// machine has cores, at most four), each drawing into its own band of rows.
// What the drawing writes into the project is written once, first. Without
// a part the image holds the whole chart.
void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image, int threads = 0);
void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image,
                      const ChartPart& part, int threads = 0);
