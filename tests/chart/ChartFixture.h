#pragma once

#include "chart/LVChart.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace chart::test {

using Kind = platform::RecordingCanvas::Kind;
using Op = platform::RecordingCanvas::Op;

constexpr double Day0 = 45355.0;    // Monday 4 March 2024

struct Orientation {
    const char* name;
    bool timeRunsDown;
    bool chainageLeftToRight;
};

inline constexpr Orientation Orientations[] = {
    {"Down_LeftToRight", true, true},
    {"Down_RightToLeft", true, false},
    {"Up_LeftToRight", false, true},
    {"Up_RightToLeft", false, false},
};

inline std::string orientationName(const testing::TestParamInfo<Orientation>& info)
{
    return info.param.name;
}

// A chart whose plot is (100, 100)–(1100, 600) over chainage 0..1000 and the
// 100 days from Day0: 1 device unit per chainage unit, 5 per day.
inline LVChart plotChart(platform::Canvas& canvas, bool timeRunsDown = true, bool chainageLeftToRight = true)
{
    LVChart c(&canvas, 0, 0, 1200, 700);
    c.Init(&canvas, {.width = 1200,
                     .height = 700,
                     .timeRunsDown = timeRunsDown,
                     .chainageLeftToRight = chainageLeftToRight});
    c.PlotLeft = 100;
    c.PlotTop = 100;
    c.PlotWidth = 1000;
    c.PlotHeight = 500;
    c.PlotRight = 1100;
    c.PlotBottom = 600;
    c.SetRanges(0.0, 1000.0, Day0, Day0 + 100.0, Day0);
    return c;
}

// Where a point of the default frame lands on the device in an orientation
// of plotChart.
inline QPoint onDevice(QPoint p, bool timeRunsDown, bool chainageLeftToRight)
{
    return {chainageLeftToRight ? p.x() : 1200 - p.x(), timeRunsDown ? p.y() : 700 - p.y()};
}

// What a hostile value may leave behind: device coordinates inside the
// canvas limit, no clip or mirroring left set, and no more than maxOps
// primitives.
inline void expectBounded(const platform::RecordingCanvas& canvas, std::size_t maxOps)
{
    EXPECT_FALSE(canvas.clip().active);
    EXPECT_FALSE(canvas.mirroredX() || canvas.mirroredY());
    EXPECT_LE(canvas.ops().size(), maxOps);
    // Not std::abs, which overflows on INT_MIN.
    auto inside = [](int x, int y) {
        return x >= -platform::DeviceLimit && x <= platform::DeviceLimit && y >= -platform::DeviceLimit
               && y <= platform::DeviceLimit;
    };
    for (const auto& op : canvas.ops()) {
        for (QPoint p : op.points)
            ASSERT_TRUE(inside(p.x(), p.y())) << p.x() << ", " << p.y();
        ASSERT_TRUE(inside(op.rect.left, op.rect.top) && inside(op.rect.right, op.rect.bottom))
            << op.rect.left << ", " << op.rect.top << ", " << op.rect.right << ", " << op.rect.bottom;
    }
}

} // namespace chart::test
