#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace model {
class ProjectStore;
}

namespace files {

// The folder a project's printed and exported files are proposed in: its
// own; empty for an untitled project (a dialog's own start then).
QString outputFolder(const model::ProjectStore& project);

// The name an output of the project is proposed under (in outputFolder):
// the project's name (its file's name when it has none), then `suffix` and
// `extension`. Each output gives a suffix of its own, so that one never
// proposes another's file. Empty when the project has no name at all.
QString proposedOutputName(const model::ProjectStore& project, const QString& suffix, const QString& extension);

// What a save dialog is given to show: that name in outputFolder, or the
// bare name for a project never saved (the dialog's own folder then).
QString proposedOutputPath(const model::ProjectStore& project, const QString& suffix, const QString& extension);

// The name an output is written under, from the name the planner gave; `own`
// holds its extensions without the dot, the first the one added. A name
// ending in one of them (any letter case) is kept, and so is one ending in the
// extension of another file of the program (a calendar or schematic export, a
// drawing, a PDF): it names that file, and the question before a replace
// guards it (a project's is refused: outputRefusal). A bare trailing dot is
// dropped, and any other name gets the extension added, so "Cal v2.1" is written as "Cal v2.1.LVC"
// as Save As writes "Bypass v2.1 final.LV8", and its import opens it.
QString outputFileName(const QString& chosen, const QStringList& own);

// Whether two names lead to one file on the disk: the same device and file
// number, so a link, `./`, `..`, a hard link, and the name in other letter
// case on a folder blind to it (a FAT stick, a Windows share) all count. A
// name that leads nowhere yet is the same only where its path, cleaned, is.
bool sameFile(const QString& a, const QString& b);

// Why an output (`writer`: "a print", "an export") may not write `path`, in
// the words the planner is told; empty when it may. The file judged is the
// one the write replaces: a symbolic link followed as the save follows it,
// a link to no file judged by the name it gives. No output writes a
// project: not the one open here (`openProject`, judged as the same file on
// the disk, or by this process's lock beside it), not one another program
// holds (its lock beside it), and no name ending in a project extension in
// any letter case. No output writes a lock file either.
QString outputRefusal(const QString& path, const QString& openProject, const QString& writer);

// That rule for the outputs of the project open as `openProject`.
std::function<QString(const QString& path)> outputGuard(const QString& openProject, const QString& writer);

// Why the project's own Save As may not write `path`: it writes projects,
// and asks over one another program holds, but never writes a lock file
// (a link to one followed). Empty when it may.
QString projectSaveRefusal(const QString& path);

// Whether the name ends in the extension of a file the program reads or
// writes (.LV5 to .LV8, .LVC, .LVS, .emf, .wmf, .pdf), in any letter case.
bool hasProgramExtension(const QString& fileName);

} // namespace files
