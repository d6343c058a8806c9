#pragma once

#include "calendars/PlannedLabelTable.h"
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
class TPAnnotateDetailForm;
}

// "Planned Annotation Details": the modeless window that sets every planned
// task's start and end labels and the layout's label contents and font.
// Before another command changes or saves the project the table is stored as
// Apply stores it (a refused cell stops the command); the window refills
// after. Before the project closes each refused cell is dropped, or the
// planner goes back to it and the command stops.
class TPAnnotateDetailForm : public QDialog, public platform::ApplyWindowEditor {
    Q_OBJECT

public:
    TPAnnotateDetailForm(model::ProjectStore& project, platform::Services& services,
                         QWidget* parent = nullptr);
    ~TPAnnotateDetailForm() override;

    std::function<void(const platform::Changes&)> onChanged;

    void FormShow();
    void refill() override { FormShow(); }
    // Another project in this one's place closes the window.
    void projectReplaced(model::ProjectStore& now) override;

private:
    // Apply's store. Apply marks the project in any case; the store before
    // another command only when a record or setting changed.
    enum class Mark { Always, WhenChanged };
    bool StoreGrid(Mark mark = Mark::Always);
    bool store(platform::StoreBracket bracket) override;
    void PlanAFontBtnClick();

    std::unique_ptr<Ui::TPAnnotateDetailForm> m_ui;
    model::ProjectStore* m_project;
    platform::Services& m_services;
    calendars::PlannedLabelTable m_logic;
    platform::EditorRegistration m_registration;   // last: goes first
};
