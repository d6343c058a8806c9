/*
 * Asks for the description of an element's copy and whether its planned and actual activities go
 * with it. The caller sets SourceElement and SourceDescription before showing the form, then reads
 * description(), copyPlanned() and copyActuals() after it.
 */
#include "structure/TTaskGroupCopyForm.h"

#include "ui_TTaskGroupCopyForm.h"

#include "model/element.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QShowEvent>

TTaskGroupCopyForm::TTaskGroupCopyForm(platform::MessageBoxes& messages, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TTaskGroupCopyForm>())
    , m_messages(messages)
{
    m_ui->setupUi(this);
    // The copy is a new element named by this description.
    platform::holdsText(*m_ui->Group2Edit, sizeof(model::element::Description), platform::TextRole::Name);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TTaskGroupCopyForm::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
}

TTaskGroupCopyForm::~TTaskGroupCopyForm() = default;

void TTaskGroupCopyForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TTaskGroupCopyForm::FormShow()
{
    m_ui->RefEdit->setText(QString::number(SourceElement));
    m_ui->Group1Edit->setText(SourceDescription);
    // Each showing resets the answers: the description is blank and both boxes are ticked.
    m_ui->Group2Edit->clear();
    m_ui->PlannedCheck->setChecked(true);
    m_ui->ActualCheck->setChecked(true);
}

void TTaskGroupCopyForm::BitBtn1Click()
{
    // A blank description is refused with a message and the window stays open; any other
    // description closes it as accepted.
    if (!platform::refusedBlank(*m_ui->Group2Edit, m_messages, platform::NameOf::ARecordMade))
        accept();
}

QString TTaskGroupCopyForm::description() const
{
    return m_ui->Group2Edit->text();
}

bool TTaskGroupCopyForm::copyPlanned() const
{
    return m_ui->PlannedCheck->isChecked();
}

bool TTaskGroupCopyForm::copyActuals() const
{
    return m_ui->ActualCheck->isChecked();
}
