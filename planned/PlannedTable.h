#pragma once

#include "platform/CellRefusal.h"
#include "platform/Changes.h"
#include "platform/EditedCells.h"
#include "platform/TextTable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace model {
class ProjectStore;
struct ScheduleResult;
struct planned;
} // namespace model

namespace platform {
class MessageBoxes;
}

namespace plannedit {

// Columns of the planned table (PGrid).
enum Column : int {
    RefCol = 0, WbsCol, DescriptionCol, ChainageFromCol, ChainageToCol, RateCol, TraCol, PointDurationCol,
    PredecessorCol, RelationCol, LagCol, ConstraintCol, TypeCol, CalendarCol, LengthCol, ChainageDurationCol,
    OverallDurationCol, AverageRateCol, StartCol, FinishCol, Code1Col, Code2Col, Code3Col, FreeFloatCol,
    TotalFloatCol, User1Col, User2Col,
};
inline constexpr int kColumnCount = 27;

// Columns the store never reads: they show what the schedule and the other
// cells give, so the grid takes no typing there. "Chainage duration" is not
// one: typing it sets the production rate.
constexpr bool computedColumn(int col)
{
    return col == LengthCol || col == OverallDurationCol || col == AverageRateCol || col == StartCol
           || col == FinishCol || col == FreeFloatCol || col == TotalFloatCol;
}
// Columns a Paste reads: all but the Ref (a row's place is its number) and
// those the store never reads, and the chainage duration, which the pasted
// rate gives.
constexpr bool pastedColumn(int col)
{
    return col != RefCol && !computedColumn(col) && col != ChainageDurationCol;
}
// The cells a task's length, durations and rates are computed from. A row
// typed in none of them (its texts, codes, links, constraint, calendar)
// keeps those numbers as its record holds them, as an older file may.
constexpr bool numberSourceColumn(int col)
{
    return col == ChainageFromCol || col == ChainageToCol || col == RateCol || col == TraCol
           || col == PointDurationCol || col == ChainageDurationCol;
}
inline constexpr const char* kTitle = "Planned activities";
inline constexpr double kFinishEpsilon = 0.00001;   // day taken off a finish before it is shown

// The editor's five filters: the value chosen in each box, 0 for all values.
struct PlannedFilters {
    int element = 0;
    int code1 = 0;
    int code2 = 0;
    int code3 = 0;
    int wbsCode = 0;
    friend bool operator==(const PlannedFilters&, const PlannedFilters&) = default;
};

// The planned editor without its widgets: the table of the tasks that pass the
// filters (row r shows the task of record index r - 1), its checked store, the
// commit and schedule, the row commands, the sorts and the clipboard table.
// Every command that changes records begins with a store; a store that finds
// a bad cell writes nothing, hands the refusal once to the window that tells
// it, and the command stops (false).
// Numbers are read and written with '.', dates with four-digit years.
class PlannedTable {
public:
    // The window's telling of a store's refused cell: its message, at that cell.
    using RefusalTeller = std::function<void(const platform::CellRefusal&)>;

    PlannedTable(model::ProjectStore& store, platform::MessageBoxes& messages, RefusalTeller tellRefusal);
    ~PlannedTable();

    platform::TextTable& table() { return m_table; }
    platform::MessageBoxes& messages() { return m_messages; }
    const platform::TextTable& table() const { return m_table; }

    // Headings (the user-field kinds of the project) and the table under the filters.
    void fill();
    const PlannedFilters& filters() const { return m_filters; }
    // A filter change stores the rows shown first; false (filters unchanged) when that store failed.
    bool setFilters(const PlannedFilters& filters);

    int dataRows() const { return static_cast<int>(m_rows.size()); }   // task rows shown
    int refOfRow(int row) const;                                       // 0: no task row
    QString cellText(int record, int col) const;

    // Writes every row with an edited cell into its task (a row untouched since
    // the fill keeps its record). All rows are checked first.
    bool store();

    // The first cell a store would refuse (by row), if any; nothing is stored or shown.
    std::optional<platform::CellRefusal> refusal() const;
    // The message of the typed cell (col, row) when a store would refuse it
    // there; empty when it reads. What the grid asks as the cell's typing ends.
    QString cellRefusal(int col, int row) const;
    // The refused value goes: its cell shows the task's stored value again and
    // is read no more; the other typing stays. A refusal of the row as a whole
    // may name a cell nobody typed in: then the typed cells read with it go.
    void dropRefused(const platform::CellRefusal& refused);
    // Escape on a cell: one that holds a value the store refuses shows the
    // stored value again (true). A value that reads stays as typed.
    bool restoreRefused(int row, int col);
    // Store, schedule when pending, roll up, refill.
    bool commit();
    // The same as the window closes: the schedule runs when a task changed
    // since it last ran (a store, a row command, a paste, a link page's
    // change), however the command came (a key, a button). A key that typed
    // nothing, a task shown, a typing given up change no task: a window left
    // so keeps the dates the project holds (another program's schedule, or
    // one from before a calendar changed).
    bool commitAsClosing();
    // The Schedule button and F9.
    bool schedule();
    bool schedulePending() const { return m_schedulePending; }
    void setSchedulePending(bool pending) { m_schedulePending = pending; }
    // A typed change of row's WBS cell: the next store re-orients its labels.
    void markWbsEdit(int row);
    // Writes cell col of row as the table fills it in for what the planner
    // typed in another cell of the row, `lead`: a constraint's type for its
    // date and its date for its type, a link's relation and lag for its
    // predecessors, the rate a chainage duration gives, an element's
    // calendar. Only while the lead holds a value other than its task's; the
    // cell goes back with the lead (typed back, given up, dropped) unless the
    // planner typed in it since, so a typing that went leaves nothing behind.
    void fillFor(int row, int lead, int col, const QString& text);

    // The six status-bar texts for the rows shown.
    QStringList statistics() const;

    // Row commands. Each returns the row to make current, or 0 when it did
    // nothing (nothing applies, the store failed, the project is full).
    int addRow(int currentRow);   // the new task's row
    int deleteRows(int firstRow, int lastRow, int currentRow);
    int moveRowUp(int currentRow);
    int moveRowDown(int currentRow);

    // Heading click on column 1..26: sorts every task of the project, ascending
    // first, then alternately. false when nothing was done.
    bool sortByColumn(int col);
    bool saveSequence();
    bool sortBySavedSequence();
    bool nextSortAscending(int col) const { return m_sortUpNext[static_cast<std::size_t>(col)] != 0; }
    // The direction of each column's next sort (1 ascending), which lasts the
    // whole run: the main window keeps it between openings of the editor.
    using SortDirections = std::array<std::uint8_t, kColumnCount>;
    const SortDirections& sortDirections() const { return m_sortUpNext; }
    void setSortDirections(const SortDirections& directions) { m_sortUpNext = directions; }

    QString copyText() const;
    // Replaces every task of the project by the pasted rows (its own Copy or a
    // spreadsheet's rows), the WBS filter back to all values; row r becomes
    // task r. A task's own row is read as typing reads it: a cell that reads
    // as the task's value keeps it, and an emptied number or choice is
    // refused; only a row beyond the tasks takes a new task's values in its
    // empty cells. One cell that does not read refuses the whole paste with
    // one message naming its line and column: nothing changes, 0 is returned.
    // A WBS, calendar or code number outside its list is put back to the
    // first item and reported. Returns the number of rows pasted.
    int paste(const QString& text);

    // What the commands did since the last take; the pages below the table
    // note theirs here, so the form reports one set.
    platform::Changes takeChanges();
    void noteChanges(const platform::Changes& changes)
    {
        m_changes |= changes;
        m_tasksChanged = m_tasksChanged || changes.modified;
    }
    // The schedule runs' results, for the form to show the loop warning; by
    // default warnings and errors go to the message boxes and a loop is listed in one.
    std::function<void(const model::ScheduleResult&)> onScheduled;

private:
    struct RowTask {
        int ref = 0;
        int uniqueId = 0;
    };
    // One checked row of a store: read row's cells (parse, check links,
    // convert the constraint), then, once every row passed, apply it.
    struct RowEdit;
    using CellTexts = std::array<QString, kColumnCount>;
    std::vector<std::pair<int, std::uint32_t>> editedRows() const;   // sorted by row
    // A row of a Paste: its cells are given, and its links name the pasted rows.
    struct PastedRow {
        int taskCount = 0;
    };
    // A checked row: the cells of `edited` read against task. A cell that
    // reads as the task's value is no typing (left out of the edit's bits).
    RowEdit readRow(int row, std::uint32_t edited, int ref, const model::planned& task, CellTexts& cells,
                    const PastedRow* pasted = nullptr) const;
    // The cells of `edited` that read as the values task holds.
    std::uint32_t readsAsTask(const CellTexts& cells, std::uint32_t edited, const model::planned& task) const;
    QString taskCellText(const model::planned& task, int col) const;
    // The task row r was filled with, if it is still there.
    const model::planned* taskOfRow(int r) const;
    QString refusalText(const RowEdit& edit) const;
    void restoreCells(int row, std::uint32_t cols);
    // A cell written or put back: what the table filled for it goes when it holds its task's text again.
    void followCell(int col, int row);
    // The record a checked row makes of `base`: texts nobody typed keep
    // their bytes, and numbers no typed number feeds keep theirs.
    model::planned writtenTask(const model::planned& base, const RowEdit& edit) const;
    void applyRow(const RowEdit& edit);
    bool passes(const model::planned& task) const;
    bool runSchedule();
    bool commitRows(bool onlyChangedTasks);
    // A command changed the tasks: the project is modified, and the schedule
    // has an input it did not see.
    void changedTasks()
    {
        m_changes.modified = true;
        m_tasksChanged = true;
    }
    void reportSchedule(const model::ScheduleResult& result);
    void reorderBy(const std::vector<int>& order);
    QString headingOf(int col) const;

    model::ProjectStore& m_store;
    platform::MessageBoxes& m_messages;
    RefusalTeller m_tellRefusal;
    platform::TextTable m_table;
    platform::EditedCells m_edited{m_table};           // what a store reads from text
    PlannedFilters m_filters;
    std::vector<RowTask> m_rows;                       // record index -> task
    SortDirections m_sortUpNext;
    bool m_schedulePending = false;
    bool m_tasksChanged = false;                       // since the schedule last ran
    std::map<std::pair<int, int>, int> m_fills;        // (row, col) filled -> its lead column
    bool m_filling = false;
    bool m_wbsEditDone = true;
    int m_wbsEditRow = 0;
    platform::Changes m_changes;
};

// Number formats of the status bar from the project's decimals.
QString durationPattern(int decimals);
QString ratePattern(int decimals);
QString lengthPattern(int decimals);

} // namespace plannedit
