#pragma once

#include "reports/RateReports.h"
#include "reports/RateReportWindow.h"

#include "platform/Changes.h"

#include <memory>

namespace model {
class ProjectStore;
}

namespace platform {
struct Services;
class TextTable;
}

namespace Ui {
class TFormG2;
}

// "Progress rate v chainage report": the listed planned activities and
// actual records with their rates, and the graph of their bars. Read only.
class TFormG2 : public reports::RateReportWindow {
    Q_OBJECT

public:
    TFormG2(const model::ProjectStore& project, platform::Services& services, reports::RateReportOptions& options,
            QWidget* parent = nullptr);
    ~TFormG2() override;

    platform::Changes changes() const { return {}; }
    const reports::RateReport& report() const { return m_report; }

private slots:
    void WBSCBoxChange(int index);
    void DriveBoxChange(int index);
    void AC1BoxChange(int index);
    void AC2BoxChange(int index);
    void AC3BoxChange(int index);
    void GlobalGroupClick();

private:
    void FormShow() override;
    void BuildReport();
    void choose(std::int32_t& member, int index);

    std::unique_ptr<Ui::TFormG2> m_ui;
    const model::ProjectStore& m_project;
    reports::RateReportOptions& m_options;
    reports::RateReport m_report;
};
