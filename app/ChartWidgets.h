#pragma once

#include <QImage>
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

// The chart picture (Image1): as large as the whole chart, so that the box
// scrolls over it, but holding the drawn pixels of only a part of it, the
// part around what shows; and, while the user drags a zoom rectangle, the
// rectangle on top of it.
class ChartImage : public QWidget {
    Q_OBJECT

public:
    explicit ChartImage(QWidget* parent = nullptr);

    // The drawn part of the chart, its top left pixel at `at` on the widget.
    void setImage(const QImage& image, QPoint at);
    QRect drawnRect() const { return QRect(m_drawnAt, m_drawn.size()); }
    const QImage& drawnImage() const { return m_drawn; }

    // The zoom rectangle from the drag's start point (p1) to the mouse (p2);
    // nullopt hides it.
    void setBand(std::optional<QLine> band);
    std::optional<QLine> band() const { return m_band; }

    // Called first thing in every paint: the view draws what is about to
    // show when the drawn part does not hold it.
    std::function<void()> onPaint;
    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;
    std::function<void(Qt::MouseButtons, QPoint)> onMouseMove;
    std::function<void(Qt::MouseButton, QPoint)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_drawn;
    QPoint m_drawnAt;
    std::optional<QLine> m_band;
};
