#pragma once

#include "actual/ActualTable.h"
#include "platform/Changes.h"
#include "platform/EditorRegistration.h"
#include "platform/StoreEditors.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace Ui {
class TActualForm;
}

// The "Actual Progress" editor: the table of the project's actual records
// with its filters, row, sort and clipboard commands, and the details pane of
// the current row. Modeless: while shown it is one of the open store editors,
// storing its table before another command changes the project and filling
// it again after. The project it was made for must outlive it: before the
// project goes the window closes empty and asks its owner to drop it.
class TActualForm : public QDialog, public platform::StoreEditor {
    Q_OBJECT
public:
    TActualForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TActualForm() override;

    actuals::ActualTable& logic() { return m_logic; }
    // What the editor changed since it was shown.
    platform::Changes changes() const { return m_changes; }
    // Called with what a command changed, at once, while the form stays open.
    std::function<void(const platform::Changes&)> onChanges;

    // Called once the window closed with its project, for the owner to drop
    // it; the call may destroy the form.
    std::function<void()> onClosedWithProject;

    bool commitOrDiscard() override;
    void refill() override;
    // Before New, Open, Close, a recent file or Exit: an open editor stores
    // as its close does (false, the planner back in the table, stops the
    // command), and stays open until the project goes.
    bool storeAsClosing() override;
    // The window closes empty, and the owner drops the form.
    void projectReplaced(model::ProjectStore& now) override;

    void ShowDetails(int position);

private slots:
    void AddBtnClick();
    void DeleteBtnClick();
    void MoveRowUpBtnClick();
    void MoveRowDownBtnClick();
    void SortUpBtnClick();
    void SortDownBtnClick();
    void ScheduleBtn1Click();
    void CopyBtn1Click();
    void PasteBtn1Click();
    void FilterBoxChange();
    void LineBoxRadioClick(int kind);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    bool FormClose();
    // The store of a close, as "Auto Schedule at Actual Form close" has it:
    // with it on the table is stored; with it off the records stay as they
    // were, and typing the store would read is met by a question (store it,
    // close without it, or stay).
    enum class CloseStore { GoOn, Declined, Stay };
    CloseStore storeAsCloseDoes();
    // A chainage field is read when it is left; a close or another window's
    // command judges what it shows, so it goes into its cell first.
    void chainagesToCells();
    // A close that stores meets refused values: each one is dropped, or the
    // planner goes back to it and the close stops (false).
    bool dropRefusedOrGoBack();
    // The planner goes back to a refused value: in the details field it was
    // typed in, else in its cell (current, its editor open).
    void goToCell(int col, int row);
    void closeEmpty();
    void closedWithProject();          // last: may destroy the form
    void wireGrid();
    void wirePane();
    void afterCommand();               // statistics, details and changes after any command
    bool rollUpChanged();              // rolls the actuals up; true when an element's summary moved
    void report(const platform::Changes& changed);   // into changes() and out through onChanges
    void syncBoxesToRow();             // DriveBox and the code boxes follow the current row
    void showStatistics();
    actuals::FilterChoice filterChoice() const;
    int lineBoxIndex() const;
    void showSecondPair(bool box);      // the second chainages, length and rate: a box's alone
    void setLineBoxIndex(int kind);    // runs LineBoxRadioClick when it changes, as a click would
    void selectFilters(const actuals::FilterChoice& filters);
    // Runs a command that adds, removes or reorders records: the other open
    // editors (the label settings) give up their rows before it and fill
    // again after, so none writes onto records that moved. False, the
    // command not run, when one of them kept its rows.
    template <class Command>
    bool changeRecords(Command&& command);

    std::unique_ptr<Ui::TActualForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    actuals::ActualTable m_logic;
    platform::Changes m_changes;
    QLabel* m_panels[5] = {};
    int m_rememberedRow = 1;
    bool m_showing = false;            // the pane is being filled from a record
    bool m_keepTyping = false;         // typing declined at a project close not yet done
    platform::EditorRegistration m_registration;   // last: goes first
};
