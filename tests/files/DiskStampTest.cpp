// The changed-on-disk stamp: the file's status tells without reading it; the
// content decides only where the status cannot tell.

#include "files/DiskStamp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

namespace {

// 2020-01-01 12:00:00 UTC, long before any stamp of the test.
constexpr time_t kLongAgo = 1577880000;

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// In place: the same inode.
void rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void setModified(const QString& path, time_t seconds, long nanoseconds)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QByteArray content(qint64 size, char fill)
{
    return QByteArray(static_cast<qsizetype>(size), fill);
}

// A file too large to be hashed whatever its status: the status alone tells.
constexpr qint64 kLarge = files::DiskStamp::HashedAlways + 4096;
// A file hashed whatever its status.
constexpr qint64 kSmall = 64 * 1024;

struct Case {
    const char* what;
    qint64 size;
    std::function<void(const QString& path, QTemporaryDir& dir)> meanwhile;
    bool changed;
};

TEST(DiskStamp, TellsAFileWrittenSinceFromOneThatWasNot)
{
    const Case cases[] = {
        {"left alone", kLarge, [](const QString&, QTemporaryDir&) {}, false},
        {"left alone, small", kSmall, [](const QString&, QTemporaryDir&) {}, false},
        {"rewritten in place, the same size, the time's second kept, other nanoseconds", kLarge,
         [](const QString& path, QTemporaryDir&) {
             rewriteInPlace(path, content(kLarge, 'b'));
             setModified(path, kLongAgo, 987654321);
         },
         true},
        {"rewritten in place, every time restored to the nanosecond", kLarge,
         [](const QString& path, QTemporaryDir&) {
             rewriteInPlace(path, content(kLarge, 'b'));
             setModified(path, kLongAgo, 123456789);
         },
         true},
        {"replaced by another file of the same size and time (another inode)", kLarge,
         [](const QString& path, QTemporaryDir& dir) {
             const QString other = dir.filePath(QStringLiteral("other"));
             writeBytes(other, content(kLarge, 'b'));
             setModified(other, kLongAgo, 123456789);
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         },
         true},
        {"grown", kLarge, [](const QString& path, QTemporaryDir&) { writeBytes(path, content(kLarge + 1, 'a')); }, true},
        {"small, rewritten in place, every time restored", kSmall,
         [](const QString& path, QTemporaryDir&) {
             rewriteInPlace(path, content(kSmall, 'b'));
             setModified(path, kLongAgo, 123456789);
         },
         true},
        // Touched: the same content, a later time. A small file's hash says
        // it is the same; a large one kept no hash, and its later time is a change.
        {"small, touched", kSmall, [](const QString& path, QTemporaryDir&) { setModified(path, kLongAgo + 60, 0); },
         false},
        {"large, touched", kLarge, [](const QString& path, QTemporaryDir&) { setModified(path, kLongAgo + 60, 0); },
         true},
        {"removed", kLarge, [](const QString& path, QTemporaryDir&) { ASSERT_TRUE(QFile::remove(path)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("road.LV8"));
        writeBytes(path, content(c.size, 'a'));
        setModified(path, kLongAgo, 123456789);
        const files::DiskStamp stamp = files::DiskStamp::of(path);
        ASSERT_FALSE(stamp.empty());
        EXPECT_EQ(stamp.hashed(), c.size <= files::DiskStamp::HashedAlways);
        c.meanwhile(path, dir);
        EXPECT_EQ(stamp.changedOnDisk(), c.changed);
    }
}

// A file written just now could be written again within the same tick of
// its file system's clock: the stamp waits the tick out, so that a rewrite
// right after it, of the same size and with the modification time put back,
// is still seen (its change time is later).
TEST(DiskStamp, AFileWrittenWithinATickIsStampedOnceItPassed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("road.LV8"));
    writeBytes(path, content(kLarge, 'a'));
    // Now, to the nanosecond, however long the write took.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    const files::DiskStamp stamp = files::DiskStamp::of(path);
    ASSERT_FALSE(stamp.empty());
    EXPECT_FALSE(stamp.changedOnDisk());
    rewriteInPlace(path, content(kLarge, 'b'));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EXPECT_TRUE(stamp.changedOnDisk());
}

// What cannot be read is no stamp: nothing to compare with later.
TEST(DiskStamp, NoStampOfWhatIsNoReadableFile)
{
    QTemporaryDir dir;
    EXPECT_TRUE(files::DiskStamp::of(dir.filePath(QStringLiteral("missing.LV8"))).empty());
    EXPECT_TRUE(files::DiskStamp::of(dir.path()).empty());
}

} // namespace
