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
class TLayoutForm;
}

// "Layouts": open, save, add, rename and delete the saved layouts. "Open
// layout" closes the dialog and names the layout for the caller to apply
// (openedLayout); the rest act on the project at once.
class TLayoutForm : public QDialog {
    Q_OBJECT

public:
    TLayoutForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TLayoutForm() override;

    platform::Changes changes() const { return m_changes; }
    // The layout to apply after the dialog closed; 0 for none.
    int openedLayout() const { return m_openedLayout; }

    void FormShow();
    void FillList();
    void NameBoxChange(int index);
    void OpenLayoutBtnClick();
    void SaveBtnClick();
    void NewBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();

    // The layout selected in NameBox, 1..count; 0 for none.
    int SelectedLayout() const;

private:
    void select(int layout);
    void runDetails(int layout);

    std::unique_ptr<Ui::TLayoutForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::Changes m_changes;
    int m_openedLayout = 0;
};
