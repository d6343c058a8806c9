/*
 * Routes the unexpected-dialog report of five fakes (messages, file dialogs, printer, fonts and
 * colours) into one function, each with a line naming what was shown. The dialog runner and
 * clipboard get none.
 */
#include "tests/fakes/ScriptedServices.h"

namespace platform {

void ScriptedServices::reportUnexpected(const std::function<void(const QString& what)>& report)
{
    // Each lambda keeps its own copy of report, so the caller's function may go out of scope;
    // calling again replaces the handlers set before.
    messages.onUnexpected = [report](const MessageBoxCall& call) {
        report(QStringLiteral("message box \"%1\" (%2)").arg(call.text, call.caption));
    };
    fileDialogs.onUnexpected = [report](const FileDialogCall& call) {
        report(QStringLiteral("%1 dialog \"%2\"")
                   .arg(call.kind == FileDialogKind::Open ? QStringLiteral("open") : QStringLiteral("save"),
                        call.options.title));
    };
    printer.onUnexpected = [report](const PrinterDialogCall& call) {
        report(call.kind == PrinterDialogCall::Kind::Print ? QStringLiteral("print dialog")
                                                           : QStringLiteral("printer set-up dialog"));
    };
    fonts.onUnexpected = [report](const FontChoice& initial) {
        report(QStringLiteral("font dialog for %1 %2 pt").arg(initial.name).arg(initial.size));
    };
    colours.onUnexpected = [report](Colour initial) {
        // Eight upper-case hex digits, zero-padded: the value 255 gives $000000FF.
        const QString hex = QStringLiteral("%1").arg(static_cast<quint32>(initial), 8, 16, QLatin1Char('0'));
        report(QStringLiteral("colour dialog for $") + hex.toUpper());
    };
}

} // namespace platform
