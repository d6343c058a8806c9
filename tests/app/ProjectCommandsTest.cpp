#include "app/ProjectCommands.h"

#include "files/FileError.h"
#include "files/ProjectFile.h"
#include "model/Text.h"
#include "tests/files/FileSizeLimit.h"
#include "tests/support/FileFailure.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/files/ProjectFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

QString projectName(const model::ProjectStore& p)
{
    return model::readField(p.Project.Name);
}

QString writeProjectFile(const QString& path, const QString& name)
{
    EXPECT_TRUE(fixtures::writeNamedProject(path, name));
    return path;
}

// A modeless editor standing in for the real ones: it counts the calls, can
// refuse to give up its buffer, and can store an edit when asked to commit.
class StandInEditor : public platform::StoreEditor {
public:
    bool commitOrDiscard() override
    {
        ++commits;
        if (onCommit)
            onCommit();
        return gives;
    }
    void refill() override
    {
        ++refills;
        if (onRefill)
            onRefill();
    }

    bool gives = true;
    int commits = 0;
    int refills = 0;
    std::function<void()> onCommit;
    std::function<void()> onRefill;
};

// The File commands without a window: scripted services, a project of their
// own, files in a directory of their own.
class ProjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        scripted.messages.onUnexpected = boxes::unexpectedFails;
        scripted.fileDialogs.onUnexpected = [](const platform::FileDialogCall&) {
            ADD_FAILURE() << "unexpected file dialog";
        };
        scripted.editors.add(editor);
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // An edited project, not yet saved.
    void edit(const char* name)
    {
        model::writeField(commands.store().Project.Name, QString::fromLatin1(name));
        commands.store().Modified = 1;
    }

    QTemporaryDir dir;
    platform::ScriptedServices scripted;
    ProjectCommands commands{scripted.services()};
    StandInEditor editor;
};

TEST_F(ProjectCommandsTest, NewEndsInTheEmptyUntitledProject)
{
    edit("Edited");
    commands.store().FileName = path("edited.LV8");
    scripted.messages.expect(platform::Answer::No);
    EXPECT_EQ(commands.startEmpty(), ProjectCommands::Outcome::Emptied);
    const model::ProjectStore& p = commands.store();
    EXPECT_EQ(projectName(p), QString());
    EXPECT_TRUE(p.FileName.isEmpty());
    EXPECT_EQ(p.Modified, 0);
    EXPECT_EQ(p.ElementCount(), 1);
    EXPECT_EQ(p.LayoutCount(), 0);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("Do you want to save the changes you made"));
}

TEST_F(ProjectCommandsTest, OpenReadsTheChosenFileAndListsIt)
{
    const QString file = writeProjectFile(path("road.LV8"), QStringLiteral("Road"));
    scripted.fileDialogs.expectPath(file);
    EXPECT_EQ(commands.openWithDialog(), ProjectCommands::Outcome::Opened);
    EXPECT_EQ(projectName(commands.store()), QStringLiteral("Road"));
    EXPECT_EQ(commands.store().FileName, file);
    EXPECT_EQ(model::readField(commands.store().WorkingLayout.FileName), file);
    EXPECT_EQ(commands.recentFiles().MRUList().first(), file);
    EXPECT_EQ(commands.recentFiles().MRUCount(), 1);
}

// How an open that goes wrong ends: a file that cannot be opened keeps the
// project, name included; a damaged one ends in the empty project.
TEST_F(ProjectCommandsTest, FailedOpensKeepOrEmptyTheProject)
{
    const QString good = writeProjectFile(path("good.LV8"), QStringLiteral("Good"));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(path("damaged.LV8"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.readAll().left(100));
    out.close();

    struct Case {
        const char* file;
        ProjectCommands::Outcome outcome;
        QString message;
        QString reason;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"gone.LV8", ProjectCommands::Outcome::Kept, files::messages::couldNotOpenFile(),
         QStringLiteral("No such file or directory"), "Before"},
        {"damaged.LV8", ProjectCommands::Outcome::Opened, files::messages::couldNotReadProject(),
         QStringLiteral("file ends at byte 100 inside an item that starts at byte 12"), ""},
        {"notes.txt", ProjectCommands::Outcome::Kept, QStringLiteral("Invalid file type"),
         QStringLiteral("not a project file (.LV8, .LV7, .LV6 or .LV5)"), "Before"},
    };
    for (const Case& c : cases) {
        model::writeField(commands.store().Project.Name, QStringLiteral("Before"));
        commands.store().FileName = path("before.LV8");
        commands.recentFiles().putFirst(path(c.file), true);
        scripted.messages.clear();
        scripted.messages.expect(platform::Answer::Ok);
        EXPECT_EQ(commands.openRecent(0), c.outcome) << c.file;
        ASSERT_EQ(scripted.messages.shown().size(), 1u) << c.file;
        EXPECT_EQ(scripted.messages.shown()[0].text, fileFailure(c.message, path(c.file), c.reason)) << c.file;
        EXPECT_FALSE(scripted.messages.shown()[0].caption.isEmpty()) << c.file;
        EXPECT_EQ(projectName(commands.store()), QString::fromLatin1(c.nameAfter)) << c.file;
        EXPECT_EQ(commands.store().FileName,
                  c.outcome == ProjectCommands::Outcome::Kept ? path("before.LV8") : QString())
            << c.file;
    }
}

TEST_F(ProjectCommandsTest, SaveAsWritesTheFileAndListsItsName)
{
    edit("Saved");
    scripted.fileDialogs.expectPath(path("plan.lv7"));
    ASSERT_TRUE(commands.saveCurrent());
    EXPECT_EQ(commands.store().FileName, path("plan.LV8"));
    EXPECT_EQ(commands.store().Modified, 0);
    EXPECT_EQ(commands.recentFiles().MRUList().first(), path("plan.LV8"));
    // Not an open: the File menu shows no more entries than before.
    EXPECT_EQ(commands.recentFiles().MRUCount(), 0);

    auto reread = std::make_unique<model::ProjectStore>();
    reread->ClearProject();
    ASSERT_FALSE(files::readProjectFile(path("plan.LV8"), *reread, model::LayoutEnvironment{}));
    EXPECT_EQ(projectName(*reread), QStringLiteral("Saved"));
}

// A file's name is no record text: a project named, or in a folder named,
// outside Windows-1252 saves, opens, saves again and reopens under that name.
TEST_F(ProjectCommandsTest, ANameOutsideWindows1252SavesOpensAndReopens)
{
    const QString polish = QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba budowa");
    const QString tokyo = QString::fromUtf8("\xe6\x9d\xb1\xe4\xba\xac \xe8\xa8\x88\xe7\x94\xbb");
    ASSERT_TRUE(QDir(dir.path()).mkdir(tokyo));
    for (const QString& name : {polish, tokyo, tokyo + QStringLiteral("/") + polish}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = dir.filePath(name + QStringLiteral(".LV8"));
        edit("Saved As");
        scripted.fileDialogs.expectPath(dir.filePath(name));
        ASSERT_TRUE(commands.saveAs());
        EXPECT_EQ(commands.store().FileName, file);
        ASSERT_TRUE(QFile::exists(file));

        scripted.fileDialogs.expectPath(file);
        ASSERT_EQ(commands.openWithDialog(), ProjectCommands::Outcome::Opened);
        EXPECT_EQ(commands.store().FileName, file);
        EXPECT_EQ(projectName(commands.store()), QStringLiteral("Saved As"));

        edit("Saved");
        ASSERT_TRUE(commands.saveCurrent());
        ASSERT_EQ(commands.openRecent(0), ProjectCommands::Outcome::Opened);
        EXPECT_EQ(commands.store().FileName, file);
        EXPECT_EQ(projectName(commands.store()), QStringLiteral("Saved"));
        EXPECT_EQ(commands.recentFiles().MRUList().first(), file);
    }
    EXPECT_TRUE(scripted.messages.shown().empty());
}

// A name with a dot in it is saved as a project ("v2.1 final" is no
// extension), listed by the open dialog, and opened again by the recent
// list and by that dialog.
TEST_F(ProjectCommandsTest, ADottedNameIsSavedAsAProjectAndOpensAgain)
{
    edit("Bypass");
    scripted.fileDialogs.expectPath(path("Bypass v2.1 final"));
    ASSERT_TRUE(commands.saveAs());
    const QString saved = path("Bypass v2.1 final.LV8");
    EXPECT_EQ(commands.store().FileName, saved);
    EXPECT_TRUE(QFileInfo(saved).isFile());
    EXPECT_FALSE(QFileInfo::exists(path("Bypass v2.1 final")));
    ASSERT_EQ(commands.recentFiles().MRUList().first(), saved);

    EXPECT_EQ(commands.startEmpty(), ProjectCommands::Outcome::Emptied);
    EXPECT_EQ(commands.openRecent(0), ProjectCommands::Outcome::Opened);
    EXPECT_EQ(projectName(commands.store()), QStringLiteral("Bypass"));
    EXPECT_EQ(commands.store().FileName, saved);

    EXPECT_EQ(commands.startEmpty(), ProjectCommands::Outcome::Emptied);
    scripted.fileDialogs.expectPath(saved);
    EXPECT_EQ(commands.openWithDialog(), ProjectCommands::Outcome::Opened);
    EXPECT_EQ(projectName(commands.store()), QStringLiteral("Bypass"));
    // The dialog lists it: a pattern of its filter takes the name.
    const QStringList patterns =
        scripted.fileDialogs.shown().back().options.filter.split(QLatin1Char('|')).filter(QStringLiteral("*."));
    EXPECT_TRUE(QDir::match(patterns, QFileInfo(saved).fileName()));
    EXPECT_TRUE(scripted.messages.shown().empty());
}

// Save As and Save open on the project's own file; a project never saved
// is proposed under its name as its outputs are (a bare name, the dialog's
// own folder), never under a file saved or opened before File > New.
TEST_F(ProjectCommandsTest, TheSaveDialogProposesTheProjectsFileOrName)
{
    enum class Command { SaveAs, Save };
    struct Case {
        const char* title;
        const char* earlierFile;   // saved, then File > New, when given
        const char* file;          // the project's file
        Command command;
        const char* proposed;      // in the folder when it has a slash
    };
    const Case cases[] = {
        {"Bypass v2.1", "", "", Command::SaveAs, "Bypass v2.1.LV8"},
        {"Bypass v2.1", "", "", Command::Save, "Bypass v2.1.LV8"},
        {"A1/M6", "", "", Command::SaveAs, "A1-M6.LV8"},
        {"", "", "", Command::SaveAs, ""},
        {"Ring road", "old.LV8", "", Command::SaveAs, "Ring road.LV8"},
        {"", "older.LV8", "", Command::Save, ""},
        {"Bypass", "", "/route.LV8", Command::SaveAs, "/route.LV8"},
        {"Bypass", "", "/route.LV7", Command::SaveAs, "/route.LV7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.earlierFile + " " + c.file);
        if (*c.earlierFile) {
            edit("Earlier");
            scripted.fileDialogs.expectPath(path(c.earlierFile));
            ASSERT_TRUE(commands.saveAs());
            ASSERT_EQ(commands.startEmpty(), ProjectCommands::Outcome::Emptied);
        }
        edit(c.title);
        commands.store().FileName = *c.file ? dir.path() + QString::fromLatin1(c.file) : QString();
        const std::size_t before = scripted.fileDialogs.shown().size();
        scripted.fileDialogs.expectCancel();
        EXPECT_FALSE(c.command == Command::SaveAs ? commands.saveAs() : commands.saveCurrent());
        ASSERT_EQ(scripted.fileDialogs.shown().size(), before + 1);
        const QString proposed = QString::fromLatin1(c.proposed);
        EXPECT_EQ(scripted.fileDialogs.shown().back().options.fileName,
                  proposed.startsWith(QLatin1Char('/')) ? dir.path() + proposed : proposed);
        commands.store().Modified = 0;
        (void)commands.startEmpty();
    }
}

// A save the system refuses names the file and the reason under a caption;
// the project stays modified and keeps its name.
TEST_F(ProjectCommandsTest, AFailedSaveNamesTheFileAndTheReason)
{
    struct Case {
        QString typed;
        QString written;
        rlim_t limit;
        QString message;
        QString reason;
    };
    const QString tooLong = dir.filePath(QString(300, QLatin1Char('x')));
    const Case cases[] = {
        {tooLong, tooLong + QStringLiteral(".LV8"), RLIM_INFINITY, files::messages::couldNotCreateFile(),
         QStringLiteral("File name too long")},
        {path("full"), path("full.LV8"), 0, files::messages::couldNotWriteProject(), QStringLiteral("File too large")},
    };
    for (const Case& c : cases) {
        edit("Unsaved");
        commands.store().FileName.clear();
        scripted.messages.clear();
        scripted.messages.expect(platform::Answer::Ok);
        scripted.fileDialogs.expectPath(c.typed);
        bool saved = true;
        {
            const FileSizeLimit full(c.limit);
            saved = commands.saveAs();
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_EQ(scripted.messages.shown()[0].text, fileFailure(c.message, c.written, c.reason));
        EXPECT_EQ(scripted.messages.shown()[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(commands.store().Modified, 1);
        EXPECT_TRUE(commands.store().FileName.isEmpty());
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// ---- The open editors around the commands that replace the project ----

enum class FileCommand { New, Open, Recent, Exit };

struct EditorCase {
    const char* name;
    FileCommand command;
};

class EditorsAroundCommands : public ProjectCommandsTest, public ::testing::WithParamInterface<EditorCase> {
protected:
    // Runs the command; true when it went on.
    bool run(FileCommand command)
    {
        switch (command) {
        case FileCommand::New: return commands.startEmpty() != ProjectCommands::Outcome::Kept;
        case FileCommand::Open: return commands.openWithDialog() != ProjectCommands::Outcome::Kept;
        case FileCommand::Recent: return commands.openRecent(0) != ProjectCommands::Outcome::Kept;
        case FileCommand::Exit: return commands.prepareExit();
        }
        return false;
    }

    void SetUp() override
    {
        ProjectCommandsTest::SetUp();
        other = writeProjectFile(path("other.LV8"), QStringLiteral("Other"));
        commands.recentFiles().putFirst(other, true);
    }

    QString other;
};

// An editor that keeps its buffer stops the command before anything is
// asked: no save question, no dialog, the project as it was.
TEST_P(EditorsAroundCommands, AnEditorKeepingItsBufferStopsTheCommand)
{
    edit("Edited");
    editor.gives = false;
    EXPECT_FALSE(run(GetParam().command));
    EXPECT_TRUE(scripted.messages.shown().empty());
    EXPECT_TRUE(scripted.fileDialogs.shown().empty());
    EXPECT_EQ(projectName(commands.store()), QStringLiteral("Edited"));
    EXPECT_EQ(commands.store().Modified, 1);
    EXPECT_EQ(editor.commits, 1);
    EXPECT_EQ(editor.refills, 0);
}

// The editors store their edits before the save question, so the question
// sees them and a Yes saves them; they refill once, from the project that
// is open afterwards.
TEST_P(EditorsAroundCommands, EditorsCommitBeforeTheQuestionAndRefillAfter)
{
    commands.store().FileName = path("edited.LV8");
    editor.onCommit = [this] { edit("Committed"); };
    QString refilledFrom;
    editor.onRefill = [this, &refilledFrom] { refilledFrom = projectName(commands.store()); };
    scripted.messages.expect(platform::Answer::Yes);
    if (GetParam().command == FileCommand::Open)
        scripted.fileDialogs.expectPath(other);

    EXPECT_TRUE(run(GetParam().command));
    EXPECT_EQ(scripted.messages.pendingAnswers(), 0u);
    EXPECT_EQ(editor.commits, 1);
    EXPECT_EQ(editor.refills, 1);
    auto saved = std::make_unique<model::ProjectStore>();
    saved->ClearProject();
    ASSERT_FALSE(files::readProjectFile(path("edited.LV8"), *saved, model::LayoutEnvironment{}));
    EXPECT_EQ(projectName(*saved), QStringLiteral("Committed"));
    const QString after = projectName(commands.store());
    EXPECT_EQ(refilledFrom, after);
    // Exit clears the records but keeps the header.
    if (GetParam().command != FileCommand::Exit) {
        EXPECT_NE(after, QStringLiteral("Committed")) << "the project was not replaced";
    }
}

// A command the user stops after the editors gave up their buffers still
// lets them refill, from the unchanged project.
TEST_P(EditorsAroundCommands, ACancelledQuestionStillRefillsTheEditors)
{
    edit("Edited");
    scripted.messages.expect(platform::Answer::Cancel);
    EXPECT_FALSE(run(GetParam().command));
    EXPECT_EQ(projectName(commands.store()), QStringLiteral("Edited"));
    EXPECT_EQ(editor.commits, 1);
    EXPECT_EQ(editor.refills, 1);
}

INSTANTIATE_TEST_SUITE_P(FileCommands, EditorsAroundCommands,
                         ::testing::Values(EditorCase{"New", FileCommand::New}, EditorCase{"Open", FileCommand::Open},
                                           EditorCase{"Recent", FileCommand::Recent},
                                           EditorCase{"Exit", FileCommand::Exit}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectCommandsTest, LaterCommandsBracketTheirChangeTheSameWay)
{
    int changed = 0;
    EXPECT_TRUE(commands.changeStore([&] { ++changed; }));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(editor.commits, 1);
    EXPECT_EQ(editor.refills, 1);

    editor.gives = false;
    EXPECT_FALSE(commands.changeStore([&] { ++changed; }));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(editor.refills, 1);
}

} // namespace

// A file that needed repairs opens, says once what was repaired, and is
// marked modified so that saving the repaired project is offered; a sound
// file opens without a word.
TEST_F(ProjectCommandsTest, RepairedFileShowsItsSummaryOnceAndIsModified)
{
    auto hostile = fixtures::soundProject();
    hostile->Planned[1].ChainageFrom = std::numeric_limits<double>::quiet_NaN();
    QFile file(path("repaired.LV8"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_FALSE(files::writeProject(*hostile, file));
    file.close();

    scripted.messages.expect(platform::Answer::Ok);
    scripted.fileDialogs.expectPath(file.fileName());
    EXPECT_EQ(commands.openWithDialog(), ProjectCommands::Outcome::Opened);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    const platform::MessageBoxCall& box = scripted.messages.shown()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Warning"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("Numbers that were not finite, set to 0: 1 (planned activity 1)")))
        << box.text.toStdString();
    EXPECT_EQ(commands.store().Modified, 1);
    EXPECT_EQ(commands.store().Planned[1].ChainageFrom, 0.0);

    scripted.messages.clear();
    const QString sound = writeProjectFile(path("sound.LV8"), QStringLiteral("Sound"));
    scripted.messages.expect(platform::Answer::No);     // the repaired project is not saved
    scripted.fileDialogs.expectPath(sound);
    EXPECT_EQ(commands.openWithDialog(), ProjectCommands::Outcome::Opened);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("Do you want to save the changes you made"));
    EXPECT_EQ(commands.store().Modified, 0);
}
