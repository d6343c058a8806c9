#include "model/DrawnSize.h"
#include "model/Reading.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <optional>

namespace {

// One typed text read as each kind: the value it stores, or nothing when it
// is refused. A refused text is never read as another number.
struct ReadCase {
    const char* typed;
    std::optional<std::int32_t> whole;
    std::optional<double> number;
    std::optional<std::int32_t> size;   // 0 .. LargestDrawnSize
};

const ReadCase kCases[] = {
    {"1.5", std::nullopt, 1.5, std::nullopt},
    {"1,5", std::nullopt, std::nullopt, std::nullopt},          // a decimal comma is no '.'
    {"1.2.3", std::nullopt, std::nullopt, std::nullopt},
    {"1,000", std::nullopt, std::nullopt, std::nullopt},        // nor a group separator
    {"99999", 99999, 99999.0, std::nullopt},                    // beyond what the reader keeps
    {"10000", 10000, 10000.0, 10000},
    {"-10001", -10001, -10001.0, std::nullopt},
    {"-1", -1, -1.0, std::nullopt},
    {"0", 0, 0.0, 0},
    {"", std::nullopt, std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt, std::nullopt},
    {"15abc", std::nullopt, std::nullopt, std::nullopt},
    {" 42 ", 42, 42.0, 42},                                      // spaces around are allowed
    {"4 2", std::nullopt, std::nullopt, std::nullopt},
    {"1e3", std::nullopt, 1000.0, std::nullopt},
    {"inf", std::nullopt, std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt, std::nullopt},
    {"1e400", std::nullopt, std::nullopt, std::nullopt},
    {"4294967306", std::nullopt, 4294967306.0, std::nullopt},  // past 32 bits, never wrapped to 10
    {"\xef\xbc\x91", std::nullopt, std::nullopt, std::nullopt},  // a full-width digit one
};

void expectReadings(const ReadCase& c)
{
    const QString text = QString::fromUtf8(c.typed);
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");

    const model::Reading<std::int32_t> whole = model::readWholeNumber(text);
    EXPECT_EQ(whole.value, c.whole);
    EXPECT_EQ(whole.refusal, c.whole ? QString() : QStringLiteral("'%1' is not a valid integer value").arg(text));

    const model::Reading<double> number = model::readNumber(text);
    EXPECT_EQ(number.value, c.number);
    EXPECT_EQ(number.refusal,
              c.number ? QString() : QStringLiteral("'%1' is not a valid floating point value").arg(text));

    const model::Reading<std::int32_t> size = model::readDrawnSize(text);
    EXPECT_EQ(size.value, c.size);
    EXPECT_EQ(size.refusal, c.size ? QString()
                                   : QStringLiteral("'%1' is not a valid integer value. Enter a whole number "
                                                    "from 0 to 10000.")
                                         .arg(text));
}

TEST(Reading, EveryKindStoresWhatItShowsOrRefusesWithItsMessage)
{
    for (const ReadCase& c : kCases)
        expectReadings(c);
}

// '.' stays the decimal point whatever the locale: a German planner's "1,5"
// is refused with the message, never read as 15 or as 1.5.
TEST(Reading, TheLocaleChangesNothing)
{
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom),
                                  QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        for (const ReadCase& c : kCases)
            expectReadings(c);
    }
    QLocale::setDefault(before);
}

TEST(Reading, RangesNameWhatIsTaken)
{
    const model::Reading<std::int32_t> spacing = model::readDrawnSize(QStringLiteral("1000001"), model::Spacing);
    EXPECT_FALSE(spacing.taken());
    EXPECT_EQ(spacing.refusal,
              QStringLiteral("'1000001' is not a valid integer value. Enter a whole number from 0 to 1000000."));
    EXPECT_EQ(model::readDrawnSize(QStringLiteral("1000000"), model::Spacing).value, 1000000);
    EXPECT_EQ(model::readDrawnSize(QStringLiteral("-1"), model::Spacing).refusal,
              QStringLiteral("'-1' is not a valid integer value. Enter a whole number from 0 to 1000000."));

    // A width that may be negative down to the reader's limit.
    EXPECT_EQ(model::readDrawnSize(QStringLiteral("-10000"), model::SignedDrawnSize).value, -10000);
    EXPECT_EQ(model::readDrawnSize(QStringLiteral("-10001"), model::SignedDrawnSize).refusal,
              QStringLiteral("'-10001' is not a valid integer value. Enter a whole number from -10000 to 10000."));
}

TEST(Reading, DatesAsACellHoldsThem)
{
    // A day number only where a cell takes one, and only a whole one.
    EXPECT_EQ(model::readDate(QStringLiteral("45355"), model::DayNumbers::Taken).value, 45355.0);
    EXPECT_FALSE(model::readDate(QStringLiteral("45355")).taken());
    EXPECT_FALSE(model::readDate(QStringLiteral("45355.5"), model::DayNumbers::Taken).taken());
    for (const char* refused : {"", "31/02/2026x", "abc", "1e400", "nan"}) {
        const model::Reading<double> date = model::readDate(QString::fromLatin1(refused));
        EXPECT_FALSE(date.taken()) << refused;
        EXPECT_EQ(date.refusal, QStringLiteral("Date entry error\nOne or more dates were incorrectly entered"))
            << refused;
    }
}

} // namespace
