#include "files/ProjectValidation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "model/ProjectStore.h"
#include "model/Text.h"

namespace files {
namespace {

using model::ProjectStore;

// Doubles and floats are reached through the record's bytes by offset, so that
// a run of consecutive numbers is named by its first and last field.
template <class Number, class Record>
void makeFiniteAt(Record& record, std::size_t offset)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    Number value;
    std::memcpy(&value, bytes + offset, sizeof value);
    if (!std::isfinite(value)) {
        value = 0;
        std::memcpy(bytes + offset, &value, sizeof value);
    }
}

// Every double from the one at `first` to the one at `last`, both offsets.
template <class Record>
void finiteRun(Record& record, std::size_t first, std::size_t last)
{
    for (std::size_t at = first; at <= last; at += sizeof(double))
        makeFiniteAt<double>(record, at);
}

template <class Record>
void finiteAt(Record& record, std::initializer_list<std::size_t> offsets)
{
    for (std::size_t at : offsets)
        makeFiniteAt<double>(record, at);
}

// A field whose last byte is 0 is terminated already; only the others are
// searched (most fields are short texts followed by zeros).
template <std::size_t N>
void terminate(char (&field)[N])
{
    if (field[N - 1] != '\0')
        model::terminateField(field, N);
}

template <std::size_t Rows, std::size_t N>
void terminate(char (&rows)[Rows][N])
{
    for (auto& row : rows)
        terminate(row);
}

// A value that must lie in [lowest, highest], else it takes `fallback`.
void inRange(std::int32_t& value, std::int32_t lowest, std::int32_t highest, std::int32_t fallback)
{
    if (value < lowest || value > highest)
        value = fallback;
}

void clampTo(std::int32_t& value, std::int32_t lowest, std::int32_t highest)
{
    value = std::clamp(value, lowest, highest);
}

// A reference to position 1..count, or 0 for none.
void optionalRef(std::int32_t& ref, int count)
{
    inRange(ref, 0, count, 0);
}

// A reference a record must have: outside 1..count it becomes the first entry.
void requiredRef(std::int32_t& ref, int count)
{
    inRange(ref, 1, std::max(count, 1), 1);
}

struct Counts {
    int elements;
    int calendars;
    int codeValues[model::ActivityCodeCount];
    int wbsCodeValues;
};

#define LV_OFFSET(Record, field) offsetof(model::Record, field)

void makeSafe(model::ProjectHeader& h)
{
    terminate(h.Name);
    terminate(h.ChainageUnit);
    terminate(h.Description);
    terminate(h.Planner);
    terminate(h.WBSCodeName);
    finiteRun(h, LV_OFFSET(ProjectHeader, StartDate), LV_OFFSET(ProjectHeader, EndDate));
    finiteRun(h, LV_OFFSET(ProjectHeader, PlannedEarliestDate), LV_OFFSET(ProjectHeader, ActualSpan));
    finiteRun(h, LV_OFFSET(ProjectHeader, PlannedMinChainage), LV_OFFSET(ProjectHeader, PlannedDurationToDate));
    finiteRun(h, LV_OFFSET(ProjectHeader, ActualLengthToDate), LV_OFFSET(ProjectHeader, LatestActualDate));
    finiteRun(h, LV_OFFSET(ProjectHeader, PlannedDurationPercent), LV_OFFSET(ProjectHeader, DurationVariance));
    finiteAt(h, {LV_OFFSET(ProjectHeader, CriticalFloat), LV_OFFSET(ProjectHeader, ScreenFontSize)});
    finiteRun(h, LV_OFFSET(ProjectHeader, BaselineFinish), sizeof(model::ProjectHeader) - sizeof(double));
    inRange(h.NonFullDayRule, 0, 3, 0);
    inRange(h.ArrowSize, 0, 4, 3);
}

// A planned activity or a baseline task; links refer to tasks of its own list.
void makeSafe(model::planned& t, int taskCount, const Counts& counts)
{
    terminate(t.Description);
    terminate(t.UserField1);
    terminate(t.UserField2);
    finiteRun(t, LV_OFFSET(planned, ChainageFrom), LV_OFFSET(planned, ConstraintDate));
    finiteRun(t, LV_OFFSET(planned, StartLabelChainageOffset), LV_OFFSET(planned, LateFinish));
    finiteAt(t, {LV_OFFSET(planned, FreeFloat), LV_OFFSET(planned, TotalFloat), LV_OFFSET(planned, EndLabelChainageOffset),
                 LV_OFFSET(planned, EndLabelTimeOffset)});
    clampTo(t.PredecessorCount, 0, 10);
    clampTo(t.LagCount, 0, 10);
    clampTo(t.RelationCount, 0, 10);
    clampTo(t.SuccessorCount, 0, 49);
    for (int i = 1; i <= 10; ++i) {
        optionalRef(t.PredecessorRefs[i], taskCount);
        inRange(t.PredecessorRelations[i], 0, 2, 0);
    }
    for (int i = 1; i <= 49; ++i)
        optionalRef(t.Successors[i], taskCount);
    requiredRef(t.ElementRef, counts.elements);
    requiredRef(t.CalendarNumber, counts.calendars);
    optionalRef(t.ActivityCode1, counts.codeValues[0]);
    optionalRef(t.ActivityCode2, counts.codeValues[1]);
    optionalRef(t.ActivityCode3, counts.codeValues[2]);
    inRange(t.ConstraintType, 0, 6, 0);
}

void makeSafe(model::actual& a, const Counts& counts)
{
    terminate(a.Description);
    finiteRun(a, LV_OFFSET(actual, DateFrom), LV_OFFSET(actual, DateTo));
    finiteRun(a, LV_OFFSET(actual, Duration), LV_OFFSET(actual, AverageRate));
    finiteRun(a, LV_OFFSET(actual, LabelChainageOffset), LV_OFFSET(actual, AverageRate2));
    requiredRef(a.ElementRef, counts.elements);
    optionalRef(a.ActivityCode1, counts.codeValues[0]);
    optionalRef(a.ActivityCode2, counts.codeValues[1]);
    optionalRef(a.ActivityCode3, counts.codeValues[2]);
    inRange(a.Type, 0, 2, 0);
    inRange(a.LabelContent, 0, 12, 0);
}

void lineAndHatchStyles(std::int32_t& plannedLine, std::int32_t& actualLine, std::int32_t& plannedHatch,
                        std::int32_t& actualHatch)
{
    inRange(plannedLine, 1, 4, 1);
    inRange(actualLine, 1, 4, 1);
    inRange(plannedHatch, 1, 8, 1);
    inRange(actualHatch, 1, 8, 1);
}

void makeSafe(model::element& e, const Counts& counts)
{
    terminate(e.Description);
    finiteAt(e, {LV_OFFSET(element, ChainageBase)});
    finiteRun(e, LV_OFFSET(element, PlannedMinChainage), LV_OFFSET(element, ActualDuration));
    finiteRun(e, LV_OFFSET(element, ActualRate), LV_OFFSET(element, ActualSpan));
    requiredRef(e.DefaultCalendar, counts.calendars);
    lineAndHatchStyles(e.PlannedLineStyle, e.ActualLineStyle, e.PlannedHatchStyle, e.ActualHatchStyle);
    inRange(e.Direction, 0, 1, 1);
    optionalRef(e.WBSCodeValue, counts.wbsCodeValues);
}

void makeSafe(model::Calendar& c)
{
    terminate(c.Name);
    clampTo(c.RangeCount, 0, model::Calendar::MaxRanges);
    // Only ranges 1..RangeCount are ever read; the others stay as stored.
    for (std::int32_t i = 1; i <= c.RangeCount; ++i) {
        makeFiniteAt<double>(c.Ranges[i], offsetof(model::NonWorkRange, From));
        makeFiniteAt<double>(c.Ranges[i], offsetof(model::NonWorkRange, To));
    }
}

template <class Milestone>
void makeSafeMilestone(Milestone& m)
{
    terminate(m.Text);
    terminate(m.FontName);
    makeFiniteAt<double>(m, offsetof(Milestone, Position));
}

void makeSafe(model::ChartParams& p, const ProjectStore& project, const Counts& counts)
{
    using model::ChartParams;
    terminate(p.Name);
    terminate(p.FreeTextFontName);
    terminate(p.SpareFontName);
    terminate(p.ActualLabelFontName);
    terminate(p.PlannedLabelFontName);
    terminate(p.TextBoxText);
    terminate(p.TextBoxFontName);
    terminate(p.TopAxisFontName);
    terminate(p.BottomAxisFontName);
    terminate(p.LeftAxisFontName);
    terminate(p.RightAxisFontName);
    terminate(p.VersionBoxTexts);
    terminate(p.VersionBoxFontName);
    terminate(p.Titles);
    terminate(p.Title1FontName);
    terminate(p.Title2FontName);
    terminate(p.Title3FontName);
    terminate(p.LogoPath);
    terminate(p.HeaderTexts);
    terminate(p.DataDateCaption);
    terminate(p.DataDateText);
    terminate(p.DataDateFontName);
    terminate(p.SchematicPicturePath);
    terminate(p.ChartPicturePath);
    terminate(p.Image1Path);
    terminate(p.Image2Path);
    terminate(p.Image3Path);
    terminate(p.Baseline1Name);
    terminate(p.Baseline2Name);
    terminate(p.Baseline3Name);
    terminate(p.FileName);

    finiteAt(p, {offsetof(ChartParams, SchematicVerticalOffset)});
    finiteRun(p, offsetof(ChartParams, RangeChainageFrom), offsetof(ChartParams, RangeDateTo));
    finiteRun(p, offsetof(ChartParams, TextBoxChainage), offsetof(ChartParams, TextBoxHeight));
    finiteRun(p, offsetof(ChartParams, PageMarginLeft), offsetof(ChartParams, PageMarginBottom));
    finiteRun(p, offsetof(ChartParams, CustomWidth), offsetof(ChartParams, CustomHeight));
    finiteAt(p, {offsetof(ChartParams, TopAxisSpacing), offsetof(ChartParams, BottomAxisSpacing),
                 offsetof(ChartParams, MajorChgGridSpacing), offsetof(ChartParams, MinorChgGridSpacing),
                 offsetof(ChartParams, LegendWidth), offsetof(ChartParams, LogoWidth), offsetof(ChartParams, LogoHeight),
                 offsetof(ChartParams, DataDate), offsetof(ChartParams, DataDateTextPosition),
                 offsetof(ChartParams, DataDateTextOffset), offsetof(ChartParams, SchematicHeight),
                 offsetof(ChartParams, SchematicScale), offsetof(ChartParams, SchematicPictureStartChg),
                 offsetof(ChartParams, SchematicPictureEndChg), offsetof(ChartParams, HeaderMinHeight)});
    finiteRun(p, offsetof(ChartParams, Image1Chainage), offsetof(ChartParams, Image1Height));
    finiteRun(p, offsetof(ChartParams, Image2Chainage), offsetof(ChartParams, Image2Height));
    finiteRun(p, offsetof(ChartParams, Image3Chainage), offsetof(ChartParams, Image3Height));

    optionalRef(p.ChosenGroupFilter, project.GroupFilterCount());
    optionalRef(p.ChosenWBSCFilter, project.WBSCFilterCount());
    optionalRef(p.ChosenAC1Filter, project.AC1FilterCount());
    optionalRef(p.ChosenAC2Filter, project.AC2FilterCount());
    optionalRef(p.ChosenAC3Filter, project.AC3FilterCount());
    optionalRef(p.ShadingCalendar, counts.calendars);

    clampTo(p.ElementListCount, -1, 1000);
    for (int i = 1; i <= p.ElementListCount; ++i)
        requiredRef(p.ElementList[i], counts.elements);
    clampTo(p.VersionBoxRows, 1, 5);
    clampTo(p.TitleRows, 1, 3);

    inRange(p.SchematicDrawOrder, 0, 1, 0);
    inRange(p.ActualLabelContent, 0, 12, 2);
    inRange(p.PlannedStartLabelContent, 0, 15, 1);
    inRange(p.PlannedEndLabelContent, 0, 15, 0);
    inRange(p.ChartSizeMode, 0, 1, 0);
    inRange(p.TopAxisPosition, 0, 1, 0);
    inRange(p.BottomAxisPosition, 0, 1, 0);
    inRange(p.LeftAxisPosition, 0, 1, 0);
    inRange(p.RightAxisPosition, 0, 1, 0);
    inRange(p.LeftAxisType, 0, 9, 0);
    inRange(p.RightAxisType, 0, 9, 0);
    for (std::int32_t* type : {&p.MajorTimeGridType, &p.MinorTimeGridType})
        if (*type != 0 && (*type < 3 || *type > 7))
            *type = 0;
    inRange(p.HeaderLeftSource, 0, 7, 0);
    inRange(p.HeaderCentreSource, 0, 7, 1);
    inRange(p.HeaderRightSource, 0, 7, 0);
    inRange(p.HolidayFillStyle, 0, 7, 0);
    inRange(p.LineDetail, 0, 1, 0);
    inRange(p.LineFormat, 0, 3, 0);
    inRange(p.Baseline1Format, 0, 1, 0);
    inRange(p.Baseline2Format, 0, 1, 0);
    inRange(p.Baseline3Format, 0, 1, 0);
}

#undef LV_OFFSET

} // namespace

void makeProjectSafe(ProjectStore& project)
{
    Counts counts{};
    counts.elements = project.ElementCount();
    counts.calendars = project.CalendarCount();
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        counts.codeValues[code - 1] = project.ActivityCodeValueCount(code);
    counts.wbsCodeValues = project.WBSCodeValueCount();

    makeSafe(project.Project);
    clampTo(project.BaselinesInUse, 0, model::BaselineCount);
    clampTo(project.CurrentLayout, 0, model::LayoutCapacity);

    for (model::element& e : project.Elements.records())
        makeSafe(e, counts);
    for (model::planned& t : project.Planned.records())
        makeSafe(t, project.PlannedCount(), counts);
    for (int b = 1; b <= model::BaselineCount; ++b) {
        model::PlannedList& tasks = project.BaselineTasks[b];
        for (model::planned& t : tasks.records())
            makeSafe(t, tasks.count(), counts);
    }
    for (model::actual& a : project.Actuals.records())
        makeSafe(a, counts);

    for (model::SchemShape& s : project.SchemShapes.records()) {
        terminate(s.Description);
        finiteRun(s, offsetof(model::SchemShape, Chainage), offsetof(model::SchemShape, VerticalOffset));
        for (std::size_t at : {offsetof(model::SchemShape, Length), offsetof(model::SchemShape, Height),
                               offsetof(model::SchemShape, Rotation)})
            makeFiniteAt<float>(s, at);
    }
    for (model::SchemLine& l : project.SchemLines.records()) {
        terminate(l.Description);
        finiteRun(l, offsetof(model::SchemLine, StartChainage), offsetof(model::SchemLine, EndVerticalOffset));
    }
    for (model::SchemText& t : project.SchemTexts.records()) {
        terminate(t.Text);
        terminate(t.FontName);
        finiteRun(t, offsetof(model::SchemText, Chainage), offsetof(model::SchemText, VerticalOffset));
    }

    for (model::Calendar& c : project.Calendars.records())
        makeSafe(c);
    for (model::Annotate& a : project.Annotations.records()) {
        terminate(a.Text);
        terminate(a.FontName);
        finiteRun(a, offsetof(model::Annotate, Chainage), offsetof(model::Annotate, Date));
        inRange(a.Anchor, 0, 3, 0);
    }
    for (model::ChgMilestone& m : project.ChgMilestones.records())
        makeSafeMilestone(m);
    for (model::DateMilestone& m : project.DateMilestones.records())
        makeSafeMilestone(m);

    makeSafe(project.WorkingLayout, project, counts);
    for (model::ChartParams& layout : project.Layouts.records())
        makeSafe(layout, project, counts);

    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        for (model::ActivityCodeValue& v : project.ActivityCodeValues[code].records()) {
            terminate(v.Description);
            lineAndHatchStyles(v.PlannedLineStyle, v.ActualLineStyle, v.PlannedHatchStyle, v.ActualHatchStyle);
        }
    for (model::WBSCodeValue& v : project.WBSCodeValues.records())
        terminate(v.Description);
    for (model::Resource& r : project.Resources.records()) {
        terminate(r.Name);
        terminate(r.Unit);
    }
}

void numberOlderProject(ProjectStore& project)
{
    if (project.PlannedCount() > 0 && project.NextTaskId == 0) {
        int position = 0;
        for (model::planned& t : project.Planned.records())
            t.SavedSequence = ++position;
    }
    if (project.ActualCount() > 0 && project.NextActualSeq == 0) {
        int position = 0;
        for (model::actual& a : project.Actuals.records())
            a.SavedSequence = ++position;
    }

    // A new task takes the raised counter as its id: keep the counter at the
    // largest id in use, baselines included, so the next one is new.
    std::int32_t taskId = project.NextTaskId;
    for (const model::planned& t : project.Planned.records())
        taskId = std::max({taskId, t.UniqueId, t.SavedSequence});
    for (int b = 1; b <= model::BaselineCount; ++b)
        for (const model::planned& t : project.BaselineTasks[b].records())
            taskId = std::max(taskId, t.UniqueId);
    project.NextTaskId = taskId;

    std::int32_t actualSeq = project.NextActualSeq;
    for (const model::actual& a : project.Actuals.records())
        actualSeq = std::max(actualSeq, a.SavedSequence);
    project.NextActualSeq = actualSeq;
}

} // namespace files
