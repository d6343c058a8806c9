/*
 * Draws the swatch and opens the colour dialog on a left click or Space. chooseColour is the one
 * path by which a user's pick reaches setColour and the colourChanged signal.
 */
#include "platform/ColourSwatch.h"

#include "platform/ColourDialogs.h"
#include "platform/Colours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace platform {

ColourSwatch::ColourSwatch(ColourDialogs& dialogs, QWidget* parent) : QWidget(parent), m_dialogs(dialogs)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::setColour(Colour colour)
{
    // Repaints only on a real change, so setting the same colour again leaves the widget as it is.
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

bool ColourSwatch::chooseColour()
{
    const std::optional<Colour> chosen = m_dialogs.askColour(m_colour);
    // A cancelled dialog, or the same colour picked again, emits nothing.
    if (!chosen || *chosen == m_colour)
        return false;
    setColour(*chosen);
    emit colourChanged(m_colour);
    return true;
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Focus is shown as a dotted highlight border in place of the black one.
    painter.setPen(hasFocus() ? QPen(palette().highlight(), 1, Qt::DotLine) : QPen(Qt::black));
    painter.setBrush(toQColor(m_colour));
    // Shrunk by one pixel so the pen's right and bottom edges fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourSwatch::mousePressEvent(QMouseEvent* event)
{
    // Other buttons keep the base widget's handling.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    chooseColour();
}

void ColourSwatch::keyPressEvent(QKeyEvent* event)
{
    // Return stays with the dialog's default button.
    if (event->key() != Qt::Key_Space)
        return QWidget::keyPressEvent(event);
    event->accept();
    chooseColour();
}

} // namespace platform
