#pragma once

#include "platform/Changes.h"
#include "structure/ActivityCodeTable.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
class ColourSwatch;
}
namespace Ui {
class TActivityCodeValueForm;
}

// "Activity Code": the title and the styled values of the activity code the
// project's EditedActivityCode names. Closing (the close box, "Close form")
// stores the table and the title, and a bad cell keeps the window open;
// Escape leaves without storing what was typed.
class TActivityCodeValueForm : public QDialog {
    Q_OBJECT
public:
    TActivityCodeValueForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TActivityCodeValueForm() override;

    platform::Changes changes() const { return m_changes; }
    structure::ActivityCodeTable& logic() { return m_logic; }

public slots:
    void reject() override;          // Esc, and the close once stored

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton7Click();
    void ToolButton8Click();

private:
    void FormShow();
    bool FormClose();
    // The planner is put back at a refused value: its field, else its cell.
    void goBackTo(int col, int row);
    // The field beside the table where column col is corrected; null: in its cell.
    QWidget* correctionField(int col) const;
    void ShowDetails();
    void IGridClick();
    void IGridKeyDown(int key);
    void chooseCellColour(int col);
    void writeCell(int col, const QString& text);
    // Shows a command's message, if any; true when there was none.
    bool report(const std::optional<structure::TableMessage>& message);

    std::unique_ptr<Ui::TActivityCodeValueForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    structure::ActivityCodeTable m_logic;
    platform::ColourSwatch* m_colourBox = nullptr;
    platform::ColourSwatch* m_aColourBox = nullptr;
    platform::Changes m_changes;
    bool m_showing = false;          // the detail panel is being filled
};
