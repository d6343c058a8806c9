/*
 * Tests how schematic items are written to and read back from bytes. The writer puts down each
 * kind's int32 count followed by the raw images of its records, in the order shapes, lines, texts.
 * The readers refuse damaged input as "Not a valid schematic file", and repair unterminated text,
 * non-finite numbers and oversized widths into a RepairReport. The helpers feed both sides:
 * written serializes through a QBuffer, readBytes parses one, and rawImages lays records down
 * exactly as they lie in memory, so damage that the writer would clean up can reach the reader. A
 * seeded corpus then checks that every mutated file is either refused or read into items that are
 * sound.
 */
#include "files/SchematicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/ProjectValidation.h"
#include "files/RepairReport.h"
#include "model/DrawnSize.h"
#include "model/Text.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <variant>

namespace {

using files::SchematicItems;
using model::SchemLine;
using model::SchemShape;
using model::SchemText;

// The value's own bytes in host order, the form the counts take in the file.
QByteArray int32Bytes(std::int32_t value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class Record>
QByteArray imageOf(const Record& r)
{
    // The whole record as it lies in memory, padding and bytes after terminators included, so
    // damage planted in a field reaches the reader unchanged.
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}

QByteArray written(const SchematicItems& items)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // A failed write fails the calling test here, but the bytes still come back so the caller can
    // go on.
    EXPECT_FALSE(files::writeSchematic(items, out).has_value());
    return bytes;
}

// Takes the bytes by value because QBuffer needs a non-const QByteArray to point at, and the local
// copy outlives the read.
files::FileResult<SchematicItems> readBytes(QByteArray bytes)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return files::readSchematic(in);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every field gets a distinct non-zero value, so a field that is dropped or moved on a round trip
// shows up as a byte difference.
SchemShape shape(double chainage, const char* description)
{
    SchemShape s;
    s.Index = 1;
    model::writeField(s.Description, QString::fromLatin1(description));
    s.Chainage = chainage;
    s.VerticalOffset = -2.5;
    s.ShapeType = 3;
    s.Length = 4.0f;
    s.Height = 2.0f;
    s.Rotation = 30.0f;
    s.LineWidth = 2;
    s.BorderColour = 0x0000FF;
    s.FillColour = 0x00FF00;
    return s;
}

SchemText text(double chainage, const char* words, std::uint8_t style)
{
    SchemText t;
    t.Index = 1;
    model::writeField(t.Text, QString::fromLatin1(words));
    t.Chainage = chainage;
    t.VerticalOffset = 10.0;
    model::writeField(t.FontName, QStringLiteral("Arial"));
    t.FontSize = 12;
    t.FontColour = 0xFF0000;
    t.FontStyle = style;
    return t;
}

SchematicItems twoShapesOneText()
{
    SchematicItems items;
    items.shapes = {shape(100.0, "Bridge"), shape(250.5, "Culvert")};
    // A second index of 2 shows that indexes are stored as given, not renumbered.
    items.shapes[1].Index = 2;
    items.texts = {text(120.0, "River crossing", 3)};
    return items;
}

TEST(SchematicFile, EmptySchematicIsTwelveZeroBytes)
{
    const QByteArray bytes = written({});
    // Three zero counts with no records: 3 × 4 = 12 bytes.
    EXPECT_EQ(bytes, QByteArray(12, '\0'));
    const auto read = readBytes(bytes);
    ASSERT_TRUE(std::holds_alternative<SchematicItems>(read));
    const auto& items = std::get<SchematicItems>(read);
    EXPECT_TRUE(items.shapes.empty() && items.lines.empty() && items.texts.empty());
}

// The layout pinned: counts, then the images whole; styles and indexes kept.
TEST(SchematicFile, TwoShapesAndATextAreThreeHundredAndEightBytes)
{
    const SchematicItems items = twoShapesOneText();
    const QByteArray bytes = written(items);
    // 4 + 2 × 96 for the shapes, 4 for the zero line count, and 4 + 104 for the text: 308.
    ASSERT_EQ(bytes.size(), 308);
    const QByteArray expected = int32Bytes(2) + imageOf(items.shapes[0]) + imageOf(items.shapes[1]) + int32Bytes(0)
                                + int32Bytes(1) + imageOf(items.texts[0]);
    EXPECT_EQ(bytes, expected);
    double chainage = 0;
    // Offset 4 skips the shape count and 96 skips the first shape; Chainage sits 48 bytes into a
    // shape, after the Index and the 44-byte Description.
    std::memcpy(&chainage, bytes.constData() + 4 + 96 + 48, sizeof chainage);
    EXPECT_EQ(chainage, 250.5);
    // Offset 204 starts the text record (4 + 192 + 4 + 4), and FontStyle is its byte 100, just
    // before the three bytes of padding.
    EXPECT_EQ(bytes[4 + 192 + 4 + 4 + 100], 3);   // FontStyle of the text

    const auto read = readBytes(bytes);
    ASSERT_TRUE(std::holds_alternative<SchematicItems>(read));
    // Reading back and writing again must give identical bytes, so nothing is lost or normalized
    // away on a sound file.
    EXPECT_EQ(written(std::get<SchematicItems>(read)), bytes);
}

TEST(SchematicFile, PaddingAndBytesAfterTerminatorsAreWrittenAsZeros)
{
    SchematicItems items;
    SchemShape s = shape(1.0, "Ab");
    // Fills the Description past "Ab" and its terminator at byte 2; the writer must send zeros
    // there instead.
    std::memset(s.Description + 3, 'x', sizeof s.Description - 3);
    std::memset(s.pad92, 0xEE, sizeof s.pad92);
    SchemLine l;
    model::writeField(l.Description, QStringLiteral("L"));
    std::memset(l.Description + 2, 'y', sizeof l.Description - 2);
    SchemText t = text(2.0, "T", 0);
    std::memset(t.Text + 2, 'z', sizeof t.Text - 2);
    std::memset(t.FontName + 6, 'w', sizeof t.FontName - 6);
    std::memset(t.pad101, 0xEE, sizeof t.pad101);
    items.shapes = {s};
    items.lines = {l};
    items.texts = {t};

    const QByteArray bytes = written(items);
    // One record of each kind: 12 count bytes plus 96 + 88 + 104 = 300.
    ASSERT_EQ(bytes.size(), 12 + 96 + 88 + 104);
    auto zeros = [&](qsizetype from, qsizetype to) { return bytes.mid(from, to - from) == QByteArray(to - from, '\0'); };
    EXPECT_TRUE(zeros(4 + 6, 4 + 48));                  // shape description tail
    EXPECT_TRUE(zeros(4 + 92, 4 + 96));                 // shape padding
    EXPECT_TRUE(zeros(104 + 4 + 6, 104 + 4 + 48));      // line description tail
    // 196 is where the text record starts: the shape count and shape, the line count and line, and
    // the text count.
    const qsizetype text0 = 4 + 96 + 4 + 88 + 4;
    EXPECT_TRUE(zeros(text0 + 4 + 1, text0 + 56));      // text tail
    // FontName starts at text byte 72; "Arial" takes 5 bytes, so everything from 77 to the field's
    // end at 92 must be zero.
    EXPECT_TRUE(zeros(text0 + 72 + 5, text0 + 92));     // font name tail
    EXPECT_TRUE(zeros(text0 + 101, text0 + 104));       // text padding
    // The characters before the terminator survive; only the tail is cleared.
    EXPECT_EQ(bytes.mid(4 + 4, 2), QByteArray("Ab"));
}

TEST(SchematicFile, NamesAndExtensions)
{
    // ".LVS" is added only when the name does not already end in ".lvs", in any case.
    EXPECT_EQ(files::schematicExportName(QStringLiteral("/tmp/route")), QStringLiteral("/tmp/route.LVS"));
    EXPECT_EQ(files::schematicExportName(QStringLiteral("/tmp/route.lvs")), QStringLiteral("/tmp/route.lvs"));
    // ".txt" is not replaced: the export extension is appended after it.
    EXPECT_EQ(files::schematicExportName(QStringLiteral("/tmp/route.txt")), QStringLiteral("/tmp/route.txt.LVS"));
    EXPECT_EQ(files::schematicExportName(QStringLiteral("/tmp/Route v2.1")), QStringLiteral("/tmp/Route v2.1.LVS"));
    // A dot in a folder name is not taken as the file's extension.
    EXPECT_EQ(files::schematicExportName(QStringLiteral("/tmp/a.b/route")), QStringLiteral("/tmp/a.b/route.LVS"));

    EXPECT_TRUE(files::isSchematicFileName(QStringLiteral("/tmp/route.LVS")));
    EXPECT_TRUE(files::isSchematicFileName(QStringLiteral("/tmp/route.lvs")));
    EXPECT_TRUE(files::isSchematicFileName(QStringLiteral("/tmp/route.Lvs")));
    EXPECT_FALSE(files::isSchematicFileName(QStringLiteral("/tmp/route.txt")));
    EXPECT_FALSE(files::isSchematicFileName(QStringLiteral("/tmp/route")));
    // The ".lvs" must end the name; the same letters earlier in the name do not count.
    EXPECT_FALSE(files::isSchematicFileName(QStringLiteral("/tmp/route.LVS.bak")));
}

TEST(SchematicFile, ExportedLowerCaseFileReadsBack)
{
    QTemporaryDir dir;
    // The lower-case ".lvs" already qualifies, so the export keeps the name "route.lvs" as it is.
    const QString path = files::schematicExportName(dir.filePath(QStringLiteral("route.lvs")));
    ASSERT_FALSE(files::exportSchematicFile(path, twoShapesOneText()).has_value());
    EXPECT_EQ(contents(path), written(twoShapesOneText()));
    ASSERT_TRUE(files::isSchematicFileName(path));
    const auto read = files::readSchematicFile(path);
    ASSERT_TRUE(std::holds_alternative<SchematicItems>(read));
    EXPECT_EQ(std::get<SchematicItems>(read).texts.at(0).FontStyle, 3);
}

TEST(SchematicFile, FailedExportKeepsTheOldFileAndSaysSo)
{
    // The write needs 308 bytes, so a device that fails at 100 stops it partway, and the error has
    // to come back as a status.
    FailingDevice full(100);
    const files::FileStatus partWay = files::writeSchematic(twoShapesOneText(), full);
    ASSERT_TRUE(partWay.has_value());
    EXPECT_EQ(partWay->message, QStringLiteral("The file could not be saved."));

    QTemporaryDir dir;
    // The folder does not exist, so the save cannot create its file at all.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/route.LVS"));
    const files::FileStatus notCreated = files::exportSchematicFile(missing, twoShapesOneText());
    ASSERT_TRUE(notCreated.has_value());
    EXPECT_EQ(notCreated->message, QStringLiteral("The file could not be saved."));
    // A failed export leaves no file behind, not even an empty or partial one.
    EXPECT_FALSE(QFile::exists(missing));
}

// One refused input: the name is used for the test case, and the bytes are given to the reader.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
};

class SchematicFileRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SchematicFileRefuses, WithItsMessage)
{
    const auto read = readBytes(GetParam().bytes);
    // get_if returns null when the read succeeded, which fails the next assertion instead of
    // crashing on a missing error.
    const auto* error = std::get_if<files::FileError>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, QStringLiteral("Not a valid schematic file"));
    EXPECT_EQ(error->code, files::FileErrorCode::Damaged);
}

// Covers each way a file is refused: too short for the three counts, a count below 0 or above
// 1000, a record cut short (50 bytes is the count plus 46 of a 96-byte shape), and a huge count
// with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    SchematicFile, SchematicFileRefuses,
    ::testing::Values(RefusedCase{"Empty", QByteArray()},
                      RefusedCase{"ElevenBytes", QByteArray(11, '\0')},
                      RefusedCase{"ShapeCountOver1000", int32Bytes(1001) + QByteArray(12, '\0')},
                      RefusedCase{"NegativeLineCount", int32Bytes(0) + int32Bytes(-1) + int32Bytes(0)},
                      RefusedCase{"TextCountOver1000", int32Bytes(0) + int32Bytes(0) + int32Bytes(1001)},
                      RefusedCase{"OneShapeEndingAfter50Bytes", (int32Bytes(1) + QByteArray(200, '\1')).left(50)},
                      RefusedCase{"HugeCount", int32Bytes(std::numeric_limits<std::int32_t>::max())}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchematicFile, MissingFileCannotBeOpened)
{
    QTemporaryDir dir;
    const auto read = files::readSchematicFile(dir.filePath(QStringLiteral("absent.LVS")));
    const auto* error = std::get_if<files::FileError>(&read);
    ASSERT_NE(error, nullptr);
    // A file that cannot be opened gets its own message and code, so it is told apart from one
    // that is damaged.
    EXPECT_EQ(error->message, QStringLiteral("Could not open schematic file"));
    EXPECT_EQ(error->code, files::FileErrorCode::CouldNotOpen);
}

// A text without a terminator and numbers that are not finite are read as
// the project file reads them: cut to the field, and 0.
TEST(SchematicFile, UnterminatedTextAndNanChainageAreReadSafely)
{
    SchemText t = text(5.0, "", 1);
    // The whole 52-byte Text, with no terminator anywhere; the same is done below for FontName and
    // Description.
    std::memset(t.Text, 'A', sizeof t.Text);
    std::memset(t.FontName, 'B', sizeof t.FontName);
    t.Chainage = std::numeric_limits<double>::quiet_NaN();
    SchemShape s = shape(1.0, "");
    std::memset(s.Description, 'C', sizeof s.Description);
    s.VerticalOffset = std::numeric_limits<double>::infinity();
    s.Length = std::numeric_limits<float>::quiet_NaN();
    SchemLine l;
    l.EndChainage = -std::numeric_limits<double>::infinity();
    l.LineWidth = std::numeric_limits<std::int32_t>::max();

    // Built from raw images because the writer would end every text field and hide the damage
    // under test.
    const auto read = readBytes(int32Bytes(1) + imageOf(s) + int32Bytes(1) + imageOf(l) + int32Bytes(1) + imageOf(t));
    ASSERT_TRUE(std::holds_alternative<SchematicItems>(read));
    const SchematicItems& items = std::get<SchematicItems>(read);
    // The reader keeps 51 characters of the 52-byte field and uses the last byte for the
    // terminator.
    EXPECT_EQ(model::readField(items.texts[0].Text), QString(51, QLatin1Char('A')));
    EXPECT_EQ(model::readField(items.texts[0].FontName), QString(19, QLatin1Char('B')));
    EXPECT_EQ(items.texts[0].Chainage, 0.0);
    EXPECT_EQ(items.texts[0].FontStyle, 1);
    EXPECT_EQ(model::readField(items.shapes[0].Description), QString(43, QLatin1Char('C')));
    EXPECT_EQ(items.shapes[0].VerticalOffset, 0.0);
    EXPECT_EQ(items.shapes[0].Length, 0.0f);
    EXPECT_EQ(items.lines[0].EndChainage, 0.0);
    // Only bounded, because the exact value an out-of-range width is reduced to is pinned in the
    // tests below.
    EXPECT_LE(items.lines[0].LineWidth, 10000);
}

// The readers keep every width and font size the creator takes (the drawn
// range) without a repair, and reduce only what lies beyond it.
TEST(SchematicFile, SizesAreKeptUpToTheDrawnRange)
{
    constexpr std::int32_t L = model::LargestDrawnSize;
    struct Case {
        std::int32_t value;
        std::int32_t read;
    };
    // Values at ±L are kept as they are, and each value one past the range is reduced to the
    // bound; INT32_MIN, whose negation does not fit in an int32, must still come back as -L.
    const Case cases[] = {{L, L}, {-L, -L}, {0, 0}, {L + 1, L}, {-L - 1, -L},
                          {std::numeric_limits<std::int32_t>::min(), -L}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<SchemShape> shapes{shape(1.0, "")};
        std::vector<SchemLine> lines(1);
        std::vector<SchemText> texts{text(2.0, "", 0)};
        // The same value goes into all three records, so each out-of-range case yields one repair
        // per record: three.
        shapes[0].LineWidth = lines[0].LineWidth = texts[0].FontSize = c.value;
        files::RepairReport repairs;
        // Called on the vectors directly, so the clamping is tested without a read.
        files::makeSchematicSafe(shapes, lines, texts, &repairs);
        EXPECT_EQ(shapes[0].LineWidth, c.read);
        EXPECT_EQ(lines[0].LineWidth, c.read);
        EXPECT_EQ(texts[0].FontSize, c.read);
        EXPECT_EQ(repairs.total(), c.value == c.read ? 0 : 3);
    }
}

// Each repair of a read is reported as the project's open reports it: its
// kind, in the project reader's words, and the record it was made in. A
// text without its end keeps all but its last character, as no schematic
// record has a byte after a text field to hold a terminator: each is
// followed at once by a number.
struct RepairCase {
    // Names the case in the test output.
    const char* name;
    // Puts one fault into an otherwise sound twoOfEach.
    std::function<void(SchematicItems&)> damage;
    // True when the read's value for the damaged field is the repaired one.
    std::function<bool(const SchematicItems&)> repaired;
    // The report line that the repair must be listed under.
    QString kind;
    // The record the repair must be reported in, as "schematic <kind> <1-based position>".
    QString where;
};

const QString kTexts = QStringLiteral("Texts without an end, cut to fit their field");
const QString kNumbers = QStringLiteral("Numbers that were not finite, set to 0");
const QString kSizes = QStringLiteral("Sizes, widths and spacings too large to draw, reduced");

// Two records of each kind, so a fault in the second record checks that the record's number is
// reported and not always 1.
SchematicItems twoOfEach()
{
    SchematicItems items;
    items.shapes = {shape(1.0, "Bridge"), shape(2.0, "Culvert")};
    items.lines.resize(2);
    for (SchemLine& l : items.lines) {
        model::writeField(l.Description, QStringLiteral("Fence"));
        l.EndChainage = 9.0;
        l.LineWidth = 2;
    }
    items.texts = {text(3.0, "River", 0), text(4.0, "Road", 1)};
    return items;
}

// The records as they lie, unlike writeSchematic, which ends every text.
QByteArray rawImages(const SchematicItems& items)
{
    // The counts are written as int32, the same form in which the reader takes them.
    QByteArray bytes = int32Bytes(static_cast<std::int32_t>(items.shapes.size()));
    for (const SchemShape& s : items.shapes)
        bytes += imageOf(s);
    bytes += int32Bytes(static_cast<std::int32_t>(items.lines.size()));
    for (const SchemLine& l : items.lines)
        bytes += imageOf(l);
    bytes += int32Bytes(static_cast<std::int32_t>(items.texts.size()));
    for (const SchemText& t : items.texts)
        bytes += imageOf(t);
    return bytes;
}

class SchematicRepair : public ::testing::TestWithParam<RepairCase> {};

// Reads the damaged raw images and requires exactly one kind of repair, counted once, in the
// record named by the case.
TEST_P(SchematicRepair, IsMadeAndReportedLikeTheProjectsOwn)
{
    const RepairCase& c = GetParam();
    SchematicItems damaged = twoOfEach();
    c.damage(damaged);
    QByteArray bytes = rawImages(damaged);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    files::RepairReport repairs;
    repairs.add(QStringLiteral("left from before"), QStringLiteral("nowhere"));   // emptied by the read
    const auto read = files::readSchematic(in, &repairs);
    ASSERT_TRUE(std::holds_alternative<SchematicItems>(read));
    EXPECT_TRUE(c.repaired(std::get<SchematicItems>(read)));
    // One kind only: the stale entry must be gone and the damage must not also be reported under a
    // second kind.
    ASSERT_EQ(repairs.kinds().size(), 1u) << repairs.summary().toStdString();
    EXPECT_EQ(repairs.kinds().front().what, c.kind);
    EXPECT_EQ(repairs.kinds().front().count, 1);
    // first lists the records the repair was made in; here exactly the one that was damaged.
    EXPECT_EQ(repairs.kinds().front().first, QStringList{c.where});
}

// Each repair kind is hit in each record type, in the first record and the second, for both NaN
// and ±infinity and for widths and sizes beyond the range in both directions.
INSTANTIATE_TEST_SUITE_P(
    SchematicFile, SchematicRepair,
    ::testing::Values(
        RepairCase{"ShapeDescriptionWithoutEnd",
                   [](SchematicItems& i) { std::memset(i.shapes[1].Description, 'C', 44); },
                   [](const SchematicItems& i) { return model::readField(i.shapes[1].Description) == QString(43, QLatin1Char('C')); },
                   kTexts, QStringLiteral("schematic shape 2")},
        RepairCase{"LineDescriptionWithoutEnd",
                   [](SchematicItems& i) { std::memset(i.lines[0].Description, 'L', 44); },
                   [](const SchematicItems& i) { return model::readField(i.lines[0].Description) == QString(43, QLatin1Char('L')); },
                   kTexts, QStringLiteral("schematic line 1")},
        RepairCase{"TextWithoutEnd",
                   [](SchematicItems& i) { std::memset(i.texts[1].Text, 'A', 52); },
                   [](const SchematicItems& i) { return model::readField(i.texts[1].Text) == QString(51, QLatin1Char('A')); },
                   kTexts, QStringLiteral("schematic text 2")},
        RepairCase{"FontNameWithoutEnd",
                   [](SchematicItems& i) { std::memset(i.texts[0].FontName, 'B', 20); },
                   [](const SchematicItems& i) { return model::readField(i.texts[0].FontName) == QString(19, QLatin1Char('B')); },
                   kTexts, QStringLiteral("schematic text 1")},
        RepairCase{"ShapeChainageNaN",
                   [](SchematicItems& i) { i.shapes[0].Chainage = std::numeric_limits<double>::quiet_NaN(); },
                   [](const SchematicItems& i) { return i.shapes[0].Chainage == 0.0; }, kNumbers,
                   QStringLiteral("schematic shape 1")},
        RepairCase{"ShapeRotationInfinite",
                   [](SchematicItems& i) { i.shapes[1].Rotation = -std::numeric_limits<float>::infinity(); },
                   [](const SchematicItems& i) { return i.shapes[1].Rotation == 0.0f; }, kNumbers,
                   QStringLiteral("schematic shape 2")},
        RepairCase{"LineEndOffsetInfinite",
                   [](SchematicItems& i) { i.lines[1].EndVerticalOffset = std::numeric_limits<double>::infinity(); },
                   [](const SchematicItems& i) { return i.lines[1].EndVerticalOffset == 0.0; }, kNumbers,
                   QStringLiteral("schematic line 2")},
        RepairCase{"TextOffsetNaN",
                   [](SchematicItems& i) { i.texts[0].VerticalOffset = std::numeric_limits<double>::quiet_NaN(); },
                   [](const SchematicItems& i) { return i.texts[0].VerticalOffset == 0.0; }, kNumbers,
                   QStringLiteral("schematic text 1")},
        RepairCase{"ShapeWidthTooLarge", [](SchematicItems& i) { i.shapes[0].LineWidth = 10001; },
                   [](const SchematicItems& i) { return i.shapes[0].LineWidth == 10000; }, kSizes,
                   QStringLiteral("schematic shape 1")},
        RepairCase{"LineWidthTooNegative",
                   [](SchematicItems& i) { i.lines[0].LineWidth = std::numeric_limits<std::int32_t>::min(); },
                   [](const SchematicItems& i) { return i.lines[0].LineWidth == -10000; }, kSizes,
                   QStringLiteral("schematic line 1")},
        RepairCase{"FontSizeTooLarge", [](SchematicItems& i) { i.texts[1].FontSize = 20000; },
                   [](const SchematicItems& i) { return i.texts[1].FontSize == 10000; }, kSizes,
                   QStringLiteral("schematic text 2")}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound file needs no repair and reports none; several repairs are
// summed up as the project's open words them.
TEST(SchematicFile, RepairsAreSummedUpInTheProjectReadersWords)
{
    files::RepairReport repairs;
    repairs.add(QStringLiteral("left from before"), QStringLiteral("nowhere"));
    {
        // A file from the writer is sound, so the read must empty the report and add nothing.
        QByteArray bytes = written(twoOfEach());
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        ASSERT_TRUE(std::holds_alternative<SchematicItems>(files::readSchematic(in, &repairs)));
        EXPECT_TRUE(repairs.empty()) << repairs.summary().toStdString();
    }

    // Shape 1 carries two faults of different kinds: a Description with no end and a NaN Length.
    SchemShape s = shape(1.0, "");
    std::memset(s.Description, 'C', sizeof s.Description);
    s.Length = std::numeric_limits<float>::quiet_NaN();
    SchemText t = text(2.0, "Road", 0);
    // Text 1 likewise carries two faults: a font size too large and an infinite Chainage.
    t.FontSize = 99999;
    t.Chainage = std::numeric_limits<double>::infinity();
    SchematicItems damaged;
    damaged.shapes = {s};
    damaged.texts = {t};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.LVS"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rawImages(damaged));
    }
    ASSERT_TRUE(std::holds_alternative<SchematicItems>(files::readSchematicFile(path, &repairs)));
    // Each kind is listed with its count and the records it was found in; two kinds hit in one
    // record give that record under both.
    EXPECT_EQ(repairs.summary(),
              QStringLiteral("The file needed repairs before it could be used safely:\n"
                             "Texts without an end, cut to fit their field: 1 (schematic shape 1)\n"
                             "Numbers that were not finite, set to 0: 2 (schematic shape 1, schematic text 1)\n"
                             "Sizes, widths and spacings too large to draw, reduced: 1 (schematic text 1)\n"
                             "Save the project to keep the repaired values."));
}

TEST(SchematicFile, BytesAfterTheLastTextAreNotRead)
{
    // The counts alone decide how much is read, so bytes after the last text are ignored instead
    // of refused.
    const QByteArray bytes = written(twoShapesOneText()) + QByteArray("trailing");
    const auto read = readBytes(bytes);
    ASSERT_TRUE(std::holds_alternative<SchematicItems>(read));
    EXPECT_EQ(std::get<SchematicItems>(read).shapes.size(), 2u);
}

// What a read keeps, every later user reads safely.
QString soundness(const SchematicItems& items)
{
    // A field counts as terminated when a zero byte appears anywhere in it.
    auto terminated = [](const char* field, std::size_t n) { return std::memchr(field, 0, n) != nullptr; };
    // The same limit of 1000 per kind that makes the reader refuse a count.
    if (items.shapes.size() > 1000 || items.lines.size() > 1000 || items.texts.size() > 1000)
        return QStringLiteral("too many");
    // Every text field must be terminated, every floating value finite, and every width within
    // 10000, the bound the repair cases reduce to.
    for (const SchemShape& s : items.shapes)
        if (!terminated(s.Description, 44) || !std::isfinite(s.Chainage) || !std::isfinite(s.VerticalOffset)
            || !std::isfinite(s.Length) || !std::isfinite(s.Height) || !std::isfinite(s.Rotation)
            || std::abs(s.LineWidth) > 10000)
            return QStringLiteral("shape");
    for (const SchemLine& l : items.lines)
        if (!terminated(l.Description, 44) || !std::isfinite(l.StartChainage) || !std::isfinite(l.EndChainage)
            || !std::isfinite(l.StartVerticalOffset) || !std::isfinite(l.EndVerticalOffset)
            || std::abs(l.LineWidth) > 10000)
            return QStringLiteral("line");
    for (const SchemText& t : items.texts)
        if (!terminated(t.Text, 52) || !terminated(t.FontName, 20) || !std::isfinite(t.Chainage)
            || !std::isfinite(t.VerticalOffset) || std::abs(t.FontSize) > 10000)
            return QStringLiteral("text");
    return QString();
}

// A refusal passes only with the damaged-file message; a read that succeeds must return items that
// pass soundness. The what text names the mutation in any failure.
void expectSoundOrRefused(const QByteArray& bytes, const std::string& what)
{
    const auto read = readBytes(bytes);
    if (const auto* error = std::get_if<files::FileError>(&read)) {
        EXPECT_EQ(error->message, QStringLiteral("Not a valid schematic file")) << what;
        return;
    }
    EXPECT_EQ(soundness(std::get<SchematicItems>(read)), QString()) << what;
}

// A short, fixed corpus of damaged schematic files.
TEST(SchematicFile, DamagedCorpus)
{
    // A line is added so that the corpus mutates all three record kinds; the sound file is 12 + 2
    // × 96 + 88 + 104 = 396 bytes.
    SchematicItems items = twoShapesOneText();
    SchemLine line;
    line.StartChainage = 3.0;
    line.EndChainage = 9.0;
    line.LineWidth = 2;
    items.lines = {line};
    const QByteArray sound = written(items);
    for (qsizetype at = 0; at + 4 <= sound.size(); at += 4) {
        // At the count positions these values give a huge count, a negative one and one just over
        // the limit; inside records they become wild ints or the bit patterns of odd floats.
        for (std::int32_t value : {std::numeric_limits<std::int32_t>::max(), -1, 1001}) {
            QByteArray bytes = sound;
            std::memcpy(bytes.data() + at, &value, sizeof value);
            expectSoundOrRefused(bytes, "int at " + std::to_string(at));
        }
    }
    // Steps by 4, not 8, so NaN also lands astride two fields and halfway through doubles.
    for (qsizetype at = 0; at + 8 <= sound.size(); at += 4) {
        QByteArray bytes = sound;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        std::memcpy(bytes.data() + at, &nan, sizeof nan);
        expectSoundOrRefused(bytes, "double at " + std::to_string(at));
    }
    // Cuts at 0, 13, … 390: 31 prefixes, from empty to a file short by 6 bytes.
    for (qsizetype cut = 0; cut < sound.size(); cut += 13)
        expectSoundOrRefused(sound.left(cut), "cut at " + std::to_string(cut));
    // A fixed seed makes the 300 variants the same on every run, so a failure can be reproduced.
    std::mt19937 random(20261212);
    for (int variant = 0; variant < 300; ++variant) {
        QByteArray bytes = sound;
        // Variant n flips n % 8 + 1 bits, so the count of flips runs through 1 to 8.
        for (int f = 0; f <= variant % 8; ++f) {
            const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
            // Flips one random bit of the chosen byte.
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
        }
        expectSoundOrRefused(bytes, "variant " + std::to_string(variant));
    }
}

} // namespace
