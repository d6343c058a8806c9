#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual bool hasText() const = 0;
};

class QtClipboard : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
    bool hasText() const override;
};

using TableRows = std::vector<QStringList>;

// Clipboard table: the title lines, each ending in CR LF, then every row, each
// cell in double quotes, TAB between cells, CR LF between rows and none after
// the last, so a pasting program sees no empty last row.
QString formatClipboardTable(const QStringList& titleLines, const TableRows& rows);

// A cell as spreadsheets read it: in double quotes with a quote inside
// doubled, so a quote at its end, a TAB or a line end stays in the cell.
void appendQuotedCell(QString& out, QStringView cell);
// A title line or an unquoted cell: as it stands, unless it starts with a
// quote (after blanks or none) or holds a TAB or a line end, which a
// spreadsheet reads as one cell only in quotes (as above).
void appendPlainCell(QString& out, QStringView cell);

} // namespace platform
