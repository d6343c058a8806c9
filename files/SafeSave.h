#pragma once

#include "files/FileError.h"

#include <QString>

#include <functional>

class QIODevice;

namespace files {

enum class ReplaceResult {
    Written,      // the target now holds the new content
    NotCreated,   // the temporary file could not be made; nothing was touched
    Failed,       // a write, the flush or the replace failed; the old file is intact
};

// Writes through a temporary file beside `target` and replaces the target
// only once `write` succeeded and the data reached the disk, so a failed save
// never costs the previous file.
ReplaceResult saveReplacing(const QString& target, const std::function<bool(QIODevice&)>& write);

// An export through saveReplacing: `write` writes the file's content; any
// failure is `failureMessage` with the detail of what went wrong.
FileStatus exportReplacing(const QString& target, const QString& failureMessage,
                           const std::function<FileStatus(QIODevice&)>& write);

} // namespace files
