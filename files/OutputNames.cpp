#include "files/OutputNames.h"

#include "files/ProjectFileNames.h"
#include "files/ProjectLock.h"
#include "files/SafeSave.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace files {

QString outputFolder(const model::ProjectStore& project)
{
    return project.FileName.isEmpty() ? QString() : QFileInfo(project.FileName).absolutePath();
}

QString proposedOutputName(const model::ProjectStore& project, const QString& suffix, const QString& extension)
{
    QString base = model::readField(project.Project.Name);
    if (base.isEmpty() && !project.FileName.isEmpty())
        base = QFileInfo(project.FileName).completeBaseName();
    if (base.isEmpty())
        return {};
    QString name = base + suffix + QLatin1Char('.') + extension;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));          // a name is no path
    return name;
}

QString proposedOutputPath(const model::ProjectStore& project, const QString& suffix, const QString& extension)
{
    const QString folder = outputFolder(project);
    const QString name = proposedOutputName(project, suffix, extension);
    return folder.isEmpty() || name.isEmpty() ? name : QDir(folder).filePath(name);
}

bool hasProgramExtension(const QString& fileName)
{
    static const QStringList programs{QStringLiteral(".LVC"), QStringLiteral(".LVS"), QStringLiteral(".EMF"),
                                      QStringLiteral(".WMF"), QStringLiteral(".PDF")};
    return formatOfExtension(fileName).has_value()
           || programs.contains(extensionOf(fileName), Qt::CaseInsensitive);
}

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Path texts cannot tell: a case-blind folder takes ROUTE7.lv8 for
    // route7.LV8, and a hard link shares no text with its file.
    struct stat x {};
    struct stat y {};
    if (::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0)
        return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

namespace {

// The name as the planner is told of it: a symbolic link with the file it
// leads to, which is the file judged and written.
QString shownName(const QString& path, const QString& target)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isSymLink())
        return shown;
    return QStringLiteral("%1 (a link to %2)").arg(shown, QDir::toNativeSeparators(target));
}

QString lockRefusal(const QString& shown)
{
    return QStringLiteral("%1 is the lock a program keeps on an open project: it is never written over.\n"
                          "Choose another name.")
        .arg(shown);
}

// The open project under another spelling on a folder blind to letter case
// whose file numbers follow the spelling, where sameFile cannot tell: its
// lock there is this process's.
bool openUnderAnotherSpelling(const QString& target, const QString& openProject)
{
    if (openProject.isEmpty())
        return false;
    const QFileInfo given(target);
    const QFileInfo open(openProject);
    return given.fileName().compare(open.fileName(), Qt::CaseInsensitive) == 0
           && sameFile(given.absolutePath(), open.absolutePath()) && ProjectLock::heldHere(target);
}

} // namespace

QString outputRefusal(const QString& path, const QString& openProject, const QString& writer)
{
    // The file the write replaces, as the save follows a link to it.
    const QString target = replacedFile(path);
    const QString shown = shownName(path, target);
    if (ProjectLock::isLockFile(target))
        return lockRefusal(shown);
    if (sameFile(target, openProject) || openUnderAnotherSpelling(target, openProject))
        return QStringLiteral("%1 is the project open in this program: it cannot be written over by %2.\n"
                              "Choose another name.")
            .arg(shown, writer);
    if (ProjectLock::isHeld(target))
        return QStringLiteral("%1 is open in %2: it cannot be written over by %3.\nChoose another name.")
            .arg(shown, lockOwnerText(ProjectLock::owner(target)), writer);
    if (formatOfExtension(path) || formatOfExtension(target))
        return QStringLiteral("%1 names a project file: %2 is never saved as one.\nChoose another name.")
            .arg(shown, writer);
    return {};
}

std::function<QString(const QString& path)> outputGuard(const QString& openProject, const QString& writer)
{
    return [openProject, writer](const QString& path) { return outputRefusal(path, openProject, writer); };
}

QString projectSaveRefusal(const QString& path)
{
    const QString target = replacedFile(path);
    return ProjectLock::isLockFile(target) ? lockRefusal(shownName(path, target)) : QString();
}

QString outputFileName(const QString& chosen, const QStringList& own)
{
    if (chosen.isEmpty() || own.isEmpty())
        return chosen;
    const QString extension = extensionOf(chosen);
    if (extension.size() > 1 && (own.contains(extension.mid(1), Qt::CaseInsensitive) || hasProgramExtension(chosen)))
        return chosen;
    const QString base = extension == QLatin1String(".") ? chosen.chopped(1) : chosen;
    return base + QLatin1Char('.') + own.constFirst();
}

} // namespace files
