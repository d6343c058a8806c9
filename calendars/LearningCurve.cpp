/*
 * Solves a learning curve's coefficients from its chainages, duration and start and end rates,
 * samples the solved curve every Period days into planned tasks, and appends those tasks to a
 * project. Solve must run before Generate, which reads Acceleration and InitialRate (steady) or
 * InitialAcceleration and AccelerationChange (variable) as Solve left them. Generate also
 * recomputes Length and AverageRate, and finite() checks its results before they are appended.
 */
#include "calendars/LearningCurve.h"

#include "model/ProjectStore.h"
#include "model/RecordFields.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>

namespace calendars {

LearningCurve::LearningCurve()
{
    Length = std::fabs(EndChainage - StartChainage);
    Solve(1, 0);
    Generate(1);
}

void LearningCurve::Solve(int method, int direction)
{
    if (Duration < 1)
        return;
    const double T = Duration;
    double w = StartRate;
    double v = EndRate;
    // Steady: the rate moves linearly from w to v and EndChainage is derived. With the defaults
    // w=1, v=10, T=20: Acceleration 0.45, EndChainage 0+20+0.45*400/2 = 110.
    if (method == 0) {
        if (direction == 1) {
            w = -w;
            v = -v;
        }
        Acceleration = static_cast<float>((v - w) / T);
        InitialRate = static_cast<float>(w);
        EndChainage = static_cast<float>(double(StartChainage) + w * T + double(Acceleration) * T * T / 2.0);
    } else if (method == 1) {
        const double x0 = StartChainage;
        const double x1 = EndChainage;
        if (x0 > x1) {
            w = -w;
            v = -v;
        }
        AccelerationChange = static_cast<float>(6.0 * (T * v - 2.0 * x1 + T * w + 2.0 * x0) / (T * T * T));
        InitialAcceleration = static_cast<float>(v / T - T * double(AccelerationChange) / 2.0 - w / T);
    }
}

double LearningCurve::steadyAt(double t) const
{
    return double(StartChainage) + double(InitialRate) * t + double(Acceleration) * t * t / 2.0;
}

double LearningCurve::variableAt(double t, double w) const
{
    return double(StartChainage) + w * t + double(InitialAcceleration) * t * t / 2.0
           + double(AccelerationChange) * t * t * t / 6.0;
}

void LearningCurve::Generate(int method)
{
    ReleaseTasks();
    m_cut = false;
    // Negated as Solve's variable method negates it, so variableAt follows the solved cubic.
    const double w = StartChainage > EndChainage ? -double(StartRate) : double(StartRate);
    const auto at = [&](double t) { return method == 0 ? steadyAt(t) : variableAt(t, w); };
    const auto add = [&](double from, double to, double startOffset, double finishOffset) {
        model::planned t;
        t.ChainageFrom = from;
        t.ChainageTo = to;
        // Signed: negative where the chainage falls.
        t.ProductionRate = (to - from) / (finishOffset - startOffset);
        t.Start = startOffset;
        t.LineFinish = finishOffset;
        t.Finish = finishOffset;
        t.CalendarNumber = CalendarNumber;
        m_tasks.push_back(t);
    };
    if (Duration >= 1 && Period >= 1) {
        const int p = Period;
        // Whole periods only: Duration 20, Period 3 gives six tasks to day 18, then one remainder
        // task from day 18 to 20 ending at EndChainage.
        const int n = Duration / p;
        if (n >= 2) {
            double prev = StartChainage;
            for (int j = 1; j <= n; ++j) {
                if (TaskCount() >= MaxTasks) {
                    m_cut = true;
                    break;
                }
                const double t = double(j) * p;
                const double x = at(t);
                add(prev, x, t - p, t);
                prev = x;
            }
            const int covered = n * p;
            if (covered < Duration && TaskCount() < MaxTasks)
                add(at(covered), EndChainage, covered, Duration);
        }
    }
    // Recomputed because the steady Solve may have moved EndChainage.
    Length = std::fabs(EndChainage - StartChainage);
    AverageRate = Duration >= 1 ? static_cast<float>(double(Length) / Duration) : 0.0f;
}

bool LearningCurve::finite() const
{
    using model::isStorableNumber;
    if (!isStorableNumber(Length) || !isStorableNumber(AverageRate))
        return false;
    return std::all_of(m_tasks.begin(), m_tasks.end(), [](const model::planned& t) {
        // The difference is checked too: two storable chainages of opposite sign can lie further
        // apart than a record keeps.
        return isStorableNumber(t.ChainageFrom) && isStorableNumber(t.ChainageTo)
               && isStorableNumber(t.ChainageTo - t.ChainageFrom) && isStorableNumber(t.ProductionRate)
               && std::isfinite(t.Start) && std::isfinite(t.LineFinish);
    });
}

CurveAppend AddTasksFromLearningCurve(model::ProjectStore& store, const LearningCurve& curve)
{
    CurveAppend result;
    const int n = curve.TaskCount();
    // Checked before any task is added, so a refusal leaves the project unchanged.
    const int room = model::PlannedCapacity - store.PlannedCount();
    if (n > room) {
        result.refused = true;
        result.room = room;
        return result;
    }
    const int calendar = store.Calendars.contains(curve.CalendarNumber) ? curve.CalendarNumber : 1;
    const int element = store.Elements.contains(curve.WBS) ? curve.WBS : 1;
    for (int i = 1; i <= n; ++i) {
        const model::planned& generated = curve.task(i);
        model::planned t;
        t.Ref = store.PlannedCount() + 1;
        t.UniqueId = ++store.NextTaskId;
        model::writeField(t.Description, curve.Name.left(99));
        t.CalendarNumber = calendar;
        t.ElementRef = element;
        t.ChainageFrom = generated.ChainageFrom;
        t.ChainageTo = generated.ChainageTo;
        // Stored positive; the direction stays in the chainages.
        t.ProductionRate = std::fabs(generated.ProductionRate);
        if (i > 1) {
            // Each task after the first follows the previous Ref, finish to start with lag 0,
            // making one chain.
            t.PredecessorRefs[1] = t.Ref - 1;
            t.PredecessorLags[1] = 0;
            t.PredecessorRelations[1] = static_cast<std::int32_t>(model::LinkRelation::FinishToStart);
            t.PredecessorCount = t.LagCount = t.RelationCount = 1;
        }
        model::ComputeLength(t);
        model::ComputeDuration(t, store.Project.NonFullDayRule);
        model::ComputeRates(t);
        (void)store.Planned.add(t);
        ++result.added;
    }
    return result;
}

} // namespace calendars
