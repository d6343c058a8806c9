#pragma once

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

    struct Failure {
        int row = 0;
        int col = 0;
        QString message;                 // the conversion error
    };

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
    std::optional<Failure> DeleteMilestone(int r);
    // Converts every row first: a bad number or colour stores nothing. A date
    // that does not convert becomes the start-up date (datesFailed is set)
    // and the table is refilled so that it shows it.
    std::optional<Failure> StoreGrid(bool* datesFailed = nullptr);
    // A key release in row: its cells from fromCol to the last go into that
    // milestone in column order, up to the first that does not convert.
    // Nothing happens for a row without a milestone.
    std::optional<Failure> applyRow(int row, int fromCol);

    QString cellText(int record, int col) const;
    // "y", "ye" and "yes" tick the show box while typing; only "yes" stores shown.
    static bool showsTicked(const QString& text);

private:
    std::optional<Failure> convertCell(int row, int col, model::MilestoneFields& into, bool* dateFailed) const;

    model::ProjectStore& m_store;
    MilestoneKind m_kind;
    platform::TextTable m_table{ColCount};
};

} // namespace calendars
