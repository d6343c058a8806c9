#pragma once

#include "platform/Canvas.h"

#include <QWidget>

namespace platform {

class ColourDialogs;

// A square of colour with a thin black border. A left click (or Space while
// it has focus) opens the colour dialog preset to the colour it
// shows; a new colour is shown and reported through colourChanged. Setting
// the colour from code does not report it.
class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColourSwatch(ColourDialogs& dialogs, QWidget* parent = nullptr);

    Colour colour() const { return m_colour; }
    void setColour(Colour colour);

    // Asks for a new colour as a click does; true when it changed.
    bool chooseColour();

    QSize sizeHint() const override { return {24, 24}; }

signals:
    void colourChanged(platform::Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ColourDialogs& m_dialogs;
    Colour m_colour = 0xFFFFFF;
};

} // namespace platform
