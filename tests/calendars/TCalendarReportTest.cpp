/*
 * Tests the calendars report dialog against scripted platform services. It checks the rich text
 * built from the project's calendars, that the text is rebuilt each time the dialog is shown, and
 * the print path. The fixture fixes the short date format for every test and clears it afterwards.
 * Any call on the fakes that a test did not script is reported as a test failure. Printing goes
 * either to the scripted printer, which records its jobs, pages and dialogs, or to a real PDF
 * printer, in which case files written to a temporary directory are checked byte by byte.
 */
#include "tests/support/QtPrint.h"

#include "calendars/TCalendarReport.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/files/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct CalendarReport : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore project;

    void SetUp() override
    {
        // The report writes non-working ranges in the short date format, so every expected
        // "dd/MM/yyyy" string below depends on this line. TearDown clears the format so later
        // tests do not inherit it.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // Any message, dialog or print request reached without a queued answer is reported here as
        // a failure with its description.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void TearDown() override { model::setShortDateFormat(QString()); }

    static QTextEdit* richEdit(TCalendarReport& form) { return form.findChild<QTextEdit*>(QStringLiteral("RichEdit")); }

    // Each paragraph as "*text" when bold, else "text".
    static std::vector<std::string> paragraphs(TCalendarReport& form)
    {
        std::vector<std::string> out;
        // Every block, empty ones included, must have a 20 point first-line indent and left
        // alignment; a failure names the block's text.
        for (QTextBlock b = richEdit(form)->document()->begin(); b.isValid(); b = b.next()) {
            EXPECT_EQ(b.blockFormat().textIndent(), 20.0) << b.text().toStdString();
            EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            // An empty block has no fragment, so only its block format counts; otherwise the first
            // fragment's weight decides, so a paragraph is bold when its text starts bold.
            const bool bold = b.charFormat().fontWeight() == QFont::Bold
                              || (b.begin() != b.end() && b.begin().fragment().charFormat().fontWeight() == QFont::Bold);
            out.push_back((bold ? "*" : "") + b.text().toStdString());
        }
        return out;
    }
};

TEST_F(CalendarReport, ANewProject)
{
    TCalendarReport form(project, scripted.services());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Project Calendars Report"));
    EXPECT_TRUE(richEdit(form)->isReadOnly());
    // A new project holds one default calendar. After the bold project title comes an empty
    // paragraph, then the calendar's bold name, a header row and one N/A row for no ranges.
    EXPECT_EQ(paragraphs(form), (std::vector<std::string>{"*Project Calendars for Project01", "",
                                                           "*Default 5 day week no holidays",
                                                           "Start                Finish",
                                                           "N/A                   N/A"}));
    // The cursor is left at the start of the document after the report is built.
    EXPECT_EQ(richEdit(form)->textCursor().position(), 0);
}

TEST_F(CalendarReport, IsRebuiltOnEveryOpening)
{
    TCalendarReport form(project, scripted.services());
    form.show();
    // The form is shown once before the calendar exists, so the second show only passes if the
    // text is rebuilt on opening.
    form.hide();

    model::Calendar site;
    model::writeField(site.Name, QStringLiteral("Site"));
    site.AddNonWorkRange(model::dayNumber(2024, 12, 24), model::dayNumber(2025, 1, 1));
    site.AddNonWorkRange(model::dayNumber(2024, 3, 29), model::dayNumber(2024, 4, 1));
    // The new calendar is the project's second, after the default one.
    ASSERT_EQ(project.AddCalendar(site), 2);
    form.show();

    const std::vector<std::string> text = paragraphs(form);
    // Ten paragraphs: the five of the default calendar as in a new project, then an empty
    // separator, the name, the header and two ranges.
    ASSERT_EQ(text.size(), 10u);
    // The ranges appear in the order they were added, the later one first, not sorted by date.
    EXPECT_EQ(std::vector<std::string>(text.begin() + 5, text.end()),
              (std::vector<std::string>{"", "*Site", "Start                Finish", "24/12/2024      01/01/2025",
                                        "29/03/2024      01/04/2024"}));
    EXPECT_TRUE(scripted.messages.shown().empty());
}

TEST_F(CalendarReport, PrintsOnTheCurrentPrinterUnderItsTitle)
{
    TCalendarReport form(project, scripted.services());
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("PrintBtn")), Qt::LeftButton);

    EXPECT_TRUE(scripted.messages.shown().empty());
    // With a printer installed no print dialog is shown, exactly one job ends, and it holds one
    // page.
    EXPECT_TRUE(scripted.printer.dialogs().empty());
    EXPECT_EQ(scripted.printer.jobsEnded(), 1);
    EXPECT_EQ(scripted.printer.title(), QStringLiteral("Lumvora - Calendars"));
    ASSERT_EQ(scripted.printer.pages().size(), 1u);
    const QImage& page = scripted.printer.pages()[0];
    // The page is compared with an all-white image of the same size and format, so any drawn text
    // makes them differ.
    QImage blank(page.size(), page.format());
    blank.fill(Qt::white);
    EXPECT_NE(page, blank);
}

// Without a printer the report is a PDF of its own: asked for each time,
// proposed beside the project under a name of its own, never the file the
// chart was printed to; the dialog asks before it replaces a file.
TEST_F(CalendarReport, WithoutAPrinterAsksForAFileOfItsOwn)
{
    QTemporaryDir dir;
    project.FileName = dir.filePath(QStringLiteral("Bypass.LV8"));
    // Without a printer the scripted printer's output file points at the chart's PDF. The report
    // must not reuse or overwrite it.
    scripted.printer.setInstalled(false);
    scripted.printer.setOutputFile(dir.filePath(QStringLiteral("Project01.pdf")));   // the chart's
    TCalendarReport form(project, scripted.services());
    form.show();
    auto* print = form.findChild<QPushButton*>(QStringLiteral("PrintBtn"));

    // The first click is cancelled: the dialog is a Save dialog that proposes "Project01
    // calendars.pdf" in the project's folder. The name comes from the project, not from the
    // "Bypass" file name, and nothing is printed.
    scripted.fileDialogs.expectCancel();
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(scripted.fileDialogs.shown().size(), 1u);
    const platform::FileDialogOptions& asked = scripted.fileDialogs.shown()[0].options;
    EXPECT_EQ(scripted.fileDialogs.shown()[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(asked.fileName, dir.filePath(QStringLiteral("Project01 calendars.pdf")));
    EXPECT_EQ(asked.directory, dir.path());
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("pdf"));
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_EQ(scripted.printer.jobsEnded(), 0);
    EXPECT_TRUE(scripted.messages.shown().empty());

    const QString chosen = dir.filePath(QStringLiteral("holidays.pdf"));
    scripted.fileDialogs.expectPath(chosen);
    // The second click asks again, since a chosen file is not remembered, and prints one job to
    // that file. The chart's PDF is never created.
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(scripted.fileDialogs.shown().size(), 2u);
    EXPECT_EQ(scripted.printer.jobsEnded(), 1);
    EXPECT_EQ(scripted.printer.outputFile(), chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Project01.pdf"))));
    // The status text shows the path with the platform's native separators.
    EXPECT_EQ(form.changes().statusMessage, QStringLiteral("Calendars printed to %1").arg(QDir::toNativeSeparators(chosen)));
    EXPECT_TRUE(scripted.messages.shown().empty());
}

// An untitled project's report is proposed by name alone, where the dialog
// opens.
TEST_F(CalendarReport, AnUntitledProjectsReportIsProposedByNameAlone)
{
    scripted.printer.setInstalled(false);
    TCalendarReport form(project, scripted.services());
    form.show();
    scripted.fileDialogs.expectCancel();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("PrintBtn")), Qt::LeftButton);
    ASSERT_EQ(scripted.fileDialogs.shown().size(), 1u);
    EXPECT_EQ(scripted.fileDialogs.shown()[0].options.fileName, QStringLiteral("Project01 calendars.pdf"));
    // An untitled project has no file name, so no directory is proposed and the dialog opens
    // wherever it chooses.
    EXPECT_TRUE(scripted.fileDialogs.shown()[0].options.directory.isEmpty());
}

TEST_F(CalendarReport, APrinterThatRefusesTheJobIsReported)
{
    // Empty page metrics make the job fail to start. The one queued Ok answers the resulting error
    // box.
    scripted.printer.setMetrics({});   // a sheet of no size: the job cannot start
    TCalendarReport form(project, scripted.services());
    form.show();
    scripted.messages.expect(platform::Answer::Ok);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("PrintBtn")), Qt::LeftButton);

    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("The calendars report could not be printed"));
}

TEST_F(CalendarReport, PrintsToAPdfFileThroughThePlatformPrinter)
{
    QTemporaryDir dir;
    // The chart was printed before: its PDF stays as it was.
    const QString chart = dir.filePath(QStringLiteral("Project01.pdf"));
    {
        QFile old(chart);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF- the chart");
    }
    // A real PDF printer, first aimed at the chart's file, fills the printer slot of the services.
    // The other slots stay scripted.
    platform::QtPrinter pdf(nullptr, platform::QtPrinter::Target::PdfFile);
    pdf.setOutputFile(chart);
    platform::Services services{scripted.messages, scripted.fileDialogs, scripted.dialogs, scripted.clipboard,
                                pdf, scripted.fonts, scripted.colours, scripted.editors};
    project.FileName = dir.filePath(QStringLiteral("Bypass.LV8"));
    TCalendarReport form(project, services);
    form.show();
    const QString report = dir.filePath(QStringLiteral("Project01 calendars.pdf"));
    scripted.fileDialogs.expectPath(report);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("PrintBtn")), Qt::LeftButton);

    EXPECT_TRUE(scripted.messages.shown().empty());
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The new report begins with the PDF header bytes, while the chart's file keeps its earlier
    // contents unchanged.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    QFile old(chart);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("%PDF- the chart"));
}

// On a full disk the PDF is not saved: the message says so and the PDF that
// was there stays as it was.
TEST_F(CalendarReport, APdfThatCannotBeSavedKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendars.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF- the previous report");
    }
    platform::QtPrinter pdf(nullptr, platform::QtPrinter::Target::PdfFile);
    platform::Services services{scripted.messages, scripted.fileDialogs, scripted.dialogs, scripted.clipboard,
                                pdf, scripted.fonts, scripted.colours, scripted.editors};
    TCalendarReport form(project, services);
    form.show();
    scripted.fileDialogs.expectPath(path);
    // Answers are consumed in order: Yes for the overwrite question, then Ok for the failure
    // message.
    scripted.messages.expect(platform::Answer::Yes);   // replace it
    scripted.messages.expect(platform::Answer::Ok);
    {
        // The size limit is in force only inside this block, so the file write during the click
        // fails and later file reads are unaffected.
        const FileSizeLimit full(1000);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("PrintBtn")), Qt::LeftButton);
    }
    ASSERT_EQ(scripted.messages.shown().size(), 2u);
    // The first box flags its Yes as replacing the existing file.
    EXPECT_EQ(scripted.messages.shown()[0].yesLoses, platform::YesLoses::Replaces);
    const QString said = scripted.messages.shown()[1].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("The file could not be saved.\n\n") + path + u':'))
        << said.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF- the previous report"));
    // Only the old report remains in the folder, hidden files counted, so the failed save leaves
    // no partial or temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
