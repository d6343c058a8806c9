/*
 * Computes the legend's per-value flags. visibleFlags shows whether each element and each
 * activity-code value passes its kind's chosen filter. markCarried notes the values that appear on
 * planned or actual records passing all the chosen filters. A value is listed only when both flags
 * are 1. applyVisibleFlags copies the visible flags back into the store.
 */
#include "model/FilterLegend.h"

#include "model/FilterKinds.h"
#include "model/FilterTests.h"
#include "model/ProjectStore.h"

#include <algorithm>

namespace model {

namespace {

// The vector holds one flag per value plus slot 0. Flags start at 1 and only values with an entry
// in the chosen filter are tested. With 5 values and a filter of 3 entries, flags 4 and 5 stay 1.
std::vector<std::uint8_t> visibleFlags(const ProjectStore& store, FilterKind kind)
{
    const int values = valueCount(store, kind);
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(values) + 1, 1);
    flags[0] = 0;
    const Filter* filter = findFilter(store, kind, chosenFilter(store.WorkingLayout, kind));
    if (!filter)
        return flags;
    const int last = std::min(values, filter->Count());
    for (int i = 1; i <= last; ++i) {
        const FilterEntry& entry = *filter->entry(i);
        flags[static_cast<std::size_t>(i)] = entry.ShowPlanned == 1 || entry.ShowActual == 1 ? 1 : 0;
    }
    return flags;
}

// Out-of-range values are ignored, including 0 for a record that has no value of a code.
void mark(std::vector<std::uint8_t>& carried, int v)
{
    if (v >= 1 && v < static_cast<int>(carried.size()))
        carried[static_cast<std::size_t>(v)] = 1;
}

bool flagAt(const std::vector<std::uint8_t>& flags, int v)
{
    return v >= 1 && v < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(v)] == 1;
}

template <class Record>
void markCarried(FilterLegend& legend, const Record& r)
{
    mark(legend.elementCarried, r.ElementRef);
    mark(legend.codeCarried[1], r.ActivityCode1);
    mark(legend.codeCarried[2], r.ActivityCode2);
    mark(legend.codeCarried[3], r.ActivityCode3);
}

} // namespace

bool FilterLegend::elementListed(int e) const
{
    return flagAt(elementVisible, e) && flagAt(elementCarried, e);
}

bool FilterLegend::codeValueListed(int code, int v) const
{
    return code >= 1 && code <= 3 && flagAt(codeVisible[static_cast<std::size_t>(code)], v)
        && flagAt(codeCarried[static_cast<std::size_t>(code)], v);
}

// The code kinds are found by offset from Code1, which works because Code1, Code2 and Code3 are
// consecutive in the enum.
FilterLegend filterLegend(const ProjectStore& store, LegendRecords records)
{
    FilterLegend legend;
    legend.elementVisible = visibleFlags(store, FilterKind::Wbs);
    legend.elementCarried.assign(legend.elementVisible.size(), 0);
    for (int code = 1; code <= 3; ++code) {
        const auto kind = static_cast<FilterKind>(static_cast<int>(FilterKind::Code1) + code - 1);
        legend.codeVisible[static_cast<std::size_t>(code)] = visibleFlags(store, kind);
        legend.codeCarried[static_cast<std::size_t>(code)].assign(
            legend.codeVisible[static_cast<std::size_t>(code)].size(), 0);
    }
    if (records.planned)
        for (int i = 1; i <= store.PlannedCount(); ++i)
            if (PlannedPassesFilters(store, i))
                markCarried(legend, store.Planned[i]);
    if (records.actuals)
        for (int i = 1; i <= store.ActualCount(); ++i)
            if (ActualPassesFilters(store, i))
                markCarried(legend, store.Actuals[i]);
    return legend;
}

// Each loop stops at the shorter of the store's list and the flag vector, so values added after
// the legend was built keep their Visible flag.
void applyVisibleFlags(ProjectStore& store, const FilterLegend& legend)
{
    for (int e = 1; e <= store.ElementCount() && e < static_cast<int>(legend.elementVisible.size()); ++e)
        store.Elements[e].Visible = legend.elementVisible[static_cast<std::size_t>(e)];
    for (int code = 1; code <= 3; ++code) {
        const auto& flags = legend.codeVisible[static_cast<std::size_t>(code)];
        ActivityCodeValueList& values = store.ActivityCodeValues[code];
        for (int v = 1; v <= values.count() && v < static_cast<int>(flags.size()); ++v)
            values[v].Visible = flags[static_cast<std::size_t>(v)];
    }
}

} // namespace model
