/*
 * Asks what becomes of a deleted element's activities. Each answer button sets only its own flag
 * and accepts, and Cancel is wired through connectCancel. Both flags are cleared on every show, so
 * a dialog that is kept and run again never reports the previous answer.
 */
#include "structure/TDeleteTaskForm.h"

#include "ui_TDeleteTaskForm.h"

#include "platform/TypingFinisher.h"

TDeleteTaskForm::TDeleteTaskForm(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TDeleteTaskForm>())
{
    m_ui->setupUi(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TDeleteTaskForm::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TDeleteTaskForm::Button2Click);
    platform::connectCancel(*m_ui->CancelBtn, *this);
}

TDeleteTaskForm::~TDeleteTaskForm() = default;

void TDeleteTaskForm::showEvent(QShowEvent* event)
{
    DeleteActivitiesChosen = false;
    AssociateActivitiesChosen = false;
    QDialog::showEvent(event);
}

void TDeleteTaskForm::Button1Click()
{
    DeleteActivitiesChosen = true;
    accept();
}

void TDeleteTaskForm::Button2Click()
{
    AssociateActivitiesChosen = true;
    accept();
}
