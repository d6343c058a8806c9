#pragma once

#include <QString>

#include <functional>

#include "files/FileError.h"
#include "files/RepairReport.h"
#include "model/ChartParams.h"

class QIODevice;

namespace model {
class ProjectStore;
}

namespace files {

// The project file: a version word, then every list of the project as a count
// followed by the fixed-size images of its records, little-endian, in one
// fixed order. Version 80 (".LV8") is read and written; versions 5 (".LV5",
// ".LV6") and 7 (".LV7") are only read.

// Writes the whole project in the current format. The header is written with
// its save stamp at -1; nothing in the store changes.
FileStatus writeProject(const model::ProjectStore& project, QIODevice& out);

// The readers fill a store that the caller has emptied (every list empty but
// calendar 1, as the open command leaves it). On failure the store holds a
// partial project, which the caller replaces by the empty one. The readers
// neither validate nor renumber; readProjectFile does both.
FileStatus ReadProjectV8(QIODevice& in, model::ProjectStore& project);
// Older layouts are given every default of `environment` before their stored
// fields are copied in; every layout's file name becomes `fileName`.
FileStatus ReadProjectV5(QIODevice& in, model::ProjectStore& project, const model::LayoutEnvironment& environment,
                         const QString& fileName);
FileStatus ReadProjectV7(QIODevice& in, model::ProjectStore& project, const model::LayoutEnvironment& environment,
                         const QString& fileName);

// Opens `path` into the emptied store: a file whose version word is 80 goes
// to the current reader whatever its extension, any other to the reader its
// extension names. Then every value inside the records is made safe to use
// (makeProjectSafe), and after an older file the saved sequences and the id
// counters are set so that new records get ids no record holds. On failure
// the caller resets the project and shows the error. On success `repairs`,
// when given, holds what was made safe: when it is not empty the caller shows
// its summary once and marks the project modified.
// The refusal of a name no project reader takes (Invalid file type), or none.
FileStatus checkProjectFileName(const QString& path);
FileStatus readProjectFile(const QString& path, model::ProjectStore& project,
                           const model::LayoutEnvironment& environment, RepairReport* repairs = nullptr);
// The same from an open device; `fileName` gives the extension and the name
// that older layouts keep.
FileStatus readProject(QIODevice& in, const QString& fileName, model::ProjectStore& project,
                       const model::LayoutEnvironment& environment, RepairReport* repairs = nullptr);

// Saving. The name written is currentFormatName of the project's file name
// (".LV8" in place of an older extension, or added); when that changes the
// name and a file of the new name exists, `confirmReplace` is asked first
// (false: the save is declined). Only a complete save clears Modified, sets
// the header's save stamp to -1, takes the new name and writes it into the
// working layout; a declined or failed save leaves the store as it was and
// the old file intact.
enum class SaveResult { Saved, Declined, Failed };

struct SaveOutcome {
    SaveResult result = SaveResult::Failed;
    FileError error;   // when Failed: the message to show
};

SaveOutcome SaveProjectFile(model::ProjectStore& project,
                            const std::function<bool(const QString& existingFile)>& confirmReplace);

} // namespace files
