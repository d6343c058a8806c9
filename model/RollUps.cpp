/*
 * Rebuilds each element's planned and actual summaries from the task or actual records that name
 * it. summarise makes one pass over the records and accumulates a Summary per element, indexed by
 * ElementRef - 1. Each roll-up then hands those totals to the element's setter and holds the
 * results within field limits. plannedSummaryFields and actualSummaryFields name the element
 * fields that each roll-up rewrites.
 */
#include "model/RollUps.h"

#include "model/RecordFields.h"
#include "model/actual.h"
#include "model/element.h"
#include "model/planned.h"
#include "model/RecomputedFields.h"

#include <cstddef>
#include <vector>

namespace model {

namespace {

// Seeds of the running extremes; an element without records keeps them.
constexpr double noMinChainage = 1000000.0;
constexpr double noStart = 1000000.0;   // a day number

// Running totals and extremes for one element; start and minChainage begin high, so the first
// record replaces them.
struct Summary {
    double length = 0.0;
    double duration = 0.0;
    double allowance = 0.0;
    double production = 0.0;            // working days at full rate
    double minChainage = noMinChainage;
    double maxChainage = 0.0;
    double start = noStart;
    double finish = 0.0;

    // Both ends of a record are offered, so a range from 50 to 20 still gives minimum 20 and
    // maximum 50.
    void addChainage(double chainage)
    {
        if (chainage > maxChainage)
            maxChainage = chainage;
        if (chainage < minChainage)
            minChainage = chainage;
    }
    void addDates(double from, double to)
    {
        if (from < start)
            start = from;
        if (to > finish)
            finish = to;
    }
};

// One pass over the records: each element's sums still run in record order.
template <class Record, class Add>
std::vector<Summary> summarise(std::size_t elementCount, std::span<const Record> records, Add add)
{
    std::vector<Summary> sums(elementCount);
    for (const Record& record : records) {
        const auto ref = record.ElementRef;
        // A reference of 0, a negative one, or one past the last element adds to no summary.
        if (ref >= 1 && static_cast<std::size_t>(ref) <= elementCount)
            add(sums[static_cast<std::size_t>(ref) - 1], record);
    }
    return sums;
}

} // namespace

void RollUpPlanned(std::span<element> elements, std::span<const planned> tasks)
{
    // Returning here leaves every element's existing summary untouched.
    if (tasks.empty())
        return;
    const std::vector<Summary> sums = summarise(elements.size(), tasks, [](Summary& s, const planned& task) {
        s.addChainage(task.ChainageFrom);
        s.addChainage(task.ChainageTo);
        s.length += task.Length;
        // A length of 100 at rate 20 adds 5 days; a rate of 0 or below adds nothing and avoids
        // dividing by zero.
        if (task.ProductionRate > 0.0)
            s.production += task.Length / task.ProductionRate;
        s.allowance += task.TimeRiskAllowance;
        s.duration += task.WorkDuration + task.PointDuration;
        s.addDates(task.Start, task.Finish);
    });
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Summary& s = sums[i];
        // With production 5 and duration 10 the percent is 50; a zero duration gives 100.
        const double percent = s.duration > 0.0 ? s.production / s.duration * 100.0 : 100.0;
        elements[i].SetPlannedSummary(s.length, s.duration, s.allowance, percent, s.minChainage, s.maxChainage,
                                      s.start, s.finish);
        // Sums of the largest numbers pass what a field keeps.
        (void)holdWithinFields(elements[i]);
    }
}

void RollUpActuals(std::span<element> elements, std::span<const actual> actuals)
{
    if (actuals.empty())
        return;
    // Actual records have no rate or allowance, so only length, duration, chainages and dates are
    // summed.
    const std::vector<Summary> sums = summarise(elements.size(), actuals, [](Summary& s, const actual& record) {
        s.addChainage(record.ChainageFrom);
        s.addChainage(record.ChainageTo);
        s.length += record.Length;
        s.duration += record.Duration;
        s.addDates(record.DateFrom, record.DateTo);
    });
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Summary& s = sums[i];
        elements[i].SetActualSummary(s.length, s.duration, s.minChainage, s.maxChainage, s.start, s.finish);
        (void)holdWithinFields(elements[i]);
    }
}

RecomputedFields plannedSummaryFields()
{
    // Must list every element field the planned roll-up rewrites, including those that
    // SetPlannedSummary is not passed directly.
    return RecomputedFields().inEach(&ProjectStore::Elements, &element::PlannedMinChainage,
                                     &element::PlannedMaxChainage, &element::PlannedLength,
                                     &element::PlannedDuration, &element::PlannedAllowance, &element::PlannedRate,
                                     &element::PlannedStart, &element::PlannedFinish, &element::PlannedSpan,
                                     &element::PlannedPercent);
}

RecomputedFields actualSummaryFields()
{
    return RecomputedFields().inEach(&ProjectStore::Elements, &element::ActualMinChainage,
                                     &element::ActualMaxChainage, &element::ActualLength,
                                     &element::ActualDuration, &element::ActualRate, &element::ActualStart,
                                     &element::ActualFinish, &element::ActualSpan);
}

} // namespace model
