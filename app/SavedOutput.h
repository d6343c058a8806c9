#pragma once

#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace platform {
class MetafileCanvas;
class Printer;
}

// The chart's metafile and PDF output, saved the way projects are: to a
// temporary file replacing the target only once all of it was written, so
// a failure never costs the file that was there. Empty on success, else the
// message to show.

// Finishes the canvas into `path`.
std::optional<QString> saveMetafile(platform::MetafileCanvas& canvas, const QString& path);

// One print job titled `title`: `draw` paints its pages on the painter and
// says whether they were all drawn. Without an installed printer the job
// goes to the printer's output file as a PDF.
std::optional<QString> runPrintJob(platform::Printer& printer, const QString& title,
                                   const std::function<bool(QPainter&)>& draw);
