#pragma once

#include "actual/ActualLabelTable.h"
#include "platform/Changes.h"
#include "platform/EditorRegistration.h"
#include "platform/StoreEditors.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace Ui {
class TActualAnnotDetailForm;
}

// The "Actuals Annotation Details" dialog: per actual record whether its label
// is shown, its alignment and offsets; for all of them the label content, the
// along-the-line choice and the label font. Modeless: while shown it is an
// open store editor whose rows are stored as Apply stores them before another
// command changes or saves the project (a refused cell stops the command),
// and which fills again after.
class TActualAnnotDetailForm : public QDialog, public platform::ApplyWindowEditor {
    Q_OBJECT
public:
    TActualAnnotDetailForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TActualAnnotDetailForm() override;

    actuals::ActualLabelTable& logic() { return m_logic; }
    platform::Changes changes() const { return m_changes; }
    // Called with what the dialog changed, at once, while it stays open.
    std::function<void(const platform::Changes&)> onChanges;

    // Called once the window closed with its project, for the owner to drop
    // it; the call may destroy the form.
    std::function<void()> onClosedWithProject;

    void refill() override;
    // The window closes (and is dropped) once the project has gone.
    void projectReplaced(model::ProjectStore& now) override;

private slots:
    void BitBtn1Click();
    void ApplyBtnClick();
    void ComboBox1Change(int index);
    void ActualAFontBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    bool StoreGrid();
    bool store(platform::StoreBracket bracket) override;
    void report(const platform::Changes& changed);
    void closeWithProject();            // may destroy the form

    std::unique_ptr<Ui::TActualAnnotDetailForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    actuals::ActualLabelTable m_logic;
    platform::Changes m_changes;
    platform::EditorRegistration m_registration;   // last: goes first
};
