#include "model/DayNumber.h"

#include "model/DateTimeText.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <QDate>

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
        {0.75, QDate(1899, 12, 30), 0.0, "30/12/1899 18:00:00"},            // day 0 keeps its date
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

// Numeric formats are read back without the general parser: what it writes
// reads as the general parser reads it, and a text that is no date of the
// format gives nothing (the general parser then has its say).
TEST(DayNumber, ShortDateReaderMatchesTheGeneralParser)
{
    const char* formats[] = {"dd/MM/yyyy", "d/M/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "d.M.yy", "dd MM yyyy"};
    for (const char* f : formats) {
        model::setShortDateFormat(QString::fromLatin1(f));
        const QString format = model::shortDateFormat();
        for (double day = -300000; day < 2900000; day += 997.25) {
            const QString text = model::formatShortDate(day);
            const QDate general = QDate::fromString(text, format);
            if (general.year() < 1000)
                continue;                   // years of fewer digits are not four-digit years
            ASSERT_EQ(model::readShortDate(text), model::dayNumber(general)) << f << " " << text.toStdString();
            ASSERT_EQ(model::readShortDate(text), model::wholeDay(day)) << f << " " << text.toStdString();
        }
    }

    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    struct Case { const char* text; bool read; };
    const Case cases[] = {
        {"04/03/2024", true}, {" 04/03/2024\t", true}, {"29/02/2024", true}, {"31/12/9999", true},
        {"4/3/2024", true},     // one digit where the format has two: as typed
        {"29/02/2023", false}, {"31/04/2024", false}, {"00/03/2024", false}, {"04/13/2024", false},
        {"04/03/24", false}, {"04/03/02024", false}, {"004/03/2024", false}, {"04-03-2024", false},
        {"04/03/2024/", false}, {"04/03/2024 x", false}, {"/03/2024", false}, {"+4/03/2024", false},
        {"", false}, {"4 March 2024", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const std::optional<double> read = model::readShortDate(text);
        EXPECT_EQ(read.has_value(), c.read) << c.text;
        const QDate general = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
        if (read)
            EXPECT_EQ(*read, model::dayNumber(general)) << c.text;
        else if (general.isValid())
            ADD_FAILURE() << c.text << " reads as a date in general";
    }

    // Names, texts and doubled separators are the general parser's.
    for (const char* f : {"dd MMM yyyy", "ddd d/M/yyyy", "yyyy/M/d.", "dd//MM yyyy", "d 'de' M yyyy", "dd/MM"}) {
        model::setShortDateFormat(QString::fromLatin1(f));
        EXPECT_FALSE(model::readShortDate(model::formatShortDate(45355.0)).has_value()) << f;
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

// A two-digit year stands for the year with those digits from 50 years
// before this one to 49 after it, this year as the program takes it (the
// clock's): each edge reads as itself, and the window moved by a year either
// way reads one of them a century away. In a format that writes two digits
// (de_DE's, 01.07.76), as the locale's own would be.
TEST(DayNumber, TwoDigitYearsReadFromFiftyYearsBackToFortyNineAhead)
{
    model::setShortDateFormat(QStringLiteral("dd.MM.yy"));
    ASSERT_TRUE(model::readsTwoDigitYears());
    const int year = QDate::currentDate().year();
    const auto typed = [](int y) { return QStringLiteral("01.07.%1").arg(y % 100, 2, 10, QLatin1Char('0')); };
    struct Edge {
        int year;
        const char* what;
    };
    for (const Edge& e : {Edge{year - 50, "the earliest"}, Edge{year + 49, "the latest"}, Edge{year, "this year"},
                          Edge{year - 49, "a year after the earliest"}, Edge{year + 48, "a year before the latest"}})
        EXPECT_EQ(model::typedDate(typed(e.year)), QDate(e.year, 7, 1))
            << e.what << ": \"" << typed(e.year).toStdString() << "\" in " << year;
    // Four digits are the year they say, outside the window too.
    EXPECT_EQ(model::typedDate(QStringLiteral("01.07.%1").arg(year + 50)), QDate(year + 50, 7, 1));
    EXPECT_EQ(model::typedDate(QStringLiteral("01.07.%1").arg(year - 51)), QDate(year - 51, 7, 1));
    model::setShortDateFormat({});
}

TEST(DayNumber, StartupDateIsWholeAndStable)
{
    const double today = model::StartupDate();
    EXPECT_EQ(today, model::wholeDay(today));
    EXPECT_EQ(today, model::StartupDate());
}

} // namespace
