/*
 * Runs the main window's chart area: a panel that paints the rulers, a frameless scroll box inside
 * the ruler strips, and an image widget holding one drawn part of the chart. RedrawChart sizes the
 * chart and clamps that size. The size is the box's unless zoomed. It then queues a single draw
 * for the next turn of the event loop. drawWhatShows runs before each paint of the image. It
 * performs that pending draw, or draws around the view again once scrolling has left the drawn
 * part. Mouse presses and releases drive the zoom through the public state fields. The chart size
 * is read from and written to the current store's working layout each time.
 */
#include "app/ChartView.h"

#include "app/ChartBands.h"
#include "app/ChartWidgets.h"
#include "chart/ChartBody.h"
#include "chart/Rulers.h"
#include "chart/Zoom.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "support/Parallel.h"

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

ChartView::ChartView(ChartViewSources sources, QWidget* parent) : QObject(parent), m_sources(std::move(sources))
{
    // The panel, and through it the box and image, belong to the window rather than to this
    // object. This is why the destructor clears their callbacks.
    m_panel = new ChartPanel(parent);

    m_chartBox = new QScrollArea(m_panel);
    m_chartBox->setObjectName(QStringLiteral("ChartBox"));
    // Without a frame the box's size is its viewport's, so the unzoomed
    // chart fills it exactly.
    m_chartBox->setFrameShape(QFrame::NoFrame);
    m_chartBox->setWidgetResizable(false);
    m_chartBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chartBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_image = new ChartImage;
    m_chartBox->setWidget(m_image);

    m_panel->onPaint = [this](QPainter& painter) { DrawRulers(painter); };
    m_panel->onResize = [this] { RefreshChart(); };
    m_image->onPaint = [this] { drawWhatShows(); };
    m_image->onMouseDown = [this](Qt::MouseButton b, QPoint at) { Image1MouseDown(b, at); };
    m_image->onMouseMove = [this](Qt::MouseButtons b, QPoint at) { Image1MouseMove(b, at); };
    m_image->onMouseUp = [this](Qt::MouseButton b, QPoint at) { Image1MouseUp(b, at); };
    // The rulers follow the picture whenever the box scrolls.
    auto rulers = [this] { m_panel->update(); };
    // The panel is the connection's context, so the connection ends if the panel is destroyed
    // first.
    connect(m_chartBox->horizontalScrollBar(), &QScrollBar::valueChanged, m_panel, rulers);
    connect(m_chartBox->verticalScrollBar(), &QScrollBar::valueChanged, m_panel, rulers);
}

ChartView::~ChartView()
{
    // The widgets belong to the window and may outlive the view by a moment.
    m_panel->onPaint = nullptr;
    m_panel->onResize = nullptr;
    m_image->onPaint = nullptr;
    m_image->onMouseDown = nullptr;
    m_image->onMouseMove = nullptr;
    m_image->onMouseUp = nullptr;
}

void ChartView::releaseDrawing()
{
    // An empty image frees the held drawing at once.
    m_image->setImage(QImage(), QPoint());
}



QSize ChartView::chartSize() const
{
    // Read from the store on each call, since the window may have replaced the store.
    return {store().WorkingLayout.ChartWidth, store().WorkingLayout.ChartHeight};
}

void ChartView::setChartSize(QSize size)
{
    store().WorkingLayout.ChartWidth = size.width();
    store().WorkingLayout.ChartHeight = size.height();
}

void ChartView::showScrollBars(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    m_chartBox->setHorizontalScrollBarPolicy(policy);
    m_chartBox->setVerticalScrollBarPolicy(policy);
}

void ChartView::placeChartBox()
{
    // 100 pixels left and right and 25 above and below are the rulers' strips.
    const QSize client = m_panel->size();
    // Clamped at 0, so a panel smaller than 200 by 50 gives an empty box rather than a negative
    // size.
    m_chartBox->setGeometry(100, 25, qMax(0, client.width() - 200), qMax(0, client.height() - 50));
    // ChartBoxResize overwrites the chart size with the viewport's, so it runs only when the box
    // really changed size.
    if (m_chartBox->size() != m_boxSize) {
        m_boxSize = m_chartBox->size();
        ChartBoxResize();
    }
}

void ChartView::ChartBoxResize()
{
    setChartSize(m_chartBox->viewport()->size());
}

void ChartView::RedrawChart()
{
    // A screen redraw always marks the next draw as for the screen. screenRedraw lets the window
    // reset its device scale.
    DrawingForScreen = 1;
    placeChartBox();
    // Unzoomed, the chart is exactly the box. Zoomed, the size the zoom stored is kept.
    if (Zoomed == 0)
        setChartSize(m_chartBox->size());
    // A size from a project file is trusted no more than a zoom.
    const QSize size = chartSize().boundedTo(QSize(chart::kMaxChartSide, chart::kMaxChartSide))
                                  .expandedTo(QSize(1, 1));
    // For example, a stored 0 by 500 becomes 1 by 500, and a side above kMaxChartSide is cut to
    // it.
    setChartSize(size);
    if (m_sources.screenRedraw)
        m_sources.screenRedraw();
    m_image->resize(size);
    showScrollBars(Zoomed != 0);
    // Any number of redraws in one turn post a single timer. If flushChartDrawing or a paint draws
    // first, the flag is already cleared and the timer does nothing.
    if (!m_drawPending) {
        m_drawPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_drawPending)
                drawChartNow();
        });
    }
    m_panel->update();
}

void ChartView::RefreshChart()
{
    RedrawChart();
}

void ChartView::flushChartDrawing()
{
    if (m_drawPending)
        drawChartNow();
}

QRect ChartView::visibleRect() const
{
    // The image's position is the negated scroll offset, so negating it gives the view's top left
    // in chart pixels. The intersection keeps the rectangle inside the chart when the view is
    // larger.
    return QRect(-m_image->pos(), m_chartBox->viewport()->size()) & m_image->rect();
}

QRect ChartView::areaToDraw(const QRect& visible) const
{
    // Half a view on every side: scrolling by less than that shows drawn
    // pixels, and the kept image stays at four views whatever the zoom.
    const int across = visible.width() / 2, down = visible.height() / 2;
    // For example, an 800 by 600 view gets 400 and 300 more on each side: 1600 by 1200 before it
    // is cut to the chart.
    return visible.adjusted(-across, -down, across, down) & m_image->rect();
}

void ChartView::drawChartNow()
{
    // Cleared before drawing, so a redraw asked for during this draw posts a new timer.
    m_drawPending = false;
    if (m_sources.closing())
        return;
    drawArea(areaToDraw(visibleRect()));
}

void ChartView::drawWhatShows()
{
    if (m_sources.closing())
        return;
    if (m_drawPending) {
        drawChartNow();
        return;
    }
    const QRect visible = visibleRect();
    // An empty view draws nothing. Otherwise a draw happens only when the view is no longer wholly
    // inside the drawn part.
    if (!visible.isEmpty() && !m_image->drawnRect().contains(visible))
        drawArea(areaToDraw(visible));
}

void ChartView::drawArea(const QRect& area)
{
    // Counted for every draw, an empty area included.
    ++m_chartDrawCount;
    chart::ChartBodyView view;
    view.plannedShown = m_sources.plannedShown();
    view.actualShown = m_sources.actualShown();
    view.drawingForScreen = DrawingForScreen != 0;
    view.chartPicture = m_sources.background();
    view.chartPictureLoaded = view.chartPicture != nullptr;
    // The chart body maps the whole chart, however large the zoom made it,
    // but only the pixels of the area are drawn, straight into an image of
    // the area's size, in bands by several threads. The image drawn before
    // goes first, so no more than one is held.
    m_image->setImage(QImage(), area.topLeft());
    // With an empty area no pixels are made, but the project still receives what a drawing stores
    // before rangeDrawn is called.
    if (area.isEmpty()) {
        chart::PrepareChartDrawing(store());        // what a drawing writes into the project, all the same
    } else {
        QImage image = imageForChart(area.size());
        image.fill(Qt::white);
        // ChartPart passes the whole chart's size and the area's offset. The body maps positions
        // for the full chart but fills only the area's image.
        drawChartOnImage(store(), view, image, ChartPart{m_image->size(), area.topLeft()});
        m_image->setImage(image, area.topLeft());
    }
    if (m_sources.rangeDrawn)
        m_sources.rangeDrawn();
}

void ChartView::DrawRulers(QPainter& painter)
{
    if (m_sources.closing())
        return;
    const model::ProjectStore& p = store();
    const model::ChartParams& layout = p.WorkingLayout;
    const model::DrawingCopies& copies = p.DrawingSettings;

    chart::RulerGeometry g;
    g.plotLeft = m_chartBox->x();
    g.plotTop = m_chartBox->y();
    g.chartWidth = m_image->width();
    g.chartHeight = m_image->height();
    g.stripWidth = m_chartBox->width();
    g.stripHeight = m_chartBox->height();
    g.scrollX = -m_image->x();
    g.scrollY = -m_image->y();
    // The chart's range, computed as the body computes it but not stored.
    const chart::ChartRange drawn = chart::chartRangeOf(p, support::partThreads());
    const chart::RulerRange range{drawn.chainageMin, drawn.chainageMax, drawn.dateMin, drawn.dateMax,
                                  p.Project.StartDate};

    std::vector<chart::RulerMarks> rulers;
    // Chainage rulers are switched on and placed by the layout, with spacing from the drawing
    // copies. Date rulers are switched on by the layout's axis type but take spacing, type and
    // position from the copies.
    if (layout.TopAxisShown)
        rulers.push_back(chart::chainageRuler(true, g, range, copies.TopAxisSpacing, layout.TopAxisPosition == 1,
                                              layout.ChainageLeftToRight != 0));
    if (layout.BottomAxisShown)
        rulers.push_back(chart::chainageRuler(false, g, range, copies.BottomAxisSpacing,
                                              layout.BottomAxisPosition == 1, layout.ChainageLeftToRight != 0));
    if (layout.LeftAxisType > 0)
        rulers.push_back(chart::dateRuler(true, g, range, copies.LeftAxisSpacing, copies.LeftAxisType,
                                          copies.LeftAxisPosition == 1, layout.TimeRunsDown != 0));
    if (layout.RightAxisType > 0)
        rulers.push_back(chart::dateRuler(false, g, range, copies.RightAxisSpacing, copies.RightAxisType,
                                          copies.RightAxisPosition == 1, layout.TimeRunsDown != 0));

    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    painter.setPen(QPen(Qt::black, 2));
    const QFontMetrics metrics = painter.fontMetrics();
    for (const chart::RulerMarks& marks : rulers) {
        for (const QLine& tick : marks.ticks)
            painter.drawLine(tick);
        for (const chart::RulerText& label : marks.labels) {
            const int width = metrics.horizontalAdvance(label.text);
            QPoint at = label.at;
            // Each anchor turns the label point into a baseline start. Centred labels shift left
            // by half their width. A bottom-centred label is lifted by the descent and a
            // top-centred one lowered by the ascent.
            switch (label.anchor) {
            case chart::TextAnchor::BottomCentre: at += QPoint(-width / 2, -metrics.descent()); break;
            case chart::TextAnchor::TopCentre: at += QPoint(-width / 2, metrics.ascent()); break;
            case chart::TextAnchor::BaselineRight: at += QPoint(-width, 0); break;
            case chart::TextAnchor::BaselineLeft: break;
            }
            painter.drawText(at, label.text);
        }
    }
}

void ChartView::Image1MouseDown(Qt::MouseButton, QPoint at)
{
    // Any button starts a drag. Only a left-button move draws the rectangle, and only a left or
    // right release acts on it.
    ZoomDragging = 1;
    ZoomStartX = at.x();
    ZoomStartY = at.y();
}

void ChartView::Image1MouseMove(Qt::MouseButtons buttons, QPoint at)
{
    // The rectangle is drawn over the chart picture; the chart itself is not
    // drawn again while the mouse moves.
    if (ZoomDragging == 1 && (buttons & Qt::LeftButton))
        m_image->setBand(QLine(QPoint(ZoomStartX, ZoomStartY), at));
}

void ChartView::Image1MouseUp(Qt::MouseButton button, QPoint at)
{
    ZoomDragging = 0;
    m_image->setBand(std::nullopt);
    if (button == Qt::LeftButton) {
        // The scroll bars are switched on before the viewport size is read for the zoom box.
        showScrollBars(true);
        const chart::ZoomBox box{m_chartBox->viewport()->size(), m_chartBox->size()};
        const std::optional<chart::ZoomStep> step =
            chart::zoomIn(QPoint(ZoomStartX, ZoomStartY), at, box, chartSize());
        if (!step)
            return;
        Zoomed = 1;
        setChartSize(step->chart);
        // RefreshChart resizes the image before the scroll bars are set, so their ranges already
        // allow the step's scroll position.
        RefreshChart();
        m_chartBox->horizontalScrollBar()->setValue(step->scroll.x());
        m_chartBox->verticalScrollBar()->setValue(step->scroll.y());
        m_panel->update();
    } else if (button == Qt::RightButton) {
        const chart::ZoomBox box{m_chartBox->viewport()->size(), m_chartBox->size()};
        chart::ZoomStep step;
        switch (chart::zoomOut(at, box, chartSize(), step)) {
        case chart::ZoomOutResult::Nothing:
            return;
        case chart::ZoomOutResult::Step:
            Zoomed = 1;
            setChartSize(step.chart);
            // The image is resized before the scroll values are set, for the same reason as
            // zooming in.
            RedrawChart();
            m_chartBox->horizontalScrollBar()->setValue(step.scroll.x());
            m_chartBox->verticalScrollBar()->setValue(step.scroll.y());
            break;
        case chart::ZoomOutResult::End:
            // Ending the zoom with Zoomed at 0 makes the redraw size the chart to the box again
            // and hide the scroll bars.
            Zoomed = 0;
            RefreshChart();
            break;
        }
        m_panel->update();
    }
}
