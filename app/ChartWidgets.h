#pragma once

#include <QImage>
#include <QPicture>
#include <QPixmap>
#include <QLine>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

// The main window's client area below the tool bars: its paint draws the
// rulers around the chart box, on the button-face background.
class ChartPanel : public QWidget {
    Q_OBJECT

public:
    explicit ChartPanel(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The chart picture (Image1): shows the drawn chart and, while the user
// drags a zoom rectangle, the rectangle on top of it.
class ChartImage : public QWidget {
    Q_OBJECT

public:
    explicit ChartImage(QWidget* parent = nullptr);

    // A chart up to this many pixels is drawn straight into an image of its
    // size; a larger (zoomed) one is recorded and rendered where it shows.
    static constexpr qint64 kWholeChartPixels = 4096LL * 4096LL;
    static bool drawnWhole(QSize chart)
    {
        return static_cast<qint64>(chart.width()) * chart.height() <= kWholeChartPixels;
    }

    void setPicture(const QPicture& picture);
    void setImage(const QImage& image);
    const QPicture& picture() const { return m_picture; }

    // The zoom rectangle from the drag's start point (p1) to the mouse (p2);
    // nullopt hides it.
    void setBand(std::optional<QLine> band);
    std::optional<QLine> band() const { return m_band; }

    // How often the recorded picture was rendered to pixels (for tests).
    int renderCount() const { return m_renderCount; }

    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;
    std::function<void(Qt::MouseButtons, QPoint)> onMouseMove;
    std::function<void(Qt::MouseButton, QPoint)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPicture m_picture;
    QImage m_drawn;                 // the chart drawn whole, when it was
    std::optional<QLine> m_band;
    // The visible part of the picture, rendered once, so that moving the zoom
    // rectangle only repaints pixels.
    QPixmap m_cache;
    QRect m_cacheRect;
    int m_renderCount = 0;
};
