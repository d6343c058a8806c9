// The pass after reading repairs only what could crash, hang or read out of
// range, keeps what the scheduler and the chart read safely, and reports
// every repair.
#include "files/ProjectFile.h"
#include "files/RepairReport.h"

#include <QBuffer>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "model/Calendar.h"
#include "model/DayNumber.h"
#include "model/RecordFields.h"
#include "model/RollUps.h"
#include "model/Scheduler.h"
#include "model/planned.h"
#include "model/WorkingDays.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using model::ProjectStore;

// A quiet NaN damages double fields in the cases below, and as an expected value it means the
// field must still read as not a number; the test checks that with std::isnan, since NaN never
// compares equal to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity is used both ways: a calendar range end set to +infinity, and a chainage set to
// -infinity.
constexpr double kInf = std::numeric_limits<double>::infinity();

// These texts are compared with EXPECT_EQ against the report's kind names, so each must match the
// reader's wording exactly. The kinds for ranges, dates, weekdays, week counts and large numbers
// are taken from files::repairs instead.
const QString kTexts = QStringLiteral("Texts without an end, cut to fit their field");
const QString kNumbers = QStringLiteral("Numbers that were not finite, set to 0");
const QString kCounts = QStringLiteral("Counts beyond their lists, reduced to fit");
const QString kReferences = QStringLiteral("References to records that do not exist, set to none or to the first");
const QString kSettings = QStringLiteral("Settings outside their range, set to their default");
const QString kSizes = QStringLiteral("Sizes, widths and spacings too large to draw, reduced");
const QString kSmallSizes = QStringLiteral("Sizes, widths and spacings below 0, set to 0");

// Writes the project and reads it back as the open command does.
std::unique_ptr<ProjectStore> reread(const ProjectStore& project, files::RepairReport& report)
{
    // The project is turned into its file image and wrapped in a read-only QBuffer, so the read
    // works from bytes in memory and needs no file on disk.
    QByteArray bytes = fixtures::imageOf(project);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    // The read fills a store that fixtures::emptiedStore gives, so every value checked afterwards
    // comes from the bytes and none is left over from the source project.
    auto back = fixtures::emptiedStore();
    // A true result from readProject means the read failed, so reread then returns null. Every
    // caller asserts a non-null store before looking at values, and repairs land in the report,
    // not in the result.
    if (files::readProject(in, QStringLiteral("hostile.LV8"), *back, {}, &report))
        return nullptr;
    return back;
}

// Each case damages one field of a sound project, then reads one value back. Integer and double
// fields alike are returned as double, so a single expected value and a single comparison serve
// every case.
struct HostileCase {
    const char* name;
    std::function<void(ProjectStore&)> damage;
    std::function<double(const ProjectStore&)> read;   // the value after reading
    double expected;                                    // NaN: still not a number
    QString kind;                                       // empty: kept, nothing reported
    QString where;
};

class HostileValue : public ::testing::TestWithParam<HostileCase> {};

// The test runs damage, write, read and read-value in that order. Kept cases need an empty report;
// repaired cases need exactly one kind, counted once, naming only the one record that was damaged.
TEST_P(HostileValue, IsRepairedOnlyWhenUnsafeAndReported)
{
    const HostileCase& c = GetParam();
    auto project = fixtures::soundProject();
    c.damage(*project);
    files::RepairReport report;
    const auto back = reread(*project, report);
    ASSERT_TRUE(back);
    const double value = c.read(*back);
    // NaN cannot be compared with EXPECT_EQ, so an expected NaN switches to an isnan check.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(value)) << value;
    else
        EXPECT_EQ(value, c.expected);
    // An empty kind means the reader must keep the value as written. The report must then hold
    // nothing, and its summary is printed if it holds anything.
    if (c.kind.isEmpty()) {
        EXPECT_TRUE(report.empty()) << report.summary().toStdString();
        return;
    }
    // Exactly one kind, with a count of one and a single place, shows that one damaged field
    // caused one repair and nothing else was touched.
    ASSERT_EQ(report.kinds().size(), 1u) << report.summary().toStdString();
    const files::RepairReport::Kind& kind = report.kinds().front();
    EXPECT_EQ(kind.what, c.kind);
    EXPECT_EQ(kind.count, 1);
    EXPECT_EQ(kind.first, QStringList{c.where});
}

// The first group keeps values that the scheduler or the chart already tolerates. The rest each
// trigger one kind of repair, and the "Stays" cases mark the largest values that must survive
// unchanged. The gtest case names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    ProjectValidation, HostileValue,
    ::testing::Values(
        // Kept: the scheduler ignores the link and warns; the chart draws none.
        HostileCase{"LinkRelationOutOfRange", [](ProjectStore& p) { p.Planned[3].PredecessorRelations[1] = 7; },
                    [](const ProjectStore& p) { return p.Planned[3].PredecessorRelations[1]; }, 7, {}, {}},
        HostileCase{"NegativeLinkRelation", [](ProjectStore& p) { p.Planned[3].PredecessorRelations[1] = -1; },
                    [](const ProjectStore& p) { return p.Planned[3].PredecessorRelations[1]; }, -1, {}, {}},
        HostileCase{"LinkToNoTask", [](ProjectStore& p) { p.Planned[3].PredecessorRefs[1] = 50; },
                    [](const ProjectStore& p) { return p.Planned[3].PredecessorRefs[1]; }, 50, {}, {}},
        HostileCase{"BaselineLinkToNoTask", [](ProjectStore& p) { p.BaselineTasks[1][2].PredecessorRefs[1] = 9; },
                    [](const ProjectStore& p) { return p.BaselineTasks[1][2].PredecessorRefs[1]; }, 9, {}, {}},
        HostileCase{"ConstraintTypeOutOfRange", [](ProjectStore& p) { p.Planned[2].ConstraintType = 12; },
                    [](const ProjectStore& p) { return p.Planned[2].ConstraintType; }, 12, {}, {}},
        HostileCase{"CalendarNumberNamingNone", [](ProjectStore& p) { p.Planned[2].CalendarNumber = 40; },
                    [](const ProjectStore& p) { return p.Planned[2].CalendarNumber; }, 40, {}, {}},
        HostileCase{"NonFullDayRuleOutOfRange", [](ProjectStore& p) { p.Project.NonFullDayRule = 77; },
                    [](const ProjectStore& p) { return p.Project.NonFullDayRule; }, 77, {}, {}},
        HostileCase{"GridTypeNamingNoPeriod", [](ProjectStore& p) { p.WorkingLayout.MajorTimeGridType = 9; },
                    [](const ProjectStore& p) { return p.WorkingLayout.MajorTimeGridType; }, 9, {}, {}},
        HostileCase{"FilterChoiceBeyondTheFilters", [](ProjectStore& p) { p.Layouts[1].ChosenAC3Filter = 4; },
                    [](const ProjectStore& p) { return p.Layouts[1].ChosenAC3Filter; }, 4, {}, {}},
        // Repaired, one of each kind.
        HostileCase{"PredecessorCountBeyondItsTable", [](ProjectStore& p) { p.Planned[4].PredecessorCount = 11; },
                    [](const ProjectStore& p) { return p.Planned[4].PredecessorCount; }, 10, kCounts,
                    QStringLiteral("planned activity 4")},
        HostileCase{"CalendarRangeWithNaNEnd", [](ProjectStore& p) { p.Calendars[2].Ranges[1].To = kNaN; },
                    [](const ProjectStore& p) { return p.Calendars[2].RangeCount; }, 0, files::repairs::ranges(),
                    QStringLiteral("calendar 2")},
        HostileCase{"CalendarRangeEndInfinite", [](ProjectStore& p) { p.Calendars[2].Ranges[1].To = kInf; },
                    [](const ProjectStore& p) { return p.Calendars[2].Ranges[1].To; }, model::LastDayNumber,
                    files::repairs::dates(), QStringLiteral("calendar 2")},
        HostileCase{"CalendarWeekdayFlag", [](ProjectStore& p) { p.Calendars[3].Week.Saturday = -1; },
                    [](const ProjectStore& p) { return p.Calendars[3].Week.Saturday; }, 1,
                    files::repairs::weekdays(), QStringLiteral("calendar 3")},
        HostileCase{"CalendarDaysPerWeek", [](ProjectStore& p) { p.Calendars[3].WorkingDaysPerWeek = 99999; },
                    [](const ProjectStore& p) { return p.Calendars[3].WorkingDaysPerWeek; }, 5,
                    files::repairs::weekCounts(), QStringLiteral("calendar 3")},
        HostileCase{"CalendarRangeCount", [](ProjectStore& p) { p.Calendars[3].RangeCount = -5; },
                    [](const ProjectStore& p) { return p.Calendars[3].RangeCount; }, 0, kCounts,
                    QStringLiteral("calendar 3")},
        HostileCase{"ActualOfNoElement", [](ProjectStore& p) { p.Actuals[2].ElementRef = 4; },
                    [](const ProjectStore& p) { return p.Actuals[2].ElementRef; }, 1, kReferences,
                    QStringLiteral("actual 2")},
        HostileCase{"ChainageNotFinite", [](ProjectStore& p) { p.Planned[1].ChainageTo = -kInf; },
                    [](const ProjectStore& p) { return p.Planned[1].ChainageTo; }, 0, kNumbers,
                    QStringLiteral("planned activity 1")},
        HostileCase{"AnchorOutOfRange", [](ProjectStore& p) { p.Annotations[1].Anchor = 8; },
                    [](const ProjectStore& p) { return p.Annotations[1].Anchor; }, 0, kSettings,
                    QStringLiteral("free text 1")},
        HostileCase{"HugeMilestoneSize", [](ProjectStore& p) { p.WorkingLayout.MilestoneSize = INT_MAX; },
                    [](const ProjectStore& p) { return p.WorkingLayout.MilestoneSize; }, 10000, kSizes,
                    QStringLiteral("working layout")},
        // No font size or width field takes a value below 0.
        HostileCase{"HugeNegativeFontSize", [](ProjectStore& p) { p.Layouts[1].LeftAxisFontSize = INT_MIN; },
                    [](const ProjectStore& p) { return p.Layouts[1].LeftAxisFontSize; }, 0, kSmallSizes,
                    QStringLiteral("layout 1")},
        HostileCase{"NegativeElementWidth", [](ProjectStore& p) { p.Elements[2].PlannedWidth = -1; },
                    [](const ProjectStore& p) { return p.Elements[2].PlannedWidth; }, 0, kSmallSizes,
                    QStringLiteral("WBS element 2")},
        // The baseline widths have always taken negative values.
        HostileCase{"NegativeBaselineWidthStays", [](ProjectStore& p) { p.BaselineWidths[2] = -7; },
                    [](const ProjectStore& p) { return p.BaselineWidths[2]; }, -7, {}, {}},
        HostileCase{"DateBeyondTheYears", [](ProjectStore& p) { p.Annotations[1].Date = model::LastDayNumber + 1.0; },
                    [](const ProjectStore& p) { return p.Annotations[1].Date; }, model::LastDayNumber,
                    files::repairs::dates(), QStringLiteral("free text 1")},
        HostileCase{"FinishAtTheEndOfTheLastDayStays",
                    [](ProjectStore& p) { p.Planned[2].Finish = model::LastDayNumber + 1.0; },
                    [](const ProjectStore& p) { return p.Planned[2].Finish; }, model::LastDayNumber + 1.0, {}, {}},
        HostileCase{"FinishBeyondTheYears", [](ProjectStore& p) { p.Planned[2].Finish = 1e300; },
                    [](const ProjectStore& p) { return p.Planned[2].Finish; }, model::LastDayNumber + 1.0,
                    files::repairs::dates(), QStringLiteral("planned activity 2")},
        HostileCase{"DateBeforeTheYears", [](ProjectStore& p) { p.Actuals[1].DateFrom = -1e7; },
                    [](const ProjectStore& p) { return p.Actuals[1].DateFrom; }, model::FirstDayNumber,
                    files::repairs::dates(), QStringLiteral("actual 1")},
        HostileCase{"HugeChainage", [](ProjectStore& p) { p.Elements[1].ChainageBase = -1e308; },
                    [](const ProjectStore& p) { return p.Elements[1].ChainageBase; }, -model::LargestNumber,
                    files::repairs::largeNumbers(), QStringLiteral("WBS element 1")},
        HostileCase{"LargestChainageStays", [](ProjectStore& p) { p.Planned[1].ChainageTo = model::LargestNumber; },
                    [](const ProjectStore& p) { return p.Planned[1].ChainageTo; }, model::LargestNumber, {}, {}},
        HostileCase{"HugeElementWidth", [](ProjectStore& p) { p.Elements[3].ActualWidth = 2000000000; },
                    [](const ProjectStore& p) { return p.Elements[3].ActualWidth; }, 10000, kSizes,
                    QStringLiteral("WBS element 3")},
        HostileCase{"HugeGridSpacing", [](ProjectStore& p) { p.WorkingLayout.MinorTimeGridSpacing = INT_MAX; },
                    [](const ProjectStore& p) { return p.WorkingLayout.MinorTimeGridSpacing; }, 1000000, kSizes,
                    QStringLiteral("working layout")},
        HostileCase{"OrdinarySizeStays", [](ProjectStore& p) { p.WorkingLayout.MilestoneSize = 250; },
                    [](const ProjectStore& p) { return p.WorkingLayout.MilestoneSize; }, 250, {}, {}},
        HostileCase{"UnterminatedText",
                    [](ProjectStore& p) { std::memset(p.Resources[1].Unit, 'u', sizeof p.Resources[1].Unit); },
                    [](const ProjectStore& p) { return double(std::strlen(p.Resources[1].Unit)); },
                    double(sizeof(model::Resource::Unit) - 1), kTexts, QStringLiteral("resource 1")}),
    [](const auto& info) { return std::string(info.param.name); });

// Six activities with two NaN chainages each give 12 number repairs. LinkWidth at -INT_MAX adds
// one repair to 0, so the report should hold 2 kinds and 13 repairs in all.
TEST(RepairReport, CountsEveryRepairListsTheFirstPlacesOnceAndSumsUp)
{
    auto project = fixtures::soundProject();
    for (int k = 1; k <= 6; ++k) {
        project->Planned[k].ChainageFrom = kNaN;
        project->Planned[k].ChainageTo = kNaN;
    }
    project->WorkingLayout.LinkWidth = -INT_MAX;
    files::RepairReport report;
    ASSERT_TRUE(reread(*project, report));

    ASSERT_EQ(report.kinds().size(), 2u);
    const files::RepairReport::Kind* numbers = report.find(kNumbers);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->count, 12);
    // Only the first ListedPerKind places are kept for a kind, however many repairs it counts. The
    // expected summary names five activities and then an ellipsis, and the count stays 12.
    ASSERT_EQ(numbers->first.size(), files::RepairReport::ListedPerKind);
    EXPECT_EQ(numbers->first.front(), QStringLiteral("planned activity 1"));
    EXPECT_EQ(report.total(), 13);
    // The summary has a fixed heading, one line per kind with its count and places in brackets,
    // and a closing line telling the user to save.
    EXPECT_EQ(report.summary(),
              QStringLiteral("The file needed repairs before it could be used safely:\n"
                             "Numbers that were not finite, set to 0: 12 (planned activity 1, planned activity 2, "
                             "planned activity 3, planned activity 4, planned activity 5, ...)\n"
                             "Sizes, widths and spacings below 0, set to 0: 1 (working layout)\n"
                             "Save the project to keep the repaired values."));
}

// A non-working range whose end is not a number holds no day: it is removed,
// the working days stay as they were, and the project still schedules, on
// the calendar's weekdays alone.
TEST(ProjectValidation, RangeWithANaNEndHoldsNoDayAndTheProjectSchedules)
{
    // Calendar 2 gets a range from day 45000 whose end is NaN. The read has to drop the range
    // entirely and report it once under ranges.
    auto project = fixtures::soundProject();
    model::Calendar& calendar = project->Calendars[2];
    calendar.Ranges[1].From = 45000.0;
    calendar.Ranges[1].To = kNaN;
    // The working-day table is built from the damaged calendar before writing. Comparing days
    // 44990 to 45019 against it shows the NaN-ended range already marked no day as non-working, so
    // removing it changes nothing.
    const model::WorkingDayTable before(calendar);
    files::RepairReport report;
    auto back = reread(*project, report);
    ASSERT_TRUE(back);
    ASSERT_NE(report.find(files::repairs::ranges()), nullptr) << report.summary().toStdString();
    EXPECT_EQ(report.total(), 1);

    const model::Calendar& read = back->Calendars[2];
    EXPECT_EQ(read.RangeCount, 0);
    for (double day = 44990.0; day < 45020.0; day += 1.0)
        EXPECT_EQ(model::WorkingDayTable(read).isWorkingDate(day), before.isWorkingDate(day)) << day;
    // For the two weeks from day 45000, each day is working exactly when the calendar's weekday
    // pattern says so. This shows no trace of the removed range is left.
    const model::WorkingDayTable table(read);
    for (double day = 45000.0; day < 45014.0; day += 1.0)
        EXPECT_EQ(table.isWorkingDate(day), read.IsWorkingWeekday(day)) << day;

    // Scheduling the repaired project must end in Scheduled; if it does not, the scheduler's error
    // text is printed.
    const model::ScheduleResult result =
        model::CpaSchedule(back->Planned.records(), back->Project, back->Calendars.records());
    EXPECT_EQ(result.outcome, model::ScheduleResult::Outcome::Scheduled) << result.error.toStdString();
}

// The scheduler's own warnings appear for the links and calendar numbers the
// file holds, instead of being silenced by the read.
TEST(ProjectValidation, BadLinksAndCalendarsReachTheSchedulerWarnings)
{
    // An activity number of 60 and a calendar number of 70 name nothing, yet the read keeps both
    // and reports nothing. The scheduler is left to warn about them.
    auto project = fixtures::soundProject();
    project->Planned[3].PredecessorRefs[1] = 60;
    project->Planned[5].CalendarNumber = 70;
    files::RepairReport report;
    auto back = reread(*project, report);
    ASSERT_TRUE(back);
    EXPECT_TRUE(report.empty()) << report.summary().toStdString();

    const model::ScheduleResult result =
        model::CpaSchedule(back->Planned.records(), back->Project, back->Calendars.records());
    EXPECT_EQ(result.outcome, model::ScheduleResult::Outcome::Scheduled);
    // The scheduler gives two warnings, links first, then calendar numbers. Each ends with the
    // affected activity number: 3 for the link, 5 for the calendar.
    ASSERT_EQ(result.warnings.size(), 2) << result.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(result.warnings[0].startsWith(QStringLiteral("Links to activities that do not exist")));
    EXPECT_TRUE(result.warnings[0].endsWith(QStringLiteral(": 3")));
    EXPECT_TRUE(result.warnings[1].startsWith(QStringLiteral("Calendar numbers that name no calendar")));
    EXPECT_TRUE(result.warnings[1].endsWith(QStringLiteral(": 5")));
}

// Lists hold 1,000 values as the format allows; filters hold 999 entries.
TEST(ProjectFile, ThousandElementsAndCodeValuesRoundTrip)
{
    // The element, WBS code value and activity code 2 lists are filled to capacity one insert at a
    // time, and each insert must succeed. The count check after the loops ties ElementCapacity to
    // 1000 here.
    auto project = fixtures::soundProject();
    while (project->ElementCount() < model::ElementCapacity)
        ASSERT_TRUE(project->InsertElement(project->ElementCount() + 1));
    while (project->WBSCodeValueCount() < model::CodeValueCapacity)
        ASSERT_TRUE(project->InsertWBSCode(project->WBSCodeValueCount() + 1));
    while (project->ActivityCodeValueCount(2) < model::CodeValueCapacity)
        ASSERT_TRUE(project->InsertActivityCodeValue(2, project->ActivityCodeValueCount(2) + 1));
    ASSERT_EQ(project->ElementCount(), 1000);
    // References to element 1000 and to code value 1000 test the highest index each list can hold,
    // which a read with an off-by-one limit would repair.
    project->Elements[1000].WBSCodeValue = 1000;
    project->Planned[6].ElementRef = 1000;
    project->Planned[6].ActivityCode2 = 1000;
    project->Layouts[1].ElementListCount = 1000;
    // The layout's element list is filled in reverse, so ElementList[1] holds 1000 and
    // ElementList[1000] holds 1. The check on ElementList[1] then sees the largest reference in
    // the first slot.
    for (int i = 1; i <= 1000; ++i)
        project->Layouts[1].ElementList[i] = 1001 - i;

    files::RepairReport report;
    const auto back = reread(*project, report);
    ASSERT_TRUE(back);
    EXPECT_TRUE(report.empty()) << report.summary().toStdString();
    ASSERT_EQ(back->ElementCount(), 1000);
    EXPECT_EQ(back->WBSCodeValueCount(), 1000);
    EXPECT_EQ(back->ActivityCodeValueCount(2), 1000);
    EXPECT_EQ(back->Elements[1000].WBSCodeValue, 1000);
    EXPECT_EQ(back->Planned[6].ElementRef, 1000);
    EXPECT_EQ(back->Planned[6].ActivityCode2, 1000);
    EXPECT_EQ(back->Layouts[1].ElementList[1], 1000);
    // After the round trip, both the group filter and the activity code 2 filter count 999
    // entries.
    EXPECT_EQ(back->GroupFilters[1].Count(), 999);
    EXPECT_EQ(back->AC2Filters[1].Count(), 999);
    // The image of the store as read must match the source project's image byte for byte, so the
    // read changed nothing at full capacity.
    EXPECT_EQ(fixtures::imageOf(*back), fixtures::imageOf(*project));
}

} // namespace

// What the scheduler and the roll-ups compute from the largest inputs a
// field takes (dates past 31/12/9999, sums past 1E15) is held as the reader
// would hold it: nothing is repaired when the project is opened again.
TEST(ScheduledDates, FromTheLargestInputsAreSavedAsTheReaderKeepsThem)
{
    // Each case pushes one input of activity 3 to its largest or smallest value. heldAtTheEnd says
    // whether its scheduled finish should land on LastDayNumber + 1.0.
    struct Case {
        const char* name;
        std::function<void(model::planned&)> extreme;
        bool heldAtTheEnd;   // activity 3 finishes past 31/12/9999 as scheduled
    };
    // All but the finish-on-first-day case drive activity 3 to or past the last day. That case
    // constrains it near FirstDayNumber instead, so no finish at the end is expected.
    const Case cases[] = {
        {"a work duration of 1E15 days", [](model::planned& t) { t.ChainageTo = model::LargestNumber; t.ChainageFrom = 0.0; }, true},
        {"ten thousand years of work", [](model::planned& t) { t.ChainageTo = 3.7e6; t.ChainageFrom = 0.0; }, true},
        {"a time risk allowance of 1E15 days", [](model::planned& t) { t.TimeRiskAllowance = model::LargestNumber; }, true},
        {"a point duration of 1E15 days", [](model::planned& t) { t.PointDuration = model::LargestNumber; }, true},
        {"a start on the last day", [](model::planned& t) {
             t.ConstraintType = static_cast<std::int32_t>(model::ConstraintType::StartOn);
             t.ConstraintDate = model::LastDayNumber;
         }, true},
        {"a finish on the first day", [](model::planned& t) {
             t.ConstraintType = static_cast<std::int32_t>(model::ConstraintType::FinishOn);
             t.ConstraintDate = model::FirstDayNumber + 1.0;
         }, false},
        {"a rate of 1E-15", [](model::planned& t) { t.ProductionRate = 1e-15; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = fixtures::soundProject();
        // Every activity loses its constraint and gets a rate of 1.0 first, so only the change
        // made to activity 3 can push dates or sums to their limits.
        for (model::planned& t : project->Planned.records()) {
            t.ConstraintType = 0;
            t.ProductionRate = 1.0;
        }
        model::planned& t = project->Planned[3];
        c.extreme(t);
        // The length, duration and rates of activity 3 are recomputed from the changed inputs
        // before scheduling, so the schedule works from the extreme values and not from stale
        // derived ones.
        model::ComputeLength(t);
        model::ComputeDuration(t, project->Project.NonFullDayRule);
        model::ComputeRates(t);
        const model::ScheduleResult result =
            model::CpaSchedule(project->Planned.records(), project->Project, project->Calendars.records());
        // The schedule must still succeed with no warnings, even from these largest inputs.
        EXPECT_EQ(result.outcome, model::ScheduleResult::Outcome::Scheduled) << result.error.toStdString();
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(QLatin1Char('\n')).toStdString();
        // Held at the calendar's ends, or within them already.
        const model::planned& held = project->Planned[3];
        // LastDayNumber + 1.0 is the end of the last day. The case FinishAtTheEndOfTheLastDayStays
        // shows the reader keeps that value.
        if (c.heldAtTheEnd) {
            EXPECT_EQ(held.Finish, model::LastDayNumber + 1.0);
        }
        // Whether it was held at the end or not, the finish must lie within what a day-end field
        // accepts.
        EXPECT_TRUE(model::withinField(model::FieldKind::DayEnd, held.Finish));
        // Every activity's finish, late start and total float must be finite, or writing and
        // reading back would need a not-finite repair.
        for (const model::planned& task : std::as_const(project->Planned).records())
            EXPECT_TRUE(std::isfinite(task.Finish) && std::isfinite(task.LateStart) && std::isfinite(task.TotalFloat));
        // Rolling the activities up into the WBS elements also puts the element totals through the
        // reread, so they too must need no repair.
        model::RollUpPlanned(project->Elements.records(), std::as_const(project->Planned).records());
        files::RepairReport report;
        auto back = reread(*project, report);
        ASSERT_TRUE(back);
        // An empty report after the reread shows that every computed value was already saved in a
        // form the reader keeps unchanged.
        EXPECT_TRUE(report.empty()) << report.summary().toStdString();
    }
}
