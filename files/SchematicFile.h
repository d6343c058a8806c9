#pragma once

#include <QString>

#include <vector>

#include "files/FileError.h"
#include "model/Schematic.h"

class QIODevice;

namespace files {

class RepairReport;

// The schematic file (".LVS"): three counted lists, little-endian, with no
// header: int32 shape count, the 96-byte shape images, int32 line count, the
// 88-byte line images, int32 text count, the 104-byte text images. Bytes
// after the last text are not read.
inline constexpr int MaxSchematicItems = 1000;   // of each kind

namespace messages {
inline QString invalidSchematicFile() { return QStringLiteral("Not a valid schematic file"); }
inline QString couldNotOpenSchematicFile() { return QStringLiteral("Could not open schematic file"); }
inline QString couldNotSaveSchematicFile() { return couldNotSave(); }
} // namespace messages

// The three lists of a schematic, each in list order.
struct SchematicItems {
    std::vector<model::SchemShape> shapes;
    std::vector<model::SchemLine> lines;
    std::vector<model::SchemText> texts;
};

// The name an export writes (outputFileName): ".LVS" is added unless the
// name ends in it or in another extension of the program's files.
QString schematicExportName(const QString& chosen);

// Whether import takes the file: its extension is ".LVS" in any letter case,
// so a typed "route.lvs" export reads back.
bool isSchematicFileName(const QString& fileName);
// The refusal of any other name (Invalid file type), or none.
FileStatus checkSchematicFileName(const QString& fileName);

// Writes the three lists. Padding and the bytes after each text's terminator
// are written as zeros, so a file never carries leftovers of memory. At most
// 1000 of a kind are written.
FileStatus writeSchematic(const SchematicItems& items, QIODevice& out);

// Exports through a temporary file, so a failed export keeps the file that
// was there.
FileStatus exportSchematicFile(const QString& path, const SchematicItems& items);

// Reads a whole schematic file. Each count must lie in 0..1000 and its
// records must be in the file before any is taken; the records are then made
// safe as the project file's are, and every repair is counted in `repairs`
// when one is given (emptied first). On failure only the error is returned.
FileResult<SchematicItems> readSchematic(QIODevice& in, RepairReport* repairs = nullptr);
FileResult<SchematicItems> readSchematicFile(const QString& path, RepairReport* repairs = nullptr);

} // namespace files
