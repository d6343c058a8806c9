#include "app/ChartWidgets.h"

#include <QMouseEvent>
#include <QPainter>

ChartPanel::ChartPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChartPanel"));
}

void ChartPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (onPaint)
        onPaint(painter);
}

void ChartPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onResize)
        onResize();
}

ChartImage::ChartImage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

QRect bandArea(const std::optional<QLine>& band)
{
    if (!band)
        return {};
    return QRect(band->p1(), band->p2()).normalized().adjusted(-3, -3, 3, 3);
}

} // namespace

void ChartImage::setPicture(const QPicture& picture)
{
    m_picture = picture;
    m_drawn = QImage();
    m_cache = QPixmap();
    m_cacheRect = QRect();
    update();
}

void ChartImage::setImage(const QImage& image)
{
    m_picture = QPicture();
    m_drawn = image;
    m_cache = QPixmap();
    m_cacheRect = QRect();
    update();
}

void ChartImage::setBand(std::optional<QLine> band)
{
    if (band == m_band)
        return;
    const QRect old = bandArea(m_band);
    m_band = band;
    update(old.united(bandArea(m_band)));
}

void ChartImage::paintEvent(QPaintEvent* event)
{
    // A chart of moderate size was drawn whole, so scrolling only copies
    // pixels; a larger (zoomed) one is rendered only around where it shows.
    const bool whole = drawnWhole(size());
    const QRect visible = whole ? rect() : visibleRegion().boundingRect();
    if (visible.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (!m_drawn.isNull()) {
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(0, 0, m_drawn);
    } else if (m_cache.isNull() || !m_cacheRect.contains(visible)) {
        // Of a larger chart a border of one view's width and height is
        // rendered around the view, so scrolling by less than that reuses it.
        const QRect area = whole ? visible
                                 : visible.adjusted(-visible.width(), -visible.height(), visible.width(),
                                                    visible.height()).intersected(rect());
        m_cache = QPixmap(area.size());
        m_cache.fill(Qt::white);
        QPainter cachePainter(&m_cache);
        cachePainter.translate(-area.topLeft());
        cachePainter.drawPicture(0, 0, m_picture);
        m_cacheRect = area;
        ++m_renderCount;
    }
    if (m_drawn.isNull())
        painter.drawPixmap(m_cacheRect.topLeft(), m_cache);
    if (m_band) {
        // Red (colour value 255), 3 pixels wide, drawn over the picture only.
        QPen pen(QColor(255, 0, 0));
        pen.setWidth(3);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPoint s = m_band->p1();
        const QPoint m = m_band->p2();
        const QPoint corners[] = {s, QPoint(s.x(), m.y()), m, QPoint(m.x(), s.y()), s};
        painter.drawPolyline(corners, 5);
    }
}

void ChartImage::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(event->button(), event->position().toPoint());
}

void ChartImage::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event->buttons(), event->position().toPoint());
}

void ChartImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event->button(), event->position().toPoint());
}
