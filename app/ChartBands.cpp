#include "app/ChartBands.h"

#include "chart/ChartBody.h"
#include "platform/BandShare.h"
#include "platform/ImageCanvas.h"
#include "platform/Parallel.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

void drawInBands(QImage& image, const QRect& area, int threads,
                 const std::function<void(QPainter&, platform::BandShare*)>& draw)
{
    const QRect drawn = area & image.rect();
    if (image.isNull() || drawn.isEmpty())
        return;
    if (threads <= 0)
        threads = platform::partThreads();
    // Every band walks the whole picture, builds what can reach its rows and
    // keeps only those; a band under a hundred rows would cost more than it saves.
    threads = std::clamp(drawn.height() / 100, 1, threads);

    uchar* const bits = image.bits();
    const QSize size = image.size();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    auto bandTop = [&](int k) {
        return drawn.top() + static_cast<int>(static_cast<long long>(drawn.height()) * k / threads);
    };

    platform::BandShare share;
    platform::runInParts(threads, [&](int k) {
        // A painter of the band's own on an image sharing the pixels:
        // one image takes one painter at a time.
        QImage pixels(bits, size.width(), size.height(), bytesPerLine, format);
        QPainter painter(&pixels);
        painter.setClipRect(QRect(drawn.left(), bandTop(k), drawn.width(), bandTop(k + 1) - bandTop(k)));
        draw(painter, threads > 1 ? &share : nullptr);
    });
}

void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image, int threads)
{
    drawChartOnImage(store, view, image, ChartPart{image.size(), QPoint()}, threads);
}

void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image,
                      const ChartPart& part, int threads)
{
    if (image.isNull())
        return;
    const chart::ChartRange range = chart::PrepareChartDrawing(store);
    // The chart body only reads the project, so the bands share it.
    const model::ProjectStore& shared = store;
    drawInBands(image, image.rect(), threads, [&](QPainter& painter, platform::BandShare* share) {
        platform::ImageCanvas canvas(&painter, part.origin);
        canvas.setBandShare(share);
        chart::DrawChartBody(shared, range, view, canvas, 0, 0, part.chart.width(), part.chart.height());
    });
}
