#pragma once

#include "model/LeadBlock.h"
#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace model {

// One piece of executed work: a line, a box or a milestone in time–chainage
// space; its memory is its 304-byte file image. Chainages are local to its WBS
// element; DateTo is the day after the last day of the work.
struct actual {
    enum Kind : std::int32_t { Line = 0, Box = 1, Milestone = 2 };

    actual();

    void SetLabelSettings(std::int32_t content, std::uint8_t shown, std::int32_t alignment,
                          double chainageOffset, double timeOffset);

    LeadBlock lead;
    std::int32_t Ref = 0;
    std::int32_t SavedSequence = 0;
    std::int32_t ElementRef = 1;
    std::uint8_t pad44[4]{};
    double DateFrom;
    double DateTo;
    char Description[100]{};
    std::uint8_t pad164[4]{};
    double Duration = 0.0;
    double ChainageFrom = 0.0;
    double ChainageTo = 0.0;
    double Length = 0.0;
    double Span = 0.0;
    double AverageRate = 0.0;
    std::uint8_t LabelShown = 1;
    std::uint8_t pad217[3]{};
    std::int32_t LabelAlignment = 0;           // 0 left, 2 right
    double LabelChainageOffset = 0.0;
    double LabelTimeOffset = 0.0;
    double ChainageFrom2 = 0.0;
    double ChainageTo2 = 0.0;
    double Length2 = 0.0;
    double AverageRate2 = 0.0;
    std::int32_t Type = Line;
    std::int32_t ActivityCode1 = 0;
    std::int32_t ActivityCode2 = 0;
    std::int32_t ActivityCode3 = 0;
    std::uint8_t reserved288[8]{};
    std::int32_t LabelContent = 0;             // 0 "None" .. 12 "Average rate"
    std::uint8_t pad300[4]{};
};

static_assert(ImageRecord<actual>);
static_assert(sizeof(actual) == 304);
static_assert(offsetof(actual, lead) == 0);
static_assert(offsetof(actual, Ref) == 32);
static_assert(offsetof(actual, SavedSequence) == 36);
static_assert(offsetof(actual, ElementRef) == 40);
static_assert(offsetof(actual, DateFrom) == 48);
static_assert(offsetof(actual, DateTo) == 56);
static_assert(offsetof(actual, Description) == 64);
static_assert(offsetof(actual, Duration) == 168);
static_assert(offsetof(actual, ChainageFrom) == 176);
static_assert(offsetof(actual, ChainageTo) == 184);
static_assert(offsetof(actual, Length) == 192);
static_assert(offsetof(actual, Span) == 200);
static_assert(offsetof(actual, AverageRate) == 208);
static_assert(offsetof(actual, LabelShown) == 216);
static_assert(offsetof(actual, LabelAlignment) == 220);
static_assert(offsetof(actual, LabelChainageOffset) == 224);
static_assert(offsetof(actual, LabelTimeOffset) == 232);
static_assert(offsetof(actual, ChainageFrom2) == 240);
static_assert(offsetof(actual, ChainageTo2) == 248);
static_assert(offsetof(actual, Length2) == 256);
static_assert(offsetof(actual, AverageRate2) == 264);
static_assert(offsetof(actual, Type) == 272);
static_assert(offsetof(actual, ActivityCode1) == 276);
static_assert(offsetof(actual, ActivityCode2) == 280);
static_assert(offsetof(actual, ActivityCode3) == 284);
static_assert(offsetof(actual, reserved288) == 288);
static_assert(offsetof(actual, LabelContent) == 296);
static_assert(offsetof(actual, pad300) == 300);

// Derived values, called in this order when the actual table is stored.
void ComputeDuration(actual& record);   // days; 0 for a milestone
void ComputeLengths(actual& record);    // a line's two lengths, or a box's widths at its two dates
void ComputeSpan(actual& record);       // largest minus smallest of the four chainages
void ComputeRates(actual& record);      // lengths per day

} // namespace model
