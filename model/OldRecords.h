/*
 * Describes, byte for byte, the old records that a project reader loads whole from version-5 and
 * version-7 files. It also declares one conversion per record kind and version into the current
 * record. Where two versions share a prefix, one template serves both, and its parameters size
 * only the reserved bytes where the layouts part. Explicit pad members name every alignment gap.
 * The static_asserts after the types fix each size and each field's offset when the code is
 * compiled. An image is filled whole and then handed to the matching ConvertOldRecord or
 * ConvertV7Record.
 */
#pragma once

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

namespace model {

// The conversions take the current records only by reference, so declaring their names is enough
// for the prototypes at the end.
struct ProjectHeader;
struct element;
struct planned;
struct actual;
struct Annotate;

// Record images of the version-5 (".LV5", ".LV6") and version-7 (".LV7")
// project files, as far as their conversions read them. Each is read whole
// from the file and converted into a freshly constructed current record (the
// header: a reset one); bytes no conversion reads are kept as reserved arrays.
// Conversions copy field by field; texts stop at their old field's width.
// What a damaged image holds (a text with no room for its end, link counts
// beyond their lists) is copied as it stands, for the project reader's repair
// pass to make safe and report, as it does for a current file.

// Header: both versions agree up to offset 819.
struct ProjectRecordV5 {
    // The version-5 header runs to 1032 bytes: after ScreenFontSize at 824 come 200 reserved
    // bytes, which version 7 does not have.
    char Name[200];
    char ChainageUnit[32];
    double StartDate;
    double EndDate;
    double Reserved248;                         // into the reserved double at 280
    char Description[200];
    // These ranges give the current offsets of the first and last double moved: 19 doubles
    // starting at 720 put the last one at 720 + 18 × 8 = 864.
    double Statistics456[19];                   // into current 720..864
    double Statistics608[4];                    // into current 888..912
    double PlannedSpan;
    double Statistics648[6];                    // into current 952..992
    std::int32_t SaveStamp;
    // SaveStamp ends at 700, so these 4 bytes bring CriticalFloat to 704, the next 8-byte
    // boundary, matching the asserted offset.
    std::uint8_t pad700[4];
    double CriticalFloat;
    // 100 characters at 712..811; the integers that follow start at 812 with no gap.
    char WBSCodeName[100];
    std::int32_t RateDecimals;
    std::int32_t DurationDecimals;
    std::int32_t DefaultLineWidth;
    double ScreenFontSize;
    std::uint8_t Reserved832[200];
};

// Version 7 puts ArrowSize at 820, where version 5 has DefaultLineWidth. That moves
// DefaultLineWidth to 824 and, after 4 pad bytes, ScreenFontSize to 832; the record then ends at
// 840 with no reserved tail.
struct ProjectHeaderV7 {
    char Name[200];
    char ChainageUnit[32];
    double StartDate;
    double EndDate;
    double Reserved248;                         // into the reserved double at 280
    char Description[200];
    double Statistics456[19];                   // into current 720..864
    double Statistics608[4];                    // into current 888..912
    double PlannedSpan;
    double Statistics648[6];                    // into current 952..992
    std::int32_t SaveStamp;
    std::uint8_t pad700[4];
    double CriticalFloat;
    char WBSCodeName[100];
    std::int32_t RateDecimals;
    std::int32_t DurationDecimals;
    // Only version 7 has this field, so the version-5 conversion has no source for it.
    std::int32_t ArrowSize;
    std::int32_t DefaultLineWidth;
    std::uint8_t pad828[4];
    double ScreenFontSize;
};

// WBS element: both versions agree up to offset 355; after it they differ
// only in the reserved bytes at the end.
template <std::size_t TailBytes>
struct ElementRecordImage {
    // TailBytes sizes only the closing reserved block: 356 + 116 = 472 bytes for version 5 and 356
    // + 4 = 360 for version 7. Both are multiples of 8, so no padding follows the block and the
    // size asserts hold.
    std::int32_t Ref;
    char Description[100];
    // Nine ints at 104..139; pad140 then brings ChainageBase to the 8-byte boundary at 144.
    std::int32_t Styles[9];                     // DefaultCalendar .. ActualHatchStyle
    std::uint8_t pad140[4];
    double ChainageBase;
    std::int32_t Direction;
    std::uint8_t pad156[4];
    double Reserved160;                         // into the reserved double at 192
    // Twenty doubles at 168..327 here, which land 32 bytes later in the current record.
    double Summaries[20];                       // read from version 7 only: current 200..359
    // Bytes 328..331, directly after the last summary.
    std::uint8_t Flags[4];                      // current bytes 360..363
    std::int32_t Reserved332;                   // with the two doubles: current 364..383
    double Reserved336[2];
    std::int32_t WBSCodeValue;
    std::uint8_t Reserved356[TailBytes];
};
using ElementRecordV5 = ElementRecordImage<116>;
using elementV7 = ElementRecordImage<4>;

// Planned activity: both versions agree up to offset 447.
struct PlannedRecordV5 {
    std::int32_t Ref;
    // PredecessorRefs, PredecessorLags and PredecessorRelations hold 11 slots each, at 4, 48 and
    // 92; the three are parallel, and slot i of each describes the same link.
    std::int32_t PredecessorRefs[11];
    std::int32_t PredecessorLags[11];
    std::int32_t PredecessorRelations[11];
    std::int32_t SuccessorCount;
    // Fifty successor references at 140..339, counted by the SuccessorCount just before them.
    std::int32_t Successors[50];
    std::int32_t ElementRef;
    std::int32_t CalendarNumber;
    // Bytes 348..447, the last bytes the two planned versions share.
    char Description[100];
    // Fifteen doubles at 448..567.
    double Values[15];                          // ChainageFrom .. ConstraintDate
    std::int32_t Counts[3];                     // predecessor, lag and relation counts
    // Seven bytes at 580..586; pad587 then brings StartLabelAlignment to 588.
    std::uint8_t Flags[7];                      // current bytes 820..826
    std::uint8_t pad587;
    std::int32_t StartLabelAlignment;
    double StartLabelChainageOffset;
    double StartLabelTimeOffset;
    double LateDates[4];                        // not read
    std::int32_t ActivityCode1;
    std::int32_t ActivityCode2;
    std::int32_t ActivityCode3;
    std::uint8_t Reserved652[8];
    std::int32_t UniqueId;
    // Two doubles at 664..679; version 7 has FreeFloat and TotalFloat at the same distance, 216
    // bytes, from the start of Values.
    double Floats[2];                           // not read
    std::int32_t ConstraintType;
    std::uint8_t Reserved684[4];
    std::int32_t EndLabelAlignment;
    // Twelve bytes at 692..703 that bring EndLabelChainageOffset to 704.
    std::uint8_t Reserved692[12];
    double EndLabelChainageOffset;
    double EndLabelTimeOffset;
    std::uint8_t Reserved720[28];
    // Fifty-two characters at 748..799, closing the 800-byte record.
    char UserField1[52];
};

// Version 7 puts a 100-character UserField1 and 4 pad bytes after Description, so every field from
// Values to ConstraintType sits 104 bytes later than in version 5: Values moves from 448 to 552
// and ConstraintType from 680 to 784. After that, version 7 has no reserved blocks, so
// EndLabelAlignment is at 788 rather than 792, and the record ends at 808.
struct plannedV7 {
    std::int32_t Ref;
    std::int32_t PredecessorRefs[11];
    std::int32_t PredecessorLags[11];
    std::int32_t PredecessorRelations[11];
    std::int32_t SuccessorCount;
    std::int32_t Successors[50];
    std::int32_t ElementRef;
    std::int32_t CalendarNumber;
    char Description[100];
    char UserField1[100];
    // UserField1 ends at 547; these 4 bytes bring Values to the 8-byte boundary at 552.
    std::uint8_t pad548[4];
    double Values[15];                          // ChainageFrom .. ConstraintDate
    std::int32_t Counts[3];                     // predecessor, lag and relation counts
    std::uint8_t Flags[7];                      // current bytes 820..826
    std::uint8_t pad691;
    std::int32_t StartLabelAlignment;
    double StartLabelChainageOffset;
    double StartLabelTimeOffset;
    double LateDates[4];                        // LateStart .. LateFinish
    std::int32_t ActivityCode1;
    std::int32_t ActivityCode2;
    std::int32_t ActivityCode3;
    std::uint8_t Reserved756[8];
    std::int32_t UniqueId;
    double FreeFloat;
    double TotalFloat;
    std::int32_t ConstraintType;
    // Follows ConstraintType directly, with no reserved bytes between them.
    std::int32_t EndLabelAlignment;
    double EndLabelChainageOffset;
    double EndLabelTimeOffset;
};

// Actual: both versions agree up to offset 239; after it they differ only in
// where LabelContent sits and in the reserved bytes around it.
template <std::size_t GapBytes, std::size_t TailBytes>
struct ActualRecordImage {
    // LabelContent sits at 240 + GapBytes: 256 in version 5 and 248 in version 7. TailBytes then
    // brings the sizes to 368 and 256, both multiples of 8.
    std::int32_t Ref;
    std::int32_t ElementRef;
    double DateFrom;
    double DateTo;
    char Description[100];
    // Description ends at 123; these bytes bring Duration to 128.
    std::uint8_t pad124[4];
    double Duration;
    double ChainageFrom;
    double ChainageTo;
    double Length;                              // read from version 7 only
    double AverageRate;                         // read from version 7 only
    // A single byte at 168; pad169 brings LabelAlignment to the 4-byte boundary at 172.
    std::uint8_t LabelShown;
    std::uint8_t pad169[3];
    std::int32_t LabelAlignment;
    double LabelChainageOffset;
    double LabelTimeOffset;
    // The second chainage pair sits at 192 and 200, with its length and rate at 208 and 216.
    double ChainageFrom2;
    double ChainageTo2;
    double Length2;                             // read from version 7 only
    double AverageRate2;                        // read from version 7 only
    std::int32_t Type;
    std::int32_t ActivityCode1;
    std::int32_t ActivityCode2;
    std::int32_t ActivityCode3;
    // Fills the bytes from 240 up to LabelContent.
    std::uint8_t Reserved240[GapBytes];
    std::int32_t LabelContent;
    std::uint8_t ReservedTail[TailBytes];
};
using ActualRecordV5 = ActualRecordImage<16, 108>;
using actualV7 = ActualRecordImage<8, 4>;

// Annotation: both versions have the current layout.
struct TextRecordV5 {
    // 216 bytes; the same type also serves version 7 through the AnnotateV7 alias.
    std::int32_t Ref;
    char Text[100];
    double Chainage;
    double Date;
    std::int32_t FontSize;
    // Twenty-eight characters at 124..151, so FontColour starts at 152.
    char FontName[28];
    std::int32_t FontColour;
    // One byte at 156; pad157 brings Ints160 to 160.
    std::uint8_t FontStyle;                     // not converted
    std::uint8_t pad157[3];
    // Seven ints at 160..187, then 28 reserved bytes up to 216.
    std::int32_t Ints160[7];                    // Anchor and the reserved ints
    std::uint8_t Reserved188[28];
};
using AnnotateV7 = TextRecordV5;

// Each image must satisfy ImageRecord and have exactly the byte count its record has in the file;
// a changed member, type or padding stops the build instead of misreading files.
static_assert(ImageRecord<ProjectRecordV5> && sizeof(ProjectRecordV5) == 1032);
static_assert(ImageRecord<ProjectHeaderV7> && sizeof(ProjectHeaderV7) == 840);
static_assert(ImageRecord<ElementRecordV5> && sizeof(ElementRecordV5) == 472);
static_assert(ImageRecord<elementV7> && sizeof(elementV7) == 360);
static_assert(ImageRecord<PlannedRecordV5> && sizeof(PlannedRecordV5) == 800);
static_assert(ImageRecord<plannedV7> && sizeof(plannedV7) == 808);
static_assert(ImageRecord<ActualRecordV5> && sizeof(ActualRecordV5) == 368);
static_assert(ImageRecord<actualV7> && sizeof(actualV7) == 256);
static_assert(ImageRecord<TextRecordV5> && sizeof(TextRecordV5) == 216);
// The offset asserts pin fields to their file positions, so a shifted member fails here rather
// than when a file is read.
static_assert(offsetof(ProjectRecordV5, ChainageUnit) == 200);
static_assert(offsetof(ProjectRecordV5, StartDate) == 232);
static_assert(offsetof(ProjectRecordV5, Reserved248) == 248);
static_assert(offsetof(ProjectRecordV5, Description) == 256);
static_assert(offsetof(ProjectRecordV5, Statistics456) == 456);
static_assert(offsetof(ProjectRecordV5, Statistics608) == 608);
static_assert(offsetof(ProjectRecordV5, PlannedSpan) == 640);
static_assert(offsetof(ProjectRecordV5, Statistics648) == 648);
static_assert(offsetof(ProjectRecordV5, SaveStamp) == 696);
static_assert(offsetof(ProjectRecordV5, CriticalFloat) == 704);
static_assert(offsetof(ProjectRecordV5, WBSCodeName) == 712);
static_assert(offsetof(ProjectRecordV5, RateDecimals) == 812);
static_assert(offsetof(ProjectRecordV5, DurationDecimals) == 816);
static_assert(offsetof(ProjectRecordV5, DefaultLineWidth) == 820);
static_assert(offsetof(ProjectRecordV5, ScreenFontSize) == 824);
static_assert(offsetof(ProjectRecordV5, Reserved832) == 832);
static_assert(offsetof(ProjectHeaderV7, WBSCodeName) == 712);
static_assert(offsetof(ProjectHeaderV7, DurationDecimals) == 816);
static_assert(offsetof(ProjectHeaderV7, ArrowSize) == 820);
static_assert(offsetof(ProjectHeaderV7, DefaultLineWidth) == 824);
static_assert(offsetof(ProjectHeaderV7, ScreenFontSize) == 832);
static_assert(offsetof(ElementRecordV5, Description) == 4);
static_assert(offsetof(ElementRecordV5, Styles) == 104);
static_assert(offsetof(ElementRecordV5, ChainageBase) == 144);
static_assert(offsetof(ElementRecordV5, Direction) == 152);
static_assert(offsetof(ElementRecordV5, Reserved160) == 160);
static_assert(offsetof(ElementRecordV5, Summaries) == 168);
static_assert(offsetof(ElementRecordV5, Flags) == 328);
static_assert(offsetof(ElementRecordV5, Reserved332) == 332);
static_assert(offsetof(ElementRecordV5, Reserved336) == 336);
static_assert(offsetof(ElementRecordV5, WBSCodeValue) == 352);
static_assert(offsetof(ElementRecordV5, Reserved356) == 356);
static_assert(offsetof(elementV7, Summaries) == 168);
static_assert(offsetof(elementV7, Flags) == 328);
static_assert(offsetof(elementV7, WBSCodeValue) == 352);
static_assert(offsetof(PlannedRecordV5, PredecessorRefs) == 4);
static_assert(offsetof(PlannedRecordV5, PredecessorLags) == 48);
static_assert(offsetof(PlannedRecordV5, PredecessorRelations) == 92);
static_assert(offsetof(PlannedRecordV5, SuccessorCount) == 136);
static_assert(offsetof(PlannedRecordV5, Successors) == 140);
static_assert(offsetof(PlannedRecordV5, ElementRef) == 340);
static_assert(offsetof(PlannedRecordV5, CalendarNumber) == 344);
static_assert(offsetof(PlannedRecordV5, Description) == 348);
static_assert(offsetof(PlannedRecordV5, Values) == 448);
static_assert(offsetof(PlannedRecordV5, Counts) == 568);
static_assert(offsetof(PlannedRecordV5, Flags) == 580);
static_assert(offsetof(PlannedRecordV5, StartLabelAlignment) == 588);
static_assert(offsetof(PlannedRecordV5, StartLabelChainageOffset) == 592);
static_assert(offsetof(PlannedRecordV5, StartLabelTimeOffset) == 600);
static_assert(offsetof(PlannedRecordV5, LateDates) == 608);
static_assert(offsetof(PlannedRecordV5, ActivityCode1) == 640);
static_assert(offsetof(PlannedRecordV5, ActivityCode3) == 648);
static_assert(offsetof(PlannedRecordV5, UniqueId) == 660);
static_assert(offsetof(PlannedRecordV5, Floats) == 664);
static_assert(offsetof(PlannedRecordV5, ConstraintType) == 680);
static_assert(offsetof(PlannedRecordV5, EndLabelAlignment) == 688);
static_assert(offsetof(PlannedRecordV5, EndLabelChainageOffset) == 704);
static_assert(offsetof(PlannedRecordV5, EndLabelTimeOffset) == 712);
static_assert(offsetof(PlannedRecordV5, UserField1) == 748);
static_assert(offsetof(plannedV7, Description) == 348);
static_assert(offsetof(plannedV7, UserField1) == 448);
static_assert(offsetof(plannedV7, Values) == 552);
static_assert(offsetof(plannedV7, Counts) == 672);
static_assert(offsetof(plannedV7, Flags) == 684);
static_assert(offsetof(plannedV7, StartLabelAlignment) == 692);
static_assert(offsetof(plannedV7, StartLabelChainageOffset) == 696);
static_assert(offsetof(plannedV7, StartLabelTimeOffset) == 704);
static_assert(offsetof(plannedV7, LateDates) == 712);
static_assert(offsetof(plannedV7, ActivityCode1) == 744);
static_assert(offsetof(plannedV7, ActivityCode3) == 752);
static_assert(offsetof(plannedV7, UniqueId) == 764);
static_assert(offsetof(plannedV7, FreeFloat) == 768);
static_assert(offsetof(plannedV7, TotalFloat) == 776);
static_assert(offsetof(plannedV7, ConstraintType) == 784);
static_assert(offsetof(plannedV7, EndLabelAlignment) == 788);
static_assert(offsetof(plannedV7, EndLabelChainageOffset) == 792);
static_assert(offsetof(plannedV7, EndLabelTimeOffset) == 800);
static_assert(offsetof(ActualRecordV5, DateFrom) == 8);
static_assert(offsetof(ActualRecordV5, Description) == 24);
static_assert(offsetof(ActualRecordV5, Duration) == 128);
static_assert(offsetof(ActualRecordV5, ChainageFrom) == 136);
static_assert(offsetof(ActualRecordV5, Length) == 152);
static_assert(offsetof(ActualRecordV5, AverageRate) == 160);
static_assert(offsetof(ActualRecordV5, LabelShown) == 168);
static_assert(offsetof(ActualRecordV5, LabelAlignment) == 172);
static_assert(offsetof(ActualRecordV5, LabelChainageOffset) == 176);
static_assert(offsetof(ActualRecordV5, LabelTimeOffset) == 184);
static_assert(offsetof(ActualRecordV5, ChainageFrom2) == 192);
static_assert(offsetof(ActualRecordV5, Length2) == 208);
static_assert(offsetof(ActualRecordV5, Type) == 224);
static_assert(offsetof(ActualRecordV5, ActivityCode1) == 228);
static_assert(offsetof(ActualRecordV5, ActivityCode3) == 236);
static_assert(offsetof(ActualRecordV5, Reserved240) == 240);
static_assert(offsetof(ActualRecordV5, LabelContent) == 256);
static_assert(offsetof(ActualRecordV5, ReservedTail) == 260);
static_assert(offsetof(actualV7, AverageRate2) == 216);
static_assert(offsetof(actualV7, Type) == 224);
static_assert(offsetof(actualV7, ActivityCode3) == 236);
static_assert(offsetof(actualV7, LabelContent) == 248);
static_assert(offsetof(actualV7, ReservedTail) == 252);
static_assert(offsetof(TextRecordV5, Text) == 4);
static_assert(offsetof(TextRecordV5, Chainage) == 104);
static_assert(offsetof(TextRecordV5, Date) == 112);
static_assert(offsetof(TextRecordV5, FontSize) == 120);
static_assert(offsetof(TextRecordV5, FontName) == 124);
static_assert(offsetof(TextRecordV5, FontColour) == 152);
static_assert(offsetof(TextRecordV5, FontStyle) == 156);
static_assert(offsetof(TextRecordV5, Ints160) == 160);
static_assert(offsetof(TextRecordV5, Reserved188) == 188);

// Each pair converts one record kind: ConvertOldRecord takes version-5 images and ConvertV7Record
// takes version-7 ones, each overloaded on the current record type.
void ConvertOldRecord(ProjectHeader& to, const ProjectRecordV5& from);
void ConvertV7Record(ProjectHeader& to, const ProjectHeaderV7& from);
void ConvertOldRecord(element& to, const ElementRecordV5& from);
void ConvertV7Record(element& to, const elementV7& from);
void ConvertOldRecord(planned& to, const PlannedRecordV5& from);
void ConvertV7Record(planned& to, const plannedV7& from);
void ConvertOldRecord(actual& to, const ActualRecordV5& from);
void ConvertV7Record(actual& to, const actualV7& from);
// AnnotateV7 is the same type as TextRecordV5, so for annotations only the function name picks the
// version's conversion; under one name these two lines would declare a single function.
void ConvertOldRecord(Annotate& to, const TextRecordV5& from);
void ConvertV7Record(Annotate& to, const AnnotateV7& from);

} // namespace model
