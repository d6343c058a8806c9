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

// A failed read or write: its kind, its sentence, the caption of its box
// (empty: the plain "Error"), the reason (the system's account, or what is
// wrong inside the file) and the file it concerns (empty: none was named).
// The box shows all of it: see shownText.
struct FileError {
    FileErrorCode code = FileErrorCode::Damaged;
    QString message;
    QString caption;
    QString detail;
    QString path = {};
};

using FileStatus = std::optional<FileError>;   // empty = success

template <class T>
using FileResult = std::variant<T, FileError>;

// The messages of the project files, exactly as the user sees them.
namespace messages {
inline QString couldNotOpenFile() { return QStringLiteral("The file could not be opened"); }
inline QString couldNotReadProject() { return QStringLiteral("Could not open project file."); }
inline QString unsupportedFormat() { return QStringLiteral("Did not recognize the file format - Unsupported"); }
// Every failed save, whatever it writes (a project, an export, a drawing, a
// PDF, the settings), says this, then the file and the reason.
inline QString couldNotSave() { return QStringLiteral("The file could not be saved."); }
inline QString couldNotCreateFile() { return couldNotSave(); }
inline QString couldNotWriteProject() { return couldNotSave(); }
inline QString invalidFileType() { return QStringLiteral("Invalid file type"); }
inline QString warningCaption() { return QStringLiteral("Warning"); }
inline QString errorCaption() { return QStringLiteral("Error"); }
} // namespace messages

// "<path>: <reason>", the way every failure of a file names the file and
// why; the path alone when there is no reason.
QString fileAndReason(const QString& path, const QString& reason);

// What the box of a failed read or write says: the sentence, then the file
// and the reason on a paragraph of their own. Its caption is the error's
// own, else "Error".
QString shownText(const FileError& error);
QString shownCaption(const FileError& error);

// The box text of a failed save of `path`: the one sentence of every writer,
// then the file and the system's reason.
QString saveFailedText(const QString& path, const QString& reason);

// The refusal of a name whose extension is not of the files a reader takes;
// `expected` says which ("project file (.LV8, .LV7, .LV6 or .LV5)").
FileError wrongFileType(const QString& path, const QString& expected);

// The error with the file it concerns, for the functions that take a path.
FileError naming(FileError error, const QString& path);

} // namespace files
