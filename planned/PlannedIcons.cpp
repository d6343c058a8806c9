/*
 * Draws the vector icons for the planned-task form's buttons. glyphIcon passes platform::drawnIcon
 * a callback that calls draw with the chosen glyph. Each case of draw combines small helpers (a
 * table, a plus, a cross, an arrow, a sheet, a column strip) with extra strokes. All the helpers
 * share one QPainter, and pen and brush settings carry over from call to call, so each helper sets
 * both before it paints.
 */
#include "planned/PlannedIcons.h"

#include "platform/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace plannedit {

namespace {

// A palette shared by all the glyphs, so icons of the same kind keep the same colours.
const QColor kInk(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kRows(150, 150, 150);
const QColor kGreen(46, 125, 50);
const QColor kRed(198, 40, 40);
const QColor kBlue(21, 101, 192);
const QColor kShade(187, 222, 251);

// Every glyph is drawn on a 16 x 16 grid; the painter scales it.
void pen(QPainter& p, const QColor& colour, double width = 1.0)
{
    // The brush is cleared so that any shape drawn next with this pen is outlined only, never
    // filled with a brush left by an earlier call.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// A small table: a frame and three rows, the picture of the task table.
void table(QPainter& p)
{
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kPaper);
    // The frame spans 1.5 to 12.5 across and 2.5 to 12.5 down, so the plus or cross centred at
    // (12, 12) overlaps its lower right corner.
    p.drawRect(QRectF(1.5, 2.5, 11, 10));
    pen(p, kRows);
    for (double y : {5.5, 8.5})
        p.drawLine(QPointF(2, y), QPointF(12, y));
    // The vertical line sets off a narrow first column.
    p.drawLine(QPointF(4.5, 3), QPointF(4.5, 12));
}

void plus(QPainter& p, QPointF centre, const QColor& colour)
{
    pen(p, colour, 2.2);
    // Each arm reaches 3 units from the centre, so the plus is 6 units wide.
    p.drawLine(centre + QPointF(-3, 0), centre + QPointF(3, 0));
    p.drawLine(centre + QPointF(0, -3), centre + QPointF(0, 3));
}

void cross(QPainter& p, QPointF centre, const QColor& colour)
{
    pen(p, colour, 2.2);
    // Each diagonal reaches 2.5 units from the centre along both axes.
    p.drawLine(centre + QPointF(-2.5, -2.5), centre + QPointF(2.5, 2.5));
    p.drawLine(centre + QPointF(-2.5, 2.5), centre + QPointF(2.5, -2.5));
}

// A filled arrow head with a shaft, pointing up (dir -1) or down (dir 1).
void arrow(QPainter& p, double x, double top, double bottom, int dir, const QColor& colour)
{
    // For example, dir 1 with top 1.5 and bottom 14.5 gives tip 14.5, tail 1.5 and head 9.5: the
    // shaft runs from 1.5 to 9.5, and the triangle runs from 9.5 to the tip and is 8 units wide.
    const double tip = dir < 0 ? top : bottom;
    const double tail = dir < 0 ? bottom : top;
    const double head = tip - dir * 5.0;
    pen(p, colour, 2.0);
    p.drawLine(QPointF(x, tail), QPointF(x, head));
    // The head is filled with no outline, so its size is not enlarged by a stroke.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(x, tip), QPointF(x - 4, head), QPointF(x + 4, head)}));
}

void sheet(QPainter& p, QRectF box)
{
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kPaper);
    p.drawRect(box);
    pen(p, kRows);
    // For example, a box from 1.5 to 11.5 gets rules at 4.5, 7 and 9.5; the rule at 12 is skipped
    // because it is not below 10.5.
    for (double y = box.top() + 3; y < box.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(box.left() + 2, y), QPointF(box.right() - 2, y));
}

// A column-group button: a strip of columns, the group's own shaded, and a
// mark that names the group.
void columns(QPainter& p)
{
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kPaper);
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(kShade);
    // The shaded band covers the top 4 units; each caller draws its group mark in the free area
    // from 5 to 15 below it.
    p.drawRect(QRectF(1, 1, 14, 4));
    pen(p, kRows);
    p.drawLine(QPointF(1, 5), QPointF(15, 5));
}

void draw(QPainter& p, Glyph glyph)
{
    // A glyph with no case here draws nothing.
    switch (glyph) {
    case Glyph::AddRow:
        table(p);
        plus(p, {12, 12}, kGreen);
        break;
    case Glyph::DeleteRow:
        table(p);
        cross(p, {12, 12}, kRed);
        break;
    case Glyph::MoveRowUp:
        arrow(p, 8, 1.5, 14.5, -1, kBlue);
        break;
    case Glyph::MoveRowDown:
        arrow(p, 8, 1.5, 14.5, 1, kBlue);
        break;
    case Glyph::SaveSequence: {
        // Rows numbered in order, taken down into a tray.
        pen(p, kInk, 1.5);
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(1.5, 2.5 + 3.5 * i), QPointF(8.5, 2.5 + 3.5 * i));
        arrow(p, 12.5, 1.5, 10, 1, kBlue);
        pen(p, kInk, 1.5);
        p.drawPolyline(QPolygonF({QPointF(8.5, 11.5), QPointF(8.5, 14.5), QPointF(15, 14.5), QPointF(15, 11.5)}));
        break;
    }
    case Glyph::SortBySavedSequence:
        // Bars growing downward: rows put back in their order.
        pen(p, kInk, 1.8);
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(1.5, 2 + 3.8 * i), QPointF(3.5 + 2 * i, 2 + 3.8 * i));
        arrow(p, 12.5, 1.5, 14.5, 1, kBlue);
        break;
    case Glyph::Schedule:
        // Two bars on a time line, the second after the first.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(1, 3, 7, 3));
        p.drawRect(QRectF(8, 10, 7, 3));
        pen(p, kInk, 1.2);
        // The connector leaves the first bar's end at (8, 4.5) and runs down to (10.5, 9); the two
        // short strokes after it form its arrow head.
        p.drawPolyline(QPolygonF({QPointF(8, 4.5), QPointF(10.5, 4.5), QPointF(10.5, 9)}));
        p.drawLine(QPointF(9, 7.5), QPointF(10.5, 9));
        p.drawLine(QPointF(12, 7.5), QPointF(10.5, 9));
        break;
    case Glyph::CopyTable:
        sheet(p, QRectF(1.5, 1.5, 8, 10));
        // The second sheet is drawn last, so it covers part of the first.
        sheet(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case Glyph::PasteTable:
        p.setPen(QPen(kInk, 1.0));
        // A board with a clip on top, and a sheet drawn over it last.
        p.setBrush(QColor(205, 170, 125));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(kRows);
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        sheet(p, QRectF(7.5, 6.5, 7, 8));
        break;
    case Glyph::CloseForm:
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        cross(p, {8, 8}, kRed);
        break;
    case Glyph::ConstraintColumns:
        columns(p);
        // A flag: the date a task is held to.
        pen(p, kInk, 1.2);
        p.drawLine(QPointF(5, 7), QPointF(5, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(5.5, 7), QPointF(12, 9), QPointF(5.5, 11)}));
        break;
    case Glyph::CalculatedColumns:
        columns(p);
        // A sum sign.
        pen(p, kInk, 1.4);
        p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(4.5, 7.5), QPointF(8.5, 11), QPointF(4.5, 14.5),
                                  QPointF(12, 14.5)}));
        break;
    case Glyph::DateColumns:
        columns(p);
        // A calendar page.
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3.5, 7.5, 9, 7));
        p.setBrush(kRed);
        p.drawRect(QRectF(3.5, 7.5, 9, 2));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (double x : {5.0, 7.5, 10.0})
            p.drawRect(QRectF(x, 11, 1.2, 1.2));
        break;
    case Glyph::CodeColumns: {
        columns(p);
        // A tag.
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(QColor(255, 213, 79));
        p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(10, 8), QPointF(13.5, 11), QPointF(10, 14), QPointF(3, 14)}));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(10, 11), 1, 1);
        break;
    }
    case Glyph::FloatColumns:
        columns(p);
        // A bar, then the slack it may slip into.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(2, 9, 6, 3));
        p.setPen(QPen(kInk, 1.2, Qt::DotLine));
        p.drawLine(QPointF(8.5, 10.5), QPointF(14, 10.5));
        pen(p, kInk, 1.2);
        p.drawLine(QPointF(14, 8.5), QPointF(14, 12.5));
        break;
    case Glyph::TextColumns:
        columns(p);
        // A letter T.
        pen(p, kInk, 1.8);
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
        p.drawLine(QPointF(8, 8), QPointF(8, 14.5));
        break;
    case Glyph::Assign:
        plus(p, {8, 8}, kGreen);
        break;
    case Glyph::Remove:
        cross(p, {8, 8}, kRed);
        break;
    }
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    // The lambda captures the glyph by value, so the callback stays valid after this function
    // returns.
    return platform::drawnIcon([glyph](QPainter& p) { draw(p, glyph); });
}

} // namespace plannedit
