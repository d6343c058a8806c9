#include "model/NumberFormat.h"
#include "model/FloatNumber.h"

#include "tests/support/GeneralNumberCases.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

TEST(NumberFormat, GeneralNumber)
{
    for (const GeneralNumberCase& c : kGeneralNumberCases)
        EXPECT_EQ(model::generalNumber(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(model::generalNumber(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(model::generalNumber(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}

TEST(NumberFormat, DecimalsFormats)
{
    const char* expected[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000"};
    for (int d = 0; d <= 6; ++d)
        EXPECT_EQ(model::decimalsFormat(d), QString::fromLatin1(expected[d]));
    EXPECT_EQ(model::decimalsFormat(9), QStringLiteral("0.000000"));
    EXPECT_EQ(model::decimalsFormat(-1), QStringLiteral("0"));
    // Task labels show no decimals for a count outside 1..6, not the clamped one.
    struct Label { int decimals; const char* format; };
    for (const Label& c : {Label{0, "0"}, Label{1, "0.0"}, Label{3, "0.000"}, Label{6, "0.000000"}, Label{7, "0"},
                           Label{9, "0"}, Label{-2, "0"}})
        EXPECT_EQ(model::labelNumberFormat(c.decimals), QString::fromLatin1(c.format)) << c.decimals;
}

TEST(NumberFormat, FormatsAtEachSetting)
{
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {1234.5678, 0, "1235"}, {1234.5678, 1, "1234.6"}, {1234.5678, 3, "1234.568"},
        {1234.5678, 6, "1234.567800"}, {-2.25, 1, "-2.3"}, {0.0, 2, "0.00"},
        {-0.04, 1, "0.0"}, {-0.0, 0, "0"}, {-0.4, 0, "0"}, {-0.000001, 3, "0.000"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::formatNumber(c.value, c.decimals), QString::fromLatin1(c.text))
            << c.value << " @ " << c.decimals;
    EXPECT_EQ(model::formatByPattern(2.5, QStringLiteral("0.00")), QStringLiteral("2.50"));
    EXPECT_EQ(model::formatByPattern(-0.001, QStringLiteral("0.0")), QStringLiteral("0.0"));
}

// In a '.' locale (the tests' own) a decimal comma and a grouping are
// refused; the locales' readings are ReadingTest's table.
TEST(NumberFormat, ParsesDotDecimalsInAPointLocale)
{
    model::setNumberLocale(QStringLiteral("en_GB"));
    struct Case { const char* text; std::optional<double> value; };
    const Case cases[] = {
        {"12.5", 12.5}, {" -3 ", -3.0}, {"0", 0.0}, {"1e3", 1000.0},
        {"12,5", std::nullopt}, {"1,000", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::parseNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(model::parseInteger(QStringLiteral("42")), 42);
    EXPECT_FALSE(model::parseInteger(QStringLiteral("4.2")).has_value());
    model::setNumberLocale({});
}

// Whole numbers and tenths are written directly; they must read exactly as
// the general 15-digit conversion, also a step of the last bit either side,
// and every other value must still take that conversion.
TEST(NumberFormat, DirectTenthsMatchTheGeneralConversion)
{
    std::mt19937_64 rng(3);
    std::vector<double> values{0.1, -0.1, 0.5, 1.0, -1.0, -0.0, 9.9, 1234.5, -1234.5, 1e13 - 0.1, 9999999999999.9,
                               1e13, 1e14, 123456789012345.0, 1e15, 0.05, 2.25, 1e-5, 0.30000000000000004,
                               std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 20000; ++i) {
        const auto whole = static_cast<std::int64_t>(rng() % 200000000000001ULL) - 100000000000000LL;
        const double tenth = static_cast<double>(whole) / 10.0;
        values.push_back(tenth);
        values.push_back(std::nextafter(tenth, 1e300));
        values.push_back(std::nextafter(tenth, -1e300));
        values.push_back(static_cast<double>(rng() % 100000) / 100.0);
        values.push_back(std::ldexp(static_cast<double>(rng() % (1ULL << 52)), static_cast<int>(rng() % 80) - 60));
    }
    // Between 1E-4 and 1E13 the general format is Qt's 15-digit 'g' conversion.
    for (const double v : values) {
        if (std::fabs(v) >= 1e-4 && std::fabs(v) < 1e13) {
            ASSERT_EQ(model::generalNumber(v), QString::number(v, 'g', 15)) << std::setprecision(17) << v;
        }
    }
}

// Whole numbers are written directly; every value must still read as the
// fixed conversion with its minus sign dropped from a zero.
TEST(NumberFormat, FixedDecimalsMatchTheGeneralConversion)
{
    const auto general = [](double v, int decimals) {
        QString text = QString::number(std::isfinite(v) ? v : 0.0, 'f', decimals);
        if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size() - 1)
            text.remove(0, 1);
        return text;
    };
    std::mt19937_64 rng(4);
    std::vector<double> values{0.0, -0.0, 1.0, -1.0, 5.0, -0.0001, 0.4999, 2.5, -2.5, 1e15, 1e15 - 1, -1e15 + 1,
                               123456789.0, std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 20000; ++i) {
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 2000000001ULL) - 1000000000));
        values.push_back(static_cast<double>(rng() % 1000000) / 1000.0 - 500.0);
    }
    for (int decimals = 0; decimals <= 6; ++decimals)
        for (const double v : values)
            ASSERT_EQ(model::formatNumber(v, decimals), general(v, decimals)) << std::setprecision(17) << v;
}

// A 32-bit float shows the fewest digits that read back as it, in the
// general format's notation and the locale's separator: what its widening to
// double would show in 15 digits is binary noise (100.099998474121).
TEST(NumberFormat, AFloatShowsTheShortestTextThatReadsBack)
{
    struct Case {
        float value;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {100.1f, "100.1", "100,1"},
        {-100.1f, "-100.1", "-100,1"},
        {0.1f, "0.1", "0,1"},
        {45.7f, "45.7", "45,7"},
        {123456.79f, "123456.79", "123456,79"},
        {1.5e-5f, "0.000015", "0,000015"},
        {1e-7f, "1E-7", "1E-7"},
        {-2.5e-6f, "-2.5E-6", "-2,5E-6"},
        {16777216.0f, "16777216", "16777216"},
        {200.0f, "200", "200"},
        {1e15f, "1E15", "1E15"},
        {3.4028235e38f, "3.4028235E38", "3,4028235E38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45", "1E-45"},
        {0.0f, "0", "0"},
        {-0.0f, "0", "0"},
    };
    for (const char* locale : {"C", "de_DE"}) {
        model::setNumberLocale(QString::fromLatin1(locale));
        const bool comma = model::decimalSeparator() == u',';
        for (const Case& c : cases)
            EXPECT_EQ(model::floatNumber(c.value), QString::fromLatin1(comma ? c.comma : c.point))
                << locale << " " << std::setprecision(9) << c.value;
    }
    model::setNumberLocale({});
}

// Every float's text reads back, through the double every field reads, as
// the same float, with at most the 9 significant digits a float needs.
TEST(NumberFormat, EveryFloatTextReadsBackAsTheFloat)
{
    std::mt19937 rng(77);
    for (const char* locale : {"C", "de_DE"}) {
        model::setNumberLocale(QString::fromLatin1(locale));
        for (int i = 0; i < 200000; ++i) {
            const auto bits = static_cast<std::uint32_t>(rng());
            float value = 0.0f;
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
            const QString text = model::floatNumber(value);
            const std::optional<double> read = model::parseNumber(text);
            ASSERT_TRUE(read.has_value()) << text.toStdString();
            ASSERT_EQ(static_cast<float>(*read), value) << locale << " " << text.toStdString();
            // Its significant digits: the mantissa less sign, separator and zeros around.
            QString digits = text.section(QLatin1Char('E'), 0, 0);
            digits.remove(QLatin1Char('-')).remove(model::decimalSeparator());
            while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
                digits.remove(0, 1);
            while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            ASSERT_LE(digits.size(), 9)
                << text.toStdString();
        }
    }
    model::setNumberLocale({});
}

} // namespace
