#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QFontMetrics;
class QPainter;
class QPalette;

namespace platform {

// A 32-bit Windows colour value: red in the low byte, blue in the third.
QColor colourFromColorRef(quint32 colorRef);
// A colour cell's text as the old tables wrote it: a decimal colour value,
// or "$" and hexadecimal digits. Empty when the text is neither.
std::optional<QColor> colourFromCellText(const QString& text);
using SwatchColour = std::function<std::optional<QColor>(const QString& text)>;

// The colours a table draws with, taken from the palette.
struct GridColours {
    QColor face;                                     // heading and fixed cells (button face)
    QColor faceText;
    QColor base;                                     // other cells
    QColor text;
    static GridColours fromPalette(const QPalette& palette);
};

struct ColumnLook {
    Qt::Alignment align = Qt::AlignLeft;             // AlignLeft, AlignHCenter or AlignRight
    bool swatch = false;                             // a colour column: drawn as its colour
    bool readOnly = false;                           // takes no typing: no cell editor opens
};

// One cell to draw, in table numbering (row 0 = heading row).
struct CellToDraw {
    QString text;
    int col = 0;
    int row = 0;
    int fixedCols = 1;
    bool selected = false;                           // the current cell or inside the selection
    ColumnLook column;
};

// What a cell shows: its rectangle filled with fill, then text drawn with
// flags (Qt::AlignmentFlag | Qt::TextFlag) into the rectangle narrowed by
// 3 px on the left and right.
struct CellDraw {
    QString text;
    int flags = 0;
    QColor fill;
    QColor textColour;
};

// The tables' shared look: headings on button face, centred and word-wrapped
// from the top; the fixed column below them on button face, centred; the
// selected cell aqua with blue text; other cells one line, centred vertically
// and aligned by their column; a non-empty colour cell below the heading
// filled and written in its own colour. swatch reads a colour cell's text
// (colourFromCellText when empty).
CellDraw decideCellDraw(const CellToDraw& cell, const GridColours& colours, const SwatchColour& swatch = {});

QRect cellTextRect(const QRect& cell);
// The text as it fits a cell's text rectangle: one line wider than the room
// that is centred or right-aligned (numbers) is cut on the right with an
// ellipsis, so its leading digits always show; left-aligned and heading texts
// are shown as they are (clipped on the right).
QString fittedCellText(const CellDraw& draw, const QRect& cell, const QFontMetrics& metrics);
void paintCell(QPainter& painter, const QRect& cell, const CellDraw& draw);

} // namespace platform
