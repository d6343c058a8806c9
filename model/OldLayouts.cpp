/*
 * Converts layout images from older project files into the current ChartParams through a byte
 * image. The layout, which must already hold its defaults, is written to a byte array. The tables
 * of runs then copy stretches of the older image over it at the offsets where the same fields now
 * stand. Padding is restored from the defaults, and each text is zeroed after its terminator. The
 * array is read back into the layout, and FileName is set last. Fields that no run covers keep
 * their defaults.
 */
#include "model/OldLayouts.h"

#include "model/Text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace model {
namespace {

// One stretch of current fields, padding included, that an older image holds
// contiguously: bytes [newBegin, newEnd) of the current image come from
// oldBegin onwards.
struct Run {
    // oldBegin is a byte offset into the older image, and [newBegin, newEnd) is a range in the
    // current image. Both ends come from field offsets, so padding inside a run is copied too.
    std::size_t oldBegin;
    std::size_t newBegin;
    std::size_t newEnd;
};

// LV_AT gives a field's first byte, and LV_END the byte just past it. A run from LV_AT(A) to
// LV_END(B) therefore covers A through B inclusive.
#define LV_AT(field) offsetof(ChartParams, field)
#define LV_END(field) (offsetof(ChartParams, field) + sizeof(ChartParams::field))

// Each row copies newEnd - newBegin bytes starting at oldBegin. Current bytes that fall between
// rows are not in the older image and keep the layout's defaults.
constexpr Run kRunsV5[] = {
    {0, LV_AT(ActualLabelContent), LV_END(ActualLabelContent)},
    {4, LV_AT(LayoutListIndex), LV_END(HatchLineWidth)},
    {40, LV_AT(SchematicPictureKeepAspect), LV_END(HatchWidthSpecified)},
    {235, LV_AT(Name), LV_END(AutoRange)},
    {288, LV_AT(RangeChainageFrom), LV_END(Reserved168)},
    {360, LV_AT(ElementList[1]), LV_END(ElementList[1000])},
    {4360, LV_AT(ElementListCount), LV_END(SpareFontStyle)},
    {4433, LV_AT(ActualLabelsAlongLine), LV_END(ActualLabelFontName)},
    {4456, LV_AT(ActualLabelFontSize), LV_END(FooterShowsUnits)},
    {6738, LV_AT(LogoShown), LV_END(LogoNone)},
    {6744, LV_AT(LogoWidth), LV_END(Reserved6834)},
    {7011, LV_AT(DataDateShown), LV_END(DataDateShown)},
    {7016, LV_AT(DataDate), LV_END(DataDateLineWidth)},
    {7028, LV_AT(DataDateCaption), LV_END(DataDateTextShown)},
    {7136, LV_AT(DataDateTextPosition), LV_END(ChartPictureNone)},
    {7526, LV_AT(ChartPicturePath), LV_END(ChartPicturePath)},
    {7776, LV_AT(ChartBorderWidth), LV_END(Baseline3Format)},
};

// The V7 image needs fewer, longer runs than V5 because it holds more of the current fields
// contiguously.
constexpr Run kRunsV7[] = {
    {0, LV_AT(LayoutListIndex), LV_END(Reserved168)},
    {136, LV_AT(ElementList[1]), LV_END(ElementList[1000])},
    {4136, LV_AT(ElementListCount), LV_END(FooterShowsUnits)},
    {6522, LV_AT(LogoShown), LV_END(LogoNone)},
    {6528, LV_AT(LogoWidth), LV_END(Reserved6834)},
    {6795, LV_AT(DataDateShown), LV_END(DataDateShown)},
    {6800, LV_AT(DataDate), LV_END(DataDateLineWidth)},
    {6812, LV_AT(DataDateCaption), LV_END(DataDateTextShown)},
    {6920, LV_AT(DataDateTextPosition), LV_END(ChartPictureNone)},
    {7310, LV_AT(ChartPicturePath), LV_END(ChartPicturePath)},
    {7560, LV_AT(ChartBorderWidth), LV_END(Baseline3Format)},
};

template <std::size_t OlderSize, std::size_t N>
constexpr bool runsFit(const Run (&runs)[N])
{
    // A run must be non-empty and lie inside the current record. The stretch it reads must also
    // lie inside the older image, so a table edit that breaks this fails the build through the
    // static_asserts below.
    for (const Run& r : runs)
        if (r.newBegin >= r.newEnd || r.newEnd > sizeof(ChartParams) || r.oldBegin + (r.newEnd - r.newBegin) > OlderSize)
            return false;
    return true;
}
static_assert(runsFit<sizeof(ChartParamsV5)>(kRunsV5));
static_assert(runsFit<sizeof(ChartParamsV7)>(kRunsV7));

struct Span {
    // A byte offset and width inside the current image, used for padding gaps and fixed-width text
    // fields.
    std::size_t offset;
    std::size_t width;
};
#define LV_SPAN(field) Span{LV_AT(field), sizeof(ChartParams::field)}

// Runs are copied whole; these keep the field-by-field meaning: gaps keep the
// layout's own bytes, texts end at their terminator and are blank after it.
constexpr Span kPads[] = {
    LV_SPAN(pad3),
    LV_SPAN(pad99),
    LV_SPAN(pad161),
    LV_SPAN(pad4202),
    LV_SPAN(pad4238),
    LV_SPAN(pad4249),
    LV_SPAN(pad4277),
    LV_SPAN(pad4290),
    LV_SPAN(pad4330),
    LV_SPAN(pad5398),
    LV_SPAN(pad5436),
    LV_SPAN(pad5484),
    LV_SPAN(pad5497),
    LV_SPAN(pad5513),
    LV_SPAN(pad5593),
    LV_SPAN(pad5625),
    LV_SPAN(pad5657),
    LV_SPAN(pad5669),
    LV_SPAN(pad5689),
    LV_SPAN(pad5713),
    LV_SPAN(pad5969),
    LV_SPAN(pad5981),
    LV_SPAN(pad6447),
    LV_SPAN(pad6501),
    LV_SPAN(pad6533),
    LV_SPAN(pad6547),
    LV_SPAN(pad6565),
    LV_SPAN(pad7299),
    LV_SPAN(pad7422),
    LV_SPAN(pad7469),
    LV_SPAN(pad7491),
    LV_SPAN(pad7763),
    LV_SPAN(pad7770),
    LV_SPAN(pad7785),
    LV_SPAN(pad7797),
    LV_SPAN(pad8323),
    LV_SPAN(pad8613),
    LV_SPAN(pad8901),
    LV_SPAN(pad8938),
    LV_SPAN(pad8947),
    LV_SPAN(pad8964),
    LV_SPAN(pad8977),
    LV_SPAN(pad8993),
    LV_SPAN(pad9106),
    LV_SPAN(pad9214),
    LV_SPAN(pad9322),
};

// Every text field of the current layout, each cleared from its terminator to its field's end
// after the runs are copied.
constexpr Span kTexts[] = {
    LV_SPAN(Name),
    LV_SPAN(FreeTextFontName),
    LV_SPAN(SpareFontName),
    LV_SPAN(ActualLabelFontName),
    LV_SPAN(PlannedLabelFontName),
    LV_SPAN(TextBoxText),
    LV_SPAN(TextBoxFontName),
    LV_SPAN(TopAxisFontName),
    LV_SPAN(BottomAxisFontName),
    LV_SPAN(LeftAxisFontName),
    LV_SPAN(RightAxisFontName),
    LV_SPAN(VersionBoxTexts[0]),
    LV_SPAN(VersionBoxTexts[1]),
    LV_SPAN(VersionBoxTexts[2]),
    LV_SPAN(VersionBoxTexts[3]),
    LV_SPAN(VersionBoxTexts[4]),
    LV_SPAN(VersionBoxTexts[5]),
    LV_SPAN(VersionBoxTexts[6]),
    LV_SPAN(VersionBoxTexts[7]),
    LV_SPAN(VersionBoxTexts[8]),
    LV_SPAN(VersionBoxTexts[9]),
    LV_SPAN(VersionBoxFontName),
    LV_SPAN(Titles[0]),
    LV_SPAN(Titles[1]),
    LV_SPAN(Titles[2]),
    LV_SPAN(Title1FontName),
    LV_SPAN(Title2FontName),
    LV_SPAN(Title3FontName),
    LV_SPAN(LogoPath),
    LV_SPAN(HeaderTexts[0]),
    LV_SPAN(HeaderTexts[1]),
    LV_SPAN(HeaderTexts[2]),
    LV_SPAN(DataDateCaption),
    LV_SPAN(DataDateText),
    LV_SPAN(DataDateFontName),
    LV_SPAN(SchematicPicturePath),
    LV_SPAN(ChartPicturePath),
    LV_SPAN(Image1Path),
    LV_SPAN(Image2Path),
    LV_SPAN(Image3Path),
    LV_SPAN(Baseline1Name),
    LV_SPAN(Baseline2Name),
    LV_SPAN(Baseline3Name),
    LV_SPAN(FileName),
};

#undef LV_SPAN
#undef LV_END
#undef LV_AT

using Image = std::array<unsigned char, sizeof(ChartParams)>;

void convert(ChartParams& layout, std::span<const std::uint8_t> older, std::span<const Run> runs,
             const QString& projectFileName)
{
    // The layout's own bytes serve as the defaults, so the caller must have set them
    // (SetLayoutDefaults) before calling. Otherwise uncovered fields keep whatever the layout
    // held.
    Image defaults;
    writeImage(layout, defaults.data());
    Image image = defaults;
    for (const Run& run : runs)
        std::memcpy(image.data() + run.newBegin, older.data() + run.oldBegin, run.newEnd - run.newBegin);
    // Runs copy padding along with the fields, and this puts the defaults' padding back over
    // whatever bytes the older file had there.
    for (const Span& pad : kPads)
        std::memcpy(image.data() + pad.offset, defaults.data() + pad.offset, pad.width);
    // A text is blank after its terminator. One without a terminator, and
    // counts beyond their lists, are left as stored: the project reader's
    // repair pass makes them safe and says so.
    for (const Span& text : kTexts) {
        char* field = reinterpret_cast<char*>(image.data() + text.offset);
        // The length is bounded by the field's width. A text that fills its field zeroes nothing.
        const std::size_t length = fieldLength(field, text.width);
        std::memset(field + length, 0, text.width - length);
    }
    // The patched image is read back into the layout's fields. FileName is set only afterwards, so
    // it replaces whatever the older image held there.
    readImage(layout, image.data());
    setLayoutFileName(layout, projectFileName);
}

} // namespace

void ConvertLayoutV5(ChartParams& layout, const ChartParamsV5& older, const QString& projectFileName)
{
    convert(layout, older.bytes, kRunsV5, projectFileName);
}

void ConvertLayoutV7(ChartParams& layout, const ChartParamsV7& older, const QString& projectFileName)
{
    convert(layout, older.bytes, kRunsV7, projectFileName);
}

} // namespace model
