/*
 * Binds a two-column text table to the project's list of WBS code values. Row r shows value r:
 * column 0 holds its number and column 1 its description. FillGrid copies the values into the
 * table. StoreGrid copies the descriptions back and sets each Ref from its row, but stores nothing
 * if any typed description is refused as blank. The row commands store the table before they
 * change the list and refill it after a change, so typing carries over and the table matches the
 * store. An empty list shows one placeholder row, which click, the Down key or storeTyping turn
 * into value 1 once a description is typed.
 */
#include "structure/WBSCodeTable.h"

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "platform/Clipboard.h"
#include "platform/HeldText.h"
#include "platform/TextTable.h"
#include "platform/TableClipboard.h"

#include <algorithm>

namespace structure {

namespace {

// Add and DownKeyOnLastRow both return this message when the list has no room.
QString valuesFull()
{
    return QStringLiteral("No more WBS code values can be added: the list is full");
}

} // namespace

// Only references are held, so the project and the table must outlive this object.
WBSCodeTable::WBSCodeTable(model::ProjectStore& project, platform::TextTable& table)
    : m_project(project)
    , m_table(table)
{
}

void WBSCodeTable::setUp()
{
    m_table.setColCount(2);
    m_table.setHeading(0, QStringLiteral("Ref"));
    m_table.setHeading(1, QStringLiteral("Description"));
    m_table.setColWidth(0, 64);
    m_table.setColWidth(1, 429);
    // The description is what names the value in the WBS table's code box,
    // the filters and the reports.
    m_table.setHeldText(1, {sizeof(model::WBSCodeValue::Description), platform::TextRole::Name});
    // Row 0 is the heading row: isLastRow and paste count data rows from 1, so it is sized apart
    // from the rest.
    m_table.setRowHeight(0, 35);
    m_table.setDefaultRowHeight(20);
    // A new table starts with the placeholder row.
    ClearGrid();
}

void WBSCodeTable::ClearGrid()
{
    m_table.clear();
    // The placeholder shows "1", the number the first value will take.
    m_table.setCell(0, 1, QStringLiteral("1"));
}

void WBSCodeTable::FillGrid()
{
    // Filling with zero records would leave no data row, so the placeholder is put back instead.
    if (m_project.WBSCodeValueCount() == 0) {
        ClearGrid();
        return;
    }
    const model::ProjectStore& project = m_project;
    // fill counts records from 0 while values count from 1. With three values, records 0..2 show
    // values 1..3 and the numbers "1".."3".
    m_table.fill(project.WBSCodeValueCount(), [&project](int record, int col) {
        if (col == 0)
            return QString::number(record + 1);
        return model::readField(project.WBSCodeValues[record + 1].Description);
    });
}

std::optional<platform::CellRefusal> WBSCodeTable::StoreGrid()
{
    // Everything is checked before anything is written, so a refusal leaves the store as it was.
    if (std::optional<platform::CellRefusal> refused = refusal())
        return refused;
    for (int r = 1; r <= m_project.WBSCodeValueCount(); ++r) {
        model::WBSCodeValue& value = m_project.WBSCodeValues[r];
        // The number follows the row, so after a move or a delete the numbers run 1..count again.
        value.Ref = r;
        model::writeField(value.Description, m_table.cell(1, r));
    }
    return std::nullopt;
}

RowOutcome WBSCodeTable::storeTyping()
{
    // StoreGrid walks rows 1..count, which is none on an empty list, so text typed on the
    // placeholder would be lost without this branch.
    if (m_project.WBSCodeValueCount() == 0 && !m_table.cell(1, 1).isEmpty()) {
        // A value is made with its name or not at all.
        RowOutcome out;
        // The refusal is returned at column 1, row 1, so the caller can point at the placeholder
        // cell.
        if (const QString why = platform::blankRefusal(m_table.cell(1, 1), m_table.heldText(1).role); !why.isEmpty()) {
            out.badCell = platform::CellRefusal{1, 1, why};
            return out;
        }
        // click makes the same blank check again, finds the text good, and inserts value 1 with
        // it.
        return click(1);
    }
    RowOutcome out;
    out.badCell = StoreGrid();
    return out;
}

QString WBSCodeTable::cellRefusal(int col, int row) const
{
    // A name is judged where it was typed: one a file held blank stays.
    const platform::HeldText held = m_table.heldText(col);
    // The placeholder row of an empty list lies outside 1..count and is never judged here; click
    // makes its own check.
    if (!held.holdsText() || row < 1 || row > m_project.WBSCodeValueCount() || !m_table.cellWritten(col, row))
        return {};
    return platform::blankRefusal(m_table.cell(col, row), held.role);
}

std::optional<platform::CellRefusal> WBSCodeTable::refusal() const
{
    // Only column 1 is judged, over rows 1 to the value count.
    return platform::firstRefusal(1, m_project.WBSCodeValueCount(), {1},
                                  [this](int col, int row) { return cellRefusal(col, row); });
}

void WBSCodeTable::dropRefused(const platform::CellRefusal& refused)
{
    // A refusal on a row with no value, such as the placeholder, has no stored description to put
    // back.
    if (m_project.WBSCodeValues.contains(refused.row))
        m_table.restoreCell(refused.col, refused.row,
                            model::readField(m_project.WBSCodeValues[refused.row].Description), false);
}

RowOutcome WBSCodeTable::click(int row)
{
    RowOutcome out;
    // Every other row, and any row once values exist, gives an empty outcome.
    if (row == 1 && m_project.WBSCodeValueCount() == 0) {
        // The placeholder's typed description becomes the new value's. A
        // code value is not made without its name: a click or Down on the
        // placeholder with none typed makes nothing.
        const QString description = m_table.cell(1, 1);
        if (!platform::blankRefusal(description, m_table.heldText(1).role).isEmpty())
            return out;
        // changed reports whether the insert took.
        const model::InsertResult inserted = m_project.InsertWBSCode(1);
        out.changed = static_cast<bool>(inserted);
        out.filterMismatches = inserted.filterMismatches;
        model::writeField(m_project.WBSCodeValues[1].Description, description);
        // The refill replaces the placeholder with the real row 1.
        FillGrid();
    }
    return out;
}

bool WBSCodeTable::isLastRow(int row) const
{
    // rowCount includes heading row 0. With a heading and three data rows, rowCount is 4 and row 3
    // is the last.
    return row >= 1 && row == m_table.rowCount() - 1;
}

RowOutcome WBSCodeTable::DownKeyOnLastRow(int row)
{
    RowOutcome out;
    if (!isLastRow(row))
        return out;
    // The list is checked before storing, so a full list refuses without writing anything.
    if (m_project.WBSCodeValues.full()) {
        out.refusal = valuesFull();
        return out;
    }
    if (m_project.WBSCodeValueCount() == 0)
        return click(1);       // the placeholder row becomes value 1
    if ((out.badCell = StoreGrid()))
        return out;
    // The new value goes after the last one and becomes the table's new last row.
    const model::InsertResult inserted = m_project.InsertWBSCode(m_project.WBSCodeValueCount() + 1);
    out.changed = static_cast<bool>(inserted);
    out.filterMismatches = inserted.filterMismatches;
    FillGrid();
    return out;
}

RowOutcome WBSCodeTable::Add(int row)
{
    RowOutcome out;
    if (m_project.WBSCodeValues.full()) {
        out.refusal = valuesFull();
        return out;
    }
    if ((out.badCell = StoreGrid()))
        return out;
    // The insertion point is kept within 1..count+1. With three values, row 7 gives p = 4, an
    // append, and row 0 gives p = 1.
    const int p = std::clamp(row, 1, m_project.WBSCodeValueCount() + 1);
    const model::InsertResult inserted = m_project.InsertWBSCode(p);
    if (!inserted)
        return out;
    out.changed = true;
    out.filterMismatches = inserted.filterMismatches;
    // The new value starts with an empty description.
    model::writeField(m_project.WBSCodeValues[p].Description, QString());
    FillGrid();
    // out.row names the new row for the caller to select.
    out.row = p;
    return out;
}

RowOutcome WBSCodeTable::Delete(int n)
{
    RowOutcome out;
    // With one value or none, nothing is stored or deleted, so Delete never empties the list.
    if (m_project.WBSCodeValueCount() > 1) {
        if ((out.badCell = StoreGrid()))
            return out;
        // Every element is scanned for a reference to value n.
        const bool used = std::any_of(m_project.Elements.begin(), m_project.Elements.end(),
                                      [n](const model::element& e) { return e.WBSCodeValue == n; });
        if (used)
            out.refusal = QStringLiteral("Code in use - cannot delete");
        else if (m_project.DeleteWBSCode(n)) {
            out.changed = true;
            // The selection stays on n, or moves to the new last row when the last was deleted:
            // deleting 5 of 5 leaves row 4.
            out.row = std::min(n, m_project.WBSCodeValueCount());
        }
    }
    // Every path that reaches this line refills the table, whether the delete was refused or the
    // list was too short.
    FillGrid();
    return out;
}

RowOutcome WBSCodeTable::MoveUp(int row)
{
    RowOutcome out;
    // What is typed moves with its value: stored first, as every row command does.
    if (row < 2 || row > m_project.WBSCodeValueCount() || (out.badCell = StoreGrid()))
        return out;
    // out.row follows the moved value, so the selection stays on it.
    if (m_project.SwapWBSCodes(row - 1, row)) {
        out.changed = true;
        out.row = row - 1;
        FillGrid();
    }
    return out;
}

RowOutcome WBSCodeTable::MoveDown(int row)
{
    RowOutcome out;
    // The last value has nothing below it, and the placeholder row never moves.
    if (row < 1 || row >= m_project.WBSCodeValueCount() || (out.badCell = StoreGrid()))
        return out;
    if (m_project.SwapWBSCodes(row, row + 1)) {
        out.changed = true;
        out.row = row + 1;
        FillGrid();
    }
    return out;
}

QString WBSCodeTable::clipboardText(const QString& title) const
{
    // An empty list's placeholder row is no value: pasted back it would make one.
    return platform::formatClipboardTable({title},
                                          platform::tableRows(m_table, 0, m_project.WBSCodeValueCount(), 0, 1));
}

RowOutcome WBSCodeTable::paste(const QString& text, const QString& title)
{
    RowOutcome out;
    const QStringList headings{m_table.heading(0), m_table.heading(1)};
    // The list's capacity is passed as the limit for the pasted rows.
    const platform::ClipboardTable pasted = platform::readPastedRows(text, m_table, {title}, headings, model::CodeValueCapacity);
    out.refusal = pasted.refusal;
    if (out.refusal.isEmpty())
        out.refusal = platform::firstRefusedCell(pasted, headings, [this](int col, const QString& cell) {
            const platform::HeldText held = m_table.heldText(col);
            if (!held.holdsText())
                return QString();
            // A held-text cell is first judged for blank, then for whether the field's width can
            // hold it.
            const QString blank = platform::blankRefusal(cell, held.role);
            return blank.isEmpty() ? model::textRefusal(cell, held.width) : blank;
        }, m_project.WBSCodeValueCount() > 0 ? &m_table : nullptr);
    if (!out.refusal.isEmpty())
        return out;
    // A description typed blank elsewhere in the table stops the paste
    // before anything changes.
    if ((out.badCell = refusal()))
        return out;
    const int lines = static_cast<int>(pasted.rows.size());
    const int tableRows = m_project.WBSCodeValueCount();
    // Values for the new lines go after the last one, so no element reference moves.
    while (m_project.WBSCodeValueCount() < lines) {
        const model::InsertResult inserted = m_project.InsertWBSCode(m_project.WBSCodeValueCount() + 1);
        out.filterMismatches += inserted.filterMismatches;
        out.changed = true;
    }
    // One table row per line, plus the heading row.
    if (lines > tableRows)
        m_table.setRowCount(lines + 1);
    // "Ref" is the row's own.
    for (int i = 1; i <= lines; ++i) {
        const QStringList& cells = pasted.rows[static_cast<std::size_t>(i - 1)].cells;
        // A line with no second cell keeps the description the row already shows.
        m_table.setCell(1, i, cells.value(1, m_table.cell(1, i)));
    }
    // Every pasted description was read above; the rows not pasted were judged.
    (void)StoreGrid();
    FillGrid();
    // A paste that only overwrites descriptions still counts as a change.
    out.changed = out.changed || lines > 0;
    return out;
}

} // namespace structure
