#pragma once

#include "platform/Canvas.h"

#include <optional>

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

} // namespace platform
