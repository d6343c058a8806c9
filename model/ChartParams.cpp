/*
 * Fills a ChartParams with its defaults and stores the project file name in one. pageDefaults
 * turns the printer's resolution and page pixels into whole centimetres, and falls back to the
 * LayoutEnvironment defaults when they are unusable. SetLayoutDefaults then writes field after
 * field, reading the start-up date once for every date field. Every text goes through setText,
 * which zeroes the whole field before writing. The constructor runs the defaults over members that
 * are already value-initialised to zero.
 */
#include "model/ChartParams.h"

#include "model/DayNumber.h"
#include "model/Text.h"

#include <cmath>
#include <cstring>

namespace model {
namespace {

// Texts are cleared to the full width first, so a layout defaulted twice
// gives the same bytes.
template <std::size_t N>
void setText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    // The length comes from strlen, so the text passed here must be NUL-terminated.
    writeFieldBytes(field, N, text, std::strlen(text));
}

// The same for a QString: the field is cleared to its full width, then written with writeField.
template <std::size_t N>
void setText(char (&field)[N], const QString& text)
{
    std::memset(field, 0, N);
    writeField(field, text);
}

// One page, both in printer pixels and in whole centimetres.
struct PageDefaults {
    int widthPixels;
    int heightPixels;
    double widthCm;      // whole centimetres
    double heightCm;
};

PageDefaults pageDefaults(const LayoutEnvironment& environment)
{
    // Pixels per centimetre, rounded: 600 dpi gives 600 / 2.54 = 236.2, so 236. Any resolution
    // under 1.27 dpi rounds to 0.
    const long pixelsPerCmX = std::lround(environment.printerDpiX / 2.54);
    const long pixelsPerCmY = std::lround(environment.printerDpiY / 2.54);
    // A missing printer reports no resolution or page; take the A4 sheet then
    // rather than divide by nothing.
    if (pixelsPerCmX <= 0 || pixelsPerCmY <= 0 || environment.printerPageWidth <= 0
        || environment.printerPageHeight <= 0)
        return pageDefaults(LayoutEnvironment{});
    // Integer division truncates: for the default sheet, 7016 / 236 = 29 cm and 4961 / 236 = 21
    // cm.
    return {environment.printerPageWidth, environment.printerPageHeight,
            static_cast<double>(environment.printerPageWidth / pixelsPerCmX),
            static_cast<double>(environment.printerPageHeight / pixelsPerCmY)};
}

} // namespace

ChartParams::ChartParams()
{
    // Uses the default LayoutEnvironment, so a newly constructed layout has a 29 by 21 cm page and
    // a chart size of 0 by 0.
    SetLayoutDefaults(*this);
}

void SetLayoutDefaults(ChartParams& p, const LayoutEnvironment& environment)
{
    // Read once, so the range, text box, data date and image dates all get the same day.
    const double today = StartupDate();
    const PageDefaults page = pageDefaults(environment);
    const Colour black = 0x000000;

    p.ChainageLeftToRight = 1;
    p.ShowEarlyDates = 1;
    p.ShowLateDates = 0;
    p.MilestoneSize = 20;
    p.BoxBorder = 0;
    p.SchematicDrawOrder = 0;
    p.Reserved16 = 0.0;
    p.Reserved24 = 0.0;
    p.SchematicVerticalOffset = 0.0;
    p.LayoutListIndex = 0;
    p.HatchLineWidth = 1;
    p.SchematicPictureKeepAspect = 0;
    p.LinksStraight = 1;
    p.TimeRunsDown = 1;
    p.HatchWidthSpecified = 0;
    setText(p.Name, "default");
    p.AllowChgMilestones = 1;
    p.AllowDateMilestones = 1;
    p.Reserved94 = 1;
    p.Reserved95 = 1;
    p.ShowPlanned = 1;
    p.ShowActual = 1;
    p.AutoRange = 1;

    p.RangeChainageFrom = 0.0;
    // Both ranges start one unit wide: chainage 0 to 1, and the start-up day to the next day.
    p.RangeChainageTo = 1.0;
    p.RangeDateFrom = today;
    p.RangeDateTo = today + 1;
    p.Reserved136 = 0;
    p.ChosenGroupFilter = 0;
    p.ChosenWBSCFilter = 0;
    p.ChosenAC1Filter = 0;
    p.ChosenAC2Filter = 0;
    p.ChosenAC3Filter = 0;
    p.CriticalOnly = 0;
    p.Reserved164 = 0;
    p.Reserved168 = 0;
    // Slot i holds i + 1, giving the element numbers 1 to 1001 in order.
    for (int i = 0; i < 1001; ++i)
        p.ElementList[i] = i + 1;
    // Set to -1, not to the 1001 entries just written.
    p.ElementListCount = -1;

    p.FreeTextShowGlobal = 1;
    p.FreeTextShowLocal = 0;
    setText(p.FreeTextFontName, "Arial");
    p.FreeTextFontSize = 8;
    p.FreeTextFontColour = black;
    p.Reserved4213 = 1;
    p.AllowPlannedLabels = 1;
    p.AllowActualLabels = 1;
    p.Reserved4216 = 1;
    p.Reserved4217 = 0;
    setText(p.SpareFontName, "Arial");
    p.SpareFontSize = 6;
    p.SpareFontColour = black;
    p.ActualLabelContent = 2;
    p.ActualLabelsAlongLine = 1;
    setText(p.ActualLabelFontName, "Arial");
    p.ActualLabelFontSize = 6;
    p.ActualLabelFontColour = black;
    p.PlannedLabelsAlongLine = 1;
    p.PlannedStartLabelContent = 1;
    p.PlannedEndLabelContent = 0;
    setText(p.PlannedLabelFontName, "Arial");
    p.PlannedLabelFontSize = 6;
    p.PlannedLabelFontColour = black;

    p.TextBoxShown = 0;
    p.TextBoxChainage = 0.0;
    p.TextBoxDate = today;
    p.TextBoxWidth = 10.0;
    p.TextBoxHeight = 10.0;
    setText(p.TextBoxText, "");
    setText(p.TextBoxFontName, "Arial");
    p.TextBoxFontSize = 10;
    p.TextBoxFontColour = black;

    p.Landscape = 1;
    p.PageMarginLeft = 1.0;
    p.PageMarginRight = 1.0;
    p.PageMarginTop = 1.0;
    p.PageMarginBottom = 1.0;
    p.ChartSizeMode = 0;
    // The custom size starts at the page's whole-centimetre size, and the pixel size at the
    // printer's own pixels.
    p.CustomWidth = page.widthCm;
    p.CustomHeight = page.heightCm;
    p.PrinterPageWidth = page.widthPixels;
    p.PrinterPageHeight = page.heightPixels;
    p.Reserved5464 = 4;
    p.Reserved5468 = 0xFF0000;
    p.TickLength = 25;
    p.AxisLineWidth = 4;
    p.AxisLineColour = 0xFF0000;

    p.TopAxisSpacing = 100.0;
    p.TopAxisShown = 0;
    p.TopAxisPosition = 0;
    p.BottomAxisSpacing = 100.0;
    p.BottomAxisShown = 0;
    p.BottomAxisPosition = 0;
    p.LeftAxisSpacing = 1;
    p.LeftAxisPosition = 0;
    p.LeftAxisType = 0;
    p.RightAxisSpacing = 1;
    p.RightAxisPosition = 0;
    p.RightAxisType = 0;
    setText(p.TopAxisFontName, "Arial");
    p.TopAxisFontSize = 10;
    p.TopAxisFontColour = black;
    setText(p.BottomAxisFontName, "Arial");
    p.BottomAxisFontSize = 10;
    p.BottomAxisFontColour = black;
    setText(p.LeftAxisFontName, "Arial");
    p.LeftAxisFontSize = 10;
    p.LeftAxisFontColour = black;
    setText(p.RightAxisFontName, "Arial");
    p.RightAxisFontSize = 10;
    p.RightAxisFontColour = black;

    p.MajorChgGridSpacing = 100.0;
    p.MajorChgGridColour = black;
    p.MajorChgGridWidth = 1;
    p.MajorChgGridShown = 0;
    p.MinorChgGridSpacing = 10.0;
    p.MinorChgGridColour = 0xC0C0C0;
    p.MinorChgGridWidth = 1;
    p.MinorChgGridShown = 0;
    p.MajorTimeGridSpacing = 1;
    p.MajorTimeGridColour = black;
    p.MajorTimeGridWidth = 1;
    p.MajorTimeGridType = 0;
    p.MinorTimeGridSpacing = 1;
    p.MinorTimeGridColour = 0xC0C0C0;
    p.MinorTimeGridWidth = 1;
    p.MinorTimeGridType = 0;

    // Each version-box row is a caption slot followed by a value slot. For example, row 2 puts
    // "Version" in text 4 and clears text 5.
    static const char* const versionRowCaptions[5] = {"Date", "Ref.", "Version", "By", "Approved"};
    for (int row = 0; row < 5; ++row) {
        setText(p.VersionBoxTexts[2 * row], versionRowCaptions[row]);
        setText(p.VersionBoxTexts[2 * row + 1], "");
    }
    p.VersionBoxShown = 0;
    setText(p.VersionBoxFontName, "Arial");
    p.VersionBoxFontSize = 10;
    p.VersionBoxFontColour = black;
    p.VersionBoxRefWidth = 3;
    p.VersionBoxDescWidth = 3;
    p.VersionBoxRows = 5;
    for (auto& title : p.Titles)
        setText(title, "");
    p.TitlesShown = 0;
    p.TitleRows = 3;
    setText(p.Title1FontName, "Arial");
    p.Title1FontSize = 12;
    p.Title1FontColour = black;
    setText(p.Title2FontName, "Arial");
    p.Title2FontSize = 16;
    p.Title2FontColour = black;
    setText(p.Title3FontName, "Arial");
    p.Title3FontSize = 12;
    p.Title3FontColour = black;

    p.LegendShown = 0;
    p.LegendAtTop = 1;
    p.LegendWidth = 5.0;
    p.LegendIncludesActuals = 0;
    p.FooterShowsUnits = 0;
    p.LegendFilteredOnly = 0;
    p.LogoShown = 0;
    p.LogoNone = 1;
    p.LogoWidth = 3.0;
    p.LogoHeight = 2.8;
    setText(p.LogoPath, "");
    p.Reserved6834 = 1;
    p.HeadersShown = 1;
    p.HeaderLeftSource = 0;
    p.HeaderCentreSource = 1;
    p.HeaderRightSource = 0;
    for (auto& header : p.HeaderTexts)
        setText(header, "");

    p.DataDateShown = 0;
    p.DataDate = today;
    p.DataDateLineWidth = 4;
    p.DataDateLineColour = 0x0000FF;
    setText(p.DataDateCaption, "Data date = ");
    p.DataDateCaptionShown = 1;
    // The data-date text starts as the short form of the same day as DataDate.
    setText(p.DataDateText, formatShortDate(today));
    p.DataDateTextShown = 1;
    p.DataDateTextPosition = 1.0;
    p.DataDateTextOffset = -1.0;
    setText(p.DataDateFontName, "Arial");
    p.DataDateFontSize = 10;
    p.DataDateFontColour = black;

    p.SchematicHeight = 4.0;
    p.SchematicScale = 1.0;
    p.SchematicShown = 0;
    p.SchematicPictureShown = 0;
    p.SchematicPictureNone = 1;
    p.SchematicPictureStartChg = 0.0;
    p.SchematicPictureEndChg = 1.0;
    p.SchematicPictureDefaultRange = 1;
    setText(p.SchematicPicturePath, "");
    p.SchematicBackColour = 0xFFFFFF;

    p.ShowHolidays = 0;
    p.ShowNonWorkDays = 0;
    p.HolidayColour = 0xC0C0C0;
    // Calendar 1 is the one DeleteCalendar never removes, and it is where DeleteCalendar sends
    // references to a deleted calendar.
    p.ShadingCalendar = 1;
    p.HolidayFillStyle = 0;
    p.HolidaysBehind = 1;
    // The chart size is the environment's chart box in pixels, or 0 by 0 when the caller gives
    // none.
    p.ChartWidth = environment.chartBoxWidth;
    p.ChartHeight = environment.chartBoxHeight;
    p.LineWidthUnconstrained = 0;
    p.MaxLineWidth = 2;
    p.AxisColour = 0xFFFFFF;
    p.ChartColour = 0xFFFFFF;
    p.ChartPictureShown = 0;
    p.ChartPictureNone = 1;
    setText(p.ChartPicturePath, "");
    p.ChartBorderWidth = 4;
    p.ChartBorderColour = 0xFF0000;

    p.Image1Shown = 0;
    setText(p.Image1Path, "");
    p.Image1Chainage = 0.0;
    p.Image1Date = today;
    p.Image1Width = 3.0;
    p.Image1Height = 3.0;
    p.Image1KeepAspect = 1;
    p.Image1None = 1;
    p.Image2Shown = 0;
    setText(p.Image2Path, "");
    p.Image2Chainage = 0.0;
    p.Image2Date = today;
    p.Image2Width = 3.0;
    p.Image2Height = 3.0;
    p.Image2KeepAspect = 1;
    p.Image2None = 1;
    p.Image3Shown = 0;
    setText(p.Image3Path, "");
    p.Image3Chainage = 0.0;
    p.Image3Date = today;
    p.Image3Width = 3.0;
    p.Image3Height = 3.0;
    p.Image3KeepAspect = 1;
    p.Image3None = 1;

    p.GlobalChainages = 1;
    p.HideChgMilestonesLocal = 1;
    p.Reserved8945 = 0;
    p.HideFreeTextLocal = 1;
    p.LineDetail = 0;
    p.HeaderBorderWidth = 4;
    p.HeaderBorderColour = black;
    p.HeaderFillColour = 0xFFFFFF;
    p.HeaderMinHeight = 2.8;

    p.ShowLinks = 0;
    p.LinkWidth = 1;
    p.LinkColour = 0x808080;
    p.LineFormat = 0;
    p.ShowCritical = 0;
    p.CriticalWidth = 15;
    p.CriticalColour = 0x0000FF;

    setText(p.Baseline1Name, "Baseline 1");
    p.Baseline1Shown = 0;
    p.Baseline1LabelsShown = 0;
    p.Baseline1Format = 0;
    setText(p.Baseline2Name, "Baseline 2");
    p.Baseline2Shown = 0;
    p.Baseline2LabelsShown = 0;
    p.Baseline2Format = 0;
    setText(p.Baseline3Name, "Baseline 3");
    p.Baseline3Shown = 0;
    p.Baseline3LabelsShown = 0;
    p.Baseline3Format = 0;
    // Cleared here; setLayoutFileName fills it.
    setText(p.FileName, "");
}

void setLayoutFileName(ChartParams& layout, const QString& fileName)
{
    // The length limit counts bytes of the Windows-1252 form.
    QByteArray bytes = toWin1252(fileName);
    // A 130-byte name keeps its last 100 bytes after "...", 103 bytes in all, which fits in the
    // 152-byte field.
    if (bytes.size() > 100)
        bytes = "..." + bytes.right(100);
    // Cleared first, so no byte of a longer earlier name is left after the new one.
    setText(layout.FileName, "");
    writeFieldBytes(layout.FileName, sizeof layout.FileName, bytes.constData(),
                    static_cast<std::size_t>(bytes.size()));
}

} // namespace model
