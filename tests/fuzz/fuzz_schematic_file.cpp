/*
 * Fuzzes the schematic reader, trapping whenever a read succeeds but breaks a rule. A successful
 * read may give at most 1000 of each record kind, with every text field zero-terminated and every
 * coordinate finite. Those items must then write without error and read back with the same list
 * sizes.
 */
#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <variant>

#include "files/SchematicFile.h"

namespace {

// True when a zero byte falls within the first n bytes; callers pass each field's width.
bool terminated(const char* field, std::size_t n)
{
    return std::memchr(field, 0, n) != nullptr;
}

bool sound(const files::SchematicItems& items)
{
    // 1000 is the cap a read must respect for each of the three lists.
    if (items.shapes.size() > 1000 || items.lines.size() > 1000 || items.texts.size() > 1000)
        return false;
    for (const auto& s : items.shapes)
        if (!terminated(s.Description, 44) || !std::isfinite(s.Chainage) || !std::isfinite(s.VerticalOffset)
            || !std::isfinite(s.Length) || !std::isfinite(s.Height) || !std::isfinite(s.Rotation))
            return false;
    for (const auto& l : items.lines)
        if (!terminated(l.Description, 44) || !std::isfinite(l.StartChainage) || !std::isfinite(l.EndChainage)
            || !std::isfinite(l.StartVerticalOffset) || !std::isfinite(l.EndVerticalOffset))
            return false;
    for (const auto& t : items.texts)
        if (!terminated(t.Text, 52) || !terminated(t.FontName, 20) || !std::isfinite(t.Chainage)
            || !std::isfinite(t.VerticalOffset))
            return false;
    return true;
}

} // namespace

// The schematic file: any bytes are refused or give sound records, which
// write out and read back to the same lists.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const auto read = files::readSchematic(in);
    const auto* items = std::get_if<files::SchematicItems>(&read);
    if (!items)
        return 0;
    if (!sound(*items))
        __builtin_trap();

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    // writeSchematic returns a true value on failure, so any failure to write items that were just
    // read traps.
    if (files::writeSchematic(*items, out))
        __builtin_trap();
    out.close();
    out.open(QIODevice::ReadOnly);
    const auto again = files::readSchematic(out);
    // Only the three list sizes are compared after the second read, not record contents.
    const auto* reread = std::get_if<files::SchematicItems>(&again);
    if (!reread || reread->shapes.size() != items->shapes.size() || reread->lines.size() != items->lines.size()
        || reread->texts.size() != items->texts.size())
        __builtin_trap();
    return 0;
}
