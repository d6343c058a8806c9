#include "app/ProjectCommands.h"

#include "files/FileError.h"
#include "files/OutputNames.h"
#include "files/ProjectFile.h"
#include "files/ProjectFileNames.h"
#include "files/RepairReport.h"
#include "model/DayNumber.h"
#include "model/Text.h"
#include "platform/BusyCursor.h"
#include "platform/ExceptionGuard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kOpenFilter = QStringLiteral(
    "Lumvora 8 (*.LV8)|*.LV8|Lumvora 7 (*.LV7)|*.LV7|Lumvora 6 (*.LV6)|*.LV6|Lumvora 5 (*.LV5)|*.LV5");
const QString kSaveFilter = QStringLiteral("Lumvora 8 (*.LV8)|*.LV8");

// The messages of a picture that does not load when a project is opened.
QString openMessage(PictureSlot slot)
{
    switch (slot) {
    case PictureSlot::Logo: return QStringLiteral("Unable to load Logo");
    case PictureSlot::Schematic: return QStringLiteral("Unable to load Schematic");
    case PictureSlot::ChartBackground: return QStringLiteral("Unable to load Chart background image");
    case PictureSlot::Image1: return QStringLiteral("Unable to load Chart image 1");
    case PictureSlot::Image2: return QStringLiteral("Unable to load Chart image 2");
    case PictureSlot::Image3: return QStringLiteral("Unable to load Chart image 3");
    }
    return {};
}

// The box of a failed read or write: the sentence, the file and the reason.
void showFileError(platform::MessageBoxes& messages, const files::FileError& error, platform::Icon icon)
{
    messages.show({files::shownText(error), files::shownCaption(error), platform::Buttons::Ok, icon});
}

// A file that could not be opened at all leaves the project on screen; any
// other failure to read means a damaged file.
bool nothingWasRead(const files::FileError& error)
{
    return error.code == files::FileErrorCode::CouldNotOpen;
}

// The question when another program holds a file's lock: who, and since
// when; `question` ends it.
QString inUseText(const QString& fileName, const std::optional<files::LockOwner>& owner, const QString& question)
{
    return QStringLiteral("%1 is open in %2.\n\nA save in either program would overwrite what the other saved. %3")
        .arg(QDir::toNativeSeparators(fileName), files::lockOwnerText(owner), question);
}

} // namespace

ProjectCommands::ProjectCommands(platform::Services& services)
    : m_services(services), m_store(std::make_unique<model::ProjectStore>())
{
    QObject::connect(&m_lockFreed, &QFileSystemWatcher::directoryChanged, [this] {
        (void)platform::guarded(m_services.messages, [this] { retakeLock(); });
    });
}

ProjectCommands::Prompt ProjectCommands::savePrompt()
{
    if (m_store->Modified != 1)
        return Prompt::GoOn;
    const platform::Answer answer = m_services.messages.ask(
        QStringLiteral("Do you want to save the changes you made"), QStringLiteral("Warning"),
        platform::Buttons::YesNoCancel);
    switch (answer) {
    case platform::Answer::Yes:
        // A save that was cancelled or failed keeps the project and drops the
        // command: nothing is lost that the user wanted saved.
        return saveToFile() ? Prompt::GoOn : Prompt::Stop;
    case platform::Answer::No:
        // The project stays marked modified until it is really replaced, so
        // a command refused later loses nothing either.
        return Prompt::GoOn;
    default:
        return Prompt::Stop;
    }
}

bool ProjectCommands::saveToFile()
{
    if (m_store->FileName.isEmpty())
        return SaveProjectAs();
    return SaveProjectFile();
}

ProjectCommands::ChangedFile ProjectCommands::askOverChangedFile()
{
    // Only the file read or written here: a save under another name meets
    // the question of a file that exists.
    if (m_stamp.path() != files::currentFormatName(m_store->FileName) || !m_stamp.changedOnDisk())
        return ChangedFile::Overwrite;
    platform::MessageBoxCall call{
        QStringLiteral("%1 has been changed by another program since it was opened or saved here.\n\n"
                       "Overwrite it with this project, save this project under another name, or cancel?")
            .arg(QDir::toNativeSeparators(m_stamp.path())),
        QStringLiteral("File Changed"), platform::Buttons::YesNoCancel, platform::Icon::Warning};
    call.yesText = QStringLiteral("Overwrite");
    call.noText = QStringLiteral("Save As...");
    // A stray Enter keeps what the other program wrote, and opens no dialog.
    call.yesLoses = platform::YesLoses::Replaces;
    call.defaultAnswer = platform::Answer::Cancel;
    switch (m_services.messages.show(call)) {
    case platform::Answer::Yes: return ChangedFile::Overwrite;
    case platform::Answer::No: return ChangedFile::SaveAs;
    default: return ChangedFile::Keep;
    }
}

bool ProjectCommands::saveCurrent()
{
    // The file holds what the open editors show: their tables are stored first.
    bool saved = false;
    changeStore([&] { saved = saveToFile(); });
    return saved;
}

bool ProjectCommands::saveAs()
{
    bool saved = false;
    changeStore([&] { saved = saveUnderNewName(); });
    return saved;
}

bool ProjectCommands::saveUnderNewName()
{
    return SaveProjectAs();
}

QString ProjectCommands::proposedProjectPath() const
{
    // A project never saved is proposed as its outputs are: under its name.
    if (!m_store->FileName.isEmpty())
        return m_store->FileName;
    return files::proposedOutputPath(*m_store, QString(), QStringLiteral("LV8"));
}

bool ProjectCommands::SaveProjectFile(bool inUseAsked)
{
    switch (askOverChangedFile()) {
    case ChangedFile::Overwrite: break;
    case ChangedFile::SaveAs: return saveUnderNewName();
    case ChangedFile::Keep: return false;
    }
    // The file written: a name with an older extension is saved as .LV8.
    const QString target = files::currentFormatName(m_store->FileName);
    // Asked once: a file the planner went on with (opened or saved over
    // anyway) is not asked about again while its lock is awaited.
    files::ProjectLock lock;
    if (!m_lock.holds(target) && target != m_lockWanted && !inUseAsked
        && lock.take(target) == files::ProjectLock::Take::HeldElsewhere
        && !goOnInUse(target, QStringLiteral("Save over it anyway?")))
        return false;
    files::SaveOutcome outcome;
    {
        const platform::BusyCursor busy;
        outcome = files::SaveProjectFile(*m_store, [this](const QString& existing) {
            return m_services.messages.askToReplace(existing, QStringLiteral("Confirm Save As"));
        });
    }
    if (outcome.result == files::SaveResult::Failed)
        showFileError(m_services.messages, outcome.error, platform::Icon::Error);
    if (outcome.result != files::SaveResult::Saved)
        return false;
    if (lock.holds(m_store->FileName))
        m_lock = std::move(lock);
    followSavedFile();
    return true;
}

void ProjectCommands::followSavedFile()
{
    m_stamp = files::DiskStamp::of(m_store->FileName);
    holdFileLock();
}

void ProjectCommands::releaseFile()
{
    m_lock.release();
    stopWaitingForLock();
    m_stamp = {};
}

void ProjectCommands::holdFileLock()
{
    const QString& name = m_store->FileName;
    if (m_lock.holds(name)) {
        stopWaitingForLock();
        return;
    }
    m_lockWanted = name;
    retakeLock();
}

void ProjectCommands::stopWaitingForLock()
{
    m_lockWanted.clear();
    if (const QStringList watched = m_lockFreed.directories(); !watched.isEmpty())
        (void)m_lockFreed.removePaths(watched);
}

void ProjectCommands::retakeLock()
{
    if (m_lockWanted.isEmpty() || m_lock.holds(m_lockWanted))
        return;
    const files::ProjectLock::Take took = m_lock.take(m_lockWanted);
    const QString folder = QFileInfo(files::ProjectLock::lockPath(m_lockWanted)).absolutePath();
    if (took == files::ProjectLock::Take::HeldElsewhere) {
        // The holder's lock file going is a change of its folder.
        if (!m_lockFreed.directories().contains(folder))
            (void)m_lockFreed.addPath(folder);
        return;
    }
    // Taken, or none can be made there: nothing left to wait for.
    stopWaitingForLock();
}

bool ProjectCommands::goOnInUse(const QString& fileName, const QString& question)
{
    platform::MessageBoxCall call{inUseText(fileName, files::ProjectLock::owner(fileName), question),
                                  QStringLiteral("File in Use"), platform::Buttons::YesNo, platform::Icon::Warning};
    // Yes loses nothing yet at an open, and at a save replaces what the
    // other program may save again: two programs would then edit one file.
    call.defaultAnswer = platform::Answer::No;
    return m_services.messages.show(call) == platform::Answer::Yes;
}

bool ProjectCommands::lockForOpen(files::ProjectLock& lock, const QString& fileName)
{
    // Where no lock can be made (a read-only folder) the file opens without
    // one; the save's question still guards it.
    if (lock.take(fileName) != files::ProjectLock::Take::HeldElsewhere)
        return true;
    return goOnInUse(fileName, QStringLiteral("Open it anyway?"));
}

bool ProjectCommands::SaveProjectAs()
{
    platform::FileDialogOptions options;
    options.filter = kSaveFilter;
    options.defaultExtension = QStringLiteral("LV8");
    options.fileName = proposedProjectPath();
    // The question is asked under the name the save writes.
    const auto named = [](const platform::FileChoice& given) {
        return platform::OutputName{files::currentFormatName(given.path), {}};
    };
    bool inUseAsked = false;
    const auto overExisting = [&](const QString& path) -> std::optional<bool> {
        files::ProjectLock probe;
        if (m_lock.holds(path) || probe.take(path) != files::ProjectLock::Take::HeldElsewhere)
            return std::nullopt;
        inUseAsked = true;
        return goOnInUse(path, QStringLiteral("Save over it anyway?"));
    };
    const std::optional<platform::FileChoice> choice = platform::askOutputFile(
        m_services.fileDialogs, m_services.messages,
        {.options = options, .name = named, .guard = files::projectSaveRefusal,
         .caption = QStringLiteral("Confirm Save As"), .overExisting = overExisting});
    if (!choice)
        return false;
    const QString previous = m_store->FileName;
    m_store->FileName = choice->path;
    if (!SaveProjectFile(inUseAsked)) {
        m_store->FileName = previous;
        return false;
    }
    // The list names the file written (a name given with an older extension
    // is saved as .LV8).
    m_recent.putFirst(m_store->FileName, false);
    return true;
}

std::unique_ptr<model::ProjectStore> ProjectCommands::emptyProject() const
{
    auto project = std::make_unique<model::ProjectStore>();
    // Only the project the program starts with is named; a new, closed or
    // unreadable one starts with an empty name.
    project->Project.Reset();
    project->ClearProject();
    model::element first;
    first.Ref = 1;
    (void)project->Elements.add(first);
    project->CurrentLayout = m_store->CurrentLayout;
    project->RefreshDrawingCopies();
    return project;
}

void ProjectCommands::ResetProject()
{
    replaceStore(emptyProject());
    releaseFile();
}

void ProjectCommands::replaceStore(std::unique_ptr<model::ProjectStore> now)
{
    // The editors hear of it while the project they were given still exists.
    const std::unique_ptr<model::ProjectStore> before = std::exchange(m_store, std::move(now));
    releasePictures();
    m_services.editors.projectReplaced(*m_store);
}

ProjectCommands::Outcome ProjectCommands::startEmpty()
{
    return onStore([this] {
        if (savePrompt() == Prompt::Stop)
            return Outcome::Kept;
        ResetProject();
        return Outcome::Emptied;
    });
}

ProjectCommands::Outcome ProjectCommands::openWithDialog()
{
    return onStore([this] {
        if (savePrompt() == Prompt::Stop)
            return Outcome::Kept;
        platform::FileDialogOptions options;
        options.filter = kOpenFilter;
        options.defaultExtension = QStringLiteral("LV8");
        options.fileName = m_store->FileName;
        const std::optional<platform::FileChoice> choice = m_services.fileDialogs.askOpen(options);
        if (!choice)
            return Outcome::Kept;
        if (const files::FileStatus wrongName = files::checkProjectFileName(choice->path)) {
            showFileError(m_services.messages, *wrongName, platform::Icon::Warning);
            return Outcome::Kept;
        }
        m_recent.putFirst(choice->path, true);
        return openNamedFile(choice->path);
    });
}

ProjectCommands::Outcome ProjectCommands::openRecent(int index)
{
    const QStringList& list = m_recent.MRUList();
    if (index < 0 || index >= list.size())
        return Outcome::Kept;
    return onStore([this, index] {
        if (savePrompt() == Prompt::Stop)
            return Outcome::Kept;
        // Chosen from the list, the entry keeps its place.
        const QString name = m_recent.MRUList()[index];
        if (const files::FileStatus wrongName = files::checkProjectFileName(name)) {
            showFileError(m_services.messages, *wrongName, platform::Icon::Warning);
            return Outcome::Kept;
        }
        return openNamedFile(name);
    });
}

ProjectCommands::Outcome ProjectCommands::openNamedFile(const QString& name)
{
    const QString previous = m_store->FileName;
    m_store->FileName = name;
    if (OpenProjectFile())
        return Outcome::Opened;
    // A file that could not be opened leaves the project as it was, name included.
    m_store->FileName = previous;
    return Outcome::Kept;
}

bool ProjectCommands::OpenProjectFile()
{
    const QString fileName = m_store->FileName;
    // The open project opened again keeps its own lock.
    const bool reopened = m_lock.holds(fileName);
    files::ProjectLock lock;
    if (!reopened && !lockForOpen(lock, fileName))
        return false;
    auto project = std::make_unique<model::ProjectStore>();
    project->ClearProject();
    project->FileName = fileName;
    files::FileStatus status;
    files::RepairReport repairs;
    files::DiskStamp stamp;
    {
        const platform::BusyCursor busy;
        // Stamped before the read: a write in between is asked about at the save, never missed.
        stamp = files::DiskStamp::of(fileName);
        status = files::readProjectFile(fileName, *project, model::LayoutEnvironment{}, &repairs);
    }
    if (status) {
        showFileError(m_services.messages, *status, platform::Icon::Warning);
        // Nothing was read: the project on screen stays as it was.
        if (nothingWasRead(*status))
            return false;
        // A damaged file ends in the empty, untitled project.
        project = emptyProject();
    }
    replaceStore(std::move(project));
    if (status) {
        releaseFile();
    } else {
        if (!reopened) {
            releaseFile();
            m_lock = std::move(lock);
        }
        m_stamp = std::move(stamp);
        // Opened anyway while another program held it: this one holds it
        // once the other frees it, so that a third is told.
        holdFileLock();
    }
    model::ProjectStore& p = *m_store;
    // The drawing copies follow the layout before the pictures are loaded:
    // a picture that fails to load turns its copy's shown flag off.
    p.DrawingSettings.refreshFrom(p.WorkingLayout);
    model::setLayoutFileName(p.WorkingLayout, p.FileName);
    reloadPictures();
    // Values made safe differ from the file: say what changed, once, and
    // offer the save that keeps the repaired project.
    if (!status && !repairs.empty()) {
        m_services.messages.show({repairs.summary(), QStringLiteral("Warning"), platform::Buttons::Ok,
                                  platform::Icon::Warning});
        p.Modified = 1;
    }
    return true;
}

bool ProjectCommands::prepareExit()
{
    bool mayClose = false;
    closingStore([this, &mayClose] {
        if (savePrompt() == Prompt::Stop)
            return;
        m_store->Modified = 0;
        m_store->ClearProject();
        releaseFile();
        mayClose = true;
    });
    return mayClose;
}

void ProjectCommands::releasePictures()
{
    m_pictures.releaseAll();
}

void ProjectCommands::reloadPictures()
{
    model::ProjectStore& p = *m_store;
    // The layout keeps its reference, so the picture comes back when the
    // project is opened where the file is; only this run goes without it.
    for (const PictureSlot slot : m_pictures.reload(p.WorkingLayout)) {
        m_services.messages.message(openMessage(slot));
        if (slot == PictureSlot::Logo)
            p.DrawingSettings.LogoShown = 0;
        else if (slot == PictureSlot::Schematic)
            p.DrawingSettings.SchematicPictureShown = 0;
        else if (slot == PictureSlot::ChartBackground)
            p.DrawingSettings.ChartPictureShown = 0;
    }
}
