/*
 * Drives model::colourFromText and model::colourToText through table cases, with colours held as
 * 0x00BBGGRR. Reading takes a signed 32-bit decimal, hex after $ or 0x, leading blanks and
 * case-insensitive cl names, and refuses everything else. Writing gives a name when one fits and
 * otherwise $ and eight hex digits, and what it writes must read back as the same colour.
 */
#include "model/ColourText.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using model::Colour;

struct TextCase {
    const char* name;
    const char* text;
    // Empty means the text must be refused.
    std::optional<std::uint32_t> colour;    // 0x00BBGGRR
};

class ColourFromText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ColourFromText, ReadsNamesAndNumbers)
{
    const TextCase& c = GetParam();
    const std::optional<Colour> read = model::colourFromText(QString::fromUtf8(c.text));
    if (!c.colour) {
        // gtest evaluates the streamed message only on failure, so *read is used only when a value
        // was wrongly returned.
        EXPECT_FALSE(read.has_value()) << *read;
        return;
    }
    ASSERT_TRUE(read.has_value());
    // Compared as an unsigned bit pattern, so -1 must read as 0xFFFFFFFF.
    EXPECT_EQ(static_cast<std::uint32_t>(*read), *c.colour);
}

// Decimals must fit a signed 32-bit int, from -2147483648 (bits 0x80000000) to 2147483647; hex may
// carry leading zeros but no more than eight significant digits, so $100000000 is refused. Blanks
// count only before a number, never before a name.
INSTANTIATE_TEST_SUITE_P(ColourText, ColourFromText, ::testing::Values(
    TextCase{"Decimal", "255", 0x0000FF},
    TextCase{"DecimalBlue", "16711680", 0xFF0000},
    TextCase{"Zero", "0", 0x000000},
    TextCase{"NegativeDecimal", "-1", 0xFFFFFFFF},
    TextCase{"PlusSign", "+16", 0x000010},
    TextCase{"LargestDecimal", "2147483647", 0x7FFFFFFF},
    TextCase{"SmallestDecimal", "-2147483648", 0x80000000},
    TextCase{"DecimalTooLarge", "2147483648", std::nullopt},
    TextCase{"DecimalFarTooLarge", "99999999999999999999", std::nullopt},
    TextCase{"DollarHexIsBlue", "$00FF0000", 0xFF0000},
    TextCase{"DollarHexLowerCase", "$00ff00", 0x00FF00},
    TextCase{"HexAllBits", "$FFFFFFFF", 0xFFFFFFFF},
    TextCase{"HexTooLong", "$100000000", std::nullopt},
    TextCase{"HexLeadingZeros", "$0000000000FF", 0x0000FF},
    TextCase{"ZeroXHex", "0x8000", 0x008000},
    TextCase{"LeadingBlanks", "  42", 42},
    TextCase{"TrailingBlank", "42 ", std::nullopt},
    TextCase{"Empty", "", std::nullopt},
    TextCase{"OnlyBlanks", "   ", std::nullopt},
    TextCase{"OnlySign", "-", std::nullopt},
    TextCase{"OnlyDollar", "$", std::nullopt},
    TextCase{"NotHex", "$00GG00", std::nullopt},
    TextCase{"Fraction", "1.5", std::nullopt},
    TextCase{"Words", "red", std::nullopt},
    TextCase{"NonLatinDigits", "١٢", std::nullopt},
    // Names: the sixteen standard colours, the extras, and the names the program uses.
    TextCase{"Black", "clBlack", 0x000000},
    TextCase{"Maroon", "clMaroon", 0x000080},
    TextCase{"Green", "clGreen", 0x008000},
    TextCase{"Olive", "clOlive", 0x008080},
    TextCase{"Navy", "clNavy", 0x800000},
    TextCase{"Purple", "clPurple", 0x800080},
    TextCase{"Teal", "clTeal", 0x808000},
    TextCase{"Gray", "clGray", 0x808080},
    TextCase{"Silver", "clSilver", 0xC0C0C0},
    TextCase{"Red", "clRed", 0x0000FF},
    TextCase{"Lime", "clLime", 0x00FF00},
    TextCase{"Yellow", "clYellow", 0x00FFFF},
    TextCase{"Blue", "clBlue", 0xFF0000},
    TextCase{"Fuchsia", "clFuchsia", 0xFF00FF},
    TextCase{"Aqua", "clAqua", 0xFFFF00},
    TextCase{"White", "clWhite", 0xFFFFFF},
    TextCase{"MoneyGreen", "clMoneyGreen", 0xC0DCC0},
    TextCase{"LtGray", "clLtGray", 0xC0C0C0},
    TextCase{"BtnFace", "clBtnFace", 0xF0F0F0},
    TextCase{"Window", "clWindow", 0xFFFFFF},
    TextCase{"WindowText", "clWindowText", 0x000000},
    TextCase{"NameAnyCase", "CLAQUA", 0xFFFF00},
    TextCase{"NameWithBlank", " clRed", std::nullopt},
    TextCase{"UnknownName", "clOrange", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    std::uint32_t colour;
    const char* text;
};

class ColourToText : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ColourToText, NamesWhenOneMatchesAndReadsBack)
{
    const WriteCase& c = GetParam();
    const Colour colour = static_cast<Colour>(c.colour);
    const QString text = model::colourToText(colour);
    EXPECT_EQ(text, QString::fromLatin1(c.text));
    // The round trip also checks that a hex text keeps the top byte, as in $80000000.
    EXPECT_EQ(model::colourFromText(text), std::optional<Colour>(colour));
}

// Where several names share a value (clSilver and clLtGray, clWhite and clWindow, clBlack and
// clWindowText) the standard name is written; 0xF0F0F0 is written as hex even though clBtnFace
// reads as it.
INSTANTIATE_TEST_SUITE_P(ColourText, ColourToText, ::testing::Values(
    WriteCase{"Red", 0x0000FF, "clRed"},
    WriteCase{"Blue", 0xFF0000, "clBlue"},
    WriteCase{"SilverNotLtGray", 0xC0C0C0, "clSilver"},
    WriteCase{"WhiteNotWindow", 0xFFFFFF, "clWhite"},
    WriteCase{"BlackNotWindowText", 0x000000, "clBlack"},
    WriteCase{"MoneyGreen", 0xC0DCC0, "clMoneyGreen"},
    WriteCase{"ButtonFaceIsNoWrittenName", 0xF0F0F0, "$00F0F0F0"},
    WriteCase{"Unnamed", 0x123456, "$00123456"},
    WriteCase{"TopByteKept", 0x80000000, "$80000000"},
    WriteCase{"AllBits", 0xFFFFFFFF, "$FFFFFFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
