#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace chart {
struct ChartBodyView;
struct ChartRange;
}
namespace model {
class ProjectStore;
}
namespace platform {
class BandShare;
}

// Which way a drawing is cut into bands: into bands of rows, or of columns.
enum class BandCut { Rows, Columns };

// Where the bands of a drawing end, as shares of the length cut, rising:
// of one band more than ends, band k ends at ends[k], the last at the whole
// length; any other number of bands ends at the shares between. Empty:
// bands of equal length.
using BandEnds = std::vector<double>;

// The part of a chart an image holds: the whole chart is `chart` pixels
// large, and the image's top left pixel is the chart's pixel `origin`.
struct ChartPart {
    QSize chart;
    QPoint origin;
};

// An RGB32 image, not yet filled, for a chart to be drawn into: its pixels
// lie on large pages where the system has them. Labels and lines write all
// over the image, and on small pages nearly every glyph's rows cost a walk
// of the page tables.
QImage imageForChart(QSize size);

// Draws the chart body of the project into an RGB32 or premultiplied ARGB32
// image through ImageCanvas, by up to `threads` threads (0: as many as the
// machine has cores, at most four), each drawing into its own band, cut as
// chartBandCut finds best or as `cut` says, and ended where chartBandEnds
// finds. What the drawing writes into the project is written once, first.
// Without a part the image holds the whole chart.
void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image, int threads = 0,
                      std::optional<BandCut> cut = std::nullopt);
void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image,
                      const ChartPart& part, int threads = 0, std::optional<BandCut> cut = std::nullopt);

// Runs `draw` once for each band of rows (or columns) of `area` in an RGB32 or
// premultiplied ARGB32 image, up to `threads` bands at once (0: as many as
// the machine has cores, at most four), each with an untransformed painter
// of its own clipped to its band, so bands drawn at once never write the
// same pixel; the bands end where `ends` says. Whatever `draw` reads is read
// by several threads at once. With more than one band the bands share what
// they would each work out alike: `draw` hands the share to its canvas.
void drawInBands(QImage& image, const QRect& area, int threads,
                 const std::function<void(QPainter&, platform::BandShare*)>& draw, BandCut cut = BandCut::Rows,
                 const BandEnds& ends = {});

// How the chart's part in an image of the given size is best cut into
// bands: into rows, unless its tasks and actuals crowd a few rows (a
// schedule running for decades squeezes the baselines and actuals into the
// top rows) and spread across the columns.
BandCut chartBandCut(const model::ProjectStore& store, const chart::ChartRange& range, const ChartPart& part,
                     QSize image, int bands);

// Where `bands` bands cut as `cut` across the chart's part in an image of
// the given size best end: narrower where the tasks and actuals crowd, so
// that each band takes about as long. Empty for one band.
BandEnds chartBandEnds(const model::ProjectStore& store, const chart::ChartRange& range, const ChartPart& part,
                       QSize image, int bands, BandCut cut);
