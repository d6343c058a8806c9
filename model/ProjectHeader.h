/*
 * Defines the project header as a plain record whose memory layout is its file image, together
 * with the defaults of a new project, the rule for part-day durations, and helpers that turn the
 * header's decimal settings into shown numbers. Padding members fill the gaps so that every later
 * field lands at its fixed offset. The static_asserts after the struct stop the build if any size
 * or offset drifts. Only LengthDecimals, RateDecimals and DurationDecimals feed the format
 * helpers.
 */
#pragma once

#include "model/RecordImage.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace model {

// The project's one header record; its memory is its 1496-byte file image.
// Dates are day numbers (days since 1899-12-30). Texts are Windows-1252 and
// are written only through model::writeField. Arrays indexed by baseline
// hold baseline k at index k - 1.
struct ProjectHeader {
    // Only the four dates and reserved848 have no member initializer; they start at StartupDate(),
    // and every other field takes the default written beside it.
    ProjectHeader();

    // Every field back to the constructor's value, the name empty.
    void Reset();

    // Lead block: the first 32 bytes, shared in shape with planned, actual and element.
    std::uint8_t UserField1IsText = 1;
    std::uint8_t UserField2IsText = 1;
    // Padding for bytes 2..3, so that LengthDecimals sits at offset 4; likewise each padN member
    // below starts at byte N and fills up to the next aligned field.
    std::uint8_t pad2[2]{};
    // Shown decimals of lengths and chainages: 0..6 as stored, and any other value shows as 3.
    std::int32_t LengthDecimals = 3;
    std::int32_t NonFullDayRule = 0;   // 0..3, see NonFullDay
    std::uint8_t pad12[4]{};
    double reserved16 = 0.0;
    double reserved24 = 0.0;

    // The default text fills the start and the remaining bytes are zero; Reset zeroes all 200.
    char Name[200] = "Project01";
    char ChainageUnit[32] = "linear metres";
    double StartDate;
    double EndDate;
    double reserved280 = 0.0;
    char Description[200]{};
    char Planner[200]{};

    // Results of the last project statistics.
    std::int32_t PlannedTaskCount = 0;
    std::int32_t ActualTaskCount = 0;
    double PlannedEarliestDate = 0.0;
    double PlannedLatestDate = 0.0;
    double PlannedSpan = 0.0;
    double ActualEarliestDate = 0.0;
    double ActualLatestDate = 0.0;
    double ActualSpan = 0.0;
    double reserved744 = 0.0;
    double reserved752 = 0.0;
    double PlannedMinChainage = 0.0;
    double PlannedMaxChainage = 0.0;
    double ActualMinChainage = 0.0;
    double ActualMaxChainage = 0.0;
    double PlannedLengthToDate = 0.0;
    double PlannedDurationToDate = 0.0;
    double reserved808 = 0.0;
    double ActualLengthToDate = 0.0;
    double ActualDurationToDate = 0.0;
    double ScheduledFinish;
    double LatestActualDate;
    double reserved848;                // a date, never read
    double PlannedDurationPercent = 0.0;
    double PlannedLengthPercent = 0.0;
    double ActualDurationPercent = 0.0;
    double ActualLengthPercent = 0.0;
    double PlannedTotalDuration = 0.0;
    double ActualTotalDuration = 0.0;
    double PlannedTotalLength = 0.0;
    double ActualTotalLength = 0.0;
    double PlannedSelectedDuration = 0.0;
    double ActualSelectedDuration = 0.0;
    double PlannedSelectedLength = 0.0;
    double ActualSelectedLength = 0.0;
    double LengthVariance = 0.0;
    double DurationVariance = 0.0;
    double reserved968[4]{};
    std::int32_t SaveStamp = 0;
    // SaveStamp ends at byte 1004, so these four bytes bring CriticalFloat to the 8-byte boundary
    // at 1008.
    std::uint8_t pad1004[4]{};

    // Further settings.
    double CriticalFloat = 0.0;
    char WBSCodeName[100] = "WBS Code";
    // Values 7, 8 or negative also give no decimals, because settingDecimals treats anything
    // outside 0..6 as it treats 9.
    std::int32_t RateDecimals = 2;     // 1..6 that many, 9 none, 0 two
    std::int32_t DurationDecimals = 1; // 1..6 that many, 9 none, 0 one
    std::int32_t ArrowSize = 3;        // 0 "v small" .. 4 "v large"
    // ProjectStore's constructor gives element 1 this width for both its planned and its actual
    // lines.
    std::int32_t DefaultLineWidth = 10;
    std::uint8_t pad1132[4]{};
    double ScreenFontSize = 0.0;       // whole number 0..4
    std::uint8_t AutoSchedulePlanned = 1;
    std::uint8_t AutoScheduleActual = 1;
    // Fills bytes 1146..1147 so that the int array BaselineTaskCount starts at 1148; its 12 bytes
    // then bring the double arrays to 1160.
    std::uint8_t pad1146[2]{};

    // Baseline statistics.
    std::int32_t BaselineTaskCount[3]{};
    // Each baseline array has three slots; for example baseline 2's finish is BaselineFinish[1].
    double BaselineFinish[3]{};
    double BaselineTotalLength[3]{};
    double BaselineTotalDuration[3]{};
    double BaselineSpan[3]{};
    double BaselineMinChainage[3]{};
    double BaselineMaxChainage[3]{};
    double BaselineEarliestDate[3]{};
    double BaselineLatestDate[3]{};
    double BaselineDurationToDate[3]{};
    double BaselineLengthToDate[3]{};
    double BaselineLengthPercent[3]{};
    double BaselineDurationPercent[3]{};
    double BaselineSelectedLength[3]{};
    // Last member: it starts at 1472 and its three doubles (24 bytes) reach the 1496-byte size
    // asserted below.
    double BaselineSelectedDuration[3]{};
};

// The project's rule for durations that are not whole days.
enum class NonFullDay : std::int32_t {
    // The numbers are the stored codes; nonFullDay treats 0 and 3 as the lowest and highest valid
    // codes.
    TrueDurationAsSoonAsPossible = 0,
    TrueDurationNextWorkingDay = 1,
    RoundToNearest = 2,
    RoundUp = 3,
};

// The stored rule (ProjectHeader::NonFullDayRule); a code outside 0..3 acts
// as rule 0: true durations, started as soon as possible.
NonFullDay nonFullDay(std::int32_t code);

// Besides the exact size and offsets below, the struct must meet the ImageRecord requirement from
// RecordImage.h.
static_assert(ImageRecord<ProjectHeader>);
// Each assert stops the build when a member is added, moved or resized, so a new field can only
// take the place of padding or a reserved member.
static_assert(sizeof(ProjectHeader) == 1496);
static_assert(offsetof(ProjectHeader, UserField2IsText) == 1);
static_assert(offsetof(ProjectHeader, LengthDecimals) == 4);
static_assert(offsetof(ProjectHeader, NonFullDayRule) == 8);
static_assert(offsetof(ProjectHeader, reserved16) == 16);
static_assert(offsetof(ProjectHeader, reserved24) == 24);
static_assert(offsetof(ProjectHeader, Name) == 32);
static_assert(offsetof(ProjectHeader, ChainageUnit) == 232);
static_assert(offsetof(ProjectHeader, StartDate) == 264);
static_assert(offsetof(ProjectHeader, EndDate) == 272);
static_assert(offsetof(ProjectHeader, reserved280) == 280);
static_assert(offsetof(ProjectHeader, Description) == 288);
static_assert(offsetof(ProjectHeader, Planner) == 488);
static_assert(offsetof(ProjectHeader, PlannedTaskCount) == 688);
static_assert(offsetof(ProjectHeader, ActualTaskCount) == 692);
static_assert(offsetof(ProjectHeader, PlannedEarliestDate) == 696);
static_assert(offsetof(ProjectHeader, PlannedLatestDate) == 704);
static_assert(offsetof(ProjectHeader, PlannedSpan) == 712);
static_assert(offsetof(ProjectHeader, ActualEarliestDate) == 720);
static_assert(offsetof(ProjectHeader, ActualLatestDate) == 728);
static_assert(offsetof(ProjectHeader, ActualSpan) == 736);
static_assert(offsetof(ProjectHeader, reserved744) == 744);
static_assert(offsetof(ProjectHeader, reserved752) == 752);
static_assert(offsetof(ProjectHeader, PlannedMinChainage) == 760);
static_assert(offsetof(ProjectHeader, PlannedMaxChainage) == 768);
static_assert(offsetof(ProjectHeader, ActualMinChainage) == 776);
static_assert(offsetof(ProjectHeader, ActualMaxChainage) == 784);
static_assert(offsetof(ProjectHeader, PlannedLengthToDate) == 792);
static_assert(offsetof(ProjectHeader, PlannedDurationToDate) == 800);
static_assert(offsetof(ProjectHeader, reserved808) == 808);
static_assert(offsetof(ProjectHeader, ActualLengthToDate) == 816);
static_assert(offsetof(ProjectHeader, ActualDurationToDate) == 824);
static_assert(offsetof(ProjectHeader, ScheduledFinish) == 832);
static_assert(offsetof(ProjectHeader, LatestActualDate) == 840);
static_assert(offsetof(ProjectHeader, reserved848) == 848);
static_assert(offsetof(ProjectHeader, PlannedDurationPercent) == 856);
static_assert(offsetof(ProjectHeader, PlannedLengthPercent) == 864);
static_assert(offsetof(ProjectHeader, ActualDurationPercent) == 872);
static_assert(offsetof(ProjectHeader, ActualLengthPercent) == 880);
static_assert(offsetof(ProjectHeader, PlannedTotalDuration) == 888);
static_assert(offsetof(ProjectHeader, ActualTotalDuration) == 896);
static_assert(offsetof(ProjectHeader, PlannedTotalLength) == 904);
static_assert(offsetof(ProjectHeader, ActualTotalLength) == 912);
static_assert(offsetof(ProjectHeader, PlannedSelectedDuration) == 920);
static_assert(offsetof(ProjectHeader, ActualSelectedDuration) == 928);
static_assert(offsetof(ProjectHeader, PlannedSelectedLength) == 936);
static_assert(offsetof(ProjectHeader, ActualSelectedLength) == 944);
static_assert(offsetof(ProjectHeader, LengthVariance) == 952);
static_assert(offsetof(ProjectHeader, DurationVariance) == 960);
static_assert(offsetof(ProjectHeader, reserved968) == 968);
static_assert(offsetof(ProjectHeader, SaveStamp) == 1000);
static_assert(offsetof(ProjectHeader, CriticalFloat) == 1008);
static_assert(offsetof(ProjectHeader, WBSCodeName) == 1016);
static_assert(offsetof(ProjectHeader, RateDecimals) == 1116);
static_assert(offsetof(ProjectHeader, DurationDecimals) == 1120);
static_assert(offsetof(ProjectHeader, ArrowSize) == 1124);
static_assert(offsetof(ProjectHeader, DefaultLineWidth) == 1128);
static_assert(offsetof(ProjectHeader, ScreenFontSize) == 1136);
static_assert(offsetof(ProjectHeader, AutoSchedulePlanned) == 1144);
static_assert(offsetof(ProjectHeader, AutoScheduleActual) == 1145);
static_assert(offsetof(ProjectHeader, BaselineTaskCount) == 1148);
static_assert(offsetof(ProjectHeader, BaselineFinish) == 1160);
static_assert(offsetof(ProjectHeader, BaselineTotalLength) == 1184);
static_assert(offsetof(ProjectHeader, BaselineTotalDuration) == 1208);
static_assert(offsetof(ProjectHeader, BaselineSpan) == 1232);
static_assert(offsetof(ProjectHeader, BaselineMinChainage) == 1256);
static_assert(offsetof(ProjectHeader, BaselineMaxChainage) == 1280);
static_assert(offsetof(ProjectHeader, BaselineEarliestDate) == 1304);
static_assert(offsetof(ProjectHeader, BaselineLatestDate) == 1328);
static_assert(offsetof(ProjectHeader, BaselineDurationToDate) == 1352);
static_assert(offsetof(ProjectHeader, BaselineLengthToDate) == 1376);
static_assert(offsetof(ProjectHeader, BaselineLengthPercent) == 1400);
static_assert(offsetof(ProjectHeader, BaselineDurationPercent) == 1424);
static_assert(offsetof(ProjectHeader, BaselineSelectedLength) == 1448);
static_assert(offsetof(ProjectHeader, BaselineSelectedDuration) == 1472);

// Shown decimals of lengths and chainages, rates and durations by the
// header's settings, and the matching "0.00…" patterns and texts.
int lengthDecimals(const ProjectHeader& header);
int rateDecimals(const ProjectHeader& header);
int durationDecimals(const ProjectHeader& header);
// The Format functions return decimalsFormat's pattern and the format functions return
// formatNumber's text, each using the count from the matching Decimals function above.
QString lengthFormat(const ProjectHeader& header);
QString rateFormat(const ProjectHeader& header);
QString durationFormat(const ProjectHeader& header);
QString formatLength(double value, const ProjectHeader& header);
QString formatRate(double value, const ProjectHeader& header);
QString formatDuration(double value, const ProjectHeader& header);

} // namespace model
