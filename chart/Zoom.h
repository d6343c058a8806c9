#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

namespace chart {

// The largest chart picture, in pixels per side: zooming stops there, so the
// chart's size never overflows however small the dragged rectangle.
inline constexpr int kMaxChartSide = 100000;

// The chart box's sizes: its client area (inside any scroll bars) and its
// outer size.
struct ZoomBox {
    QSize client;
    QSize outer;
};

// A zoom step's result: the new chart size and the scroll position that puts
// the chosen point in the middle of the box.
struct ZoomStep {
    QSize chart;
    QPoint scroll;
};

// Zoom in on the rectangle dragged from `start` to `release` (picture
// pixels): each direction is scaled so the rectangle fills the box. Empty when
// the rectangle is at least as large as the box both ways, or was a click.
std::optional<ZoomStep> zoomIn(QPoint start, QPoint release, const ZoomBox& box, QSize chart);

enum class ZoomOutResult { Nothing, Step, End };

// Zoom out by 1.4142 about `click`: Nothing when the chart is no wider than
// the box, End when one more step would leave it no larger than the box (the
// chart then takes the box's size again), else Step with `step` filled in.
ZoomOutResult zoomOut(QPoint click, const ZoomBox& box, QSize chart, ZoomStep& step);

} // namespace chart
