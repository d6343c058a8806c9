#pragma once

#include "platform/Canvas.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// Every colour dialog of the program goes through one of these, so tests can
// answer them. Colours are Windows colour values (red in the low byte); an
// empty optional means the dialog was cancelled.
class ColourDialogs {
public:
    virtual ~ColourDialogs() = default;
    virtual std::optional<Colour> askColour(Colour initial) = 0;
};

// The platform's colour dialog, parented to a window (may be null).
class QtColourDialogs : public ColourDialogs {
public:
    explicit QtColourDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    std::optional<Colour> askColour(Colour initial) override;

private:
    QWidget* m_parent;
};

// Records the colour each dialog opened with and answers from a queue. A
// dialog with no queued answer is unexpected: it is reported through
// onUnexpected and cancelled.
class ScriptedColourDialogs : public ColourDialogs {
public:
    std::optional<Colour> askColour(Colour initial) override;

    void expect(std::optional<Colour> answer) { m_answers.push_back(answer); }
    void expectCancel() { m_answers.push_back(std::nullopt); }
    const std::vector<Colour>& shown() const { return m_shown; }
    std::size_t pendingAnswers() const { return m_answers.size(); }
    void clear() { m_shown.clear(); m_answers.clear(); }

    std::function<void(Colour initial)> onUnexpected;

private:
    std::deque<std::optional<Colour>> m_answers;
    std::vector<Colour> m_shown;
};

} // namespace platform
