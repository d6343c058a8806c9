#pragma once

#include "platform/Changes.h"
#include "platform/Printer.h"

#include <QDialog>

#include <memory>

namespace model {
class ProjectStore;
}

namespace platform {
struct Services;
}

namespace Ui {
class TPSetupForm;
}

class QLineEdit;

// "Page Setup": orientation, margins and chart size of the working layout.
// The printer is measured when the dialog shows and after "Setup...", never
// per keystroke; with no usable printer the page is A4 at 600 dpi.
class TPSetupForm : public QDialog {
    Q_OBJECT

public:
    TPSetupForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TPSetupForm() override;

    platform::Changes changes() const { return m_changes; }

    // The orientation acts at once, on the printer and the working layout,
    // and stays when the dialog is cancelled.
    void OrientationGroupClick();
    void SizeRadioClick();
    // While typing: a margin text that does not convert changes nothing.
    void LMarginEditChange();
    void PrinterSetupBtnClick();
    // OK: checks every edit before storing any; a bad one keeps the dialog open.
    void BitBtn1Click();

private:
    void FormShow();
    void measurePrinter();
    platform::PageOrientation chosenOrientation() const;
    platform::PrinterMetrics page() const;
    void showFitSize();
    QLineEdit* edit(int field) const;

    std::unique_ptr<Ui::TPSetupForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::PrinterMetrics m_measured;
    platform::PageOrientation m_measuredIn = platform::PageOrientation::Portrait;
    platform::Changes m_changes;
};
