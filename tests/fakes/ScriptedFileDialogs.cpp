#include "tests/fakes/ScriptedFileDialogs.h"

#include <utility>

namespace platform {

std::optional<FileChoice> ScriptedFileDialogs::askOpen(const FileDialogOptions& options)
{
    return answer(FileDialogKind::Open, options);
}

std::optional<FileChoice> ScriptedFileDialogs::askSave(const FileDialogOptions& options)
{
    return answer(FileDialogKind::Save, options);
}

std::optional<FileChoice> ScriptedFileDialogs::answer(FileDialogKind kind, const FileDialogOptions& options)
{
    m_shown.push_back({kind, options});
    if (m_answers.empty() && answerEach)
        return answerEach(m_shown.back());
    if (m_answers.empty()) {
        if (onUnexpected)
            onUnexpected(m_shown.back());
        return std::nullopt;
    }
    // An empty answer is a cancelled dialog. The choice is taken out of the
    // optional, not the optional moved: GCC then sees no unset string.
    if (!m_answers.front()) {
        m_answers.pop_front();
        return std::nullopt;
    }
    FileChoice choice = std::move(*m_answers.front());
    m_answers.pop_front();
    return choice;
}

} // namespace platform
