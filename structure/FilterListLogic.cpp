/*
 * Keeps the Filters dialog's state for each kind (the applied box, the selected filter and the
 * remembered filter) in an array indexed by the FilterKind value. show reloads every kind from the
 * working layout's chosen filter. The per-kind commands change that state, and some of them also
 * write to the store at once: an untick clears the layout's choice, and New and Delete change the
 * filter list. apply writes the ticked kinds' selections and the critical-only flag, then
 * recomputes the visible flags. Each store write sets the changed flag.
 */
#include "structure/FilterListLogic.h"

#include "model/FilterLegend.h"
#include "model/Filters.h"
#include "model/ProjectStore.h"

namespace structure {

namespace {

// Rows must follow the FilterKind values, because filterKindInfo indexes this array by the kind
// cast to a number.
constexpr FilterKindInfo kKinds[] = {
    {model::FilterKind::Wbs, "WBS", "WBS Filter", 0},
    {model::FilterKind::WbsCode, "WBS Code", "WBS Code Filter", 1},
    {model::FilterKind::Code1, "Activity Code 1", "Activity Code 1 Filter", 2},
    {model::FilterKind::Code2, "Activity Code 2", "Activity Code 2 Filter", 3},
    {model::FilterKind::Code3, "Activity Code 3", "Activity Code 3 Filter", 4},
};

} // namespace

const FilterKindInfo& filterKindInfo(model::FilterKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

FilterListLogic::FilterListLogic(model::ProjectStore& store)
    : m_store(store)
{
    // Only remembered is seeded here; applied and selected keep their defaults until show.
    for (model::FilterKind kind : model::AllFilterKinds)
        stateOf(kind).remembered = model::chosenFilter(m_store.WorkingLayout, kind);
}

void FilterListLogic::show()
{
    for (model::FilterKind kind : model::AllFilterKinds) {
        KindState& s = stateOf(kind);
        const int choice = model::chosenFilter(m_store.WorkingLayout, kind);
        s.remembered = choice;
        // A choice beyond the count leaves the box ticked with nothing selected.
        s.selected = choice >= 1 && choice <= model::filterCount(m_store, kind) ? choice : 0;
        // The box follows any positive choice, even one past the count. For example, choice 4 with
        // 3 filters gives applied true and selected 0.
        s.applied = choice >= 1;
    }
    m_critical = m_store.WorkingLayout.CriticalOnly == 1;
}

QStringList FilterListLogic::names(model::FilterKind kind) const
{
    QStringList list;
    const int count = model::filterCount(m_store, kind);
    // The names come in filter order, so list position i is filter number i+1, as pick and
    // selected expect.
    for (int f = 1; f <= count; ++f)
        list << model::findFilter(m_store, kind, f)->Name();
    return list;
}

bool FilterListLogic::editEnabled(model::FilterKind kind) const
{
    return model::filterCount(m_store, kind) > 0 && state(kind).selected > 0;
}

bool FilterListLogic::deleteEnabled(model::FilterKind kind) const
{
    // Delete uses the same rule as Edit: the kind has filters and one is selected.
    return editEnabled(kind);
}

void FilterListLogic::pick(model::FilterKind kind, int filter)
{
    // Numbers out of range, including 0, leave the state unchanged.
    if (filter < 1 || filter > model::filterCount(m_store, kind))
        return;
    KindState& s = stateOf(kind);
    s.selected = filter;
    s.remembered = filter;
    s.applied = true;
}

void FilterListLogic::setApplied(model::FilterKind kind, bool ticked)
{
    KindState& s = stateOf(kind);
    s.applied = ticked;
    // Ticking changes only the dialog's state. Unticking writes choice 0 into the working layout
    // at once, and apply never restores it because it skips unticked kinds.
    if (ticked)
        return;
    model::chosenFilter(m_store.WorkingLayout, kind) = 0;
    s.selected = 0;
    m_changed = true;
}

int FilterListLogic::newFilter(model::FilterKind kind)
{
    const int added = model::addFilter(m_store, kind);
    // When addFilter returns 0, nothing else changes and the changed flag stays as it was.
    if (added == 0)
        return 0;
    // Entries for the values the list already has, so the filter lines up
    // even when the editor is cancelled.
    model::findFilter(m_store, kind, added)->FitToValues(model::valueCount(m_store, kind));
    KindState& s = stateOf(kind);
    s.remembered = added;
    s.selected = added;
    m_changed = true;
    return added;
}

int FilterListLogic::editFilter(model::FilterKind kind)
{
    KindState& s = stateOf(kind);
    // Both empty cases return 0: the kind has no filters, or none is selected.
    if (model::filterCount(m_store, kind) == 0 || s.selected == 0)
        return 0;
    s.remembered = s.selected;
    return s.selected;
}

bool FilterListLogic::deleteSelected(model::FilterKind kind)
{
    KindState& s = stateOf(kind);
    // When deleteFilter reports false, the state and the changed flag stay as they were.
    if (!model::deleteFilter(m_store, kind, s.selected))
        return false;
    // The last remaining filter becomes selected. With 3 left, both fields become 3; with none
    // left, both become 0.
    const int count = model::filterCount(m_store, kind);
    s.remembered = count;
    s.selected = count;
    m_changed = true;
    return true;
}

void FilterListLogic::apply()
{
    for (model::FilterKind kind : model::AllFilterKinds) {
        const KindState& s = state(kind);
        if (s.applied)
            model::chosenFilter(m_store.WorkingLayout, kind) = s.selected;
    }
    m_store.WorkingLayout.CriticalOnly = m_critical ? 1 : 0;
    // The flags are recomputed after the choices and the critical flag are written, so the legend
    // is built from the new values.
    model::applyVisibleFlags(m_store, model::filterLegend(m_store, false));
    m_changed = true;
}

} // namespace structure
