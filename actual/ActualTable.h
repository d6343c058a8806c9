#pragma once

#include "platform/CellRefusal.h"
#include "platform/Changes.h"
#include "platform/EditedCells.h"
#include "platform/TextTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <cstdint>
#include <vector>

namespace model {
class ProjectStore;
struct actual;
struct ProjectHeader;
} // namespace model
namespace platform {
class MessageBoxes;
}

namespace actuals {

// Columns of the actual table (table numbering; 0 is the fixed "Ref" column).
enum Col : int {
    RefCol = 0, WbsCol, DateFromCol, DateToCol, ChgFromCol, ChgToCol, DescriptionCol, DurationCol,
    LengthCol, RateCol, KindCol, ChgFrom2Col, ChgTo2Col, Length2Col, Rate2Col, Code1Col, Code2Col,
    Code3Col, ColCount
};

// The item index of each filter combo: 0 "All …", k element or value k,
// -1 no selection. A WBS combo without a selection passes every record,
// the other four pass none, as the old editor did.
struct FilterChoice {
    int wbs = 0;
    int code1 = 0;
    int code2 = 0;
    int code3 = 0;
    int wbsCode = 0;
};

// Number patterns of the table, from the project's decimals.
struct NumberFormats {
    QString rate = QStringLiteral("0");
    QString duration = QStringLiteral("0");
    QString length = QStringLiteral("0.000");
    static NumberFormats of(const model::ProjectHeader& header);
};

// What the details pane shows for one record, every control as its text.
struct Details {
    bool empty = true;                 // no record: pane cleared, pickers on the start-up date
    QString ref, description;
    int wbsIndex = 0;                  // DriveBox item (element - 1)
    double dateFrom = 0.0, dateTo = 0.0;   // pickers: the last day of work
    QString chgFrom, chgTo, chgFrom2, chgTo2;
    int kind = 0;                      // LineBoxRadio item
    QString duration, length, rate, length2, rate2;
    std::array<int, 3> codes{};        // ActCode boxes' items
    // Summary page.
    QString startDate, endDate, localFrom, localTo, globalFrom, globalTo, sumLength, sumRate, sumDuration;
    QString localFrom2, localTo2, globalFrom2, globalTo2, sumLength2, sumRate2;
};

// The actual progress table without widgets: the grid's text over the
// project's actual records, filled through the filters and stored back with
// its checks, and the row, sort, clipboard and key commands. Positions are
// 1-based record numbers; rows are table rows (1 = first data row).
//
// A row whose cells nobody edited is stored from its record's values; only
// edited rows are read from text. A store checks every edited row before it
// writes any, so a bad cell leaves the project as it was.
class ActualTable {
public:
    ActualTable(model::ProjectStore& store, platform::MessageBoxes& messages);
    ActualTable(const ActualTable&) = delete;
    ActualTable& operator=(const ActualTable&) = delete;

    platform::TextTable& table() { return m_table; }
    const platform::TextTable& table() const { return m_table; }
    model::ProjectStore& store() { return m_store; }

    FilterChoice filters() const { return m_filters; }
    void setFilters(const FilterChoice& filters) { m_filters = filters; }
    const NumberFormats& formats() const { return m_formats; }
    void updateFormats();

    // What the commands changed since the last call, and then nothing.
    platform::Changes takeChanges();

    // ---- Table (fill, store, statistics) ----
    void FillGrid();
    // false when a cell was refused (message shown; nothing written, the table keeps its text).
    bool StoreGrid();
    // The first cell StoreGrid would refuse (by row), if any, then the first
    // date that does not read (a store keeps the record's own, a close asks);
    // nothing is stored or shown.
    std::optional<platform::CellRefusal> refusal() const;
    // The message of the typed cell (col, row) when StoreGrid would refuse
    // it (a date that does not read included); empty when it reads. What the
    // grid asks as the cell's typing ends.
    QString cellRefusal(int col, int row) const;
    // The refused value goes: the cell shows its record's value again and is
    // read no more; the other typing stays. When the refused cell was not
    // typed in (read because another was), the row's typing goes.
    void dropRefused(const platform::CellRefusal& refused);
    // Escape on a cell of a record's row: a value StoreGrid refuses gives way
    // to the record's (true). A value that reads stays as typed.
    bool restoreRefused(int row, int col);
    // Whether a store would read typing: a row typed in that it does not skip.
    bool typed() const;
    // Drops the table's rows (the project they came from is going away).
    void clearTable();
    // The four status panels, from the last fill.
    const QStringList& statistics() const { return m_statistics; }
    // The record a row shows, 0 for none (the empty row, or a row cut off).
    int recordOfRow(int row) const;
    // The "Ref" cell as a position 1..count, 0 when it names none.
    int refOfRow(int row) const;
    bool emptyTable() const;

    // ---- Rows ----
    enum class FirstBy { Click, Key, Add };
    void createFirstRecord(FirstBy by);
    // A first record only a key made goes when that key is given up
    // (Escape): while the records are still just it as it was made and
    // nothing is typed (true). Any other first record, and one kept
    // (forgetFirstByKey: the window closes or opens again), stays.
    bool giveUpFirstRecord();
    bool firstByKey() const { return !m_firstByKey.isEmpty(); }
    void forgetFirstByKey() { m_firstByKey.clear(); }
    void AddBtnClick();
    // Deletes the rows of the table's row range (the grid sets it).
    void DeleteBtnClick();
    void MoveRowUpBtnClick();
    void MoveRowDownBtnClick();
    // The user dragged row from onto row to.
    void AGridRowMoved(int from, int to);
    // The Down key on the last row; false when nothing was appended.
    bool appendRow();
    void RenumberTasks();

    // ---- Sorting ----
    void SortByColumn(int col);
    bool sortAscendingNext(int col) const { return m_sortAscending[static_cast<size_t>(col)] == 1; }
    void SortUpBtnClick();
    void SortDownBtnClick();

    // ---- Clipboard ----
    QString copyText() const;
    // false when the text was refused (nothing changed).
    bool paste(const QString& text);

    // ---- Keys and drawing ----
    // The character a typed key enters in the column, or a null QChar to drop it.
    static QChar acceptKey(int col, QChar typed);
    // Columns the store does not read: recomputed from the others, so they take no typing.
    static constexpr bool computedColumn(int col)
    {
        return col == DurationCol || col == LengthCol || col == RateCol || col == Length2Col || col == Rate2Col;
    }
    // Columns a Paste reads: all but the Ref (a row's place is its number)
    // and the computed ones.
    static constexpr bool pastedColumn(int col) { return col != RefCol && !computedColumn(col); }
    // The cells a record's durations, lengths and rates are computed from: its
    // dates, chainages and kind. A row typed in none of them (its
    // description, WBS, codes) keeps those numbers as its record holds them,
    // as an older file may.
    static constexpr bool numberSourceColumn(int col)
    {
        return col == DateFromCol || col == DateToCol || col == ChgFromCol || col == ChgToCol || col == KindCol
               || col == ChgFrom2Col || col == ChgTo2Col;
    }
    // The second chainages of a row that is no box: the store reads them
    // only for a box, so they take no typing there.
    bool holdsNothing(int col, int row) const;
    enum class Key { Up, Down, Enter, Other };
    // Before the grid handles the key (the current row is the table's).
    void keyDown(Key key);
    // Whether keyDown(key) would add a record (the first one, or the Down append).
    bool keyAddsRecord(Key key) const;
    // A click or a move of the current cell.
    void click();
    // The text a cell is drawn with (the cell keeps its own).
    QString drawText(int col, int row) const;
    static Qt::Alignment columnAlignment(int col);

    // ---- Details pane ----
    // The record the pane shows for the current row: its "Ref", else 1.
    int detailsPosition() const;
    Details details(int position) const;
    // LineBoxRadioClick: the kind picked (0 line, 1 box, 2 milestone), written into the current row.
    void setKindOfCurrentRow(int kind);
    // The pane's controls write into the current row.
    void setCurrentCell(int col, const QString& text);

    // ---- Label settings: the new-record rule, shared with the row commands ----
    static constexpr int MaxRows = 200000;

private:
    struct RowIssues {
        bool dateError = false;
        // The typed cells not taken (dates that do not read: the record keeps
        // its own): a row typed in nowhere else is not written again.
        std::uint32_t unread = 0;
        bool endBeforeStart = false;
        // The date cell typed that puts the end before the start, -1 when
        // none was typed: a store refuses it, as it refuses any other cell.
        int endCol = -1;
        QString why;   // a refused cell's own reason (a list's range), else empty
        // The typed cells that read as the record's values: no typing.
        std::uint32_t kept = 0;
    };
    // A cell a store refuses: a value that does not read, or a date typed
    // that puts the end before the start.
    struct Refused {
        int col = 0;
        bool endBeforeStart = false;
        QString why;
    };
    // Reads row cells into rec (which starts as the record's values);
    // a refused cell comes back.
    // Only the cells marked in edited (bit = column) are read from text; the
    // others keep the record's values.
    template <class CellText>
    std::optional<int> readRow(const CellText& cell, std::uint32_t edited, model::actual& rec,
                               RowIssues& issues) const;
    // The cells of `edited` that read as the values rec holds.
    template <class CellText>
    std::uint32_t readsAsRecord(const CellText& cell, std::uint32_t edited, const model::actual& rec) const;
    bool rowComplete(int row) const;
    bool canAppend() const;
    bool firstRecordByKey() const;
    void normalise(model::actual& rec) const;
    bool passes(const model::actual& rec) const;
    QString cellText(int position, int col) const;
    QString recordText(const model::actual& rec, int position, int col) const;
    void computeStatistics();
    void refuse(const QString& ref, int col, bool endBeforeStart = false, const QString& why = {});
    static QString refusalText(const QString& ref, int col, bool endBeforeStart = false, const QString& why = {});
    // The cell a store refuses in row, reading the cells in edited.
    std::optional<Refused> refusedCol(int row, std::uint32_t edited) const;
    void restoreCellOf(int row, int col);
    void afterStore(bool changed);
    void rollUp();
    void swapRecords(int a, int b);
    model::actual newRecord(bool labels);

    model::ProjectStore& m_store;
    platform::MessageBoxes& m_messages;
    platform::TextTable m_table{ColCount};
    platform::EditedCells m_edited{m_table};   // what a store reads from text
    FilterChoice m_filters;
    NumberFormats m_formats;
    std::vector<int> m_rows;              // row r shows position m_rows[r - 1]
    int m_filledCount = -1;               // records when filled; -1 nothing filled
    QByteArray m_firstByKey;              // the first record a key made, as made (its image)
    std::int32_t m_seqBeforeFirst = 0;    // and the sequence counter before it,
    std::vector<std::array<double, 8>> m_summariesBeforeFirst;   // and the elements' actual summaries
    QStringList m_statistics;
    std::array<std::uint8_t, ColCount> m_sortAscending;
    platform::Changes m_changes;
};

// A typed date, or a whole day number (model::readDate).
std::optional<double> readDate(const QString& text);

} // namespace actuals
