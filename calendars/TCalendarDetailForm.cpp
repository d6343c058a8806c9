#include "calendars/TCalendarDetailForm.h"

#include "ui_TCalendarDetailForm.h"

#include "model/Calendar.h"
#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QShowEvent>

namespace {

using calendars::CalendarRangeTable;

QString tooManyRanges()
{
    return QStringLiteral("A calendar holds at most 99 non-working ranges");
}

} // namespace

TCalendarDetailForm::TCalendarDetailForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCalendarDetailForm>())
    , m_project(project)
    , m_services(services)
{
    m_ui->setupUi(this);
    // The name is what the calendar is picked by, in every calendar box.
    platform::holdsText(*m_ui->name, sizeof(model::Calendar::Name), platform::TextRole::Name);
    m_table.setRowHeight(0, 30);
    m_table.setDefaultRowHeight(20);
    m_table.setColWidth(CalendarRangeTable::RefCol, 64);
    m_table.setColWidth(CalendarRangeTable::FromCol, 82);
    m_table.setColWidth(CalendarRangeTable::ToCol, 85);
    platform::StringGrid& grid = *m_ui->HGrid;
    // A date that does not convert is refused as its typing ends, its text
    // kept in the cell for the correction.
    grid.setCellJudge(services.messages, [this](int col, int row) {
        const bool date = col == CalendarRangeTable::FromCol || col == CalendarRangeTable::ToCol;
        const QString text = m_table.cell(col, row);
        if (!date || text.isEmpty() || model::parseDateTime(text))
            return platform::MessageBoxCall{};
        // A plain box, as the date fields give.
        return platform::MessageBoxCall{model::dateRefusal(), {}, platform::Buttons::Ok, platform::Icon::None};
    });
    grid.setTable(m_table);
    grid.setRowMoving(true);
    for (int col = 0; col < 3; ++col)
        grid.setColumnLook(col, {Qt::AlignHCenter, false});
    grid.onClick = [this] { HGridClick(); };
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) { HGridKeyDown(key); };
    // A dragged row keeps its dates; the numbers stay with the positions.
    grid.onRowMoved = [this](int, int) {
        for (int row = 1; row <= m_ranges.dataRows(); ++row)
            m_table.setCell(CalendarRangeTable::RefCol, row, QString::number(row));
    };

    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TCalendarDetailForm::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
    connect(m_ui->AddBtn, &QPushButton::clicked, this, &TCalendarDetailForm::ToolButton1Click);
    connect(m_ui->DeleteBtn, &QPushButton::clicked, this, &TCalendarDetailForm::DeleteHolBtnClick);
    connect(m_ui->DatesButton, &QPushButton::clicked, this, &TCalendarDetailForm::DatesButtonClick);
    connect(m_ui->ReOrderBtn, &QPushButton::clicked, this, &TCalendarDetailForm::ReOrderBtnClick);
}

TCalendarDetailForm::~TCalendarDetailForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->HGrid;
}

double TCalendarDetailForm::today() const
{
    return m_today ? m_today() : model::dayNumber(QDate::currentDate());
}

void TCalendarDetailForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TCalendarDetailForm::FormShow()
{
    m_changes = {};
    // The calendar last edited may be gone (deleted, or another project).
    if (!m_project.Calendars.contains(CalendarIndex))
        CalendarIndex = 1;
    const model::Calendar& calendar = m_project.Calendars[CalendarIndex];
    m_ranges.fill(calendar);

    m_ui->name->setText(model::readField(calendar.Name));
    // A new calendar starts from the default one's: its name is there to be
    // typed over, not appended to.
    if (IsNew != 0)
        m_ui->name->selectAll();
    m_ui->mon->setChecked(calendar.Week.Monday != 0);
    m_ui->tue->setChecked(calendar.Week.Tuesday != 0);
    m_ui->wed->setChecked(calendar.Week.Wednesday != 0);
    m_ui->thu->setChecked(calendar.Week.Thursday != 0);
    m_ui->fri->setChecked(calendar.Week.Friday != 0);
    m_ui->sat->setChecked(calendar.Week.Saturday != 0);
    m_ui->sun->setChecked(calendar.Week.Sunday != 0);

    const int ranges = calendar.NonWorkRangeCount();
    if (ranges < 1) {
        const QDate now = model::dateOf(today());
        m_ui->MonthCal->setRange(now, now);
    } else {
        const QDate next = model::dateOf(calendar.Ranges[ranges].To).addDays(1);
        m_ui->MonthCal->setRange(next, next);
    }
    m_ui->HGrid->setCurrentCell(CalendarRangeTable::FromCol, 1);
}

void TCalendarDetailForm::HGridClick()
{
    readRowIntoMonthCal();
}

void TCalendarDetailForm::HGridKeyDown(int key)
{
    if (key == Qt::Key_Return) {
        readRowIntoMonthCal();
    } else if (key == Qt::Key_Down && platform::appendsRecord(m_ui->HGrid->act()) && m_table.row() == m_ranges.dataRows()) {
        // The grid then moves down onto the new row.
        m_ranges.addRow(m_table.row());
    }
}

void TCalendarDetailForm::readRowIntoMonthCal()
{
    const int row = m_table.row();
    if (row < 1 || row > m_ranges.dataRows())
        return;
    for (int col : {CalendarRangeTable::FromCol, CalendarRangeTable::ToCol}) {
        // A text that is no date stays as typed, and the month calendar as
        // it was: the cell's judge told it as its typing ended, and OK tells
        // it once more with the keyboard back in the cell.
        const std::optional<double> day = m_ranges.date(col, row);
        if (!day)
            continue;
        if (col == CalendarRangeTable::FromCol)
            m_ui->MonthCal->setFirstDay(model::dateOf(*day));
        else
            m_ui->MonthCal->setLastDay(model::dateOf(*day));
    }
}

void TCalendarDetailForm::ToolButton1Click()
{
    const int rows = m_table.rowCount();
    const int row = m_ranges.addRow(m_table.row());
    m_ui->HGrid->setCurrentCell(std::max(m_table.col(), 1), row);
    if (m_table.rowCount() > rows)
        m_ui->HGrid->focusRow(row);
}

void TCalendarDetailForm::DeleteHolBtnClick()
{
    if (m_services.messages.askToDelete(QStringLiteral("Delete holiday?"), QStringLiteral("Warning"),
                                        platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    DeleteRangeRow();
}

bool TCalendarDetailForm::DeleteRangeRow()
{
    return m_ranges.deleteRow(m_table.row());
}

void TCalendarDetailForm::DatesButtonClick()
{
    const int row = m_table.row();
    if (row < 1)
        return;
    m_table.setCell(CalendarRangeTable::FromCol, row,
                    model::formatShortDate(model::dayNumber(m_ui->MonthCal->firstDay())));
    m_table.setCell(CalendarRangeTable::ToCol, row, model::formatShortDate(model::dayNumber(m_ui->MonthCal->lastDay())));
}

void TCalendarDetailForm::ReOrderBtnClick()
{
    SortRanges();
}

void TCalendarDetailForm::SortRanges()
{
    if (const std::optional<platform::CellRefusal> bad = m_ranges.sortRanges())
        tellRefusal(*bad);
}

void TCalendarDetailForm::tellRefusal(const platform::CellRefusal& refused)
{
    // In the plain box the cell's judge and every date field give.
    platform::tellRefusal(m_services.messages, *m_ui->HGrid, refused, platform::RefusalBox::Plain);
}

void TCalendarDetailForm::BitBtn1Click()
{
    const bool isNew = IsNew != 0 || !m_project.Calendars.contains(CalendarIndex);
    if (platform::refusedBlank(*m_ui->name, m_services.messages,
                               isNew ? platform::NameOf::ARecordMade : platform::NameOf::TheRecord))
        return;
    const CalendarRangeTable::Ranges read = m_ranges.readRanges();
    if (read.bad) {
        // The dialog stays open with every edit, the keyboard in the cell.
        tellRefusal(*read.bad);
        return;
    }
    if (static_cast<int>(read.ranges.size()) > model::Calendar::MaxRanges) {
        m_services.messages.warning(tooManyRanges());
        return;
    }

    model::Calendar calendar = isNew ? model::Calendar() : m_project.Calendars[CalendarIndex];
    model::writeField(calendar.Name, m_ui->name->text());
    calendar.SetWorkingWeek(m_ui->mon->isChecked(), m_ui->tue->isChecked(), m_ui->wed->isChecked(),
                            m_ui->thu->isChecked(), m_ui->fri->isChecked(), m_ui->sat->isChecked(),
                            m_ui->sun->isChecked());
    // Entries above the new count keep what they held, as they always did.
    calendar.RangeCount = 0;
    for (const auto& [from, to] : read.ranges)
        calendar.AddNonWorkRange(from, to);
    calendar.RecomputeWeekTotals();

    if (isNew) {
        if (m_project.AddCalendar(calendar) == 0) {
            m_services.messages.show({QStringLiteral("No more calendars allowed"),
                                      QStringLiteral("Max number of calendars reached"), platform::Buttons::Ok,
                                      platform::Icon::Warning});
            return;
        }
    } else {
        m_project.Calendars[CalendarIndex] = calendar;
    }
    m_changes.modified = true;
    accept();
}
