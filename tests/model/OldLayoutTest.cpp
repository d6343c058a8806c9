#include "model/OldLayouts.h"

#include "model/ChartParams.h"
#include "model/DayNumber.h"
#include "model/RecordImage.h"
#include "model/Text.h"
#include "tests/model/ChartParamsFields.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

using chartparamstest::Field;
using chartparamstest::Kind;

// The older layouts' shift tables: older bytes first..last hold the current
// bytes first + shift onwards.
struct Shift {
    int first;
    int last;
    int shift;
};

const std::vector<Shift> kShiftsV5 = {
    {0, 3, 4252},    {4, 11, 36},     {40, 43, 8},      {235, 281, -183}, {288, 355, -184},
    {360, 4359, -184}, {4360, 4432, -184}, {4433, 4453, -177}, {4456, 6737, -176},
    {6738, 6739, -175}, {6744, 7010, -176}, {7011, 7011, 287}, {7016, 7027, 288},
    {7028, 7129, 292}, {7136, 7525, 288}, {7526, 7775, 288},   {7776, 9039, 288},
};

const std::vector<Shift> kShiftsV7 = {
    {0, 131, 40},      {136, 4135, 40},   {4136, 6521, 40}, {6522, 6523, 41},
    {6528, 6794, 40},  {6795, 6795, 503}, {6800, 6811, 504}, {6812, 6913, 508},
    {6920, 7309, 504}, {7310, 7559, 504}, {7560, 8823, 504},
};

const chartparamstest::PageExpectation kNoPrinter{7016, 4961, 29.0, 21.0, 0, 0};

// The new layout's fields, the element list split into entry 0, which no
// older layout gives, and entries 1 to 1000.
std::vector<Field> currentFields()
{
    std::vector<Field> fields;
    for (Field& f : chartparamstest::newLayoutFields(model::StartupDate(), kNoPrinter)) {
        if (QByteArray(f.name) == "ElementList") {
            fields.push_back({"ElementList[0]", f.offset, f.bytes.left(4), Kind::Value});
            fields.push_back({"ElementList[1..1000]", f.offset + 4, f.bytes.mid(4), Kind::Value});
        } else {
            fields.push_back(f);
        }
    }
    return fields;
}

// Where a current field comes from in the older image, if it is there at all.
std::optional<int> olderOffset(const std::vector<Shift>& shifts, const Field& f)
{
    for (const Shift& s : shifts) {
        const int first = s.first + s.shift;
        const int last = s.last + s.shift;
        if (f.offset >= first && f.offset + f.bytes.size() - 1 <= last)
            return f.offset - s.shift;
        EXPECT_FALSE(f.offset <= last && f.offset + f.bytes.size() - 1 >= first)
            << f.name << " straddles a run";
    }
    return std::nullopt;
}

// An older image where every byte differs from its neighbours, each text is
// its own name with garbage after the terminator, and the counts are sound.
QByteArray olderImage(const std::vector<Shift>& shifts, int size)
{
    QByteArray older(size, '\0');
    for (int i = 0; i < size; ++i)
        older[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    for (const Field& f : currentFields()) {
        const std::optional<int> at = olderOffset(shifts, f);
        if (!at)
            continue;
        if (f.kind == Kind::Text) {
            const QByteArray text = QByteArray(f.name).left(f.bytes.size() - 2);
            older.replace(*at, text.size() + 1, text + '\0');
        }
    }
    const auto put = [&](const char* name, std::int32_t value) {
        for (const Field& f : currentFields())
            if (QByteArray(f.name) == name)
                older.replace(*olderOffset(shifts, f), 4, chartparamstest::i32(value));
    };
    put("ElementListCount", 2);
    put("VersionBoxRows", 4);
    put("TitleRows", 2);
    return older;
}

QByteArray imageOf(const model::ChartParams& layout)
{
    QByteArray out(sizeof(model::ChartParams), '\0');
    model::writeImage(layout, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// Every current field against the shift table: from the older image when a
// run holds it (texts up to their terminator), else the default.
void expectConverted(const QByteArray& image, const QByteArray& older, const std::vector<Shift>& shifts,
                     const QByteArray& fileName)
{
    for (const Field& f : currentFields()) {
        QByteArray expected = f.bytes;
        const std::optional<int> at = olderOffset(shifts, f);
        if (QByteArray(f.name) == "FileName")
            expected = chartparamstest::text(fileName, 152);
        else if (at && f.kind == Kind::Text)
            expected = chartparamstest::text(older.mid(*at, f.bytes.size()).split('\0').first(), f.bytes.size());
        else if (at && f.kind != Kind::Pad)
            expected = older.mid(*at, f.bytes.size());
        EXPECT_EQ(image.mid(f.offset, f.bytes.size()), expected) << f.name << " at " << f.offset;
    }
}

TEST(OldLayouts, Version5ConvertsFieldByField)
{
    const QByteArray older = olderImage(kShiftsV5, 9040);
    model::ChartParamsV5 v5;
    model::readImage(v5, reinterpret_cast<const unsigned char*>(older.constData()));
    model::ChartParams layout;
    model::ConvertLayoutV5(layout, v5, QStringLiteral("C:/old/route.LV5"));
    expectConverted(imageOf(layout), older, kShiftsV5, "C:/old/route.LV5");

    std::int32_t first4;
    std::memcpy(&first4, older.constData(), 4);
    EXPECT_EQ(layout.ActualLabelContent, first4);
    std::int32_t topAxisFontSize;
    std::memcpy(&topAxisFontSize, older.constData() + 5564 + 176, 4);
    EXPECT_EQ(layout.TopAxisFontSize, topAxisFontSize);
    EXPECT_EQ(model::readField(layout.ChartPicturePath), QStringLiteral("ChartPicturePath"));
    EXPECT_EQ(model::readField(layout.Image1Path), QStringLiteral("Image1Path"));
}

TEST(OldLayouts, Version7ConvertsFieldByField)
{
    const QByteArray older = olderImage(kShiftsV7, 8824);
    model::ChartParamsV7 v7;
    model::readImage(v7, reinterpret_cast<const unsigned char*>(older.constData()));
    model::ChartParams layout;
    layout.TopAxisFontStyle = model::FontBold;     // overwritten: the older layout has its own
    model::ConvertLayoutV7(layout, v7, QStringLiteral("/plans/route.LV7"));
    expectConverted(imageOf(layout), older, kShiftsV7, "/plans/route.LV7");

    EXPECT_EQ(model::readField(layout.Name), QStringLiteral("Name"));
    EXPECT_EQ(layout.ElementListCount, 2);
    EXPECT_EQ(layout.ElementList[0], 1);
}

// Counts out of range and texts without a terminator are kept as stored, for
// the project reader's repair pass to make safe and report (ProjectFile's
// older-format tests); pads take the layout's own bytes; nothing reads or
// writes past an image (the sanitizers watch).
TEST(OldLayouts, OutOfRangeImagesAreLeftForTheRepairPass)
{
    struct Case { const char* name; std::uint8_t fill; std::int32_t count, rows, titles; };
    const Case cases[] = {
        {"TooMany", 0xFF, 5000, 99, 7},
        {"Negative", 0x80, -9, -1, -2},
        {"Zero", 0x00, 0, 0, 0},
        {"Limits", 0x41, 1000, 5, 3},
        {"AllElements", 0x41, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every text of the older image runs to the end of its field.
        QByteArray v5bytes(9040, static_cast<char>(c.fill));
        QByteArray v7bytes(8824, static_cast<char>(c.fill));
        const auto put = [](QByteArray& bytes, int at, std::int32_t v) { bytes.replace(at, 4, chartparamstest::i32(v)); };
        put(v5bytes, 4176 + 184, c.count);
        put(v5bytes, 5992 + 176, c.rows);
        put(v5bytes, 6448 + 176, c.titles);
        put(v7bytes, 4176 - 40, c.count);
        put(v7bytes, 5992 - 40, c.rows);
        put(v7bytes, 6448 - 40, c.titles);
        model::ChartParamsV5 v5;
        model::ChartParamsV7 v7;
        model::readImage(v5, reinterpret_cast<const unsigned char*>(v5bytes.constData()));
        model::readImage(v7, reinterpret_cast<const unsigned char*>(v7bytes.constData()));
        model::ChartParams fromV5;
        model::ChartParams fromV7;
        model::ConvertLayoutV5(fromV5, v5, QString(200, QLatin1Char('n')));
        model::ConvertLayoutV7(fromV7, v7, QString());
        for (const model::ChartParams* layout : {&fromV5, &fromV7}) {
            EXPECT_EQ(layout->ElementListCount, c.count);
            EXPECT_EQ(layout->VersionBoxRows, c.rows);
            EXPECT_EQ(layout->TitleRows, c.titles);
            const QByteArray image = imageOf(*layout);
            for (const Field& f : currentFields()) {
                if (f.kind == Kind::Text && f.name != std::string("FileName")) {
                    // Ended and blank after the end, or the older bytes as they stand.
                    const QByteArray text = image.mid(f.offset, f.bytes.size());
                    const qsizetype end = text.indexOf('\0');
                    if (end >= 0) {
                        EXPECT_EQ(text.mid(end), QByteArray(text.size() - end, '\0')) << f.name;
                    } else {
                        EXPECT_EQ(text, QByteArray(text.size(), static_cast<char>(c.fill))) << f.name;
                    }
                }
                if (f.kind == Kind::Pad) {
                    EXPECT_EQ(image.mid(f.offset, f.bytes.size()), f.bytes) << f.name;
                }
            }
        }
        if (c.fill != 0) {
            EXPECT_EQ(model::fieldLength(fromV5.Name, sizeof fromV5.Name), sizeof fromV5.Name);
        }
        EXPECT_EQ(model::readField(fromV5.FileName), "..." + QString(100, QLatin1Char('n')));
        EXPECT_EQ(model::readField(fromV7.FileName), QString());
    }
}

} // namespace
