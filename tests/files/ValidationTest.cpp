/*
 * Checks how readProjectFile treats a version-8 file whose fields hold values out of range, not
 * finite or reserved. Each test builds a store from fixtures::soundProject, writes its
 * fixtures::imageOf bytes to a temporary file, and reads it into fixtures::emptiedStore. The
 * results are then compared field by field, through the RepairReport, or by serialising the read
 * store again. readProjectFile returns a status that is false on success, so every read is wrapped
 * in ASSERT_FALSE.
 */
#include "files/ProjectFile.h"
#include "files/RepairReport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>

#include "model/DayNumber.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Non-finite values mostly come back as 0.0; a calendar range end instead becomes
// model::LastDayNumber.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A project saved with values that no dialog would store opens with every
// value made safe, and is not refused.
TEST(ProjectValidation, ValuesInsideRecordsAreMadeSafeNotRefused)
{
    // Each assignment below damages one field of the sound fixture, and each expectation after the
    // read checks that field.
    auto damaged = fixtures::soundProject();
    model::ProjectStore& p = *damaged;
    p.Project.NonFullDayRule = 9;
    p.Project.CriticalFloat = kNaN;
    // memset leaves Name with no terminating zero; the read must end it after 199 characters
    // rather than refuse the file.
    std::memset(p.Project.Name, 'N', sizeof p.Project.Name);
    // Expected back as 3; the baseline checked below is index 1 with task 3.
    p.BaselinesInUse = 7;
    model::planned& t = p.Planned[2];
    // Counts are clamped rather than rejected: 99 predecessors come back as 10 and a negative
    // successor count as 0.
    t.PredecessorCount = 99;
    t.SuccessorCount = -4;
    t.PredecessorRefs[1] = 999;
    t.PredecessorRelations[1] = 3;
    t.Successors[49] = -1;
    // An element reference of 0 comes back as 1, unlike the task links above, which are kept
    // unchanged.
    t.ElementRef = 0;
    t.CalendarNumber = 55;
    t.ActivityCode1 = 3;
    // Both infinities, in a chainage and a date, come back as 0.0.
    t.ChainageFrom = kInf;
    t.Start = -kInf;
    t.ConstraintType = 9;
    std::memset(t.Description, 'x', sizeof t.Description);
    // A link in a baseline task is kept just as a planned task's link is.
    p.BaselineTasks[1][3].PredecessorRefs[1] = 5;   // the baseline holds three tasks
    p.Elements[2].Direction = 7;
    p.Elements[2].DefaultCalendar = -1;
    p.Elements[2].PlannedHatchStyle = 0;
    p.Elements[2].WBSCodeValue = 2;
    p.Actuals[1].Type = 5;
    p.Actuals[1].LabelContent = 13;
    p.Actuals[1].DateTo = kNaN;
    // A count of 500 comes back as 99. Range 99 is then the last one read, so its infinite end is
    // clamped to the last day number instead of zeroed.
    p.Calendars[2].RangeCount = 500;
    p.Calendars[2].Ranges[99].To = kInf;
    p.Annotations[1].Anchor = 4;
    // After clear, the single shape added is read back as SchemShapes[1], the index the
    // expectations use.
    p.SchemShapes.clear();
    model::SchemShape shape;
    shape.Rotation = std::numeric_limits<float>::infinity();
    (void)p.SchemShapes.add(shape);
    model::ChartParams& layout = p.Layouts[1];
    // A count of 5000 comes back as 1000, which keeps entry 700 in use; its value 77 becomes 1
    // while a sound entry keeps its value.
    layout.ElementListCount = 5000;
    layout.ElementList[700] = 77;
    // Row counts are pulled into range: 0 becomes 1 and 4 becomes 3.
    layout.VersionBoxRows = 0;
    layout.TitleRows = 4;
    // These three are looked up where they are used, so the read keeps them; the left axis type 10
    // becomes 0.
    layout.ShadingCalendar = 4;
    layout.ChosenAC1Filter = 1;   // no activity-code-1 filter exists
    layout.MajorTimeGridType = 2;
    layout.LeftAxisType = 10;
    layout.RangeDateTo = kNaN;
    std::memset(layout.LogoPath, 'L', sizeof layout.LogoPath);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.LV8"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixtures::imageOf(p));
    }
    {
        // A filter name that fills its field: the store cannot make one, a file can.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The filter name is found in the raw image as Latin-1, and the byte 99 past its start is
        // overwritten. That leaves the name field with no zero where the store always puts one.
        // ASSERT_GT also catches indexOf returning -1 when the name is not found.
        const qsizetype name = bytes.indexOf(p.GroupFilters[1].Name().toLatin1());
        ASSERT_GT(name, 0);
        bytes[name + 99] = 'Z';
        // The buffer is the same length as the file, so writing it from offset 0 replaces every
        // byte without truncating.
        f.seek(0);
        f.write(bytes);
    }
    auto back = fixtures::emptiedStore();
    files::RepairReport report;
    // Passing a report collects the repairs, and it must be non-empty because the file was
    // damaged.
    ASSERT_FALSE(files::readProjectFile(path, *back, {}, &report));
    EXPECT_FALSE(report.empty());
    const model::ProjectStore& r = *back;
    EXPECT_EQ(r.GroupFilters[1].Name(), p.GroupFilters[1].Name());
    EXPECT_EQ(r.GroupFilters[1].image().Name[99], '\0');

    // Out-of-range rules are stored as read; only their use treats them as rule 0.
    EXPECT_EQ(r.Project.NonFullDayRule, 9) << "read as rule 0 where it is used";
    EXPECT_EQ(r.Project.CriticalFloat, 0.0);
    EXPECT_EQ(std::strlen(r.Project.Name), 199u);
    EXPECT_EQ(r.BaselinesInUse, 3);
    const model::planned& rt = r.Planned[2];
    EXPECT_EQ(rt.PredecessorCount, 10);
    EXPECT_EQ(rt.SuccessorCount, 0);
    // Links, relations and calendar numbers that name nothing are the
    // scheduler's to ignore and warn about: they stay.
    EXPECT_EQ(rt.PredecessorRefs[1], 999);
    EXPECT_EQ(rt.PredecessorRelations[1], 3);
    EXPECT_EQ(rt.Successors[49], -1);
    EXPECT_EQ(rt.ElementRef, 1);
    EXPECT_EQ(rt.CalendarNumber, 55);
    EXPECT_EQ(rt.ActivityCode1, 0);
    EXPECT_EQ(rt.ChainageFrom, 0.0);
    EXPECT_EQ(rt.Start, 0.0);
    EXPECT_EQ(rt.ConstraintType, 9);
    EXPECT_EQ(std::strlen(rt.Description), 99u);
    EXPECT_EQ(r.Planned[3].PredecessorRefs[1], 2) << "a sound link stays";
    EXPECT_EQ(r.BaselineTasks[1][3].PredecessorRefs[1], 5);
    EXPECT_EQ(r.Elements[2].Direction, 1);
    EXPECT_EQ(r.Elements[2].DefaultCalendar, 1);
    EXPECT_EQ(r.Elements[2].PlannedHatchStyle, 1);
    EXPECT_EQ(r.Elements[2].WBSCodeValue, 0);
    EXPECT_EQ(r.Actuals[1].Type, 0);
    EXPECT_EQ(r.Actuals[1].LabelContent, 0);
    EXPECT_EQ(r.Actuals[1].DateTo, 0.0);
    EXPECT_EQ(r.Actuals[2].LabelContent, 4) << "a sound value stays";
    EXPECT_EQ(r.Calendars[2].RangeCount, 99);
    EXPECT_EQ(r.Calendars[2].Ranges[99].To, model::LastDayNumber) << "reaching the last day a date field takes";
    // Untouched sound values from the fixture, such as this range start, must come back unchanged
    // next to the repaired ones.
    EXPECT_EQ(r.Calendars[2].Ranges[1].From, 45000.0);
    EXPECT_EQ(r.Annotations[1].Anchor, 0);
    EXPECT_EQ(r.SchemShapes[1].Rotation, 0.0f);
    const model::ChartParams& rl = r.Layouts[1];
    EXPECT_EQ(rl.ElementListCount, 1000);
    EXPECT_EQ(rl.ElementList[700], 1);
    EXPECT_EQ(rl.ElementList[1], 3) << "a sound entry stays";
    EXPECT_EQ(rl.VersionBoxRows, 1);
    EXPECT_EQ(rl.TitleRows, 3);
    EXPECT_EQ(rl.ShadingCalendar, 4) << "looked up: no calendar, no shading";
    EXPECT_EQ(rl.ChosenAC1Filter, 1) << "looked up: a filter that does not exist";
    EXPECT_EQ(rl.ChosenGroupFilter, 1);
    EXPECT_EQ(rl.MajorTimeGridType, 2) << "names no period: no grid";
    EXPECT_EQ(rl.LeftAxisType, 0);
    EXPECT_EQ(rl.RangeDateTo, 0.0);
    EXPECT_EQ(std::strlen(rl.LogoPath), 249u);
}

// Reserved fields are never read: whatever number a file holds there, even
// one no field would take, is written back unchanged. A value that is no
// number at all (NaN, an infinity) no program writes: it is set to 0 and
// said, so that no file the program saves holds one.
TEST(ProjectValidation, ReservedNumbersComeBackAsRead)
{
    // Tries the largest finite double, its negative, the smallest subnormal, NaN and infinity.
    // Only the three finite values must round-trip byte for byte with an empty report.
    for (const double value : {1e308, -1e308, 5e-324, kNaN, kInf}) {
        SCOPED_TRACE(value);
        const bool number = std::isfinite(value);
        auto project = fixtures::soundProject();
        model::ProjectStore& p = *project;
        for (double* reserved : {&p.Project.reserved16, &p.Project.reserved24, &p.Project.reserved280,
                                 &p.Project.reserved744, &p.Project.reserved752, &p.Project.reserved808,
                                 &p.Project.reserved848, &p.Elements[1].reserved192, &p.Elements[1].reserved312,
                                 &p.Elements[1].reserved352, &p.Elements[1].reserved368, &p.Elements[1].reserved376,
                                 &p.WorkingLayout.Reserved16, &p.Layouts[1].Reserved24})
            *reserved = value;
        for (model::LeadBlock* lead : {&p.Planned[1].lead, &p.Actuals[1].lead, &p.Elements[2].lead,
                                       &p.BaselineTasks[1][1].lead})
            lead->double16 = lead->double24 = value;
        ASSERT_EQ(p.Calendars[2].RangeCount, 1);
        // Because RangeCount is 1, entry 0 and entry 50 are never read, so they are handled like
        // reserved fields.
        p.Calendars[2].Ranges[0].From = value;    // entry 0 and entries above the count are never read
        p.Calendars[2].Ranges[50].To = value;
        const QByteArray bytes = fixtures::imageOf(p);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("reserved.LV8"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        auto back = fixtures::emptiedStore();
        files::RepairReport repairs;
        ASSERT_FALSE(files::readProjectFile(path, *back, {}, &repairs));
        // The image matches the written bytes exactly when the value is finite. A non-finite value
        // is replaced by 0, so it changes the image and adds to the report.
        EXPECT_EQ(fixtures::imageOf(*back) == bytes, number);
        EXPECT_EQ(repairs.empty(), number) << repairs.summary().toStdString();
        const double kept = number ? value : 0.0;
        EXPECT_EQ(back->Project.reserved848, kept);
        EXPECT_EQ(back->Planned[1].lead.double24, kept);
        EXPECT_EQ(back->BaselineTasks[1][1].lead.double16, kept);
        EXPECT_EQ(back->Calendars[2].Ranges[50].To, kept);
        if (!number) {
            EXPECT_NE(repairs.find(files::repairs::numbers()), nullptr);
        }

        // A number that is read is still made finite next to them; a calendar
        // range whose end is no number held no day, and goes.
        p.Project.EndDate = kInf;
        p.Elements[1].ActualRate = kNaN;
        // This range has no usable end, so it is dropped: RangeCount goes from 1 to 0 and its end
        // reads as 0.0.
        p.Calendars[2].Ranges[1].To = kNaN;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(fixtures::imageOf(p));
        }
        // The second read passes no report, so only the field values are checked.
        back = fixtures::emptiedStore();
        ASSERT_FALSE(files::readProjectFile(path, *back, {}));
        EXPECT_EQ(back->Project.EndDate, 0.0);
        EXPECT_EQ(back->Elements[1].ActualRate, 0.0);
        EXPECT_EQ(back->Calendars[2].RangeCount, 0);
        EXPECT_EQ(back->Calendars[2].Ranges[1].To, 0.0);
        EXPECT_EQ(back->Calendars[2].Ranges[50].To, kept);
        EXPECT_EQ(back->Project.reserved848, kept);
    }
}

// A project with nothing to repair must read back to the same bytes, with an empty report and an
// empty summary.
TEST(ProjectValidation, SoundProjectIsUnchanged)
{
    const auto sound = fixtures::soundProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.LV8"));
    const QByteArray bytes = fixtures::imageOf(*sound);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    auto back = fixtures::emptiedStore();
    files::RepairReport report;
    ASSERT_FALSE(files::readProjectFile(path, *back, {}, &report));
    EXPECT_EQ(fixtures::imageOf(*back), bytes);
    EXPECT_TRUE(report.empty());
    EXPECT_TRUE(report.summary().isEmpty());
}

} // namespace
