#include "files/ProjectLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace files {

ProjectLock::ProjectLock() = default;
ProjectLock::~ProjectLock() = default;
ProjectLock::ProjectLock(ProjectLock&&) noexcept = default;
ProjectLock& ProjectLock::operator=(ProjectLock&&) noexcept = default;

QString ProjectLock::lockPath(const QString& projectFile)
{
    // Two programs reaching the file through different paths (a symlinked
    // file or folder) meet at the one lock beside the real file.
    const QFileInfo info(projectFile);
    const QString real = info.canonicalFilePath();
    const QFileInfo file(real.isEmpty() ? info.absoluteFilePath() : real);
    return file.dir().filePath(QStringLiteral(".~lock.%1#").arg(file.fileName()));
}

ProjectLock::Take ProjectLock::take(const QString& projectFile)
{
    release();
    const QString path = lockPath(projectFile);
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process is gone is stale, however long a project stays open.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? Take::HeldElsewhere : Take::NotPossible;
    m_lock = std::move(lock);
    m_path = path;
    return Take::Taken;
}

void ProjectLock::release()
{
    m_lock.reset();
    m_path.clear();
}

bool ProjectLock::holds(const QString& projectFile) const
{
    return m_lock && lockPath(projectFile) == m_path;
}

std::optional<LockOwner> ProjectLock::owner(const QString& projectFile)
{
    const QString path = lockPath(projectFile);
    QLockFile lock(path);
    LockOwner owner;
    if (!lock.getLockInfo(&owner.pid, &owner.host, &owner.program))
        return std::nullopt;
    const QFileInfo file(path);
    owner.user = file.owner();
    owner.since = file.lastModified();
    return owner;
}

} // namespace files
