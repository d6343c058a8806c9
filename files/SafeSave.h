#pragma once

#include "files/FileError.h"

#include <QString>

#include <functional>

class QFile;
class QIODevice;

namespace files {

enum class ReplaceResult {
    Written,      // the target now holds the new content
    NotCreated,   // the temporary file could not be made; nothing was touched
    Failed,       // a write, the flush or the replace failed; the old file is intact
};

// Every file the program writes goes through here: the content goes to a
// temporary file beside `target`, and the target is replaced only once
// `write` succeeded, every byte reached the disk and the file has the size
// written, so a failed save never costs the previous file. `reason`, when
// given, receives the system's account of a failure.
//
// The temporary file has no name where the file system allows (a killed
// save leaves nothing); elsewhere (FAT) it is ".<target name>.<6 letters or
// digits>.tmp" beside the target, locked while it is written. Such a file of
// the same target that no save holds was left by a killed one: the next save
// to that target removes it, and nothing else.
ReplaceResult saveReplacing(const QString& target, const std::function<bool(QIODevice&)>& write,
                            QString* reason = nullptr);

// The file a save to `target` replaces: a symbolic link followed to the
// file it names (a link to no file, to the file it would make), as
// saveReplacing follows it, so that what judges a name judges that file.
QString replacedFile(const QString& target);

// For tests: false makes every save take the named temporary file, as on a
// file system without unnamed ones. Returns the setting before.
bool setUnnamedTemporaryFiles(bool allowed);

// saveReplacing as the platform's writers take it (platform::FileSaver):
// true once the target holds the new content.
bool saveFile(const QString& target, const std::function<bool(QIODevice&)>& write, QString* reason);

// An export through saveReplacing: `write` writes the file's content; any
// failure is `failureMessage` with the detail of what went wrong.
FileStatus exportReplacing(const QString& target, const QString& failureMessage,
                           const std::function<FileStatus(QIODevice&)>& write);

// Opens `file` for reading only when its path names a regular file, so a
// FIFO or device never blocks or feeds a reader; false otherwise, with the
// reason in `reason` when given.
bool openRegularFile(QFile& file, QString* reason = nullptr);

} // namespace files
