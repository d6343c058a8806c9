#pragma once

#include <QWidget>

#include <functional>

namespace reports {

// A bar the user drags up or down to change the height of the panel below
// it; the window lays itself out again from what it is told.
class PanelSplitter : public QWidget {
public:
    explicit PanelSplitter(QWidget* parent = nullptr);

    // A drag starts.
    std::function<void()> onDragStart;
    // The pointer's vertical travel since the drag started, in pixels,
    // downwards positive.
    std::function<void(int travel)> onDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_startY = 0;
    bool m_dragging = false;
};

} // namespace reports
