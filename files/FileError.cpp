/*
 * Builds the text of failed file reads and writes. fileAndReason joins path and reason, shownText
 * puts the error's sentence above that on a paragraph of its own, and shownCaption falls back to
 * "Error"; the other functions fill in FileError values for saves, wrong types and named paths.
 */
#include "files/FileError.h"

#include <QDir>

namespace files {

QString fileAndReason(const QString& path, const QString& reason)
{
    const QString file = QDir::toNativeSeparators(path);
    if (reason.isEmpty())
        return file;
    // With no path, the reason stands alone; "x/a.LV8" and "disk full" give "x/a.LV8: disk full".
    return file.isEmpty() ? reason : file + QStringLiteral(": ") + reason;
}

QString shownText(const FileError& error)
{
    const QString where = fileAndReason(error.path, error.detail);
    // With neither path nor detail, the message is shown alone, with no blank paragraph after it.
    return where.isEmpty() ? error.message : error.message + QStringLiteral("\n\n") + where;
}

QString shownCaption(const FileError& error)
{
    return error.caption.isEmpty() ? messages::errorCaption() : error.caption;
}

QString saveFailedText(const QString& path, const QString& reason)
{
    return shownText({FileErrorCode::WriteFailed, messages::couldNotSave(), QString(), reason, path});
}

FileError wrongFileType(const QString& path, const QString& expected)
{
    return {FileErrorCode::InvalidFileType, messages::invalidFileType(), QString(),
            QStringLiteral("not a %1").arg(expected), path};
}

FileError naming(FileError error, const QString& path)
{
    error.path = path;
    return error;
}

} // namespace files
