/*
 * Stores the planned and actual roll-up summaries of an element and derives each rate and span
 * from the numbers passed in.
 */
#include "model/element.h"

namespace model {

element::element() = default;

void element::SetPlannedSummary(double length, double duration, double allowance, double percent,
                                double minChainage, double maxChainage, double start, double finish)
{
    PlannedLength = length;
    PlannedDuration = duration;
    PlannedAllowance = allowance;
    PlannedPercent = percent;
    PlannedMinChainage = minChainage;
    PlannedMaxChainage = maxChainage;
    PlannedStart = start;
    PlannedFinish = finish;
    // For example, length 500 over duration 20 gives 25. A duration of 0 gives 0 and never
    // divides.
    PlannedRate = duration > 0.0 ? length / duration : 0.0;
    // For example, start 100 and finish 130 give a span of 30.
    PlannedSpan = finish - start;
}

void element::SetActualSummary(double length, double duration, double minChainage, double maxChainage,
                               double start, double finish)
{
    ActualLength = length;
    ActualDuration = duration;
    ActualMinChainage = minChainage;
    ActualMaxChainage = maxChainage;
    ActualStart = start;
    ActualFinish = finish;
    ActualRate = duration > 0.0 ? length / duration : 0.0;
    ActualSpan = finish - start;
}

} // namespace model
