#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool QtClipboard::hasText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString formatClipboardTable(const QStringList& titleLines, const TableRows& rows)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const QString& line : titleLines)
        out += line + crlf;
    bool first = true;
    for (const QStringList& row : rows) {
        if (!first)
            out += crlf;
        first = false;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += QLatin1Char('\t');
            out += QLatin1Char('"') + row[i] + QLatin1Char('"');
        }
    }
    return out;
}

} // namespace platform
