/*
 * The calendars dialog lists the project's calendars in a two-column text table (Ref, Name). Table
 * row r shows Calendars[r], so the selected row number is also the calendar number. Each button
 * changes the project store at once and records that in m_changes, which is cleared at every
 * programmatic showing. The detail, copy and import dialogs are built once and reused. Import
 * reads a file into the project's ImportedCalendars and then lets the import dialog decide what to
 * append. Export writes every calendar record after index 0.
 */
#include "calendars/TCalendarForm.h"

#include "ui_TCalendarForm.h"

#include "calendars/TCalendarDetailForm.h"
#include "calendars/TCalendarImportForm.h"
#include "calendars/TCopyCalendarDialog.h"
#include "files/CalendarFile.h"
#include "files/OutputNames.h"
#include "files/RepairReport.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/DialogRunner.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <QDir>
#include <QShowEvent>

#include <variant>

namespace {

// Both cases: the dialogs match names case-sensitively on Linux, and an
// exported "site.lvc" must show in the import list.
const QString kOpenFilter = QStringLiteral("Calendar files|*.LVC *.lvc");
const QString kSaveFilter = QStringLiteral("Calendar files (*.LVC *.lvc)|*.LVC *.lvc");

// Shows the error's own text and caption with a single OK button and the error icon.
void showFileError(platform::MessageBoxes& messages, const files::FileError& error)
{
    messages.show({files::shownText(error), files::shownCaption(error), platform::Buttons::Ok, platform::Icon::Error});
}

} // namespace

// The three sub-dialogs are parented to this form and owned through unique_ptr, so each keeps its
// state between runs.
TCalendarForm::TCalendarForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCalendarForm>())
    , m_project(project)
    , m_services(services)
    , m_detail(std::make_unique<TCalendarDetailForm>(project, services, this))
    , m_copy(std::make_unique<TCopyCalendarDialog>(services.messages, this))
    , m_import(std::make_unique<TCalendarImportForm>(this))
{
    m_ui->setupUi(this);
    // Row 0 of the table is the heading row, so calendar rows start at 1.
    m_table.setHeading(0, QStringLiteral("Ref"));
    m_table.setHeading(1, QStringLiteral("Name"));
    m_table.setRowHeight(0, 30);
    m_table.setColWidth(0, 64);
    m_table.setColWidth(1, 247);
    platform::StringGrid& grid = *m_ui->CGrid;
    // The grid reads the form's m_table rather than a copy, which is why the destructor deletes
    // the grid before the members go.
    grid.setTable(m_table);
    grid.setEditing(false);
    grid.setColumnLook(0, {Qt::AlignHCenter, false});
    grid.setColumnLook(1, {Qt::AlignLeft, false});

    connect(m_ui->NewBtn, &QPushButton::clicked, this, &TCalendarForm::NewBtnClick);
    connect(m_ui->EditBtn, &QPushButton::clicked, this, &TCalendarForm::EditBtnClick);
    connect(m_ui->DeleteBtn, &QPushButton::clicked, this, &TCalendarForm::CalDeleteBtnClick);
    connect(m_ui->CopyBtn, &QPushButton::clicked, this, &TCalendarForm::CopyBtnClick);
    connect(m_ui->ImportBtn, &QPushButton::clicked, this, &TCalendarForm::ImportBtnClick);
    // BitBtn2 exports the calendars; BitBtn1 closes the form with the project marked modified.
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &TCalendarForm::ExportBtnClick);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TCalendarForm::BitBtn1Click);
}

TCalendarForm::~TCalendarForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->CGrid;
}

void TCalendarForm::projectReplaced()
{
    // Index 1 is the default calendar, the one this form refuses to edit or delete.
    m_detail->setCalendarIndex(1);
}

void TCalendarForm::showEvent(QShowEvent* event)
{
    // Only programmatic shows refresh the list. A window-system show, such as a restore from
    // minimised, keeps the changes gathered so far.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TCalendarForm::FormShow()
{
    // Cleared on each showing, so changes() reports only the commands of this opening.
    m_changes = {};
    FillList();
    setCurrentRow(1);
}

void TCalendarForm::FillList()
{
    const model::ProjectStore& project = m_project;
    // Record is the 0-based table record and calendars are 1-based. With 3 calendars, records 0..2
    // show Ref 1..3 and the names of Calendars[1..3].
    m_table.fill(project.CalendarCount(), [&project](int record, int col) {
        if (col == 0)
            return QString::number(record + 1);
        return model::readField(project.Calendars[record + 1].Name);
    });
}

void TCalendarForm::setCurrentRow(int row)
{
    // Column 1 holds the name. The row is clamped to 1..CalendarCount, so asking for row 5 with 3
    // calendars selects row 3, and row 0 selects row 1.
    m_ui->CGrid->setCurrentCell(1, std::clamp(row, 1, m_project.CalendarCount()));
}

void TCalendarForm::noMoreCalendars()
{
    m_services.messages.show({QStringLiteral("No more calendars allowed"), QStringLiteral("Max number of calendars reached"),
                              platform::Buttons::Ok, platform::Icon::Warning});
}

void TCalendarForm::NewBtnClick()
{
    // The limit is checked before the detail dialog opens, so no entry is started that could not
    // be stored.
    if (m_project.CalendarCount() >= model::CalendarAddLimit)
        return noMoreCalendars();
    m_detail->setIsNew(true);
    if (m_services.dialogs.run(*m_detail) == QDialog::Accepted) {
        // The detail dialog's flags are OR-ed in, so flags set by earlier commands in this opening
        // are kept.
        m_changes |= m_detail->changes();
        FillList();
    }
}

void TCalendarForm::EditBtnClick()
{
    const int row = m_table.row();
    // Row 1 is the default calendar. The warning's answer is not read: the edit stops whichever
    // button is pressed.
    if (row == 1) {
        m_services.messages.show({QStringLiteral("You cannot edit the default calendar"), QStringLiteral("Warning"),
                                  platform::Buttons::OkCancel, platform::Icon::Warning});
        return;
    }
    m_detail->setIsNew(false);
    m_detail->setCalendarIndex(row);
    if (m_services.dialogs.run(*m_detail) == QDialog::Accepted) {
        m_changes |= m_detail->changes();
        FillList();
        // After the refill, the selection is put back on the calendar just edited.
        setCurrentRow(row);
    }
}

void TCalendarForm::CalDeleteBtnClick()
{
    const int row = m_table.row();
    if (row > 1) {
        const platform::Answer answer = m_services.messages.askToDelete(
            QStringLiteral("Are you sure you wish to delete this calendar? (Note, if deleted, any tasks with this "
                           "calendar will be given calendar 1)"),
            QStringLiteral("Warning"), platform::Buttons::YesNo);
        if (answer == platform::Answer::Yes)
            DeleteCalendar(row);
    } else {
        m_services.messages.warning(QStringLiteral("You cannot delete the default calendar"));
    }
    // The selection moves to the row above whether or not the deletion happened. Row 4 selects row
    // 3, and rows 1 and 2 both select row 1.
    setCurrentRow(row < 2 ? 1 : row - 1);
}

void TCalendarForm::DeleteCalendar(int n)
{
    // A refused deletion flags nothing and leaves the list as it was.
    if (!m_project.DeleteCalendar(n))
        return;
    m_changes.modified = true;
    FillList();
}

void TCalendarForm::CopyBtnClick()
{
    if (m_project.CalendarCount() >= model::CalendarAddLimit)
        return noMoreCalendars();
    const int row = m_table.row();
    // Column 1 of the selected row is the source calendar's name, shown read-only in the copy
    // dialog.
    m_copy->setSourceName(m_table.cell(1, row));
    if (m_services.dialogs.run(*m_copy) != QDialog::Accepted)
        return;
    // The project makes the copy from calendar number row under the typed name. A result of 0
    // means nothing was added, so nothing is flagged.
    if (m_project.CopyCalendar(row, m_copy->newName()) == 0)
        return;
    m_changes.modified = true;
    FillList();
    // Selects the last row, where the new calendar is listed.
    setCurrentRow(m_project.CalendarCount());
}

void TCalendarForm::ImportBtnClick()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Import calendars");
    options.filter = kOpenFilter;
    options.defaultExtension = QStringLiteral("LVC");
    const std::optional<platform::FileChoice> chosen = m_services.fileDialogs.askOpen(options);
    if (!chosen)
        return;
    // Reset before any check, so a refused or unreadable file leaves the count at 0.
    ImportCount = 0;
    // The file name is checked before the file is read. A set status is an error and ends the
    // import.
    if (const files::FileStatus wrongName = files::checkCalendarFileName(chosen->path)) {
        showFileError(m_services.messages, *wrongName);
        return;
    }
    files::RepairReport repairs;
    // The result holds either a FileError or the vector of calendars read. Any values changed to
    // make them usable are gathered in repairs.
    auto read = files::readCalendarFile(chosen->path, &repairs);
    if (const auto* error = std::get_if<files::FileError>(&read)) {
        // The project and the calendars of the last import stay as they were.
        showFileError(m_services.messages, *error);
        return;
    }
    // Values made safe differ from the file: said once, in the words of the
    // project's open, before the planner chooses what to import.
    if (!repairs.empty())
        m_services.messages.show({repairs.summary(), QStringLiteral("Warning"), platform::Buttons::Ok,
                                  platform::Icon::Warning});
    // The error alternative has already returned, so only the calendar vector can be held here.
    const auto& calendars = std::get<std::vector<model::Calendar>>(read);
    m_project.ImportedCalendars.clear();
    for (const model::Calendar& calendar : calendars)
        (void)m_project.ImportedCalendars.add(calendar);
    ImportCount = m_project.ImportedCalendars.count();

    // The dialog lists the store's own records, which stay in place until the next import clears
    // them.
    m_import->setCalendars(m_project.ImportedCalendars.records());
    if (m_services.dialogs.run(*m_import) != QDialog::Accepted)
        return;
    switch (m_import->choice()) {
    case TCalendarImportForm::Choice::All:
        if (ImportCount > 0) {
            // A refused append is reported as the calendar limit.
            if (m_project.AppendImportedCalendars())
                m_changes.modified = true;
            else
                noMoreCalendars();
        }
        break;
    case TCalendarImportForm::Choice::Selected:
        // chosenRow is 1-based and is checked against the store before it is appended. A result of
        // 0 from the append is reported as the limit.
        if (m_project.ImportedCalendars.contains(m_import->chosenRow())) {
            if (m_project.AppendImportedCalendar(m_import->chosenRow()) != 0)
                m_changes.modified = true;
            else
                noMoreCalendars();
        }
        break;
    case TCalendarImportForm::Choice::None:
        break;
    }
    // Refilled even for Choice::None, since the cancel path has already returned.
    FillList();
}

void TCalendarForm::ExportBtnClick()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Export calendars");
    options.filter = kSaveFilter;
    options.defaultExtension = QStringLiteral("LVC");
    // Proposed beside the project, named after it, as Save As Graphic proposes its drawing.
    options.directory = files::outputFolder(m_project);
    options.fileName = files::proposedOutputPath(m_project, QStringLiteral(" calendars"), options.defaultExtension);
    // Maps whatever path the planner picks to the export's file name, with the second member left
    // empty.
    const auto named = [](const platform::FileChoice& choice) {
        return platform::OutputName{files::calendarExportName(choice.path), {}};
    };
    // askOutputFile applies the name mapping and the guard built from the project's own file name,
    // and returns nothing when the planner gives up.
    const std::optional<platform::FileChoice> chosen =
        platform::askOutputFile(m_services.fileDialogs, m_services.messages,
                                {.options = options, .name = named,
                                 .guard = files::outputGuard(m_project.FileName, QStringLiteral("an export"))});
    if (!chosen)
        return;
    // Calendars are 1-based, so subspan(1) drops record 0 and exports Calendars[1..count].
    const auto calendars = std::as_const(m_project).Calendars.records().subspan(1);
    const QString& path = chosen->path;
    if (const files::FileStatus status = files::exportCalendarFile(path, calendars)) {
        showFileError(m_services.messages, *status);
        return;
    }
    // Set only after a successful write, with the path in the platform's separators.
    m_changes.statusMessage = QStringLiteral("Calendars exported to %1").arg(QDir::toNativeSeparators(path));
}

void TCalendarForm::BitBtn1Click()
{
    // Closing by this button always marks the project modified, even when no command ran.
    m_changes.modified = true;
    accept();
}
