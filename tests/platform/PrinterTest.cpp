#include "platform/Printer.h"

#include "tests/fakes/FakePrinter.h"
#include "tests/support/QtPrint.h"

#include <QBuffer>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using platform::FakePrinter;
using platform::PageOrientation;
using platform::PrinterMetrics;

struct SheetCase {
    const char* name;
    int dpi;
    PageOrientation orientation;
    int edge;
    int pageWidth, pageHeight, physicalWidth, physicalHeight;
};

class A4Sheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(A4Sheet, MeasuresInDevicePixels)
{
    const SheetCase& c = GetParam();
    const PrinterMetrics m = platform::a4Metrics(c.dpi, c.orientation, c.edge);
    EXPECT_EQ(m.dpiX, c.dpi);
    EXPECT_EQ(m.dpiY, c.dpi);
    EXPECT_EQ(m.pageWidth, c.pageWidth);
    EXPECT_EQ(m.pageHeight, c.pageHeight);
    EXPECT_EQ(m.physicalWidth, c.physicalWidth);
    EXPECT_EQ(m.physicalHeight, c.physicalHeight);
    EXPECT_EQ(m.physicalOffsetX, c.edge);
    EXPECT_EQ(m.physicalOffsetY, c.edge);
    EXPECT_NEAR(m.pageWidthMm, c.pageWidth * 25.4 / c.dpi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Printer, A4Sheet, ::testing::Values(
    // The sheet the layout defaults take when there is no printer.
    SheetCase{"Landscape600", 600, PageOrientation::Landscape, 0, 7016, 4961, 7016, 4961},
    SheetCase{"Portrait96", 96, PageOrientation::Portrait, 0, 794, 1123, 794, 1123},
    SheetCase{"Landscape254WithEdge", 254, PageOrientation::Landscape, 50, 2870, 2000, 2970, 2100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FakePrinter, TurningTheSheetSwapsItsMeasures)
{
    FakePrinter printer(platform::a4Metrics(254, PageOrientation::Landscape, 50));
    const PrinterMetrics landscape = printer.metrics();
    printer.setOrientation(PageOrientation::Portrait);
    EXPECT_EQ(printer.orientation(), PageOrientation::Portrait);
    EXPECT_EQ(printer.metrics(), platform::a4Metrics(254, PageOrientation::Portrait, 50));
    printer.setOrientation(PageOrientation::Portrait);    // no change twice
    printer.setOrientation(PageOrientation::Landscape);
    EXPECT_EQ(printer.metrics(), landscape);
}

TEST(FakePrinter, JobDrawsPagesAtThePrintersResolution)
{
    FakePrinter printer(platform::a4Metrics(60, PageOrientation::Landscape));
    EXPECT_FALSE(printer.newPage());
    EXPECT_FALSE(printer.endDocument());

    QPainter* painter = printer.beginDocument(QStringLiteral("Route 7"));
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(printer.beginDocument(QStringLiteral("again")), nullptr);     // one job at a time
    EXPECT_EQ(painter->device()->logicalDpiX(), 60);
    EXPECT_EQ(painter->device()->width(), printer.metrics().pageWidth);
    painter->setBrush(Qt::red);
    painter->setPen(Qt::NoPen);
    painter->translate(100, 50);
    painter->drawRect(0, 0, 10, 10);
    ASSERT_TRUE(printer.newPage());
    // The painter keeps what was set on it, as on a printer.
    painter->drawRect(0, 0, 10, 10);
    EXPECT_TRUE(printer.inJob());
    ASSERT_TRUE(printer.endDocument());

    EXPECT_FALSE(printer.inJob());
    EXPECT_EQ(printer.jobsEnded(), 1);
    EXPECT_EQ(printer.title(), QStringLiteral("Route 7"));
    ASSERT_EQ(printer.pages().size(), 2u);
    for (const QImage& page : printer.pages()) {
        EXPECT_EQ(page.size(), QSize(printer.metrics().pageWidth, printer.metrics().pageHeight));
        EXPECT_EQ(page.pixel(105, 55), qRgb(255, 0, 0));
        EXPECT_EQ(page.pixel(95, 55), qRgb(255, 255, 255));
    }
}

// Without a printer a job needs the file's name and the device its PDF goes
// to, as the real printer does.
TEST(FakePrinter, WithoutPrinterAJobNeedsAFileAndADevice)
{
    FakePrinter printer;
    printer.setInstalled(false);
    EXPECT_TRUE(printer.name().isEmpty());
    EXPECT_EQ(printer.beginDocument(QStringLiteral("x")), nullptr);
    printer.setOutputFile(QStringLiteral("/tmp/chart.pdf"));
    EXPECT_EQ(printer.beginDocument(QStringLiteral("x")), nullptr);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    printer.setPdfDevice(&pdf);
    EXPECT_NE(printer.beginDocument(QStringLiteral("x")), nullptr);
    EXPECT_TRUE(printer.endDocument());
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
}

// Without a printer a job is saved through the saver it is given, and its
// answer decides the outcome: the PDF is never written anywhere else.
TEST(FakePrinter, APdfJobGoesThroughTheSaver)
{
    FakePrinter printer;
    printer.setInstalled(false);
    const auto draw = [](QPainter& painter) {
        painter.drawLine(0, 0, 50, 50);
        return true;
    };
    int saves = 0;
    QByteArray saved;
    const auto intoMemory = [&](const QString& path, const std::function<bool(QIODevice&)>& write, QString*) {
        ++saves;
        EXPECT_EQ(path, QStringLiteral("/tmp/chart.pdf"));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const bool written = write(buffer);
        saved = buffer.data();
        return written;
    };
    EXPECT_EQ(platform::runPrintJob(printer, QStringLiteral("x"), draw, intoMemory).result,
              platform::JobOutcome::Result::NotStarted);   // no file chosen
    EXPECT_EQ(saves, 0);

    printer.setOutputFile(QStringLiteral("/tmp/chart.pdf"));
    EXPECT_EQ(platform::runPrintJob(printer, QStringLiteral("x"), draw, intoMemory).result,
              platform::JobOutcome::Result::Printed);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(saved.startsWith("%PDF"));

    const auto fullDisk = [&](const QString& path, const std::function<bool(QIODevice&)>& write, QString* reason) {
        intoMemory(path, write, reason);
        *reason = QStringLiteral("No space left on device");
        return false;
    };
    const platform::JobOutcome full = platform::runPrintJob(printer, QStringLiteral("x"), draw, fullDisk);
    EXPECT_EQ(full.result, platform::JobOutcome::Result::NotSaved);
    EXPECT_EQ(full.reason, QStringLiteral("No space left on device"));

    const auto failedPage = [](QPainter&) { return false; };
    EXPECT_EQ(platform::runPrintJob(printer, QStringLiteral("x"), failedPage, intoMemory).result,
              platform::JobOutcome::Result::Failed);
    EXPECT_FALSE(printer.inJob());
}

TEST(FakePrinter, DialogsAnswerFromTheQueue)
{
    FakePrinter printer;
    std::vector<platform::PrinterDialogCall::Kind> unexpected;
    printer.onUnexpected = [&](const platform::PrinterDialogCall& call) { unexpected.push_back(call.kind); };
    printer.expectSetup(true, PageOrientation::Portrait);
    printer.expectSetup(false, PageOrientation::Landscape);    // cancelled: the orientation stays
    printer.expectPrint(true);

    EXPECT_TRUE(printer.askSetup());
    EXPECT_EQ(printer.orientation(), PageOrientation::Portrait);
    EXPECT_FALSE(printer.askSetup());
    EXPECT_EQ(printer.orientation(), PageOrientation::Portrait);
    EXPECT_TRUE(printer.askPrint());
    EXPECT_TRUE(unexpected.empty());
    EXPECT_FALSE(printer.askPrint());
    ASSERT_EQ(unexpected.size(), 1u);
    EXPECT_EQ(unexpected[0], platform::PrinterDialogCall::Kind::Print);

    ASSERT_EQ(printer.dialogs().size(), 4u);
    EXPECT_EQ(printer.dialogs()[0].orientation, PageOrientation::Landscape);
    EXPECT_EQ(printer.dialogs()[1].orientation, PageOrientation::Portrait);
}

TEST(PrintText, LongTextRunsOnOverPages)
{
    FakePrinter printer(platform::a4Metrics(50, PageOrientation::Portrait));
    QTextDocument document;
    QString text;
    for (int line = 0; line < 400; ++line)
        text += QStringLiteral("<p>Calendar line %1</p>").arg(line);
    document.setHtml(text);

    const auto noFile = [](const QString&, const std::function<bool(QIODevice&)>&, QString*) {
        ADD_FAILURE() << "an installed printer saved a file";
        return false;
    };
    ASSERT_EQ(platform::printText(printer, document, QStringLiteral("Lumvora - Calendars"), noFile).result,
              platform::JobOutcome::Result::Printed);
    EXPECT_EQ(printer.title(), QStringLiteral("Lumvora - Calendars"));
    ASSERT_GE(printer.pages().size(), 2u);
    for (const QImage& page : printer.pages()) {
        QImage white(page.size(), page.format());
        white.fill(Qt::white);
        EXPECT_NE(page, white);
    }
}

// The job's PDF goes to the device given, on the sheet measured, and never
// to the chosen file in place.
TEST(QtPrinter, PdfPrinterWritesToTheDeviceGiven)
{
    platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
    EXPECT_FALSE(printer.isInstalled());
    printer.setOrientation(PageOrientation::Landscape);
    const PrinterMetrics m = printer.metrics();
    EXPECT_EQ(m.dpiX, 600);
    EXPECT_EQ(m.dpiY, 600);
    EXPECT_GT(m.physicalWidth, m.physicalHeight);
    EXPECT_NEAR(m.physicalWidth, 7016, 2);
    EXPECT_LE(m.pageWidth + m.physicalOffsetX, m.physicalWidth);
    EXPECT_GT(m.pageWidthMm, 200.0);

    EXPECT_EQ(printer.beginDocument(QStringLiteral("Route 7")), nullptr);   // no file yet
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    printer.setOutputFile(path);
    EXPECT_EQ(printer.outputFile(), path);
    EXPECT_EQ(printer.beginDocument(QStringLiteral("Route 7")), nullptr);   // no device yet
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    printer.setPdfDevice(&pdf);
    QPainter* painter = printer.beginDocument(QStringLiteral("Route 7"));
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->device()->width(), m.pageWidth);
    EXPECT_EQ(painter->device()->height(), m.pageHeight);
    EXPECT_EQ(painter->device()->logicalDpiY(), 600);
    painter->drawLine(0, 0, 1000, 1000);
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.endDocument());
    printer.setPdfDevice(nullptr);
    EXPECT_TRUE(pdf.data().startsWith("%PDF-"));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

namespace {

// Without a printer the page is laid out on the sheet new layouts assume:
// A4 at 600 dpi, all of it printable, in either orientation and after a
// file is chosen; A3 when asked for.
TEST(QtPrinter, PdfSheetIsWhollyPrintable)
{
    // What new layouts assume of a printer: A4 landscape at 600 dpi.
    const struct {
        int printerDpiX = 600;
        int printerPageWidth = 7016;
        int printerPageHeight = 4961;
    } assumed;
    platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
    QTemporaryDir dir;
    struct Case {
        const char* name;
        PageOrientation orientation;
        bool withFile;
        std::optional<QPageSize::PageSizeId> paper;
        int width, height;
    };
    for (const Case& c : {Case{"A4Landscape", PageOrientation::Landscape, false, {}, assumed.printerPageWidth,
                               assumed.printerPageHeight},
                          Case{"A4Portrait", PageOrientation::Portrait, false, {}, assumed.printerPageHeight,
                               assumed.printerPageWidth},
                          Case{"A4LandscapeToFile", PageOrientation::Landscape, true, {}, assumed.printerPageWidth,
                               assumed.printerPageHeight},
                          Case{"A3Landscape", PageOrientation::Landscape, true, QPageSize::A3, 9921, 7016}}) {
        if (c.paper)
            printer.setPaperSize(QPageSize(*c.paper));
        printer.setOrientation(c.orientation);
        if (c.withFile)
            printer.setOutputFile(dir.filePath(QStringLiteral("page.pdf")));
        const PrinterMetrics m = printer.metrics();
        EXPECT_EQ(m.dpiX, assumed.printerDpiX) << c.name;
        // Qt's PDF sheets are whole points (A4 is 595 x 842), up to 4
        // pixels under the millimetre sizes.
        EXPECT_NEAR(m.pageWidth, c.width, 4) << c.name;
        EXPECT_NEAR(m.pageHeight, c.height, 4) << c.name;
        EXPECT_EQ(m.physicalWidth, m.pageWidth) << c.name;
        EXPECT_EQ(m.physicalHeight, m.pageHeight) << c.name;
        EXPECT_EQ(m.physicalOffsetX, 0) << c.name;
        EXPECT_EQ(m.physicalOffsetY, 0) << c.name;
    }
}

} // namespace

namespace {

// The print dialog confirmed as it opens leaves the PDF sheet as it was
// and names the file after the job.
TEST(QtPrinter, PrintDialogKeepsThePdfSheet)
{
    platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
    printer.setOrientation(PageOrientation::Landscape);
    printer.setJobTitle(QStringLiteral("Route 7"));
    const PrinterMetrics before = printer.metrics();
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QMetaObject::invokeMethod(dialog, "accept");
        else
            ADD_FAILURE() << "no print dialog";
    });
    ASSERT_TRUE(printer.askPrint());
    EXPECT_EQ(printer.metrics(), before);
    EXPECT_EQ(printer.orientation(), PageOrientation::Landscape);
    // The dialog's file is named after the job, not "print.pdf"; away from
    // X11 Qt's dialog offers only a folder (the print command then asks).
    const QString file = printer.outputFile();
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        EXPECT_TRUE(file.endsWith(QStringLiteral("/Route 7.pdf"))) << file.toStdString();
    else
        EXPECT_TRUE(file.isEmpty() || QFileInfo(file).isDir()) << file.toStdString();
}

// The print dialog's file that exists is not asked about by the dialog,
// however it is confirmed: the program asks once, under the name it writes
// (`notes` given, `notes.pdf` written), after refusing a project. Nothing is
// written to the file.
TEST(QtPrinter, ThePrintDialogAsksNothingAboutItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notes = dir.filePath(QStringLiteral("notes"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }
    for (const char* way : {"click", "Enter"}) {
        SCOPED_TRACE(way);
        platform::QtPrinter printer(nullptr, platform::QtPrinter::Target::PdfFile);
        printer.setOutputFile(notes);
        int boxes = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no print dialog";
                return;
            }
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            if (!field || !print) {
                ADD_FAILURE() << "no file field or Print button";
                dialog->reject();
                return;
            }
            EXPECT_EQ(field->text(), notes);
            // A box of the dialog's own is counted and closed, so a question
            // fails the test, never hangs it.
            QTimer::singleShot(300, dialog, [&, dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++boxes;
                    box->reject();
                }
                if (QApplication::activeModalWidget() == dialog)
                    dialog->reject();
            });
            if (std::string(way) == "click")
                QTest::mouseClick(print, Qt::LeftButton);
            else
                QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_TRUE(printer.askPrint());
        QApplication::processEvents();
        EXPECT_EQ(boxes, 0);
        EXPECT_EQ(printer.outputFile(), notes);
    }
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("notes"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes")});
}

} // namespace

namespace {

// The sheet set in Page Setup, or none, against the paper a print queue's
// dialog puts in its place. The queue is named here, so the decision does not depend on
// the machine's printers.
TEST(QtPrinter, PrintDialogKeepsThePlannersSheetWhereThePrinterHasIt)
{
    const QPageSize a4(QPageSize::A4), a3(QPageSize::A3), a5(QPageSize::A5), letter(QPageSize::Letter),
        legal(QPageSize::Legal);
    const QPageSize none;
    struct Case {
        const char* name;
        QPageSize planned, offered, printerDefault;
        QList<QPageSize> papers;
        bool toFile;
        QPageSize printed;
        bool told;
        bool picked;   // the sheet printed is the planner's from now on
    };
    const Case cases[] = {
        {"the same paper", a4, a4, a4, {a4, a3}, false, a4, false, true},
        {"an A3 queue that has A4", a4, a3, a3, {a3, a4, letter}, false, a4, false, true},
        {"a US queue that has A4", a4, letter, letter, {letter, legal, a4}, false, a4, false, true},
        {"a US queue without A4", a4, letter, letter, {letter, legal}, false, letter, true, false},
        {"a queue that lists no paper", a4, letter, letter, {}, false, a4, false, true},
        {"a PDF file", a4, letter, letter, {}, true, a4, false, true},
        {"A5 chosen in the dialog", a4, a5, a3, {a3, a4, a5}, false, a5, false, true},
        // No sheet picked: the destination's own paper, and still none picked.
        {"none picked, an A3 queue", none, a3, a3, {a3, a4}, false, a3, false, false},
        {"none picked, a US queue", none, letter, letter, {letter, a4}, false, letter, false, false},
        {"none picked, a PDF file", none, a4, none, {}, true, a4, false, false},
        {"none picked, A5 chosen in the dialog", none, a5, a3, {a3, a4, a5}, false, a5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::SheetChoice sheet = platform::sheetAfterPrintDialog(
            c.planned, c.offered, c.printerDefault, c.papers, c.toFile, QStringLiteral("Site office"));
        EXPECT_TRUE(sheet.size.isEquivalentTo(c.printed)) << sheet.size.name().toStdString();
        EXPECT_EQ(sheet.picked, c.picked);
        EXPECT_EQ(sheet.notice.isEmpty(), !c.told) << sheet.notice.toStdString();
        if (c.told) {
            EXPECT_TRUE(sheet.notice.contains(QStringLiteral("Site office")));
            EXPECT_TRUE(sheet.notice.contains(QStringLiteral(" A4 ")));
            EXPECT_TRUE(sheet.notice.contains(QStringLiteral(" Letter ")));
        }
    }
}

// The tests print to no machine's printer: the program's PDF route finds no
// print server (tests/support/gui_main.cpp).
TEST(QtPrinter, TestsSeeNoPrintServer)
{
    EXPECT_FALSE(qEnvironmentVariable("CUPS_SERVER").isEmpty());
    if (!qEnvironmentVariable("LV_TEST_PRINT_SERVER").isEmpty())
        GTEST_SKIP() << "a print server was named for the tests";
    EXPECT_FALSE(platform::QtPrinter().isInstalled());
}

} // namespace
