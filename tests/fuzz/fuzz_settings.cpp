#include <QByteArray>

#include <cstdint>

#include "files/IniFile.h"

// The settings file: any bytes parse, and what parsed writes out and parses
// again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const files::IniFile ini = files::IniFile::parse(bytes);
    (void)ini.readInteger(QStringLiteral("Recent Files"), QStringLiteral("Nr"), 0);
    for (int k = 1; k <= 10; ++k)
        (void)ini.readString(QStringLiteral("MRU List"), QStringLiteral("MRU%1").arg(k));
    const QByteArray text = ini.serialize();
    if (files::IniFile::parse(text).serialize() != text)
        __builtin_trap();
    return 0;
}
