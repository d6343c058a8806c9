#include "model/NumberFormat.h"

#include "tests/support/GeneralNumberCases.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

TEST(NumberFormat, ParsesDotDecimalsOnly)
{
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
}

} // namespace
