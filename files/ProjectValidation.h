#pragma once

#include <span>

namespace model {
struct Calendar;
class ProjectStore;
struct SchemShape;
struct SchemLine;
struct SchemText;
}

namespace files {

class RepairReport;

// Makes every value inside the records of a project just read safe to use,
// without refusing the file, and changes nothing that the later code reads
// safely as it is, so the file keeps its meaning: inner counts are held to
// their tables, texts get a terminator inside their field, and every number,
// date and size field (model/RecordFields.h) is held to what its field takes:
// numbers that are not finite become 0, numbers beyond the largest a field
// keeps, dates beyond the years 1 to 9999 and sizes, widths and spacings
// outside their field's range become the nearest value within. Element
// references of activities and actuals and references that index without a
// check become 0 or 1, and settings outside their range take their default;
// calendars are made safe as makeCalendarSafe says. Link references and
// relations, calendar numbers, constraint types, filter choices and grid
// types are kept: the scheduler and the chart read any value of them, and
// the scheduler warns about those it ignores. Fields that nothing reads
// (reserved, padding) are kept. Every repair is counted in `report` when one
// is given.
void makeProjectSafe(model::ProjectStore& project, RepairReport* report = nullptr);

// The schematic part of makeProjectSafe, for the schematic file: texts get a
// terminator, numbers and sizes are held to their fields.
void makeSchematicSafe(std::span<model::SchemShape> shapes, std::span<model::SchemLine> lines,
                       std::span<model::SchemText> texts, RepairReport* report = nullptr);

// The calendar part of makeProjectSafe, for the calendar file: each
// calendar is named by its place in `calendars`, from 1.
void makeCalendarsSafe(std::span<model::Calendar> calendars, RepairReport* report = nullptr);

// After an older file: numbers the saved sequences the file did not hold (a
// counter of 0 says so) and raises both id counters beyond every id in use,
// so that new records never share one.
void numberOlderProject(model::ProjectStore& project);

} // namespace files
