#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace files {

// A file as the program last read or wrote it, so that a save can tell
// whether another program has written the file since. The file's status
// tells at no cost: size, modification and change times to the nanosecond,
// inode and device; any rewrite, in place or by a new file renamed over it,
// changes one of them, once the file system's clock has ticked since the
// stamp (a file written within the last tick is stamped when it has passed,
// a few milliseconds later). Where the status cannot tell, the content
// decides (a hash taken when stamped):
// - a file system that keeps whole seconds, the file written within two;
// - a file small enough to hash in a few milliseconds, so that one only
//   touched (same content, later time) is not taken for a changed one.
class DiskStamp {
public:
    DiskStamp() = default;
    // The file at `path` as it is now; an empty stamp when it cannot be read.
    static DiskStamp of(const QString& path);

    bool empty() const { return m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    // Whether the content was hashed when stamped (see the class).
    bool hashed() const { return !m_hash.isEmpty(); }

    // True when the file now holds other content than when stamped. A file
    // only touched holds the same content only where the stamp kept a hash;
    // without one, a later time is a change. A file that is gone has nothing
    // left to lose and has not changed.
    bool changedOnDisk() const;

    // Files up to this size are hashed whatever their status says.
    static constexpr std::int64_t HashedAlways = 8 * 1024 * 1024;

    struct Status {
        std::int64_t size = -1;
        std::int64_t modified = 0;   // nanoseconds since 1970
        std::int64_t changed = 0;    // status change, nanoseconds since 1970
        std::uint64_t inode = 0;
        std::uint64_t device = 0;
        bool regular = false;
        friend bool operator==(const Status&, const Status&) = default;
    };

private:
    QString m_path;
    Status m_status;
    QByteArray m_hash;
};

} // namespace files
