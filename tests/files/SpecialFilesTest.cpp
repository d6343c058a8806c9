// Readers given a FIFO or a device: refused at once with the reader's own
// "could not open" message, never waited on.
#include "files/CalendarFile.h"
#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "files/RecentFiles.h"
#include "files/SchematicFile.h"
#include "model/ProjectStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <string>

namespace {

// Reads the path; the message a failure shows, empty when it was read.
using Reader = std::function<QString(const QString& path)>;

QString messageOf(const files::FileStatus& status)
{
    return status ? status->message : QString();
}

template <class T>
QString messageOf(const files::FileResult<T>& result)
{
    const auto* error = std::get_if<files::FileError>(&result);
    return error ? error->message : QString();
}

QString readProject(const QString& path)
{
    model::ProjectStore project;
    return messageOf(files::readProjectFile(path, project, model::LayoutEnvironment{}));
}

struct SpecialCase {
    const char* name;
    const char* fileName;
    Reader read;
    QString message;
    friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }
};

const SpecialCase kReaders[] = {
    {"Project", "x.LV8", readProject, files::messages::couldNotOpenFile()},
    {"OlderProject", "x.LV7", readProject, files::messages::couldNotOpenFile()},
    {"OldestProject", "x.LV5", readProject, files::messages::couldNotOpenFile()},
    {"Calendar", "x.LVC", [](const QString& path) { return messageOf(files::readCalendarFile(path)); },
     files::messages::couldNotOpenCalendarFile()},
    {"Schematic", "x.LVS", [](const QString& path) { return messageOf(files::readSchematicFile(path)); },
     files::messages::couldNotOpenSchematicFile()},
    // The settings file reads as empty: no recent files, nothing shown.
    {"Settings", "LVsettings.ini",
     [](const QString& path) {
         files::RecentFiles recent;
         recent.load(path);
         return recent.MRUCount() == 0 && files::IniFile::load(path).serialize().isEmpty() ? QStringLiteral("empty")
                                                                                          : QString();
     },
     QStringLiteral("empty")},
};

class SpecialFiles : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialFiles, AreRefusedWithinASecond)
{
    const SpecialCase& c = GetParam();
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QString::fromLatin1(c.fileName));
    const QByteArray name = QFile::encodeName(fifo);
    ASSERT_EQ(mkfifo(name.constData(), 0600), 0);

    auto result = std::async(std::launch::async, [&] { return c.read(fifo); });
    if (result.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
        // Let the waiting reader go, so the test ends and says why.
        const int writer = open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
        result.wait();
        FAIL() << "the reader waited on a FIFO";
    }
    EXPECT_EQ(result.get(), c.message);

    // A folder and a device of that name are refused just the same.
    const QString folder = dir.filePath(QStringLiteral("folder") + QString::fromLatin1(c.fileName));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(c.read(folder), c.message);
    if (QFile::exists(QStringLiteral("/dev/zero"))) {
        const QString zero = dir.filePath(QStringLiteral("zero") + QString::fromLatin1(c.fileName));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
        EXPECT_EQ(c.read(zero), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, SpecialFiles, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
