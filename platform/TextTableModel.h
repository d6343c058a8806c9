#pragma once

#include <QAbstractTableModel>

namespace platform {

class TextTable;

// The table's non-fixed cells as a Qt model: model row = table row - 1,
// model column = table column - fixedCols(). The heading row is the
// horizontal header, the fixed column the vertical one (both 0-based sections
// in model numbering). Every change of the table reaches the views through it.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextTableModel(TextTable& table, QObject* parent = nullptr);

    TextTable& table() const { return m_table; }
    int tableCol(int modelCol) const;
    int modelCol(int tableCol) const;
    static int tableRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int tableRow) { return tableRow - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void onCellChanged(int col, int row);
    void onRowsChanged(int firstRow, int lastRow);
    void onRowCountAboutToChange(int oldCount, int newCount);
    void onRowCountChanged(int oldCount, int newCount);
    void onColCountAboutToChange(int oldCount, int newCount);
    void onColCountChanged(int oldCount, int newCount);

    TextTable& m_table;
};

} // namespace platform
