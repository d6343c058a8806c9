#pragma once

#include "model/planned.h"

#include <QString>

#include <vector>

namespace model {
class ProjectStore;
}

namespace calendars {

// A stretch of work whose production rate changes over its duration, as a
// curve of chainage against days, cut into one planned task per period of
// whole days plus one for a shorter remainder. Chainages, rates and
// coefficients are 32-bit, as the curve's inputs always were; the generated
// chainages are computed in double from them.
class LearningCurve {
public:
    static constexpr int MaxTasks = 1000;

    // The defaults, solved and generated with the variable method: 20 tasks.
    LearningCurve();

    // method 0 steady acceleration, 1 variable; direction 0 left to right,
    // 1 right to left (steady only). A duration below 1 changes nothing.
    void Solve(int method, int direction);
    // method 0 samples the steady curve, any other the variable one. No
    // tasks for a duration or period below 1, or fewer than two periods; at
    // most MaxTasks, and then no remainder.
    void Generate(int method);
    int TaskCount() const { return static_cast<int>(m_tasks.size()); }
    void ReleaseTasks() { m_tasks.clear(); }
    // Task 1..TaskCount: chainages, signed rate, Start and LineFinish as day
    // offsets from day 0 of the curve.
    const model::planned& task(int i) const { return m_tasks[static_cast<std::size_t>(i - 1)]; }
    // True when the last generation stopped at MaxTasks periods.
    bool cut() const { return m_cut; }
    // True when the curve's length and average rate and every generated
    // task's chainages, length and rate are numbers a record keeps (within
    // ±LargestNumber) and its days finite: inputs near the limits can
    // overflow while solving.
    bool finite() const;

    QString Name = QStringLiteral("LC");
    float Length = 200.0f;
    float StartChainage = 0.0f;
    float EndChainage = 200.0f;
    int Duration = 20;
    float StartRate = 1.0f;
    float EndRate = 10.0f;
    int WBS = 0;
    int CalendarNumber = 1;
    int Period = 1;
    float InitialAcceleration = 0.0f;
    float AccelerationChange = 0.0f;
    float Acceleration = 0.0f;
    float InitialRate = 0.0f;
    float AverageRate = 0.0f;

private:
    double steadyAt(double t) const;
    double variableAt(double t, double w) const;

    std::vector<model::planned> m_tasks;
    bool m_cut = false;
};

// What appending a curve's tasks did.
struct CurveAppend {
    int added = 0;          // tasks appended
    int room = 0;           // when refused: how many more tasks the project can hold
    bool refused = false;
};

// Appends the curve's tasks as one finish-to-start chain (lag 0) with fresh
// UniqueIds, the curve's name, element and calendar (calendar 1 when that one
// no longer exists), positive rates and their length and duration computed.
// Refused, nothing changed, when they do not all fit.
CurveAppend AddTasksFromLearningCurve(model::ProjectStore& store, const LearningCurve& curve);

} // namespace calendars
