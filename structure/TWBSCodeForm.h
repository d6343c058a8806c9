#pragma once

#include "platform/Changes.h"
#include "platform/TextTable.h"
#include "structure/WBSCodeTable.h"

#include <QDialog>

#include <memory>

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace Ui {
class TWBSCodeForm;
}

// "WBS Code": the code's title and its values. The table reaches the records
// on Enter, a row command, a paste and closing; the title on closing. A
// value's description and the title are names: typed blank, they are refused.
// Escape closes as Cancel: what is typed and not yet stored is thrown away.
class TWBSCodeForm : public QDialog {
    Q_OBJECT
public:
    TWBSCodeForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TWBSCodeForm() override;

    platform::Changes changes() const { return m_changes; }
    // The row current when the window last closed; kept by the caller between openings.
    int SavedRow = 1;

    void done(int result) override;
    void reject() override;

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
    void ToolButton10Click();

private:
    void FormShow();
    // Stores the table and the title; false, with the refusal told, when
    // one of them is refused: the window stays.
    bool FormClose();
    void ShowRowDetails();
    void IGridClick();
    void IGridKeyDown(int key);
    // What a row command did, told; false when a refused cell stopped it.
    bool apply(const structure::RowOutcome& outcome);
    void tellRefusal(const platform::CellRefusal& refused);
    void goBackTo(int col, int row);
    template <class Command>
    void changeRecords(Command&& command);

    std::unique_ptr<Ui::TWBSCodeForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::TextTable m_table{2};
    structure::WBSCodeTable m_logic{m_project, m_table};
    platform::Changes m_changes;
    bool m_showing = false;
};
