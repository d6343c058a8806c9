#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "model/DayNumber.h"
#include "model/DrawnSize.h"

namespace model {

struct ProjectHeader;
struct planned;
struct actual;
struct element;
struct ChartParams;
struct Annotate;
struct ChgMilestone;
struct DateMilestone;
struct SchemShape;
struct SchemLine;
struct SchemText;
struct ActivityCodeValue;
struct Resource;
struct RAllocation;

// The largest magnitude a number field keeps. Chainages, rates, durations
// and offsets are summed over thousands of records, subtracted and divided
// into scales: within this bound every such result stays finite, and the
// general number format still shows every digit.
inline constexpr double LargestNumber = 1e15;

constexpr bool isStorableNumber(double value)
{
    return value >= -LargestNumber && value <= LargestNumber;   // false for NaN
}

// What kind of value a field of a record holds, and so what it takes.
enum class FieldKind {
    Number,      // double, within ±LargestNumber
    Float,       // float, within ±LargestNumber
    Date,        // double day number shown as it is: a day of the years 1 to 9999
    DayEnd,      // double day number that may stand at the end of 31/12/9999
    Size,        // 32-bit whole number within `range`
};

// How a planner sets a size field: typed in a field or a table's cell (each
// such editor takes the field's range), chosen in a font dialog, following
// another field, or not at all (kept as stored).
enum class SizeEntry { Typed, FontDialog, Follows, None };

// A run of fields of one kind, from the one at offset `first` to the one at
// offset `last` (both included, one after another in the record).
struct FieldRun {
    std::size_t first;
    std::size_t last;
    FieldKind kind;
    DrawnRange range = SignedDrawnSize;   // for sizes
    SizeEntry entry = SizeEntry::Typed;   // for sizes
};

// Every number, date and size field of a record that the program reads, by
// kind: what the readers hold to the fields' bounds. Fields nothing reads
// (reserved, padding) are not listed and are kept as stored.
template <class Record>
std::span<const FieldRun> fieldsOf();

template <> std::span<const FieldRun> fieldsOf<ProjectHeader>();
template <> std::span<const FieldRun> fieldsOf<planned>();
template <> std::span<const FieldRun> fieldsOf<actual>();
template <> std::span<const FieldRun> fieldsOf<element>();
template <> std::span<const FieldRun> fieldsOf<ChartParams>();
template <> std::span<const FieldRun> fieldsOf<Annotate>();
template <> std::span<const FieldRun> fieldsOf<ChgMilestone>();
template <> std::span<const FieldRun> fieldsOf<DateMilestone>();
template <> std::span<const FieldRun> fieldsOf<SchemShape>();
template <> std::span<const FieldRun> fieldsOf<SchemLine>();
template <> std::span<const FieldRun> fieldsOf<SchemText>();
template <> std::span<const FieldRun> fieldsOf<ActivityCodeValue>();

// The range the record's entry above declares for its size field at
// `offset`: the one place a size's range is written, which every editor of
// the field takes and the reader holds it to. A field not listed as a size
// there is a fault of the program, stopped at once.
DrawnRange sizeRangeAt(std::span<const FieldRun> runs, std::size_t offset);

template <class Record>
DrawnRange sizeRange(std::int32_t Record::*field)
{
    static const Record probe{};
    const auto* base = reinterpret_cast<const unsigned char*>(&probe);
    const auto* at = reinterpret_cast<const unsigned char*>(&(probe.*field));
    return sizeRangeAt(fieldsOf<Record>(), static_cast<std::size_t>(at - base));
}

// The project's baseline widths, kept beside the records: negative widths
// were always taken.
inline constexpr DrawnRange BaselineWidthRange = SignedDrawnSize;

// The size in bytes of one field of a kind.
constexpr std::size_t fieldSize(FieldKind kind)
{
    return kind == FieldKind::Float || kind == FieldKind::Size ? 4 : 8;
}

// Whether a value read from a field of the kind lies within what it takes.
inline bool withinField(FieldKind kind, double value)
{
    switch (kind) {
    case FieldKind::Number:
    case FieldKind::Float: return isStorableNumber(value);
    case FieldKind::Date: return value >= FirstDayNumber && value < LastDayNumber + 1.0;
    case FieldKind::DayEnd: return value >= FirstDayNumber && value <= LastDayNumber + 1.0;
    case FieldKind::Size: break;
    }
    return false;
}

// The value nearest to `value` (finite) that a field of the kind takes: the
// bound it passes, or the first day, the last or the end of it. A reader
// repairs a field with it, and what the store computes is held to it.
inline double nearestInField(FieldKind kind, double value)
{
    if (withinField(kind, value))
        return value;
    switch (kind) {
    case FieldKind::Number:
    case FieldKind::Float: return value < 0 ? -LargestNumber : LargestNumber;
    case FieldKind::Date:
    case FieldKind::DayEnd:
        if (value < FirstDayNumber)
            return FirstDayNumber;
        return kind == FieldKind::DayEnd ? LastDayNumber + 1.0 : LastDayNumber;
    case FieldKind::Size: break;
    }
    return value;
}

// The value a field of the kind keeps for `value`, as holdWithinFields holds
// it: a value beyond the field becomes the nearest it takes; a value within,
// or one that is not finite, stays.
inline double heldWithinField(FieldKind kind, double value)
{
    if (kind == FieldKind::Size || !std::isfinite(value) || withinField(kind, value))
        return value;
    return nearestInField(kind, value);
}

// The kind of the record's field at `offset`, from the record's table; Size
// (held as it is) for a field the table does not list as a number or date.
template <class Record>
FieldKind fieldKindAt(std::size_t offset)
{
    for (const FieldRun& run : fieldsOf<Record>()) {
        if (offset >= run.first && offset <= run.last && (offset - run.first) % fieldSize(run.kind) == 0)
            return run.kind;
    }
    return FieldKind::Size;
}

// Calls visit(run, value) for every field of `runs`, value being a copy of
// the field as an std::int32_t (a size), a float or a double; a change visit
// makes to it is written back unless the record is const. The fields are
// reached through the record's bytes by offset.
template <class Record, class Visit>
void visitRuns(Record& record, std::span<const FieldRun> runs, Visit&& visit)
{
    constexpr bool writable = !std::is_const_v<Record>;
    using Byte = std::conditional_t<writable, unsigned char, const unsigned char>;
    Byte* const bytes = reinterpret_cast<Byte*>(&record);
    for (const FieldRun& run : runs) {
        for (std::size_t at = run.first; at <= run.last; at += fieldSize(run.kind)) {
            const auto each = [&]<class Value>(Value value) {
                visit(run, value);
                if constexpr (writable)
                    if (std::memcmp(bytes + at, &value, sizeof value) != 0)
                        std::memcpy(bytes + at, &value, sizeof value);
            };
            const auto read = [&]<class Value>() {
                Value value;
                std::memcpy(&value, bytes + at, sizeof value);
                each(value);
            };
            switch (run.kind) {
            case FieldKind::Size: read.template operator()<std::int32_t>(); break;
            case FieldKind::Float: read.template operator()<float>(); break;
            default: read.template operator()<double>(); break;
            }
        }
    }
}

// Calls visit(run, value) for every field the record's table lists.
template <class Record, class Visit>
void visitFields(Record& record, Visit&& visit)
{
    visitRuns(record, fieldsOf<std::remove_const_t<Record>>(), std::forward<Visit>(visit));
}

// The doubles (kind Number) and floats (kind Float) of a record that nothing
// reads: reserved slots and the lead block of the records that begin with
// one. They keep their bytes as stored, except a value that is no number at
// all (NaN, an infinity), which no program writes and the reader clears.
template <class Record>
std::span<const FieldRun> reservedNumbersOf()
{
    return {};
}

template <> std::span<const FieldRun> reservedNumbersOf<ProjectHeader>();
template <> std::span<const FieldRun> reservedNumbersOf<planned>();
template <> std::span<const FieldRun> reservedNumbersOf<actual>();
template <> std::span<const FieldRun> reservedNumbersOf<element>();
template <> std::span<const FieldRun> reservedNumbersOf<ChartParams>();
template <> std::span<const FieldRun> reservedNumbersOf<Resource>();
template <> std::span<const FieldRun> reservedNumbersOf<RAllocation>();

// Calls visit(run, value) for every reserved double and float of the record.
template <class Record, class Visit>
void visitReservedNumbers(Record& record, Visit&& visit)
{
    visitRuns(record, reservedNumbersOf<std::remove_const_t<Record>>(), std::forward<Visit>(visit));
}

// Holds every number and date field of the record to what its field takes
// (nearestInField), as the project reader would: for what the store computes
// (schedule dates, sums), so that it is saved as it opens again. True when
// one was beyond. Sizes, and values that are not finite, are left as they are.
template <class Record>
bool holdWithinFields(Record& record)
{
    bool held = false;
    visitFields(record, [&held](const FieldRun& run, auto& value) {
        using Value = std::remove_reference_t<decltype(value)>;
        if constexpr (!std::is_same_v<Value, std::int32_t>) {
            if (std::isfinite(value) && !withinField(run.kind, value)) {
                value = static_cast<Value>(nearestInField(run.kind, value));
                held = true;
            }
        }
    });
    return held;
}

} // namespace model
