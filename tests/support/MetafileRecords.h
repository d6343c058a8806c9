#pragma once

// Writes metafiles plainly and reads them back, in tests and benchmarks:
// little-endian values, the records of a placeable WMF file and the bytes
// of its texts.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace metafile {

// The finished file of a metafile canvas, written plainly: what the canvas
// makes, with no safe replace around it (that is the caller's, tests/app).
// A template, as nothing here includes the libraries.
template <class MetafileCanvas>
std::optional<QString> finishTo(MetafileCanvas& canvas, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    return canvas.finish(file);
}

// The text encoding the canvases are made with.
inline QByteArray latin1(const QString& text)
{
    return text.toLatin1();
}

template <class T>
T read(const QByteArray& data, qsizetype at)
{
    T v{};
    if (at >= 0 && at + static_cast<qsizetype>(sizeof(T)) <= data.size())
        std::memcpy(&v, data.constData() + at, sizeof(T));
    return v;
}

inline QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct WmfRecord {
    std::uint16_t function;
    qsizetype offset;     // of the record's size field
};

constexpr std::uint16_t WmrPolyline = 0x0325, WmrPolygon = 0x0324, WmrRectangle = 0x041B, WmrEllipse = 0x0418,
                        WmrExtTextOut = 0x0A32, WmrEof = 0x0000, WmrIntersectClipRect = 0x0416,
                        WmrCreateFontIndirect = 0x02FB;

// After the 22-byte placeable header and the 18-byte header.
inline std::vector<WmfRecord> wmfRecords(const QByteArray& data)
{
    std::vector<WmfRecord> out;
    qsizetype at = 22 + 18;
    while (at + 6 <= data.size()) {
        const auto words = read<std::uint32_t>(data, at);
        out.push_back({read<std::uint16_t>(data, at + 4), at});
        if (words < 3)
            break;
        at += static_cast<qsizetype>(words) * 2;
    }
    return out;
}

// The bytes of an ExtTextOut record's string.
inline QByteArray wmfText(const QByteArray& data, const WmfRecord& r)
{
    const int count = read<std::int16_t>(data, r.offset + 10);
    const auto options = read<std::uint16_t>(data, r.offset + 12);
    constexpr std::uint16_t Opaque = 0x0002, Clipped = 0x0004;
    const qsizetype at = r.offset + 14 + ((options & (Opaque | Clipped)) ? 8 : 0);
    return data.mid(at, count);
}

} // namespace metafile
