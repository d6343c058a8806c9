#pragma once

#include <QObject>

#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

namespace platform {

class StringGrid;

// The fields of a detail panel that show a grid's cells: a row's details
// show the current row's cell of their column, a field that sets a whole
// column shows every cell of it. What is typed in such a field is copied to
// the cell and judged there; declared once beside the grid, the refused value
// is gone back to in the field it was typed in (goBackTo), so the correction
// typed at once is the one judged next.
class PanelFields : public QObject {
    Q_OBJECT
public:
    // Column -> the field that shows it. Declared again, the grid keeps the last.
    static void declare(StringGrid& grid, std::initializer_list<std::pair<int, QWidget*>> fields);

    // The fields declared for the grid, by column.
    static std::vector<std::pair<int, QWidget*>> declared(const StringGrid& grid);

    // The field where the value in cell (col, row) was typed: declared for
    // col, and it has its window's keyboard or was typed in since it was last
    // filled, and it shows what the cell holds. Null when the value came
    // from elsewhere (the cell itself, a paste into the table).
    static QWidget* typedIn(const StringGrid& grid, int col, int row);

private:
    // Made by declare() only, as the grid's declaration (Declarations.h).
    explicit PanelFields(QObject* grid);
    template <class T, class... Args>
    friend T& attach(QObject& object, Args&&... args);

    std::vector<std::pair<int, QWidget*>> m_fields;
};

} // namespace platform
