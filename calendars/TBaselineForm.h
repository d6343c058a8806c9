#pragma once

#include "platform/Changes.h"

#include <QDialog>

#include <memory>

namespace model {
class ProjectStore;
}

namespace platform {
struct Services;
class CheckedLineEdit;
class MessageBoxes;
class ColourSwatch;
}

namespace Ui {
class TBaselineForm;
class TCreateBaselineForm;
}

// "Create Baseline": the name and description of a new baseline. OK keeps
// the typed texts for the caller.
class TCreateBaselineForm : public QDialog {
    Q_OBJECT

public:
    // inUse: baselines already in use, for the proposed name.
    TCreateBaselineForm(int inUse, platform::MessageBoxes& messages, QWidget* parent = nullptr);
    ~TCreateBaselineForm() override;

    QString NewName() const { return m_newName; }
    QString NewDescription() const { return m_newDescription; }

private slots:
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TCreateBaselineForm> m_ui;
    platform::MessageBoxes& m_messages;
    QString m_newName;
    QString m_newDescription;
};

// "Manage Baselines": selects one of the baselines in use and edits its
// colour, width, name and description, each stored as its control is left;
// creates and deletes baselines. Edits take effect at once (there is no
// Cancel), so changes() reports the project modified whenever it changed.
class TBaselineForm : public QDialog {
    Q_OBJECT

public:
    TBaselineForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TBaselineForm() override;

    platform::Changes changes() const { return m_changes; }

private slots:
    void NameBoxSelect();
    void ColourBoxMouseDown();
    void WidthEditExit();
    void NameEditExit();
    void DescriptionEditExit();
    void CreateBtnClick();
    void DeleteBtnClick();
    void BitBtn1Click();

private:
    void FormShow();
    void fillNameBox(int slot);          // slot 1..3 selected afterwards, 0 none
    void showSlot(int slot);
    int selectedSlot() const;            // 1..BaselinesInUse, 0 when none
    void markModified() { m_changes.modified = true; }

    std::unique_ptr<Ui::TBaselineForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::ColourSwatch* m_colourBox = nullptr;
    platform::Changes m_changes;
    // Last: it goes first, while what its rules read is still there.
    std::unique_ptr<platform::CheckedLineEdit> m_widthCheck;
    std::unique_ptr<platform::CheckedLineEdit> m_nameCheck;
};
