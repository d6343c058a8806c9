#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace platform {

// What a file dialog is asked to show. The filter is written the way the
// program's dialogs describe it: "Name (*.ext)|*.ext|Other (*.x)|*.x".
struct FileDialogOptions {
    QString title;
    QString filter;
    QString defaultExtension;       // without the dot; added when a typed name has none
    QString fileName;               // shown when the dialog opens
    int filterIndex = 1;            // 1-based, like the filter it selects
    bool confirmOverwrite = false;  // save dialogs: ask before replacing a file
    // Without dots, one per filter in its order: when given, the default
    // extension follows the type chosen, so a name typed without one is
    // checked for overwriting under the name it will be saved as.
    QStringList filterExtensions;
    QString directory;              // the folder it opens in; empty: the working directory
};

// The user's choice; an empty optional means the dialog was cancelled.
struct FileChoice {
    QString path;
    int filterIndex = 1;            // 1-based index of the file type chosen
};

enum class FileDialogKind { Open, Save };

// Every open and save dialog of the program goes through one of these, so
// tests can answer them.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<FileChoice> askOpen(const FileDialogOptions& options) = 0;
    virtual std::optional<FileChoice> askSave(const FileDialogOptions& options) = 0;
};

// The platform's dialogs, parented to a window (may be null).
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    std::optional<FileChoice> askOpen(const FileDialogOptions& options) override;
    std::optional<FileChoice> askSave(const FileDialogOptions& options) override;

private:
    std::optional<FileChoice> run(FileDialogKind kind, const FileDialogOptions& options);
    QWidget* m_parent;
};

// "A (*.a)|*.a|B (*.b)|*.b" as the dialog's name filters: the descriptions,
// each with its pattern when the description does not show it already.
QStringList nameFilters(const QString& filter);

// The path with the default extension added when its file name has none.
QString withDefaultExtension(const QString& path, const QString& defaultExtension);

// The default extension while the 1-based filter is chosen: the filter's own
// when the options give one per filter, else the fixed default.
QString defaultExtensionFor(const FileDialogOptions& options, int filterIndex);

// Where a print job goes without a printer: the save dialog for a PDF file,
// opening in `folder` (empty: the dialog's own start) on `name`, and asking
// before it replaces a file. Empty when cancelled.
QString askPdfFile(FileDialogs& dialogs, const QString& folder, const QString& name);

} // namespace platform
