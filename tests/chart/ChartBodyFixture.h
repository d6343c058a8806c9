/*
 * Builds a fixed project for chart-body tests and draws it whole onto an image. fixture() adds a
 * second calendar and WBS element, six planned tasks whose finishes come from working-day
 * arithmetic on each task's own calendar, four links, three baselines copied from the plan with
 * shifted dates, four actuals, two milestones, a free text and the layout and drawing settings.
 * Each kind of mark has its own colour so that tests can find it in the drawn record. makeTask
 * reads the task's calendar from the store, so fixture adds the calendars before any task.
 * drawnImage renders a store on a white 1000 by 700 image through one ImageCanvas.
 */
#pragma once

// The chart body's fixture project, shared by the chart's tests and the
// tests of the screen chart drawn in bands.

#include "chart/ChartBody.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "model/WorkingDays.h"
#include "platform/ImageCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace chartbodyfixture {

// Every date below is M plus a number of days.
constexpr double M = 45355.0;   // Monday 2024-03-04, the project start

// Distinct colours, so that each kind of mark can be found in the record.
constexpr model::Colour EarthColour = 0xC00000;      // element 1, planned
constexpr model::Colour DrainColour = 0x006000;      // element 2, planned
constexpr model::Colour EarthActual = 0x0000FF;
constexpr model::Colour DrainActual = 0x0080FF;
constexpr model::Colour CriticalColour = 0x0000C0;
constexpr model::Colour LinkColour = 0x404040;
constexpr model::Colour ShadeColour = 0xE0E0E0;
constexpr model::Colour MinorGridColour = 0xF0D0D0;
constexpr model::Colour MajorGridColour = 0xA0A0A0;
constexpr model::Colour DataDateColour = 0x00A0A0;
// Baseline k, 1 to 3, takes BaselineColours[k − 1].
constexpr model::Colour BaselineColours[3] = {0x00FFFF, 0x800080, 0x60C060};
constexpr model::Colour PlannedLabelColour = 0x101080;
constexpr model::Colour ActualLabelColour = 0x108010;
constexpr model::Colour MilestoneColour = 0x008000;  // the milestones' default line colour

// One planned task: element and calendar index the store, from and to are chainages, start is a
// day number and both durations are counted in working days of that calendar; totalFloat is added
// in plain days to every early date.
struct TaskSpec {
    const char* description;
    int element;
    int calendar;
    double from;
    double to;
    double start;          // day number
    double workDays;
    double pointDays;
    double totalFloat;
    int code1;
};

// Dates as the scheduler would give them: finishes counted in working days.
inline model::planned makeTask(const model::ProjectStore& s, const TaskSpec& spec, int ref)
{
    // The table is built from the task's own calendar, so the finishes step over its non-working
    // days and holidays.
    const model::WorkingDayTable cal(s.Calendars[spec.calendar]);
    model::planned t;
    t.Ref = ref;
    t.UniqueId = ref;
    t.ElementRef = spec.element;
    t.CalendarNumber = spec.calendar;
    model::writeField(t.Description, QString::fromLatin1(spec.description));
    model::writeField(t.UserField1, QStringLiteral("U1-%1").arg(ref));
    model::writeField(t.UserField2, QStringLiteral("U2-%1").arg(ref));
    t.ChainageFrom = spec.from;
    t.ChainageTo = spec.to;
    // Length is the absolute difference, so a task run from the higher chainage to the lower still
    // gets a positive length.
    t.Length = std::fabs(spec.to - spec.from);
    t.WorkDuration = spec.workDays;
    t.PointDuration = spec.pointDays;
    model::ComputeRates(t);
    t.Start = spec.start;
    // Subtracting a negative count moves forward: LineFinish is start plus workDays working days,
    // TrailingStart is also counted from start, by pointDays, and Finish by both together; a zero
    // count leaves the date at start, so Handover's dates all equal M + 36.
    t.LineFinish = spec.workDays > 0 ? model::SubtractWorkingDays(cal, spec.start, -spec.workDays) : spec.start;
    t.TrailingStart = spec.pointDays > 0 ? model::SubtractWorkingDays(cal, spec.start, -spec.pointDays) : spec.start;
    t.Finish = spec.workDays + spec.pointDays > 0
        ? model::SubtractWorkingDays(cal, spec.start, -(spec.workDays + spec.pointDays))
        : spec.start;
    // Late dates are the early ones moved by totalFloat calendar days, not working days; free
    // float is set to half the total.
    t.LateStart = t.Start + spec.totalFloat;
    t.LateLineFinish = t.LineFinish + spec.totalFloat;
    t.LateTrailingStart = t.TrailingStart + spec.totalFloat;
    t.LateFinish = t.Finish + spec.totalFloat;
    t.TotalFloat = spec.totalFloat;
    t.FreeFloat = spec.totalFloat / 2;
    t.ActivityCode1 = spec.code1;
    t.SetLabelSettings(1, 1, 0, 0.0, 0.0, 2, 0.0, 0.0);
    return t;
}

inline void link(model::planned& successor, int predecessor, int relation)
{
    // The count is raised first, so the arrays are filled from index 1; the relation and lag
    // counts are set equal to it, and no lag value is written.
    const int j = ++successor.PredecessorCount;
    successor.PredecessorRefs[j] = predecessor;
    successor.PredecessorRelations[j] = relation;
    successor.RelationCount = successor.LagCount = successor.PredecessorCount;
}

inline model::actual makeActual(int type, int element, double c1, double c2, double cA, double cB, double from, double to,
                         int content)
{
    // The second chainage pair is set along with the first, and duration, lengths and rates are
    // then computed from the fields already filled in.
    model::actual a;
    a.Type = type;
    a.ElementRef = element;
    a.ChainageFrom = c1;
    a.ChainageTo = c2;
    a.ChainageFrom2 = cA;
    a.ChainageTo2 = cB;
    a.DateFrom = from;
    a.DateTo = to;
    model::ComputeDuration(a);
    model::ComputeLengths(a);
    model::ComputeRates(a);
    a.SetLabelSettings(content, 1, 0, 0.0, 0.0);
    return a;
}

// The fixture project: two WBS elements (the second worked right to left),
// two calendars with holidays, planned lines, bands, a box and a milestone
// linked SS, FS and BS, one critical task, three baselines, actual lines,
// boxes and a milestone, milestones, a free text, labels and the data date.
inline model::ProjectStore fixture()
{
    model::ProjectStore s;
    // The project runs six weeks from M.
    s.Project.StartDate = M;
    s.Project.EndDate = M + 42;
    s.Project.CriticalFloat = 0.0;
    s.Project.ArrowSize = 2;
    s.Project.ScreenFontSize = 1;

    model::Calendar site;
    model::writeField(site.Name, QStringLiteral("Six day week"));
    // Six working days then one off; the week totals are recomputed after the pattern is set.
    site.SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    site.RecomputeWeekTotals();
    site.AddNonWorkRange(M + 15, M + 16);
    // add returns 2 because a new store already holds calendar 1, which gets its own holiday
    // below; the new calendar is off on M + 15 and M + 16.
    EXPECT_EQ(s.Calendars.add(site), 2);
    s.Calendars[1].AddNonWorkRange(M + 25, M + 25);   // in a file: calendar 1 with one holiday

    // Element 1 already exists in a new store and is edited in place; drainage is added as element
    // 2.
    model::element& earth = s.Elements[1];
    model::writeField(earth.Description, QStringLiteral("Earthworks"));
    earth.PlannedColour = EarthColour;
    earth.PlannedWidth = 3;
    earth.PlannedHatchStyle = 3;
    earth.ActualColour = EarthActual;
    earth.ActualWidth = 2;
    model::element drain;
    model::writeField(drain.Description, QStringLiteral("Drainage"));
    drain.ChainageBase = 3000;
    drain.Direction = 0;
    drain.PlannedColour = DrainColour;
    drain.PlannedWidth = 2;
    drain.PlannedLineStyle = 3;
    drain.PlannedHatchStyle = 4;
    drain.ActualColour = DrainActual;
    drain.ActualWidth = 2;
    drain.ActualHatchStyle = 3;
    EXPECT_EQ(s.Elements.add(drain), 2);

    // Two values are added under activity code 1; each add must return an index of at least 1.
    for (const char* name : {"Crew A", "Crew B"}) {
        model::ActivityCodeValue v;
        model::writeField(v.Description, QString::fromLatin1(name));
        EXPECT_GE(s.ActivityCodeValues[1].add(v), 1);
    }

    // Excavate is on the six-day calendar: 10 working days from M + 2 give its LineFinish and 14
    // its Finish. Bridge deck has no line part, so its LineFinish equals its start and all 12 days
    // are point days. Handover has zero length and no duration.
    const TaskSpec specs[] = {
        {"Clear site", 1, 1, 0, 1200, M, 12, 0, 5, 1},
        {"Excavate", 1, 2, 0, 1200, M + 2, 10, 4, 3, 2},
        {"Culverts", 2, 1, 0, 500, M + 16, 10, 0, 4, 0},
        {"Pave", 1, 1, 1300, 2400, M + 18, 10, 3, 0, 1},
        {"Bridge deck", 1, 2, 2500, 2800, M + 9, 0, 12, 2, 0},
        {"Handover", 1, 1, 2800, 2800, M + 36, 0, 0, 0, 0},
    };
    // Refs run 1 to 6 and must match the index add returns, since link below addresses tasks by
    // that index.
    int ref = 0;
    for (const TaskSpec& spec : specs) {
        ++ref;
        EXPECT_EQ(s.Planned.add(makeTask(s, spec, ref)), ref);
    }
    link(s.Planned[2], 1, 0);   // SS
    link(s.Planned[3], 2, 1);   // FS
    link(s.Planned[4], 2, 2);   // BS
    link(s.Planned[6], 4, 1);
    // NextTaskId ends at the last ref used, 6.
    s.NextTaskId = ref;

    // Baselines: the plan as it stood 5 and 3 days earlier and 2 days later.
    const double shifts[3] = {-5, -3, 2};
    // Each baseline copies every task with all eight early and late dates moved by the same days,
    // and turns the copies' start and end labels off.
    for (int k = 1; k <= 3; ++k) {
        for (const model::planned& t : std::as_const(s.Planned)) {
            model::planned copy = t;
            for (double* d : {&copy.Start, &copy.LineFinish, &copy.TrailingStart, &copy.Finish, &copy.LateStart,
                              &copy.LateLineFinish, &copy.LateTrailingStart, &copy.LateFinish})
                *d += shifts[k - 1];
            copy.StartLabelShown = copy.EndLabelShown = 0;
            EXPECT_GE(s.BaselineTasks[k].add(copy), 1);
        }
        s.BaselineColours[k] = BaselineColours[k - 1];
        s.BaselineWidths[k] = 6;
    }
    s.BaselinesInUse = 3;

    EXPECT_EQ(s.Actuals.add(makeActual(0, 1, 0, 450, 0, 450, M, M + 6, 1)), 1);
    EXPECT_EQ(s.Actuals.add(makeActual(1, 1, 0, 300, 150, 500, M + 3, M + 10, 7)), 2);
    EXPECT_EQ(s.Actuals.add(makeActual(2, 1, 1500, 1500, 1500, 1500, M + 8, M + 8, 2)), 3);
    EXPECT_EQ(s.Actuals.add(makeActual(0, 2, 0, 150, 0, 150, M + 17, M + 21, 10)), 4);

    // The chainage milestone sits at 2500, where Bridge deck begins.
    model::ChgMilestone chg;
    model::writeField(chg.Text, QStringLiteral("Bridge"));
    chg.Position = 2500;
    EXPECT_EQ(s.ChgMilestones.add(chg), 1);
    model::DateMilestone review;
    model::writeField(review.Text, QStringLiteral("Review"));
    review.Position = M + 21;
    EXPECT_EQ(s.DateMilestones.add(review), 1);
    EXPECT_EQ(s.Annotations.add(model::Annotate(1, QStringLiteral("Site office"), 200, M + 30, 0,
                                                QStringLiteral("Arial"), 10, 0x000000, 0)), 1);

    model::ChartParams& layout = s.WorkingLayout;
    layout.AutoRange = 1;
    layout.ShowPlanned = 1;
    layout.ShowActual = 1;
    layout.ShowEarlyDates = 1;
    layout.ShowLateDates = 0;
    layout.ChainageLeftToRight = 1;
    layout.TimeRunsDown = 1;
    layout.GlobalChainages = 1;
    layout.LineDetail = 0;
    layout.ShowLinks = 1;
    layout.LinkWidth = 1;
    layout.LinkColour = LinkColour;
    layout.LinksStraight = 1;
    layout.ShowCritical = 1;
    layout.CriticalColour = CriticalColour;
    layout.CriticalWidth = 4;
    layout.LineWidthUnconstrained = 0;
    layout.MaxLineWidth = 6;
    layout.BoxBorder = 1;
    layout.HatchWidthSpecified = 1;
    layout.HatchLineWidth = 1;
    layout.MilestoneSize = 1;
    // Non-working days are shaded from calendar 2, the six-day calendar.
    layout.ShadingCalendar = 2;
    layout.ShowNonWorkDays = 1;
    layout.HolidaysBehind = 1;
    layout.HolidayFillStyle = 0;
    layout.AllowChgMilestones = 1;
    layout.AllowDateMilestones = 1;
    layout.FreeTextShowLocal = 1;
    layout.DataDateLineColour = DataDateColour;
    layout.DataDateLineWidth = 2;
    layout.AllowPlannedLabels = 1;
    layout.AllowActualLabels = 1;
    layout.PlannedStartLabelContent = 3;
    layout.PlannedEndLabelContent = 6;
    layout.ActualLabelContent = 1;
    layout.Baseline1Shown = layout.Baseline2Shown = layout.Baseline3Shown = 1;
    layout.Baseline1Format = 0;
    layout.Baseline2Format = 1;
    layout.Baseline3Format = 0;
    layout.Baseline2LabelsShown = 1;
    layout.ElementListCount = -1;

    model::DrawingCopies& copies = s.DrawingSettings;
    copies.ShowHolidays = 1;
    copies.HolidayColour = ShadeColour;
    copies.MinorTimeGridType = 4;
    copies.MinorTimeGridSpacing = 1;
    copies.MinorTimeGridColour = MinorGridColour;
    copies.MajorChgGridShown = 1;
    copies.MajorChgGridSpacing = 500.0f;
    copies.MajorChgGridColour = MajorGridColour;
    copies.DataDateShown = 1;
    copies.DataDate = M + 12;
    // The data-date text is formatted when fixture runs, so it follows whichever short date format
    // is set at that moment.
    copies.DataDateText = model::formatShortDate(M + 12);
    copies.PlannedLabelFont.colour = PlannedLabelColour;
    copies.ActualLabelFont.colour = ActualLabelColour;
    s.Project.DurationDecimals = 1;
    s.Project.RateDecimals = 2;
    return s;
}

constexpr int ChartWidth = 1000;
constexpr int ChartHeight = 700;

// The project drawn whole by one canvas on a white image.
inline QImage drawnImage(model::ProjectStore& s)
{
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The braces end the canvas's life before the image is returned, so the canvas is done
        // with the image first.
        platform::ImageCanvas canvas(&image);
        // The chart fills the whole image, from its corner at 0,0 to its full width and height.
        chart::DrawChart(s, {}, canvas, 0, 0, ChartWidth, ChartHeight);
    }
    return image;
}

} // namespace chartbodyfixture
