#pragma once

#include "model/ProjectStore.h"

#include <cstdint>

namespace reports {

// The five selectors of a report: 0 = all, k = record k of the WBS elements,
// WBS code values or values of activity code 1..3.
struct Selection {
    std::int32_t wbs = 0;
    std::int32_t wbsCode = 0;
    std::int32_t ac1 = 0;
    std::int32_t ac2 = 0;
    std::int32_t ac3 = 0;
};

// The element a record names. Baseline copies may name an element deleted
// since they were taken: above the count means the last element, below 1
// element 1, so a look-up never leaves the list. nullptr only when the
// project has no element at all.
inline const model::element* elementOf(const model::ProjectStore& store, std::int32_t ref)
{
    const int count = store.Elements.count();
    if (count == 0)
        return nullptr;
    if (ref < 1)
        ref = 1;
    if (ref > count)
        ref = count;
    return &store.Elements[ref];
}

// The calendar a record names; a number outside the list means calendar 1.
inline int calendarIndex(const model::ProjectStore& store, std::int32_t ref)
{
    return store.Calendars.contains(ref) ? ref : 1;
}

// Whether a record passes the selectors. The WBS selector compares the stored
// element number itself; the WBS code selector that of the element looked up.
inline bool PassesReportSelectors(const model::ProjectStore& store, const Selection& s, std::int32_t elementRef,
                            std::int32_t ac1, std::int32_t ac2, std::int32_t ac3)
{
    if (s.wbs != 0 && s.wbs != elementRef)
        return false;
    if (s.wbsCode != 0) {
        const model::element* e = elementOf(store, elementRef);
        if (!e || e->WBSCodeValue != s.wbsCode)
            return false;
    }
    return (s.ac1 == 0 || s.ac1 == ac1) && (s.ac2 == 0 || s.ac2 == ac2) && (s.ac3 == 0 || s.ac3 == ac3);
}

inline bool PassesReportSelectors(const model::ProjectStore& store, const Selection& s, const model::planned& t)
{
    return PassesReportSelectors(store, s, t.ElementRef, t.ActivityCode1, t.ActivityCode2, t.ActivityCode3);
}

inline bool PassesReportSelectors(const model::ProjectStore& store, const Selection& s, const model::actual& a)
{
    return PassesReportSelectors(store, s, a.ElementRef, a.ActivityCode1, a.ActivityCode2, a.ActivityCode3);
}

} // namespace reports
