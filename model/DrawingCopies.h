#pragma once

#include "model/FontStyle.h"

#include <QString>

#include <array>
#include <cstdint>

namespace model {

struct ChartParams;

// A font as the chart draws with it: name, size in points, colour, style bits.
struct FontSetting {
    QString name = QStringLiteral("Arial");
    std::int32_t size = 10;
    Colour colour = 0;
    std::uint8_t style = 0;        // FontStyleBit set

    friend bool operator==(const FontSetting&, const FontSetting&) = default;
};

// The copies of layout settings that the chart, the rulers and the printed
// page read in place of the working layout's fields. They are refreshed from
// a layout when one is applied, and written together with the layout by the
// dialogs that edit them. Until then they hold the values below, which differ
// in places from the layout defaults.
struct DrawingCopies {
    DrawingCopies();

    // Copies every setting held here from the layout (narrowing the chainage-grid
    // spacings to floats and widening the time-axis spacings to doubles), the two
    // label fonts and FreeTextShowGlobal included.
    void refreshFrom(const ChartParams& layout);

    FontSetting Title1Font{QStringLiteral("Arial"), 14, 0, 0};
    FontSetting Title2Font{QStringLiteral("Arial"), 12, 0, 0};
    FontSetting Title3Font{QStringLiteral("Arial"), 10, 0, 0};
    FontSetting LeftAxisFont;
    FontSetting RightAxisFont;
    FontSetting TopAxisFont;
    FontSetting BottomAxisFont;

    float MajorChgGridSpacing = 500.0f;
    float MinorChgGridSpacing = 100.0f;
    std::int32_t MajorTimeGridSpacing = 28;
    std::int32_t MinorTimeGridSpacing = 7;
    Colour MajorChgGridColour = 0x000000;
    Colour MinorChgGridColour = 0xFF0000;
    Colour MajorTimeGridColour = 0x000000;
    Colour MinorTimeGridColour = 0xFF0000;
    std::int32_t MajorChgGridWidth = 1;
    std::int32_t MinorChgGridWidth = 1;
    std::int32_t MajorTimeGridWidth = 1;
    std::int32_t MinorTimeGridWidth = 1;
    std::int32_t MajorTimeGridType = 0;
    std::int32_t MinorTimeGridType = 0;
    std::uint8_t MajorChgGridShown = 0;
    std::uint8_t MinorChgGridShown = 0;
    std::uint8_t TopAxisShown = 0;
    std::uint8_t BottomAxisShown = 0;

    double TopAxisSpacing = 100.0;
    double BottomAxisSpacing = 500.0;
    double LeftAxisSpacing = 1.0;      // int32 in the layout
    double RightAxisSpacing = 1.0;
    std::int32_t LeftAxisPosition = 0;
    std::int32_t RightAxisPosition = 0;
    std::int32_t LeftAxisType = 0;
    std::int32_t RightAxisType = 0;

    std::array<QString, 3> Titles;             // title lines 1 to 3
    std::array<QString, 10> VersionBoxTexts;   // five rows of reference and description

    std::uint8_t TitlesShown = 0;
    std::uint8_t VersionBoxShown = 0;
    std::uint8_t LegendShown = 0;
    std::uint8_t LogoShown = 0;
    std::uint8_t SchematicShown = 0;
    std::uint8_t SchematicPictureShown = 0;
    std::uint8_t ChartPictureShown = 0;
    std::uint8_t ShowHolidays = 0;
    std::uint8_t DataDateShown = 0;
    std::uint8_t LegendAtTop = 1;
    std::uint8_t DataDateCaptionShown = 1;
    std::uint8_t DataDateTextShown = 1;

    std::int32_t VersionBoxRefWidth = 0;
    std::int32_t VersionBoxDescWidth = 0;
    double LegendWidth = 5.0;               // cm
    double LogoWidth = 3.0;                 // cm
    double LogoHeight = 3.0;                // cm
    double SchematicHeight = 4.0;           // cm
    double SchematicPictureStartChg = 0.0;
    double SchematicPictureEndChg = 1.0;

    std::int32_t ShadingCalendar = 1;       // 1-based calendar number
    Colour HolidayColour = 0xC0C0C0;
    Colour AxisColour = 0xFFFFFF;
    Colour ChartColour = 0xFFFFFF;
    std::int32_t HolidayFillStyle = 0;      // the layout's fill code: 0 solid .. 7 vertical

    double DataDate;                        // day number; the start-up date
    std::int32_t DataDateLineWidth = 2;
    QString DataDateCaption = QStringLiteral("Data date = ");
    QString DataDateText;                   // the start-up date in the short date format
    double DataDateTextPosition = 1.0;      // per cent along the line
    double DataDateTextOffset = -1.0;
    FontSetting DataDateFont;
    FontSetting SpareFont;                  // kept with the layout; no drawing uses it

    double PageMarginLeft = 1.0;            // cm
    double PageMarginRight = 1.0;
    double PageMarginTop = 1.0;
    double PageMarginBottom = 1.0;

    std::uint8_t FreeTextShowGlobal = 1;

    // The fonts of planned labels (planned-label dialog) and actual labels
    // (actual-label dialog), with which the chart writes task labels.
    FontSetting PlannedLabelFont;
    FontSetting ActualLabelFont;
};

} // namespace model
