/*
 * A framed colour square: setColour repaints only when the colour changes, a paint fills the whole
 * rectangle before QFrame draws its box over it, and a left press emits pressed.
 */
#include "schematic/SwatchBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/CellDraw.h"

namespace schematic {

SwatchBox::SwatchBox(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setMinimumSize(24, 20);
}

void SwatchBox::setColour(model::Colour colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void SwatchBox::paintEvent(QPaintEvent* event)
{
    {
        // The painter ends with this scope, before QFrame::paintEvent opens its own.
        QPainter painter(this);
        painter.fillRect(rect(), platform::colourFromColorRef(static_cast<quint32>(m_colour)));
    }
    QFrame::paintEvent(event);
}

void SwatchBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QFrame::mousePressEvent(event);
}

} // namespace schematic
