#pragma once

#include "model/FontStyle.h"

#include <QFrame>

namespace schematic {

// A square of one colour that reports a left press; the owner decides which
// colour dialog it opens and what the chosen colour changes.
class SwatchBox : public QFrame {
    Q_OBJECT
public:
    explicit SwatchBox(QWidget* parent = nullptr);

    model::Colour colour() const { return m_colour; }
    void setColour(model::Colour colour);

    QSize sizeHint() const override { return {40, 24}; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    model::Colour m_colour = 0;
};

} // namespace schematic
