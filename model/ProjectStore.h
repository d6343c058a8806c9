#pragma once

#include "model/Annotations.h"
#include "model/Calendar.h"
#include "model/ChartParams.h"
#include "model/CodeValues.h"
#include "model/DrawingCopies.h"
#include "model/Filters.h"
#include "model/ProjectHeader.h"
#include "model/RecordList.h"
#include "model/Resource.h"
#include "model/Schematic.h"
#include "model/actual.h"
#include "model/element.h"
#include "model/planned.h"

#include <QString>

#include <cstdint>
#include <unordered_map>

namespace model {

inline constexpr int PlannedCapacity = 50000;           // also each baseline
inline constexpr int ActualCapacity = 200000;
// Elements, WBS-code values and the values of each activity code: 1,000 each,
// as the file format allows. A filter holds at most 999 entries
// (Filter::MaxEntries), so the 1,000th value has none and passes every filter.
inline constexpr int ElementCapacity = 1000;
inline constexpr int CodeValueCapacity = 1000;
inline constexpr int SchematicCapacity = 1000;          // shapes, lines, texts each
inline constexpr int CalendarCapacity = 100;
// Add, Copy and "All calendars" stop at 99 calendars; only a single imported
// calendar may take the last place.
inline constexpr int CalendarAddLimit = 99;
inline constexpr int AnnotationCapacity = 1000;
inline constexpr int LayoutCapacity = 100;              // saved layouts
inline constexpr int MilestoneCapacity = 100;           // chainage and date milestones each
inline constexpr int FilterCapacity = 100;              // per filter kind
inline constexpr int ResourceCapacity = 1000;
inline constexpr int RAllocationCapacity = 10000;
inline constexpr int BaselineCount = 3;
inline constexpr int ActivityCodeCount = 3;

inline constexpr std::int32_t CurrentFileVersion = 80;

// Shown once per filter whose entry count did not follow its value list.
inline constexpr const char* FilterNumbersMessage = "Error with filter numbers";
inline constexpr const char* FilterNumbersCaption = "Error message";

using PlannedList = RecordList<planned, PlannedCapacity>;
using ActivityCodeValueList = RecordList<ActivityCodeValue, CodeValueCapacity>;

// What an insertion did: the position inserted at (0: refused, nothing
// changed), and how many filters did not have one entry per value, each of
// which the caller reports with FilterNumbersMessage.
struct InsertResult {
    int position = 0;
    int filterMismatches = 0;
    explicit operator bool() const { return position != 0; }
};

// The open project: every record in 1-based positions, the scalars, the
// working layout and the saved layouts, and the drawing copies of layout
// settings. A record's position is its reference number; the services below
// insert, delete and renumber records while keeping every reference to them
// consistent. Nothing here shows a message or throws.
class ProjectStore {
public:
    // The empty project: untitled, not modified, calendar 1, WBS element 1,
    // the working layout with its defaults, no saved layout.
    ProjectStore();

    // Frees the project's records and resets the counts and titles; keeps
    // calendar 1, the working layout, the header, the file name and the
    // drawing copies (the shading calendar goes back to 1 when calendars are
    // freed). The element list is left empty for the caller to fill.
    void ClearProject();

    QString ProjectFileName() const { return FileName; }

    // Copies the working layout into the drawing copies, as applying a layout
    // does. Called as well after a new, reset, closed or failed-to-open project
    // so that the chart never draws with the previous project's settings.
    void RefreshDrawingCopies() { DrawingSettings.refreshFrom(WorkingLayout); }

    // ---- Store services (positions are 1-based) ----

    // Append a milestone with its defaults; position, or 0 when full.
    int AddChgMilestone();
    int AddDateMilestone();

    // Position of the first planned task with this UniqueId; 0 when none.
    // Both look-ups keep an index that follows every add, insert, delete or
    // whole-list change; a UniqueId written into a record in place is found
    // once the list has changed so (tasks get their ids when they are added).
    int FindPlannedById(int id) const;
    // Position of the task of baseline 1..3 with this UniqueId; 0 when none
    // or when baseline is not 1, 2 or 3.
    int FindBaselineTaskById(int baseline, int id) const;

    // code 1..3, position 1..count+1. Later values move up, every reference
    // to them in planned, baseline and actual records follows, and each
    // filter of the code gets an entry at the position.
    InsertResult InsertActivityCodeValue(int code, int position);
    // Deletes value n of the code: references to it become 0, later ones move
    // down, the filters lose entry n. false (nothing changed) when n or code is
    // out of range.
    bool DeleteActivityCodeValue(int code, int n);
    // Exchanges values a and b of the code (each keeps its position as Ref);
    // references to them in planned, baseline and actual records and the
    // entries of every filter of the code follow. false (nothing changed)
    // when either lies outside 1..count.
    bool SwapActivityCodeValues(int code, int a, int b);

    // position 1..count+1: a new element with the constructor's defaults; every
    // element reference at or above the position moves up; WBS filters follow.
    InsertResult InsertElement(int position);
    int CountElementTasks(int e) const;
    int CountElementActuals(int e) const;
    // Deletes every planned task of element e, keeping one task when no other
    // would be left (that one then goes to element 1 without links).
    void DeleteElementTasks(int e);
    void DeleteElementActuals(int e);
    void DeleteElementFilterEntries(int e);

    // Exchanges elements a and b (1..count) whole; each keeps its position as
    // Ref. Element references in planned, baseline and actual records swap
    // with them, as do the entries of every WBS filter holding both. false
    // (nothing changed) when either names no element.
    bool SwapElements(int a, int b);
    // Removes element n, moving the later ones down, in one pass over the
    // references: those to later elements fall by one and any left on n (the
    // baselines' among them) go to element 1, so none points past the list.
    // Filter entries are not touched (DeleteElementFilterEntries). false when
    // n names no element or it is the only one.
    bool RemoveElement(int n);
    // Deleting element n with what becomes of its planned and actual records.
    enum class ElementRecords { Delete, MoveToFirst };
    bool DeleteElement(int n, ElementRecords records);
    // Appends a copy of element `source` under `description` and, as asked,
    // copies of its planned tasks (links among them follow the copies, fresh
    // UniqueIds) and of its actual records. Refused, nothing changed, when a
    // list would pass its capacity.
    enum class CopyRefusal { None, NoSource, ElementsFull, PlannedFull, ActualsFull };
    struct CopyResult {
        CopyRefusal refusal = CopyRefusal::None;
        int position = 0;               // the copy's element number
        int filterMismatches = 0;       // as InsertElement reports them
    };
    CopyResult CopyElement(const QString& description, bool copyPlanned, bool copyActuals, int source);

    // position 1..count+1; returns the position (0: refused).
    InsertResult InsertWBSCode(int position);
    bool DeleteWBSCode(int n);
    // Exchanges WBS code values a and b (1..count), each keeping its position
    // as Ref; elements' references and the WBS-code filters' entries follow.
    bool SwapWBSCodes(int a, int b);

    // n 1..count. Removes every link to task n, then deletes it and renumbers
    // the links to later tasks; the last remaining task is reset to the empty
    // task instead. Baselines are not touched.
    bool DeletePlannedTask(int n);
    // n 1..count. Later records move down whole (their Ref unchanged); the
    // last remaining record is freed whatever n is.
    bool DeleteActual(int n);

    // Calendar n (2..count) goes; later calendars move down one place. Every
    // reference follows: in elements, planned tasks, baseline tasks and the
    // shading calendar of the working layout, each saved layout and the
    // drawing copies, n becomes 1 and n+1..count drop by one. false (nothing
    // changed) for calendar 1 or a number naming no calendar.
    bool DeleteCalendar(int n);
    // Appends a calendar with the whole content of `calendar` (a new one from
    // the detail dialog); its position, or 0 when the project already holds
    // CalendarAddLimit calendars.
    int AddCalendar(const Calendar& calendar);
    // Appends a copy of calendar `source` named `name` (cut to 39 bytes); its
    // position, or 0 when source names no calendar or at CalendarAddLimit.
    int CopyCalendar(int source, const QString& name);
    // "All calendars": appends every calendar of ImportedCalendars in order,
    // or none when the project would pass CalendarAddLimit (false).
    bool AppendImportedCalendars();
    // "Selected": appends imported calendar `choice`; its position, or 0 when
    // choice names no imported calendar or the project is full.
    int AppendImportedCalendar(int choice);

    // ---- Record arrays ----
    PlannedList Planned;
    OneBased<PlannedList, BaselineCount> BaselineTasks;          // baselines 1..3
    RecordList<actual, ActualCapacity> Actuals;
    RecordList<element, ElementCapacity> Elements;
    RecordList<SchemShape, SchematicCapacity> SchemShapes;
    RecordList<SchemLine, SchematicCapacity> SchemLines;
    RecordList<SchemText, SchematicCapacity> SchemTexts;
    RecordList<Calendar, CalendarCapacity> Calendars;            // calendar 1 always present
    RecordList<Calendar, CalendarCapacity> ImportedCalendars;    // held for the calendar import
    RecordList<Annotate, AnnotationCapacity> Annotations;
    ChartParams WorkingLayout;                                   // layout slot 0
    RecordList<ChartParams, LayoutCapacity> Layouts;             // saved layouts 1..100
    RecordList<ChgMilestone, MilestoneCapacity> ChgMilestones;
    RecordList<DateMilestone, MilestoneCapacity> DateMilestones;
    RecordList<GroupFilter, FilterCapacity> GroupFilters;
    RecordList<AC1Filter, FilterCapacity> AC1Filters;
    RecordList<AC2Filter, FilterCapacity> AC2Filters;
    RecordList<AC3Filter, FilterCapacity> AC3Filters;
    RecordList<WBSCFilter, FilterCapacity> WBSCFilters;
    OneBased<ActivityCodeValueList, ActivityCodeCount> ActivityCodeValues;   // codes 1..3
    RecordList<WBSCodeValue, CodeValueCapacity> WBSCodeValues;
    RecordList<Resource, ResourceCapacity> Resources;
    RecordList<RAllocation, RAllocationCapacity> RAllocations;

    int PlannedCount() const { return Planned.count(); }
    int BaselineTaskCount(int baseline) const { return BaselineTasks[baseline].count(); }
    int ActualCount() const { return Actuals.count(); }
    int ElementCount() const { return Elements.count(); }
    int SchemShapeCount() const { return SchemShapes.count(); }
    int SchemLineCount() const { return SchemLines.count(); }
    int SchemTextCount() const { return SchemTexts.count(); }
    int CalendarCount() const { return Calendars.count(); }
    int AnnotationCount() const { return Annotations.count(); }
    int LayoutCount() const { return Layouts.count(); }
    int ChgMilestoneCount() const { return ChgMilestones.count(); }
    int DateMilestoneCount() const { return DateMilestones.count(); }
    int GroupFilterCount() const { return GroupFilters.count(); }
    int AC1FilterCount() const { return AC1Filters.count(); }
    int AC2FilterCount() const { return AC2Filters.count(); }
    int AC3FilterCount() const { return AC3Filters.count(); }
    int WBSCFilterCount() const { return WBSCFilters.count(); }
    int ActivityCodeValueCount(int code) const { return ActivityCodeValues[code].count(); }
    int WBSCodeValueCount() const { return WBSCodeValues.count(); }
    int ResourceCount() const { return Resources.count(); }
    int RAllocationCount() const { return RAllocations.count(); }

    // ---- Scalars of the project ----
    std::int32_t FileVersion = CurrentFileVersion;
    QString FileName;                           // empty when untitled
    std::uint8_t Modified = 0;
    double DefaultDate;                         // the start-up date; given to new date milestones
    ProjectHeader Project;
    std::int32_t ReservedInts[2] = {800, 800};  // kept in the file after the header
    std::int32_t CurrentLayout = 1;             // saved layout the working layout belongs to
    std::int32_t NextTaskId = 0;
    std::int32_t NextActualSeq = 0;
    std::int32_t BaselinesInUse = 0;            // 0..3
    OneBased<QString, BaselineCount> BaselineNames;
    OneBased<QString, BaselineCount> BaselineDescriptions;
    OneBased<Colour, BaselineCount> BaselineColours;
    OneBased<std::int32_t, BaselineCount> BaselineWidths;
    OneBased<QString, ActivityCodeCount> ActivityCodeTitles;
    std::int32_t EditedActivityCode = 1;        // code (1..3) the code-value dialog edits

    // ---- Drawing state held with the project ----
    DrawingCopies DrawingSettings;
    std::int32_t ElementFilterMode = 1;         // 1 every element drawn, 2 the layout's list
    double FooterHeight = 25.0;                 // device units kept at the page foot

private:
    void resetEmptyTask(planned& task) const;

    struct IdIndex {
        std::unordered_map<std::int32_t, int> positions;
        std::uint64_t version = ~std::uint64_t{0};
        const PlannedList* list = nullptr;
    };
    static int findById(const PlannedList& list, IdIndex& index, int id);
    mutable IdIndex m_plannedIndex;
    mutable OneBased<IdIndex, BaselineCount> m_baselineIndex;
};

} // namespace model
