#pragma once

#include "platform/Canvas.h"
#include "platform/ColourDialogs.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace platform {

class ColourSwatch;

// A font as the font dialog shows it, with its colour.
struct FontChoice {
    QString name;
    int size = 10;                  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Colour colour = 0;              // Windows colour value, red in the low byte

    // The style as records keep it in one byte: 1 bold, 2 italic,
    // 4 underline, 8 strike-out; other bits are ignored.
    int styleBits() const;
    void setStyleBits(int bits);

    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// Every font dialog of the program goes through one of these, so tests can
// answer them. An empty optional means the dialog was cancelled.
class FontDialogs {
public:
    virtual ~FontDialogs() = default;
    virtual std::optional<FontChoice> askFont(const FontChoice& initial) = 0;
};

// The font dialog: name, size, bold, italic, underline, strike-out, colour
// and a sample. A name that is not installed is kept as it is written.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(ColourDialogs& colours, QWidget* parent = nullptr);

    FontChoice choice() const;
    void setChoice(const FontChoice& choice);

private:
    void showSample();

    QComboBox* m_name;
    QSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strikeOut;
    ColourSwatch* m_colour;
    QLabel* m_sample;
};

// The program's font dialog, parented to a window (may be null); its colour
// swatch opens the platform's colour dialog.
class QtFontDialogs : public FontDialogs {
public:
    explicit QtFontDialogs(QWidget* parent = nullptr) : m_parent(parent), m_colours(parent) {}
    std::optional<FontChoice> askFont(const FontChoice& initial) override;

private:
    QWidget* m_parent;
    QtColourDialogs m_colours;
};

} // namespace platform
