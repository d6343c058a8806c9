/*
 * Keeps an editable copy of every actual record's label settings (shown, side, chainage offset,
 * time offset) beside a text grid, and writes them back to the store on apply. fill copies the
 * records into four per-row vectors, and refillView redraws the grid from them through cellText.
 * Typing reaches the vectors only through rowEdited, because m_filling hides the table's own fill
 * from the cellChanged handler. The column-wide commands rewrite a vector and refill, and apply
 * first compares the store's count with m_filledCount, then checks refusal, and only then writes
 * every record and the working layout. Grid row r is vector slot r-1 and record r.
 */
#include "actual/ActualLabelTable.h"

#include "actual/ActualTable.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/SameImage.h"
#include "model/Text.h"

#include <QScopedValueRollback>

#include <utility>

namespace actuals {

namespace {

// Indexed by column number, so the order follows the Col enumeration: entry c is the heading and
// pixel width of column c.
const char* const kHeadings[ActualLabelTable::ColCount] = {"WBS", "Ref", "Description", "Show", "Alignment",
                                                          "Chainage offset", "Time offset"};
const int kWidths[ActualLabelTable::ColCount] = {109, 58, 165, 64, 64, 64, 64};

} // namespace

ActualLabelTable::ActualLabelTable(model::ProjectStore& store)
    : m_store(store)
{
    m_table.setFixedCols(0);
    for (int c = 0; c < ColCount; ++c) {
        m_table.setHeading(c, QString::fromLatin1(kHeadings[c]));
        m_table.setColWidth(c, kWidths[c]);
    }
    m_table.setDefaultRowHeight(20);
    // refillView sets m_filling while the table fills, so cells written by the fill are not taken
    // as typing; any other cell change reaches rowEdited and updates the row's copy.
    QObject::connect(&m_table, &platform::TextTable::cellChanged, &m_table, [this](int col, int row) {
        if (!m_filling)
            rowEdited(col, row);
    });
}

// Here row is 0-based: slot row shows record row+1, which is table row row+1. The WBS cell shows
// the description of the record's element, and it is empty when the record or its element cannot
// be found.
QString ActualLabelTable::cellText(int row, int col) const
{
    const size_t i = static_cast<size_t>(row);
    switch (col) {
    case WbsCol: {
        const model::actual* rec = m_store.Actuals.find(row + 1);
        const model::element* owner = rec ? m_store.Elements.find(rec->ElementRef) : nullptr;
        return owner ? model::readField(owner->Description) : QString();
    }
    case RefCol: return QString::number(row + 1);
    case DescriptionCol: {
        const model::actual* rec = m_store.Actuals.find(row + 1);
        return rec ? model::readField(rec->Description) : QString();
    }
    case ShowCol: return m_shown[i] ? QStringLiteral("yes") : QStringLiteral("no");
    case AlignCol: return m_right[i] ? QStringLiteral("right") : QStringLiteral("left");
    case ChgOffsetCol: return m_chgOffset[i];
    case TimeOffsetCol: return m_timeOffset[i];
    default: return {};
    }
}

// Unapplied edits are discarded because every slot is reassigned from the record. Any non-zero
// LabelAlignment counts as right (apply stores right as 2), and LabelShown counts as shown only
// when it is exactly 1.
void ActualLabelTable::fill()
{
    const int n = m_store.ActualCount();
    m_filledCount = n;
    m_shown.assign(static_cast<size_t>(n), 0);
    m_right.assign(static_cast<size_t>(n), 0);
    m_chgOffset.assign(static_cast<size_t>(n), QString());
    m_timeOffset.assign(static_cast<size_t>(n), QString());
    for (int p = 1; p <= n; ++p) {
        const model::actual& rec = m_store.Actuals[p];
        const size_t i = static_cast<size_t>(p - 1);
        m_shown[i] = rec.LabelShown == 1;
        m_right[i] = rec.LabelAlignment != 0;
        m_chgOffset[i] = model::generalNumber(rec.LabelChainageOffset);
        m_timeOffset[i] = model::generalNumber(rec.LabelTimeOffset);
    }
    refillView();
}

void ActualLabelTable::refillView()
{
    // The selected row and the scroll position are kept across the refill, and both are clamped to
    // the last row when the list has shrunk.
    const int row = m_table.row();
    const int top = m_table.topRow();
    {
        const QScopedValueRollback filling(m_filling, true);
        m_table.fill(m_filledCount, [this](int record, int col) { return cellText(record, col); });
    }
    m_table.setRow(std::min(row, m_table.rowCount() - 1));
    m_table.setTopRow(std::min(top, m_table.rowCount() - 1));
}

void ActualLabelTable::rowEdited(int col, int row)
{
    // The heading row 0, and any row past the filled count, has no slot in the vectors.
    if (row < 1 || row > m_filledCount)
        return;
    const size_t i = static_cast<size_t>(row - 1);
    const QString text = m_table.cell(col, row);
    switch (col) {
    // Only the exact text "yes" means shown. Every alignment text other than "left" is held as
    // right, which is why cellRefusal judges the cell itself and not m_right.
    case ShowCol: m_shown[i] = text == QLatin1String("yes"); break;
    case AlignCol: m_right[i] = text != QLatin1String("left"); break;
    case ChgOffsetCol: m_chgOffset[i] = text; break;
    case TimeOffsetCol: m_timeOffset[i] = text; break;
    default: break;
    }
}

void ActualLabelTable::selectCell(int col, int row)
{
    if (row < 1 || row > m_filledCount)
        return;
    // The toggle works by rewriting the cell text. Show flips between yes and no. Alignment
    // becomes "right" only from "left", so "right" or any other text becomes "left".
    if (col == ShowCol)
        m_table.setCell(col, row, m_table.cell(col, row) == QLatin1String("yes") ? QStringLiteral("no")
                                                                                 : QStringLiteral("yes"));
    else if (col == AlignCol)
        m_table.setCell(col, row, m_table.cell(col, row) == QLatin1String("left") ? QStringLiteral("right")
                                                                                  : QStringLiteral("left"));
}

QChar ActualLabelTable::acceptKey(int col, QChar typed)
{
    // The WBS, Ref and Description columns are display only, and Show changes only through
    // selectCell, so none of them takes a typed key.
    if (col <= ShowCol)
        return QChar();
    // The offsets take every key: one that does not read is refused by apply.
    return typed;
}

void ActualLabelTable::showAll(bool shown)
{
    // The "Show" column is read back from the cells, so edited ones are rewritten too.
    m_shown.assign(m_shown.size(), shown ? 1 : 0);
    refillView();
}

void ActualLabelTable::alignAll(bool right)
{
    m_right.assign(m_right.size(), right ? 1 : 0);
    refillView();
}

template <class Stored>
void ActualLabelTable::setAllOffsets(std::vector<QString>& offsets, const QString& text, Stored stored)
{
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // An empty text brings back each record's own offset. For example, a record that holds 2.5
        // shows its general number form again, while any other text is copied into every slot as
        // it stands.
        const model::actual* rec = text.isEmpty() ? m_store.Actuals.find(static_cast<int>(i) + 1) : nullptr;
        offsets[i] = rec ? model::generalNumber(stored(*rec)) : text;
    }
    refillView();
}

void ActualLabelTable::setAllChainageOffsets(const QString& text)
{
    setAllOffsets(m_chgOffset, text, [](const model::actual& rec) { return rec.LabelChainageOffset; });
}

void ActualLabelTable::setAllTimeOffsets(const QString& text)
{
    setAllOffsets(m_timeOffset, text, [](const model::actual& rec) { return rec.LabelTimeOffset; });
}

QString ActualLabelTable::columnText(int col) const
{
    // Reads the grid cells rather than the vectors. If every row shows "0" the result is "0"; if
    // one row shows "1.5" the result is empty.
    if (m_filledCount < 1)
        return {};
    const QString first = m_table.cell(col, 1);
    for (int row = 2; row <= m_filledCount; ++row)
        if (m_table.cell(col, row) != first)
            return {};
    return first;
}

ActualLabelTable::Applied ActualLabelTable::apply(int content, bool alongLine)
{
    // A record count that differs from the fill means the rows no longer name the same records.
    // The grid is refilled, its edits are dropped, and the result is neither stored nor refused.
    if (m_store.ActualCount() != m_filledCount) {
        fill();
        return {};
    }
    if (std::optional<platform::CellRefusal> refused = refusal())
        return {.stored = false, .refused = std::move(refused)};
    // Every value is read in a first pass, before any record is written. The dereferences depend
    // on refusal() having found every offset text readable.
    std::vector<double> chg(static_cast<size_t>(m_filledCount)), time(static_cast<size_t>(m_filledCount));
    // An offset shown as stored keeps the digits the cell does not show.
    for (int r = 1; r <= m_filledCount; ++r) {
        const size_t i = static_cast<size_t>(r - 1);
        const model::actual& record = m_store.Actuals[r];
        chg[i] = *model::readNumber(m_chgOffset[i], record.LabelChainageOffset).value;
        time[i] = *model::readNumber(m_timeOffset[i], record.LabelTimeOffset).value;
    }
    // Only a store that changed something marks the project.
    bool changed = false;
    for (int r = 1; r <= m_filledCount; ++r) {
        const size_t i = static_cast<size_t>(r - 1);
        model::actual& record = m_store.Actuals[r];
        const model::actual before = record;
        // Right is stored as 2 and left as 0. sameImage against the saved copy decides whether
        // this record counts as a change.
        record.SetLabelSettings(content, m_shown[i], m_right[i] ? 2 : 0, chg[i], time[i]);
        changed = changed || !model::sameImage(before, record);
    }
    model::ChartParams& layout = m_store.WorkingLayout;
    // The layout is compared before it is overwritten, so a content or along-the-line change alone
    // still marks the project.
    changed = changed || layout.ActualLabelsAlongLine != (alongLine ? 1 : 0) || layout.ActualLabelContent != content;
    layout.ActualLabelsAlongLine = alongLine ? 1 : 0;
    layout.ActualLabelContent = content;
    // The flags are merged into any changes not yet taken by takeChanges.
    if (changed)
        m_changes |= platform::Changes{.modified = true, .redraw = true};
    return {.stored = true, .refused = std::nullopt};
}

std::optional<platform::CellRefusal> ActualLabelTable::refusal() const
{
    if (m_store.ActualCount() != m_filledCount)
        return std::nullopt;
    // Only the Alignment column and the two offset columns can refuse. They are scanned row by row
    // from 1 to the filled count.
    return platform::firstRefusal(1, m_filledCount, {AlignCol, ChgOffsetCol, TimeOffsetCol},
                                  [this](int col, int row) { return cellRefusal(col, row); });
}

QString ActualLabelTable::cellRefusal(int col, int row) const
{
    if (row < 1 || row > m_filledCount)
        return {};
    // The alignment is kept as a side, so its cell is the one to read.
    if (col == AlignCol)
        return model::readWord(m_table.cell(col, row), QStringLiteral("left"), QStringLiteral("right")).refusal;
    if (col != ChgOffsetCol && col != TimeOffsetCol)
        return {};
    const std::vector<QString>& offsets = col == ChgOffsetCol ? m_chgOffset : m_timeOffset;
    // The offset text comes from the row's copy, which rowEdited keeps equal to what was typed in
    // the cell.
    return model::readNumber(offsets[static_cast<size_t>(row - 1)]).refusal;
}

void ActualLabelTable::dropRefused(const platform::CellRefusal& refused)
{
    if (refused.row < 1 || refused.row > m_filledCount || m_store.ActualCount() != m_filledCount)
        return;
    if (refused.col == AlignCol) {
        // The record's side again, in the cell and in the row's copy.
        const size_t i = static_cast<size_t>(refused.row - 1);
        m_right[i] = m_store.Actuals[refused.row].LabelAlignment != 0;
        m_table.restoreCell(AlignCol, refused.row, cellText(refused.row - 1, AlignCol), false);
        return;
    }
    std::vector<QString>& offsets = refused.col == ChgOffsetCol ? m_chgOffset : m_timeOffset;
    // The text is copied because the loop below rewrites the slots, including the refused row's
    // own.
    const QString value = offsets[static_cast<size_t>(refused.row - 1)];
    // A record's offset always reads: each drop ends at least one refusal.
    for (int r = 1; r <= m_filledCount; ++r) {
        const size_t i = static_cast<size_t>(r - 1);
        if (offsets[i] != value)
            continue;
        const model::actual& rec = m_store.Actuals[r];
        offsets[i] = model::generalNumber(refused.col == ChgOffsetCol ? rec.LabelChainageOffset : rec.LabelTimeOffset);
    }
    refillView();
}

platform::Changes ActualLabelTable::takeChanges()
{
    // Hands over the accumulated flags and resets them, so each change is reported once.
    return std::exchange(m_changes, {});
}

} // namespace actuals
