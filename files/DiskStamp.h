#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// A file as the program last read or wrote it: its size and a hash of its
// content, so that a save can tell whether another program has written the
// file since. Modification times are not trusted: the file system's clock
// ticks in milliseconds, and a rewrite within one tick keeps the time.
class DiskStamp {
public:
    DiskStamp() = default;
    // The file at `path` as it is now; an empty stamp when it cannot be read.
    static DiskStamp of(const QString& path);

    bool empty() const { return m_path.isEmpty(); }
    const QString& path() const { return m_path; }

    // True when the file now holds other content than when stamped. A file
    // only touched (same content) has not changed; a file that is gone has
    // nothing left to lose and has not changed either.
    bool changedOnDisk() const;

private:
    QString m_path;
    qint64 m_size = -1;
    QByteArray m_hash;
};

} // namespace files
