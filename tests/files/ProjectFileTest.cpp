/*
 * Tests the current project format: its exact byte layout, a byte-for-byte round trip through the
 * writer and reader, and refusal of damaged or truncated files. It also tests choosing a reader by
 * extension, and how saving handles renames, missing folders and a full disk. tableImage rebuilds
 * the expected file from the store's records without any of the writer's code. itemStarts computes
 * each item's offset from record sizes and counts, and the damage and truncation tests use those
 * offsets to hit exact item boundaries. readV8 feeds bytes to ReadProjectV8 through an in-memory
 * buffer, and expectSameProject compares two stores record by record.
 */
#include "files/ProjectFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

#include "files/ProjectFileNames.h"
#include "tests/support/FailingDevice.h"
#include "tests/files/FileSizeLimit.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using fixtures::emptiedStore;
using fixtures::imageOf;
using model::ProjectStore;

// Reads a native-endian 32-bit value at a byte offset; memcpy avoids an unaligned access. The
// caller keeps at + 4 within the array.
std::int32_t int32At(const QByteArray& bytes, qsizetype at)
{
    std::int32_t v = 0;
    std::memcpy(&v, bytes.constData() + at, sizeof v);
    return v;
}

// Overwrites four bytes in place, for planting bad counts at item offsets. The array must already
// reach at + 4.
void putInt32(QByteArray& bytes, qsizetype at, std::int32_t v)
{
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

// Takes the bytes by value so that the QBuffer points at a copy that outlives the read.
files::FileStatus readV8(QByteArray bytes, ProjectStore& into)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return files::ReadProjectV8(in, into);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // Gives an empty array when the file cannot be opened, so a missing file never equals written
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records are 1-indexed, so k runs from 1 to count. memcmp compares every byte including any
// padding, so both sides must come from fully set records to compare equal.
template <class T, int Capacity>
void expectSameRecords(const model::RecordList<T, Capacity>& a, const model::RecordList<T, Capacity>& b,
                       const char* what)
{
    ASSERT_EQ(a.count(), b.count()) << what;
    for (int k = 1; k <= a.count(); ++k)
        EXPECT_EQ(std::memcmp(&a[k], &b[k], sizeof(T)), 0) << what << ' ' << k;
}

// Filters are compared through their accessors, not their raw bytes. The image's entry table can
// hold junk that the reader ignores, as FilterEntriesFollowTheImageAsPairs shows.
template <class F>
void expectSameFilters(const model::RecordList<F, model::FilterCapacity>& a,
                       const model::RecordList<F, model::FilterCapacity>& b)
{
    ASSERT_EQ(a.count(), b.count());
    for (int k = 1; k <= a.count(); ++k) {
        EXPECT_EQ(a[k].Name(), b[k].Name());
        EXPECT_EQ(a[k].ShowNewValues(), b[k].ShowNewValues());
        ASSERT_EQ(a[k].Count(), b[k].Count());
        for (int j = 1; j <= a[k].Count(); ++j) {
            EXPECT_EQ(a[k].entry(j)->ShowPlanned, b[k].entry(j)->ShowPlanned);
            EXPECT_EQ(a[k].entry(j)->ShowActual, b[k].entry(j)->ShowActual);
        }
    }
}

void expectSameProject(const ProjectStore& a, const ProjectStore& b)
{
    EXPECT_EQ(a.NextTaskId, b.NextTaskId);
    EXPECT_EQ(a.NextActualSeq, b.NextActualSeq);
    model::ProjectHeader ha = a.Project;
    model::ProjectHeader hb = b.Project;
    // SaveStamp is cleared in copies of both headers: the file always carries -1 there, while a
    // store that was never saved holds 0.
    ha.SaveStamp = hb.SaveStamp = 0;
    EXPECT_EQ(std::memcmp(&ha, &hb, sizeof ha), 0);
    EXPECT_EQ(a.ReservedInts[0], b.ReservedInts[0]);
    EXPECT_EQ(a.ReservedInts[1], b.ReservedInts[1]);
    EXPECT_EQ(a.CurrentLayout, b.CurrentLayout);
    expectSameRecords(a.Elements, b.Elements, "element");
    expectSameRecords(a.Planned, b.Planned, "planned");
    EXPECT_EQ(a.BaselinesInUse, b.BaselinesInUse);
    // The same loop also compares the activity code titles and values, indexed from 1 like the
    // baselines.
    for (int k = 1; k <= model::BaselineCount; ++k) {
        EXPECT_EQ(a.BaselineNames[k], b.BaselineNames[k]);
        EXPECT_EQ(a.BaselineDescriptions[k], b.BaselineDescriptions[k]);
        EXPECT_EQ(a.BaselineColours[k], b.BaselineColours[k]);
        EXPECT_EQ(a.BaselineWidths[k], b.BaselineWidths[k]);
        expectSameRecords(a.BaselineTasks[k], b.BaselineTasks[k], "baseline task");
        EXPECT_EQ(a.ActivityCodeTitles[k], b.ActivityCodeTitles[k]);
        expectSameRecords(a.ActivityCodeValues[k], b.ActivityCodeValues[k], "activity code value");
    }
    expectSameRecords(a.Actuals, b.Actuals, "actual");
    expectSameRecords(a.SchemShapes, b.SchemShapes, "shape");
    expectSameRecords(a.SchemLines, b.SchemLines, "line");
    expectSameRecords(a.SchemTexts, b.SchemTexts, "text");
    expectSameRecords(a.Calendars, b.Calendars, "calendar");
    expectSameRecords(a.Annotations, b.Annotations, "annotation");
    EXPECT_EQ(std::memcmp(&a.WorkingLayout, &b.WorkingLayout, sizeof a.WorkingLayout), 0);
    expectSameRecords(a.Layouts, b.Layouts, "layout");
    expectSameRecords(a.ChgMilestones, b.ChgMilestones, "chainage milestone");
    expectSameRecords(a.DateMilestones, b.DateMilestones, "date milestone");
    expectSameFilters(a.GroupFilters, b.GroupFilters);
    expectSameFilters(a.AC1Filters, b.AC1Filters);
    expectSameFilters(a.AC2Filters, b.AC2Filters);
    expectSameFilters(a.AC3Filters, b.AC3Filters);
    expectSameFilters(a.WBSCFilters, b.WBSCFilters);
    expectSameRecords(a.WBSCodeValues, b.WBSCodeValues, "WBS code value");
    expectSameRecords(a.Resources, b.Resources, "resource");
    expectSameRecords(a.RAllocations, b.RAllocations, "allocation");
}

// ---- The current format -----------------------------------------------------

TEST(ProjectFile, EmptyProjectIsExactly12720Bytes)
{
    const ProjectStore project;
    const QByteArray bytes = imageOf(project);
    ASSERT_EQ(bytes.size(), 12720);
    // The file starts with the version word 80, then NextTaskId and NextActualSeq, both zero in a
    // new store.
    EXPECT_EQ(bytes.left(12), QByteArray("\x50\0\0\0\0\0\0\0\0\0\0\0", 12));
    // The header begins at byte 12, and SaveStamp lies 1000 bytes into it.
    EXPECT_EQ(int32At(bytes, 12 + 1000), -1) << "save stamp";
    EXPECT_EQ(int32At(bytes, 12 + 1496), 800);
    EXPECT_EQ(int32At(bytes, 12 + 1500), 800);
    EXPECT_EQ(int32At(bytes, 12 + 1504), 1) << "current layout";
    EXPECT_EQ(int32At(bytes, 12 + 1508), 1) << "one WBS element";
    EXPECT_EQ(project.Project.SaveStamp, 0) << "writing changes nothing in the store";
}

// Where the default values of a new project lie in its file: a writer that
// swapped two items of the same size, read back by a reader that swapped them
// too, would still round-trip, but not put these values here.
TEST(ProjectFile, EmptyProjectHoldsEveryItemAtItsPlace)
{
    const QByteArray bytes = imageOf(ProjectStore());
    ASSERT_EQ(bytes.size(), 12720);
    const auto textAt = [&](qsizetype at) { return QByteArray(bytes.constData() + at); };
    // The offsets follow tableImage: 12 bytes of words and the 1496-byte header end at 1508, then
    // two reserved ints, then the current layout at 1516 and the element count at 1520.
    EXPECT_EQ(int32At(bytes, 1516), 1) << "current layout";
    EXPECT_EQ(int32At(bytes, 1520), 1) << "element count";
    // The one default element's 392-byte record starts at 1524, so the planned count follows at
    // 1524 + 392 = 1916.
    EXPECT_EQ(int32At(bytes, 1524 + 32), 1) << "element 1's Ref";
    EXPECT_EQ(int32At(bytes, 1524 + 148), 10) << "element 1's planned width";
    EXPECT_EQ(int32At(bytes, 1916), 0) << "planned count";
    EXPECT_EQ(int32At(bytes, 1920), 0) << "baselines in use";
    // The three baseline names take 100 bytes each from 1924, and the 600 bytes of descriptions
    // follow at 2224.
    EXPECT_EQ(textAt(1924), "Baseline 1");
    EXPECT_EQ(textAt(2024), "Baseline 2");
    EXPECT_EQ(textAt(2124), "Baseline 3");
    EXPECT_EQ(bytes.mid(2224, 600), QByteArray(600, '\0')) << "three empty descriptions";
    const std::int32_t colourAndWidth[] = {0x00FFFF, 0x800080, 0x00FF00, 10, 10, 10};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(int32At(bytes, 2824 + 4 * k), colourAndWidth[k]) << "colours, then widths: " << k;
    // The seven counts are three baseline task lists, actuals, shapes, lines and texts.
    for (qsizetype count = 2848; count <= 2872; count += 4)
        EXPECT_EQ(int32At(bytes, count), 0) << "baselines, actuals, schematic at " << count;
    // The count of 1 is the built-in calendar alone, so no calendar record follows.
    EXPECT_EQ(int32At(bytes, 2876), 1) << "calendar count, calendar 1 not written";
    EXPECT_EQ(int32At(bytes, 2880), 0) << "annotations";
    EXPECT_EQ(textAt(2884 + 52), "default") << "working layout's name";
    // The working layout is 9480 bytes from 2884, ending at 12364.
    EXPECT_EQ(int32At(bytes, 2884 + 4176), -1) << "working layout's element list count";
    // The eight counts are layouts, the two milestone lists and the five filter kinds.
    for (qsizetype count = 12364; count <= 12392; count += 4)
        EXPECT_EQ(int32At(bytes, count), 0) << "layouts, milestones, filters at " << count;
    // Each activity code is a 100-byte title and a count: 12396 + 104 = 12500 and 12500 + 104 =
    // 12604.
    EXPECT_EQ(textAt(12396), "Activity Code 1");
    EXPECT_EQ(int32At(bytes, 12496), 0);
    EXPECT_EQ(textAt(12500), "Activity Code 2");
    EXPECT_EQ(textAt(12604), "Activity Code 3");
    // After code 3's count at 12704 come the WBS, resource and allocation counts, ending at 12720.
    for (qsizetype count = 12704; count < 12720; count += 4)
        EXPECT_EQ(int32At(bytes, count), 0) << "code 3 values, WBS codes, resources, allocations at " << count;
}

// The file as the item table lays it out, assembled here from the store's
// records with none of the writer's code.
QByteArray tableImage(const ProjectStore& p)
{
    QByteArray b;
    // Appends raw bytes exactly as they lie in memory, padding included, matching what memcmp
    // later compares.
    const auto raw = [&](const void* data, std::size_t size) { b.append(static_cast<const char*>(data), qsizetype(size)); };
    const auto int32 = [&](std::int32_t v) { raw(&v, sizeof v); };
    // Each text goes into a zero-filled field of fixed width, so short texts are padded with zeros
    // to the full width.
    const auto text = [&](const QString& t, int width) {
        QByteArray field(width, '\0');
        model::writeField(field.data(), static_cast<std::size_t>(width), t);
        b.append(field);
    };
    // A list is its count followed by each record's raw bytes, taken from index 1.
    const auto list = [&](const auto& records) {
        int32(records.count());
        for (int k = 1; k <= records.count(); ++k)
            raw(&records[k], sizeof records[k]);
    };
    // Each filter is its 4108-byte image, then an entry count, then two bytes per entry,
    // ShowPlanned before ShowActual.
    const auto filters = [&](const auto& kind) {
        int32(kind.count());
        for (int k = 1; k <= kind.count(); ++k) {
            raw(&kind[k].image(), 4108);
            int32(kind[k].Count());
            for (int j = 1; j <= kind[k].Count(); ++j)
                b.append(char(kind[k].entry(j)->ShowPlanned)).append(char(kind[k].entry(j)->ShowActual));
        }
    };
    int32(80), int32(p.NextTaskId), int32(p.NextActualSeq);
    model::ProjectHeader header = p.Project;
    // The file always carries -1 as the save stamp, whatever the store holds.
    header.SaveStamp = -1;
    raw(&header, sizeof header);
    int32(p.ReservedInts[0]), int32(p.ReservedInts[1]), int32(p.CurrentLayout);
    list(p.Elements), list(p.Planned);
    int32(p.BaselinesInUse);
    for (int k = 1; k <= 3; ++k)
        text(p.BaselineNames[k], 100);
    for (int k = 1; k <= 3; ++k)
        text(p.BaselineDescriptions[k], 200);
    for (int k = 1; k <= 3; ++k)
        int32(p.BaselineColours[k]);
    for (int k = 1; k <= 3; ++k)
        int32(p.BaselineWidths[k]);
    list(p.BaselineTasks[1]), list(p.BaselineTasks[2]), list(p.BaselineTasks[3]);
    list(p.Actuals), list(p.SchemShapes), list(p.SchemLines), list(p.SchemTexts);
    // The count includes built-in calendar 1, but only calendars from 2 on are written. An empty
    // store's count of 1 writes no records.
    int32(p.CalendarCount());
    for (int k = 2; k <= p.CalendarCount(); ++k)
        raw(&p.Calendars[k], sizeof(model::Calendar));
    list(p.Annotations);
    raw(&p.WorkingLayout, sizeof p.WorkingLayout);
    list(p.Layouts), list(p.ChgMilestones), list(p.DateMilestones);
    filters(p.GroupFilters), filters(p.AC1Filters), filters(p.AC2Filters), filters(p.AC3Filters),
        filters(p.WBSCFilters);
    for (int code = 1; code <= 3; ++code) {
        text(p.ActivityCodeTitles[code], 100);
        list(p.ActivityCodeValues[code]);
    }
    list(p.WBSCodeValues), list(p.Resources), list(p.RAllocations);
    return b;
}

TEST(ProjectFile, ItemsLieInTheOrderOfTheFileTable)
{
    auto project = fixtures::patternProject();
    // Lists of one size and kind get counts and contents that tell them apart.
    project->BaselineNames[2] = QStringLiteral("second");
    project->BaselineDescriptions[3] = QStringLiteral("third");
    project->ActivityCodeTitles[2] = QStringLiteral("code two");
    const QByteArray written = imageOf(*project);
    // Sizes are compared first so that a mismatch shows as a length difference. The full compare
    // after it reports only true or false.
    EXPECT_EQ(written.size(), tableImage(*project).size());
    EXPECT_TRUE(written == tableImage(*project));
    // The default store must also match, covering all the default values
    // EmptyProjectHoldsEveryItemAtItsPlace pins.
    EXPECT_TRUE(imageOf(ProjectStore()) == tableImage(ProjectStore()));
}

// Item sizes, in file order, of a project; the offsets they give pin the layout.
std::vector<qsizetype> itemStarts(const ProjectStore& p)
{
    // starts gets one entry per item, then the end. Index 6 is elements, 7 planned, 15 actuals, 16
    // shapes, 19 calendars, 22 layouts, 25 to 29 the filter kinds and 30 to 32 the activity codes.
    std::vector<qsizetype> starts;
    qsizetype at = 0;
    const auto item = [&](qsizetype size) {
        starts.push_back(at);
        at += size;
    };
    // These are the version word, two counters, the 1496-byte header, two reserved ints and the
    // current layout.
    item(4), item(4), item(4), item(1496), item(8), item(4);
    item(4 + 392 * p.ElementCount());
    item(4 + 944 * p.PlannedCount());
    // These are baselines in use, three 100-byte names, three 200-byte descriptions and six colour
    // and width ints.
    item(4), item(300), item(600), item(24);
    for (int b = 1; b <= 3; ++b)
        item(4 + 944 * p.BaselineTaskCount(b));
    item(4 + 304 * p.ActualCount());
    item(4 + 96 * p.SchemShapeCount()), item(4 + 88 * p.SchemLineCount()), item(4 + 104 * p.SchemTextCount());
    // One record fewer than CalendarCount, since calendar 1 is never written.
    item(4 + 2520 * (p.CalendarCount() - 1));
    item(4 + 216 * p.AnnotationCount());
    item(9480), item(4 + 9480 * p.LayoutCount());
    item(4 + 104 * p.ChgMilestoneCount()), item(4 + 104 * p.DateMilestoneCount());
    // Each filter takes its 4108-byte image plus a 4-byte entry count (4112), then two bytes per
    // entry.
    const auto filters = [&](const auto& list) {
        qsizetype size = 4;
        for (const auto& f : list)
            size += 4112 + 2 * f.Count();
        item(size);
    };
    filters(p.GroupFilters), filters(p.AC1Filters), filters(p.AC2Filters), filters(p.AC3Filters),
        filters(p.WBSCFilters);
    for (int code = 1; code <= 3; ++code)
        item(104 + 140 * p.ActivityCodeValueCount(code));
    item(4 + 104 * p.WBSCodeValueCount()), item(4 + 200 * p.ResourceCount()), item(4 + 56 * p.RAllocationCount());
    starts.push_back(at);   // the end
    return starts;
}

TEST(ProjectFile, FullProjectRoundTripsRecordByRecordAndByteByByte)
{
    const auto original = fixtures::patternProject();
    const QByteArray bytes = imageOf(*original);
    const std::vector<qsizetype> starts = itemStarts(*original);
    // The written size must equal the sum of the item sizes, so every record size in itemStarts is
    // checked against the writer.
    ASSERT_EQ(bytes.size(), starts.back());

    auto back = emptiedStore();
    ASSERT_FALSE(readV8(bytes, *back));
    expectSameProject(*original, *back);
    // Writing the read store again gives the same bytes, so nothing is lost or defaulted on the
    // way back.
    EXPECT_EQ(imageOf(*back), bytes);
}

TEST(ProjectFile, CalendarOneIsBuiltInAndNeverWritten)
{
    ProjectStore project;
    model::Calendar second;
    model::writeField(second.Name, QStringLiteral("Six days"));
    (void)project.Calendars.add(second);
    (void)project.Calendars.add(model::Calendar{});
    const QByteArray bytes = imageOf(project);
    const std::vector<qsizetype> starts = itemStarts(project);
    const qsizetype calendars = starts[19];
    // Three calendars are counted, but only two 2520-byte records follow.
    EXPECT_EQ(int32At(bytes, calendars), 3);
    EXPECT_EQ(starts[20] - calendars, 4 + 2 * 2520);
    EXPECT_EQ(QByteArray(bytes.constData() + calendars + 4), QByteArray("Six days"));

    auto back = emptiedStore();
    // Calendar 1 in the receiving store is marked so that the test can show the read keeps it
    // rather than overwriting it.
    model::writeField(back->Calendars[1].Name, QStringLiteral("built in"));
    ASSERT_FALSE(readV8(bytes, *back));
    ASSERT_EQ(back->CalendarCount(), 3);
    EXPECT_EQ(model::readField(back->Calendars[1].Name), QStringLiteral("built in"));
    EXPECT_EQ(model::readField(back->Calendars[2].Name), QStringLiteral("Six days"));
}

TEST(ProjectFile, FilterEntriesFollowTheImageAsPairs)
{
    ProjectStore project;
    fixtures::addFilter(project.AC3Filters, 4, 0);
    const std::vector<qsizetype> starts = itemStarts(project);
    QByteArray bytes = imageOf(project);
    // AC3 filters are item 28, and their first filter's image starts after the 4-byte filter
    // count.
    const qsizetype block = starts[28] + 4;
    EXPECT_EQ(int32At(bytes, starts[28]), 1);
    // The image holds its own entry count at offset 104, which agrees with the count written after
    // the image.
    EXPECT_EQ(int32At(bytes, block + 104), 4) << "count inside the image";
    EXPECT_EQ(int32At(bytes, block + 4108), 4);
    EXPECT_EQ(bytes.mid(block + 4112, 8), QByteArray("\1\0\0\0\1\1\0\0", 8));
    // One filter with four entries takes 4 for the filter count, 4108 for the image, 4 for the
    // entry count and 8 for the four pairs.
    EXPECT_EQ(starts[29] - starts[28], 4 + 4108 + 4 + 8);

    // The slots of the image's entry table carry nothing: junk there changes nothing.
    bytes.replace(block + 108, 16, QByteArray(16, '\x7f'));
    auto back = emptiedStore();
    ASSERT_FALSE(readV8(bytes, *back));
    expectSameFilters(project.AC3Filters, back->AC3Filters);
}

struct DamageCase {
    const char* name;
    // damage changes the bytes of the pattern project's file in place, using the item offsets that
    // itemStarts computes.
    std::function<void(QByteArray&, const std::vector<qsizetype>&)> damage;
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsRefusedWithTheReadMessage)
{
    const auto project = fixtures::patternProject();
    QByteArray bytes = imageOf(*project);
    GetParam().damage(bytes, itemStarts(*project));
    auto back = emptiedStore();
    const files::FileStatus status = readV8(bytes, *back);
    ASSERT_TRUE(status);
    // Damage is reported with code Damaged and the read message, and the caption is left empty. A
    // version word the program does not support gets the caption Warning instead.
    EXPECT_EQ(status->code, files::FileErrorCode::Damaged);
    EXPECT_EQ(status->message, QStringLiteral("Could not open project file."));
    EXPECT_TRUE(status->caption.isEmpty());
}

// Offsets follow itemStarts: 7 is the planned count, 15 actuals, 6 elements, 19 calendars, 16
// shapes, 25 group filters and 22 layouts.
INSTANTIATE_TEST_SUITE_P(
    ProjectFile, DamagedFile,
    ::testing::Values(
        DamageCase{"PlannedCount50001",
                   [](QByteArray& b, const auto& s) { putInt32(b, s[7], 50001); }},
        DamageCase{"NegativeActualCount", [](QByteArray& b, const auto& s) { putInt32(b, s[15], -1); }},
        DamageCase{"NoElement", [](QByteArray& b, const auto& s) { putInt32(b, s[6], 0); }},
        DamageCase{"HugeCalendarCount", [](QByteArray& b, const auto& s) { putInt32(b, s[19], 0x7fffffff); }},
        DamageCase{"NoCalendar", [](QByteArray& b, const auto& s) { putInt32(b, s[19], 0); }},
        DamageCase{"CountBeyondTheFile", [](QByteArray& b, const auto& s) { putInt32(b, s[16], 900); }},
        DamageCase{"FilterEntriesDisagreeWithImage",
                   [](QByteArray& b, const auto& s) { putInt32(b, s[25] + 4 + 4108, 3); }},
        DamageCase{"FilterWith1000Entries",
                   [](QByteArray& b, const auto& s) {
                       // Both the image's entry count and the trailing entry count at the first
                       // group filter are set to 1000. They agree, so the refusal rests on the
                       // count alone.
                       putInt32(b, s[25] + 4 + 104, 1000);
                       putInt32(b, s[25] + 4 + 4108, 1000);
                   }},
        DamageCase{"LayoutCount101", [](QByteArray& b, const auto& s) { putInt32(b, s[22], 101); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFile, TruncationAnywhereIsRefused)
{
    const auto project = fixtures::patternProject();
    const QByteArray bytes = imageOf(*project);
    std::vector<qsizetype> cuts;
    // Cuts fall one byte before each item start, at it, and one and five bytes after it, plus
    // every 997 bytes; only cuts inside the file are kept.
    for (qsizetype start : itemStarts(*project))
        for (qsizetype delta : {-1, 0, 1, 5})
            if (start + delta >= 0 && start + delta < bytes.size())
                cuts.push_back(start + delta);
    for (qsizetype at = 0; at < bytes.size(); at += 997)
        cuts.push_back(at);
    for (qsizetype cut : cuts) {
        auto back = emptiedStore();
        const files::FileStatus status = readV8(bytes.left(cut), *back);
        ASSERT_TRUE(status) << "cut at " << cut;
        EXPECT_TRUE(status->message == QStringLiteral("Could not open project file.")) << cut;
    }
    // Bytes after the last item are ignored.
    auto back = emptiedStore();
    EXPECT_FALSE(readV8(bytes + QByteArray("trailing"), *back));
}

TEST(ProjectFile, VersionWord70IsUnsupported)
{
    QTemporaryDir dir;
    QByteArray bytes = imageOf(ProjectStore());
    // Only the version word at offset 0 changes, from 80 to 70.
    putInt32(bytes, 0, 70);
    const QString path = dir.filePath(QStringLiteral("plan.LV8"));
    writeFile(path, bytes);
    auto back = emptiedStore();
    const files::FileStatus status = files::readProjectFile(path, *back, {});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, files::FileErrorCode::UnsupportedVersion);
    EXPECT_EQ(status->message, QStringLiteral("Did not recognize the file format - Unsupported"));
    EXPECT_EQ(status->caption, QStringLiteral("Warning"));
}

TEST(ProjectFile, OpenChoosesTheReaderAndReportsMissingFiles)
{
    QTemporaryDir dir;
    const auto project = fixtures::soundProject();
    const QByteArray bytes = imageOf(*project);
    // The program writes current files under names such as plan.Lv7.
    for (const char* name : {"plan.LV8", "plan.lv8", "plan.Lv7", "plan.LV5"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path, bytes);
        auto back = emptiedStore();
        ASSERT_FALSE(files::readProjectFile(path, *back, {})) << name;
        expectSameProject(*project, *back);
    }
    auto back = emptiedStore();
    const QString text = dir.filePath(QStringLiteral("plan.txt"));
    writeFile(text, bytes);
    // The .txt name is refused as InvalidFileType even though its bytes are a sound current file.
    const files::FileStatus wrongType = files::readProjectFile(text, *back, {});
    ASSERT_TRUE(wrongType);
    EXPECT_EQ(wrongType->code, files::FileErrorCode::InvalidFileType);
    EXPECT_EQ(wrongType->message, QStringLiteral("Invalid file type"));
    // A name with a project extension but no file there gives CouldNotOpen.
    const files::FileStatus missing = files::readProjectFile(dir.filePath(QStringLiteral("gone.LV8")), *back, {});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code, files::FileErrorCode::CouldNotOpen);
    EXPECT_EQ(missing->message, QStringLiteral("The file could not be opened"));
}

// ---- Saving -------------------------------------------------------------------

TEST(ProjectFile, SaveClearsModifiedOnlyAfterSuccess)
{
    QTemporaryDir dir;
    auto project = fixtures::soundProject();
    project->Modified = 1;
    project->FileName = dir.filePath(QStringLiteral("plan"));
    // Any call to the question fails the test, because a save under a name with no file already
    // there must not ask.
    const auto noQuestion = [](const QString&) -> bool {
        ADD_FAILURE() << "asked";
        return false;
    };
    // A FileName without an extension is saved with .LV8 added, and the store takes that name.
    const files::SaveOutcome saved = files::SaveProjectFile(*project, noQuestion);
    ASSERT_EQ(saved.result, files::SaveResult::Saved) << saved.error.detail.toStdString();
    EXPECT_EQ(project->FileName, dir.filePath(QStringLiteral("plan.LV8")));
    EXPECT_EQ(project->Modified, 0);
    // The store's SaveStamp becomes -1 only after a successful save; the full-disk test shows it
    // stays 0 after a failure.
    EXPECT_EQ(project->Project.SaveStamp, -1);
    // The layout keeps the name as its 8-bit field can (a temporary folder
    // may be named outside Windows-1252).
    const auto asKept = [](const QString& name) {
        model::ChartParams layout{};
        model::writeField(layout.FileName, name);
        return model::readField(layout.FileName);
    };
    EXPECT_EQ(model::readField(project->WorkingLayout.FileName), asKept(project->FileName));
    const QByteArray first = readFile(project->FileName);
    EXPECT_EQ(int32At(first, 12 + 1000), -1);

    // The file keeps the layout's name from before this save; the next save stores it.
    ASSERT_EQ(files::SaveProjectFile(*project, noQuestion).result, files::SaveResult::Saved);
    EXPECT_NE(readFile(project->FileName), first);

    project->Modified = 1;
    const QString before = project->FileName;
    // A path in a missing folder cannot be created. The store keeps the new path and stays
    // modified, and the layout keeps the name from the last successful save.
    project->FileName = dir.filePath(QStringLiteral("no/such/folder/plan.LV8"));
    const files::SaveOutcome failed = files::SaveProjectFile(*project, noQuestion);
    EXPECT_EQ(failed.result, files::SaveResult::Failed);
    EXPECT_EQ(failed.error.code, files::FileErrorCode::CouldNotCreate);
    EXPECT_EQ(failed.error.message, QStringLiteral("The file could not be saved."));
    EXPECT_EQ(project->Modified, 1);
    EXPECT_EQ(project->FileName, dir.filePath(QStringLiteral("no/such/folder/plan.LV8")));
    EXPECT_EQ(model::readField(project->WorkingLayout.FileName), asKept(before));
}

TEST(ProjectFile, RenamedSaveAsksBeforeReplacingAnotherFile)
{
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("plan.lv6"));
    const QString current = dir.filePath(QStringLiteral("plan.LV8"));
    writeFile(older, "older project");
    writeFile(current, "another project");
    auto project = fixtures::soundProject();
    // The project was opened from an older .lv6, so a save goes under plan.LV8, where another file
    // already lies.
    project->FileName = older;
    project->Modified = 1;

    QStringList asked;
    const files::SaveOutcome declined = files::SaveProjectFile(*project, [&](const QString& name) {
        asked << name;
        return false;
    });
    EXPECT_EQ(declined.result, files::SaveResult::Declined);
    // The question is asked once, with the path about to be replaced. Declining leaves that file,
    // the name and the modified flag unchanged.
    EXPECT_EQ(asked, QStringList{current});
    EXPECT_EQ(readFile(current), QByteArray("another project"));
    EXPECT_EQ(project->FileName, older);
    EXPECT_EQ(project->Modified, 1);

    ASSERT_EQ(files::SaveProjectFile(*project, [](const QString&) { return true; }).result,
              files::SaveResult::Saved);
    EXPECT_EQ(project->FileName, current);
    EXPECT_EQ(readFile(older), QByteArray("older project"));
    // Accepting writes a current file, version word 80, and leaves the older .lv6 untouched.
    EXPECT_EQ(int32At(readFile(current), 0), 80);
}

TEST(ProjectFile, SaveOnAFullDiskKeepsTheOldFileAndTheProjectModified)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.LV8"));
    writeFile(path, "the previous save");
    auto project = fixtures::soundProject();
    project->FileName = path;
    project->Modified = 1;
    files::SaveOutcome outcome;
    {
        // For its scope, FileSizeLimit caps files at 20000 bytes, so writing the sound project
        // fails part way.
        const FileSizeLimit full(20000);
        outcome = files::SaveProjectFile(*project, {});
    }
    EXPECT_EQ(outcome.result, files::SaveResult::Failed);
    EXPECT_EQ(outcome.error.code, files::FileErrorCode::WriteFailed);
    EXPECT_EQ(outcome.error.message, QStringLiteral("The file could not be saved."));
    EXPECT_TRUE(outcome.error.caption.isEmpty());
    // The writer stops at the short write; the reason is still the system's.
    EXPECT_EQ(outcome.error.detail, QStringLiteral("File too large"));
    EXPECT_EQ(outcome.error.path, path);
    EXPECT_EQ(readFile(path), QByteArray("the previous save"));
    EXPECT_EQ(project->Modified, 1);
    EXPECT_EQ(project->Project.SaveStamp, 0);
    // Only plan.LV8 remains in the folder, with its previous content, so a failed write leaves no
    // partial file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.LV8")});

    // Once the limit's scope has ended, the same save succeeds and clears Modified.
    ASSERT_EQ(files::SaveProjectFile(*project, {}).result, files::SaveResult::Saved);
    EXPECT_EQ(project->Modified, 0);
}

TEST(ProjectFile, FullDiskIsReportedAsAFailedWrite)
{
    const auto project = fixtures::soundProject();
    // The failing device stops taking bytes at 20000, and writeProject reports that short write as
    // WriteFailed.
    FailingDevice full(20000);
    const files::FileStatus status = files::writeProject(*project, full);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, files::FileErrorCode::WriteFailed);
    EXPECT_EQ(status->message, QStringLiteral("The file could not be saved."));
}

} // namespace
