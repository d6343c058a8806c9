#pragma once

namespace model {

class ProjectStore;
struct planned;
struct actual;

// The tests of the applied filters that the printed page's legend uses: a
// chosen filter that does not exist, and a value without an entry in the
// chosen filter, pass. Positions are 1-based; a position outside its list fails.
bool PlannedPassesFilters(const ProjectStore& store, int task);
bool ActualPassesFilters(const ProjectStore& store, int actualRecord);

// The chart body's own tests of the working layout's filters. They are
// stricter than the legend's: a chosen code filter beyond its list, a record
// without a value of a filtered code, or a value beyond the filter's entries
// hides the record. The WBS filter alone passes what it has no entry for.
// The planned test also applies the layout's critical-only choice; it serves
// planned tasks and baseline tasks alike.
bool plannedPassesChartFilters(const ProjectStore& store, const planned& task);
bool actualPassesChartFilters(const ProjectStore& store, const actual& record);

} // namespace model
