#pragma once

#include <QLine>
#include <QPoint>
#include <QString>

#include <vector>

namespace chart {

// Where the chart picture sits among the rulers, in device pixels: its
// top-left corner when not scrolled, the whole picture's size, the visible
// strip (the chart box) and how far the picture is scrolled inside it.
struct RulerGeometry {
    int plotLeft = 0;
    int plotTop = 0;
    int chartWidth = 0;
    int chartHeight = 0;
    int stripWidth = 0;
    int stripHeight = 0;
    int scrollX = 0;
    int scrollY = 0;
};

// The chart's range; dates are day numbers, dayOne counts days, weeks and
// months of the count labels.
struct RulerRange {
    double chainageMin = 0.0;
    double chainageMax = 1.0;
    double dateMin = 0.0;
    double dateMax = 1.0;
    double dayOne = 0.0;
};

enum class TextAnchor { BottomCentre, TopCentre, BaselineRight, BaselineLeft };

struct RulerText {
    QPoint at;
    QString text;
    TextAnchor anchor = TextAnchor::BottomCentre;
};

// What one ruler draws, in device pixels.
struct RulerMarks {
    std::vector<QLine> ticks;
    std::vector<RulerText> labels;
};

// Ticks every `spacing` chainage units along the top (or bottom) edge of the
// strip, labelled on the tick or half a spacing before it.
RulerMarks chainageRuler(bool top, const RulerGeometry& geometry, const RulerRange& range, double spacing,
                         bool betweenTicks, bool chainageLeftToRight);

// Ticks every `spacing` periods of label kind `kind` (1 date .. 9 month/year)
// along the left (or right) edge of the strip.
RulerMarks dateRuler(bool left, const RulerGeometry& geometry, const RulerRange& range, double spacing, int kind,
                     bool betweenTicks, bool timeRunsDown);

// The label of a time-ruler tick at `date` for label kind `kind`.
QString timeRulerLabel(double date, int kind, double dayOne);

} // namespace chart
