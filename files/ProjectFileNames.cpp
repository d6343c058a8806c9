#include "files/ProjectFileNames.h"

namespace files {

QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    if (dot < 0 || dot < slash)
        return {};
    return fileName.mid(dot);
}

std::optional<ProjectFormat> formatOfExtension(const QString& fileName)
{
    const QString ext = extensionOf(fileName).toUpper();
    if (ext == QLatin1String(".LV5") || ext == QLatin1String(".LV6"))
        return ProjectFormat::Version5;
    if (ext == QLatin1String(".LV7"))
        return ProjectFormat::Version7;
    if (ext == QLatin1String(".LV8"))
        return ProjectFormat::Current;
    return std::nullopt;
}

QString currentFormatName(const QString& fileName)
{
    const std::optional<ProjectFormat> format = formatOfExtension(fileName);
    if (format == ProjectFormat::Current)
        return fileName;
    const QString ext = extensionOf(fileName);
    // An older extension is replaced, and so is a bare trailing dot; any
    // other text after a dot is part of the name ("v2.1 final").
    const bool replaced = format.has_value() || ext == QLatin1String(".");
    return fileName.left(fileName.size() - (replaced ? ext.size() : 0)) + QStringLiteral(".LV8");
}

} // namespace files
