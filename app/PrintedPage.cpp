#include "app/PrintedPage.h"

#include "model/ChartParams.h"

#include <QFileInfo>

#include <algorithm>

namespace {

int units(double value)
{
    return platform::deviceUnit(value);     // truncation toward zero
}

} // namespace

PageScale deviceScale(const platform::PrinterMetrics& printer)
{
    // Held as 32-bit floats, as the drawing code reads them.
    return {static_cast<float>(printer.dpiX / 2.54), static_cast<float>(printer.dpiY / 2.54)};
}

PagePlacement printPlacement(const platform::PrinterMetrics& printer, const model::ChartParams& layout)
{
    PagePlacement p;
    p.scale = deviceScale(printer);
    const double left = layout.PageMarginLeft * p.scale.pixelsPerCmX;
    const double top = layout.PageMarginTop * p.scale.pixelsPerCmY;
    const double right = layout.PageMarginRight * p.scale.pixelsPerCmX;
    const double bottom = layout.PageMarginBottom * p.scale.pixelsPerCmY;
    p.left = units(left);
    p.top = units(top);
    if (layout.ChartSizeMode == 1) {
        p.width = units(layout.CustomWidth * p.scale.pixelsPerCmX);
        p.height = units(layout.CustomHeight * p.scale.pixelsPerCmY);
    } else {
        p.width = units(printer.pageWidth - left - right);
        p.height = units(printer.pageHeight - top - bottom);
    }
    p.width = std::max(0, p.width);
    p.height = std::max(0, p.height);
    return p;
}

PagePlacement exportPlacement(const platform::PrinterMetrics& printer, const model::ChartParams& layout)
{
    PagePlacement p = printPlacement(printer, layout);
    p.left = 1;
    p.top = 1;
    return p;
}

QSize exportExtent(const PagePlacement& placement)
{
    return {placement.width + 2, placement.height + 2};
}

MetafileType metafileTypeOf(int filterIndex)
{
    return filterIndex == 2 ? MetafileType::Wmf : MetafileType::Emf;
}

QString metafileName(const QString& path, MetafileType type)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + (type == MetafileType::Wmf ? QStringLiteral(".wmf") : QStringLiteral(".emf"));
}
