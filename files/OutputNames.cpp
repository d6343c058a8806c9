#include "files/OutputNames.h"

#include "files/ProjectFileNames.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QDir>
#include <QFileInfo>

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
