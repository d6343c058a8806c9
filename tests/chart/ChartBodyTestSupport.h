#pragma once

// Small projects and record searches shared by the chart body's tests.

#include "chart/ChartBody.h"
#include "model/ProjectStore.h"
#include "platform/RecordingCanvas.h"

#include <functional>
#include <vector>

namespace chartbodytest {

using platform::RecordingCanvas;
using Op = RecordingCanvas::Op;
using Kind = RecordingCanvas::Kind;

// Monday 2024-03-04.
constexpr double D = 45355.0;

// A chart of 1000 x 700 pixels over chainage 0..1000 and dates D..D+70, so a
// chainage is its x and a date (d - D) * 10 its y, before any mirroring.
constexpr int Width = 1000;
constexpr int Height = 700;

// An empty project on that fixed range with every optional mark switched off:
// planned tasks and actuals shown at their early dates in full detail; no
// baselines, links, labels, grids, shading, milestones or data date.
inline model::ProjectStore quietProject()
{
    model::ProjectStore s;
    s.Project.StartDate = D;
    s.Project.EndDate = D;
    model::ChartParams& l = s.WorkingLayout;
    l.AutoRange = 0;
    l.RangeChainageFrom = 0;
    l.RangeChainageTo = 1000;
    l.RangeDateFrom = D;
    l.RangeDateTo = D + 70;
    l.ChainageLeftToRight = 1;
    l.TimeRunsDown = 1;
    l.ShowPlanned = 1;
    l.ShowActual = 1;
    l.ShowEarlyDates = 1;
    l.ShowLateDates = 0;
    l.GlobalChainages = 0;
    l.LineDetail = 0;
    l.ShowLinks = 0;
    l.LinksStraight = 1;
    l.LinkWidth = 1;
    l.LinkColour = 0x404040;
    l.ShowCritical = 0;
    l.CriticalOnly = 0;
    l.LineWidthUnconstrained = 1;
    l.MaxLineWidth = 4;
    l.BoxBorder = 0;
    l.HatchWidthSpecified = 0;
    l.LineFormat = 0;
    l.ShowNonWorkDays = 0;
    l.AllowChgMilestones = 0;
    l.AllowDateMilestones = 0;
    l.AllowPlannedLabels = 0;
    l.AllowActualLabels = 0;
    l.PlannedLabelsAlongLine = 0;
    l.ActualLabelsAlongLine = 0;
    l.Baseline1Shown = l.Baseline2Shown = l.Baseline3Shown = 0;
    l.Baseline1LabelsShown = l.Baseline2LabelsShown = l.Baseline3LabelsShown = 0;
    model::DrawingCopies& c = s.DrawingSettings;
    c.ShowHolidays = 0;
    c.DataDateShown = 0;
    c.MajorTimeGridType = c.MinorTimeGridType = 0;
    c.MajorChgGridShown = c.MinorChgGridShown = 0;
    c.AxisColour = 0xFFFFFF;
    c.ChartColour = 0xFFFFFF;
    return s;
}

// A planned task on element 1 and calendar 1 with rate 0, so that it is
// drawn as one straight segment (or a band with straight edges).
inline model::planned task(double from, double to, double start, double lineFinish, double pointDays = 0.0,
                           double finish = 0.0)
{
    model::planned t;
    t.ChainageFrom = from;
    t.ChainageTo = to;
    t.Length = from > to ? from - to : to - from;
    t.Start = t.TrailingStart = t.LateStart = t.LateTrailingStart = start;
    t.LineFinish = t.LateLineFinish = lineFinish;
    t.Finish = t.LateFinish = pointDays > 0 ? finish : lineFinish;
    t.PointDuration = pointDays;
    t.WorkDuration = lineFinish - start;
    t.WorkRate = 0.0;
    t.StartLabelShown = 1;
    t.EndLabelShown = 1;
    return t;
}

inline RecordingCanvas drawOn(model::ProjectStore& store, const chart::ChartBodyView& view = {})
{
    RecordingCanvas canvas(QSize(Width, Height));
    chart::DrawChart(store, view, canvas, 0, 0, Width, Height);
    return canvas;
}

inline std::vector<Op> opsWithPen(const RecordingCanvas& canvas, model::Colour colour, Kind kind)
{
    std::vector<Op> out;
    for (const Op& op : canvas.ops())
        if (op.kind == kind && op.pen.colour == colour)
            out.push_back(op);
    return out;
}

inline std::vector<Op> textsIn(const RecordingCanvas& canvas, model::Colour colour)
{
    std::vector<Op> out;
    for (const Op& op : canvas.ops())
        if (op.kind == Kind::Text && op.font.colour == colour)
            out.push_back(op);
    return out;
}

inline int firstIndex(const RecordingCanvas& canvas, const std::function<bool(const Op&)>& match)
{
    const auto& ops = canvas.ops();
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (match(ops[i]))
            return static_cast<int>(i);
    return -1;
}

inline int lastIndex(const RecordingCanvas& canvas, const std::function<bool(const Op&)>& match)
{
    const auto& ops = canvas.ops();
    for (std::size_t i = ops.size(); i-- > 0;)
        if (match(ops[i]))
            return static_cast<int>(i);
    return -1;
}

inline std::function<bool(const Op&)> pen(model::Colour c)
{
    return [c](const Op& op) { return op.kind != Kind::Text && op.pen.colour == c; };
}

inline std::function<bool(const Op&)> text(model::Colour c)
{
    return [c](const Op& op) { return op.kind == Kind::Text && op.font.colour == c; };
}

} // namespace chartbodytest
