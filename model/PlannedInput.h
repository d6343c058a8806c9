#pragma once

#include "model/Reading.h"
#include "model/planned.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace model {

// One row of the planned editor as it is stored into a planned record. The
// three lists are comma-separated texts: predecessor references, lags in
// whole working days, relations "SS", "FS" or "BS".
struct PlannedRow {
    std::int32_t ref = 0;
    std::int32_t elementRef = 1;
    QString description;
    double chainageFrom = 0.0;
    double chainageTo = 1.0;
    double productionRate = 1.0;
    double ratePercent = 100.0;
    double timeRiskAllowance = 0.0;
    QString predecessors;
    QString lags;
    double constraintDate = 0.0;
    double pointDuration = 0.0;
    QString relations;
    std::int32_t calendarNumber = 1;
    std::uint8_t startLabelShown = 0;
    std::uint8_t endLabelShown = 0;
    std::int32_t startLabelAlignment = 0;
    double startLabelChainageOffset = 0.0;
    double startLabelTimeOffset = 0.0;
    std::int32_t endLabelAlignment = 2;
    double endLabelChainageOffset = 0.0;
    double endLabelTimeOffset = 0.0;
    std::int32_t activityCode1 = 0;
    std::int32_t activityCode2 = 0;
    std::int32_t activityCode3 = 0;
    std::int32_t constraintType = 0;
    QString userField1;
    QString userField2;
};

// Stores a whole row: the three lists (each with its own count; a predecessor
// equal to the row's own reference is stored as 0), the inputs, the
// constraint, then length, work duration and rates under the project's
// non-full-day rule. Successors, dates, floats, flags, SavedSequence and
// UniqueId are left as they were.
// Every field is checked before any is stored: a list item that is not a
// whole number, a list of more than ten items, a number that is not finite,
// or a length, duration or rate it gives beyond ±LargestNumber leaves the
// record unchanged and returns the message to show.
std::optional<QString> SetAll(planned& task, const PlannedRow& row, std::int32_t nonFullDayRule);

// Removes every link to ref from the three lists, moving later entries down.
void RemovePredecessor(planned& task, std::int32_t ref);
// oldRef -> newRef among predecessors 1..PredecessorCount (lags and relations stay).
void RenumberPredecessor(planned& task, std::int32_t oldRef, std::int32_t newRef);
// oldRef -> newRef among successors 1..SuccessorCount.
void RenumberLinked(planned& task, std::int32_t oldRef, std::int32_t newRef);
// Both, over every task (tasks[k - 1] is task k). To exchange a and b pass
// through 999999, which no task holds: (a, 999999), (b, a), (999999, b).
void RenumberLinks(std::span<planned> tasks, std::int32_t oldRef, std::int32_t newRef);

// The lists as the editor shows them: "3,8", "-2,3", "FS,SS,BS".
QString PredecessorText(const planned& task);
QString LagText(const planned& task);
QString RelationText(const planned& task);
// The two letters the lists and link pages show for a relation, and back: a
// typed item other than "FS" or "BS" exactly is SS.
QString relationText(LinkRelation relation);
LinkRelation relationOfText(const QString& item);
// A relation a planner types or pastes into a table: "SS", "FS" or "BS", or
// the same word in lower case, spaces around allowed. Any other text is
// refused with one message, never stored as SS.
Reading<LinkRelation> readRelation(const QString& item);

// Lag and relation (0 SS, 1 FS, 2 BS) of the link to predecessor ref: the last
// of entries 1..10 naming ref, whatever the count; 0 when none does.
std::int32_t LagOf(const planned& task, std::int32_t ref);
std::int32_t RelationOf(const planned& task, std::int32_t ref);

} // namespace model
