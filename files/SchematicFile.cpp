/*
 * Writes and reads the schematic file's three counted lists of fixed-size record images. Writing
 * cleans each record's padding and text tails and caps each list at MaxSchematicItems. Reading
 * takes each count, then that many raw images, and only after all three lists are in does it pass
 * them to makeSchematicSafe. Exports go through exportReplacing and reads through openRegularFile.
 * Stream errors carry the schematic messages, and the path is added when reading from a file.
 */
#include "files/SchematicFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <span>

#include "files/ByteStream.h"
#include "files/OutputNames.h"
#include "files/ProjectFileNames.h"
#include "files/ProjectValidation.h"
#include "files/RepairReport.h"
#include "files/SafeSave.h"
#include "model/Text.h"

namespace files {

namespace {

FileError invalidFile(const QString& detail)
{
    return FileError{FileErrorCode::Damaged, messages::invalidSchematicFile(), QString(), detail};
}

// Everything after the terminator becomes zero; a field without one is left
// to the writer's caller (the records of a store always have one).
template <std::size_t N>
void zeroTail(char (&field)[N])
{
    // If fieldLength gives 2 for a 4-byte field, bytes 2 and 3 become zero, so whatever followed
    // the text is not written.
    const std::size_t used = model::fieldLength(field, N);
    if (used < N)
        std::memset(field + used, 0, N - used);
}

// The record is taken by value: only the written copy is cleaned, and the caller's list is
// unchanged.
model::SchemShape cleaned(model::SchemShape s)
{
    zeroTail(s.Description);
    // The padding is zeroed because it is written as part of the image and could otherwise hold
    // anything.
    std::memset(s.pad92, 0, sizeof s.pad92);
    return s;
}

model::SchemLine cleaned(model::SchemLine l)
{
    zeroTail(l.Description);
    return l;
}

model::SchemText cleaned(model::SchemText t)
{
    zeroTail(t.Text);
    zeroTail(t.FontName);
    std::memset(t.pad101, 0, sizeof t.pad101);
    return t;
}

template <class Record>
void writeCleanList(ByteWriter& writer, const std::vector<Record>& records)
{
    // The count written matches the records written. 1200 shapes write a count of 1000 followed by
    // the first 1000 images, and the rest are dropped.
    const std::size_t count = std::min<std::size_t>(records.size(), MaxSchematicItems);
    writer.writeInt32(static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        writer.writeImage(cleaned(records[i]));
}

template <class Record>
bool readList(ByteReader& reader, std::vector<Record>& records, const char* what)
{
    std::int32_t count = 0;
    // The vector is resized only after readCount accepts this count, with the range and the record
    // size given to it.
    if (!reader.readCount(count, 0, MaxSchematicItems, sizeof(Record), what))
        return false;
    records.resize(static_cast<std::size_t>(count));
    // A count of zero reads nothing, so readBytes is never called on an empty vector's data.
    return count == 0 || reader.readBytes(records.data(), records.size() * sizeof(Record));
}

} // namespace

QString schematicExportName(const QString& chosen)
{
    return outputFileName(chosen, {QStringLiteral("LVS")});
}

bool isSchematicFileName(const QString& fileName)
{
    return extensionOf(fileName).compare(QStringLiteral(".LVS"), Qt::CaseInsensitive) == 0;
}

FileStatus checkSchematicFileName(const QString& fileName)
{
    if (!isSchematicFileName(fileName))
        return wrongFileType(fileName, QStringLiteral("schematic file (.LVS)"));
    return std::nullopt;
}

FileStatus writeSchematic(const SchematicItems& items, QIODevice& out)
{
    ByteWriter writer(out);
    writeCleanList(writer, items.shapes);
    writeCleanList(writer, items.lines);
    writeCleanList(writer, items.texts);
    if (!writer.finish())
        return FileError{FileErrorCode::WriteFailed, messages::couldNotSaveSchematicFile(), QString(), out.errorString()};
    return std::nullopt;
}

FileStatus exportSchematicFile(const QString& path, const SchematicItems& items)
{
    return exportReplacing(path, messages::couldNotSaveSchematicFile(),
                           [&](QIODevice& out) { return writeSchematic(items, out); });
}

FileResult<SchematicItems> readSchematic(QIODevice& in, RepairReport* repairs)
{
    // The report is reset at entry, so a failed read leaves it empty rather than holding an
    // earlier file's repairs.
    if (repairs)
        *repairs = RepairReport();
    ByteReader reader(in);
    SchematicItems items;
    // The lists are read in file order, shapes then lines then texts, and the first failure stops
    // the rest. reader.failure() supplies the detail.
    if (!readList(reader, items.shapes, "schematic shape") || !readList(reader, items.lines, "schematic line")
        || !readList(reader, items.texts, "schematic text"))
        return invalidFile(reader.failure());
    // The records are made safe only once all three lists were read, so a damaged file never
    // reaches this pass.
    makeSchematicSafe(items.shapes, items.lines, items.texts, repairs);
    return items;
}

FileResult<SchematicItems> readSchematicFile(const QString& path, RepairReport* repairs)
{
    QFile file(path);
    QString reason;
    if (!openRegularFile(file, &reason))
        return FileError{FileErrorCode::CouldNotOpen, messages::couldNotOpenSchematicFile(), QString(), reason, path};
    auto read = readSchematic(file, repairs);
    // Errors from the stream carry no path; naming adds it, while a successful read passes through
    // unchanged.
    if (const FileError* error = std::get_if<FileError>(&read))
        return naming(*error, path);
    return read;
}

} // namespace files
