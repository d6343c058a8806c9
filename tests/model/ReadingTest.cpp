#include "model/DayNumber.h"
#include "model/DrawnSize.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// One typed text read as each kind: the value it stores, or nothing when it
// is refused. A decimal is read in the locale's separator, so a text has one
// reading where the separator is '.' (C, en_GB, en_US) and one where it is
// ',' (de_DE, fr_FR). A refused text is never read as another number.
struct ReadCase {
    const char* typed;
    std::optional<std::int32_t> whole;   // every locale: no separator, no grouping
    std::optional<double> point;         // a decimal where the separator is '.'
    std::optional<double> comma;         // where it is ','
    std::optional<std::int32_t> size;    // 0 .. LargestDrawnSize, every locale
};

constexpr std::nullopt_t no = std::nullopt;

const ReadCase kCases[] = {
    {"1.5", no, 1.5, 1.5, no},                 // '.' is no grouping here: taken everywhere
    {"12,5", no, no, 12.5, no},
    {"1,5", no, no, 1.5, no},
    {"1,500", no, no, 1.5, no},                // a grouping to '.' locales, refused there
    {"1.500", no, 1.5, no, no},                // 1500 to a German planner: refused
    {"-0.125", no, -0.125, no, no},
    {"1.5000", no, 1.5, 1.5, no},
    {"1.2.3", no, no, no, no},
    {"1.234,5", no, no, no, no},
    {"1,234.5", no, no, no, no},
    {"1,2,3", no, no, no, no},
    {"1 234,5", no, no, no, no},
    {"1\xe2\x80\xaf" "234,5", no, no, no, no},         // fr_FR's grouping, a narrow no-break space
    {"1\xc2\xa0" "234,5", no, no, no, no},
    {"99999", 99999, 99999.0, 99999.0, no},    // beyond what the reader keeps
    {"10000", 10000, 10000.0, 10000.0, 10000},
    {"-10001", -10001, -10001.0, -10001.0, no},
    {"-1", -1, -1.0, -1.0, no},
    {"+2", 2, 2.0, 2.0, 2},
    {"+-2", no, no, no, no},
    {"0", 0, 0.0, 0.0, 0},
    {"", no, no, no, no},
    {"   ", no, no, no, no},
    {".", no, no, no, no},
    {",", no, no, no, no},
    {"abc", no, no, no, no},
    {"15abc", no, no, no, no},
    {" 42 ", 42, 42.0, 42.0, 42},              // spaces around are allowed
    {"4 2", no, no, no, no},
    {"1e3", no, 1000.0, 1000.0, no},
    {"1,5E3", no, no, 1500.0, no},
    {"1e", no, no, no, no},
    {"inf", no, no, no, no},
    {"nan", no, no, no, no},
    {"1e400", no, no, no, no},
    {"1e308", no, no, no, no},                  // beyond what a record keeps (1E15 either way)
    {"1e20", no, no, no, no},
    {"-1e20", no, no, no, no},
    {"1e15", no, 1e15, 1e15, no},              // the largest a record keeps, as the general format shows it
    {"-1E15", no, -1e15, -1e15, no},
    {"1000000000000000", no, 1e15, 1e15, no},
    {"1000000000000001", no, no, no, no},
    {"1.0000001e15", no, no, no, no},
    {"4294967306", no, 4294967306.0, 4294967306.0, no},   // past 32 bits, never wrapped to 10
    {"2147483648", no, 2147483648.0, 2147483648.0, no},
    {"\xef\xbc\x91", no, no, no, no},               // a full-width digit one
};

// The numbers of the table beyond what a record keeps, in every locale.
const QStringList kPastTheBound{QStringLiteral("1e308"), QStringLiteral("1e20"), QStringLiteral("-1e20"),
                                QStringLiteral("1000000000000001"), QStringLiteral("1.0000001e15")};

void expectReadings(const ReadCase& c)
{
    const QString text = QString::fromUtf8(c.typed);
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");

    const model::Reading<std::int32_t> whole = model::readWholeNumber(text);
    EXPECT_EQ(whole.value, c.whole);
    EXPECT_EQ(whole.refusal, c.whole ? QString() : QStringLiteral("'%1' is not a valid integer value").arg(text));

    const std::optional<double> decimal = model::decimalSeparator() == u',' ? c.comma : c.point;
    const model::Reading<double> number = model::readNumber(text);
    EXPECT_EQ(number.value, decimal);
    // A number past the bound is told the range; what is no number, that it is none.
    const bool pastTheBound = kPastTheBound.contains(text);
    EXPECT_EQ(number.refusal, decimal         ? QString()
                              : pastTheBound ? QStringLiteral("'%1' is out of range. Enter a number from -1E15 to 1E15.")
                                                   .arg(text)
                                             : QStringLiteral("'%1' is not a valid floating point value").arg(text));

    const model::Reading<std::int32_t> size = model::readDrawnSize(text);
    EXPECT_EQ(size.value, c.size);
    EXPECT_EQ(size.refusal, c.size ? QString()
                                   : QStringLiteral("'%1' is not a valid integer value. Enter a whole number "
                                                    "from 0 to 10000.")
                                         .arg(text));
}

// Every value written reads back as the value its text shows, and the text
// it gives is written again the same: fixed decimals at every setting and
// the general format, with values a German planner would misread.
void expectWritesReadBack()
{
    std::vector<double> values{0.0, -0.0, 1.5, -1.5, 1.0, 1234.5, 1.5e-7, 1.23456, 2.125, -0.0004, 1500.0,
                               1.0e15, 1.25e20, -3.75e-12, 1e308, 123456789012.345};
    std::mt19937_64 rng(11);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 2000000001ULL) - 1000000000) / 1000.0);
        values.push_back(std::ldexp(static_cast<double>(rng() % (1ULL << 52)), static_cast<int>(rng() % 120) - 80));
    }
    for (const double v : values) {
        const QString general = model::generalNumber(v);
        const std::optional<double> read = model::parseNumber(general);
        ASSERT_TRUE(read.has_value()) << general.toStdString();
        EXPECT_EQ(model::generalNumber(*read), general);
        EXPECT_EQ(*read, QString::number(v, 'g', 15).toDouble()) << general.toStdString();
        for (int decimals = 0; decimals <= 6; ++decimals) {
            const QString fixed = model::formatNumber(v, decimals);
            const std::optional<double> back = model::parseNumber(fixed);
            ASSERT_TRUE(back.has_value()) << fixed.toStdString();
            EXPECT_EQ(model::formatNumber(*back, decimals), fixed);
        }
    }
}

// The locales a planner works in, as the override names them.
const char* const kLocales[] = {"C", "en_GB", "en_US", "de_DE", "fr_FR"};

TEST(Reading, EveryKindStoresWhatItShowsOrRefusesWithItsMessage)
{
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        model::setNumberLocale(QString::fromLatin1(locale));
        for (const ReadCase& c : kCases)
            expectReadings(c);
        expectWritesReadBack();
    }
    model::setNumberLocale({});
}

TEST(Reading, TheLocalesSeparators)
{
    struct Case { const char* locale; char16_t decimal; const char* written; };
    for (const Case& c : {Case{"C", u'.', "-1234.5"}, Case{"en_GB", u'.', "-1234.5"}, Case{"en_US", u'.', "-1234.5"},
                          Case{"de_DE", u',', "-1234,5"}, Case{"fr_FR", u',', "-1234,5"}}) {
        model::setNumberLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(model::decimalSeparator(), QChar(c.decimal)) << c.locale;
        EXPECT_EQ(model::generalNumber(-1234.5), QString::fromLatin1(c.written)) << c.locale;
        EXPECT_EQ(model::formatNumber(-1234.5, 1), QString::fromLatin1(c.written)) << c.locale;
    }
    model::setNumberLocale({});
}

// The same table judged in the locale the process was started in (LANG,
// LC_ALL), as the program reads it: CTest runs this case once per locale
// (model.locale.*) and names the locale in LV_LOCALE_UNDER_TEST.
TEST(SystemLocale, NumbersAreReadAsThePlannerWritesThem)
{
    const QString underTest = qEnvironmentVariable("LV_LOCALE_UNDER_TEST");
    if (!underTest.isEmpty()) {
        ASSERT_TRUE(QLocale::system().name().startsWith(underTest)) << QLocale::system().name().toStdString();
    }
    SCOPED_TRACE(QLocale::system().name().toStdString());
    const QString decimal = QLocale::system().decimalPoint();
    EXPECT_EQ(QString(model::decimalSeparator()), decimal.size() == 1 ? decimal : QStringLiteral("."));
    if (underTest == QLatin1String("de_DE") || underTest == QLatin1String("fr_FR")) {
        EXPECT_EQ(model::decimalSeparator(), QChar(u','));
    }
    for (const ReadCase& c : kCases)
        expectReadings(c);
    expectWritesReadBack();
}

// A field shows a stored value in the general format: that very text reads
// as the stored value with every digit, in each locale; any other text,
// the same number typed otherwise included, reads as typed.
TEST(Reading, TheShownTextOfAStoredValueKeepsIt)
{
    const double stored = 0.1 + 0.2;    // shown 0.3 in 15 digits
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        model::setNumberLocale(QString::fromLatin1(locale));
        const QString shown = model::generalNumber(stored);
        EXPECT_EQ(model::readNumber(shown, stored).value, stored);
        EXPECT_EQ(model::readNumber(QStringLiteral(" ") + shown + QStringLiteral(" "), stored).value, stored);
        EXPECT_EQ(model::readNumber(shown + QStringLiteral("0"), stored).value, 0.3);
        EXPECT_EQ(model::readNumber(QStringLiteral("2"), stored).value, 2.0);
        EXPECT_FALSE(model::readNumber(QStringLiteral("abc"), stored).taken());
        EXPECT_FALSE(model::readNumber(QStringLiteral("NAN"), std::nan("")).taken());
    }
    model::setNumberLocale({});
}

// A cell reads as the number its record holds when it reads as the same
// number the table shows (15 digits), however a spreadsheet wrote it; a
// different number, or no number, does not.
TEST(Reading, ACellWrittenOtherwiseReadsAsTheStoredNumber)
{
    struct Case {
        const char* locale;
        const char* cell;
        double stored;
        bool same;
    };
    const Case cases[] = {
        {"en_US", "20.00", 20.0, true},          {"de_DE", "20,00", 20.0, true},
        {"en_US", "20", 20.0, true},             {"en_US", " 20 ", 20.0, true},
        {"en_US", "1.00E-06", 1e-6, true},       {"de_DE", "1,00E-06", 1e-6, true},
        {"en_US", "0.333333333333333", 1.0 / 3.0, true},
        {"en_US", "0.33333333333333", 1.0 / 3.0, false},   // a digit fewer than shown: another number
        {"en_US", "20.01", 20.0, false},         {"en_US", "", 20.0, false},
        {"en_US", "", 0.0, false},               {"en_US", "x", 20.0, false},
        {"de_DE", "1.500", 1.5, false},          // 1500 to a German planner: refused
        {"en_US", "NAN", std::nan(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.cell + "\"");
        model::setNumberLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(model::readsAsStoredNumber(QString::fromLatin1(c.cell), c.stored), c.same);
    }
    model::setNumberLocale({});
}

// A date cell reads as the day its record holds, the time of day as it may:
// the day written with a two-digit year as a spreadsheet writes it, or as a
// day number where the cell takes one.
TEST(Reading, ADateWrittenOtherwiseReadsAsTheStoredDay)
{
    const double stored = model::dayNumber(2024, 11, 7) + 0.5;
    model::setShortDateFormat(QStringLiteral("dd.MM.yy"));
    EXPECT_TRUE(model::readsAsStoredDay(QStringLiteral("07.11.24"), stored));
    EXPECT_TRUE(model::readsAsStoredDay(QStringLiteral("7.11.2024"), stored));
    EXPECT_TRUE(model::readsAsStoredDay(QStringLiteral("2024-11-07"), stored));
    EXPECT_FALSE(model::readsAsStoredDay(QStringLiteral("08.11.24"), stored));
    EXPECT_FALSE(model::readsAsStoredDay(QString(), stored));
    EXPECT_FALSE(model::readsAsStoredDay(QStringLiteral("45603"), stored));
    EXPECT_TRUE(model::readsAsStoredDay(QStringLiteral("45603"), stored, model::DayNumbers::Taken));
    model::setShortDateFormat(QStringLiteral("M/d/yy"));
    EXPECT_TRUE(model::readsAsStoredDay(QStringLiteral("11/07/24"), stored));
    EXPECT_FALSE(model::readsAsStoredDay(QStringLiteral("07/11/24"), stored));
    model::setShortDateFormat({});
}

// A field kept in proportion to another follows it only with a value a
// record keeps: never with one the store would refuse in a field nobody
// typed in, never from a text that is no number a record keeps.
TEST(Reading, ALinkedFieldFollowsOnlyWithWhatARecordKeeps)
{
    struct Case {
        const char* typed;
        double factor;
        std::optional<QString> linked;
    };
    const Case cases[] = {
        {"10", 2.0, QStringLiteral("20.00")},
        {"12.5", 0.5, QStringLiteral("6.25")},
        {"5e14", 2.0, QStringLiteral("1000000000000000.00")},   // the largest a record keeps
        {"1e15", 2.0, std::nullopt},                               // gives one beyond it
        {"1e15", 0.5, QStringLiteral("500000000000000.00")},
        {"1e20", 1e-10, std::nullopt},                             // typed beyond it
        {"abc", 2.0, std::nullopt},
        {"", 2.0, std::nullopt},
    };
    model::setNumberLocale(QStringLiteral("C"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " x " + std::to_string(c.factor));
        EXPECT_EQ(model::linkedNumber(QString::fromLatin1(c.typed), [&c](double v) { return v * c.factor; }, 2),
                  c.linked);
    }
    model::setNumberLocale({});
}

// A number beyond 1E15 either way is refused in words that give the range,
// written as the locale writes numbers; the number typed is quoted as typed.
TEST(Reading, ANumberPastTheBoundIsToldTheRange)
{
    struct Case {
        const char* typed;
        bool past;
    };
    const Case cases[] = {{"1e20", true}, {"-1E16", true}, {"1000000000000001", true}, {"1.0000001e15", true},
                          {"1,0000001e15", true}, {"1e15", false}, {"-1e15", false}, {"1e400", false}};
    for (const char* locale : {"C", "de_DE"}) {
        model::setNumberLocale(QString::fromLatin1(locale));
        const bool comma = model::decimalSeparator() == u',';
        for (const Case& c : cases) {
            const QString text = QString::fromLatin1(c.typed);
            SCOPED_TRACE(std::string(locale) + " '" + c.typed + "'");
            // "1,0000001e15" is a number only where ',' is the separator.
            const bool past = c.past && (comma || !text.contains(QLatin1Char(',')));
            const QString refusal = model::readNumber(text).refusal;
            if (past)
                EXPECT_EQ(refusal, QStringLiteral("'%1' is out of range. Enter a number from -1E15 to 1E15.").arg(text));
            else
                EXPECT_FALSE(refusal.contains(QLatin1String("out of range")));
        }
    }
    model::setNumberLocale({});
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

// A number naming an item of a list: a whole number outside it is told
// that it is outside the list, with the list's numbers; a blank cell is the
// list's own value where the list has one.
TEST(Reading, AListItemIsRefusedNamingTheList)
{
    struct Case { const char* typed; std::optional<std::int32_t> blank; std::optional<std::int32_t> value; const char* refusal; };
    const Case cases[] = {
        {"9", 0, std::nullopt, "'9' is outside the list. Enter a number of the list, from 0 to 3."},
        {"-1", 0, std::nullopt, "'-1' is outside the list. Enter a number of the list, from 0 to 3."},
        {" 9 ", 0, std::nullopt, "'9' is outside the list. Enter a number of the list, from 0 to 3."},
        {"x", 0, std::nullopt, "'x' is not a valid integer value. Enter a number of the list, from 0 to 3."},
        {"1.5", 0, std::nullopt, "'1.5' is not a valid integer value. Enter a number of the list, from 0 to 3."},
        {"", std::nullopt, std::nullopt, "'' is not a valid integer value. Enter a number of the list, from 0 to 3."},
        {" ", 0, 0, ""},
        {" 3", 0, 3, ""},
        {"0", std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        const model::Reading<std::int32_t> item = model::readListItem(QString::fromLatin1(c.typed), 0, 3, c.blank);
        EXPECT_EQ(item.value, c.value) << c.typed;
        EXPECT_EQ(item.refusal, QString::fromLatin1(c.refusal)) << c.typed;
    }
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
