/*
 * Asks for file names through Qt's file dialog and checks the names that output will be written
 * under. run sets up a WholeNameDialog from FileDialogOptions, whose filter string is read as
 * description|pattern pairs and whose default suffix follows the chosen filter. askOutputFile
 * loops over that dialog: each choice is renamed by the request, judged by its guard and confirmed
 * against an existing file. After a refusal or a declined replace, the dialog is shown again on
 * the last name and type. askPdfFile fills such a request for PDF output, optionally starting from
 * a name already given.
 */
#include "platform/FileDialogs.h"

#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include <utility>

namespace platform {

namespace {

// The platform's dialog, taking a typed name that holds a double quote as
// the one name it is: its own reading splits `say "hi" now` into a list.
class WholeNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The path taken from a quoted name; empty when the dialog chose.
    QString quotedPath;

    // Only a typed name holding a double quote bypasses the dialog's own handling. It is resolved
    // against the folder shown, and in save mode the default suffix is added.
    void accept() override
    {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        if (!typed.contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        const QString path = typedPath(directory().absolutePath(), typed,
                                       acceptMode() == AcceptSave ? defaultSuffix() : QString());
        const QFileInfo info(path);
        // A typed name that is a folder is entered, and the dialog stays open.
        if (info.isDir()) {
            setDirectory(path);
            return;
        }
        // When opening, the file must exist. The warning leaves the dialog open for another name.
        if (acceptMode() == AcceptOpen && !info.isFile()) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given.")
                                     .arg(QDir::toNativeSeparators(path)));
            return;
        }
        quotedPath = path;
        // QDialog::accept closes the dialog without QFileDialog reading the typed text again as a
        // list. run then takes quotedPath instead of selectedFiles.
        QDialog::accept();
    }
};

} // namespace

// Relative names are joined to folder. The extension is added only when one is given, the path is
// no folder and the name has no suffix. For example, folder "/tmp", typed "report" and extension
// "pdf" give "/tmp/report.pdf", while "report.txt" stays "/tmp/report.txt".
QString typedPath(const QString& folder, const QString& typed, const QString& defaultExtension)
{
    const QString path = QDir::isAbsolutePath(typed) ? typed : QDir(folder).filePath(typed);
    const QFileInfo info(path);
    if (defaultExtension.isEmpty() || info.isDir() || !info.suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + defaultExtension;
}

std::optional<FileChoice> askOutputFile(FileDialogs& dialogs, MessageBoxes& messages, OutputRequest request)
{
    // Overwriting is always confirmed by this loop, whatever the caller set.
    request.options.confirmOverwrite = true;
    // No output writes unguarded.
    if (!request.guard.refusal)
        return std::nullopt;
    QString caption = request.caption.isEmpty() ? request.options.title : request.caption;
    if (caption.isEmpty())
        caption = QStringLiteral("Confirm Save As");
    // A name given up front serves the first round only. std::exchange empties given, so every
    // later round shows the dialog.
    std::optional<FileChoice> given = std::move(request.given);
    for (;;) {
        std::optional<FileChoice> choice = given ? std::exchange(given, std::nullopt) : dialogs.askSave(request.options);
        // Cancelling, or an empty path, ends the whole request with no file.
        if (!choice || choice->path.isEmpty())
            return std::nullopt;
        // Shown again on the name given, and on the type chosen.
        request.options.fileName = choice->path;
        request.options.filterIndex = choice->filterIndex;
        // With no name function the chosen path is used as is. A refusal from the name function
        // comes first, and the guard is asked only when that function gave none.
        const OutputName named = request.name ? request.name(*choice) : OutputName{choice->path, {}};
        QString refusal = named.refusal;
        if (refusal.isEmpty())
            refusal = request.guard.refusal(named.path);
        if (!refusal.isEmpty()) {
            messages.warning(refusal, caption);
            continue;
        }
        // A folder of that name is no file to lose: its write fails and says so.
        const QFileInfo existing(named.path);
        // overExisting answers for the caller. False ends the request and true replaces without
        // asking. No answer asks the user, and a "no" there shows the dialog again.
        if (existing.exists() && !existing.isDir()) {
            const std::optional<bool> instead = request.overExisting ? request.overExisting(named.path) : std::nullopt;
            if (instead.has_value() && !*instead)
                return std::nullopt;
            if (!instead.has_value() && !messages.askToReplace(named.path, caption))
                continue;
        }
        choice->path = named.path;
        return choice;
    }
}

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
    // Any dot in the file name counts as an extension: "a.b" stays as it is, while "archive" with
    // "pdf" becomes "archive.pdf".
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + defaultExtension;
}

// filterIndex counts from 1. Zero or an index past the list falls back to the options' default
// extension.
QString defaultExtensionFor(const FileDialogOptions& options, int filterIndex)
{
    if (filterIndex >= 1 && filterIndex <= options.filterExtensions.size())
        return options.filterExtensions[filterIndex - 1];
    return options.defaultExtension;
}

QString askPdfFile(FileDialogs& dialogs, MessageBoxes& messages, const QString& folder, const QString& name,
                   const OutputGuard& guard,
                   const std::function<QString(const QString&)>& written, const QString& given)
{
    FileDialogOptions options;
    options.title = QStringLiteral("Print to File (PDF)");
    options.filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    options.defaultExtension = QStringLiteral("pdf");
    // The dialog starts on the name inside the folder when both are known, else on the bare name.
    options.fileName = folder.isEmpty() || name.isEmpty() ? name : QDir(folder).filePath(name);
    options.directory = folder;
    // Each chosen path goes through written, which gives the path actually written. With no
    // refusal of its own, the guard still judges that path.
    const auto named = [&](const FileChoice& choice) { return OutputName{written(choice.path), {}}; };
    std::optional<FileChoice> fromPrintDialog;
    // A name from the print dialog is the first choice, under the first filter, so that round
    // shows no file dialog.
    if (!given.isEmpty())
        fromPrintDialog.emplace(FileChoice{given, 1});
    const std::optional<FileChoice> choice = askOutputFile(
        dialogs, messages,
        OutputRequest{.options = options, .name = named, .guard = guard,
                      .caption = QStringLiteral("Print to File"), .given = fromPrintDialog});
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
    WholeNameDialog dialog(m_parent, options.title);
    const QStringList filters = nameFilters(options.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1 into the parsed filters; an index out of range leaves the dialog's
    // own selection.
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
        // The program asks itself, under the name it writes (askOutputFile).
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    if (!options.directory.isEmpty())
        dialog.setDirectory(options.directory);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // A selected filter not among the list gives index 0, which is reported as 1.
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (!dialog.quotedPath.isEmpty())
        return FileChoice{dialog.quotedPath, index > 0 ? index : 1};
    if (dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileChoice{dialog.selectedFiles().constFirst(), index > 0 ? index : 1};
}

} // namespace platform
