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
#include <QMenu>
#include <QMenuBar>
#include <QSysInfo>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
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

// Waits, as a running program does, until `program` holds the file's lock.
bool holdsLockSoon(const QString& file)
{
    for (int waited = 0; waited < 5000; waited += 10) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::optional<files::LockOwner> owner = files::ProjectLock::owner(file);
        if (owner && owner->pid == QCoreApplication::applicationPid())
            return true;
        QThread::msleep(10);
    }
    return false;
}

// A program that opened the file anyway takes the lock once its holder
// frees it, without saving first: a third program is told.
TEST_F(OpenElsewhere, TheLockIsTakenWhenItsHolderFreesIt)
{
    ASSERT_EQ(first->open(file), ProjectCommands::Outcome::Opened);
    second.scripted.messages.expect(platform::Answer::Yes);
    ASSERT_EQ(second.open(file), ProjectCommands::Outcome::Opened);
    first.reset();
    ASSERT_TRUE(holdsLockSoon(file));
    EXPECT_EQ(lockFiles(dir.path()), QStringList{QStringLiteral(".~lock.road.LV8#")});

    Program third;
    third.scripted.messages.expect(platform::Answer::No);
    EXPECT_EQ(third.open(file), ProjectCommands::Outcome::Kept);
    ASSERT_NE(third.lastBox(), nullptr);
    EXPECT_EQ(third.lastBox()->caption, QStringLiteral("File in Use"));

    // Closed, the second program frees it and waits for nothing more.
    EXPECT_EQ(second.commands.startEmpty(), ProjectCommands::Outcome::Emptied);
    EXPECT_TRUE(lockFiles(dir.path()).isEmpty());
    EXPECT_EQ(third.open(file), ProjectCommands::Outcome::Opened);
}

// Save As onto a file another program has open: told in the words of the
// open's question, No the default; No writes nothing, Yes saves and the
// lock follows once it is freed. The save question's Save As, and Save of an
// untitled project, reach the same question (one way to the writer).
TEST_F(OpenElsewhere, SaveAsOntoAFileInUseAsksFirst)
{
    ASSERT_EQ(first->open(file), ProjectCommands::Outcome::Opened);
    const QByteArray held = bytesOf(file);
    struct Case {
        const char* what;
        std::function<bool(Program&)> save;
        bool asksToSave = false;
    };
    const Case cases[] = {
        {"Save As", [](Program& p) { return p.commands.saveAs(); }},
        {"Save, untitled", [](Program& p) { return p.commands.saveCurrent(); }},
        {"the save question of New",
         [](Program& p) { return p.commands.startEmpty() == ProjectCommands::Outcome::Emptied; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program other;
        other.edit(QStringLiteral("Other"));
        other.scripted.fileDialogs.expectPath(file);
        if (c.asksToSave)
            other.scripted.messages.expect(platform::Answer::Yes);   // save the changes
        other.scripted.messages.expect(platform::Answer::No);
        EXPECT_FALSE(c.save(other));
        const platform::MessageBoxCall* told = other.lastBox();
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->caption, QStringLiteral("File in Use"));
        EXPECT_EQ(told->buttons, platform::Buttons::YesNo);
        EXPECT_EQ(told->defaultAnswer, platform::Answer::No);
        for (const QString& said : {QDir::toNativeSeparators(file),
                                    QStringLiteral("process %1").arg(QCoreApplication::applicationPid()),
                                    QStringLiteral("A save in either program would overwrite what the other saved.")})
            EXPECT_TRUE(told->text.contains(said)) << told->text.toStdString() << " lacks " << said.toStdString();
        EXPECT_EQ(bytesOf(file), held);
        EXPECT_EQ(other.commands.store().Modified, 1);
        EXPECT_TRUE(other.commands.store().FileName.isEmpty());
    }

    Program other;
    other.edit(QStringLiteral("Other"));
    other.scripted.fileDialogs.expectPath(file);
    other.scripted.messages.expect(platform::Answer::Yes);
    ASSERT_TRUE(other.commands.saveAs());
    EXPECT_EQ(nameIn(file), QStringLiteral("Other"));
    EXPECT_EQ(other.scripted.messages.shown().size(), 1u);
    // Told once: its next save is the first program's File Changed question to answer.
    other.edit(QStringLiteral("Other again"));
    ASSERT_TRUE(other.commands.saveCurrent());
    EXPECT_EQ(other.scripted.messages.shown().size(), 1u);
    first.reset();
    EXPECT_TRUE(holdsLockSoon(file));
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

// Through the main window: every command of its menus, with the untitled
// project changed. Each that offers the project's save dialog (named there
// as a file another program has open) tells "File in Use", No the default,
// and No writes nothing and keeps the project and the window.
TEST_F(ChangedFileWindow, EveryCommandThatSavesAProjectAsksOverAFileInUse)
{
    const QString held = path(QStringLiteral("held.LV8"));
    writeProjectFile(held, QStringLiteral("Held"));
    Program holder;
    ASSERT_EQ(holder.open(held), ProjectCommands::Outcome::Opened);
    const QByteArray before = bytesOf(held);

    std::vector<QAction*> commands;
    std::vector<QMenu*> menus;
    for (QAction* top : form->menuBar()->actions())
        if (top->menu())
            menus.push_back(top->menu());
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        emit menu->aboutToShow();   // the menu fills and enables its items as it opens
        for (QAction* a : menu->actions()) {
            if (a->menu())
                menus.push_back(a->menu());
            else if (!a->isSeparator() && a->isEnabled() && a->isVisible())
                commands.push_back(a);
        }
    }

    int reached = 0;
    QString fileInUse;
    messages->answerBy = [&fileInUse](const platform::MessageBoxCall& call) -> std::optional<platform::Answer> {
        if (call.caption == QStringLiteral("File in Use")) {
            fileInUse = call.text;
            EXPECT_EQ(call.defaultAnswer, platform::Answer::No);
            return platform::Answer::No;
        }
        if (call.text.startsWith(QStringLiteral("Do you want to save")))
            return platform::Answer::Yes;
        return platform::Answer::Cancel;
    };
    bool projectDialog = false;
    files->answerBy = [&](const platform::FileDialogCall& call) -> std::optional<platform::FileChoice> {
        if (call.kind != platform::FileDialogKind::Save || call.options.defaultExtension != QStringLiteral("LV8"))
            return std::nullopt;
        projectDialog = true;
        return platform::FileChoice{held, 1};
    };
    files->onUnexpected = [](const platform::FileDialogCall&) {};
    messages->onUnexpected = [](const platform::MessageBoxCall&) {};
    for (QAction* command : commands) {
        SCOPED_TRACE(command->objectName().toStdString() + " " + command->text().toStdString());
        if (!form->isVisible())
            form->show();
        form->store().FileName.clear();
        model::writeField(form->store().Project.Name, QStringLiteral("Ours"));
        form->store().Modified = 1;
        projectDialog = false;
        fileInUse.clear();
        command->trigger();
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form && window->isVisible())
                window->close();
        QApplication::processEvents();
        if (!projectDialog)
            continue;
        ++reached;
        EXPECT_TRUE(fileInUse.contains(QDir::toNativeSeparators(held))) << fileInUse.toStdString();
        EXPECT_EQ(bytesOf(held), before);
        EXPECT_TRUE(form->store().FileName.isEmpty());
        EXPECT_EQ(form->store().Modified, 1);
    }
    // Save, Save As, and the save question of New, Open, Close and Exit at least.
    EXPECT_GE(reached, 6);
    messages->answerBy = {};
    files->answerBy = {};
    form->store().Modified = 0;
}

// A project another program holds is no output's to write, whatever the
// planner answers: File > Print with no printer, its file named in the print
// dialog, and Save As Graphic named it, are refused by name, telling who
// holds it; the file and its holder's lock stay, and the holder's Exit then
// loses nothing.
TEST_F(ChangedFileWindow, AnOutputNeverWritesAProjectAnotherProgramHolds)
{
    const QString ours = path(QStringLiteral("route7.LV8"));
    writeProjectFile(ours, QStringLiteral("Ours"));
    files->expectPath(ours);
    action("Open1")->trigger();
    ASSERT_EQ(form->store().FileName, ours);
    const QString held = path(QStringLiteral("other.LV8"));
    writeProjectFile(held, QStringLiteral("Other"));
    auto holder = std::make_unique<Program>();
    ASSERT_EQ(holder->open(held), ProjectCommands::Outcome::Opened);
    const QByteArray before = bytesOf(held);
    scripted.printer.setInstalled(false);
    // Yes to any question to replace, as the planner who lost other.LV8 answered.
    messages->answerBy = [](const platform::MessageBoxCall& call) -> std::optional<platform::Answer> {
        if (call.yesLoses == platform::YesLoses::Replaces)
            return platform::Answer::Yes;
        return std::nullopt;
    };
    struct Case {
        const char* what;
        const char* caption;
        const char* writer;
        std::size_t dialogs;    // save dialogs shown, the last on the name given
        std::function<void()> run;
    };
    const Case cases[] = {
        {"File > Print, no printer", "Print to File", "a print", 1,
         [&] {
             scripted.printer.expectPrintTo(held);
             files->expectCancel();
             action("Print1")->trigger();
         }},
        {"Save As Graphic", "Save Chart as a Metafile", "an export", 2,
         [&] {
             files->expectPath(held, 1);
             files->expectCancel();
             action("SaveAsGraphic1")->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        files->clear();
        messages->expect(platform::Answer::Ok);
        c.run();
        ASSERT_EQ(messages->shown().size(), 1u);
        const platform::MessageBoxCall& told = messages->shown()[0];
        EXPECT_EQ(told.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(told.buttons, platform::Buttons::Ok);
        for (const QString& said :
             {QDir::toNativeSeparators(held) + QStringLiteral(" is open in "),
              QStringLiteral("process %1").arg(QCoreApplication::applicationPid()),
              QStringLiteral("it cannot be written over by %1.").arg(QString::fromUtf8(c.writer))})
            EXPECT_TRUE(told.text.contains(said)) << told.text.toStdString() << " lacks " << said.toStdString();
        // Asked again, on the name given.
        ASSERT_EQ(files->shown().size(), c.dialogs);
        EXPECT_EQ(files->shown().back().options.fileName, held);
        EXPECT_EQ(bytesOf(held), before);
        EXPECT_TRUE(lockFiles(dir.path()).contains(QStringLiteral(".~lock.other.LV8#")));
    }
    messages->answerBy = {};
    EXPECT_EQ(scripted.printer.jobsEnded(), 0);
    EXPECT_TRUE(holder->commands.prepareExit());
    EXPECT_TRUE(holder->scripted.messages.shown().empty());
    holder.reset();
    EXPECT_EQ(nameIn(held), QStringLiteral("Other"));
}

} // namespace
