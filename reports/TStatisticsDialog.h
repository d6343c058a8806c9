#pragma once

#include "reports/ReportChoices.h"

#include "platform/Changes.h"

#include <QDialog>

#include <memory>

namespace model {
class ProjectStore;
}

namespace platform {
struct Services;
class TextTable;
}

namespace Ui {
class TStatisticsDialog;
}

// "Project Statistics": one series of planned work against the actual
// progress. Every change of a choice computes the statistics again into the
// project header (never marking the project modified) and refills the tables.
class TStatisticsDialog : public QDialog {
    Q_OBJECT

public:
    // The picked day's time of day, which the picker always carries.
    static constexpr double kPickerTime = 0.91125327547;

    TStatisticsDialog(model::ProjectStore& project, platform::Services& services, reports::StatisticsChoices& choices,
                      QWidget* parent = nullptr);
    ~TStatisticsDialog() override;

    platform::Changes changes() const { return {}; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void DatePickerChange();
    void WBSBoxChange(int index);
    void WBSCodeBoxChange(int index);
    void Act1BoxChange(int index);
    void Act2BoxChange(int index);
    void Act3BoxChange(int index);
    void ComparisonListChange(int index);
    void ZeroDCheckClick();
    void ZeroLCheckClick();

private:
    void FormShow();
    void Compute();
    void ShowResults();
    void refillLists();
    void choose(std::int32_t& member, int index);

    std::unique_ptr<Ui::TStatisticsDialog> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    reports::StatisticsChoices& m_choices;
    std::unique_ptr<platform::TextTable> m_totals;
    std::unique_ptr<platform::TextTable> m_range;
    std::unique_ptr<platform::TextTable> m_selection;
};
