#pragma once

#include "model/FilterKinds.h"
#include "platform/Changes.h"
#include "structure/FilterListLogic.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace Ui {
class TFilterListForm;
}

// "Filters": creates, edits and deletes the filters of the five kinds and
// chooses the ones the working layout applies. OK applies the choices and
// the visible flags; the close box applies nothing, but what New, Delete,
// an edit or an untick did stays and marks the project modified.
class TFilterListForm : public QDialog {
    Q_OBJECT
public:
    TFilterListForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TFilterListForm() override;

    platform::Changes changes() const;
    structure::FilterListLogic& logic() { return m_logic; }

    // The widgets of one kind's group.
    struct KindWidgets {
        QCheckBox* check;
        QComboBox* box;
        QPushButton* newBtn;
        QPushButton* editBtn;
        QPushButton* deleteBtn;
    };
    const KindWidgets& widgets(model::FilterKind kind) const { return m_kinds[static_cast<std::size_t>(kind)]; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void BitBtn1Click();

private:
    void FormShow();
    void WBSNewBtnClick(model::FilterKind kind);
    void WBSEditBtnClick(model::FilterKind kind);
    void WBSDeleteBtnClick(model::FilterKind kind);
    void FilterBoxChange(model::FilterKind kind, int position);
    void WBSCheckClick(model::FilterKind kind, bool ticked);
    // Runs the kind's editor on filter n.
    void editFilter(model::FilterKind kind, int n);
    // The kind's list, selection, box and buttons from the logic.
    void FillBox(model::FilterKind kind);

    std::unique_ptr<Ui::TFilterListForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    structure::FilterListLogic m_logic;
    std::array<KindWidgets, 5> m_kinds{};
    bool m_editorStored = false;
};
