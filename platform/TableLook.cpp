/*
 * Swaps a table view's header and item delegate for ones that draw every heading and cell through
 * decideCellDraw and paintCell, so the view shows the shared table look rather than the style's.
 * The header paints each section from its heading text and column alone, then draws grid lines on
 * its right and bottom edges. The delegate adds the row, the fixed column count, whether the cell
 * is current and the model's horizontal alignment.
 */
#include "platform/TableLook.h"

#include "platform/CellDraw.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace platform {

namespace {

class LookHeader : public QHeaderView {
public:
    explicit LookHeader(QTableView& view) : QHeaderView(Qt::Horizontal, &view) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        CellToDraw cell;
        cell.text = model() ? model()->headerData(logical, Qt::Horizontal).toString() : QString();
        cell.col = logical;
        // Saved and restored so the grid pen set below does not carry over to the next section's
        // painting.
        painter->save();
        paintCell(*painter, rect, decideCellDraw(cell, GridColours::fromPalette(palette())));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }
};

class LookDelegate : public QStyledItemDelegate {
public:
    LookDelegate(QTableView& view, int fixedCols) : QStyledItemDelegate(&view), m_view(view), m_fixedCols(fixedCols) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CellToDraw cell;
        cell.text = index.data(Qt::DisplayRole).toString();
        cell.col = index.column();
        cell.row = index.row() + 1;
        cell.fixedCols = m_fixedCols;
        // Only the current index counts as selected; other cells in a multi-cell selection draw as
        // plain cells.
        cell.selected = index == m_view.currentIndex();
        const QVariant align = index.data(Qt::TextAlignmentRole);
        // Vertical alignment bits from the model are dropped, and a cell with no alignment role
        // falls back to left.
        cell.column.align = align.isValid() ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask
                                            : Qt::Alignment(Qt::AlignLeft);
        painter->save();
        painter->setFont(option.font);
        paintCell(*painter, option.rect, decideCellDraw(cell, GridColours::fromPalette(option.palette)));
        painter->restore();
    }

private:
    QTableView& m_view;
    int m_fixedCols;
};

} // namespace

void useTableLook(QTableView& view, int fixedCols)
{
    // A fresh header starts with Qt's defaults, so the old header's move, click and height
    // settings are copied across before it is replaced.
    const QHeaderView* old = view.horizontalHeader();
    auto* header = new LookHeader(view);
    header->setSectionsMovable(old->sectionsMovable());
    header->setSectionsClickable(old->sectionsClickable());
    header->setMinimumHeight(old->minimumHeight());
    header->setMaximumHeight(old->maximumHeight());
    view.setHorizontalHeader(header);
    view.setItemDelegate(new LookDelegate(view, fixedCols));
    // The current cell is drawn by the delegate, not by the style's selection.
    view.setStyleSheet(QString());
}

} // namespace platform
