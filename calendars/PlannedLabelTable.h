#pragma once

#include "platform/CellRefusal.h"
#include "platform/TextTable.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace model {
class ProjectStore;
}

namespace calendars {

// The planned-label window's table: one row per planned task, remembered by
// the task's UniqueId so that sorting the planned list while the window is
// open never moves a label to another task. Rows format on demand.
class PlannedLabelTable {
public:
    enum Col { RefCol, WbsCol, DescriptionCol, StartShowCol, StartAlignCol, StartChgCol, StartTimeCol,
               EndShowCol, EndAlignCol, EndChgCol, EndTimeCol, ColCount };

    PlannedLabelTable();

    platform::TextTable& table() { return m_table; }
    const platform::TextTable& table() const { return m_table; }

    void FillGrid(const model::ProjectStore& store);
    QString cellText(int record, int col) const;
    // Moving onto a show cell flips yes/no, onto an alignment cell left/right.
    void toggleCell(int col, int row);
    // Every row's cell of col := text (the bulk buttons and offset edits).
    void setColumn(int col, const QString& text);
    // Every row's cell of col shows its task's stored value again (an offset
    // edit emptied: it sets nothing).
    void restoreColumn(int col);
    // Asks refusal() of the project given first: a bad cell stores nothing. Rows whose task
    // is gone are skipped. `changed`, when given, tells whether a task's
    // labels now differ.
    std::optional<platform::CellRefusal> StoreGrid(model::ProjectStore& store, bool* changed = nullptr) const;

    // The first cell StoreGrid would refuse in the project filled from, with
    // its message; nothing is stored or shown.
    std::optional<platform::CellRefusal> refusal() const;
    // The message of one cell's value that StoreGrid would refuse, empty
    // when it reads: the grid judges a cell as its typing ends.
    QString cellRefusal(int col, int row) const;
    // The refused value goes: every cell of its column that holds it (one
    // value typed into the "for all" offset lands in every row) shows its
    // task's stored offset again; the other typing stays.
    void dropRefused(const platform::CellRefusal& refused);

private:
    // The first offset of a row whose task is in `store` that does not read.
    std::optional<platform::CellRefusal> refusalIn(const model::ProjectStore& store) const;

    const model::ProjectStore* m_store = nullptr;
    std::vector<std::int32_t> m_ids;          // row r's task: m_ids[r - 1]
    platform::TextTable m_table{ColCount};
};

} // namespace calendars
