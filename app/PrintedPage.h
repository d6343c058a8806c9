#pragma once

#include "app/ChartPage.h"
#include "platform/Printer.h"

#include <QRect>
#include <QSize>

namespace model {
struct ChartParams;
}

// Where the chart page goes on a device laid out as the printer is: every
// length in device units, counted from the printable area's top left corner
// (where a printer's canvas has its origin).
struct PagePlacement {
    PageScale scale;
    int left = 0;
    int top = 0;
    int width = 0;          // the drawn area, margins taken off; never negative
    int height = 0;
};

// Turns the printer's paper to the working layout's orientation. Every
// measure of the printer starts with it: the printer may have been left
// turned the other way (by another layout, or by its own dialogs).
void presetOrientation(platform::Printer& printer, const model::ChartParams& layout);

// The device scale: the printer's pixels per inch over 2.54, per axis.
PageScale deviceScale(const platform::PrinterMetrics& printer);

// The page on the printer with the working layout's margins (cm, from the
// printable area's edge) and its "Fit to page" or "Custom" size. Margins that
// fill the page leave an empty area, never a negative one.
PagePlacement printPlacement(const platform::PrinterMetrics& printer, const model::ChartParams& layout);

// The page exported as a metafile: the drawn area without margins, at
// (1, 1), and the file's extent (the drawn area plus 2 each way). Block
// borders wider than 2 units move the area in by half their width and widen
// the extent by as much, so the file holds the whole border. Fitted to
// the page less each margin truncated to whole units on its own, so at
// 600 dpi with 1 cm margins an A4 landscape area is 6544 wide where the
// printed one is 6543.
PagePlacement exportPlacement(const platform::PrinterMetrics& printer, const model::ChartParams& layout);
QSize exportExtent(const PagePlacement& placement);

// The file "Save As Graphic..." writes and its format. A typed .emf or .wmf
// (any case) decides the format, whatever type the list shows, so the file
// is what its name says. A name ending in another picture's extension
// (chart.png, chart.pdf) is refused: a metafile under that name would be
// misread, and another name is not what was typed. Any other name is named
// as every output is (files::outputFileName), with the extension of the
// type chosen (1-based filter index: 1 EMF, 2 WMF).
enum class MetafileType { Emf, Wmf };
struct MetafileTarget {
    QString path;
    MetafileType type = MetafileType::Emf;
    QString refusal{};  // empty: the name is taken
};
MetafileTarget metafileTarget(const QString& typed, int filterIndex);

// The print preview: the printer's sheet fitted into the image and centred,
// the printable area at its offset on it, and the page laid out inside that
// area at the preview's own pixels per centimetre, with the margins printing
// uses. Image pixels; scale is image pixels per printer pixel (0 when the
// image or the sheet is empty).
struct PreviewGeometry {
    double scale = 0.0;
    QRect paper;
    QPoint printableOrigin;     // where the printer's canvas origin falls
    QRect printable;            // the printable area: nothing of the page lies outside it
    PagePlacement page;         // relative to printableOrigin
};
PreviewGeometry previewGeometry(const platform::PrinterMetrics& printer, const model::ChartParams& layout,
                                QSize image);
