#pragma once

#include "platform/DialogRunner.h"

#include <QDialog>

#include <functional>
#include <utility>

namespace platform {

// Answers each dialog through a function; with none set, every dialog is rejected.
class ScriptedDialogRunner : public DialogRunner {
public:
    using Answer = std::function<int(QDialog&)>;
    explicit ScriptedDialogRunner(Answer answer = {}) : m_answer(std::move(answer)) {}
    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    int run(QDialog& dialog) override
    {
        return m_answer ? m_answer(dialog) : static_cast<int>(QDialog::Rejected);
    }

private:
    Answer m_answer;
};

} // namespace platform
