#pragma once

#include "files/DiskStamp.h"
#include "files/ProjectLock.h"
#include "files/RecentFiles.h"
#include "model/ProjectStore.h"
#include "platform/Services.h"
#include "platform/StoreChange.h"
#include "app/Pictures.h"

#include <QFileSystemWatcher>
#include <QImage>
#include <QString>

#include <memory>
#include <utility>

// The commands behind the File menu, without any widget: the save question,
// new, open, recent files, save, save as, close and exit, and the layout's
// pictures loaded for the open project. It owns the open project and the
// lock on its file (files::ProjectLock), held from its open or save until
// it is closed or replaced: a second program opening or saving over the file
// is told, and may go on anyway; it then takes the lock once the holder frees
// it. A save first asks when another program has written the file since it
// was read or saved here. The main
// window shows what a command did (see Outcome) and keeps the window's
// controls in step.
class ProjectCommands {
public:
    // The services must outlive the commands.
    explicit ProjectCommands(platform::Services& services);

    // The open project. New, open and close put a new store in its place, so
    // a form is handed it when it is shown; a modeless editor that keeps it
    // hears of the replacement (platform::StoreEditor::projectReplaced).
    model::ProjectStore& store() { return *m_store; }
    const model::ProjectStore& store() const { return *m_store; }

    files::RecentFiles& recentFiles() { return m_recent; }
    const files::RecentFiles& recentFiles() const { return m_recent; }

    // What a command did to the open project.
    enum class Outcome {
        Kept,       // stopped, refused or failed: the project is the one shown before
        Emptied,    // the empty, untitled project took its place (new, close)
        Opened,     // a project read from a file took its place; a damaged
                    // file gives the empty project, shown as an opened one
    };

    // The commands of the File menu. Each asks the open editors to give up
    // their buffers before anything else (so the save question sees their
    // edits) and lets them refill at the end; an editor that keeps its
    // buffer stops the command.
    Outcome startEmpty();                 // New and Close: the save question, then the empty project
    Outcome openWithDialog();             // Open: the save question, the open dialog, the file
    Outcome openRecent(int index);        // a recent-file entry, 0 first
    bool prepareExit();                   // Exit and the close box: true when the window may close
    bool saveCurrent();                   // Save: to the file, or Save As when untitled
    bool saveAs();                        // Save As, the dialog showing the current name

    // The steps the commands are made of, for callers that already asked.
    enum class Prompt { GoOn, Stop };
    Prompt savePrompt();
    // Save without asking the editors: to the file, or Save As when untitled.
    // Every save meets the file's questions first (see SaveProjectFile).
    bool saveToFile();
    // Opens the file named by the project's file name; false when the file
    // could not be opened at all, or the planner chose not to open a file
    // that another program has open, and the project was kept.
    bool OpenProjectFile();
    // Replaces the project with the empty, untitled one and drops the
    // pictures of the one before.
    void ResetProject();

    // Runs `change` between the open editors' commit and refill (see
    // platform::changeStore); false when an editor kept its buffer.
    template <class Change>
    bool changeStore(Change&& change)
    {
        return platform::changeStore(m_services.editors, std::forward<Change>(change));
    }

    // Loaded pictures of the working layout; a picture is drawn only when
    // its loaded flag is set.
    const QImage& picture(PictureSlot slot) const { return m_pictures.picture(slot); }
    bool pictureLoaded(PictureSlot slot) const { return m_pictures.loaded(slot); }
    Pictures& pictures() { return m_pictures; }
    const Pictures& pictures() const { return m_pictures; }

private:
    // A File command between the editors' commit and refill; Kept when an
    // editor kept its buffer.
    template <class Command>
    Outcome onStore(Command&& command)
    {
        Outcome outcome = Outcome::Kept;
        closingStore([&] { outcome = command(); });
        return outcome;
    }
    // As changeStore, for a command that may replace the whole project: the
    // editors store as their own close does.
    template <class Change>
    bool closingStore(Change&& change)
    {
        return platform::changeStore(m_services.editors, std::forward<Change>(change), nullptr,
                                     platform::StoreBracket::ProjectCloses);
    }
    Outcome openNamedFile(const QString& name);
    // The one way to the project writer, under the project's file name. A
    // file changed on disk by another program since it was read or written
    // here is asked about first: overwrite it, save under another name, or
    // keep it (the default); then a file another program has open: save over
    // it anyway, or not (the default); not again when `inUseAsked`.
    bool SaveProjectFile(bool inUseAsked = false);
    // The save dialog, then SaveProjectFile under the name chosen. A file
    // another program holds is asked about once, in place of the replace
    // question; No ends the save.
    bool SaveProjectAs();
    // Save As with the dialog showing the current name.
    bool saveUnderNewName();
    // The name the save dialog opens on: the project's file, or for a
    // project never saved the name its outputs are proposed under.
    QString proposedProjectPath() const;
    // "File in Use": another program holds `fileName`; `question` ends the
    // text. True when the planner goes on anyway.
    bool goOnInUse(const QString& fileName, const QString& question);
    // The lock on the project's file, taken now where it is free, else as
    // soon as its holder frees it.
    void holdFileLock();
    void retakeLock();
    void stopWaitingForLock();
    // Takes the lock on a file about to be opened; asks when another program
    // holds it. False when the planner chose not to open the file.
    bool lockForOpen(files::ProjectLock& lock, const QString& fileName);
    enum class ChangedFile { Overwrite, SaveAs, Keep };
    ChangedFile askOverChangedFile();
    // The project is saved under its file name: that file is stamped and locked.
    void followSavedFile();
    // The project's file is no longer open here.
    void releaseFile();
    // The one place the project is put in another's place; the open editors are told.
    void replaceStore(std::unique_ptr<model::ProjectStore> now);
    std::unique_ptr<model::ProjectStore> emptyProject() const;
    void releasePictures();
    void reloadPictures();

    platform::Services& m_services;
    std::unique_ptr<model::ProjectStore> m_store;
    files::RecentFiles m_recent;
    Pictures m_pictures;
    files::ProjectLock m_lock;
    QString m_lockWanted;             // the project's file while another program holds its lock
    QFileSystemWatcher m_lockFreed;   // the folder of that lock
    files::DiskStamp m_stamp;   // the project's file as last read or written here
};
