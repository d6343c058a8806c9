#pragma once

#include "model/ProjectStore.h"

#include <cstdint>

namespace model {

// Applies remap to one reference field in every planned task, every baseline
// task and every actual record: the store services renumber elements and
// activity codes through this one pass, so no list of tasks is forgotten.
template <class Remap>
void remapTaskReferences(ProjectStore& store, std::int32_t planned::*plannedField,
                         std::int32_t actual::*actualField, Remap remap)
{
    for (planned& task : store.Planned.records())
        task.*plannedField = remap(task.*plannedField);
    for (PlannedList& baseline : store.BaselineTasks)
        for (planned& task : baseline.records())
            task.*plannedField = remap(task.*plannedField);
    for (actual& record : store.Actuals.records())
        record.*actualField = remap(record.*actualField);
}

template <class Remap>
void remapElementReferences(ProjectStore& store, Remap remap)
{
    remapTaskReferences(store, &planned::ElementRef, &actual::ElementRef, remap);
}

} // namespace model
