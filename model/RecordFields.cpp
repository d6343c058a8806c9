/*
 * Gives each record type a table of field runs, each giving a byte offset range, a kind and, for
 * sizes, a range and how the size is entered; fieldsOf and reservedNumbersOf hand these tables to
 * the walkers in RecordFields.h. visitRuns steps from each run's first offset to its last by the
 * kind's width (8 bytes for doubles, 4 for floats and sizes). A run is therefore right only when
 * its fields are adjacent, of one kind, with no gap or other field between them. fieldKindAt and
 * sizeRangeAt take the first run that holds an offset at a whole step from the run's start. Every
 * table is a constexpr array built from offsetof, so the spans returned point at static storage.
 */
#include "model/RecordFields.h"

#include "model/ProjectStore.h"

#include <QtGlobal>

namespace model {
namespace {

// Shorthands that keep each table row on one line. D is a day within the years the calendar takes.
// E may also be LastDayNumber + 1.0, the end of the last day, since withinField accepts that value
// only for DayEnd.
constexpr FieldKind N = FieldKind::Number;
constexpr FieldKind D = FieldKind::Date;
constexpr FieldKind E = FieldKind::DayEnd;

// One field.
#define LV_ONE(Record, field, kind) FieldRun{offsetof(Record, field), offsetof(Record, field), kind}
// Consecutive fields from `from` to `to`.
#define LV_RUN(Record, from, to, kind) FieldRun{offsetof(Record, from), offsetof(Record, to), kind}
// The three entries of a baseline array.
#define LV_THREE(Record, field, kind) \
    FieldRun{offsetof(Record, field), offsetof(Record, field) + 2 * sizeof(double), kind}
// Consecutive arrays of three, from the first entry of `from` to the last of `to`.
#define LV_RUN3(Record, from, to, kind) \
    FieldRun{offsetof(Record, from), offsetof(Record, to) + 2 * sizeof(double), kind}
// A single 32-bit size with its own range. Its entry stays SizeEntry::Typed, so every editor of
// the field reads it within that range.
#define LV_SIZE(Record, field, range) \
    FieldRun{offsetof(Record, field), offsetof(Record, field), FieldKind::Size, range}
// A size set otherwise than typed in a field or cell of its own.
#define LV_SIZE_BY(Record, field, range, entry) \
    FieldRun{offsetof(Record, field), offsetof(Record, field), FieldKind::Size, range, SizeEntry::entry}

// For LV_THREE rows, last is first + 16, so the walk reads offsets first, first + 8 and first +
// 16: one baseline array of three doubles. An LV_RUN3 row spans from the first entry of one array
// to the last entry of another. For example, two adjacent arrays at offset x give last = x + 40
// and six doubles read.
constexpr FieldRun kHeader[] = {
    LV_ONE(ProjectHeader, StartDate, D),
    LV_ONE(ProjectHeader, EndDate, E),
    LV_ONE(ProjectHeader, PlannedEarliestDate, D),
    LV_ONE(ProjectHeader, PlannedLatestDate, E),
    LV_ONE(ProjectHeader, PlannedSpan, N),
    LV_ONE(ProjectHeader, ActualEarliestDate, D),
    LV_ONE(ProjectHeader, ActualLatestDate, E),
    LV_ONE(ProjectHeader, ActualSpan, N),
    LV_RUN(ProjectHeader, PlannedMinChainage, PlannedDurationToDate, N),
    LV_RUN(ProjectHeader, ActualLengthToDate, ActualDurationToDate, N),
    LV_ONE(ProjectHeader, ScheduledFinish, E),
    LV_ONE(ProjectHeader, LatestActualDate, E),
    LV_RUN(ProjectHeader, PlannedDurationPercent, DurationVariance, N),
    LV_ONE(ProjectHeader, CriticalFloat, N),
    LV_ONE(ProjectHeader, ScreenFontSize, N),
    LV_THREE(ProjectHeader, BaselineFinish, E),
    LV_RUN3(ProjectHeader, BaselineTotalLength, BaselineMaxChainage, N),
    LV_THREE(ProjectHeader, BaselineEarliestDate, D),
    LV_THREE(ProjectHeader, BaselineLatestDate, E),
    LV_RUN3(ProjectHeader, BaselineDurationToDate, BaselineSelectedDuration, N),
    LV_SIZE(ProjectHeader, DefaultLineWidth, DrawnSize),
};

// Starts are listed as D and finishes as E. A finish clamped by nearestInField can then land on
// the end of the last day, while a start stops at LastDayNumber.
constexpr FieldRun kPlanned[] = {
    LV_RUN(planned, ChainageFrom, Length, N),
    LV_ONE(planned, Start, D),
    LV_ONE(planned, LineFinish, E),
    LV_ONE(planned, WorkDuration, N),
    LV_ONE(planned, TrailingStart, D),
    LV_ONE(planned, Finish, E),
    LV_RUN(planned, PointDuration, AverageRate, N),
    // A finish constraint holds the end of its day.
    LV_ONE(planned, ConstraintDate, E),
    LV_RUN(planned, StartLabelChainageOffset, StartLabelTimeOffset, N),
    LV_RUN(planned, LateStart, LateTrailingStart, D),
    LV_RUN(planned, LateLineFinish, LateFinish, E),
    LV_RUN(planned, FreeFloat, TotalFloat, N),
    LV_RUN(planned, EndLabelChainageOffset, EndLabelTimeOffset, N),
};

// DateFrom is a start (D) and DateTo a finish (E), as in the planned table.
constexpr FieldRun kActual[] = {
    LV_ONE(actual, DateFrom, D),
    LV_ONE(actual, DateTo, E),
    LV_RUN(actual, Duration, AverageRate, N),
    LV_RUN(actual, LabelChainageOffset, AverageRate2, N),
};

// Lookups take the first run that contains an offset. A field that two rows both covered would
// always get the kind of the earlier row.
constexpr FieldRun kElement[] = {
    LV_SIZE(element, PlannedWidth, DrawnSize),
    LV_SIZE(element, ActualWidth, DrawnSize),
    LV_ONE(element, ChainageBase, N),
    LV_RUN(element, PlannedMinChainage, PlannedRate, N),
    LV_ONE(element, PlannedStart, D),
    LV_ONE(element, PlannedFinish, E),
    LV_RUN(element, PlannedSpan, ActualDuration, N),
    LV_ONE(element, ActualRate, N),
    LV_ONE(element, ActualStart, D),
    LV_ONE(element, ActualFinish, E),
    LV_ONE(element, ActualSpan, N),
};

// The entry column decides how an editor sets each size. None and Follows sizes have no field of
// their own, FontDialog sizes come from a font dialog, and the rest are typed. Each row also gives
// the range that a typed or stored value is held to.
constexpr FieldRun kChartParams[] = {
    LV_ONE(ChartParams, SchematicVerticalOffset, N),
    LV_RUN(ChartParams, RangeChainageFrom, RangeChainageTo, N),
    LV_ONE(ChartParams, RangeDateFrom, D),
    LV_ONE(ChartParams, RangeDateTo, E),
    LV_ONE(ChartParams, TextBoxChainage, N),
    LV_ONE(ChartParams, TextBoxDate, D),
    LV_RUN(ChartParams, TextBoxWidth, TextBoxHeight, N),
    LV_RUN(ChartParams, PageMarginLeft, PageMarginBottom, N),
    LV_RUN(ChartParams, CustomWidth, CustomHeight, N),
    LV_ONE(ChartParams, TopAxisSpacing, N),
    LV_ONE(ChartParams, BottomAxisSpacing, N),
    LV_ONE(ChartParams, MajorChgGridSpacing, N),
    LV_ONE(ChartParams, MinorChgGridSpacing, N),
    LV_ONE(ChartParams, LegendWidth, N),
    LV_RUN(ChartParams, LogoWidth, LogoHeight, N),
    LV_ONE(ChartParams, DataDate, D),
    LV_RUN(ChartParams, DataDateTextPosition, DataDateTextOffset, N),
    LV_RUN(ChartParams, SchematicHeight, SchematicScale, N),
    LV_RUN(ChartParams, SchematicPictureStartChg, SchematicPictureEndChg, N),
    LV_ONE(ChartParams, HeaderMinHeight, N),
    LV_ONE(ChartParams, Image1Chainage, N),
    LV_ONE(ChartParams, Image1Date, D),
    LV_RUN(ChartParams, Image1Width, Image1Height, N),
    LV_ONE(ChartParams, Image2Chainage, N),
    LV_ONE(ChartParams, Image2Date, D),
    LV_RUN(ChartParams, Image2Width, Image2Height, N),
    LV_ONE(ChartParams, Image3Chainage, N),
    LV_ONE(ChartParams, Image3Date, D),
    LV_RUN(ChartParams, Image3Width, Image3Height, N),

    // No field sets these: kept within the drawing limit as stored.
    LV_SIZE_BY(ChartParams, MilestoneSize, SignedDrawnSize, None),
    LV_SIZE_BY(ChartParams, TickLength, SignedDrawnSize, None),
    LV_SIZE_BY(ChartParams, SpareFontSize, SignedDrawnSize, None),
    // The version box's columns have always taken negative widths.
    LV_SIZE(ChartParams, VersionBoxRefWidth, SignedDrawnSize),
    LV_SIZE(ChartParams, VersionBoxDescWidth, SignedDrawnSize),
    LV_SIZE(ChartParams, HatchLineWidth, DrawnSize),
    LV_SIZE_BY(ChartParams, FreeTextFontSize, DrawnSize, FontDialog),
    LV_SIZE_BY(ChartParams, ActualLabelFontSize, DrawnSize, FontDialog),
    LV_SIZE_BY(ChartParams, PlannedLabelFontSize, DrawnSize, FontDialog),
    LV_SIZE_BY(ChartParams, TextBoxFontSize, DrawnSize, FontDialog),
    LV_SIZE_BY(ChartParams, AxisLineWidth, DrawnSize, Follows),
    LV_SIZE_BY(ChartParams, TopAxisFontSize, DrawnSize, FontDialog),
    LV_SIZE_BY(ChartParams, BottomAxisFontSize, DrawnSize, FontDialog),
    LV_SIZE_BY(ChartParams, LeftAxisFontSize, DrawnSize, FontDialog),
    LV_SIZE_BY(ChartParams, RightAxisFontSize, DrawnSize, FontDialog),
    LV_SIZE(ChartParams, MajorChgGridWidth, DrawnSize),
    LV_SIZE(ChartParams, MinorChgGridWidth, DrawnSize),
    LV_SIZE(ChartParams, MajorTimeGridWidth, DrawnSize),
    LV_SIZE(ChartParams, MinorTimeGridWidth, DrawnSize),
    LV_SIZE_BY(ChartParams, VersionBoxFontSize, DrawnSize, FontDialog),
    LV_SIZE(ChartParams, DataDateLineWidth, DrawnSize),
    LV_SIZE_BY(ChartParams, DataDateFontSize, DrawnSize, FontDialog),
    LV_SIZE(ChartParams, MaxLineWidth, DrawnSize),
    LV_SIZE(ChartParams, ChartBorderWidth, DrawnSize),
    LV_SIZE(ChartParams, HeaderBorderWidth, DrawnSize),
    LV_SIZE(ChartParams, LinkWidth, DrawnSize),
    LV_SIZE(ChartParams, CriticalWidth, DrawnSize),
    LV_SIZE(ChartParams, LeftAxisSpacing, Spacing),
    LV_SIZE(ChartParams, RightAxisSpacing, Spacing),
    LV_SIZE(ChartParams, MajorTimeGridSpacing, Spacing),
    LV_SIZE(ChartParams, MinorTimeGridSpacing, Spacing),
};

// Only these three fields of an annotation are walked. Anything else in the record keeps its bytes
// as stored.
constexpr FieldRun kAnnotate[] = {
    LV_ONE(Annotate, Chainage, N),
    LV_ONE(Annotate, Date, D),
    LV_SIZE_BY(Annotate, FontSize, DrawnSize, FontDialog),
};

// Position here is a Number, while DateMilestone's Position below is a date.
constexpr FieldRun kChgMilestone[] = {
    LV_ONE(ChgMilestone, Position, N),
    LV_SIZE(ChgMilestone, LineWidth, DrawnSize),
    LV_SIZE_BY(ChgMilestone, FontSize, DrawnSize, FontDialog),
};

// Position is a start-style date (D), so clamping never takes it past LastDayNumber.
constexpr FieldRun kDateMilestone[] = {
    LV_ONE(DateMilestone, Position, D),
    LV_SIZE(DateMilestone, LineWidth, DrawnSize),
    LV_SIZE_BY(DateMilestone, FontSize, DrawnSize, FontDialog),
};

// The schematic's tables have always taken negative sizes.
constexpr FieldRun kSchemShape[] = {
    LV_RUN(SchemShape, Chainage, VerticalOffset, N),
    FieldRun{offsetof(SchemShape, Length), offsetof(SchemShape, Rotation), FieldKind::Float},
    LV_SIZE(SchemShape, LineWidth, SignedDrawnSize),
};

// The run assumes every field from StartChainage to EndVerticalOffset is an adjacent double.
constexpr FieldRun kSchemLine[] = {
    LV_RUN(SchemLine, StartChainage, EndVerticalOffset, N),
    LV_SIZE(SchemLine, LineWidth, SignedDrawnSize),
};

// Same layout rule as kSchemShape: one run of doubles, then one signed size.
constexpr FieldRun kSchemText[] = {
    LV_RUN(SchemText, Chainage, VerticalOffset, N),
    LV_SIZE(SchemText, FontSize, SignedDrawnSize),
};

// Only the two widths of a code value are walked; they use the unsigned DrawnSize range.
constexpr FieldRun kCodeValue[] = {
    LV_SIZE(ActivityCodeValue, PlannedWidth, DrawnSize),
    LV_SIZE(ActivityCodeValue, ActualWidth, DrawnSize),
};

// The reserved doubles and floats (reservedNumbersOf).
constexpr FieldKind F = FieldKind::Float;

// The reserved968 row has last = first + 24, so the walk reads four doubles, at +0, +8, +16 and
// +24.
constexpr FieldRun kHeaderReserved[] = {
    LV_RUN(ProjectHeader, reserved16, reserved24, N),
    LV_ONE(ProjectHeader, reserved280, N),
    LV_RUN(ProjectHeader, reserved744, reserved752, N),
    LV_ONE(ProjectHeader, reserved808, N),
    LV_ONE(ProjectHeader, reserved848, N),
    FieldRun{offsetof(ProjectHeader, reserved968), offsetof(ProjectHeader, reserved968) + 3 * sizeof(double), N},
};

// The lead block's two doubles, unread in these records.
#define LV_LEAD(Record) \
    FieldRun{offsetof(Record, lead) + offsetof(LeadBlock, double16), offsetof(Record, lead) + offsetof(LeadBlock, double24), N}

// LV_LEAD runs from the lead block's double16 to its double24, stepping by 8. It therefore reads
// each double at an 8-byte step between those two offsets within the embedded block.
constexpr FieldRun kPlannedReserved[] = {LV_LEAD(planned)};
constexpr FieldRun kActualReserved[] = {LV_LEAD(actual)};
constexpr FieldRun kElementReserved[] = {
    LV_LEAD(element),
    LV_ONE(element, reserved192, N),
    LV_ONE(element, reserved312, N),
    LV_ONE(element, reserved352, N),
    LV_RUN(element, reserved368, reserved376, N),
};

// These two slots keep their bytes, apart from the NaN or infinity clearing described for
// reservedNumbersOf.
constexpr FieldRun kChartParamsReserved[] = {
    LV_RUN(ChartParams, Reserved16, Reserved24, N),
};

// Each slot is its own row because floats and doubles alternate here. The kind sets the width
// read: 4 bytes at reserved160, then 8 at reserved168.
constexpr FieldRun kResourceReserved[] = {
    LV_ONE(Resource, reserved160, F),
    LV_ONE(Resource, reserved168, N),
    LV_ONE(Resource, reserved176, F),
    LV_ONE(Resource, reserved184, N),
};

// Floats and doubles alternate here too, one row per slot, as in kResourceReserved.
constexpr FieldRun kAllocationReserved[] = {
    LV_ONE(RAllocation, reserved8, F),
    LV_ONE(RAllocation, reserved16, N),
    LV_ONE(RAllocation, reserved24, F),
    LV_ONE(RAllocation, reserved32, N),
};

#undef LV_LEAD
#undef LV_ONE
#undef LV_RUN
#undef LV_THREE
#undef LV_RUN3
#undef LV_SIZE
#undef LV_SIZE_BY

} // namespace

// Only Size runs can match, and an offset must sit a whole 4-byte step from the run's start. For
// example, a run with first = last = 200 matches offset 200 but not 202. The first matching run's
// range is returned.
DrawnRange sizeRangeAt(std::span<const FieldRun> runs, std::size_t offset)
{
    for (const FieldRun& run : runs)
        if (run.kind == FieldKind::Size && offset >= run.first && offset <= run.last
            && (offset - run.first) % fieldSize(run.kind) == 0)
            return run.range;
    // qFatal does not return, so the function needs no return statement after it. An unlisted or
    // misaligned offset ends the program rather than yielding a guessed range.
    qFatal("No size field is listed at offset %zu of the record", offset);
}

// The header only declares the primary fieldsOf template. A record with no specialization here
// therefore fails to link rather than walking no fields.
template <> std::span<const FieldRun> fieldsOf<ProjectHeader>() { return kHeader; }
template <> std::span<const FieldRun> fieldsOf<planned>() { return kPlanned; }
template <> std::span<const FieldRun> fieldsOf<actual>() { return kActual; }
template <> std::span<const FieldRun> fieldsOf<element>() { return kElement; }
template <> std::span<const FieldRun> fieldsOf<ChartParams>() { return kChartParams; }
template <> std::span<const FieldRun> fieldsOf<Annotate>() { return kAnnotate; }
template <> std::span<const FieldRun> fieldsOf<ChgMilestone>() { return kChgMilestone; }
template <> std::span<const FieldRun> fieldsOf<DateMilestone>() { return kDateMilestone; }
template <> std::span<const FieldRun> fieldsOf<SchemShape>() { return kSchemShape; }
template <> std::span<const FieldRun> fieldsOf<SchemLine>() { return kSchemLine; }
template <> std::span<const FieldRun> fieldsOf<SchemText>() { return kSchemText; }
template <> std::span<const FieldRun> fieldsOf<ActivityCodeValue>() { return kCodeValue; }

// Unlike fieldsOf, the primary reservedNumbersOf returns an empty span. Records without a row
// here, such as Annotate, have no reserved numbers visited or cleared.
template <> std::span<const FieldRun> reservedNumbersOf<ProjectHeader>() { return kHeaderReserved; }
template <> std::span<const FieldRun> reservedNumbersOf<planned>() { return kPlannedReserved; }
template <> std::span<const FieldRun> reservedNumbersOf<actual>() { return kActualReserved; }
template <> std::span<const FieldRun> reservedNumbersOf<element>() { return kElementReserved; }
template <> std::span<const FieldRun> reservedNumbersOf<ChartParams>() { return kChartParamsReserved; }
template <> std::span<const FieldRun> reservedNumbersOf<Resource>() { return kResourceReserved; }
template <> std::span<const FieldRun> reservedNumbersOf<RAllocation>() { return kAllocationReserved; }

} // namespace model
