#pragma once

// What every project a reader accepts must satisfy: counts within their
// tables, the references that are used without a check inside their lists,
// texts terminated, numbers finite, sizes within drawing range. Link
// references, calendar numbers, the shading calendar and filter choices may
// hold anything: their readers check them. Calendars as calendarsProblem says.
// Every number, date and size field of every record within what its field
// takes (model/RecordFields.h), as fieldsProblem says.
// Returns the first problem found, empty when there is none.

#include <QString>

#include <cmath>
#include <cstring>
#include <span>
#include <type_traits>

#include "model/ProjectStore.h"
#include "model/RecordFields.h"
#include "tests/files/CalendarSoundness.h"

namespace fixtures {

template <std::size_t N>
bool terminated(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

// The first field of `record` whose value its field would refuse: a number
// not finite or beyond the largest kept, a date beyond the years 1 to 9999, a
// size outside its range. Empty when there is none.
template <class Record>
QString fieldProblem(const Record& record)
{
    QString bad;
    model::visitFields(record, [&bad](const model::FieldRun& run, auto value) {
        bool within = false;
        if constexpr (std::is_same_v<decltype(value), std::int32_t>)
            within = run.range.holds(value);
        else
            within = model::withinField(run.kind, value);
        if (!within && bad.isEmpty())
            bad = QStringLiteral("a field from byte %1 holds %2").arg(run.first).arg(double(value), 0, 'g', 17);
    });
    return bad;
}

// fieldProblem over every record of every group of the project.
inline QString fieldsProblem(const model::ProjectStore& p)
{
    QString bad;
    const auto each = [&bad](const char* group, const auto& records) {
        int k = 0;
        for (const auto& record : records) {
            ++k;
            if (bad.isEmpty())
                if (const QString problem = fieldProblem(record); !problem.isEmpty())
                    bad = QStringLiteral("%1 %2: %3").arg(QLatin1String(group)).arg(k).arg(problem);
        }
    };
    each("project header", std::span(&p.Project, 1));
    each("WBS element", p.Elements.records());
    each("planned activity", p.Planned.records());
    for (int b = 1; b <= model::BaselineCount; ++b)
        each("baseline task", p.BaselineTasks[b].records());
    each("actual", p.Actuals.records());
    each("schematic shape", p.SchemShapes.records());
    each("schematic line", p.SchemLines.records());
    each("schematic text", p.SchemTexts.records());
    each("free text", p.Annotations.records());
    each("chainage milestone", p.ChgMilestones.records());
    each("date milestone", p.DateMilestones.records());
    each("working layout", std::span(&p.WorkingLayout, 1));
    each("layout", p.Layouts.records());
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        each("activity code value", p.ActivityCodeValues[code].records());
    for (int b = 1; b <= model::BaselineCount; ++b)
        if (bad.isEmpty() && !model::SignedDrawnSize.holds(p.BaselineWidths[b]))
            bad = QStringLiteral("baseline width %1").arg(b);
    return bad;
}

// The first reserved double or float (model::reservedNumbersOf) of any
// record that holds no number at all (NaN, an infinity); empty when none.
// Those slots keep their bytes, but a file the program writes holds none.
inline QString reservedProblem(const model::ProjectStore& p)
{
    QString bad;
    const auto each = [&bad](const char* group, const auto& records) {
        int k = 0;
        for (const auto& record : records) {
            ++k;
            model::visitReservedNumbers(record, [&](const model::FieldRun& run, auto value) {
                if constexpr (!std::is_same_v<decltype(value), std::int32_t>)
                    if (!std::isfinite(value) && bad.isEmpty())
                        bad = QStringLiteral("%1 %2: reserved byte %3 holds %4")
                                  .arg(QLatin1String(group))
                                  .arg(k)
                                  .arg(run.first)
                                  .arg(double(value));
            });
        }
    };
    each("project header", std::span(&p.Project, 1));
    each("WBS element", p.Elements.records());
    each("planned activity", p.Planned.records());
    for (int b = 1; b <= model::BaselineCount; ++b)
        each("baseline task", p.BaselineTasks[b].records());
    each("actual", p.Actuals.records());
    each("working layout", std::span(&p.WorkingLayout, 1));
    each("layout", p.Layouts.records());
    each("resource", p.Resources.records());
    each("resource allocation", p.RAllocations.records());
    return bad;
}

inline QString soundnessProblem(const model::ProjectStore& p)
{
    if (QString bad = fieldsProblem(p); !bad.isEmpty())
        return bad;
    if (QString bad = reservedProblem(p); !bad.isEmpty())
        return bad;
    const auto problem = [](const char* what, int k) { return QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(k); };
    const int elements = p.ElementCount();
    const int calendars = p.CalendarCount();
    if (elements < 1 || calendars < 1)
        return QStringLiteral("no element or calendar");
    if (!terminated(p.Project.Name) || !std::isfinite(p.Project.StartDate) || !std::isfinite(p.Project.CriticalFloat))
        return QStringLiteral("header");
    if (p.BaselinesInUse < 0 || p.BaselinesInUse > 3)
        return QStringLiteral("baselines in use");
    const auto checkTasks = [&](const model::PlannedList& tasks, const char* what) -> QString {
        for (int k = 1; k <= tasks.count(); ++k) {
            const model::planned& t = tasks[k];
            if (t.PredecessorCount < 0 || t.PredecessorCount > 10 || t.SuccessorCount < 0 || t.SuccessorCount > 49
                || t.LagCount < 0 || t.LagCount > 10 || t.RelationCount < 0 || t.RelationCount > 10)
                return problem(what, k);
            if (t.ElementRef < 1 || t.ElementRef > elements || t.ActivityCode1 < 0 || t.ActivityCode1 > p.ActivityCodeValueCount(1) || t.ActivityCode2 < 0
                || t.ActivityCode2 > p.ActivityCodeValueCount(2) || t.ActivityCode3 < 0
                || t.ActivityCode3 > p.ActivityCodeValueCount(3) || !terminated(t.Description)
                || !terminated(t.UserField1) || !terminated(t.UserField2) || !std::isfinite(t.Start)
                || !std::isfinite(t.Finish) || !std::isfinite(t.ChainageFrom) || !std::isfinite(t.WorkDuration))
                return problem(what, k);
        }
        return {};
    };
    if (QString bad = checkTasks(p.Planned, "planned"); !bad.isEmpty())
        return bad;
    for (int b = 1; b <= 3; ++b)
        if (QString bad = checkTasks(p.BaselineTasks[b], "baseline task"); !bad.isEmpty())
            return bad;
    for (int k = 1; k <= p.ActualCount(); ++k) {
        const model::actual& a = p.Actuals[k];
        if (a.ElementRef < 1 || a.ElementRef > elements || a.Type < 0 || a.Type > 2 || !terminated(a.Description)
            || !std::isfinite(a.DateFrom) || !std::isfinite(a.ChainageTo2))
            return problem("actual", k);
    }
    for (int k = 1; k <= elements; ++k) {
        const model::element& e = p.Elements[k];
        if (e.DefaultCalendar < 1 || e.DefaultCalendar > calendars || !terminated(e.Description)
            || !std::isfinite(e.ChainageBase))
            return problem("element", k);
    }
    if (QString bad = calendarsProblem(p.Calendars.records()); !bad.isEmpty())
        return bad;
    const auto checkLayout = [&](const model::ChartParams& l, int k) -> QString {
        if (l.ElementListCount < -1 || l.ElementListCount > 1000 || l.VersionBoxRows < 1 || l.VersionBoxRows > 5
            || l.TitleRows < 1 || l.TitleRows > 3 || l.MilestoneSize < -10000 || l.MilestoneSize > 10000
            || l.LinkWidth < -10000 || l.LinkWidth > 10000 || !terminated(l.FileName)
            || !terminated(l.LogoPath) || !terminated(l.TextBoxText) || !std::isfinite(l.RangeDateFrom)
            || !std::isfinite(l.RangeChainageTo))
            return problem("layout", k);
        for (int i = 1; i <= l.ElementListCount; ++i)
            if (l.ElementList[i] < 1 || l.ElementList[i] > elements)
                return problem("layout", k);
        return {};
    };
    if (QString bad = checkLayout(p.WorkingLayout, 0); !bad.isEmpty())
        return bad;
    for (int k = 1; k <= p.LayoutCount(); ++k)
        if (QString bad = checkLayout(p.Layouts[k], k); !bad.isEmpty())
            return bad;
    return {};
}

} // namespace fixtures
