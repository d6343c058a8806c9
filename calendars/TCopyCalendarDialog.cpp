/*
 * The copy dialog asks for the name of a calendar copy. Each programmatic showing puts the source
 * name in CopyEdit and clears and focuses NameEdit. OK refuses a blank name and otherwise accepts,
 * and the caller then reads newName.
 */
#include "calendars/TCopyCalendarDialog.h"

#include "ui_TCopyCalendarDialog.h"

#include "model/Calendar.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QShowEvent>

TCopyCalendarDialog::TCopyCalendarDialog(platform::MessageBoxes& messages, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCopyCalendarDialog>())
    , m_messages(messages)
{
    m_ui->setupUi(this);
    // The copy is a new calendar, picked by this name.
    platform::holdsText(*m_ui->NameEdit, sizeof(model::Calendar::Name), platform::TextRole::Name);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TCopyCalendarDialog::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
}

TCopyCalendarDialog::~TCopyCalendarDialog() = default;

void TCopyCalendarDialog::BitBtn1Click()
{
    // When the name is blank, refusedBlank reports it through the message boxes and the dialog
    // stays open.
    if (platform::refusedBlank(*m_ui->NameEdit, m_messages, platform::NameOf::ARecordMade))
        return;
    accept();
}

QString TCopyCalendarDialog::newName() const
{
    return m_ui->NameEdit->text();
}

void TCopyCalendarDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TCopyCalendarDialog::FormShow()
{
    m_ui->CopyEdit->setText(SourceName);
    m_ui->NameEdit->clear();
    m_ui->NameEdit->setFocus();
}
