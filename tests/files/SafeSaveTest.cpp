#include "files/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry of the folder, hidden ones included.
QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// Each test runs with the unnamed temporary file of most Linux file systems
// and with the named one of FAT.
class SafeSave : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { m_before = files::setUnnamedTemporaryFiles(GetParam()); }
    void TearDown() override { files::setUnnamedTemporaryFiles(m_before); }

private:
    bool m_before = true;
};

INSTANTIATE_TEST_SUITE_P(Temporaries, SafeSave, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(SafeSave, ReplacesOnlyAfterACompleteWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.LV8"));
    auto writes = [](QByteArray bytes) {
        return [bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); };
    };
    ASSERT_EQ(files::saveReplacing(path, writes("old project")), files::ReplaceResult::Written);
    EXPECT_EQ(contents(path), QByteArray("old project"));

    // The disk fills half way: the old file stays and no temporary is left.
    const auto failsHalfWay = [](QIODevice& out) {
        out.write("new pro");
        return false;
    };
    EXPECT_EQ(files::saveReplacing(path, failsHalfWay), files::ReplaceResult::Failed);
    EXPECT_EQ(contents(path), QByteArray("old project"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("plan.LV8")});

    ASSERT_EQ(files::saveReplacing(path, writes("new project")), files::ReplaceResult::Written);
    EXPECT_EQ(contents(path), QByteArray("new project"));
}

TEST_P(SafeSave, UncreatableTargetTouchesNothing)
{
    QTemporaryDir dir;
    const auto write = [](QIODevice& out) { return out.write("x") == 1; };
    EXPECT_EQ(files::saveReplacing(dir.filePath(QStringLiteral("no/such/folder/plan.LV8")), write),
              files::ReplaceResult::NotCreated);
    // A folder of that name is never replaced by the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("plan.LV8")));
    EXPECT_NE(files::saveReplacing(dir.filePath(QStringLiteral("plan.LV8")), write), files::ReplaceResult::Written);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("plan.LV8"))).isDir());
}

// The last writes sit in the device's buffer until the commit; a disk that
// fills while they are flushed (here a file size limit) must still cost
// nothing.
TEST_P(SafeSave, AFailingFlushOfTheBufferedTailKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.LV8"));
    ASSERT_EQ(files::saveReplacing(path, [](QIODevice& out) { return out.write("old project") == 11; }),
              files::ReplaceResult::Written);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 3000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QByteArray big(5000, 'x');
    const files::ReplaceResult result
        = files::saveReplacing(path, [&](QIODevice& out) { return out.write(big) == big.size(); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, files::ReplaceResult::Failed);
    EXPECT_EQ(contents(path), QByteArray("old project"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("plan.LV8")});
}

// The file keeps its permissions, and a symbolic link stays a link to the
// file that gets the content.
TEST_P(SafeSave, ReplacesTheFileALinkNamesWithItsPermissions)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.LV8"));
    const QString link = dir.filePath(QStringLiteral("link.LV8"));
    const auto writes = [](const char* text) {
        return [text](QIODevice& out) { return out.write(text) == qint64(qstrlen(text)); };
    };
    ASSERT_EQ(files::saveReplacing(file, writes("old")), files::ReplaceResult::Written);
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_EQ(files::saveReplacing(link, writes("new")), files::ReplaceResult::Written);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(file), QByteArray("new"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir), (QStringList{QStringLiteral("link.LV8"), QStringLiteral("plan.LV8")}));
}

// A name as long as the file system allows: its temporary name must not be
// longer, and a name too long is refused with the system's reason.
TEST_P(SafeSave, NamesUpToTheLongestAllowed)
{
    QTemporaryDir dir;
    const auto write = [](QIODevice& out) { return out.write("x") == 1; };
    const QString longest = dir.filePath(QString(251, QLatin1Char('x')) + QStringLiteral(".LV8"));
    EXPECT_EQ(files::saveReplacing(longest, write), files::ReplaceResult::Written);
    // Replaced too: the named temporary then sits beside an existing file.
    EXPECT_EQ(files::saveReplacing(longest, write), files::ReplaceResult::Written);
    QString reason;
    EXPECT_EQ(files::saveReplacing(dir.filePath(QString(300, QLatin1Char('x'))), write, &reason),
              files::ReplaceResult::NotCreated);
    EXPECT_EQ(reason, QStringLiteral("File name too long"));
    EXPECT_EQ(entries(dir), QStringList{QFileInfo(longest).fileName()});
}

// Without unnamed temporary files (FAT) a save killed while it writes leaves
// its temporary: hidden beside the target and named after it, and removed by
// the next save of that target. Only this target's temporaries that no save
// holds go; everything else in the folder stays.
TEST(SafeSaveNamed, AKilledSaveLeavesItsTemporaryUntilTheNextSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bypass v2.1 final.LV8"));
    ASSERT_EQ(files::saveReplacing(path, [](QIODevice& out) { return out.write("old project") == 11; }),
              files::ReplaceResult::Written);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        files::setUnnamedTemporaryFiles(false);
        (void)files::saveReplacing(path, [](QIODevice& out) {
            out.write(QByteArray(100000, 'n'));
            static_cast<QFile&>(out).flush();
            ::kill(::getpid(), SIGKILL);
            return true;
        });
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList left = entries(dir);
    ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
    const QString stale = left[0];
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.Bypass v2\\.1 final\\.LV8\\.[A-Za-z0-9]{6}\\.tmp$"))
                    .match(stale)
                    .hasMatch())
        << stale.toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath(stale)).size(), 100000);
    EXPECT_EQ(contents(path), QByteArray("old project"));

    // What must stay: near misses of the name, another project's temporary,
    // a link and a folder of the pattern, and one a running save holds.
    const QStringList kept = {QStringLiteral(".Bypass v2.1 final.LV8.ab12C.tmp"),
                              QStringLiteral(".Bypass v2.1 final.LV8.ab-2Cd.tmp"),
                              QStringLiteral(".Bypass v2.1 final.LV8.ab12Cd.tmp.bak"),
                              QStringLiteral("Bypass v2.1 final.LV8.ab12Cd.tmp"),
                              QStringLiteral(".Bypass v2.1 final.LV7.ab12Cd.tmp"),
                              QStringLiteral(".other.LV8.ab12Cd.tmp"),
                              QStringLiteral(".Bypass v2.1 final.LV8.held12.tmp")};
    for (const QString& name : kept) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not ours to remove");
    }
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Bypass v2.1 final.LV8")),
                            dir.filePath(QStringLiteral(".Bypass v2.1 final.LV8.link12.tmp"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".Bypass v2.1 final.LV8.fold12.tmp")));
    const int held = ::open(QFile::encodeName(dir.filePath(kept.back())).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    const bool before = files::setUnnamedTemporaryFiles(false);
    EXPECT_EQ(files::saveReplacing(path, [](QIODevice& out) { return out.write("new project") == 11; }),
              files::ReplaceResult::Written);
    files::setUnnamedTemporaryFiles(before);
    ::close(held);

    EXPECT_EQ(contents(path), QByteArray("new project"));
    QStringList expected = kept;
    expected << QStringLiteral("Bypass v2.1 final.LV8") << QStringLiteral(".Bypass v2.1 final.LV8.link12.tmp")
             << QStringLiteral(".Bypass v2.1 final.LV8.fold12.tmp");
    QStringList now = entries(dir);
    expected.sort();
    now.sort();
    EXPECT_EQ(now, expected);
}

} // namespace
