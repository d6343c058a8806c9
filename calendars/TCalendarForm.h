#pragma once

#include "platform/Changes.h"
#include "platform/TextTable.h"

#include <QDialog>

#include <memory>

class TCalendarDetailForm;
class TCalendarImportForm;
class TCopyCalendarDialog;

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}
namespace Ui {
class TCalendarForm;
}

// "Calendars": the list of the project's calendars and the entry to every
// calendar command (add, edit, delete, copy, import, export). Each command
// changes the project at once; changes() says so however the dialog closes.
// The detail, copy and import dialogs live as long as this form, so the
// detail dialog keeps the calendar it last edited.
class TCalendarForm : public QDialog {
    Q_OBJECT

public:
    TCalendarForm(model::ProjectStore& project, platform::Services& services, QWidget* parent = nullptr);
    ~TCalendarForm() override;

    platform::Changes changes() const { return m_changes; }
    TCalendarDetailForm& detailForm() const { return *m_detail; }
    TCopyCalendarDialog& copyDialog() const { return *m_copy; }
    TCalendarImportForm& importForm() const { return *m_import; }

    // Another project was opened or a new one made: the detail dialog no
    // longer starts a new calendar from the calendar last edited.
    void projectReplaced();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void NewBtnClick();
    void EditBtnClick();
    void CalDeleteBtnClick();
    void CopyBtnClick();
    void ImportBtnClick();
    void ExportBtnClick();
    void BitBtn1Click();

private:
    void FormShow();
    void FillList();
    void DeleteCalendar(int n);
    void setCurrentRow(int row);
    void noMoreCalendars();

    std::unique_ptr<Ui::TCalendarForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    platform::TextTable m_table{2};
    std::unique_ptr<TCalendarDetailForm> m_detail;
    std::unique_ptr<TCopyCalendarDialog> m_copy;
    std::unique_ptr<TCalendarImportForm> m_import;
    platform::Changes m_changes;
    int ImportCount = 0;
};
