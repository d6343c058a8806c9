#pragma once

#include <QWidget>

#include <functional>

namespace platform {
class Canvas;
}

namespace schematic {

// The creator's preview: it keeps no picture; each paint event asks its
// owner to draw everything again onto a canvas of the widget's size, so
// repaints requested several times in one turn of the event loop draw once.
class SchematicPreviewArea : public QWidget {
    Q_OBJECT
public:
    explicit SchematicPreviewArea(QWidget* parent = nullptr);

    std::function<void(platform::Canvas& canvas, int width, int height)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace schematic
