#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace model {

class ProjectStore;

// What the printed page's legend needs of the working layout's chosen
// filters, computed from the project alone (no dialog state, nothing written).
// Vectors are indexed by position; slot 0 is unused.
struct FilterLegend {
    // 1 when the value passes the chosen filter of its kind for planned or for
    // actual work: no filter chosen (or a choice naming none), or a value
    // beyond the filter's entries, is visible.
    std::vector<std::uint8_t> elementVisible;
    std::array<std::vector<std::uint8_t>, 4> codeVisible;   // codes 1..3
    // 1 when some planned activity (or, when counted, some actual record)
    // carrying the value passes the chosen filters.
    std::vector<std::uint8_t> elementCarried;
    std::array<std::vector<std::uint8_t>, 4> codeCarried;

    bool elementListed(int e) const;
    bool codeValueListed(int code, int v) const;
};

// Which records may carry a value into the legend.
struct LegendRecords {
    bool planned = true;
    bool actuals = false;
};

// One pass over the records that count.
FilterLegend filterLegend(const ProjectStore& store, LegendRecords records);

// Planned activities always count; includeActuals: the legend shows actuals too.
inline FilterLegend filterLegend(const ProjectStore& store, bool includeActuals)
{
    return filterLegend(store, LegendRecords{true, includeActuals});
}

// Writes element::Visible and ActivityCodeValue::Visible from the legend's
// visible flags, as the filter dialog's OK does.
void applyVisibleFlags(ProjectStore& store, const FilterLegend& legend);

} // namespace model
