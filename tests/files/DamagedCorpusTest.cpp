/*
 * Runs damaged input through the program's file readers and checks that each input is either
 * refused with a known message or read into something sound. The corpus tests take three base
 * project images and damage them with bit flips, int32 overwrites, non-finite doubles and
 * truncations. Each result goes through expectOpensSoundOrIsRefused, which reads the file, checks
 * it, saves it, reads it again and runs the scheduler. The parameterised table pairs each Reader
 * with each Damage. inputFor builds the damaged bytes from sound fixtures, read dispatches to one
 * readAs* helper that fills an Outcome, and the test compares that Outcome with refusalOf and the
 * expected repair kinds.
 */
#include "files/CalendarFile.h"
#include "files/ProjectFile.h"
#include "files/RecentFiles.h"
#include "files/RepairReport.h"
#include "files/SchematicFile.h"
#include "model/DrawnSize.h"
#include "model/RecordFields.h"
#include "model/Scheduler.h"
#include "model/Text.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>

#include "tests/files/CalendarSoundness.h"
#include "tests/files/FieldDamage.h"
#include "tests/files/OlderFiles.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/files/ProjectSoundness.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// A short, fixed corpus of damaged files run on every build: every file either
// opens as a sound project or is refused with one of the readers' messages.
struct Base {
    // Label put into every failure message, so a failing variant can be told apart from the
    // others.
    const char* name;
    // Name passed to readProject with the bytes; each base carries the extension of its own
    // format.
    const char* fileName;
    // The undamaged image; every test copies it before damaging the copy.
    QByteArray bytes;
};

// The images are built anew on each call: the current one from the sound project fixture, the
// older ones from the older-file fixtures with no damage.
std::vector<Base> bases()
{
    return {{"Current", "plan.LV8", fixtures::imageOf(*fixtures::soundProject())},
            {"Version7", "plan.LV7", fixtures::olderFile7()},
            {"Version5", "plan.LV5", fixtures::olderFile5()}};
}

// readBack: the file is also saved and read again (a saved file opens with no
// repair); it costs a second read of a file that may hold capacity counts.
void expectOpensSoundOrIsRefused(const QByteArray& bytes, const char* fileName, const std::string& what,
                                 bool readBack = true)
{
    // QBuffer needs a non-const QByteArray, so a copy is read and the caller's bytes stay as they
    // were.
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    // An emptied store for the reader to fill, so nothing from a fixture can hide what the read
    // left out.
    auto project = fixtures::emptiedStore();
    files::RepairReport first;
    // A FileStatus that tests true is a refusal carrying a message; an empty one means the file
    // was read.
    const files::FileStatus status = files::readProject(in, QString::fromLatin1(fileName), *project, {}, &first);
    // A refusal passes only with one of these two messages. Any other message, or a crash, fails
    // the case.
    if (status) {
        EXPECT_TRUE(status->message == QStringLiteral("Could not open project file.")
                    || status->message == QStringLiteral("Did not recognize the file format - Unsupported"))
            << what << ": " << status->message.toStdString();
        return;
    }
    // soundnessProblem returns an empty string only when nothing in the store is out of its
    // field's range.
    EXPECT_EQ(fixtures::soundnessProblem(*project), QString()) << what;
    // Saved, it opens again with no repair and saves the same bytes. A file
    // read as it was, with nothing repaired, is that file again: read once.
    const QByteArray saved = readBack ? fixtures::imageOf(*project) : QByteArray();
    // The second read is skipped when the first repaired nothing and saving gave back the input
    // bytes, because it would read the very bytes just read.
    if (readBack && (!first.empty() || saved != bytes)) {
        QByteArray again = saved;
        QBuffer back(&again);
        back.open(QIODevice::ReadOnly);
        auto reread = fixtures::emptiedStore();
        files::RepairReport repairs;
        // An ASSERT in this void helper only returns from this call; the caller's loop goes on
        // with the next variant.
        ASSERT_FALSE(files::readProject(back, QStringLiteral("again.LV8"), *reread, {}, &repairs)) << what;
        EXPECT_TRUE(repairs.empty()) << what << ": " << repairs.summary().toStdString();
        EXPECT_EQ(fixtures::soundnessProblem(*reread), QString()) << what;
        EXPECT_TRUE(fixtures::imageOf(*reread) == saved) << what;
    }
    // What the read kept, the scheduler reads as it is.
    const model::ScheduleResult result =
        model::CpaSchedule(project->Planned.records(), project->Project, project->Calendars.records());
    // Only the backward-pass outcome is ruled out. Other outcomes, such as a refusal to schedule,
    // are allowed for damaged data.
    EXPECT_NE(result.outcome, model::ScheduleResult::Outcome::BackwardPassProblem) << what;
}

// 150 variants per base, with 1 to 8 single-bit flips each.
TEST(DamagedCorpus, BitFlips)
{
    // A fixed seed makes the same corpus on every build, so a failure can be run again by its
    // variant number.
    std::mt19937 random(20261212);
    for (const Base& base : bases()) {
        for (int variant = 0; variant < 150; ++variant) {
            QByteArray bytes = base.bytes;
            // The flip count cycles from 1 to 8: variant 0 gets 1 flip, variant 7 gets 8, variant
            // 9 gets 2.
            const int flips = 1 + variant % 8;
            for (int f = 0; f < flips; ++f) {
                // The position is taken modulo the image size, so each flip lands inside the
                // bytes; this needs a non-empty base.
                const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
                // XOR with one of the eight bit masks flips exactly one bit. Two flips at the same
                // bit put it back.
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
            }
            expectOpensSoundOrIsRefused(bytes, base.fileName, std::string(base.name) + " flip " + std::to_string(variant));
        }
    }
}

// Overwrites one int32 at a time with INT32_MAX, and at some offsets also with -1.
TEST(DamagedCorpus, HugeAndNegativeInts)
{
    for (const Base& base : bases()) {
        // Every aligned int32 in turn, so every count and every reference is hit.
        for (qsizetype at = 4; at + 4 <= base.bytes.size(); at += 4) {
            // INT32_MAX as a count asks for a list far beyond any capacity; -1 is the smallest
            // count below zero.
            for (std::int32_t value : {std::numeric_limits<std::int32_t>::max(), -1}) {
                // -1 is tried only where at % 64 == 4, that is at offsets 4, 68, 132 and so on.
                if (at % 64 != 4 && value == -1)
                    continue;   // keep the corpus short
                QByteArray bytes = base.bytes;
                std::memcpy(bytes.data() + at, &value, sizeof value);
                // Saved and read back at every 16th int: each huge count
                // read makes a file of the list's capacity.
                expectOpensSoundOrIsRefused(bytes, base.fileName,
                                            std::string(base.name) + " int at " + std::to_string(at),
                                            at % 64 == 4);
            }
        }
    }
}

// 100 variants per base, each with 20 non-finite doubles written over the image.
TEST(DamagedCorpus, NonFiniteNumbers)
{
    // A fixed seed, as in BitFlips, so every build sees the same corpus.
    std::mt19937 random(7);
    for (const Base& base : bases()) {
        for (int variant = 0; variant < 100; ++variant) {
            QByteArray bytes = base.bytes;
            for (int n = 0; n < 20; ++n) {
                // Odd n writes a quiet NaN and even n writes minus infinity, so each variant holds
                // both.
                const double value = n % 2 ? std::numeric_limits<double>::quiet_NaN()
                                           : -std::numeric_limits<double>::infinity();
                // The offset runs from 12 to size-9, so each 8-byte write ends inside the image
                // and the first 12 bytes are untouched. This needs an image longer than 20 bytes.
                // Writes need not be aligned and may overlap.
                const auto at = 12 + static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size() - 20));
                std::memcpy(bytes.data() + at, &value, sizeof value);
            }
            expectOpensSoundOrIsRefused(bytes, base.fileName, std::string(base.name) + " nan " + std::to_string(variant));
        }
    }
}

// Cuts every 37 bytes: 0, 37, 74 and so on up to below the full size. The cut at 0 is an empty
// file, and the whole file is never given.
TEST(DamagedCorpus, EveryTruncationOfAnOlderFile)
{
    for (const Base& base : bases()) {
        if (std::string(base.name) == "Current")
            continue;   // the current format has its own item-boundary test
        for (qsizetype cut = 0; cut < base.bytes.size(); cut += 37)
            expectOpensSoundOrIsRefused(base.bytes.left(cut), base.fileName,
                                        std::string(base.name) + " cut " + std::to_string(cut));
    }
}

// Values no program writes, in the slots nothing reads: the reserved and lead
// doubles and floats of every record and the calendar entries beyond the
// range count. One that is no number is repaired (set to 0) and said; a
// finite one keeps its bytes. Saved, the file opens with no repair.
TEST(DamagedCorpus, ReservedSlotsAndUnusedRangesHoldNoValueThatIsNoNumber)
{
    // Three values that are not numbers and two finite extremes. The extremes must keep their
    // bytes; the others must be repaired.
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1e308, -1e308}) {
        // Adds the value to every failure message of this loop pass.
        SCOPED_TRACE(value);
        auto project = fixtures::soundProject();
        (void)project->Resources.add(model::Resource{});
        (void)project->RAllocations.add(model::RAllocation{});
        // A generic lambda, so one body serves every record type. visitReservedNumbers calls it
        // for each reserved slot, and the slot's own type chooses the branch.
        const auto damage = [value](auto& record) {
            model::visitReservedNumbers(record, [value](const model::FieldRun&, auto& slot) {
                using Slot = std::remove_reference_t<decltype(slot)>;
                // A float cannot hold ±1e308, and casting such a double would give no finite
                // value. So finite values beyond the float range are clamped to ±FLT_MAX, while
                // NaN and the infinities are cast as they are.
                if constexpr (std::is_same_v<Slot, float>) {
                    // A float takes its largest finite value for ±1e308.
                    constexpr double largest = std::numeric_limits<float>::max();
                    slot = std::isfinite(value) && std::abs(value) > largest
                               ? static_cast<float>(std::copysign(largest, value))
                               : static_cast<float>(value);
                } else if constexpr (std::is_same_v<Slot, double>) {
                    // Double slots take the value unchanged. Slots of any other type are left
                    // alone.
                    slot = value;
                }
            });
        };
        damage(project->Project);
        damage(project->Elements[1]);
        damage(project->Planned[1]);
        damage(project->Actuals[1]);
        damage(project->WorkingLayout);
        damage(project->Resources[1]);
        damage(project->RAllocations[1]);
        model::Calendar& calendar = project->Calendars[1];
        // Entry 0 is never a range in use; calendarsProblem only reads entries 1 to RangeCount as
        // ranges.
        calendar.Ranges[0].From = value;
        // The last entry is past the range count of this calendar, so it is a slot no reader uses
        // as a range.
        calendar.Ranges[model::Calendar::MaxRanges].To = value;

        QByteArray bytes = fixtures::imageOf(*project);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        auto read = fixtures::emptiedStore();
        files::RepairReport repairs;
        ASSERT_FALSE(files::readProject(in, QStringLiteral("plan.LV8"), *read, {}, &repairs));
        // A finite value must bring no repair, and a value that is no number must bring at least
        // one.
        const bool number = std::isfinite(value);
        EXPECT_EQ(repairs.empty(), number) << repairs.summary().toStdString();
        EXPECT_EQ(fixtures::soundnessProblem(*read), QString());
        // A finite value keeps its bytes: the file read is the file saved.
        if (number) {
            // Byte equality proves that finite values in reserved slots pass through read and save
            // unchanged.
            EXPECT_TRUE(fixtures::imageOf(*read) == bytes);
        } else {
            // One repaired slot is checked directly: the reader sets a value that is no number to
            // 0.0.
            EXPECT_EQ(read->Planned[1].lead.double16, 0.0);
        }

        // The repaired store is saved and read once more, and that read must need no repair.
        QByteArray saved = fixtures::imageOf(*read);
        QBuffer again(&saved);
        again.open(QIODevice::ReadOnly);
        auto back = fixtures::emptiedStore();
        files::RepairReport second;
        ASSERT_FALSE(files::readProject(again, QStringLiteral("again.LV8"), *back, {}, &second));
        EXPECT_TRUE(second.empty()) << second.summary().toStdString();
    }
}

// ---- One table of damaged inputs, run over every reader ---------------------
//
// Each kind of damage is given to each reader of outside input: the project
// in its current and older formats, the calendar import, the schematic import
// and the settings file. The input is refused with the reader's message, or
// read with every repair reported in the project reader's words; what was
// read then holds nothing unsafe, and saved (into a project, or the settings
// file) and read back it needs no repair and reads the same.

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// kNaN and kInf are the non-finite values written by the damage table.
constexpr double kInf = std::numeric_limits<double>::infinity();

// FarDates, HugeNumbers and NegativeWidths are values no field takes: dates
// beyond the years 1 to 9999, numbers of ±1e308 and sizes below their
// fields' ranges.
enum class Damage {
    // A count set past its list's capacity, such as 500 ranges or predecessors.
    CountBeyond,
    // A count below zero, -3 in every reader.
    CountBelow,
    // A fixed-size text field filled to its end with no terminating zero.
    TextWithoutEnd,
    NaN,
    PlusInf,
    MinusInf,
    // Several fields past their limits at once, including 99999 widths and weekday flags other
    // than 0 or 1.
    BeyondLimits,
    FarDates,
    HugeNumbers,
    NegativeWidths,
    // The input cut to half its length plus 3 bytes.
    Truncated,
    // Must stay last: everyReaderAndDamage counts the cases up to Empty.
    Empty
};
// The order here must match the names table in nameOf(Reader).
enum class Reader { Current, Version7, Version5, Calendars, Schematic, Settings };

// Indexes the table by the enumerator's value, so the strings must stay in the enum's order.
const char* nameOf(Damage d)
{
    static const char* const names[] = {"CountBeyond", "CountBelow",  "TextWithoutEnd", "NaN",
                                        "PlusInf",     "MinusInf",    "BeyondLimits",   "FarDates",
                                        "HugeNumbers", "NegativeWidths", "Truncated",  "Empty"};
    // An out-of-range value would index past the table; every value passed here comes from the
    // enum.
    return names[static_cast<int>(d)];
}

const char* nameOf(Reader r)
{
    // One name per Reader, in declaration order.
    static const char* const names[] = {"Current", "Version7", "Version5", "Calendars", "Schematic", "Settings"};
    return names[static_cast<int>(r)];
}

// What a reader made of an input.
struct Outcome {
    std::optional<QString> refusal;   // the message, when refused
    // Repairs reported by the first read of the damaged input.
    files::RepairReport repairs;
    QString problem;                  // what is unsafe in what was read
    files::RepairReport again;        // the repairs of a second read of what was saved
    bool sameAgain = true;            // the second read saves the same bytes
};

// Reads saved bytes as a current-format project. A refusal is added to the report as a repair
// kind, so an empty-report check fails and shows the message.
files::RepairReport rereadProject(const QByteArray& saved, bool& same)
{
    QByteArray copy = saved;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    auto back = fixtures::emptiedStore();
    files::RepairReport again;
    if (const files::FileStatus status = files::readProject(in, QStringLiteral("again.LV8"), *back, {}, &again)) {
        again.add(QStringLiteral("refused: ") + status->message, QStringLiteral("again"));
        return again;
    }
    // Set only when the read succeeds. After a refusal the caller's value, which starts true,
    // stays as it was.
    same = fixtures::imageOf(*back) == saved;
    return again;
}

// After a refusal, problem and again stay empty and sameAgain stays true; the test checks the
// refusal message alone.
Outcome readAsProject(const QByteArray& bytes, const char* fileName)
{
    Outcome out;
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    auto project = fixtures::emptiedStore();
    if (const files::FileStatus status =
            files::readProject(in, QString::fromLatin1(fileName), *project, {}, &out.repairs)) {
        out.refusal = status->message;
        return out;
    }
    out.problem = fixtures::soundnessProblem(*project);
    out.again = rereadProject(fixtures::imageOf(*project), out.sameAgain);
    return out;
}

// The import yields either calendars or a FileError. Calendars go through the path of importing
// all calendars into a sound project, and then through an export and a new import.
Outcome readAsCalendarImport(const QByteArray& bytes)
{
    Outcome out;
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    // The reader returns a variant; its FileError alternative is the refusal.
    auto read = files::readCalendars(in, &out.repairs);
    if (const auto* error = std::get_if<files::FileError>(&read)) {
        out.refusal = error->message;
        return out;
    }
    // "All calendars" into a project, which is saved and opened again.
    const auto& calendars = std::get<std::vector<model::Calendar>>(read);
    auto project = fixtures::soundProject();
    for (const model::Calendar& calendar : calendars)
        (void)project->ImportedCalendars.add(calendar);
    // AppendImportedCalendars returning false means they were not taken into the project. That is
    // reported, and the soundness check is skipped.
    if (!project->AppendImportedCalendars())
        out.problem = QStringLiteral("not appended");
    if (out.problem.isEmpty())
        out.problem = fixtures::soundnessProblem(*project);
    // The project with the appended calendars is saved and opened again.
    out.again = rereadProject(fixtures::imageOf(*project), out.sameAgain);
    // Exported again (Data > Calendars > Export), the file imports with no repair.
    QByteArray exported;
    QBuffer to(&exported);
    to.open(QIODevice::WriteOnly);
    // writeCalendars tests true on failure, like FileStatus, and this case ends there.
    if (files::writeCalendars(calendars, to)) {
        out.problem = QStringLiteral("not exported");
        return out;
    }
    // The writer is closed before a second buffer reads the same array.
    to.close();
    QBuffer from(&exported);
    from.open(QIODevice::ReadOnly);
    files::RepairReport imported;
    const auto reimport = files::readCalendars(from, &imported);
    // The new import must not be refused, and every calendar it gives must pass calendarsProblem.
    if (std::holds_alternative<files::FileError>(reimport))
        out.problem = QStringLiteral("export refused");
    else if (QString bad = fixtures::calendarsProblem(std::get<std::vector<model::Calendar>>(reimport)); !bad.isEmpty())
        out.problem = bad;
    // Each repair of the new import is added to again once for each time it was counted, so any
    // repair of an exported file fails the again check.
    for (const files::RepairReport::Kind& kind : imported.kinds())
        for (int k = 0; k < kind.count; ++k)
            out.again.add(kind.what, QStringLiteral("exported calendars"));
    return out;
}

// Returns the name of the first list that holds an item with an unterminated text, a number that
// is no number, or a size outside what isDrawnSize accepts.
QString schematicProblem(const files::SchematicItems& items)
{
    for (const model::SchemShape& s : items.shapes)
        if (!fixtures::terminated(s.Description) || !std::isfinite(s.Chainage) || !std::isfinite(s.VerticalOffset)
            || !std::isfinite(s.Length) || !std::isfinite(s.Height) || !std::isfinite(s.Rotation)
            || !model::isDrawnSize(s.LineWidth))
            return QStringLiteral("shape");
    for (const model::SchemLine& l : items.lines)
        if (!fixtures::terminated(l.Description) || !std::isfinite(l.StartChainage) || !std::isfinite(l.EndChainage)
            || !model::isDrawnSize(l.LineWidth))
            return QStringLiteral("line");
    for (const model::SchemText& t : items.texts)
        if (!fixtures::terminated(t.Text) || !fixtures::terminated(t.FontName) || !std::isfinite(t.Chainage)
            || !model::isDrawnSize(t.FontSize))
            return QStringLiteral("text");
    return {};
}

// The items are checked directly, then put in place of a sound project's whole schematic, which is
// saved and read back.
Outcome readAsSchematicImport(const QByteArray& bytes)
{
    Outcome out;
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    auto read = files::readSchematic(in, &out.repairs);
    if (const auto* error = std::get_if<files::FileError>(&read)) {
        out.refusal = error->message;
        return out;
    }
    const auto& items = std::get<files::SchematicItems>(read);
    out.problem = schematicProblem(items);
    // The import replaces the project's schematic, which is saved and opened again.
    auto project = fixtures::soundProject();
    // The lists are cleared first, so the saved project holds only the imported items.
    project->SchemShapes.clear();
    project->SchemLines.clear();
    project->SchemTexts.clear();
    for (const model::SchemShape& shape : items.shapes)
        (void)project->SchemShapes.add(shape);
    for (const model::SchemLine& line : items.lines)
        (void)project->SchemLines.add(line);
    for (const model::SchemText& text : items.texts)
        (void)project->SchemTexts.add(text);
    out.again = rereadProject(fixtures::imageOf(*project), out.sameAgain);
    return out;
}

// Settings are read from a file, so the bytes are written into a temporary directory removed when
// dir goes out of scope.
Outcome readAsSettings(const QByteArray& bytes)
{
    Outcome out;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    {
        QFile f(path);
        // Aggregate order: the refusal is set to this text and sameAgain to false, so the test
        // fails with a clear reason.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {QStringLiteral("not written"), {}, {}, {}, false};
    }
    files::RecentFiles recent;
    recent.load(path, &out.repairs);
    // The count kept must lie in 0..kCapacity.
    if (recent.MRUCount() < 0 || recent.MRUCount() > files::RecentFiles::kCapacity)
        out.problem = QStringLiteral("count %1").arg(recent.MRUCount());
    // Lengths are measured in UTF-8 bytes; a name of kMaxPathBytes bytes or more is too long for a
    // path.
    for (const QString& name : recent.MRUList())
        if (name.toUtf8().size() >= files::RecentFiles::kMaxPathBytes)
            out.problem = QStringLiteral("a name longer than a path");
    // The program writes the list back when it closes; the next start reads it.
    if (!recent.save(path))
        return {QStringLiteral("not saved"), {}, {}, {}, false};
    // A fresh RecentFiles reads the saved file. Repairs it needs go into again, which must stay
    // empty.
    files::RecentFiles next;
    next.load(path, &out.again);
    // The count written is the number of names: the menu shows every name kept.
    out.sameAgain = next.MRUList() == recent.MRUList();
    return out;
}

// The sound inputs the damage is given to.
std::vector<model::Calendar> soundCalendars()
{
    // Two calendars. The first has a working week and two ranges, the second of which is 0.5 long;
    // the second calendar has only a name.
    std::vector<model::Calendar> calendars(2);
    model::writeField(calendars[0].Name, QStringLiteral("Site"));
    calendars[0].SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    // Called after SetWorkingWeek, so the week totals are set from the flags just written.
    calendars[0].RecomputeWeekTotals();
    calendars[0].AddNonWorkRange(45285.0, 45292.0);
    calendars[0].AddNonWorkRange(45383.0, 45383.5);
    model::writeField(calendars[1].Name, QStringLiteral("Office"));
    return calendars;
}

// One shape, one line and one text, each with the fields the damage cases write over.
files::SchematicItems soundSchematic()
{
    files::SchematicItems items;
    items.shapes.resize(1);
    items.shapes[0].ShapeType = 2;
    items.shapes[0].Length = 10.0f;
    model::writeField(items.shapes[0].Description, QStringLiteral("Bridge"));
    items.lines.resize(1);
    items.lines[0].EndChainage = 100.0;
    items.lines[0].LineWidth = 2;
    items.texts.resize(1);
    model::writeField(items.texts[0].Text, QStringLiteral("River"));
    model::writeField(items.texts[0].FontName, QStringLiteral("Arial"));
    items.texts[0].FontSize = 10;
    return items;
}

// CRLF line ends, and a count of 2 that matches the two names.
const QByteArray kSoundSettings = "[Recent Files]\r\nNr=2\r\n[MRU List]\r\nMRU1=/plans/road.LV8\r\nMRU2=/plans/rail.LV7\r\n";

// The calendar damage every reader of calendars gets.
void damageCalendar(model::Calendar& c, Damage d)
{
    // Range 1 is the first entry in use in each calendar this is given, so range damage hits a
    // date the readers check.
    switch (d) {
    // 500 is past MaxRanges, which calendarsProblem requires to hold the count.
    case Damage::CountBeyond: c.RangeCount = 500; break;
    case Damage::CountBelow: c.RangeCount = -3; break;
    case Damage::TextWithoutEnd: std::memset(c.Name, 'N', sizeof c.Name); break;
    case Damage::NaN: c.Ranges[1].To = kNaN; break;
    case Damage::PlusInf: c.Ranges[1].To = kInf; break;
    case Damage::MinusInf: c.Ranges[1].From = -kInf; break;
    case Damage::BeyondLimits:
        c.Ranges[1].To = 1e300;
        c.Week.Tuesday = 7;
        c.Week.Sunday = -1;
        c.WorkingDaysPerWeek = 99999;
        break;
    // One day past LastDayNumber is the first day number no date field takes.
    case Damage::FarDates: c.Ranges[1].To = model::LastDayNumber + 1.0; break;   // 1 January 10000
    case Damage::HugeNumbers: c.Ranges[1].From = -1e308; break;
    // These damages leave the calendar sound: widths are not calendar fields, and Truncated and
    // Empty act on the bytes later.
    case Damage::NegativeWidths:
    case Damage::Truncated:
    case Damage::Empty: break;
    }
}

// Gives each older file a calendar with one range in use, so the range damage falls on an entry
// the readers check.
model::Calendar rangedCalendar()
{
    model::Calendar c;
    model::writeField(c.Name, QStringLiteral("Holidays"));
    (void)c.AddNonWorkRange(45000.0, 45010.0);
    return c;
}

// The damaged input of a reader, and the repair kinds expected (none when refused).
struct Input {
    QByteArray bytes;
    // Names of the repair kinds the reader must report, matched exactly: a kind reported but not
    // listed fails the case too.
    std::set<QString> kinds;
};

using namespace files::repairs;

// The calendar repairs a damage gives.
std::set<QString> calendarKinds(Damage d)
{
    // The kinds follow from damageCalendar: each change it makes maps to the kind its reader
    // reports.
    switch (d) {
    case Damage::CountBeyond:
    case Damage::CountBelow: return {counts()};
    case Damage::TextWithoutEnd: return {texts()};
    case Damage::NaN: return {ranges()};
    case Damage::PlusInf:
    case Damage::MinusInf: return {dates()};
    // The 1e300 date gives dates, Tuesday 7 and Sunday -1 give weekdays, and 99999 days per week
    // gives weekCounts.
    case Damage::BeyondLimits: return {dates(), weekdays(), weekCounts()};
    case Damage::FarDates:
    case Damage::HugeNumbers: return {dates()};
    // NegativeWidths, Truncated and Empty leave the calendar sound, so no calendar kind is
    // expected.
    default: return {};
    }
}

template <class Header, class Tasks>
void damageOlder(Header& header, Tasks& tasks, std::vector<model::Calendar>& calendars, Damage d)
{
    // at(0) throws if the older fixture passed no task.
    auto& task = tasks.at(0);
    // The calendar is added before being damaged, so sound older files carry no extra damaged
    // calendar.
    calendars.push_back(rangedCalendar());
    damageCalendar(calendars.back(), d);
    switch (d) {
    case Damage::CountBeyond: task.SuccessorCount = 500; break;
    case Damage::CountBelow: task.Counts[0] = -3; break;
    case Damage::TextWithoutEnd: std::memset(task.Description, 'D', sizeof task.Description); break;
    case Damage::NaN: task.Values[0] = kNaN; break;
    case Damage::PlusInf: task.Values[1] = kInf; break;
    case Damage::MinusInf: task.Values[0] = -kInf; break;
    // The calendar also carries its BeyondLimits damage, so this case expects dates, weekdays and
    // weekCounts besides sizes.
    case Damage::BeyondLimits: header.DefaultLineWidth = 99999; break;
    // The values run from ChainageFrom to ConstraintDate: Start is the fourth, Finish the eighth.
    case Damage::FarDates:
        // Start one day past the last date and Finish one day before the first: both are dates no
        // field takes.
        task.Values[3] = model::LastDayNumber + 1.0;
        task.Values[7] = model::FirstDayNumber - 1.0;
        break;
    case Damage::HugeNumbers:
        // Two large finite values, one of each sign.
        task.Values[0] = 1e308;
        task.Values[1] = -1e308;
        break;
    case Damage::NegativeWidths: header.DefaultLineWidth = -1; break;
    default: break;
    }
}

// The project's own kinds beside the calendar's.
std::set<QString> projectKinds(Damage d)
{
    // A std::set is used, so FarDates adding dates again, already there from the calendar, leaves
    // one entry.
    std::set<QString> kinds = calendarKinds(d);
    if (d == Damage::NaN || d == Damage::PlusInf || d == Damage::MinusInf)
        kinds.insert(numbers());
    if (d == Damage::BeyondLimits)
        kinds.insert(sizes());
    if (d == Damage::FarDates)
        kinds.insert(dates());
    if (d == Damage::HugeNumbers)
        kinds.insert(largeNumbers());
    if (d == Damage::NegativeWidths)
        kinds.insert(smallSizes());
    return kinds;
}

// Settings cases return early with their own literal text, so the Truncated and Empty handling at
// the end applies only to the other readers.
Input inputFor(Reader r, Damage d)
{
    QByteArray sound;
    Input input;
    switch (r) {
    case Reader::Current: {
        auto project = fixtures::soundProject();
        model::planned& task = project->Planned[1];
        // The project's calendar at index 2 takes the calendar damage, and the cases below damage
        // project records as well.
        damageCalendar(project->Calendars[2], d);
        switch (d) {
        case Damage::CountBeyond: task.PredecessorCount = 500; break;
        case Damage::CountBelow: task.SuccessorCount = -3; break;
        case Damage::TextWithoutEnd: std::memset(project->Project.Name, 'P', sizeof project->Project.Name); break;
        case Damage::NaN: task.Start = kNaN; break;
        case Damage::PlusInf: task.Finish = kInf; break;
        case Damage::MinusInf: project->Actuals[1].DateFrom = -kInf; break;
        case Damage::BeyondLimits: project->Project.DefaultLineWidth = 99999; break;
        // damageEveryField writes this damage into every field of its kind across the project.
        case Damage::FarDates: fixtures::damageEveryField(*project, fixtures::FieldDamage::FarDates); break;
        case Damage::HugeNumbers: fixtures::damageEveryField(*project, fixtures::FieldDamage::HugeNumbers); break;
        case Damage::NegativeWidths:
            fixtures::damageEveryField(*project, fixtures::FieldDamage::NegativeWidths);
            break;
        default: break;
        }
        // The image is saved with the damage in place, so the reader meets it as if it were on
        // disk.
        input = {fixtures::imageOf(*project), projectKinds(d)};
        // The schematic's and the baselines' sizes have always taken negative ones: below them is too large.
        if (d == Damage::NegativeWidths)
            input.kinds.insert(sizes());
        break;
    }
    case Reader::Version7:
        // Each older builder hands its header, tasks and calendars to the lambda before writing,
        // and the lambda captures d by value.
        input = {fixtures::olderFile7([d](auto& h, auto& t, auto& c) { damageOlder(h, t, c, d); }), projectKinds(d)};
        break;
    case Reader::Version5:
        input = {fixtures::olderFile5([d](auto& h, auto& t, auto& c) { damageOlder(h, t, c, d); }), projectKinds(d)};
        break;
    case Reader::Calendars: {
        std::vector<model::Calendar> calendars = soundCalendars();
        damageCalendar(calendars[0], d);
        // The QBuffer writes into input.bytes directly; the write result is ignored, since a
        // failed write shows up as a refused read.
        QBuffer out(&input.bytes);
        out.open(QIODevice::WriteOnly);
        (void)files::writeCalendars(calendars, out);
        // Only the first calendar is damaged; the second stays sound.
        input.kinds = calendarKinds(d);
        break;
    }
    case Reader::Schematic: {
        files::SchematicItems items = soundSchematic();
        QBuffer out(&input.bytes);
        out.open(QIODevice::WriteOnly);
        // Each case sets exactly the kinds its one change gives; CountBeyond and CountBelow set
        // none, because they are refused.
        switch (d) {
        case Damage::TextWithoutEnd:
            std::memset(items.shapes[0].Description, 'S', sizeof items.shapes[0].Description);
            input.kinds = {texts()};
            break;
        case Damage::NaN: items.lines[0].StartChainage = kNaN; input.kinds = {numbers()}; break;
        case Damage::PlusInf: items.shapes[0].Height = std::numeric_limits<float>::infinity(); input.kinds = {numbers()}; break;
        case Damage::MinusInf: items.texts[0].Chainage = -kInf; input.kinds = {numbers()}; break;
        case Damage::BeyondLimits: items.lines[0].LineWidth = 99999; input.kinds = {sizes()}; break;
        case Damage::HugeNumbers:
            items.lines[0].EndChainage = 1e308;
            // -FLT_MAX is finite, so Length counts with the large numbers and not with the
            // non-finite ones.
            items.shapes[0].Length = -std::numeric_limits<float>::max();
            input.kinds = {largeNumbers()};
            break;
        case Damage::NegativeWidths:
            // One below the negative of LargestDrawnSize is past the lowest size a font field
            // takes.
            items.texts[0].FontSize = -model::LargestDrawnSize - 1;
            input.kinds = {sizes()};
            break;
        default: break;
        }
        (void)files::writeSchematic(items, out);
        out.close();
        // The counts are the file's own: beyond or below their lists the file is refused.
        const std::int32_t count = d == Damage::CountBeyond ? 5000 : -3;
        if (d == Damage::CountBeyond || d == Damage::CountBelow)
            input.bytes.replace(0, 4, QByteArray(reinterpret_cast<const char*>(&count), 4));
        break;
    }
    case Reader::Settings: {
        // 7 + 5000 + 4 = 5011 bytes, at least kMaxPathBytes if kMaxPathBytes is 5011 or less, so
        // the name is dropped with a longNames repair.
        const QByteArray longName = "/plans/" + QByteArray(5000, 'n') + ".LV8";
        switch (d) {
        case Damage::CountBeyond: input = {"[Recent Files]\nNr=500\n[MRU List]\nMRU1=/plans/a.LV8\n", {counts()}}; break;
        case Damage::CountBelow: input = {"[Recent Files]\nNr=-3\n[MRU List]\nMRU1=/plans/a.LV8\n", {counts()}}; break;
        // A last line without its end is read as it stands: nothing to repair.
        case Damage::TextWithoutEnd: input = {"[Recent Files]\nNr=1\n[MRU List]\nMRU1=/plans/a.LV8", {}}; break;
        case Damage::NaN: input = {"[Recent Files]\nNr=nan\n[MRU List]\nMRU1=/plans/a.LV8\n", {settings()}}; break;
        case Damage::PlusInf: input = {"[Recent Files]\nNr=inf\n", {settings()}}; break;
        case Damage::MinusInf: input = {"[Recent Files]\nNr=-inf\n", {settings()}}; break;
        case Damage::BeyondLimits:
            // One setting past its range and one name too long for a path, so two kinds are
            // expected.
            input = {"[Recent Files]\nNr=99999999999\n[MRU List]\nMRU1=" + longName + "\nMRU2=/plans/b.LV8\n",
                     {settings(), longNames()}};
            break;
        case Damage::HugeNumbers: input = {"[Recent Files]\nNr=1e308\n", {settings()}}; break;
        case Damage::FarDates:
        // No dates or widths are kept in the settings, so the sound text is read and nothing is
        // repaired.
        case Damage::NegativeWidths: input = {kSoundSettings, {}}; break;
        // The first 30 bytes end inside the second section's header, so no name is read, and a
        // short list is not a repair.
        case Damage::Truncated: input = {kSoundSettings.left(30), {}}; break;
        // An empty settings file is read as an empty list, not refused.
        case Damage::Empty: input = {QByteArray(), {}}; break;
        }
        // Settings text is final here; the shared Truncated and Empty steps below do not apply.
        return input;
    }
    }
    // A 1000-byte input is cut to 503 bytes, and the repair kinds are dropped because the readers
    // refuse it.
    if (d == Damage::Truncated)
        input = {input.bytes.left(input.bytes.size() / 2 + 3), {}};
    // Empty bytes with no kinds; refusalOf gives the message each reader must return.
    if (d == Damage::Empty)
        input = {QByteArray(), {}};
    return input;
}

// The message a reader refuses with; empty when it reads everything it is given.
QString refusalOf(Reader r, Damage d)
{
    // Project and calendar readers refuse only Truncated and Empty input, and every other damage
    // must be repaired.
    switch (r) {
    case Reader::Current:
    case Reader::Version7:
    case Reader::Version5:
        return d == Damage::Truncated || d == Damage::Empty ? files::messages::couldNotReadProject() : QString();
    case Reader::Calendars:
        return d == Damage::Truncated || d == Damage::Empty ? files::messages::invalidCalendarFile() : QString();
    case Reader::Schematic:
        // The schematic reader also refuses its own list counts beyond or below its lists, instead
        // of repairing them.
        return d == Damage::Truncated || d == Damage::Empty || d == Damage::CountBeyond || d == Damage::CountBelow
                   ? files::messages::invalidSchematicFile()
                   : QString();
    case Reader::Settings:
        // Settings are never refused: whatever is unreadable is dropped or repaired.
        return {};
    }
    return {};
}

// The file name carries each project format's extension, and the same project reader handles all
// three.
Outcome read(Reader r, const QByteArray& bytes)
{
    switch (r) {
    case Reader::Current: return readAsProject(bytes, "plan.LV8");
    case Reader::Version7: return readAsProject(bytes, "plan.LV7");
    case Reader::Version5: return readAsProject(bytes, "plan.LV5");
    case Reader::Calendars: return readAsCalendarImport(bytes);
    case Reader::Schematic: return readAsSchematicImport(bytes);
    case Reader::Settings: return readAsSettings(bytes);
    }
    return {};
}

struct DamagedInputCase {
    Reader reader;
    Damage damage;
};

// Parameterised by reader and damage, one test per pair.
class DamagedInput : public ::testing::TestWithParam<DamagedInputCase> {};

TEST_P(DamagedInput, IsRefusedOrRepairedAndReportedInTheProjectReadersWords)
{
    const auto [reader, damage] = GetParam();
    const Input input = inputFor(reader, damage);
    const Outcome outcome = read(reader, input.bytes);
    const QString refusal = refusalOf(reader, damage);
    // When a refusal is expected, only its message is checked, since nothing was read.
    if (!refusal.isEmpty()) {
        ASSERT_TRUE(outcome.refusal.has_value()) << outcome.repairs.summary().toStdString();
        EXPECT_EQ(*outcome.refusal, refusal);
        return;
    }
    // The streamed text is evaluated only on failure, when refusal holds a value.
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->toStdString();
    std::set<QString> kinds;
    // Kind names are collected into a set, so a kind counted many times appears once.
    for (const files::RepairReport::Kind& kind : outcome.repairs.kinds()) {
        kinds.insert(kind.what);
        // Every kind must carry a non-empty first entry, so the report can name an instance of it.
        EXPECT_FALSE(kind.first.isEmpty()) << kind.what.toStdString();
    }
    // Exact equality: a kind expected but not reported, or reported but not expected, fails the
    // case.
    EXPECT_EQ(kinds, input.kinds) << outcome.repairs.summary().toStdString();
    // The heading is required only when repairs were expected, because an empty report has no
    // heading to check.
    if (!input.kinds.empty()) {
        EXPECT_TRUE(outcome.repairs.summary().startsWith(
            QStringLiteral("The file needed repairs before it could be used safely:\n")));
    }
    // Each readAs* helper sets problem when what was read, appended or exported holds something
    // unsafe.
    EXPECT_EQ(outcome.problem, QString());
    EXPECT_TRUE(outcome.again.empty()) << outcome.again.summary().toStdString();
    // False when the second read of what was saved gave back different bytes or names.
    EXPECT_TRUE(outcome.sameAgain);
}

// Six readers times the twelve damages from CountBeyond to Empty makes 72 cases.
std::vector<DamagedInputCase> everyReaderAndDamage()
{
    std::vector<DamagedInputCase> cases;
    for (Reader r : {Reader::Current, Reader::Version7, Reader::Version5, Reader::Calendars, Reader::Schematic,
                     Reader::Settings})
        for (int d = 0; d <= static_cast<int>(Damage::Empty); ++d)
            cases.push_back({r, static_cast<Damage>(d)});
    return cases;
}

// Each case is named by reader then damage, for example CurrentNaN.
INSTANTIATE_TEST_SUITE_P(EveryReader, DamagedInput, ::testing::ValuesIn(everyReaderAndDamage()),
                         [](const auto& info) {
                             return std::string(nameOf(info.param.reader)) + nameOf(info.param.damage);
                         });

} // namespace
