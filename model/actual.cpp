/*
 * Builds actual records and derives their duration, lengths, span and rates from their dates and
 * chainages. ComputeRates reads Length, Length2 and Duration, so it gives a correct result only
 * after ComputeDuration and ComputeLengths have run on the same record.
 */
#include "model/actual.h"

#include "model/DayNumber.h"

#include <algorithm>
#include <cmath>

namespace model {

// A new record covers exactly one day: DateFrom is set one day before DateTo.
actual::actual()
    : DateFrom(StartupDate() - 1.0)
    , DateTo(StartupDate())
{
}

void actual::SetLabelSettings(std::int32_t content, std::uint8_t shown, std::int32_t alignment,
                              double chainageOffset, double timeOffset)
{
    LabelContent = content;
    LabelShown = shown;
    LabelAlignment = alignment;
    LabelChainageOffset = chainageOffset;
    LabelTimeOffset = timeOffset;
}

void ComputeDuration(actual& record)
{
    // For example, DateFrom 100 and DateTo 103 give 3 days. A milestone gets 0 whatever its dates
    // are.
    record.Duration = record.DateTo - record.DateFrom;
    if (record.Type == actual::Milestone)
        record.Duration = 0.0;
}

void ComputeLengths(actual& record)
{
    if (record.Type == actual::Line) {
        record.Length = std::fabs(record.ChainageFrom - record.ChainageTo);
        record.Length2 = std::fabs(record.ChainageFrom2 - record.ChainageTo2);
    } else {
        // A box pairs each From chainage with its second one. For example, ChainageFrom 10 and
        // ChainageFrom2 40 give Length 30.
        record.Length = std::fabs(record.ChainageFrom2 - record.ChainageFrom);
        record.Length2 = std::fabs(record.ChainageTo2 - record.ChainageTo);
    }
}

void ComputeSpan(actual& record)
{
    // For example, chainages 50, 20, 80 and 30 give a low of 20, a high of 80 and a Span of 60.
    const auto [low, high] = std::minmax(
        {record.ChainageFrom, record.ChainageTo, record.ChainageFrom2, record.ChainageTo2});
    record.Span = high - low;
}

void ComputeRates(actual& record)
{
    // Both rates are reset first, so a zero length or duration leaves 0 instead of an old value.
    // For example, Length 30 over Duration 3 gives 10.
    record.AverageRate = 0.0;
    record.AverageRate2 = 0.0;
    if (record.Length > 0.0 && record.Duration > 0.0)
        record.AverageRate = record.Length / record.Duration;
    if (record.Length2 > 0.0 && record.Duration > 0.0)
        record.AverageRate2 = record.Length2 / record.Duration;
}

} // namespace model
