// The chart page drawn every way the program puts it out (the preview, the
// printer, a PDF file, EMF and WMF) must show one page: the same blocks in
// the same places, lines of the same weight, nothing beyond the page.
#include "app/ChartPage.h"
#include "app/PreviewImage.h"
#include "app/PrintedPage.h"
#include "app/SavedOutput.h"
#include "model/Text.h"
#include "platform/EmfCanvas.h"
#include "platform/Printer.h"
#include "platform/QPainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/WmfCanvas.h"
#include "tests/app/PageFixture.h"
#include "tests/fakes/FakePrinter.h"
#include "tests/support/MetafileRecords.h"
#include "tests/support/WmfPlayer.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace pagefixture;
using metafile::read;

constexpr model::Colour FrameColour = 0x800080;
constexpr model::Colour FillColour = 0xC0F0D0;
constexpr int Wide = 12;    // device units at 600 dpi: half a millimetre

QColor qtColour(model::Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool near(QRgb p, const QColor& c, int tolerance)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance
           && std::abs(qBlue(p) - c.blue()) <= tolerance;
}

// Where a colour fills an area: the rows and columns holding at least 40%
// of the most any row or column holds, from the row `fromRow` on (stray
// pixels of a blend or a text elsewhere do not count).
QRect area(const QImage& image, model::Colour colour, int fromRow = 0)
{
    const QColor c = qtColour(colour);
    std::vector<int> rows(static_cast<std::size_t>(image.height())), columns(static_cast<std::size_t>(image.width()));
    for (int y = std::max(0, fromRow); y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixel(x, y), c, 10)) {
                ++rows[static_cast<std::size_t>(y)];
                ++columns[static_cast<std::size_t>(x)];
            }
    auto span = [](const std::vector<int>& counts) {
        const int most = *std::max_element(counts.begin(), counts.end());
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(counts.size()); ++i)
            if (most > 0 && counts[static_cast<std::size_t>(i)] * 10 >= most * 4) {
                if (first < 0)
                    first = i;
                last = i;
            }
        return std::pair{first, last};
    };
    const auto [left, right] = span(columns);
    const auto [top, bottom] = span(rows);
    if (left < 0 || top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// How much of a pixel a line of the frame's purple covers, 0 to 1, over
// white or the plot's fill (a rasteriser blends a thin line's edges).
double purple(QRgb p)
{
    return std::clamp((std::min(qRed(p), qBlue(p)) - qGreen(p)) / 128.0, 0.0, 1.0);
}

// How much of a pixel the first element's blue covers.
double blue(QRgb p)
{
    return std::clamp((qBlue(p) - std::max(qRed(p), qGreen(p))) / 192.0, 0.0, 1.0);
}

// The plot frame's width in pixels: the purple across its left side, the
// median over the middle half of the plot's rows.
double frameWidth(const QImage& image, const QRect& plot)
{
    std::vector<double> widths;
    for (int y = plot.top() + plot.height() / 4; y <= plot.bottom() - plot.height() / 4; ++y) {
        double w = 0.0;
        for (int x = std::max(0, plot.left() - 8); x <= plot.left() + 8; ++x)
            w += purple(image.pixel(x, y));
        widths.push_back(w);
    }
    if (widths.empty())
        return 0.0;
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    return widths[widths.size() / 2];
}

// The first element's lines and hatching inside the plot, in pixels covered.
double activityInk(const QImage& image, const QRect& plot)
{
    double ink = 0.0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            ink += blue(image.pixel(x, y));
    return ink;
}

// Pixels drawn (not paper white) outside the rectangle.
int drawnOutside(const QImage& image, const QRect& inside)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && !near(image.pixel(x, y), Qt::white, 40))
                ++n;
    return n;
}

// The fixture page with the legend beside the chart at the layout's default
// width, section names as planners write them, and a frame and an activity
// drawn half a millimetre wide in colours of their own.
model::ProjectStore outputProject()
{
    model::ProjectStore s = pageProject();
    model::ChartParams& l = s.WorkingLayout;
    l.LegendAtTop = 0;
    l.LegendWidth = 5.0;
    l.LegendIncludesActuals = 1;
    model::writeField(s.Elements[1].Description, QStringLiteral("Section A km 0-6"));
    model::writeField(s.Elements[2].Description, QStringLiteral("Section B km 6-14"));
    s.Elements[1].PlannedWidth = Wide;
    s.Elements[1].PlannedHatchStyle = 0;        // its lines alone, no hatching a pixel wide
    l.ChartColour = FillColour;
    l.ChartBorderColour = FrameColour;
    l.ChartBorderWidth = Wide;
    l.PageMarginLeft = l.PageMarginRight = l.PageMarginTop = l.PageMarginBottom = 1.0;
    l.ChartSizeMode = 0;
    return s;
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(p.readAllStandardError());
    return {};
}

struct Output {
    std::string name;
    QImage image;       // the sheet at the comparison size
};

// Text boxes of a WMF file as its ExtTextOut records place them: the
// reference point, the alignment last set and the advances the file gives.
std::vector<QRect> wmfTextBoxes(const QByteArray& data)
{
    std::vector<QRect> boxes;
    int align = 0;
    for (const metafile::WmfRecord& r : metafile::wmfRecords(data)) {
        const qsizetype at = r.offset + 6;
        if (r.function == 0x012E)        // SetTextAlign
            align = read<std::uint16_t>(data, at);
        if (r.function != metafile::WmrExtTextOut)
            continue;
        const int y = read<std::int16_t>(data, at);
        const int x = read<std::int16_t>(data, at + 2);
        const int n = read<std::int16_t>(data, at + 4);
        const auto options = read<std::uint16_t>(data, at + 6);
        qsizetype dx = at + 8 + ((options & 0x0006) ? 8 : 0) + ((n + 1) / 2) * 2;
        int width = 0;
        for (int i = 0; i < n; ++i, dx += 2)
            width += read<std::int16_t>(data, dx);
        int left = x;
        if ((align & 6) == 6)
            left = x - width / 2;
        else if ((align & 6) == 2)
            left = x - width;
        boxes.emplace_back(left, y, width, 1);
    }
    return boxes;
}

// The same for an EMF file: its ExtTextOutW records' reference points and
// advances, and the bounds its line and polygon records state.
struct EmfExtents {
    std::vector<QRect> texts;
    std::vector<QRect> shapes;
};

EmfExtents emfExtents(const QByteArray& data)
{
    EmfExtents out;
    std::uint32_t align = 0;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const auto type = read<std::uint32_t>(data, at);
        const auto size = read<std::uint32_t>(data, at + 4);
        if (size < 8)
            break;
        if (type == 22)                                             // SetTextAlign
            align = read<std::uint32_t>(data, at + 8);
        if (type == 3 || type == 4 || type == 0x56 || type == 0x57)  // polygons and polylines
            out.shapes.emplace_back(QPoint(read<std::int32_t>(data, at + 8), read<std::int32_t>(data, at + 12)),
                                    QPoint(read<std::int32_t>(data, at + 16), read<std::int32_t>(data, at + 20)));
        if (type == 84) {                                           // ExtTextOutW
            const qsizetype text = at + 36;
            const int x = read<std::int32_t>(data, text);
            const int y = read<std::int32_t>(data, text + 4);
            const auto n = read<std::uint32_t>(data, text + 8);
            const auto dx = read<std::uint32_t>(data, text + 36);
            int width = 0;
            for (std::uint32_t i = 0; i < n && i < 10000; ++i)
                width += read<std::int32_t>(data, at + dx + 4 * i);
            int left = x;
            if ((align & 6) == 6)
                left = x - width / 2;
            else if ((align & 6) == 2)
                left = x - width;
            out.texts.emplace_back(left, y, width, 1);
        }
        at += size;
    }
    return out;
}

TEST(OutputsAgree, PreviewPrintPdfAndMetafilesShowOnePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const model::ProjectStore store = outputProject();
    const model::ChartParams& layout = store.WorkingLayout;
    const FixturePictures pictures;
    auto draw = [&](platform::Canvas& canvas, const PagePlacement& page) {
        drawChartPage(store, pictures.page, page.scale, canvas, page.left, page.top, page.width, page.height);
    };

    // A5 landscape at 600 dpi, no unprintable edge: the PDF writer's sheet,
    // given to every output.
    platform::QtPrinter pdf(nullptr, platform::QtPrinter::Target::PdfFile);
    pdf.setPaperSize(QPageSize(QPageSize::A5));
    pdf.setOrientation(platform::PageOrientation::Landscape);
    pdf.setOutputFile(dir.filePath(QStringLiteral("page.pdf")));
    const platform::PrinterMetrics metrics = pdf.metrics();
    ASSERT_EQ(metrics.dpiX, 600);
    ASSERT_EQ(metrics.physicalOffsetX, 0);
    // Compared at 100 dpi.
    const double toSheet = 100.0 / metrics.dpiX;
    const QSize sheet(static_cast<int>(std::lround(metrics.physicalWidth * toSheet)),
                      static_cast<int>(std::lround(metrics.physicalHeight * toSheet)));
    const PagePlacement printed = printPlacement(metrics, layout);
    std::vector<Output> outputs;

    {
        platform::FakePrinter printer(metrics);
        QPainter* painter = printer.beginDocument(QStringLiteral("Page"));
        ASSERT_NE(painter, nullptr);
        {
            platform::QPainterCanvas canvas(painter);
            canvas.setFontPixelsPerInch(metrics.dpiY);
            draw(canvas, printed);
        }
        ASSERT_TRUE(printer.endDocument());
        outputs.push_back({"printer", printer.pages().front().scaled(sheet, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation)});
    }
    {
        QImage preview(sheet, QImage::Format_RGB32);
        const PreviewGeometry g = previewGeometry(metrics, layout, sheet);
        paintPreview(preview, g, draw, 1);
        outputs.push_back({"preview", preview.copy(g.paper).scaled(sheet, Qt::IgnoreAspectRatio)});
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty()) {
        const std::optional<QString> failed = runPrintJob(pdf, QStringLiteral("Page"), [&](QPainter& painter) {
            platform::QPainterCanvas canvas(&painter);
            canvas.setFontPixelsPerInch(metrics.dpiY);
            draw(canvas, printed);
            return true;
        });
        ASSERT_FALSE(failed.has_value()) << failed->toStdString();
        EXPECT_EQ(run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("page.pdf")),
                                 dir.filePath(QStringLiteral("pdf"))}),
                  QString());
        const QImage raster(dir.filePath(QStringLiteral("pdf.png")));
        ASSERT_FALSE(raster.isNull());
        outputs.push_back({"pdf", raster.convertToFormat(QImage::Format_RGB32)
                                      .scaled(sheet, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
    }

    // The metafiles hold the page alone, from (1, 1); a viewer puts it where
    // the margins put the printed one.
    const PagePlacement exported = exportPlacement(metrics, layout);
    const QSize extent = exportExtent(exported);
    const QString wmfPath = dir.filePath(QStringLiteral("page.wmf"));
    const QString emfPath = dir.filePath(QStringLiteral("page.emf"));
    {
        platform::WmfCanvas wmf(extent, metrics.dpiX, metrics.dpiY, model::toWin1252);
        draw(wmf, exported);
        ASSERT_FALSE(saveMetafile(wmf, wmfPath).has_value());
        platform::EmfCanvas emf(extent, metrics.dpiX, metrics.dpiY);
        draw(emf, exported);
        ASSERT_FALSE(saveMetafile(emf, emfPath).has_value());
    }
    const QByteArray wmf = metafile::contents(wmfPath);
    {
        QImage played(sheet, QImage::Format_RGB32);
        played.fill(Qt::white);
        {
            metafile::WmfPlayer player(&played, QTransform::fromScale(toSheet, toSheet)
                                                    .translate(printed.left - exported.left,
                                                               printed.top - exported.top));
            player.play(wmf);
        }
        outputs.push_back({"wmf", played});
    }

    if (qEnvironmentVariableIsSet("LV_KEEP_EXPORT"))
        for (const Output& out : outputs)
            out.image.save(qEnvironmentVariable("LV_KEEP_EXPORT") + QStringLiteral("/outputs-")
                           + QString::fromStdString(out.name) + QStringLiteral(".png"));

    // Everything a metafile draws lies in its extent: the texts by the
    // advances the file gives them, the rest by the bounds the EMF header states.
    for (const QRect& box : wmfTextBoxes(wmf))
        EXPECT_TRUE(QRect(QPoint(0, 0), extent).contains(box))
            << "WMF text at " << box.left() << ".." << box.right() << " beyond " << extent.width();
    const QByteArray emf = metafile::contents(emfPath);
    ASSERT_GT(emf.size(), 100);
    EXPECT_EQ(read<std::int32_t>(emf, 8), 0);
    EXPECT_EQ(read<std::int32_t>(emf, 16), extent.width() - 1);
    EXPECT_EQ(read<std::int32_t>(emf, 20), extent.height() - 1);
    const EmfExtents inEmf = emfExtents(emf);
    EXPECT_GT(inEmf.texts.size(), 20u);
    EXPECT_GT(inEmf.shapes.size(), 20u);
    for (const QRect& box : inEmf.texts)
        EXPECT_TRUE(QRect(QPoint(0, 0), extent).contains(box))
            << "EMF text at " << box.left() << ".." << box.right() << " beyond " << extent.width();
    for (const QRect& box : inEmf.shapes)
        EXPECT_TRUE(QRect(QPoint(0, 0), extent).contains(box))
            << "EMF shape " << box.left() << "," << box.top() << " " << box.right() << "," << box.bottom();

    // Where the page lies on the sheet, widened by half a line and a pixel of smoothing.
    const double slack = Wide / 2.0 * toSheet + 1.0;
    const QRect page(static_cast<int>(std::floor(printed.left * toSheet - slack)),
                     static_cast<int>(std::floor(printed.top * toSheet - slack)),
                     static_cast<int>(std::ceil(printed.width * toSheet + 2 * slack)),
                     static_cast<int>(std::ceil(printed.height * toSheet + 2 * slack)));
    const Output& reference = outputs.front();
    const QRect plot = area(reference.image, FillColour);
    const QRect band = area(reference.image, BandColour);
    const QRect blocks = area(reference.image, BlockColour);
    ASSERT_FALSE(plot.isEmpty());
    ASSERT_FALSE(band.isEmpty());
    ASSERT_FALSE(blocks.isEmpty());
    // Beside the band only the legend has the blocks' colour.
    const int besideBand = band.top() + 2;
    const QRect legend = area(reference.image, BlockColour, besideBand);
    ASSERT_FALSE(legend.isEmpty());
    const double frame = frameWidth(reference.image, plot);
    const double activity = activityInk(reference.image, plot);
    ASSERT_GE(frame, 1.0);
    ASSERT_GT(activity, 0.0);
    const int onePercentX = sheet.width() / 100;
    const int onePercentY = sheet.height() / 100;
    auto sameRect = [&](const QRect& a, const QRect& b) {
        return std::abs(a.left() - b.left()) <= onePercentX && std::abs(a.right() - b.right()) <= onePercentX
               && std::abs(a.top() - b.top()) <= onePercentY && std::abs(a.bottom() - b.bottom()) <= onePercentY;
    };
    auto describe = [](const QRect& r) {
        return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.right()) + ","
               + std::to_string(r.bottom());
    };
    auto within = [](double a, double b) { return a <= 1.5 * b && b <= 1.5 * a; };
    for (const Output& out : outputs) {
        SCOPED_TRACE(out.name);
        const QRect p = area(out.image, FillColour);
        EXPECT_TRUE(sameRect(p, plot)) << "plot " << describe(p) << " vs " << describe(plot);
        const QRect b = area(out.image, BandColour);
        EXPECT_TRUE(sameRect(b, band)) << "band " << describe(b) << " vs " << describe(band);
        const QRect k = area(out.image, BlockColour);
        EXPECT_TRUE(sameRect(k, blocks)) << "blocks " << describe(k) << " vs " << describe(blocks);
        const QRect l = area(out.image, BlockColour, besideBand);
        EXPECT_TRUE(sameRect(l, legend)) << "legend " << describe(l) << " vs " << describe(legend);
        const double f = frameWidth(out.image, p);
        EXPECT_GE(f, 0.75) << "frame line";
        EXPECT_TRUE(within(f, frame)) << "frame line " << f << " px wide, printed " << frame;
        const double a = activityInk(out.image, p);
        EXPECT_TRUE(within(a, activity)) << "activity lines cover " << a << " px, printed " << activity;
        EXPECT_EQ(drawnOutside(out.image, page), 0) << "drawn beyond the page " << describe(page);
    }
}

// The blocks' borders run along the page's edges: a metafile holds all of a
// wide border, as the printed page does.
TEST(OutputsAgree, MetafileExtentHoldsTheBlockBorders)
{
    for (const int border : {1, 4, 9}) {
        SCOPED_TRACE(border);
        model::ProjectStore store = outputProject();
        store.WorkingLayout.HeaderBorderWidth = border;
        const platform::PrinterMetrics metrics = platform::a4Metrics(600, platform::PageOrientation::Landscape);
        const PagePlacement page = exportPlacement(metrics, store.WorkingLayout);
        const QSize extent = exportExtent(page);
        platform::RecordingCanvas canvas(extent, 600, 600);
        drawChartPage(store, {}, page.scale, canvas, page.left, page.top, page.width, page.height);
        using Kind = platform::RecordingCanvas::Kind;
        int outlines = 0;
        for (const auto& op : canvas.ops()) {
            if (op.kind != Kind::Rectangle && op.kind != Kind::Line)
                continue;
            // A pen covers half its width (rounded down) before the line and the rest after it.
            const int before = op.pen.width / 2, after = std::max(op.pen.width, 1) - 1 - before;
            QRect covered;
            if (op.kind == Kind::Rectangle) {
                const platform::Rect r = op.rect.normalized();
                covered = QRect(QPoint(r.left - before, r.top - before), QPoint(r.right - 1 + after, r.bottom - 1 + after));
                ++outlines;
            } else {
                covered = QRect(op.from(), op.to()).normalized().adjusted(-before, -before, after, after);
            }
            EXPECT_TRUE(QRect(QPoint(0, 0), extent).contains(covered))
                << covered.left() << "," << covered.top() << " " << covered.right() << "," << covered.bottom()
                << " beyond " << extent.width() << " x " << extent.height();
        }
        EXPECT_GT(outlines, 3);
    }
}

} // namespace
