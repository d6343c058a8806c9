#include "model/DayNumber.h"

#include "model/DateTimeText.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DayNumber, KnownDates)
{
    struct Case { int y, m, d; double day; int weekday; };
    const Case cases[] = {
        {1899, 12, 30, 0.0, 6},
        {1900, 3, 1, 61.0, 4},
        {2000, 1, 1, 36526.0, 6},
        {2024, 3, 4, 45355.0, 1},
        {1899, 12, 29, -1.0, 5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(model::dayNumber(c.y, c.m, c.d), c.day);
        EXPECT_EQ(model::dateOf(c.day), QDate(c.y, c.m, c.d));
        EXPECT_EQ(model::dateOf(c.day + 0.75), QDate(c.y, c.m, c.d)) << "time of day dropped";
        EXPECT_EQ(model::isoWeekday(c.day), c.weekday);
    }
}

// The day of a date is its whole part rounded down, before day 0 as after
// it, as the working-day arithmetic takes it; the time of day is what is left.
TEST(DayNumber, TheDayIsRoundedDown)
{
    struct Case { double day; QDate date; double whole; const char* shown; };
    const Case cases[] = {
        {-1.25, QDate(1899, 12, 28), -2.0, "28/12/1899 18:00:00"},
        {-0.5, QDate(1899, 12, 29), -1.0, "29/12/1899 12:00:00"},
        {-1.0, QDate(1899, 12, 29), -1.0, "29/12/1899"},
        {-0.0, QDate(1899, 12, 30), 0.0, "30/12/1899"},
        {0.0, QDate(1899, 12, 30), 0.0, "30/12/1899"},
        {0.75, QDate(1899, 12, 30), 0.0, "18:00:00"},                       // day 0: the time alone
        {-693592.75, QDate(1, 1, 1), -693593.0, "01/01/0001 06:00:00"},
        {2958465.5, QDate(9999, 12, 31), 2958465.0, "31/12/9999 12:00:00"},
        {45355.25, QDate(2024, 3, 4), 45355.0, "04/03/2024 06:00:00"},
    };
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    for (const Case& c : cases) {
        EXPECT_EQ(model::dateOf(c.day), c.date) << c.day;
        EXPECT_EQ(model::wholeDay(c.day), c.whole) << c.day;
        EXPECT_EQ(model::formatShortDate(c.day), c.date.toString(QStringLiteral("dd/MM/yyyy"))) << c.day;
        EXPECT_EQ(model::formatDateTime(c.day), QString::fromLatin1(c.shown)) << c.day;
        EXPECT_EQ(model::parseDateTime(QString::fromLatin1(c.shown)), c.day == 0.0 ? 0.0 : c.day) << c.shown;
    }
    model::setShortDateFormat({});
}

TEST(DayNumber, ShortDateAlwaysHasFourDigitYear)
{
    const char* formats[] = {"d/M/yy", "M/d/yy", "dd.MM.yyyy", "yy-MM-dd"};
    for (const char* f : formats) {
        model::setShortDateFormat(QString::fromLatin1(f));
        const QString shown = model::formatShortDate(model::dayNumber(2024, 3, 4));
        EXPECT_TRUE(shown.contains(QStringLiteral("2024"))) << f << " -> " << shown.toStdString();
        EXPECT_EQ(model::parseDate(shown), model::dayNumber(2024, 3, 4)) << f;
    }
    model::setShortDateFormat({});
    EXPECT_TRUE(model::shortDateFormat().contains(QStringLiteral("yyyy")));
}

// Formats of numbers and names are written field by field; every format must
// still show what the general date formatter shows, padding, names,
// separators and all, alone or appended to a text.
TEST(DayNumber, ShortDateMatchesTheGeneralFormatter)
{
    const char* formats[] = {"dd/MM/yyyy", "d/M/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "d.M.yy", "dd MMM yyyy",
                             "d 'de' MMMM yyyy", "ddd d/M/yyyy", "yyyy/M/d.", "dd//MM yyyy", "dddd d MMMM yyyy",
                             "MMM-dd-yy, ddd", "d MMMMM yyyy", "ddddd M yyyy"};
    const double days[] = {0, 1, 9, 31, 45355, 45355.75, 2958465, -1, -657434, -657435, -693593, 1.0e12,
                           std::numeric_limits<double>::quiet_NaN()};
    for (const char* f : formats) {
        model::setShortDateFormat(QString::fromLatin1(f));
        const QString format = model::shortDateFormat();
        const auto general = [&](double day) { return model::dateOf(day).toString(format); };
        for (const double day : days)
            EXPECT_EQ(model::formatShortDate(day), general(day)) << f << " day " << day;
        for (double day = -700000; day < 3000000; day += 997.25)
            ASSERT_EQ(model::formatShortDate(day), general(day)) << f << " day " << day;
        for (double day = 45000; day < 45400; day += 1.5) {
            QString text = QStringLiteral("at ");
            model::appendShortDate(text, day);
            ASSERT_EQ(text, QStringLiteral("at ") + general(day)) << f << " day " << day;
        }
    }
    model::setShortDateFormat({});
}

TEST(DayNumber, ParseFailuresAreEmpty)
{
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    for (const char* text : {"", "31/02/2024", "hello", "12/13/2024"})
        EXPECT_FALSE(model::parseDate(QString::fromLatin1(text)).has_value()) << text;
    EXPECT_EQ(model::parseDate(QStringLiteral("2024-03-04")), model::dayNumber(2024, 3, 4));
    model::setShortDateFormat({});
}

TEST(DayNumber, StartupDateIsWholeAndStable)
{
    const double today = model::StartupDate();
    EXPECT_EQ(today, model::wholeDay(today));
    EXPECT_EQ(today, model::StartupDate());
}

} // namespace
