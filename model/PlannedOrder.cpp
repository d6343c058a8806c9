/*
 * Keeps the links between planned tasks pointing at the right tasks when tasks are inserted,
 * deleted, exchanged or reordered. Each operation builds newPosition, indexed by old position,
 * holding each task's new position or 0 for a deleted task. RemapPlannedLinks rewrites every
 * task's predecessor and successor references through that table and drops links to deleted tasks.
 * Each operation then sets Ref to the position for every record whose position changed.
 */
#include "model/PlannedOrder.h"

#include "model/PlannedInput.h"

#include <algorithm>
#include <numeric>

namespace model {

namespace {

// References outside 1..size − 1, including 0 and any past the old count, pass through unchanged;
// inList lets the caller tell a mapped 0, meaning a deleted task, from such a reference.
std::int32_t mapped(const std::vector<std::int32_t>& newPosition, std::int32_t ref, bool& inList)
{
    inList = ref >= 1 && ref < static_cast<std::int32_t>(newPosition.size());
    return inList ? newPosition[static_cast<std::size_t>(ref)] : ref;
}

void remapTask(planned& task, const std::vector<std::int32_t>& newPosition)
{
    const int links = std::clamp(task.PredecessorCount, 0, kMaxLinks);
    int kept = 0;
    // The compaction happens in place: kept never exceeds i, so writing slot kept never overwrites
    // a slot still to be read.
    for (int i = 1; i <= links; ++i) {
        bool inList = false;
        const std::int32_t ref = mapped(newPosition, task.PredecessorRefs[i], inList);
        if (inList && ref == 0)
            continue;
        ++kept;
        task.PredecessorRefs[kept] = ref;
        task.PredecessorLags[kept] = task.PredecessorLags[i];
        task.PredecessorRelations[kept] = task.PredecessorRelations[i];
    }
    if (const int removed = links - kept; removed > 0) {
        for (int i = kept + 1; i <= links; ++i) {
            task.PredecessorRefs[i] = 0;
            task.PredecessorLags[i] = 0;
            task.PredecessorRelations[i] = 0;
        }
        // Each count is lowered by the number removed on its own and floored at 0, as
        // RemovePredecessor does.
        task.PredecessorCount = std::max(0, task.PredecessorCount - removed);
        task.LagCount = std::max(0, task.LagCount - removed);
        task.RelationCount = std::max(0, task.RelationCount - removed);
    }

    const int successors = std::clamp(task.SuccessorCount, 0, kMaxRecordSuccessors);
    int keptSuccessors = 0;
    for (int i = 1; i <= successors; ++i) {
        bool inList = false;
        const std::int32_t ref = mapped(newPosition, task.Successors[i], inList);
        if (inList && ref == 0)
            continue;
        task.Successors[++keptSuccessors] = ref;
    }
    if (keptSuccessors < successors) {
        for (int i = keptSuccessors + 1; i <= successors; ++i)
            task.Successors[i] = 0;
        // Unlike the predecessor counts, the successor count is set to the number kept; once any
        // successor is dropped, this also replaces a count beyond kMaxRecordSuccessors.
        task.SuccessorCount = keptSuccessors;
    }
}

} // namespace

void RemapPlannedLinks(std::span<planned> tasks, const std::vector<std::int32_t>& newPosition)
{
    for (planned& task : tasks)
        remapTask(task, newPosition);
}

bool InsertPlannedTask(PlannedList& tasks, int k, const planned& task)
{
    const int oldCount = tasks.count();
    if (tasks.full() || k < 1 || k > oldCount + 1)
        return false;
    std::vector<std::int32_t> newPosition(static_cast<std::size_t>(oldCount) + 1, 0);
    // Positions from k on move up one: with 5 tasks and k = 3, the mapping is 1→1, 2→2, 3→4, 4→5,
    // 5→6.
    for (int p = 1; p <= oldCount; ++p)
        newPosition[static_cast<std::size_t>(p)] = p < k ? p : p + 1;
    // The remap runs before the insert, so the new task's own links are not shifted and must
    // already use the new numbering.
    RemapPlannedLinks(tasks.records(), newPosition);
    if (!tasks.insert(k, task))
        return false;
    for (int p = k; p <= tasks.count(); ++p)
        tasks[p].Ref = p;
    return true;
}

int DeletePlannedTasks(PlannedList& tasks, std::span<const int> positions)
{
    const int oldCount = tasks.count();
    std::vector<char> doomed(static_cast<std::size_t>(oldCount) + 1, 0);
    // Positions outside 1..oldCount are ignored, and a repeated position marks the same task once.
    for (int p : positions)
        if (p >= 1 && p <= oldCount)
            doomed[static_cast<std::size_t>(p)] = 1;
    std::vector<std::int32_t> newPosition(static_cast<std::size_t>(oldCount) + 1, 0);
    int next = 0;
    int firstGone = 0;
    // With 5 tasks and positions {2, 4}, newPosition is 1→1, 2→0, 3→2, 4→0, 5→3, and firstGone is
    // 2.
    for (int p = 1; p <= oldCount; ++p) {
        if (doomed[static_cast<std::size_t>(p)]) {
            if (firstGone == 0)
                firstGone = p;
            continue;
        }
        newPosition[static_cast<std::size_t>(p)] = ++next;
    }
    // With no valid position there is nothing to delete, so the list and its links are left as
    // they were.
    if (firstGone == 0)
        return 0;
    int position = 0;
    const int removed =
        tasks.removeIf([&](const planned&) { return doomed[static_cast<std::size_t>(++position)] != 0; });
    // Remapping after removal touches only the surviving records, while newPosition is still
    // indexed by old positions.
    RemapPlannedLinks(tasks.records(), newPosition);
    for (int p = firstGone; p <= tasks.count(); ++p)
        tasks[p].Ref = p;
    return removed;
}

bool ExchangePlannedTasks(PlannedList& tasks, int a, int b)
{
    if (!tasks.contains(a) || !tasks.contains(b))
        return false;
    if (a == b)
        return true;
    std::vector<int> order(static_cast<std::size_t>(tasks.count()));
    std::iota(order.begin(), order.end(), 1);
    // order starts as the identity 1..count, and swapping two entries makes the reorder move just
    // a and b.
    std::swap(order[static_cast<std::size_t>(a - 1)], order[static_cast<std::size_t>(b - 1)]);
    return ReorderPlannedTasks(tasks, order);
}

bool ReorderPlannedTasks(PlannedList& tasks, std::span<const int> order)
{
    const int n = tasks.count();
    if (static_cast<int>(order.size()) != n)
        return false;
    std::vector<std::int32_t> newPosition(static_cast<std::size_t>(n) + 1, 0);
    // order[i] is the old position of the task that ends at position i + 1, and newPosition is its
    // inverse; a duplicate or out-of-range entry returns false before any record moves.
    for (int i = 0; i < n; ++i) {
        const int old = order[static_cast<std::size_t>(i)];
        if (old < 1 || old > n || newPosition[static_cast<std::size_t>(old)] != 0)
            return false;
        newPosition[static_cast<std::size_t>(old)] = i + 1;
    }
    std::span<planned> records = tasks.records();
    // Follow each cycle of the permutation with one spare record, so no copy
    // of the whole list is made.
    std::vector<char> placed(static_cast<std::size_t>(n), 0);
    for (int start = 0; start < n; ++start) {
        if (placed[static_cast<std::size_t>(start)])
            continue;
        if (order[static_cast<std::size_t>(start)] - 1 == start) {
            placed[static_cast<std::size_t>(start)] = 1;
            continue;
        }
        // Trace with order {2, 3, 1}: spare holds record 0. Record 0 takes record 1, record 1
        // takes record 2, then from is back at start and record 2 takes the spare, giving old
        // tasks 2, 3, 1.
        const planned spare = records[static_cast<std::size_t>(start)];
        int at = start;
        while (true) {
            placed[static_cast<std::size_t>(at)] = 1;
            const int from = order[static_cast<std::size_t>(at)] - 1;
            if (from == start) {
                records[static_cast<std::size_t>(at)] = spare;
                break;
            }
            records[static_cast<std::size_t>(at)] = records[static_cast<std::size_t>(from)];
            at = from;
        }
    }
    RemapPlannedLinks(records, newPosition);
    for (int p = 1; p <= n; ++p)
        records[static_cast<std::size_t>(p - 1)].Ref = p;
    return true;
}

} // namespace model
