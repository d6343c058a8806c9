/*
 * Checks model::ComputeEaster for known years through easterText, that every year from 1583 to
 * 4999 falls between 22 March and 25 April, and that the extreme int years compute without
 * overflow.
 */
#include "tests/support/QtPrint.h"

#include "model/Easter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct EasterCase {
    int year;
    const char* text;
};

class Easter : public ::testing::TestWithParam<EasterCase> {};

TEST_P(Easter, GivesEasterSundayAsShown)
{
    EXPECT_EQ(model::easterText(model::ComputeEaster(GetParam().year)), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Years, Easter, ::testing::Values(
    EasterCase{2016, "27th March"},
    EasterCase{2017, "16th April"},
    EasterCase{2019, "21st April"},
    EasterCase{2000, "23rd April"},
    EasterCase{2008, "23rd March"},
    EasterCase{1818, "22nd March"},     // earliest possible
    EasterCase{2285, "22nd March"},
    EasterCase{2038, "25th April"},     // latest possible
    EasterCase{1954, "18th April"},     // the method's two special years
    EasterCase{1981, "19th April"},
    // 2024 typed digit by digit: a result after every digit.
    EasterCase{2, "14th April"},
    EasterCase{20, "29th March"},
    EasterCase{202, "28th March"},
    EasterCase{2024, "31st March"},
    EasterCase{-100, "2nd "}),          // neither March nor April: no month name
    [](const auto& info) {
        const int year = info.param.year;
        // Parameter names may not hold a minus sign, so -100 is named Minus100.
        return (year < 0 ? "Minus" + std::to_string(-year) : std::to_string(year));
    });

TEST(Easter, FallsBetween22MarchAnd25AprilForTheGregorianYears)
{
    for (int year = 1583; year <= 4999; ++year) {
        const model::EasterDate date = model::ComputeEaster(year);
        // March days count as they are and April days add 31, so 22 March is 22 and 25 April is
        // 56; any other month gives -1 and fails.
        const int dayOfSpring = date.month == 3 ? date.day : date.month == 4 ? 31 + date.day : -1;
        ASSERT_GE(dayOfSpring, 22) << year;
        ASSERT_LE(dayOfSpring, 56) << year;
    }
}

TEST(Easter, AnyIntIsComputedWithoutOverflow)
{
    // The result is discarded: only the computation itself is under test.
    for (int year : {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()})
        (void)model::ComputeEaster(year);   // the sanitizer build catches an overflow
}

} // namespace
