/*
 * Keeps the graph as a recording that each paint replays on the widget; resizes ask for a rebuild,
 * which a zero-delay timer runs once for each pending request.
 */
#include "reports/GraphView.h"

#include "platform/ExceptionGuard.h"
#include "platform/QPainterCanvas.h"

#include <QPainter>
#include <QTimer>

namespace reports {

GraphView::GraphView(QWidget* parent)
    : QWidget(parent)
{
}

void GraphView::build()
{
    // Cleared first, so a timer queued before a direct call finds nothing pending and does not
    // build again.
    m_buildPending = false;
    m_recording = platform::RecordingCanvas(size());
    if (m_draw)
        m_draw(m_recording, size());
    update();
}

void GraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::QPainterCanvas canvas(&painter);
    m_recording.replay(canvas);
}

void GraphView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    requestBuild();
}

void GraphView::requestBuild()
{
    if (m_buildPending)
        return;
    m_buildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_buildPending)
            return;
        // Runs from the event loop, not from a guarded slot.
        if (m_messages)
            platform::guarded(*m_messages, [this] { build(); });
        else
            build();   // nothing to draw yet
    });
}

} // namespace reports
