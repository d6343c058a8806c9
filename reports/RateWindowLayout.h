#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace reports {

class PanelSplitter;

// The pixel layout of the two rate report windows, from the client size and
// the height of the tables' panel. The panel of options stands at the right
// above the tables' panel, which spans the whole width at the bottom with
// the splitter on top of it; the graph takes the rest. Inside the tables'
// panel the planned table fills the left half and the actual table the
// right half, each with its caption and line sample above it.
struct RateWindowLayout {
    static constexpr int kOptionsWidth = 144;
    static constexpr int kTablesHeight = 175;        // at opening
    static constexpr int kSplitterHeight = 3;
    static constexpr int kMinSize = 30;              // the splitter keeps both sides at least this high

    // Client coordinates.
    QRect graph;
    QRect options;
    QRect splitter;
    QRect tables;
    // Coordinates of the tables' panel.
    QRect plannedSample;
    QRect plannedCaption;
    QRect actualSample;
    QRect actualCaption;
    QRect plannedGrid;
    QRect actualGrid;
};

// optionsWidth: the options panel's width, kOptionsWidth or what its content
// needs in the font drawn (optionsWidthFor).
RateWindowLayout layOutRateWindow(QSize client, int tablesHeight, int optionsWidth = RateWindowLayout::kOptionsWidth);
int optionsWidthFor(const QWidget& options);

// The tables' panel height a splitter drag asks for, kept at least kMinSize
// and leaving the graph at least kMinSize.
int draggedTablesHeight(int wanted, int clientHeight);

// The windows' widgets, in the layout's order.
struct RateWindowWidgets {
    QWidget* graph;
    QWidget* options;
    QWidget* splitter;
    QWidget* tables;
    QWidget* plannedSample;
    QWidget* plannedCaption;
    QWidget* actualSample;
    QWidget* actualCaption;
    QWidget* plannedGrid;
    QWidget* actualGrid;
};

void placeRateWindow(const RateWindowWidgets& widgets, const RateWindowLayout& layout);

// Lays a rate report window out at each resize and splitter drag. The
// graph's build that a new size asks for runs once per turn of the event
// loop (the graph view defers it).
class RateWindowSizer {
public:
    RateWindowSizer(QWidget& window, const RateWindowWidgets& widgets, PanelSplitter& splitter);

    void layOut();
    int tablesHeight() const { return m_tablesHeight; }
    int optionsWidth() const { return m_optionsWidth; }

private:
    QWidget& m_window;
    RateWindowWidgets m_widgets;
    int m_tablesHeight = RateWindowLayout::kTablesHeight;
    int m_dragFrom = RateWindowLayout::kTablesHeight;
    int m_optionsWidth = RateWindowLayout::kOptionsWidth;
};

} // namespace reports
