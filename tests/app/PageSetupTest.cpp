#include "app/PageSetup.h"
#include "app/TPSetupForm.h"

#include "model/ChartParams.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/SameImage.h"
#include "model/NumberFormat.h"
#include "platform/Declarations.h"
#include "platform/Printer.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/Child.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QTimer>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using platform::PageOrientation;

// 100 pixels per centimetre; a printable page of 28 x 20 cm.
platform::PrinterMetrics page254()
{
    platform::PrinterMetrics m;
    m.dpiX = m.dpiY = 254;
    m.pageWidth = m.physicalWidth = 2800;
    m.pageHeight = m.physicalHeight = 2000;
    return m;
}

TEST(PageSetupLogic, FitSizeFillsThePrintableAreaInsideTheMargins)
{
    const QSizeF fit = fitSize(page254(), 1, 1, 1.5, 0.5);
    EXPECT_NEAR(fit.width(), 26.0, 1e-4);
    EXPECT_NEAR(fit.height(), 18.0, 1e-4);
    // Turned, the sheet swaps its sides.
    const QSizeF turned = fitSize(pageFor(page254(), PageOrientation::Landscape, PageOrientation::Portrait), 1, 1, 1, 1);
    EXPECT_NEAR(turned.width(), 18.0, 1e-4);
    EXPECT_NEAR(turned.height(), 26.0, 1e-4);
    // No resolution: nothing to divide by.
    EXPECT_EQ(fitSize(platform::PrinterMetrics{}, 1, 1, 1, 1), QSizeF());
}

TEST(PageSetupLogic, UnusableMeasuresFallBackToA4At600Dpi)
{
    EXPECT_EQ(usablePageMetrics(page254(), PageOrientation::Landscape), page254());
    const platform::PrinterMetrics none = usablePageMetrics({}, PageOrientation::Portrait);
    EXPECT_EQ(none, platform::a4Metrics(600, PageOrientation::Portrait));
}

struct ReadCase {
    const char* name;
    PageSetupTexts::Field field;
    const char* text;
    int sizeMode;
    PageSetupTexts::Field named;      // the edit the message names
};

class PageSetupChecks : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PageSetupChecks, NamesTheFirstBadEdit)
{
    const ReadCase& c = GetParam();
    PageSetupTexts texts{{"1", "1", "1", "1", "20", "15"}, c.sizeMode};
    texts.text[c.field] = QString::fromLatin1(c.text);
    const auto read = readPageSetup(texts, page254());
    ASSERT_TRUE(std::holds_alternative<PageSetupError>(read));
    const PageSetupError& e = std::get<PageSetupError>(read);
    EXPECT_EQ(e.field, c.named);
    EXPECT_FALSE(e.message.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    PageSetup, PageSetupChecks,
    ::testing::Values(ReadCase{"LeftNotANumber", PageSetupTexts::Left, "1,5", 0, PageSetupTexts::Left},
                      ReadCase{"BottomNotANumber", PageSetupTexts::Bottom, "", 0, PageSetupTexts::Bottom},
                      ReadCase{"WidthNotANumber", PageSetupTexts::Width, "x", 1, PageSetupTexts::Width},
                      ReadCase{"HeightNotANumberEvenWhenFitted", PageSetupTexts::Height, "x", 0, PageSetupTexts::Height},
                      ReadCase{"NegativeMargin", PageSetupTexts::Left, "-0.5", 0, PageSetupTexts::Left},
                      ReadCase{"NoRoomAcross", PageSetupTexts::Right, "27", 0, PageSetupTexts::Left},
                      ReadCase{"NoRoomDown", PageSetupTexts::Bottom, "19", 0, PageSetupTexts::Top},
                      ReadCase{"ZeroCustomWidth", PageSetupTexts::Width, "0", 1, PageSetupTexts::Width},
                      ReadCase{"NegativeCustomHeight", PageSetupTexts::Height, "-2", 1, PageSetupTexts::Height}),
    [](const auto& info) { return std::string(info.param.name); });

// Margins that leave no room are refused at the margin the planner typed,
// where the keyboard goes back for the correction: the pair's first margin
// when both or it alone changed, the second when only it did.
TEST(PageSetupLogic, APairWithNoRoomIsRefusedWhereItWasTyped)
{
    using F = PageSetupTexts::Field;
    struct Case {
        std::vector<std::pair<F, const char*>> typed;
        F named;
    };
    const Case cases[] = {
        {{{F::Right, "27"}}, F::Right},
        {{{F::Left, "27"}}, F::Left},
        {{{F::Left, "14"}, {F::Right, "14"}}, F::Left},
        {{{F::Bottom, "19"}}, F::Bottom},
        {{{F::Top, "19"}}, F::Top},
    };
    for (const Case& c : cases) {
        PageSetupTexts texts{{"1", "1", "1", "1", "20.0", "15.0"}, 0};
        const double stored[] = {1, 1, 1, 1, 20, 15};
        std::copy(std::begin(stored), std::end(stored), texts.stored);
        for (const auto& [field, text] : c.typed)
            texts.text[field] = QString::fromLatin1(text);
        const auto read = readPageSetup(texts, page254());
        ASSERT_TRUE(std::holds_alternative<PageSetupError>(read));
        EXPECT_EQ(std::get<PageSetupError>(read).field, c.named) << c.typed.front().second;
    }
}

TEST(PageSetupLogic, ReadsEveryEditAndAppliesThemTogether)
{
    const auto read = readPageSetup({{"0.5", "1.25", "2", "0", "0", "0"}, 0}, page254());
    ASSERT_TRUE(std::holds_alternative<PageSetupSettings>(read));
    model::ChartParams layout{};
    std::get<PageSetupSettings>(read).applyTo(layout);
    EXPECT_EQ(layout.PageMarginLeft, 0.5);
    EXPECT_EQ(layout.PageMarginRight, 1.25);
    EXPECT_EQ(layout.PageMarginTop, 2.0);
    EXPECT_EQ(layout.PageMarginBottom, 0.0);
    EXPECT_EQ(layout.ChartSizeMode, 0);
}

// A printer that counts how often it is measured.
class CountingPrinter : public platform::FakePrinter {
public:
    using FakePrinter::FakePrinter;
    platform::PrinterMetrics metrics() const override
    {
        ++measured;
        return FakePrinter::metrics();
    }
    mutable int measured = 0;
};

class PageSetupForm : public ::testing::Test {
protected:
    PageSetupForm()
    {
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        printer.onUnexpected = [](const platform::PrinterDialogCall&) { ADD_FAILURE() << "printer dialog"; };
        model::ChartParams& l = project.WorkingLayout;
        l.Landscape = 1;
        l.PageMarginLeft = l.PageMarginRight = l.PageMarginTop = l.PageMarginBottom = 1.0;
        l.ChartSizeMode = 0;
        l.CustomWidth = 12.0;
        l.CustomHeight = 8.0;
    }
    template <class W = QLineEdit> W* child(TPSetupForm& f, const char* name)
    {
        W* w = testsupport::child<W>(f, QString::fromLatin1(name));
        return w;
    }
    void type(TPSetupForm& f, const char* edit, const char* text)
    {
        QLineEdit* e = child(f, edit);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    }

    platform::ScriptedServices scripted;
    CountingPrinter printer{page254(), PageOrientation::Landscape};
    platform::Services services{scripted.messages, scripted.fileDialogs, scripted.dialogs, scripted.clipboard,
                                printer, scripted.fonts, scripted.colours, scripted.editors};
    model::ProjectStore project;
};

TEST_F(PageSetupForm, ShowsTheLayoutAndTheFitSizeMeasuringOnce)
{
    project.WorkingLayout.PageMarginLeft = 1.5;
    TPSetupForm form(project, services);
    EXPECT_EQ(form.objectName(), QStringLiteral("TPSetupForm"));
    EXPECT_TRUE(child<QRadioButton>(form, "LandscapeRadio")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, "FitRadio")->isChecked());
    EXPECT_EQ(child(form, "LMarginEdit")->text(), QStringLiteral("1.5"));
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("25.5"));
    EXPECT_EQ(child(form, "HeightEdit")->text(), QStringLiteral("18.0"));
    EXPECT_FALSE(child(form, "WidthEdit")->isEnabled());

    type(form, "LMarginEdit", "1");
    type(form, "RMarginEdit", "3");
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("24.0"));
    // Half typed: nothing changes and no box shows.
    type(form, "TMarginEdit", "-");
    EXPECT_EQ(child(form, "HeightEdit")->text(), QStringLiteral("18.0"));
    EXPECT_EQ(printer.measured, 1);
}

TEST_F(PageSetupForm, OkInFitModeStoresTheFitSizeAndMarksModified)
{
    TPSetupForm form(project, services);
    type(form, "LMarginEdit", "2");
    QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(project.WorkingLayout.PageMarginLeft, 2.0);
    EXPECT_EQ(project.WorkingLayout.CustomWidth, 25.0);
    EXPECT_EQ(project.WorkingLayout.CustomHeight, 18.0);
    EXPECT_TRUE(form.changes().modified);
}

// OK with nothing typed leaves the project as it was but for what the
// dialog declares: fitted to the page, the fit size shown becomes the
// chart's size, and a second OK finds it as it left it; a custom size, and
// margins of more decimals than shown, are kept.
TEST_F(PageSetupForm, OkWithNothingTypedChangesOnlyTheFittedSize)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        project.WorkingLayout.ChartSizeMode = mode;
        project.WorkingLayout.PageMarginLeft = 1.2345678901234567;
        project.WorkingLayout.CustomWidth = 12.345;
        for (int round = 0; round < 2; ++round) {
            const model::ProjectStore found = project;
            TPSetupForm form(project, services);
            QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
            ASSERT_EQ(form.result(), QDialog::Accepted);
            const auto* declared = platform::declared<model::RecomputedFields>(form);
            ASSERT_TRUE(declared);
            model::ProjectStore expected = found;
            declared->copyInto(project, expected);
            EXPECT_TRUE(model::sameImage(expected.WorkingLayout, project.WorkingLayout)) << round;
            const bool fitted = mode == 0 && round == 0;
            EXPECT_EQ(model::sameImage(found.WorkingLayout, project.WorkingLayout), !fitted) << round;
        }
        EXPECT_EQ(project.WorkingLayout.PageMarginLeft, 1.2345678901234567);
        EXPECT_EQ(project.WorkingLayout.CustomWidth, mode == 0 ? 25.8 : 12.345);
    }
}

TEST_F(PageSetupForm, TypingAMarginKeepsACustomSize)
{
    project.WorkingLayout.ChartSizeMode = 1;
    TPSetupForm form(project, services);
    EXPECT_TRUE(child(form, "WidthEdit")->isEnabled());
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("12.0"));
    type(form, "LMarginEdit", "3");
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("12.0"));
    type(form, "WidthEdit", "30");
    QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(project.WorkingLayout.ChartSizeMode, 1);
    EXPECT_EQ(project.WorkingLayout.CustomWidth, 30.0);
    EXPECT_EQ(project.WorkingLayout.PageMarginLeft, 3.0);
}

TEST_F(PageSetupForm, ABadEditKeepsTheDialogOpenAndTheLayoutUntouched)
{
    for (const char* edit : {"LMarginEdit", "BMarginEdit", "WidthEdit"}) {
        project.WorkingLayout.ChartSizeMode = 1;
        model::ChartParams before = project.WorkingLayout;
        TPSetupForm form(project, services);
        type(form, "TMarginEdit", "2");       // a good change before the bad one
        type(form, edit, edit == std::string("WidthEdit") ? "0" : "40");
        scripted.messages.expect(platform::Answer::Ok);
        form.setResult(-1);
        QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(form.result(), -1) << edit;
        EXPECT_EQ(std::memcmp(&before, &project.WorkingLayout, sizeof before), 0) << edit;
        EXPECT_FALSE(form.changes().modified) << edit;
        EXPECT_EQ(scripted.messages.pendingAnswers(), 0u) << edit;
    }
}

TEST_F(PageSetupForm, OrientationActsAtOnceAndSurvivesCancel)
{
    TPSetupForm form(project, services);
    QTest::mouseClick(child<QRadioButton>(form, "PortraitRadio"), Qt::LeftButton);
    EXPECT_EQ(printer.orientation(), PageOrientation::Portrait);
    EXPECT_EQ(project.WorkingLayout.Landscape, 0);
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("18.0"));
    type(form, "LMarginEdit", "4");
    QTest::mouseClick(child<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(project.WorkingLayout.Landscape, 0);
    EXPECT_EQ(project.WorkingLayout.PageMarginLeft, 1.0);
    EXPECT_EQ(project.WorkingLayout.CustomWidth, 12.0);
    EXPECT_TRUE(form.changes().modified);      // the orientation is the project's
    EXPECT_EQ(printer.measured, 1);
}

TEST_F(PageSetupForm, SetupTakesTheOrientationThePrinterWasLeftIn)
{
    TPSetupForm form(project, services);
    printer.expectSetup(true, PageOrientation::Portrait);
    QTest::mouseClick(child<QPushButton>(form, "PrinterSetupBtn"), Qt::LeftButton);
    ASSERT_EQ(printer.dialogs().size(), 1u);
    EXPECT_EQ(printer.dialogs()[0].orientation, PageOrientation::Landscape);
    EXPECT_TRUE(child<QRadioButton>(form, "PortraitRadio")->isChecked());
    EXPECT_EQ(project.WorkingLayout.Landscape, 0);
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("18.0"));
    EXPECT_EQ(printer.measured, 2);

    printer.expectSetup(false);
    QTest::mouseClick(child<QPushButton>(form, "PrinterSetupBtn"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(form, "PortraitRadio")->isChecked());
    EXPECT_EQ(printer.measured, 2);
}

TEST_F(PageSetupForm, WithoutAPrinterTheDialogUsesAnA4Page)
{
    printer.setInstalled(false);
    printer.setMetrics({});
    TPSetupForm form(project, services);
    // A4 landscape (29.7 cm) less 1 + 1.
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("27.7"));
    QTest::mouseClick(child<QRadioButton>(form, "PortraitRadio"), Qt::LeftButton);
    EXPECT_EQ(child(form, "WidthEdit")->text(), QStringLiteral("19.0"));
    QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(project.WorkingLayout.CustomHeight, 27.7);
}

} // namespace

// ---- The sheet picked in the printer set-up is the sheet printed ------------
//
// Through the real Page Setup window and the platform's printer: the sheet
// picked in Setup... is on the printer, the list shows it at the next
// opening, and the print dialog leaves it in place. With no printer the job
// goes to a PDF file; with a print queue (tests/platform/with_print_queue.sh
// makes one whose default paper is A3) its dialog opens on the queue's paper,
// which the planner's pick must not give way to. The queue's output (a
// PostScript file, LV_TEST_PRINT_OUTPUT) shows the sheet the job printed on,
// whether the queue's paper is in its PPD or a job default.

namespace {

// The sheet, in points, of the first page the queue wrote to `output`, once
// the job is written whole; empty when nothing came within the time given.
QSizeF printedSheet(const QString& output, int seconds = 120)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < seconds * 1000) {
        QFile file(output);
        if (file.open(QIODevice::ReadOnly)) {
            // Written whole: its last line, before the end-of-job mark (Ctrl+D)
            // a PostScript printer takes, is "%%EOF" (its prolog quotes it too).
            const QByteArray text = file.readAll();
            QByteArray end = text;
            while (!end.isEmpty() && (end.back() == '\x04' || std::isspace(static_cast<unsigned char>(end.back()))))
                end.chop(1);
            if (end.endsWith("\n%%EOF")) {
                const QRegularExpression box(QStringLiteral("%%PageBoundingBox: *(-?\\d+) +(-?\\d+) +(\\d+) +(\\d+)"));
                const QRegularExpressionMatch found = box.match(QString::fromLatin1(text));
                if (!found.hasMatch())
                    return {};
                return QSizeF(found.captured(3).toDouble() - found.captured(1).toDouble(),
                              found.captured(4).toDouble() - found.captured(2).toDouble());
            }
        }
        QTest::qWait(100);
    }
    return {};
}

// The modal set-up dialog's paper list, once the dialog shows; `answer` sees
// it and the dialog is then confirmed.
// Prints one page on the test's print queue and reads the sheet the queue
// printed it on (`output`, emptied first, is what the queue wrote).
void printOnTheQueue(platform::QtPrinter& printer, const QString& output, const QString& title, QSizeF& printed)
{
    {
        QFile emptied(output);
        ASSERT_TRUE(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    const auto noFile = [](const QString&, const std::function<bool(QIODevice&)>&, QString*) {
        ADD_FAILURE() << "a job on a print queue saved a file";
        return false;
    };
    const platform::JobOutcome job = platform::runPrintJob(
        printer, title,
        [&title](QPainter& painter) {
            painter.drawText(QPointF(100, 100), title);
            return true;
        },
        noFile);
    ASSERT_EQ(job.result, platform::JobOutcome::Result::Printed);
    printed = printedSheet(output);
    ASSERT_FALSE(printed.isEmpty()) << "the queue printed nothing readable";
}

void whenSetupShows(const std::function<void(QComboBox& papers)>& answer, int tries = 200)
{
    QTimer::singleShot(10, [answer, tries] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                whenSetupShows(answer, tries - 1);
            else
                ADD_FAILURE() << "no printer set-up dialog";
            return;
        }
        if (auto* papers = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
            answer(*papers);
        else
            ADD_FAILURE() << "the set-up dialog has no paper list";
        dialog->accept();
    });
}

QPageSize paperOf(const QComboBox& papers, int entry)
{
    return papers.itemData(entry).value<QPageSize>();
}

struct RealPrinterCase {
    const char* name;
    platform::QtPrinter::Target target;
};

class PageSetupOnThePlatformPrinter : public ::testing::TestWithParam<RealPrinterCase> {};

TEST_P(PageSetupOnThePlatformPrinter, TheSheetPickedStaysPickedAndIsPrinted)
{
    platform::QtPrinter printer(nullptr, GetParam().target);
    if (GetParam().target == platform::QtPrinter::Target::Installed && !printer.isInstalled())
        GTEST_SKIP() << "no print queue: run the tests under tests/platform/with_print_queue.sh";
    platform::ScriptedServices scripted;
    scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    platform::Services services{scripted.messages, scripted.fileDialogs, scripted.dialogs, scripted.clipboard,
                                printer,           scripted.fonts,       scripted.colours, scripted.editors};
    model::ProjectStore project;
    project.WorkingLayout.Landscape = 0;
    project.WorkingLayout.PageMarginLeft = project.WorkingLayout.PageMarginRight = 1.0;
    project.WorkingLayout.PageMarginTop = project.WorkingLayout.PageMarginBottom = 1.0;
    TPSetupForm form(project, services);
    form.show();
    auto* width = form.findChild<QLineEdit*>(QStringLiteral("WidthEdit"));
    auto* setup = form.findChild<QPushButton*>(QStringLiteral("PrinterSetupBtn"));

    // A sheet other than the one the list opens on and than the queue's own.
    const QPageSize queuePaper = QPrinterInfo::defaultPrinter().defaultPageSize();
    QPageSize picked;
    QString shownFirst;
    whenSetupShows([&](QComboBox& papers) {
        shownFirst = papers.currentText();
        const QPageSize opened = paperOf(papers, papers.currentIndex());
        for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::A5}) {
            for (int i = 0; i < papers.count() && !picked.isValid(); ++i) {
                const QPageSize paper = paperOf(papers, i);
                if (paper.isValid() && paper.id() == id && !paper.isEquivalentTo(opened)
                    && !paper.isEquivalentTo(queuePaper)) {
                    papers.setCurrentIndex(i);
                    emit papers.activated(i);
                    picked = paper;
                }
            }
        }
    });
    QTest::mouseClick(setup, Qt::LeftButton);
    ASSERT_TRUE(picked.isValid()) << "the list offered no other paper than " << shownFirst.toStdString();
    EXPECT_TRUE(printer.plannedSheet().isEquivalentTo(picked)) << printer.plannedSheet().name().toStdString();
    // The page is measured on the sheet picked: its width less the margins.
    const double fitted = picked.size(QPageSize::Millimeter).width() / 10.0 - 2.0;
    const double printable = printer.metrics().pageWidthMm / 10.0 - 2.0;
    EXPECT_NEAR(printable, fitted, 1.5);
    EXPECT_EQ(width->text(), model::formatByPattern(fitSize(printer.metrics(), 1, 1, 1, 1).width(), QStringLiteral("0.0")));

    // Opened again it shows the sheet picked; OK untouched keeps it.
    QString shownAgain;
    whenSetupShows([&](QComboBox& papers) { shownAgain = papers.currentText(); });
    QTest::mouseClick(setup, Qt::LeftButton);
    EXPECT_EQ(shownAgain, picked.name());
    EXPECT_TRUE(printer.plannedSheet().isEquivalentTo(picked));

    // The print dialog puts the queue's paper on the printer; the sheet
    // printed is the one picked, and nothing needs saying.
    QTimer::singleShot(10, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QMetaObject::invokeMethod(dialog, "accept");
        else
            ADD_FAILURE() << "no print dialog";
    });
    ASSERT_TRUE(printer.askPrint());
    EXPECT_TRUE(printer.plannedSheet().isEquivalentTo(picked));
    EXPECT_EQ(printer.paperNotice(), QString());
    EXPECT_NEAR(printer.metrics().pageWidthMm / 10.0 - 2.0, fitted, 1.5);
    form.reject();

    // And the queue prints on it, whatever its own paper.
    const QString output = qEnvironmentVariable("LV_TEST_PRINT_OUTPUT");
    if (GetParam().target != platform::QtPrinter::Target::Installed || output.isEmpty())
        return;
    QSizeF printed;
    printOnTheQueue(printer, output, QStringLiteral("Sheet picked"), printed);
    if (HasFatalFailure())
        return;
    const QSizeF expected = picked.size(QPageSize::Point);
    EXPECT_NEAR(std::min(printed.width(), printed.height()), std::min(expected.width(), expected.height()), 2.0)
        << "printed on " << printed.width() << " x " << printed.height() << " pt, picked " << picked.name().toStdString();
    EXPECT_NEAR(std::max(printed.width(), printed.height()), std::max(expected.width(), expected.height()), 2.0)
        << "printed on " << printed.width() << " x " << printed.height() << " pt, picked " << picked.name().toStdString();
}

// The paper a print takes while none is picked in Page Setup: the print
// queue's own default (the one with_print_queue.sh gave it when it runs the
// test), A4 for a PDF without a printer.
QPageSize ownPaperOf(platform::QtPrinter::Target target)
{
    if (target != platform::QtPrinter::Target::Installed)
        return QPageSize(QPageSize::A4);
    const QString key = qEnvironmentVariable("LV_TEST_QUEUE_PAPER");
    for (int id = 0; !key.isEmpty() && id <= QPageSize::LastPageSize; ++id)
        if (QPageSize::key(QPageSize::PageSizeId(id)).compare(key, Qt::CaseInsensitive) == 0)
            return QPageSize(QPageSize::PageSizeId(id));
    return QPrinterInfo::defaultPrinter().defaultPageSize();
}

// Width and height of a sheet, the shorter first, in points.
std::pair<double, double> sidesOf(QSizeF size)
{
    return {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

TEST_P(PageSetupOnThePlatformPrinter, WithNoSheetPickedThePrintersOwnPaperIsLaidOutAndPrinted)
{
    platform::QtPrinter printer(nullptr, GetParam().target);
    if (GetParam().target == platform::QtPrinter::Target::Installed && !printer.isInstalled())
        GTEST_SKIP() << "no print queue: run the tests under tests/platform/with_print_queue.sh";
    // Qt's print dialog offers a PDF the paper of the print server's queues.
    if (GetParam().target != platform::QtPrinter::Target::Installed && !QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a print server offers queues: a PDF's paper is the dialog's";
    const QPageSize own = ownPaperOf(GetParam().target);
    ASSERT_TRUE(own.isValid()) << "the queue names no paper of its own";
    const auto [ownShort, ownLong] = sidesOf(own.size(QPageSize::Point));
    const auto measuredSides = [&printer] {
        const platform::PrinterMetrics m = printer.metrics();
        return sidesOf(QSizeF(m.physicalWidth * 72.0 / m.dpiX, m.physicalHeight * 72.0 / m.dpiY));
    };
    EXPECT_FALSE(printer.plannedSheet().isValid());

    // Page Setup measures the page on that paper.
    platform::ScriptedServices scripted;
    scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    platform::Services services{scripted.messages, scripted.fileDialogs, scripted.dialogs, scripted.clipboard,
                                printer,           scripted.fonts,       scripted.colours, scripted.editors};
    model::ProjectStore project;
    project.WorkingLayout.Landscape = 0;
    project.WorkingLayout.PageMarginLeft = project.WorkingLayout.PageMarginRight = 1.0;
    project.WorkingLayout.PageMarginTop = project.WorkingLayout.PageMarginBottom = 1.0;
    TPSetupForm form(project, services);
    form.show();
    auto [measuredShort, measuredLong] = measuredSides();
    EXPECT_NEAR(measuredShort, ownShort, 2.0) << own.name().toStdString();
    EXPECT_NEAR(measuredLong, ownLong, 2.0) << own.name().toStdString();
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("WidthEdit"))->text(),
              model::formatByPattern(fitSize(printer.metrics(), 1, 1, 1, 1).width(), QStringLiteral("0.0")));
    form.reject();

    // The print dialog confirmed as it opens: the paper stays, picked by nobody.
    QTimer::singleShot(10, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QMetaObject::invokeMethod(dialog, "accept");
        else
            ADD_FAILURE() << "no print dialog";
    });
    ASSERT_TRUE(printer.askPrint());
    EXPECT_FALSE(printer.plannedSheet().isValid()) << printer.plannedSheet().name().toStdString();
    EXPECT_EQ(printer.paperNotice(), QString());
    std::tie(measuredShort, measuredLong) = measuredSides();
    EXPECT_NEAR(measuredShort, ownShort, 2.0) << own.name().toStdString();
    EXPECT_NEAR(measuredLong, ownLong, 2.0) << own.name().toStdString();

    const QString output = qEnvironmentVariable("LV_TEST_PRINT_OUTPUT");
    if (GetParam().target != platform::QtPrinter::Target::Installed || output.isEmpty())
        return;
    QSizeF printed;
    printOnTheQueue(printer, output, QStringLiteral("No sheet picked"), printed);
    if (HasFatalFailure())
        return;
    const auto [printedShort, printedLong] = sidesOf(printed);
    EXPECT_NEAR(printedShort, ownShort, 2.0) << "printed on " << printed.width() << " x " << printed.height()
                                             << " pt, the queue's paper " << own.name().toStdString();
    EXPECT_NEAR(printedLong, ownLong, 2.0) << "printed on " << printed.width() << " x " << printed.height()
                                           << " pt, the queue's paper " << own.name().toStdString();
}

// The print dialog's "Print to File (PDF)" proposes the file the program
// gives it (beside the project), on a print queue as without a printer,
// where Qt's own proposal is a file in the home folder.
TEST_P(PageSetupOnThePlatformPrinter, ThePrintDialogsFileIsTheOneProposed)
{
    platform::QtPrinter printer(nullptr, GetParam().target);
    if (GetParam().target == platform::QtPrinter::Target::Installed && !printer.isInstalled())
        GTEST_SKIP() << "no print queue: run the tests under tests/platform/with_print_queue.sh";
    const QString proposed = QDir(QDir::tempPath()).filePath(QStringLiteral("site folder/Route 7.pdf"));
    printer.setJobTitle(QStringLiteral("Route 7"));
    printer.setOutputFile(proposed);
    QString shown;
    bool seen = false;
    std::function<void(int)> whenShown = [&](int tries) {
        QTimer::singleShot(10, [&, tries] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                if (tries > 0)
                    whenShown(tries - 1);
                return;
            }
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                shown = file->text();
            seen = true;
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
    };
    whenShown(500);
    EXPECT_FALSE(printer.askPrint());
    ASSERT_TRUE(seen) << "no print dialog";
    EXPECT_EQ(shown, proposed);
    // Cancelled, a printer still prints on it.
    EXPECT_EQ(printer.printsToFile(), GetParam().target != platform::QtPrinter::Target::Installed);
}

INSTANTIATE_TEST_SUITE_P(Printers, PageSetupOnThePlatformPrinter,
                         ::testing::Values(RealPrinterCase{"NoPrinter", platform::QtPrinter::Target::PdfFile},
                                           RealPrinterCase{"PrintQueue", platform::QtPrinter::Target::Installed}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
