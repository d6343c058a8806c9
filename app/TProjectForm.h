#pragma once

#include "platform/Changes.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace model {
class ProjectStore;
struct ProjectHeader;
} // namespace model

namespace platform {
struct Services;
}

// The project properties that the "Project" dialog stores on OK, read and
// checked from its controls. A list with no entry chosen (-1) leaves its
// field as it was, and so does the screen font's item its stored size shows.
struct ProjectProperties {
    double startDate = 0.0;           // whole day number
    QString name, description, planner, chainageUnit;
    double criticalFloat = 0.0;       // days
    int defaultLineWidth = 0;
    int rateIndex = -1, durationIndex = -1, lengthIndex = -1;
    int fontIndex = -1, arrowIndex = -1;
    bool autoSchedulePlanned = false, autoScheduleActual = false;
    int nonFullDayRule = -1;
    int userField1 = -1, userField2 = -1;   // 0 "Number", 1 "Text"

    // Writes every field into the header, the decimals in their stored form
    // (zero decimals of rates and durations as 9).
    void applyTo(model::ProjectHeader& header) const;
};

namespace Ui {
class TProjectForm;
}

// "Project": the project header's texts, start date and preferences. Laid out
// in TProjectForm.ui; the controls carry their component names as objectName.
class TProjectForm : public QDialog {
    Q_OBJECT

public:
    explicit TProjectForm(QWidget* parent = nullptr);
    ~TProjectForm() override;

    // Shows the project's properties modally through the services' dialog
    // runner and answers what the dialog changed in the project.
    platform::Changes run(model::ProjectStore& project, platform::Services& services);

    // Fills the controls from the project's header (the dialog's show); OK
    // and the rule list store into this project until the next show.
    void FormShow(model::ProjectStore& project, platform::Services& services);
    // What the dialog changed since it was last shown.
    platform::Changes changes() const { return m_changes; }
    // Reads every control; the first one that does not convert gives its
    // message and keeps the focus, and nothing is returned.
    std::optional<ProjectProperties> readProperties(QString* error);

    // OK: checks every field before storing any; a bad one keeps the dialog
    // open. Stores into the project and closes.
    void BitBtn1Click();

    // The rule list stores its choice into the project at once.
    void PTaskBoxChange(int index);
    void SDPickerChange();

private:
    std::unique_ptr<Ui::TProjectForm> m_ui;
    model::ProjectStore* m_project = nullptr;
    platform::Services* m_services = nullptr;
    platform::Changes m_changes;
};

extern TProjectForm* ProjectForm;
