/*
 * Tests for the settings file type: writing integers and strings, saving, then loading or parsing
 * them back. Section and key lookups ignore case, and text that does not parse is skipped rather
 * than failing. The tests also cover file names outside ASCII, a byte limit that the reader and
 * the writer share, and the difference between a missing file, which reads as empty, and a path
 * that cannot be read, which is refused with a reason.
 */
#include "files/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFile, RoundTripThroughFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    files::IniFile ini;
    ini.writeInteger(QStringLiteral("Recent Files"), QStringLiteral("Nr"), 2);
    ini.writeString(QStringLiteral("MRU List"), QStringLiteral("MRU1"), QStringLiteral("C:\\plans\\road.LV8"));
    ini.writeString(QStringLiteral("MRU List"), QStringLiteral("MRU2"), QString::fromUtf8("/tmp/caf\u00e9.LV8"));
    ASSERT_TRUE(ini.save(path));

    const files::IniFile back = files::IniFile::load(path);
    // The lookup uses other letter cases than the writes did, so this passes only because section
    // and key names match without regard to case.
    EXPECT_EQ(back.readInteger(QStringLiteral("recent files"), QStringLiteral("NR"), 0), 2);
    EXPECT_EQ(back.readString(QStringLiteral("MRU List"), QStringLiteral("MRU1")), QStringLiteral("C:\\plans\\road.LV8"));
    EXPECT_EQ(back.readString(QStringLiteral("MRU List"), QStringLiteral("MRU2")), QString::fromUtf8("/tmp/caf\u00e9.LV8"));
    // Serializing the loaded copy must give the same bytes as the original, so a load and save
    // cycle leaves the file unchanged.
    EXPECT_EQ(back.serialize(), ini.serialize());
}

TEST(IniFile, MissingOrMalformedReadsAsEmpty)
{
    QTemporaryDir dir;
    EXPECT_FALSE(files::IniFile::load(dir.filePath(QStringLiteral("none.ini"))).hasSection(QStringLiteral("MRU List")));

    // "Nr=abc" is not a number, so the integer read falls back to its default. "[Broken" has no
    // closing bracket, so "Key=1" never belongs to a section named Broken. A lone CR ends a line,
    // and the spaces around "=" are trimmed from "MRU1 = a.LV8".
    const files::IniFile odd = files::IniFile::parse(
        "garbage\n=novalue\n[Broken\nKey=1\n[Recent Files]\nNr=abc\n\x01\x02\n[MRU List]\rMRU1 = a.LV8\r\n");
    EXPECT_EQ(odd.readInteger(QStringLiteral("Recent Files"), QStringLiteral("Nr"), -1), -1);
    EXPECT_EQ(odd.readString(QStringLiteral("MRU List"), QStringLiteral("MRU1")), QStringLiteral("a.LV8"));
    EXPECT_EQ(odd.readString(QStringLiteral("Broken"), QStringLiteral("Key")), QString());
}

TEST(IniFile, KeepsAnyFileNameAndReadsWindowsFiles)
{
    files::IniFile ini;
    const QString name = QString::fromUtf8("/home/\u0436\u0443\u0440\u043d\u0430\u043b/\u8def.LV8");
    ini.writeString(QStringLiteral("MRU List"), QStringLiteral("MRU1"), name);
    EXPECT_EQ(files::IniFile::parse(ini.serialize()).readString(QStringLiteral("MRU List"), QStringLiteral("MRU1")), name);

    // These bytes are not valid UTF-8, so they are read as Windows single-byte text: 0xE9 and 0x80
    // come back as é and €.
    const files::IniFile windows = files::IniFile::parse("[MRU List]\r\nMRU1=C:\\caf\xe9 \x80.LV8\r\n");
    EXPECT_EQ(windows.readString(QStringLiteral("MRU List"), QStringLiteral("MRU1")),
              QString::fromUtf8("C:\\caf\u00e9 \u20ac.LV8"));
}

// Repeated sections and keys, in any case, are one: the first place is kept,
// the last value read wins, and the file is written back as it was read.
TEST(IniFile, RepeatedNamesMeetInTheFirstPlace)
{
    const QByteArray text = "[Recent Files]\r\nNr=1\r\n[MRU List]\r\nMRU1=a.LV8\r\nMRU2=b.LV8\r\n[other]\r\n"
                            "Keep=1\r\n[mru list]\r\nmru1=c.LV8\r\nMRU3=d.LV8\r\n";
    files::IniFile ini = files::IniFile::parse(text);
    EXPECT_EQ(ini.readString(QStringLiteral("MRU LIST"), QStringLiteral("Mru1")), QStringLiteral("c.LV8"));
    // The second "[mru list]" block merges into the first one and keeps the first spelling. Its
    // "mru1" replaces MRU1's value where MRU1 already stood, and MRU3 is added at the end. Each
    // section is followed by a blank line.
    EXPECT_EQ(ini.serialize(), QByteArray("[Recent Files]\r\nNr=1\r\n\r\n[MRU List]\r\nMRU1=c.LV8\r\nMRU2=b.LV8\r\n"
                                          "MRU3=d.LV8\r\n\r\n[other]\r\nKeep=1\r\n\r\n"));
    EXPECT_EQ(files::IniFile::parse(ini.serialize()).serialize(), ini.serialize());

    // A section erased leaves the others found and written where they were.
    ini.eraseSection(QStringLiteral("recent files"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("Recent Files")));
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("keep")), QStringLiteral("1"));
    ini.writeString(QStringLiteral("OTHER"), QStringLiteral("New"), QStringLiteral("2"));
    // A section written after being erased is created anew at the end of the file, after [other],
    // not in its old place.
    ini.writeString(QStringLiteral("Recent Files"), QStringLiteral("Nr"), QStringLiteral("0"));
    EXPECT_EQ(ini.serialize(), QByteArray("[MRU List]\r\nMRU1=c.LV8\r\nMRU2=b.LV8\r\nMRU3=d.LV8\r\n\r\n"
                                          "[other]\r\nKeep=1\r\nNew=2\r\n\r\n[Recent Files]\r\nNr=0\r\n\r\n"));
}

struct SizeCase {
    const char* name;
    qint64 bytes;
    bool taken;   // read, and written
};

class IniFileSize : public ::testing::TestWithParam<SizeCase> {};

// The reader and the writer agree on the largest file: what the reader would
// refuse is never written, the file there kept as it was.
TEST_P(IniFileSize, WriterNeverWritesWhatTheReaderRefuses)
{
    const SizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    const QByteArray old("[Recent Files]\r\nNr=0\r\n\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // "[S]", "K=" and the value, each line ended by CR LF, then a blank line.
    files::IniFile big;
    // The serialized text is 11 bytes of framing plus the value: "[S]" with CR LF is 5, "K=" is 2,
    // the CR LF after the value is 2, and the blank line is 2. A case of 100 bytes therefore holds
    // a value of 89 'v's.
    big.writeString(QStringLiteral("S"), QStringLiteral("K"), QString(c.bytes - 11, QLatin1Char('v')));
    ASSERT_EQ(big.serialize().size(), c.bytes);
    QString reason;
    EXPECT_EQ(big.save(path, &reason), c.taken);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A refused save must leave the old bytes in place; an accepted one replaces them.
    EXPECT_EQ(f.readAll() == old, !c.taken);
    EXPECT_EQ(reason.isEmpty(), c.taken) << reason.toStdString();

    // The same text written by another hand: read, or refused.
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(big.serialize());
    }
    // read gives no value when the file is refused, while load turns the same refusal into an
    // empty file with no section S.
    const std::optional<files::IniFile> back = files::IniFile::read(path);
    EXPECT_EQ(back.has_value(), c.taken);
    EXPECT_EQ(files::IniFile::load(path).hasSection(QStringLiteral("S")), c.taken);
}

INSTANTIATE_TEST_SUITE_P(IniFile, IniFileSize,
                         ::testing::Values(SizeCase{"Small", 100, true},
                                           SizeCase{"AtTheLimit", files::IniFile::kMaxBytes, true},
                                           SizeCase{"OneByteOver", files::IniFile::kMaxBytes + 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file is no refusal: it reads as empty and is made by the first save.
TEST(IniFile, MissingIsEmptyButOtherThingsAreRefused)
{
    QTemporaryDir dir;
    const std::optional<files::IniFile> missing = files::IniFile::read(dir.filePath(QStringLiteral("none.ini")));
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->serialize().isEmpty());
    QString reason;
    // A directory is not a missing file, so it is refused and a reason is given.
    EXPECT_FALSE(files::IniFile::read(dir.path(), &reason).has_value());
    EXPECT_FALSE(reason.isEmpty());
}

TEST(IniFile, UnwritablePathFails)
{
    files::IniFile ini;
    ini.writeInteger(QStringLiteral("Recent Files"), QStringLiteral("Nr"), 0);
    // The parent directories do not exist, and save reports this as failure.
    EXPECT_FALSE(ini.save(QStringLiteral("/nonexistent-dir/x/LVsettings.ini")));
}

} // namespace
