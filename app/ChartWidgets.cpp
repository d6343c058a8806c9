/*
 * Two thin widgets that pass painting, resizing and mouse input to callbacks set by their owner.
 * The panel fills itself with the button colour, then calls its paint callback. The image widget
 * calls its paint callback first, which may hand it a new image. It then paints the held image at
 * its offset and, during a drag, the zoom rectangle over it. Each callback is checked before use,
 * so clearing one just turns it off.
 */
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
    // Opaque painting means the widget covers every pixel itself, filling white where the held
    // image does not reach.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

QRect bandArea(const std::optional<QLine>& band)
{
    if (!band)
        return {};
    // Normalized so a drag up or to the left still gives a positive rectangle. The 3-pixel margin
    // covers the wide pen around the outline.
    return QRect(band->p1(), band->p2()).normalized().adjusted(-3, -3, 3, 3);
}

} // namespace

void ChartImage::setImage(const QImage& image, QPoint at)
{
    m_drawn = image;
    m_drawnAt = at;
    update();
}

void ChartImage::setBand(std::optional<QLine> band)
{
    if (band == m_band)
        return;
    const QRect old = bandArea(m_band);
    m_band = band;
    // Repainting the union of the old and new areas erases the previous outline without repainting
    // the whole image.
    update(old.united(bandArea(m_band)));
}

void ChartImage::paintEvent(QPaintEvent* event)
{
    // Runs before the painter is made, so a drawing it stores with setImage is shown in this same
    // paint.
    if (onPaint)
        onPaint();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Outside the drawn part (only while a drawing is pending) the chart's paper shows.
    const QRect drawn = drawnRect();
    if (!drawn.contains(event->region().boundingRect()))
        painter.fillRect(rect(), Qt::white);
    painter.drawImage(drawn.topLeft(), m_drawn);
    if (m_band) {
        // Red (colour value 255), 3 pixels wide, drawn over the picture only.
        QPen pen(QColor(255, 0, 0));
        pen.setWidth(3);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPoint s = m_band->p1();
        const QPoint m = m_band->p2();
        // Five points close the outline from the press corner, round through the drag corner, back
        // to the start.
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
