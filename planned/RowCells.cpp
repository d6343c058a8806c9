/*
 * Holds the row-reading rules that the planned table's store and paste both use. listItems splits
 * comma cells, and wholeCell clamps a whole number to a range by falling back. constraintOfCells
 * pairs a date cell with a type cell and yields a stored code and date, or a refusal. checkLinks
 * reads the three link lists item by item, records the first refused column, and then keeps only
 * the entries that name another existing task, along with their lag and relation at the same
 * place.
 */
#include "planned/RowCells.h"

#include "model/DateTimeText.h"
#include "model/NumberFormat.h"
#include "model/PlannedInput.h"
#include "model/Reading.h"
#include "planned/PlannedTable.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace plannedit {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PlannedTable", text);
}

// A list item: a whole number, blanks around it allowed.

} // namespace

// A final comma is dropped but an inner empty item is not: "1,2," gives two items, "1,,2" gives
// three, and "," alone gives one empty item.
QStringList listItems(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList items = text.split(QLatin1Char(','));
    if (text.endsWith(QLatin1Char(',')))
        items.removeLast();
    return items;
}

std::optional<int> wholeCell(const QString& text, int lo, int hi, int fallback)
{
    const std::optional<int> value = model::parseInteger(text);
    if (!value)
        return std::nullopt;
    // A number outside lo..hi is not refused: with lo 1, hi 5 and fallback 1, "7" gives 1; only
    // text that is no integer gives nullopt.
    return *value >= lo && *value <= hi ? *value : fallback;
}

TypedConstraint constraintOfCells(const QString& dateText, const QString& typeText, bool typeTyped,
                                  std::int32_t keptType)
{
    TypedConstraint result;
    double date = 0.0;
    bool dated = false;   // a day before 30 Dec 1899 is a negative day number, still a date
    // A blank date cell leaves the task undated; text that fails to parse marks dateBad but stores
    // no date.
    if (!dateText.trimmed().isEmpty()) {
        if (const auto v = model::parseDateTime(dateText)) {
            date = *v;
            dated = true;
        } else {
            result.dateBad = true;
        }
    }
    // An untyped type cell keeps the task's code as it stands, even one outside the known range.
    std::int32_t type = keptType;
    if (typeTyped) {
        // The fallback value 0 is offered only when the row has neither a date nor unreadable date
        // text, so a blank type beside a date gets no default.
        const model::Reading<std::int32_t> v =
            model::readListItem(typeText, static_cast<std::int32_t>(model::ConstraintType::StartOnOrBefore),
                                static_cast<std::int32_t>(model::ConstraintType::FinishOnOrAfter),
                                dated || result.dateBad ? std::nullopt : std::optional<std::int32_t>(0));
        if (v.taken())
            type = *v.value;
        else
            result.typeRefusal = v.refusal;
    }
    // Both type and date are set only together: without a read date or with a refused type the
    // result stays at type 0 and date 0.
    if (dated && result.typeRefusal.isEmpty()) {
        result.type = type;
        const std::optional<model::ConstraintType> known = model::constraintType(type);
        // A code model::constraintType does not know stores the date as read, unconverted.
        result.storedDate = known ? model::storedConstraintDate(*known, date) : date;
    }
    return result;
}

CheckedLinks checkLinks(const LinkCells& typed, const QString& refCell, int ownRef, int taskCount)
{
    CheckedLinks result;
    // Only an exact match counts: Ref "4" with predecessors "4" clears all lists, while "4,5"
    // passes here and its 4 is dropped below by ownRef.
    if (typed.predecessors == refCell && !typed.predecessors.isEmpty()) {
        result.selfLink = true;
        return result;
    }
    // Only the first failure is kept, so a list that is too long outranks a bad item read after
    // it.
    auto fail = [&](int col, const QString& why) {
        if (result.badColumn < 0) {
            result.badColumn = col;
            result.error = why;
        }
    };
    const QStringList refs = listItems(typed.predecessors);
    const QStringList lags = listItems(typed.lags);
    const QStringList relations = listItems(typed.relations);
    const std::pair<int, const QStringList*> lists[] = {
        {PredecessorCol, &refs}, {LagCol, &lags}, {RelationCol, &relations}};
    for (const auto& [col, items] : lists)
        if (items->size() > model::kMaxLinks)
            fail(col, tr("A list holds at most %1 items").arg(model::kMaxLinks));
    // Each item read by its kind; the first refused names its column.
    const auto readItems = [&](const QStringList& items, int col, auto read) {
        // A refused item still pushes a default value, so each vector stays index-aligned with its
        // list.
        std::vector<typename decltype(read(QString()).value)::value_type> values;
        values.reserve(static_cast<std::size_t>(items.size()));
        for (const QString& item : items) {
            const auto v = read(item);
            if (!v.taken())
                fail(col, v.refusal);
            values.push_back(v.value.value_or(typename decltype(values)::value_type{}));
        }
        return values;
    };
    const auto whole = [](const QString& item) { return model::readWholeNumber(item); };
    const std::vector<std::int32_t> refValues = readItems(refs, PredecessorCol, whole);
    const std::vector<std::int32_t> lagValues = readItems(lags, LagCol, whole);
    const std::vector<model::LinkRelation> relationValues = readItems(relations, RelationCol, model::readRelation);
    // On any error kept stays empty and nothing is dropped.
    if (result.badColumn >= 0)
        return result;

    QStringList keptRefs, keptLags, keptRelations;
    const qsizetype n = std::max({refs.size(), lags.size(), relations.size()});
    // With taskCount 5 and ownRef 3, refs "2,9" and lags "1,3": i=0 keeps 2 and lag 1; i=1 drops 9
    // together with lag 3. A lag beyond the end of the refs list is still kept.
    for (qsizetype i = 0; i < n; ++i) {
        if (i < refs.size()) {
            const std::int32_t ref = refValues[static_cast<std::size_t>(i)];
            if (ref < 1 || ref > taskCount || ref == ownRef) {
                result.dropped = true;
                continue;
            }
            keptRefs << QString::number(ref);
        }
        if (i < lags.size())
            keptLags << QString::number(lagValues[static_cast<std::size_t>(i)]);
        if (i < relations.size())
            keptRelations << model::relationText(relationValues[static_cast<std::size_t>(i)]);
    }
    result.kept = {keptRefs.join(QLatin1Char(',')), keptLags.join(QLatin1Char(',')),
                   keptRelations.join(QLatin1Char(','))};
    return result;
}

} // namespace plannedit
