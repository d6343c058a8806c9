#include "chart/LVChart.h"
#include "platform/RecordingCanvas.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using platform::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

TEST(LVChartSetRanges, GuardsTinySpans)
{
    chart::LVChart c;
    c.PlotWidth = 400;
    c.PlotHeight = 300;
    c.SetRanges(5, 5, 100, 100, 100);
    EXPECT_DOUBLE_EQ(c.ScaleX, 400 / 0.001);
    EXPECT_DOUBLE_EQ(c.ScaleY, 300.0);
    c.SetRanges(5, 4.9995, 100, 110, 100);
    EXPECT_DOUBLE_EQ(c.ScaleX, 400 / 0.001);
    EXPECT_DOUBLE_EQ(c.ScaleY, 30.0);
}

} // namespace
