#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/RecordImage.h"

class QIODevice;

namespace files {

// Reads little-endian values and record images from a device, buffered.
// The first short read makes the reader fail for good: every later read
// fails too, so a caller may check once at the end of a group of reads.
// Counts are checked against their range and against the bytes left in the
// device before anything is allocated for them.
class ByteReader {
public:
    explicit ByteReader(QIODevice& in);
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    bool ok() const { return m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }
    std::int64_t position() const { return m_position; }

    bool readBytes(void* out, std::size_t size);
    bool readInt32(std::int32_t& value);

    template <model::ImageRecord Record>
    bool readImage(Record& record) { return readBytes(&record, sizeof(Record)); }

    // A count in [lowest, highest] followed by `count` items of `itemBytes`;
    // fails when out of range or when the device cannot hold that many items.
    bool readCount(std::int32_t& count, std::int32_t lowest, std::int32_t highest, std::size_t itemBytes,
                   const char* what);

    void fail(const QString& why);

private:
    bool fill();
    std::int64_t bytesLeft() const;   // -1 when the device cannot tell

    QIODevice& m_in;
    std::vector<unsigned char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::int64_t m_position = 0;
    QString m_failure;
};

// Writes little-endian values and record images to a device, buffered. A
// failed write makes the writer fail for good; finish() flushes and reports.
class ByteWriter {
public:
    explicit ByteWriter(QIODevice& out);
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    bool ok() const { return m_ok; }
    void writeBytes(const void* data, std::size_t size);
    void writeInt32(std::int32_t value) { writeBytes(&value, sizeof value); }

    template <model::ImageRecord Record>
    void writeImage(const Record& record) { writeBytes(&record, sizeof(Record)); }

    template <model::ImageRecord Record>
    void writeList(std::span<const Record> records)
    {
        writeInt32(static_cast<std::int32_t>(records.size()));
        writeBytes(records.data(), records.size_bytes());
    }

    bool finish();   // false when any write failed

private:
    void flushBuffer();

    QIODevice& m_out;
    // Left unset: clearing a megabyte would cost every save of a small project.
    std::unique_ptr<unsigned char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_ok = true;
};

} // namespace files
