#include "files/ProjectValidation.h"

#include "files/CalendarChecks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

#include "files/RepairReport.h"
#include "model/DrawnSize.h"
#include "model/ProjectStore.h"
#include "model/RecordFields.h"
#include "model/Text.h"

namespace files {
namespace {

using model::ProjectStore;

// The kinds of repair, as every reader names them.
const QString kTexts = repairs::texts();
const QString kNumbers = repairs::numbers();
const QString kCounts = repairs::counts();
const QString kReferences = repairs::references();
const QString kSettings = repairs::settings();
const QString kSizes = repairs::sizes();
const QString kSmallSizes = repairs::smallSizes();
const QString kLargeNumbers = repairs::largeNumbers();
const QString kRanges = repairs::ranges();
const QString kDates = repairs::dates();
const QString kWeekdays = repairs::weekdays();
const QString kWeekCounts = repairs::weekCounts();

// The record being made safe, and where its repairs are reported. The place
// is named only when something is repaired: large projects need no text.
class Repairs {
public:
    explicit Repairs(RepairReport* report) : m_report(report) {}

    void at(const char* record, int number = 0)
    {
        m_record = record;
        m_number = number;
    }
    void note(const QString& what)
    {
        if (!m_report)
            return;
        QString where = QString::fromLatin1(m_record);
        if (m_number > 0)
            where += QLatin1Char(' ') + QString::number(m_number);
        m_report->add(what, where);
    }

private:
    RepairReport* m_report;
    const char* m_record = "project";
    int m_number = 0;
};

// A number that is not finite becomes 0; one beyond what its field takes
// becomes the nearest value it takes.
template <class Number>
Number withinField(Repairs& r, Number value, model::FieldKind kind)
{
    if (!std::isfinite(value)) {
        r.note(kNumbers);
        return 0;
    }
    if (kind == model::FieldKind::Size || model::withinField(kind, value))
        return value;
    // As a calendar's ranges: a date beyond the years becomes their first or
    // last day, or the end of it for a date that may stand there.
    r.note(kind == model::FieldKind::Date || kind == model::FieldKind::DayEnd ? kDates : kLargeNumbers);
    return static_cast<Number>(model::nearestInField(kind, value));
}

// A size outside its field's range becomes the nearest end of it.
void sizeWithin(Repairs& r, std::int32_t& value, model::DrawnRange range)
{
    if (!range.holds(value)) {
        // Below a range that starts at 0 the value is no size at all; beyond
        // it, too large to draw.
        r.note(value < range.lowest && range.lowest == 0 ? kSmallSizes : kSizes);
        value = range.nearest(value);
    }
}

// The reserved numbers of a record are kept byte for byte, unless one is no
// number at all: no file the program writes holds one.
template <class Record>
void reservedWithin(Repairs& r, Record& record)
{
    model::visitReservedNumbers(record, [&r](const model::FieldRun&, auto& value) {
        if constexpr (!std::is_same_v<std::remove_reference_t<decltype(value)>, std::int32_t>) {
            if (!std::isfinite(value)) {
                r.note(kNumbers);
                value = 0;
            }
        }
    });
}

// Every number, date and size field of the record (RecordFields.h), and its
// reserved numbers.
template <class Record>
void fieldsWithin(Repairs& r, Record& record)
{
    model::visitFields(record, [&r](const model::FieldRun& run, auto& value) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, std::int32_t>)
            sizeWithin(r, value, run.range);
        else if (!model::withinField(run.kind, value))   // the whole file's fields pass here: checked inline
            value = withinField(r, value, run.kind);
    });
    reservedWithin(r, record);
}

// A field whose last byte is 0 is terminated already; only the others are
// searched (most fields are short texts followed by zeros).
template <std::size_t N>
void terminate(Repairs& r, char (&field)[N])
{
    if (field[N - 1] != '\0' && std::memchr(field, '\0', N) == nullptr) {
        model::terminateField(field, N);
        r.note(kTexts);
    }
}

template <std::size_t Rows, std::size_t N>
void terminate(Repairs& r, char (&rows)[Rows][N])
{
    for (auto& row : rows)
        terminate(r, row);
}

// A setting that must lie in [lowest, highest], else it takes `fallback`.
void inRange(Repairs& r, std::int32_t& value, std::int32_t lowest, std::int32_t highest, std::int32_t fallback)
{
    if (value < lowest || value > highest) {
        value = fallback;
        r.note(kSettings);
    }
}

// A count that indexes a table.
void countWithin(Repairs& r, std::int32_t& value, std::int32_t lowest, std::int32_t highest)
{
    if (value < lowest || value > highest) {
        value = std::clamp(value, lowest, highest);
        r.note(kCounts);
    }
}

// A reference to position 1..count, or 0 for none.
void optionalRef(Repairs& r, std::int32_t& ref, int count)
{
    if (ref < 0 || ref > count) {
        ref = 0;
        r.note(kReferences);
    }
}

// A reference a record must have: outside 1..count it becomes the first entry.
void requiredRef(Repairs& r, std::int32_t& ref, int count)
{
    if (ref < 1 || ref > std::max(count, 1)) {
        ref = 1;
        r.note(kReferences);
    }
}

struct Counts {
    int elements;
    int calendars;
    int codeValues[model::ActivityCodeCount];
    int wbsCodeValues;
};


void makeSafe(Repairs& r, model::ProjectHeader& h)
{
    terminate(r, h.Name);
    terminate(r, h.ChainageUnit);
    terminate(r, h.Description);
    terminate(r, h.Planner);
    terminate(r, h.WBSCodeName);
    fieldsWithin(r, h);
    // NonFullDayRule is kept: a code outside 0..3 acts as rule 0 wherever it is read.
    inRange(r, h.ArrowSize, 0, 4, 3);
}

// A planned activity or a baseline task. Only the counts of its link lists
// are held to their tables: predecessor and successor references, relation
// codes, the calendar number and the constraint type are kept as stored, for
// the scheduler and the chart read any value of them safely (a link to no
// task or of an unknown relation is no link, an unknown calendar is calendar
// 1), and the scheduler warns about them.
void makeSafe(Repairs& r, model::planned& t, const Counts& counts)
{
    terminate(r, t.Description);
    terminate(r, t.UserField1);
    terminate(r, t.UserField2);
    fieldsWithin(r, t);
    countWithin(r, t.PredecessorCount, 0, 10);
    countWithin(r, t.LagCount, 0, 10);
    countWithin(r, t.RelationCount, 0, 10);
    countWithin(r, t.SuccessorCount, 0, 49);
    // Every planned activity and actual names an element that exists.
    requiredRef(r, t.ElementRef, counts.elements);
    optionalRef(r, t.ActivityCode1, counts.codeValues[0]);
    optionalRef(r, t.ActivityCode2, counts.codeValues[1]);
    optionalRef(r, t.ActivityCode3, counts.codeValues[2]);
}

void makeSafe(Repairs& r, model::actual& a, const Counts& counts)
{
    terminate(r, a.Description);
    fieldsWithin(r, a);
    requiredRef(r, a.ElementRef, counts.elements);
    optionalRef(r, a.ActivityCode1, counts.codeValues[0]);
    optionalRef(r, a.ActivityCode2, counts.codeValues[1]);
    optionalRef(r, a.ActivityCode3, counts.codeValues[2]);
    inRange(r, a.Type, 0, 2, 0);
    inRange(r, a.LabelContent, 0, 12, 0);
}

void lineAndHatchStyles(Repairs& r, std::int32_t& plannedLine, std::int32_t& actualLine, std::int32_t& plannedHatch,
                        std::int32_t& actualHatch)
{
    inRange(r, plannedLine, 1, 4, 1);
    inRange(r, actualLine, 1, 4, 1);
    inRange(r, plannedHatch, 1, 8, 1);
    inRange(r, actualHatch, 1, 8, 1);
}

void makeSafe(Repairs& r, model::element& e, const Counts& counts)
{
    terminate(r, e.Description);
    fieldsWithin(r, e);
    requiredRef(r, e.DefaultCalendar, counts.calendars);
    lineAndHatchStyles(r, e.PlannedLineStyle, e.ActualLineStyle, e.PlannedHatchStyle, e.ActualHatchStyle);
    inRange(r, e.Direction, 0, 1, 1);
    optionalRef(r, e.WBSCodeValue, counts.wbsCodeValues);
}

// The checks every reader of calendar records shares.
void makeSafe(Repairs& r, model::Calendar& c)
{
    const files::CalendarRepairs repairs = files::makeCalendarSafe(c);
    if (repairs.name)
        r.note(kTexts);
    if (repairs.rangeCount)
        r.note(kCounts);
    for (int i = 0; i < repairs.unusedNumbers; ++i)
        r.note(kNumbers);
    for (const auto& [count, kind] : {std::pair{repairs.rangesRemoved, &kRanges}, std::pair{repairs.datesMoved, &kDates},
                                      std::pair{repairs.weekdays, &kWeekdays},
                                      std::pair{repairs.weekCounts, &kWeekCounts}})
        for (int i = 0; i < count; ++i)
            r.note(*kind);
}

template <class Milestone>
void makeSafeMilestone(Repairs& r, Milestone& m)
{
    terminate(r, m.Text);
    terminate(r, m.FontName);
    fieldsWithin(r, m);
}

void makeSafe(Repairs& r, model::ChartParams& p, const Counts& counts)
{
    using model::ChartParams;
    terminate(r, p.Name);
    terminate(r, p.FreeTextFontName);
    terminate(r, p.SpareFontName);
    terminate(r, p.ActualLabelFontName);
    terminate(r, p.PlannedLabelFontName);
    terminate(r, p.TextBoxText);
    terminate(r, p.TextBoxFontName);
    terminate(r, p.TopAxisFontName);
    terminate(r, p.BottomAxisFontName);
    terminate(r, p.LeftAxisFontName);
    terminate(r, p.RightAxisFontName);
    terminate(r, p.VersionBoxTexts);
    terminate(r, p.VersionBoxFontName);
    terminate(r, p.Titles);
    terminate(r, p.Title1FontName);
    terminate(r, p.Title2FontName);
    terminate(r, p.Title3FontName);
    terminate(r, p.LogoPath);
    terminate(r, p.HeaderTexts);
    terminate(r, p.DataDateCaption);
    terminate(r, p.DataDateText);
    terminate(r, p.DataDateFontName);
    terminate(r, p.SchematicPicturePath);
    terminate(r, p.ChartPicturePath);
    terminate(r, p.Image1Path);
    terminate(r, p.Image2Path);
    terminate(r, p.Image3Path);
    terminate(r, p.Baseline1Name);
    terminate(r, p.Baseline2Name);
    terminate(r, p.Baseline3Name);
    terminate(r, p.FileName);

    fieldsWithin(r, p);

    // The filter choices and the shading calendar are looked up, and a number
    // naming none is read as no choice: they are kept.
    countWithin(r, p.ElementListCount, -1, 1000);
    for (int i = 1; i <= p.ElementListCount; ++i)
        requiredRef(r, p.ElementList[i], counts.elements);
    countWithin(r, p.VersionBoxRows, 1, 5);
    countWithin(r, p.TitleRows, 1, 3);


    inRange(r, p.SchematicDrawOrder, 0, 1, 0);
    inRange(r, p.ActualLabelContent, 0, 12, 2);
    inRange(r, p.PlannedStartLabelContent, 0, 15, 1);
    inRange(r, p.PlannedEndLabelContent, 0, 15, 0);
    inRange(r, p.ChartSizeMode, 0, 1, 0);
    inRange(r, p.TopAxisPosition, 0, 1, 0);
    inRange(r, p.BottomAxisPosition, 0, 1, 0);
    inRange(r, p.LeftAxisPosition, 0, 1, 0);
    inRange(r, p.RightAxisPosition, 0, 1, 0);
    inRange(r, p.LeftAxisType, 0, 9, 0);
    inRange(r, p.RightAxisType, 0, 9, 0);
    // The grid types are kept: a code naming no period draws no grid.
    inRange(r, p.HeaderLeftSource, 0, 7, 0);
    inRange(r, p.HeaderCentreSource, 0, 7, 1);
    inRange(r, p.HeaderRightSource, 0, 7, 0);
    inRange(r, p.HolidayFillStyle, 0, 7, 0);
    inRange(r, p.LineDetail, 0, 1, 0);
    inRange(r, p.LineFormat, 0, 3, 0);
    inRange(r, p.Baseline1Format, 0, 1, 0);
    inRange(r, p.Baseline2Format, 0, 1, 0);
    inRange(r, p.Baseline3Format, 0, 1, 0);
}


// The schematic's records read alike from the project and the schematic file.
void makeSchematicSafe(Repairs& r, std::span<model::SchemShape> shapes, std::span<model::SchemLine> lines,
                       std::span<model::SchemText> texts)
{
    int n = 0;
    for (model::SchemShape& s : shapes) {
        r.at("schematic shape", ++n);
        terminate(r, s.Description);
        fieldsWithin(r, s);
    }
    n = 0;
    for (model::SchemLine& l : lines) {
        r.at("schematic line", ++n);
        terminate(r, l.Description);
        fieldsWithin(r, l);
    }
    n = 0;
    for (model::SchemText& t : texts) {
        r.at("schematic text", ++n);
        terminate(r, t.Text);
        terminate(r, t.FontName);
        fieldsWithin(r, t);
    }
}

} // namespace

void makeSchematicSafe(std::span<model::SchemShape> shapes, std::span<model::SchemLine> lines,
                       std::span<model::SchemText> texts, RepairReport* report)
{
    Repairs r(report);
    makeSchematicSafe(r, shapes, lines, texts);
}

void makeCalendarsSafe(std::span<model::Calendar> calendars, RepairReport* report)
{
    Repairs r(report);
    int n = 0;
    for (model::Calendar& c : calendars) {
        r.at("calendar", ++n);
        makeSafe(r, c);
    }
}

void makeProjectSafe(ProjectStore& project, RepairReport* report)
{
    Repairs r(report);
    Counts counts{};
    counts.elements = project.ElementCount();
    counts.calendars = project.CalendarCount();
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        counts.codeValues[code - 1] = project.ActivityCodeValueCount(code);
    counts.wbsCodeValues = project.WBSCodeValueCount();

    r.at("project header");
    makeSafe(r, project.Project);
    r.at("project");
    countWithin(r, project.BaselinesInUse, 0, model::BaselineCount);
    countWithin(r, project.CurrentLayout, 0, model::LayoutCapacity);
    for (int b = 1; b <= model::BaselineCount; ++b)
        sizeWithin(r, project.BaselineWidths[b], model::BaselineWidthRange);

    int n = 0;
    for (model::element& e : project.Elements.records()) {
        r.at("WBS element", ++n);
        makeSafe(r, e, counts);
    }
    n = 0;
    for (model::planned& t : project.Planned.records()) {
        r.at("planned activity", ++n);
        makeSafe(r, t, counts);
    }
    static const char* const baselineTask[] = {"", "baseline 1 task", "baseline 2 task", "baseline 3 task"};
    for (int b = 1; b <= model::BaselineCount; ++b) {
        n = 0;
        for (model::planned& t : project.BaselineTasks[b].records()) {
            r.at(baselineTask[b], ++n);
            makeSafe(r, t, counts);
        }
    }
    n = 0;
    for (model::actual& a : project.Actuals.records()) {
        r.at("actual", ++n);
        makeSafe(r, a, counts);
    }

    makeSchematicSafe(r, project.SchemShapes.records(), project.SchemLines.records(), project.SchemTexts.records());

    n = 0;
    for (model::Calendar& c : project.Calendars.records()) {
        r.at("calendar", ++n);
        makeSafe(r, c);
    }
    n = 0;
    for (model::Annotate& a : project.Annotations.records()) {
        r.at("free text", ++n);
        terminate(r, a.Text);
        terminate(r, a.FontName);
        fieldsWithin(r, a);
        inRange(r, a.Anchor, 0, 3, 0);
    }
    n = 0;
    for (model::ChgMilestone& m : project.ChgMilestones.records()) {
        r.at("chainage milestone", ++n);
        makeSafeMilestone(r, m);
    }
    n = 0;
    for (model::DateMilestone& m : project.DateMilestones.records()) {
        r.at("date milestone", ++n);
        makeSafeMilestone(r, m);
    }

    r.at("working layout");
    makeSafe(r, project.WorkingLayout, counts);
    n = 0;
    for (model::ChartParams& layout : project.Layouts.records()) {
        r.at("layout", ++n);
        makeSafe(r, layout, counts);
    }

    static const char* const codeValue[] = {"", "activity code 1 value", "activity code 2 value",
                                            "activity code 3 value"};
    for (int code = 1; code <= model::ActivityCodeCount; ++code) {
        n = 0;
        for (model::ActivityCodeValue& v : project.ActivityCodeValues[code].records()) {
            r.at(codeValue[code], ++n);
            terminate(r, v.Description);
            lineAndHatchStyles(r, v.PlannedLineStyle, v.ActualLineStyle, v.PlannedHatchStyle, v.ActualHatchStyle);
            fieldsWithin(r, v);
        }
    }
    n = 0;
    for (model::WBSCodeValue& v : project.WBSCodeValues.records()) {
        r.at("WBS code value", ++n);
        terminate(r, v.Description);
    }
    n = 0;
    for (model::Resource& res : project.Resources.records()) {
        r.at("resource", ++n);
        terminate(r, res.Name);
        terminate(r, res.Unit);
        reservedWithin(r, res);
    }
    n = 0;
    for (model::RAllocation& allocation : project.RAllocations.records()) {
        r.at("resource allocation", ++n);
        reservedWithin(r, allocation);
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
