/*
 * Declares the chart layout record and the inputs its defaults need. LayoutEnvironment carries the
 * printer's resolution, the page and the chart box size into SetLayoutDefaults. ChartParams is one
 * layout, laid out byte for byte as its file image. A static_assert pins the total size and each
 * field's offset, so any change that moves a byte stops the build. schematicShapesFirst reads one
 * of its fields, and setLayoutFileName fills the last one.
 */
#pragma once

#include "model/FontStyle.h"
#include "model/RecordImage.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace model {

// What the layout defaults take from the printer and the main window, which
// this library cannot see. The page size is in the printer's own pixels; with
// no printer (a resolution or page size of 0) the A4 landscape sheet at
// 600 dpi below stands in for it.
struct LayoutEnvironment {
    // Divided by 2.54 and rounded to pixels per centimetre. A value that rounds to 0 sends the
    // defaults to the A4 fallback.
    int printerDpiX = 600;
    int printerDpiY = 600;
    int printerPageWidth = 7016;     // A4 landscape at 600 dpi
    int printerPageHeight = 4961;
    int chartBoxWidth = 0;           // client size of the chart box, in pixels
    int chartBoxHeight = 0;
};

// One complete set of chart settings: the working layout and each saved
// layout. Its memory is its 9,480-byte file image: every field sits at its
// natural alignment and every gap is a named pad, so no byte is implicit.
// Sizes are in cm unless a name says otherwise, dates are day numbers,
// references to filters, calendars and WBS elements are 1-based.
struct ChartParams {
    // Every byte zero, then every default for a printer-less environment.
    ChartParams();

    // Conventions and the layout name
    std::uint8_t ChainageLeftToRight{};
    // Defaults: early dates shown, late dates hidden.
    std::uint8_t ShowEarlyDates{};
    std::uint8_t ShowLateDates{};
    // Keeps MilestoneSize at offset 4, its natural 4-byte place after three flag bytes.
    std::uint8_t pad3[1]{};
    // 20 by default.
    std::int32_t MilestoneSize{};
    std::int32_t BoxBorder{};
    // Read through schematicShapesFirst; 0 by default.
    std::int32_t SchematicDrawOrder{};
    // Set to 0.0 by the defaults, as is Reserved24.
    double Reserved16{};
    double Reserved24{};
    // 0.0 by default.
    double SchematicVerticalOffset{};
    // 0 by default.
    std::int32_t LayoutListIndex{};
    // 1 by default; HatchWidthSpecified starts at 0.
    std::int32_t HatchLineWidth{};
    std::uint8_t SchematicPictureKeepAspect{};
    // Straight links and time running down are both on by default.
    std::uint8_t LinksStraight{};
    std::uint8_t TimeRunsDown{};
    std::uint8_t HatchWidthSpecified{};
    // Forty bytes, set to "default" with the rest zero.
    char Name[40]{};
    // Chainage and date milestones are both allowed by default.
    std::uint8_t AllowChgMilestones{};
    std::uint8_t AllowDateMilestones{};
    // Set to 1 by the defaults, as is Reserved95.
    std::uint8_t Reserved94{};
    std::uint8_t Reserved95{};

    // Chart range, filters and the WBS elements drawn
    std::uint8_t ShowPlanned{};
    std::uint8_t ShowActual{};
    std::uint8_t AutoRange{};
    // Five bytes carry the offset from 99 to 104, the next 8-byte boundary for the range doubles.
    std::uint8_t pad99[5]{};
    // 0 to 1 by default.
    double RangeChainageFrom{};
    double RangeChainageTo{};
    // From the start-up day to the day after, by default.
    double RangeDateFrom{};
    double RangeDateTo{};
    // 0 by default, as are the five chosen filters after it.
    std::int32_t Reserved136{};
    std::int32_t ChosenGroupFilter{};
    std::int32_t ChosenWBSCFilter{};
    std::int32_t ChosenAC1Filter{};
    std::int32_t ChosenAC2Filter{};
    std::int32_t ChosenAC3Filter{};
    // 0 by default; three pad bytes follow so that Reserved164 sits at 164.
    std::uint8_t CriticalOnly{};
    std::uint8_t pad161[3]{};
    std::int32_t Reserved164{};
    std::int32_t Reserved168{};
    // Element numbers: 1001 entries of 4 bytes, from offset 172 to 4176. The defaults write
    // 1..1001 in order.
    std::int32_t ElementList[1001]{};
    // -1 by default.
    std::int32_t ElementListCount{};

    // Free texts and label fonts
    std::uint8_t FreeTextShowGlobal{};
    std::uint8_t FreeTextShowLocal{};
    // Starts at 4182, an unaligned place that chars allow; two pad bytes then bring the size to
    // 4204.
    char FreeTextFontName[20]{};
    std::uint8_t pad4202[2]{};
    std::int32_t FreeTextFontSize{};
    Colour FreeTextFontColour{};
    // A FontStyleBit set, like every FontStyle byte in this record.
    std::uint8_t FreeTextFontStyle{};
    // Set to 1 by the defaults; Reserved4216 is 1 and Reserved4217 is 0.
    std::uint8_t Reserved4213{};
    // Planned and actual labels are both allowed by default.
    std::uint8_t AllowPlannedLabels{};
    std::uint8_t AllowActualLabels{};
    std::uint8_t Reserved4216{};
    std::uint8_t Reserved4217{};
    // Arial, size 6, black by default.
    char SpareFontName[20]{};
    std::uint8_t pad4238[2]{};
    std::int32_t SpareFontSize{};
    Colour SpareFontColour{};
    std::uint8_t SpareFontStyle{};
    std::uint8_t pad4249[3]{};
    // 2 by default; PlannedStartLabelContent is 1 and PlannedEndLabelContent is 0.
    std::int32_t ActualLabelContent{};
    // 1 by default, as is PlannedLabelsAlongLine.
    std::uint8_t ActualLabelsAlongLine{};
    // Starts at 4257, right after the flag; three pad bytes take the size to 4280.
    char ActualLabelFontName[20]{};
    std::uint8_t pad4277[3]{};
    std::int32_t ActualLabelFontSize{};
    Colour ActualLabelFontColour{};
    std::uint8_t ActualLabelFontStyle{};
    std::uint8_t PlannedLabelsAlongLine{};
    std::uint8_t pad4290[2]{};
    std::int32_t PlannedStartLabelContent{};
    std::int32_t PlannedEndLabelContent{};
    // Needs no pad: it starts at 4300 and ends at 4320, already 4-aligned for the size.
    char PlannedLabelFontName[20]{};
    std::int32_t PlannedLabelFontSize{};
    Colour PlannedLabelFontColour{};
    std::uint8_t PlannedLabelFontStyle{};

    // Text box on the printed page
    std::uint8_t TextBoxShown{};
    std::uint8_t pad4330[6]{};
    // By default the box sits at chainage 0 and the start-up date, and is 10 by 10 cm.
    double TextBoxChainage{};
    double TextBoxDate{};
    double TextBoxWidth{};
    double TextBoxHeight{};
    // A thousand bytes, 4368 to 5368, zeroed by the defaults.
    char TextBoxText[1000]{};
    char TextBoxFontName[20]{};
    std::int32_t TextBoxFontSize{};
    Colour TextBoxFontColour{};
    std::uint8_t TextBoxFontStyle{};

    // Page set-up (margins and sizes in cm)
    std::uint8_t Landscape{};
    std::uint8_t pad5398[2]{};
    // 1 cm each by default.
    double PageMarginLeft{};
    double PageMarginRight{};
    double PageMarginTop{};
    double PageMarginBottom{};
    // 0 by default; four pad bytes carry the offset from 5436 to 5440.
    std::int32_t ChartSizeMode{};
    std::uint8_t pad5436[4]{};
    // The page in whole centimetres: 29 for the default sheet, and 21 for CustomHeight.
    double CustomWidth{};
    double CustomHeight{};
    // The printer page in pixels: 7016 by 4961 when there is no printer.
    std::int32_t PrinterPageWidth{};
    std::int32_t PrinterPageHeight{};
    // Set to 4 by the defaults, and Reserved5468 to 0xFF0000.
    std::int32_t Reserved5464{};
    std::int32_t Reserved5468{};
    // 25 by default; the axis line is 4 wide in 0xFF0000.
    std::int32_t TickLength{};
    std::int32_t AxisLineWidth{};
    Colour AxisLineColour{};
    // Four bytes carry the offset from 5484 to 5488 for TopAxisSpacing.
    std::uint8_t pad5484[4]{};

    // Axes
    double TopAxisSpacing{};
    std::uint8_t TopAxisShown{};
    std::uint8_t pad5497[3]{};
    std::int32_t TopAxisPosition{};
    double BottomAxisSpacing{};
    std::uint8_t BottomAxisShown{};
    std::uint8_t pad5513[3]{};
    std::int32_t BottomAxisPosition{};
    // An integer, 1 by default, like RightAxisSpacing; the positions and types are 0.
    std::int32_t LeftAxisSpacing{};
    std::int32_t LeftAxisPosition{};
    std::int32_t LeftAxisType{};
    std::int32_t RightAxisSpacing{};
    std::int32_t RightAxisPosition{};
    std::int32_t RightAxisType{};
    // Starts at 5544 and ends at 5564, already aligned. The later axis names each start after a
    // style byte and need three pad bytes.
    char TopAxisFontName[20]{};
    // Every axis font is 10-point black Arial by default.
    std::int32_t TopAxisFontSize{};
    Colour TopAxisFontColour{};
    std::uint8_t TopAxisFontStyle{};
    char BottomAxisFontName[20]{};
    std::uint8_t pad5593[3]{};
    std::int32_t BottomAxisFontSize{};
    Colour BottomAxisFontColour{};
    std::uint8_t BottomAxisFontStyle{};
    char LeftAxisFontName[20]{};
    std::uint8_t pad5625[3]{};
    std::int32_t LeftAxisFontSize{};
    Colour LeftAxisFontColour{};
    std::uint8_t LeftAxisFontStyle{};
    char RightAxisFontName[20]{};
    std::uint8_t pad5657[3]{};
    std::int32_t RightAxisFontSize{};
    Colour RightAxisFontColour{};
    std::uint8_t RightAxisFontStyle{};
    // Three bytes carry the offset from 5669 to 5672 for the grid doubles.
    std::uint8_t pad5669[3]{};

    // Grids
    double MajorChgGridSpacing{};
    Colour MajorChgGridColour{};
    std::int32_t MajorChgGridWidth{};
    std::uint8_t MajorChgGridShown{};
    // Seven bytes carry the offset from 5689 to 5696.
    std::uint8_t pad5689[7]{};
    double MinorChgGridSpacing{};
    Colour MinorChgGridColour{};
    std::int32_t MinorChgGridWidth{};
    std::uint8_t MinorChgGridShown{};
    std::uint8_t pad5713[3]{};
    // The time grid spacings are integers, 1 by default, with types 0.
    std::int32_t MajorTimeGridSpacing{};
    Colour MajorTimeGridColour{};
    std::int32_t MajorTimeGridWidth{};
    std::int32_t MajorTimeGridType{};
    std::int32_t MinorTimeGridSpacing{};
    Colour MinorTimeGridColour{};
    std::int32_t MinorTimeGridWidth{};
    std::int32_t MinorTimeGridType{};

    // Version box and titles
    char VersionBoxTexts[10][20]{};
    // Off by default. The font name starts at 5949, an odd offset, and three pad bytes take the
    // size to 5972.
    std::uint8_t VersionBoxShown{};
    char VersionBoxFontName[20]{};
    std::uint8_t pad5969[3]{};
    std::int32_t VersionBoxFontSize{};
    Colour VersionBoxFontColour{};
    std::uint8_t VersionBoxFontStyle{};
    std::uint8_t pad5981[3]{};
    // 3 by default, as is VersionBoxDescWidth; VersionBoxRows is 5.
    std::int32_t VersionBoxRefWidth{};
    std::int32_t VersionBoxDescWidth{};
    std::int32_t VersionBoxRows{};
    // Three 150-byte titles, 5996 to 6446, empty by default.
    char Titles[3][150]{};
    // Off by default; one pad byte brings TitleRows to 6448.
    std::uint8_t TitlesShown{};
    std::uint8_t pad6447[1]{};
    // 3 by default; the title fonts are 12, 16 and 12 point.
    std::int32_t TitleRows{};
    char Title1FontName[20]{};
    std::int32_t Title1FontSize{};
    Colour Title1FontColour{};
    std::uint8_t Title1FontStyle{};
    char Title2FontName[20]{};
    std::uint8_t pad6501[3]{};
    std::int32_t Title2FontSize{};
    Colour Title2FontColour{};
    std::uint8_t Title2FontStyle{};
    char Title3FontName[20]{};
    std::uint8_t pad6533[3]{};
    std::int32_t Title3FontSize{};
    Colour Title3FontColour{};
    std::uint8_t Title3FontStyle{};

    // Legend, logo and header line
    std::uint8_t LegendShown{};
    std::uint8_t LegendAtTop{};
    std::uint8_t pad6547[5]{};
    // 5 cm by default; the legend is hidden and placed at the top.
    double LegendWidth{};
    std::uint8_t LegendIncludesActuals{};
    std::uint8_t FooterShowsUnits{};
    std::uint8_t LegendFilteredOnly{};
    std::uint8_t LogoShown{};
    // 1 by default, with the logo hidden and sized 3 by 2.8 cm.
    std::uint8_t LogoNone{};
    std::uint8_t pad6565[3]{};
    double LogoWidth{};
    double LogoHeight{};
    // 250 bytes, 6584 to 6834, empty by default.
    char LogoPath[250]{};
    std::uint8_t Reserved6834{};
    // 1 by default. It sits at 6835, so the source integers start aligned at 6836.
    std::uint8_t HeadersShown{};
    // 0 by default; the centre source is 1 and the right source 0.
    std::int32_t HeaderLeftSource{};
    std::int32_t HeaderCentreSource{};
    std::int32_t HeaderRightSource{};
    // Three 150-byte texts, 6848 to 7298, empty by default.
    char HeaderTexts[3][150]{};

    // Data date
    std::uint8_t DataDateShown{};
    // Five bytes carry the offset from 7299 to 7304 for DataDate.
    std::uint8_t pad7299[5]{};
    // The start-up date by default, drawn 4 wide in 0x0000FF.
    double DataDate{};
    std::int32_t DataDateLineWidth{};
    Colour DataDateLineColour{};
    // 50 bytes, "Data date = " by default.
    char DataDateCaption[50]{};
    std::uint8_t DataDateCaptionShown{};
    // 50 bytes, the short form of the start-up date by default.
    char DataDateText[50]{};
    std::uint8_t DataDateTextShown{};
    std::uint8_t pad7422[2]{};
    // 1.0 by default; DataDateTextOffset is -1.0.
    double DataDateTextPosition{};
    double DataDateTextOffset{};
    char DataDateFontName[20]{};
    std::int32_t DataDateFontSize{};
    Colour DataDateFontColour{};
    std::uint8_t DataDateFontStyle{};
    std::uint8_t pad7469[3]{};

    // Schematic band
    double SchematicHeight{};
    double SchematicScale{};
    std::uint8_t SchematicShown{};
    std::uint8_t SchematicPictureShown{};
    std::uint8_t SchematicPictureNone{};
    std::uint8_t pad7491[5]{};
    // 0 to 1 by default, with SchematicPictureDefaultRange set to 1.
    double SchematicPictureStartChg{};
    double SchematicPictureEndChg{};
    std::uint8_t SchematicPictureDefaultRange{};
    // 250 bytes, 7513 to 7763; one pad byte brings the colour to 7764.
    char SchematicPicturePath[250]{};
    std::uint8_t pad7763[1]{};
    Colour SchematicBackColour{};

    // Non-working time shading, screen chart and chart pictures
    std::uint8_t ShowHolidays{};
    std::uint8_t ShowNonWorkDays{};
    std::uint8_t pad7770[2]{};
    // 0xC0C0C0 by default.
    Colour HolidayColour{};
    // A 1-based calendar number, 1 by default. When DeleteCalendar removes calendar n, this
    // becomes 1 if it was n, and drops by one if it was above n.
    std::int32_t ShadingCalendar{};
    std::int32_t HolidayFillStyle{};
    // 1 by default; HolidayFillStyle is 0.
    std::uint8_t HolidaysBehind{};
    std::uint8_t pad7785[3]{};
    // The chart box size in pixels, taken from the environment; 0 by default.
    std::int32_t ChartWidth{};
    std::int32_t ChartHeight{};
    std::uint8_t LineWidthUnconstrained{};
    std::uint8_t pad7797[3]{};
    // 2 by default, with LineWidthUnconstrained at 0.
    std::int32_t MaxLineWidth{};
    Colour AxisColour{};
    // 0xFFFFFF by default, as is AxisColour.
    Colour ChartColour{};
    std::uint8_t ChartPictureShown{};
    std::uint8_t ChartPictureNone{};
    // 250 bytes ending at 8064, aligned for the border width.
    char ChartPicturePath[250]{};
    // 4 by default, in 0xFF0000.
    std::int32_t ChartBorderWidth{};
    Colour ChartBorderColour{};
    std::uint8_t Image1Shown{};
    // 250 bytes from 8073; five pad bytes carry the offset from 8323 to 8328.
    char Image1Path[250]{};
    std::uint8_t pad8323[5]{};
    // Each image starts at chainage 0 and the start-up date, 3 by 3 cm, with its aspect kept.
    double Image1Chainage{};
    double Image1Date{};
    double Image1Width{};
    double Image1Height{};
    std::uint8_t Image1KeepAspect{};
    std::uint8_t Image1None{};
    // Starts at 8362, right after Image1None. Its path ends at 8613, and three pad bytes take it
    // to 8616.
    std::uint8_t Image2Shown{};
    char Image2Path[250]{};
    std::uint8_t pad8613[3]{};
    double Image2Chainage{};
    double Image2Date{};
    double Image2Width{};
    double Image2Height{};
    std::uint8_t Image2KeepAspect{};
    std::uint8_t Image2None{};
    // Starts at 8650. Its path ends at 8901, and three pad bytes take it to 8904.
    std::uint8_t Image3Shown{};
    char Image3Path[250]{};
    std::uint8_t pad8901[3]{};
    double Image3Chainage{};
    double Image3Date{};
    double Image3Width{};
    double Image3Height{};
    std::uint8_t Image3KeepAspect{};
    std::uint8_t Image3None{};
    // Two bytes carry the offset from 8938 to 8940 for GlobalChainages.
    std::uint8_t pad8938[2]{};

    // Datum, line detail and header border
    std::int32_t GlobalChainages{};
    // 1 by default, as is HideFreeTextLocal; Reserved8945 is 0.
    std::uint8_t HideChgMilestonesLocal{};
    std::uint8_t Reserved8945{};
    std::uint8_t HideFreeTextLocal{};
    std::uint8_t pad8947[1]{};
    // 0 by default. The header border is 4 wide and black, filled with 0xFFFFFF.
    std::int32_t LineDetail{};
    std::int32_t HeaderBorderWidth{};
    Colour HeaderBorderColour{};
    Colour HeaderFillColour{};
    // Four bytes carry the offset from 8964 to 8968 for HeaderMinHeight.
    std::uint8_t pad8964[4]{};
    // 2.8 by default.
    double HeaderMinHeight{};

    // Links, line format and critical path
    std::uint8_t ShowLinks{};
    std::uint8_t pad8977[3]{};
    std::int32_t LinkWidth{};
    Colour LinkColour{};
    std::int32_t LineFormat{};
    std::uint8_t ShowCritical{};
    std::uint8_t pad8993[3]{};
    // 15 by default, in 0x0000FF; the critical path is hidden.
    std::int32_t CriticalWidth{};
    Colour CriticalColour{};

    // Baselines and the project file name
    char Baseline1Name[100]{};
    std::uint8_t Baseline1Shown{};
    std::uint8_t Baseline1LabelsShown{};
    // Two bytes carry the offset from 9106 to 9108 for the format integer.
    std::uint8_t pad9106[2]{};
    std::int32_t Baseline1Format{};
    char Baseline2Name[100]{};
    std::uint8_t Baseline2Shown{};
    std::uint8_t Baseline2LabelsShown{};
    std::uint8_t pad9214[2]{};
    std::int32_t Baseline2Format{};
    char Baseline3Name[100]{};
    std::uint8_t Baseline3Shown{};
    std::uint8_t Baseline3LabelsShown{};
    std::uint8_t pad9322[2]{};
    std::int32_t Baseline3Format{};
    // 152 bytes that end the record at 9480; setLayoutFileName writes at most 103 bytes here.
    char FileName[152]{};
};

// The schematic's draw order: 0 draws its lines under its shapes; 1, and any
// other value a file may hold, the shapes under the lines. Texts go on top.
inline bool schematicShapesFirst(const ChartParams& layout)
{
    // Compares with 0 only, so a file value of 7 draws the shapes first.
    return layout.SchematicDrawOrder != 0;
}

static_assert(ImageRecord<ChartParams>);
// Adding, removing or resizing any field changes this total or an offset below, and stops the
// build.
static_assert(sizeof(ChartParams) == 9480);
// Offsets are in bytes from the start of the record, and each must follow the field order above.
static_assert(offsetof(ChartParams, ChainageLeftToRight) == 0);
static_assert(offsetof(ChartParams, ShowEarlyDates) == 1);
static_assert(offsetof(ChartParams, ShowLateDates) == 2);
static_assert(offsetof(ChartParams, MilestoneSize) == 4);
static_assert(offsetof(ChartParams, BoxBorder) == 8);
static_assert(offsetof(ChartParams, SchematicDrawOrder) == 12);
static_assert(offsetof(ChartParams, Reserved16) == 16);
static_assert(offsetof(ChartParams, Reserved24) == 24);
static_assert(offsetof(ChartParams, SchematicVerticalOffset) == 32);
static_assert(offsetof(ChartParams, LayoutListIndex) == 40);
static_assert(offsetof(ChartParams, HatchLineWidth) == 44);
static_assert(offsetof(ChartParams, SchematicPictureKeepAspect) == 48);
static_assert(offsetof(ChartParams, LinksStraight) == 49);
static_assert(offsetof(ChartParams, TimeRunsDown) == 50);
static_assert(offsetof(ChartParams, HatchWidthSpecified) == 51);
static_assert(offsetof(ChartParams, Name) == 52);
static_assert(offsetof(ChartParams, AllowChgMilestones) == 92);
static_assert(offsetof(ChartParams, AllowDateMilestones) == 93);
static_assert(offsetof(ChartParams, Reserved94) == 94);
static_assert(offsetof(ChartParams, Reserved95) == 95);
static_assert(offsetof(ChartParams, ShowPlanned) == 96);
static_assert(offsetof(ChartParams, ShowActual) == 97);
static_assert(offsetof(ChartParams, AutoRange) == 98);
static_assert(offsetof(ChartParams, RangeChainageFrom) == 104);
static_assert(offsetof(ChartParams, RangeChainageTo) == 112);
static_assert(offsetof(ChartParams, RangeDateFrom) == 120);
static_assert(offsetof(ChartParams, RangeDateTo) == 128);
static_assert(offsetof(ChartParams, Reserved136) == 136);
static_assert(offsetof(ChartParams, ChosenGroupFilter) == 140);
static_assert(offsetof(ChartParams, ChosenWBSCFilter) == 144);
static_assert(offsetof(ChartParams, ChosenAC1Filter) == 148);
static_assert(offsetof(ChartParams, ChosenAC2Filter) == 152);
static_assert(offsetof(ChartParams, ChosenAC3Filter) == 156);
static_assert(offsetof(ChartParams, CriticalOnly) == 160);
static_assert(offsetof(ChartParams, Reserved164) == 164);
static_assert(offsetof(ChartParams, Reserved168) == 168);
static_assert(offsetof(ChartParams, ElementList) == 172);
// 4176 = 172 + 1001 × 4.
static_assert(offsetof(ChartParams, ElementListCount) == 4176);
static_assert(offsetof(ChartParams, FreeTextShowGlobal) == 4180);
static_assert(offsetof(ChartParams, FreeTextShowLocal) == 4181);
static_assert(offsetof(ChartParams, FreeTextFontName) == 4182);
static_assert(offsetof(ChartParams, FreeTextFontSize) == 4204);
static_assert(offsetof(ChartParams, FreeTextFontColour) == 4208);
static_assert(offsetof(ChartParams, FreeTextFontStyle) == 4212);
static_assert(offsetof(ChartParams, Reserved4213) == 4213);
static_assert(offsetof(ChartParams, AllowPlannedLabels) == 4214);
static_assert(offsetof(ChartParams, AllowActualLabels) == 4215);
static_assert(offsetof(ChartParams, Reserved4216) == 4216);
static_assert(offsetof(ChartParams, Reserved4217) == 4217);
static_assert(offsetof(ChartParams, SpareFontName) == 4218);
static_assert(offsetof(ChartParams, SpareFontSize) == 4240);
static_assert(offsetof(ChartParams, SpareFontColour) == 4244);
static_assert(offsetof(ChartParams, SpareFontStyle) == 4248);
static_assert(offsetof(ChartParams, ActualLabelContent) == 4252);
static_assert(offsetof(ChartParams, ActualLabelsAlongLine) == 4256);
static_assert(offsetof(ChartParams, ActualLabelFontName) == 4257);
static_assert(offsetof(ChartParams, ActualLabelFontSize) == 4280);
static_assert(offsetof(ChartParams, ActualLabelFontColour) == 4284);
static_assert(offsetof(ChartParams, ActualLabelFontStyle) == 4288);
static_assert(offsetof(ChartParams, PlannedLabelsAlongLine) == 4289);
static_assert(offsetof(ChartParams, PlannedStartLabelContent) == 4292);
static_assert(offsetof(ChartParams, PlannedEndLabelContent) == 4296);
static_assert(offsetof(ChartParams, PlannedLabelFontName) == 4300);
static_assert(offsetof(ChartParams, PlannedLabelFontSize) == 4320);
static_assert(offsetof(ChartParams, PlannedLabelFontColour) == 4324);
static_assert(offsetof(ChartParams, PlannedLabelFontStyle) == 4328);
static_assert(offsetof(ChartParams, TextBoxShown) == 4329);
static_assert(offsetof(ChartParams, TextBoxChainage) == 4336);
static_assert(offsetof(ChartParams, TextBoxDate) == 4344);
static_assert(offsetof(ChartParams, TextBoxWidth) == 4352);
static_assert(offsetof(ChartParams, TextBoxHeight) == 4360);
static_assert(offsetof(ChartParams, TextBoxText) == 4368);
// 5368 = 4368 + 1000 for the text box text.
static_assert(offsetof(ChartParams, TextBoxFontName) == 5368);
static_assert(offsetof(ChartParams, TextBoxFontSize) == 5388);
static_assert(offsetof(ChartParams, TextBoxFontColour) == 5392);
static_assert(offsetof(ChartParams, TextBoxFontStyle) == 5396);
static_assert(offsetof(ChartParams, Landscape) == 5397);
static_assert(offsetof(ChartParams, PageMarginLeft) == 5400);
static_assert(offsetof(ChartParams, PageMarginRight) == 5408);
static_assert(offsetof(ChartParams, PageMarginTop) == 5416);
static_assert(offsetof(ChartParams, PageMarginBottom) == 5424);
static_assert(offsetof(ChartParams, ChartSizeMode) == 5432);
static_assert(offsetof(ChartParams, CustomWidth) == 5440);
static_assert(offsetof(ChartParams, CustomHeight) == 5448);
static_assert(offsetof(ChartParams, PrinterPageWidth) == 5456);
static_assert(offsetof(ChartParams, PrinterPageHeight) == 5460);
static_assert(offsetof(ChartParams, Reserved5464) == 5464);
static_assert(offsetof(ChartParams, Reserved5468) == 5468);
static_assert(offsetof(ChartParams, TickLength) == 5472);
static_assert(offsetof(ChartParams, AxisLineWidth) == 5476);
static_assert(offsetof(ChartParams, AxisLineColour) == 5480);
static_assert(offsetof(ChartParams, TopAxisSpacing) == 5488);
static_assert(offsetof(ChartParams, TopAxisShown) == 5496);
static_assert(offsetof(ChartParams, TopAxisPosition) == 5500);
static_assert(offsetof(ChartParams, BottomAxisSpacing) == 5504);
static_assert(offsetof(ChartParams, BottomAxisShown) == 5512);
static_assert(offsetof(ChartParams, BottomAxisPosition) == 5516);
static_assert(offsetof(ChartParams, LeftAxisSpacing) == 5520);
static_assert(offsetof(ChartParams, LeftAxisPosition) == 5524);
static_assert(offsetof(ChartParams, LeftAxisType) == 5528);
static_assert(offsetof(ChartParams, RightAxisSpacing) == 5532);
static_assert(offsetof(ChartParams, RightAxisPosition) == 5536);
static_assert(offsetof(ChartParams, RightAxisType) == 5540);
static_assert(offsetof(ChartParams, TopAxisFontName) == 5544);
static_assert(offsetof(ChartParams, TopAxisFontSize) == 5564);
static_assert(offsetof(ChartParams, TopAxisFontColour) == 5568);
static_assert(offsetof(ChartParams, TopAxisFontStyle) == 5572);
static_assert(offsetof(ChartParams, BottomAxisFontName) == 5573);
static_assert(offsetof(ChartParams, BottomAxisFontSize) == 5596);
static_assert(offsetof(ChartParams, BottomAxisFontColour) == 5600);
static_assert(offsetof(ChartParams, BottomAxisFontStyle) == 5604);
static_assert(offsetof(ChartParams, LeftAxisFontName) == 5605);
static_assert(offsetof(ChartParams, LeftAxisFontSize) == 5628);
static_assert(offsetof(ChartParams, LeftAxisFontColour) == 5632);
static_assert(offsetof(ChartParams, LeftAxisFontStyle) == 5636);
static_assert(offsetof(ChartParams, RightAxisFontName) == 5637);
static_assert(offsetof(ChartParams, RightAxisFontSize) == 5660);
static_assert(offsetof(ChartParams, RightAxisFontColour) == 5664);
static_assert(offsetof(ChartParams, RightAxisFontStyle) == 5668);
static_assert(offsetof(ChartParams, MajorChgGridSpacing) == 5672);
static_assert(offsetof(ChartParams, MajorChgGridColour) == 5680);
static_assert(offsetof(ChartParams, MajorChgGridWidth) == 5684);
static_assert(offsetof(ChartParams, MajorChgGridShown) == 5688);
static_assert(offsetof(ChartParams, MinorChgGridSpacing) == 5696);
static_assert(offsetof(ChartParams, MinorChgGridColour) == 5704);
static_assert(offsetof(ChartParams, MinorChgGridWidth) == 5708);
static_assert(offsetof(ChartParams, MinorChgGridShown) == 5712);
static_assert(offsetof(ChartParams, MajorTimeGridSpacing) == 5716);
static_assert(offsetof(ChartParams, MajorTimeGridColour) == 5720);
static_assert(offsetof(ChartParams, MajorTimeGridWidth) == 5724);
static_assert(offsetof(ChartParams, MajorTimeGridType) == 5728);
static_assert(offsetof(ChartParams, MinorTimeGridSpacing) == 5732);
static_assert(offsetof(ChartParams, MinorTimeGridColour) == 5736);
static_assert(offsetof(ChartParams, MinorTimeGridWidth) == 5740);
static_assert(offsetof(ChartParams, MinorTimeGridType) == 5744);
static_assert(offsetof(ChartParams, VersionBoxTexts) == 5748);
static_assert(offsetof(ChartParams, VersionBoxShown) == 5948);
static_assert(offsetof(ChartParams, VersionBoxFontName) == 5949);
static_assert(offsetof(ChartParams, VersionBoxFontSize) == 5972);
static_assert(offsetof(ChartParams, VersionBoxFontColour) == 5976);
static_assert(offsetof(ChartParams, VersionBoxFontStyle) == 5980);
static_assert(offsetof(ChartParams, VersionBoxRefWidth) == 5984);
static_assert(offsetof(ChartParams, VersionBoxDescWidth) == 5988);
static_assert(offsetof(ChartParams, VersionBoxRows) == 5992);
static_assert(offsetof(ChartParams, Titles) == 5996);
static_assert(offsetof(ChartParams, TitlesShown) == 6446);
static_assert(offsetof(ChartParams, TitleRows) == 6448);
static_assert(offsetof(ChartParams, Title1FontName) == 6452);
static_assert(offsetof(ChartParams, Title1FontSize) == 6472);
static_assert(offsetof(ChartParams, Title1FontColour) == 6476);
static_assert(offsetof(ChartParams, Title1FontStyle) == 6480);
static_assert(offsetof(ChartParams, Title2FontName) == 6481);
static_assert(offsetof(ChartParams, Title2FontSize) == 6504);
static_assert(offsetof(ChartParams, Title2FontColour) == 6508);
static_assert(offsetof(ChartParams, Title2FontStyle) == 6512);
static_assert(offsetof(ChartParams, Title3FontName) == 6513);
static_assert(offsetof(ChartParams, Title3FontSize) == 6536);
static_assert(offsetof(ChartParams, Title3FontColour) == 6540);
static_assert(offsetof(ChartParams, Title3FontStyle) == 6544);
static_assert(offsetof(ChartParams, LegendShown) == 6545);
static_assert(offsetof(ChartParams, LegendAtTop) == 6546);
static_assert(offsetof(ChartParams, LegendWidth) == 6552);
static_assert(offsetof(ChartParams, LegendIncludesActuals) == 6560);
static_assert(offsetof(ChartParams, FooterShowsUnits) == 6561);
static_assert(offsetof(ChartParams, LegendFilteredOnly) == 6562);
static_assert(offsetof(ChartParams, LogoShown) == 6563);
static_assert(offsetof(ChartParams, LogoNone) == 6564);
static_assert(offsetof(ChartParams, LogoWidth) == 6568);
static_assert(offsetof(ChartParams, LogoHeight) == 6576);
static_assert(offsetof(ChartParams, LogoPath) == 6584);
static_assert(offsetof(ChartParams, Reserved6834) == 6834);
static_assert(offsetof(ChartParams, HeadersShown) == 6835);
static_assert(offsetof(ChartParams, HeaderLeftSource) == 6836);
static_assert(offsetof(ChartParams, HeaderCentreSource) == 6840);
static_assert(offsetof(ChartParams, HeaderRightSource) == 6844);
static_assert(offsetof(ChartParams, HeaderTexts) == 6848);
static_assert(offsetof(ChartParams, DataDateShown) == 7298);
static_assert(offsetof(ChartParams, DataDate) == 7304);
static_assert(offsetof(ChartParams, DataDateLineWidth) == 7312);
static_assert(offsetof(ChartParams, DataDateLineColour) == 7316);
static_assert(offsetof(ChartParams, DataDateCaption) == 7320);
static_assert(offsetof(ChartParams, DataDateCaptionShown) == 7370);
static_assert(offsetof(ChartParams, DataDateText) == 7371);
static_assert(offsetof(ChartParams, DataDateTextShown) == 7421);
static_assert(offsetof(ChartParams, DataDateTextPosition) == 7424);
static_assert(offsetof(ChartParams, DataDateTextOffset) == 7432);
static_assert(offsetof(ChartParams, DataDateFontName) == 7440);
static_assert(offsetof(ChartParams, DataDateFontSize) == 7460);
static_assert(offsetof(ChartParams, DataDateFontColour) == 7464);
static_assert(offsetof(ChartParams, DataDateFontStyle) == 7468);
static_assert(offsetof(ChartParams, SchematicHeight) == 7472);
static_assert(offsetof(ChartParams, SchematicScale) == 7480);
static_assert(offsetof(ChartParams, SchematicShown) == 7488);
static_assert(offsetof(ChartParams, SchematicPictureShown) == 7489);
static_assert(offsetof(ChartParams, SchematicPictureNone) == 7490);
static_assert(offsetof(ChartParams, SchematicPictureStartChg) == 7496);
static_assert(offsetof(ChartParams, SchematicPictureEndChg) == 7504);
static_assert(offsetof(ChartParams, SchematicPictureDefaultRange) == 7512);
static_assert(offsetof(ChartParams, SchematicPicturePath) == 7513);
static_assert(offsetof(ChartParams, SchematicBackColour) == 7764);
static_assert(offsetof(ChartParams, ShowHolidays) == 7768);
static_assert(offsetof(ChartParams, ShowNonWorkDays) == 7769);
static_assert(offsetof(ChartParams, HolidayColour) == 7772);
static_assert(offsetof(ChartParams, ShadingCalendar) == 7776);
static_assert(offsetof(ChartParams, HolidayFillStyle) == 7780);
static_assert(offsetof(ChartParams, HolidaysBehind) == 7784);
static_assert(offsetof(ChartParams, ChartWidth) == 7788);
static_assert(offsetof(ChartParams, ChartHeight) == 7792);
static_assert(offsetof(ChartParams, LineWidthUnconstrained) == 7796);
static_assert(offsetof(ChartParams, MaxLineWidth) == 7800);
static_assert(offsetof(ChartParams, AxisColour) == 7804);
static_assert(offsetof(ChartParams, ChartColour) == 7808);
static_assert(offsetof(ChartParams, ChartPictureShown) == 7812);
static_assert(offsetof(ChartParams, ChartPictureNone) == 7813);
static_assert(offsetof(ChartParams, ChartPicturePath) == 7814);
static_assert(offsetof(ChartParams, ChartBorderWidth) == 8064);
static_assert(offsetof(ChartParams, ChartBorderColour) == 8068);
static_assert(offsetof(ChartParams, Image1Shown) == 8072);
static_assert(offsetof(ChartParams, Image1Path) == 8073);
static_assert(offsetof(ChartParams, Image1Chainage) == 8328);
static_assert(offsetof(ChartParams, Image1Date) == 8336);
static_assert(offsetof(ChartParams, Image1Width) == 8344);
static_assert(offsetof(ChartParams, Image1Height) == 8352);
static_assert(offsetof(ChartParams, Image1KeepAspect) == 8360);
static_assert(offsetof(ChartParams, Image1None) == 8361);
static_assert(offsetof(ChartParams, Image2Shown) == 8362);
static_assert(offsetof(ChartParams, Image2Path) == 8363);
static_assert(offsetof(ChartParams, Image2Chainage) == 8616);
static_assert(offsetof(ChartParams, Image2Date) == 8624);
static_assert(offsetof(ChartParams, Image2Width) == 8632);
static_assert(offsetof(ChartParams, Image2Height) == 8640);
static_assert(offsetof(ChartParams, Image2KeepAspect) == 8648);
static_assert(offsetof(ChartParams, Image2None) == 8649);
static_assert(offsetof(ChartParams, Image3Shown) == 8650);
static_assert(offsetof(ChartParams, Image3Path) == 8651);
static_assert(offsetof(ChartParams, Image3Chainage) == 8904);
static_assert(offsetof(ChartParams, Image3Date) == 8912);
static_assert(offsetof(ChartParams, Image3Width) == 8920);
static_assert(offsetof(ChartParams, Image3Height) == 8928);
static_assert(offsetof(ChartParams, Image3KeepAspect) == 8936);
static_assert(offsetof(ChartParams, Image3None) == 8937);
static_assert(offsetof(ChartParams, GlobalChainages) == 8940);
static_assert(offsetof(ChartParams, HideChgMilestonesLocal) == 8944);
static_assert(offsetof(ChartParams, Reserved8945) == 8945);
static_assert(offsetof(ChartParams, HideFreeTextLocal) == 8946);
static_assert(offsetof(ChartParams, LineDetail) == 8948);
static_assert(offsetof(ChartParams, HeaderBorderWidth) == 8952);
static_assert(offsetof(ChartParams, HeaderBorderColour) == 8956);
static_assert(offsetof(ChartParams, HeaderFillColour) == 8960);
static_assert(offsetof(ChartParams, HeaderMinHeight) == 8968);
static_assert(offsetof(ChartParams, ShowLinks) == 8976);
static_assert(offsetof(ChartParams, LinkWidth) == 8980);
static_assert(offsetof(ChartParams, LinkColour) == 8984);
static_assert(offsetof(ChartParams, LineFormat) == 8988);
static_assert(offsetof(ChartParams, ShowCritical) == 8992);
static_assert(offsetof(ChartParams, CriticalWidth) == 8996);
static_assert(offsetof(ChartParams, CriticalColour) == 9000);
static_assert(offsetof(ChartParams, Baseline1Name) == 9004);
static_assert(offsetof(ChartParams, Baseline1Shown) == 9104);
static_assert(offsetof(ChartParams, Baseline1LabelsShown) == 9105);
static_assert(offsetof(ChartParams, Baseline1Format) == 9108);
static_assert(offsetof(ChartParams, Baseline2Name) == 9112);
static_assert(offsetof(ChartParams, Baseline2Shown) == 9212);
static_assert(offsetof(ChartParams, Baseline2LabelsShown) == 9213);
static_assert(offsetof(ChartParams, Baseline2Format) == 9216);
static_assert(offsetof(ChartParams, Baseline3Name) == 9220);
static_assert(offsetof(ChartParams, Baseline3Shown) == 9320);
static_assert(offsetof(ChartParams, Baseline3LabelsShown) == 9321);
static_assert(offsetof(ChartParams, Baseline3Format) == 9324);
// 9328 + 152 = 9480, the record size asserted above.
static_assert(offsetof(ChartParams, FileName) == 9328);

// Gives every field its default; the fourteen font style sets keep what they
// hold, and pads are left as they lie.
void SetLayoutDefaults(ChartParams& layout, const LayoutEnvironment& environment = {});

// The project file name kept with a layout: a name longer than 100 characters
// keeps only its last 100, after "...".
void setLayoutFileName(ChartParams& layout, const QString& fileName);

} // namespace model
