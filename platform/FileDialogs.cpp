#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QStringList nameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(')))
            result << description;
        else
            result << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return result;
}

QString withDefaultExtension(const QString& path, const QString& defaultExtension)
{
    if (path.isEmpty() || defaultExtension.isEmpty())
        return path;
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + defaultExtension;
}

QString defaultExtensionFor(const FileDialogOptions& options, int filterIndex)
{
    if (filterIndex >= 1 && filterIndex <= options.filterExtensions.size())
        return options.filterExtensions[filterIndex - 1];
    return options.defaultExtension;
}

QString askPdfFile(FileDialogs& dialogs, const QString& folder, const QString& name)
{
    FileDialogOptions options;
    options.title = QStringLiteral("Print to File (PDF)");
    options.filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    options.defaultExtension = QStringLiteral("pdf");
    options.fileName = folder.isEmpty() || name.isEmpty() ? name : QDir(folder).filePath(name);
    options.confirmOverwrite = true;
    options.directory = folder;
    const std::optional<FileChoice> choice = dialogs.askSave(options);
    return choice ? choice->path : QString();
}

std::optional<FileChoice> QtFileDialogs::askOpen(const FileDialogOptions& options)
{
    return run(FileDialogKind::Open, options);
}

std::optional<FileChoice> QtFileDialogs::askSave(const FileDialogOptions& options)
{
    return run(FileDialogKind::Save, options);
}

std::optional<FileChoice> QtFileDialogs::run(FileDialogKind kind, const FileDialogOptions& options)
{
    QFileDialog dialog(m_parent, options.title);
    const QStringList filters = nameFilters(options.filter);
    dialog.setNameFilters(filters);
    if (options.filterIndex >= 1 && options.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[options.filterIndex - 1]);
    dialog.setDefaultSuffix(defaultExtensionFor(options, options.filterIndex));
    if (!options.filterExtensions.isEmpty()) {
        // The dialog checks for an existing file under the name with the
        // suffix, so the suffix must be the chosen type's.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
            const int index = static_cast<int>(filters.indexOf(filter)) + 1;
            dialog.setDefaultSuffix(defaultExtensionFor(options, index));
        });
    }
    if (kind == FileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    }
    if (!options.directory.isEmpty())
        dialog.setDirectory(options.directory);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return FileChoice{dialog.selectedFiles().constFirst(), index > 0 ? index : 1};
}

} // namespace platform
