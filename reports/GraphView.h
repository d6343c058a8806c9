#pragma once

#include "platform/RecordingCanvas.h"

#include <QWidget>

#include <functional>

namespace reports {

// A report graph on screen: drawn into a recording at each build, replayed
// on every paint. Builds asked for by resizes are run once per turn of the
// event loop.
class GraphView : public QWidget {
    Q_OBJECT

public:
    using Draw = std::function<void(platform::Canvas& canvas, QSize size)>;

    explicit GraphView(QWidget* parent = nullptr);

    // The drawing the next build records.
    void setDraw(Draw draw) { m_draw = std::move(draw); }
    // Records the graph at the view's size now.
    void build();
    const platform::RecordingCanvas& recording() const { return m_recording; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Draw m_draw;
    platform::RecordingCanvas m_recording;
    bool m_buildPending = false;
};

} // namespace reports
