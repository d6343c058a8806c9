// The one reading of dates, judged in the locale the process runs in: the
// entries model.dates.<locale> of CMakeLists.txt set LANG and LC_TIME for
// the process as a planner's system does, so the short date format comes
// from where the program takes it, never from QLocale::setDefault.
#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/Reading.h"

#include "tests/support/QtPrint.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct DateCase {
    const char* text;
    QDate date;   // invalid: refused
};

// What a planner of each locale types, and the date it stands for.
const std::map<std::string, std::vector<DateCase>> kByLocale = {
    {"en_GB",
     {{"3/5/2026", QDate(2026, 5, 3)}, {"03/05/2026", QDate(2026, 5, 3)}, {"31/12/9999", QDate(9999, 12, 31)},
      {"01/01/0001", QDate(1, 1, 1)}, {"01.05.27", {}}, {"3/5/26", {}}, {"31/02/2026", {}},
      {"01/01/10000", {}}}},
    {"fr_FR",
     {{"3/5/2026", QDate(2026, 5, 3)}, {"03/05/2026", QDate(2026, 5, 3)}, {"31/12/9999", QDate(9999, 12, 31)},
      {"01.05.27", {}}, {"3/5/26", {}}, {"01/01/10000", {}}}},
    {"en_US",
     {{"3/5/2026", QDate(2026, 3, 5)}, {"03/05/2026", QDate(2026, 3, 5)}, {"5/1/27", QDate(2027, 5, 1)},
      {"12/31/9999", QDate(9999, 12, 31)}, {"01.05.27", {}}, {"13/5/2026", {}}, {"1/1/10000", {}}}},
    {"de_DE",
     {{"3.5.2026", QDate(2026, 5, 3)}, {"01.05.27", QDate(2027, 5, 1)}, {"01.05.1927", QDate(1927, 5, 1)},
      {"31.12.9999", QDate(9999, 12, 31)}, {"3/5/2026", {}}, {"1.5", {}}, {"01.01.10000", {}}}},
    {"C", {{"3 May 2026", QDate(2026, 5, 3)}, {"3/5/2026", {}}, {"31 Dec 9999", QDate(9999, 12, 31)}}},
};

// No date in any locale: numbers, a time, a day past the last the calendar takes.
const char* const kNoDate[] = {"2147483648", "2958466", "1.5", "12:30", "", "  ", "abc", "-693594", "1e308", "nan"};

class DatesInTheSystemLocale : public ::testing::Test {
protected:
    // The locale the process was started in, as the program takes it.
    static std::string localeName() { return QLocale::system().name().toStdString(); }
};

TEST_F(DatesInTheSystemLocale, TheEnvironmentChoosesTheFormat)
{
    const QString asked = qEnvironmentVariable("LC_TIME");
    if (asked.isEmpty())
        GTEST_SKIP() << "run by the model.dates entries, each with LC_TIME set";
    EXPECT_EQ(QLocale::system().name(), asked.section(QLatin1Char('.'), 0, 0)) << asked.toStdString();
}

TEST_F(DatesInTheSystemLocale, EveryFieldReadsWhatThePlannerTyped)
{
    for (const char* text : kNoDate) {
        for (const model::DayNumbers numbers : {model::DayNumbers::Refused, model::DayNumbers::Taken}) {
            const model::Reading<double> read = model::readDate(QString::fromLatin1(text), numbers);
            EXPECT_FALSE(read.taken()) << localeName() << " \"" << text << "\" read as " << read.value.value_or(0);
            EXPECT_EQ(read.refusal, model::dateRefusal()) << text;
        }
        EXPECT_FALSE(model::readDateTime(QString::fromLatin1(text)).taken()) << text;
    }
    EXPECT_EQ(model::readDate(QStringLiteral("2026-05-03")).value, model::dayNumber(2026, 5, 3));
    const auto found = kByLocale.find(localeName());
    if (found == kByLocale.end())
        return;
    for (const DateCase& c : found->second) {
        const QString text = QString::fromLatin1(c.text);
        const model::Reading<double> read = model::readDate(text);
        if (!c.date.isValid()) {
            EXPECT_FALSE(read.taken()) << localeName() << " \"" << c.text << "\"";
            continue;
        }
        EXPECT_EQ(read.value, model::dayNumber(c.date)) << localeName() << " \"" << c.text << "\"";
        EXPECT_EQ(model::typedDate(text), c.date) << c.text;
        EXPECT_EQ(model::readDateTime(text + QStringLiteral(" 12:30")).value, model::dayNumber(c.date) + 0.5208333333333334)
            << c.text;
    }
}

// Only the cells that take day numbers take them, whole and within the years
// the calendar takes.
TEST_F(DatesInTheSystemLocale, DayNumbersAreWholeDaysOfTheCalendar)
{
    struct Case { const char* text; std::optional<double> day; };
    const Case cases[] = {
        {"45355", 45355.0}, {" 0 ", 0.0}, {"2958465", model::LastDayNumber}, {"-693593", model::FirstDayNumber},
        {"2958466", std::nullopt}, {"-693594", std::nullopt}, {"2147483648", std::nullopt},
        {"45355.5", std::nullopt}, {"+45355", std::nullopt}, {"4 5355", std::nullopt}, {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(model::readDate(text, model::DayNumbers::Taken).value, c.day) << c.text;
        EXPECT_FALSE(model::readDate(text).taken()) << c.text;
    }
}

// What the program writes for any day the calendar takes, it reads back as
// that day; with a time of day, as that moment to the second.
TEST_F(DatesInTheSystemLocale, EveryDayWrittenReadsBack)
{
    const auto judge = [](double day) {
        const QString text = model::formatShortDate(day);
        const std::optional<double> read = model::parseDate(text);
        if (read != day) {
            ADD_FAILURE() << localeName() << " day " << day << " written \"" << text.toStdString() << "\" reads as "
                          << read.value_or(-1e9);
            return false;
        }
        return true;
    };
    // Every day near both ends, where years have fewer digits, and a
    // stride through the rest that meets every day of the month and year.
    for (double day = model::FirstDayNumber; day < model::FirstDayNumber + 4000; ++day)
        ASSERT_TRUE(judge(day));
    for (double day = model::LastDayNumber - 4000; day <= model::LastDayNumber; ++day)
        ASSERT_TRUE(judge(day));
    for (double day = model::FirstDayNumber; day <= model::LastDayNumber; day += 37)
        ASSERT_TRUE(judge(day));
    // Past either end there is no date to write that reads as one.
    EXPECT_FALSE(model::parseDate(model::formatShortDate(model::LastDayNumber + 1)).has_value());
    EXPECT_FALSE(model::parseDate(model::formatShortDate(model::FirstDayNumber - 1)).has_value());

    for (const double moment : {model::FirstDayNumber + 0.25, 0.5, 0.75, 45355.0 + 3661.0 / 86400.0,
                                model::LastDayNumber + 86399.0 / 86400.0}) {
        const QString text = model::formatDateTime(moment);
        const std::optional<double> read = model::parseDateTime(text);
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        EXPECT_NEAR(*read, moment, 0.5 / 86400.0) << text.toStdString();
    }
}

} // namespace
