#include "reports/RateWindowLayout.h"

#include "reports/PanelSplitter.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace reports {

RateWindowLayout layOutRateWindow(QSize client, int tablesHeight, int optionsWidth)
{
    using L = RateWindowLayout;
    const int width = std::max(0, client.width());
    const int height = std::max(0, client.height());
    L l;
    // The bottom panel and its splitter are placed first, so they span the
    // whole width; the options panel takes the right edge of what is left.
    const int tablesTop = height - tablesHeight;
    const int upper = std::max(0, tablesTop - L::kSplitterHeight);
    l.tables = QRect(0, tablesTop, width, tablesHeight);
    l.splitter = QRect(0, tablesTop - L::kSplitterHeight, width, L::kSplitterHeight);
    l.options = QRect(width - optionsWidth, 0, optionsWidth, upper);
    // The graph is drawn on the window up to the tables' panel; the
    // splitter lies over its bottom edge.
    l.graph = QRect(0, 0, std::max(0, width - optionsWidth), std::max(0, tablesTop));

    const int half = width / 2;
    const int gridWidth = std::max(0, half - 15);
    const int gridTop = 24;
    const int gridHeight = std::max(0, tablesHeight - gridTop - 4);
    l.plannedSample = QRect(10, 10, 50, 3);
    l.plannedCaption = QRect(70, 3, std::max(0, gridWidth - 60), 17);
    l.actualSample = QRect(half + 5, 10, 50, 3);
    l.actualCaption = QRect(half + 65, 3, std::max(0, gridWidth - 60), 17);
    l.plannedGrid = QRect(10, gridTop, gridWidth, gridHeight);
    l.actualGrid = QRect(half + 5, gridTop, gridWidth, gridHeight);
    return l;
}

int optionsWidthFor(const QWidget& options)
{
    // The panel was made for Tahoma; a wider face must not cut its buttons.
    const int bar = options.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &options);
    return std::max(RateWindowLayout::kOptionsWidth, options.sizeHint().width() + bar);
}

int draggedTablesHeight(int wanted, int clientHeight)
{
    using L = RateWindowLayout;
    const int most = clientHeight - L::kSplitterHeight - L::kMinSize;
    return std::max(L::kMinSize, std::min(wanted, most));
}

void placeRateWindow(const RateWindowWidgets& w, const RateWindowLayout& l)
{
    w.tables->setGeometry(l.tables);
    w.splitter->setGeometry(l.splitter);
    w.options->setGeometry(l.options);
    w.graph->setGeometry(l.graph);
    w.splitter->raise();
    w.plannedSample->setGeometry(l.plannedSample);
    w.plannedCaption->setGeometry(l.plannedCaption);
    w.actualSample->setGeometry(l.actualSample);
    w.actualCaption->setGeometry(l.actualCaption);
    w.plannedGrid->setGeometry(l.plannedGrid);
    w.actualGrid->setGeometry(l.actualGrid);
}

RateWindowSizer::RateWindowSizer(QWidget& window, const RateWindowWidgets& widgets, PanelSplitter& splitter)
    : m_window(window)
    , m_widgets(widgets)
{
    m_optionsWidth = optionsWidthFor(*widgets.options);
    // Room for the options, the tables' captions and a little graph.
    window.setMinimumSize(m_optionsWidth + 256,
                          RateWindowLayout::kTablesHeight + RateWindowLayout::kSplitterHeight + 150);
    splitter.onDragStart = [this] { m_dragFrom = m_tablesHeight; };
    splitter.onDrag = [this](int travel) {
        const int height = draggedTablesHeight(m_dragFrom - travel, m_window.height());
        if (height == m_tablesHeight)
            return;
        m_tablesHeight = height;
        layOut();
    };
}

void RateWindowSizer::layOut()
{
    placeRateWindow(m_widgets, layOutRateWindow(m_window.size(), m_tablesHeight, m_optionsWidth));
}

} // namespace reports
