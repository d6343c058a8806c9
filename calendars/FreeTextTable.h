#pragma once

#include "model/Annotations.h"
#include "platform/CellRefusal.h"
#include "platform/EditedCells.h"
#include "platform/TextTable.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace model {
class ProjectStore;
class RecomputedFields;
}

namespace calendars {

inline constexpr int FreeTextLength = static_cast<int>(sizeof(model::Annotate::Text)) - 1;
inline constexpr int FreeTextRowLimit = 1000;   // rows with the headings: at most 999 texts

// The free-text window's table: Ref, Text, Chainage, Date. The records change
// only when the table is stored, and then all at once.
class FreeTextTable {
public:
    enum Col { RefCol, TextCol, ChainageCol, DateCol, ColCount };

    struct StoreResult {
        bool stored = false;            // false: a cell did not convert, nothing changed
        std::optional<platform::CellRefusal> refused;   // that cell when not stored
        bool changed = false;           // the texts stored differ from the ones before
    };

    FreeTextTable();

    platform::TextTable& table() { return m_table; }
    const platform::TextTable& table() const { return m_table; }

    void FillGrid(const model::ProjectStore& store);
    // A row numbered with its row number; false at the row limit.
    bool AddRow();
    // Cells below r move up, numbering stays; a single row is emptied instead.
    // The one way a free text leaves the table.
    void DeleteRow(int r);
    // Rows whose text, chainage and date are all given become the free texts,
    // each numbered by its row and with the layout's free-text font; a free
    // text's row keeps its free text with its text emptied. Asks refusal()
    // first: a chainage or a date that does not read, or a free text's row
    // with its chainage or date emptied, stores nothing.
    StoreResult StoreGrid(model::ProjectStore& store);

    // The first cell StoreGrid would refuse, with its message; nothing is
    // stored or shown.
    std::optional<platform::CellRefusal> refusal() const;
    // The message of one cell's value that StoreGrid would refuse, empty
    // when it reads or is not given yet: the grid judges a cell as its
    // typing ends.
    QString cellRefusal(int col, int row) const;
    // The refused value goes: the cell shows the stored text's value again
    // (a row typed new is left without one, and so out of the store); the
    // other typing stays.
    void dropRefused(const platform::CellRefusal& refused);

private:
    // Whether row shows a free text (filled from it, not deleted since).
    bool holdsText(int row) const;
    // Whether the store makes a free text of row: a new row complete, or a
    // free text's row with its chainage and date.
    bool holdsRecord(int row) const;
    // The stored text a row was filled with, the text of its cell col.
    QString filledText(int row, int col) const;

    // The record a row was filled from, when its cell col was not typed in
    // since: that cell keeps the record's value (a chainage shown in 15
    // digits is not cut to them). Null for a cell to read.
    const model::Annotate* untypedRecord(int row, int col) const;

    platform::TextTable m_table{ColCount};
    platform::EditedCells m_edited{m_table};
    std::shared_ptr<const std::vector<model::Annotate>> m_texts;   // as filled
};

// What StoreGrid writes into every free text whatever its row holds: the
// layout's free-text font, the one font of every free text, and the anchor.
model::RecomputedFields sharedFreeTextFields();

// The free-text show flags: global in the layout and in the drawing copy the
// chart reads, local in the layout.
void setFreeTextGlobal(model::ProjectStore& store, bool shown);
void setFreeTextLocal(model::ProjectStore& store, bool shown);

} // namespace calendars
