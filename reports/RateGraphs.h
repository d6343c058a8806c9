#pragma once

#include "reports/RateReports.h"

#include <QSize>
#include <QString>

namespace platform {
struct Canvas;
}

namespace chart {
class LVChart;
}

namespace reports {

// The frame of a rate graph on a page of the given size in pixels: title
// block, white plot, value grid and axis, chainage grid and top axis. The
// chart is left mapped for DrawValueLine. Returns the largest rate used for
// the value step (1 when there was none).
void DrawRateGraphFrame(chart::LVChart& chart, platform::Canvas& canvas, QSize page, const QString& title,
                        double minChainage, double maxChainage, double maxRate);

// "Progress Rate v Chainage": planned bars in blue, then actual bars in red.
void drawRateGraph(platform::Canvas& canvas, QSize page, const RateReport& report);

// "O/A Average Progress Rate v Chainage": the planned curve, then the actual
// curve, simple or detailed.
void drawAverageGraph(platform::Canvas& canvas, QSize page, const AverageReport& report, bool simple);

} // namespace reports
