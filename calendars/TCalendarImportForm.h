#pragma once

#include "platform/TextTable.h"

#include <QDialog>

#include <memory>
#include <span>

namespace model {
struct Calendar;
}
namespace Ui {
class TCalendarImportForm;
}

// "Calendar Import Options": lists the calendars read from a calendar file
// and asks whether to import the one selected or all of them.
class TCalendarImportForm : public QDialog {
    Q_OBJECT

public:
    enum class Choice { None, Selected, All };

    explicit TCalendarImportForm(QWidget* parent = nullptr);
    ~TCalendarImportForm() override;

    // The calendars to list; they must stay valid while the dialog is shown.
    void setCalendars(std::span<const model::Calendar> calendars) { m_calendars = calendars; }
    Choice choice() const { return m_choice; }
    int chosenRow() const { return m_chosenRow; }   // with Choice::Selected: 1-based

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OneBtnClick();
    void AllBtnClick();

private:
    void FormShow();

    std::unique_ptr<Ui::TCalendarImportForm> m_ui;
    platform::TextTable m_table{2};
    std::span<const model::Calendar> m_calendars;
    Choice m_choice = Choice::None;
    int m_chosenRow = 0;
};
