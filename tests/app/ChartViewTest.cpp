#include "tests/app/AppFixture.h"

#include "app/ChartWidgets.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace {

class ChartView : public AppFixture {
protected:
    QSize chartSize() const
    {
        return {form->store().WorkingLayout.ChartWidth, form->store().WorkingLayout.ChartHeight};
    }
    QScrollArea* box() const { return form->chartBox(); }
    void settle()
    {
        QApplication::processEvents();
        form->flushChartDrawing();
    }
};

TEST_F(ChartView, UnzoomedChartFillsTheBoxWithoutScrollBars)
{
    EXPECT_EQ(form->Zoomed, 0);
    EXPECT_EQ(chartSize(), box()->size());
    EXPECT_EQ(form->chartImage()->size(), box()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ChartView, DraggedRectangleIsAnOverlayAndZoomsOnRelease)
{
    const QSize before = chartSize();
    const int draws = form->chartDrawCount();
    form->Image1MouseDown(Qt::LeftButton, {100, 50});
    for (const QPoint at : {QPoint(120, 60), QPoint(160, 80), QPoint(200, 100)}) {
        form->Image1MouseMove(Qt::LeftButton, at);
        settle();
        ASSERT_TRUE(form->chartImage()->band());
        EXPECT_EQ(*form->chartImage()->band(), QLine(QPoint(100, 50), at));
    }
    // Moving the rectangle never draws the chart again.
    EXPECT_EQ(form->chartDrawCount(), draws);

    form->Image1MouseUp(Qt::LeftButton, {200, 100});
    EXPECT_FALSE(form->chartImage()->band());
    EXPECT_EQ(form->Zoomed, 1);
    const QSize client = box()->viewport()->size();
    const float fx = static_cast<float>(client.width()) / 100.0f;
    const float fy = static_cast<float>(client.height()) / 50.0f;
    const QSize expected(static_cast<int>(std::trunc(static_cast<double>(fx) * before.width())),
                         static_cast<int>(std::trunc(static_cast<double>(fy) * before.height())));
    EXPECT_EQ(chartSize(), expected);
    EXPECT_EQ(form->chartImage()->size(), expected);
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The rectangle's centre (150, 75) comes to the middle of the box.
    EXPECT_EQ(box()->horizontalScrollBar()->value(),
              static_cast<int>(std::trunc(150 * static_cast<double>(fx) - box()->width() / 2)));
    EXPECT_EQ(box()->verticalScrollBar()->value(),
              static_cast<int>(std::trunc(75 * static_cast<double>(fy) - box()->height() / 2)));
    settle();
    EXPECT_EQ(form->chartDrawCount(), draws + 1);
}

TEST_F(ChartView, ClickWithoutMovingOnlyShowsTheScrollBars)
{
    const QSize before = chartSize();
    form->Image1MouseDown(Qt::LeftButton, {300, 200});
    form->Image1MouseUp(Qt::LeftButton, {300, 200});
    EXPECT_EQ(form->Zoomed, 0);
    EXPECT_EQ(chartSize(), before);
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(ChartView, RightDragDrawsNoRectangle)
{
    form->Image1MouseDown(Qt::RightButton, {10, 10});
    form->Image1MouseMove(Qt::RightButton, {200, 200});
    EXPECT_FALSE(form->chartImage()->band());
    // On an unzoomed chart the right button changes nothing.
    const QSize before = chartSize();
    form->Image1MouseUp(Qt::RightButton, {200, 200});
    EXPECT_EQ(chartSize(), before);
    EXPECT_EQ(form->Zoomed, 0);
}

TEST_F(ChartView, RightClicksZoomOutStepByStepThenFit)
{
    form->Image1MouseDown(Qt::LeftButton, {0, 0});
    form->Image1MouseUp(Qt::LeftButton, {box()->width() / 3, box()->height() / 3});
    ASSERT_EQ(form->Zoomed, 1);
    int steps = 0;
    while (form->Zoomed == 1 && steps < 10) {
        const QSize before = chartSize();
        form->Image1MouseDown(Qt::RightButton, {400, 300});
        form->Image1MouseUp(Qt::RightButton, {400, 300});
        ++steps;
        if (form->Zoomed == 1) {
            EXPECT_EQ(chartSize(), QSize(static_cast<int>(before.width() / 1.4142),
                                         static_cast<int>(before.height() / 1.4142)));
            EXPECT_EQ(box()->horizontalScrollBar()->value(),
                      std::max(0, static_cast<int>(std::trunc(400 / 1.4142 - box()->width() / 2))));
        }
    }
    EXPECT_GE(steps, 2);
    EXPECT_EQ(form->Zoomed, 0);
    EXPECT_EQ(chartSize(), box()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ChartView, ZoomOutButtonFitsTheChartAgain)
{
    form->Image1MouseDown(Qt::LeftButton, {0, 0});
    form->Image1MouseUp(Qt::LeftButton, {50, 50});
    ASSERT_EQ(form->Zoomed, 1);
    form->findChild<QToolButton*>(QStringLiteral("ModeBtn"))->click();
    EXPECT_EQ(form->Zoomed, 0);
    EXPECT_EQ(chartSize(), box()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ChartView, ResizingWhileZoomedKeepsTheZoom)
{
    form->Image1MouseDown(Qt::LeftButton, {0, 0});
    form->Image1MouseUp(Qt::LeftButton, {50, 50});
    ASSERT_EQ(form->Zoomed, 1);
    form->resize(1000, 650);
    settle();
    EXPECT_EQ(form->Zoomed, 1);
    EXPECT_EQ(chartSize(), box()->viewport()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box()->geometry(), QRect(100, 25, form->centralWidget()->width() - 200,
                                       form->centralWidget()->height() - 50));
}

TEST_F(ChartView, DurationAndRateFormatsFollowTheDecimals)
{
    struct Case { int durations; int rates; const char* duration; const char* rate; };
    const Case cases[] = {{3, 2, "0.000", "0.00"}, {0, 9, "0", "0"}, {7, 6, "0", "0.000000"}, {1, 1, "0.0", "0.0"}};
    for (const Case& c : cases) {
        form->store().Project.DurationDecimals = c.durations;
        form->store().Project.RateDecimals = c.rates;
        form->RedrawChart();
        EXPECT_EQ(form->store().DurationFormat, QString::fromLatin1(c.duration));
        EXPECT_EQ(form->store().RateFormat, QString::fromLatin1(c.rate));
    }
}

} // namespace
