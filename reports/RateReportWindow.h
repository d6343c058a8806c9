#pragma once

#include "reports/RateWindowLayout.h"

#include <QDialog>

#include <memory>

namespace platform {
struct Services;
class TextTable;
}

namespace reports {

class GraphView;
class PanelSplitter;

// What the two rate report windows share: the planned and actual tables
// their grids show, the pixel layout at each resize and splitter drag, and
// the graph built again, once per turn of the event loop, at its new size.
class RateReportWindow : public QDialog {
public:
    ~RateReportWindow() override;

protected:
    RateReportWindow(platform::Services& services, int tableColumns, QWidget* parent);
    // Once the form's widgets exist.
    void setUpFrame(const RateWindowWidgets& widgets, PanelSplitter& splitter, GraphView& graph);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void FormShow() = 0;
    void FormResize();
    void Panel2Resize();

    platform::Services& m_services;
    std::unique_ptr<platform::TextTable> m_planned;
    std::unique_ptr<platform::TextTable> m_actual;

private:
    RateWindowWidgets m_widgets{};
    GraphView* m_graph = nullptr;
    std::unique_ptr<RateWindowSizer> m_sizer;
};

} // namespace reports
