#pragma once

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/RollUps.h"
#include "model/Scheduler.h"
#include "model/Text.h"

#include <QString>

#include <utility>

// Two of every record the windows show, codes with values among them, and a
// calendar with two non-working ranges: every table a window opens has rows,
// and every text of a record a table or field shows holds a text of its own
// (so that emptying it changes it).
// The second of each holds what an older file may: task 2 a chainage
// duration its rate does not give (50 at 10 a day, counted at 80 per cent,
// is 6.25 days, 7 rounded up; it holds 9) and a length its chainages do not
// give, with a constraint and a link to task 1; the
// actual records no durations, lengths or rates (none computed). A store
// that writes a row nobody typed in again shows there.
inline void fillTwoOfEveryRecord(model::ProjectStore& p)
{
    for (int i = 1; i <= 2; ++i) {
        model::planned t;
        t.Ref = i;   // a task's number is its position
        t.UniqueId = ++p.NextTaskId;
        model::writeField(t.Description, QStringLiteral("Task %1").arg(i));
        model::writeField(t.UserField1, QStringLiteral("Note %1").arg(i));
        model::writeField(t.UserField2, QStringLiteral("Remark %1").arg(i));
        (void)p.Planned.add(t);
        model::actual a;
        a.Ref = i;
        a.DateFrom = model::dayNumber(2026, 4, i);
        a.DateTo = a.DateFrom + 2;
        model::writeField(a.Description, QStringLiteral("Actual %1").arg(i));
        (void)p.Actuals.add(a);
        const int d = p.AddDateMilestone();
        p.DateMilestones[d].Position = model::dayNumber(2026, 5, i);
        model::writeField(p.DateMilestones[d].Text, QStringLiteral("Handover %1").arg(i));
        const int c = p.AddChgMilestone();
        model::writeField(p.ChgMilestones[c].Text, QStringLiteral("Bridge %1").arg(i));
        (void)p.Annotations.add(model::Annotate(i, QStringLiteral("Text %1").arg(i), 10.0 * i,
                                                model::dayNumber(2026, 5, i), 0, QStringLiteral("Arial"), 10, 0, 0));
        model::element e;
        e.Ref = i + 1;
        (void)p.Elements.add(e);
        for (int code = 1; code <= 3; ++code) {
            (void)p.InsertActivityCodeValue(code, i);
            model::writeField(p.ActivityCodeValues[code][i].Description, QStringLiteral("Crew %1-%2").arg(code).arg(i));
        }
        model::WBSCodeValue v;
        v.Ref = i;   // a value's number is its position
        model::writeField(v.Description, QStringLiteral("Zone %1").arg(i));
        (void)p.WBSCodeValues.add(v);
    }
    model::planned& older = p.Planned[2];
    older.ChainageFrom = 10.0;
    older.ChainageTo = 60.0;
    older.Length = 49.999999;
    older.ProductionRate = 10.0;
    older.RatePercent = 80.0;
    older.WorkDuration = 9.0;
    older.WorkRate = older.AverageRate = 50.0 / 6.25;
    older.ConstraintType = 3;   // start on or after
    older.ConstraintDate = model::dayNumber(2026, 4, 20);
    older.PredecessorCount = older.LagCount = older.RelationCount = 1;
    older.PredecessorRefs[1] = 1;
    older.PredecessorRelations[1] = 1;   // FS
    older.PredecessorLags[1] = 2;
    model::Calendar c;
    model::writeField(c.Name, QStringLiteral("Site"));
    c.AddNonWorkRange(model::dayNumber(2026, 1, 1), model::dayNumber(2026, 1, 2));
    c.AddNonWorkRange(model::dayNumber(2026, 4, 3), model::dayNumber(2026, 4, 6));
    (void)p.AddCalendar(c);
}

// What the editors compute afresh as they store a record, as they leave it
// (a saved project opened): the tasks scheduled, the actuals' days and rates
// worked out, the elements' roll-ups. A walk that leaves a window with
// nothing typed then finds nothing else changed.
inline void settleAsStored(model::ProjectStore& p)
{
    (void)model::CpaSchedule(p.Planned.records(), p.Project, std::as_const(p.Calendars).records());
    for (model::actual& a : p.Actuals.records()) {
        model::ComputeDuration(a);
        model::ComputeLengths(a);
        model::ComputeSpan(a);
        model::ComputeRates(a);
    }
    model::RollUpPlanned(p.Elements.records(), std::as_const(p.Planned).records());
    model::RollUpActuals(p.Elements.records(), std::as_const(p.Actuals).records());
}

// A project another program scheduled, or this one before a calendar's
// holidays changed: every task's dates and floats other than this
// scheduler's (two days later, the floats a day more), the elements' roll-ups
// made from them. A window left with nothing typed keeps them as they are.
inline void scheduledElsewhere(model::ProjectStore& p)
{
    for (model::planned& t : p.Planned.records()) {
        for (double* day : {&t.Start, &t.LineFinish, &t.TrailingStart, &t.Finish, &t.LateStart, &t.LateTrailingStart,
                            &t.LateLineFinish, &t.LateFinish})
            *day += 2.0;
        t.FreeFloat += 1.0;
        t.TotalFloat += 1.0;
    }
    model::RollUpPlanned(p.Elements.records(), std::as_const(p.Planned).records());
}
