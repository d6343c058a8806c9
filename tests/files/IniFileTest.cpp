#include "files/IniFile.h"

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
    EXPECT_EQ(back.readInteger(QStringLiteral("recent files"), QStringLiteral("NR"), 0), 2);
    EXPECT_EQ(back.readString(QStringLiteral("MRU List"), QStringLiteral("MRU1")), QStringLiteral("C:\\plans\\road.LV8"));
    EXPECT_EQ(back.readString(QStringLiteral("MRU List"), QStringLiteral("MRU2")), QString::fromUtf8("/tmp/caf\u00e9.LV8"));
    EXPECT_EQ(back.serialize(), ini.serialize());
}

TEST(IniFile, MissingOrMalformedReadsAsEmpty)
{
    QTemporaryDir dir;
    EXPECT_FALSE(files::IniFile::load(dir.filePath(QStringLiteral("none.ini"))).hasSection(QStringLiteral("MRU List")));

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
    EXPECT_EQ(ini.serialize(), QByteArray("[Recent Files]\r\nNr=1\r\n\r\n[MRU List]\r\nMRU1=c.LV8\r\nMRU2=b.LV8\r\n"
                                          "MRU3=d.LV8\r\n\r\n[other]\r\nKeep=1\r\n\r\n"));
    EXPECT_EQ(files::IniFile::parse(ini.serialize()).serialize(), ini.serialize());

    // A section erased leaves the others found and written where they were.
    ini.eraseSection(QStringLiteral("recent files"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("Recent Files")));
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("keep")), QStringLiteral("1"));
    ini.writeString(QStringLiteral("OTHER"), QStringLiteral("New"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("Recent Files"), QStringLiteral("Nr"), QStringLiteral("0"));
    EXPECT_EQ(ini.serialize(), QByteArray("[MRU List]\r\nMRU1=c.LV8\r\nMRU2=b.LV8\r\nMRU3=d.LV8\r\n\r\n"
                                          "[other]\r\nKeep=1\r\nNew=2\r\n\r\n[Recent Files]\r\nNr=0\r\n\r\n"));
}

TEST(IniFile, UnwritablePathFails)
{
    files::IniFile ini;
    ini.writeInteger(QStringLiteral("Recent Files"), QStringLiteral("Nr"), 0);
    EXPECT_FALSE(ini.save(QStringLiteral("/nonexistent-dir/x/LVsettings.ini")));
}

} // namespace
