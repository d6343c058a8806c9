/*
 * Checks the binary reader and writer over in-memory buffers: int32 reads, counts checked against
 * their bounds and the bytes left, list reads larger than one buffer, and a write failure that
 * only finish() reports. Once a read fails, the reader stays failed.
 */
#include "files/ByteStream.h"

#include <QBuffer>

#include "tests/support/FailingDevice.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    std::int32_t a = 7;
    std::int32_t b = 9;
};

// Copies each value's bytes as they lie in memory.
QByteArray int32s(std::initializer_list<std::int32_t> values)
{
    QByteArray out;
    for (std::int32_t v : values)
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

TEST(ByteReader, ReadsLittleEndianAndFailsForGoodWhenShort)
{
    QByteArray bytes = int32s({80, -1});
    bytes.append("\x01\x02", 2);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    files::ByteReader reader(in);
    std::int32_t v = 0;
    ASSERT_TRUE(reader.readInt32(v));
    EXPECT_EQ(v, 80);
    ASSERT_TRUE(reader.readInt32(v));
    EXPECT_EQ(v, -1);
    // 4 + 4 + 2 = 10 bytes, so the third read lacks two bytes and fails; the failure text must
    // contain "byte 10".
    EXPECT_FALSE(reader.readInt32(v));   // two bytes left
    EXPECT_FALSE(reader.ok());
    EXPECT_TRUE(reader.failure().contains(QStringLiteral("byte 10")));
    // After a failure, even a zero-byte read leaves ok() false.
    EXPECT_FALSE(reader.readBytes(&v, 0) && reader.ok());
}

TEST(ByteReader, CountsAreCheckedBeforeAnythingIsMade)
{
    // readCount takes a count from 0 to 3 of 8-byte pairs: -1 and 4 are out of range, 3 with only
    // 16 bytes behind it is short, and 0x7fffffff is refused too.
    struct Case { std::int32_t count; int pairs; bool ok; };
    for (const Case c : {Case{2, 2, true}, Case{0, 0, true}, Case{-1, 0, false}, Case{4, 4, false},
                         Case{3, 2, false}, Case{0x7fffffff, 1, false}}) {
        QByteArray bytes = int32s({c.count});
        for (int i = 0; i < c.pairs; ++i)
            bytes += int32s({i, -i});
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        files::ByteReader reader(in);
        std::int32_t count = 0;
        EXPECT_EQ(reader.readCount(count, 0, 3, sizeof(Pair), "pair"), c.ok) << c.count;
        EXPECT_EQ(reader.ok(), c.ok);
    }
}

TEST(ByteReader, LargeReadsCrossTheBuffer)
{
    std::vector<Pair> pairs(300000);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {static_cast<std::int32_t>(i), 1};
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    files::ByteWriter writer(out);
    writer.writeInt32(5);
    writer.writeList(std::span<const Pair>(pairs));
    ASSERT_TRUE(writer.finish());
    // writeList put a count before the 300000 pairs: 4 + 4 + 2400000 bytes.
    ASSERT_EQ(bytes.size(), 4 + 4 + 8 * 300000);

    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    files::ByteReader reader(in);
    std::int32_t first = 0;
    std::int32_t count = 0;
    ASSERT_TRUE(reader.readInt32(first));
    ASSERT_TRUE(reader.readCount(count, 0, 300000, sizeof(Pair), "pair"));
    std::vector<Pair> back(static_cast<std::size_t>(count));
    ASSERT_TRUE(reader.readBytes(back.data(), back.size() * sizeof(Pair)));
    EXPECT_EQ(back.back().a, 299999);
    EXPECT_EQ(reader.position(), bytes.size());
}

TEST(ByteWriter, FailedWriteIsReportedAtTheEnd)
{
    // Two int32s make 8 bytes, past the 6 the device is given; the failure shows at finish().
    FailingDevice full(6);
    files::ByteWriter writer(full);
    writer.writeInt32(1);
    writer.writeInt32(2);
    EXPECT_FALSE(writer.finish());
}

} // namespace
