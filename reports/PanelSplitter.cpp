/*
 * Turns left-button drags into travel reports: the press records the pointer's screen height, and
 * each move and the release report the distance from it. Other buttons, and moves with no drag
 * under way, go to QWidget.
 */
#include "reports/PanelSplitter.h"

#include <QMouseEvent>

namespace reports {

PanelSplitter::PanelSplitter(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::SplitVCursor);
}

void PanelSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Screen coordinates: the bar itself moves while it is dragged.
    m_startY = qRound(event->globalPosition().y());
    m_dragging = true;
    if (onDragStart)
        onDragStart();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    if (onDrag)
        onDrag(qRound(event->globalPosition().y()) - m_startY);
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseReleaseEvent(event);
    // The release reports the final travel once more after the drag has ended.
    m_dragging = false;
    if (onDrag)
        onDrag(qRound(event->globalPosition().y()) - m_startY);
}

} // namespace reports
