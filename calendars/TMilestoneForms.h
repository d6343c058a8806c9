#pragma once

#include "calendars/MilestoneTable.h"
#include "platform/Changes.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace model {
class ProjectStore;
}

namespace platform {
struct MessageBoxCall;
struct Services;
class ColourSwatch;
}

namespace Ui {
class MilestoneForm;
}

// The chainage and date milestone editors: a table with a detail panel for
// the current row. Key releases, the show box, the font button, Add and
// Delete change the records at once, but for the chainage or date, which is
// read when its cell is left or on Enter; OK stores the whole table and
// stays open when a cell does not convert. Closed by its frame (the title
// bar, Alt+F4), the dialog stores as OK does: it has no Cancel button, and
// what was typed in the panel or a cell is not dropped. Escape is its
// Cancel: the list goes back to what the window found or its last command
// (Add, Delete, a font, a colour, a store) left, whatever was typed since.
class MilestoneForm : public QDialog {
    Q_OBJECT

public:
    ~MilestoneForm() override;

    platform::Changes changes() const { return m_changes; }

protected:
    MilestoneForm(calendars::MilestoneKind kind, model::ProjectStore& project, platform::Services& services,
                  QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void ShowDetails(int n);
    void makeFirstMilestone();
    void giveUpFirstMilestone();
    void keepList();
    void GridClick();
    void GridChooseColour(int row);
    void GridKeyDown(int key);
    void GridKeyUp();
    bool GridSelectCell(int col, int row);
    void ShowCheckClick();
    void ColourShapeMouseDown();
    void FontBtnClick();
    void AddClick();
    void DeleteClick();
    void OkClick();
    // The whole table into the records; false, nothing stored and the bad
    // cell current, when a cell does not convert.
    bool storeAll();
    void panelToCell(int col, const QString& text);
    platform::RefusalBox boxOf(int col) const;
    bool report(const std::optional<platform::CellRefusal>& refused);
    int currentRow() const;

    std::unique_ptr<Ui::MilestoneForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    calendars::MilestoneTable m_logic;
    platform::ColourSwatch* m_colourShape = nullptr;
    platform::Changes m_changes;
    // While the only milestone is one a key made and nothing stored it yet:
    // whether the window's changes were marked before that key.
    std::optional<bool> m_firstByKey;
    std::function<void()> m_putBack;    // the list as keepList found it, put back
    bool m_modifiedAtKeep = false;
};

class TMilestoneChgForm : public MilestoneForm {
    Q_OBJECT
public:
    TMilestoneChgForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
};

class TMilestoneDateForm : public MilestoneForm {
    Q_OBJECT
public:
    TMilestoneDateForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
};
