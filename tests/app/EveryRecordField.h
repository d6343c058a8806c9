#pragma once

#include "model/ProjectStore.h"
#include "model/RecordFields.h"

#include <compare>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

// One field of a kind of record, by its offset: the same field in every
// record of that kind.
struct FieldKey {
    std::string record;
    std::size_t offset = 0;
    auto operator<=>(const FieldKey&) const = default;
    std::string name() const { return record + " +" + std::to_string(offset); }
};

// Calls visit(name, record) for every record of each kind whose fields the
// fields' tables list (model::fieldsOf), in a store or a const one.
template <class Store, class Visit>
void forEachRecord(Store& p, Visit&& visit)
{
    visit("project header", p.Project);
    for (auto& r : p.Planned.records())
        visit("planned", r);
    for (int b = 1; b <= model::BaselineCount; ++b)
        for (auto& r : p.BaselineTasks[b].records())
            visit("baseline task", r);
    for (auto& r : p.Actuals.records())
        visit("actual", r);
    for (auto& r : p.Elements.records())
        visit("WBS element", r);
    visit("layout", p.WorkingLayout);
    for (auto& r : p.Layouts.records())
        visit("layout", r);
    for (auto& r : p.Annotations.records())
        visit("free text", r);
    for (auto& r : p.ChgMilestones.records())
        visit("chainage milestone", r);
    for (auto& r : p.DateMilestones.records())
        visit("date milestone", r);
    for (auto& r : p.SchemShapes.records())
        visit("schematic shape", r);
    for (auto& r : p.SchemLines.records())
        visit("schematic line", r);
    for (auto& r : p.SchemTexts.records())
        visit("schematic text", r);
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        for (auto& r : p.ActivityCodeValues[code].records())
            visit("activity code value", r);
}

// Calls visit(key, run, value) for every field of every record the fields'
// tables list, value being the field itself (an std::int32_t, a float or a
// double; a reference the visit may change unless the store is const).
template <class Store, class Visit>
void forEachField(Store& p, Visit&& visit)
{
    forEachRecord(p, [&](const char* record, auto& r) {
        using Record = std::remove_const_t<std::remove_reference_t<decltype(r)>>;
        // visitFields hands each field in the table's order: its offset is
        // counted the same way.
        std::vector<std::size_t> offsets;
        for (const model::FieldRun& run : model::fieldsOf<Record>())
            for (std::size_t o = run.first; o <= run.last; o += model::fieldSize(run.kind))
                offsets.push_back(o);
        std::size_t at = 0;
        model::visitFields(r, [&](const model::FieldRun& run, auto& value) {
            visit(FieldKey{record, offsets[at++]}, run, value);
        });
    });
}

// Whether a field of the kind takes a fraction.
inline bool takesFraction(model::FieldKind kind)
{
    return kind == model::FieldKind::Number || kind == model::FieldKind::Float;
}
