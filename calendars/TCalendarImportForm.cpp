/*
 * The import dialog lists the calendars given by setCalendars in a row-selecting grid and records
 * which button closed it. OneBtn keeps the selected grid row as chosenRow, AllBtn chooses all, and
 * cancel leaves Choice::None. Each programmatic showing resets the choice and refills the table
 * from the span, so the span must be set before every run.
 */
#include "calendars/TCalendarImportForm.h"

#include "ui_TCalendarImportForm.h"

#include "model/Calendar.h"
#include "model/Text.h"
#include "platform/TypingFinisher.h"

#include <QShowEvent>

TCalendarImportForm::TCalendarImportForm(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCalendarImportForm>())
{
    m_ui->setupUi(this);
    m_table.setHeading(0, QStringLiteral("Ref."));
    m_table.setHeading(1, QStringLiteral("Calendar"));
    m_table.setRowHeight(0, 30);
    m_table.setColWidth(0, 64);
    m_table.setColWidth(1, 245);
    m_ui->Grid->setTable(m_table);
    m_ui->Grid->setRowSelect(true);
    m_ui->Grid->setColumnLook(0, {Qt::AlignHCenter, false});
    m_ui->Grid->setColumnLook(1, {Qt::AlignLeft, false});
    connect(m_ui->OneBtn, &QPushButton::clicked, this, &TCalendarImportForm::OneBtnClick);
    connect(m_ui->AllBtn, &QPushButton::clicked, this, &TCalendarImportForm::AllBtnClick);
    // Cancel leaves the choice None, as the window was shown.
    platform::connectCancel(*m_ui->BitBtn1, *this);
}

TCalendarImportForm::~TCalendarImportForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->Grid;
}

void TCalendarImportForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TCalendarImportForm::FormShow()
{
    m_choice = Choice::None;
    m_chosenRow = 0;
    const std::span<const model::Calendar> calendars = m_calendars;
    // Record is a 0-based index into the span, and the Ref column shows record+1.
    m_table.fill(static_cast<int>(calendars.size()), [calendars](int record, int col) {
        if (col == 0)
            return QString::number(record + 1);
        return model::readField(calendars[static_cast<std::size_t>(record)].Name);
    });
    // Row 0 is the heading, so row 1 selects the first calendar.
    m_ui->Grid->setCurrentCell(1, 1);
}

void TCalendarImportForm::OneBtnClick()
{
    m_choice = Choice::Selected;
    // The grid row is 1-based: the first calendar gives 1 and the third gives 3.
    m_chosenRow = m_table.row();
    accept();
}

void TCalendarImportForm::AllBtnClick()
{
    m_choice = Choice::All;
    accept();
}
