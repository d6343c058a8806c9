#pragma once

#include "model/Annotations.h"
#include "platform/CellRefusal.h"
#include "platform/EditedCells.h"
#include "platform/TextTable.h"

#include <QString>

#include <optional>

namespace model {
class ProjectStore;
struct MilestoneFields;
}

namespace calendars {

enum class MilestoneKind { Chainage, Date };

inline constexpr int MilestoneTextLength = 39;

// The milestone editors' table and its stores, for either list. Row n of the
// table shows milestone n; with none, one empty row. Cells are text: the
// records take them at a key release (one row) or a store (every row).
class MilestoneTable {
public:
    enum Col { RefCol, DescriptionCol, PositionCol, ShowCol, LabelCol, ColourCol, WidthCol, ColCount };

    MilestoneTable(model::ProjectStore& store, MilestoneKind kind);

    platform::TextTable& table() { return m_table; }
    const platform::TextTable& table() const { return m_table; }
    MilestoneKind kind() const { return m_kind; }
    int count() const;
    // Milestone n (1..count), nullptr otherwise.
    model::MilestoneFields* record(int n);

    void FillGrid();
    // A new milestone with its defaults at row a (1..count+1): the records
    // and the rows from a on move down one place, fonts with their
    // milestones. false (nothing changed) when the list is full or a is out of range.
    bool InsertRow(int a);
    // Stores the table, then removes milestone r and refills. A failed store
    // removes nothing.
    std::optional<platform::CellRefusal> DeleteMilestone(int r);
    // Converts every row first: a cell that does not convert stores nothing
    // and keeps its text for correction.
    std::optional<platform::CellRefusal> StoreGrid();
    // The first cell StoreGrid would refuse, read as it reads them; nothing is stored.
    std::optional<platform::CellRefusal> refusal() const;
    // The cell shows its milestone's value again: a cell that does not
    // convert gives its milestone back as it was before its typing began.
    void dropRefused(const platform::CellRefusal& refused);
    // A key release in row: its cells from fromCol to the last go into that
    // milestone in column order, up to the first that does not convert.
    // The chainage or date is left out: half typed, it is no value yet.
    // A text on its way that reads (1000 on the way to 10001) goes in as it
    // is typed; one that does not gives the milestone back as it was when
    // the typing in that cell began. Nothing happens for a row without a
    // milestone.
    std::optional<platform::CellRefusal> applyRow(int row, int fromCol);
    // The keyboard left the cell: the next key release begins a new typing.
    void typingEnds() { m_typing.reset(); }
    // The chainage or date cell of row into its milestone, when the cell is
    // left, on Enter; nothing for a row without a milestone.
    std::optional<platform::CellRefusal> applyPosition(int row);

    // How a store would refuse one cell's value, empty when it reads: the
    // grid judges a cell as its typing ends, the chainage or date too.
    QString cellRefusal(int col, int row) const;
    // A date that does not convert is told in the dates' own box.
    bool isDateCell(int col) const { return m_kind == MilestoneKind::Date && col == PositionCol; }

    QString cellText(int record, int col) const;
    // "y", "ye" and "yes" tick the show box while typing; only "yes" stores shown.
    static bool showsTicked(const QString& text);

private:
    // The cell's text into its field; the message when it does not convert.
    QString convertCell(int row, int col, model::MilestoneFields& into) const;
    // convertCell for a cell typed in since the fill; nothing for another.
    QString typedCell(int row, int col, model::MilestoneFields& into) const;

    model::ProjectStore& m_store;
    MilestoneKind m_kind;
    platform::TextTable m_table{ColCount};
    platform::EditedCells m_edited{m_table};   // the cells a store reads
    // The cell being typed in and its milestone before the first key.
    struct Typing {
        int row = 0;
        int col = 0;
        model::MilestoneFields before{};
    };
    std::optional<Typing> m_typing;
};

} // namespace calendars
