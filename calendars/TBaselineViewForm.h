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

namespace calendars {
class BaselineTableModel;
struct BaselineFormats;
}

namespace Ui {
class TBaselineViewForm;
}

// "Baseline Details": one baseline's tasks beside the plan, read only. The
// baseline chosen last (0..2, or -1 when the text typed into the list named
// none) is kept by the caller for the whole run.
class TBaselineViewForm : public QDialog {
    Q_OBJECT

public:
    TBaselineViewForm(const model::ProjectStore& project, platform::Services& services, int& chosenIndex,
                      QWidget* parent = nullptr);
    ~TBaselineViewForm() override;

    platform::Changes changes() const { return {}; }

private slots:
    void ComboBox1Change();
    void ComboBox1Typed(const QString& text);
    void CopyBtnClick();

private:
    void FormShow();
    void FillGrid();

    std::unique_ptr<Ui::TBaselineViewForm> m_ui;
    const model::ProjectStore& m_project;
    platform::Services& m_services;
    int& ChosenIndex;
    QString TitleName;
    std::unique_ptr<calendars::BaselineFormats> m_formats;
    calendars::BaselineTableModel* m_model = nullptr;
};
