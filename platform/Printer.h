#pragma once

#include <QList>
#include <QPageSize>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace platform {

enum class PageOrientation { Portrait, Landscape };

// What the program measures on the current printer. Lengths are device
// pixels unless the name says otherwise. The page is the printable area;
// a painter on it has its origin at the printable area's top left corner.
struct PrinterMetrics {
    int dpiX = 0;                   // pixels per inch across
    int dpiY = 0;                   // pixels per inch down
    int pageWidth = 0;              // printable area
    int pageHeight = 0;
    int physicalWidth = 0;          // the whole sheet
    int physicalHeight = 0;
    int physicalOffsetX = 0;        // unprintable edge left of and above the page
    int physicalOffsetY = 0;
    double pageWidthMm = 0.0;       // printable area in millimetres
    double pageHeightMm = 0.0;
    friend bool operator==(const PrinterMetrics&, const PrinterMetrics&) = default;
};

// An A4 sheet at the resolution given, with an unprintable edge of
// edgePixels on every side.
PrinterMetrics a4Metrics(int dpi, PageOrientation orientation, int edgePixels = 0);

// The current printer. The program lays every page out for it, so preview
// and export measure it too. One job at a time:
//   QPainter* p = printer.beginDocument(title); ... printer.newPage(); ... printer.endDocument();
// The printer owns the painter, because a printer takes one painter per job
// and only the job can start a new page; the painter stays valid, and keeps
// its state from page to page, until endDocument.
class Printer {
public:
    virtual ~Printer() = default;

    // False when no printer is installed; jobs then go to a PDF file (outputFile).
    virtual bool isInstalled() const = 0;
    // True when jobs go to a PDF file (outputFile): no printer is installed,
    // or the print dialog sent the job to a file.
    virtual bool printsToFile() const = 0;
    virtual QString name() const = 0;                       // empty when printing to a file
    virtual PrinterMetrics metrics() const = 0;
    virtual PageOrientation orientation() const = 0;
    virtual void setOrientation(PageOrientation orientation) = 0;

    // The job's title, set before the print dialog: the dialog and a PDF
    // file take their default name from it. beginDocument sets it again.
    virtual void setJobTitle(const QString& title) = 0;

    // The PDF file the jobs are meant for while they print to a file; a job
    // without one cannot start. Empty while they print on a printer: set
    // then, it is the file the print dialog proposes should the planner send
    // the job to a file there.
    virtual QString outputFile() const = 0;
    virtual void setOutputFile(const QString& path) = 0;
    // Where such a job writes its PDF: the caller's device, which saves it
    // to outputFile() only once all of it is written (nothing is written to
    // the file in place); a job without one cannot start. Null ends it.
    virtual void setPdfDevice(QIODevice* device) = 0;

    // The print dialog (printer, copies) and the printer set-up dialog
    // (printer, paper, orientation). True when confirmed; either may change
    // the printer, so measure again afterwards. A print dialog that gives a
    // file (outputFile) asks nothing about it: the program judges the name
    // and asks before a replace, once, under the name it writes.
    virtual bool askPrint() = 0;
    virtual bool askSetup() = 0;
    // After a confirmed print dialog: why the job goes on other paper than
    // the sheet set before it (sheetAfterPrintDialog); empty when it does not.
    virtual QString paperNotice() const = 0;

    // Starts a job titled as given and returns the painter on its first page,
    // or null when the job could not start.
    virtual QPainter* beginDocument(const QString& title) = 0;
    // False without a job or when the printer refused the page.
    virtual bool newPage() = 0;
    // Ends the job; false without a job or when the printer reported an error.
    virtual bool endDocument() = 0;
};

// Writes a file through `write` the way the program saves every file
// (files::saveFile): the old file is replaced only once all of the new one
// is on the disk. False on failure, the system's reason in `reason`.
using FileSaver = std::function<bool(const QString& path, const std::function<bool(QIODevice&)>& write,
                                     QString* reason)>;

struct JobOutcome {
    enum class Result {
        Printed,      // printed, or the PDF saved
        NotStarted,   // the printer took no job
        Failed,       // drawing a page or the printer failed
        NotSaved,     // the PDF could not be saved; reason says why
    };
    Result result = Result::Printed;
    QString reason;
};

// One print job titled `title`: `draw` paints the pages on the painter
// (printer.newPage() between them) and says whether all were drawn. A job
// printed to a file saves its PDF to outputFile() through `save`, so a
// failure keeps the file that was there.
JobOutcome runPrintJob(Printer& printer, const QString& title, const std::function<bool(QPainter&)>& draw,
                       const FileSaver& save);

// Prints a rich text on as many pages as it needs, without a dialog, as
// runPrintJob does.
JobOutcome printText(Printer& printer, const QTextDocument& document, const QString& title, const FileSaver& save);

// The sheet a job prints on after the print dialog. A print queue's dialog
// puts the queue's default paper in place of the sheet set in Page Setup
// (`planned`): the planner's sheet is kept where the destination has that
// paper (a PDF file has every paper; a printer listing none is taken to have
// it), else the printer's paper stays and the notice says so. A paper other
// than the queue's default was chosen in the dialog, and stays. With no
// sheet set (`planned` invalid) the job takes the paper the destination
// offers: a queue's own, or what the dialog chose.
struct SheetChoice {
    QPageSize size;
    QString notice;       // empty when nothing needs saying
    bool picked = false;  // the planner's sheet from now on
};
SheetChoice sheetAfterPrintDialog(const QPageSize& planned, const QPageSize& offered, const QPageSize& printerDefault,
                                  const QList<QPageSize>& printerPapers, bool toFile, const QString& printerName);

// The entry of a paper list (items holding QPageSize data, as the printer
// set-up dialog's list does) that shows `sheet`; -1 when none does.
int paperEntryOf(const QList<QPageSize>& entries, const QPageSize& sheet);

// The platform's printer. With no printer installed, or when asked to, it
// writes PDF files at 600 dpi on A4 instead, the printable area the whole
// sheet (7016 x 4961 landscape, as new layouts assume); the caller picks the
// file (for example through FileDialogs) with setOutputFile before the job.
class QtPrinter : public Printer {
public:
    enum class Target { Installed, PdfFile };
    // Installed falls back to PdfFile when the system has no printer.
    explicit QtPrinter(QWidget* parent = nullptr, Target target = Target::Installed);
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    bool isInstalled() const override;
    bool printsToFile() const override;
    QString name() const override;
    PrinterMetrics metrics() const override;
    PageOrientation orientation() const override;
    void setOrientation(PageOrientation orientation) override;
    void setJobTitle(const QString& title) override;
    QString outputFile() const override;
    void setOutputFile(const QString& path) override;
    void setPdfDevice(QIODevice* device) override { m_pdfDevice = device; }
    // The paper, orientation kept; for a PDF printer the whole sheet stays
    // printable.
    void setPaperSize(const QPageSize& size);
    // Keeps the planner's sheet as sheetAfterPrintDialog decides.
    bool askPrint() override;
    // Opens on the planner's sheet, not the queue's default paper a print
    // queue's dialog shows; the sheet confirmed becomes the planner's.
    bool askSetup() override;
    // The sheet set in Page Setup (or chosen in a print dialog): what a job
    // is laid out and printed on wherever the printer has it. Invalid while
    // none is picked: a job then takes the printer's own default paper.
    QPageSize plannedSheet() const { return m_sheet; }
    QString paperNotice() const override { return m_paperNotice; }
    QPainter* beginDocument(const QString& title) override;
    bool newPage() override;
    bool endDocument() override;

private:
    // The paper of the printer as it is set up: a print queue's default, A4
    // for a PDF.
    QPageSize ownPaper() const;
    // Names the printer's sheet in the job's options, as a print queue reads it.
    void sendPageSize();

    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPdfWriter> m_pdf;       // the job's writer when printing to a PDF
    std::unique_ptr<QPainter> m_painter;
    QIODevice* m_pdfDevice = nullptr;
    QString m_proposedFile;   // the print dialog's file while a printer prints
    bool m_installed = false;
    QString m_paperNotice;
    // Held apart from the printer's own: a print dialog puts the queue's
    // default paper on the printer, and that is no choice of the planner.
    // Invalid until the planner picks one.
    QPageSize m_sheet;
};

} // namespace platform
