// Writes the seed corpus of every fuzz target into <dir>/<target>/.

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "files/CalendarFile.h"
#include "files/SchematicFile.h"
#include "model/DayNumber.h"
#include "model/Text.h"
#include "tests/files/OlderFiles.h"
#include "tests/files/ProjectFixtures.h"

namespace {

// mkpath's result is not checked; a missing folder makes the open fail instead. The result is true
// only when the file opens and every byte is written.
bool write(const QString& dir, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Two calendars: one with ranges (one of them with a time of day), one
// without, and a name that fills its field.
QByteArray calendarFile()
{
    // The first calendar gets six working days and one day off. It has one multi-day range and one
    // ending half a day later; the second calendar has no ranges.
    std::vector<model::Calendar> calendars(2);
    model::writeField(calendars[0].Name, QStringLiteral("Site"));
    calendars[0].SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    // Recomputed after the week is set, so the stored totals agree with the working days.
    calendars[0].RecomputeWeekTotals();
    calendars[0].AddNonWorkRange(45285.0, 45292.0);
    calendars[0].AddNonWorkRange(45383.0, 45383.5);
    // 39 characters fill the name field, testing the longest name the reader must accept.
    model::writeField(calendars[1].Name, QString(39, QLatin1Char('n')));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    (void)files::writeCalendars(calendars, out);
    return bytes;
}

// A shape, a line and a styled text.
QByteArray schematicFile()
{
    // Only some fields are set; the rest keep the record types' default values.
    files::SchematicItems items;
    items.shapes.resize(1);
    items.shapes[0].ShapeType = 2;
    items.shapes[0].Length = 10.0f;
    items.shapes[0].Height = 4.0f;
    model::writeField(items.shapes[0].Description, QStringLiteral("Bridge"));
    items.lines.resize(1);
    items.lines[0].EndChainage = 100.0;
    items.lines[0].LineWidth = 2;
    items.texts.resize(1);
    model::writeField(items.texts[0].Text, QStringLiteral("River"));
    model::writeField(items.texts[0].FontName, QStringLiteral("Arial"));
    items.texts[0].FontSize = 10;
    items.texts[0].FontStyle = 3;
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    (void)files::writeSchematic(items, out);
    return bytes;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every kind of calendar damage a reader repairs, in one calendar.
model::Calendar damagedCalendar()
{
    // The name has no terminator, and the ranges have a NaN end, an infinite end, an infinite
    // start and a huge end. RangeCount claims 500 ranges, a weekday holds 7, another holds -1, and
    // the days per week are 99999.
    model::Calendar c;
    std::memset(c.Name, 'N', sizeof c.Name);
    c.AddNonWorkRange(45000.0, kNaN);
    c.AddNonWorkRange(45100.0, kInf);
    c.AddNonWorkRange(-kInf, 45200.0);
    c.AddNonWorkRange(45300.0, 1e300);
    c.RangeCount = 500;
    c.Week.Tuesday = 7;
    c.Week.Sunday = -1;
    c.WorkingDaysPerWeek = 99999;
    return c;
}

QByteArray damagedCalendarFile()
{
    std::vector<model::Calendar> calendars{damagedCalendar()};
    // The second calendar is otherwise default but has a negative range count.
    calendars.emplace_back().RangeCount = -3;
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    (void)files::writeCalendars(calendars, out);
    return bytes;
}

// A text without its end, numbers not finite and a width beyond the limit.
QByteArray damagedSchematicFile()
{
    // Covers an unterminated description, infinite and NaN coordinates, a very large offset, and
    // line widths of 99999 and -99999.
    files::SchematicItems items;
    items.shapes.resize(1);
    std::memset(items.shapes[0].Description, 'S', sizeof items.shapes[0].Description);
    items.shapes[0].Height = std::numeric_limits<float>::infinity();
    items.lines.resize(1);
    items.lines[0].StartChainage = kNaN;
    items.lines[0].LineWidth = 99999;
    items.texts.resize(1);
    items.texts[0].Chainage = -kInf;
    items.texts[0].VerticalOffset = 1e308;
    items.shapes[0].LineWidth = -99999;
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    (void)files::writeSchematic(items, out);
    return bytes;
}

QByteArray damagedProject()
{
    // The sound fixture with one damaged calendar added, counts out of range, an unterminated
    // name, non-finite dates and an out-of-range line width.
    auto p = fixtures::soundProject();
    (void)p->Calendars.add(damagedCalendar());
    p->Planned[1].PredecessorCount = 500;
    p->Planned[2].SuccessorCount = -3;
    std::memset(p->Project.Name, 'P', sizeof p->Project.Name);
    p->Planned[1].Start = kNaN;
    p->Actuals[1].DateFrom = -kInf;
    p->Project.DefaultLineWidth = 99999;
    // Values no field takes: a date past 31/12/9999, ±1e308, widths below 0.
    p->Annotations[1].Date = model::LastDayNumber + 1.0;
    p->Planned[2].Finish = 1e308;
    p->Elements[1].ChainageBase = -1e308;
    p->WorkingLayout.RangeChainageTo = 1e308;
    p->Elements[2].PlannedWidth = -1;
    return fixtures::imageOf(*p);
}

// The older formats' images, damaged as damagedProject is.
struct OlderDamage {
    // A template so the same damage applies to both older formats' header and task types. tasks.at
    // throws if the image has fewer than two tasks.
    template <class Header, class Tasks>
    void operator()(Header& header, Tasks& tasks, std::vector<model::Calendar>& calendars) const
    {
        calendars.push_back(damagedCalendar());
        tasks.at(0).SuccessorCount = 500;
        tasks.at(1).Counts[0] = -3;
        std::memset(tasks.at(0).Description, 'D', sizeof tasks.at(0).Description);
        tasks.at(0).Values[0] = kNaN;
        tasks.at(1).Values[1] = kInf;
        tasks.at(1).Values[0] = -1e308;
        // Per the fixture's own note, Values[3] is the task start.
        tasks.at(0).Values[3] = model::LastDayNumber + 1.0;   // the start
        header.DefaultLineWidth = 99999;
    }
};

} // namespace

// Takes exactly one argument, the corpus folder. It exits with 2 on wrong usage, 1 if any seed
// fails to write, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus dir>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // A default-constructed store gives the "empty" project seed.
    const model::ProjectStore empty;
    // The && chain stops at the first failed write, so any later seeds are not written. The sound
    // settings seed uses CRLF line ends; its damaged twin uses LF, claims 500 recent files and has
    // an entry 5000 bytes long.
    const bool ok = write(root.filePath(QStringLiteral("fuzz_project_v8")), "empty", fixtures::imageOf(empty))
                    && write(root.filePath(QStringLiteral("fuzz_project_v8")), "sound",
                             fixtures::imageOf(*fixtures::soundProject()))
                    && write(root.filePath(QStringLiteral("fuzz_project_v8")), "pattern",
                             fixtures::imageOf(*fixtures::patternProject()))
                    && write(root.filePath(QStringLiteral("fuzz_project_v7")), "older", fixtures::olderFile7())
                    && write(root.filePath(QStringLiteral("fuzz_project_v5")), "older", fixtures::olderFile5())
                    && write(root.filePath(QStringLiteral("fuzz_settings")), "settings",
                             "[Recent Files]\r\nNr=2\r\n[MRU List]\r\nMRU1=C:\\plans\\road.LV8\r\nMRU2=/tmp/a.LV7\r\n")
                    && write(root.filePath(QStringLiteral("fuzz_calendar_file")), "calendars", calendarFile())
                    && write(root.filePath(QStringLiteral("fuzz_schematic_file")), "schematic", schematicFile())
                    // The damage every reader repairs and reports.
                    && write(root.filePath(QStringLiteral("fuzz_project_v8")), "damaged", damagedProject())
                    && write(root.filePath(QStringLiteral("fuzz_project_v7")), "damaged",
                             fixtures::olderFile7(OlderDamage{}))
                    && write(root.filePath(QStringLiteral("fuzz_project_v5")), "damaged",
                             fixtures::olderFile5(OlderDamage{}))
                    && write(root.filePath(QStringLiteral("fuzz_calendar_file")), "damaged", damagedCalendarFile())
                    && write(root.filePath(QStringLiteral("fuzz_schematic_file")), "damaged", damagedSchematicFile())
                    && write(root.filePath(QStringLiteral("fuzz_settings")), "damaged",
                             "[Recent Files]\nNr=500\n[MRU List]\nMRU1=" + QByteArray(5000, 'n')
                                 + "\nMRU2=/plans/a.LV8");
    // A nonzero exit signals that the corpus is incomplete.
    return ok ? 0 : 1;
}
