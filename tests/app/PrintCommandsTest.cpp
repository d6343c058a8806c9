#include "tests/app/AppFixture.h"

#include "app/PreviewImage.h"
#include "app/TPreviewForm.h"
#include "app/SavedOutput.h"
#include "files/FileError.h"
#include "files/ProjectFile.h"
#include "tests/files/FileSizeLimit.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/EmfCanvas.h"
#include "platform/Printer.h"
#include "platform/RecordingCanvas.h"
#include "platform/QPainterCanvas.h"
#include "platform/WmfCanvas.h"
#include "tests/support/MetafileRecords.h"
#include "tests/chart/ChartBodyFixture.h"
#include "platform/ImageCanvas.h"

#include <QFile>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

using platform::PageOrientation;

class PrintCommands : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        scripted.printer.setMetrics(platform::a4Metrics(600, PageOrientation::Landscape));
        scripted.printer.onUnexpected = [](const platform::PrinterDialogCall&) { ADD_FAILURE() << "printer dialog"; };
        model::writeField(form->store().Project.Name, QStringLiteral("Route 7"));
    }
    QByteArray contents(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PrintCommands, PrintMeasuresThePrinterTheDialogReturns)
{
    ASSERT_TRUE(action("Print1")->isEnabled());
    // The dialog switches to a 300 dpi printer: the page is laid out for it.
    scripted.printer.expectPrint(true, platform::a4Metrics(300, PageOrientation::Landscape));
    action("Print1")->trigger();
    EXPECT_EQ(scripted.printer.jobsEnded(), 1);
    ASSERT_EQ(scripted.printer.pages().size(), 1u);
    EXPECT_EQ(scripted.printer.title(), QStringLiteral("Route 7"));
    EXPECT_EQ(scripted.printer.pages().front().width(), 3508);
    EXPECT_EQ(form->DevicePixelsPerCmX(), 118);
    // The page is drawn: the margins stay white, the page inside is not.
    const QImage& page = scripted.printer.pages().front();
    EXPECT_EQ(page.pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(form->store().Modified, 0);
    form->RedrawChart();
    EXPECT_EQ(form->DevicePixelsPerCmX(), 1);
}

// The chart set-up dialog sizes an imported picture at the last drawing
// target's whole pixels per centimetre: the printer's after a print or a
// preview (236 at 600 dpi), 250 for the screen's 1.
TEST_F(PrintCommands, ChartSetupSizesImportsAtThePrintersPixelsPerCm)
{
    QImage picture(500, 250, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path("site.bmp"), "BMP"));
    auto importedWidth = [&](const std::function<void()>& open) {
        QString width;
        onModal = [&](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("TSetupForm")) {
                files->expectPath(path("site.bmp"), 2);
                QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("Import1Btn")), Qt::LeftButton);
                width = dialog.findChild<QLineEdit*>(QStringLiteral("Width1Edit"))->text();
            }
            return static_cast<int>(QDialog::Rejected);
        };
        open();
        onModal = nullptr;
        return width;
    };
    auto fromMenu = [&] { action("ChartSetup1")->trigger(); };
    EXPECT_EQ(importedWidth(fromMenu), QStringLiteral("2.00"));
    scripted.printer.expectPrint(true);
    action("Print1")->trigger();
    EXPECT_EQ(importedWidth(fromMenu), QStringLiteral("2.12"));     // 500 / 236

    // Every screen redraw, the view's own included, is back at 1.
    struct Redraw {
        const char* name;
        std::function<void()> run;
    };
    for (const Redraw& r : {Redraw{"RefreshChart", [&] { form->RefreshChart(); }},
                            Redraw{"Resize", [&] {
                                       form->resize(form->size() - QSize(40, 30));
                                       QApplication::processEvents();
                                   }},
                            Redraw{"ZoomIn", [&] {
                                       form->Image1MouseDown(Qt::LeftButton, {0, 0});
                                       form->Image1MouseUp(Qt::LeftButton, {50, 50});
                                   }},
                            Redraw{"ZoomOut", [&] { form->Image1MouseUp(Qt::RightButton, {10, 10}); }}}) {
        form->PixelsPerCmX = form->PixelsPerCmY = 236.22f;
        r.run();
        EXPECT_EQ(form->DevicePixelsPerCmX(), 1) << r.name;
        EXPECT_EQ(form->DevicePixelsPerCmY(), 1) << r.name;
    }

    // The preview's own button, after the preview measured the printer.
    action("PrintPreview1")->trigger();
    TPreviewForm* preview = form->previewForm();
    ASSERT_NE(preview, nullptr);
    preview->Refresh();
    EXPECT_EQ(importedWidth([&] {
                  QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("SetupBtn")), Qt::LeftButton);
              }),
              QStringLiteral("2.12"));
}

TEST_F(PrintCommands, CancelDrawsNothingAndLayoutOrientationIsPreset)
{
    form->store().WorkingLayout.Landscape = 0;
    scripted.printer.expectPrint(false);
    action("Print1")->trigger();
    EXPECT_EQ(scripted.printer.jobsEnded(), 0);
    ASSERT_EQ(scripted.printer.dialogs().size(), 1u);
    EXPECT_EQ(scripted.printer.dialogs()[0].orientation, PageOrientation::Portrait);
}

TEST_F(PrintCommands, WithoutPrinterThePageGoesToAPdfFile)
{
    scripted.printer.setInstalled(false);
    scripted.printer.expectPrint(true);
    files->expectPath(path("page.pdf"));
    action("Print1")->trigger();
    // The dialogs offer a file named after the project, not "print.pdf";
    // untitled, in the folder the save dialog opens in, where it is asked for.
    ASSERT_EQ(scripted.printer.dialogs().size(), 1u);
    EXPECT_EQ(scripted.printer.dialogs()[0].jobTitle, QStringLiteral("Route 7"));
    EXPECT_EQ(scripted.printer.dialogs()[0].outputFile, path("Route 7.pdf"));
    ASSERT_EQ(files->shown().size(), 1u);
    EXPECT_EQ(files->shown()[0].options.fileName, path("Route 7.pdf"));
    EXPECT_EQ(scripted.printer.jobsEnded(), 1);
    EXPECT_EQ(scripted.printer.outputFile(), path("page.pdf"));
    EXPECT_EQ(form->DevicePixelsPerCmY(), 236);
    // No printer to see: the status bar says where the page went.
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Chart printed to %1").arg(QDir::toNativeSeparators(path("page.pdf"))));

    // A folder from the print dialog is no file: the file is asked for in it.
    files->clear();
    scripted.printer.expectPrintTo(dir.path());
    files->expectPath(path("second.pdf"));
    action("Print1")->trigger();
    ASSERT_EQ(files->shown().size(), 1u);
    EXPECT_EQ(files->shown()[0].options.fileName, path("Route 7.pdf"));
    EXPECT_EQ(scripted.printer.outputFile(), path("second.pdf"));
    EXPECT_EQ(scripted.printer.jobsEnded(), 2);

    // Printing with a printer: what it said while busy is gone once done.
    scripted.printer.setInstalled(true);
    scripted.printer.expectPrint(true);
    form->statusBar()->clearMessage();
    action("Print1")->trigger();
    EXPECT_EQ(scripted.printer.jobsEnded(), 3);
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
}

// A print to a PDF proposes the project's folder, as Save As Graphic does,
// and the status bar says where each file went.
TEST_F(PrintCommands, FilesWrittenAreProposedBesideTheProjectAndNamed)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("projects")));
    const QString folder = path(QStringLiteral("projects"));
    form->store().FileName = QDir(folder).filePath(QStringLiteral("route7.lvp"));
    scripted.printer.setInstalled(false);
    scripted.printer.expectPrint(true);
    action("Print1")->trigger();
    ASSERT_EQ(scripted.printer.dialogs().size(), 1u);
    const QString pdf = QDir(folder).filePath(QStringLiteral("Route 7.pdf"));
    EXPECT_EQ(scripted.printer.dialogs()[0].outputFile, pdf);
    EXPECT_TRUE(files->shown().empty());             // the print dialog named the file
    EXPECT_EQ(scripted.printer.jobsEnded(), 1);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Chart printed to %1").arg(QDir::toNativeSeparators(pdf)));

    // Without a project name the file is named after the project's file.
    model::writeField(form->store().Project.Name, QString());
    scripted.printer.expectPrint(true);
    action("Print1")->trigger();
    ASSERT_EQ(scripted.printer.dialogs().size(), 2u);
    EXPECT_EQ(scripted.printer.dialogs()[1].outputFile, QDir(folder).filePath(QStringLiteral("route7.pdf")));

    const QString emf = QDir(folder).filePath(QStringLiteral("chart.emf"));
    files->expectPath(emf, 1);
    action("SaveAsGraphic1")->trigger();
    ASSERT_EQ(files->shown().size(), 1u);
    EXPECT_EQ(files->shown()[0].options.directory, folder);
    EXPECT_TRUE(QFileInfo::exists(emf));
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Chart saved to %1").arg(QDir::toNativeSeparators(emf)));

    // A file that could not be written is no file to name.
    form->statusBar()->clearMessage();
    messages->expect(platform::Answer::Ok);
    files->expectPath(QDir(folder).filePath(QStringLiteral("missing/chart.emf")), 1);
    action("SaveAsGraphic1")->trigger();
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
}

// The file the print dialog gives is an output's like any other, from File >
// Print and from the preview, without a printer or sent to a file by a
// printer's dialog: the open project refused in the words every output
// refuses it in (a print's), however the dialog names it (a link, a hard
// link, the spelling a case-blind folder takes for it), and left as it was;
// another project and a new project name refused as project files; ".pdf"
// added to a name without an extension, `notes` left as it was.
TEST_F(PrintCommands, ThePrintDialogsFileIsJudgedAsEveryOutputsIs)
{
    const QString project = path(QStringLiteral("route7.LV8"));
    form->store().FileName = project;
    action("Save1")->trigger();
    const QByteArray saved = contents(project);
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_TRUE(QFile::link(project, path(QStringLiteral("link.LV8"))));
    // Other names of the one file: a hard link, and the spelling a folder
    // blind to letter case takes for it.
    for (const char* name : {"hard.pdf", "ROUTE7.lv8"}) {
        const QByteArray link = QFile::encodeName(path(QString::fromUtf8(name)));
        ASSERT_EQ(::link(QFile::encodeName(project).constData(), link.constData()), 0) << name;
    }
    ASSERT_TRUE(QFile::copy(project, path(QStringLiteral("other.LV8"))));
    {
        QFile notes(path(QStringLiteral("notes")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("notes the print does not write");
    }
    // The words Save As Graphic refuses the open project in, a print's its own.
    files->expectPath(project, 1);
    files->expectCancel();
    messages->expect(platform::Answer::Ok);
    action("SaveAsGraphic1")->trigger();
    ASSERT_EQ(messages->shown().size(), 1u);
    const QString exportRefusal = messages->shown()[0].text;
    ASSERT_TRUE(exportRefusal.contains(QDir::toNativeSeparators(project) + QStringLiteral(" is the project open")))
        << exportRefusal.toStdString();
    ASSERT_TRUE(exportRefusal.contains(QStringLiteral("by an export"))) << exportRefusal.toStdString();
    const QString refusal = QString(exportRefusal).replace(QStringLiteral("an export"), QStringLiteral("a print"));

    action("PrintPreview1")->trigger();
    TPreviewForm* preview = form->previewForm();
    ASSERT_NE(preview, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"File > Print", [&] { action("Print1")->trigger(); }},
        {"Print Preview > Print",
         [&] { QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("Button1")), Qt::LeftButton); }},
    };
    struct Case {
        const char* given;       // relative to the project's folder, the current one
        const char* written;     // empty: refused
        bool open = true;        // refused as the project open, else as a project file
    };
    const Case cases[] = {
        {"route7.LV8", ""}, {"link.LV8", ""}, {"sub/../route7.LV8", ""}, {"./route7.LV8", ""}, {"hard.pdf", ""},
        {"ROUTE7.lv8", ""}, {"other.LV8", "", false}, {"x.lv8", "", false}, {"X.LV5", "", false},
        {"printout", "printout.pdf"}, {"Print v2.1", "Print v2.1.pdf"}, {"notes", "notes.pdf"},
    };
    int jobs = 0;
    for (const bool installed : {false, true}) {
        scripted.printer.setInstalled(installed);
        for (const auto& [way, print] : ways) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(way) + (installed ? ", to a file from a printer's dialog: " : ": ") + c.given);
                messages->clear();
                files->clear();
                const QString given = QFileInfo(path(QString::fromUtf8(c.given))).absoluteFilePath();
                scripted.printer.expectPrintTo(QString::fromUtf8(c.given));
                const bool refused = *c.written == '\0';
                if (refused) {
                    messages->expect(platform::Answer::Ok);
                    files->expectCancel();
                }
                print();
                if (refused) {
                    // Refused by name (a link with the file it leads to), one box, in the print's words.
                    QString told = QDir::toNativeSeparators(given);
                    if (const QFileInfo link(given); link.isSymLink())
                        told += QStringLiteral(" (a link to %1)").arg(QDir::toNativeSeparators(link.symLinkTarget()));
                    ASSERT_EQ(messages->shown().size(), 1u);
                    EXPECT_EQ(messages->shown()[0].caption, QStringLiteral("Print to File"));
                    if (c.open)
                        EXPECT_EQ(messages->shown()[0].text,
                                  QString(refusal).replace(QDir::toNativeSeparators(project), told));
                    else
                        EXPECT_EQ(messages->shown()[0].text,
                                  QStringLiteral("%1 names a project file: a print is never saved as one.\n"
                                                 "Choose another name.")
                                      .arg(told));
                    // Asked again, on the name given.
                    ASSERT_EQ(files->shown().size(), 1u);
                    EXPECT_EQ(files->shown()[0].options.fileName, given);
                    EXPECT_EQ(scripted.printer.jobsEnded(), jobs);
                } else {
                    EXPECT_TRUE(messages->shown().empty());
                    EXPECT_TRUE(files->shown().empty());
                    EXPECT_EQ(scripted.printer.jobsEnded(), ++jobs);
                    const QString written = path(QString::fromUtf8(c.written));
                    EXPECT_TRUE(contents(written).startsWith("%PDF-"));
                    // Not the name given: `notes` is no PDF.
                    EXPECT_FALSE(contents(given).startsWith("%PDF-"));
                    EXPECT_EQ(form->statusBar()->currentMessage(),
                              QStringLiteral("Chart printed to %1").arg(QDir::toNativeSeparators(written)));
                    QFile::remove(written);
                }
                EXPECT_EQ(contents(project), saved);
                EXPECT_EQ(contents(path(QStringLiteral("other.LV8"))), saved);
            }
        }
    }
    EXPECT_EQ(contents(path(QStringLiteral("notes"))), QByteArray("notes the print does not write"));
    for (const char* name : {"x.lv8", "X.LV5"})
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromUtf8(name)))) << name;
    // The program still reads its project, and nothing asks to save it.
    model::ProjectStore read;
    EXPECT_FALSE(files::readProjectFile(project, read, model::LayoutEnvironment{}));
    EXPECT_EQ(form->store().Modified, 0);
}

// An untitled project has no folder: its PDF is asked for in the save dialog,
// on the name the program proposes or the one typed in the print dialog, and
// nothing is written unasked. A file that exists is asked about once, by the
// program (the print dialog asks nothing).
TEST_F(PrintCommands, AnUntitledProjectsPdfIsAskedForUnderTheNameProposed)
{
    const QString proposed = path(QStringLiteral("Route 7.pdf"));
    scripted.printer.setInstalled(false);
    scripted.printer.expectPrint(true);
    files->expectCancel();
    action("Print1")->trigger();
    ASSERT_EQ(scripted.printer.dialogs().size(), 1u);
    EXPECT_EQ(scripted.printer.dialogs()[0].outputFile, proposed);
    ASSERT_EQ(files->shown().size(), 1u);
    EXPECT_EQ(files->shown()[0].options.title, QStringLiteral("Print to File (PDF)"));
    EXPECT_EQ(files->shown()[0].options.fileName, proposed);
    EXPECT_EQ(scripted.printer.jobsEnded(), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());

    // A name typed in the print dialog is the one the save dialog shows.
    files->clear();
    scripted.printer.expectPrintTo(path(QStringLiteral("typed")));
    files->expectPath(path(QStringLiteral("typed")));
    action("Print1")->trigger();
    ASSERT_EQ(files->shown().size(), 1u);
    EXPECT_EQ(files->shown()[0].options.fileName, path(QStringLiteral("typed")));
    EXPECT_TRUE(contents(path(QStringLiteral("typed.pdf"))).startsWith("%PDF-"));

    // Replacing a file: one question, the program's.
    files->clear();
    {
        QFile f(proposed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier print");
    }
    scripted.printer.expectPrintTo(proposed);
    files->expectPath(proposed);
    messages->expect(platform::Answer::Yes);
    action("Print1")->trigger();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].yesLoses, platform::YesLoses::Replaces);
    EXPECT_EQ(messages->shown()[0].caption, QStringLiteral("Print to File"));
    EXPECT_TRUE(contents(proposed).startsWith("%PDF-"));
}

// Without a printer the chart and the calendars report are files of their
// own: the report, printed after the chart, asks for its file under a name
// of its own and leaves the chart's PDF as it was; the chart's next print
// proposes its own file again.
TEST_F(PrintCommands, TheReportPrintedAfterTheChartKeepsTheChartsPdf)
{
    form->store().FileName = path(QStringLiteral("route7.LV8"));
    scripted.printer.setInstalled(false);
    scripted.printer.expectPrint(true);
    action("Print1")->trigger();
    const QString chart = path(QStringLiteral("Route 7.pdf"));
    const QByteArray printed = contents(chart);
    ASSERT_FALSE(printed.isEmpty());

    const QString report = path(QStringLiteral("Route 7 calendars.pdf"));
    files->expectPath(report);
    bool clicked = false;
    onModal = [&](QDialog& dialog) {
        if (auto* print = dialog.findChild<QAbstractButton*>(QStringLiteral("PrintBtn")); print && !clicked) {
            print->click();
            clicked = true;
        }
        return static_cast<int>(QDialog::Rejected);
    };
    action("Calendars2")->trigger();
    onModal = nullptr;
    ASSERT_TRUE(clicked);
    ASSERT_EQ(files->shown().size(), 1u);
    EXPECT_EQ(files->shown()[0].options.fileName, report);
    EXPECT_TRUE(files->shown()[0].options.confirmOverwrite);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(contents(chart), printed);
    EXPECT_TRUE(contents(report).startsWith("%PDF-"));

    scripted.printer.expectPrint(false);
    action("Print1")->trigger();
    ASSERT_EQ(scripted.printer.dialogs().size(), 2u);
    EXPECT_EQ(scripted.printer.dialogs()[1].outputFile, chart);
}

// The dialogs that write a file say where it went once they close.
TEST_F(PrintCommands, DialogsThatWriteAFileNameItInTheStatusBar)
{
    struct Case {
        const char* action;
        const char* dialog;
        const char* button;
        const char* file;         // answered in the file dialog
        const char* said;
    };
    scripted.printer.setInstalled(false);
    for (const Case& c : {Case{"CalendarTB", "TCalendarForm", "BitBtn2", "holidays.LVC", "Calendars exported to %1"},
                          Case{"SchematicCreator1", "TSForm", "ExportBtn2", "site.LVS", "Schematic exported to %1"},
                          Case{"Calendars2", "TCalendarReport", "PrintBtn", "calendars.pdf", "Calendars printed to %1"}}) {
        SCOPED_TRACE(c.dialog);
        const QString file = path(QString::fromLatin1(c.file));
        form->statusBar()->clearMessage();
        files->expectPath(file);
        bool clicked = false;
        onModal = [&](QDialog& dialog) {
            if (dialog.objectName() == QString::fromLatin1(c.dialog)) {
                auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(c.button));
                if (button) {
                    button->click();
                    clicked = true;
                }
            }
            return static_cast<int>(QDialog::Rejected);
        };
        action(c.action)->trigger();
        onModal = nullptr;
        ASSERT_TRUE(clicked);
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(form->statusBar()->currentMessage(), QString::fromLatin1(c.said).arg(QDir::toNativeSeparators(file)));
    }
}

// A printer without the sheet set in Page Setup: the page is laid out on the
// printer's paper, and the planner told so before it prints.
TEST_F(PrintCommands, APrinterWithoutThePlannersSheetIsToldOfBeforeThePrint)
{
    const platform::PrinterMetrics letter{96, 96, 1056, 816, 1056, 816, 0, 0, 279.4, 215.9};
    const QString notice = QStringLiteral("The printer Site office has no A4 paper");
    scripted.printer.expectPrint(true, letter, notice);
    std::vector<int> jobsWhenTold;
    messages->onUnexpected = [&](const platform::MessageBoxCall&) { jobsWhenTold.push_back(scripted.printer.jobsEnded()); };
    action("Print1")->trigger();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, notice);
    EXPECT_EQ(jobsWhenTold, std::vector<int>{0});
    EXPECT_EQ(scripted.printer.jobsEnded(), 1);
    ASSERT_EQ(scripted.printer.pages().size(), 1u);
    EXPECT_EQ(scripted.printer.pages()[0].size(), QSize(1056, 816));

    // The sheet kept: nothing to say.
    messages->clear();
    scripted.printer.expectPrint(true);
    action("Print1")->trigger();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(scripted.printer.jobsEnded(), 2);
}

// A failed job is reported with the normal cursor back.
TEST_F(PrintCommands, PrintErrorsShowAfterTheHourglass)
{
    scripted.printer.setMetrics({});        // no page: the job cannot start
    scripted.printer.expectPrint(true);
    std::vector<bool> busy;
    messages->onUnexpected = [&](const platform::MessageBoxCall&) {
        busy.push_back(QGuiApplication::overrideCursor() != nullptr);
    };
    action("Print1")->trigger();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("Could not print")));
    EXPECT_EQ(busy, std::vector<bool>{false});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PrintCommands, SaveAsGraphicWritesTheChosenTypeAtTheTrueSize)
{
    model::ChartParams& layout = form->store().WorkingLayout;
    layout.ChartSizeMode = 1;
    layout.CustomWidth = 20.0;
    layout.CustomHeight = 10.0;
    ASSERT_TRUE(action("SaveAsGraphic1")->isEnabled());
    files->expectPath(path("page"), 1);
    action("SaveAsGraphic1")->trigger();
    const QByteArray emf = contents(path("page.emf"));
    ASSERT_GT(emf.size(), 100);
    std::int32_t bounds[4];
    std::memcpy(bounds, emf.constData() + 8, sizeof bounds);
    // 4728 wide: the drawn 4724 plus 2 each side for half the 4-unit block border.
    EXPECT_EQ(bounds[2], 4727);
    EXPECT_EQ(bounds[3], 2365);

    // An untitled project: the dialog opens where the program runs; a saved
    // one: in the project's folder.
    EXPECT_TRUE(files->shown().back().options.directory.isEmpty());
    form->store().FileName = path("projects/route7.lvp");
    files->expectPath(path("page"), 2);
    action("SaveAsGraphic1")->trigger();
    EXPECT_EQ(files->shown().back().options.directory, path("projects"));
    const QByteArray wmf = contents(path("page.wmf"));
    ASSERT_GT(wmf.size(), 100);
    std::uint16_t inch = 0;
    std::memcpy(&inch, wmf.constData() + 14, 2);
    EXPECT_EQ(inch, 600);
    EXPECT_EQ(form->DevicePixelsPerCmX(), 236);
    EXPECT_EQ(form->store().Modified, 0);
}

// A name typed without an extension gets the type's one after the dialog;
// a file already there under that name, or as typed, is not replaced
// without the program's own question (the dialog asks nothing), and No
// shows the dialog again.
TEST_F(PrintCommands, SaveAsGraphicAsksBeforeReplacingTheNameItCompleted)
{
    struct Case {
        const char* typed;
        int filterIndex;
        const char* existing;
        std::optional<platform::Answer> answer;     // none: no question
        bool replaced;
    };
    for (const Case& c : {Case{"page", 1, "page.emf", platform::Answer::No, false},
                          Case{"page", 2, "page.wmf", platform::Answer::Yes, true},
                          Case{"page", 2, "page.emf", std::nullopt, false},
                          Case{"page.emf", 1, "page.emf", platform::Answer::Yes, true},
                          Case{"page.wmf", 1, "page.wmf", platform::Answer::No, false}}) {
        QFile::remove(path(QStringLiteral("page.emf")));
        QFile::remove(path(QStringLiteral("page.wmf")));
        const QString existing = path(QString::fromLatin1(c.existing));
        {
            QFile f(existing);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        messages->clear();
        files->clear();
        if (c.answer)
            messages->expect(*c.answer);
        files->expectPath(path(QString::fromLatin1(c.typed)), c.filterIndex);
        files->expectCancel();
        action("SaveAsGraphic1")->trigger();
        const bool no = c.answer == platform::Answer::No;
        ASSERT_EQ(files->shown().size(), no ? 2u : 1u);
        if (no) {
            EXPECT_EQ(files->shown()[1].options.fileName, path(QString::fromLatin1(c.typed)));
        }
        const platform::FileDialogOptions& shown = files->shown()[0].options;
        EXPECT_TRUE(shown.confirmOverwrite);
        EXPECT_EQ(shown.defaultExtension, QStringLiteral("emf"));
        EXPECT_EQ(shown.filterExtensions, QStringList({QStringLiteral("emf"), QStringLiteral("wmf")}));
        EXPECT_EQ(messages->shown().size(), c.answer ? 1u : 0u) << c.typed << c.filterIndex;
        if (c.answer) {
            EXPECT_EQ(messages->shown()[0].text, QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                                     .arg(QDir::toNativeSeparators(existing)));
            EXPECT_EQ(messages->shown()[0].buttons, platform::Buttons::YesNo);
        }
        EXPECT_EQ(contents(existing) != QByteArray("kept"), c.replaced) << c.typed << c.filterIndex;
    }
}

// The name typed decides the format when it names one the program writes:
// "chart.wmf" with the EMF type shown is a WMF file, as other programs
// expect from its name; a name without one gets the chosen type's extension,
// and a name of another picture type ("chart.png") is refused, never
// written as "chart.png.emf".
TEST_F(PrintCommands, SaveAsGraphicWritesTheFormatItsNameSays)
{
    const auto isWmf = [](const QByteArray& bytes) { return bytes.startsWith(QByteArray::fromHex("d7cdc69a")); };
    const auto isEmf = [](const QByteArray& bytes) {
        return bytes.startsWith(QByteArray::fromHex("01000000")) && bytes.mid(40, 4) == QByteArray(" EMF");
    };
    struct Case {
        const char* typed;
        int filterIndex;
        const char* written;
        bool wmf;
    };
    for (const Case& c : {Case{"chart.wmf", 1, "chart.wmf", true}, Case{"chart.EMF", 2, "chart.EMF", false},
                          Case{"chart v2.1", 2, "chart v2.1.wmf", true}}) {
        files->expectPath(path(QString::fromLatin1(c.typed)), c.filterIndex);
        action("SaveAsGraphic1")->trigger();
        const QByteArray written = contents(path(QString::fromLatin1(c.written)));
        EXPECT_TRUE(c.wmf ? isWmf(written) : isEmf(written)) << c.typed << " " << c.filterIndex;
        if (QString::fromLatin1(c.written) != QString::fromLatin1(c.typed)) {
            EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(c.typed)))) << c.typed;
        }
    }
    EXPECT_TRUE(messages->shown().empty());

    // Refused with a message naming it; the dialog shown again is cancelled.
    files->expectPath(path("chart.png"), 1);
    files->expectCancel();
    messages->expect(platform::Answer::Ok);
    action("SaveAsGraphic1")->trigger();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.contains(QDir::toNativeSeparators(path("chart.png"))));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("chart.png*")}, QDir::Files), QStringList());
}

// WMF texts are 8-bit: they are written in the code page of the program's
// files, so a title shows as it does on the page.
TEST_F(PrintCommands, WmfTextsAreInTheProgramsCodePage)
{
    model::ChartParams& layout = form->store().WorkingLayout;
    layout.TitlesShown = 1;
    const QString title = QStringLiteral("\u20AC \u2013 \u2018x\u2019 \u2026");
    model::writeField(layout.Titles[0], title);
    files->expectPath(path("page"), 2);
    action("SaveAsGraphic1")->trigger();
    const QByteArray wmf = contents(path("page.wmf"));
    std::vector<QByteArray> texts;
    int fonts = 0;
    for (const metafile::WmfRecord& r : metafile::wmfRecords(wmf)) {
        if (r.function == metafile::WmrExtTextOut)
            texts.push_back(metafile::wmfText(wmf, r));
        if (r.function == metafile::WmrCreateFontIndirect) {
            ++fonts;
            EXPECT_EQ(metafile::read<std::uint8_t>(wmf, r.offset + 6 + 13), 0) << "ANSI character set";
        }
    }
    EXPECT_GT(fonts, 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QByteArray("\x80 \x96 \x91x\x92 \x85")), texts.end());

    // Characters the code page lacks become '?', one byte each, as the
    // export's canvas writes them.
    {
        platform::WmfCanvas canvas({1000, 1000}, 600, model::toWin1252);
        canvas.textOut(10, 10, QStringLiteral("\u4E2D\u20AC\u00E9"));
        ASSERT_FALSE(saveMetafile(canvas, path("cjk.wmf")).has_value());
    }
    const QByteArray cjk = contents(path("cjk.wmf"));
    texts.clear();
    for (const metafile::WmfRecord& r : metafile::wmfRecords(cjk))
        if (r.function == metafile::WmrExtTextOut)
            texts.push_back(metafile::wmfText(cjk, r));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QByteArray("?\x80\xE9"));
}

TEST_F(PrintCommands, AFailedExportSaysWhichFileAndWhy)
{
    files->expectPath(path("missing/page.emf"), 1);
    messages->expect(platform::Answer::Ok);
    action("SaveAsGraphic1")->trigger();
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_TRUE(messages->shown().back().text.startsWith(QStringLiteral("The file could not be saved.\n\n")));
    EXPECT_TRUE(messages->shown().back().text.contains(QStringLiteral("page.emf")));
}

// On a full disk each output the window writes names the file and the
// system's reason, and keeps the file that was there.
TEST_F(PrintCommands, OnAFullDiskEachOutputSaysWhyAndKeepsTheOldFile)
{
    scripted.printer.setInstalled(false);
    struct Case {
        const char* name;
        int filterIndex;   // 0: printed to a PDF
    };
    for (const Case c : {Case{"page.emf", 1}, Case{"page.wmf", 2}, Case{"page.pdf", 0}}) {
        SCOPED_TRACE(c.name);
        const QString target = path(QString::fromLatin1(c.name));
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the previous file");
        }
        messages->clear();
        files->clear();
        if (c.filterIndex == 0)
            scripted.printer.expectPrint(true);
        files->expectPath(target, c.filterIndex == 0 ? 1 : c.filterIndex);
        // The old file is replaced only after a Yes.
        messages->expect(platform::Answer::Yes);
        messages->expect(platform::Answer::Ok);
        {
            const FileSizeLimit full(100);
            action(c.filterIndex == 0 ? "Print1" : "SaveAsGraphic1")->trigger();
        }
        ASSERT_EQ(messages->shown().size(), 2u);
        EXPECT_EQ(messages->shown()[0].yesLoses, platform::YesLoses::Replaces);
        EXPECT_EQ(messages->shown()[1].text,
                  files::saveFailedText(target, QString::fromLocal8Bit(std::strerror(EFBIG))));
        EXPECT_EQ(messages->shown()[1].text, QStringLiteral("The file could not be saved.\n\n%1: %2")
                                                 .arg(target, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the previous file"));
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp"), QStringLiteral("page.*.*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

} // namespace

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// width / height of an SVG's root element, from its width and height attributes.
double svgAspect(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0.0;
    const QString svg = QString::fromUtf8(f.readAll());
    const QRegularExpression w(QStringLiteral("<svg[^>]*\\swidth=\"([0-9.]+)")), h(QStringLiteral("<svg[^>]*\\sheight=\"([0-9.]+)"));
    const auto mw = w.match(svg), mh = h.match(svg);
    if (!mw.hasMatch() || !mh.hasMatch() || mh.captured(1).toDouble() == 0.0)
        return 0.0;
    return mw.captured(1).toDouble() / mh.captured(1).toDouble();
}

TEST_F(PrintCommands, ExportedFilesOpenInOtherProgramsInTheirProportions)
{
    const QString emf2svg = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (emf2svg.isEmpty() || wmf2svg.isEmpty())
        GTEST_SKIP() << "emf2svg-conv or wmf2svg missing (scripts/deps.sh installs them)";
    model::ChartParams& layout = form->store().WorkingLayout;
    layout.TitlesShown = 1;
    model::writeField(layout.Titles[0], QStringLiteral("Exported page"));
    files->expectPath(path("page.emf"), 1);
    action("SaveAsGraphic1")->trigger();
    files->expectPath(path("page.wmf"), 2);
    action("SaveAsGraphic1")->trigger();
    run(emf2svg, {QStringLiteral("-i"), path("page.emf"), QStringLiteral("-o"), path("emf.svg")});
    run(wmf2svg, {QStringLiteral("-o"), path("wmf.svg"), path("page.wmf")});
    // A4 landscape less two whole 236-unit margins: 6544 × 4489 plus 2.
    const double expected = 6546.0 / 4491.0;
    EXPECT_NEAR(svgAspect(path("emf.svg")), expected, 0.01);
    EXPECT_NEAR(svgAspect(path("wmf.svg")), expected, 0.01);
    if (qEnvironmentVariableIsSet("LV_KEEP_EXPORT"))
        for (const char* f : {"page.emf", "page.wmf", "emf.svg", "wmf.svg"})
            QFile::copy(path(QString::fromLatin1(f)), qEnvironmentVariable("LV_KEEP_EXPORT") + QLatin1Char('/') + QString::fromLatin1(f));
}

} // namespace

namespace {

// The white paper's bounds in the preview image, found by colour.
QRect whiteBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST_F(PrintCommands, PreviewShowsThePaperAndPrintsFromItsToolBar)
{
    ASSERT_TRUE(action("PrintPreview1")->isEnabled());
    action("PrintPreview1")->trigger();
    TPreviewForm* preview = form->previewForm();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    // Each set-up button runs its dialog, then draws the preview again.
    struct SetupCase {
        const char* button;
        const char* dialog;
    };
    for (const SetupCase& c : {SetupCase{"SetupBtn", "TSetupForm"}, SetupCase{"HeaderBtn", "THeaderForm"},
                               SetupCase{"PageSetupBtn", "TPSetupForm"}}) {
        auto* button = preview->findChild<QToolButton*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button->isEnabled()) << c.button;
        modalShown.clear();
        preview->findChild<QLabel*>(QStringLiteral("Image1"))->setFixedSize(QSize(400, 200 + int(c.button[0])));
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(modalShown.size(), 1u) << c.button;
        EXPECT_EQ(modalShown[0], QString::fromLatin1(c.dialog));
        EXPECT_EQ(preview->image().height(), 200 + int(c.button[0])) << c.button;
    }
    auto* image = preview->findChild<QLabel*>(QStringLiteral("Image1"));
    for (const QSize size : {QSize(900, 300), QSize(300, 600)}) {
        image->setFixedSize(size);
        preview->Refresh();
        const QRect paper = preview->geometry().paper;
        const QRect white = whiteBounds(preview->image());
        // The sheet's proportions, as high or as wide as the image.
        EXPECT_NEAR(double(white.width()) / white.height(), 297.0 / 210.0, 0.02) << size.width();
        EXPECT_TRUE(white.height() == size.height() || white.width() == size.width()) << size.width();
        EXPECT_EQ(white.left(), paper.left());
        EXPECT_EQ(preview->image().pixel(0, 0), qRgb(0x80, 0x80, 0x80));
        // The page is drawn inside the paper.
        bool drawn = false;
        for (int x = paper.left(); x <= paper.right() && !drawn; ++x)
            drawn = preview->image().pixel(x, paper.center().y()) != qRgb(255, 255, 255);
        EXPECT_TRUE(drawn);
    }
    EXPECT_EQ(form->DevicePixelsPerCmX(), 236);

    scripted.printer.expectPrint(true);
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(scripted.printer.jobsEnded(), 1);
    EXPECT_EQ(form->DevicePixelsPerCmX(), 236);
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(preview->isVisible());
    if (qEnvironmentVariableIsSet("LV_KEEP_EXPORT"))
        preview->image().save(qEnvironmentVariable("LV_KEEP_EXPORT") + QStringLiteral("/preview.png"));
}

} // namespace

namespace {

// The page through Qt's PDF writer as the no-printer path prints it: one
// page, titled with the project's name, on the paper and orientation set.
TEST_F(PrintCommands, ThePdfPrinterWritesOnePageOfThePaperChosen)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo missing (scripts/deps.sh installs poppler-utils)";
    platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
    ASSERT_FALSE(printer.isInstalled());
    printer.setOutputFile(path("page.pdf"));
    printer.setOrientation(PageOrientation::Landscape);
    const platform::PrinterMetrics metrics = printer.metrics();
    EXPECT_EQ(metrics.dpiX, 600);
    const PagePlacement page = printPlacement(metrics, form->store().WorkingLayout);
    EXPECT_EQ(page.left, 236);
    const auto failed = runPrintJob(printer, QStringLiteral("Route 7"), [&](QPainter& painter) {
        platform::QPainterCanvas canvas(&painter);
        canvas.setFontPixelsPerInch(metrics.dpiY);
        form->PixelsPerCmX = page.scale.pixelsPerCmX;
        form->PixelsPerCmY = page.scale.pixelsPerCmY;
        form->DrawChartPage(canvas, page.left, page.top, page.width, page.height);
        return true;
    });
    ASSERT_EQ(failed, std::nullopt);
    const QString info = run(pdfinfo, {path("page.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Route 7")))) << info.toStdString();
    // A4 landscape: 842 x 595 points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.[0-9]+)? x 595")))) << info.toStdString();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return;
    run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   path("page.pdf"), path("raster")});
    const QImage raster(path("raster.png"));
    ASSERT_FALSE(raster.isNull());
    // The same page drawn into an image at the printer's resolution and
    // scaled down as the rasteriser does, compared loosely.
    QImage full(metrics.pageWidth, metrics.pageHeight, QImage::Format_RGB32);
    full.fill(Qt::white);
    {
        QPainter p(&full);
        platform::QPainterCanvas canvas(&p);
        canvas.setFontPixelsPerInch(metrics.dpiY);
        form->DrawChartPage(canvas, page.left, page.top, page.width, page.height);
    }
    const QImage reference = full.scaled(raster.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (qEnvironmentVariableIsSet("LV_KEEP_EXPORT")) {
        raster.save(qEnvironmentVariable("LV_KEEP_EXPORT") + QStringLiteral("/pdf.png"));
        reference.save(qEnvironmentVariable("LV_KEEP_EXPORT") + QStringLiteral("/reference.png"));
    }
    int differing = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            differing += qGray(raster.pixel(x, y)) / 64 != qGray(reference.pixel(x, y)) / 64;
    EXPECT_LT(differing, raster.width() * raster.height() / 50);
}

} // namespace

namespace {

// The page written as EMF holds what the recording canvas sees: one text
// record per text, one polygon record per polygon.
TEST_F(PrintCommands, EmfRecordsMatchThePagesPrimitives)
{
    model::ChartParams& layout = form->store().WorkingLayout;
    layout.TitlesShown = 1;
    layout.TitleRows = 2;
    model::writeField(layout.Titles[0], QStringLiteral("First title"));
    model::writeField(layout.Titles[1], QStringLiteral("Second title"));
    layout.FooterShowsUnits = 1;
    const platform::PrinterMetrics metrics = platform::a4Metrics(600, PageOrientation::Landscape);
    const PagePlacement page = exportPlacement(metrics, layout);
    form->PixelsPerCmX = page.scale.pixelsPerCmX;
    form->PixelsPerCmY = page.scale.pixelsPerCmY;
    platform::RecordingCanvas recording(exportExtent(page), 600, 600);
    form->DrawChartPage(recording, page.left, page.top, page.width, page.height);
    platform::EmfCanvas emf(exportExtent(page), 600);
    form->DrawChartPage(emf, page.left, page.top, page.width, page.height);
    ASSERT_FALSE(saveMetafile(emf, path("page.emf")).has_value());
    const QByteArray file = contents(path("page.emf"));
    const std::vector<char> data(file.begin(), file.end());
    int texts = 0, polygons = 0;
    for (std::size_t at = 0; at + 8 <= data.size();) {
        std::uint32_t type = 0, size = 0;
        std::memcpy(&type, data.data() + at, 4);
        std::memcpy(&size, data.data() + at + 4, 4);
        texts += type == 84;                    // EXTTEXTOUTW
        polygons += type == 86 || type == 3;    // POLYGON16, POLYGON
        if (size < 8)
            break;
        at += size;
    }
    using Kind = platform::RecordingCanvas::Kind;
    int expectedTexts = recording.count(Kind::Text);
    for (const auto& op : recording.ofKind(Kind::TextRect))
        expectedTexts += static_cast<int>(op.text.split(QLatin1Char('\n')).size());
    EXPECT_GE(recording.texts().size(), 2);
    EXPECT_EQ(texts, expectedTexts);
    EXPECT_EQ(polygons, recording.count(Kind::Polygon));
}

} // namespace

namespace {

class PreviewWindow : public PrintCommands {
protected:
    TPreviewForm* open(QSize image = QSize(600, 400))
    {
        action("PrintPreview1")->trigger();
        TPreviewForm* preview = form->previewForm();
        if (preview) {
            preview->findChild<QLabel*>(QStringLiteral("Image1"))->setFixedSize(image);
            preview->Refresh();
        }
        return preview;
    }
    // The bounds of what is drawn on the paper (neither paper nor ground).
    static QRect drawnBounds(const TPreviewForm& preview)
    {
        const QRect paper = preview.geometry().paper;
        QRect r;
        for (int y = paper.top(); y <= paper.bottom(); ++y)
            for (int x = paper.left(); x <= paper.right(); ++x)
                if (preview.image().pixel(x, y) != qRgb(255, 255, 255))
                    r |= QRect(x, y, 1, 1);
        return r;
    }
};

// Opening draws once, when the maximized size has settled, not once at
// once and again after the resize.
TEST_F(PreviewWindow, OpeningDrawsOnce)
{
    action("PrintPreview1")->trigger();
    TPreviewForm* preview = form->previewForm();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_NE(preview->findChild<QWidget*>(QStringLiteral("ControlBar1"))
                  ->findChild<QWidget*>(QStringLiteral("ToolBar1")),
              nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->refreshCount() > 0; }));
    QApplication::processEvents();   // a resize the maximizing left behind
    EXPECT_FALSE(preview->settling()) << "a second drawing is on its way";
    EXPECT_EQ(preview->refreshCount(), 1);
    EXPECT_EQ(preview->image().size(), preview->findChild<QLabel*>(QStringLiteral("Image1"))->size());
    // Open already: the command draws at once.
    action("PrintPreview1")->trigger();
    EXPECT_EQ(preview->refreshCount(), 2);
}

// The paper follows the working layout's orientation at every refresh, also
// when the printer was left turned the other way, and when the preview's own
// page set-up changes it.
TEST_F(PreviewWindow, PaperFollowsTheLayoutsOrientation)
{
    TPreviewForm* preview = open();
    ASSERT_NE(preview, nullptr);
    auto aspect = [&] {
        const QRect paper = preview->geometry().paper;
        return double(paper.width()) / paper.height();
    };
    EXPECT_NEAR(aspect(), 297.0 / 210.0, 0.02);

    // Another layout applied while the preview is open: the printer is not told.
    form->store().WorkingLayout.Landscape = 0;
    preview->Refresh();
    EXPECT_NEAR(aspect(), 210.0 / 297.0, 0.02);
    scripted.printer.setOrientation(PageOrientation::Portrait);
    form->store().WorkingLayout.Landscape = 1;
    preview->resize(preview->size() + QSize(1, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return aspect() > 1.0; }));
    EXPECT_NEAR(aspect(), 297.0 / 210.0, 0.02);

    // The preview's "Page Setup": portrait chosen and confirmed.
    onModal = [&](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("PortraitRadio")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        return dialog.result();
    };
    const int refreshes = preview->refreshCount();
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("PageSetupBtn")), Qt::LeftButton);
    EXPECT_EQ(modalShown, std::vector<QString>{QStringLiteral("TPSetupForm")});
    EXPECT_EQ(preview->refreshCount(), refreshes + 1);
    EXPECT_EQ(form->store().WorkingLayout.Landscape, 0);
    EXPECT_NEAR(aspect(), 210.0 / 297.0, 0.02);
    const QRect white = whiteBounds(preview->image());
    EXPECT_NEAR(double(white.width()) / white.height(), 210.0 / 297.0, 0.02);
}

// Margins count from the printable area's edge, as the printer's canvas
// counts them: under a wide unprintable edge the page begins at the edge
// plus the margin, and a zero margin at the edge itself, never on the
// sheet's own edge.
TEST_F(PreviewWindow, MarginsUnderTheUnprintableEdge)
{
    scripted.printer.setMetrics(platform::a4Metrics(600, PageOrientation::Landscape, 300));
    model::ChartParams& layout = form->store().WorkingLayout;
    layout.VersionBoxShown = 1;     // its border runs along the page's top left corner
    struct Case {
        double margin;          // cm, all four sides
        int fromSheetEdge;      // printer pixels
    };
    TPreviewForm* preview = open(QSize(1200, 900));
    ASSERT_NE(preview, nullptr);
    for (const Case& c : {Case{0.5, 300 + 118}, Case{0.0, 300}, Case{2.0, 300 + 472}}) {
        layout.PageMarginLeft = layout.PageMarginRight = layout.PageMarginTop = layout.PageMarginBottom = c.margin;
        preview->Refresh();
        const PreviewGeometry& g = preview->geometry();
        EXPECT_EQ(g.printable.left() - g.paper.left(), static_cast<int>(300 * g.scale)) << c.margin;
        // The border's pen straddles the page's edge; nothing falls outside
        // the printable area.
        const QRect drawn = drawnBounds(*preview);
        EXPECT_NEAR(drawn.left(), g.paper.left() + c.fromSheetEdge * g.scale, 4.0) << c.margin;
        EXPECT_NEAR(drawn.top(), g.paper.top() + c.fromSheetEdge * g.scale, 4.0) << c.margin;
        EXPECT_TRUE(g.printable.contains(drawn)) << c.margin;
    }
}

// The window's page is drawn in bands ending where its plot's marks lie,
// off the margins and blocks around the plot; the picture is the one the
// page drawn in a single band makes, also when sizes at the int limits
// push the plot off the page.
TEST_F(PreviewWindow, BandsEndedByThePlotMakeTheOneBandPicture)
{
    for (const bool hostile : {false, true}) {
        form->store() = chartbodyfixture::fixture();
        if (hostile) {
            model::ChartParams& l = form->store().WorkingLayout;
            for (std::int32_t* size : {&l.TopAxisFontSize, &l.BottomAxisFontSize, &l.LeftAxisFontSize,
                                       &l.RightAxisFontSize, &l.VersionBoxRefWidth, &l.VersionBoxDescWidth})
                *size = std::numeric_limits<std::int32_t>::max();
            l.VersionBoxShown = 1;
        }
        TPreviewForm* preview = open(QSize(1100, 800));
        ASSERT_NE(preview, nullptr);
        const PreparedPage page = form->PreviewChart();
        const PreviewGeometry& g = preview->geometry();
        QImage one(preview->image().size(), QImage::Format_RGB32);
        if (!hostile) {
            QPainter painter(&one);
            platform::ImageCanvas canvas(&painter, -g.printableOrigin);
            ASSERT_TRUE(page.ends);
            const BandEnds ends = page.ends(canvas, g.page, g.printable.translated(-g.printableOrigin), 4);
            ASSERT_EQ(ends.size(), 3u);
            EXPECT_GT(std::abs(ends[0] - 0.25), 0.01) << "the bands end as if the plot filled the page";
        }
        paintPreview(one, g, page.draw, 1);
        EXPECT_TRUE(one == preview->image()) << (hostile ? "sizes at the limits" : "as laid out");
    }
}

// On a high-density screen the picture has the screen's pixels; the
// geometry stays in the window's units.
TEST(PreviewPicture, PaintedAtDevicePixels)
{
    model::ChartParams layout;
    layout.PageMarginLeft = layout.PageMarginRight = layout.PageMarginTop = layout.PageMarginBottom = 1.0;
    const PageDrawing page = [](platform::Canvas& canvas, const PagePlacement& p) {
        canvas.setBrushColour(0);
        canvas.fillRect({p.left, p.top, p.left + p.width, p.top + p.height});
    };
    const auto metrics = platform::a4Metrics(600, PageOrientation::Landscape);
    for (const double ratio : {1.0, 2.0, 1.5}) {
        const PreviewPicture picture = previewPicture(metrics, layout, QSize(400, 300), ratio, {page});
        EXPECT_EQ(picture.image.size(), QSize(400, 300) * ratio) << ratio;
        EXPECT_DOUBLE_EQ(picture.image.devicePixelRatio(), ratio);
        EXPECT_EQ(picture.geometry.paper, previewGeometry(metrics, layout, QSize(400, 300)).paper) << ratio;
        const QRect white = whiteBounds(picture.image);
        EXPECT_NEAR(white.width(), picture.geometry.paper.width() * ratio, 2.0) << ratio;
        EXPECT_NEAR(white.left(), picture.geometry.paper.left() * ratio, 2.0) << ratio;
    }
}

} // namespace
