/*
 * Rebuilds a rich-text document from report lines: it clears the document, then writes each line
 * as its own left-aligned, indented paragraph, bold or regular, inside one edit block.
 */
#include "calendars/CalendarReportDocument.h"

#include <QTextCursor>
#include <QTextDocument>

namespace calendars {

void fillCalendarReport(QTextDocument& document, const std::vector<model::ReportLine>& lines)
{
    document.clear();
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignLeft);
    paragraph.setTextIndent(20);
    QTextCharFormat regular;
    regular.setFontWeight(QFont::Normal);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const model::ReportLine& line : lines) {
        const QTextCharFormat& format = line.bold ? bold : regular;
        // A cleared document still holds one empty block, so the first line formats that block
        // rather than inserting one, which would leave an empty paragraph on top.
        if (first) {
            cursor.setBlockFormat(paragraph);
            cursor.setBlockCharFormat(format);
            first = false;
        } else {
            cursor.insertBlock(paragraph, format);
        }
        cursor.insertText(line.text, format);
    }
    cursor.endEditBlock();
}

} // namespace calendars
