#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace files {

// What went wrong, for callers that act on the kind of failure rather than
// on the text shown.
enum class FileErrorCode {
    InvalidFileType,      // the name's extension is not one of the project files
    CouldNotOpen,         // the file could not be opened for reading
    Damaged,              // the contents end early or hold a count or value out of range
    UnsupportedVersion,   // a current-format name whose version word is not the current one
    CouldNotCreate,       // no file name, or the file could not be created for writing
    WriteFailed,          // a write failed part way
};

// A failed read or write: its kind, the text the user is shown, the caption
// of its box (empty: no caption of its own) and a detail for logs and tests.
struct FileError {
    FileErrorCode code = FileErrorCode::Damaged;
    QString message;
    QString caption;
    QString detail;
};

using FileStatus = std::optional<FileError>;   // empty = success

template <class T>
using FileResult = std::variant<T, FileError>;

// The messages of the project files, exactly as the user sees them.
namespace messages {
inline QString couldNotOpenFile() { return QStringLiteral("The file could not be opened"); }
inline QString couldNotReadProject() { return QStringLiteral("Could not open project file."); }
inline QString unsupportedFormat() { return QStringLiteral("Did not recognize the file format - Unsupported"); }
inline QString couldNotCreateFile() { return QStringLiteral("The file could not be saved"); }
inline QString couldNotWriteProject() { return QStringLiteral("Could not save project file."); }
inline QString invalidFileType() { return QStringLiteral("Invalid file type"); }
inline QString warningCaption() { return QStringLiteral("Warning"); }
} // namespace messages

} // namespace files
