#pragma once

#include "model/FilterKinds.h"
#include "platform/Changes.h"

#include <QDialog>

#include <memory>

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace structure {
class FilterEditorLogic;
}
namespace Ui {
class TFilterForm;
class TActCodeFilterForm;
}

// "WBS Filter": the show flags of one WBS filter, planned and actual apart.
// Showing gives the filter an entry for every element added since it was
// last edited; OK writes the table back.
class TFilterForm : public QDialog {
    Q_OBJECT
public:
    TFilterForm(model::ProjectStore& project, platform::Services& services, int filter, QWidget* parent = nullptr);
    ~TFilterForm() override;

    platform::Changes changes() const { return m_changes; }
    structure::FilterEditorLogic& logic() const { return *m_logic; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void BitBtn1Click();

private:
    void FormShow();
    void FGridClick();

    std::unique_ptr<Ui::TFilterForm> m_ui;
    platform::Services& m_services;
    std::unique_ptr<structure::FilterEditorLogic> m_logic;
    platform::Changes m_changes;
};

// The code filter editor: one show flag per value of the WBS code (kind 1)
// or of activity code 1..3 (kinds 2..4), stored into both flags.
class TActCodeFilterForm : public QDialog {
    Q_OBJECT
public:
    TActCodeFilterForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TActCodeFilterForm() override;

    // Kind 1..4 and the filter (1-based) edited at the next showing.
    void SetFilterKind(int kind);
    void setFilter(int filter) { m_filter = filter; }
    platform::Changes changes() const { return m_changes; }
    structure::FilterEditorLogic& logic() const { return *m_logic; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OKBtnClick();

private:
    void FormShow();
    void VGridClick();

    std::unique_ptr<Ui::TActCodeFilterForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    std::unique_ptr<structure::FilterEditorLogic> m_logic;
    model::FilterKind m_kind = model::FilterKind::WbsCode;
    int m_filter = 0;
    platform::Changes m_changes;
};
