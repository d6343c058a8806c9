/*
 * Defines the element record, whose members sit at fixed byte offsets so that the struct's memory
 * is its file image. The default member values make up a new element. The two summary setters fill
 * the Planned and Actual blocks from roll-up numbers and derive each block's rate and span. The
 * static_asserts pin every named field to its offset, so reordering a field or changing its type
 * fails to compile and cannot silently shift the image.
 */
#pragma once

#include "model/FontStyle.h"
#include "model/LeadBlock.h"
#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace model {

// A WBS element: a stretch of route with its base chainage, direction of work,
// calendar, drawing styles and the planned and actual summaries of the
// roll-ups; its memory is its 392-byte file image. Line styles are 1..4 and
// hatch styles 1..8 (list position plus one).
struct element {
    // A new element is built only from the default member initializers below.
    element();

    // Store a summary; the rate is length / duration (0 unless duration > 0)
    // and the span finish - start, in days.
    void SetPlannedSummary(double length, double duration, double allowance, double percent,
                           double minChainage, double maxChainage, double start, double finish);
    // Follows the same rate and span rule as the planned summary but has no allowance or percent,
    // and it leaves reserved312 untouched.
    void SetActualSummary(double length, double duration, double minChainage, double maxChainage,
                          double start, double finish);

    // The lead block fills bytes 0 to 31; Ref follows at offset 32.
    LeadBlock lead;
    std::int32_t Ref = 0;
    // A fixed buffer of 100 chars, preset to the default name of a new element.
    char Description[100] = "WBS value 1";
    std::int32_t DefaultCalendar = 1;
    // Planned work is drawn blue and actual work red by default.
    Colour PlannedColour = rgbColour(0, 0, 255);
    Colour ActualColour = rgbColour(255, 0, 0);
    std::int32_t PlannedWidth = 10;
    std::int32_t ActualWidth = 10;
    // The first entry of each list is 1, not 0.
    std::int32_t PlannedLineStyle = 1;
    std::int32_t ActualLineStyle = 1;
    std::int32_t PlannedHatchStyle = 1;
    std::int32_t ActualHatchStyle = 1;
    // This padding keeps ChainageBase 8-byte aligned at offset 176; removing it would break the
    // offset assert for ChainageBase and every offset after it.
    std::uint8_t pad172[4]{};
    double ChainageBase = 0.0;
    std::int32_t Direction = 1;                 // 1 left to right, 0 right to left
    // This padding aligns the doubles that follow at 192.
    std::uint8_t pad188[4]{};
    // Defaults to 1.0, unlike the other reserved slots, so a new element writes 1.0 here.
    double reserved192 = 1.0;
    double PlannedMinChainage = 0.0;
    double PlannedMaxChainage = 0.0;
    double PlannedLength = 0.0;
    double PlannedDuration = 0.0;
    double PlannedAllowance = 0.0;
    double PlannedRate = 0.0;
    double PlannedStart = 0.0;
    double PlannedFinish = 0.0;
    double PlannedSpan = 0.0;
    double PlannedPercent = 0.0;
    double ActualMinChainage = 0.0;
    double ActualMaxChainage = 0.0;
    double ActualLength = 0.0;
    double ActualDuration = 0.0;
    // This slot sits between ActualDuration and ActualRate, so the actual block does not match the
    // planned block field for field.
    double reserved312 = 0.0;
    double ActualRate = 0.0;
    double ActualStart = 0.0;
    double ActualFinish = 0.0;
    double ActualSpan = 0.0;
    double reserved352 = 0.0;
    // These four one-byte fields fill bytes 360 to 363 with no padding, so their order sets which
    // flag lands at which offset.
    std::uint8_t reserved360 = 0;
    std::uint8_t OnPage = 1;
    std::uint8_t PlannedLabelsShown = 1;
    std::uint8_t ActualLabelsShown = 1;
    std::int32_t reserved364 = 0;
    double reserved368 = 0.0;
    double reserved376 = 0.0;
    std::int32_t WBSCodeValue = 0;
    std::uint8_t Visible = 1;
    // This trailing padding brings the size to 392, a multiple of 8.
    std::uint8_t pad389[3]{};
};

// ImageRecord is checked first; the size and offset asserts then fix the exact byte layout.
static_assert(ImageRecord<element>);
static_assert(sizeof(element) == 392);
static_assert(offsetof(element, lead) == 0);
static_assert(offsetof(element, Ref) == 32);
static_assert(offsetof(element, Description) == 36);
static_assert(offsetof(element, DefaultCalendar) == 136);
static_assert(offsetof(element, PlannedColour) == 140);
static_assert(offsetof(element, ActualColour) == 144);
static_assert(offsetof(element, PlannedWidth) == 148);
static_assert(offsetof(element, ActualWidth) == 152);
static_assert(offsetof(element, PlannedLineStyle) == 156);
static_assert(offsetof(element, ActualLineStyle) == 160);
static_assert(offsetof(element, PlannedHatchStyle) == 164);
static_assert(offsetof(element, ActualHatchStyle) == 168);
static_assert(offsetof(element, ChainageBase) == 176);
static_assert(offsetof(element, Direction) == 184);
static_assert(offsetof(element, reserved192) == 192);
static_assert(offsetof(element, PlannedMinChainage) == 200);
static_assert(offsetof(element, PlannedMaxChainage) == 208);
static_assert(offsetof(element, PlannedLength) == 216);
static_assert(offsetof(element, PlannedDuration) == 224);
static_assert(offsetof(element, PlannedAllowance) == 232);
static_assert(offsetof(element, PlannedRate) == 240);
static_assert(offsetof(element, PlannedStart) == 248);
static_assert(offsetof(element, PlannedFinish) == 256);
static_assert(offsetof(element, PlannedSpan) == 264);
static_assert(offsetof(element, PlannedPercent) == 272);
static_assert(offsetof(element, ActualMinChainage) == 280);
static_assert(offsetof(element, ActualMaxChainage) == 288);
static_assert(offsetof(element, ActualLength) == 296);
static_assert(offsetof(element, ActualDuration) == 304);
static_assert(offsetof(element, reserved312) == 312);
static_assert(offsetof(element, ActualRate) == 320);
static_assert(offsetof(element, ActualStart) == 328);
static_assert(offsetof(element, ActualFinish) == 336);
static_assert(offsetof(element, ActualSpan) == 344);
static_assert(offsetof(element, reserved352) == 352);
static_assert(offsetof(element, reserved360) == 360);
static_assert(offsetof(element, OnPage) == 361);
static_assert(offsetof(element, PlannedLabelsShown) == 362);
static_assert(offsetof(element, ActualLabelsShown) == 363);
static_assert(offsetof(element, reserved364) == 364);
static_assert(offsetof(element, reserved368) == 368);
static_assert(offsetof(element, reserved376) == 376);
static_assert(offsetof(element, WBSCodeValue) == 384);
static_assert(offsetof(element, Visible) == 388);

} // namespace model
