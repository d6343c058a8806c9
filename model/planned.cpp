#include "model/planned.h"

#include "model/DayNumber.h"
#include "model/ProjectHeader.h"
#include "model/RecordFields.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace model {
namespace {

// What the input's derived values compute is held as the project reader
// would hold it (a length over the largest chainages, a duration at the
// smallest rate), so that it is saved as it opens again.
// `fits` turns false when the value is held, or is not finite.
double held(std::size_t offset, double value, bool& fits)
{
    const double kept = heldWithinField(fieldKindAt<planned>(offset), value);
    if (!(kept == value) || !std::isfinite(value))
        fits = false;
    return kept;
}

} // namespace

planned::planned()
    : Start(StartupDate())
    , LineFinish(StartupDate() + 1.0)
    , TrailingStart(StartupDate())
    , Finish(StartupDate() + 1.0)
    , LateStart(StartupDate())
    , LateTrailingStart(StartupDate())
    , LateLineFinish(StartupDate() + 1.0)
    , LateFinish(StartupDate() + 1.0)
{
}

void planned::SetLabelSettings(std::uint8_t startShown, std::uint8_t endShown, std::int32_t startAlignment,
                               double startChainageOffset, double startTimeOffset, std::int32_t endAlignment,
                               double endChainageOffset, double endTimeOffset)
{
    StartLabelShown = startShown;
    EndLabelShown = endShown;
    StartLabelAlignment = startAlignment;
    StartLabelChainageOffset = startChainageOffset;
    StartLabelTimeOffset = startTimeOffset;
    EndLabelAlignment = endAlignment;
    EndLabelChainageOffset = endChainageOffset;
    EndLabelTimeOffset = endTimeOffset;
}

bool ComputeLength(planned& task)
{
    bool fits = true;
    task.Length = held(offsetof(planned, Length), std::fabs(task.ChainageTo - task.ChainageFrom), fits);
    return fits;
}

bool ComputeDuration(planned& task, std::int32_t nonFullDayRule)
{
    const double length = task.Length;
    const double rate = task.ProductionRate;
    const double percent = task.RatePercent;
    const double allowance = task.TimeRiskAllowance;

    // A rate percent of 0 or below only comes from a damaged file; dividing by
    // it would give an endless duration, so it counts like a rate of 0.
    double w = 0.0;
    if (length > 0.0 && rate > 0.0 && percent > 0.0)
        w = length * 100.0 / (rate * percent) + allowance;
    if (length == 0.0 && allowance > 0.0)
        w = allowance;
    if (!std::isfinite(w))
        w = 0.0;

    // Rounding works on whole numbers of 32-bit range; larger durations are
    // beyond any calendar and are left as they are.
    constexpr double intMax = std::numeric_limits<std::int32_t>::max();
    constexpr double intMin = std::numeric_limits<std::int32_t>::min();
    if (w >= intMin && w <= intMax) {
        const double down = std::floor(w);
        const double up = std::ceil(w);
        const NonFullDay rule = nonFullDay(nonFullDayRule);
        if (rule == NonFullDay::RoundToNearest)
            w = static_cast<float>(w - down) < 0.5f ? down : up;
        else if (rule == NonFullDay::RoundUp)
            w = up;
    }
    bool fits = true;
    task.WorkDuration = held(offsetof(planned, WorkDuration), w, fits);
    return fits;
}

bool ComputeRates(planned& task)
{
    bool fits = true;
    const double length = task.Length;
    const double work = task.WorkDuration;
    const double point = task.PointDuration;
    const double overall = work + point;

    task.WorkRate = 0.0;
    task.AverageRate = 0.0;
    if (length > 0.0 && work > 0.0) {
        task.WorkRate = held(offsetof(planned, WorkRate), length / work, fits);
        // A negative point duration could cancel the work duration.
        if (overall > 0.0)
            task.AverageRate = held(offsetof(planned, AverageRate), length / overall, fits);
    } else if (length > 0.0 && work == 0.0 && point > 0.0) {
        task.WorkRate = held(offsetof(planned, WorkRate), length / overall, fits);
        task.AverageRate = held(offsetof(planned, AverageRate), length / overall, fits);
    }
    return fits;
}

void KeepDerived(planned& task, const planned& from)
{
    task.Length = from.Length;
    task.WorkDuration = from.WorkDuration;
    task.WorkRate = from.WorkRate;
    task.AverageRate = from.AverageRate;
    task.HasPointDuration = from.HasPointDuration;
}

} // namespace model
