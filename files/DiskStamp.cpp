#include "files/DiskStamp.h"

#include "files/SafeSave.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

namespace files {
namespace {

constexpr std::int64_t kNanoseconds = 1'000'000'000;

std::int64_t nanosecondsOf(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * kNanoseconds + t.tv_nsec;
}

std::optional<DiskStamp::Status> statusOf(const QString& path)
{
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return std::nullopt;
    DiskStamp::Status status;
    status.size = static_cast<std::int64_t>(s.st_size);
    status.modified = nanosecondsOf(s.st_mtim);
    status.changed = nanosecondsOf(s.st_ctim);
    status.inode = static_cast<std::uint64_t>(s.st_ino);
    status.device = static_cast<std::uint64_t>(s.st_dev);
    status.regular = S_ISREG(s.st_mode);
    return status;
}

std::int64_t nowInNanoseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanosecondsOf(now);
}

// A file system that keeps whole seconds (FAT, some shares) ticks in up to
// two; one that keeps nanoseconds takes its times from a clock that ticks in
// milliseconds (a jiffy, 10 ms at most).
bool wholeSeconds(const DiskStamp::Status& status)
{
    return status.modified % kNanoseconds == 0 && status.changed % kNanoseconds == 0;
}
constexpr std::int64_t kFineTick = 20'000'000;

// How long from now a write to the file could still keep every time of
// `status` (0: none could); none (nullopt) when the status cannot tell: a
// whole-second file system written within its tick, or a time ahead of this
// clock (another machine's) by more than a tick.
std::optional<std::int64_t> sameTickLeft(const DiskStamp::Status& status)
{
    const std::int64_t latest = std::max(status.modified, status.changed);
    const std::int64_t since = nowInNanoseconds() - latest;
    if (wholeSeconds(status))
        return since >= 2 * kNanoseconds ? std::optional<std::int64_t>(0) : std::nullopt;
    if (since < -kFineTick)
        return std::nullopt;
    return since >= kFineTick ? 0 : kFineTick - since;
}

// Identity of content, not a guard against forgery; `size` receives the
// bytes hashed. Empty when the file cannot be read.
QByteArray contentHash(const QString& path, qint64* size)
{
    QFile file(path);
    if (!openRegularFile(file))
        return {};
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    if (!hash.addData(&file))
        return {};
    *size = file.pos();
    return hash.result();
}

} // namespace

DiskStamp DiskStamp::of(const QString& path)
{
    DiskStamp stamp;
    std::optional<Status> status = statusOf(path);
    if (!status || !status->regular)
        return stamp;
    std::optional<std::int64_t> left = sameTickLeft(*status);
    // Written within the clock's last tick (a save just now): the tick is
    // waited out, so that any later write takes a later time.
    for (int tries = 0; left && *left > 0 && tries < 3; ++tries) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(*left));
        status = statusOf(path);
        if (!status || !status->regular)
            return stamp;
        left = sameTickLeft(*status);
    }
    if (status->size <= HashedAlways || !left || *left > 0) {
        // A write while hashing leaves a hash that no longer matches: the
        // save then asks, which loses nothing.
        qint64 size = 0;
        stamp.m_hash = contentHash(path, &size);
        if (stamp.m_hash.isEmpty())
            return stamp;
    } else if (QFile file(path); !openRegularFile(file)) {
        return stamp;
    }
    stamp.m_status = *status;
    stamp.m_path = path;
    return stamp;
}

bool DiskStamp::changedOnDisk() const
{
    if (empty())
        return false;
    const std::optional<Status> now = statusOf(m_path);
    if (!now)
        return false;
    if (!now->regular || now->size != m_status.size)
        return true;
    if (*now == m_status && m_hash.isEmpty())
        return false;
    if (m_hash.isEmpty())
        return true;
    // The content decides. A file that can no longer be read is not known
    // to hold what was stamped.
    qint64 size = 0;
    return contentHash(m_path, &size) != m_hash || size != m_status.size;
}

} // namespace files
