#pragma once

#include "platform/Printer.h"

#include <QSizeF>
#include <QString>

#include <cmath>

#include <optional>
#include <variant>

namespace model {
struct ChartParams;
}

// The page of the working layout: margins and chart size in centimetres.
struct PageSetupSettings {
    double marginLeft = 1.0, marginRight = 1.0, marginTop = 1.0, marginBottom = 1.0;
    int chartSizeMode = 0;            // 0 fit to page, 1 custom
    double customWidth = 0.0, customHeight = 0.0;

    // Writes margins, size mode and size; the orientation is stored as it is
    // chosen, not here.
    void applyTo(model::ChartParams& layout) const;
};

// The texts of the dialog's edits, in the order the checks visit them.
struct PageSetupTexts {
    enum Field { Left, Right, Top, Bottom, Width, Height, FieldCount };
    QString text[FieldCount];
    int chartSizeMode = 0;
    // The values the edits were filled with (margins in the general format,
    // sizes with one decimal): an edit still showing its value's text keeps
    // the value with all its digits. NaN: none.
    double stored[FieldCount] = {NAN, NAN, NAN, NAN, NAN, NAN};
};

struct PageSetupError {
    PageSetupTexts::Field field;
    QString message;
};

// The printer's page when no usable measure exists (no printer, or a driver
// reporting zero): A4 at 600 dpi, as printing to a PDF file uses.
platform::PrinterMetrics usablePageMetrics(const platform::PrinterMetrics& measured,
                                           platform::PageOrientation orientation);

// The page turned to the orientation wanted: a sheet measured in the other
// orientation has its width and height swapped.
platform::PrinterMetrics pageFor(const platform::PrinterMetrics& measured, platform::PageOrientation measuredIn,
                                 platform::PageOrientation wanted);

// The chart size that fills the printable page inside the margins (cm). The
// sums and the pixels per centimetre are single precision, as the page
// layout of the printed chart computes them.
QSizeF fitSize(const platform::PrinterMetrics& page, double left, double right, double top, double bottom);

// Converts and checks every edit; the first bad one is named. Margins must be
// numbers of 0 or more that leave room on the page; a custom size must be
// above 0.
std::variant<PageSetupSettings, PageSetupError> readPageSetup(const PageSetupTexts& texts,
                                                             const platform::PrinterMetrics& page);
