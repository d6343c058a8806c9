// Writes the seed corpus of every fuzz target into <dir>/<target>/.

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>

#include "files/CalendarFile.h"
#include "files/SchematicFile.h"
#include "model/Text.h"
#include "tests/files/OlderFiles.h"
#include "tests/files/ProjectFixtures.h"

namespace {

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
    std::vector<model::Calendar> calendars(2);
    model::writeField(calendars[0].Name, QStringLiteral("Site"));
    calendars[0].SetWorkingWeek(1, 1, 1, 1, 1, 1, 0);
    calendars[0].RecomputeWeekTotals();
    calendars[0].AddNonWorkRange(45285.0, 45292.0);
    calendars[0].AddNonWorkRange(45383.0, 45383.5);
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus dir>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const model::ProjectStore empty;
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
                    && write(root.filePath(QStringLiteral("fuzz_schematic_file")), "schematic", schematicFile());
    return ok ? 0 : 1;
}
