#pragma once

// Checks a record's byte image against a table of (offset, expected bytes)
// that must cover the whole image, so no field escapes the table.

#include "model/RecordImage.h"

#include "tests/support/QtPrint.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace recordbytes {

struct Field {
    std::size_t offset;
    QByteArray bytes;
};

template <class T>
QByteArray raw(T value)
{
    QByteArray out(static_cast<qsizetype>(sizeof(T)), '\0');
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

inline QByteArray u8(int v) { return raw(static_cast<std::uint8_t>(v)); }
inline QByteArray i32(std::int32_t v) { return raw(v); }
inline QByteArray f32(float v) { return raw(v); }
inline QByteArray f64(double v) { return raw(v); }
inline QByteArray zeros(int n) { return QByteArray(n, '\0'); }
// A text field as a new record holds it: the text, then zeros to its width.
inline QByteArray text(const char* s, int width)
{
    QByteArray out(s);
    out.append(QByteArray(width - out.size(), '\0'));
    return out;
}
template <std::size_t N>
QByteArray f64s(const double (&values)[N])
{
    QByteArray out;
    for (double v : values)
        out += f64(v);
    return out;
}

template <model::ImageRecord Record>
QByteArray imageOf(const Record& record)
{
    QByteArray out(static_cast<qsizetype>(sizeof(Record)), '\0');
    model::writeImage(record, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// The record as a copy leaves it on a record that held other bytes (a file
// image of a pattern). Reserved and pad bytes are members, so the copy carries
// every byte and no old one shows through; layout tests check this image, so
// a gap no member names, or a member the copy skips, fails them.
template <model::ImageRecord Record>
Record carried(const Record& record)
{
    std::vector<unsigned char> pattern(sizeof(Record));
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<unsigned char>(i * 13 + 1);
    Record target = record;
    model::readImage(target, pattern.data());
    target = record;
    return target;
}

inline void expectImage(const QByteArray& image, std::initializer_list<Field> table)
{
    std::vector<int> covered(static_cast<std::size_t>(image.size()), 0);
    for (const Field& f : table) {
        ASSERT_LE(f.offset + static_cast<std::size_t>(f.bytes.size()), static_cast<std::size_t>(image.size()))
            << "field at " << f.offset;
        EXPECT_EQ(image.mid(static_cast<qsizetype>(f.offset), f.bytes.size()), f.bytes) << "field at " << f.offset;
        for (qsizetype i = 0; i < f.bytes.size(); ++i)
            ++covered[f.offset + static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < covered.size(); ++i)
        ASSERT_EQ(covered[i], 1) << "byte " << i << " is covered " << covered[i] << " times";
}

} // namespace recordbytes
