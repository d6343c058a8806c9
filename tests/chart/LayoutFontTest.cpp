/*
 * Checks that a chart::LayoutFont built over a layout's four text-box font fields (face name,
 * size, colour, style bits) reads them into a platform::FontChoice through fontChoiceOf, and that
 * apply writes a chosen FontChoice back into those same fields and returns a model::FontSetting
 * copy. The style bits map one to one onto the bold, italic, underline and strikeOut flags, and a
 * 25-character face name comes back as its first 19 characters.
 */
#include "chart/LayoutFont.h"

#include "model/ChartParams.h"
#include "model/Text.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutFont, FontButtonsGoThroughTheFourFields)
{
    model::ChartParams layout;
    model::writeField(layout.TextBoxFontName, QStringLiteral("Courier New"));
    layout.TextBoxFontSize = 12;
    layout.TextBoxFontColour = 0x00FF00;
    layout.TextBoxFontStyle = model::FontBold | model::FontUnderline;
    // The font is built from the layout's own fields, and apply below changes layout, so the font
    // writes through to those fields rather than to a copy of them.
    const chart::LayoutFont font(layout.TextBoxFontName, layout.TextBoxFontSize, layout.TextBoxFontColour,
                                 layout.TextBoxFontStyle);

    const platform::FontChoice shown = chart::fontChoiceOf(font);
    EXPECT_EQ(shown.name, QStringLiteral("Courier New"));
    EXPECT_EQ(shown.size, 12);
    EXPECT_EQ(shown.colour, 0x00FF00);
    EXPECT_TRUE(shown.bold && shown.underline && !shown.italic && !shown.strikeOut);

    // A face name longer than the 20-byte field is cut inside it, and the
    // drawing copy holds what the fields hold.
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("A Very Long Typeface Name");
    chosen.size = 30;
    chosen.colour = 0x0000FF;
    chosen.italic = true;
    chosen.strikeOut = true;
    const model::FontSetting copy = chart::apply(chosen, font);
    EXPECT_EQ(model::readField(layout.TextBoxFontName), QStringLiteral("A Very Long Typefac"));
    EXPECT_EQ(layout.TextBoxFontSize, 30);
    EXPECT_EQ(layout.TextBoxFontColour, 0x0000FF);
    EXPECT_EQ(layout.TextBoxFontStyle, model::FontItalic | model::FontStrikeOut);
    EXPECT_EQ(copy, (model::FontSetting{QStringLiteral("A Very Long Typefac"), 30, 0x0000FF,
                                        static_cast<std::uint8_t>(model::FontItalic | model::FontStrikeOut)}));
    // After apply, fontChoiceOf(font) reads the updated fields, so this shows the returned copy
    // and the fields agree on every part of the choice.
    EXPECT_EQ(chart::fontChoiceOf(copy), chart::fontChoiceOf(font));
}

} // namespace
