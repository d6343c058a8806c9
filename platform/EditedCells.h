#pragma once

#include <QObject>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class TextTable;

// The cells of a table typed in since its last fill, a bit per column (32 at
// most) by data row: what a table's store reads from text, what it may
// refuse, and what a refused value dropped gives back. It follows the table:
// a cell written with text other than its record's is edited; one back at its
// record's text (typed back, an edit given up, a refused value dropped) is
// clean again, so a row whose typing all went back is not written again; a
// row dragged elsewhere is read whole (its cells and those it passed now
// stand in other rows), and a fill or sort leaves nothing edited. The owner
// declares it after its table.
class EditedCells : public QObject {
public:
    explicit EditedCells(TextTable& table);

    bool empty() const { return m_rows.empty(); }
    // The columns of row edited (bit = column), 0 for none.
    std::uint32_t of(int row) const;
    // The rows with an edited cell and their columns, first row first.
    std::vector<std::pair<int, std::uint32_t>> rows() const;
    void mark(int row, std::uint32_t cols);
    // The cells are read no more (their record's values stand again).
    void clean(int row, std::uint32_t cols);
    void clear() { m_rows.clear(); }

private:
    std::unordered_map<int, std::uint32_t> m_rows;
};

} // namespace platform
