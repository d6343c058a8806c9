#include "calendars/FreeTextTable.h"

#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/SameImage.h"
#include "model/Text.h"

#include <cmath>
#include <memory>
#include <vector>

namespace calendars {

FreeTextTable::FreeTextTable()
{
    const char* headings[ColCount] = {"Ref", "Text", "Chainage", "Date"};
    for (int col = 0; col < ColCount; ++col)
        m_table.setHeading(col, QString::fromLatin1(headings[col]));
    m_table.setCell(RefCol, 1, QStringLiteral("1"));
}

void FreeTextTable::FillGrid(const model::ProjectStore& store)
{
    // The rows read a copy of the texts: a store (Apply, or before another
    // command) replaces the list under rows the table keeps, some with fewer
    // texts than there were rows.
    const int n = store.AnnotationCount();
    auto texts = std::make_shared<std::vector<model::Annotate>>();
    texts->reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        texts->push_back(store.Annotations[i]);
    m_table.fill(n, [texts = std::shared_ptr<const std::vector<model::Annotate>>(std::move(texts))](int rec, int col) {
        const model::Annotate& a = (*texts)[static_cast<std::size_t>(rec)];
        switch (col) {
        case RefCol: return QString::number(a.Ref);
        case TextCol: return model::readField(a.Text);
        case ChainageCol: return model::generalNumber(a.Chainage);
        case DateCol: return model::formatShortDate(a.Date);
        default: return QString();
        }
    });
    if (n == 0)
        m_table.setCell(RefCol, 1, QStringLiteral("1"));
}

bool FreeTextTable::AddRow()
{
    const int rows = m_table.rowCount();
    if (rows >= FreeTextRowLimit)
        return false;
    m_table.setRowCount(rows + 1);
    m_table.setCell(RefCol, rows, QString::number(rows));
    for (int col = TextCol; col < ColCount; ++col)
        m_table.setCell(col, rows, QString());
    return true;
}

void FreeTextTable::DeleteRow(int r)
{
    const int last = m_table.rowCount() - 1;
    if (r < 1 || r > last)
        return;
    if (last == 1) {
        for (int col = TextCol; col < ColCount; ++col)
            m_table.setCell(col, 1, QString());
        return;
    }
    for (int row = r; row < last; ++row)
        for (int col = TextCol; col < ColCount; ++col)
            m_table.setCell(col, row, m_table.cell(col, row + 1));
    m_table.setRowCount(last);
}

FreeTextTable::StoreResult FreeTextTable::StoreGrid(model::ProjectStore& store)
{
    StoreResult result;
    const model::ChartParams& layout = store.WorkingLayout;
    const QString fontName = model::readField(layout.FreeTextFontName);
    std::vector<model::Annotate> kept;
    std::vector<int> badDates;
    for (int row = 1; row < m_table.rowCount(); ++row) {
        const QString text = m_table.cell(TextCol, row);
        const QString chainageText = m_table.cell(ChainageCol, row);
        const QString dateText = m_table.cell(DateCol, row);
        if (text.isEmpty() || chainageText.isEmpty() || dateText.isEmpty())
            continue;
        const std::optional<double> chainage = model::parseNumber(chainageText);
        if (!chainage) {
            result.row = row;
            result.col = ChainageCol;
            result.message = QStringLiteral("'%1' is not a valid floating point value").arg(chainageText);
            return result;
        }
        std::optional<double> date = model::parseDateTime(dateText);
        if (!date)
            date = model::parseNumber(dateText);
        if (!date || !std::isfinite(*date)) {
            badDates.push_back(row);
            date = store.DefaultDate;
        }
        const int ref = model::parseInteger(m_table.cell(RefCol, row)).value_or(row);
        kept.emplace_back(ref, text.left(FreeTextLength), *chainage, model::wholeDay(*date), 0, fontName,
                          layout.FreeTextFontSize, layout.FreeTextFontColour, layout.FreeTextFontStyle);
        if (static_cast<int>(kept.size()) >= model::AnnotationCapacity)
            break;
    }
    result.changed = static_cast<int>(kept.size()) != store.AnnotationCount();
    for (int i = 0; i < static_cast<int>(kept.size()) && !result.changed; ++i)
        result.changed = !model::sameImage(kept[static_cast<std::size_t>(i)], store.Annotations[i + 1]);
    store.Annotations.clear();
    for (const model::Annotate& a : kept)
        (void)store.Annotations.add(a);
    for (int row : badDates)
        m_table.setCell(DateCol, row, model::formatShortDate(store.DefaultDate));
    result.stored = true;
    result.datesFailed = !badDates.empty();
    return result;
}

void setFreeTextGlobal(model::ProjectStore& store, bool shown)
{
    store.WorkingLayout.FreeTextShowGlobal = shown ? 1 : 0;
    store.DrawingSettings.FreeTextShowGlobal = shown ? 1 : 0;
}

void setFreeTextLocal(model::ProjectStore& store, bool shown)
{
    store.WorkingLayout.FreeTextShowLocal = shown ? 1 : 0;
}

} // namespace calendars
