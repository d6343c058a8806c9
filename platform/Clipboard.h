#pragma once

#include <QString>
#include <QStringList>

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

} // namespace platform
