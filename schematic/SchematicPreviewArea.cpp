/*
 * A widget that keeps no picture: each paint event wraps a QPainter in a canvas and hands it, with
 * the widget's size, to onPaint.
 */
#include "schematic/SchematicPreviewArea.h"

#include <QPainter>

#include "platform/QPainterCanvas.h"

namespace schematic {

SchematicPreviewArea::SchematicPreviewArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(50, 50);
}

void SchematicPreviewArea::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    platform::QPainterCanvas canvas(&painter);
    onPaint(canvas, width(), height());
}

} // namespace schematic
