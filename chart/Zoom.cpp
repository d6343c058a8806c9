/*
 * Turns mouse gestures on the chart box into a new chart size and scroll position, leaving the
 * caller to apply the returned ZoomStep. zoomIn scales each axis by the box's client size over the
 * dragged extent, keeps each side within 1..kMaxChartSide, and scrolls so that the rectangle's
 * centre sits mid-box. zoomOut divides both sides by a fixed factor about the clicked point and
 * stops once the picture would no longer exceed the box.
 */
#include "chart/Zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace chart {

namespace {

constexpr double kZoomOutFactor = 1.4142;

int capped(double side)
{
    // The value is clamped before truncating, so the product from a tiny drag cannot overflow the
    // int conversion. For example, 2.5e9 becomes 100000 and 0.3 becomes 1.
    return static_cast<int>(std::trunc(std::clamp(side, 1.0, static_cast<double>(kMaxChartSide))));
}

} // namespace

std::optional<ZoomStep> zoomIn(QPoint start, QPoint release, const ZoomBox& box, QSize chart)
{
    const int dx = std::abs(release.x() - start.x());
    const int dy = std::abs(release.y() - start.y());
    const int cw = box.client.width();
    const int ch = box.client.height();
    // A zero extent on an axis (a click) or an empty client area leaves that axis at factor 1. For
    // example, a client 800 wide and a drag 200 wide give fx = 4.
    const float fx = dx != 0 && cw != 0 ? static_cast<float>(cw) / static_cast<float>(dx) : 1.0f;
    const float fy = dy != 0 && ch != 0 ? static_cast<float>(ch) / static_cast<float>(dy) : 1.0f;
    // The zoom goes ahead if either axis enlarges.
    if (!(fx > 1.0f || fy > 1.0f))
        return std::nullopt;

    const int cx = (release.x() + start.x()) / 2;
    const int cy = (release.y() + start.y()) / 2;
    ZoomStep step;
    step.chart = QSize(capped(static_cast<double>(fx) * chart.width()),
                       capped(static_cast<double>(fy) * chart.height()));
    // At the cap the picture grows less than asked; centre with the real factor.
    const double sx = step.chart.width() == kMaxChartSide && chart.width() > 0
                          ? static_cast<double>(step.chart.width()) / chart.width() : fx;
    const double sy = step.chart.height() == kMaxChartSide && chart.height() > 0
                          ? static_cast<double>(step.chart.height()) / chart.height() : fy;
    // The centre is scaled into the new picture, then half the outer box is taken off. For
    // example, cx 300, sx 4 and an outer width of 820 give 1200 - 410 = 790.
    step.scroll = QPoint(static_cast<int>(std::trunc(cx * sx - box.outer.width() / 2)),
                         static_cast<int>(std::trunc(cy * sy - box.outer.height() / 2)));
    return step;
}

ZoomOutResult zoomOut(QPoint click, const ZoomBox& box, QSize chart, ZoomStep& step)
{
    if (box.client.width() >= chart.width())
        return ZoomOutResult::Nothing;
    const int nw = static_cast<int>(std::trunc(chart.width() / kZoomOutFactor));
    const int nh = static_cast<int>(std::trunc(chart.height() / kZoomOutFactor));
    // For example, a 1000x800 chart becomes 707x565, and an outer box of 700x570 gives End because
    // 565 is not above 566.
    if (!(nw > box.outer.width() && nh > box.outer.height() - 4))
        return ZoomOutResult::End;
    step.chart = QSize(nw, nh);
    // The click is divided by the same factor, so it lands mid-box.
    step.scroll = QPoint(static_cast<int>(std::trunc(click.x() / kZoomOutFactor - box.outer.width() / 2)),
                         static_cast<int>(std::trunc(click.y() / kZoomOutFactor - box.outer.height() / 2)));
    return ZoomOutResult::Step;
}

} // namespace chart
