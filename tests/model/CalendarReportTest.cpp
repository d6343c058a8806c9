/*
 * Checks the calendar report's lines and the date-time text it prints, with the short date format
 * pinned to day/month/year for every test in the file. The report starts with a heading line
 * holding the project name. Then, for each calendar in turn, it gives the calendar's name as a
 * heading, a Start/Finish header, and one line per non-working range, or N/A when the calendar has
 * none. The parameterised cases and the round-trip test cover formatDateTime and parseDateTime,
 * including dates before day zero and values too large or not finite to show.
 */
#include "tests/support/QtPrint.h"

#include "model/CalendarReport.h"
#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using model::ReportLine;

// Pins the short date format before each test and passes an empty QString to setShortDateFormat
// afterwards, so the pinned format does not carry into later tests in the same process.
struct ShortDates : ::testing::Test {
    void SetUp() override { model::setShortDateFormat(QStringLiteral("dd/MM/yyyy")); }
    void TearDown() override { model::setShortDateFormat(QString()); }
};

using CalendarReport = ShortDates;

// A default project already holds one calendar without ranges, so even a new project reports that
// calendar, with N/A in both columns.
TEST_F(CalendarReport, NewProject)
{
    const model::ProjectStore project;
    const std::vector<ReportLine> expected{
        {"Project Calendars for Project01", true},
        {"", false},
        {"Default 5 day week no holidays", true},
        {"Start                Finish", false},
        {"N/A                   N/A", false},
    };
    EXPECT_EQ(model::calendarReportLines(project), expected);
}

TEST_F(CalendarReport, RangesInTheOrderHeldWithTheirTimesOfDay)
{
    model::ProjectStore project;
    model::writeField(project.Project.Name, QStringLiteral("Bypass"));
    model::Calendar site;
    model::writeField(site.Name, QStringLiteral("Site"));
    // This range ends at noon on its last day, so its finish prints with a time while its
    // whole-day start prints as a date alone.
    site.AddNonWorkRange(model::dayNumber(2024, 12, 24), model::dayNumber(2025, 1, 1) + 0.5);
    site.AddNonWorkRange(model::dayNumber(2024, 3, 29), model::dayNumber(2024, 4, 1));
    // Writes a slot past RangeCount; the report follows the count, so only the two ranges added
    // appear, in the order added and not sorted by date.
    site.Ranges[3] = {1.0, 2.0, 0, 0};   // beyond the count: not listed
    // Calendar 1 exists from the start, so the first added calendar gets number 2.
    ASSERT_EQ(project.AddCalendar(site), 2);

    const std::vector<ReportLine> expected{
        {"Project Calendars for Bypass", true},
        {"", false},
        {"Default 5 day week no holidays", true},
        {"Start                Finish", false},
        {"N/A                   N/A", false},
        {"", false},
        {"Site", true},
        {"Start                Finish", false},
        {"24/12/2024      01/01/2025 12:00:00", false},
        {"29/03/2024      01/04/2024", false},
    };
    EXPECT_EQ(model::calendarReportLines(project), expected);
}

// The name becomes the test's suffix through the naming lambda of the instantiation.
struct DateTimeCase {
    const char* name;
    double day;
    const char* text;
};

class DateTimeText : public ShortDates, public ::testing::WithParamInterface<DateTimeCase> {};

TEST_P(DateTimeText, ShowsTheTimeOnlyWhenThereIsOne)
{
    EXPECT_EQ(model::formatDateTime(GetParam().day), QString::fromLatin1(GetParam().text));
}

// Day 45383 shows as 01/04/2024 and day 0 as 30/12/1899. 86399.6 seconds rounds to 23:59:59 rather
// than into the next day. Before day zero the date is the day below: -1.25 falls on day -2 (28/12)
// at 0.75 of a day, 18:00. NaN, infinity and 1e300 give empty text.
INSTANTIATE_TEST_SUITE_P(Dates, DateTimeText, ::testing::Values(
    DateTimeCase{"WholeDay", 45383.0, "01/04/2024"},
    DateTimeCase{"Noon", 45383.5, "01/04/2024 12:00:00"},
    DateTimeCase{"LastSecondRounds", 45383.0 + 86399.6 / 86400.0, "01/04/2024 23:59:59"},
    DateTimeCase{"DayZero", 0.0, "30/12/1899"},
    DateTimeCase{"ATimeOfDayZero", 0.25, "30/12/1899 06:00:00"},
    DateTimeCase{"BeforeDayZero", -1.25, "28/12/1899 18:00:00"},
    DateTimeCase{"HalfADayBeforeDayZero", -0.5, "29/12/1899 12:00:00"},
    DateTimeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), ""},
    DateTimeCase{"Infinite", std::numeric_limits<double>::infinity(), ""},
    DateTimeCase{"FarAway", 1.0e300, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortDates, DateTimeTextReadsBackWhatItWrites)
{
    // Each day formatted and parsed back must land within 1e-9 of where it started, including a
    // time with seconds (3661 s, 01:01:01) and dates before day zero.
    for (double day : {45383.0, 45383.5, 45383.0 + 3661.0 / 86400.0, 0.25, -1.25, 0.0}) {
        const std::optional<double> read = model::parseDateTime(model::formatDateTime(day));
        ASSERT_TRUE(read.has_value()) << day;
        EXPECT_NEAR(*read, day, 1e-9) << day;
    }
    // The parser also takes ISO dates and surrounding spaces, and a time without seconds: 06:00
    // adds 0.25 of a day.
    EXPECT_EQ(model::parseDateTime(QStringLiteral("2024-04-01")), 45383.0);
    EXPECT_EQ(model::parseDateTime(QStringLiteral(" 01/04/2024 06:00 ")), 45383.25);
    // Empty text, an impossible date, hour 25, words, trailing junk, a bare time and a bare number
    // must all be refused.
    for (const char* bad : {"", "31/02/2024", "01/04/2024 25:00:00", "noon", "01/04/2024 x", "06:00", "1.5"})
        EXPECT_FALSE(model::parseDateTime(QString::fromLatin1(bad)).has_value()) << bad;
}

} // namespace
