/*
 * Works out where the chart sits on a page, in device units, for printing, for the on-screen
 * preview and for metafile export, and picks the metafile's name and type. place turns the
 * layout's centimetre margins and size into a PagePlacement at a given pixels-per-centimetre.
 * printPlacement applies it in printer units, while previewGeometry fits the sheet into an image
 * and places the page at that reduced scale. exportPlacement uses a border-sized offset and
 * subtracts margins already truncated.
 */
#include "app/PrintedPage.h"

#include "files/OutputNames.h"
#include "files/ProjectFileNames.h"
#include "model/ChartParams.h"

#include <QDir>

#include <algorithm>

namespace {

int units(double value)
{
    // A 1 cm margin at 600 dpi is 236.22 units and becomes 236.
    return platform::deviceUnit(value);     // truncation toward zero
}

} // namespace

void presetOrientation(platform::Printer& printer, const model::ChartParams& layout)
{
    // Any nonzero Landscape value gives landscape.
    printer.setOrientation(layout.Landscape ? platform::PageOrientation::Landscape
                                            : platform::PageOrientation::Portrait);
}

PageScale deviceScale(const platform::PrinterMetrics& printer)
{
    // Held as 32-bit floats, as the drawing code reads them.
    return {static_cast<float>(printer.dpiX / 2.54), static_cast<float>(printer.dpiY / 2.54)};
}

namespace {

PagePlacement place(double pageWidth, double pageHeight, PageScale scale, const model::ChartParams& layout)
{
    PagePlacement p;
    p.scale = scale;
    // The margins stay unrounded here. In fit mode the width is truncated once, so a 4960 page
    // with two 236.22 margins gives 4487.
    const double left = layout.PageMarginLeft * p.scale.pixelsPerCmX;
    const double top = layout.PageMarginTop * p.scale.pixelsPerCmY;
    const double right = layout.PageMarginRight * p.scale.pixelsPerCmX;
    const double bottom = layout.PageMarginBottom * p.scale.pixelsPerCmY;
    p.left = units(left);
    p.top = units(top);
    // Custom mode ignores the right and bottom margins and the page size. A 20 cm width at 236.22
    // per cm gives 4724.
    if (layout.ChartSizeMode == 1) {
        p.width = units(layout.CustomWidth * p.scale.pixelsPerCmX);
        p.height = units(layout.CustomHeight * p.scale.pixelsPerCmY);
    } else {
        p.width = units(pageWidth - left - right);
        p.height = units(pageHeight - top - bottom);
    }
    // Margins wider than the page would give a negative size, which is clamped to 0.
    p.width = std::max(0, p.width);
    p.height = std::max(0, p.height);
    return p;
}

} // namespace

PreviewGeometry previewGeometry(const platform::PrinterMetrics& printer, const model::ChartParams& layout,
                                QSize image)
{
    PreviewGeometry g;
    // An unmeasured sheet or an empty image returns the default geometry, which avoids a division
    // by zero.
    if (printer.physicalWidth <= 0 || printer.physicalHeight <= 0 || image.width() <= 0 || image.height() <= 0)
        return g;
    // The smaller ratio fits the whole sheet while keeping its proportions. An 800 x 600 image and
    // a 4960 x 7016 sheet give 0.0855, paper 424 x 600, centred at x 188.
    g.scale = std::min(double(image.width()) / printer.physicalWidth, double(image.height()) / printer.physicalHeight);
    const int w = static_cast<int>(printer.physicalWidth * g.scale);
    const int h = static_cast<int>(printer.physicalHeight * g.scale);
    g.paper = QRect((image.width() - w) / 2, (image.height() - h) / 2, w, h);
    // The printable area starts at the paper's corner plus the printer's unprintable offset, both
    // scaled.
    g.printableOrigin = g.paper.topLeft()
                        + QPoint(static_cast<int>(printer.physicalOffsetX * g.scale),
                                 static_cast<int>(printer.physicalOffsetY * g.scale));
    g.printable = QRect(g.printableOrigin, QSize(static_cast<int>(printer.pageWidth * g.scale),
                                                 static_cast<int>(printer.pageHeight * g.scale)));
    // The scale is applied to pixels per centimetre too, so centimetre margins land at the same
    // fraction of the sheet as in print.
    const PageScale scale{static_cast<float>(printer.dpiX / 2.54 * g.scale),
                          static_cast<float>(printer.dpiY / 2.54 * g.scale)};
    g.page = place(printer.pageWidth * g.scale, printer.pageHeight * g.scale, scale, layout);
    return g;
}

PagePlacement printPlacement(const platform::PrinterMetrics& printer, const model::ChartParams& layout)
{
    // This is the same placement at full printer units, with no scaling.
    return place(printer.pageWidth, printer.pageHeight, deviceScale(printer), layout);
}

PagePlacement exportPlacement(const platform::PrinterMetrics& printer, const model::ChartParams& layout)
{
    // The export takes whole device units off for each margin before it
    // fits the page, so its area can be a unit wider than the printed one.
    PagePlacement p;
    p.scale = deviceScale(printer);
    // The blocks' borders run along the page's edges, half their pen
    // outside it: the file leaves room for that half (1 unit for thin pens).
    const int border = std::clamp(layout.HeaderBorderWidth, 0, 10000);
    // Half the pen is rounded up, with at least 1: a border of 0 gives 1, 3 gives 2 and 10 gives
    // 5.
    p.left = std::max(1, (border + 1) / 2);
    p.top = p.left;
    if (layout.ChartSizeMode == 1) {
        p.width = units(layout.CustomWidth * p.scale.pixelsPerCmX);
        p.height = units(layout.CustomHeight * p.scale.pixelsPerCmY);
    } else {
        // Each margin is truncated before subtracting: 4960 - 236 - 236 = 4488, where place gives
        // 4487.
        p.width = printer.pageWidth - units(layout.PageMarginLeft * p.scale.pixelsPerCmX)
                  - units(layout.PageMarginRight * p.scale.pixelsPerCmX);
        p.height = printer.pageHeight - units(layout.PageMarginTop * p.scale.pixelsPerCmY)
                   - units(layout.PageMarginBottom * p.scale.pixelsPerCmY);
    }
    p.width = std::max(0, p.width);
    p.height = std::max(0, p.height);
    return p;
}

QSize exportExtent(const PagePlacement& placement)
{
    // The offset is added on both sides, leaving equal room around the page: 4488 + 2 * 1 = 4490.
    return {placement.width + 2 * placement.left, placement.height + 2 * placement.top};
}

MetafileTarget metafileTarget(const QString& typed, int filterIndex)
{
    // An empty name is returned unchanged as EMF.
    if (typed.isEmpty())
        return {typed, MetafileType::Emf};
    const QString extension = files::extensionOf(typed);
    // A typed .emf or .wmf extension wins over the chosen filter.
    if (extension.compare(QLatin1String(".emf"), Qt::CaseInsensitive) == 0)
        return {typed, MetafileType::Emf};
    if (extension.compare(QLatin1String(".wmf"), Qt::CaseInsensitive) == 0)
        return {typed, MetafileType::Wmf};
    // Filter index 2 selects WMF, and every other index selects EMF.
    const MetafileType chosen = filterIndex == 2 ? MetafileType::Wmf : MetafileType::Emf;
    static const QStringList pictures{
        QStringLiteral(".png"), QStringLiteral(".jpg"),  QStringLiteral(".jpeg"), QStringLiteral(".gif"),
        QStringLiteral(".bmp"), QStringLiteral(".tif"),  QStringLiteral(".tiff"), QStringLiteral(".webp"),
        QStringLiteral(".svg"), QStringLiteral(".pdf"),  QStringLiteral(".eps"),  QStringLiteral(".ps"),
        QStringLiteral(".ico"), QStringLiteral(".xpm"),  QStringLiteral(".ppm"),  QStringLiteral(".pbm")};
    // A listed picture extension is not renamed. The name comes back unchanged, with a message
    // asking for .emf, .wmf or no extension.
    if (pictures.contains(extension, Qt::CaseInsensitive))
        return {typed, chosen,
                QStringLiteral("%1 names another type of picture: the chart is saved as an Enhanced Metafile "
                               "(.emf) or a Metafile (.wmf).\nType a name ending in .emf or .wmf, or one "
                               "without an extension.")
                    .arg(QDir::toNativeSeparators(typed))};
    // Any other name, with no extension or an unlisted one, goes through outputFileName with the
    // extension of the chosen type.
    return {files::outputFileName(typed, {chosen == MetafileType::Wmf ? QStringLiteral("wmf") : QStringLiteral("emf")}),
            chosen};
}
