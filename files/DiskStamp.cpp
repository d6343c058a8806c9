#include "files/DiskStamp.h"

#include "files/SafeSave.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace files {
namespace {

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
    qint64 size = 0;
    QByteArray hash = contentHash(path, &size);
    if (hash.isEmpty())
        return stamp;
    stamp.m_path = path;
    stamp.m_size = size;
    stamp.m_hash = std::move(hash);
    return stamp;
}

bool DiskStamp::changedOnDisk() const
{
    if (empty())
        return false;
    const QFileInfo now(m_path);
    if (!now.exists())
        return false;
    if (!now.isFile() || now.size() != m_size)
        return true;
    // The content decides: a file only touched has not changed. A file that
    // can no longer be read is not known to hold what was stamped.
    qint64 size = 0;
    return contentHash(m_path, &size) != m_hash || size != m_size;
}

} // namespace files
