#pragma once

#include "platform/Changes.h"

#include <QDialog>

#include <memory>

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace Ui {
class TCalendarReport;
}

// "Project Calendars Report": every calendar with its non-working ranges as
// read-only text, rebuilt each time the window is shown, and printed on the
// current printer without a dialog; with no printer, to a PDF file asked for.
// It changes nothing in the project.
class TCalendarReport : public QDialog {
    Q_OBJECT

public:
    TCalendarReport(const model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TCalendarReport() override;

    platform::Changes changes() const { return m_changes; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void PrintBtnClick();

private:
    void FormShow();

    std::unique_ptr<Ui::TCalendarReport> m_ui;
    const model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::Changes m_changes;        // only where a printed PDF went
};
