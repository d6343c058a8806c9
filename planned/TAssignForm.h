#pragma once

#include "planned/PlannedPages.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>

namespace model {
class ProjectStore;
}
namespace Ui {
class TAssignForm;
}

namespace plannedit {

// The picker's grid: a read-only view of the tasks in the picker's order.
class TaskPickerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TaskPickerModel(const model::ProjectStore& store, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    TaskPickerRows& rows() { return m_rows; }
    void sort(int col, bool ascending);

private:
    TaskPickerRows m_rows;
};

} // namespace plannedit

// "Assign": the task picker of the Predecessors and Successors pages. Each
// Assign hands the chosen task's Ref to onAssign; the dialog stays open so
// several tasks can be chosen; "Up" and "Down" reorder its rows only.
class TAssignForm : public QDialog {
    Q_OBJECT
public:
    explicit TAssignForm(const model::ProjectStore& project, QWidget* parent = nullptr);
    ~TAssignForm() override;

    std::function<void(int chosen)> onAssign;
    plannedit::TaskPickerModel& model() { return m_model; }

private slots:
    void BitBtn2Click();        // "Up"
    void SortDownBtnClick();    // "Down"
    void AssignBtnClick();

private:
    int currentColumn() const;

    std::unique_ptr<Ui::TAssignForm> m_ui;
    plannedit::TaskPickerModel m_model;
};
