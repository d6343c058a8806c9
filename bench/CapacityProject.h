/*
 * Builds the one large project the chart benchmarks draw. It is filled by plain arithmetic on loop
 * counters, so every run gets the same data. A working-day table made from the holiday calendar
 * gives the planned finish dates, and the baselines are shifted copies of the planned tasks. The
 * closing layout settings switch on links, critical path, labels, early dates, baselines and
 * non-work shading.
 */
#pragma once

// The full-capacity project the chart benchmarks draw.

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "model/WorkingDays.h"

#include <memory>

namespace bench {

inline constexpr double Start = 45355.0;   // Monday 2024-03-04
inline constexpr int Elements = 999;
inline constexpr int Tasks = 50000;
inline constexpr int Actuals = 200000;

// A full project: 999 elements along a 100 km route, 50,000 planned tasks
// (lines and bands, two links each) over about three years on a calendar
// with 20 holiday ranges, three baselines of 50,000, 200,000 actuals, labels
// of planned tasks, baselines and actuals, weekly and holiday shading.
inline std::unique_ptr<model::ProjectStore> fullProject()
{
    auto s = std::make_unique<model::ProjectStore>();
    s->Project.StartDate = Start;
    // The project ends 1100 days after Start, past the latest task start at offset 1049.
    s->Project.EndDate = Start + 1100;

    model::Calendar holidays;
    // Range r starts 50 * r + 20 days after Start, so the 20 ranges begin between day 20 and day
    // 970.
    for (int r = 0; r < 20; ++r)
        holidays.AddNonWorkRange(Start + 50 * r + 20, Start + 50 * r + 22);
    (void)s->Calendars.add(holidays);
    const model::WorkingDayTable table(holidays);

    s->Elements.reserve(Elements);
    for (int e = 1; e <= Elements; ++e) {
        model::element el;
        model::writeField(el.Description, QStringLiteral("Section %1").arg(e));
        el.ChainageBase = 100.0 * (e - 1);
        el.PlannedColour = 0x200000 * (e % 7) + 0x3000 * (e % 5);
        el.PlannedWidth = 2;
        el.PlannedHatchStyle = 3 + e % 6;
        el.ActualWidth = 1;
        // Element 1 is written in place through index 1; elements 2..999 are added after it.
        if (e == 1)
            s->Elements[1] = el;
        else
            (void)s->Elements.add(el);
    }

    s->Planned.reserve(Tasks);
    for (int i = 1; i <= Tasks; ++i) {
        model::planned t;
        t.Ref = t.UniqueId = i;
        t.ElementRef = (i - 1) % Elements + 1;
        t.CalendarNumber = 2;
        model::writeField(t.Description, QStringLiteral("Task %1").arg(i));
        // For task 1: ChainageFrom 37, ChainageTo 37 + 20 + 1 = 58, Length 21, WorkDuration 6 and
        // PointDuration 0, so WorkRate and AverageRate are both 3.5.
        t.ChainageFrom = (i * 37) % 100;
        t.ChainageTo = t.ChainageFrom + 20 + i % 60;
        t.Length = t.ChainageTo - t.ChainageFrom;
        t.WorkDuration = 5 + i % 20;
        t.PointDuration = i % 3 == 0 ? 3 : 0;
        t.WorkRate = t.Length / t.WorkDuration;
        t.AverageRate = t.Length / (t.WorkDuration + t.PointDuration);
        t.Start = Start + (i * 7) % 1050;
        // The finish dates come from the holiday calendar's working-day table, which is passed the
        // negated durations.
        t.LineFinish = model::SubtractWorkingDays(table, t.Start, -t.WorkDuration);
        t.TrailingStart = model::SubtractWorkingDays(table, t.Start, -t.PointDuration);
        t.Finish = model::SubtractWorkingDays(table, t.Start, -(t.WorkDuration + t.PointDuration));
        t.LateStart = t.Start + 2;
        t.LateLineFinish = t.LineFinish + 2;
        t.LateTrailingStart = t.TrailingStart + 2;
        t.LateFinish = t.Finish + 2;
        t.TotalFloat = i % 10;
        t.StartLabelShown = 1;
        t.EndLabelShown = 1;
        // The loop stops at the first link that would point before task 1. Task 4 gets one link,
        // to task 1. Task 7 gets two, to tasks 4 and 1, with relations 1 and 2. Tasks 1..3 get
        // none.
        for (int j = 1; j <= 2 && i - j * 3 >= 1; ++j) {
            t.PredecessorRefs[j] = i - j * 3;
            t.PredecessorRelations[j] = j;
            t.PredecessorCount = j;
        }
        (void)s->Planned.add(t);
    }
    for (int k = 1; k <= 3; ++k) {
        s->BaselineTasks[k].reserve(Tasks);
        for (const model::planned& t : std::as_const(s->Planned)) {
            model::planned copy = t;
            // Baseline k moves the four planned dates back by 3k days (3, 6 or 9); the late dates
            // keep their planned values.
            for (double* d : {&copy.Start, &copy.LineFinish, &copy.TrailingStart, &copy.Finish})
                *d -= 3.0 * k;
            (void)s->BaselineTasks[k].add(copy);
        }
    }
    s->Actuals.reserve(Actuals);
    for (int i = 1; i <= Actuals; ++i) {
        model::actual a;
        a.Ref = i;
        a.ElementRef = (i - 1) % Elements + 1;
        // Every tenth actual is type 1. Multiples of 25 that are not also multiples of 10, such as
        // 25 and 75, are type 2, while 50 is type 1.
        a.Type = i % 10 == 0 ? 1 : (i % 25 == 0 ? 2 : 0);
        a.ChainageFrom = (i * 13) % 100;
        a.ChainageTo = a.ChainageFrom + 5 + i % 10;
        a.ChainageFrom2 = a.ChainageFrom + 4;
        a.ChainageTo2 = a.ChainageTo + 4;
        a.DateFrom = Start + (i * 3) % 600;
        // DateTo is 1..5 days after DateFrom, so Duration is never zero when AverageRate divides
        // by it.
        a.DateTo = a.DateFrom + 1 + i % 5;
        a.Duration = a.DateTo - a.DateFrom;
        a.Length = a.ChainageTo - a.ChainageFrom;
        a.AverageRate = a.Length / a.Duration;
        a.SetLabelSettings(1, 1, 0, 0.0, 0.0);
        (void)s->Actuals.add(a);
    }

    model::ChartParams& l = s->WorkingLayout;
    l.AutoRange = 1;
    l.ShowPlanned = l.ShowActual = 1;
    l.ShowEarlyDates = 1;
    l.ShowLateDates = 0;
    l.GlobalChainages = 1;
    l.LineDetail = 0;
    l.ShowLinks = 1;
    l.LinksStraight = 1;
    l.ShowCritical = 1;
    l.AllowPlannedLabels = l.AllowActualLabels = 1;
    l.PlannedStartLabelContent = 3;
    l.PlannedEndLabelContent = 6;
    l.ActualLabelContent = 1;
    l.ShadingCalendar = 2;
    l.ShowNonWorkDays = 1;
    l.HolidaysBehind = 1;
    l.Baseline1Shown = l.Baseline2Shown = l.Baseline3Shown = 1;
    l.Baseline1LabelsShown = l.Baseline2LabelsShown = l.Baseline3LabelsShown = 1;
    s->DrawingSettings.ShowHolidays = 1;
    return s;
}

} // namespace bench
