/*
 * Stores calendar lists as a count followed by raw Calendar records. readCalendars checks the
 * count against 0..MaxCalendarsInFile and against the bytes left, reads every record in one call,
 * then passes them to makeCalendarsSafe. readCalendarFile opens the file and names the path in any
 * error. Export hands writeCalendars to exportReplacing as its writer.
 */
#include "files/CalendarFile.h"

#include <QFile>

#include "files/ByteStream.h"
#include "files/ProjectValidation.h"
#include "files/OutputNames.h"
#include "files/ProjectFileNames.h"
#include "files/RepairReport.h"
#include "files/SafeSave.h"

namespace files {

namespace {

FileError invalidFile(const QString& detail)
{
    return FileError{FileErrorCode::Damaged, messages::invalidCalendarFile(), QString(), detail};
}

} // namespace

QString calendarExportName(const QString& chosen)
{
    return outputFileName(chosen, {QStringLiteral("LVC")});
}

bool isCalendarFileName(const QString& fileName)
{
    // Only the extension is compared, ignoring case, so ".lvc" passes too.
    return extensionOf(fileName).compare(QStringLiteral(".LVC"), Qt::CaseInsensitive) == 0;
}

FileStatus checkCalendarFileName(const QString& fileName)
{
    if (!isCalendarFileName(fileName))
        return wrongFileType(fileName, QStringLiteral("calendar file (.LVC)"));
    return std::nullopt;
}

FileStatus writeCalendars(std::span<const model::Calendar> calendars, QIODevice& out)
{
    ByteWriter writer(out);
    writer.writeList(calendars);
    // Write failures surface only here, after the final flush; the device's errorString becomes
    // the detail.
    if (!writer.finish())
        return FileError{FileErrorCode::WriteFailed, messages::couldNotSaveCalendarFile(), QString(), out.errorString()};
    return std::nullopt;
}

FileStatus exportCalendarFile(const QString& path, std::span<const model::Calendar> calendars)
{
    return exportReplacing(path, messages::couldNotSaveCalendarFile(),
                           [&](QIODevice& out) { return writeCalendars(calendars, out); });
}

FileResult<std::vector<model::Calendar>> readCalendars(QIODevice& in, RepairReport* repairs)
{
    // The report is cleared first, so a failed read never leaves an earlier file's repairs behind.
    if (repairs)
        *repairs = RepairReport();
    ByteReader reader(in);
    std::int32_t count = 0;
    if (!reader.readCount(count, 0, MaxCalendarsInFile, sizeof(model::Calendar), "calendar"))
        return invalidFile(reader.failure());
    // The vector is allocated only after readCount has checked the count against the bytes the
    // device holds, when the device can tell.
    std::vector<model::Calendar> calendars(static_cast<std::size_t>(count));
    // A count of 0 skips the read and returns an empty list.
    if (count > 0 && !reader.readBytes(calendars.data(), calendars.size() * sizeof(model::Calendar)))
        return invalidFile(reader.failure());
    makeCalendarsSafe(calendars, repairs);
    return calendars;
}

FileResult<std::vector<model::Calendar>> readCalendarFile(const QString& path, RepairReport* repairs)
{
    // The report is cleared here too, because an open failure returns before readCalendars runs.
    if (repairs)
        *repairs = RepairReport();
    QFile file(path);
    QString reason;
    if (!openRegularFile(file, &reason))
        return FileError{FileErrorCode::CouldNotOpen, messages::couldNotOpenCalendarFile(), QString(), reason, path};
    auto read = readCalendars(file, repairs);
    // Read errors get the path attached; a success passes through unchanged.
    if (const FileError* error = std::get_if<FileError>(&read))
        return naming(*error, path);
    return read;
}

} // namespace files
