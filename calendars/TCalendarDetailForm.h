#pragma once

#include "calendars/CalendarRangeTable.h"
#include "platform/Changes.h"
#include "platform/TextTable.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace Ui {
class TCalendarDetailForm;
}

// "Calendar Details": edits calendar CalendarIndex (2 or more) or builds a
// new calendar, appended on OK, starting from that calendar's values. Nothing
// reaches the project before OK. Unlike the rest of the program it asks the
// clock for today's date each time it needs one.
class TCalendarDetailForm : public QDialog {
    Q_OBJECT

public:
    TCalendarDetailForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TCalendarDetailForm() override;

    // Set by the calendar list before every opening.
    void setIsNew(bool isNew) { IsNew = isNew ? 1 : 0; }
    void setCalendarIndex(int index) { CalendarIndex = index; }
    int calendarIndex() const { return CalendarIndex; }

    // Today's date as a day number; tests set their own.
    void setClock(std::function<double()> today) { m_today = std::move(today); }

    platform::Changes changes() const { return m_changes; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void BitBtn1Click();
    void ToolButton1Click();
    void DeleteHolBtnClick();
    void DatesButtonClick();
    void ReOrderBtnClick();

private:
    void FormShow();
    void HGridClick();
    void HGridKeyDown(int key);
    void readRowIntoMonthCal();
    bool DeleteRangeRow();
    void SortRanges();
    // A refused date cell told as every table tells it, the keyboard back in it.
    void tellRefusal(const platform::CellRefusal& refused);
    double today() const;

    std::unique_ptr<Ui::TCalendarDetailForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::TextTable m_table{3};
    calendars::CalendarRangeTable m_ranges{m_table};
    std::function<double()> m_today;
    platform::Changes m_changes;
    std::uint8_t IsNew = 0;
    int CalendarIndex = 1;
};
