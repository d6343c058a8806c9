#include "files/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace files {
namespace {

void tell(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

} // namespace

ReplaceResult saveReplacing(const QString& target, const std::function<bool(QIODevice&)>& write, QString* reason)
{
    // A folder, FIFO or device of that name is never replaced or written into.
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile()) {
        tell(reason, QStringLiteral("%1 is not a regular file").arg(target));
        return ReplaceResult::NotCreated;
    }
    QSaveFile file(target);
    // Never fall back to writing the target in place (a folder we may not
    // create files in): that would give up the old file on failure.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        tell(reason, file.errorString());
        return ReplaceResult::NotCreated;
    }
    // The device buffers the last writes; commit() would replace the target
    // even when flushing them fails (a full disk), so flush and check first,
    // and make sure the disk holds every byte handed over.
    const bool written = write(file);
    const bool flushed = written && file.flush();
    // A disk filling up takes part of the flush and gives no reason; a
    // second attempt fails outright with the system's.
    if (written && !flushed)
        (void)file.flush();
    if (!flushed || file.size() != file.pos()) {
        tell(reason, file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("writing %1 failed").arg(target));
        file.cancelWriting();
        return ReplaceResult::Failed;
    }
    // commit() syncs the temporary file to disk and renames it over the
    // target; on any failure it removes the temporary and keeps the target.
    if (!file.commit()) {
        tell(reason, file.errorString());
        return ReplaceResult::Failed;
    }
    return ReplaceResult::Written;
}

bool saveFile(const QString& target, const std::function<bool(QIODevice&)>& write, QString* reason)
{
    return saveReplacing(target, write, reason) == ReplaceResult::Written;
}

FileStatus exportReplacing(const QString& target, const QString& failureMessage,
                           const std::function<FileStatus(QIODevice&)>& write)
{
    QString detail;
    QString reason;
    const ReplaceResult result = saveReplacing(
        target,
        [&](QIODevice& out) {
            const FileStatus written = write(out);
            if (written)
                detail = written->detail;
            return !written.has_value();
        },
        &reason);
    switch (result) {
    case ReplaceResult::Written:
        return std::nullopt;
    case ReplaceResult::NotCreated:
        return FileError{FileErrorCode::CouldNotCreate, failureMessage, QString(), reason};
    case ReplaceResult::Failed:
        break;
    }
    return FileError{FileErrorCode::WriteFailed, failureMessage, QString(), detail.isEmpty() ? reason : detail};
}

bool openRegularFile(QFile& file, QString* reason)
{
    // Checked before opening: opening a FIFO for reading waits for a writer.
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile()) {
        tell(reason, QStringLiteral("%1 is not a regular file").arg(file.fileName()));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        tell(reason, file.errorString());
        return false;
    }
    // The name may have been swapped for a special file in between.
    if (file.isSequential()) {
        file.close();
        tell(reason, QStringLiteral("%1 is not a regular file").arg(file.fileName()));
        return false;
    }
    return true;
}

} // namespace files
