#include "calendars/TCalendarReport.h"

#include "ui_TCalendarReport.h"

#include "calendars/CalendarReportDocument.h"
#include "files/FileError.h"
#include "files/OutputNames.h"
#include "files/SafeSave.h"
#include "platform/FileDialogs.h"
#include "model/CalendarReport.h"
#include "model/ProjectStore.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"

#include <QDir>
#include <QShowEvent>
#include <QTextCursor>

namespace {

QString printFailedMessage()
{
    return QStringLiteral("The calendars report could not be printed");
}

} // namespace

TCalendarReport::TCalendarReport(const model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCalendarReport>())
    , m_project(project)
    , m_services(services)
{
    m_ui->setupUi(this);
    connect(m_ui->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->PrintBtn, &QPushButton::clicked, this, &TCalendarReport::PrintBtnClick);
}

TCalendarReport::~TCalendarReport() = default;

void TCalendarReport::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TCalendarReport::FormShow()
{
    calendars::fillCalendarReport(*m_ui->RichEdit->document(), model::calendarReportLines(m_project));
    QTextCursor start(m_ui->RichEdit->document());
    m_ui->RichEdit->setTextCursor(start);
}

void TCalendarReport::PrintBtnClick()
{
    platform::Printer& printer = m_services.printer;
    // Printed to a file (no printer, or the chart's print dialog sent its job
    // to one), the report is a PDF file of its own, asked for each time:
    // never the file the chart (or an earlier report) went to.
    if (printer.printsToFile()) {
        const QString path = platform::askPdfFile(
            m_services.fileDialogs, m_services.messages, files::outputFolder(m_project),
            files::proposedOutputName(m_project, QStringLiteral(" calendars"), QStringLiteral("pdf")),
            files::outputGuard(m_project.FileName, QStringLiteral("a print")),
            [](const QString& given) { return files::outputFileName(given, {QStringLiteral("pdf")}); });
        if (path.isEmpty())
            return;
        printer.setOutputFile(path);
    }
    // A PDF in place of a printer is saved as every file is: a failure keeps
    // the one that was there.
    const platform::JobOutcome outcome =
        platform::printText(printer, *m_ui->RichEdit->document(), QStringLiteral("Lumvora - Calendars"), files::saveFile);
    if (outcome.result != platform::JobOutcome::Result::Printed) {
        // A PDF not saved says so as every failed save does.
        QString message = printFailedMessage();
        if (outcome.result == platform::JobOutcome::Result::NotSaved)
            message = files::saveFailedText(printer.outputFile(), outcome.reason);
        else if (!outcome.reason.isEmpty())
            message += QStringLiteral(":\n%1: %2").arg(QDir::toNativeSeparators(printer.outputFile()), outcome.reason);
        m_services.messages.error(message);
        return;
    }
    if (printer.printsToFile())
        m_changes.statusMessage =
            QStringLiteral("Calendars printed to %1").arg(QDir::toNativeSeparators(printer.outputFile()));
}
