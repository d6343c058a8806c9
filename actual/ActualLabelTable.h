#pragma once

#include "platform/CellRefusal.h"
#include "platform/Changes.h"
#include "platform/TextTable.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace model {
class ProjectStore;
}

namespace actuals {

// The label settings of every actual record as the "Actuals Annotation
// Details" table shows them: "WBS", "Ref", "Description", "Show" (yes/no),
// "Alignment" (left/right), "Chainage offset", "Time offset"; no fixed
// column, row r = record r. The editable columns are kept per row here (the
// table shows them), so that "for all" changes rewrite one column of 200,000
// rows without a cell each.
class ActualLabelTable {
public:
    enum Col : int { WbsCol = 0, RefCol, DescriptionCol, ShowCol, AlignCol, ChgOffsetCol, TimeOffsetCol, ColCount };

    explicit ActualLabelTable(model::ProjectStore& store);
    ActualLabelTable(const ActualLabelTable&) = delete;
    ActualLabelTable& operator=(const ActualLabelTable&) = delete;

    platform::TextTable& table() { return m_table; }

    // One row per record (one empty row without records); unapplied edits go.
    void fill();
    int filledCount() const { return m_filledCount; }

    // The cell (col, row) became the selected one: "Show" and "Alignment" toggle.
    void selectCell(int col, int row);
    // The character a key enters in the column, or a null QChar to drop it.
    static QChar acceptKey(int col, QChar typed);

    void showAll(bool shown);
    void alignAll(bool right);
    // Every row's offset := text; an empty text sets nothing: each row shows
    // its record's offset again.
    void setAllChainageOffsets(const QString& text);
    void setAllTimeOffsets(const QString& text);
    // What the field setting the whole column shows: the text every filled
    // row's cell shows, empty where they differ or no row is filled.
    QString columnText(int col) const;

    // What an apply did: stored; or refused at a cell, nothing written and
    // nothing shown (the window tells it); or neither, the list having
    // changed shape since the fill (filled again, nothing written).
    struct Applied {
        bool stored = false;
        std::optional<platform::CellRefusal> refused;
        explicit operator bool() const { return stored; }
    };
    // Apply: every row checked first (the first bad cell is the refusal);
    // records 1..count written with the content; the layout takes the
    // content and the along-the-line choice.
    Applied apply(int content, bool alongLine);
    platform::Changes takeChanges();

    // The first cell apply would refuse, with its message; nothing is stored
    // or shown. None while the list has changed shape since the fill.
    std::optional<platform::CellRefusal> refusal() const;
    // The message of one offset cell's value that apply would refuse, empty
    // when it reads: the grid judges a cell as its typing ends.
    QString cellRefusal(int col, int row) const;
    // The refused value goes: every row whose offset of that column holds it
    // (one value typed for all lands in every row) takes its record's offset
    // again; the other typing stays.
    void dropRefused(const platform::CellRefusal& refused);

private:
    QString cellText(int row, int col) const;
    void rowEdited(int col, int row);
    void refillView();
    template <class Stored>
    void setAllOffsets(std::vector<QString>& offsets, const QString& text, Stored stored);

    model::ProjectStore& m_store;
    platform::TextTable m_table{ColCount};
    int m_filledCount = 0;
    std::vector<std::uint8_t> m_shown;
    std::vector<std::uint8_t> m_right;
    std::vector<QString> m_chgOffset;
    std::vector<QString> m_timeOffset;
    bool m_filling = false;
    platform::Changes m_changes;
};

} // namespace actuals
