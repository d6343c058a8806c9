#pragma once

#include "platform/Changes.h"
#include "platform/TextTable.h"
#include "structure/ElementTable.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class TDeleteTaskForm;
class TTaskGroupCopyForm;

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
class ColourSwatch;
}
namespace Ui {
class TElementForm;
}

// "Work Breakdown Structure": every WBS element in a 16-column table with a
// detail panel for the current row, and the row commands. Cell edits reach
// the records when the table is stored (Enter, a row command, closing); a
// store that finds a bad cell stores nothing and keeps the window open.
// Escape closes as Cancel: what is typed and not yet stored is thrown away.
class TElementForm : public QDialog {
    Q_OBJECT
public:
    TElementForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TElementForm() override;

    platform::Changes changes() const { return m_changes; }
    // The row current when the window last closed; kept by the caller between openings.
    int SavedRow = 1;
    // The WBS Code window's row, shared with its own menu command: the caller
    // hands in what that command keeps and takes it back after closing.
    int WBSCodeSavedRow = 1;

    TDeleteTaskForm& deleteForm() const { return *m_deleteForm; }
    TTaskGroupCopyForm& copyForm() const { return *m_copyForm; }

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void AddRowTBClick();
    void DeleteBtnClick();
    void MoveRowUpTBClick();
    void MoveRowDownTBClick();
    void CreateCopyBtnClick();
    void CopyToClipboardTBClick();
    void PasteTBClick();
    void CodeBtnClick();
    void BitBtn1Click();

private:
    void FormShow();
    bool FormClose();
    void FillGrid();
    void ShowRowDetails();
    void ShowCounts();
    void FillCodeBox();
    bool storeGrid();
    void tellRefusal(const platform::CellRefusal& bad);
    // The planner is put back at a refused value: in the row's field when it
    // was typed there, else in its cell.
    void goBackTo(int col, int row);
    // Each value the store would refuse is dropped, or the planner goes back
    // to it (false).
    bool dropRefusedOrGoBack();
    void apply(const structure::RowOutcome& outcome);
    template <class Command>
    void changeRecords(Command&& command);
    // A command that adds a row: the grid then takes the keyboard on it.
    template <class Command>
    void addRecords(Command&& command);
    void DGridKeyDown(int key);
    void DGridKeyUp(int key);
    void DGridMouseUp(int col, int row);
    void writeCell(int col, const QString& text);
    void comboChanged(int col, int index);
    int currentRow() const;

    std::unique_ptr<Ui::TElementForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::TextTable m_table{structure::ElementTable::Columns};
    structure::ElementTable m_logic{m_project, m_table};
    platform::ColourSwatch* m_pShape = nullptr;
    platform::ColourSwatch* m_aShape = nullptr;
    std::unique_ptr<TDeleteTaskForm> m_deleteForm;
    std::unique_ptr<TTaskGroupCopyForm> m_copyForm;
    platform::Changes m_changes;
    bool m_showing = false;          // the panel is being written from the table
};
