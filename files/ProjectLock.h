#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace files {

// Who holds the lock on a project: the process, its program, host and user,
// and since when (the lock file's time).
struct LockOwner {
    qint64 pid = 0;
    QString program;
    QString host;
    QString user;
    QDateTime since;
};

// The lock a program holds on the project it has open, so that a second
// program opening the same file is told: the file ".~lock.<name>#" beside
// the project (beside the file a symlink leads to), made and removed by
// QLockFile. A lock whose process no longer runs on this host, or that
// was made before this host's last boot, is stale and taken over; a lock
// made on another host is never judged stale, as its process cannot be seen.
class ProjectLock {
public:
    ProjectLock();
    ~ProjectLock();
    ProjectLock(ProjectLock&&) noexcept;
    ProjectLock& operator=(ProjectLock&&) noexcept;

    enum class Take {
        Taken,          // this lock now holds the project
        HeldElsewhere,  // another running program holds it (see owner)
        NotPossible,    // no lock file can be made there (a read-only folder, a name at its length limit)
    };
    // Gives up the lock held, then takes the lock on `projectFile`.
    Take take(const QString& projectFile);
    // Removes the lock file; nothing when none is held.
    void release();
    // True when this lock holds `projectFile` (by any path leading to it,
    // and by another spelling on a folder blind to letter case).
    bool holds(const QString& projectFile) const;

    // Who holds the lock on `projectFile`, when a lock file is there.
    static std::optional<LockOwner> owner(const QString& projectFile);
    // True when a running program (this one included) holds the lock on
    // `projectFile`, as take() would find it; a stale lock found is removed.
    // Nothing is made beside a file that has no lock.
    static bool isHeld(const QString& projectFile);
    // The lock file of `projectFile`.
    static QString lockPath(const QString& projectFile);
    // True when the lock on `projectFile` is held, by this process.
    static bool heldHere(const QString& projectFile);
    // Whether `path` names a lock file (".~lock.<name>#"): no project and no
    // output, whichever program made it.
    static bool isLockFile(const QString& path);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;   // the lock file held
};

// The holder as the planner is told of it: "lumvora (process 4711, user ann,
// host site-pc) since 03/05/2026 09:12"; "another program" when unknown.
QString lockOwnerText(const std::optional<LockOwner>& owner);

} // namespace files
