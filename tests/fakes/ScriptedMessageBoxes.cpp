#include "tests/fakes/ScriptedMessageBoxes.h"

namespace platform {

Answer ScriptedMessageBoxes::show(const MessageBoxCall& call)
{
    m_shown.push_back(call);
    if (m_answers.empty()) {
        if (onUnexpected)
            onUnexpected(call);
        return call.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace platform
