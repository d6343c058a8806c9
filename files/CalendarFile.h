#pragma once

#include <QString>

#include <span>
#include <vector>

#include "files/FileError.h"
#include "model/Calendar.h"

class QIODevice;

namespace files {

class RepairReport;

// The calendar file (".LVC"): an int32 count N, then N calendar record images
// of 2520 bytes, little-endian, with no header. A project exports every
// calendar but calendar 1, so a file holds at most 99.
inline constexpr int MaxCalendarsInFile = 99;

namespace messages {
inline QString invalidCalendarFile() { return QStringLiteral("Not a valid calendar file"); }
inline QString couldNotOpenCalendarFile() { return QStringLiteral("Could not open calendar file"); }
inline QString couldNotSaveCalendarFile() { return couldNotSave(); }
} // namespace messages

// The name an export writes (outputFileName): ".LVC" is added unless the
// name ends in it or in another extension of the program's files.
QString calendarExportName(const QString& chosen);

// Whether import takes the file: its extension is ".LVC" in any letter case
// (the export keeps a typed "site.lvc").
bool isCalendarFileName(const QString& fileName);
// The refusal of any other name (Invalid file type), or none.
FileStatus checkCalendarFileName(const QString& fileName);

// Writes the count and the images of `calendars` in order.
FileStatus writeCalendars(std::span<const model::Calendar> calendars, QIODevice& out);

// Exports `calendars` (a project's calendars 2..count) to `path` through a
// temporary file, so a failed export keeps the file that was there.
FileStatus exportCalendarFile(const QString& path, std::span<const model::Calendar> calendars);

// Reads a whole calendar file. The count must lie in 0..99 and that many whole
// records must follow before any is taken; each record then passes the
// project reader's calendar checks (makeCalendarsSafe), which count what they
// repaired in `repairs` when given, emptied first. On failure nothing is
// returned but the error.
FileResult<std::vector<model::Calendar>> readCalendars(QIODevice& in, RepairReport* repairs = nullptr);
FileResult<std::vector<model::Calendar>> readCalendarFile(const QString& path, RepairReport* repairs = nullptr);

} // namespace files
