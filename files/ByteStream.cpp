/*
 * Provides buffered reading and writing over a QIODevice. ByteReader hands out bytes from the
 * window [m_begin, m_end) of its buffer and refills it when empty, while m_position counts the
 * bytes given to callers. The first failure message is kept, so ok() turns false and every later
 * read fails. ByteWriter gathers writes in a fixed buffer and flushes when the next write would
 * not fit. finish() must run to push the last bytes and report any failed write.
 */
#include "files/ByteStream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>

namespace files {
namespace {

// Reads larger than the buffer go straight to their destination, so a small
// buffer costs nothing on large lists.
constexpr std::size_t kReadBufferBytes = 64 << 10;
constexpr std::size_t kWriteBufferBytes = 1 << 20;

} // namespace

ByteReader::ByteReader(QIODevice& in) : m_in(in), m_buffer(kReadBufferBytes) {}

void ByteReader::fail(const QString& why)
{
    // Only the first reason is kept, so the message names the cause rather than its consequences.
    if (m_failure.isEmpty())
        m_failure = why;
}

std::int64_t ByteReader::bytesLeft() const
{
    // A sequential device cannot report its size. The -1 makes readCount skip its size check.
    if (m_in.isSequential())
        return -1;
    const qint64 left = m_in.size() - m_in.pos();
    // Bytes still buffered are added to what the device holds past its position, with a negative
    // remainder counted as 0.
    return static_cast<std::int64_t>(m_end - m_begin) + std::max<qint64>(left, 0);
}

bool ByteReader::fill()
{
    // The window is emptied first, so a failed read leaves m_begin == m_end.
    m_begin = 0;
    m_end = 0;
    const qint64 got = m_in.read(reinterpret_cast<char*>(m_buffer.data()), static_cast<qint64>(m_buffer.size()));
    if (got <= 0)
        return false;
    m_end = static_cast<std::size_t>(got);
    return true;
}

bool ByteReader::readBytes(void* out, std::size_t size)
{
    if (!ok())
        return false;
    auto* to = static_cast<unsigned char*>(out);
    const std::int64_t start = m_position;
    while (size > 0) {
        if (m_begin == m_end) {
            // Large reads go straight into the destination.
            if (size >= m_buffer.size()) {
                const qint64 got = m_in.read(reinterpret_cast<char*>(to), static_cast<qint64>(size));
                if (got <= 0)
                    break;
                to += got;
                size -= static_cast<std::size_t>(got);
                m_position += got;
                continue;
            }
            if (!fill())
                break;
        }
        const std::size_t n = std::min(size, m_end - m_begin);
        std::memcpy(to, m_buffer.data() + m_begin, n);
        m_begin += n;
        to += n;
        size -= n;
        m_position += static_cast<std::int64_t>(n);
    }
    // For example, an 8-byte item at byte 100 with 5 bytes left reports "file ends at byte 105
    // inside an item that starts at byte 100".
    if (size > 0) {
        fail(QStringLiteral("file ends at byte %1 inside an item that starts at byte %2").arg(m_position).arg(start));
        return false;
    }
    return true;
}

bool ByteReader::readInt32(std::int32_t& value)
{
    return readBytes(&value, sizeof value);
}

bool ByteReader::readCount(std::int32_t& count, std::int32_t lowest, std::int32_t highest, std::size_t itemBytes,
                           const char* what)
{
    // The position is taken before the read, so messages point at the count itself.
    const std::int64_t at = m_position;
    if (!readInt32(count))
        return false;
    if (count < lowest || count > highest) {
        fail(QStringLiteral("%1 count %2 at byte %3 is outside %4 to %5")
                 .arg(QLatin1String(what)).arg(count).arg(at).arg(lowest).arg(highest));
        return false;
    }
    const std::int64_t left = bytesLeft();
    // Multiplying in 64 bits keeps count times itemBytes from overflowing. For example, count 1000
    // of 200 bytes against 150000 left gives 200000, which fails.
    if (left >= 0 && static_cast<std::int64_t>(count) * static_cast<std::int64_t>(itemBytes) > left) {
        fail(QStringLiteral("%1 count %2 at byte %3 needs more bytes than the file holds")
                 .arg(QLatin1String(what)).arg(count).arg(at));
        return false;
    }
    return true;
}

ByteWriter::ByteWriter(QIODevice& out)
    : m_out(out), m_buffer(std::make_unique_for_overwrite<unsigned char[]>(kWriteBufferBytes))
{
}

void ByteWriter::flushBuffer()
{
    if (m_used == 0)
        return;
    // After a failure, flushes drop the buffered bytes but still empty the buffer.
    if (m_ok && m_out.write(reinterpret_cast<const char*>(m_buffer.get()), static_cast<qint64>(m_used))
                    != static_cast<qint64>(m_used))
        m_ok = false;
    m_used = 0;
}

void ByteWriter::writeBytes(const void* data, std::size_t size)
{
    if (!m_ok || size == 0)
        return;
    // The buffer is flushed first to keep order. Data at least a buffer long is then written
    // directly; smaller data goes into the emptied buffer.
    if (m_used + size > kWriteBufferBytes) {
        flushBuffer();
        if (size >= kWriteBufferBytes) {
            if (m_ok && m_out.write(static_cast<const char*>(data), static_cast<qint64>(size))
                            != static_cast<qint64>(size))
                m_ok = false;
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, data, size);
    m_used += size;
}

bool ByteWriter::finish()
{
    flushBuffer();
    return m_ok;
}

} // namespace files
