#include "app/ChartBands.h"

#include "chart/ChartBody.h"
#include "model/GlobalChainage.h"
#include "model/LargeBlocks.h"
#include "model/ProjectStore.h"
#include "platform/BandShare.h"
#include "platform/ImageCanvas.h"
#include "platform/Parallel.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

QImage imageForChart(QSize size)
{
    if (size.isEmpty())
        return {};
    struct Block {
        void* pixels = nullptr;
        std::size_t bytes = 0;
        ~Block() { model::freeLarge(pixels, bytes); }
    };
    const std::size_t bytesPerLine = static_cast<std::size_t>(size.width()) * 4;
    auto block = std::make_unique<Block>();
    try {
        block->pixels = model::allocateLarge(bytesPerLine * static_cast<std::size_t>(size.height()));
        block->bytes = bytesPerLine * static_cast<std::size_t>(size.height());
    } catch (const std::bad_alloc&) {
        return {};      // as an image too large to allocate is null
    }
    QImage image(
        static_cast<uchar*>(block->pixels), size.width(), size.height(), static_cast<qsizetype>(bytesPerLine),
        QImage::Format_RGB32, [](void* info) { delete static_cast<Block*>(info); }, block.get());
    if (!image.isNull())
        (void)block.release();      // the image frees it with its last copy
    return image;
}

void drawInBands(QImage& image, const QRect& area, int threads,
                 const std::function<void(QPainter&, platform::BandShare*)>& draw, BandCut cut)
{
    const QRect drawn = area & image.rect();
    if (image.isNull() || drawn.isEmpty())
        return;
    if (threads <= 0)
        threads = platform::partThreads();
    // Every band walks the whole picture, builds what can reach its pixels
    // and keeps only those; a band under a hundred pixels across would cost
    // more than it saves.
    const bool across = cut == BandCut::Columns;
    const int length = across ? drawn.width() : drawn.height();
    threads = std::clamp(length / 100, 1, threads);

    uchar* const bits = image.bits();
    const QSize size = image.size();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    auto edge = [&](int k) { return static_cast<int>(static_cast<long long>(length) * k / threads); };

    platform::BandShare share;
    platform::runInParts(threads, [&](int k) {
        // A painter of the band's own on an image sharing the pixels:
        // one image takes one painter at a time.
        QImage pixels(bits, size.width(), size.height(), bytesPerLine, format);
        QPainter painter(&pixels);
        const int from = edge(k), to = edge(k + 1);
        painter.setClipRect(across ? QRect(drawn.left() + from, drawn.top(), to - from, drawn.height())
                                   : QRect(drawn.left(), drawn.top() + from, drawn.width(), to - from));
        draw(painter, threads > 1 ? &share : nullptr);
    });
}

BandCut chartBandCut(const model::ProjectStore& store, const chart::ChartRange& range, const ChartPart& part,
                     QSize image, int bands)
{
    const model::ChartParams& layout = store.WorkingLayout;
    const double dates = range.dateMax - range.dateMin, chainages = range.chainageMax - range.chainageMin;
    if (bands < 2 || image.isEmpty() || part.chart.isEmpty() || !(dates > 0.0) || !(chainages > 0.0)
        || !std::isfinite(dates) || !std::isfinite(chainages))
        return BandCut::Rows;
    // Where the tasks and actuals lie on the image, a sample of each list:
    // the work of a band follows them.
    std::vector<int> rows(static_cast<std::size_t>(bands)), columns(static_cast<std::size_t>(bands));
    const bool global = layout.GlobalChainages != 0;
    auto count = [&](int elementRef, double chainage, double date) {
        if (global)
            chainage = model::globalChainage(store.Elements.find(elementRef), chainage);
        double across = (chainage - range.chainageMin) / chainages, down = (date - range.dateMin) / dates;
        if (layout.ChainageLeftToRight == 0)
            across = 1.0 - across;
        if (layout.TimeRunsDown == 0)
            down = 1.0 - down;
        const double x = (across * part.chart.width() - part.origin.x()) / image.width();
        const double y = (down * part.chart.height() - part.origin.y()) / image.height();
        if (x >= 0.0 && x < 1.0 && y >= 0.0 && y < 1.0) {
            ++columns[static_cast<std::size_t>(x * bands)];
            ++rows[static_cast<std::size_t>(y * bands)];
        }
    };
    constexpr int Step = 64;
    auto tasks = [&](const model::PlannedList& list) {
        for (int i = 1; i <= list.count(); i += Step) {
            const model::planned& t = list[i];
            count(t.ElementRef, (t.ChainageFrom + t.ChainageTo) / 2.0, (t.Start + t.Finish) / 2.0);
        }
    };
    if (layout.ShowPlanned == 1)
        tasks(store.Planned);
    const std::uint8_t baselines[] = {layout.Baseline1Shown, layout.Baseline2Shown, layout.Baseline3Shown};
    for (int k = 1; k <= model::BaselineCount; ++k)
        if (baselines[k - 1] == 1)
            tasks(store.BaselineTasks[k]);
    if (layout.ShowActual == 1)
        for (int i = 1; i <= store.ActualCount(); i += Step) {
            const model::actual& a = store.Actuals[i];
            count(a.ElementRef, (a.ChainageFrom + a.ChainageTo) / 2.0, (a.DateFrom + a.DateTo) / 2.0);
        }
    // Rows are cut unless the busiest column holds clearly less: a label
    // crossing a cut is laid out by both bands, and labels run mostly across.
    const int busiestRow = *std::max_element(rows.begin(), rows.end());
    const int busiestColumn = *std::max_element(columns.begin(), columns.end());
    return 4 * busiestColumn < 3 * busiestRow ? BandCut::Columns : BandCut::Rows;
}

void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image, int threads,
                      std::optional<BandCut> chosen)
{
    drawChartOnImage(store, view, image, ChartPart{image.size(), QPoint()}, threads, chosen);
}

void drawChartOnImage(model::ProjectStore& store, const chart::ChartBodyView& view, QImage& image,
                      const ChartPart& part, int threads, std::optional<BandCut> chosen)
{
    if (image.isNull())
        return;
    const chart::ChartRange range = chart::PrepareChartDrawing(store);
    if (threads <= 0)
        threads = platform::partThreads();
    const BandCut cut = chosen ? *chosen : chartBandCut(store, range, part, image.size(), threads);
    // The chart body only reads the project, so the bands share it.
    const model::ProjectStore& shared = store;
    drawInBands(image, image.rect(), threads, [&](QPainter& painter, platform::BandShare* share) {
        platform::ImageCanvas canvas(&painter, part.origin);
        canvas.setBandShare(share);
        chart::DrawChartBody(shared, range, view, canvas, 0, 0, part.chart.width(), part.chart.height());
    }, cut);
}
