#include "files/SafeSave.h"

#include <QSaveFile>

namespace files {

ReplaceResult saveReplacing(const QString& target, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(target);
    // Never fall back to writing the target in place (a folder we may not
    // create files in): that would give up the old file on failure.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return ReplaceResult::NotCreated;
    // The device buffers the last writes; commit() would replace the target
    // even when flushing them fails (a full disk), so flush and check first.
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        return ReplaceResult::Failed;
    }
    // commit() flushes, syncs the temporary file to disk and renames it over
    // the target; on any failure it removes the temporary and keeps the target.
    return file.commit() ? ReplaceResult::Written : ReplaceResult::Failed;
}

FileStatus exportReplacing(const QString& target, const QString& failureMessage,
                           const std::function<FileStatus(QIODevice&)>& write)
{
    QString detail;
    const ReplaceResult result = saveReplacing(target, [&](QIODevice& out) {
        const FileStatus written = write(out);
        if (written)
            detail = written->detail;
        return !written.has_value();
    });
    switch (result) {
    case ReplaceResult::Written:
        return std::nullopt;
    case ReplaceResult::NotCreated:
        return FileError{FileErrorCode::CouldNotCreate, failureMessage, QString(),
                         QStringLiteral("cannot create a file beside %1").arg(target)};
    case ReplaceResult::Failed:
        break;
    }
    return FileError{FileErrorCode::WriteFailed, failureMessage, QString(),
                     detail.isEmpty() ? QStringLiteral("writing %1 failed").arg(target) : detail};
}

} // namespace files
