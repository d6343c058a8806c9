#include "calendars/FreeTextTable.h"

#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/Reading.h"
#include "model/SameImage.h"
#include "model/Text.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace calendars {

namespace {

QString cellOf(const model::Annotate& a, int col)
{
    switch (col) {
    case FreeTextTable::RefCol: return QString::number(a.Ref);
    case FreeTextTable::TextCol: return model::readField(a.Text);
    case FreeTextTable::ChainageCol: return model::generalNumber(a.Chainage);
    case FreeTextTable::DateCol: return model::formatShortDate(a.Date);
    default: return QString();
    }
}

// A new row holds a free text once its text, chainage and date are given.
bool complete(const QString& text, const QString& chainage, const QString& date)
{
    return !text.isEmpty() && !chainage.isEmpty() && !date.isEmpty();
}

} // namespace

FreeTextTable::FreeTextTable()
{
    const char* headings[ColCount] = {"Ref", "Text", "Chainage", "Date"};
    for (int col = 0; col < ColCount; ++col)
        m_table.setHeading(col, QString::fromLatin1(headings[col]));
    // What is written on the chart, named by nothing: a free text's text may
    // be emptied, and the free text stays where it stands.
    m_table.setHeldText(TextCol, {sizeof(model::Annotate::Text), platform::TextRole::Free});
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
    m_texts = std::move(texts);
    m_table.fill(n, [texts = m_texts](int rec, int col) { return cellOf((*texts)[static_cast<std::size_t>(rec)], col); });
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
        // The one row is emptied, and is no free text's row any more: the
        // store leaves it out as a row not typed yet.
        const QString ref = m_table.cell(RefCol, 1);
        m_table.fill(0, [](int, int) { return QString(); });
        m_table.setCell(RefCol, 1, ref);
        return;
    }
    // The rows below move up with the free texts they show and what was typed
    // in them; the Ref column stays, so the rows keep their numbers.
    std::vector<QString> refs;
    std::vector<std::uint32_t> typed;
    for (int row = r; row <= last; ++row) {
        refs.push_back(m_table.cell(RefCol, row));
        typed.push_back(m_edited.of(row));
    }
    m_table.moveRow(r, last);
    m_table.setRowCount(last);
    m_edited.clean(last, ~std::uint32_t{0});   // the row cut off
    for (int row = r; row < last; ++row) {
        const auto at = static_cast<std::size_t>(row - r);
        m_table.setCell(RefCol, row, refs[at]);
        // A moved row reads only the cells typed in it: the others keep
        // their free text's values.
        m_edited.clean(row, ~std::uint32_t{0});
        m_edited.mark(row, typed[at + 1] | (1u << RefCol));
    }
}

FreeTextTable::StoreResult FreeTextTable::StoreGrid(model::ProjectStore& store)
{
    StoreResult result;
    if ((result.refused = refusal()))
        return result;
    const model::ChartParams& layout = store.WorkingLayout;
    const QString fontName = model::readField(layout.FreeTextFontName);
    // The cell shows the day alone: a time of day a record holds stays
    // while its cell still shows that day.
    std::map<int, double> heldDates;
    for (int i = 1; i <= store.AnnotationCount(); ++i)
        heldDates.emplace(store.Annotations[i].Ref, store.Annotations[i].Date);
    std::vector<model::Annotate> kept;
    for (int row = 1; row < m_table.rowCount(); ++row) {
        const QString text = m_table.cell(TextCol, row);
        const QString chainageText = m_table.cell(ChainageCol, row);
        const QString dateText = m_table.cell(DateCol, row);
        // A row not complete holds no free text yet (refusal() refuses an
        // emptied cell of a free text's row but its text's).
        if (!holdsRecord(row))
            continue;
        // Read by refusal() where typed in.
        const model::Annotate* keptChainage = untypedRecord(row, ChainageCol);
        const model::Annotate* keptDate = untypedRecord(row, DateCol);
        const double chainage = keptChainage ? keptChainage->Chainage : *model::readNumber(chainageText).value;
        const int ref = model::parseInteger(m_table.cell(RefCol, row)).value_or(row);
        double day = 0.0;
        if (keptDate) {
            day = keptDate->Date;
        } else {
            const double date = *model::readDate(dateText, model::DayNumbers::Taken).value;
            const auto held = heldDates.find(ref);
            day = held != heldDates.end() && model::wholeDay(held->second) == model::wholeDay(date)
                      ? held->second
                      : model::wholeDay(date);
        }
        kept.emplace_back(ref, text.left(FreeTextLength), chainage, day, 0, fontName,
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
    result.stored = true;
    return result;
}

QString FreeTextTable::cellRefusal(int col, int row) const
{
    const QString text = m_table.cell(col, row);
    if (text.isEmpty())
        return {};                  // a row not complete yet is not stored
    if (col == ChainageCol)
        return model::readNumber(text).refusal;
    if (col == DateCol)
        return model::readDate(text, model::DayNumbers::Taken).refusal;
    return {};
}

std::optional<platform::CellRefusal> FreeTextTable::refusal() const
{
    // As StoreGrid reads the rows: the complete ones, the cells typed in. A
    // free text's row is always read: a cell of it emptied, or the whole row,
    // is refused; only Delete removes a free text.
    return platform::firstRefusal(1, m_table.rowCount() - 1, {TextCol, ChainageCol, DateCol}, [this](int col, int row) {
        if (holdsText(row) && m_table.cell(col, row).isEmpty() && !m_table.heldText(col).holdsText())
            return QStringLiteral("The free text of Ref %1 has no %2. Type it, or remove the free text with Delete.")
                .arg(m_table.cell(RefCol, row), m_table.heading(col).toLower());
        const bool read = holdsRecord(row) && !untypedRecord(row, col);
        return read ? cellRefusal(col, row) : QString();
    });
}

bool FreeTextTable::holdsRecord(int row) const
{
    const QString chainage = m_table.cell(ChainageCol, row);
    const QString date = m_table.cell(DateCol, row);
    return complete(m_table.cell(TextCol, row), chainage, date)
           || (holdsText(row) && !chainage.isEmpty() && !date.isEmpty());
}

bool FreeTextTable::holdsText(int row) const
{
    const int record = m_table.recordOfRow(row);
    return m_texts && record >= 0 && record < static_cast<int>(m_texts->size());
}

const model::Annotate* FreeTextTable::untypedRecord(int row, int col) const
{
    const int record = m_table.recordOfRow(row);
    if ((m_edited.of(row) >> col & 1u) != 0 || !m_texts || record < 0 || record >= static_cast<int>(m_texts->size()))
        return nullptr;
    return &(*m_texts)[static_cast<std::size_t>(record)];
}

QString FreeTextTable::filledText(int row, int col) const
{
    const int record = m_table.recordOfRow(row);
    if (!m_texts || record < 0 || record >= static_cast<int>(m_texts->size()))
        return {};
    return cellOf((*m_texts)[static_cast<std::size_t>(record)], col);
}

void FreeTextTable::dropRefused(const platform::CellRefusal& refused)
{
    // The filled text always reads; an empty cell is never read: each drop ends one refusal.
    // A free text's row emptied comes back whole with one answer.
    const bool emptied = holdsText(refused.row) && m_table.cell(refused.col, refused.row).isEmpty();
    for (const int col : {TextCol, ChainageCol, DateCol})
        if (col == refused.col || (emptied && m_table.cell(col, refused.row).isEmpty()))
            m_table.restoreCell(col, refused.row, filledText(refused.row, col), false);
}

model::RecomputedFields sharedFreeTextFields()
{
    using model::Annotate;
    return model::RecomputedFields().inEach(&model::ProjectStore::Annotations, &Annotate::FontName,
                                            &Annotate::FontSize, &Annotate::FontColour, &Annotate::FontStyle,
                                            &Annotate::Anchor);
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
