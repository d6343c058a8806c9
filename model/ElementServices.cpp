// Element and WBS-code services that move, remove and copy whole entries of
// the list. Each one passes over the referring records once, so the cost stays
// linear in the project's size whatever the element's position.

#include "model/ProjectStore.h"

#include "model/ReferenceRemap.h"
#include "model/Text.h"

#include <unordered_map>
#include <utility>

namespace model {

namespace {

// Builds the reference mapping for an exchange of positions a and b: a and b trade places and
// every other value, 0 included, passes through unchanged. With a=2 and b=5, 2 gives 5, 5 gives 2
// and 3 gives 3.
auto swapRemap(int a, int b)
{
    return [a, b](std::int32_t ref) { return ref == a ? b : ref == b ? a : ref; };
}

// Each filter's entry k governs value k, so the entries of a and b are exchanged to keep every
// filter showing or hiding the same records after the records move.
template <class FilterList>
void swapFilterEntries(FilterList& filters, int a, int b)
{
    for (auto& filter : filters.records())
        filter.SwapEntries(a, b);     // nothing unless the filter holds both
}

// After std::swap each record still carries its old position in Ref, so both are rewritten to keep
// Ref equal to position.
template <class List>
void swapRecords(List& list, int a, int b)
{
    std::swap(list[a], list[b]);
    list[a].Ref = a;
    list[b].Ref = b;
}

} // namespace

// Refuses when either position is outside the list. The records are exchanged first, then every
// reference to an element is remapped, then the WBS filters' entries are exchanged, so references
// and filter entries follow the moved records.
bool ProjectStore::SwapElements(int a, int b)
{
    if (!Elements.contains(a) || !Elements.contains(b))
        return false;
    if (a == b)
        return true;
    swapRecords(Elements, a, b);
    remapElementReferences(*this, swapRemap(a, b));
    swapFilterEntries(GroupFilters, a, b);
    return true;
}

// Within this routine only elements are remapped to the new WBS code positions, so each element's
// WBSCodeValue is remapped in place before the WBS-code filters' entries are exchanged.
bool ProjectStore::SwapWBSCodes(int a, int b)
{
    if (!WBSCodeValues.contains(a) || !WBSCodeValues.contains(b))
        return false;
    if (a == b)
        return true;
    swapRecords(WBSCodeValues, a, b);
    const auto remap = swapRemap(a, b);
    for (element& e : Elements.records())
        e.WBSCodeValue = remap(e.WBSCodeValue);
    swapFilterEntries(WBSCFilters, a, b);
    return true;
}

// Refuses to remove the only element. After removal, Ref is renumbered from n to the new count.
// References are remapped so that n becomes 1 and those above n drop by one. With count 5 and n=2:
// 2 gives 1, 3 gives 2, 5 gives 4, and 1 stays 1.
bool ProjectStore::RemoveElement(int n)
{
    const int count = Elements.count();
    if (!Elements.contains(n) || count < 2)
        return false;
    (void)Elements.remove(n);
    for (int k = n; k <= Elements.count(); ++k)
        Elements[k].Ref = k;
    remapElementReferences(*this, [n, count](std::int32_t ref) {
        if (ref == n)
            return 1;
        return ref > n && ref <= count ? ref - 1 : ref;
    });
    return true;
}

// The same guard as RemoveElement is checked first, so no tasks, actuals or filter entries are
// touched when the removal would be refused. Kept records are pointed at element 1 before the
// element's filter entries go.
bool ProjectStore::DeleteElement(int n, ElementRecords records)
{
    if (!Elements.contains(n) || Elements.count() < 2)
        return false;
    if (records == ElementRecords::Delete) {
        DeleteElementTasks(n);
        DeleteElementActuals(n);
    } else {
        for (planned& task : Planned.records())
            if (task.ElementRef == n)
                task.ElementRef = 1;
        for (actual& record : Actuals.records())
            if (record.ElementRef == n)
                record.ElementRef = 1;
    }
    DeleteElementFilterEntries(n);
    return RemoveElement(n);
}

// Every refusal returns before any change, so a refused copy leaves the project as it was. The
// copy is appended at q = count + 1 and takes the source's fields apart from its description and
// Ref.
ProjectStore::CopyResult ProjectStore::CopyElement(const QString& description, bool copyPlanned, bool copyActuals,
                                                   int source)
{
    CopyResult result;
    if (!Elements.contains(source)) {
        result.refusal = CopyRefusal::NoSource;
        return result;
    }
    if (Elements.full()) {
        result.refusal = CopyRefusal::ElementsFull;
        return result;
    }
    // Every limit is checked before anything changes.
    const int tasks = copyPlanned ? CountElementTasks(source) : 0;
    const int actuals = copyActuals ? CountElementActuals(source) : 0;
    if (Planned.count() + tasks > PlannedCapacity) {
        result.refusal = CopyRefusal::PlannedFull;
        return result;
    }
    if (Actuals.count() + actuals > ActualCapacity) {
        result.refusal = CopyRefusal::ActualsFull;
        return result;
    }

    const int q = Elements.count() + 1;
    const InsertResult inserted = InsertElement(q);
    result.position = q;
    result.filterMismatches = inserted.filterMismatches;
    element copy = Elements[source];
    writeField(copy.Description, description);
    copy.Ref = q;
    Elements[q] = copy;

    // m is fixed before the loop, so only the original tasks are scanned and the appended copies
    // are never copied again. taskMap records each copied task's original position and its copy's
    // position. Links are then redirected only among the copies: with source tasks 3 and 7 and 10
    // tasks in all, the copies are 11 and 12, and a copy's predecessor 3 becomes 11. Links to
    // tasks outside the element, and empty slots (0 or less), stay as they are.
    if (tasks > 0) {
        const int m = Planned.count();
        Planned.reserve(m + tasks);
        std::unordered_map<std::int32_t, std::int32_t> taskMap;
        taskMap.reserve(static_cast<std::size_t>(tasks));
        for (int i = 1; i <= m; ++i) {
            if (Planned[i].ElementRef != source)
                continue;
            planned task = Planned[i];
            const int position = Planned.count() + 1;
            task.Ref = position;
            task.ElementRef = q;
            // A fresh id keeps the baselines' matching by id unambiguous.
            task.UniqueId = ++NextTaskId;
            (void)Planned.add(task);
            taskMap.emplace(i, position);
        }
        auto follow = [&taskMap](std::int32_t& ref) {
            if (ref <= 0)
                return;
            const auto found = taskMap.find(ref);
            if (found != taskMap.end())
                ref = found->second;
        };
        for (int k = m + 1; k <= Planned.count(); ++k) {
            planned& task = Planned[k];
            for (int slot = 1; slot <= kMaxLinks; ++slot)
                follow(task.PredecessorRefs[slot]);
            for (int slot = 1; slot <= kMaxRecordSuccessors; ++slot)
                follow(task.Successors[slot]);
        }
    }

    // The actual records are appended the same way, with a fresh Ref and element q; they carry no
    // links to redirect.
    if (actuals > 0) {
        const int m = Actuals.count();
        Actuals.reserve(m + actuals);
        for (int i = 1; i <= m; ++i) {
            if (Actuals[i].ElementRef != source)
                continue;
            actual record = Actuals[i];
            record.Ref = Actuals.count() + 1;
            record.ElementRef = q;
            (void)Actuals.add(record);
        }
    }
    return result;
}

} // namespace model
