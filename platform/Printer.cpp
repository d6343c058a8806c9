#include "platform/Printer.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

int pixels(double millimetres, int dpi)
{
    return static_cast<int>(std::lround(millimetres / 25.4 * dpi));
}

} // namespace

PrinterMetrics a4Metrics(int dpi, PageOrientation orientation, int edgePixels)
{
    const bool landscape = orientation == PageOrientation::Landscape;
    PrinterMetrics m;
    m.dpiX = dpi;
    m.dpiY = dpi;
    m.physicalWidth = pixels(landscape ? 297.0 : 210.0, dpi);
    m.physicalHeight = pixels(landscape ? 210.0 : 297.0, dpi);
    m.physicalOffsetX = edgePixels;
    m.physicalOffsetY = edgePixels;
    m.pageWidth = m.physicalWidth - 2 * edgePixels;
    m.pageHeight = m.physicalHeight - 2 * edgePixels;
    m.pageWidthMm = m.pageWidth * 25.4 / dpi;
    m.pageHeightMm = m.pageHeight * 25.4 / dpi;
    return m;
}

namespace {

JobOutcome::Result printJob(Printer& printer, const QString& title, const std::function<bool(QPainter&)>& draw)
{
    QPainter* painter = printer.beginDocument(title);
    if (!painter)
        return JobOutcome::Result::NotStarted;
    const bool drawn = draw(*painter);
    const bool ended = printer.endDocument();
    return drawn && ended ? JobOutcome::Result::Printed : JobOutcome::Result::Failed;
}

} // namespace

JobOutcome runPrintJob(Printer& printer, const QString& title, const std::function<bool(QPainter&)>& draw,
                       const FileSaver& save)
{
    if (!printer.printsToFile())
        return {printJob(printer, title, draw), QString()};
    // Without a job there is nothing to save: the old file is not touched.
    if (printer.outputFile().isEmpty())
        return {JobOutcome::Result::NotStarted, QString()};
    JobOutcome outcome;
    const bool saved = save(
        printer.outputFile(),
        [&](QIODevice& out) {
            printer.setPdfDevice(&out);
            outcome.result = printJob(printer, title, draw);
            printer.setPdfDevice(nullptr);
            return outcome.result == JobOutcome::Result::Printed;
        },
        &outcome.reason);
    if (!saved && outcome.result == JobOutcome::Result::Printed)
        outcome.result = JobOutcome::Result::NotSaved;
    return outcome;
}

JobOutcome printText(Printer& printer, const QTextDocument& document, const QString& title, const FileSaver& save)
{
    return runPrintJob(
        printer, title,
        [&](QPainter& painter) {
            const PrinterMetrics m = printer.metrics();
            if (m.pageWidth <= 0 || m.pageHeight <= 0)
                return false;
            // Laid out on the printer itself, so point sizes come out at its resolution.
            const std::unique_ptr<QTextDocument> copy(document.clone());
            copy->documentLayout()->setPaintDevice(painter.device());
            copy->setPageSize(QSizeF(m.pageWidth, m.pageHeight));
            const int pages = copy->pageCount();
            for (int page = 0; page < pages; ++page) {
                if (page > 0 && !printer.newPage())
                    return false;
                const QRectF view(0, static_cast<double>(page) * m.pageHeight, m.pageWidth, m.pageHeight);
                painter.save();
                painter.translate(0, -view.top());
                copy->drawContents(&painter, view);
                painter.restore();
            }
            return true;
        },
        save);
}

SheetChoice sheetAfterPrintDialog(const QPageSize& planned, const QPageSize& offered, const QPageSize& printerDefault,
                                  const QList<QPageSize>& printerPapers, bool toFile, const QString& printerName)
{
    // A paper other than the destination's own was chosen in the dialog.
    const bool chosen =
        offered.isValid() && !toFile && printerDefault.isValid() && !offered.isEquivalentTo(printerDefault);
    if (!planned.isValid())
        return {offered, QString(), chosen};
    if (!offered.isValid() || offered.isEquivalentTo(planned))
        return {offered, QString(), offered.isValid()};
    if (toFile)
        return {planned, QString(), true};
    if (chosen)
        return {offered, QString(), true};
    const bool has = printerPapers.isEmpty()
                     || std::any_of(printerPapers.begin(), printerPapers.end(),
                                    [&](const QPageSize& paper) { return paper.isEquivalentTo(planned); });
    if (has)
        return {planned, QString(), true};
    return {offered, QStringLiteral("The printer %1 has no %2 paper, the sheet set in Page Setup.\n"
                                    "The page is laid out and printed on its %3 paper.")
                         .arg(printerName, planned.name(), offered.name()),
            false};
}

int paperEntryOf(const QList<QPageSize>& entries, const QPageSize& sheet)
{
    if (!sheet.isValid())
        return -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].isValid() && entries[i].isEquivalentTo(sheet))
            return static_cast<int>(i);
    return -1;
}

namespace {

// The set-up dialog's paper list: the list whose entries hold papers (the
// last may be "Custom", holding none). Null when the dialog has none.
QComboBox* paperListOf(QPageSetupDialog& dialog)
{
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        bool papers = list->count() > 0 && list->itemData(0).canConvert<QPageSize>();
        for (int i = 1; i + 1 < list->count() && papers; ++i)
            papers = list->itemData(i).canConvert<QPageSize>();
        if (papers)
            return list;
    }
    return nullptr;
}

QList<QPageSize> entriesOf(const QComboBox& list)
{
    QList<QPageSize> entries;
    for (int i = 0; i < list.count(); ++i) {
        const QVariant data = list.itemData(i);
        entries << (data.canConvert<QPageSize>() ? data.value<QPageSize>() : QPageSize());
    }
    return entries;
}

} // namespace

// ---------------------------------------------------------------------------

namespace {

// The job options Qt's CUPS print engine adds to a job: names and values in
// turn. Qt's own dialogs reach them under this key (its PPK_CupsOptions).
constexpr auto kCupsOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

} // namespace

QtPrinter::QtPrinter(QWidget* parent, Target target)
    : m_parent(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_installed = target == Target::Installed && !QPrinterInfo::availablePrinters().isEmpty();
    if (!m_installed) {
        // The resolution and sheet the layout defaults assume when there is
        // no printer. A PDF has no unprintable edge: Qt's default margins
        // would shrink the page and shift it from the sheet's corner.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setResolution(600);
        setPaperSize(QPageSize(QPageSize::A4));
    } else {
        setPaperSize(ownPaper());
    }
}

QPageSize QtPrinter::ownPaper() const
{
    // Qt opens a queue on A4 whatever paper the queue holds.
    if (m_installed && m_printer->outputFormat() != QPrinter::PdfFormat)
        if (const QPageSize paper = QPrinterInfo(*m_printer).defaultPageSize(); paper.isValid())
            return paper;
    return m_printer->pageLayout().pageSize();
}

void QtPrinter::setPaperSize(const QPageSize& size)
{
    m_printer->setPageSize(size);
    if (!m_installed) {
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        m_printer->setFullPage(true);
    }
}

QtPrinter::~QtPrinter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool QtPrinter::isInstalled() const
{
    return m_installed;
}

bool QtPrinter::printsToFile() const
{
    // A print queue's dialog may send the job to a PDF file instead.
    return !m_installed || m_printer->outputFormat() == QPrinter::PdfFormat;
}

QString QtPrinter::name() const
{
    return m_installed ? m_printer->printerName() : QString();
}

PrinterMetrics QtPrinter::metrics() const
{
    PrinterMetrics m;
    m.dpiX = m_printer->logicalDpiX();
    m.dpiY = m_printer->logicalDpiY();
    m.pageWidth = m_printer->width();
    m.pageHeight = m_printer->height();
    const QRectF paper = m_printer->paperRect(QPrinter::DevicePixel);
    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    m.physicalWidth = qRound(paper.width());
    m.physicalHeight = qRound(paper.height());
    m.physicalOffsetX = qRound(page.left() - paper.left());
    m.physicalOffsetY = qRound(page.top() - paper.top());
    const QRectF pageMm = m_printer->pageRect(QPrinter::Millimeter);
    m.pageWidthMm = pageMm.width();
    m.pageHeightMm = pageMm.height();
    return m;
}

PageOrientation QtPrinter::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                           : PageOrientation::Portrait;
}

void QtPrinter::setOrientation(PageOrientation orientation)
{
    m_printer->setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

void QtPrinter::setJobTitle(const QString& title)
{
    m_printer->setDocName(title);
}

QString QtPrinter::outputFile() const
{
    return printsToFile() ? m_printer->outputFileName() : QString();
}

void QtPrinter::setOutputFile(const QString& path)
{
    // Given to the printer, the name would send the job to a file.
    m_proposedFile = path;
    if (!printsToFile())
        return;
    // An empty name would switch the printer back to the system's format.
    m_printer->setOutputFileName(path);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
}

namespace {

// Names without pictures or kinds: a completion list shows no more.
class NoFileIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo&) const override { return {}; }
};

// Qt's print dialog completes its Output file from a file system model
// that watches every folder it has listed, each change there listed again
// and sorted on the program's thread, and asks the icon theme and the MIME
// database about every file it meets, some of it on that thread too. On a
// machine busy writing in those folders (a build's temporary files in /tmp)
// the typing then waits on them. Completing a path needs names alone: each
// folder is read once while the dialog is open, and no file is asked
// about.
void quietCompletion(QLineEdit& file, const QAbstractFileIconProvider& icons)
{
    QCompleter* completer = file.completer();
    auto* model = completer ? qobject_cast<QFileSystemModel*>(completer->model()) : nullptr;
    if (!model)
        return;
    model->setOption(QFileSystemModel::DontWatchForChanges);
    model->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    model->setIconProvider(const_cast<QAbstractFileIconProvider*>(&icons));
}

} // namespace

bool QtPrinter::askPrint()
{
    // Outlives the dialog, whose model asks it.
    const NoFileIcons noIcons;
    m_paperNotice.clear();
    // The planner's sheet, even where an earlier dialog left the printer on
    // the queue's paper.
    const QPageSize planned = m_sheet.isValid() ? m_sheet : ownPaper();
    if (!m_printer->pageLayout().pageSize().isEquivalentTo(planned))
        setPaperSize(planned);
    QPrintDialog dialog(m_printer.get(), m_parent);
    // Qt's dialog asks before it gives a file that exists, under the name
    // typed (`notes`, where `notes.pdf` is written) and before the program
    // refuses a project: its check passes over the file field while that is
    // disabled, so the field is, from the button's press to the check's end.
    auto* const file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* const buttons = dialog.findChild<QDialogButtonBox*>();
    if (file)
        quietCompletion(*file, noIcons);
    // On a printer Qt's dialog proposes its own file in the home folder for
    // "Print to File (PDF)": the program's, beside the project, instead.
    if (file && !printsToFile() && !m_proposedFile.isEmpty())
        file->setText(m_proposedFile);
    bool setAside = false;
    if (file && buttons) {
        QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* pressed) {
            setAside = buttons->buttonRole(pressed) == QDialogButtonBox::AcceptRole && file->isEnabled();
            if (setAside)
                file->setEnabled(false);
        });
        // Connected after the dialog's own check, so it runs after it.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
            if (setAside)
                file->setEnabled(true);
            setAside = false;
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPageSize offered = m_printer->pageLayout().pageSize();
    const bool toFile = m_printer->outputFormat() == QPrinter::PdfFormat;
    const QPrinterInfo info = toFile ? QPrinterInfo() : QPrinterInfo(*m_printer);
    const SheetChoice sheet = sheetAfterPrintDialog(m_sheet, offered, info.defaultPageSize(),
                                                    info.supportedPageSizes(), toFile, m_printer->printerName());
    if (!sheet.size.isEquivalentTo(offered))
        setPaperSize(sheet.size);
    m_paperNotice = sheet.notice;
    // Paper picked in the dialog is the planner's; paper put in place of a
    // sheet the printer lacks is not, and the planner's stays picked. With
    // none picked the next print takes its destination's own paper again.
    if (sheet.picked)
        m_sheet = sheet.size;
    return true;
}

bool QtPrinter::askSetup()
{
    const QPageSize sheet = m_sheet.isValid() ? m_sheet : ownPaper();
    if (!m_printer->pageLayout().pageSize().isEquivalentTo(sheet))
        setPaperSize(sheet);
    // A print queue's dialog opens on the queue's default paper whatever the
    // printer holds, and its OK leaves the printer's paper as it was: the
    // list is turned to the planner's sheet before it shows, and the paper
    // picked in it is put on the printer here.
    QPageSetupDialog dialog(m_printer.get(), m_parent);
    QComboBox* const papers = paperListOf(dialog);
    if (papers) {
        const int entry = paperEntryOf(entriesOf(*papers), sheet);
        if (entry >= 0)
            papers->setCurrentIndex(entry);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (papers && papers->currentIndex() >= 0) {
        const QPageSize picked = entriesOf(*papers).value(papers->currentIndex());
        if (picked.isValid() && !m_printer->pageLayout().pageSize().isEquivalentTo(picked))
            setPaperSize(picked);
    }
    m_sheet = m_printer->pageLayout().pageSize();
    return true;
}

void QtPrinter::sendPageSize()
{
    // Qt names the sheet to a print queue as the job's "media" alone, and a
    // queue whose paper is a job default (lpadmin -o PageSize-default=A3)
    // then adds its own PageSize, which wins: the job names it too.
    const QString key = m_printer->pageLayout().pageSize().key();
    if (key.isEmpty())
        return;
    QPrintEngine* engine = m_printer->printEngine();
    QStringList options = engine->property(kCupsOptions).toStringList();
    qsizetype at = 0;
    while (at + 1 < options.size() && options[at] != QLatin1String("PageSize"))
        at += 2;
    if (at + 1 < options.size())
        options[at + 1] = key;
    else
        options << QStringLiteral("PageSize") << key;
    engine->setProperty(kCupsOptions, options);
}

QPainter* QtPrinter::beginDocument(const QString& title)
{
    if (m_painter)
        return nullptr;
    const bool toFile = printsToFile();
    if (toFile && (m_printer->outputFileName().isEmpty() || !m_pdfDevice))
        return nullptr;
    m_printer->setDocName(title);
    auto painter = std::make_unique<QPainter>();
    if (!toFile) {
        sendPageSize();
        if (!painter->begin(m_printer.get()))
            return nullptr;
    } else {
        // The PDF goes to the caller's device, never to the file in place: a
        // full disk would otherwise cost the file it replaces. The sheet and
        // resolution are the ones the page was measured on.
        auto pdf = std::make_unique<QPdfWriter>(m_pdfDevice);
        pdf->setResolution(m_printer->resolution());
        pdf->setPageLayout(m_printer->pageLayout());
        pdf->setTitle(title);
        pdf->setCreator(m_printer->creator());
        if (!painter->begin(pdf.get()))
            return nullptr;
        m_pdf = std::move(pdf);
    }
    m_painter = std::move(painter);
    return m_painter.get();
}

bool QtPrinter::newPage()
{
    if (!m_painter)
        return false;
    return m_pdf ? m_pdf->newPage() : m_printer->newPage();
}

bool QtPrinter::endDocument()
{
    if (!m_painter)
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    if (m_pdf) {
        m_pdf.reset();
        return ended;
    }
    return ended && m_printer->printerState() != QPrinter::Error;
}

} // namespace platform
