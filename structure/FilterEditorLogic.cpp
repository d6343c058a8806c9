/*
 * Backs the WBS filter editor and the code filter editor with one text table whose rows mirror a
 * filter's entries. The constructor gives the Wbs kind four columns with separate planned and
 * actual flags, and every other kind three columns where one Show column serves both. fill looks
 * up the filter by kind and number, fits its entries to the current value count and writes each
 * row's ref, description and yes/no flags. toggle and setAll change only the flag cells, and store
 * writes the name, the new-values flag and the flags back. fill, toggle, setAll and store look the
 * filter up again on each call, so when it is gone they do nothing beyond clearing the table.
 */
#include "structure/FilterEditorLogic.h"

#include "model/Filters.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <algorithm>

namespace structure {

namespace {

QString flagText(std::uint8_t flag)
{
    // Only the byte value 1 reads as yes; 0 and every other value show no.
    return flag == 1 ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

FilterEditorLogic::FilterEditorLogic(model::ProjectStore& store, model::FilterKind kind, int filter)
    : m_store(store)
    , m_kind(kind)
    , m_filter(filter)
    , m_table(kind == model::FilterKind::Wbs ? 4 : 3)
{
    // Only the Wbs table sets its fixed columns to 0; the three-column code table keeps whatever
    // TextTable sets.
    if (separateFlags()) {
        m_table.setFixedCols(0);
        m_table.setHeading(0, QStringLiteral("Ref"));
        m_table.setHeading(1, QStringLiteral("WBS Value"));
        m_table.setHeading(2, QStringLiteral("Show Planned"));
        m_table.setHeading(3, QStringLiteral("Show Actual"));
    } else {
        m_table.setHeading(0, QStringLiteral("Ref"));
        m_table.setHeading(1, QStringLiteral("Code Value"));
        m_table.setHeading(2, QStringLiteral("Show"));
    }
}

model::Filter* FilterEditorLogic::filter() const
{
    return model::findFilter(m_store, m_kind, m_filter);
}

QString FilterEditorLogic::codeTitle() const
{
    if (m_kind == model::FilterKind::WbsCode)
        return model::readField(m_store.Project.WBSCodeName);
    if (m_kind == model::FilterKind::Wbs)
        return {};
    // Each activity-code kind finds its title slot in ActivityCodeTitles through activityCodeOf.
    return m_store.ActivityCodeTitles[model::activityCodeOf(m_kind)];
}

void FilterEditorLogic::fill()
{
    model::Filter* f = filter();
    if (!f) {
        m_rows = 0;
        m_table.clear();
        return;
    }
    m_name = f->Name();
    // A stored 1 means new values are shown, so any other value counts as hide by default.
    m_hideNew = f->ShowNewValues() != 1;
    const int n = model::valueCount(m_store, m_kind);
    // This runs before the rows are filled, so entry(r) exists for values added since the filter
    // was last edited, as far as the filter holds them.
    f->FitToValues(n);
    m_rows = n;
    m_table.fill(n, [this, f](int record, int col) -> QString {
        // The table passes 0-based records, but values and entries count from 1, so record 0 is
        // value 1.
        const int r = record + 1;
        switch (col) {
        case 0: return QString::number(model::valueRef(m_store, m_kind, r));
        case 1: return model::valueDescription(m_store, m_kind, r);
        default: break;
        }
        const model::FilterEntry* entry = f->entry(r);
        if (!entry)      // beyond the filter's entries: passes
            return QStringLiteral("yes");
        // In the code table, column 2 is the only flag column, so it shows ShowPlanned; ShowActual
        // appears only in the Wbs table's column 3.
        return flagText(col == 2 ? entry->ShowPlanned : entry->ShowActual);
    });
}

bool FilterEditorLogic::isShowCell(int col, int row) const
{
    const model::Filter* f = filter();
    // Rows past f->Count() show a fixed yes and cannot change. For example, with 5 values and 3
    // entries, rows 4 and 5 are refused.
    return f && (col == plannedColumn() || col == actualColumn()) && row >= 1 && row <= std::min(m_rows, f->Count());
}

void FilterEditorLogic::toggle(int col, int row)
{
    if (!isShowCell(col, row))
        return;
    // The comparison is exact, so any other text, such as "Yes", becomes "yes".
    const bool shown = m_table.cell(col, row) == QLatin1String("yes");
    m_table.setCell(col, row, shown ? QStringLiteral("no") : QStringLiteral("yes"));
}

void FilterEditorLogic::setAll(int col, bool show)
{
    for (int row = 1; row <= m_rows; ++row)
        if (isShowCell(col, row))
            m_table.setCell(col, row, show ? QStringLiteral("yes") : QStringLiteral("no"));
}

void FilterEditorLogic::store()
{
    model::Filter* f = filter();
    if (!f)
        return;
    f->SetName(m_name);
    f->SetShowNewValues(m_hideNew ? 0 : 1);
    // The same limit as isShowCell, so entry(r) is dereferenced only inside the filter's count.
    const int last = std::min(m_rows, f->Count());
    for (int r = 1; r <= last; ++r) {
        model::FilterEntry& entry = *f->entry(r);
        const std::uint8_t planned = m_table.cell(plannedColumn(), r) == QLatin1String("yes") ? 1 : 0;
        // In the code table, actualColumn is also column 2, so one Show cell sets both flags to
        // the same value.
        const std::uint8_t actual = m_table.cell(actualColumn(), r) == QLatin1String("yes") ? 1 : 0;
        entry.ShowPlanned = planned;
        entry.ShowActual = actual;
    }
}

} // namespace structure
