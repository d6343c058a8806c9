#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace platform {

class MessageBoxes;

// What a file dialog is asked to show. The filter is written the way the
// program's dialogs describe it: "Name (*.ext)|*.ext|Other (*.x)|*.x".
struct FileDialogOptions {
    QString title;
    QString filter;
    QString defaultExtension;       // without the dot; added when a typed name has none
    QString fileName;               // shown when the dialog opens
    int filterIndex = 1;            // 1-based, like the filter it selects
    // Save dialogs: the program asks before replacing a file (askOutputFile),
    // in its own words; the platform's dialog never asks, so it is asked once.
    bool confirmOverwrite = false;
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

// What an output makes of the name its save dialog gave: the file it writes,
// or why it refuses the name.
struct OutputName {
    QString path;
    QString refusal{};   // empty: the name is taken
};

// Why an output may not write the file it names, in the words the planner
// is told; empty: it may. Every output has one (files::outputGuard; the
// project's own Save As, files::projectSaveRefusal): it cannot be left out
// of a request, and a request with an empty one writes nothing.
struct OutputGuard {
    using Rule = std::function<QString(const QString& path)>;
    template <typename F>
        requires std::is_constructible_v<Rule, F>
    OutputGuard(F rule) : refusal(std::move(rule))
    {
    }
    Rule refusal;
};

// What every output (a project's Save As, an export, a drawing, a PDF) asks
// of its save dialog.
struct OutputRequest {
    FileDialogOptions options;
    // The file written for the dialog's answer: its extension rule.
    std::function<OutputName(const FileChoice&)> name;
    // Judged on the file written, after name's own refusal.
    OutputGuard guard;
    // The caption of its boxes (a refusal, the replace question): empty, the
    // dialog's title, so that each speaks of what it writes.
    QString caption{};
    // Asked in place of the replace question over an existing file, when
    // given: std::nullopt asks it as usual, true takes the name, false ends
    // the dialog (a project file another program holds: one question, not two).
    std::function<std::optional<bool>(const QString& path)> overExisting{};
    // The answer another dialog gave already (the file a print dialog sends
    // its job to): judged first, as the save dialog's answers are; the save
    // dialog shows only when it is refused or not to be replaced.
    std::optional<FileChoice> given{};
};

// The save dialog of every output, shown until a name is taken or it is
// cancelled: the one place an output's file is asked for. A refused name
// (see guard) is told and the dialog shown again
// on it; an existing file is replaced only after a Yes
// (MessageBoxes::askToReplace, No the default), asked after every refusal and
// under the name written, and No shows the dialog again, as the platform's
// own question does (see overExisting). A name given by another dialog goes
// through the same (see given).
std::optional<FileChoice> askOutputFile(FileDialogs& dialogs, MessageBoxes& messages, OutputRequest request);

// Where a print job printed to a file goes: the save dialog for a PDF file,
// opening in `folder` (empty: the dialog's own start) on `name`, as every
// output asks (askOutputFile, its boxes captioned "Print to File"); `written`
// gives the file written for a name given, `guard` why one may not be. `given`
// is a file the print dialog gave, which asks nothing about it: judged
// first, the save dialog shown only when it is refused or not to be
// replaced. Empty when cancelled.
QString askPdfFile(FileDialogs& dialogs, MessageBoxes& messages, const QString& folder, const QString& name,
                   const OutputGuard& guard,
                   const std::function<QString(const QString&)>& written, const QString& given = {});

// The path a save or open dialog's typed name holding a double quote stands
// for: taken whole, in `folder` unless it is a full path, with the default
// extension added as the dialog adds it. The platform's dialog reads
// quoted parts as a list of names (`Bridge "B2" deck` as `B2`).
QString typedPath(const QString& folder, const QString& typed, const QString& defaultExtension);

} // namespace platform
