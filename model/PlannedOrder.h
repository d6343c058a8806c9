#pragma once

#include "model/ProjectStore.h"

#include <cstdint>
#include <span>
#include <vector>

namespace model {

// Services that change the positions of planned tasks. A task's position is
// its Ref and links name Refs, so each one rewrites every predecessor and
// successor entry in one pass over the tasks with an old -> new map: whole
// records move (dates, floats, UniqueId and SavedSequence go with their task)
// and every link keeps joining the same two tasks with its relation and lag.

// Applies newPosition (indexed by old position 1..n, entry 0 unused; 0 means
// the task is gone) to every link of every task: entries naming a gone task
// are removed with their lag and relation, the others renamed. Entries outside
// 1..n are left as they are.
void RemapPlannedLinks(std::span<planned> tasks, const std::vector<std::int32_t>& newPosition);

// Inserts task at position k (1..count+1); tasks from k on move up one place.
// false (nothing changed) when the list is full or k is out of range. The
// task's own links are kept as given.
bool InsertPlannedTask(PlannedList& tasks, int k, const planned& task);

// Deletes the tasks at the given positions (any order, repeats and positions
// outside the list ignored) in one pass; links to them go. Every task may go.
// Returns how many were deleted.
int DeletePlannedTasks(PlannedList& tasks, std::span<const int> positions);

// Tasks a and b exchange places. false when either names no task.
bool ExchangePlannedTasks(PlannedList& tasks, int a, int b);

// The task at old position order[i] takes position i + 1. false (nothing
// changed) unless order is a permutation of 1..count.
bool ReorderPlannedTasks(PlannedList& tasks, std::span<const int> order);

} // namespace model
