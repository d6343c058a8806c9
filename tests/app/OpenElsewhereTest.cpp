// Two programs on one project file, and a file another program rewrites
// while it is open here: the lock beside the file and the question at Save.

#include "app/ProjectCommands.h"

#include "files/ProjectFile.h"
#include "files/ProjectLock.h"
#include "model/Text.h"
#include "tests/app/AppFixture.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/files/ProjectFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr platform::Answer Overwrite = platform::Answer::Yes;
constexpr platform::Answer SaveAs = platform::Answer::No;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another program writing the project file.
void writeProjectFile(const QString& path, const QString& name)
{
    ASSERT_TRUE(fixtures::writeNamedProject(path, name));
}

QString nameIn(const QString& path)
{
    model::ProjectStore project;
    project.ClearProject();
    if (files::readProjectFile(path, project, model::LayoutEnvironment{}))
        return QStringLiteral("(unreadable)");
    return model::readField(project.Project.Name);
}

QStringList lockFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".~lock.*")}, QDir::Files | QDir::Hidden);
}

// One program: the File commands with scripted services of their own.
struct Program {
    Program()
    {
        scripted.messages.onUnexpected = boxes::unexpectedFails;
        scripted.fileDialogs.onUnexpected = [](const platform::FileDialogCall&) {
            ADD_FAILURE() << "unexpected file dialog";
        };
    }
    ProjectCommands::Outcome open(const QString& path)
    {
        scripted.fileDialogs.expectPath(path);
        return commands.openWithDialog();
    }
    void edit(const QString& name)
    {
        model::writeField(commands.store().Project.Name, name);
        commands.store().Modified = 1;
    }
    const platform::MessageBoxCall* lastBox() const
    {
        return scripted.messages.shown().empty() ? nullptr : &scripted.messages.shown().back();
    }

    platform::ScriptedServices scripted;
    ProjectCommands commands{scripted.services()};
};

class OpenElsewhere : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeProjectFile(file, QStringLiteral("Road"));
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("road.LV8"));
    std::unique_ptr<Program> first = std::make_unique<Program>();
    Program second;
};

// The second opener is told who holds the file, No being the default; No
// keeps its project, Yes opens the file, and the two saves in turn that
// used to drop each other's work now ask.
TEST_F(OpenElsewhere, TheSecondOpenerIsToldAndItsAnswerHolds)
{
    ASSERT_EQ(first->open(file), ProjectCommands::Outcome::Opened);
    EXPECT_EQ(lockFiles(dir.path()), QStringList{QStringLiteral(".~lock.road.LV8#")});

    second.edit(QStringLiteral("Before"));
    second.commands.store().Modified = 0;
    second.scripted.messages.expect(platform::Answer::No);
    EXPECT_EQ(second.open(file), ProjectCommands::Outcome::Kept);
    const platform::MessageBoxCall* told = second.lastBox();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->caption, QStringLiteral("File in Use"));
    EXPECT_EQ(told->defaultAnswer, platform::Answer::No);
    for (const QString& said : {QDir::toNativeSeparators(file),
                                QStringLiteral("process %1").arg(QCoreApplication::applicationPid()),
                                QStringLiteral("host %1").arg(QSysInfo::machineHostName()), QStringLiteral(" since ")})
        EXPECT_TRUE(told->text.contains(said)) << told->text.toStdString() << " lacks " << said.toStdString();
    EXPECT_EQ(model::readField(second.commands.store().Project.Name), QStringLiteral("Before"));
    EXPECT_TRUE(second.commands.store().FileName.isEmpty());

    second.scripted.messages.expect(platform::Answer::Yes);
    EXPECT_EQ(second.open(file), ProjectCommands::Outcome::Opened);
    EXPECT_EQ(model::readField(second.commands.store().Project.Name), QStringLiteral("Road"));

    // Each adds its own work and saves in turn: the later save asks.
    second.edit(QStringLiteral("Second's"));
    ASSERT_TRUE(second.commands.saveCurrent());
    const QByteArray secondSaved = bytesOf(file);
    first->edit(QStringLiteral("First's"));
    first->scripted.messages.expect(platform::Answer::Cancel);
    EXPECT_FALSE(first->commands.saveCurrent());
    ASSERT_NE(first->lastBox(), nullptr);
    EXPECT_EQ(first->lastBox()->caption, QStringLiteral("File Changed"));
    EXPECT_EQ(bytesOf(file), secondSaved);
    EXPECT_EQ(first->commands.store().Modified, 1);

    // The lock goes with the first program; the second's next save takes it.
    first.reset();
    EXPECT_TRUE(lockFiles(dir.path()).isEmpty());
    second.edit(QStringLiteral("Second's again"));
    ASSERT_TRUE(second.commands.saveCurrent());
    EXPECT_EQ(files::ProjectLock::owner(file)->pid, QCoreApplication::applicationPid());
    Program third;
    third.scripted.messages.expect(platform::Answer::No);
    EXPECT_EQ(third.open(file), ProjectCommands::Outcome::Kept);
}

// A lock whose process no longer runs on this host is taken over without a
// word; one made on another host cannot be judged and is asked about.
TEST_F(OpenElsewhere, AStaleLockIsTakenOverAndAForeignOneAsked)
{
    QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
    ASSERT_TRUE(pidMax.open(QIODevice::ReadOnly));
    const qint64 noProcess = pidMax.readAll().trimmed().toLongLong() + 1;
    struct Case {
        const char* what;
        QString host;
        bool asked;
    };
    const Case cases[] = {
        {"left by a program that was killed", QSysInfo::machineHostName(), false},
        {"made on another host", QStringLiteral("elsewhere.example"), true},
    };
    for (const Case& c : cases) {
        QFile lock(files::ProjectLock::lockPath(file));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QStringLiteral("%1\nlumvora\n%2\n").arg(noProcess).arg(c.host).toUtf8());
        lock.close();

        Program program;
        if (c.asked)
            program.scripted.messages.expect(platform::Answer::Yes);
        EXPECT_EQ(program.open(file), ProjectCommands::Outcome::Opened) << c.what;
        EXPECT_EQ(program.scripted.messages.shown().size(), c.asked ? 1u : 0u) << c.what;
        const std::optional<files::LockOwner> owner = files::ProjectLock::owner(file);
        ASSERT_TRUE(owner) << c.what;
        EXPECT_EQ(owner->pid, c.asked ? noProcess : QCoreApplication::applicationPid()) << c.what;
        EXPECT_EQ(owner->host, c.host) << c.what;
        if (c.asked) {
            // Opened anyway, the lock stays the other host's.
            program.edit(QStringLiteral("Saved"));
            ASSERT_TRUE(program.commands.saveCurrent());
            EXPECT_EQ(files::ProjectLock::owner(file)->pid, noProcess);
            QFile::remove(files::ProjectLock::lockPath(file));
        }
    }
    EXPECT_TRUE(lockFiles(dir.path()).isEmpty());
}

// Every way the project stops being open under its name gives up the lock:
// nothing is left beside the file.
TEST_F(OpenElsewhere, NoLockRemainsOnceTheProjectIsClosed)
{
    writeProjectFile(path("other.LV8"), QStringLiteral("Other"));
    struct Case {
        const char* what;
        std::function<void(Program&)> close;
        QStringList left;
    };
    const Case cases[] = {
        {"Close", [](Program& p) { EXPECT_EQ(p.commands.startEmpty(), ProjectCommands::Outcome::Emptied); }, {}},
        {"open another",
         [this](Program& p) { EXPECT_EQ(p.open(path("other.LV8")), ProjectCommands::Outcome::Opened); },
         {QStringLiteral(".~lock.other.LV8#")}},
        {"Save As another name",
         [this](Program& p) {
             p.scripted.fileDialogs.expectPath(path("copy.LV8"));
             EXPECT_TRUE(p.commands.saveAs());
         },
         {QStringLiteral(".~lock.copy.LV8#")}},
        {"Exit", [](Program& p) { EXPECT_TRUE(p.commands.prepareExit()); }, {}},
        {"the program ends", [](Program&) {}, {QStringLiteral(".~lock.road.LV8#")}},
    };
    for (const Case& c : cases) {
        {
            Program program;
            ASSERT_EQ(program.open(file), ProjectCommands::Outcome::Opened) << c.what;
            c.close(program);
            EXPECT_EQ(lockFiles(dir.path()), c.left) << c.what;
        }
        EXPECT_TRUE(lockFiles(dir.path()).isEmpty()) << c.what;
        QFile::remove(path("copy.LV8"));
    }
}

// A name a few characters short of the file system's limit of 255 leaves
// no room for the lock file's: the project opens and saves without one,
// and without a word.
TEST_F(OpenElsewhere, ANameWithNoRoomForALockOpensWithoutOne)
{
    const QString longName = dir.filePath(QString(244, QLatin1Char('n')) + QStringLiteral(".LV8"));
    writeProjectFile(longName, QStringLiteral("Long"));
    ASSERT_EQ(first->open(longName), ProjectCommands::Outcome::Opened);
    first->edit(QStringLiteral("Longer"));
    ASSERT_TRUE(first->commands.saveCurrent());
    EXPECT_EQ(nameIn(longName), QStringLiteral("Longer"));
    EXPECT_TRUE(first->scripted.messages.shown().empty());
    EXPECT_TRUE(lockFiles(dir.path()).isEmpty());
    // The save's question still guards it.
    writeProjectFile(longName, QStringLiteral("Rewritten"));
    first->scripted.messages.expect(platform::Answer::Cancel);
    EXPECT_FALSE(first->commands.saveCurrent());
    EXPECT_EQ(nameIn(longName), QStringLiteral("Rewritten"));
}

// A file another program rewrote since it was read here: Save asks, its
// default keeps the file, and each answer does what it says.
TEST_F(OpenElsewhere, ASaveOverAChangedFileAsksFirst)
{
    struct Case {
        const char* what;
        platform::Answer answer;
        bool saved;
        const char* onDisk;     // the project name in the file afterwards
        const char* copy;       // in the file Save As wrote, if any
    };
    const Case cases[] = {
        {"Cancel", platform::Answer::Cancel, false, "Rewritten", nullptr},
        {"Overwrite", Overwrite, true, "Ours", nullptr},
        {"Save As", SaveAs, true, "Rewritten", "Ours"},
    };
    for (const Case& c : cases) {
        writeProjectFile(file, QStringLiteral("Road"));
        Program program;
        ASSERT_EQ(program.open(file), ProjectCommands::Outcome::Opened) << c.what;
        program.edit(QStringLiteral("Ours"));
        writeProjectFile(file, QStringLiteral("Rewritten"));
        const QByteArray rewritten = bytesOf(file);

        program.scripted.messages.expect(c.answer);
        if (c.copy)
            program.scripted.fileDialogs.expectPath(path("copy.LV8"));
        EXPECT_EQ(program.commands.saveCurrent(), c.saved) << c.what;
        const platform::MessageBoxCall* asked = program.lastBox();
        ASSERT_NE(asked, nullptr) << c.what;
        EXPECT_EQ(asked->buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(asked->yesText, QStringLiteral("Overwrite"));
        EXPECT_EQ(asked->noText, QStringLiteral("Save As..."));
        EXPECT_EQ(asked->defaultAnswer, platform::Answer::Cancel);
        EXPECT_TRUE(asked->text.contains(QDir::toNativeSeparators(file))) << asked->text.toStdString();

        EXPECT_EQ(nameIn(file), QString::fromLatin1(c.onDisk)) << c.what;
        if (!c.saved) {
            EXPECT_EQ(bytesOf(file), rewritten) << c.what;
            EXPECT_EQ(program.commands.store().Modified, 1) << c.what;
        }
        if (c.copy) {
            // The Save As dialog starts from the project's name, and the project goes on under the new one.
            ASSERT_EQ(program.scripted.fileDialogs.shown().size(), 2u);
            EXPECT_EQ(program.scripted.fileDialogs.shown().back().options.fileName, file);
            EXPECT_EQ(nameIn(path("copy.LV8")), QString::fromLatin1(c.copy)) << c.what;
            EXPECT_EQ(program.commands.store().FileName, path("copy.LV8"));
            EXPECT_TRUE(program.commands.saveCurrent()) << "the new file has not changed";
            QFile::remove(path("copy.LV8"));
        } else if (c.saved) {
            program.edit(QStringLiteral("Ours again"));
            EXPECT_TRUE(program.commands.saveCurrent()) << "overwritten, the file is ours again";
        }
        EXPECT_EQ(program.scripted.messages.shown().size(), 1u) << c.what;
    }
}

// The program's own writes never ask: consecutive saves, a save after Save
// As, the project opened again; nor a file only touched or removed since.
TEST_F(OpenElsewhere, OurOwnSavesNeverAsk)
{
    Program program;
    ASSERT_EQ(program.open(file), ProjectCommands::Outcome::Opened);
    const QStringList steps = {QStringLiteral("save"), QStringLiteral("save"), QStringLiteral("touched"),
                               QStringLiteral("save"), QStringLiteral("reopen"), QStringLiteral("save"),
                               QStringLiteral("removed"), QStringLiteral("save"), QStringLiteral("save as"),
                               QStringLiteral("save")};
    int edits = 0;
    for (const QString& step : steps) {
        program.edit(QStringLiteral("Edit %1").arg(++edits));
        const QString current = program.commands.store().FileName;
        if (step == QStringLiteral("touched")) {
            QFile touched(current);
            ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
            ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        } else if (step == QStringLiteral("removed")) {
            ASSERT_TRUE(QFile::remove(current));
        } else if (step == QStringLiteral("reopen")) {
            program.commands.store().Modified = 0;
            EXPECT_EQ(program.open(current), ProjectCommands::Outcome::Opened);
        } else if (step == QStringLiteral("save as")) {
            program.scripted.fileDialogs.expectPath(path("renamed.LV8"));
            ASSERT_TRUE(program.commands.saveAs());
        } else {
            ASSERT_TRUE(program.commands.saveCurrent()) << step.toStdString();
            EXPECT_EQ(nameIn(current), QStringLiteral("Edit %1").arg(edits)) << step.toStdString();
        }
    }
    EXPECT_TRUE(program.scripted.messages.shown().empty());
    EXPECT_EQ(lockFiles(dir.path()), QStringList{QStringLiteral(".~lock.renamed.LV8#")});
}

// The main window over the same commands: Save, and the save its close
// offers, ask over a rewritten file; Cancel keeps the window and the file.
class ChangedFileWindow : public AppFixture {};

TEST_F(ChangedFileWindow, SaveAndTheCloseQuestionAskOverARewrittenFile)
{
    const QString file = path(QStringLiteral("road.LV8"));
    writeProjectFile(file, QStringLiteral("Road"));
    files->expectPath(file);
    action("Open1")->trigger();
    ASSERT_EQ(form->store().FileName, file);
    model::writeField(form->store().Project.Name, QStringLiteral("Ours"));
    form->store().Modified = 1;
    writeProjectFile(file, QStringLiteral("Rewritten"));
    const QByteArray rewritten = bytesOf(file);

    messages->expect(platform::Answer::Cancel);
    action("Save1")->trigger();
    messages->expect(platform::Answer::Yes);       // save the changes
    messages->expect(platform::Answer::Cancel);    // not over the rewritten file
    EXPECT_FALSE(form->close());
    ASSERT_EQ(messages->shown().size(), 3u);
    EXPECT_EQ(messages->shown()[0].caption, QStringLiteral("File Changed"));
    EXPECT_EQ(messages->shown()[2].caption, QStringLiteral("File Changed"));
    EXPECT_EQ(bytesOf(file), rewritten);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(lockFiles(dir.path()), QStringList{QStringLiteral(".~lock.road.LV8#")});

    messages->expect(platform::Answer::Yes);
    messages->expect(Overwrite);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(nameIn(file), QStringLiteral("Ours"));
    EXPECT_TRUE(lockFiles(dir.path()).isEmpty());
}

} // namespace
