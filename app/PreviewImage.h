#pragma once

#include "app/ChartBands.h"
#include "app/PrintedPage.h"

#include <QImage>

#include <functional>

namespace platform {
class Canvas;
}

// Draws the page on the canvas inside the placement (device units of the
// canvas). The preview runs it on several threads at once, each with a
// canvas of its own, so it only reads what it draws from.
using PageDrawing = std::function<void(platform::Canvas&, const PagePlacement&)>;

// Where the bands of a page drawn inside the placement on the canvas best
// end, for `bands` bands cut across `printable` (device units of the
// canvas): the page is laid out on the canvas, nothing drawn.
using PageBandEnds =
    std::function<BandEnds(platform::Canvas&, const PagePlacement&, const QRect& printable, int bands)>;

// A page's drawing and the way its bands are best cut, and where.
struct PreparedPage {
    PageDrawing draw;
    BandCut cut = BandCut::Rows;
    PageBandEnds ends = {};
};

// Paints the print preview into an RGB32 image of the geometry's size: the
// grey ground, the white paper, and the page drawn straight into the
// image's pixels at the preview's own pixels per centimetre, kept inside
// the printable area, in bands of rows (or columns, as `cut` says, ending
// where `ends` finds) on up to `threads` threads (0: as many as the machine
// has cores, at most four).
void paintPreview(QImage& image, const PreviewGeometry& geometry, const PageDrawing& draw, int threads = 0,
                  BandCut cut = BandCut::Rows, const PageBandEnds& ends = {});

// The preview for a picture of `logical` size on a screen of the given
// device pixel ratio: painted at the screen's own pixels, so it stays sharp
// on a high-density screen, and carrying that ratio. The geometry is in
// logical units, as the window lays the picture out.
struct PreviewPicture {
    QImage image;
    PreviewGeometry geometry;
};
PreviewPicture previewPicture(const platform::PrinterMetrics& printer, const model::ChartParams& layout,
                              QSize logical, double devicePixelRatio, const PreparedPage& page);
