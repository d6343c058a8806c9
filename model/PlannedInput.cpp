/*
 * Moves a planned editor row into a planned record, shows the record's link lists as the editor's
 * texts, and edits those lists when tasks are removed or renumbered. The three link lists are
 * 1-based parallel arrays: slot i of PredecessorRefs, PredecessorLags and PredecessorRelations is
 * one link, slot 0 stays unused, and each list has its own count. Readers clamp a count to
 * 0..kMaxLinks before indexing, since a damaged count may lie outside that range. SetAll parses
 * and checks everything into a copy, and assigns the task only after every check passes.
 */
#include "model/PlannedInput.h"

#include "model/NumberFormat.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "model/planned.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace model {

namespace {

// Entries are indexed from 1 like the record's lists, so SetAll copies entry i to slot i.
// parseList refuses a list with more than kMaxLinks items before filling anything, so count never
// passes kMaxLinks.
struct ParsedList {
    std::array<std::int32_t, kMaxLinks + 1> entries{};   // entry 0 unused
    std::int32_t count = 0;
};

enum class ListKind { Predecessors, Lags, Relations };

// Looks messages up under the PlannedInput context, since the functions here belong to no class
// that would supply one.
QString tr(const char* text)
{
    return QCoreApplication::translate("PlannedInput", text);
}

// Splits at commas; a final comma adds no item, so "4,7," is two items.
QStringList listItems(const QString& text)
{
    QStringList items = text.split(QLatin1Char(','));
    if (!items.isEmpty() && text.endsWith(QLatin1Char(',')))
        items.removeLast();
    // Splitting an empty text gives one empty item and no final comma, so the result is cleared
    // here; an empty text is zero items, not one blank item.
    if (text.isEmpty())
        items.clear();
    return items;
}

std::optional<QString> parseList(const QString& text, ListKind kind, std::int32_t ownRef, ParsedList& out)
{
    const QStringList items = listItems(text);
    // The size is checked before any item is stored, so entries, with kMaxLinks + 1 slots, is
    // never written past its end.
    if (items.size() > kMaxLinks)
        return tr("A list holds at most %1 items: %2").arg(kMaxLinks).arg(quoted(text));
    for (const QString& item : items) {
        std::int32_t value = 0;
        if (kind == ListKind::Relations) {
            // Relation items are never refused: relationOfText turns any text other than exactly
            // FS or BS into SS, unlike readRelation.
            value = static_cast<std::int32_t>(relationOfText(item));
        } else {
            const Reading<std::int32_t> whole = readWholeNumber(item);
            if (!whole.taken())
                return whole.refusal;
            value = *whole.value;
            // A task naming itself as a predecessor keeps its slot, so lags and relations stay
            // aligned, but its reference becomes 0.
            if (kind == ListKind::Predecessors && value == ownRef)
                value = 0;
        }
        // Incrementing first puts the first item in entry 1.
        out.entries[static_cast<std::size_t>(++out.count)] = value;
    }
    return std::nullopt;
}

// Keeps loops over a damaged count, negative or too large, inside the record's arrays: a count of
// 14 with most set to 10 reads slots 1..10.
int clampedCount(std::int32_t count, int most)
{
    return std::clamp(count, 0, most);
}

QString joined(const QStringList& items)
{
    QString text;
    for (const QString& item : items) {
        if (text.isEmpty())
            text = item;
        else
            text += QLatin1Char(',') + item;
    }
    return text;
}

} // namespace

std::optional<QString> SetAll(planned& task, const PlannedRow& row, std::int32_t nonFullDayRule)
{
    // Every double is checked before anything else, so a NaN or infinity refuses the row with
    // nothing parsed or stored.
    for (double value : {row.chainageFrom, row.chainageTo, row.productionRate, row.ratePercent,
                         row.timeRiskAllowance, row.constraintDate, row.pointDuration,
                         row.startLabelChainageOffset, row.startLabelTimeOffset,
                         row.endLabelChainageOffset, row.endLabelTimeOffset}) {
        if (!std::isfinite(value))
            return tr("Numbers must be finite");
    }
    ParsedList predecessors;
    ParsedList lags;
    ParsedList relations;
    if (auto error = parseList(row.predecessors, ListKind::Predecessors, row.ref, predecessors))
        return error;
    if (auto error = parseList(row.lags, ListKind::Lags, row.ref, lags))
        return error;
    if (auto error = parseList(row.relations, ListKind::Relations, row.ref, relations))
        return error;

    // Starting from a copy of task is what keeps every field the row lacks; task itself is
    // assigned only at the end.
    planned result = task;
    result.Ref = row.ref;
    result.ElementRef = row.elementRef;
    writeField(result.Description, row.description);
    result.ChainageFrom = row.chainageFrom;
    result.ChainageTo = row.chainageTo;
    result.ProductionRate = row.productionRate;
    result.RatePercent = row.ratePercent;
    result.TimeRiskAllowance = row.timeRiskAllowance;
    result.PointDuration = row.pointDuration;
    // Any nonzero point duration sets the flag: 0.5 gives 1 and 0.0 gives 0.
    result.HasPointDuration = row.pointDuration != 0.0 ? 1 : 0;
    result.CalendarNumber = row.calendarNumber;
    result.SetLabelSettings(row.startLabelShown, row.endLabelShown, row.startLabelAlignment,
                            row.startLabelChainageOffset, row.startLabelTimeOffset, row.endLabelAlignment,
                            row.endLabelChainageOffset, row.endLabelTimeOffset);
    result.ActivityCode1 = row.activityCode1;
    result.ActivityCode2 = row.activityCode2;
    result.ActivityCode3 = row.activityCode3;
    writeField(result.UserField1, row.userField1);
    writeField(result.UserField2, row.userField2);
    // All kMaxLinks slots are copied, not just the new counts, so slots past a shorter list get
    // the parsed list's zeros and no earlier link lingers there.
    for (int i = 1; i <= kMaxLinks; ++i) {
        result.PredecessorRefs[i] = predecessors.entries[static_cast<std::size_t>(i)];
        result.PredecessorLags[i] = lags.entries[static_cast<std::size_t>(i)];
        result.PredecessorRelations[i] = relations.entries[static_cast<std::size_t>(i)];
    }
    result.PredecessorCount = predecessors.count;
    result.LagCount = lags.count;
    result.RelationCount = relations.count;
    result.ConstraintDate = row.constraintDate;
    result.ConstraintType = row.constraintType;
    // What the row gives is kept too: beyond the bound the project reader
    // would change it at the next opening (the derived values are held
    // there as they are computed, so their holding is what tells).
    bool fits = ComputeLength(result);
    // Each computation is called before the && so every one runs and sets its value even after an
    // earlier one fails.
    fits = ComputeDuration(result, nonFullDayRule) && fits;
    fits = ComputeRates(result) && fits;
    // The sum of work and point duration is checked too, since each may be storable alone while
    // their sum is not.
    if (!fits || !isStorableNumber(result.WorkDuration + result.PointDuration))
            return tr("The chainages, rates and durations give a length, duration or rate beyond %1")
                .arg(generalNumber(LargestNumber));
    task = result;
    return std::nullopt;
}

void RemovePredecessor(planned& task, std::int32_t ref)
{
    // Trace with refs 5,3,5, n = 3 and ref 5: slot 1 matches, and the lists shift to 3,5,0 with n
    // = 2. Slot 1 then holds 3, so the loop moves on. Slot 2 holds 5, and the lists shift to 3,0,0
    // with n = 1.
    int n = clampedCount(task.PredecessorCount, kMaxLinks);
    int i = 1;
    while (i <= n) {
        if (task.PredecessorRefs[i] != ref) {
            ++i;
            continue;
        }
        // Entries stay aligned across the three lists; the entry that moves
        // into position i is examined again, so every occurrence goes.
        for (std::int32_t* list : {task.PredecessorRefs, task.PredecessorLags, task.PredecessorRelations}) {
            for (int j = i; j < n; ++j)
                list[j] = list[j + 1];
            // The vacated last slot is zeroed, so nothing beyond the new end keeps the removed
            // link.
            list[n] = 0;
        }
        // The counts are independent; none goes below 0.
        task.PredecessorCount = std::max(task.PredecessorCount - 1, 0);
        task.LagCount = std::max(task.LagCount - 1, 0);
        task.RelationCount = std::max(task.RelationCount - 1, 0);
        --n;
    }
}

void RenumberPredecessor(planned& task, std::int32_t oldRef, std::int32_t newRef)
{
    // Only slots within the clamped count change; lags and relations stay with their slot, so the
    // link keeps its values under the new reference.
    const int n = clampedCount(task.PredecessorCount, kMaxLinks);
    for (int i = 1; i <= n; ++i) {
        if (task.PredecessorRefs[i] == oldRef)
            task.PredecessorRefs[i] = newRef;
    }
}

void RenumberLinked(planned& task, std::int32_t oldRef, std::int32_t newRef)
{
    // Successors are bounded by kMaxRecordSuccessors rather than kMaxLinks.
    const int n = clampedCount(task.SuccessorCount, kMaxRecordSuccessors);
    for (int i = 1; i <= n; ++i) {
        if (task.Successors[i] == oldRef)
            task.Successors[i] = newRef;
    }
}

void RenumberLinks(std::span<planned> tasks, std::int32_t oldRef, std::int32_t newRef)
{
    // Each task gets both passes, so a renumbered task is renamed wherever any other task lists
    // it.
    for (planned& task : tasks) {
        RenumberPredecessor(task, oldRef, newRef);
        RenumberLinked(task, oldRef, newRef);
    }
}

QString PredecessorText(const planned& task)
{
    QStringList items;
    for (int i = 1; i <= clampedCount(task.PredecessorCount, kMaxLinks); ++i)
        items << QString::number(task.PredecessorRefs[i]);
    return joined(items);
}

QString LagText(const planned& task)
{
    QStringList items;
    for (int i = 1; i <= clampedCount(task.LagCount, kMaxLinks); ++i)
        items << QString::number(task.PredecessorLags[i]);
    return joined(items);
}

QString relationText(LinkRelation relation)
{
    // Literals: the table shows these for every row, so nothing is allocated.
    switch (relation) {
    case LinkRelation::StartToStart: return QStringLiteral("SS");
    case LinkRelation::FinishToStart: return QStringLiteral("FS");
    case LinkRelation::BoxFinishToStart: return QStringLiteral("BS");
    }
    // Reached only for a value outside the three enumerators, such as one cast from a stored code;
    // it shows as FS.
    return QStringLiteral("FS");
}

LinkRelation relationOfText(const QString& item)
{
    // The comparison is exact and case-sensitive: "fs" or " FS" gives SS.
    if (item == QLatin1String("FS"))
        return LinkRelation::FinishToStart;
    if (item == QLatin1String("BS"))
        return LinkRelation::BoxFinishToStart;
    return LinkRelation::StartToStart;
}

Reading<LinkRelation> readRelation(const QString& item)
{
    const QString word = item.trimmed();
    for (const LinkRelation relation :
         {LinkRelation::StartToStart, LinkRelation::FinishToStart, LinkRelation::BoxFinishToStart}) {
        const QString text = relationText(relation);
        // Each relation's two letters and their lower-case form are tried: " bs " trims to "bs"
        // and gives BoxFinishToStart, while "Fs" matches neither and is refused.
        if (word == text || word == text.toLower())
            return {relation, {}};
    }
    return {std::nullopt, tr("%1 is not SS, FS or BS").arg(quoted(word))};
}

QString RelationText(const planned& task)
{
    QStringList items;
    for (int i = 1; i <= clampedCount(task.RelationCount, kMaxLinks); ++i) {
        const std::int32_t code = task.PredecessorRelations[i];
        // A negative code shows blank; any other unknown one reads as FS.
        if (code < 0)
            items << QString();
        else
            items << relationText(linkRelation(code).value_or(LinkRelation::FinishToStart));
    }
    return joined(items);
}

std::int32_t LagOf(const planned& task, std::int32_t ref)
{
    std::int32_t lag = 0;
    for (int i = 1; i <= kMaxLinks; ++i) {
        if (task.PredecessorRefs[i] == ref)
            lag = task.PredecessorLags[i];
    }
    return lag;
}

std::int32_t RelationOf(const planned& task, std::int32_t ref)
{
    std::int32_t relation = 0;
    for (int i = 1; i <= kMaxLinks; ++i) {
        if (task.PredecessorRefs[i] == ref)
            relation = task.PredecessorRelations[i];
    }
    return relation;
}

} // namespace model
