#include "app/SavedOutput.h"

#include "files/SafeSave.h"
#include "platform/MetafileCanvas.h"
#include "platform/Printer.h"

#include <QDir>
#include <QIODevice>

namespace {

QString couldNotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

// The job on the printer; the failure's message, empty when it printed.
QString printJob(platform::Printer& printer, const QString& title, const std::function<bool(QPainter&)>& draw)
{
    QPainter* painter = printer.beginDocument(title);
    if (!painter)
        return QStringLiteral("Could not print: the print job did not start.");
    const bool drawn = draw(*painter);
    if (!printer.endDocument() || !drawn)
        return QStringLiteral("Could not print: the printer reported an error.");
    return QString();
}

} // namespace

std::optional<QString> saveMetafile(platform::MetafileCanvas& canvas, const QString& path)
{
    std::optional<QString> drawError;
    QString reason;
    const files::ReplaceResult result = files::saveReplacing(
        path,
        [&](QIODevice& out) {
            drawError = canvas.finish(out);
            return !drawError;
        },
        &reason);
    if (result == files::ReplaceResult::Written)
        return std::nullopt;
    return couldNotWrite(path, drawError ? *drawError : reason);
}

std::optional<QString> runPrintJob(platform::Printer& printer, const QString& title,
                                   const std::function<bool(QPainter&)>& draw)
{
    QString failure;
    if (printer.isInstalled()) {
        failure = printJob(printer, title, draw);
        return failure.isEmpty() ? std::nullopt : std::optional<QString>(failure);
    }
    const QString path = printer.outputFile();
    QString reason;
    const files::ReplaceResult result = files::saveReplacing(
        path,
        [&](QIODevice& out) {
            printer.setPdfDevice(&out);
            failure = printJob(printer, title, draw);
            printer.setPdfDevice(nullptr);
            return failure.isEmpty();
        },
        &reason);
    if (result == files::ReplaceResult::Written)
        return std::nullopt;
    return failure.isEmpty() ? couldNotWrite(path, reason) : failure;
}
