#pragma once

// Values no field takes, put into every number, date or size field of every
// record of a project through the records' field tables.

#include <cstdint>
#include <cstring>
#include <limits>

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
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    int turn = 0;
    for (const model::FieldRun& run : model::fieldsOf<Record>()) {
        for (std::size_t at = run.first; at <= run.last; at += model::fieldSize(run.kind)) {
            const bool up = ++turn % 2 == 1;
            if (run.kind == model::FieldKind::Size) {
                if (d != FieldDamage::NegativeWidths)
                    continue;
                const std::int32_t below = run.range.lowest - 1;
                std::memcpy(bytes + at, &below, sizeof below);
            } else if (run.kind == model::FieldKind::Float) {
                if (d != FieldDamage::HugeNumbers)
                    continue;
                const float huge = up ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
                std::memcpy(bytes + at, &huge, sizeof huge);
            } else {
                const bool date = run.kind != model::FieldKind::Number;
                double value = 0;
                if (d == FieldDamage::HugeNumbers)
                    value = up ? 1e308 : -1e308;
                else if (d == FieldDamage::FarDates && date)
                    value = up ? model::LastDayNumber + (run.kind == model::FieldKind::DayEnd ? 2.0 : 1.0)
                               : model::FirstDayNumber - 0.5;
                else
                    continue;
                std::memcpy(bytes + at, &value, sizeof value);
            }
        }
    }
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
