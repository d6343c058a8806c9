/*
 * These tests drive the main form's chart view through its mouse handlers, scroll bars and tool
 * button, and check zooming, scrolling, partial drawing and ruler alignment. The ChartView
 * fixture, built on AppFixture, reads the chart size from the working layout and the scroll box
 * that holds the chart. Its settle() runs pending events and then flushes deferred drawing, so
 * draw counts and the band overlay are current before they are checked. Most zoom tests first drag
 * a left-button rectangle, which sets Zoomed to 1; right clicks or the ModeBtn button bring back
 * the fitted chart. The parameterised RulerAlignment suite grabs the rendered panel and compares
 * dark pixels of grid lines and ruler ticks in four orientations.
 */
#include "tests/app/AppFixture.h"

#include "app/ChartBands.h"
#include "app/ChartWidgets.h"
#include "chart/ChartBody.h"
#include "model/DayNumber.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

class ChartView : public AppFixture {
protected:
    // The size the chart is laid out at, taken from the store's working layout; tests compare it
    // with the box, the viewport and the image.
    QSize chartSize() const
    {
        return {form->store().WorkingLayout.ChartWidth, form->store().WorkingLayout.ChartHeight};
    }
    QScrollArea* box() const { return form->chartView().chartBox(); }
    // Events go first so queued resize and scroll handling runs; only then is the deferred drawing
    // flushed, which makes chartDrawCount() reflect it.
    void settle()
    {
        QApplication::processEvents();
        form->chartView().flushChartDrawing();
    }
};

TEST_F(ChartView, UnzoomedChartFillsTheBoxWithoutScrollBars)
{
    EXPECT_EQ(form->chartView().Zoomed, 0);
    // With scroll bars off nothing is taken from the box, so the chart matches the box itself, not
    // just a viewport inside it.
    EXPECT_EQ(chartSize(), box()->size());
    EXPECT_EQ(form->chartView().chartImage()->size(), box()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ChartView, DraggedRectangleIsAnOverlayAndZoomsOnRelease)
{
    const QSize before = chartSize();
    const int draws = form->chartView().chartDrawCount();
    // Pressing at (100, 50) anchors the band; each move stores a line from that anchor to the
    // pointer, which the loop checks.
    form->Image1MouseDown(Qt::LeftButton, {100, 50});
    for (const QPoint at : {QPoint(120, 60), QPoint(160, 80), QPoint(200, 100)}) {
        form->Image1MouseMove(Qt::LeftButton, at);
        settle();
        ASSERT_TRUE(form->chartView().chartImage()->band());
        EXPECT_EQ(*form->chartView().chartImage()->band(), QLine(QPoint(100, 50), at));
    }
    // Moving the rectangle never draws the chart again.
    EXPECT_EQ(form->chartView().chartDrawCount(), draws);

    // Releasing at (200, 100) closes a 100 by 50 rectangle, which is zoomed to fill the viewport.
    form->Image1MouseUp(Qt::LeftButton, {200, 100});
    EXPECT_FALSE(form->chartView().chartImage()->band());
    EXPECT_EQ(form->chartView().Zoomed, 1);
    const QSize client = box()->viewport()->size();
    // The factors are computed in float and multiplied in double before truncation, so the
    // expected size comes out to the exact pixel; e.g. a 700 by 450 viewport gives 7 across and 9
    // down.
    const float fx = static_cast<float>(client.width()) / 100.0f;
    const float fy = static_cast<float>(client.height()) / 50.0f;
    const QSize expected(static_cast<int>(std::trunc(static_cast<double>(fx) * before.width())),
                         static_cast<int>(std::trunc(static_cast<double>(fy) * before.height())));
    EXPECT_EQ(chartSize(), expected);
    EXPECT_EQ(form->chartView().chartImage()->size(), expected);
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The rectangle's centre (150, 75) comes to the middle of the box.
    EXPECT_EQ(box()->horizontalScrollBar()->value(),
              static_cast<int>(std::trunc(150 * static_cast<double>(fx) - box()->width() / 2)));
    EXPECT_EQ(box()->verticalScrollBar()->value(),
              static_cast<int>(std::trunc(75 * static_cast<double>(fy) - box()->height() / 2)));
    // The release only schedules drawing; the count rises by one only after settle() flushes it.
    settle();
    EXPECT_EQ(form->chartView().chartDrawCount(), draws + 1);
}

TEST_F(ChartView, ClickWithoutMovingOnlyShowsTheScrollBars)
{
    const QSize before = chartSize();
    // Press and release at the same point make an empty rectangle: no zoom and no size change, yet
    // scroll bars are switched on.
    form->Image1MouseDown(Qt::LeftButton, {300, 200});
    form->Image1MouseUp(Qt::LeftButton, {300, 200});
    EXPECT_EQ(form->chartView().Zoomed, 0);
    EXPECT_EQ(chartSize(), before);
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(ChartView, RightDragDrawsNoRectangle)
{
    // Right-button presses and moves never start a band.
    form->Image1MouseDown(Qt::RightButton, {10, 10});
    form->Image1MouseMove(Qt::RightButton, {200, 200});
    EXPECT_FALSE(form->chartView().chartImage()->band());
    // On an unzoomed chart the right button changes nothing.
    const QSize before = chartSize();
    form->Image1MouseUp(Qt::RightButton, {200, 200});
    EXPECT_EQ(chartSize(), before);
    EXPECT_EQ(form->chartView().Zoomed, 0);
}

TEST_F(ChartView, RightClicksZoomOutStepByStepThenFit)
{
    form->Image1MouseDown(Qt::LeftButton, {0, 0});
    // A rectangle a third of the box from the origin zooms to about three times, giving room for
    // several zoom-out steps.
    form->Image1MouseUp(Qt::LeftButton, {box()->width() / 3, box()->height() / 3});
    ASSERT_EQ(form->chartView().Zoomed, 1);
    int steps = 0;
    // The cap of 10 ends the loop even if zooming out never returns to the fitted state.
    while (form->chartView().Zoomed == 1 && steps < 10) {
        const QSize before = chartSize();
        form->Image1MouseDown(Qt::RightButton, {400, 300});
        form->Image1MouseUp(Qt::RightButton, {400, 300});
        ++steps;
        if (form->chartView().Zoomed == 1) {
            // Each right click divides the size by about √2, truncated; e.g. 2400 wide becomes
            // 1697.
            EXPECT_EQ(chartSize(), QSize(static_cast<int>(before.width() / 1.4142),
                                         static_cast<int>(before.height() / 1.4142)));
            // The clicked x of 400 is scaled by the same factor and brought to the box's middle,
            // clamped so the scroll value never goes below 0.
            EXPECT_EQ(box()->horizontalScrollBar()->value(),
                      std::max(0, static_cast<int>(std::trunc(400 / 1.4142 - box()->width() / 2))));
        }
    }
    EXPECT_GE(steps, 2);
    EXPECT_EQ(form->chartView().Zoomed, 0);
    EXPECT_EQ(chartSize(), box()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ChartView, ZoomOutButtonFitsTheChartAgain)
{
    form->Image1MouseDown(Qt::LeftButton, {0, 0});
    form->Image1MouseUp(Qt::LeftButton, {50, 50});
    ASSERT_EQ(form->chartView().Zoomed, 1);
    // The button is found by its object name.
    form->findChild<QToolButton*>(QStringLiteral("ModeBtn"))->click();
    EXPECT_EQ(form->chartView().Zoomed, 0);
    EXPECT_EQ(chartSize(), box()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ChartView, ResizingWhileZoomedKeepsTheZoom)
{
    form->Image1MouseDown(Qt::LeftButton, {0, 0});
    form->Image1MouseUp(Qt::LeftButton, {50, 50});
    ASSERT_EQ(form->chartView().Zoomed, 1);
    // After the resize the zoom is kept, yet the chart is expected at the new viewport size.
    form->resize(1000, 650);
    settle();
    EXPECT_EQ(form->chartView().Zoomed, 1);
    EXPECT_EQ(chartSize(), box()->viewport()->size());
    EXPECT_EQ(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The box sits 100 pixels in from each side and 25 from top and bottom of the central widget;
    // e.g. a 1000 wide panel leaves it 800 wide.
    EXPECT_EQ(box()->geometry(), QRect(100, 25, form->centralWidget()->width() - 200,
                                       form->centralWidget()->height() - 50));
}

// A chart that fits is drawn once; showing it draws nothing more.
TEST_F(ChartView, ChartThatFitsIsShownWithoutDrawingAgain)
{
    form->RedrawChart();
    settle();
    const int draws = form->chartView().chartDrawCount();
    // Grabbing twice paints twice; neither paint may trigger drawing, and the drawn part must be
    // the whole image.
    form->centralWidget()->grab();
    form->centralWidget()->grab();
    EXPECT_EQ(form->chartView().chartDrawCount(), draws);
    EXPECT_EQ(form->chartView().chartImage()->drawnRect(), form->chartView().chartImage()->rect());
}

// Of a chart zoomed large only the view and a margin around it is drawn:
// scrolling within the margin shows drawn pixels, scrolling beyond it draws
// once more, and the image kept is never larger than the view and its margin.
TEST_F(ChartView, ScrollingReusesTheDrawnPartAndDrawsBeyondIt)
{
    form->Image1MouseDown(Qt::LeftButton, {100, 100});
    form->Image1MouseUp(Qt::LeftButton, {150, 130});
    // A 50 by 30 rectangle zooms far enough that the chart exceeds 4096 by 4096 pixels; the qint64
    // cast keeps the product from overflowing int.
    ASSERT_GT(static_cast<qint64>(chartSize().width()) * chartSize().height(), 4096LL * 4096LL);
    settle();
    QWidget* panel = form->centralWidget();
    panel->grab();
    ChartImage* image = form->chartView().chartImage();
    const QSize view = box()->viewport()->size();
    // When scrolled the image sits at a negative position, so its negation is the visible part's
    // top-left in image coordinates.
    auto visible = [&] { return QRect(-image->pos(), view); };
    // The drawn part must cover the view and be at most twice the view in each direction.
    auto expectBounded = [&] {
        EXPECT_TRUE(image->drawnRect().contains(visible()));
        EXPECT_LE(image->drawnRect().width(), 2 * view.width());
        EXPECT_LE(image->drawnRect().height(), 2 * view.height());
    };
    expectBounded();
    const int draws = form->chartView().chartDrawCount();
    QScrollBar* bar = box()->horizontalScrollBar();
    // Five steps of 50 pixels, 250 in all, stay inside the drawn margin, so no new drawing may
    // happen.
    for (int i = 0; i < 5; ++i) {
        bar->setValue(bar->value() + 50);
        panel->grab();
    }
    EXPECT_EQ(form->chartView().chartDrawCount(), draws);
    // Scrolled beyond what was drawn: drawn once more, around the new view.
    bar->setValue(bar->value() + 3 * box()->width());
    panel->grab();
    EXPECT_EQ(form->chartView().chartDrawCount(), draws + 1);
    expectBounded();
    QScrollBar* down = box()->verticalScrollBar();
    // Jumping to the bottom-right corner leaves the last drawn part and must draw once more.
    down->setValue(down->maximum());
    bar->setValue(bar->maximum());
    panel->grab();
    EXPECT_EQ(form->chartView().chartDrawCount(), draws + 2);
    expectBounded();
}

// What shows of a zoomed chart is what the whole chart drawn at that size
// has there, pixel for pixel, wherever the box is scrolled.
TEST_F(ChartView, DrawnPartEqualsTheSamePartOfTheWholeChart)
{
    // A fixed range of chainage 0 to 2000 over 70 days, with grids on, makes the picture fully
    // determined by these settings.
    model::ChartParams& l = form->store().WorkingLayout;
    l.AutoRange = 0;
    l.RangeChainageFrom = 0;
    l.RangeChainageTo = 2000;
    l.RangeDateFrom = model::dayNumber(2025, 3, 3);
    l.RangeDateTo = l.RangeDateFrom + 70;
    l.MajorChgGridShown = 1;
    l.MajorChgGridSpacing = 100;
    l.MajorTimeGridType = 1;
    l.MajorTimeGridSpacing = 1;
    // Forty tasks, each 300 long, starting 50 further along and one day later than the one before,
    // each lasting 10 days.
    for (int i = 0; i < 40; ++i) {
        model::planned t;
        t.Ref = t.UniqueId = i + 1;
        t.ChainageFrom = 50.0 * i;
        t.ChainageTo = t.ChainageFrom + 300.0;
        t.Length = 300.0;
        t.WorkDuration = 10.0;
        t.Start = t.LateStart = t.TrailingStart = t.LateTrailingStart = l.RangeDateFrom + i;
        t.LineFinish = t.LateLineFinish = t.Finish = t.LateFinish = t.Start + 10.0;
        (void)form->store().Planned.add(t);
    }
    // The new layout is pushed to the controls and the chart redrawn before zooming.
    form->ApplyLayoutToControls(0);
    form->RedrawChart();
    settle();
    // About two and a half times the box: drawn in parts, small enough to draw whole here.
    form->Image1MouseDown(Qt::LeftButton, {100, 60});
    // A rectangle two fifths of the box zooms to about two and a half times.
    form->Image1MouseUp(Qt::LeftButton, {100 + box()->width() * 2 / 5, 60 + box()->height() * 2 / 5});
    ASSERT_EQ(form->chartView().Zoomed, 1);
    settle();
    ChartImage* image = form->chartView().chartImage();
    const QSize size = image->size();
    // The reference is the whole chart drawn at the zoomed size onto a white image.
    QImage whole(size, QImage::Format_RGB32);
    whole.fill(Qt::white);
    drawChartOnImage(form->store(), {}, whole, 1);
    QScrollBar* across = box()->horizontalScrollBar();
    QScrollBar* down = box()->verticalScrollBar();
    // Top-left corner, bottom-right corner and a point in between.
    const QPoint scrolls[] = {{0, 0}, {across->maximum(), down->maximum()}, {across->maximum() / 3, down->maximum() / 2}};
    for (const QPoint& at : scrolls) {
        across->setValue(at.x());
        down->setValue(at.y());
        form->centralWidget()->grab();
        const QRect drawn = image->drawnRect();
        // If the whole image were drawn, the comparison would not test drawing in parts.
        ASSERT_LT(drawn.width() * drawn.height(), size.width() * size.height()) << "drawn whole";
        // The drawn pixels must equal the same rectangle cut from the reference.
        EXPECT_TRUE(image->drawnImage() == whole.copy(drawn)) << at.x() << "," << at.y();
    }
}

} // namespace

namespace {

// Columns (or rows) of dark pixels along one row (or column) of an image.
std::vector<int> darkAlong(const QImage& image, bool alongRow, int fixed, int from, int to)
{
    std::vector<int> found;
    for (int i = from; i < to; ++i) {
        // With alongRow the x coordinate varies along row fixed; otherwise y varies down column
        // fixed; the range is from up to to - 1.
        const QRgb p = alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i);
        // Gray below 100 counts as dark.
        if (qGray(p) < 100)
            found.push_back(i);
    }
    return found;
}

// Along the row (or column) near `around` that crosses the fewest dark
// pixels, so it runs between the grid lines of the other direction.
std::vector<int> gridAcross(const QImage& image, bool alongRow, int around, int from, int to)
{
    std::vector<int> best;
    // Tries the 25 lines from around - 12 to around + 12; the first fills best, later ones replace
    // it only with strictly fewer dark pixels, so ties keep the earlier line. A line lying on a
    // crossing grid line picks up its whole length in dark pixels and loses.
    for (int k = -12; k <= 12; ++k) {
        std::vector<int> found = darkAlong(image, alongRow, around + k, from, to);
        if (k == -12 || found.size() < best.size())
            best = std::move(found);
    }
    return best;
}

// Every grid line inside the chart has a ruler tick on it, within a pixel.
void expectTicksOnGrid(const std::vector<int>& grid, const std::vector<int>& ticks, const char* what)
{
    // An empty grid fails at once, so the check cannot pass without testing anything.
    ASSERT_FALSE(grid.empty()) << what;
    for (const int line : grid) {
        // A tick within one pixel either side counts.
        const bool onTick = std::any_of(ticks.begin(), ticks.end(), [line](int t) { return std::abs(t - line) <= 1; });
        EXPECT_TRUE(onTick) << what << ": grid line at " << line << " has no tick";
    }
}

// name becomes the test's suffix; the two flags set the chart's directions.
struct OrientationCase {
    const char* name;
    bool chainageLeftToRight;
    bool timeRunsDown;
};

// Inherits ChartView so box() and settle() can be used with a parameter.
class RulerAlignment : public ChartView, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(RulerAlignment, TicksStandOnTheChartsGridLines)
{
    const OrientationCase& c = GetParam();
    model::ChartParams& l = form->store().WorkingLayout;
    l.ChainageLeftToRight = c.chainageLeftToRight ? 1 : 0;
    l.TimeRunsDown = c.timeRunsDown ? 1 : 0;
    l.AutoRange = 0;
    l.RangeChainageFrom = 0;
    l.RangeChainageTo = 2000;
    l.RangeDateFrom = model::dayNumber(2025, 3, 3);      // a Monday
    l.RangeDateTo = l.RangeDateFrom + 70;
    // Tick spacing matches grid spacing in each direction, 250 for chainage and 7 days against
    // weekly lines, so each grid line should carry a tick.
    l.TopAxisShown = 1;
    l.TopAxisSpacing = 250;
    l.LeftAxisType = 1;
    l.LeftAxisSpacing = 7;
    l.MajorChgGridShown = 1;
    l.MajorChgGridSpacing = 250;
    l.MajorTimeGridType = 4;                              // weeks
    l.MajorTimeGridSpacing = 1;
    form->ApplyLayoutToControls(0);
    form->RedrawChart();
    settle();

    auto check = [this](const char* when) {
        SCOPED_TRACE(when);
        // The central widget is grabbed, whose coordinates match the box geometry.
        const QImage image = form->centralWidget()->grab().toImage();
        const QRect b = box()->geometry();
        const QSize client = box()->viewport()->size();
        // Grid lines across the middle of the visible chart, away from its frame.
        const std::vector<int> columns =
            gridAcross(image, true, b.top() + client.height() / 2, b.left() + 3, b.left() + client.width() - 2);
        const std::vector<int> rows =
            gridAcross(image, false, b.left() + client.width() / 2, b.top() + 3, b.top() + client.height() - 2);
        // Ticks of the top ruler 2 pixels above the box; of the left ruler 2 left of it.
        expectTicksOnGrid(columns, darkAlong(image, true, b.top() - 2, b.left(), b.right() + 1), "chainage");
        expectTicksOnGrid(rows, darkAlong(image, false, b.left() - 2, b.top(), b.bottom() + 1), "time");
    };
    check("whole chart");

    // Zoomed about three times and scrolled into the middle.
    form->Image1MouseDown(Qt::LeftButton, {200, 100});
    form->Image1MouseUp(Qt::LeftButton, {200 + box()->width() / 3, 100 + box()->height() / 3});
    ASSERT_EQ(form->chartView().Zoomed, 1);
    box()->horizontalScrollBar()->setValue(box()->horizontalScrollBar()->maximum() / 3);
    box()->verticalScrollBar()->setValue(box()->verticalScrollBar()->maximum() / 3);
    settle();
    check("zoomed and scrolled");
}

INSTANTIATE_TEST_SUITE_P(ChartView, RulerAlignment, ::testing::Values(
    OrientationCase{"RightAndDown", true, true},
    OrientationCase{"LeftAndDown", false, true},
    OrientationCase{"RightAndUp", true, false},
    OrientationCase{"LeftAndUp", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
