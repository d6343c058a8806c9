/*
 * Turns a table cell's position, selection and column look into a fill, text colour, flags and
 * text, then paints them. decideCellDraw picks the look; paintCell fills the cell and draws the
 * text from fittedCellText, inside the 3 px margins of cellTextRect.
 */
#include "platform/CellDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <climits>

namespace platform {

QColor colourFromColorRef(quint32 colorRef)
{
    // Only the low three bytes count: 0x0000FF gives red 255, green 0, blue 0.
    return QColor(int(colorRef & 0xff), int((colorRef >> 8) & 0xff), int((colorRef >> 16) & 0xff));
}

std::optional<QColor> colourFromCellText(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // "$FF" reads as hexadecimal 255; "-1" passes the range check and wraps to 0xFFFFFFFF, which
    // is white.
    const qlonglong value = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || value < INT_MIN || value > UINT_MAX)
        return std::nullopt;
    return colourFromColorRef(static_cast<quint32>(value));
}

GridColours GridColours::fromPalette(const QPalette& palette)
{
    return {palette.color(QPalette::Button), palette.color(QPalette::ButtonText),
            palette.color(QPalette::Base), palette.color(QPalette::Text)};
}

CellDraw decideCellDraw(const CellToDraw& cell, const GridColours& colours, const SwatchColour& swatch)
{
    CellDraw out;
    out.text = cell.text;
    // The heading row is tested first, so heading cells of fixed columns are also word-wrapped
    // from the top.
    if (cell.row == 0) {
        out.flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        out.fill = colours.face;
        out.textColour = colours.faceText;
        return out;
    }
    if (cell.col < cell.fixedCols) {
        out.flags = Qt::AlignCenter | Qt::TextSingleLine;
        out.fill = colours.face;
        out.textColour = colours.faceText;
        return out;
    }
    // Only the column's horizontal bits are kept; cells are always centred vertically.
    out.flags = int(cell.column.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine;
    if (cell.selected) {
        out.fill = QColor(0, 255, 255);              // aqua, 0xFFFF00 as a Windows colour
        out.textColour = QColor(0, 0, 255);          // blue, 0xFF0000
    } else {
        out.fill = colours.base;
        out.textColour = colours.text;
    }
    // A colour cell's own colour replaces even the selection colours, and text equal to the fill
    // does not show.
    if (cell.column.swatch && !cell.text.isEmpty()) {
        if (const std::optional<QColor> c = swatch ? swatch(cell.text) : colourFromCellText(cell.text)) {
            out.fill = *c;
            out.textColour = *c;
        }
    }
    return out;
}

QRect cellTextRect(const QRect& cell)
{
    return cell.adjusted(3, 0, -3, 0);
}

QString fittedCellText(const CellDraw& draw, const QRect& cell, const QFontMetrics& metrics)
{
    if ((draw.flags & Qt::TextWordWrap) || (draw.flags & Qt::AlignLeft) || draw.text.isEmpty())
        return draw.text;
    const int room = cellTextRect(cell).width();
    if (metrics.horizontalAdvance(draw.text) <= room)
        return draw.text;
    // A right-aligned number drawn as it is would lose its leading digits.
    return metrics.elidedText(draw.text, Qt::ElideRight, std::max(room, 0));
}

void paintCell(QPainter& painter, const QRect& cell, const CellDraw& draw)
{
    painter.fillRect(cell, draw.fill);
    if (draw.text.isEmpty())
        return;
    painter.setPen(draw.textColour);
    painter.drawText(cellTextRect(cell), draw.flags, fittedCellText(draw, cell, painter.fontMetrics()));
}

} // namespace platform
