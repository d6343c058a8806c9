#include "files/OutputNames.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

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

} // namespace files
