#include "app/PreviewImage.h"

#include "app/ChartBands.h"
#include "platform/ImageCanvas.h"
#include "support/Parallel.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The page's canvas on the preview's pixels. Pens are given in printer
// units: they shrink with the page. The page sizes its fonts by its whole
// pixels per centimetre over the canvas's font resolution; matching the two
// keeps the printer's point sizes (at the screen's 96 they came out 4% small).
void setUpPageCanvas(platform::ImageCanvas& canvas, const PreviewGeometry& geometry)
{
    canvas.setPenScale(geometry.scale);
    const int wholePixelsPerCm = std::max(1, static_cast<int>(geometry.page.scale.pixelsPerCmY));
    canvas.setFontPixelsPerInch(static_cast<int>(std::lround(wholePixelsPerCm * 2.54)));
}

} // namespace

void paintPreview(QImage& image, const PreviewGeometry& geometry, const PageDrawing& draw, int threads, BandCut cut,
                  const PageBandEnds& ends)
{
    image.fill(QColor(0x80, 0x80, 0x80));
    if (geometry.scale <= 0.0)
        return;
    BandEnds bandEnds;
    {
        QPainter painter(&image);
        painter.fillRect(geometry.paper, Qt::white);
        const int bands = threads > 0 ? threads : support::partThreads();
        if (ends && bands > 1 && geometry.page.width > 0 && geometry.page.height > 0) {
            platform::ImageCanvas canvas(&painter, -geometry.printableOrigin);
            setUpPageCanvas(canvas, geometry);
            bandEnds = ends(canvas, geometry.page, geometry.printable.translated(-geometry.printableOrigin), bands);
        }
    }
    const PagePlacement& page = geometry.page;
    if (page.width <= 0 || page.height <= 0 || !draw)
        return;
    // The printer's canvas origin falls on the printable area's corner. The
    // page goes straight into the pixels, as the screen chart does: through
    // the painter a full-capacity page took 3.2 s at 1920 x 1080.
    drawInBands(image, geometry.printable, threads, [&](QPainter& painter, platform::BandShare* share) {
        platform::ImageCanvas canvas(&painter, -geometry.printableOrigin);
        canvas.setBandShare(share);
        setUpPageCanvas(canvas, geometry);
        draw(canvas, page);
    }, cut, bandEnds);
}

PreviewPicture previewPicture(const platform::PrinterMetrics& printer, const model::ChartParams& layout,
                              QSize logical, double devicePixelRatio, const PreparedPage& page)
{
    const double ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    logical = logical.expandedTo(QSize(1, 1));
    const QSize device(std::max(1, static_cast<int>(std::lround(logical.width() * ratio))),
                       std::max(1, static_cast<int>(std::lround(logical.height() * ratio))));
    PreviewPicture picture;
    picture.image = imageForChart(device);
    paintPreview(picture.image, previewGeometry(printer, layout, device), page.draw, 0, page.cut, page.ends);
    picture.image.setDevicePixelRatio(ratio);
    picture.geometry = previewGeometry(printer, layout, logical);
    return picture;
}
