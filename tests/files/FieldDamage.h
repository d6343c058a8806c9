#pragma once

// Values no field takes, put into every number, date or size field of every
// record of a project through the records' field tables.

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "model/ProjectStore.h"
#include "model/RecordFields.h"

namespace fixtures {

enum class FieldDamage {
    FarDates,         // dates beyond the years 1 to 9999
    HugeNumbers,      // ±1e308 in every number and date (±the largest float)
    NegativeWidths,   // sizes one below their fields' ranges
};

// Every number, date or size field of a record (model/RecordFields.h) given
// the damage's value, up and down in turn: what no field takes.
template <class Record>
inline void damageFields(Record& record, FieldDamage d)
{
    int turn = 0;
    model::visitFields(record, [d, &turn](const model::FieldRun& run, auto& value) {
        using Value = std::remove_reference_t<decltype(value)>;
        const bool up = ++turn % 2 == 1;
        if constexpr (std::is_same_v<Value, std::int32_t>) {
            if (d == FieldDamage::NegativeWidths)
                value = run.range.lowest - 1;
        } else if constexpr (std::is_same_v<Value, float>) {
            if (d == FieldDamage::HugeNumbers)
                value = up ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        } else if (d == FieldDamage::HugeNumbers) {
            value = up ? 1e308 : -1e308;
        } else if (d == FieldDamage::FarDates && run.kind != model::FieldKind::Number) {
            value = up ? model::LastDayNumber + (run.kind == model::FieldKind::DayEnd ? 2.0 : 1.0)
                       : model::FirstDayNumber - 0.5;
        }
    });
}

// The damage in every record of every group of a project.
inline void damageEveryField(model::ProjectStore& p, FieldDamage d)
{
    const auto each = [d](auto records) {
        for (auto& record : records)
            damageFields(record, d);
    };
    damageFields(p.Project, d);
    each(p.Elements.records());
    each(p.Planned.records());
    for (int b = 1; b <= model::BaselineCount; ++b)
        each(p.BaselineTasks[b].records());
    each(p.Actuals.records());
    each(p.SchemShapes.records());
    each(p.SchemLines.records());
    each(p.SchemTexts.records());
    each(p.Annotations.records());
    each(p.ChgMilestones.records());
    each(p.DateMilestones.records());
    damageFields(p.WorkingLayout, d);
    each(p.Layouts.records());
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        each(p.ActivityCodeValues[code].records());
    if (d == FieldDamage::NegativeWidths)
        for (int b = 1; b <= model::BaselineCount; ++b)
            p.BaselineWidths[b] = -model::LargestDrawnSize - 1;
}


} // namespace fixtures
