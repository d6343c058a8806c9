#include "files/SafeSave.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace files {
namespace {

bool g_unnamedTemporaries = true;

void tell(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QString systemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

// ".<name>." + six letters or digits + ".tmp": the temporary file of <name>
// beside it, hidden, and named so that anyone sees whose it is.
constexpr qsizetype kRandomLength = 6;
const QByteArray kTemporarySuffix = QByteArrayLiteral(".tmp");

// The part of the temporary's name before the random letters. A name too
// long for the whole keeps its start and a hash of all of it, so it still
// belongs to this name alone.
QByteArray temporaryPrefix(const QByteArray& name, long nameMax)
{
    const qsizetype room = nameMax - 2 - kRandomLength - kTemporarySuffix.size();
    if (name.size() <= room)
        return '.' + name + '.';
    const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8);
    qsizetype keep = std::max<qsizetype>(0, room - 1 - hash.size());
    // Never cut a character of the name in two.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return '.' + name.left(keep) + '~' + hash + '.';
}

bool isTemporaryOf(const QByteArray& entry, const QByteArray& prefix)
{
    if (entry.size() != prefix.size() + kRandomLength + kTemporarySuffix.size() || !entry.startsWith(prefix)
        || !entry.endsWith(kTemporarySuffix))
        return false;
    for (qsizetype i = prefix.size(); i < prefix.size() + kRandomLength; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

QByteArray randomLetters()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray letters(kRandomLength, Qt::Uninitialized);
    for (char& c : letters)
        c = kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
    return letters;
}

// A temporary left by a save that was killed: one of this name's whose file
// no writer holds (a writer keeps its temporary locked until it is renamed).
// Nothing else in the folder is touched.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& prefix)
{
    std::vector<QByteArray> found;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (isTemporaryOf(name, prefix))
                found.push_back(name);
        }
        ::closedir(dir);
    }
    for (const QByteArray& name : found) {
        const QByteArray path = folder + '/' + name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            (void)::unlink(path.constData());
        ::close(fd);
    }
}

// The file the content goes to before it replaces the target: unnamed where
// the file system has such files, else named after the target beside it.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.isEmpty())
            (void)::unlink(m_path.constData());
    }

    // Creates the file in `folder` with `mode`; the system's error number on failure.
    int create(const QByteArray& folder, const QByteArray& prefix, mode_t mode)
    {
        m_folder = folder;
        m_prefix = prefix;
#ifdef O_TMPFILE
        if (g_unnamedTemporaries && ::access("/proc/self/fd", X_OK) == 0) {
            m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (m_fd >= 0) {
                (void)::flock(m_fd, LOCK_EX | LOCK_NB);
                return 0;
            }
        }
#endif
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray path = newName();
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return errno;
            }
            // Locked at once, and still the file of that name: a save in
            // another program may have taken the moment between for a stale one.
            struct stat opened {};
            struct stat named {};
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
            if (locked && ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0
                && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
                m_fd = fd;
                m_path = path;
                return 0;
            }
            ::close(fd);
        }
        return EEXIST;
    }

    int fd() const { return m_fd; }

    // Gives the written file the target's name; the system's error number on failure.
    int replace(const QByteArray& target)
    {
        if (::fsync(m_fd) != 0)
            return errno;
        if (m_path.isEmpty()) {
            // An unnamed file gets a temporary name first: a link cannot replace a file.
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
            for (int attempt = 0; m_path.isEmpty(); ++attempt) {
                const QByteArray path = newName();
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0)
                    m_path = path;
                else if (errno != EEXIST || attempt >= 100)
                    return errno;
            }
        }
        if (::rename(m_path.constData(), target.constData()) != 0)
            return errno;
        m_path.clear();
        return 0;
    }

private:
    QByteArray newName() const { return m_folder + '/' + m_prefix + randomLetters() + kTemporarySuffix; }

    QByteArray m_folder;
    QByteArray m_prefix;
    QByteArray m_path;   // the named file while it is ours to remove
    int m_fd = -1;
};

// A writer that stops at a short write (a disk filling up takes part of it)
// has no reason: the system gives one to the next write only. One byte past
// the end of the temporary, which is thrown away, asks for it.
QString partWriteReason(int fd)
{
    struct stat written {};
    const char byte = 0;
    if (::fstat(fd, &written) == 0 && ::pwrite(fd, &byte, 1, written.st_size) < 0)
        return systemReason(errno);
    return QStringLiteral("the write failed");
}

// The file a save replaces: a symbolic link is followed to the file it
// names, so the link stays and its file gets the content.
QString finalTarget(const QString& target)
{
    QFileInfo info(target);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.absoluteFilePath() : QFileInfo(target).absoluteFilePath();
}

} // namespace

QString replacedFile(const QString& target)
{
    return finalTarget(target);
}

bool setUnnamedTemporaryFiles(bool allowed)
{
    return std::exchange(g_unnamedTemporaries, allowed);
}

ReplaceResult saveReplacing(const QString& target, const std::function<bool(QIODevice&)>& write, QString* reason)
{
    // A folder, FIFO or device of that name is never replaced or written into.
    const QString finalName = finalTarget(target);
    const QFileInfo existing(finalName);
    if (existing.exists() && !existing.isFile()) {
        tell(reason, QStringLiteral("not a regular file"));
        return ReplaceResult::NotCreated;
    }
    if (existing.exists() && !existing.isWritable()) {
        tell(reason, systemReason(EACCES));
        return ReplaceResult::NotCreated;
    }
    const QByteArray folder = QFile::encodeName(existing.absolutePath());
    const QByteArray name = QFile::encodeName(existing.fileName());
    const QByteArray targetPath = QFile::encodeName(finalName);
    const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax > 0 && name.size() > nameMax) {
        tell(reason, systemReason(ENAMETOOLONG));
        return ReplaceResult::NotCreated;
    }
    const QByteArray prefix = temporaryPrefix(name, nameMax > 0 ? nameMax : 255);
    removeStaleTemporaries(folder, prefix);

    // Private until it has the target's permissions.
    struct stat old {};
    const bool replacing = ::stat(targetPath.constData(), &old) == 0;
    TemporaryFile temporary;
    if (const int error = temporary.create(folder, prefix, replacing ? 0600 : 0666)) {
        tell(reason, systemReason(error));
        return ReplaceResult::NotCreated;
    }
    if (replacing)
        (void)::fchmod(temporary.fd(), old.st_mode & 07777);

    QFile file;
    if (!file.open(temporary.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        tell(reason, file.errorString());
        return ReplaceResult::NotCreated;
    }
    // The device buffers the last writes: flush and check them, and make
    // sure the file holds every byte handed over before it replaces anything.
    const bool written = write(file);
    const bool flushed = written && file.flush();
    // A disk filling up takes part of the flush and gives no reason; a
    // second attempt fails outright with the system's.
    if (written && !flushed)
        (void)file.flush();
    if (!flushed || file.size() != file.pos()) {
        tell(reason, file.error() != QFileDevice::NoError ? file.errorString() : partWriteReason(temporary.fd()));
        return ReplaceResult::Failed;
    }
    file.close();
    // Synced to disk, then renamed over the target; on any failure the
    // temporary goes and the target stays.
    if (const int error = temporary.replace(targetPath)) {
        tell(reason, systemReason(error));
        return ReplaceResult::Failed;
    }
    return ReplaceResult::Written;
}

bool saveFile(const QString& target, const std::function<bool(QIODevice&)>& write, QString* reason)
{
    return saveReplacing(target, write, reason) == ReplaceResult::Written;
}

FileStatus exportReplacing(const QString& target, const QString& failureMessage,
                           const std::function<FileStatus(QIODevice&)>& write)
{
    QString detail;
    QString reason;
    const ReplaceResult result = saveReplacing(
        target,
        [&](QIODevice& out) {
            const FileStatus written = write(out);
            if (written)
                detail = written->detail;
            return !written.has_value();
        },
        &reason);
    switch (result) {
    case ReplaceResult::Written:
        return std::nullopt;
    case ReplaceResult::NotCreated:
        return FileError{FileErrorCode::CouldNotCreate, failureMessage, QString(), reason, target};
    case ReplaceResult::Failed:
        break;
    }
    return FileError{FileErrorCode::WriteFailed, failureMessage, QString(), detail.isEmpty() ? reason : detail, target};
}

bool openRegularFile(QFile& file, QString* reason)
{
    // Checked before opening: opening a FIFO for reading waits for a writer.
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile()) {
        tell(reason, QStringLiteral("not a regular file"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        tell(reason, file.errorString());
        return false;
    }
    // The name may have been swapped for a special file in between.
    if (file.isSequential()) {
        file.close();
        tell(reason, QStringLiteral("not a regular file"));
        return false;
    }
    return true;
}

} // namespace files
