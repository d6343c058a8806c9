/*
 * Reads and writes the project store as one binary stream: a version word, then each list as a
 * count and the fixed-size images of its records, in one fixed order. writeProject and
 * ReadProjectV8 walk that order step for step, sharing small helpers for baselines, the schematic
 * and calendars, milestones and filters with the readers of older files. Versions 5 and 7 go
 * through readOlderProject, whose Format parameter names the older record images and their
 * converters, so each older image becomes a current record. readProject picks a reader by the
 * version word or the extension and then passes the store to makeProjectSafe. SaveProjectFile
 * writes through saveReplacing and changes the store only after a complete write.
 */
#include "files/ProjectFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "files/ByteStream.h"
#include "files/ProjectFileNames.h"
#include "files/ProjectValidation.h"
#include "files/SafeSave.h"
#include "model/OldLayouts.h"
#include "model/OldRecords.h"
#include "model/ProjectStore.h"
#include "model/StoredTextWidths.h"
#include "model/Text.h"

namespace files {
namespace {

using model::ProjectStore;

constexpr std::int32_t kCurrentVersion = model::CurrentFileVersion;
constexpr std::size_t kBaselineNameBytes = model::BaselineNameWidth;
constexpr std::size_t kBaselineDescriptionBytes = model::BaselineDescriptionWidth;
constexpr std::size_t kCodeTitleBytes = model::ActivityCodeTitleWidth;

// ---- Reading --------------------------------------------------------------

// Reads a count and that many images into a list. The images pass through a
// small buffer that stays in the cache, so each record's memory is written
// once, straight from its image.
template <class T, int Capacity>
bool readRecords(ByteReader& in, model::RecordList<T, Capacity>& list, const char* what, std::int32_t lowest = 0)
{
    // readCount runs before clear, so a rejected count leaves the list as it was; lowest and
    // Capacity bound the count it accepts.
    std::int32_t count = 0;
    if (!in.readCount(count, lowest, Capacity, sizeof(T), what))
        return false;
    list.clear();
    list.reserve(count);
    // Records per 64 KiB chunk: a 200-byte record gives 65536 / 200 = 327, and a record over 64
    // KiB still gives 1, so the loop always advances.
    constexpr std::int32_t kChunk = std::max<std::int32_t>(1, (64 << 10) / sizeof(T));
    // Sized to the smaller of count and kChunk; with a count of 0 it is empty and the loop below
    // never runs, leaving the list cleared.
    std::vector<T> chunk(static_cast<std::size_t>(std::min(count, kChunk)));
    for (std::int32_t done = 0; done < count;) {
        // The last chunk takes what is left: a count of 700 with kChunk 327 reads 327, 327, then
        // 46.
        const std::int32_t n = std::min(count - done, kChunk);
        // A short read stops here, with the list holding the records added from earlier chunks.
        if (!in.readBytes(chunk.data(), static_cast<std::size_t>(n) * sizeof(T)))
            return false;
        for (std::int32_t i = 0; i < n; ++i)
            (void)list.add(chunk[static_cast<std::size_t>(i)]);
        done += n;
    }
    return true;
}

bool readText(ByteReader& in, QString& text, std::size_t width)
{
    // The buffer is as wide as the widest field, so every width passed in must be no larger than
    // kBaselineDescriptionBytes.
    std::array<char, kBaselineDescriptionBytes> field{};
    if (!in.readBytes(field.data(), width))
        return false;
    text = model::readField(field.data(), width);
    return true;
}

// The two reserved ints and the current layout number, after the header.
bool readReservedAndCurrentLayout(ByteReader& in, ProjectStore& project)
{
    // The && stops at the first failed read, leaving the later fields untouched.
    return in.readInt32(project.ReservedInts[0]) && in.readInt32(project.ReservedInts[1])
           && in.readInt32(project.CurrentLayout);
}

// Baselines in use, then the names, descriptions, colours and widths of the three.
bool readBaselineSettings(ByteReader& in, ProjectStore& project)
{
    // Each field is read for all baselines before the next field starts, in slots 1 to
    // BaselineCount; slot 0 is never read.
    if (!in.readInt32(project.BaselinesInUse))
        return false;
    for (int b = 1; b <= model::BaselineCount; ++b)
        if (!readText(in, project.BaselineNames[b], kBaselineNameBytes))
            return false;
    for (int b = 1; b <= model::BaselineCount; ++b)
        if (!readText(in, project.BaselineDescriptions[b], kBaselineDescriptionBytes))
            return false;
    for (int b = 1; b <= model::BaselineCount; ++b)
        if (!in.readInt32(project.BaselineColours[b]))
            return false;
    for (int b = 1; b <= model::BaselineCount; ++b)
        if (!in.readInt32(project.BaselineWidths[b]))
            return false;
    return true;
}

// The schematic, then the calendar count and calendars 2 on (calendar 1 is built in).
bool readSchematicAndCalendars(ByteReader& in, ProjectStore& project)
{
    if (!readRecords(in, project.SchemShapes, "schematic shape") || !readRecords(in, project.SchemLines, "schematic line")
        || !readRecords(in, project.SchemTexts, "schematic text"))
        return false;
    std::int32_t count = 0;
    // The lowest count is 1 because the stored count includes built-in calendar 1.
    if (!in.readCount(count, 1, model::CalendarCapacity, sizeof(model::Calendar), "calendar"))
        return false;
    // Keeps calendar 1 and drops any others; the adds then grow the list to count, so a count of 4
    // adds 3 calendars.
    project.Calendars.truncate(1);
    for (std::int32_t i = 1; i < count; ++i)
        (void)project.Calendars.add();
    // Skips calendar 1 and reads the stored images straight into the records; a count of 1 gives
    // an empty span and a read of 0 bytes.
    const std::span<model::Calendar> stored = project.Calendars.records().subspan(1);
    return in.readBytes(stored.data(), stored.size_bytes());
}

// One filter block: the image, the entry count again, the entry pairs.
template <class F>
bool readFilters(ByteReader& in, model::RecordList<F, model::FilterCapacity>& filters, const char* what)
{
    std::int32_t count = 0;
    // Each filter takes at least its image plus the 4-byte entry count.
    if (!in.readCount(count, 0, model::FilterCapacity, sizeof(model::FilterImage) + 4, what))
        return false;
    filters.clear();
    for (std::int32_t i = 1; i <= count; ++i) {
        model::FilterImage image;
        std::int32_t entries = 0;
        // Taken before the reads so the message can point to where this filter starts.
        const std::int64_t at = in.position();
        if (!in.readImage(image) || !in.readInt32(entries))
            return false;
        // The stored entry count must lie in 0 to MaxEntries and match the image's own Count; an
        // image saying 3 followed by a count of 4 stops the read.
        if (entries < 0 || entries > model::Filter::MaxEntries || entries != image.Count) {
            in.fail(QStringLiteral("%1 %2 at byte %3 has %4 entries, its image says %5")
                        .arg(QLatin1String(what)).arg(i).arg(at).arg(entries).arg(image.Count));
            return false;
        }
        // Only the first `entries` pairs are filled; the rest stay zeroed and are never copied.
        std::array<model::FilterEntry, model::Filter::MaxEntries> pairs{};
        if (!in.readBytes(pairs.data(), sizeof(model::FilterEntry) * static_cast<std::size_t>(entries)))
            return false;
        F filter;
        filter.setImage(image);
        // Entries are 1-based: AddEntry makes slot j, which then takes pair j - 1 from the buffer.
        for (std::int32_t j = 1; j <= entries; ++j) {
            filter.AddEntry();
            *filter.entry(j) = pairs[static_cast<std::size_t>(j - 1)];
        }
        (void)filters.add(filter);
    }
    return true;
}

// The milestones, then the five kinds of filters.
bool readMilestonesAndFilters(ByteReader& in, ProjectStore& project)
{
    // The order matches the writer's: both milestone lists, then the five filter blocks.
    return readRecords(in, project.ChgMilestones, "chainage milestone")
           && readRecords(in, project.DateMilestones, "date milestone")
           && readFilters(in, project.GroupFilters, "WBS filter") && readFilters(in, project.AC1Filters, "code 1 filter")
           && readFilters(in, project.AC2Filters, "code 2 filter") && readFilters(in, project.AC3Filters, "code 3 filter")
           && readFilters(in, project.WBSCFilters, "WBS code filter");
}

// ---- Older files ------------------------------------------------------------

// The value of an activity code as both older formats store it.
struct ActivityCodeValueV5 {
    std::int32_t Ref;   // not used: the position becomes the Ref
    char Description[100];
    model::Colour PlannedColour;
    model::Colour ActualColour;
    std::int32_t PlannedWidth;
    std::int32_t ActualWidth;
};
// The asserts pin the 120-byte image on disk: the 4-byte Ref and 100-byte Description put
// PlannedColour at 104, and ActualWidth fills the last 4 bytes at 116.
static_assert(model::ImageRecord<ActivityCodeValueV5>);
static_assert(sizeof(ActivityCodeValueV5) == 120);
static_assert(offsetof(ActivityCodeValueV5, PlannedColour) == 104);
static_assert(offsetof(ActivityCodeValueV5, ActualWidth) == 116);

// A count and that many older images, each converted into a record made with
// its constructor.
template <class Older, class T, int Capacity, class Convert>
bool readConverted(ByteReader& in, model::RecordList<T, Capacity>& list, const char* what, Convert convert,
                   std::int32_t lowest = 0)
{
    // Older images are read one at a time into a single buffer, with no chunking.
    std::int32_t count = 0;
    if (!in.readCount(count, lowest, Capacity, sizeof(Older), what))
        return false;
    list.clear();
    list.reserve(count);
    Older older;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!in.readImage(older))
            return false;
        // A fresh record for each image, so any field the converter does not set keeps its
        // constructor value.
        T record;
        convert(record, older);
        (void)list.add(record);
    }
    return true;
}

// The two older formats differ only in their record images and in whether
// they hold resources; Format names the images of one of them.
struct Version5 {
    using Header = model::ProjectRecordV5;
    using Element = model::ElementRecordV5;
    using Planned = model::PlannedRecordV5;
    using Actual = model::ActualRecordV5;
    using Annotation = model::TextRecordV5;
    using Layout = model::ChartParamsV5;
    // Chooses at compile time, in readOlderProject, between reading the resource lists and
    // clearing them.
    static constexpr bool hasResources = false;
    template <class T, class O>
    static void convert(T& to, const O& from) { model::ConvertOldRecord(to, from); }
    static void convertLayout(model::ChartParams& to, const Layout& from, const QString& fileName)
    {
        model::ConvertLayoutV5(to, from, fileName);
    }
};

struct Version7 {
    using Header = model::ProjectHeaderV7;
    using Element = model::elementV7;
    using Planned = model::plannedV7;
    using Actual = model::actualV7;
    using Annotation = model::AnnotateV7;
    using Layout = model::ChartParamsV7;
    static constexpr bool hasResources = true;
    template <class T, class O>
    static void convert(T& to, const O& from) { model::ConvertV7Record(to, from); }
    static void convertLayout(model::ChartParams& to, const Layout& from, const QString& fileName)
    {
        model::ConvertLayoutV7(to, from, fileName);
    }
};

template <class Format>
bool readLayout(ByteReader& in, model::ChartParams& layout, const model::LayoutEnvironment& environment,
                const QString& fileName)
{
    // The defaults go in first, so any layout field the older image lacks keeps the environment's
    // value after convertLayout copies in the stored fields.
    model::SetLayoutDefaults(layout, environment);
    // Large: kept off the stack.
    auto older = std::make_unique<typename Format::Layout>();
    if (!in.readImage(*older))
        return false;
    Format::convertLayout(layout, *older, fileName);
    return true;
}

template <class Format>
bool readOlderProject(ByteReader& in, ProjectStore& project, const model::LayoutEnvironment& environment,
                      const QString& fileName)
{
    // Wraps the static template so it can be passed as the Convert callable of readConverted.
    const auto convert = [](auto& to, const auto& from) { Format::convert(to, from); };
    // The version word is read and dropped; readProject has already chosen this reader.
    std::int32_t version = 0;
    typename Format::Header header;
    // Older files hold no actual counter, so the header image comes straight after NextTaskId.
    if (!in.readInt32(version) || !in.readInt32(project.NextTaskId) || !in.readImage(header))
        return false;
    // Reset first, so header fields the older image does not hold take their reset values.
    project.Project.Reset();
    Format::convert(project.Project, header);
    if (!readReservedAndCurrentLayout(in, project)
        || !readConverted<typename Format::Element>(in, project.Elements, "WBS element", convert, 1)
        || !readConverted<typename Format::Planned>(in, project.Planned, "planned activity", convert)
        || !readBaselineSettings(in, project))
        return false;
    for (int b = 1; b <= model::BaselineCount; ++b)
        if (!readConverted<typename Format::Planned>(in, project.BaselineTasks[b], "baseline task", convert))
            return false;
    if (!readConverted<typename Format::Actual>(in, project.Actuals, "actual", convert)
        || !readSchematicAndCalendars(in, project)
        || !readConverted<typename Format::Annotation>(in, project.Annotations, "annotation", convert)
        || !readLayout<Format>(in, project.WorkingLayout, environment, fileName))
        return false;

    std::int32_t layouts = 0;
    // Each stored layout is an older image of sizeof(Format::Layout) bytes, converted on its own
    // below.
    if (!in.readCount(layouts, 0, model::LayoutCapacity, sizeof(typename Format::Layout), "layout"))
        return false;
    project.Layouts.clear();
    for (std::int32_t i = 1; i <= layouts; ++i) {
        model::ChartParams layout;
        if (!readLayout<Format>(in, layout, environment, fileName))
            return false;
        (void)project.Layouts.add(layout);
    }
    if (!readMilestonesAndFilters(in, project))
        return false;

    for (int code = 1; code <= model::ActivityCodeCount; ++code) {
        if (!readText(in, project.ActivityCodeTitles[code], kCodeTitleBytes))
            return false;
        // Restarts for each code, so Refs run 1, 2, 3 within every code and the stored Ref is
        // ignored: the third value of code 2 gets Ref 3.
        std::int32_t position = 0;
        const auto convertValue = [&position](model::ActivityCodeValue& to, const ActivityCodeValueV5& from) {
            to.Ref = ++position;
            std::memcpy(to.Description, from.Description, sizeof to.Description);
            to.PlannedColour = from.PlannedColour;
            to.ActualColour = from.ActualColour;
            to.PlannedWidth = from.PlannedWidth;
            to.ActualWidth = from.ActualWidth;
            // Older images hold no hatch or line styles or visibility, so each value gets 1 in
            // these fields.
            to.PlannedHatchStyle = 1;
            to.ActualHatchStyle = 1;
            to.PlannedLineStyle = 1;
            to.ActualLineStyle = 1;
            to.Visible = 1;
        };
        if (!readConverted<ActivityCodeValueV5>(in, project.ActivityCodeValues[code], "activity code value",
                                                convertValue))
            return false;
    }
    if (!readRecords(in, project.WBSCodeValues, "WBS code value"))
        return false;
    // Version 7 ends with the two resource lists; version 5 holds none, so both lists are emptied
    // below.
    if constexpr (Format::hasResources)
        return readRecords(in, project.Resources, "resource")
               && readRecords(in, project.RAllocations, "resource allocation");
    project.Resources.clear();
    project.RAllocations.clear();
    return true;
}

FileError readFailure(const ByteReader& in)
{
    // A read failure is reported as a damaged file, with the reader's recorded failure as its
    // detail.
    return {FileErrorCode::Damaged, messages::couldNotReadProject(), QString(), in.failure()};
}

// ---- Writing --------------------------------------------------------------

template <class T, int Capacity>
void writeRecords(ByteWriter& out, const model::RecordList<T, Capacity>& list)
{
    out.writeList(list.records());
}

void writeText(ByteWriter& out, const QString& text, std::size_t width)
{
    // Same width bound as readText: the text is written into a zeroed field of exactly `width`
    // bytes.
    std::array<char, kBaselineDescriptionBytes> field{};
    model::writeField(field.data(), width, text);
    out.writeBytes(field.data(), width);
}

template <class F>
void writeFilters(ByteWriter& out, const model::RecordList<F, model::FilterCapacity>& filters)
{
    // Mirrors readFilters: the filter count, then per filter its image, its entry count and its
    // entries.
    out.writeInt32(filters.count());
    for (const F& filter : filters) {
        out.writeImage(filter.image());
        out.writeInt32(filter.Count());
        for (std::int32_t j = 1; j <= filter.Count(); ++j)
            out.writeImage(*filter.entry(j));
    }
}

} // namespace

FileStatus writeProject(const ProjectStore& project, QIODevice& device)
{
    // The order below must match ReadProjectV8 step for step; a change on one side only makes
    // files the other cannot read.
    ByteWriter out(device);
    out.writeInt32(kCurrentVersion);
    out.writeInt32(project.NextTaskId);
    out.writeInt32(project.NextActualSeq);
    // A copy, so the stamp goes out as -1 while the store keeps its own value.
    model::ProjectHeader header = project.Project;
    header.SaveStamp = -1;
    out.writeImage(header);
    out.writeInt32(project.ReservedInts[0]);
    out.writeInt32(project.ReservedInts[1]);
    out.writeInt32(project.CurrentLayout);
    writeRecords(out, project.Elements);
    writeRecords(out, project.Planned);

    out.writeInt32(project.BaselinesInUse);
    for (int b = 1; b <= model::BaselineCount; ++b)
        writeText(out, project.BaselineNames[b], kBaselineNameBytes);
    for (int b = 1; b <= model::BaselineCount; ++b)
        writeText(out, project.BaselineDescriptions[b], kBaselineDescriptionBytes);
    for (int b = 1; b <= model::BaselineCount; ++b)
        out.writeInt32(project.BaselineColours[b]);
    for (int b = 1; b <= model::BaselineCount; ++b)
        out.writeInt32(project.BaselineWidths[b]);
    for (int b = 1; b <= model::BaselineCount; ++b)
        writeRecords(out, project.BaselineTasks[b]);

    writeRecords(out, project.Actuals);
    writeRecords(out, project.SchemShapes);
    writeRecords(out, project.SchemLines);
    writeRecords(out, project.SchemTexts);
    // The count includes calendar 1, but only calendars from index 1 on are written, which is what
    // readSchematicAndCalendars expects.
    out.writeInt32(project.CalendarCount());
    const auto calendars = project.Calendars.records();
    out.writeBytes(calendars.data() + 1, (calendars.size() - 1) * sizeof(model::Calendar));
    writeRecords(out, project.Annotations);
    // The working layout is written as the current image, with no count in front.
    out.writeImage(project.WorkingLayout);
    writeRecords(out, project.Layouts);
    writeRecords(out, project.ChgMilestones);
    writeRecords(out, project.DateMilestones);
    writeFilters(out, project.GroupFilters);
    writeFilters(out, project.AC1Filters);
    writeFilters(out, project.AC2Filters);
    writeFilters(out, project.AC3Filters);
    writeFilters(out, project.WBSCFilters);
    for (int code = 1; code <= model::ActivityCodeCount; ++code) {
        writeText(out, project.ActivityCodeTitles[code], kCodeTitleBytes);
        writeRecords(out, project.ActivityCodeValues[code]);
    }
    writeRecords(out, project.WBSCodeValues);
    writeRecords(out, project.Resources);
    writeRecords(out, project.RAllocations);

    // Individual writes are not checked; finish reports whether any of them failed, and the
    // message falls back to a fixed text when the device has none.
    if (!out.finish())
        return FileError{FileErrorCode::WriteFailed, messages::couldNotWriteProject(), QString(),
                         device.errorString().isEmpty() ? QStringLiteral("a write failed") : device.errorString()};
    return std::nullopt;
}

FileStatus ReadProjectV8(QIODevice& device, ProjectStore& project)
{
    ByteReader in(device);
    std::int32_t version = 0;
    if (!in.readInt32(version))
        return readFailure(in);
    // Only the exact current version word is accepted here.
    if (version != kCurrentVersion)
        return FileError{FileErrorCode::UnsupportedVersion, messages::unsupportedFormat(), messages::warningCaption(),
                         QStringLiteral("version word %1, not %2").arg(version).arg(kCurrentVersion)};

    // The first failed step ends the chain, leaving the store partly filled.
    const bool ok =
        in.readInt32(project.NextTaskId) && in.readInt32(project.NextActualSeq) && in.readImage(project.Project)
        && readReservedAndCurrentLayout(in, project) && readRecords(in, project.Elements, "WBS element", 1)
        && readRecords(in, project.Planned, "planned activity") && readBaselineSettings(in, project)
        && readRecords(in, project.BaselineTasks[1], "baseline 1 task")
        && readRecords(in, project.BaselineTasks[2], "baseline 2 task")
        && readRecords(in, project.BaselineTasks[3], "baseline 3 task") && readRecords(in, project.Actuals, "actual")
        && readSchematicAndCalendars(in, project) && readRecords(in, project.Annotations, "annotation")
        && in.readImage(project.WorkingLayout) && readRecords(in, project.Layouts, "layout")
        && readMilestonesAndFilters(in, project);
    if (!ok)
        return readFailure(in);
    // Each code's title comes right before its values, code by code.
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        if (!readText(in, project.ActivityCodeTitles[code], kCodeTitleBytes)
            || !readRecords(in, project.ActivityCodeValues[code], "activity code value"))
            return readFailure(in);
    if (!readRecords(in, project.WBSCodeValues, "WBS code value") || !readRecords(in, project.Resources, "resource")
        || !readRecords(in, project.RAllocations, "resource allocation"))
        return readFailure(in);
    return std::nullopt;
}

FileStatus ReadProjectV5(QIODevice& device, ProjectStore& project, const model::LayoutEnvironment& environment,
                         const QString& fileName)
{
    ByteReader in(device);
    if (!readOlderProject<Version5>(in, project, environment, fileName))
        return readFailure(in);
    return std::nullopt;
}

FileStatus ReadProjectV7(QIODevice& device, ProjectStore& project, const model::LayoutEnvironment& environment,
                         const QString& fileName)
{
    ByteReader in(device);
    if (!readOlderProject<Version7>(in, project, environment, fileName))
        return readFailure(in);
    return std::nullopt;
}

FileStatus checkProjectFileName(const QString& path)
{
    // No recognised extension means no reader takes the file.
    if (!formatOfExtension(path))
        return wrongFileType(path, QStringLiteral("project file (.LV8, .LV7, .LV6 or .LV5)"));
    return std::nullopt;
}

FileStatus readProjectFile(const QString& path, ProjectStore& project, const model::LayoutEnvironment& environment,
                           RepairReport* repairs)
{
    // The name is checked before the file is opened, so a wrong extension never touches the disk.
    if (FileStatus wrongName = checkProjectFileName(path))
        return wrongName;
    QFile file(path);
    QString reason;
    if (!openRegularFile(file, &reason))
        return FileError{FileErrorCode::CouldNotOpen, messages::couldNotOpenFile(), QString(), reason, path};
    // The error from readProject gets the path attached before it is returned.
    if (FileStatus failed = readProject(file, path, project, environment, repairs))
        return naming(*failed, path);
    return std::nullopt;
}

FileStatus readProject(QIODevice& in, const QString& fileName, ProjectStore& project,
                       const model::LayoutEnvironment& environment, RepairReport* repairs)
{
    const std::optional<ProjectFormat> named = formatOfExtension(fileName);
    if (!named)
        return checkProjectFileName(fileName);

    // The version word decides when it is the current one: the program writes
    // current files under names such as plan.Lv7.
    std::int32_t version = 0;
    // peek does not consume, so the chosen reader still reads the version word itself: plan.Lv7
    // starting with the current word goes to ReadProjectV8.
    const bool hasWord = in.peek(reinterpret_cast<char*>(&version), sizeof version) == sizeof version;
    // A stream shorter than 4 bytes falls to the extension's reader, whose first read then fails.
    const ProjectFormat format = hasWord && version == kCurrentVersion ? ProjectFormat::Current : *named;

    FileStatus status;
    switch (format) {
    case ProjectFormat::Current:
        status = ReadProjectV8(in, project);
        break;
    case ProjectFormat::Version5:
    case ProjectFormat::Version7:
        // Older files hold no actual counter: 0 says no saved sequences were stored.
        project.NextActualSeq = 0;
        status = format == ProjectFormat::Version5 ? ReadProjectV5(in, project, environment, fileName)
                                                   : ReadProjectV7(in, project, environment, fileName);
        if (!status)
            numberOlderProject(project);
        break;
    }
    if (status)
        return status;
    // Cleared before makeProjectSafe, so the report holds only this open's repairs; with no
    // report, repairs are made without being listed.
    if (repairs)
        *repairs = RepairReport();
    makeProjectSafe(project, repairs);
    return std::nullopt;
}

SaveOutcome SaveProjectFile(ProjectStore& project, const std::function<bool(const QString&)>& confirmReplace)
{
    // An empty name fails before anything touches the disk.
    if (project.FileName.isEmpty())
        return {SaveResult::Failed,
                {FileErrorCode::CouldNotCreate, messages::couldNotCreateFile(), QString(), QStringLiteral("no file name")}};
    const QString target = currentFormatName(project.FileName);
    // The question comes only when the name changes and a file of the new name exists; a missing
    // confirmReplace declines. Saving under an unchanged .LV8 name overwrites without asking.
    if (target != project.FileName && QFileInfo::exists(target) && !(confirmReplace && confirmReplace(target)))
        return {SaveResult::Declined, {}};

    // Kept outside the writer so its detail can be reported when saveReplacing gives no reason.
    FileStatus writeError;
    QString reason;
    switch (saveReplacing(
        target,
        [&](QIODevice& out) {
            writeError = writeProject(project, out);
            // Returning false tells saveReplacing the write failed.
            return !writeError;
        },
        &reason)) {
    case ReplaceResult::NotCreated:
        return {SaveResult::Failed,
                {FileErrorCode::CouldNotCreate, messages::couldNotCreateFile(), QString(), reason, target}};
    case ReplaceResult::Failed:
        return {SaveResult::Failed,
                {FileErrorCode::WriteFailed, messages::couldNotWriteProject(), QString(),
                 reason.isEmpty() && writeError ? writeError->detail : reason, target}};
    case ReplaceResult::Written:
        break;
    }
    // Reached only after a complete write, so a declined or failed save leaves these fields as
    // they were.
    project.FileName = target;
    project.Modified = 0;
    project.Project.SaveStamp = -1;
    // After the write, so the stored layout carries the name of the previous save.
    model::setLayoutFileName(project.WorkingLayout, target);
    return {SaveResult::Saved, {}};
}

} // namespace files
