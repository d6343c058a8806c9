#pragma once

#include "platform/MessageBoxes.h"
#include "tests/fakes/Recorded.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Records every box and answers from a queue. A box with no queued answer is
// unexpected: it is reported through onUnexpected and answered Cancel
// (or Ok where Ok is the only button).
class ScriptedMessageBoxes : public MessageBoxes {
public:
    Answer show(const MessageBoxCall& call) override;

    void expect(Answer answer) { m_answers.push_back(answer); }
    const Recorded<MessageBoxCall>& shown() const { return m_shown; }
    std::size_t pendingAnswers() const { return m_answers.size(); }
    void clear() { m_shown.clear(); m_answers.clear(); }
    // Every box since these were made, whatever clear() cleared.
    const Recorded<MessageBoxCall>& history() const { return m_history; }

    std::function<void(const MessageBoxCall&)> onUnexpected;
    // Set: a question (Yes and No) with no answer queued gets this one, as
    // expected; other boxes are unexpected as before.
    std::optional<Answer> answerQuestions;
    // Set: a question with no answer queued is answered as a planner still
    // typing answers it, by Yes's letter typed alone: Yes where the box takes
    // the letter (yesTakesALetter), else the letter does nothing and Escape
    // follows (No, or Cancel where the box has it). Expected, as answerQuestions.
    bool answerQuestionsByLetter = false;
    // Set: a box with no queued answer is first offered to it; an answer it
    // gives is expected.
    std::function<std::optional<Answer>(const MessageBoxCall&)> answerBy;

private:
    std::deque<Answer> m_answers;
    Recorded<MessageBoxCall> m_shown;
    Recorded<MessageBoxCall> m_history;
};

} // namespace platform
