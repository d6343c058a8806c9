// The chart sets and clears the plot clip around every mark it draws; the
// canvas passes on only real changes, and each primitive still meets the
// clip that is current when it is drawn.
#include "platform/Canvas.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ClipSpy : public platform::Canvas {
public:
    int pixelsPerInchX() const override { return 96; }
    int pixelsPerInchY() const override { return 96; }
    int fontPixelsPerInch() const override { return 96; }
    QSize deviceSize() const override { return {200, 200}; }

    std::vector<platform::Clip> drawnWith;   // the clip of each primitive, in order
    int changes = 0;

protected:
    void deviceLine(QPoint, QPoint) override { drawnWith.push_back(clip()); }
    void devicePolygon(std::span<const QPoint>) override { drawnWith.push_back(clip()); }
    void deviceRectangle(const platform::Rect&) override { drawnWith.push_back(clip()); }
    void deviceFillRect(const platform::Rect&) override { drawnWith.push_back(clip()); }
    void deviceText(QPoint, const QString&) override { drawnWith.push_back(clip()); }
    void deviceTextRect(const platform::Rect&, const QString&) override { drawnWith.push_back(clip()); }
    void deviceStretch(const platform::Rect&, const QImage&) override { drawnWith.push_back(clip()); }
    void clipChanged() override { ++changes; }
};

TEST(CanvasClip, BackendHearsOnlyOfChangesAndDrawsWithTheCurrentClip)
{
    ClipSpy canvas;
    const platform::Rect plot{10, 10, 100, 100};
    for (int mark = 0; mark < 3; ++mark) {
        canvas.setClipRect(plot);
        canvas.line(0, 0, 50, 50);
        canvas.clearClip();
    }
    EXPECT_EQ(canvas.changes, 1);

    canvas.setClipRect({20, 20, 30, 30});   // replaced before anything is drawn with it
    canvas.clearClip();
    canvas.textOut(5, 5, QStringLiteral("A"));
    EXPECT_EQ(canvas.changes, 2);

    const QPoint triangle[3] = {{10, 10}, {60, 10}, {10, 60}};
    canvas.setClipPolygon(triangle, plot);
    canvas.polygon(triangle);
    canvas.setClipPolygon(triangle, plot);
    canvas.fillRect({0, 0, 5, 5});
    EXPECT_EQ(canvas.changes, 3);

    ASSERT_EQ(canvas.drawnWith.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(canvas.drawnWith[i].active);
        EXPECT_EQ(canvas.drawnWith[i].rect, plot);
        EXPECT_TRUE(canvas.drawnWith[i].polygon.empty());
    }
    EXPECT_FALSE(canvas.drawnWith[3].active);
    for (int i = 4; i < 6; ++i) {
        EXPECT_TRUE(canvas.drawnWith[i].active);
        EXPECT_EQ(canvas.drawnWith[i].polygon, std::vector<QPoint>(std::begin(triangle), std::end(triangle)));
    }
}

} // namespace
