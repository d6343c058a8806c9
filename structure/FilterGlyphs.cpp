/*
 * Paints the three filter-button icons as vector paths and passes each one as a painting callback
 * to platform::drawnIcon.
 */
#include "structure/FilterGlyphs.h"

#include "platform/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace structure {

namespace {

// Drawn on a 16-unit grid, scaled to the pixmap's size.
void draw(QPainter& p, FilterGlyph glyph)
{
    // The .5 offsets put the centre of a 1-unit pen on whole pixels when one unit is one pixel, so
    // thin outlines stay sharp.
    switch (glyph) {
    case FilterGlyph::New: {
        // A sheet with a folded corner and a green plus.
        QPainterPath sheet;
        sheet.moveTo(2.5, 1.5);
        sheet.lineTo(9.5, 1.5);
        sheet.lineTo(12.5, 4.5);
        sheet.lineTo(12.5, 14.5);
        sheet.lineTo(2.5, 14.5);
        sheet.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        // These two lines draw the fold inside the cut corner: down from (9.5,1.5) to (9.5,4.5),
        // then across to the sheet's edge at 12.5.
        p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
        p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
        // The plus is 2.5 units thick with flat caps and centred at (11.5,12), so it overhangs the
        // sheet's bottom right corner.
        p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(11.5, 8.5), QPointF(11.5, 15.5));
        p.drawLine(QPointF(8, 12), QPointF(15, 12));
        break;
    }
    case FilterGlyph::Edit: {
        // A yellow pencil lying from top right to bottom left.
        QPainterPath body;
        body.moveTo(11.5, 1.5);
        body.lineTo(14.5, 4.5);
        body.lineTo(5.5, 13.5);
        body.lineTo(2.5, 10.5);
        body.closeSubpath();
        p.setPen(QPen(QColor(110, 80, 0), 1));
        p.setBrush(QColor(240, 190, 40));
        p.drawPath(body);
        // The tip is drawn after the body and shares its lower edge from (2.5,10.5) to (5.5,13.5),
        // so it covers that edge and ends in a point at (1,15).
        QPainterPath tip;
        tip.moveTo(2.5, 10.5);
        tip.lineTo(5.5, 13.5);
        tip.lineTo(1.0, 15.0);
        tip.closeSubpath();
        p.setBrush(QColor(230, 205, 160));
        p.drawPath(tip);
        // A short red band near the top end, parallel to the body's short edge from (11.5,1.5) to
        // (14.5,4.5).
        p.setPen(QPen(QColor(200, 60, 60), 1));
        p.drawLine(QPointF(10, 3), QPointF(13, 6));
        break;
    }
    case FilterGlyph::Delete:
        // A red cross.
        p.setPen(QPen(QColor(200, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
}

} // namespace

QIcon filterGlyph(FilterGlyph glyph)
{
    // The glyph is captured by value, so the callback keeps no reference to the caller's argument.
    return platform::drawnIcon([glyph](QPainter& p) { draw(p, glyph); });
}

} // namespace structure
