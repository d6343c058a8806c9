#pragma once

#include <QString>

#include <cstdint>

namespace model {

class Filter;
class ProjectStore;
struct ChartParams;

// The five kinds of filter, one per value list, in the order the filter
// dialog and the status bar list them.
enum class FilterKind { Wbs, WbsCode, Code1, Code2, Code3 };

inline constexpr FilterKind AllFilterKinds[] = {FilterKind::Wbs, FilterKind::WbsCode, FilterKind::Code1,
                                                FilterKind::Code2, FilterKind::Code3};

// Activity code 1..3 of a code kind; 0 for the WBS and WBS-code kinds.
int activityCodeOf(FilterKind kind);

int filterCount(const ProjectStore& store, FilterKind kind);
// Filter n (1-based) of the kind, or nullptr outside 1..count.
Filter* findFilter(ProjectStore& store, FilterKind kind, int n);
const Filter* findFilter(const ProjectStore& store, FilterKind kind, int n);
// Number of values in the kind's list (elements, WBS code values, values of a code).
int valueCount(const ProjectStore& store, FilterKind kind);
// Ref and description of value r (1..valueCount) of the kind's list.
std::int32_t valueRef(const ProjectStore& store, FilterKind kind, int r);
QString valueDescription(const ProjectStore& store, FilterKind kind, int r);

// The layout's choice for the kind: filter number, 0 for none.
std::int32_t& chosenFilter(ChartParams& layout, FilterKind kind);
std::int32_t chosenFilter(const ChartParams& layout, FilterKind kind);

// Appends a filter of the kind with its defaults; its number, or 0 when the
// kind already holds 100.
int addFilter(ProjectStore& store, FilterKind kind);
// Deletes filter d of the kind; later filters move down one number. In the
// working layout and every saved layout a choice of d becomes 0 and a later
// choice drops by one, so every layout keeps applying the filter it chose.
// false (nothing changed) when d names no filter.
bool deleteFilter(ProjectStore& store, FilterKind kind, int d);

} // namespace model
