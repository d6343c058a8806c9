/*
 * Maps each FilterKind to its filter list, its value list and the layout field holding its chosen
 * filter in the project store. withFilters lets one generic lambda serve all five filter lists.
 * deleteFilter removes a filter and then renumbers the chosen filter in the working layout and in
 * every saved layout to match.
 */
#include "model/FilterKinds.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

namespace model {

namespace {

// Calls fn with the kind's filter list.
template <class Store, class Fn>
decltype(auto) withFilters(Store& store, FilterKind kind, Fn fn)
{
    // Code3 breaks out to the return after the switch. That return also catches any value outside
    // the enum, so every path returns a list.
    switch (kind) {
    case FilterKind::Wbs: return fn(store.GroupFilters);
    case FilterKind::WbsCode: return fn(store.WBSCFilters);
    case FilterKind::Code1: return fn(store.AC1Filters);
    case FilterKind::Code2: return fn(store.AC2Filters);
    case FilterKind::Code3: break;
    }
    return fn(store.AC3Filters);
}

// Worked case with d=3: a choice of 3 becomes 0 (none), 5 becomes 4, and 2 stays 2.
void renumberChoice(std::int32_t& choice, int d)
{
    if (choice == d)
        choice = 0;
    else if (choice > d)
        --choice;
}

} // namespace

int activityCodeOf(FilterKind kind)
{
    switch (kind) {
    case FilterKind::Code1: return 1;
    case FilterKind::Code2: return 2;
    case FilterKind::Code3: return 3;
    default: return 0;
    }
}

int filterCount(const ProjectStore& store, FilterKind kind)
{
    return withFilters(store, kind, [](const auto& filters) { return filters.count(); });
}

Filter* findFilter(ProjectStore& store, FilterKind kind, int n)
{
    return withFilters(store, kind, [n](auto& filters) -> Filter* { return filters.find(n); });
}

const Filter* findFilter(const ProjectStore& store, FilterKind kind, int n)
{
    return withFilters(store, kind, [n](const auto& filters) -> const Filter* { return filters.find(n); });
}

// The three code kinds share one activity-code value table, chosen by activityCodeOf as code 1, 2
// or 3.
int valueCount(const ProjectStore& store, FilterKind kind)
{
    switch (kind) {
    case FilterKind::Wbs: return store.ElementCount();
    case FilterKind::WbsCode: return store.WBSCodeValueCount();
    default: return store.ActivityCodeValueCount(activityCodeOf(kind));
    }
}

std::int32_t valueRef(const ProjectStore& store, FilterKind kind, int r)
{
    switch (kind) {
    case FilterKind::Wbs: return store.Elements[r].Ref;
    case FilterKind::WbsCode: return store.WBSCodeValues[r].Ref;
    default: return store.ActivityCodeValues[activityCodeOf(kind)][r].Ref;
    }
}

QString valueDescription(const ProjectStore& store, FilterKind kind, int r)
{
    switch (kind) {
    case FilterKind::Wbs: return readField(store.Elements[r].Description);
    case FilterKind::WbsCode: return readField(store.WBSCodeValues[r].Description);
    default: return readField(store.ActivityCodeValues[activityCodeOf(kind)][r].Description);
    }
}

std::int32_t& chosenFilter(ChartParams& layout, FilterKind kind)
{
    switch (kind) {
    case FilterKind::Wbs: return layout.ChosenGroupFilter;
    case FilterKind::WbsCode: return layout.ChosenWBSCFilter;
    case FilterKind::Code1: return layout.ChosenAC1Filter;
    case FilterKind::Code2: return layout.ChosenAC2Filter;
    case FilterKind::Code3: break;
    }
    return layout.ChosenAC3Filter;
}

// The const_cast only reuses the switch of the reference overload. The field is read and returned
// by value, never written.
std::int32_t chosenFilter(const ChartParams& layout, FilterKind kind)
{
    return chosenFilter(const_cast<ChartParams&>(layout), kind);
}

int addFilter(ProjectStore& store, FilterKind kind)
{
    return withFilters(store, kind, [](auto& filters) { return filters.add(); });
}

// The layouts are renumbered only after a successful removal, so a d that names no filter changes
// nothing.
bool deleteFilter(ProjectStore& store, FilterKind kind, int d)
{
    if (!withFilters(store, kind, [d](auto& filters) { return filters.remove(d); }))
        return false;
    renumberChoice(chosenFilter(store.WorkingLayout, kind), d);
    for (ChartParams& layout : store.Layouts.records())
        renumberChoice(chosenFilter(layout, kind), d);
    return true;
}

} // namespace model
