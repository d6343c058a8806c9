#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <variant>
#include <vector>

#include "files/CalendarFile.h"
#include "files/RepairReport.h"
#include "tests/files/CalendarSoundness.h"

// The calendar file: any bytes are refused or give sound calendars, which
// write out and read back to the same images with nothing to repair.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const auto read = files::readCalendars(in);
    const auto* calendars = std::get_if<std::vector<model::Calendar>>(&read);
    if (!calendars)
        return 0;
    if (calendars->size() > 99 || !fixtures::calendarsProblem(*calendars).isEmpty())
        __builtin_trap();

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (files::writeCalendars(*calendars, out))
        __builtin_trap();
    out.close();
    out.open(QIODevice::ReadOnly);
    files::RepairReport repairs;
    const auto again = files::readCalendars(out, &repairs);
    // What a read repaired needs no repair when read again.
    if (!repairs.empty())
        __builtin_trap();
    const auto* reread = std::get_if<std::vector<model::Calendar>>(&again);
    if (!reread || reread->size() != calendars->size()
        || (!calendars->empty()
            && std::memcmp(reread->data(), calendars->data(), calendars->size() * sizeof(model::Calendar)) != 0))
        __builtin_trap();
    return 0;
}
