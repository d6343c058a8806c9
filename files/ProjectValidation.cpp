#include "files/ProjectValidation.h"

#include "files/CalendarChecks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <span>
#include <utility>

#include "files/RepairReport.h"
#include "model/DrawnSize.h"
#include "model/ProjectStore.h"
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

// Doubles and floats are reached through the record's bytes by offset, so that
// a run of consecutive numbers is named by its first and last field.
template <class Number, class Record>
void makeFiniteAt(Repairs& r, Record& record, std::size_t offset)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    Number value;
    std::memcpy(&value, bytes + offset, sizeof value);
    if (!std::isfinite(value)) {
        value = 0;
        std::memcpy(bytes + offset, &value, sizeof value);
        r.note(kNumbers);
    }
}

// Every double from the one at `first` to the one at `last`, both offsets.
template <class Record>
void finiteRun(Repairs& r, Record& record, std::size_t first, std::size_t last)
{
    for (std::size_t at = first; at <= last; at += sizeof(double))
        makeFiniteAt<double>(r, record, at);
}

template <class Record>
void finiteAt(Repairs& r, Record& record, std::initializer_list<std::size_t> offsets)
{
    for (std::size_t at : offsets)
        makeFiniteAt<double>(r, record, at);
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

// Sizes and widths are held to the drawn range (DrawnSize.h); axis and
// grid spacings, larger by nature, to a limit of their own.
constexpr std::int32_t kLargestSize = model::LargestDrawnSize;
constexpr std::int32_t kLargestSpacing = model::LargestSpacing;

void sizeWithin(Repairs& r, std::int32_t& value, std::int32_t largest = kLargestSize)
{
    if (value < -largest || value > largest) {
        value = std::clamp(value, -largest, largest);
        r.note(kSizes);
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

#define LV_OFFSET(Record, field) offsetof(model::Record, field)

void makeSafe(Repairs& r, model::ProjectHeader& h)
{
    terminate(r, h.Name);
    terminate(r, h.ChainageUnit);
    terminate(r, h.Description);
    terminate(r, h.Planner);
    terminate(r, h.WBSCodeName);
    finiteRun(r, h, LV_OFFSET(ProjectHeader, StartDate), LV_OFFSET(ProjectHeader, EndDate));
    finiteRun(r, h, LV_OFFSET(ProjectHeader, PlannedEarliestDate), LV_OFFSET(ProjectHeader, ActualSpan));
    finiteRun(r, h, LV_OFFSET(ProjectHeader, PlannedMinChainage), LV_OFFSET(ProjectHeader, PlannedDurationToDate));
    finiteRun(r, h, LV_OFFSET(ProjectHeader, ActualLengthToDate), LV_OFFSET(ProjectHeader, LatestActualDate));
    finiteRun(r, h, LV_OFFSET(ProjectHeader, PlannedDurationPercent), LV_OFFSET(ProjectHeader, DurationVariance));
    finiteAt(r, h, {LV_OFFSET(ProjectHeader, CriticalFloat), LV_OFFSET(ProjectHeader, ScreenFontSize)});
    finiteRun(r, h, LV_OFFSET(ProjectHeader, BaselineFinish), sizeof(model::ProjectHeader) - sizeof(double));
    // NonFullDayRule is kept: a code outside 0..3 acts as rule 0 wherever it is read.
    inRange(r, h.ArrowSize, 0, 4, 3);
    sizeWithin(r, h.DefaultLineWidth);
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
    finiteRun(r, t, LV_OFFSET(planned, ChainageFrom), LV_OFFSET(planned, ConstraintDate));
    finiteRun(r, t, LV_OFFSET(planned, StartLabelChainageOffset), LV_OFFSET(planned, LateFinish));
    finiteAt(r, t, {LV_OFFSET(planned, FreeFloat), LV_OFFSET(planned, TotalFloat),
                    LV_OFFSET(planned, EndLabelChainageOffset), LV_OFFSET(planned, EndLabelTimeOffset)});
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
    finiteRun(r, a, LV_OFFSET(actual, DateFrom), LV_OFFSET(actual, DateTo));
    finiteRun(r, a, LV_OFFSET(actual, Duration), LV_OFFSET(actual, AverageRate));
    finiteRun(r, a, LV_OFFSET(actual, LabelChainageOffset), LV_OFFSET(actual, AverageRate2));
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
    finiteAt(r, e, {LV_OFFSET(element, ChainageBase)});
    finiteRun(r, e, LV_OFFSET(element, PlannedMinChainage), LV_OFFSET(element, ActualDuration));
    finiteRun(r, e, LV_OFFSET(element, ActualRate), LV_OFFSET(element, ActualSpan));
    requiredRef(r, e.DefaultCalendar, counts.calendars);
    lineAndHatchStyles(r, e.PlannedLineStyle, e.ActualLineStyle, e.PlannedHatchStyle, e.ActualHatchStyle);
    sizeWithin(r, e.PlannedWidth);
    sizeWithin(r, e.ActualWidth);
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
    makeFiniteAt<double>(r, m, offsetof(Milestone, Position));
    sizeWithin(r, m.LineWidth);
    sizeWithin(r, m.FontSize);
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

    finiteAt(r, p, {offsetof(ChartParams, SchematicVerticalOffset)});
    finiteRun(r, p, offsetof(ChartParams, RangeChainageFrom), offsetof(ChartParams, RangeDateTo));
    finiteRun(r, p, offsetof(ChartParams, TextBoxChainage), offsetof(ChartParams, TextBoxHeight));
    finiteRun(r, p, offsetof(ChartParams, PageMarginLeft), offsetof(ChartParams, PageMarginBottom));
    finiteRun(r, p, offsetof(ChartParams, CustomWidth), offsetof(ChartParams, CustomHeight));
    finiteAt(r, p, {offsetof(ChartParams, TopAxisSpacing), offsetof(ChartParams, BottomAxisSpacing),
                    offsetof(ChartParams, MajorChgGridSpacing), offsetof(ChartParams, MinorChgGridSpacing),
                    offsetof(ChartParams, LegendWidth), offsetof(ChartParams, LogoWidth),
                    offsetof(ChartParams, LogoHeight), offsetof(ChartParams, DataDate),
                    offsetof(ChartParams, DataDateTextPosition), offsetof(ChartParams, DataDateTextOffset),
                    offsetof(ChartParams, SchematicHeight), offsetof(ChartParams, SchematicScale),
                    offsetof(ChartParams, SchematicPictureStartChg), offsetof(ChartParams, SchematicPictureEndChg),
                    offsetof(ChartParams, HeaderMinHeight)});
    finiteRun(r, p, offsetof(ChartParams, Image1Chainage), offsetof(ChartParams, Image1Height));
    finiteRun(r, p, offsetof(ChartParams, Image2Chainage), offsetof(ChartParams, Image2Height));
    finiteRun(r, p, offsetof(ChartParams, Image3Chainage), offsetof(ChartParams, Image3Height));

    // The filter choices and the shading calendar are looked up, and a number
    // naming none is read as no choice: they are kept.
    countWithin(r, p.ElementListCount, -1, 1000);
    for (int i = 1; i <= p.ElementListCount; ++i)
        requiredRef(r, p.ElementList[i], counts.elements);
    countWithin(r, p.VersionBoxRows, 1, 5);
    countWithin(r, p.TitleRows, 1, 3);

    for (std::int32_t* size :
         {&p.MilestoneSize, &p.HatchLineWidth, &p.FreeTextFontSize, &p.SpareFontSize, &p.ActualLabelFontSize,
          &p.PlannedLabelFontSize, &p.TextBoxFontSize, &p.TickLength, &p.AxisLineWidth, &p.TopAxisFontSize,
          &p.BottomAxisFontSize, &p.LeftAxisFontSize, &p.RightAxisFontSize, &p.MajorChgGridWidth,
          &p.MinorChgGridWidth, &p.MajorTimeGridWidth, &p.MinorTimeGridWidth, &p.VersionBoxFontSize,
          &p.VersionBoxRefWidth, &p.VersionBoxDescWidth, &p.DataDateLineWidth, &p.DataDateFontSize,
          &p.MaxLineWidth, &p.ChartBorderWidth, &p.HeaderBorderWidth, &p.LinkWidth, &p.CriticalWidth})
        sizeWithin(r, *size);
    for (std::int32_t* spacing :
         {&p.LeftAxisSpacing, &p.RightAxisSpacing, &p.MajorTimeGridSpacing, &p.MinorTimeGridSpacing})
        sizeWithin(r, *spacing, kLargestSpacing);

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

#undef LV_OFFSET

// The schematic's records read alike from the project and the schematic file.
void makeSchematicSafe(Repairs& r, std::span<model::SchemShape> shapes, std::span<model::SchemLine> lines,
                       std::span<model::SchemText> texts)
{
    int n = 0;
    for (model::SchemShape& s : shapes) {
        r.at("schematic shape", ++n);
        terminate(r, s.Description);
        finiteRun(r, s, offsetof(model::SchemShape, Chainage), offsetof(model::SchemShape, VerticalOffset));
        for (std::size_t at : {offsetof(model::SchemShape, Length), offsetof(model::SchemShape, Height),
                               offsetof(model::SchemShape, Rotation)})
            makeFiniteAt<float>(r, s, at);
        sizeWithin(r, s.LineWidth);
    }
    n = 0;
    for (model::SchemLine& l : lines) {
        r.at("schematic line", ++n);
        terminate(r, l.Description);
        finiteRun(r, l, offsetof(model::SchemLine, StartChainage), offsetof(model::SchemLine, EndVerticalOffset));
        sizeWithin(r, l.LineWidth);
    }
    n = 0;
    for (model::SchemText& t : texts) {
        r.at("schematic text", ++n);
        terminate(r, t.Text);
        terminate(r, t.FontName);
        finiteRun(r, t, offsetof(model::SchemText, Chainage), offsetof(model::SchemText, VerticalOffset));
        sizeWithin(r, t.FontSize);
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
        sizeWithin(r, project.BaselineWidths[b]);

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
        finiteRun(r, a, offsetof(model::Annotate, Chainage), offsetof(model::Annotate, Date));
        inRange(r, a.Anchor, 0, 3, 0);
        sizeWithin(r, a.FontSize);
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
            sizeWithin(r, v.PlannedWidth);
            sizeWithin(r, v.ActualWidth);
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
