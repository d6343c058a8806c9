#pragma once

#include "platform/RecordingCanvas.h"

#include <QWidget>

#include <functional>

namespace platform {
class MessageBoxes;
}

namespace reports {

// A report graph on screen: drawn into a recording at each build, replayed
// on every paint. Builds asked for by resizes are run once per turn of the
// event loop.
class GraphView : public QWidget {
    Q_OBJECT

public:
    using Draw = std::function<void(platform::Canvas& canvas, QSize size)>;

    explicit GraphView(QWidget* parent = nullptr);

    // The drawing the next build records; a deferred build that fails shows
    // its error through messages, as a slot would.
    void setDraw(Draw draw, platform::MessageBoxes& messages)
    {
        m_draw = std::move(draw);
        m_messages = &messages;
    }
    // Records the graph at the view's size now.
    void build();
    // Records it on the next turn of the event loop, once however often asked.
    void requestBuild();
    const platform::RecordingCanvas& recording() const { return m_recording; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Draw m_draw;
    platform::MessageBoxes* m_messages = nullptr;
    platform::RecordingCanvas m_recording;
    bool m_buildPending = false;
};

} // namespace reports
