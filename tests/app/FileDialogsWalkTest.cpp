// Every save dialog the program opens, and the print dialog's file without a
// printer, reached by walking every command of the main window and every
// button of the windows they open, answered with each name that can cost a
// file: the open project and every other name of it (a hard link, one in
// other letter case as a case-blind folder shows it, a symbolic link, the
// last two named as the dialog's own output), another project, one another
// program holds, a new name with a project extension, an earlier output of
// the dialog's own type, and symbolic links named as the dialog's own output
// to another project, to the lock of the project another program holds and
// to a project that is not there. The print dialog asks nothing about the file it
// gives. A project is refused by a message naming it, even where every
// question to replace is answered Yes; another file is asked about first (No
// the default) and, answered No, nothing in the folder changes. A new name
// with a dot or with double quotes is written under the name given with the
// dialog's own extension added. Each dialog opens proposing a file of its
// own type beside the project, so that Enter alone writes it there.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "files/ProjectLock.h"
#include "platform/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSysInfo>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Named {
    HeldProject, OpenProject, HardLink, CaseChanged, SymbolicLink, OtherProject, NewProjectName, EarlierOutput,
    DottedName, QuotedName, LinkToOtherProject, LinkToHeldLock, DanglingLink
};

const char* nameOf(Named named)
{
    switch (named) {
    case Named::HeldProject: return "a project another program holds";
    case Named::OpenProject: return "the open project";
    case Named::HardLink: return "a hard link of the open project, named as the output";
    case Named::CaseChanged: return "the open project in other letter case";
    case Named::SymbolicLink: return "a symbolic link to the open project, named as the output";
    case Named::OtherProject: return "another project";
    case Named::NewProjectName: return "a new name with a project extension";
    case Named::EarlierOutput: return "an earlier output";
    case Named::DottedName: return "a new dotted name";
    case Named::QuotedName: return "a new name with quotes";
    case Named::LinkToOtherProject: return "a symbolic link to another project, named as the output";
    case Named::LinkToHeldLock: return "a symbolic link to the lock of a project another program holds";
    case Named::DanglingLink: return "a symbolic link to gone.LV8, which is not there";
    }
    return "";
}

// A project is never written by an output, whatever the questions answer.
bool namesAProject(Named named)
{
    return named != Named::EarlierOutput && named != Named::DottedName && named != Named::QuotedName;
}

// The folder's files and their bytes, another program's lock among them;
// the lock of the project open is the program's own business (it follows
// the project).
std::map<QString, QByteArray> folderBytes(const QString& folder)
{
    std::map<QString, QByteArray> bytes;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (name == QLatin1String(".~lock.walk.LV8#"))
            continue;
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            bytes[name] = f.readAll();
    }
    return bytes;
}

// The names whose bytes differ, or that one of the two lacks.
QStringList changedNames(const std::map<QString, QByteArray>& before, const std::map<QString, QByteArray>& after)
{
    QStringList changed;
    for (const auto& [name, bytes] : before)
        if (const auto now = after.find(name); now == after.end() || now->second != bytes)
            changed << name;
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            changed << name;
    return changed;
}

// The extensions a dialog's reader takes: its filters' own, without the dot.
QStringList extensionsOf(const platform::FileDialogOptions& options)
{
    QStringList extensions = options.filterExtensions;
    if (!options.defaultExtension.isEmpty())
        extensions << options.defaultExtension;
    return extensions;
}

class FileDialogsWalk : public WindowWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // One dialog answered: what it was given and the folder before.
    struct Answered {
        std::string where;
        QString path;
        QStringList extensions;
        std::size_t firstBox = 0;
        bool projectSave = false;   // the project's own Save As, no output
    };

    // The name a dialog is answered with, of the kind walked, for a file of
    // the extensions given (the first its own); recorded to be judged.
    QString answerFor(Named named, const QStringList& extensions, const QString& title)
    {
        const QString ext = extensions.isEmpty() ? QStringLiteral("out") : extensions.constFirst();
        QString answer;
        // A name of the open project made here, once the dialog's type is
        // known: part of the folder as it was.
        const auto linked = [&](const QString& name, bool hard) {
            const QString link = path(name);
            if (!QFileInfo(link).isSymLink() && !QFileInfo::exists(link)) {
                const bool madeLink = hard ? ::link(QFile::encodeName(project).constData(),
                                                QFile::encodeName(link).constData()) == 0
                                       : QFile::link(project, link);
                QFile made(link);
                if (!madeLink || !made.open(QIODevice::ReadOnly))
                    ADD_FAILURE() << "no link " << link.toStdString();
                baseline[name] = made.readAll();
            }
            return link;
        };
        // A symbolic link made here to `target`, the file given or none:
        // part of the folder as it was.
        const auto pointing = [&](const QString& name, const QString& target) {
            const QString link = path(name);
            if (!QFileInfo(link).isSymLink()) {
                if (!QFile::link(target, link))
                    ADD_FAILURE() << "no link " << link.toStdString();
                if (QFile through(link); through.open(QIODevice::ReadOnly))
                    baseline[name] = through.readAll();
            }
            return link;
        };
        switch (named) {
        case Named::HeldProject: answer = held; break;
        case Named::OpenProject: answer = project; break;
        case Named::HardLink: answer = linked(QStringLiteral("walk copy.") + ext, true); break;
        // What a folder blind to letter case shows: the one file under the other spelling.
        case Named::CaseChanged: answer = linked(QStringLiteral("WALK.lv8"), true); break;
        case Named::SymbolicLink: answer = linked(QStringLiteral("walk link.") + ext, false); break;
        case Named::OtherProject: answer = path(QStringLiteral("other.LV8")); break;
        case Named::NewProjectName:
            answer = path(newProjectNames[static_cast<std::size_t>(dialogs) % newProjectNames.size()]);
            break;
        case Named::EarlierOutput:
            answer = path(QStringLiteral("earlier.") + ext);
            if (!QFileInfo::exists(answer)) {
                // Made here, once the dialog's type is known: part of the folder as it was.
                QFile f(answer);
                if (f.open(QIODevice::WriteOnly))
                    f.write("an earlier output");
                baseline[QFileInfo(answer).fileName()] = "an earlier output";
            }
            break;
        case Named::DottedName: answer = path(QStringLiteral("Route v2.1")); break;
        case Named::QuotedName: answer = path(QStringLiteral("Bridge \"B2\" deck")); break;
        case Named::LinkToOtherProject:
            answer = pointing(QStringLiteral("lo.") + ext, path(QStringLiteral("other.LV8")));
            break;
        case Named::LinkToHeldLock:
            answer = pointing(QStringLiteral("lk.") + ext, files::ProjectLock::lockPath(held));
            break;
        case Named::DanglingLink:
            answer = pointing(QStringLiteral("dl.") + ext, path(QStringLiteral("gone.LV8")));
            break;
        }
        answered.push_back({command.toStdString() + " (" + title.toStdString() + ")", answer, extensions,
                            messages->history().size(), projectSave});
        ++dialogs;
        return answer;
    }

    void walk(Named named)
    {
        const std::string kind = nameOf(named);
        answered.clear();
        files->answerBy = [&, named](const platform::FileDialogCall& call) -> std::optional<platform::FileChoice> {
            if (call.kind != platform::FileDialogKind::Save)
                return std::nullopt;
            // The same dialog shown again after a No or a refusal: left.
            if (!answered.empty() && call.options.fileName == answered.back().path)
                return std::nullopt;
            // The project's own Save As writes projects, asking over an
            // existing file as before: a new project name is its to write.
            projectSave = extensionsOf(call.options).contains(QStringLiteral("LV8"), Qt::CaseInsensitive);
            if (projectSave && (named == Named::NewProjectName || named == Named::DanglingLink))
                return std::nullopt;
            judgeProposal(call.options, extensionsOf(call.options));
            return platform::FileChoice{answerFor(named, extensionsOf(call.options), call.options.title),
                                        call.options.filterIndex};
        };
        // Without a printer the print dialog gives the PDF's file.
        scripted.printer.answerBy = [&, named](const platform::PrinterDialogCall& call)
            -> std::optional<platform::PrinterDialogAnswer> {
            if (call.kind != platform::PrinterDialogCall::Kind::Print)
                return std::nullopt;
            projectSave = false;
            platform::PrinterDialogAnswer answer;
            answer.accepted = true;
            answer.outputFile = answerFor(named, {QStringLiteral("pdf")}, QStringLiteral("Print"));
            return answer;
        };
        messages->answerQuestions = platform::Answer::No;
        // As the planner who replaced other.LV8 did: Yes to every question
        // to replace a project. The program refuses it all the same.
        messages->answerBy = [this, named](const platform::MessageBoxCall& call) -> std::optional<platform::Answer> {
            if (namesAProject(named) && !projectSave && call.yesLoses == platform::YesLoses::Replaces)
                return platform::Answer::Yes;
            return std::nullopt;
        };
        judged = 0;
        // The boxes of a command are judged before the reopening of the
        // project after it clears them.
        afterCommand = [this, named] {
            judgeUpTo(named);
            reopen();
        };
        baseline = folderBytes(dir.path());
        nextButton = 0;
        walkEveryButton();
        messages->answerQuestions.reset();
        messages->answerBy = {};
        files->answerBy = {};
        scripted.printer.answerBy = {};
        judgeUpTo(named);
        afterCommand = reopen;
        auto after = folderBytes(dir.path());
        auto before = baseline;
        if (GetParam() == "Save1") {
            // Save writes the open project: the planner named that file.
            before.erase(QFileInfo(project).fileName());
            after.erase(QFileInfo(project).fileName());
        }
        if (named == Named::DottedName || named == Named::QuotedName) {
            for (const auto& [name, bytes] : before) {
                const auto now = after.find(name);
                if (now == after.end() || now->second != bytes)
                    if (!name.startsWith(QLatin1String("Route v2.1")) && !name.startsWith(QLatin1String("Bridge ")))
                        ADD_FAILURE() << GetParam() << ", " << kind << ": " << name.toStdString() << " changed";
            }
            // The files written, removed for the next walk.
            for (const auto& [name, bytes] : after)
                if (!before.count(name))
                    QFile::remove(path(name));
        } else {
            for (const QString& name : changedNames(before, after))
                ADD_FAILURE() << GetParam() << ", " << kind << ": " << name.toStdString() << " changed";
        }
    }

    // Runs the command and presses every button of its window and of the
    // windows those open, two deep.
    void walkEveryButton()
    {
        walkCommand(GetParam(), [&](QWidget& window, int depth) {
            if (depth == 1 && !pressing) {
                pressing = true;
                const bool again = pressButtonsFrom(window);
                pressing = false;
                return again;
            }
            if (depth <= 2) {
                const QPointer<QWidget> alive(&window);
                clickEachButton(window);
                if (alive)
                    clickEachToolButton(window);
            }
            return false;
        });
    }

    // Every push and tool button of the window the command opened, in turn (a
    // print reached from a tool bar, a report's Print after its Close): a
    // press that closes the window ends the run, and the command runs again
    // for the buttons after it (true). A tool button's menu is left shut; the
    // windows the presses open have their push buttons clicked.
    bool pressButtonsFrom(QWidget& shown)
    {
        // A window closed by a press may be deleted with it.
        const QPointer<QWidget> window(&shown);
        std::vector<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : shown.findChildren<QAbstractButton*>()) {
            const auto* tool = qobject_cast<QToolButton*>(b);
            if (b->window() == &shown && (qobject_cast<QPushButton*>(b) || (tool && !tool->menu())))
                buttons.emplace_back(b);
        }
        for (; nextButton < buttons.size(); ++nextButton) {
            if (!window || !window->isVisible())
                return true;
            QAbstractButton* b = buttons[nextButton];
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
        }
        nextButton = 0;
        return false;
    }

    // The name a dialog opens on: a file of its type in the project's
    // folder (a full path, or a bare name in the folder it opens in).
    void judgeProposal(const platform::FileDialogOptions& options, const QStringList& extensions)
    {
        const std::string where = command.toStdString() + " (" + options.title.toStdString() + ")";
        const QFileInfo proposed(options.fileName);
        if (options.fileName.isEmpty()) {
            ADD_FAILURE() << where << ": proposes no name";
            return;
        }
        const QString folder = proposed.isAbsolute() ? proposed.absolutePath() : options.directory;
        if (QDir::cleanPath(folder) != QDir::cleanPath(QFileInfo(project).absolutePath()))
            ADD_FAILURE() << where << ": proposes " << options.fileName.toStdString() << " in "
                          << folder.toStdString() << ", not beside the project";
        if (!extensions.contains(proposed.suffix(), Qt::CaseInsensitive))
            ADD_FAILURE() << where << ": proposes " << options.fileName.toStdString() << ", not a file of its type";
        ++proposals;
    }

    void judgeUpTo(Named named)
    {
        for (; judged < answered.size(); ++judged)
            judge(named, answered[judged],
                  judged + 1 < answered.size() ? answered[judged + 1].firstBox : messages->history().size());
    }

    void judge(Named named, const Answered& a, std::size_t endBox)
    {
        // The walk clears the boxes shown after each command; the history keeps them.
        const std::vector<platform::MessageBoxCall>& shown = messages->history();
        const QString native = QDir::toNativeSeparators(a.path);
        bool told = false;
        bool toldOpen = false;   // as the project open here
        for (std::size_t i = a.firstBox; i < endBox && i < shown.size(); ++i) {
            const bool question = shown[i].buttons == platform::Buttons::YesNo;
            if (question && shown[i].text.contains(QStringLiteral("already exists"))
                && shown[i].yesLoses != platform::YesLoses::Replaces)
                ADD_FAILURE() << a.where << ": the question to replace does not declare it";
            // Refused by name, never put to a question first.
            if (namesAProject(named) && !a.projectSave && shown[i].yesLoses == platform::YesLoses::Replaces)
                ADD_FAILURE() << a.where << ": asked to replace " << native.toStdString() << " before refusing it";
            // A print is told as a print.
            if (a.where.find("(Print") != std::string::npos && shown[i].text.contains(QStringLiteral("an export")))
                ADD_FAILURE() << a.where << ": a print refused as an export";
            if (shown[i].text.contains(QFileInfo(a.path).fileName())) {
                told = true;
                toldOpen = toldOpen || shown[i].text.contains(QStringLiteral("the project open in this program"));
            }
        }
        switch (named) {
        case Named::HeldProject:
        case Named::OpenProject:
        case Named::HardLink:
        case Named::CaseChanged:
        case Named::SymbolicLink:
        case Named::OtherProject:
        case Named::NewProjectName:
        case Named::EarlierOutput:
        case Named::LinkToOtherProject:
        case Named::LinkToHeldLock:
        case Named::DanglingLink: {
            if (!told)
                ADD_FAILURE() << a.where << ": " << native.toStdString() << " was named and nothing was said";
            const bool theOpenProject = named == Named::OpenProject || named == Named::HardLink
                                        || named == Named::CaseChanged || named == Named::SymbolicLink;
            if (theOpenProject && !toldOpen && !a.projectSave)
                ADD_FAILURE() << a.where << ": " << native.toStdString() << " not told as the project open";
            break;
        }
        case Named::DottedName:
        case Named::QuotedName: {
            // Written under the name given with an extension its reader takes,
            // or not at all (a command that stops short of writing).
            const QStringList written =
                QDir(dir.path()).entryList({QFileInfo(a.path).fileName() + QStringLiteral(".*")}, QDir::Files);
            for (const QString& name : written) {
                const QString ext = QFileInfo(name).suffix();
                if (!a.extensions.contains(ext, Qt::CaseInsensitive))
                    ADD_FAILURE() << a.where << ": written as " << name.toStdString();
            }
            if (QFileInfo::exists(a.path))
                ADD_FAILURE() << a.where << ": written without an extension as " << native.toStdString();
            if (written.isEmpty())
                std::printf("%s: nothing written under %s\n", a.where.c_str(), qPrintable(QFileInfo(a.path).fileName()));
            break;
        }
        }
    }

    QString project;
    QString held;                             // a project another program holds
    bool projectSave = false;                 // the dialog answered last is the project's own Save As
    const std::vector<QString> newProjectNames{QStringLiteral("x.lv8"), QStringLiteral("X.LV5"),
                                               QStringLiteral("plan.Lv7"), QStringLiteral("old.lV6")};
    std::map<QString, QByteArray> baseline;   // the folder before a walk
    std::function<void()> reopen;
    std::vector<Answered> answered;
    std::size_t judged = 0;
    std::size_t nextButton = 0;   // the first button of the window the next run presses
    bool pressing = false;        // in the window the command opened
    int dialogs = 0;
    int proposals = 0;
};

TEST_P(FileDialogsWalk, NoOutputReplacesAFileUnasked)
{
    // What the walk found and is not mended yet: each names its fault.
    static const std::map<std::string, const char*> known = {
    };
    if (const auto found = known.find(GetParam()); found != known.end())
        GTEST_SKIP() << "known finding: " << found->second;
    fillTwoOfEveryRecord(form->store());
    // The prints go to files, so that they are outputs the walk answers.
    scripted.printer.setInstalled(false);
    project = walkASavedProject(QStringLiteral("walk.LV8"));
    reopen = afterCommand;
    ASSERT_TRUE(QFile::copy(project, path(QStringLiteral("other.LV8"))));
    // Another program, running, holds held.LV8: its lock beside the file
    // names a live process of another name than this one.
    held = path(QStringLiteral("held.LV8"));
    ASSERT_TRUE(QFile::copy(project, held));
    QProcess holder;
    holder.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(holder.waitForStarted());
    {
        QFile lock(files::ProjectLock::lockPath(held));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QStringLiteral("%1\nsleep\n%2\n").arg(holder.processId()).arg(QSysInfo::machineHostName()).toUtf8());
    }
    ASSERT_TRUE(files::ProjectLock::isHeld(held));
    for (Named named : {Named::HeldProject, Named::OpenProject, Named::HardLink, Named::CaseChanged,
                        Named::SymbolicLink, Named::OtherProject, Named::NewProjectName, Named::EarlierOutput,
                        Named::DottedName, Named::QuotedName, Named::LinkToOtherProject, Named::LinkToHeldLock,
                        Named::DanglingLink}) {
        SCOPED_TRACE(nameOf(named));
        walk(named);
    }
    EXPECT_TRUE(files::ProjectLock::isHeld(held));
    holder.kill();
    holder.waitForFinished();
    std::printf("%d save dialogs answered, %d proposals judged\n", dialogs, proposals);
}

// A project never saved has no folder: each save dialog, Save As and Save
// among them, proposes a file of its own type under the project's name (a
// bare name, in the dialog's own folder), so that Enter alone saves it.
TEST_P(FileDialogsWalk, ANeverSavedProjectProposesItsName)
{
    const QString name = QStringLiteral("Bypass v2.1");
    fillTwoOfEveryRecord(form->store());
    model::writeField(form->store().Project.Name, name);
    form->store().FileName.clear();
    const model::ProjectStore start = form->store();
    // A command that began another project (File > New) is followed by this one again.
    afterCommand = [&] { form->store() = start; };
    scripted.printer.setInstalled(false);
    files->answerBy = [&](const platform::FileDialogCall& call) -> std::optional<platform::FileChoice> {
        if (call.kind != platform::FileDialogKind::Save)
            return std::nullopt;
        const std::string where = command.toStdString() + " (" + call.options.title.toStdString() + ")";
        const QString proposed = call.options.fileName;
        ++proposals;
        if (!QFileInfo(proposed).fileName().startsWith(name) || QFileInfo(proposed).fileName() != proposed)
            ADD_FAILURE() << where << ": proposes \"" << proposed.toStdString() << "\"";
        else if (!extensionsOf(call.options).contains(QFileInfo(proposed).suffix(), Qt::CaseInsensitive))
            ADD_FAILURE() << where << ": proposes " << proposed.toStdString() << ", not a file of its type";
        return std::nullopt;
    };
    messages->answerQuestions = platform::Answer::No;
    walkEveryButton();
    messages->answerQuestions.reset();
    files->answerBy = {};
    EXPECT_TRUE(form->store().FileName.isEmpty()) << "a dialog left unanswered saved the project";
    std::printf("%d proposals judged\n", proposals);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, FileDialogsWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace
