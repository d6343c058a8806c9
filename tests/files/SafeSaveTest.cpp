#include "files/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SafeSave, ReplacesOnlyAfterACompleteWrite)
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.LV8")});

    ASSERT_EQ(files::saveReplacing(path, writes("new project")), files::ReplaceResult::Written);
    EXPECT_EQ(contents(path), QByteArray("new project"));
}

TEST(SafeSave, UncreatableTargetTouchesNothing)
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
TEST(SafeSave, AFailingFlushOfTheBufferedTailKeepsTheOldFile)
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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.LV8")});
}

} // namespace
