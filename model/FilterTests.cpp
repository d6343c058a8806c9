#include "model/FilterTests.h"

#include "model/ProjectStore.h"

namespace model {

namespace {

enum class Work { Planned, Actual };

// Whether the entry of value v (1-based) shows the work.
bool shows(const Filter& filter, int v, Work work)
{
    const FilterEntry* entry = filter.entry(v);
    return entry && (work == Work::Planned ? entry->ShowPlanned : entry->ShowActual) == 1;
}

// One kind of the legend's test: passes unless filter `chosen` exists, value v
// has an entry in it and that entry hides the work.
template <class Filters>
bool passesLenient(const Filters& filters, int filterCount, int chosen, int v, Work work)
{
    if (chosen < 1 || chosen > filterCount)
        return true;
    const auto& filter = filters[chosen];
    if (v < 1 || v > filter.Count())
        return true;
    return shows(filter, v, work);
}

// One code kind of the chart's test: passes when no filter is chosen; otherwise
// only when the chosen filter exists and has an entry for value v showing the work.
template <class Filters>
bool passesStrict(const Filters& filters, int filterCount, int chosen, int v, Work work)
{
    if (chosen == 0)
        return true;
    if (chosen < 1 || chosen > filterCount)
        return false;
    const auto& filter = filters[chosen];
    if (v < 1 || v > filter.Count())
        return false;
    return shows(filter, v, work);
}

// The chart's WBS kind: decides only where the chosen filter has an entry for
// the element.
bool passesWbs(const ProjectStore& store, int chosen, int e, Work work)
{
    if (chosen < 1 || chosen > store.GroupFilterCount())
        return true;
    const GroupFilter& filter = store.GroupFilters[chosen];
    if (e < 1 || e > filter.Count())
        return true;
    return shows(filter, e, work);
}

int wbsCodeOf(const ProjectStore& store, int elementRef)
{
    const element* e = store.Elements.find(elementRef);
    return e ? e->WBSCodeValue : 0;
}

// The values a record is filtered by. The WBS code is its element's and is
// looked up only when a WBS-code filter is chosen: most drawings choose none.
struct Values {
    int element;
    int code1;
    int code2;
    int code3;
};

bool passesLegend(const ProjectStore& store, const Values& v, Work work)
{
    const ChartParams& layout = store.WorkingLayout;
    return passesLenient(store.GroupFilters, store.GroupFilterCount(), layout.ChosenGroupFilter, v.element, work)
        && passesLenient(store.AC1Filters, store.AC1FilterCount(), layout.ChosenAC1Filter, v.code1, work)
        && passesLenient(store.AC2Filters, store.AC2FilterCount(), layout.ChosenAC2Filter, v.code2, work)
        && passesLenient(store.AC3Filters, store.AC3FilterCount(), layout.ChosenAC3Filter, v.code3, work)
        && (layout.ChosenWBSCFilter == 0
            || passesLenient(store.WBSCFilters, store.WBSCFilterCount(), layout.ChosenWBSCFilter,
                             wbsCodeOf(store, v.element), work));
}

// The WBS-code kind decides by the show-planned flag for actuals too: the
// filter editor keeps both flags of a WBS-code entry equal.
bool passesChart(const ProjectStore& store, const Values& v, Work work)
{
    const ChartParams& layout = store.WorkingLayout;
    return passesWbs(store, layout.ChosenGroupFilter, v.element, work)
        && passesStrict(store.AC1Filters, store.AC1FilterCount(), layout.ChosenAC1Filter, v.code1, work)
        && passesStrict(store.AC2Filters, store.AC2FilterCount(), layout.ChosenAC2Filter, v.code2, work)
        && passesStrict(store.AC3Filters, store.AC3FilterCount(), layout.ChosenAC3Filter, v.code3, work)
        && (layout.ChosenWBSCFilter == 0
            || passesStrict(store.WBSCFilters, store.WBSCFilterCount(), layout.ChosenWBSCFilter,
                            wbsCodeOf(store, v.element), Work::Planned));
}

Values valuesOf(const planned& t)
{
    return {t.ElementRef, t.ActivityCode1, t.ActivityCode2, t.ActivityCode3};
}

Values valuesOf(const actual& a)
{
    return {a.ElementRef, a.ActivityCode1, a.ActivityCode2, a.ActivityCode3};
}

} // namespace

bool PlannedPassesFilters(const ProjectStore& store, int task)
{
    const planned* t = store.Planned.find(task);
    return t && passesLegend(store, valuesOf(*t), Work::Planned);
}

bool ActualPassesFilters(const ProjectStore& store, int actualRecord)
{
    const actual* a = store.Actuals.find(actualRecord);
    return a && passesLegend(store, valuesOf(*a), Work::Actual);
}

bool plannedPassesChartFilters(const ProjectStore& store, const planned& task)
{
    if (!passesChart(store, valuesOf(task), Work::Planned))
        return false;
    return store.WorkingLayout.CriticalOnly != 1 || task.TotalFloat <= store.Project.CriticalFloat;
}

bool actualPassesChartFilters(const ProjectStore& store, const actual& record)
{
    return passesChart(store, valuesOf(record), Work::Actual);
}

} // namespace model
