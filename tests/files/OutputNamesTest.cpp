#include "files/CalendarFile.h"
#include "files/OutputNames.h"
#include "files/ProjectFileNames.h"
#include "files/ProjectLock.h"
#include "files/SchematicFile.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include "tests/support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The one rule every output names its file by: a dotted name gets the
// extension as Save As gives it, so the import that reads it back takes it;
// a name of the output's own type, or of another file of the program, is
// kept (it names that file, and the question before a replace guards it).
TEST(OutputNames, EveryOutputNamesItsFileAsSaveAsDoes)
{
    struct Case {
        const char* given;
        const char* calendar;
        const char* schematic;
    };
    for (const Case& c : {
             Case{"/w/Cal", "/w/Cal.LVC", "/w/Cal.LVS"},
             Case{"/w/Cal v2.1", "/w/Cal v2.1.LVC", "/w/Cal v2.1.LVS"},
             Case{"/w/Bypass v2.1 final", "/w/Bypass v2.1 final.LVC", "/w/Bypass v2.1 final.LVS"},
             Case{"/w/site.", "/w/site.LVC", "/w/site.LVS"},
             Case{"/w/site.lvc", "/w/site.lvc", "/w/site.lvc"},
             Case{"/w/route.Lvs", "/w/route.Lvs", "/w/route.Lvs"},
             Case{"/w/site.txt", "/w/site.txt.LVC", "/w/site.txt.LVS"},
             Case{"/w/a.b/site", "/w/a.b/site.LVC", "/w/a.b/site.LVS"},
             Case{"/w/project.LV8", "/w/project.LV8", "/w/project.LV8"},
             Case{"/w/old.lv5", "/w/old.lv5", "/w/old.lv5"},
             Case{"/w/chart.emf", "/w/chart.emf", "/w/chart.emf"},
             Case{"/w/chart.PDF", "/w/chart.PDF", "/w/chart.PDF"},
             Case{"/w/say \"hi\" now", "/w/say \"hi\" now.LVC", "/w/say \"hi\" now.LVS"},
         }) {
        EXPECT_EQ(files::calendarExportName(QString::fromUtf8(c.given)), QString::fromUtf8(c.calendar)) << c.given;
        EXPECT_EQ(files::schematicExportName(QString::fromUtf8(c.given)), QString::fromUtf8(c.schematic)) << c.given;
    }
    // Every name an export writes for a name without a program extension is
    // one its import takes, as Save As's name is one File > Open takes.
    for (const char* given : {"/w/Cal v2.1", "/w/x.", "/w/x.txt", "/w/x.1.2"}) {
        EXPECT_FALSE(files::checkCalendarFileName(files::calendarExportName(QString::fromUtf8(given)))) << given;
        EXPECT_FALSE(files::checkSchematicFileName(files::schematicExportName(QString::fromUtf8(given)))) << given;
        EXPECT_TRUE(files::formatOfExtension(files::currentFormatName(QString::fromUtf8(given)))) << given;
    }
    EXPECT_EQ(files::outputFileName(QStringLiteral("/w/Report v2.1"), {QStringLiteral("pdf")}),
              QStringLiteral("/w/Report v2.1.pdf"));
    EXPECT_EQ(files::outputFileName(QString(), {QStringLiteral("pdf")}), QString());
}

// An output proposes its file beside the project under the project's name
// (its file's when it has none); a project never saved proposes the bare
// name, and one without any name nothing.
TEST(OutputNames, AnOutputIsProposedBesideItsProject)
{
    struct Case {
        const char* title;
        const char* file;
        const char* path;
    };
    for (const Case& c : {
             Case{"Bypass", "/w/p/project.LV8", "/w/p/Bypass schematic.LVS"},
             Case{"", "/w/p/Ring road.LV8", "/w/p/Ring road schematic.LVS"},
             Case{"A1/M6", "/w/p/x.LV8", "/w/p/A1-M6 schematic.LVS"},
             Case{"Bypass", "", "Bypass schematic.LVS"},
             Case{"", "", ""},
         }) {
        model::ProjectStore project;
        model::writeField(project.Project.Name, QString::fromLatin1(c.title));
        project.FileName = QString::fromLatin1(c.file);
        EXPECT_EQ(files::proposedOutputPath(project, QStringLiteral(" schematic"), QStringLiteral("LVS")),
                  QString::fromLatin1(c.path))
            << c.title << " " << c.file;
    }
}

TEST(OutputNames, TheProgramsOwnExtensionsInAnyCase)
{
    for (const char* name : {"a.LV8", "a.lv7", "a.Lv6", "a.LV5", "a.lvc", "a.LVS", "a.Emf", "a.wmf", "a.pdf"})
        EXPECT_TRUE(files::hasProgramExtension(QString::fromLatin1(name))) << name;
    for (const char* name : {"a", "a.", "a.LV9", "a.png", "a.1", "a.LV8/b", "a.lvc.bak"})
        EXPECT_FALSE(files::hasProgramExtension(QString::fromLatin1(name))) << name;
}

// A folder of names for one file and its neighbours: the project open,
// the names that lead to it, another project, and files another program holds.
class OutputTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        for (const char* name : {"route7.LV8", "other.LV8", "held.LV8", "held.bak", "stale.pdf", "earlier.pdf"}) {
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name);
        }
        ASSERT_TRUE(QFile::link(path("route7.LV8"), path("link.pdf")));
        // Links an output may be given: to another project, to the lock of
        // one another program holds, to a project not there (yet), to a link.
        ASSERT_TRUE(QFile::link(path("other.LV8"), path("lo.pdf")));
        ASSERT_TRUE(QFile::link(QStringLiteral(".~lock.held.LV8#"), path("lock.pdf")));
        ASSERT_TRUE(QFile::link(path("gone.LV8"), path("dl.pdf")));
        ASSERT_TRUE(QFile::link(path("lo.pdf"), path("lo2.pdf")));
        ASSERT_TRUE(QFile::link(path("earlier.pdf"), path("el.pdf")));
        ASSERT_EQ(::link(QFile::encodeName(path("route7.LV8")).constData(),
                         QFile::encodeName(path("hard.pdf")).constData()), 0);
        // A folder blind to letter case shows the one file under both spellings.
        ASSERT_EQ(::link(QFile::encodeName(path("route7.LV8")).constData(),
                         QFile::encodeName(path("ROUTE7.lv8")).constData()), 0);
        holder.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        ASSERT_TRUE(holder.waitForStarted());
        for (const char* name : {"held.LV8", "held.bak"})
            writeLock(path(name), holder.processId());
        QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
        ASSERT_TRUE(pidMax.open(QIODevice::ReadOnly));
        writeLock(path("stale.pdf"), pidMax.readAll().trimmed().toLongLong() + 1);
    }
    void TearDown() override
    {
        holder.kill();
        holder.waitForFinished();
    }
    // The lock another program leaves beside a file it holds.
    static void writeLock(const QString& file, qint64 pid)
    {
        QFile lock(files::ProjectLock::lockPath(file));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QStringLiteral("%1\nsleep\n%2\n").arg(pid).arg(QSysInfo::machineHostName()).toUtf8());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QProcess holder;
};

// One file on the disk is found under every name that leads to it, and
// never under another file's, however alike their bytes or names.
TEST_F(OutputTargets, SameFileIsTheOneFileOnTheDisk)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"route7.LV8", "route7.LV8", true},
        {"route7.LV8", "./route7.LV8", true},
        {"route7.LV8", "sub/../route7.LV8", true},
        {"route7.LV8", "none/../route7.LV8", true},   // the path a save would take
        {"route7.LV8", "link.pdf", true},
        {"route7.LV8", "hard.pdf", true},
        {"route7.LV8", "ROUTE7.lv8", true},
        {"sub/../link.pdf", "hard.pdf", true},
        {"route7.LV8", "other.LV8", false},
        {"route7.LV8", "Route7.LV8", false},          // no such file in a folder that tells case
        {"new.pdf", "./new.pdf", true},
        {"new.pdf", "new.PDF", false},
        {"route7.LV8", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        const QString a = *c.a ? path(c.a) : QString();
        const QString b = *c.b ? path(c.b) : QString();
        EXPECT_EQ(files::sameFile(a, b), c.same) << c.a << " and " << c.b;
        EXPECT_EQ(files::sameFile(b, a), c.same) << c.b << " and " << c.a;
    }
}

// No output writes a project: the one open here under any name that leads to
// it, one another program holds, or any name with a project extension, told
// by name in the writer's words. Any other file is the replace question's.
TEST_F(OutputTargets, NoOutputWritesAProject)
{
    enum class Told { Nothing, OpenProject, Held, ProjectName, Lock };
    struct Case {
        const char* name;
        Told told;
    };
    const Case cases[] = {
        {"route7.LV8", Told::OpenProject},
        {"./route7.LV8", Told::OpenProject},
        {"sub/../route7.LV8", Told::OpenProject},
        {"link.pdf", Told::OpenProject},
        {"lo.pdf", Told::ProjectName},
        {"lo2.pdf", Told::ProjectName},
        {"dl.pdf", Told::ProjectName},
        {"lock.pdf", Told::Lock},
        {".~lock.held.LV8#", Told::Lock},
        {"hard.pdf", Told::OpenProject},
        {"ROUTE7.lv8", Told::OpenProject},
        {"held.LV8", Told::Held},
        {"held.bak", Told::Held},
        {"other.LV8", Told::ProjectName},
        {"x.lv8", Told::ProjectName},
        {"X.LV5", Told::ProjectName},
        {"plan.Lv7", Told::ProjectName},
        {"old.lV6", Told::ProjectName},
        {"stale.pdf", Told::Nothing},        // its holder is gone
        {"earlier.pdf", Told::Nothing},
        {"route7.LV8.pdf", Told::Nothing},
        {"notes", Told::Nothing},
        {"x.LV9", Told::Nothing},
        {"el.pdf", Told::Nothing},           // the replace question's
    };
    const QString open = path("route7.LV8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString given = path(c.name);
        // A link is told with the file it leads to, the one judged.
        QString shown = QDir::toNativeSeparators(given);
        if (const QFileInfo link(given); link.isSymLink()) {
            QString target = link.symLinkTarget();
            while (QFileInfo(target).isSymLink())
                target = QFileInfo(target).symLinkTarget();
            shown += QStringLiteral(" (a link to %1)").arg(QDir::toNativeSeparators(target));
        }
        const QString refusal = files::outputRefusal(given, open, QStringLiteral("a print"));
        switch (c.told) {
        case Told::Nothing:
            EXPECT_EQ(refusal, QString());
            break;
        case Told::OpenProject:
            EXPECT_EQ(refusal, QStringLiteral("%1 is the project open in this program: it cannot be written over by "
                                              "a print.\nChoose another name.")
                                   .arg(shown));
            break;
        case Told::Held:
            EXPECT_TRUE(refusal.startsWith(shown + QStringLiteral(" is open in sleep (process %1")
                                                       .arg(holder.processId())))
                << refusal.toStdString();
            EXPECT_TRUE(refusal.endsWith(QStringLiteral(": it cannot be written over by a print.\n"
                                                        "Choose another name.")))
                << refusal.toStdString();
            break;
        case Told::ProjectName:
            EXPECT_EQ(refusal,
                      QStringLiteral("%1 names a project file: a print is never saved as one.\nChoose another name.")
                          .arg(shown));
            break;
        case Told::Lock:
            EXPECT_EQ(refusal, QStringLiteral("%1 is the lock a program keeps on an open project: it is never "
                                              "written over.\nChoose another name.")
                                   .arg(shown));
            break;
        }
        // The project's own Save As writes projects, never a lock.
        EXPECT_EQ(files::projectSaveRefusal(given).isEmpty(), c.told != Told::Lock);
        // The guard an output's dialog is given says the same.
        EXPECT_EQ(files::outputGuard(open, QStringLiteral("a print"))(given), refusal);
    }
    // A project never saved has none open: the names of route7.LV8 are refused
    // as a project's, those without a project extension taken.
    EXPECT_TRUE(files::outputRefusal(path("route7.LV8"), QString(), QStringLiteral("an export"))
                    .contains(QStringLiteral("names a project file: an export")));
    EXPECT_EQ(files::outputRefusal(path("hard.pdf"), QString(), QStringLiteral("an export")), QString());
    // The stale lock is gone; a live holder's lock stays where it was.
    EXPECT_FALSE(QFileInfo::exists(files::ProjectLock::lockPath(path("stale.pdf"))));
    EXPECT_TRUE(files::ProjectLock::isHeld(path("held.LV8")));
    // A lock this program holds is a held file too (its own project is refused first).
    files::ProjectLock mine;
    ASSERT_EQ(mine.take(path("earlier.pdf")), files::ProjectLock::Take::Taken);
    EXPECT_TRUE(files::ProjectLock::isHeld(path("earlier.pdf")));
    mine.release();
    EXPECT_FALSE(files::ProjectLock::isHeld(path("earlier.pdf")));
}

// The open project where sameFile cannot tell it: renamed on the disk, a
// link naming its path where it was; and on a folder blind to letter case
// whose file numbers follow the spelling, under another spelling, the
// folder showing this process's lock under that spelling too. A lock this
// process holds is its own project, as Save As finds it (ProjectLock::holds).
TEST_F(OutputTargets, TheOpenProjectWhereTheDiskCannotTellIt)
{
    const auto openRefusal = [](const QString& given) {
        return QStringLiteral("%1 is the project open in this program: it cannot be written over by a print.\n"
                              "Choose another name.")
            .arg(given);
    };
    // Opened as moved.LV8, then renamed: the link now leads nowhere.
    const QString moved = path("moved.LV8");
    ASSERT_TRUE(QFile::link(moved, path("was.pdf")));
    EXPECT_EQ(files::outputRefusal(path("was.pdf"), moved, QStringLiteral("a print")),
              openRefusal(QDir::toNativeSeparators(path("was.pdf")) + QStringLiteral(" (a link to ")
                          + QDir::toNativeSeparators(moved) + QLatin1Char(')')));

    files::ProjectLock mine;
    ASSERT_EQ(mine.take(path("other.LV8")), files::ProjectLock::Take::Taken);
    // What such a folder shows: OTHER.lv8 a file of its own, with its lock.
    ASSERT_TRUE(QFile::copy(path("other.LV8"), path("OTHER.lv8")));
    ASSERT_TRUE(QFile::copy(files::ProjectLock::lockPath(path("other.LV8")),
                            files::ProjectLock::lockPath(path("OTHER.lv8"))));
    EXPECT_FALSE(files::sameFile(path("OTHER.lv8"), path("other.LV8")));
    EXPECT_EQ(files::outputRefusal(path("OTHER.lv8"), path("other.LV8"), QStringLiteral("a print")),
              openRefusal(QDir::toNativeSeparators(path("OTHER.lv8"))));
    EXPECT_TRUE(mine.holds(path("OTHER.lv8")));
    // Another project another program holds, under a name alike but for
    // case, stays another program's.
    EXPECT_FALSE(mine.holds(path("held.LV8")));
    EXPECT_TRUE(files::outputRefusal(path("held.LV8"), path("other.LV8"), QStringLiteral("a print"))
                    .contains(QStringLiteral(" is open in sleep (process")));
}

} // namespace
