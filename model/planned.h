#pragma once

#include "model/LeadBlock.h"
#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace model {

// The relation of a predecessor link (planned::PredecessorRelations).
enum class LinkRelation : std::int32_t {
    StartToStart = 0,       // SS: from the predecessor's start
    FinishToStart = 1,      // FS: from the end of its line (its line finish)
    BoxFinishToStart = 2,   // BS: from its finish, the box included
};

// The stored code's relation; a code the program never stores is no relation
// (the scheduler then treats the entry as no link).
constexpr std::optional<LinkRelation> linkRelation(std::int32_t code)
{
    switch (code) {
    case 0: return LinkRelation::StartToStart;
    case 1: return LinkRelation::FinishToStart;
    case 2: return LinkRelation::BoxFinishToStart;
    default: return std::nullopt;
    }
}

// The date constraint of a planned activity (planned::ConstraintType).
enum class ConstraintType : std::int32_t {
    None = 0,
    StartOnOrBefore = 1,
    StartOn = 2,
    StartOnOrAfter = 3,
    FinishOnOrBefore = 4,
    FinishOn = 5,
    FinishOnOrAfter = 6,
};

// The stored code's constraint; a code outside 0..6 is no known type, which
// the scheduler keeps apart from None (such an end task gets floats of 0).
constexpr std::optional<ConstraintType> constraintType(std::int32_t code)
{
    if (code < static_cast<std::int32_t>(ConstraintType::None)
        || code > static_cast<std::int32_t>(ConstraintType::FinishOnOrAfter))
        return std::nullopt;
    return static_cast<ConstraintType>(code);
}

// A finish constraint holds the day after the date shown: the end of that day.
constexpr bool isFinishConstraint(ConstraintType type)
{
    return type == ConstraintType::FinishOnOrBefore || type == ConstraintType::FinishOn
           || type == ConstraintType::FinishOnOrAfter;
}

// The stored code's kind; an unknown code is no finish constraint.
constexpr bool isFinishConstraint(std::int32_t code)
{
    const std::optional<ConstraintType> type = constraintType(code);
    return type && isFinishConstraint(*type);
}

// The ConstraintDate stored for a constraint whose date is typed as shownDate.
constexpr double storedConstraintDate(ConstraintType type, double shownDate)
{
    return isFinishConstraint(type) ? shownDate + 1.0 : shownDate;
}

// Most entries the predecessor, lag and relation lists of a task hold.
inline constexpr int kMaxLinks = 10;
// Successor entries the record holds (the successor page shows these).
inline constexpr int kMaxRecordSuccessors = 49;

// One planned activity (baseline tasks are copies of it); its memory is its
// 944-byte file image. Chainages are local to its WBS element, durations are
// working days of its calendar, dates are day numbers. Link lists use entries
// 1..10 (entry 0 unused); successors entries 1..49.
struct planned {
    planned();

    // Stores the eight label fields (start shown/end shown: 1 or 0; alignments: 0 left, 2 right).
    void SetLabelSettings(std::uint8_t startShown, std::uint8_t endShown, std::int32_t startAlignment,
                          double startChainageOffset, double startTimeOffset, std::int32_t endAlignment,
                          double endChainageOffset, double endTimeOffset);

    LeadBlock lead;
    std::int32_t Ref = 0;
    std::int32_t SavedSequence = 0;
    std::int32_t PredecessorRefs[kMaxLinks + 1]{};
    std::int32_t PredecessorLags[kMaxLinks + 1]{};
    std::int32_t PredecessorRelations[kMaxLinks + 1]{};   // 0 SS, 1 FS, 2 BS
    std::int32_t SuccessorCount = 0;
    std::int32_t Successors[kMaxRecordSuccessors + 1]{};
    std::int32_t ElementRef = 1;
    std::int32_t CalendarNumber = 1;
    char Description[100]{};
    char UserField1[100]{};
    char UserField2[100]{};
    std::uint8_t pad684[4]{};
    double ChainageFrom = 0.0;
    double ChainageTo = 1.0;
    double Length = 1.0;
    double Start;
    double LineFinish;
    double WorkDuration = 1.0;
    double TrailingStart;
    double Finish;
    double PointDuration = 0.0;
    double ProductionRate = 1.0;
    double RatePercent = 100.0;
    double TimeRiskAllowance = 0.0;
    double WorkRate = 1.0;
    double AverageRate = 1.0;
    double ConstraintDate = 0.0;
    std::int32_t PredecessorCount = 0;
    std::int32_t LagCount = 0;
    std::int32_t RelationCount = 0;
    std::uint8_t reserved820 = 0;
    std::uint8_t reserved821 = 0;
    std::uint8_t ForwardScheduled = 0;
    std::uint8_t BackwardScheduled = 0;
    std::uint8_t HasPointDuration = 0;
    std::uint8_t StartLabelShown = 0;
    std::uint8_t EndLabelShown = 0;
    std::uint8_t pad827 = 0;
    std::int32_t StartLabelAlignment = 0;
    double StartLabelChainageOffset = 0.0;
    double StartLabelTimeOffset = 0.0;
    double LateStart;
    double LateTrailingStart;
    double LateLineFinish;
    double LateFinish;
    std::int32_t ActivityCode1 = 0;
    std::int32_t ActivityCode2 = 0;
    std::int32_t ActivityCode3 = 0;
    std::uint8_t reserved892[8]{};
    std::int32_t UniqueId = 0;
    double FreeFloat = 0.0;
    double TotalFloat = 0.0;
    std::int32_t ConstraintType = 0;           // 0 None .. 6 Finish On or After
    std::int32_t EndLabelAlignment = 2;
    double EndLabelChainageOffset = 0.0;
    double EndLabelTimeOffset = 0.0;
};

static_assert(ImageRecord<planned>);
static_assert(sizeof(planned) == 944);
static_assert(offsetof(planned, lead) == 0);
static_assert(offsetof(planned, Ref) == 32);
static_assert(offsetof(planned, SavedSequence) == 36);
static_assert(offsetof(planned, PredecessorRefs) == 40);
static_assert(offsetof(planned, PredecessorLags) == 84);
static_assert(offsetof(planned, PredecessorRelations) == 128);
static_assert(offsetof(planned, SuccessorCount) == 172);
static_assert(offsetof(planned, Successors) == 176);
static_assert(offsetof(planned, ElementRef) == 376);
static_assert(offsetof(planned, CalendarNumber) == 380);
static_assert(offsetof(planned, Description) == 384);
static_assert(offsetof(planned, UserField1) == 484);
static_assert(offsetof(planned, UserField2) == 584);
static_assert(offsetof(planned, pad684) == 684);
static_assert(offsetof(planned, ChainageFrom) == 688);
static_assert(offsetof(planned, ChainageTo) == 696);
static_assert(offsetof(planned, Length) == 704);
static_assert(offsetof(planned, Start) == 712);
static_assert(offsetof(planned, LineFinish) == 720);
static_assert(offsetof(planned, WorkDuration) == 728);
static_assert(offsetof(planned, TrailingStart) == 736);
static_assert(offsetof(planned, Finish) == 744);
static_assert(offsetof(planned, PointDuration) == 752);
static_assert(offsetof(planned, ProductionRate) == 760);
static_assert(offsetof(planned, RatePercent) == 768);
static_assert(offsetof(planned, TimeRiskAllowance) == 776);
static_assert(offsetof(planned, WorkRate) == 784);
static_assert(offsetof(planned, AverageRate) == 792);
static_assert(offsetof(planned, ConstraintDate) == 800);
static_assert(offsetof(planned, PredecessorCount) == 808);
static_assert(offsetof(planned, LagCount) == 812);
static_assert(offsetof(planned, RelationCount) == 816);
static_assert(offsetof(planned, reserved820) == 820);
static_assert(offsetof(planned, ForwardScheduled) == 822);
static_assert(offsetof(planned, BackwardScheduled) == 823);
static_assert(offsetof(planned, HasPointDuration) == 824);
static_assert(offsetof(planned, StartLabelShown) == 825);
static_assert(offsetof(planned, EndLabelShown) == 826);
static_assert(offsetof(planned, StartLabelAlignment) == 828);
static_assert(offsetof(planned, StartLabelChainageOffset) == 832);
static_assert(offsetof(planned, StartLabelTimeOffset) == 840);
static_assert(offsetof(planned, LateStart) == 848);
static_assert(offsetof(planned, LateTrailingStart) == 856);
static_assert(offsetof(planned, LateLineFinish) == 864);
static_assert(offsetof(planned, LateFinish) == 872);
static_assert(offsetof(planned, ActivityCode1) == 880);
static_assert(offsetof(planned, ActivityCode2) == 884);
static_assert(offsetof(planned, ActivityCode3) == 888);
static_assert(offsetof(planned, reserved892) == 892);
static_assert(offsetof(planned, UniqueId) == 900);
static_assert(offsetof(planned, FreeFloat) == 904);
static_assert(offsetof(planned, TotalFloat) == 912);
static_assert(offsetof(planned, ConstraintType) == 920);
static_assert(offsetof(planned, EndLabelAlignment) == 924);
static_assert(offsetof(planned, EndLabelChainageOffset) == 928);
static_assert(offsetof(planned, EndLabelTimeOffset) == 936);

// Derived values, called in this order whenever the inputs change. A value
// beyond what its field keeps is held at the field's bound, as the project
// reader holds it; each returns false when it held one.
// Length := |ChainageTo - ChainageFrom|.
bool ComputeLength(planned& task);
// WorkDuration from length, rate, rate percent and allowance, rounded by the
// project's non-full-day rule (ProjectHeader::NonFullDayRule).
bool ComputeDuration(planned& task, std::int32_t nonFullDayRule);
// WorkRate and AverageRate from length, work duration and point duration.
bool ComputeRates(planned& task);
// The values the three above derive (and the point duration's flag) taken
// from `from`: a task typed in none of their inputs keeps them as its record
// holds them, as an older file may, whatever they would be computed as.
void KeepDerived(planned& task, const planned& from);

} // namespace model
