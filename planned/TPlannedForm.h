#pragma once

#include "planned/PlannedPages.h"
#include "planned/PlannedTable.h"
#include "platform/Changes.h"
#include "platform/EditorRegistration.h"
#include "platform/StoreEditors.h"

#include <QDialog>

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

class QDate;

namespace model {
class ProjectStore;
struct ScheduleResult;
}
namespace platform {
struct Services;
struct CellToDraw;
struct CellDraw;
}
namespace Ui {
class TPlannedForm;
}

// "Planned": the modeless editor of the planned activities. The table is the
// edit buffer (PlannedTable does the work); the tool bar runs the row, sort,
// schedule and clipboard commands and the five lists filter the rows shown.
// While open it is one of the services' editors, so commands that change the
// project outside it have it store first and refill after. What it changed
// goes out through onChanged, for the main window to apply.
class TPlannedForm : public QDialog, public platform::StoreEditor {
    Q_OBJECT

public:
    TPlannedForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TPlannedForm() override;

    plannedit::PlannedTable& logic() { return m_logic; }
    plannedit::PlannedPages& pages() { return m_pages; }
    const model::ProjectStore& project() const { return m_project; }

    std::function<void(const platform::Changes&)> onChanged;
    // Called as the editor closes (also when its project was replaced), for
    // the main window to keep LastRow and the sort directions.
    std::function<void()> onClosing;

    // platform::StoreEditor: store the edits (another command changes the
    // project), or store as the close button does (the project goes); refill.
    // Another project in this one's place closes the editor.
    bool commitOrDiscard() override;
    bool storeAsClosing() override;
    void refill() override;
    void projectReplaced(model::ProjectStore& now) override;

    // Remembered across openings (the main window keeps them).
    int LastRow = 1;
    // The column-group buttons and the widths they restore; the main window
    // keeps them between openings (read after onClosing, set before show).
    plannedit::ColumnGroups columnGroups;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void AddRowBtnClick();
    void DeleteRowBtnClick();
    void MoveRowUpBtnClick();
    void MoveRowDownBtnClick();
    void AscendBtnClick();
    void DescendBtnClick();
    void ScheduleBtnClick();
    void CopyBtnClick();
    void PasteBtnClick();
    void FilterChange();
    void ShowBarClick(int group);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    void FormShow();
    void FillFilterBoxes();
    void FillGrid();
    void ShowStatistics();
    // The Details and link pages show the current row's task (after the rows changed).
    void showRowPages();
    void setRow(int row);
    void commitKeepingView();           // the Schedule button and F9
    int currentRow() const;
    void selectFilters(const plannedit::PlannedFilters& filters);
    void report();
    bool storeAsCloseDoes();
    // A close that stores meets refused values: each one is dropped, or the
    // planner goes back to it and the close stops (false).
    bool dropRefusedOrGoBack();
    // The planner goes back to a refused value: in the Details field it was
    // typed in, else in its cell (current, in view, its editor open).
    void goToCell(int col, int row);
    // The column's group shown again when it was hidden.
    void showColumn(int col);
    // A store's refused cell told at that cell, the planner in its editor.
    void tellRefused(const platform::CellRefusal& refused);
    // The store another window's command asks for (the typing read before).
    bool storeForCommand(const std::function<bool()>& store);
    void guard(const std::function<void()>& handler);
    void wirePages();
    void showPages();                   // the logic's control values into the widgets
    void afterPageStore();              // a page stored: refill what shows the table
    void applyColumnWidths(const std::vector<int>& widths);
    std::vector<int> columnWidths() const;
    void detailsKey(QLineEdit* edit, int qtKey);
    void showScheduleResult(const model::ScheduleResult& result);

    // The table grid's events.
    void PGridKeyDown(int key, bool appends);
    QChar PGridKeyPress(QChar ch);   // the character the cell takes
    void PGridKeyUp(int key);
    void PGridClick();
    // A first task only a key made goes when that key is given up (Escape),
    // while the tasks are still just it as it was made and nothing is typed.
    void giveUpFirstTask();
    bool PGridSelectCell(int row);
    void PGridDrawCell(const platform::CellToDraw& cell, platform::CellDraw& draw);
    void PGridFixedCellClick(int col, int row);
    // The link grids' and the Details page's events.
    void PredGridKeyDown();
    QChar PredGridKeyPress(QChar ch);
    void PredGridKeyUp(int key);
    void SGridKeyDown();
    QChar SGridKeyPress(QChar ch);
    void SGridKeyUp(int key);
    void DriveBoxChange(int index);
    void CalendarBoxChange(int index);
    void ConstraintTypeChange(int index);
    void ConstraintPickerChange(QDate date);
    void ActCodeBoxChange(int code, int index);
    void StartChgEditExit();
    void EndChgEditExit();

    std::unique_ptr<Ui::TPlannedForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    plannedit::PlannedTable m_logic;
    plannedit::PlannedPages m_pages;
    struct FirstByKey {
        model::planned task;            // as the key made it
        std::int32_t nextTaskId = 0;    // the id counter before it
    };
    std::optional<FirstByKey> m_firstByKey;
    platform::EditorRegistration m_registration;   // last: goes first
};
