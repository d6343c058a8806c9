#pragma once

#include "platform/Printer.h"

#include <QImage>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class QPainter;

namespace platform {

struct PrinterDialogCall {
    enum class Kind { Print, Setup };
    Kind kind = Kind::Print;
    PageOrientation orientation = PageOrientation::Portrait;   // when the dialog opened
    QString jobTitle;                                          // likewise
    QString outputFile;                                        // the PDF it proposed, likewise
};

// A confirmed dialog may leave the printer in another orientation, or
// switch to another printer (other metrics).
struct PrinterDialogAnswer {
    bool accepted = false;
    std::optional<PageOrientation> orientation;
    std::optional<PrinterMetrics> metrics;
    QString paperNotice;      // the print dialog left other paper than was set
    std::optional<QString> outputFile;   // the file (or folder) the print dialog gave; with a
                                         // printer installed, sent the job to a file
};

// A printer for tests: a fixed sheet (A4 landscape at 96 dpi unless given)
// whose pages are images at the printer's resolution, and scripted answers
// for its dialogs. Turning the sheet swaps its width and height. A dialog
// with no queued answer is unexpected: it is reported through onUnexpected
// and cancelled.
class FakePrinter : public Printer {
public:
    explicit FakePrinter(const PrinterMetrics& metrics = a4Metrics(96, PageOrientation::Landscape),
                         PageOrientation orientation = PageOrientation::Landscape);
    ~FakePrinter() override;
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    bool isInstalled() const override { return m_installed; }
    bool printsToFile() const override { return !m_installed || m_toFile; }
    QString name() const override { return m_installed ? m_name : QString(); }
    PrinterMetrics metrics() const override { return m_metrics; }
    PageOrientation orientation() const override { return m_orientation; }
    void setOrientation(PageOrientation orientation) override;
    void setJobTitle(const QString& title) override { m_jobTitle = title; }
    QString outputFile() const override { return m_outputFile; }
    void setOutputFile(const QString& path) override { m_outputFile = path; }
    // Without a printer the pages go to the device as a PDF when the job ends.
    void setPdfDevice(QIODevice* device) override { m_pdfDevice = device; }
    bool askPrint() override;
    bool askSetup() override;
    QString paperNotice() const override { return m_paperNotice; }
    QPainter* beginDocument(const QString& title) override;
    bool newPage() override;
    bool endDocument() override;

    // Test set-up.
    void setInstalled(bool installed) { m_installed = installed; }
    void setName(const QString& name) { m_name = name; }
    void setMetrics(const PrinterMetrics& metrics) { m_metrics = metrics; }
    void expectPrint(bool accepted, std::optional<PrinterMetrics> switchTo = std::nullopt,
                     const QString& paperNotice = QString())
    {
        m_answers.push_back({accepted, std::nullopt, switchTo, paperNotice, std::nullopt});
    }
    // A confirmed print dialog that gave this file or folder for the PDF.
    void expectPrintTo(const QString& outputFile)
    {
        m_answers.push_back({true, std::nullopt, std::nullopt, QString(), outputFile});
    }
    void expectSetup(bool accepted, std::optional<PageOrientation> orientation = std::nullopt)
    {
        m_answers.push_back({accepted, orientation, std::nullopt, QString(), std::nullopt});
    }

    // What happened.
    const std::vector<PrinterDialogCall>& dialogs() const { return m_dialogs; }
    std::size_t pendingAnswers() const { return m_answers.size(); }
    bool inJob() const { return m_painter != nullptr; }
    int jobsEnded() const { return m_jobsEnded; }
    const QString& title() const { return m_title; }           // of the last job
    // Of the last job, complete once it ended. A deque, so a page stays where it
    // is while the job adds pages (a text layout may keep the first as its device).
    const std::deque<QImage>& pages() const { return m_pages; }

    std::function<void(const PrinterDialogCall&)> onUnexpected;
    // Answers a dialog no queued answer is left for, when set.
    std::function<std::optional<PrinterDialogAnswer>(const PrinterDialogCall&)> answerBy;
private:
    bool answer(PrinterDialogCall::Kind kind);
    QImage blankPage() const;

    PrinterMetrics m_metrics;
    PageOrientation m_orientation;
    QString m_name = QStringLiteral("Fake Printer");
    QString m_outputFile;
    QIODevice* m_pdfDevice = nullptr;
    QString m_jobTitle;
    QString m_paperNotice;
    bool m_installed = true;
    bool m_toFile = false;       // a print dialog sent the jobs to a file
    std::deque<PrinterDialogAnswer> m_answers;
    std::vector<PrinterDialogCall> m_dialogs;
    std::unique_ptr<QPainter> m_painter;
    std::deque<QImage> m_pages;
    QString m_title;
    int m_jobsEnded = 0;
};

} // namespace platform
