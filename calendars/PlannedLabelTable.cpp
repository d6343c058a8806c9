/*
 * Shows the start and end label settings of every planned task as a text table and writes them
 * back. FillGrid keeps the project and each row's task UniqueId, and cellText looks the task up by
 * that id on every call, so a row follows its task through any reordering of the planned list.
 * Edits stay as text: toggleCell, setColumn and restoreColumn change cells only. StoreGrid alone
 * writes to tasks, and only after refusalIn finds no cell that fails to read.
 */
#include "calendars/PlannedLabelTable.h"

#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/SameImage.h"
#include "model/Text.h"

#include <array>

namespace calendars {

PlannedLabelTable::PlannedLabelTable()
{
    m_table.setFixedCols(0);
    const char* headings[ColCount] = {"Ref", "WBS", "Description", "Show at start of line", "Start alignment",
                                      "Start chg offset", "Start time offset", "Show at end of line",
                                      "End alignment", "End chg offset", "End time offset"};
    for (int col = 0; col < ColCount; ++col)
        m_table.setHeading(col, QString::fromLatin1(headings[col]));
}

// Must run before the other calls: until then m_store is null and m_ids is empty, so cellText,
// refusal and the column calls see no rows.
void PlannedLabelTable::FillGrid(const model::ProjectStore& store)
{
    m_store = &store;
    const int n = store.PlannedCount();
    m_ids.resize(static_cast<std::size_t>(n));
    // Planned is indexed from 1, so task i's id lands in m_ids[i - 1], the slot of row i.
    for (int i = 1; i <= n; ++i)
        m_ids[static_cast<std::size_t>(i - 1)] = store.Planned[i].UniqueId;
    m_table.fill(n, [this](int rec, int col) { return cellText(rec, col); });
}

QString PlannedLabelTable::cellText(int rec, int col) const
{
    if (!m_store || rec < 0 || rec >= static_cast<int>(m_ids.size()))
        return {};
    const int ref = m_store->FindPlannedById(m_ids[static_cast<std::size_t>(rec)]);
    const model::planned* t = m_store->Planned.find(ref);
    if (!t)
        return {};
    const auto number = [](double v) { return model::generalNumber(v); };
    const auto yes = [](std::uint8_t on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); };
    // Any alignment other than 0 shows as right. StoreGrid writes 0 for left and 2 for right, so a
    // stored 2 shows "right".
    const auto side = [](std::int32_t a) { return a == 0 ? QStringLiteral("left") : QStringLiteral("right"); };
    switch (col) {
    // The task's current position in the planned list, which can differ from the row number after
    // the list is reordered.
    case RefCol: return QString::number(ref);
    case WbsCol: {
        // The WBS cell is the description of the task's element, and is empty when ElementRef
        // finds no element.
        const model::element* e = m_store->Elements.find(t->ElementRef);
        return e ? model::readField(e->Description) : QString();
    }
    case DescriptionCol: return model::readField(t->Description);
    case StartShowCol: return yes(t->StartLabelShown);
    case StartAlignCol: return side(t->StartLabelAlignment);
    case StartChgCol: return number(t->StartLabelChainageOffset);
    case StartTimeCol: return number(t->StartLabelTimeOffset);
    case EndShowCol: return yes(t->EndLabelShown);
    case EndAlignCol: return side(t->EndLabelAlignment);
    case EndChgCol: return number(t->EndLabelChainageOffset);
    case EndTimeCol: return number(t->EndLabelTimeOffset);
    default: return {};
    }
}

// Only the show and alignment columns flip. Any text other than "yes" becomes "yes" and any other
// than "left" becomes "left", so a cell holding neither word takes the first one.
void PlannedLabelTable::toggleCell(int col, int row)
{
    if (row < 1 || row > static_cast<int>(m_ids.size()))
        return;
    const QString text = m_table.cell(col, row);
    if (col == StartShowCol || col == EndShowCol)
        m_table.setCell(col, row, text == QLatin1String("yes") ? QStringLiteral("no") : QStringLiteral("yes"));
    else if (col == StartAlignCol || col == EndAlignCol)
        m_table.setCell(col, row, text == QLatin1String("left") ? QStringLiteral("right") : QStringLiteral("left"));
}

void PlannedLabelTable::setColumn(int col, const QString& text)
{
    const int n = static_cast<int>(m_ids.size());
    for (int row = 1; row <= n; ++row)
        m_table.setCell(col, row, text);
}

// Each cell takes its task's formatted stored value through cellText, with row r read from record
// r - 1.
void PlannedLabelTable::restoreColumn(int col)
{
    const int n = static_cast<int>(m_ids.size());
    for (int row = 1; row <= n; ++row)
        m_table.setCell(col, row, cellText(row - 1, col));
}

std::optional<platform::CellRefusal> PlannedLabelTable::refusal() const
{
    // Before FillGrid there is no project, and nothing is refused.
    return m_store ? refusalIn(*m_store) : std::nullopt;
}

QString PlannedLabelTable::cellRefusal(int col, int row) const
{
    // No row check is made here. The Ref, WBS and description columns are display only and never
    // refuse.
    const QString text = m_table.cell(col, row);
    switch (col) {
    case StartShowCol:
    case EndShowCol: return model::readWord(text, QStringLiteral("yes"), QStringLiteral("no")).refusal;
    case StartAlignCol:
    case EndAlignCol: return model::readWord(text, QStringLiteral("left"), QStringLiteral("right")).refusal;
    case StartChgCol:
    case StartTimeCol:
    case EndChgCol:
    case EndTimeCol: return model::readNumber(text).refusal;
    default: return {};
    }
}

std::optional<platform::CellRefusal> PlannedLabelTable::refusalIn(const model::ProjectStore& store) const
{
    // The rows StoreGrid reads: those whose task is still there.
    const auto read = [&](int row) { return store.FindPlannedById(m_ids[static_cast<std::size_t>(row - 1)]) != 0; };
    // Only the eight label-setting columns are judged, across rows 1 to the number of rows filled.
    return platform::firstRefusal(
        1, static_cast<int>(m_ids.size()),
        {StartShowCol, StartAlignCol, StartChgCol, StartTimeCol, EndShowCol, EndAlignCol, EndChgCol, EndTimeCol},
        [&](int col, int row) { return read(row) ? cellRefusal(col, row) : QString(); });
}

void PlannedLabelTable::dropRefused(const platform::CellRefusal& refused)
{
    // The refused text is matched by value down the column, so a value that setColumn put in every
    // row is dropped from all of them at once; other texts in the column stay.
    const QString value = m_table.cell(refused.col, refused.row);
    // A task's stored value always reads: each drop ends at least one refusal.
    for (int row = 1; row <= static_cast<int>(m_ids.size()); ++row)
        if (row == refused.row || m_table.cell(refused.col, row) == value)
            m_table.restoreCell(refused.col, row, cellText(row - 1, refused.col), false);
}

// Works in two passes: the first reads every offset, which cannot fail once refusalIn has passed,
// and the second writes the settings. `changed` is only ever set to true here, so the caller must
// start it at false.
std::optional<platform::CellRefusal> PlannedLabelTable::StoreGrid(model::ProjectStore& store, bool* changed) const
{
    if (std::optional<platform::CellRefusal> refused = refusalIn(store))
        return refused;
    struct Row {
        int ref;
        std::array<double, 4> offsets;
    };
    constexpr std::array<int, 4> offsetCols = {StartChgCol, StartTimeCol, EndChgCol, EndTimeCol};
    std::vector<Row> rows;
    rows.reserve(m_ids.size());
    for (int row = 1; row <= static_cast<int>(m_ids.size()); ++row) {
        // A ref of 0 means the task is gone. That row is skipped here and again in the second
        // pass, so rows[i] stays matched to its row.
        Row r{store.FindPlannedById(m_ids[static_cast<std::size_t>(row - 1)]), {}};
        if (r.ref == 0)
            continue;
        // An offset shown as stored keeps the digits the cell does not show.
        const model::planned& task = store.Planned[r.ref];
        const std::array<double, 4> stored = {task.StartLabelChainageOffset, task.StartLabelTimeOffset,
                                              task.EndLabelChainageOffset, task.EndLabelTimeOffset};
        for (std::size_t k = 0; k < offsetCols.size(); ++k)   // read by refusalIn
            r.offsets[k] = *model::readNumber(m_table.cell(offsetCols[k], row), stored[k]).value;
        rows.push_back(r);
    }
    int i = 0;
    // Skips exactly the rows the first pass skipped, so i walks through rows in step.
    for (int row = 1; row <= static_cast<int>(m_ids.size()); ++row) {
        if (store.FindPlannedById(m_ids[static_cast<std::size_t>(row - 1)]) == 0)
            continue;
        const Row& r = rows[static_cast<std::size_t>(i++)];
        model::planned& task = store.Planned[r.ref];
        const model::planned before = task;
        // Show is 1 only for "yes". Alignment is 0 for "left" and 2 for any other text, which
        // refusalIn has limited to "right".
        task.SetLabelSettings(
            m_table.cell(StartShowCol, row) == QLatin1String("yes") ? 1 : 0,
            m_table.cell(EndShowCol, row) == QLatin1String("yes") ? 1 : 0,
            m_table.cell(StartAlignCol, row) == QLatin1String("left") ? 0 : 2, r.offsets[0], r.offsets[1],
            m_table.cell(EndAlignCol, row) == QLatin1String("left") ? 0 : 2, r.offsets[2], r.offsets[3]);
        // The whole task is compared before and after, so only a real difference marks the project
        // changed.
        if (changed && !model::sameImage(before, task))
            *changed = true;
    }
    return std::nullopt;
}

} // namespace calendars
