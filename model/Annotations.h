#pragma once

#include "model/FontStyle.h"
#include "model/RecordImage.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace model {

// A free text on the chart at a chainage and a date; its memory is its
// 216-byte file image.
struct Annotate {
    Annotate();
    // The free-text dialog's new text: the given values, the rest zero.
    Annotate(std::int32_t ref, const QString& text, double chainage, double date, std::int32_t anchor,
             const QString& fontName, std::int32_t fontSize, Colour fontColour, std::uint8_t fontStyle);

    std::int32_t Ref = 0;
    char Text[100]{};
    double Chainage = 0.0;
    double Date;                               // day number
    std::int32_t FontSize = 10;
    char FontName[28] = "Arial";
    Colour FontColour = 0;
    std::uint8_t FontStyle = 0;                // FontStyleBit set
    std::uint8_t pad157[3]{};
    std::int32_t Anchor = 0;                   // 0 bottom left, 1 top right, 2 bottom right, 3 top left
    std::int32_t reserved164[6]{};
    std::uint8_t reserved188[28]{};
};

static_assert(ImageRecord<Annotate>);
static_assert(sizeof(Annotate) == 216);
static_assert(offsetof(Annotate, Text) == 4);
static_assert(offsetof(Annotate, Chainage) == 104);
static_assert(offsetof(Annotate, Date) == 112);
static_assert(offsetof(Annotate, FontSize) == 120);
static_assert(offsetof(Annotate, FontName) == 124);
static_assert(offsetof(Annotate, FontColour) == 152);
static_assert(offsetof(Annotate, FontStyle) == 156);
static_assert(offsetof(Annotate, Anchor) == 160);
static_assert(offsetof(Annotate, reserved164) == 164);
static_assert(offsetof(Annotate, reserved188) == 188);

// The fields of a milestone line, one layout for both kinds: Position is a
// chainage in a ChgMilestone and a day number in a DateMilestone. The
// members hold the defaults the store gives a new milestone, Ref apart.
struct MilestoneFields {
    std::int32_t Ref = 0;
    char Text[44]{};
    double Position = 0.0;
    std::uint8_t Shown = 1;
    std::uint8_t pad57[3]{};
    Colour LineColour = rgbColour(0, 128, 0);
    std::int32_t LineWidth = 2;
    std::int32_t LabelPosition = 1;            // percent along the line
    char FontName[20] = "Arial";
    std::int32_t FontSize = 8;
    Colour FontColour = rgbColour(0, 128, 0);
    std::uint8_t FontStyle = 0;                // FontStyleBit set
    std::uint8_t pad101[3]{};
};

// A labelled line across the chart at a chainage.
struct ChgMilestone : MilestoneFields {};

// A labelled line across the chart at a date; a new one stands on the start-up date.
struct DateMilestone : MilestoneFields {
    DateMilestone();
};

static_assert(ImageRecord<ChgMilestone>);
static_assert(ImageRecord<DateMilestone>);
static_assert(sizeof(ChgMilestone) == 104);
static_assert(sizeof(DateMilestone) == 104);
static_assert(offsetof(MilestoneFields, Text) == 4);
static_assert(offsetof(MilestoneFields, Position) == 48);
static_assert(offsetof(MilestoneFields, Shown) == 56);
static_assert(offsetof(MilestoneFields, LineColour) == 60);
static_assert(offsetof(MilestoneFields, LineWidth) == 64);
static_assert(offsetof(MilestoneFields, LabelPosition) == 68);
static_assert(offsetof(MilestoneFields, FontName) == 72);
static_assert(offsetof(MilestoneFields, FontSize) == 92);
static_assert(offsetof(MilestoneFields, FontColour) == 96);
static_assert(offsetof(MilestoneFields, FontStyle) == 100);

} // namespace model
