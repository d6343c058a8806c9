/*
 * Tests that converting older record images (version 5 and version 7 layouts) into current records
 * puts each byte range at its new offset, carries each text over, and leaves every other byte as
 * the base record had it. patternImage builds an older image, readImage loads it into the older
 * struct, and convertAndCheck runs the conversion on a copy of a base record. It then checks each
 * shift row with memcmp and each text with readField, marking the current bytes it covered. Every
 * uncovered byte must still equal the base. Each test adds its version's own rows to a shared
 * table with plus, then checks the fields the conversion sets itself.
 */
#include "tests/support/QtPrint.h"

#include "model/Annotations.h"
#include "model/OldRecords.h"
#include "model/ProjectHeader.h"
#include "model/Text.h"
#include "model/actual.h"
#include "model/element.h"
#include "model/planned.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One row of an older layout's shift table: width bytes at an older offset
// land at a current offset.
struct Shift { std::size_t from; std::size_t to; std::size_t width; };
// A text field: its older offset and width, its current offset and width.
struct TextField { std::size_t from; std::size_t fromWidth; std::size_t to; std::size_t toWidth; };

// Views a record as raw bytes so the offsets in the shift tables can be compared directly.
template <class Record>
const unsigned char* bytesOf(const Record& record) { return reinterpret_cast<const unsigned char*>(&record); }

// An older image filled byte by byte with a pattern that differs at every
// offset, each text field then holding a short text of its own.
template <class Old>
std::vector<unsigned char> patternImage(const std::vector<TextField>& texts)
{
    // The image is exactly the size of the older struct, so every table offset must lie inside
    // sizeof(Old).
    std::vector<unsigned char> image(sizeof(Old));
    // Byte i holds i * 7 + 13 modulo 256, e.g. 13, 20, 27 at offsets 0, 1, 2, so neighbouring
    // bytes differ and a range read from a nearby wrong offset fails the memcmp.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<unsigned char>(i * 7 + 13);
    for (const TextField& t : texts) {
        // Clears the whole older field first so the text is followed by zeros and reads back
        // terminated, whatever the field's width.
        std::memset(&image[t.from], 0, t.fromWidth);
        // Putting the offset in the text makes each field's text differ, e.g. "text at 348"
        // against "text at 448", so two swapped text fields are caught.
        const std::string text = "text at " + std::to_string(t.from);
        std::memcpy(&image[t.from], text.data(), text.size());
    }
    return image;
}

template <class Value>
void put(std::vector<unsigned char>& image, std::size_t offset, Value value)
{
    // Writes the value's bytes in host order at offset; put<std::int32_t>(image, 136, 49) fills
    // bytes 136 to 139.
    std::memcpy(&image[offset], &value, sizeof value);
}

// Converts the image onto base and checks every row of the shift table, every
// text, and that every other byte of the record kept base's value.
template <class Current, class Old, class Convert>
Current convertAndCheck(const std::vector<unsigned char>& image, const Current& base, const std::vector<Shift>& shifts,
                        const std::vector<TextField>& texts, Convert convert)
{
    Old old;
    // Loads the pattern into the older struct exactly as a file read would.
    model::readImage(old, image.data());
    // Converting onto a copy of base is what lets the last loop tell bytes the conversion wrote
    // from bytes it left alone.
    Current converted = base;
    convert(converted, old);

    // One flag per current byte; every row's to + width must stay within sizeof(Current).
    std::vector<bool> covered(sizeof(Current), false);
    for (const Shift& s : shifts) {
        EXPECT_EQ(std::memcmp(bytesOf(converted) + s.to, image.data() + s.from, s.width), 0)
            << "older offset " << s.from << " to current offset " << s.to;
        for (std::size_t i = 0; i < s.width; ++i)
            covered[s.to + i] = true;
    }
    for (const TextField& t : texts) {
        // Both sides go through readField, so an older 52-byte text can be compared with a current
        // 100-byte field by content up to its end.
        EXPECT_EQ(model::readField(reinterpret_cast<const char*>(bytesOf(converted) + t.to), t.toWidth),
                  model::readField(reinterpret_cast<const char*>(image.data() + t.from), t.fromWidth))
            << "text at older offset " << t.from;
        for (std::size_t i = 0; i < t.toWidth; ++i)
            covered[t.to + i] = true;
    }
    // Bytes no row names, padding included, must keep the base record's value.
    for (std::size_t i = 0; i < sizeof(Current); ++i) {
        if (!covered[i]) {
            EXPECT_EQ(bytesOf(converted)[i], bytesOf(base)[i]) << "current offset " << i << " changed";
        }
    }
    // Returned so a test can check the fields the conversion fills by itself.
    return converted;
}

// Each row is older offset, older width, current offset, current width; {0, 200, 32, 200} moves a
// 200-byte text from 0 to 32.
const std::vector<TextField> headerTexts = {{0, 200, 32, 200}, {200, 32, 232, 32}, {256, 200, 288, 200},
                                            {712, 100, 1016, 100}};
// Rows both header versions share; {456, 720, 152} moves 152 bytes from older offset 456 to
// current offset 720.
const std::vector<Shift> headerShifts = {{232, 264, 8}, {240, 272, 8}, {248, 280, 8}, {456, 720, 152},
                                         {608, 888, 32}, {640, 712, 8}, {648, 952, 48}, {696, 1000, 4},
                                         {704, 1008, 8}, {812, 1116, 4}, {816, 1120, 4}};

// Takes the rows by value, so appending leaves the shared tables untouched.
std::vector<Shift> plus(std::vector<Shift> rows, const std::vector<Shift>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The base for header conversions is a header after Reset, whose untouched bytes must survive the
// conversion.
model::ProjectHeader resetHeader()
{
    model::ProjectHeader header;
    header.Reset();
    return header;
}

// Version 5 adds its own rows for older bytes 820 and 824, landing at 1128 and 1136.
TEST(OldRecords, Version5HeaderFollowsItsShiftTable)
{
    const auto image = patternImage<model::ProjectRecordV5>(headerTexts);
    const model::ProjectHeader header = convertAndCheck<model::ProjectHeader, model::ProjectRecordV5>(
        image, resetHeader(), plus(headerShifts, {{820, 1128, 4}, {824, 1136, 8}}), headerTexts,
        [](auto& to, const auto& from) { model::ConvertOldRecord(to, from); });
    // Fields the version 5 image does not carry; the conversion leaves these values in them.
    EXPECT_EQ(header.LengthDecimals, 3);
    EXPECT_EQ(header.ArrowSize, 3);
    EXPECT_EQ(header.AutoSchedulePlanned, 1);
    EXPECT_EQ(header.AutoScheduleActual, 1);
}

TEST(OldRecords, Version7HeaderTakesArrowSizeAndLineWidth)
{
    auto image = patternImage<model::ProjectHeaderV7>(headerTexts);
    // Known values replace the pattern at 820 and 824, so ArrowSize reads 1 and DefaultLineWidth
    // reads 6 through the rows {820, 1124, 4} and {824, 1128, 4}.
    put<std::int32_t>(image, 820, 1);
    put<std::int32_t>(image, 824, 6);
    const model::ProjectHeader header = convertAndCheck<model::ProjectHeader, model::ProjectHeaderV7>(
        image, resetHeader(), plus(headerShifts, {{820, 1124, 4}, {824, 1128, 4}, {832, 1136, 8}}), headerTexts,
        [](auto& to, const auto& from) { model::ConvertV7Record(to, from); });
    EXPECT_EQ(header.ArrowSize, 1);
    EXPECT_EQ(header.DefaultLineWidth, 6);
}

// The element's 100-byte text moves from 4 to 36; every element row moves its bytes up by 32.
const std::vector<TextField> elementTexts = {{4, 100, 36, 100}};
const std::vector<Shift> elementShifts = {{0, 32, 4},     {104, 136, 36}, {144, 176, 8}, {152, 184, 4},
                                          {160, 192, 8},  {328, 360, 4},  {332, 364, 20}, {352, 384, 4}};

TEST(OldRecords, ElementsFollowTheirShiftTables)
{
    const model::element fresh;
    const auto v5 = patternImage<model::ElementRecordV5>(elementTexts);
    // Converts onto a default element, so PlannedLength and Visible show what conversion leaves or
    // sets.
    const model::element old = convertAndCheck<model::element, model::ElementRecordV5>(
        v5, fresh, elementShifts, elementTexts, [](auto& to, const auto& from) { model::ConvertOldRecord(to, from); });
    EXPECT_EQ(old.PlannedLength, 0.0);      // version 5 summaries are not read
    EXPECT_EQ(old.Visible, 1);

    const auto v7 = patternImage<model::elementV7>(elementTexts);
    // Version 7 adds a 160-byte block from older offset 168 to current offset 200.
    convertAndCheck<model::element, model::elementV7>(v7, fresh, plus(elementShifts, {{168, 200, 160}}), elementTexts,
                                                      [](auto& to, const auto& from) { model::ConvertV7Record(to, from); });
}

// Planned rows both versions share: the first moves by 32 and the rest by 36.
const std::vector<Shift> plannedShifts = {{0, 32, 4},    {8, 44, 40},    {52, 88, 40},   {96, 132, 40},
                                          {136, 172, 4}, {144, 180, 196}, {340, 376, 4}, {344, 380, 4}};

// Full link lists, so that no count is clamped and no entry cleared.
void fullLinks(std::vector<unsigned char>& image, std::size_t countsAt)
{
    // Offset 136 holds the successor count, which lands at 172 through {136, 172, 4}; the three
    // counts after countsAt are predecessor, lag and relation.
    put<std::int32_t>(image, 136, 49);
    for (std::size_t i = 0; i < 3; ++i)
        put<std::int32_t>(image, countsAt + 4 * i, 10);
}

TEST(OldRecords, Version5PlannedFollowsItsShiftTable)
{
    // The version 5 second text is only 52 bytes wide and lands in a 100-byte field at 484.
    const std::vector<TextField> texts = {{348, 100, 384, 100}, {748, 52, 484, 100}};
    auto image = patternImage<model::PlannedRecordV5>(texts);
    // In version 5 the three counts start at 568.
    fullLinks(image, 568);
    const model::planned fresh;
    const model::planned task = convertAndCheck<model::planned, model::PlannedRecordV5>(
        image, fresh,
        plus(plannedShifts, {{448, 688, 132}, {580, 820, 7}, {588, 828, 4}, {592, 832, 16}, {640, 880, 12},
                             {660, 900, 4}, {680, 920, 4}, {688, 924, 4}, {704, 928, 16}}),
        texts, [](auto& to, const auto& from) { model::ConvertOldRecord(to, from); });
    // LateStart is not carried over from version 5, so it keeps the default record's value, and
    // TotalFloat reads 0.
    EXPECT_EQ(task.LateStart, fresh.LateStart);
    EXPECT_EQ(task.TotalFloat, 0.0);
}

TEST(OldRecords, Version7PlannedKeepsLateDatesAndFloats)
{
    // In version 7 the second text is a full 100-byte field at 448.
    const std::vector<TextField> texts = {{348, 100, 384, 100}, {448, 100, 484, 100}};
    auto image = patternImage<model::plannedV7>(texts);
    // In version 7 the three counts start at 672.
    fullLinks(image, 672);
    convertAndCheck<model::planned, model::plannedV7>(
        image, model::planned(),
        plus(plannedShifts, {{552, 688, 132}, {684, 820, 7}, {692, 828, 4}, {696, 832, 16}, {712, 848, 32},
                             {744, 880, 12}, {764, 900, 4}, {768, 904, 16}, {784, 920, 8}, {792, 928, 16}}),
        texts, [](auto& to, const auto& from) { model::ConvertV7Record(to, from); });
}

// The counts and a text with no room for its end stay as stored for the
// project reader's repair pass; nothing is left behind the counts.
TEST(OldRecords, DamagedPlannedImageIsLeftForTheRepairPass)
{
    // All bytes 0xFF, so every count, list entry and text holds an all-ones pattern until the puts
    // below.
    std::vector<unsigned char> image(sizeof(model::PlannedRecordV5), 0xFF);   // no terminator anywhere
    put<std::int32_t>(image, 136, 500);       // successor count
    put<std::int32_t>(image, 568, 77);        // predecessor count
    put<std::int32_t>(image, 572, -3);        // lag count
    put<std::int32_t>(image, 576, 4);         // relation count
    model::PlannedRecordV5 old;
    model::readImage(old, image.data());

    model::planned task;
    model::ConvertOldRecord(task, old);

    // Counts past the ten list entries, or negative, are stored as read.
    EXPECT_EQ(task.SuccessorCount, 500);
    EXPECT_EQ(task.PredecessorCount, 77);
    EXPECT_EQ(task.LagCount, -3);
    EXPECT_EQ(task.RelationCount, 4);
    // With a lag count of -3 no lag entry is copied, so entry 1 keeps 0.
    EXPECT_EQ(task.PredecessorLags[1], 0);
    // Relation entries 1 to 4 are copied as stored, all-0xFF reading -1; entry 5 lies past the
    // count of 4 and stays 0.
    EXPECT_EQ(task.PredecessorRelations[4], -1);
    EXPECT_EQ(task.PredecessorRelations[5], 0);
    EXPECT_EQ(task.PredecessorRefs[0], 0);     // entry 0 is never copied
    // With no terminator in the image, Description fills its whole 100 bytes.
    EXPECT_EQ(model::fieldLength(task.Description, 100), 100u);
    EXPECT_EQ(model::fieldLength(task.UserField1, 100), 52u);   // stops at the older field's end
    EXPECT_EQ(task.UserField2[0], 0);
}

// The actual's 100-byte text moves from 24 to 64.
const std::vector<TextField> actualTexts = {{24, 100, 64, 100}};
// {0, 32, 4} and {0, 36, 4} copy the same older 4 bytes to two current places, which is why
// SavedSequence equals Ref below.
const std::vector<Shift> actualShifts = {{0, 32, 4},    {0, 36, 4},     {4, 40, 4},     {8, 48, 16},
                                         {128, 168, 8}, {136, 176, 16}, {168, 216, 1},  {172, 220, 4},
                                         {176, 224, 16}, {192, 240, 16}, {224, 272, 16}};

TEST(OldRecords, ActualsFollowTheirShiftTables)
{
    const model::actual fresh;
    const auto v5 = patternImage<model::ActualRecordV5>(actualTexts);
    // Version 5 adds one row: 4 bytes from 256 to 296.
    const model::actual old = convertAndCheck<model::actual, model::ActualRecordV5>(
        v5, fresh, plus(actualShifts, {{256, 296, 4}}), actualTexts,
        [](auto& to, const auto& from) { model::ConvertOldRecord(to, from); });
    EXPECT_EQ(old.SavedSequence, old.Ref);
    // Length and AverageRate2 have no source in version 5 and read 0 after conversion.
    EXPECT_EQ(old.Length, 0.0);
    EXPECT_EQ(old.AverageRate2, 0.0);

    const auto v7 = patternImage<model::actualV7>(actualTexts);
    convertAndCheck<model::actual, model::actualV7>(
        v7, fresh, plus(actualShifts, {{152, 192, 8}, {160, 208, 8}, {208, 256, 16}, {248, 296, 4}}), actualTexts,
        [](auto& to, const auto& from) { model::ConvertV7Record(to, from); });
}

TEST(OldRecords, AnnotationsKeepTheirFontButLoseItsStyle)
{
    // Annotation offsets are the same in the older and current layouts, so each row maps an offset
    // onto itself.
    const std::vector<TextField> texts = {{4, 100, 4, 100}, {124, 28, 124, 28}};
    const std::vector<Shift> shifts = {{0, 0, 4}, {104, 104, 20}, {152, 152, 4}, {160, 160, 28}};
    const model::Annotate fresh;
    auto image = patternImage<model::TextRecordV5>(texts);
    // Byte 156 lies in no row (152 covers 152 to 155, the next row starts at 160), so bold and
    // italic are set here only to show that they are not carried.
    image[156] = model::FontBold | model::FontItalic;
    const model::Annotate text = convertAndCheck<model::Annotate, model::TextRecordV5>(
        image, fresh, shifts, texts, [](auto& to, const auto& from) { model::ConvertOldRecord(to, from); });
    EXPECT_EQ(text.FontStyle, 0);
    // The same image and tables are then converted as a version 7 annotation, which must place
    // every byte the same way.
    convertAndCheck<model::Annotate, model::AnnotateV7>(image, fresh, shifts, texts,
                                                        [](auto& to, const auto& from) { model::ConvertV7Record(to, from); });
}

} // namespace
