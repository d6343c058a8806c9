#pragma once

#include "platform/FileDialogs.h"
#include "tests/fakes/Recorded.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

struct FileDialogCall {
    FileDialogKind kind = FileDialogKind::Open;
    FileDialogOptions options;
};

// Records every dialog and answers from a queue. A dialog with no queued
// answer is unexpected: it is reported through onUnexpected and cancelled.
class ScriptedFileDialogs : public FileDialogs {
public:
    std::optional<FileChoice> askOpen(const FileDialogOptions& options) override;
    std::optional<FileChoice> askSave(const FileDialogOptions& options) override;

    void expect(std::optional<FileChoice> answer) { m_answers.push_back(std::move(answer)); }
    void expectPath(const QString& path, int filterIndex = 1) { expect(FileChoice{path, filterIndex}); }
    void expectCancel() { expect(std::nullopt); }
    const Recorded<FileDialogCall>& shown() const { return m_shown; }
    std::size_t pendingAnswers() const { return m_answers.size(); }
    void clear() { m_shown.clear(); m_answers.clear(); }

    std::function<void(const FileDialogCall&)> onUnexpected;
    // Set: a dialog with no queued answer is first offered to it; a choice
    // it gives is expected.
    std::function<std::optional<FileChoice>(const FileDialogCall&)> answerBy;

private:
    std::optional<FileChoice> answer(FileDialogKind kind, const FileDialogOptions& options);
    std::deque<std::optional<FileChoice>> m_answers;
    Recorded<FileDialogCall> m_shown;
};

} // namespace platform
