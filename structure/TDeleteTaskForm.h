#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TDeleteTaskForm;
}

// "Delete WBS Value": what becomes of the activities of an element being
// deleted. Neither answer set means Cancel.
class TDeleteTaskForm : public QDialog {
    Q_OBJECT
public:
    explicit TDeleteTaskForm(QWidget* parent = nullptr);
    ~TDeleteTaskForm() override;

    bool DeleteActivitiesChosen = false;
    bool AssociateActivitiesChosen = false;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<Ui::TDeleteTaskForm> m_ui;
};
