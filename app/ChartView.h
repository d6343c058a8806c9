#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>

class QImage;
class QPainter;
class QScrollArea;
class QWidget;
class ChartImage;
class ChartPanel;

namespace model {
class ProjectStore;
}

// What the chart view reads of the window that owns it. The window replaces
// its store on new and open, so the view asks for it each time.
struct ChartViewSources {
    std::function<model::ProjectStore&()> store;
    std::function<bool()> plannedShown;          // View menu "Planned" checked
    std::function<bool()> actualShown;           // View menu "Actual" checked
    std::function<const QImage*()> background;   // the chart background picture; nullptr when not loaded
    std::function<bool()> closing;               // the window is closing: draw nothing
    // Every screen redraw, the view's own (resize, zoom) included: the
    // window's device scale goes back to one pixel per centimetre.
    std::function<void()> screenRedraw;
    // After a drawing stored the range it drew (an automatic range is worked out anew).
    std::function<void()> rangeDrawn;
};

// The main window's chart area: the panel with the rulers, the scrolling box
// and the chart picture (Image1) in it, the once-per-turn redraw and the zoom
// by mouse. The chart's size lives in the project's working layout.
//
// However large a zoom makes the chart, only the part in view and a margin
// of half a view around it is drawn (in bands, straight into pixels); the
// picture keeps that one image, and scrolling draws again only when the view
// leaves it. A full-capacity chart zoomed in so stays within a second and
// a few view-sized images, where recording and replaying it whole took
// seconds and most of a gigabyte.
class ChartView : public QObject {
    Q_OBJECT

public:
    ChartView(ChartViewSources sources, QWidget* parent);
    ~ChartView() override;

    // The panel the window shows as its central widget.
    ChartPanel* panel() const { return m_panel; }
    QScrollArea* chartBox() const { return m_chartBox; }
    ChartImage* chartImage() const { return m_image; }

    // RedrawChart places the chart box and sizes the chart at once; the chart
    // body is drawn once per turn of the event loop, however many redraws
    // were asked for in it.
    void RedrawChart();
    void RefreshChart();
    void flushChartDrawing();           // draws a pending chart drawing now
    int chartDrawCount() const { return m_chartDrawCount; }
    void DrawRulers(QPainter& painter);

    void Image1MouseDown(Qt::MouseButton button, QPoint at);
    void Image1MouseMove(Qt::MouseButtons buttons, QPoint at);
    void Image1MouseUp(Qt::MouseButton button, QPoint at);
    void ChartBoxResize();
    void showScrollBars(bool shown);
    // Forgets the drawn chart (the project is going away).
    void releaseDrawing();

    // Window-only chart state.
    std::uint8_t Zoomed = 0;
    std::uint8_t ZoomDragging = 0;
    std::int32_t ZoomStartX = 0;
    std::int32_t ZoomStartY = 0;
    std::uint8_t DrawingForScreen = 1;

private:
    model::ProjectStore& store() const { return m_sources.store(); }
    void placeChartBox();
    void setChartSize(QSize size);
    QSize chartSize() const;
    void drawChartNow();
    // The part of the chart picture in the box's view, in chart pixels.
    QRect visibleRect() const;
    // What is drawn for a view: the view and a margin around it.
    QRect areaToDraw(const QRect& visible) const;
    // Draws the chart's pixels of area (chart pixels) and shows them.
    void drawArea(const QRect& area);
    // Before the picture paints: a pending drawing now, or the area around
    // the view when the view has left the drawn part.
    void drawWhatShows();

    ChartViewSources m_sources;
    ChartPanel* m_panel = nullptr;
    QScrollArea* m_chartBox = nullptr;
    ChartImage* m_image = nullptr;
    QSize m_boxSize;

    bool m_drawPending = false;
    int m_chartDrawCount = 0;
};
