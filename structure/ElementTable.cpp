/*
 * Binds the project's WBS element records to a text table in which row 0 holds the headings and
 * row r shows element r. FillGrid writes every record through cellText. Edits are judged cell by
 * cell through cellRefusal, refusalOf and listReading. StoreGrid converts every typed cell first
 * and writes the records only when none is refused. m_edited marks typed cells with one bit per
 * column. The row commands (add, move, paste) store or judge before they change anything, so that
 * typed text stays with its element. m_plannedCounts and m_actualCounts cache how many activities
 * use each element and are rebuilt by countUse on each fill.
 */
#include "structure/ElementTable.h"

#include "model/ColourText.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "platform/Clipboard.h"
#include "platform/TableClipboard.h"
#include "platform/TextTable.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace structure {

namespace {

// Planned colours handed out by newRowColour to rows the Down key appends: row 1 takes entry 0,
// row 18 takes entry 17, and row 19 starts again at entry 0.
constexpr std::array<model::Colour, 18> kPalette = {
    16711680, 16711935, 32768, 128, 16776960, 8421504, 8388736, 65280, 12632256,
    65535, 12632256, 8388608, 255, 8421504, 8421376, 32896, 0, 11653,
};

// Height given to row 0, the heading row, in setUp.
constexpr int kHeadingHeight = 40;
// The items of the style and hatch boxes, numbered from 1.
constexpr int kLineStyles = 4;
// Upper bound for both hatch columns in listReading; a typed 9 is refused.
constexpr int kHatchStyles = 8;

// Entry c of kColumns gives the heading and width of column c; setUp and paste read them by index,
// so their order has to follow the column numbers cellText switches on.
struct Column {
    const char* heading;
    int width;
};

constexpr std::array<Column, ElementTable::Columns> kColumns = {{
    {"Ref", 40}, {"Description", 200}, {"Default Calendar", 60}, {"Plan line colour", 60},
    {"Actual line colour", 60}, {"Plan line width", 50}, {"Plan line style", 60}, {"Actual line width", 60},
    {"Actual line style", 60}, {"Plan hatch style", 60}, {"Actual hatch style", 60}, {"Global chainage", 60},
    {"Direction of work", 60}, {"WBS Code", 60}, {"Number of Planned", 60}, {"Number of Actual", 60},
}};

// For example, listFull("planned activities") gives "No more planned activities can be added: the
// list is full".
QString listFull(const char* what)
{
    return QStringLiteral("No more %1 can be added: the list is full").arg(QLatin1String(what));
}

} // namespace

// Rows 1 to 54 go three times round the palette: row 20 gives (20 - 1) % 18 = 1, so kPalette[1].
// Row 0 or row 55 and beyond falls through to 65535.
model::Colour newRowColour(int row)
{
    if (row >= 1 && row <= 54)
        return kPalette[static_cast<std::size_t>((row - 1) % 18)];
    return 65535;
}

// Only references are kept, so the store and the table must outlive this object.
ElementTable::ElementTable(model::ProjectStore& project, platform::TextTable& table)
    : m_project(project)
    , m_table(table)
{
}

// Gives the description column the description field's byte size and the Name role, which later
// judge a typed name's length and whether it may be blank.
void ElementTable::setUp()
{
    m_table.setColCount(Columns);
    for (int c = 0; c < Columns; ++c) {
        m_table.setHeading(c, QString::fromLatin1(kColumns[static_cast<std::size_t>(c)].heading));
        m_table.setColWidth(c, kColumns[static_cast<std::size_t>(c)].width);
    }
    // The description is what names the element in every list of them.
    m_table.setHeldText(DescriptionCol, {sizeof(model::element::Description), platform::TextRole::Name});
    m_table.setRowHeight(0, kHeadingHeight);
    m_table.setDefaultRowHeight(20);
}

// A LengthDecimals outside 0..6 falls back to 3 (9 gives 3, 2 stays 2). cellText formats chainage
// with this, so it must run before a fill for the setting to show.
void ElementTable::chooseChainageFormat()
{
    const int d = m_project.Project.LengthDecimals;
    m_chainageDecimals = d >= 0 && d <= 6 ? d : 3;
}

// Index 0 of each vector goes unused, so element n is counted at index n. References outside
// 1..ElementCount are skipped: with 3 elements, a planned record that refers to 5 counts nowhere.
void ElementTable::countUse()
{
    const auto size = static_cast<std::size_t>(m_project.ElementCount()) + 1;
    m_plannedCounts.assign(size, 0);
    m_actualCounts.assign(size, 0);
    for (const model::planned& task : m_project.Planned.records())
        if (task.ElementRef >= 1 && static_cast<std::size_t>(task.ElementRef) < size)
            ++m_plannedCounts[static_cast<std::size_t>(task.ElementRef)];
    for (const model::actual& record : m_project.Actuals.records())
        if (record.ElementRef >= 1 && static_cast<std::size_t>(record.ElementRef) < size)
            ++m_actualCounts[static_cast<std::size_t>(record.ElementRef)];
}

// Out of range gives 0, as for a row appended after the last count.
int ElementTable::plannedCount(int element) const
{
    return element >= 1 && static_cast<std::size_t>(element) < m_plannedCounts.size()
               ? m_plannedCounts[static_cast<std::size_t>(element)] : 0;
}

int ElementTable::actualCount(int element) const
{
    return element >= 1 && static_cast<std::size_t>(element) < m_actualCounts.size()
               ? m_actualCounts[static_cast<std::size_t>(element)] : 0;
}

// With no elements the table is left as it stands. Counts are rebuilt before the fill so that the
// two count columns match the activity lists. The fill passes each record's zero-based index.
void ElementTable::FillGrid()
{
    if (m_project.ElementCount() == 0)
        return;
    countUse();
    m_table.fill(m_project.ElementCount(), [this](int record, int col) { return cellText(record, col); });
}

// record is zero-based, so element r = record + 1. A calendar beyond CalendarCount shows 1, a
// direction of -1 shows 0, and a WBS code value of 0 or less shows an empty cell.
QString ElementTable::cellText(int record, int col) const
{
    const int r = record + 1;
    const model::element& e = m_project.Elements[r];
    switch (col) {
    case RefCol: return QString::number(r);
    case DescriptionCol: return model::readField(e.Description);
    case CalendarCol: return QString::number(e.DefaultCalendar > m_project.CalendarCount() ? 1 : e.DefaultCalendar);
    case PlannedColourCol: return QString::number(e.PlannedColour);
    case ActualColourCol: return QString::number(e.ActualColour);
    case PlannedWidthCol: return QString::number(e.PlannedWidth);
    case PlannedStyleCol: return QString::number(e.PlannedLineStyle);
    case ActualWidthCol: return QString::number(e.ActualWidth);
    case ActualStyleCol: return QString::number(e.ActualLineStyle);
    case PlannedHatchCol: return QString::number(e.PlannedHatchStyle);
    case ActualHatchCol: return QString::number(e.ActualHatchStyle);
    case ChainageCol: return model::formatNumber(e.ChainageBase, m_chainageDecimals);
    case DirectionCol: return QString::number(e.Direction == -1 ? 0 : e.Direction);
    case CodeCol: return e.WBSCodeValue > 0 ? QString::number(e.WBSCodeValue) : QString();
    case PlannedCountCol: return QString::number(plannedCount(r));
    case ActualCountCol: return QString::number(actualCount(r));
    default: return {};
    }
}

// For a bad width typed in row 3 the result reads like: WBS element 3, "Plan line width": followed
// by the reader's reason.
QString ElementTable::cellRefusal(int col, int row) const
{
    // A name is judged where it was typed: one the element holds blank stays.
    if (m_table.heldText(col).holdsText() && !m_table.cellWritten(col, row))
        return {};
    const QString why = refusalOf(col, m_table.cell(col, row));
    if (why.isEmpty())
        return {};
    // The table shows many elements and columns: the message says which cell.
    return QStringLiteral("WBS element %1, \"%2\": %3").arg(row).arg(m_table.heading(col), why);
}

// Returns nullopt for every column that is not a list, so that refusalOf and convert fall through
// to their own readers. The calendar bound is at least 1, so a project with no calendars still
// accepts 1.
std::optional<model::Reading<std::int32_t>> ElementTable::listReading(int col, const QString& text) const
{
    // A number outside its box's list is refused, never put back to the
    // list's first item: the reader would do that to a stored one. A
    // calendar typed into the calendar box that names none is refused too.
    switch (col) {
    case CalendarCol: return model::readListItem(text, 1, std::max(m_project.CalendarCount(), 1), std::nullopt);
    case PlannedStyleCol:
    case ActualStyleCol: return model::readListItem(text, 1, kLineStyles, std::nullopt);
    case PlannedHatchCol:
    case ActualHatchCol: return model::readListItem(text, 1, kHatchStyles, std::nullopt);
    case DirectionCol: return model::readListItem(text, 0, 1, std::nullopt);
    // 0 and an empty cell both name no code.
    case CodeCol: return model::readListItem(text, 0, m_project.WBSCodeValueCount(), 0);
    default: return std::nullopt;
    }
}

// List columns are judged by their range first. A colour is accepted whenever colourFromText reads
// it, and otherwise gets the whole-number message. Each width is checked against the size range of
// its own element field, while chainage takes any number. Ref and the two count columns are never
// refused.
QString ElementTable::refusalOf(int col, const QString& text) const
{
    if (const std::optional<model::Reading<std::int32_t>> item = listReading(col, text))
        return item->refusal;
    switch (col) {
    case DescriptionCol: return platform::blankRefusal(text, m_table.heldText(col).role);
    case PlannedColourCol:
    case ActualColourCol: return model::colourFromText(text) ? QString() : model::wholeNumberRefusal(text);
    // A width the reader would reduce is refused.
    case PlannedWidthCol: return model::readDrawnSize(text, model::sizeRange(&model::element::PlannedWidth)).refusal;
    case ActualWidthCol: return model::readDrawnSize(text, model::sizeRange(&model::element::ActualWidth)).refusal;
    case ChainageCol: return model::readNumber(text).refusal;
    default: return {};
    }
}

// All or nothing: convert builds one element per row in order, and only when every typed cell
// reads are Elements[1..count] overwritten.
std::optional<platform::CellRefusal> ElementTable::StoreGrid()
{
    std::vector<model::element> converted;
    if (auto bad = convert(converted))
        return bad;
    for (int r = 1; r <= static_cast<int>(converted.size()); ++r)
        m_project.Elements[r] = converted[static_cast<std::size_t>(r - 1)];
    return std::nullopt;
}

// Runs the same conversion as StoreGrid and discards the result, so that a caller can learn of a
// bad cell without changing any record.
std::optional<platform::CellRefusal> ElementTable::refusal() const
{
    std::vector<model::element> converted;
    return convert(converted);
}

// A refusal whose row is outside 1..ElementCount changes nothing.
void ElementTable::dropRefused(const platform::CellRefusal& refused)
{
    // The records change only by a store: the element still holds its value.
    if (refused.row >= 1 && refused.row <= m_project.ElementCount())
        m_table.restoreCell(refused.col, refused.row, cellText(refused.row - 1, refused.col), false);
}

// A first pass judges only typed cells, in columns Description onwards and rows 1..count, and
// returns the first refusal in row order. Each element then starts as a copy of its record, so a
// cell left untyped keeps the stored value, and Ref is reset to the row number.
std::optional<platform::CellRefusal> ElementTable::convert(std::vector<model::element>& converted) const
{
    const int count = m_project.ElementCount();
    // Bit col of the row's edit mask tells whether that cell was typed.
    const auto typed = [&](int row, int col) { return (m_edited.of(row) >> col & 1u) != 0; };
    const auto judge = [&](int col, int r) { return typed(r, col) ? cellRefusal(col, r) : QString(); };
    if (auto refused = platform::firstRefusal(1, count, std::views::iota(int{DescriptionCol}, int{Columns}), judge))
        return refused;
    converted.reserve(static_cast<std::size_t>(count));
    for (int r = 1; r <= count; ++r) {
        model::element e = m_project.Elements[r];
        e.Ref = r;
        // Every typed cell reads: cellRefusal took them all.
        const auto whole = [&](int col, std::int32_t& field) {
            if (!typed(r, col))
                return;
            const QString& text = m_table.cell(col, r);
            const std::optional<model::Reading<std::int32_t>> item = listReading(col, text);
            // List columns take the reading's value, and the width columns, which are not lists,
            // go through parseInteger. The values are dereferenced unchecked because the judging
            // pass above accepted every typed cell.
            field = item ? *item->value : *model::parseInteger(text);
        };
        const auto colour = [&](int col, model::Colour& field) {
            if (typed(r, col))
                field = *model::colourFromText(m_table.cell(col, r));
        };
        if (typed(r, DescriptionCol))
            model::writeField(e.Description, m_table.cell(DescriptionCol, r));
        whole(CalendarCol, e.DefaultCalendar);
        colour(PlannedColourCol, e.PlannedColour);
        colour(ActualColourCol, e.ActualColour);
        whole(PlannedWidthCol, e.PlannedWidth);
        whole(PlannedStyleCol, e.PlannedLineStyle);
        whole(ActualWidthCol, e.ActualWidth);
        whole(ActualStyleCol, e.ActualLineStyle);
        whole(PlannedHatchCol, e.PlannedHatchStyle);
        whole(ActualHatchCol, e.ActualHatchStyle);
        if (typed(r, ChainageCol))
            e.ChainageBase = *model::readNumber(m_table.cell(ChainageCol, r)).value;
        whole(DirectionCol, e.Direction);
        whole(CodeCol, e.WBSCodeValue);
        converted.push_back(e);
    }
    return std::nullopt;
}

// Only the two colour columns on data rows have a swatch; row 0 holds the headings.
std::optional<model::Colour> ElementTable::swatchColour(int col, int row) const
{
    if ((col != PlannedColourCol && col != ActualColourCol) || row < 1)
        return std::nullopt;
    return model::colourFromText(m_table.cell(col, row));
}

// Fills row cells for a new element: an empty description, calendar 1, actual colour 255, both
// widths from the project's default line width, every style and hatch set to 1, chainage 0,
// direction 1, an empty code and zero counts.
void ElementTable::writeNewRow(int row, model::Colour plannedColour)
{
    const QString width = QString::number(m_project.Project.DefaultLineWidth);
    const std::array<QString, Columns> cells = {
        QString::number(row), QString(), QStringLiteral("1"), QString::number(plannedColour), QStringLiteral("255"),
        width, QStringLiteral("1"), width, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("0"), QStringLiteral("1"), QString(), QStringLiteral("0"), QStringLiteral("0"),
    };
    for (int c = 0; c < Columns; ++c)
        m_table.setCell(c, row, cells[static_cast<std::size_t>(c)]);
}

// A full list is refused before anything is stored. After that, a refused cell stops the command
// with the records untouched. The position is clamped to 1..count+1, so row 0 inserts at 1. If the
// insert fails, the grid has still been stored.
RowOutcome ElementTable::AddRow(int row)
{
    RowOutcome out;
    if (m_project.Elements.full()) {
        out.refusal = listFull("WBS values");
        return out;
    }
    if ((out.badCell = StoreGrid()))
        return out;
    const int p = std::clamp(row, 1, m_project.ElementCount() + 1);
    const model::InsertResult inserted = m_project.InsertElement(p);
    if (!inserted)
        return out;
    // The new element holds the blank description its row shows: a name
    // no one typed, not refused until the planner types there.
    model::writeField(m_project.Elements[p].Description, QString());
    out.changed = true;
    out.filterMismatches = inserted.filterMismatches;
    // The refill shifts the rows below p down, then row p gets its new-row cells with a fixed
    // planned colour, the palette's first entry.
    FillGrid();
    writeNewRow(p, 16711680);
    out.row = p;
    return out;
}

// rowCount includes the heading row, so with 5 elements the table has 6 rows and the last data row
// is 5.
bool ElementTable::isLastRow(int row) const
{
    return row >= 1 && row == m_table.rowCount() - 1;
}

// Unlike AddRow, this appends without storing first, and it grows the table by one row instead of
// refilling it, so text typed in other rows stays in their cells. The count vectors are extended
// so that the new row reads 0.
RowOutcome ElementTable::DownKeyOnLastRow(int row)
{
    RowOutcome out;
    if (!isLastRow(row))
        return out;
    if (m_project.Elements.full()) {
        out.refusal = listFull("WBS values");
        return out;
    }
    const model::InsertResult inserted = m_project.InsertElement(m_project.ElementCount() + 1);
    if (!inserted)
        return out;
    out.changed = true;
    out.filterMismatches = inserted.filterMismatches;
    const int r = m_project.ElementCount();
    m_table.setRowCount(r + 1);
    writeNewRow(r, newRowColour(r));
    if (static_cast<std::size_t>(r) >= m_plannedCounts.size()) {
        m_plannedCounts.resize(static_cast<std::size_t>(r) + 1, 0);
        m_actualCounts.resize(static_cast<std::size_t>(r) + 1, 0);
    }
    return out;
}

// The last remaining element cannot be deleted.
bool ElementTable::canDelete() const
{
    return m_project.ElementCount() >= 2;
}

// Scans planned records and then actual records, stopping at the first one that refers to element
// n.
bool ElementTable::inUse(int n) const
{
    for (const model::planned& task : m_project.Planned.records())
        if (task.ElementRef == n)
            return true;
    for (const model::actual& record : m_project.Actuals.records())
        if (record.ElementRef == n)
            return true;
    return false;
}

// With Activities::None, an element outside the list or only one element left, no record changes.
// The table is still refilled from the records. After deleting element 5 of 5, the current row
// becomes 4.
RowOutcome ElementTable::DeleteRow(int n, Activities activities)
{
    RowOutcome out;
    if (activities != Activities::None && m_project.Elements.contains(n) && canDelete()) {
        const auto records = activities == Activities::Delete ? model::ProjectStore::ElementRecords::Delete
                                                              : model::ProjectStore::ElementRecords::MoveToFirst;
        out.changed = m_project.DeleteElement(n, records);
        if (out.changed)
            out.row = std::min(n, m_project.ElementCount());
    }
    FillGrid();
    return out;
}

// Row 1 has nothing above it. The move swaps records row - 1 and row, and the current row follows
// the element upward.
RowOutcome ElementTable::MoveRowUp(int row)
{
    RowOutcome out;
    // What is typed moves with its element: stored first, as every row command does.
    if (row < 2 || row > m_project.ElementCount() || (out.badCell = StoreGrid()))
        return out;
    if (m_project.SwapElements(row - 1, row)) {
        out.changed = true;
        out.row = row - 1;
        FillGrid();
    }
    return out;
}

// The last element cannot move down; row and row + 1 are swapped.
RowOutcome ElementTable::MoveRowDown(int row)
{
    RowOutcome out;
    if (row < 1 || row >= m_project.ElementCount() || (out.badCell = StoreGrid()))
        return out;
    if (m_project.SwapElements(row, row + 1)) {
        out.changed = true;
        out.row = row + 1;
        FillGrid();
    }
    return out;
}

// Each of the store's list-full refusals becomes its own message, while NoSource returns with
// nothing changed. On success the new element's row comes from the store.
RowOutcome ElementTable::CopyElement(const QString& description, bool copyPlanned, bool copyActuals, int source)
{
    RowOutcome out;
    using Refusal = model::ProjectStore::CopyRefusal;
    const model::ProjectStore::CopyResult r = m_project.CopyElement(description, copyPlanned, copyActuals, source);
    switch (r.refusal) {
    case Refusal::None: break;
    case Refusal::NoSource: return out;
    case Refusal::ElementsFull: out.refusal = listFull("WBS values"); return out;
    case Refusal::PlannedFull: out.refusal = listFull("planned activities"); return out;
    case Refusal::ActualsFull: out.refusal = listFull("actual activities"); return out;
    }
    out.changed = true;
    out.filterMismatches = r.filterMismatches;
    out.row = r.position;
    FillGrid();
    return out;
}

// Copies the title, then table rows 0 (the headings) through the last one, in columns 0..LastCol.
QString ElementTable::clipboardText() const
{
    return platform::formatClipboardTable({QString::fromLatin1(kTitle)},
                                          platform::tableRows(m_table, 0, m_table.rowCount() - 1, 0, LastCol));
}

// Nothing changes until every pasted cell and every typed cell elsewhere has been judged.
// Held-text cells are checked first for blankness and then for length against the field width.
// Columns Description..WBS Code are checked by refusalOf, and Ref and the counts are never judged.
RowOutcome ElementTable::paste(const QString& text)
{
    RowOutcome out;
    QStringList headings;
    for (int c = 0; c < Columns; ++c)
        headings << m_table.heading(c);
    const platform::ClipboardTable pasted =
        platform::readPastedRows(text, m_table, {QString::fromLatin1(kTitle)}, headings, model::ElementCapacity);
    out.refusal = pasted.refusal;
    // Every cell is read as the store reads it before the table changes;
    // "Ref" and the counts are the table's own.
    if (out.refusal.isEmpty())
        out.refusal = platform::firstRefusedCell(pasted, headings, [this](int col, const QString& cell) {
            if (const platform::HeldText held = m_table.heldText(col); held.holdsText()) {
                const QString blank = platform::blankRefusal(cell, held.role);
                return blank.isEmpty() ? model::textRefusal(cell, held.width) : blank;
            }
            return col > DescriptionCol && col <= CodeCol ? refusalOf(col, cell) : QString();
        }, &m_table);
    if (!out.refusal.isEmpty())
        return out;
    // A value typed elsewhere in the table that a store refuses (a name
    // emptied) stops the paste before anything changes.
    if ((out.badCell = refusal()))
        return out;
    const int lines = static_cast<int>(pasted.rows.size());
    // With 3 elements and 5 pasted lines, extra = 2, and elements 4 and 5 are appended at the end.
    const int extra = std::max(0, lines - m_project.ElementCount());
    const int first = m_project.ElementCount() + 1;
    for (int i = 0; i < extra; ++i) {
        const model::InsertResult inserted = m_project.InsertElement(m_project.ElementCount() + 1);
        out.filterMismatches += inserted.filterMismatches;
    }
    if (extra > 0) {
        out.changed = true;
        m_table.setRowCount(m_project.ElementCount() + 1);
        countUse();
        // New rows start from their records, so a short line still stores.
        for (int r = first; r <= m_project.ElementCount(); ++r)
            for (int c = 0; c < Columns; ++c)
                m_table.setCell(c, r, cellText(r - 1, c));
    }
    // Each line i goes into row i in columns Description..WBS Code. A line with 4 cells writes
    // only columns 1 to 3, and the rest of that row keeps what it showed.
    for (int i = 1; i <= lines; ++i) {
        const QStringList& cells = pasted.rows[static_cast<std::size_t>(i - 1)].cells;
        for (int c = DescriptionCol; c <= std::min<int>(CodeCol, static_cast<int>(cells.size()) - 1); ++c)
            m_table.setCell(c, i, cells[c]);
    }
    return out;
}

} // namespace structure
