/*
 * Builds the project the report benchmarks read. Ten years of planned tasks and actuals are spread
 * over the span by taking each index times a large constant modulo the span. The project also has
 * numeric user fields, activity codes and three baselines.
 */
#pragma once

// The project the report benchmarks read.

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <cstdint>
#include <memory>

namespace bench {

inline constexpr double ReportStart = 45355.0;   // Monday 2024-03-04
inline constexpr int ReportYears = 10;

// 50,000 planned tasks over ten years on two calendars (one with 20
// holiday ranges) with numeric user fields, three baselines of 50,000,
// 200,000 actuals, 100 elements.
inline std::unique_ptr<model::ProjectStore> reportProject()
{
    auto s = std::make_unique<model::ProjectStore>();
    // At 365.25 days a year this gives 3652.5 days, which sets the end date and bounds the start
    // dates below.
    const double days = 365.25 * ReportYears;
    s->Project.StartDate = ReportStart;
    s->Project.EndDate = ReportStart + days;
    s->Project.UserField1IsText = 0;
    s->Project.UserField2IsText = 0;

    model::Calendar holidays;
    // Twenty ten-day ranges, one every 180 days, starting from day 20.
    for (int r = 0; r < 20; ++r)
        holidays.AddNonWorkRange(ReportStart + 180 * r + 20, ReportStart + 180 * r + 30);
    (void)s->Calendars.add(holidays);

    for (int e = 1; e <= 100; ++e) {
        model::element el;
        el.ChainageBase = 1000.0 * (e - 1);
        el.Direction = e % 4 == 0 ? 0 : 1;
        el.WBSCodeValue = e % 5;
        if (e == 1)
            s->Elements[1] = el;
        else
            (void)s->Elements.add(el);
    }

    s->Planned.reserve(50000);
    for (int i = 1; i <= 50000; ++i) {
        model::planned t;
        t.Ref = t.UniqueId = i;
        t.ElementRef = (i - 1) % 100 + 1;
        // Odd tasks use calendar 2 and even tasks calendar 1.
        t.CalendarNumber = i % 2 + 1;
        t.ChainageFrom = (i * 37) % 500;
        t.ChainageTo = t.ChainageFrom + 20 + i % 300;
        t.Length = t.ChainageTo - t.ChainageFrom;
        t.WorkDuration = 5 + i % 40;
        t.PointDuration = i % 3 == 0 ? 3 : 0;
        // The modulus is the span less 90 days, cut to 3562, so starts fall in the first 3562
        // days. The 0.25 puts each start a quarter of the way into its day.
        t.Start = ReportStart + (i * 7919) % static_cast<int>(days - 90) + 0.25;
        // Finishes are Start plus 1.4 times the durations, with no calendar applied.
        t.LineFinish = t.Start + t.WorkDuration * 1.4;
        t.TrailingStart = t.LineFinish;
        t.Finish = t.LineFinish + t.PointDuration * 1.4;
        t.AverageRate = t.Length / (t.WorkDuration + t.PointDuration);
        t.WorkRate = t.Length / t.WorkDuration;
        t.ProductionRate = t.WorkRate;
        t.ActivityCode1 = i % 4;
        // UserField1 gets texts such as "3.5" and UserField2 gets whole numbers, to match the
        // numeric settings above.
        model::writeField(t.UserField1, QString::number(i % 97 + 0.5));
        model::writeField(t.UserField2, QString::number(i % 13));
        (void)s->Planned.add(t);
    }
    for (int b = 1; b <= 3; ++b) {
        s->BaselineTasks[b] = s->Planned;
        for (int i = 1; i <= 50000; ++i) {
            // Each baseline is a whole copy of the planned tasks, with only Start and Finish moved
            // back by 5, 10 or 15 days.
            s->BaselineTasks[b][i].Start -= 5.0 * b;
            s->BaselineTasks[b][i].Finish -= 5.0 * b;
        }
    }
    s->BaselinesInUse = 3;

    s->Actuals.reserve(200000);
    for (int i = 1; i <= 200000; ++i) {
        model::actual a;
        a.Ref = i;
        a.ElementRef = (i - 1) % 100 + 1;
        a.Type = i % 5 == 0 ? model::actual::Box : model::actual::Line;
        // The 64-bit product keeps i * 104729 from overflowing an int once i passes about 20,500;
        // dates fall in the first 1826 days.
        a.DateFrom = ReportStart + static_cast<double>((std::int64_t{i} * 104729) % static_cast<std::int64_t>(days / 2));
        a.DateTo = a.DateFrom + 1 + i % 30;
        a.ChainageFrom = (i * 13) % 500;
        a.ChainageTo = a.ChainageFrom + 5 + i % 50;
        a.ChainageFrom2 = a.ChainageFrom;
        a.ChainageTo2 = a.ChainageTo;
        model::ComputeDuration(a);
        model::ComputeLengths(a);
        model::ComputeSpan(a);
        model::ComputeRates(a);
        a.ActivityCode1 = i % 4;
        (void)s->Actuals.add(a);
    }
    return s;
}

} // namespace bench
