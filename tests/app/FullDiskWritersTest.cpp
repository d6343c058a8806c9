// Every file the program writes, written where it cannot be: the old file
// stays byte for byte, the failure is reported and no temporary is left.
#include "app/SavedOutput.h"
#include "files/CalendarFile.h"
#include "files/ProjectFile.h"
#include "files/RecentFiles.h"
#include "files/SchematicFile.h"
#include "model/Calendar.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/EmfCanvas.h"
#include "platform/Printer.h"
#include "platform/WmfCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include "tests/files/FileSizeLimit.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Writes the writer's file at the path; true when it reported success.
using Writer = std::function<bool(const QString& path)>;

// Draws one pen line and one text, so the metafile writers produce a file with content to cut
// short.
void drawSample(platform::Canvas& canvas)
{
    canvas.setPen({0x0000FF, 3, platform::PenStyle::Solid});
    canvas.line(10, 10, 900, 700);
    canvas.textOut(20, 20, QStringLiteral("Route 7"));
}

// The name becomes the test-name prefix. fileName is used for the target in the test folder and
// for the sample written beside that folder.
struct WriterCase {
    const char* name;
    const char* fileName;
    Writer write;
};

// Each writer builds its document in memory and then writes it. The lambdas negate writers that
// return a failure flag, so every entry returns true on success. The index into this array is the
// first test parameter.
const WriterCase kWriters[] = {
    {"Project", "plan.LV8",
     [](const QString& path) {
         model::ProjectStore project;
         model::writeField(project.Project.Name, QStringLiteral("Route 7"));
         project.FileName = path;
         project.Modified = 1;
         // Only a Saved result counts as success.
         const bool saved = files::SaveProjectFile(project, {}).result == files::SaveResult::Saved;
         // A failed save leaves the project marked modified.
         EXPECT_EQ(project.Modified != 0, !saved);
         return saved;
     }},
    {"Calendar", "cal.LVC",
     [](const QString& path) {
         const std::vector<model::Calendar> calendars(3);
         // Three default calendars give the export some content to write.
         return !files::exportCalendarFile(path, calendars);
     }},
    {"Schematic", "route.LVS",
     [](const QString& path) {
         files::SchematicItems items;
         items.shapes.resize(2);
         items.lines.resize(3);
         return !files::exportSchematicFile(path, items);
     }},
    {"Settings", "LVsettings.ini",
     [](const QString& path) {
         files::RecentFiles recent;
         for (int i = 1; i <= 10; ++i)
             recent.putFirst(QStringLiteral("/plans/road%1.LV8").arg(i), true);
         return recent.save(path);
     }},
    {"Emf", "page.emf",
     [](const QString& path) {
         // A 1000 by 800 canvas at 96, shared in shape with the WMF case below.
         platform::EmfCanvas canvas({1000, 800}, 96);
         drawSample(canvas);
         return !saveMetafile(canvas, path);
     }},
    {"Wmf", "page.wmf",
     [](const QString& path) {
         platform::WmfCanvas canvas({1000, 800}, 96, model::toWin1252);
         drawSample(canvas);
         return !saveMetafile(canvas, path);
     }},
    {"Pdf", "page.pdf",
     [](const QString& path) {
         platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
         printer.setOutputFile(path);
         return !runPrintJob(printer, QStringLiteral("Route 7"), [](QPainter& painter) {
             painter.drawLine(0, 0, 3000, 2000);
             return true;
         });
     }},
};

// The four ways a write can fail: the size limit is hit at the last bytes or at the first, the
// folder refuses new files, or the target name is already a folder.
enum class Condition { LastFlushFails, FirstWriteFails, ReadOnlyFolder, TargetIsAFolder };

std::string conditionName(Condition c)
{
    switch (c) {
    case Condition::LastFlushFails:
        return "LastFlushFails";
    case Condition::FirstWriteFails:
        return "FirstWriteFails";
    case Condition::ReadOnlyFolder:
        return "ReadOnlyFolder";
    case Condition::TargetIsAFolder:
        return "TargetIsAFolder";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // An unreadable file yields "<missing>", so a deleted target fails the comparison with the old
    // contents instead of matching them.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs as an ordinary user for a while: root writes into any folder.
class Unprivileged {
public:
    // Only root drops its rights, and m_dropped records whether that worked, so the destructor
    // restores only what this object changed.
    Unprivileged()
    {
        if (geteuid() == 0)
            m_dropped = seteuid(65534) == 0;
    }
    ~Unprivileged()
    {
        if (m_dropped)
            (void)seteuid(0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool m_dropped = false;
};

// The parameter is an index into kWriters and a failure condition.
class WritersOnAFailingDisk : public ::testing::TestWithParam<std::tuple<int, Condition>> {};

TEST_P(WritersOnAFailingDisk, KeepTheOldFileAndSaySo)
{
    const WriterCase& writer = kWriters[std::get<0>(GetParam())];
    const Condition condition = std::get<1>(GetParam());
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Open to everyone but the folder written in, so an ordinary user reaches it.
    ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QString::fromLatin1(writer.fileName));

    // How long the writer's file is, from a good write elsewhere.
    const QString sample = root.filePath(QString::fromLatin1(writer.fileName));
    ASSERT_TRUE(writer.write(sample));
    // The size of a good write sets the limit for LastFlushFails. For example, a 500-byte file
    // gets a 499-byte limit, so every byte but the last is written before the failure.
    const qint64 size = QFileInfo(sample).size();
    ASSERT_GT(size, 1);

    const QByteArray old("the previous good file");
    // A folder in the target's place means no old file is written there.
    if (condition == Condition::TargetIsAFolder) {
        ASSERT_TRUE(QDir().mkpath(path));
    } else {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }

    bool written = true;
    switch (condition) {
    case Condition::LastFlushFails: {
        // Declared inside the braces so the limit holds only for this write and not for the checks
        // below.
        const FileSizeLimit full(static_cast<rlim_t>(size - 1));
        written = writer.write(path);
        break;
    }
    case Condition::FirstWriteFails: {
        // A zero limit makes the very first byte written fail.
        const FileSizeLimit full(0);
        written = writer.write(path);
        break;
    }
    case Condition::ReadOnlyFolder: {
        // 0555 stops new entries in the folder, so neither a temporary file nor a replacement can
        // be created there.
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        bool root = false;
        {
            const Unprivileged user;
            // Checked after the drop: a failed seteuid leaves the process root, which a read-only
            // folder cannot stop.
            root = geteuid() == 0;
            if (!root)
                written = writer.write(path);
        }
        // Write permission is restored before any skip, so the temporary folder and its contents
        // can still be removed.
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
        if (root)
            GTEST_SKIP() << "root could not act as an ordinary user; a read-only folder stops no write of root's";
        break;
    }
    case Condition::TargetIsAFolder:
        written = writer.write(path);
        break;
    }

    EXPECT_FALSE(written) << "a failed write reported success";
    if (condition == Condition::TargetIsAFolder)
        EXPECT_TRUE(QFileInfo(path).isDir());
    else
        EXPECT_EQ(contents(path), old);
    // The folder must hold exactly the target's name, with hidden and system entries included, so
    // any temporary file left beside it fails the test.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QString::fromLatin1(writer.fileName)});
}

// Seven writers times four conditions give 28 cases, named for example "Pdf_ReadOnlyFolder".
INSTANTIATE_TEST_SUITE_P(
    EveryWriter, WritersOnAFailingDisk,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kWriters))),
                       ::testing::Values(Condition::LastFlushFails, Condition::FirstWriteFails,
                                         Condition::ReadOnlyFolder, Condition::TargetIsAFolder)),
    [](const auto& info) {
        return std::string(kWriters[std::get<0>(info.param)].name) + "_" + conditionName(std::get<1>(info.param));
    });

// A name as long as the file system allows is written: the temporary file
// beside it must not need a longer one.
TEST(WritersOnAFailingDisk, WriteATargetWithTheLongestNameAllowed)
{
    QTemporaryDir dir;
    for (const WriterCase& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const QString name = QString::fromLatin1(writer.fileName);
        // The target name is padded with 'x' to 255 characters: "plan.LV8" has 8, so 247 are
        // added.
        const QString path = dir.filePath(QString(255 - name.size(), QLatin1Char('x')) + name);
        EXPECT_TRUE(writer.write(path));
        EXPECT_GT(QFileInfo(path).size(), 0);
        // Each file is removed as soon as it is checked, so the final emptiness check catches only
        // files a writer left behind.
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
