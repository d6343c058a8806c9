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
class TFormG3;
}

// "Overall Average Progress Rates": the listed work in date or chainage
// order with its running sums and overall average rate, and their curves
// against chainage. Read only.
class TFormG3 : public reports::RateReportWindow {
    Q_OBJECT

public:
    TFormG3(const model::ProjectStore& project, platform::Services& services, reports::AverageReportOptions& options,
            bool& simpleChart, QWidget* parent = nullptr);
    ~TFormG3() override;

    platform::Changes changes() const { return {}; }
    const reports::AverageReport& report() const { return m_report; }

private slots:
    void WBSCBoxChange(int index);
    void WBSBoxChange(int index);
    void AC1BoxChange(int index);
    void AC2BoxChange(int index);
    void AC3BoxChange(int index);
    void OrderGroupClick();
    void DetailGroupClick();
    void GlobalGroupClick();
    void ProductiveGroupClick();

private:
    void FormShow() override;
    void BuildReport();
    void choose(std::int32_t& member, int index);
    void option(bool& member, bool value);

    std::unique_ptr<Ui::TFormG3> m_ui;
    const model::ProjectStore& m_project;
    reports::AverageReportOptions& m_options;
    bool& m_simpleChart;
    reports::AverageReport m_report;
};
