/*
 * Moves the "Headers" dialog's settings between the chart layout and the dialog. fromLayout reads
 * the layout's fields into a HeaderSettings, turning stored 1/0 flags into bools and clearing row
 * counts and header sources that are out of range. readHeaderNumbers converts the numeric edits'
 * texts into a working copy and hands it back only when every edit converts. applyTo writes the
 * settings into the working layout and, for many fields, into the project's drawing copies too.
 * logoAspect and shortPictureName serve the dialog's display.
 */
#include "app/HeaderSettings.h"

#include "model/ChartParams.h"
#include "model/DrawnSize.h"
#include "model/HeaderText.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

// Writes the same 1/0 that fromLayout tests with "== 1".
std::uint8_t flag(bool on)
{
    return on ? 1 : 0;
}

// A count shown as a list item (1..count); any other value shows no item.
int rowsShown(int value, int count)
{
    // For example, rowsShown(2, 3) gives 2, while rowsShown(4, 3) and rowsShown(0, 3) both give 0.
    return value >= 1 && value <= count ? value : 0;
}

} // namespace

// A flag reads as ticked only when its stored value is exactly 1, so a stored 2 reads as unticked.
HeaderSettings HeaderSettings::fromLayout(const model::ChartParams& l, double rangeFrom, double rangeTo)
{
    HeaderSettings s;
    for (int k = 0; k < 3; ++k)
        s.titles[k] = model::readField(l.Titles[k]);
    s.showTitles = l.TitlesShown == 1;
    s.titleRows = rowsShown(l.TitleRows, 3);
    s.legendAtTop = l.LegendAtTop == 1;
    s.showLegend = l.LegendShown == 1;
    s.legendWidth = l.LegendWidth;
    s.legendActuals = l.LegendIncludesActuals == 1;
    s.legendFilteredOnly = l.LegendFilteredOnly == 1;
    for (int k = 0; k < 10; ++k)
        s.versionTexts[k] = model::readField(l.VersionBoxTexts[k]);
    s.versionRefWidth = l.VersionBoxRefWidth;
    s.versionDescWidth = l.VersionBoxDescWidth;
    s.showVersionBox = l.VersionBoxShown == 1;
    s.versionRows = rowsShown(l.VersionBoxRows, 5);
    s.showLogo = l.LogoShown == 1;
    s.logoWidth = l.LogoWidth;
    s.logoHeight = l.LogoHeight;
    s.schematicKeepAspect = l.SchematicPictureKeepAspect == 1;
    s.schematicHeight = l.SchematicHeight;
    s.schematicScale = l.SchematicScale;
    s.showSchematic = l.SchematicShown == 1;
    s.showSchematicPicture = l.SchematicPictureShown == 1;
    s.schematicDefaultRange = l.SchematicPictureDefaultRange == 1;
    // With the default range on, the stored chainages are ignored: a chart range of 0 to 1500
    // shows 0 and 1500 whatever the layout holds.
    s.schematicPictureFrom = s.schematicDefaultRange ? rangeFrom : l.SchematicPictureStartChg;
    s.schematicPictureTo = s.schematicDefaultRange ? rangeTo : l.SchematicPictureEndChg;
    s.schematicColour = l.SchematicBackColour;
    s.schematicOffset = l.SchematicVerticalOffset;
    s.borderWidth = l.HeaderBorderWidth;
    s.borderColour = l.HeaderBorderColour;
    s.fillColour = l.HeaderFillColour;
    s.minBlockHeight = l.HeaderMinHeight;
    s.showChainageUnits = l.FooterShowsUnits == 1;
    s.showHeaders = l.HeadersShown == 1;
    s.headerSources = {l.HeaderLeftSource, l.HeaderCentreSource, l.HeaderRightSource};
    // A stored source outside 0..7, such as 9, becomes -1, which shows no choice.
    for (int& source : s.headerSources)
        if (source < 0 || source > 7)
            source = -1;
    return s;
}

// Fields assigned in a chain go into both the layout and the drawing copies; the rest go into the
// layout only.
void HeaderSettings::applyTo(model::ProjectStore& project) const
{
    model::ChartParams& l = project.WorkingLayout;
    model::DrawingCopies& copy = project.DrawingSettings;
    for (int k = 0; k < 3; ++k) {
        model::writeField(l.Titles[k], titles[k]);
        // The copy is read back from the layout field after the write, so it holds the text as
        // that field stores it rather than the settings' own text.
        copy.Titles[k] = model::readField(l.Titles[k]);
    }
    l.TitlesShown = copy.TitlesShown = flag(showTitles);
    l.TitleRows = titleRows;
    l.LegendAtTop = copy.LegendAtTop = flag(legendAtTop);
    l.LegendShown = copy.LegendShown = flag(showLegend);
    l.LegendWidth = copy.LegendWidth = legendWidth;
    l.LegendIncludesActuals = flag(legendActuals);
    l.LegendFilteredOnly = flag(legendFilteredOnly);
    for (int k = 0; k < 10; ++k) {
        model::writeField(l.VersionBoxTexts[k], versionTexts[k]);
        copy.VersionBoxTexts[k] = model::readField(l.VersionBoxTexts[k]);
    }
    l.VersionBoxRefWidth = copy.VersionBoxRefWidth = versionRefWidth;
    l.VersionBoxDescWidth = copy.VersionBoxDescWidth = versionDescWidth;
    l.VersionBoxShown = copy.VersionBoxShown = flag(showVersionBox);
    l.VersionBoxRows = versionRows;
    l.LogoShown = flag(showLogo);
    // An empty size leaves the layout's stored size as it was.
    if (logoWidth)
        l.LogoWidth = *logoWidth;
    if (logoHeight)
        l.LogoHeight = *logoHeight;
    copy.LogoShown = flag(showLogo);
    // The copy's sizes change only while the logo is shown, and an empty size then gives the copy
    // 0 even though the layout keeps its own size.
    if (showLogo) {
        copy.LogoWidth = logoWidth.value_or(0.0);
        copy.LogoHeight = logoHeight.value_or(0.0);
    }
    l.SchematicPictureKeepAspect = flag(schematicKeepAspect);
    l.SchematicHeight = copy.SchematicHeight = schematicHeight;
    l.SchematicScale = schematicScale;
    l.SchematicShown = copy.SchematicShown = flag(showSchematic);
    l.SchematicPictureShown = copy.SchematicPictureShown = flag(showSchematicPicture);
    l.SchematicPictureStartChg = copy.SchematicPictureStartChg = schematicPictureFrom;
    l.SchematicPictureEndChg = copy.SchematicPictureEndChg = schematicPictureTo;
    l.SchematicPictureDefaultRange = flag(schematicDefaultRange);
    l.SchematicBackColour = schematicColour;
    l.SchematicVerticalOffset = schematicOffset;
    l.HeaderBorderWidth = borderWidth;
    l.HeaderBorderColour = borderColour;
    l.HeaderFillColour = fillColour;
    l.HeaderMinHeight = minBlockHeight;
    l.FooterShowsUnits = flag(showChainageUnits);
    model::writeField(l.FileName, project.ProjectFileName());
    l.HeadersShown = flag(showHeaders);
    l.HeaderLeftSource = headerSources[0];
    l.HeaderCentreSource = headerSources[1];
    l.HeaderRightSource = headerSources[2];
    // Kept in the file for older readers; the page computes them as it draws.
    for (int k = 0; k < 3; ++k)
        model::writeField(l.HeaderTexts[k], model::HeaderText(project, headerSources[k]));
}

// All conversions work on the copy r, and s is assigned only at the very end, so a refused edit
// leaves s exactly as it came in. The edits are checked in a fixed order: the version widths, the
// seven plain numbers, the logo sizes and finally the border width. The first refusal found is the
// one reported.
std::optional<HeaderFieldError> readHeaderNumbers(const HeaderNumberTexts& t, HeaderSettings& s)
{
    // Binds the edit's name, a reference to its text and the field in r that the reading goes
    // into.
    struct Number {
        const char* edit;
        const QString& text;
        double* into;
    };
    HeaderSettings r = s;
    // The version box's columns are whole centimetres: a fraction is refused
    // rather than cut, so the field never stores another number than it shows.
    using model::ChartParams;
    // Each tuple carries the edit's name, its text, the whole-cm field in r and the layout member
    // whose size range bounds the value.
    for (const auto& [edit, text, into, field] :
         {std::tuple{"IssueW1Edit", &t.IssueW1Edit, &r.versionRefWidth, &ChartParams::VersionBoxRefWidth},
          std::tuple{"IssueW2Edit", &t.IssueW2Edit, &r.versionDescWidth, &ChartParams::VersionBoxDescWidth}}) {
        const model::Reading<std::int32_t> v = model::readDrawnSize(*text, model::sizeRange(field));
        if (!v.taken())
            return HeaderFieldError{edit, v.refusal};
        *into = *v.value;
    }
    const Number numbers[] = {
        {"LegendEdit", t.LegendEdit, &r.legendWidth},       {"SchemHEdit", t.SchemHEdit, &r.schematicHeight},
        {"VScaleEdit", t.VScaleEdit, &r.schematicScale},    {"SchemSCEdit", t.SchemSCEdit, &r.schematicPictureFrom},
        {"SchemECEdit", t.SchemECEdit, &r.schematicPictureTo}, {"VertOffsetEdit", t.VertOffsetEdit, &r.schematicOffset},
        {"HeightEdit", t.HeightEdit, &r.minBlockHeight},
    };
    for (const Number& n : numbers) {
        // The current value goes in beside the text, which is what lets an edit still showing that
        // value keep it with all its digits.
        const model::Reading<double> v = model::readNumber(n.text, *n.into);
        if (!v.taken())
            return HeaderFieldError{n.edit, v.refusal};
        *n.into = *v.value;
    }
    for (const auto& [edit, text, into] : {std::tuple{"LogoWEdit", &t.LogoWEdit, &r.logoWidth},
                                           std::tuple{"LogoHEdit", &t.LogoHEdit, &r.logoHeight}}) {
        // Blank or whitespace-only text clears the size instead of being refused.
        if (text->trimmed().isEmpty()) {
            into->reset();
            continue;
        }
        // Shown with one decimal.
        const double shown = into->value_or(std::nan(""));
        // A size with no value goes in as NaN; the third argument is that value formatted with one
        // decimal, the way the edit shows it.
        const model::Reading<double> v =
            model::readNumber(*text, shown, model::formatByPattern(shown, QStringLiteral("0.0")));
        if (!v.taken())
            return HeaderFieldError{edit, v.refusal};
        *into = *v.value;
    }
    // Whole pixels, bounded by the range of the layout's HeaderBorderWidth member.
    const model::Reading<std::int32_t> border = model::readDrawnSize(t.LineThEdit, model::sizeRange(&ChartParams::HeaderBorderWidth));
    if (!border.taken())
        return HeaderFieldError{"LineThEdit", border.refusal};
    r.borderWidth = *border.value;
    s = r;
    return std::nullopt;
}

double logoAspect(double width, double height)
{
    // For example, 4 over 2 gives 2. A width of 3 over a height of 0 gives infinity, and 0 over 0
    // gives NaN; both fall back to 1. A zero or negative width also gives 1, because the ratio
    // must be above 0.
    const double ratio = width / height;
    return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

QString shortPictureName(const QString& path)
{
    // A 50-character path becomes "..." followed by its characters 10 to 49, which makes 43
    // characters in all.
    return path.size() > 40 ? QStringLiteral("...") + path.right(40) : path;
}
