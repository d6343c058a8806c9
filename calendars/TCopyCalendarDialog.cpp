#include "calendars/TCopyCalendarDialog.h"

#include "ui_TCopyCalendarDialog.h"

#include "platform/TypingFinisher.h"

#include <QShowEvent>

TCopyCalendarDialog::TCopyCalendarDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCopyCalendarDialog>())
{
    m_ui->setupUi(this);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    platform::connectCancel(*m_ui->BitBtn2, *this);
}

TCopyCalendarDialog::~TCopyCalendarDialog() = default;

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
