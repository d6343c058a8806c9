/*
 * Checks the byte images of the small records: annotations, both milestone kinds, activity and WBS
 * code values, resources and allocations, and the schematic shape, line and text records. For each
 * it covers defaults, constructor values landing at their offsets, and long texts cut to one byte
 * less than their field. Texts are written with writeField and images compared with expectImage,
 * offset by offset.
 */
#include "model/Annotations.h"
#include "model/CodeValues.h"
#include "model/DayNumber.h"
#include "model/Resource.h"
#include "model/Schematic.h"
#include "model/Text.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace recordbytes;

// Colours are 32-bit values with red in the lowest byte and blue in the third, so 0x008000 is
// green.
constexpr std::int32_t green = 0x008000;
constexpr std::int32_t red = 0x0000FF;
constexpr std::int32_t blue = 0xFF0000;

TEST(AnnotateRecord, NewRecordImage)
{
    expectImage(imageOf(carried(model::Annotate())), {
        {0, i32(0)}, {4, zeros(100)}, {104, f64(0.0)}, {112, f64(model::StartupDate())},
        {120, i32(10)}, {124, text("Arial", 28)}, {152, i32(0)}, {156, u8(0)}, {157, zeros(3)},
        {160, i32(0)}, {164, zeros(24)}, {188, zeros(28)},
    });
}

// The combined bold and italic flags are stored as the style byte 3. The 56 bytes from 160 stay
// zero.
TEST(AnnotateRecord, FreeTextDialogRecordHasItsFontAndZeroReserves)
{
    const model::Annotate a(4, QStringLiteral("Bridge"), 1250.5, 45100.0, 0, QStringLiteral("Courier New"), 12,
                            0x00FF00, model::FontBold | model::FontItalic);
    expectImage(imageOf(carried(a)), {
        {0, i32(4)}, {4, text("Bridge", 100)}, {104, f64(1250.5)}, {112, f64(45100.0)},
        {120, i32(12)}, {124, text("Courier New", 28)}, {152, i32(0x00FF00)}, {156, u8(3)}, {157, zeros(3)},
        {160, i32(0)}, {164, zeros(24)}, {188, zeros(28)},
    });
}

TEST(AnnotateRecord, LongTextsAreCut)
{
    // Text is cut to 99 of its 100 bytes and the font name to 27 of 28.
    const model::Annotate a(1, QString(120, QLatin1Char('t')), 0, 0, 0, QString(40, QLatin1Char('f')), 8, 0, 0);
    EXPECT_EQ(model::readField(a.Text), QString(99, QLatin1Char('t')));
    EXPECT_EQ(model::readField(a.FontName), QString(27, QLatin1Char('f')));
    EXPECT_EQ(a.FontSize, 8);
}

TEST(MilestoneRecords, NewRecordImages)
{
    const double today = model::StartupDate();
    // The two milestone kinds share one 104-byte layout. They differ only in position: 0.0 for a
    // chainage milestone, today for a date milestone.
    for (const auto& [image, position] : {std::pair{imageOf(carried(model::ChgMilestone())), 0.0},
                                          std::pair{imageOf(carried(model::DateMilestone())), today}}) {
        ASSERT_EQ(image.size(), 104);
        expectImage(image, {
            {0, i32(0)}, {4, zeros(44)}, {48, f64(position)}, {56, u8(1)}, {57, zeros(3)},
            {60, i32(green)}, {64, i32(2)}, {68, i32(1)},
            {72, text("Arial", 20)}, {92, i32(8)}, {96, i32(green)}, {100, u8(0)}, {101, zeros(3)},
        });
    }
}

TEST(ActivityCodeValueRecord, NewValuesOfEachCode)
{
    struct Case { std::int32_t code; std::int32_t plannedColour; };
    // Code 1 defaults its colour at 104 to blue, code 2 to green and code 3 to black. The colour
    // at 108 is red for every code.
    for (const Case c : {Case{1, blue}, Case{2, green}, Case{3, 0x000000}}) {
        SCOPED_TRACE(c.code);
        // The first value, 5, is stored at offset 0, and the third, 7, at both 112 and 116.
        expectImage(imageOf(carried(model::ActivityCodeValue(c.code, 5, 7))), {
            {0, i32(5)}, {4, zeros(100)}, {104, i32(c.plannedColour)}, {108, i32(red)},
            {112, i32(7)}, {116, i32(7)},               // the project's default line width
            {120, i32(1)}, {124, i32(1)}, {128, i32(1)}, {132, i32(1)},
            {136, u8(1)}, {137, zeros(3)},
        });
    }
}

TEST(WBSCodeValueRecord, NewRecordImage)
{
    expectImage(imageOf(carried(model::WBSCodeValue())), {{0, i32(0)}, {4, zeros(100)}});
}

TEST(ResourceRecords, NewRecordImages)
{
    // The float fields of 1.0 are each followed by 4 zero bytes before the next double.
    expectImage(imageOf(carried(model::Resource())), {
        {0, i32(0)}, {4, text("resource 1", 100)}, {104, text("hrs", 52)},
        {156, i32(1)}, {160, f32(1.0f)}, {164, zeros(4)}, {168, f64(0.0)},
        {176, f32(1.0f)}, {180, zeros(4)}, {184, f64(0.0)},
        {192, u8(1)}, {193, u8(1)}, {194, zeros(6)},
    });
    expectImage(imageOf(carried(model::RAllocation())), {
        {0, i32(0)}, {4, i32(0)}, {8, f32(1.0f)}, {12, zeros(4)}, {16, f64(0.0)},
        {24, f32(1.0f)}, {28, zeros(4)}, {32, f64(0.0)}, {40, u8(1)}, {41, zeros(3)},
        {44, i32(0)}, {48, i32(0)}, {52, zeros(4)},
    });
}

TEST(SchematicRecords, FieldsAtTheirOffsets)
{
    model::SchemShape shape;
    shape.Index = 2;
    // 43 characters plus the terminator fill the 44-byte description exactly.
    model::writeField(shape.Description, QString(43, QLatin1Char('d')));
    shape.Chainage = 150.0;
    // The offset is stored with its sign as given.
    shape.VerticalOffset = -10.0;    // shown as 10
    shape.ShapeType = 3;
    shape.Length = 12.5f;
    shape.Height = 4.0f;
    shape.Rotation = 30.0f;
    shape.LineWidth = 2;
    shape.BorderColour = red;
    shape.FillColour = green;
    expectImage(imageOf(carried(shape)), {
        {0, i32(2)}, {4, QByteArray(43, 'd') + zeros(1)}, {48, f64(150.0)}, {56, f64(-10.0)},
        {64, i32(3)}, {68, f32(12.5f)}, {72, f32(4.0f)}, {76, f32(30.0f)},
        {80, i32(2)}, {84, i32(red)}, {88, i32(green)}, {92, zeros(4)},
    });

    model::SchemLine line;
    line.Index = 1;
    model::writeField(line.Description, QStringLiteral("Kerb"));
    line.StartChainage = 10.0;
    line.EndChainage = 90.0;
    line.StartVerticalOffset = -1.0;
    line.EndVerticalOffset = 2.0;
    line.LineWidth = 3;
    line.LineColour = blue;
    expectImage(imageOf(carried(line)), {
        {0, i32(1)}, {4, text("Kerb", 44)}, {48, f64(10.0)}, {56, f64(90.0)}, {64, f64(-1.0)},
        {72, f64(2.0)}, {80, i32(3)}, {84, i32(blue)},
    });

    model::SchemText label;
    // A new text label is all zero bytes, with no default font name.
    expectImage(imageOf(carried(label)), {
        {0, i32(0)}, {4, zeros(52)}, {56, f64(0.0)}, {64, f64(0.0)}, {72, zeros(20)},
        {92, i32(0)}, {96, i32(0)}, {100, u8(0)}, {101, zeros(3)},
    });
    // 60 characters are cut to 51 in the 52-byte text field.
    model::writeField(label.Text, QString(60, QLatin1Char('x')));
    model::writeField(label.FontName, QStringLiteral("Arial"));
    label.FontStyle = model::FontUnderline;
    const QByteArray image = imageOf(label);
    EXPECT_EQ(image.mid(4, 52), QByteArray(51, 'x') + zeros(1));
    EXPECT_EQ(image.mid(72, 20), text("Arial", 20));
    // The underline flag alone is stored as style byte 4.
    EXPECT_EQ(image.mid(100, 1), u8(4));
}

} // namespace
