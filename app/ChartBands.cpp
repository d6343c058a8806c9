#include "app/ChartBands.h"

#include "chart/ChartBody.h"
#include "model/GlobalChainage.h"
#include "model/ProjectStore.h"
#include "platform/BandShare.h"
#include "platform/ImageCanvas.h"
#include "support/LargeBlocks.h"
#include "support/Parallel.h"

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
        ~Block() { support::freeLarge(pixels, bytes); }
    };
    const std::size_t bytesPerLine = static_cast<std::size_t>(size.width()) * 4;
    auto block = std::make_unique<Block>();
    try {
        block->pixels = support::allocateLarge(bytesPerLine * static_cast<std::size_t>(size.height()));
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
                 const std::function<void(QPainter&, platform::BandShare*)>& draw, BandCut cut, const BandEnds& ends)
{
    const QRect drawn = area & image.rect();
    if (image.isNull() || drawn.isEmpty())
        return;
    if (threads <= 0)
        threads = support::partThreads();
    // Every band walks the whole picture, builds what can reach its pixels
    // and keeps only those; a band under a hundred pixels across would cost
    // more than it saves.
    const bool across = cut == BandCut::Columns;
    const int length = across ? drawn.width() : drawn.height();
    threads = std::clamp(length / 100, 1, threads);

    // The ends cut the work into one more equal shares than they are; a
    // drawing in another number of bands (a small image) ends its bands at
    // the shares between.
    auto endOf = [&](int k) {
        const double goal = static_cast<double>(k) / threads;
        if (ends.empty())
            return goal;
        const double at = static_cast<double>(k) * static_cast<double>(ends.size() + 1) / threads;
        const auto i = static_cast<std::size_t>(at);
        auto knot = [&](std::size_t j) { return j == 0 ? 0.0 : j > ends.size() ? 1.0 : ends[j - 1]; };
        const double within = at - static_cast<double>(i);
        const double end = within == 0.0 ? knot(i) : knot(i) + (knot(i + 1) - knot(i)) * within;
        return std::isfinite(end) ? end : goal;
    };
    // Each band at least a pixel long, in order, whatever the ends say.
    std::vector<int> edges(static_cast<std::size_t>(threads) + 1, length);
    edges[0] = 0;
    for (int k = 1; k < threads; ++k) {
        const int at = static_cast<int>(std::lround(std::clamp(endOf(k), 0.0, 1.0) * length));
        edges[static_cast<std::size_t>(k)] =
            std::clamp(at, edges[static_cast<std::size_t>(k - 1)] + 1, length - (threads - k));
    }

    uchar* const bits = image.bits();
    const QSize size = image.size();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();

    platform::BandShare share;
    support::runInParts(threads, [&](int k) {
        // A painter of the band's own on an image sharing the pixels:
        // one image takes one painter at a time.
        QImage pixels(bits, size.width(), size.height(), bytesPerLine, format);
        QPainter painter(&pixels);
        const int from = edges[static_cast<std::size_t>(k)], to = edges[static_cast<std::size_t>(k) + 1];
        painter.setClipRect(across ? QRect(drawn.left() + from, drawn.top(), to - from, drawn.height())
                                   : QRect(drawn.left(), drawn.top() + from, drawn.width(), to - from));
        draw(painter, threads > 1 ? &share : nullptr);
    });
}

namespace {

// Where the chart's chainages and dates fall on an image holding a part of
// it, as shares of the image's width and height.
class ImageShares {
public:
    ImageShares(const model::ProjectStore& store, const chart::ChartRange& range, const ChartPart& part, QSize image)
        : m_store(store), m_range(range), m_part(part), m_image(image)
    {
    }
    double across(int elementRef, double chainage) const
    {
        const model::ChartParams& layout = m_store.WorkingLayout;
        if (layout.GlobalChainages != 0)
            chainage = model::globalChainage(m_store.Elements.find(elementRef), chainage);
        double share = (chainage - m_range.chainageMin) / (m_range.chainageMax - m_range.chainageMin);
        if (layout.ChainageLeftToRight == 0)
            share = 1.0 - share;
        return (share * m_part.chart.width() - m_part.origin.x()) / m_image.width();
    }
    double down(double date) const
    {
        double share = (date - m_range.dateMin) / (m_range.dateMax - m_range.dateMin);
        if (m_store.WorkingLayout.TimeRunsDown == 0)
            share = 1.0 - share;
        return (share * m_part.chart.height() - m_part.origin.y()) / m_image.height();
    }

private:
    const model::ProjectStore& m_store;
    const chart::ChartRange& m_range;
    const ChartPart& m_part;
    QSize m_image;
};

bool sharesKnown(const chart::ChartRange& range, const ChartPart& part, QSize image)
{
    const double dates = range.dateMax - range.dateMin, chainages = range.chainageMax - range.chainageMin;
    return !image.isEmpty() && !part.chart.isEmpty() && dates > 0.0 && chainages > 0.0 && std::isfinite(dates)
        && std::isfinite(chainages);
}

// Calls mark(elementRef, chainageFrom, chainageTo, dateFrom, dateTo) for a
// sample of the tasks and actuals drawn: where they lie, the work lies.
template <class Mark>
void sampleMarks(const model::ProjectStore& store, Mark mark)
{
    const model::ChartParams& layout = store.WorkingLayout;
    constexpr int Step = 64;
    auto tasks = [&](const model::PlannedList& list) {
        for (int i = 1; i <= list.count(); i += Step) {
            const model::planned& t = list[i];
            mark(t.ElementRef, t.ChainageFrom, t.ChainageTo, t.Start, t.Finish);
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
            mark(a.ElementRef, a.ChainageFrom, a.ChainageTo, a.DateFrom, a.DateTo);
        }
}

} // namespace

BandCut chartBandCut(const model::ProjectStore& store, const chart::ChartRange& range, const ChartPart& part,
                     QSize image, int bands)
{
    if (bands < 2 || !sharesKnown(range, part, image))
        return BandCut::Rows;
    // Where the tasks and actuals lie on the image: the work of a band
    // follows them.
    std::vector<int> rows(static_cast<std::size_t>(bands)), columns(static_cast<std::size_t>(bands));
    const ImageShares shares(store, range, part, image);
    sampleMarks(store, [&](int elementRef, double chainageFrom, double chainageTo, double dateFrom, double dateTo) {
        const double x = shares.across(elementRef, (chainageFrom + chainageTo) / 2.0);
        const double y = shares.down((dateFrom + dateTo) / 2.0);
        if (x >= 0.0 && x < 1.0 && y >= 0.0 && y < 1.0) {
            ++columns[static_cast<std::size_t>(x * bands)];
            ++rows[static_cast<std::size_t>(y * bands)];
        }
    });
    // Rows are cut unless the busiest column holds clearly less: a label
    // crossing a cut is laid out by both bands, and labels run mostly across.
    const int busiestRow = *std::max_element(rows.begin(), rows.end());
    const int busiestColumn = *std::max_element(columns.begin(), columns.end());
    return 4 * busiestColumn < 3 * busiestRow ? BandCut::Columns : BandCut::Rows;
}

BandEnds chartBandEnds(const model::ProjectStore& store, const chart::ChartRange& range, const ChartPart& part,
                       QSize image, int bands, BandCut cut)
{
    if (bands < 2 || !sharesKnown(range, part, image))
        return {};
    // The work along the cut, in slices: a mark's share spread over the
    // stretch it covers on the image, and a share of every slice's own for
    // what any pixel costs.
    constexpr int Slices = 64;
    std::vector<double> work(Slices, 0.0);
    const ImageShares shares(store, range, part, image);
    double marks = 0.0;
    sampleMarks(store, [&](int elementRef, double chainageFrom, double chainageTo, double dateFrom, double dateTo) {
        double a = cut == BandCut::Columns ? shares.across(elementRef, chainageFrom) : shares.down(dateFrom);
        double b = cut == BandCut::Columns ? shares.across(elementRef, chainageTo) : shares.down(dateTo);
        if (!(std::isfinite(a) && std::isfinite(b)))
            return;
        if (a > b)
            std::swap(a, b);
        const double from = std::max(a, 0.0) * Slices, to = std::min(b, 1.0) * Slices;
        if (to < from || from >= Slices || to < 0.0)
            return;
        marks += 1.0;
        const int first = static_cast<int>(from), last = std::min(static_cast<int>(to), Slices - 1);
        if (first == last || to - from < 1e-9) {
            work[static_cast<std::size_t>(first)] += 1.0;
            return;
        }
        const double each = 1.0 / (to - from);
        for (int i = first; i <= last; ++i) {
            const double covered = std::min(to, i + 1.0) - std::max(from, static_cast<double>(i));
            work[static_cast<std::size_t>(i)] += each * covered;
        }
    });
    constexpr double Ground = 0.2;
    const double ground = marks > 0.0 ? Ground * marks / Slices : 1.0;
    double total = 0.0;
    for (double& w : work)
        total += (w += ground);
    // Each band ends where the work so far reaches its share.
    BandEnds ends;
    double sum = 0.0;
    int slice = 0;
    for (int k = 1; k < bands; ++k) {
        const double goal = total * k / bands;
        while (slice < Slices - 1 && sum + work[static_cast<std::size_t>(slice)] < goal)
            sum += work[static_cast<std::size_t>(slice++)];
        const double within = std::clamp((goal - sum) / work[static_cast<std::size_t>(slice)], 0.0, 1.0);
        ends.push_back((slice + within) / Slices);
    }
    return ends;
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
        threads = support::partThreads();
    const BandCut cut = chosen ? *chosen : chartBandCut(store, range, part, image.size(), threads);
    const BandEnds ends = chartBandEnds(store, range, part, image.size(), threads, cut);
    // The chart body only reads the project, so the bands share it.
    const model::ProjectStore& shared = store;
    drawInBands(image, image.rect(), threads, [&](QPainter& painter, platform::BandShare* share) {
        platform::ImageCanvas canvas(&painter, part.origin);
        canvas.setBandShare(share);
        chart::DrawChartBody(shared, range, view, canvas, 0, 0, part.chart.width(), part.chart.height());
    }, cut, ends);
}
