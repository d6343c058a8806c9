#include "files/ProjectLock.h"

#include "model/DayNumber.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QStringList>
#include <QSysInfo>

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
    if (!m_lock)
        return false;
    const QString path = lockPath(projectFile);
    if (path == m_path)
        return true;
    // A folder blind to letter case whose file numbers follow the spelling
    // (a FUSE FAT, some shares) shows this lock under the other spelling as
    // a file of its own: naming this process, it is this one.
    return path.compare(m_path, Qt::CaseInsensitive) == 0 && heldHere(projectFile);
}

bool ProjectLock::heldHere(const QString& projectFile)
{
    const std::optional<LockOwner> holder = owner(projectFile);
    return holder && holder->pid == QCoreApplication::applicationPid()
           && (holder->host.isEmpty() || holder->host == QSysInfo::machineHostName()) && isHeld(projectFile);
}

bool ProjectLock::isLockFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1String(".~lock.")) && name.endsWith(QLatin1Char('#'));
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

bool ProjectLock::isHeld(const QString& projectFile)
{
    const QString path = lockPath(projectFile);
    if (!QFileInfo(path).exists())
        return false;
    QLockFile probe(path);
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        // Its process was gone: taken over, and given up at once.
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

QString lockOwnerText(const std::optional<LockOwner>& owner)
{
    QString who = QStringLiteral("another program");
    if (!owner)
        return who;
    QStringList about{QStringLiteral("process %1").arg(owner->pid)};
    if (!owner->user.isEmpty())
        about << QStringLiteral("user %1").arg(owner->user);
    if (!owner->host.isEmpty())
        about << QStringLiteral("host %1").arg(owner->host);
    if (!owner->program.isEmpty())
        who = owner->program;
    who += QStringLiteral(" (%1)").arg(about.join(QStringLiteral(", ")));
    if (owner->since.isValid())
        who += QStringLiteral(" since %1 %2").arg(QLocale().toString(owner->since.date(), model::shortDateFormat()),
                                                  owner->since.time().toString(QStringLiteral("HH:mm")));
    return who;
}

} // namespace files
