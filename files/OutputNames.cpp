#include "files/OutputNames.h"

#include "files/ProjectFileNames.h"
#include "files/ProjectLock.h"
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

QString outputRefusal(const QString& path, const QString& openProject, const QString& writer)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (sameFile(path, openProject))
        return QStringLiteral("%1 is the project open in this program: it cannot be written over by %2.\n"
                              "Choose another name.")
            .arg(shown, writer);
    if (ProjectLock::isHeld(path))
        return QStringLiteral("%1 is open in %2: it cannot be written over by %3.\nChoose another name.")
            .arg(shown, lockOwnerText(ProjectLock::owner(path)), writer);
    if (formatOfExtension(path))
        return QStringLiteral("%1 names a project file: %2 is never saved as one.\nChoose another name.")
            .arg(shown, writer);
    return {};
}

std::function<QString(const QString& path)> outputGuard(const QString& openProject, const QString& writer)
{
    return [openProject, writer](const QString& path) { return outputRefusal(path, openProject, writer); };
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
