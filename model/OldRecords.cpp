/*
 * Converts records of older project files, in version 5 and version 7 forms, into current header,
 * element, planned, actual and annotation records. A shared template per record kind copies the
 * fields both versions have, and the V7 function adds the fields only V7 holds. Texts go through
 * copyText, bounded by the old field. Arrays of values go through copyBlock at the byte offset
 * where they stand in the current record. Fields neither version sets keep whatever the target
 * held. Planned records finish with clearBeyondLinks once their links and counts are in place.
 */
#include "model/OldRecords.h"

#include "model/Annotations.h"
#include "model/ProjectHeader.h"
#include "model/Text.h"
#include "model/actual.h"
#include "model/element.h"
#include "model/planned.h"

#include <algorithm>
#include <cstring>

namespace model {

namespace {

// An old text may lack its terminator: read no further than its own field.
// A text that leaves no room for its end in the new field is copied as it
// stands, to the new field's width: the project reader's repair pass ends it
// and says so.
template <std::size_t To, std::size_t From>
void copyText(char (&to)[To], const char (&from)[From])
{
    // The length never reaches past the old field, even when it has no terminator.
    const std::size_t length = fieldLength(from, From);
    // Example: a 30-character old text going into a 30-byte field is copied as 30 bytes with no
    // room for a terminator. A 20-character one is written through writeFieldBytes with its length
    // of 20.
    if (length >= To)
        std::memcpy(to, from, To);
    else
        writeFieldBytes(to, To, from, length);
}

// Copies an old block of values into the current record's image at the byte
// offset where the same values now stand.
template <std::size_t ToOffset, class Record, class Value, std::size_t N>
void copyBlock(Record& to, const Value (&from)[N])
{
    // The target must satisfy ImageRecord, since the block is written into its raw bytes.
    static_assert(ImageRecord<Record>);
    // The whole block must fit inside the current record, checked at compile time, so a wrong
    // offset fails the build instead of overrunning memory.
    static_assert(ToOffset + sizeof(from) <= sizeof(Record), "block must lie inside the record");
    // The bytes are copied unchanged, so the old and current values must share their types and
    // order within the block.
    std::memcpy(reinterpret_cast<unsigned char*>(&to) + ToOffset, from, sizeof(from));
}

template <class Old>
void convertHeaderCommon(ProjectHeader& to, const Old& from)
{
    copyText(to.Name, from.Name);
    copyText(to.ChainageUnit, from.ChainageUnit);
    to.StartDate = from.StartDate;
    to.EndDate = from.EndDate;
    to.reserved280 = from.Reserved248;
    copyText(to.Description, from.Description);
    // These offsets are where the old blocks' values stand in the current ProjectHeader. Moving a
    // field there means changing them here.
    copyBlock<720>(to, from.Statistics456);
    copyBlock<888>(to, from.Statistics608);
    to.PlannedSpan = from.PlannedSpan;
    copyBlock<952>(to, from.Statistics648);
    to.SaveStamp = from.SaveStamp;
    to.CriticalFloat = from.CriticalFloat;
    copyText(to.WBSCodeName, from.WBSCodeName);
    to.RateDecimals = from.RateDecimals;
    to.DurationDecimals = from.DurationDecimals;
}

template <class Old>
void convertElementCommon(element& to, const Old& from)
{
    to.Ref = from.Ref;
    copyText(to.Description, from.Description);
    copyBlock<136>(to, from.Styles);
    to.ChainageBase = from.ChainageBase;
    to.Direction = from.Direction;
    to.reserved192 = from.Reserved160;
    copyBlock<360>(to, from.Flags);
    to.reserved364 = from.Reserved332;
    copyBlock<368>(to, from.Reserved336);
    to.WBSCodeValue = from.WBSCodeValue;
}

// Nothing is left behind the link counts. The counts themselves stay as
// stored: the project reader's repair pass holds them to their lists and
// says so.
void clearBeyondLinks(planned& task)
{
    // Counts are clamped only for this loop, not stored. A negative count clears every entry, and
    // one above kMaxLinks clears none.
    const int predecessors = std::clamp(task.PredecessorCount, 0, kMaxLinks);
    const int lags = std::clamp(task.LagCount, 0, kMaxLinks);
    const int relations = std::clamp(task.RelationCount, 0, kMaxLinks);
    // The link arrays are indexed from 1. Example: PredecessorCount 3 keeps refs 1..3 and zeroes
    // 4..kMaxLinks, while lags and relations follow their own counts.
    for (int i = 1; i <= kMaxLinks; ++i) {
        if (i > predecessors)
            task.PredecessorRefs[i] = 0;
        if (i > lags)
            task.PredecessorLags[i] = 0;
        if (i > relations)
            task.PredecessorRelations[i] = 0;
    }
    // Example: SuccessorCount 5 zeroes Successors 6..kMaxRecordSuccessors.
    for (int i = std::clamp(task.SuccessorCount, 0, kMaxRecordSuccessors) + 1; i <= kMaxRecordSuccessors; ++i)
        task.Successors[i] = 0;
}

template <class Old>
void convertPlannedCommon(planned& to, const Old& from)
{
    to.Ref = from.Ref;
    // Only entries 1..10 of each link array and 1..49 successors come from the old record. Later
    // entries keep the target's values until clearBeyondLinks zeroes those past the counts.
    for (int i = 1; i <= 10; ++i) {
        to.PredecessorRefs[i] = from.PredecessorRefs[i];
        to.PredecessorLags[i] = from.PredecessorLags[i];
        to.PredecessorRelations[i] = from.PredecessorRelations[i];
    }
    to.SuccessorCount = from.SuccessorCount;
    for (int i = 1; i <= 49; ++i)
        to.Successors[i] = from.Successors[i];
    to.ElementRef = from.ElementRef;
    to.CalendarNumber = from.CalendarNumber;
    copyText(to.Description, from.Description);
    copyText(to.UserField1, from.UserField1);
    // Values, Counts and Flags are copied as raw blocks to 688, 808 and 820. Any link counts in
    // them arrive here, before clearBeyondLinks reads them.
    copyBlock<688>(to, from.Values);
    copyBlock<808>(to, from.Counts);
    copyBlock<820>(to, from.Flags);
    to.StartLabelAlignment = from.StartLabelAlignment;
    to.StartLabelChainageOffset = from.StartLabelChainageOffset;
    to.StartLabelTimeOffset = from.StartLabelTimeOffset;
    to.ActivityCode1 = from.ActivityCode1;
    to.ActivityCode2 = from.ActivityCode2;
    to.ActivityCode3 = from.ActivityCode3;
    to.UniqueId = from.UniqueId;
    to.ConstraintType = from.ConstraintType;
    to.EndLabelAlignment = from.EndLabelAlignment;
    to.EndLabelChainageOffset = from.EndLabelChainageOffset;
    to.EndLabelTimeOffset = from.EndLabelTimeOffset;
}

template <class Old>
void convertActualCommon(actual& to, const Old& from)
{
    to.Ref = from.Ref;
    // A converted actual's SavedSequence equals its Ref.
    to.SavedSequence = from.Ref;
    to.ElementRef = from.ElementRef;
    to.DateFrom = from.DateFrom;
    to.DateTo = from.DateTo;
    copyText(to.Description, from.Description);
    to.Duration = from.Duration;
    to.ChainageFrom = from.ChainageFrom;
    to.ChainageTo = from.ChainageTo;
    to.LabelShown = from.LabelShown;
    to.LabelAlignment = from.LabelAlignment;
    to.LabelChainageOffset = from.LabelChainageOffset;
    to.LabelTimeOffset = from.LabelTimeOffset;
    to.ChainageFrom2 = from.ChainageFrom2;
    to.ChainageTo2 = from.ChainageTo2;
    to.Type = from.Type;
    to.ActivityCode1 = from.ActivityCode1;
    to.ActivityCode2 = from.ActivityCode2;
    to.ActivityCode3 = from.ActivityCode3;
    to.LabelContent = from.LabelContent;
}

} // namespace

// V5 headers hold no ArrowSize, so the target keeps its own value for it.
void ConvertOldRecord(ProjectHeader& to, const ProjectRecordV5& from)
{
    convertHeaderCommon(to, from);
    to.DefaultLineWidth = from.DefaultLineWidth;
    to.ScreenFontSize = from.ScreenFontSize;
}

void ConvertV7Record(ProjectHeader& to, const ProjectHeaderV7& from)
{
    convertHeaderCommon(to, from);
    to.ArrowSize = from.ArrowSize;
    to.DefaultLineWidth = from.DefaultLineWidth;
    to.ScreenFontSize = from.ScreenFontSize;
}

void ConvertOldRecord(element& to, const ElementRecordV5& from)
{
    convertElementCommon(to, from);
}

void ConvertV7Record(element& to, const elementV7& from)
{
    convertElementCommon(to, from);
    // Only V7 elements carry the Summaries block. A V5 conversion leaves those bytes as the target
    // held them.
    copyBlock<200>(to, from.Summaries);
}

void ConvertOldRecord(planned& to, const PlannedRecordV5& from)
{
    convertPlannedCommon(to, from);
    // Clearing must follow the copy: it reads the counts just converted and zeroes link entries
    // the copy left past them.
    clearBeyondLinks(to);
}

void ConvertV7Record(planned& to, const plannedV7& from)
{
    convertPlannedCommon(to, from);
    // The four V7 late dates map in order to LateStart, LateTrailingStart, LateLineFinish and
    // LateFinish. V5 planned records leave these and both floats as the target held them.
    to.LateStart = from.LateDates[0];
    to.LateTrailingStart = from.LateDates[1];
    to.LateLineFinish = from.LateDates[2];
    to.LateFinish = from.LateDates[3];
    to.FreeFloat = from.FreeFloat;
    to.TotalFloat = from.TotalFloat;
    clearBeyondLinks(to);
}

void ConvertOldRecord(actual& to, const ActualRecordV5& from)
{
    convertActualCommon(to, from);
}

void ConvertV7Record(actual& to, const actualV7& from)
{
    convertActualCommon(to, from);
    // Length and average rate, first and second, exist only in V7 actuals.
    to.Length = from.Length;
    to.AverageRate = from.AverageRate;
    to.Length2 = from.Length2;
    to.AverageRate2 = from.AverageRate2;
}

void ConvertOldRecord(Annotate& to, const TextRecordV5& from)
{
    to.Ref = from.Ref;
    copyText(to.Text, from.Text);
    to.Chainage = from.Chainage;
    to.Date = from.Date;
    to.FontSize = from.FontSize;
    copyText(to.FontName, from.FontName);
    to.FontColour = from.FontColour;
    // Ints160 lands raw at byte 160 of the current annotation.
    copyBlock<160>(to, from.Ints160);
}

void ConvertV7Record(Annotate& to, const AnnotateV7& from)
{
    // The V7 annotation goes through the V5 conversion unchanged, so AnnotateV7 must be usable
    // wherever a TextRecordV5 is expected.
    ConvertOldRecord(to, from);
}

} // namespace model
