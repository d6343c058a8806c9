#pragma once

#include "platform/Changes.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace platform {
class CheckedLineEdit;
struct Services;
}

namespace Ui {
class TEasterForm;
}

// "Easter Sunday Calculator": shows Easter Sunday for the year typed, after
// every change of the year that reads as one. It neither reads nor changes the project. The
// form lives for the whole run, so both fields keep their text between
// openings.
class TEasterForm : public QDialog {
    Q_OBJECT

public:
    explicit TEasterForm(platform::Services& services, QWidget* parent = nullptr);
    ~TEasterForm() override;

    platform::Changes changes() const { return {}; }

private slots:
    void YearEditChange();

private:
    void ComputeEaster();

    std::unique_ptr<Ui::TEasterForm> m_ui;
    QString m_takenYear;   // the year's text as its typing last ended
    std::unique_ptr<platform::CheckedLineEdit> m_yearCheck;
    int Year = 2016;
    int Day = 1;
    int Month = 1;
};
