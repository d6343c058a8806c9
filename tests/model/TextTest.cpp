/*
 * Checks the text layer that sits between QString and the records' fixed-width byte fields. It
 * covers Windows-1252 decoding and encoding, bounded writing and reading of fields, letter folding
 * in CompareText, and the reading checks that decide whether typed or pasted text can be stored.
 * unstorableCharacters finds what a field cannot give back and unstorableMessage words the
 * refusal. textRefusal and insertionRefusal add the width limits, and quoted trims a refused text
 * for use in messages. Buffers are pre-filled with 'X' so any byte written past the width shows
 * up.
 */
#include "model/Text.h"
#include "model/Reading.h"
#include "model/TextReading.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

using namespace std::literals;

namespace {

// Each single byte must decode to exactly one UTF-16 unit and encode back to the same byte, so
// every row checks both directions.
TEST(Win1252, HighBytesDecodeAndEncode)
{
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {
        {0x41, u'A'},    {0x80, 0x20AC}, {0x82, 0x201A}, {0x8A, 0x0160}, {0x8C, 0x0152},
        {0x91, 0x2018},  {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xE9, 0x00E9},  {0xFF, 0x00FF},
        {0x81, 0x0081},  {0x8D, 0x008D}, {0x9D, 0x009D},   // undefined slots keep their value
    };
    for (const Case& c : cases) {
        const char byte = static_cast<char>(c.byte);
        const QString decoded = model::fromWin1252(&byte, 1);
        ASSERT_EQ(decoded.size(), 1);
        // Streaming int(c.byte) names the failing case by its byte value.
        EXPECT_EQ(decoded[0].unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(model::toWin1252(decoded), QByteArray(1, byte)) << int(c.byte);
    }
}

TEST(Win1252, UnmappableBecomesQuestionMark)
{
    // A character with no Windows-1252 byte becomes one '?', so the length is kept: three
    // characters in, three bytes out.
    EXPECT_EQ(model::toWin1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
}

TEST(Field, BoundedCopyKeepsTerminator)
{
    struct Case { const char* text; const char* stored; };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"abcd", "abcd"},     // width 5: n - 1 characters fit whole
        {"abcde", "abcd"},    // n characters are cut to n - 1
        {"abcdefghij", "abcd"},
    };
    for (const Case& c : cases) {
        char field[7];
        // Filled with 'X' so that a missing terminator or a write at field[5] shows up in the
        // checks below.
        std::memset(field, 'X', sizeof field);
        model::writeField(field, 5, QString::fromLatin1(c.text));
        EXPECT_STREQ(field, c.stored) << c.text;
        EXPECT_EQ(field[5], 'X') << "wrote past the field for " << c.text;
    }
}

TEST(Field, ReadStopsAtWidthWithoutTerminator)
{
    const char field[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    // With an explicit width of 4, the read takes four bytes and stops even though no NUL follows.
    EXPECT_EQ(model::readField(field, 4), QStringLiteral("abcd"));
    char copy[4] = {'w', 'x', 'y', 'z'};
    // terminateField writes a NUL into the last slot, so a 4-byte field keeps 3 characters: "wxy".
    model::terminateField(copy, 4);
    EXPECT_EQ(model::readField(copy), QStringLiteral("wxy"));
}

TEST(Field, EuroSignRoundTripsThroughField)
{
    char field[10] = {};
    model::writeField(field, QString::fromUtf8("\u20ac 5"));
    // The euro sign is stored as the single byte 0x80, and the read gives back the same text.
    EXPECT_EQ(static_cast<unsigned char>(field[0]), 0x80);
    EXPECT_EQ(model::readField(field), QString::fromUtf8("\u20ac 5"));
}

} // namespace

// Only a to z fold; the rest compare by code, so '_' sorts after the letters
// and accented letters keep their case apart.
TEST(CompareText, FoldsOnlyTheLettersAToZ)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    // The results fit folding a to z to upper case before comparing. "a" compares as 'A' (0x41),
    // which is below '_' (0x5F) and '[' (0x5B). "é" (0xE9) stays above "É" (0xC9), and "z", as 'Z'
    // (0x5A), sorts before "é".
    const Case cases[] = {
        {u"abc", u"ABC", 0},     {u"Road", u"road", 0},  {u"a", u"b", -1},   {u"B", u"a", 1},
        {u"_", u"a", 1},         {u"_", u"A", 1},        {u"[", u"a", 1},    {u"ab", u"abc", -1},
        {u"", u"", 0},           {u"", u"a", -1},        {u"é", u"É", 1},    {u"z", u"é", -1},
    };
    for (const Case& c : cases) {
        const int result = model::CompareText(QStringView(c.a), QStringView(c.b));
        // Only the sign of the result is checked: (r > 0) - (r < 0) turns any positive value into
        // 1 and any negative value into -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << QString::fromUtf16(c.a).toStdString() << " vs " << QString::fromUtf16(c.b).toStdString();
    }
}

namespace {

// What a planner types or pastes into a record's text: taken only when the
// record reads it back as typed, else refused with the message naming what
// cannot be held. Width 40 holds 39 characters.
struct TypedText {
    const char* name;
    std::u16string_view text;
    model::TextLines lines;
    std::u16string_view refused;   // the characters named, in order
};

QString qs(std::u16string_view v)
{
    // The view's length is passed explicitly, so embedded NULs such as the one in u"A\0B" stay in
    // the string instead of ending it.
    return QString::fromUtf16(v.data(), static_cast<qsizetype>(v.size()));
}

// Parameterised over TypedText; each value is run through TakesWhatReadsBackAndNamesTheRest.
class TextReading : public ::testing::TestWithParam<TypedText> {};

TEST_P(TextReading, TakesWhatReadsBackAndNamesTheRest)
{
    const TypedText& c = GetParam();
    const QString text = qs(c.text);
    const QString refused = qs(c.refused);
    // The same case drives both the characters that are found and the message built from them.
    EXPECT_EQ(model::unstorableCharacters(text, c.lines), refused);
    const QString message = model::textRefusal(text, 40, c.lines);
    if (refused.isEmpty()) {
        EXPECT_EQ(message, QString());
        // Taken: the record gives it back as typed.
        char field[40];
        // The 40-byte field matches the width of 40 the refusal was judged against, so a text that
        // is taken fits with its terminator.
        model::writeField(field, text);
        EXPECT_EQ(model::readField(field), text);
    } else {
        EXPECT_EQ(message, model::unstorableMessage(refused, c.lines));
    }
}

// A typed '?' is taken even though unmappable characters also encode to '?'. Every line end,
// whether CR LF or a lone CR, is named as a single "\n". With TextLines::Several, CR, LF and tab
// pass and only NUL is refused.
INSTANTIATE_TEST_SUITE_P(Text, TextReading, ::testing::Values(
    TypedText{"Plain", u"Site A"sv, model::TextLines::One, u""sv},
    TypedText{"WesternLetters", u"\u00d3d\u00e9 \u20ac5"sv, model::TextLines::One, u""sv},
    TypedText{"QuestionMarkItself", u"why?"sv, model::TextLines::One, u""sv},
    TypedText{"PolishAndCjk", u"\u0141\u00f3d\u017a \u2013 \u6771\u4eac \u2713 \u20ac"sv, model::TextLines::One,
              u"\u0141\u017a\u6771\u4eac\u2713"sv},
    TypedText{"NulTabLineFeed", u"A\0B\tC\nD"sv, model::TextLines::One, u"\0\t\n"sv},
    TypedText{"CrLfNamedOnce", u"a\r\nb\rc"sv, model::TextLines::One, u"\n"sv},
    TypedText{"SeveralLinesKeepLineEnds", u"a\r\nb\tc"sv, model::TextLines::Several, u""sv},
    TypedText{"SeveralLinesRefuseNul", u"a\0b"sv, model::TextLines::Several, u"\0"sv},
    TypedText{"C1ControlReadsBackAsEuro", u"a\u0080"sv, model::TextLines::One, u"\u0080"sv},
    TypedText{"OutsideTheBasicPlane", u"ok \U0001F600"sv, model::TextLines::One, u"\U0001F600"sv}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextReading, NamesEachKindOfCharacter)
{
    // One message names the refused characters in order. A printable one is quoted, NUL, line end
    // and tab are named in words, and any other control character is given by its U+ code.
    const QString message = model::unstorableMessage(qs(u"\u0141\0\n\t\u0007"sv));
    EXPECT_EQ(message, QStringLiteral("The text cannot hold \"\u0141\", a NUL, a line end, a tab, the control character "
                                      "U+0007: only Western European (Windows-1252) characters on one line are stored."));
}

TEST(TextReading, RefusesWhatTheWidthCannotHold)
{
    // Width 10 holds 9 characters: 9 pass, and 10 are refused with the number 9 in the message.
    EXPECT_EQ(model::textRefusal(QString(9, u'x'), 10), QString());
    EXPECT_EQ(model::textRefusal(QString(10, u'x'), 10),
              QStringLiteral("The text is longer than the 9 characters it can hold."));
    char name[40];
    // When given the array, textRefusal takes the width from its size, so char[40] allows 39
    // characters.
    EXPECT_EQ(model::textRefusal(QString(300, u'x'), name),
              QStringLiteral("The text is longer than the 39 characters it can hold."));
}

// A text too long is refused for its length, whatever characters it holds:
// the length is judged first, so a paste of megabytes is not read through
// for a character at its end. Within the width its characters are judged.
TEST(TextReading, JudgesTheLengthBeforeTheCharacters)
{
    const QString tooLong = QStringLiteral("The text is longer than the 99 characters it can hold.");
    const QString lodz = QString::fromUtf8("\xc5\x81");
    const QString big = QString(10 * 1024 * 1024, u'x');
    struct Case {
        const char* name;
        QString text;
        std::size_t kept;
        QString refusal;
    };
    // kept is the length already in the field, and width 100 holds 99 characters. 99 kept plus one
    // inserted character is 100, which is too long. 98 kept plus one is 99, which fits, so the
    // refusal falls to the character instead.
    const Case cases[] = {
        {"a character it cannot hold, at the end of 10 MB", big + lodz, 0, tooLong},
        {"a NUL at the start of 10 MB", QChar(0) + big, 0, tooLong},
        {"one past the width, its last a line end", QString(99, u'x') + QLatin1Char('\n'), 0, tooLong},
        {"what is kept and the insertion past the width", lodz, 99, tooLong},
        {"the width full", QString(98, u'x') + lodz, 0, model::unstorableMessage(lodz)},
        {"the width full with what is kept", lodz, 98, model::unstorableMessage(lodz)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model::insertionRefusal(c.text, c.kept, 100), c.refusal);
    }
}

// A message names the first few characters it cannot hold, never all of a
// long text's.
TEST(TextReading, NamesAFewOfManyCharacters)
{
    // 500 consecutive characters from U+4E00, none of which has a Windows-1252 byte, so all 500
    // are refused.
    QString many;
    for (char16_t c = 0x4E00; c < 0x4E00 + 500; ++c)
        many += QChar(c);
    const QString refused = model::unstorableCharacters(many);
    ASSERT_EQ(refused, many);
    const QString message = model::unstorableMessage(refused);
    // The message quotes the first eight, U+4E00 to U+4E07, and counts the rest: 500 - 8 = 492
    // more.
    EXPECT_TRUE(message.contains(QStringLiteral("\"\u4E07\", 492 more: only"))) << message.toStdString();
    // The length stays under 200 characters however many characters are refused.
    EXPECT_LT(message.size(), 200);
}

// Every message that quotes a text it refuses quotes one line of it, cut
// where it is long, and says it was cut.
TEST(QuotedText, IsAtMostALineOfTheText)
{
    // Forty characters is the longest run quoted whole. One more character gets cut at forty and
    // marked with an ellipsis before the closing quote.
    const QString forty = QString(40, u'7');
    struct Case {
        const char* name;
        QString text;
        QString quoted;
    };
    // A surrogate pair straddling the cut is not split. 39 'a' plus the two-unit character make 41
    // units, so 39 characters are quoted, followed by the ellipsis.
    const Case cases[] = {
        {"short", QStringLiteral("abc"), QStringLiteral("'abc'")},
        {"empty", QString(), QStringLiteral("''")},
        {"as long as is quoted", forty, QLatin1Char('\'') + forty + QLatin1Char('\'')},
        {"one more", forty + QLatin1Char('8'), QLatin1Char('\'') + forty + QStringLiteral("\u2026'")},
        {"a megabyte of digits", QString(1024 * 1024, u'7'), QLatin1Char('\'') + forty + QStringLiteral("\u2026'")},
        {"its first line", QStringLiteral("Haul\r\nroad"), QStringLiteral("'Haul\u2026'")},
        {"a line end alone", QStringLiteral("\n"), QStringLiteral("'\u2026'")},
        {"a character of two halves at the cut", QString(39, u'a') + QString::fromUtf8("\xf0\x9f\x98\x80"),
         QLatin1Char('\'') + QString(39, u'a') + QStringLiteral("\u2026'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model::quoted(c.text), c.quoted);
    }
    // The readings' messages quote so.
    const QString refusal = model::readNumber(QString(100000, u'7') + QLatin1Char('x')).refusal;
    EXPECT_EQ(refusal, QLatin1Char('\'') + forty + QStringLiteral("\u2026' is not a valid floating point value"));
}

} // namespace
