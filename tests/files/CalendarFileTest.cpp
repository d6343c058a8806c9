/*
 * Tests the calendar file: a 4-byte count followed by each calendar's 2520-byte record image, as
 * exportCalendarFile writes it and readCalendarFile and readCalendars read it. Files with a bad
 * count, or cut short, are refused whole with one message. A record with bad values is repaired
 * field by field, with each repair counted in a RepairReport under the calendar's place, and
 * makeCalendarSafe must give the same bytes. Further tests cover a failing device, a file size
 * limit, file names and a fixed corpus of damaged files, each of which must be refused or read as
 * sound calendars.
 */
#include "files/CalendarChecks.h"
#include "files/CalendarFile.h"
#include "files/RepairReport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/DayNumber.h"
#include "model/Text.h"
#include "tests/files/CalendarSoundness.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using model::Calendar;

// A file that cannot be opened reads as "<missing>", so it never matches expected bytes, not even
// those of an empty file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray int32Bytes(std::int32_t value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// The record's in-memory bytes, compared byte for byte with the file's.
QByteArray imageOf(const Calendar& c)
{
    return QByteArray(reinterpret_cast<const char*>(&c), sizeof c);
}

// Calendars 1 to 3 of a project: calendar 2 a six-day week with two ranges,
// calendar 3 once held five ranges and now keeps two (entries 3 to 5 still
// hold the old dates).
std::vector<Calendar> threeCalendars()
{
    // Element 0 stands for calendar 1, which is never exported; the tests pass subspan(1).
    std::vector<Calendar> calendars(3);
    model::writeField(calendars[1].Name, QStringLiteral("Site"));
    calendars[1].SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    calendars[1].RecomputeWeekTotals();
    calendars[1].AddNonWorkRange(45285.0, 45292.0);
    calendars[1].AddNonWorkRange(45383.0, 45383.5);
    model::writeField(calendars[2].Name, QStringLiteral("Office"));
    for (int k = 1; k <= 5; ++k)
        calendars[2].AddNonWorkRange(45000.0 + 10 * k, 45001.0 + 10 * k);
    // Lowering the count leaves Ranges[3] to Ranges[5] holding 45030 to 45050, which the export
    // must still carry.
    calendars[2].RangeCount = 2;
    return calendars;
}

files::FileResult<std::vector<Calendar>> readBytes(const QByteArray& bytes)
{
    // QBuffer needs a byte array it can point at, so the const input is copied.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return files::readCalendars(buffer);
}

TEST(CalendarFile, CalendarsTwoAndThreeExportAsTheirImagesAfterTheCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.LVC"));
    const std::vector<Calendar> calendars = threeCalendars();
    ASSERT_FALSE(files::exportCalendarFile(path, std::span(calendars).subspan(1)));

    const QByteArray bytes = contents(path);
    // 4 + 2 × 2520 = 5044: the count, then one image per calendar.
    ASSERT_EQ(bytes.size(), 5044);
    EXPECT_EQ(bytes.left(4), int32Bytes(2));
    EXPECT_EQ(bytes.mid(4, 2520), imageOf(calendars[1]));
    EXPECT_EQ(bytes.mid(2524, 2520), imageOf(calendars[2]));
    // Name, range count and the first range at their offsets.
    EXPECT_EQ(bytes.mid(4, 5), QByteArray("Site", 5));
    EXPECT_EQ(bytes.mid(4 + 40, 4), int32Bytes(2));
    double from = 0;
    // Ranges begin at offset 56 of the record, 24 bytes each, and the first range is entry 1: 4 +
    // 56 + 24.
    std::memcpy(&from, bytes.constData() + 4 + 56 + 24, sizeof from);
    EXPECT_DOUBLE_EQ(from, 45285.0);
}

TEST(CalendarFile, OnlyCalendarOneGivesTheCountZero)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.LVC"));
    // An empty span writes only the count 0, and reading it back gives no calendars.
    ASSERT_FALSE(files::exportCalendarFile(path, {}));
    EXPECT_EQ(contents(path), int32Bytes(0));
    const auto read = files::readCalendarFile(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<Calendar>>(read));
    EXPECT_TRUE(std::get<std::vector<Calendar>>(read).empty());
}

TEST(CalendarFile, ImportGivesTheExportedCalendarsByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.lvc"));
    const std::vector<Calendar> calendars = threeCalendars();
    ASSERT_FALSE(files::exportCalendarFile(path, std::span(calendars).subspan(1)));

    const auto read = files::readCalendarFile(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<Calendar>>(read)) << std::get<files::FileError>(read).detail.toStdString();
    const auto& imported = std::get<std::vector<Calendar>>(read);
    ASSERT_EQ(imported.size(), 2u);
    // Ranges[2] is calendar 2's second added range, 45383 to 45383.5; ranges are numbered from 1.
    EXPECT_EQ(imported[0].Ranges[2].To, 45383.5);
    EXPECT_EQ(imported[1].Ranges[5].From, 45050.0);   // kept, though beyond the range count
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(imageOf(imported[i]), imageOf(calendars[i + 1])) << "calendar " << i + 2;
}

TEST(CalendarFile, MissingFileCannotBeOpened)
{
    QTemporaryDir dir;
    const auto read = files::readCalendarFile(dir.filePath(QStringLiteral("absent.LVC")));
    ASSERT_TRUE(std::holds_alternative<files::FileError>(read));
    // A file that cannot be opened gets its own message, unlike the damaged files below.
    EXPECT_EQ(std::get<files::FileError>(read).message, QStringLiteral("Could not open calendar file"));
}

struct DamagedCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

class DamagedCalendarFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedCalendarFile, IsRefusedWhole)
{
    const auto read = readBytes(GetParam().bytes());
    ASSERT_TRUE(std::holds_alternative<files::FileError>(read));
    const files::FileError& error = std::get<files::FileError>(read);
    // Every damage gives the same message with no caption; only detail tells the cases apart.
    EXPECT_EQ(error.message, QStringLiteral("Not a valid calendar file"));
    EXPECT_TRUE(error.caption.isEmpty());
    EXPECT_FALSE(error.detail.isEmpty());
}

QByteArray countThenImages(std::int32_t count, int images)
{
    // The images are default calendars; only the count and the length decide these cases.
    QByteArray bytes = int32Bytes(count);
    for (int i = 0; i < images; ++i)
        bytes += imageOf(Calendar());
    return bytes;
}

// Counts of 100 and 101 are refused even with all their images present; 3000 bytes cut the second
// of two images, which need 5044, and OneByteShort lacks the last byte of the third.
INSTANTIATE_TEST_SUITE_P(CalendarFile, DamagedCalendarFile, ::testing::Values(
    DamagedCase{"Empty", [] { return QByteArray(); }},
    DamagedCase{"CountCutShort", [] { return QByteArray("\x01\x00", 2); }},
    DamagedCase{"Count101", [] { return countThenImages(101, 101); }},
    DamagedCase{"Count100", [] { return countThenImages(100, 100); }},
    DamagedCase{"CountMinus1", [] { return countThenImages(-1, 0); }},
    DamagedCase{"CountHuge", [] { return countThenImages(std::numeric_limits<std::int32_t>::max(), 1); }},
    DamagedCase{"Two in 3000 bytes", [] { return countThenImages(2, 2).left(3000); }},
    DamagedCase{"OneByteShort", [] { return countThenImages(3, 3).chopped(1); }}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in parameter names, so spaces are
        // dropped: "Two in 3000 bytes" becomes Twoin3000bytes.
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

// One damaged record: damage spoils a sound calendar, expect checks what the reader made of it,
// and repairs lists each RepairReport kind with its count.
struct RecordCase {
    const char* name;
    std::function<void(Calendar&)> damage;
    std::function<void(const Calendar&)> expect;
    std::vector<std::pair<QString, int>> repairs;   // kind and count, in the order met; all in "calendar 2"
};

class DamagedCalendarRecord : public ::testing::TestWithParam<RecordCase> {};

// A damaged record is read as a safe one, whether it comes from a calendar
// file or (through the same checks) from a project file, and each repair is
// reported in the project reader's words, at the calendar's place in the file.
TEST_P(DamagedCalendarRecord, IsMadeSafeAndReported)
{
    // Calendar 1 stays sound, so only the second record in the file, "calendar 2", may be
    // reported.
    Calendar first;
    model::writeField(first.Name, QStringLiteral("untouched"));
    first.AddNonWorkRange(45000.0, 45001.0);
    Calendar damaged = first;
    GetParam().damage(damaged);

    // Count 2, then the two images, as the export writes them.
    QByteArray bytes = int32Bytes(2) + imageOf(first) + imageOf(damaged);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    files::RepairReport report;
    const auto read = files::readCalendars(buffer, &report);
    ASSERT_TRUE(std::holds_alternative<std::vector<Calendar>>(read));
    const auto& calendars = std::get<std::vector<Calendar>>(read);
    ASSERT_EQ(calendars.size(), 2u);
    EXPECT_EQ(imageOf(calendars[0]), imageOf(first));
    GetParam().expect(calendars[1]);
    // Besides the case's own checks, the whole result must pass the shared soundness check.
    EXPECT_EQ(fixtures::calendarsProblem(calendars), QString());

    std::vector<std::pair<QString, int>> reported;
    for (const files::RepairReport::Kind& kind : report.kinds()) {
        reported.emplace_back(kind.what, kind.count);
        // Each kind's first places name the damaged record alone.
        EXPECT_EQ(kind.first, QStringList{QStringLiteral("calendar 2")}) << kind.what.toStdString();
    }
    EXPECT_EQ(reported, GetParam().repairs);

    Calendar checked = damaged;
    // The same checks run on the bare record give the bytes the reader gave, so calendars read
    // from a project file end the same.
    files::makeCalendarSafe(checked);
    EXPECT_EQ(imageOf(checked), imageOf(calendars[1]));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// RangeCount is clamped to 0..99: 500 gives 99 and -3 gives 0. A full 40-byte name keeps its first
// 39 characters, the last byte becoming the terminator.
INSTANTIATE_TEST_SUITE_P(CalendarFile, DamagedCalendarRecord, ::testing::Values(
    RecordCase{"RangeCount500",
               [](Calendar& c) { c.RangeCount = 500; },
               [](const Calendar& c) { EXPECT_EQ(c.RangeCount, 99); },
               {{files::repairs::counts(), 1}}},
    RecordCase{"RangeCountNegative",
               [](Calendar& c) { c.RangeCount = -3; },
               [](const Calendar& c) { EXPECT_EQ(c.RangeCount, 0); },
               {{files::repairs::counts(), 1}}},
    RecordCase{"NameWithoutTerminator",
               [](Calendar& c) { std::memset(c.Name, 'A', sizeof c.Name); },
               [](const Calendar& c) { EXPECT_EQ(model::readField(c.Name), QString(39, QChar('A'))); },
               {{files::repairs::texts(), 1}}},
    // A range with a date that is no number holds no day: it goes, and the
    // later ranges move up, with the days they mark.
    RecordCase{"RangeDatesNotANumber",
               [](Calendar& c) {
                   // Ranges 2 to 4 are added after range 1 of first; ranges 2 and 4 each hold a
                   // value that is no number.
                   c.AddNonWorkRange(kNaN, 45100.0);
                   c.AddNonWorkRange(45200.0, 45201.0);
                   c.AddNonWorkRange(45300.0, kNaN);
                   // Beyond the count: never read, but no file holds a value that is no number.
                   c.Ranges[5] = {-kInf, kNaN, 0, 0};
                   c.Ranges[6] = {1e308, -1e308, 0, 0};   // finite: kept as stored
               },
               [](const Calendar& c) {
                   // Ranges 2 and 4 are dropped, range 3 moves up to entry 2, entries 3 and 4 are
                   // left zero, and entry 5's two non-finite values become 0.
                   EXPECT_EQ(c.RangeCount, 2);
                   EXPECT_EQ(c.Ranges[1].From, 45000.0);
                   EXPECT_EQ(c.Ranges[2].From, 45200.0);
                   EXPECT_EQ(c.Ranges[2].To, 45201.0);
                   EXPECT_EQ(c.Ranges[3].From, 0.0);
                   EXPECT_EQ(c.Ranges[4].To, 0.0);
                   EXPECT_EQ(c.Ranges[5].From, 0.0);
                   EXPECT_EQ(c.Ranges[5].To, 0.0);
                   EXPECT_EQ(c.Ranges[6].From, 1e308);
                   EXPECT_EQ(c.Ranges[6].To, -1e308);
               },
               {{files::repairs::numbers(), 2}, {files::repairs::ranges(), 2}}},
    // Infinite and far dates reach the first or last day a date field takes,
    // so the range keeps every day it marked there: never a date set to 0,
    // which would make it a holiday of a century.
    RecordCase{"RangeDatesInfiniteOrFar",
               [](Calendar& c) {
                   // Ranges 2 to 5; five values lie outside the days a date field takes: -inf,
                   // +inf, 1e300, -1e300 and LastDayNumber + 1.
                   c.AddNonWorkRange(-kInf, 45100.0);
                   c.AddNonWorkRange(45200.0, kInf);
                   c.AddNonWorkRange(1e300, -1e300);
                   c.AddNonWorkRange(model::LastDayNumber + 0.75, model::LastDayNumber + 1.0);
               },
               [](const Calendar& c) {
                   EXPECT_EQ(c.RangeCount, 5);
                   EXPECT_EQ(c.Ranges[2].From, model::FirstDayNumber);
                   EXPECT_EQ(c.Ranges[2].To, 45100.0);
                   EXPECT_EQ(c.Ranges[3].From, 45200.0);
                   EXPECT_EQ(c.Ranges[3].To, model::LastDayNumber);
                   EXPECT_EQ(c.Ranges[4].From, model::LastDayNumber);
                   // Clamping leaves From after To here: a range's ends are not reordered.
                   EXPECT_EQ(c.Ranges[4].To, model::FirstDayNumber);
                   EXPECT_EQ(c.Ranges[5].From, model::LastDayNumber + 0.75);   // still the last day
                   EXPECT_EQ(c.Ranges[5].To, model::LastDayNumber);
               },
               {{files::repairs::dates(), 5}}},
    RecordCase{"WeekdayFlagsOtherThanZeroAndOne",
               [](Calendar& c) {
                   // Any flag other than 0 becomes 1, even -1, giving two weekday repairs.
                   c.Week.Tuesday = 7;
                   c.Week.Sunday = -1;
               },
               [](const Calendar& c) {
                   EXPECT_EQ(c.Week.Tuesday, 1);
                   EXPECT_EQ(c.Week.Sunday, 1);
                   EXPECT_EQ(c.Week.Saturday, 0);
                   EXPECT_EQ(c.Week.Count, 5);   // as stored: within 0..7
               },
               {{files::repairs::weekdays(), 2}}},
    RecordCase{"DaysPerWeekBeyondSeven",
               [](Calendar& c) {
                   // Five flags are set, so both counts become 5: 99999 and -2 each count as one
                   // repair.
                   c.SetWorkingWeek(1, 1, 1, 1, 0, 0, 1);
                   c.WorkingDaysPerWeek = 99999;
                   c.Week.Count = -2;
               },
               [](const Calendar& c) {
                   EXPECT_EQ(c.WorkingDaysPerWeek, 5);
                   EXPECT_EQ(c.Week.Count, 5);
               },
               {{files::repairs::weekCounts(), 2}}},
    RecordCase{"ManyKindsAtOnce",
               [](Calendar& c) {
                   // Five kinds, one each, reported in the order met: the name, the NaN-to-inf
                   // range dropped, Ranges[1].To clamped to the last day, Monday's flag, and the
                   // days per week.
                   std::memset(c.Name, 'B', sizeof c.Name);
                   c.AddNonWorkRange(kNaN, kInf);
                   c.Ranges[1].To = kInf;
                   c.Week.Monday = 2;
                   c.WorkingDaysPerWeek = 8;
               },
               [](const Calendar& c) {
                   EXPECT_EQ(c.RangeCount, 1);
                   EXPECT_EQ(c.Ranges[1].To, model::LastDayNumber);
                   EXPECT_EQ(c.WorkingDaysPerWeek, 5);
               },
               {{files::repairs::texts(), 1}, {files::repairs::ranges(), 1}, {files::repairs::dates(), 1},
                {files::repairs::weekdays(), 1}, {files::repairs::weekCounts(), 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarFile, AWriteThatFailsIsReported)
{
    const std::vector<Calendar> calendars = threeCalendars();
    // The device stops at 3000 bytes, partway through the second image.
    FailingDevice full(3000);
    const files::FileStatus status = files::writeCalendars(calendars, full);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->message, QStringLiteral("The file could not be saved."));
}

// The disk refuses the file part way (a file size limit, as a full disk
// would): the export reports it and the file exported before stays.
TEST(CalendarFile, AFailedExportKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.LVC"));
    // A first export leaves a file holding count 0, which the failed export must not touch.
    ASSERT_FALSE(files::exportCalendarFile(path, {}));

    const std::vector<Calendar> calendars = threeCalendars();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with it
    // ignored, the write fails instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 3000 bytes is below the 7564 that the count and three images need.
    small.rlim_cur = 3000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const files::FileStatus status = files::exportCalendarFile(path, calendars);
    // The limit and handler are restored before any assertion, since a failing ASSERT returns at
    // once and would leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->message, QStringLiteral("The file could not be saved."));
    EXPECT_EQ(contents(path), int32Bytes(0));
    // Only site.LVC is in the folder: nothing written part way remains beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.LVC")});

    // A folder that does not exist fails with the same message.
    const files::FileStatus noFolder
        = files::exportCalendarFile(dir.filePath(QStringLiteral("no/such/folder/site.LVC")), calendars);
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_EQ(noFolder->message, QStringLiteral("The file could not be saved."));
}

TEST(CalendarFile, Names)
{
    EXPECT_EQ(files::calendarExportName(QStringLiteral("/tmp/site")), QStringLiteral("/tmp/site.LVC"));
    // An extension of lvc in any letter case is kept; any other, even ".1" or a dot in a folder's
    // name, gets .LVC added.
    EXPECT_EQ(files::calendarExportName(QStringLiteral("/tmp/site.lvc")), QStringLiteral("/tmp/site.lvc"));
    EXPECT_EQ(files::calendarExportName(QStringLiteral("/tmp/site.txt")), QStringLiteral("/tmp/site.txt.LVC"));
    EXPECT_EQ(files::calendarExportName(QStringLiteral("/tmp/Cal v2.1")), QStringLiteral("/tmp/Cal v2.1.LVC"));
    EXPECT_EQ(files::calendarExportName(QStringLiteral("/tmp/a.b/site")), QStringLiteral("/tmp/a.b/site.LVC"));

    EXPECT_TRUE(files::isCalendarFileName(QStringLiteral("/tmp/site.LVC")));
    EXPECT_TRUE(files::isCalendarFileName(QStringLiteral("/tmp/site.lvc")));
    EXPECT_TRUE(files::isCalendarFileName(QStringLiteral("/tmp/site.Lvc")));
    // Only a last suffix of lvc, in any letter case, marks a calendar file.
    EXPECT_FALSE(files::isCalendarFileName(QStringLiteral("/tmp/site.LV8")));
    EXPECT_FALSE(files::isCalendarFileName(QStringLiteral("/tmp/site")));
    EXPECT_FALSE(files::isCalendarFileName(QStringLiteral("/tmp/site.LVC.txt")));
}

// A short, fixed corpus of damaged calendar files: each is refused with the
// reader's message or gives sound calendars.
void expectSoundOrRefused(const QByteArray& bytes, const std::string& what)
{
    const auto read = readBytes(bytes);
    // Any other error message, such as the open failure, fails the case.
    if (const auto* error = std::get_if<files::FileError>(&read)) {
        EXPECT_EQ(error->message, QStringLiteral("Not a valid calendar file")) << what;
        return;
    }
    EXPECT_EQ(fixtures::calendarsProblem(std::get<std::vector<Calendar>>(read)), QString()) << what;
}

TEST(CalendarFile, DamagedCorpus)
{
    const std::vector<Calendar> calendars = threeCalendars();
    // 5044 bytes: the count, then calendars 2 and 3.
    QByteArray sound = int32Bytes(2) + imageOf(calendars[1]) + imageOf(calendars[2]);
    // Every aligned int32 huge or negative, so every count is hit.
    for (qsizetype at = 0; at + 4 <= sound.size(); at += 4) {
        // 1261 aligned offsets, each set in turn to the int32 maximum, -1 and 100.
        for (std::int32_t value : {std::numeric_limits<std::int32_t>::max(), -1, 100}) {
            QByteArray bytes = sound;
            std::memcpy(bytes.data() + at, &value, sizeof value);
            expectSoundOrRefused(bytes, "int at " + std::to_string(at));
        }
    }
    // Doubles that are not numbers over every range slot.
    for (qsizetype at = 4 + 56; at + 8 <= 4 + 2456; at += 8) {
        QByteArray bytes = sound;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        std::memcpy(bytes.data() + at, &nan, sizeof nan);
        expectSoundOrRefused(bytes, "double at " + std::to_string(at));
    }
    // A fixed seed makes the same 300 variants every run.
    std::mt19937 random(20261212);
    for (int variant = 0; variant < 300; ++variant) {
        QByteArray bytes = sound;
        // Variant v flips v % 8 + 1 single bits at random places: variant 10 flips three.
        for (int f = 0; f <= variant % 8; ++f) {
            const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
        }
        // Every fifth variant is also cut to a random shorter length, 0 included.
        if (variant % 5 == 0)
            bytes.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size())));
        expectSoundOrRefused(bytes, "variant " + std::to_string(variant));
    }
}

} // namespace
