/*
 * Drives the main window's File commands end to end through the app fixture: New, Open, Close,
 * Exit, the recent-file list and the window's close box, each answered by scripted message boxes
 * and file dialogs. Helpers put project files on disk, either a current-format file through
 * writeProject or a hand-built version-7 byte image, and read saved files back. Each test queues
 * its answers, triggers a form action, then checks the store, the boxes shown and the bytes
 * written. Parameterised suites cross every prompting command with every answer to the save
 * question, every quiet sequence with every open window, and every kind of opened file.
 */
#include "tests/support/FileFailure.h"
#include "tests/app/AppFixture.h"

#include "files/FileError.h"
#include "files/IniFile.h"
#include "files/ProjectFile.h"
#include "files/RecentFiles.h"
#include "files/RepairReport.h"
#include "model/OldLayouts.h"
#include "model/OldRecords.h"
#include "model/Text.h"
#include "model/planned.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/files/FileSizeLimit.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>

#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace {

// Reads the header's fixed name field as a QString, so tests can compare names with QStringLiteral
// values.
QString projectName(const model::ProjectStore& p)
{
    return model::readField(p.Project.Name);
}

// Writes a current-format project named `name`; returns its path.
QString writeProjectFile(const QString& path, const QString& name,
                         const std::function<void(model::ProjectStore&)>& edit = {})
{
    // Starts from a default store and sets the name first, then runs `edit`, so an edit can change
    // any field, the name included.
    model::ProjectStore project;
    model::writeField(project.Project.Name, name);
    if (edit)
        edit(project);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; a failed write shows as a test failure while the path is still returned.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // writeProject gives a false value on success, as this check shows; the QFile closes when it
    // goes out of scope.
    EXPECT_FALSE(files::writeProject(project, file));
    return path;
}

// The bytes of a header after Reset.
QByteArray resetHeaderImage()
{
    // Compared byte for byte by the tests, so every field, including ones no test names, must
    // equal what Reset leaves.
    model::ProjectHeader header;
    header.Reset();
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
}

// What reading a file back gives, for checking what a save wrote.
std::unique_ptr<model::ProjectStore> readBack(const QString& path)
{
    // Cleared before reading, then handed back only when the read status is false; any failing
    // status gives nullptr, so callers ASSERT_TRUE before using it.
    auto project = std::make_unique<model::ProjectStore>();
    project->ClearProject();
    const files::FileStatus status = files::readProjectFile(path, *project, model::LayoutEnvironment{});
    if (status)
        return nullptr;
    return project;
}

// A version-7 project: header, element 1, no tasks, the working layout.
QByteArray olderFile()
{
    // Appends each value's raw bytes in host order and size, in the order the version-7 reader
    // consumes them; any value out of place shifts every later field.
    QByteArray bytes;
    auto add = [&bytes](const auto& value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    auto int32 = [&add](std::int32_t v) { add(v); };
    // Version 7, then a zero word, ahead of the zero-initialised header, so every header field but
    // the name stays zero.
    int32(7);
    int32(0);
    model::ProjectHeaderV7 header{};
    // The zero-initialised header keeps the copied name NUL-terminated.
    std::strcpy(header.Name, "Old road");
    add(header);
    int32(800), int32(800), int32(1);
    int32(1);
    model::elementV7 element{};
    element.Ref = 1;
    // Calendar 1, colours, widths, then line and hatch styles 1: a sound element.
    const std::int32_t styles[9] = {1, 0xFF0000, 0x0000FF, 10, 10, 1, 1, 1, 1};
    std::memcpy(element.Styles, styles, sizeof styles);
    add(element);
    int32(0);                                   // planned
    // The comma operator runs the zero count first, then the block of zero bytes.
    int32(0), bytes.append(QByteArray(300 + 600 + 24, '\0'));
    int32(0), int32(0), int32(0);               // baselines
    int32(0);                                   // actuals
    int32(0), int32(0), int32(0);               // schematic
    int32(1);                                   // calendar 1 only
    int32(0);                                   // annotations
    // The layout image is built on the heap and appended whole, with its two fields then written
    // at fixed byte offsets.
    auto layout = std::make_unique<model::ChartParamsV7>();
    // One version box row and one title row, as every layout holds.
    const std::int32_t one = 1;
    // Only these two words are changed; every other byte stays as the layout was constructed.
    std::memcpy(layout->bytes + 5952, &one, sizeof one);
    std::memcpy(layout->bytes + 6408, &one, sizeof one);
    add(*layout);
    int32(0);                                   // saved layouts
    int32(0), int32(0);                         // milestones
    // Five zero words follow, then three blocks of 100 zero bytes, each followed by a zero word.
    for (int f = 0; f < 5; ++f)
        int32(0);
    for (int code = 1; code <= 3; ++code)
        bytes.append(QByteArray(100, '\0')), int32(0);
    int32(0);                                   // WBS code values
    int32(0), int32(0);                         // resources, allocations
    return bytes;
}

// caseName indexes its string arrays by these values, so a new enumerator needs a matching string
// in the same position.
enum class Command { New, Open, Close, Exit, Recent, CloseBox };
enum class Scenario { NotModified, Cancel, YesSaved, YesSaveFails, YesSaveAsCancelled, No };

// One pairing of a command and the way the save question is answered.
struct PromptCase {
    Command command;
    Scenario scenario;
};

// Joins the two names into a gtest parameter name such as "OpenYesSaveFails", which may hold only
// letters, digits and underscores.
std::string caseName(const PromptCase& c)
{
    const char* commands[] = {"New", "Open", "Close", "Exit", "Recent", "CloseBox"};
    const char* scenarios[] = {"NotModified", "Cancel", "YesSaved", "YesSaveFails", "YesSaveAsCancelled", "No"};
    return std::string(commands[static_cast<int>(c.command)]) + scenarios[static_cast<int>(c.scenario)];
}

// Fixture for the 36 command-by-answer cases.
class SavePrompt : public AppFixture, public ::testing::WithParamInterface<PromptCase> {};

// Every prompting command under every answer: either the command goes on, or
// the project stays exactly as it was, still marked modified; the edits are
// never lost unless the user said No.
TEST_P(SavePrompt, NoChangeIsLostWithoutANo)
{
    const PromptCase& c = GetParam();
    // A real file, first in the recent list, gives Open and Recent somewhere to go when the
    // command is allowed through.
    const QString other = writeProjectFile(path(QStringLiteral("other.LV8")), QStringLiteral("Other"));
    form->recentFiles().putFirst(other, true);

    model::ProjectStore& before = form->store();
    model::writeField(before.Project.Name, QStringLiteral("Edited"));
    // With Modified cleared, no save question is expected at all.
    before.Modified = c.scenario == Scenario::NotModified ? 0 : 1;
    QString fileName = path(QStringLiteral("edited.LV8"));
    // A directory that does not exist makes the Yes save fail, which shows a second box answered
    // Ok.
    if (c.scenario == Scenario::YesSaveFails)
        fileName = path(QStringLiteral("missing/edited.LV8"));
    else if (c.scenario == Scenario::YesSaveAsCancelled)
        fileName.clear();
    before.FileName = fileName;

    bool unexpected = false;
    // Records a box nobody queued an answer for, then lets boxes::unexpectedFails handle it.
    messages->onUnexpected = [&](const platform::MessageBoxCall& call) {
        unexpected = true;
        boxes::unexpectedFails(call);
    };
    switch (c.scenario) {
    case Scenario::NotModified: break;
    case Scenario::Cancel: messages->expect(platform::Answer::Cancel); break;
    case Scenario::YesSaved: messages->expect(platform::Answer::Yes); break;
    case Scenario::YesSaveFails:
        messages->expect(platform::Answer::Yes);
        messages->expect(platform::Answer::Ok);   // the failed save's message
        break;
    case Scenario::YesSaveAsCancelled:
        messages->expect(platform::Answer::Yes);
        files->expectCancel();
        break;
    case Scenario::No: messages->expect(platform::Answer::No); break;
    }
    // Cancel, a failed save and a cancelled Save As stop the command; the other three answers let
    // it finish.
    const bool goesOn = c.scenario == Scenario::NotModified || c.scenario == Scenario::YesSaved
                        || c.scenario == Scenario::No;
    // Only Open shows a file dialog after the question; Recent goes straight to list entry 0.
    if (goesOn && c.command == Command::Open)
        files->expectPath(other);

    switch (c.command) {
    case Command::New: action("NewProject1")->trigger(); break;
    case Command::Open: action("Open1")->trigger(); break;
    case Command::Close: action("CloseProject1")->trigger(); break;
    case Command::Exit: action("Exit1")->trigger(); break;
    case Command::Recent: form->MRUClick(0); break;
    case Command::CloseBox: form->close(); break;
    }

    // Every queued answer must be used: a box too few leaves an answer pending, a box too many
    // comes through onUnexpected.
    EXPECT_FALSE(unexpected);
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    EXPECT_EQ(files->pendingAnswers(), 0u);
    const model::ProjectStore& after = form->store();
    // A stopped command leaves the name, the modified flag and the file name as set above, and the
    // window still shown, even for Exit and the close box.
    if (!goesOn) {
        EXPECT_EQ(projectName(after), QStringLiteral("Edited"));
        EXPECT_EQ(after.Modified, 1);
        EXPECT_EQ(after.FileName, fileName);
        EXPECT_TRUE(form->isVisible());
        return;
    }
    // Yes really wrote the edited project to the named file.
    if (c.scenario == Scenario::YesSaved) {
        const auto saved = readBack(fileName);
        ASSERT_TRUE(saved);
        EXPECT_EQ(projectName(*saved), QStringLiteral("Edited"));
    }
    switch (c.command) {
    case Command::New:
        // New shows the ProjectForm modally, then ends in the same empty project as Close.
        EXPECT_EQ(modalShown.back(), QStringLiteral("ProjectForm"));
        [[fallthrough]];
    case Command::Close:
        // The header of an empty project: every default, the name empty.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&after.Project), sizeof after.Project),
                  resetHeaderImage());
        EXPECT_TRUE(after.FileName.isEmpty());
        break;
    case Command::Open:
    // Open and Recent both end in the other file, named as it was written.
    case Command::Recent:
        EXPECT_EQ(projectName(after), QStringLiteral("Other"));
        EXPECT_EQ(after.FileName, other);
        break;
    case Command::Exit:
    // Exit and the close box both hide the window.
    case Command::CloseBox:
        EXPECT_FALSE(form->isVisible());
        break;
    }
}

// Six commands by six scenarios: 36 cases, commands in the outer loop.
std::vector<PromptCase> promptCases()
{
    std::vector<PromptCase> cases;
    for (Command command :
         {Command::New, Command::Open, Command::Close, Command::Exit, Command::Recent, Command::CloseBox})
        for (Scenario s : {Scenario::NotModified, Scenario::Cancel, Scenario::YesSaved, Scenario::YesSaveFails,
                           Scenario::YesSaveAsCancelled, Scenario::No})
            cases.push_back({command, s});
    return cases;
}

// The lambda names each instance, such as FileMenu/SavePrompt.ExitNo.
INSTANTIATE_TEST_SUITE_P(FileMenu, SavePrompt, ::testing::ValuesIn(promptCases()),
                         [](const auto& info) { return caseName(info.param); });

// Opening, closing and replacing a project change nothing the planner would
// keep, whichever window was open as the project went: the save question
// waits for a change. (Its Yes on an empty project led to a Save As that
// could write the empty project over the real one.)
enum class Quiet { CloseThenRecent, RecentThenExit, OpenThenClose, NewCancelled };

// One sequence of commands, run with one window possibly open beforehand.
struct QuietCase {
    Quiet sequence;
    const char* window;     // the menu item of a window open at the start, or none
};

// A null window gives the suffix "NoWindow", as in "CloseThenRecent_NoWindow"; otherwise the menu
// item name follows, as in "OpenThenClose_Planned1".
std::string caseName(const QuietCase& c)
{
    const char* sequences[] = {"CloseThenRecent", "RecentThenExit", "OpenThenClose", "NewCancelled"};
    return std::string(sequences[static_cast<int>(c.sequence)]) + "_" + (c.window ? c.window : "NoWindow");
}

class NothingToSave : public AppFixture, public ::testing::WithParamInterface<QuietCase> {};

// Any message box fails the test here, since no answer is queued at all.
TEST_P(NothingToSave, NoQuestionUntilSomethingChanged)
{
    const QuietCase& c = GetParam();
    const QString other = writeProjectFile(path(QStringLiteral("other.LV8")), QStringLiteral("Other"));
    form->recentFiles().putFirst(other, true);
    messages->onUnexpected = boxes::unexpectedFails;
    // Opens the chosen window through its menu item before the sequence starts.
    if (c.window)
        action(c.window)->trigger();
    QApplication::processEvents();
    // File1Click fills the recent items first, so MRU1 holds the list's first entry when it is
    // triggered.
    const auto recent = [this] {
        form->File1Click();       // the File menu shows the list
        action("MRU1")->trigger();
    };

    switch (c.sequence) {
    case Quiet::CloseThenRecent:
        action("CloseProject1")->trigger();
        recent();
        EXPECT_EQ(projectName(form->store()), QStringLiteral("Other"));
        break;
    case Quiet::RecentThenExit:
        recent();
        EXPECT_EQ(projectName(form->store()), QStringLiteral("Other"));
        break;
    case Quiet::OpenThenClose:
        // The Open dialog returns the other file, which must load before Close runs.
        files->expectPath(other);
        action("Open1")->trigger();
        EXPECT_EQ(projectName(form->store()), QStringLiteral("Other"));
        action("CloseProject1")->trigger();
        break;
    case Quiet::NewCancelled:
        action("NewProject1")->trigger();     // the Project dialog cancelled
        ASSERT_EQ(modalShown.back(), QStringLiteral("ProjectForm"));
        break;
    }
    // Delivers deleteLater events, so windows removed by the sequence are destroyed before the
    // modified flag is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(form->store().Modified, 0);
    // Exit must close the window without a single box shown in the whole run.
    action("Exit1")->trigger();
    EXPECT_FALSE(form->isVisible()) << "Exit did not end the program";
    EXPECT_TRUE(messages->shown().empty());
}

// Four sequences by five windows plus no window: 24 cases.
std::vector<QuietCase> quietCases()
{
    std::vector<QuietCase> cases;
    for (Quiet q : {Quiet::CloseThenRecent, Quiet::RecentThenExit, Quiet::OpenThenClose, Quiet::NewCancelled})
        for (const char* window : {static_cast<const char*>(nullptr), "Planned1", "ActualTB", "PlannedText1",
                                   "ActualText1", "FreeText1"})
            cases.push_back({q, window});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FileMenu, NothingToSave, ::testing::ValuesIn(quietCases()),
                         [](const auto& info) { return caseName(info.param); });

// A file the reader had to change says so as it opens, once, and only then
// is the project modified, so that Exit offers to save the repairs. An older
// format read as it was changes nothing: its file still opens the same.
enum class Opened { Current, OlderFormat, NeedsRepairs };

// Writes one file of each kind the suite checks and lets the test open it from the recent list.
class OpenedThenExit : public AppFixture, public ::testing::WithParamInterface<Opened> {
protected:
    // Returns the written path; an enumerator with no case below gives an empty path.
    QString write(Opened kind)
    {
        switch (kind) {
        case Opened::Current: return writeProjectFile(path(QStringLiteral("road.LV8")), QStringLiteral("Road"));
        case Opened::OlderFormat: {
            const QString file = path(QStringLiteral("old.LV7"));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(olderFile());
            return file;
        }
        case Opened::NeedsRepairs:
            // A NaN start chainage on planned task 1 is what the reader has to repair while
            // opening.
            return writeProjectFile(path(QStringLiteral("repairs.LV8")), QStringLiteral("Repairs"), [](auto& p) {
                model::planned task;
                task.Ref = 1;
                task.ChainageFrom = std::numeric_limits<double>::quiet_NaN();
                (void)p.Planned.add(task);
            });
        }
        return {};
    }
};

TEST_P(OpenedThenExit, OnlyAFileChangedByOpeningAsksAtExit)
{
    // Only the file needing repairs is expected to show boxes.
    const bool repaired = GetParam() == Opened::NeedsRepairs;
    form->recentFiles().putFirst(write(GetParam()), true);
    if (repaired)
        messages->expect(platform::Answer::Ok);
    form->File1Click();
    action("MRU1")->trigger();
    // Exactly one box on the repaired open, and none for the current or older file.
    ASSERT_EQ(messages->shown().size(), repaired ? 1u : 0u);
    if (repaired) {
        EXPECT_EQ(messages->shown()[0].caption, QStringLiteral("Warning"));
        EXPECT_TRUE(messages->shown()[0].text.contains(QStringLiteral("set to 0: 1 (planned activity 1)")))
            << messages->shown()[0].text.toStdString();
        // No to the save question lets Exit close without writing the repairs.
        messages->expect(platform::Answer::No);
    }
    action("Exit1")->trigger();
    EXPECT_FALSE(form->isVisible());
    // Exit added only the save question to the repaired run, and no box to the others.
    ASSERT_EQ(messages->shown().size(), repaired ? 2u : 0u);
    if (repaired) {
        EXPECT_EQ(messages->shown()[1].text, QStringLiteral("Do you want to save the changes you made"));
    }
}

// Parameter names for the three kinds, indexed by enum value.
std::string openedName(const ::testing::TestParamInfo<Opened>& info)
{
    const char* names[] = {"Current", "OlderFormat", "NeedsRepairs"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(FileMenu, OpenedThenExit,
                         ::testing::Values(Opened::Current, Opened::OlderFormat, Opened::NeedsRepairs), openedName);

class OpenProject : public AppFixture {
protected:
    // Queues the path the open dialog returns, then triggers Open.
    void openThroughDialog(const QString& file)
    {
        files->expectPath(file);
        action("Open1")->trigger();
    }
};

// Without a printer a project with its own page opens, and "Page Setup"
// shows and stores it, without a message.
TEST_F(OpenProject, WithoutAPrinterThePageSetUpStillWorks)
{
    // No printer installed and empty metrics, so the page size must come from the layout saved in
    // the file.
    scripted.printer.setInstalled(false);
    scripted.printer.setMetrics({});
    const QString file = writeProjectFile(path(QStringLiteral("page.LV8")), QStringLiteral("Page"), [](auto& p) {
        p.WorkingLayout.Landscape = 0;
        p.WorkingLayout.PageMarginLeft = 2.0;
        p.WorkingLayout.ChartSizeMode = 0;
    });
    openThroughDialog(file);
    // Each modal dialog is answered by clicking BitBtn1 and returning the dialog's result.
    onModal = [](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        return dialog.result();
    };
    action("PageSetup1")->trigger();
    EXPECT_TRUE(messages->shown().empty());
    const model::ChartParams& l = form->store().WorkingLayout;
    EXPECT_EQ(l.PageMarginLeft, 2.0);
    EXPECT_EQ(l.CustomWidth, 18.0);       // A4 portrait, 21.0 less 2 + 1
    // The stored page setup counts as a change to the project.
    EXPECT_EQ(form->store().Modified, 1);
}

// A task at the largest chainage a field keeps on an element whose datum is
// 2000: the automatic chart range reaches past what its fields keep, and is
// held there as it is computed, so the file saved opens with no repair, and
// saved again is the same file.
TEST_F(OpenProject, AComputedRangeBeyondItsFieldsSavesAFileThatOpensWithoutARepair)
{
    // Element 1's datum is 2000 and the task runs from 1e15 - 100 to 1e15 with length 100, with
    // automatic range and global chainages turned on.
    const QString file = writeProjectFile(path(QStringLiteral("far.LV8")), QStringLiteral("Far"), [](auto& p) {
        p.Elements[1].ChainageBase = 2000.0;
        model::planned task;
        task.Ref = 1;
        task.ElementRef = 1;
        task.ChainageFrom = 1e15 - 100.0;
        task.ChainageTo = 1e15;
        task.Length = 100.0;
        (void)p.Planned.add(task);
        p.WorkingLayout.AutoRange = 1;
        p.WorkingLayout.GlobalChainages = 1;
    });
    openThroughDialog(file);
    // gtest evaluates the streamed text only on failure, so front() is reached only when some box
    // was shown.
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
    // Painting and handling events lets the automatic range be computed before it is checked.
    form->repaint();
    QApplication::processEvents();
    const model::ChartParams& layout = form->store().WorkingLayout;
    // The range end must equal the task's end exactly, 1e15.
    EXPECT_EQ(layout.RangeChainageTo, 1e15);
    ASSERT_TRUE(form->commands().saveToFile());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray bytes = saved.readAll();
    saved.close();
    {
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        model::ProjectStore back;
        back.ClearProject();
        files::RepairReport repairs;
        ASSERT_FALSE(files::readProject(in, file, back, model::LayoutEnvironment{}, &repairs));
        EXPECT_TRUE(repairs.empty()) << repairs.summary().toStdString();
    }
    // Opened again through the window: nothing to say, nothing changed.
    openThroughDialog(file);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
    EXPECT_EQ(form->store().Modified, 0);
    form->repaint();
    QApplication::processEvents();
    ASSERT_TRUE(form->commands().saveToFile());
    // The file was closed after the first read, so reopening it reads what the second save wrote,
    // which must match the first byte for byte.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == bytes);
}

TEST_F(OpenProject, CurrentFileFillsTheWindow)
{
    // The layout is named "Site", with planned hidden and global chainages off, so each setting
    // can be seen on screen.
    const QString file = writeProjectFile(path(QStringLiteral("road.LV8")), QStringLiteral("Road"), [](auto& p) {
        model::writeField(p.WorkingLayout.Name, QStringLiteral("Site"));
        p.WorkingLayout.ShowPlanned = 0;
        p.WorkingLayout.GlobalChainages = 0;
    });
    openThroughDialog(file);
    EXPECT_TRUE(messages->shown().empty());
    const model::ProjectStore& p = form->store();
    EXPECT_EQ(projectName(p), QStringLiteral("Road"));
    EXPECT_EQ(p.FileName, file);
    // The layout's own file-name field is set to the opened path.
    EXPECT_EQ(model::readField(p.WorkingLayout.FileName), file);
    // Status panel 0 shows the project name and panel 2 the layout name.
    EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Road"));
    EXPECT_EQ(form->statusPanelText(2), QStringLiteral("Site"));
    // The layout's show flags reach the menu and the tool bar.
    EXPECT_FALSE(action("Planned3")->isChecked());
    EXPECT_TRUE(action("Actual2")->isChecked());
    EXPECT_FALSE(form->findChild<QCheckBox*>(QStringLiteral("GlobalCheck"))->isChecked());
    // The opened file is the only recent entry.
    EXPECT_EQ(form->recentFiles().MRUList().first(), file);
    EXPECT_EQ(form->recentFiles().MRUCount(), 1);
    // The open dialog offers the four project types.
    ASSERT_EQ(files->shown().size(), 1u);
    // The filter pairs a label with a pattern for each type, every part separated by "|".
    EXPECT_EQ(files->shown()[0].options.filter,
              QStringLiteral("Lumvora 8 (*.LV8)|*.LV8|Lumvora 7 (*.LV7)|*.LV7|Lumvora 6 (*.LV6)|*.LV6|"
                             "Lumvora 5 (*.LV5)|*.LV5"));
}

TEST_F(OpenProject, OlderFileIsConverted)
{
    // Written to disk from the version-7 image, then opened like any other file.
    const QString file = path(QStringLiteral("old.LV7"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(olderFile());
    out.close();
    openThroughDialog(file);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
    EXPECT_EQ(projectName(form->store()), QStringLiteral("Old road"));
    EXPECT_EQ(form->store().FileName, file);
}

TEST_F(OpenProject, DamagedFileEndsInTheEmptyProject)
{
    // The damaged copy keeps only the first half of a sound file's bytes.
    const QString good = writeProjectFile(path(QStringLiteral("good.LV8")), QStringLiteral("Good"));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString damaged = path(QStringLiteral("damaged.LV8"));
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    out.close();

    // The name is set beforehand, so a reset header proves the store was replaced and not left as
    // it was.
    model::writeField(form->store().Project.Name, QStringLiteral("Before"));
    openThroughDialog(damaged);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(
        fileFailure(files::messages::couldNotReadProject(), damaged, QStringLiteral("file ends at byte "))));
    EXPECT_EQ(messages->shown()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&form->store().Project), sizeof(model::ProjectHeader)),
              resetHeaderImage());
    EXPECT_TRUE(form->store().FileName.isEmpty());
    // The empty project still holds one element.
    EXPECT_EQ(form->store().ElementCount(), 1);
    // The name stays first in the list.
    EXPECT_EQ(form->recentFiles().MRUList().first(), damaged);
}

TEST_F(OpenProject, ExtensionsAreCheckedWithoutRegardToCase)
{
    // Names whose extension differs only in case are accepted; other extensions, and a name
    // without one, are refused.
    struct Case { const char* name; bool accepted; };
    const Case cases[] = {{"plan.Lv8", true}, {"plan.lv8", true}, {"plan.LV8", true}, {"plan.txt", false},
                          {"plan", false}, {"plan.LV9", false}};
    for (const Case& c : cases) {
        const QString file = writeProjectFile(path(QString::fromLatin1(c.name)), QStringLiteral("Opened"));
        model::ProjectStore& p = form->store();
        // Each round marks the project edited and unnamed, so the save question always comes first
        // and is answered No.
        model::writeField(p.Project.Name, QStringLiteral("Edited"));
        p.FileName.clear();
        p.Modified = 1;
        // Cleared every round, so box indices start again at 0.
        messages->clear();
        messages->expect(platform::Answer::No);
        files->expectPath(file);
        action("Open1")->trigger();
        if (c.accepted) {
            EXPECT_EQ(projectName(form->store()), QStringLiteral("Opened")) << c.name;
            // An accepted name shows only the save question.
            EXPECT_EQ(messages->shown().size(), 1u) << c.name;
            continue;
        }
        // Refused after a No: the project stays, and still counts as modified.
        ASSERT_EQ(messages->shown().size(), 2u) << c.name;
        EXPECT_EQ(messages->shown()[1].text,
                  fileFailure(QStringLiteral("Invalid file type"), file,
                              QStringLiteral("not a project file (.LV8, .LV7, .LV6 or .LV5)")));
        EXPECT_EQ(messages->shown()[1].caption, QStringLiteral("Error"));
        EXPECT_EQ(projectName(form->store()), QStringLiteral("Edited")) << c.name;
        EXPECT_EQ(form->store().Modified, 1) << c.name;
    }
}

// No to the save question, then a cancelled dialog: the edits and the modified flag both stay.
TEST_F(OpenProject, CancelledOpenDialogAfterNoKeepsTheEdits)
{
    model::ProjectStore& p = form->store();
    model::writeField(p.Project.Name, QStringLiteral("Edited"));
    p.Modified = 1;
    messages->expect(platform::Answer::No);
    files->expectCancel();
    action("Open1")->trigger();
    EXPECT_EQ(projectName(form->store()), QStringLiteral("Edited"));
    EXPECT_EQ(form->store().Modified, 1);
}

TEST_F(OpenProject, VanishedRecentFileLeavesTheProject)
{
    const QString gone = path(QStringLiteral("gone.LV8"));
    // The missing file goes in first; opening the current file then puts it first, leaving the
    // missing one at index 1.
    form->recentFiles().putFirst(gone, true);
    const QString current = writeProjectFile(path(QStringLiteral("current.LV8")), QStringLiteral("Current"));
    openThroughDialog(current);
    model::writeField(form->store().Project.Name, QStringLiteral("Current, edited"));
    // Unmodified, so choosing the entry asks nothing and the only box is the failure.
    form->store().Modified = 0;
    messages->clear();
    form->MRUClick(1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, fileFailure(QStringLiteral("The file could not be opened"), gone,
                                                     QStringLiteral("No such file or directory")));
    EXPECT_EQ(projectName(form->store()), QStringLiteral("Current, edited"));
    EXPECT_EQ(form->store().FileName, current);
    // A failed open keeps the entry where it was in the list.
    EXPECT_EQ(form->recentFiles().MRUList()[1], gone);
}

TEST_F(OpenProject, MissingPictureKeepsItsReference)
{
    const QString logo = path(QStringLiteral("logo.jpg"));
    const QString background = path(QStringLiteral("back.bmp"));
    // A real 8 by 8 bitmap is the chart background; the logo path names no file.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(background, "BMP"));
    const QString file = writeProjectFile(path(QStringLiteral("pictures.LV8")), QStringLiteral("Pictures"), [&](auto& p) {
        model::writeField(p.WorkingLayout.LogoPath, logo);      // no such file
        p.WorkingLayout.LogoNone = 0;
        p.WorkingLayout.LogoShown = 1;
        model::writeField(p.WorkingLayout.ChartPicturePath, background);
        p.WorkingLayout.ChartPictureNone = 0;
        p.WorkingLayout.ChartPictureShown = 1;
        model::writeField(p.WorkingLayout.Image2Path, path(QStringLiteral("fifo.jpg")));
        p.WorkingLayout.Image2None = 0;
    });
    // The temporary QFile creates an empty file and closes it at the end of this statement.
    QFile(path(QStringLiteral("fifo.jpg"))).open(QIODevice::WriteOnly);   // empty: cannot be decoded
    openThroughDialog(file);

    QStringList shown;
    for (const platform::MessageBoxCall& call : messages->shown())
        shown << call.text;
    // One message for each picture that could not load, logo first; the background loads, so it
    // has none.
    EXPECT_EQ(shown, (QStringList{"Unable to load Logo", "Unable to load Chart image 2"}));
    const model::ProjectStore& p = form->store();
    EXPECT_EQ(model::readField(p.WorkingLayout.LogoPath), logo);
    EXPECT_EQ(p.WorkingLayout.LogoNone, 0);
    EXPECT_EQ(p.WorkingLayout.LogoShown, 1);
    // Only the drawing settings turn the logo off; the layout keeps it shown for when the file
    // opens elsewhere.
    EXPECT_EQ(p.DrawingSettings.LogoShown, 0);
    EXPECT_FALSE(form->pictureLoaded(PictureSlot::Logo));
    EXPECT_TRUE(form->pictureLoaded(PictureSlot::ChartBackground));
    EXPECT_EQ(form->picture(PictureSlot::ChartBackground).size(), QSize(8, 8));
    EXPECT_FALSE(form->pictureLoaded(PictureSlot::Image2));
    EXPECT_EQ(model::readField(p.WorkingLayout.Image2Path), path(QStringLiteral("fifo.jpg")));

    // Saving keeps the references for the next machine.
    ASSERT_TRUE(form->commands().saveToFile());
    const auto saved = readBack(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(model::readField(saved->WorkingLayout.LogoPath), logo);
    EXPECT_EQ(saved->WorkingLayout.LogoNone, 0);
}

class RecentList : public AppFixture {};

TEST_F(RecentList, FileMenuShowsTheOpenedFilesNewestFirst)
{
    // Two files, opened one after another through the dialog.
    const QString a = writeProjectFile(path(QStringLiteral("a.LV8")), QStringLiteral("A"));
    const QString b = writeProjectFile(path(QStringLiteral("b.LV8")), QStringLiteral("B"));
    files->expectPath(a);
    action("Open1")->trigger();
    // A project just opened holds nothing to save: the next open asks nothing.
    files->expectPath(b);
    action("Open1")->trigger();
    EXPECT_TRUE(messages->shown().empty());
    form->File1Click();
    EXPECT_TRUE(action("MRU1")->isVisible());
    // Newest first: MRU1 is b and MRU2 is a, with no third item shown.
    EXPECT_EQ(action("MRU1")->text(), b);
    EXPECT_EQ(action("MRU2")->text(), a);
    EXPECT_FALSE(action("MRU3")->isVisible());

    // Choosing an entry opens it without reordering the list.
    messages->expect(platform::Answer::No);
    action("MRU2")->trigger();
    EXPECT_EQ(projectName(form->store()), QStringLiteral("A"));
    // Opening from the list leaves b at the top.
    EXPECT_EQ(form->recentFiles().MRUList()[0], b);

    // Save As puts the written name first without showing one more entry.
    form->store().FileName.clear();
    files->expectPath(path(QStringLiteral("c.lv7")));
    action("SaveAs1")->trigger();
    // The name given as "c.lv7" is written as "c.LV8", and that name goes first.
    EXPECT_EQ(form->recentFiles().MRUList()[0], path(QStringLiteral("c.LV8")));
    EXPECT_EQ(form->recentFiles().MRUCount(), 2);
    EXPECT_EQ(form->store().FileName, path(QStringLiteral("c.LV8")));
    // Panel 1 shows the whole path or, when longer than 50 characters, "..." followed by its last
    // 50.
    EXPECT_EQ(form->statusPanelText(1), path(QStringLiteral("c.LV8")).right(50).size() < path(QStringLiteral("c.LV8")).size()
                                            ? QStringLiteral("...") + path(QStringLiteral("c.LV8")).right(50)
                                            : path(QStringLiteral("c.LV8")));

    // The list reaches the settings file when the window goes, its count
    // that of the entries written, so the next run lists the saved file too.
    forms.reset();
    files::RecentFiles reread;
    reread.load(files::RecentFiles::settingsPath());
    EXPECT_EQ(reread.MRUCount(), 3);
    EXPECT_EQ(reread.shown(), (QStringList{path(QStringLiteral("c.LV8")), b, a}));
}

// Save As to a name with non-ASCII characters, then to one with a line
// break, then Exit: the settings file lists the first exactly and not the
// second (read back it would name another file), its count agreeing with
// its entries, and the next run's File menu shows it.
TEST_F(RecentList, OddNamesSurviveSaveAsAndExit)
{
    // Both names are real files written by Save As before Exit.
    const QString accented = path(QStringLiteral("Straße 7 – Ärø 東京.LV8"));
    const QString twoLines = path(QStringLiteral("road\nplan.LV8"));
    files->expectPath(accented);
    action("SaveAs1")->trigger();
    files->expectPath(twoLines);
    action("SaveAs1")->trigger();
    ASSERT_TRUE(QFileInfo::exists(accented));
    ASSERT_TRUE(QFileInfo::exists(twoLines));
    EXPECT_TRUE(messages->shown().empty());
    action("Exit1")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());

    const files::IniFile ini = files::IniFile::load(files::RecentFiles::settingsPath());
    // The count is 1, with only the non-ASCII name written and no MRU2 line.
    EXPECT_EQ(ini.readString(QStringLiteral("Recent Files"), QStringLiteral("Nr")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("MRU List"), QStringLiteral("MRU1")), accented);
    EXPECT_TRUE(ini.readString(QStringLiteral("MRU List"), QStringLiteral("MRU2")).isEmpty());

    // The next run.
    forms.reset();
    forms = std::make_unique<Forms>(&scripted.services());
    form = GraphForm;
    form->File1Click();
    EXPECT_TRUE(action("MRU1")->isVisible());
    EXPECT_EQ(action("MRU1")->text(), accented);
    EXPECT_FALSE(action("MRU2")->isVisible());
}

// A name of 3016 characters: "/plans/", 3000 copies of 'n', then "/road.LV8".
const QString kLongName = QStringLiteral("/plans/") + QString(3000, QLatin1Char('n')) + QStringLiteral("/road.LV8");

struct DamagedSettingsCase {
    const char* name;
    QByteArray text;
    std::vector<QString> items;   // the File menu's visible recent items, in order
    QString repaired;             // the line of the repair said as the program starts; empty: none
};

// Fixture for settings files written directly before the windows are built.
class DamagedSettings : public AppFixture, public ::testing::WithParamInterface<DamagedSettingsCase> {};

// A damaged settings file read as the program starts: the File menu lists
// only entries that name a file, each clickable one opening what it shows,
// and opens at once.
TEST_P(DamagedSettings, FileMenuListsOnlyNamedFiles)
{
    // The current windows are destroyed first, so the new ones read the file written below as they
    // are built.
    forms.reset();
    const QString settings = files::RecentFiles::settingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().text);
    }
    // A warning is expected only when the case names a repair, and it is answered Ok.
    if (!GetParam().repaired.isEmpty())
        messages->expect(platform::Answer::Ok);
    forms = std::make_unique<Forms>(&scripted.services());
    form = GraphForm;
    // What was repaired is said once, in the project reader's words.
    if (GetParam().repaired.isEmpty()) {
        EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
    } else {
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].caption, QStringLiteral("Warning"));
        EXPECT_EQ(messages->shown()[0].text,
                  QStringLiteral("The file needed repairs before it could be used safely:\n%1: 1 (recent files)\n"
                                 "The settings file keeps the repaired list when the program closes.")
                      .arg(GetParam().repaired));
    }
    auto* menu = form->findChild<QMenu*>(QStringLiteral("File1"));
    ASSERT_NE(menu, nullptr);
    // The menu must open, filling the recent items, within 2000 ms even for the huge entry.
    QElapsedTimer opening;
    opening.start();
    menu->popup(QPoint(10, 10));   // its opening fills the recent items
    QApplication::processEvents();
    EXPECT_LT(opening.elapsed(), 2000);
    menu->hide();
    std::vector<QString> items;
    // Collects the visible items among MRU1 to MRU10, in order; every one of the ten actions is
    // assumed to exist.
    for (int k = 1; k <= 10; ++k)
        if (QAction* item = action(QStringLiteral("MRU%1").arg(k).toLatin1().constData()); item->isVisible())
            items.push_back(item->text());
    // A name wider than a screen keeps its start and end, its middle elided.
    if (items.size() == 1 && GetParam().items[0] == kLongName) {
        EXPECT_LT(items[0].size(), 200);
        EXPECT_TRUE(items[0].startsWith(QStringLiteral("/plans/nnn"))) << items[0].toStdString();
        EXPECT_TRUE(items[0].endsWith(QStringLiteral("nnn/road.LV8"))) << items[0].toStdString();
        EXPECT_TRUE(items[0].contains(QChar(0x2026)));
        return;
    }
    EXPECT_EQ(items, GetParam().items);
}

// Nr=10 with MRU1 and MRU3 lists both names without a repair; a negative count or "1x" lists
// nothing and names its repair; empty entries are skipped; a 900000-character entry is dropped,
// and "b&c" shows as "b&&c", since Qt menus read a single & as a mnemonic marker.
INSTANTIATE_TEST_SUITE_P(
    RecentList, DamagedSettings,
    ::testing::Values(
        DamagedSettingsCase{"CountLargerThanTheNames",
                            "[Recent Files]\r\nNr=10\r\n[MRU List]\r\nMRU1=/plans/a.LV8\r\nMRU3=/plans/c.LV8\r\n",
                            {QStringLiteral("/plans/a.LV8"), QStringLiteral("/plans/c.LV8")}, {}},
        DamagedSettingsCase{"NegativeCount", "[Recent Files]\nNr=-1\n[MRU List]\nMRU1=/plans/a.LV8\n", {},
                            files::repairs::counts()},
        DamagedSettingsCase{"CountNotANumber", "[Recent Files]\nNr=1x\n[MRU List]\nMRU1=/plans/a.LV8\n", {},
                            files::repairs::settings()},
        DamagedSettingsCase{"EmptyEntries", "[Recent Files]\nNr=3\n[MRU List]\nMRU1=\nMRU2=\nMRU3=/plans/c.LV8\n",
                            {QStringLiteral("/plans/c.LV8")}, {}},
        DamagedSettingsCase{"HugeEntry",
                            "[Recent Files]\nNr=2\n[MRU List]\nMRU1=" + QByteArray(900000, 'x')
                                + "\nMRU2=/plans/b&c.LV8\n",
                            {QStringLiteral("/plans/b&&c.LV8")}, files::repairs::longNames()},
        DamagedSettingsCase{"LongNameElided", "[Recent Files]\nNr=1\n[MRU List]\nMRU1=" + kLongName.toUtf8() + "\n",
                            {kLongName}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file on a full disk: closing the window says so once and
// keeps the list the file held.
TEST_F(RecentList, SettingsThatCannotBeWrittenAreReportedOnceAtClose)
{
    const QString settings = files::RecentFiles::settingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    // The file's contents before the failed write, compared again at the end.
    const QByteArray old("[Recent Files]\r\nNr=1\r\n[MRU List]\r\nMRU1=/plans/kept.LV8\r\n");
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const QString a = writeProjectFile(path(QStringLiteral("a.LV8")), QStringLiteral("A"));
    files->expectPath(a);
    action("Open1")->trigger();
    messages->expect(platform::Answer::Ok);
    {
        // The size limit of 0 lasts only while Exit runs and the windows are destroyed, so the
        // settings write fails then.
        const FileSizeLimit full(0);
        action("Exit1")->trigger();
        QApplication::processEvents();
        forms.reset();
    }
    ASSERT_EQ(messages->shown().size(), 1u);
    // Only the start is compared: the failing path in native separators, followed by the reason.
    EXPECT_TRUE(messages->shown()[0].text.startsWith(
        QStringLiteral("The file could not be saved.\n\n%1: ").arg(QDir::toNativeSeparators(settings))))
        << messages->shown()[0].text.toStdString();
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // The directory still holds the settings file alone, with no other file, hidden or not, left
    // beside it.
    EXPECT_EQ(QDir(QFileInfo(settings).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A FIFO with a project's name is refused at once with the open message,
// the project on screen kept.
TEST_F(OpenProject, AFifoNamedLikeAProjectIsRefusedAtOnce)
{
    const QString fifo = path(QStringLiteral("x.LV8"));
    // mkfifo makes a FIFO with owner read and write only, named like a project.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    files->expectPath(fifo);
    messages->expect(platform::Answer::Ok);
    action("Open1")->trigger();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              fileFailure(files::messages::couldNotOpenFile(), fifo, QStringLiteral("not a regular file")));
    // The project the window started with is still shown.
    EXPECT_EQ(projectName(form->store()), QStringLiteral("Project01"));
}

TEST_F(RecentList, EntryWithAnotherExtensionIsRefused)
{
    // Entry 0 names a .txt file; the project is unmodified, so the refusal is the only box.
    form->recentFiles().putFirst(path(QStringLiteral("notes.txt")), true);
    form->MRUClick(0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              fileFailure(QStringLiteral("Invalid file type"), path(QStringLiteral("notes.txt")),
                          QStringLiteral("not a project file (.LV8, .LV7, .LV6 or .LV5)")));
    EXPECT_EQ(messages->shown()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(projectName(form->store()), QStringLiteral("Project01"));
}

} // namespace

namespace {

// An editor that never gives up its buffer: commitOrDiscard always fails and refill does nothing.
class StubbornEditor : public platform::StoreEditor {
public:
    bool commitOrDiscard() override { return false; }
    void refill() override {}
};

// The window goes no further than the commands when an open editor keeps
// its buffer: no question, no dialog, the project and the screen as they were.
TEST_F(OpenProject, AnEditorKeepingItsBufferLeavesTheWindowAsItWas)
{
    StubbornEditor editor;
    // Registered so the window consults it before every command below.
    scripted.editors.add(editor);
    model::writeField(form->store().Project.Name, QStringLiteral("Edited"));
    form->store().Modified = 1;
    form->UpdateStatusBar();
    // Each command must stop before any dialog, box or file dialog, leaving the name, the status
    // bar and the window as they were.
    for (const char* command : {"NewProject1", "Open1", "CloseProject1", "Exit1"}) {
        modalShown.clear();
        action(command)->trigger();
        EXPECT_TRUE(modalShown.empty()) << command;
        EXPECT_TRUE(messages->shown().empty()) << command;
        EXPECT_TRUE(files->shown().empty()) << command;
        EXPECT_EQ(projectName(form->store()), QStringLiteral("Edited")) << command;
        EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Edited")) << command;
        EXPECT_TRUE(form->isVisible()) << command;
    }
    // The close box is refused too, and the window stays visible.
    form->close();
    EXPECT_TRUE(form->isVisible());
    // Unregistered while the local editor still exists.
    scripted.editors.remove(editor);
}

} // namespace
