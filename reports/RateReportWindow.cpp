#include "reports/RateReportWindow.h"

#include "reports/GraphView.h"

#include "platform/ExceptionGuard.h"
#include "platform/Services.h"
#include "platform/TextTable.h"

#include <QEvent>

namespace reports {

RateReportWindow::RateReportWindow(platform::Services& services, int tableColumns, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_planned(std::make_unique<platform::TextTable>(tableColumns))
    , m_actual(std::make_unique<platform::TextTable>(tableColumns))
{
}

RateReportWindow::~RateReportWindow()
{
    // The grids show the tables held here: they go first.
    delete m_widgets.plannedGrid;
    delete m_widgets.actualGrid;
}

void RateReportWindow::setUpFrame(const RateWindowWidgets& widgets, PanelSplitter& splitter, GraphView& graph)
{
    m_widgets = widgets;
    m_graph = &graph;
    m_sizer = std::make_unique<RateWindowSizer>(*this, widgets, splitter);
    widgets.tables->installEventFilter(this);
}

void RateReportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::guarded(m_services.messages, [&] { FormShow(); });
}

void RateReportWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    platform::guarded(m_services.messages, [&] { FormResize(); });
}

bool RateReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widgets.tables && event->type() == QEvent::Resize)
        platform::guarded(m_services.messages, [&] { Panel2Resize(); });
    return QDialog::eventFilter(watched, event);
}

void RateReportWindow::FormResize()
{
    if (!m_sizer)
        return;   // resized while the form is being set up
    m_sizer->layOut();
    // Only the graph depends on the size: it is drawn again on the next turn,
    // once however many resizes come before it.
    m_graph->requestBuild();
}

void RateReportWindow::Panel2Resize()
{
    // A splitter drag: the graph's height changed with the tables'.
    m_graph->requestBuild();
}

} // namespace reports
