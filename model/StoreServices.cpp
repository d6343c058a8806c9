// The store services: inserting, deleting and renumbering records while every
// reference to them follows. Each renumbering is one pass over the records
// with a remap of positions, so the cost stays linear in the project's size.

#include "model/ProjectStore.h"

#include "model/PlannedOrder.h"
#include "model/ReferenceRemap.h"
#include "model/Text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace model {

namespace {

std::int32_t planned::*plannedCodeField(int code)
{
    switch (code) {
    case 1: return &planned::ActivityCode1;
    case 2: return &planned::ActivityCode2;
    default: return &planned::ActivityCode3;
    }
}

std::int32_t actual::*actualCodeField(int code)
{
    switch (code) {
    case 1: return &actual::ActivityCode1;
    case 2: return &actual::ActivityCode2;
    default: return &actual::ActivityCode3;
    }
}

// Applies remap to one code reference in every planned task, every baseline
// task and every actual record.
template <class Remap>
void remapCodeReferences(ProjectStore& store, int code, Remap remap)
{
    remapTaskReferences(store, plannedCodeField(code), actualCodeField(code), remap);
}

// Inserting at position into a list that now holds n values: references to
// position..n-1 move up one.
auto insertRemap(int position, int n)
{
    return [position, n](std::int32_t ref) { return ref >= position && ref <= n - 1 ? ref + 1 : ref; };
}

// Deleting value n of a list of count values: references to n become 0 (none)
// and those to n+1..count move down one.
auto deleteRemap(int n, int count)
{
    return [n, count](std::int32_t ref) {
        if (ref == n)
            return 0;
        return ref > n && ref <= count ? ref - 1 : ref;
    };
}

// Every filter gets an entry for the value inserted at position of a list
// that now holds n values. A filter that did not follow its list (older files,
// other programs) is first brought to the old count, padded from its
// new-values flag, so that its entries line up with the values again. A filter
// holds at most 999 entries: at 1,000 values its last entry is dropped and the
// 1,000th value, having none, passes.
template <class FilterList>
int insertFilterEntries(FilterList& filters, int position, int n)
{
    for (auto& filter : filters.records()) {
        filter.FitToValues(n - 1);
        filter.InsertEntry(position);
    }
    return 0;
}

template <class FilterList>
void deleteFilterEntries(FilterList& filters, int n)
{
    for (auto& filter : filters.records())
        filter.DeleteEntry(n);
}

// Inserts a copy of the value at position (its content stays there for the
// caller to overwrite) and renumbers the values behind it; appends fresh
// when position is one past the end.
template <class List, class Record>
void insertValue(List& values, int position, Record fresh)
{
    const int n = values.count() + 1;
    if (position == n) {
        fresh.Ref = n;
        (void)values.add(fresh);
        return;
    }
    const Record kept = values[position];
    (void)values.insert(position, kept);
    for (int k = position + 1; k <= n; ++k)
        values[k].Ref = k;
}

template <class List>
void deleteValue(List& values, int n)
{
    values.remove(n);
    for (int k = n; k <= values.count(); ++k)
        values[k].Ref = k;
}

void clearPredecessorLists(planned& task)
{
    for (int i = 1; i <= kMaxLinks; ++i) {
        task.PredecessorRefs[i] = 0;
        task.PredecessorLags[i] = 0;
        task.PredecessorRelations[i] = 0;
    }
    task.PredecessorCount = 0;
    task.LagCount = 0;
    task.RelationCount = 0;
}

void recomputeDerived(planned& task, std::int32_t nonFullDayRule)
{
    task.HasPointDuration = task.PointDuration != 0.0 ? 1 : 0;
    ComputeLength(task);
    ComputeDuration(task, nonFullDayRule);
    ComputeRates(task);
}

} // namespace

int ProjectStore::AddChgMilestone()
{
    ChgMilestone milestone;      // carries the new milestone's defaults
    milestone.Ref = ChgMilestones.count() + 1;
    return ChgMilestones.add(milestone);
}

int ProjectStore::AddDateMilestone()
{
    DateMilestone milestone;
    milestone.Ref = DateMilestones.count() + 1;
    milestone.Position = DefaultDate;
    return DateMilestones.add(milestone);
}

int ProjectStore::findById(const PlannedList& list, IdIndex& index, int id)
{
    auto rebuild = [&] {
        index.positions.clear();
        index.positions.reserve(static_cast<std::size_t>(list.count()));
        for (int k = 1; k <= list.count(); ++k)
            index.positions.emplace(list[k].UniqueId, k);   // keeps the first of equal ids
        index.version = list.version();
        index.list = &list;
    };
    if (index.list != &list || index.version != list.version())
        rebuild();
    auto found = index.positions.find(id);
    if (found == index.positions.end())
        return 0;
    // Records are read and written one by one without marking the index
    // stale (the chart does so between look-ups); a record moved or given
    // another id in place shows here, so look again over fresh positions.
    if (!list.contains(found->second) || list[found->second].UniqueId != id) {
        rebuild();
        found = index.positions.find(id);
        if (found == index.positions.end())
            return 0;
    }
    return found->second;
}

int ProjectStore::FindPlannedById(int id) const
{
    return findById(Planned, m_plannedIndex, id);
}

int ProjectStore::FindBaselineTaskById(int baseline, int id) const
{
    if (baseline < 1 || baseline > BaselineCount)
        return 0;
    return findById(BaselineTasks[baseline], m_baselineIndex[baseline], id);
}

InsertResult ProjectStore::InsertActivityCodeValue(int code, int position)
{
    if (code < 1 || code > ActivityCodeCount)
        return {};
    ActivityCodeValueList& values = ActivityCodeValues[code];
    if (values.full() || position < 1 || position > values.count() + 1)
        return {};
    const int n = values.count() + 1;

    ActivityCodeValue fresh(code, n, Project.DefaultLineWidth);
    writeField(fresh.Description, QString());
    insertValue(values, position, fresh);
    if (position < n)
        remapCodeReferences(*this, code, insertRemap(position, n));

    InsertResult result{position, 0};
    switch (code) {
    case 1: result.filterMismatches = insertFilterEntries(AC1Filters, position, n); break;
    case 2: result.filterMismatches = insertFilterEntries(AC2Filters, position, n); break;
    default: result.filterMismatches = insertFilterEntries(AC3Filters, position, n); break;
    }
    return result;
}

bool ProjectStore::DeleteActivityCodeValue(int code, int n)
{
    if (code < 1 || code > ActivityCodeCount)
        return false;
    ActivityCodeValueList& values = ActivityCodeValues[code];
    if (!values.contains(n))
        return false;
    switch (code) {
    case 1: deleteFilterEntries(AC1Filters, n); break;
    case 2: deleteFilterEntries(AC2Filters, n); break;
    default: deleteFilterEntries(AC3Filters, n); break;
    }
    remapCodeReferences(*this, code, deleteRemap(n, values.count()));
    deleteValue(values, n);
    return true;
}

bool ProjectStore::SwapActivityCodeValues(int code, int a, int b)
{
    if (code < 1 || code > ActivityCodeCount)
        return false;
    ActivityCodeValueList& values = ActivityCodeValues[code];
    if (!values.contains(a) || !values.contains(b))
        return false;
    if (a == b)
        return true;
    std::swap(values[a], values[b]);
    values[a].Ref = a;
    values[b].Ref = b;
    remapCodeReferences(*this, code, [a, b](std::int32_t ref) { return ref == a ? b : ref == b ? a : ref; });
    const auto swapEntries = [a, b](auto& filters) {
        for (auto& filter : filters.records())
            filter.SwapEntries(a, b);
    };
    switch (code) {
    case 1: swapEntries(AC1Filters); break;
    case 2: swapEntries(AC2Filters); break;
    default: swapEntries(AC3Filters); break;
    }
    return true;
}

InsertResult ProjectStore::InsertElement(int position)
{
    if (Elements.full() || position < 1 || position > Elements.count() + 1)
        return {};
    const int n = Elements.count() + 1;
    if (position == n) {
        element fresh;
        fresh.Ref = n;
        (void)Elements.add(fresh);
    } else {
        element fresh;
        fresh.Ref = position;
        (void)Elements.insert(position, fresh);
        for (int k = position + 1; k <= n; ++k)
            Elements[k].Ref = k;
        remapElementReferences(*this, [position](std::int32_t ref) { return ref >= position ? ref + 1 : ref; });
    }
    return {position, insertFilterEntries(GroupFilters, position, n)};
}

int ProjectStore::CountElementTasks(int e) const
{
    return static_cast<int>(std::count_if(Planned.begin(), Planned.end(),
                                          [e](const planned& task) { return task.ElementRef == e; }));
}

int ProjectStore::CountElementActuals(int e) const
{
    return static_cast<int>(std::count_if(Actuals.begin(), Actuals.end(),
                                          [e](const actual& record) { return record.ElementRef == e; }));
}

void ProjectStore::DeleteElementTasks(int e)
{
    const int count = Planned.count();
    if (count == 0)
        return;
    if (count == 1) {
        if (Planned[1].ElementRef == e)
            resetEmptyTask(Planned[1]);
        return;
    }

    // Tasks of e go one by one from the front while more than one task is
    // left: when every task belongs to e, the last of them stays.
    std::vector<int> doomed;
    int left = count;
    for (int i = 1; i <= count && left > 1; ++i) {
        if (Planned[i].ElementRef == e) {
            doomed.push_back(i);
            --left;
        }
    }
    if (doomed.empty())
        return;
    (void)DeletePlannedTasks(Planned, doomed);

    // Only a survivor of the deleted element is moved to element 1 without
    // links; a task of another element keeps its own.
    if (Planned.count() == 1 && Planned[1].ElementRef == e) {
        planned& survivor = Planned[1];
        survivor.Ref = 1;
        survivor.ElementRef = 1;
        clearPredecessorLists(survivor);
        recomputeDerived(survivor, Project.NonFullDayRule);
    }
}

void ProjectStore::DeleteElementActuals(int e)
{
    Actuals.removeIf([e](const actual& record) { return record.ElementRef == e; });
}

void ProjectStore::DeleteElementFilterEntries(int e)
{
    deleteFilterEntries(GroupFilters, e);
}

InsertResult ProjectStore::InsertWBSCode(int position)
{
    if (WBSCodeValues.full() || position < 1 || position > WBSCodeValues.count() + 1)
        return {};
    const int n = WBSCodeValues.count() + 1;
    WBSCodeValue fresh;
    writeField(fresh.Description, QString());
    insertValue(WBSCodeValues, position, fresh);
    if (position < n) {
        const auto remap = insertRemap(position, n);
        for (element& e : Elements.records())
            e.WBSCodeValue = remap(e.WBSCodeValue);
    }
    return {position, insertFilterEntries(WBSCFilters, position, n)};
}

bool ProjectStore::DeleteWBSCode(int n)
{
    if (!WBSCodeValues.contains(n))
        return false;
    deleteFilterEntries(WBSCFilters, n);
    const auto remap = deleteRemap(n, WBSCodeValues.count());
    for (element& e : Elements.records())
        e.WBSCodeValue = remap(e.WBSCodeValue);
    deleteValue(WBSCodeValues, n);
    return true;
}

bool ProjectStore::DeletePlannedTask(int n)
{
    if (!Planned.contains(n))
        return false;
    if (Planned.count() == 1) {
        resetEmptyTask(Planned[1]);
        return true;
    }
    const int doomed[] = {n};
    (void)DeletePlannedTasks(Planned, doomed);
    return true;
}

bool ProjectStore::DeleteActual(int n)
{
    if (Actuals.count() == 1) {
        Actuals.clear();
        return true;
    }
    return Actuals.remove(n);
}

void ProjectStore::resetEmptyTask(planned& task) const
{
    task.Ref = 1;
    task.ElementRef = 1;
    writeField(task.Description, QString());
    task.ChainageFrom = 0.0;
    task.ChainageTo = 1.0;
    task.ProductionRate = 1.0;
    task.RatePercent = 100.0;
    task.TimeRiskAllowance = 0.0;
    clearPredecessorLists(task);
    task.ConstraintDate = 0.0;
    task.PointDuration = 0.0;
    task.CalendarNumber = 1;
    task.SetLabelSettings(1, 0, 0, 0.0, 0.0, 2, 0.0, 0.0);
    task.ActivityCode1 = 0;
    task.ActivityCode2 = 0;
    task.ActivityCode3 = 0;
    task.ConstraintType = 0;
    writeField(task.UserField1, QString());
    writeField(task.UserField2, QString());
    recomputeDerived(task, Project.NonFullDayRule);
}

} // namespace model
