/*
 * Turns the page set-up dialog's texts into checked settings, writes accepted settings into a
 * layout, and supplies the page measures the checks use. readPageSetup reads every field against
 * the text its stored value would show, then tests the margins against fitSize of whatever page it
 * is given. usablePageMetrics and pageFor prepare such a page, and applyTo copies an accepted
 * result into ChartParams.
 */
#include "app/PageSetup.h"

#include "model/ChartParams.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"

#include <utility>

void PageSetupSettings::applyTo(model::ChartParams& layout) const
{
    layout.PageMarginLeft = marginLeft;
    layout.PageMarginRight = marginRight;
    layout.PageMarginTop = marginTop;
    layout.PageMarginBottom = marginBottom;
    layout.ChartSizeMode = chartSizeMode;
    layout.CustomWidth = customWidth;
    layout.CustomHeight = customHeight;
}

platform::PrinterMetrics usablePageMetrics(const platform::PrinterMetrics& measured,
                                           platform::PageOrientation orientation)
{
    // All four measures must be positive. One zero, such as a dpiY of 0, drops the whole measure
    // for A4 at 600 dpi, since a partial measure would give a zero or infinite scale.
    if (measured.dpiX > 0 && measured.dpiY > 0 && measured.pageWidth > 0 && measured.pageHeight > 0)
        return measured;
    return platform::a4Metrics(600, orientation);
}

platform::PrinterMetrics pageFor(const platform::PrinterMetrics& measured, platform::PageOrientation measuredIn,
                                 platform::PageOrientation wanted)
{
    platform::PrinterMetrics m = measured;
    // Equal orientations return the copy as it is. Otherwise every X/Y and width/height pair is
    // swapped, so a 4960 x 7016 portrait sheet becomes 7016 x 4960.
    if (measuredIn != wanted) {
        std::swap(m.dpiX, m.dpiY);
        std::swap(m.pageWidth, m.pageHeight);
        std::swap(m.physicalWidth, m.physicalHeight);
        std::swap(m.physicalOffsetX, m.physicalOffsetY);
        std::swap(m.pageWidthMm, m.pageHeightMm);
    }
    return m;
}

QSizeF fitSize(const platform::PrinterMetrics& page, double left, double right, double top, double bottom)
{
    // A zero resolution would divide by zero below. The empty size returned instead has a width of
    // 0, which readPageSetup refuses as leaving no room.
    if (page.dpiX <= 0 || page.dpiY <= 0)
        return {};
    const float across = static_cast<float>(left + right);
    const float down = static_cast<float>(top + bottom);
    const float perCmX = static_cast<float>(page.dpiX / 2.54);
    const float perCmY = static_cast<float>(page.dpiY / 2.54);
    // At 600 dpi perCm is about 236.2, so a page 4960 units wide is about 21.0 cm, and margins of
    // 1 + 1 cm leave 19.0 cm.
    return {page.pageWidth / perCmX - across, page.pageHeight / perCmY - down};
}

std::variant<PageSetupSettings, PageSetupError> readPageSetup(const PageSetupTexts& texts,
                                                             const platform::PrinterMetrics& page)
{
    using F = PageSetupTexts::Field;
    double value[F::FieldCount] = {};
    bool typed[F::FieldCount] = {};
    for (int f = 0; f < F::FieldCount; ++f) {
        const double stored = texts.stored[f];
        // The text is built as the edit was filled, so readNumber can tell an untouched edit from
        // a typed one.
        const QString shown = f >= F::Width ? model::formatByPattern(stored, QStringLiteral("0.0"))
                                            : model::generalNumber(stored);
        const model::Reading<double> v = model::readNumber(texts.text[f], stored, shown);
        // The first field that does not read stops every check and names that field with the
        // reader's refusal. Later fields are never read.
        if (!v.taken())
            return PageSetupError{F(f), v.refusal};
        value[f] = *v.value;
        // Recording which edits differ from their filled text only decides which margin of a pair
        // is blamed.
        typed[f] = texts.text[f] != shown;
    }
    // A pair that leaves no room is refused where the planner typed: the
    // second margin when only it changed, else the first.
    const auto pairField = [&](F first, F second) { return typed[second] && !typed[first] ? second : first; };
    for (int f = F::Left; f <= F::Bottom; ++f)
        if (value[f] < 0.0)
            return PageSetupError{F(f), QStringLiteral("A margin cannot be less than 0.")};
    const QSizeF fit = fitSize(page, value[F::Left], value[F::Right], value[F::Top], value[F::Bottom]);
    // If only Right was edited and the width is 0 or less, Right is named. If both or neither were
    // edited, Left is named.
    if (fit.width() <= 0.0)
        return PageSetupError{pairField(F::Left, F::Right),
                              QStringLiteral("The left and right margins leave no room on the page.")};
    if (fit.height() <= 0.0)
        return PageSetupError{pairField(F::Top, F::Bottom),
                              QStringLiteral("The top and bottom margins leave no room on the page.")};
    // In fit mode the sizes must still read as numbers, but they are stored without a range check.
    if (texts.chartSizeMode == 1) {
        if (value[F::Width] <= 0.0)
            return PageSetupError{F::Width, QStringLiteral("The chart width must be more than 0.")};
        if (value[F::Height] <= 0.0)
            return PageSetupError{F::Height, QStringLiteral("The chart height must be more than 0.")};
    }
    PageSetupSettings s;
    s.marginLeft = value[F::Left];
    s.marginRight = value[F::Right];
    s.marginTop = value[F::Top];
    s.marginBottom = value[F::Bottom];
    // Any mode other than 1 is stored as 0.
    s.chartSizeMode = texts.chartSizeMode == 1 ? 1 : 0;
    s.customWidth = value[F::Width];
    s.customHeight = value[F::Height];
    return s;
}
