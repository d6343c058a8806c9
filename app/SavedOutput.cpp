/*
 * Turns the program's two file-producing outputs into messages for the user. saveMetafile writes
 * the finished canvas through files::saveReplacing. runPrintJob passes the printer, title and
 * drawing callback to platform::runPrintJob, with files::saveFile for output that goes to a file.
 * Each returns std::nullopt on success, or the text to show.
 */
#include "app/SavedOutput.h"

#include "files/SafeSave.h"
#include "platform/MetafileCanvas.h"
#include "platform/Printer.h"

#include <QIODevice>
#include <QPainter>

namespace {

QString couldNotWrite(const QString& path, const QString& reason)
{
    return files::saveFailedText(path, reason);
}

} // namespace

std::optional<QString> saveMetafile(platform::MetafileCanvas& canvas, const QString& path)
{
    // Captured by the writer callback, so the canvas's own failure text can win over the save
    // routine's reason.
    std::optional<QString> drawError;
    QString reason;
    const files::ReplaceResult result = files::saveReplacing(
        path,
        [&](QIODevice& out) {
            drawError = canvas.finish(out);
            // False when finish reported an error, so the write counts as failed.
            return !drawError;
        },
        &reason);
    if (result == files::ReplaceResult::Written)
        return std::nullopt;
    // The canvas error is preferred; the save routine's reason is used only when drawing succeeded
    // but the file was not written.
    return couldNotWrite(path, drawError ? *drawError : reason);
}

std::optional<QString> runPrintJob(platform::Printer& printer, const QString& title,
                                   const std::function<bool(QPainter&)>& draw)
{
    const platform::JobOutcome outcome = platform::runPrintJob(printer, title, draw, files::saveFile);
    switch (outcome.result) {
    case platform::JobOutcome::Result::Printed:
        return std::nullopt;
    case platform::JobOutcome::Result::NotStarted:
        return QStringLiteral("Could not print: the print job did not start.");
    case platform::JobOutcome::Result::Failed:
        // Falls through to the general printer message after the switch.
        break;
    case platform::JobOutcome::Result::NotSaved:
        // NotSaved concerns the printer's output file, so that path is named with the job's
        // reason.
        return couldNotWrite(printer.outputFile(), outcome.reason);
    }
    return QStringLiteral("Could not print: the printer reported an error.");
}
