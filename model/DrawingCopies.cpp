/*
 * Fills the chart's drawing copies: the constructor gives the start-up defaults, and refreshFrom
 * overwrites every field from a layout. Text fields are converted with readField, and each font is
 * assembled from the layout's four separate name, size, colour and style fields by fontOf. Nothing
 * here checks or clamps values, so a layout's numbers arrive exactly as stored, apart from type
 * conversions.
 */
#include "model/DrawingCopies.h"

#include "model/ChartParams.h"
#include "model/DayNumber.h"
#include "model/Text.h"

namespace model {

namespace {

// Takes the layout's name field as an array reference, so the field's size travels with it to
// readField.
template <std::size_t N>
FontSetting fontOf(const char (&name)[N], std::int32_t size, Colour colour, std::uint8_t style)
{
    return FontSetting{readField(name), size, colour, style};
}

} // namespace

// Both data-date fields come from the same once-per-run StartupDate. The text is formatted with
// whatever short date format is current at construction.
DrawingCopies::DrawingCopies()
    : DataDate(StartupDate())
    , DataDateText(formatShortDate(StartupDate()))
{
    // Even slots hold the reference captions and odd slots the empty descriptions of the five
    // rows. The list has ten entries to match the ten-entry array that the loop below walks.
    const char* versionTexts[10] = {"Date", "", "Ref.", "", "Version", "", "By", "", "Approved", ""};
    for (std::size_t i = 0; i < VersionBoxTexts.size(); ++i)
        VersionBoxTexts[i] = QString::fromLatin1(versionTexts[i]);
}

// Each assignment stands alone, so their order does not matter. A field added to DrawingCopies
// keeps its default here until a line for it is added.
void DrawingCopies::refreshFrom(const ChartParams& layout)
{
    const ChartParams& l = layout;
    Title1Font = fontOf(l.Title1FontName, l.Title1FontSize, l.Title1FontColour, l.Title1FontStyle);
    Title2Font = fontOf(l.Title2FontName, l.Title2FontSize, l.Title2FontColour, l.Title2FontStyle);
    Title3Font = fontOf(l.Title3FontName, l.Title3FontSize, l.Title3FontColour, l.Title3FontStyle);
    LeftAxisFont = fontOf(l.LeftAxisFontName, l.LeftAxisFontSize, l.LeftAxisFontColour, l.LeftAxisFontStyle);
    RightAxisFont = fontOf(l.RightAxisFontName, l.RightAxisFontSize, l.RightAxisFontColour, l.RightAxisFontStyle);
    TopAxisFont = fontOf(l.TopAxisFontName, l.TopAxisFontSize, l.TopAxisFontColour, l.TopAxisFontStyle);
    BottomAxisFont = fontOf(l.BottomAxisFontName, l.BottomAxisFontSize, l.BottomAxisFontColour, l.BottomAxisFontStyle);

    // The layout holds these spacings as doubles; they are narrowed to float, so very large or
    // very precise values lose digits.
    MajorChgGridSpacing = static_cast<float>(l.MajorChgGridSpacing);
    MinorChgGridSpacing = static_cast<float>(l.MinorChgGridSpacing);
    MajorTimeGridSpacing = l.MajorTimeGridSpacing;
    MinorTimeGridSpacing = l.MinorTimeGridSpacing;
    MajorChgGridColour = l.MajorChgGridColour;
    MinorChgGridColour = l.MinorChgGridColour;
    MajorTimeGridColour = l.MajorTimeGridColour;
    MinorTimeGridColour = l.MinorTimeGridColour;
    MajorChgGridWidth = l.MajorChgGridWidth;
    MinorChgGridWidth = l.MinorChgGridWidth;
    MajorTimeGridWidth = l.MajorTimeGridWidth;
    MinorTimeGridWidth = l.MinorTimeGridWidth;
    MajorTimeGridType = l.MajorTimeGridType;
    MinorTimeGridType = l.MinorTimeGridType;
    MajorChgGridShown = l.MajorChgGridShown;
    MinorChgGridShown = l.MinorChgGridShown;
    TopAxisShown = l.TopAxisShown;
    BottomAxisShown = l.BottomAxisShown;

    // LeftAxisSpacing and RightAxisSpacing widen from the layout's int32 without loss.
    TopAxisSpacing = l.TopAxisSpacing;
    BottomAxisSpacing = l.BottomAxisSpacing;
    LeftAxisSpacing = l.LeftAxisSpacing;
    RightAxisSpacing = l.RightAxisSpacing;
    LeftAxisPosition = l.LeftAxisPosition;
    RightAxisPosition = l.RightAxisPosition;
    LeftAxisType = l.LeftAxisType;
    RightAxisType = l.RightAxisType;

    // Both loops use this struct's array sizes, three and ten, as the count of layout entries to
    // read.
    for (std::size_t i = 0; i < Titles.size(); ++i)
        Titles[i] = readField(l.Titles[i]);
    for (std::size_t i = 0; i < VersionBoxTexts.size(); ++i)
        VersionBoxTexts[i] = readField(l.VersionBoxTexts[i]);

    TitlesShown = l.TitlesShown;
    VersionBoxShown = l.VersionBoxShown;
    LegendShown = l.LegendShown;
    LogoShown = l.LogoShown;
    SchematicShown = l.SchematicShown;
    SchematicPictureShown = l.SchematicPictureShown;
    ChartPictureShown = l.ChartPictureShown;
    ShowHolidays = l.ShowHolidays;
    DataDateShown = l.DataDateShown;
    LegendAtTop = l.LegendAtTop;
    DataDateCaptionShown = l.DataDateCaptionShown;
    DataDateTextShown = l.DataDateTextShown;

    VersionBoxRefWidth = l.VersionBoxRefWidth;
    VersionBoxDescWidth = l.VersionBoxDescWidth;
    LegendWidth = l.LegendWidth;
    LogoWidth = l.LogoWidth;
    LogoHeight = l.LogoHeight;
    SchematicHeight = l.SchematicHeight;
    SchematicPictureStartChg = l.SchematicPictureStartChg;
    SchematicPictureEndChg = l.SchematicPictureEndChg;

    ShadingCalendar = l.ShadingCalendar;
    HolidayColour = l.HolidayColour;
    AxisColour = l.AxisColour;
    ChartColour = l.ChartColour;
    HolidayFillStyle = l.HolidayFillStyle;

    // From here on, the layout's data date replaces the start-up date. DataDateText is read from
    // the layout as stored, not re-formatted from DataDate, so the two can disagree.
    DataDate = l.DataDate;
    DataDateLineWidth = l.DataDateLineWidth;
    DataDateCaption = readField(l.DataDateCaption);
    DataDateText = readField(l.DataDateText);
    DataDateTextPosition = l.DataDateTextPosition;
    DataDateTextOffset = l.DataDateTextOffset;
    DataDateFont = fontOf(l.DataDateFontName, l.DataDateFontSize, l.DataDateFontColour, l.DataDateFontStyle);
    SpareFont = fontOf(l.SpareFontName, l.SpareFontSize, l.SpareFontColour, l.SpareFontStyle);

    PageMarginLeft = l.PageMarginLeft;
    PageMarginRight = l.PageMarginRight;
    PageMarginTop = l.PageMarginTop;
    PageMarginBottom = l.PageMarginBottom;

    FreeTextShowGlobal = l.FreeTextShowGlobal;

    // Unlike the other fields, the two label fonts are edited by their own dialogs, yet they are
    // refreshed here as well.
    PlannedLabelFont = fontOf(l.PlannedLabelFontName, l.PlannedLabelFontSize, l.PlannedLabelFontColour,
                              l.PlannedLabelFontStyle);
    ActualLabelFont = fontOf(l.ActualLabelFontName, l.ActualLabelFontSize, l.ActualLabelFontColour,
                             l.ActualLabelFontStyle);
}

} // namespace model
