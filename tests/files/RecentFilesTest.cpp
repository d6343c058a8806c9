#include "files/RecentFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/IniFile.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString name(int i)
{
    return QStringLiteral("/plans/road%1.LV8").arg(i);
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(RecentFiles, FirstRunThenTwoOpensAndExit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    files::RecentFiles recent;
    recent.load(path);
    EXPECT_EQ(recent.MRUCount(), 0);
    EXPECT_EQ(recent.MRUList(), QStringList(10, QString()));
    EXPECT_TRUE(recent.shown().isEmpty());

    recent.putFirst(name(1), true);
    recent.putFirst(name(2), true);
    ASSERT_TRUE(recent.save(path));

    const files::IniFile ini = files::IniFile::load(path);
    EXPECT_EQ(ini.readString(QStringLiteral("Recent Files"), QStringLiteral("Nr")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("MRU List"), QStringLiteral("MRU1")), name(2));
    EXPECT_EQ(ini.readString(QStringLiteral("MRU List"), QStringLiteral("MRU2")), name(1));
    for (int k = 3; k <= 10; ++k) {
        EXPECT_TRUE(ini.readString(QStringLiteral("MRU List"), QStringLiteral("MRU%1").arg(k), QStringLiteral("x")).isEmpty());
    }

    files::RecentFiles next;
    next.load(path);
    EXPECT_EQ(next.MRUCount(), 2);
    EXPECT_EQ(next.shown(), (QStringList{name(2), name(1)}));
    EXPECT_EQ(next.MRUList(), recent.MRUList());
}

TEST(RecentFiles, ElevenOpensKeepTheLastTen)
{
    files::RecentFiles recent;
    recent.load(QStringLiteral("/nonexistent/dir/LVsettings.ini"));
    for (int i = 1; i <= 11; ++i)
        recent.putFirst(name(i), true);
    EXPECT_EQ(recent.MRUCount(), 10);
    ASSERT_EQ(recent.MRUList().size(), 10);
    EXPECT_EQ(recent.MRUList().first(), name(11));
    EXPECT_EQ(recent.MRUList().last(), name(2));

    recent.putFirst(name(11), true);   // the same name again: listed once
    EXPECT_EQ(recent.MRUList()[0], name(11));
    EXPECT_EQ(recent.MRUList()[1], name(10));
    EXPECT_EQ(recent.MRUList().last(), name(2));
}

// A file opened again moves to the top, listed once; the menu shows one more
// entry only for a name it did not show yet.
TEST(RecentFiles, AFileOpenedAgainIsListedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    files::RecentFiles recent;
    recent.load(path);
    for (const int k : {1, 2, 1, 1})
        recent.putFirst(name(k), true);
    EXPECT_EQ(recent.shown(), (QStringList{name(1), name(2)}));
    EXPECT_EQ(recent.MRUCount(), 2);
    // Save As of a listed name: first, nothing shown more.
    recent.putFirst(name(2), false);
    EXPECT_EQ(recent.shown(), (QStringList{name(2), name(1)}));
    ASSERT_TRUE(recent.save(path));
    files::RecentFiles next;
    next.load(path);
    EXPECT_EQ(next.shown(), (QStringList{name(2), name(1)}));
    EXPECT_EQ(next.MRUList().count(QString()), 8);

    // A hand-made file that names one twice lists it once, where it is newest.
    writeText(path, "[Recent Files]\nNr=3\n[MRU List]\nMRU1=" + name(3).toUtf8() + "\nMRU2=" + name(4).toUtf8()
                        + "\nMRU3=" + name(3).toUtf8() + "\n");
    next.load(path);
    EXPECT_EQ(next.shown(), (QStringList{name(3), name(4)}));
}

// Two programs sharing the settings file: the one that exits second keeps
// what the first wrote. Its own names come first, then the file's, then the
// rest of its list, each once, ten at most.
TEST(RecentFiles, TwoProgramsSharingTheFileKeepBothTheirEntries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    files::RecentFiles before;
    before.load(path);
    before.putFirst(name(2), true);
    before.putFirst(name(1), true);
    ASSERT_TRUE(before.save(path));

    struct Case {
        const char* what;
        std::vector<int> first, second;   // opened by each, in turn
        QStringList left;                 // the list on disk after both exit
    };
    const Case cases[] = {
        {"each its own file", {3}, {4}, {name(4), name(3), name(1), name(2)}},
        {"the second opens a listed file", {3}, {2}, {name(2), name(3), name(1)}},
        {"the first reorders what the second keeps", {2}, {4}, {name(4), name(2), name(1)}},
        {"more than ten between them", {10, 11, 12, 13, 14, 15}, {20, 21, 22, 23, 24, 25},
         {name(25), name(24), name(23), name(22), name(21), name(20), name(15), name(14), name(13), name(12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        ASSERT_TRUE(before.save(path));
        files::RecentFiles first;
        files::RecentFiles second;
        first.load(path);
        second.load(path);
        for (const int k : c.first)
            first.putFirst(name(k), true);
        for (const int k : c.second)
            second.putFirst(name(k), true);
        ASSERT_TRUE(first.save(path));
        ASSERT_TRUE(second.save(path));
        files::RecentFiles next;
        next.load(path);
        EXPECT_EQ(next.shown(), c.left);
        EXPECT_EQ(next.MRUCount(), c.left.size());
    }
}

TEST(RecentFiles, SaveAsDoesNotRaiseTheShownCount)
{
    files::RecentFiles recent;
    recent.load(QStringLiteral("/nonexistent/dir/LVsettings.ini"));
    recent.putFirst(name(1), false);
    EXPECT_EQ(recent.MRUList()[0], name(1));
    EXPECT_EQ(recent.MRUCount(), 0);
    EXPECT_TRUE(recent.shown().isEmpty());
}

struct CountCase {
    const char* name;
    QByteArray text;
    int count;
    QStringList shown;
};

class RecentFilesCount : public ::testing::TestWithParam<CountCase> {};

// A damaged or hand-made settings file: the File menu shows only entries
// that name a file, newest first, never a blank item.
TEST_P(RecentFilesCount, ShowsOnlyEntriesThatNameAFile)
{
    const CountCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    writeText(path, c.text);
    files::RecentFiles recent;
    recent.load(path);
    EXPECT_EQ(recent.MRUCount(), c.count);
    EXPECT_EQ(recent.shown(), c.shown);
    EXPECT_EQ(recent.MRUList().size(), 10);
}

const QString kLongestPath = QLatin1Char('/') + QString(files::RecentFiles::kMaxPathBytes - 2, QLatin1Char('p'));

INSTANTIATE_TEST_SUITE_P(
    Settings, RecentFilesCount,
    ::testing::Values(
        CountCase{"Empty", "", 0, {}},
        CountCase{"Malformed", "\x01\x02garbage\n[Recent Files\nNr=4\n", 0, {}},
        CountCase{"NotANumber", "[Recent Files]\nNr=two\n[MRU List]\nMRU1=a.LV8\n", 0, {}},
        CountCase{"AboveTenWithoutNames", "[Recent Files]\nNr=25\n", 10, {}},
        CountCase{"AboveTen", "[Recent Files]\nNr=25\n[MRU List]\nMRU1=a.LV8\nMRU2=b.LV8\nMRU10=j.LV8\n", 10,
                  {"a.LV8", "b.LV8", "j.LV8"}},
        // Held to 0..10, as the reader reports (RecentFiles load with a RepairReport).
        CountCase{"Negative", "[Recent Files]\nNr=-3\n[MRU List]\nMRU1=a.LV8\n", 0, {}},
        CountCase{"LargerThanTheNames", "[Recent Files]\r\nNr=5\r\n[MRU List]\r\nMRU1=a.LV8\r\n", 5, {"a.LV8"}},
        CountCase{"Gaps", "[Recent Files]\r\nNr=3\r\n[MRU List]\r\nMRU1=a.LV8\r\nMRU3=c.LV7\r\n", 3,
                  {"a.LV8", "c.LV7"}},
        CountCase{"EmptyEntries", "[Recent Files]\nNr=3\n[MRU List]\nMRU1=\nMRU2=  \nMRU3=c.LV8\nMRU4=d.LV8\n", 3,
                  {"c.LV8", "d.LV8"}},
        CountCase{"CountBelowTheNames", "[Recent Files]\nNr=1\n[MRU List]\nMRU2=b.LV8\nMRU3=c.LV8\n", 1, {"b.LV8"}},
        CountCase{"HugeEntry",
                  "[Recent Files]\nNr=2\n[MRU List]\nMRU1=" + QByteArray(900000, 'x') + "\nMRU2=b.LV8\n", 2,
                  {"b.LV8"}},
        CountCase{"LongestPathKept",
                  "[Recent Files]\nNr=2\n[MRU List]\nMRU1=" + kLongestPath.toUtf8() + "\nMRU2=/"
                      + QByteArray(files::RecentFiles::kMaxPathBytes - 1, 'q') + "\n", 2,
                  {kLongestPath}},
        CountCase{"LongNonAsciiCountsBytes",
                  "[Recent Files]\nNr=2\n[MRU List]\nMRU1=/" + QString(2048, QChar(0x00e9)).toUtf8() + "\nMRU2=b.LV8\n",
                  2, {"b.LV8"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecentFiles, SaveKeepsOtherContentAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    writeText(path, "[Other]\nKeep=1\n[MRU List]\nMRU1=old.LV8\n");
    files::RecentFiles recent;
    recent.load(path);
    recent.putFirst(QStringLiteral("new.LV8"), true);
    ASSERT_TRUE(recent.save(path));
    const files::IniFile ini = files::IniFile::load(path);
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("Keep")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("MRU List"), QStringLiteral("MRU2")), QStringLiteral("old.LV8"));

    // A folder that cannot be made: a plain file stands where it would go.
    writeText(dir.filePath(QStringLiteral("plain")), "x");
    EXPECT_FALSE(recent.save(dir.filePath(QStringLiteral("plain/LVsettings.ini"))));
}

// A settings file of exactly `bytes`, lines ended by `eol`: a recent list
// naming a.LV8, then other content (lines of some 90 bytes, as another
// program's settings might be) and a comment to fill the last line.
QByteArray settingsOf(qsizetype bytes, const QByteArray& eol)
{
    QByteArray text = "[Recent Files]" + eol + "Nr=1" + eol + "[MRU List]" + eol + "MRU1=/plans/a.LV8" + eol
                      + "[Other]" + eol;
    const QByteArray value = "value" + QByteArray(67, 'v');
    for (int k = 0; text.size() + 90 <= bytes; ++k)
        text += "Entry" + QByteArray::number(k).rightJustified(7, '0') + "=" + value + eol;
    return text + QByteArray(bytes - text.size(), ';');
}

struct KeptCase {
    const char* name;
    QByteArray text;
    QStringList shown;   // at load
    bool saved;
};

class SettingsKept : public ::testing::TestWithParam<KeptCase> {};

// A settings file the reader refuses, or one that would be written back
// larger than the reader takes, is never replaced: its entries would be
// lost without a word. The save says so; the file stays byte for byte.
TEST_P(SettingsKept, AFileThatCannotBeReadBackIsNotReplaced)
{
    const KeptCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    writeText(path, c.text);
    files::RecentFiles recent;
    recent.load(path);
    EXPECT_EQ(recent.shown(), c.shown);
    recent.putFirst(name(2), true);
    QString reason;
    EXPECT_EQ(recent.save(path, &reason), c.saved) << reason.toStdString();
    EXPECT_EQ(reason.isEmpty(), c.saved);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    EXPECT_EQ(after == c.text, !c.saved);
    if (c.saved) {
        EXPECT_LE(after.size(), files::IniFile::kMaxBytes);
    }
    // The next run reads what is there.
    files::RecentFiles next;
    next.load(path);
    EXPECT_EQ(next.shown().isEmpty(), c.shown.isEmpty() && !c.saved);
    if (c.saved) {
        EXPECT_EQ(next.shown().first(), name(2));
        EXPECT_EQ(files::IniFile::load(path).readString(QStringLiteral("Other"), QStringLiteral("Entry0000000")),
                  QStringLiteral("value") + QString(67, QLatin1Char('v')));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsKept,
    ::testing::Values(
        // Read, and written back the same size.
        KeptCase{"CrLfUnderTheLimit", settingsOf(1000000, "\r\n"), {"/plans/a.LV8"}, true},
        // Read with LF, but written with CR LF it would take some 12,000 bytes more.
        KeptCase{"LfGrowsPastTheLimit", settingsOf(1038981, "\n"), {"/plans/a.LV8"}, false},
        KeptCase{"OverTheLimit", settingsOf(files::IniFile::kMaxBytes + 1, "\r\n"), {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file lies in the user's configuration folder, never in the
// working directory; the first save makes the folder.
TEST(RecentFiles, SettingsFileLiesInTheConfigurationFolder)
{
    QTemporaryDir config;
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    const QString previousName = QCoreApplication::applicationName();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication::setApplicationName(QStringLiteral("Lumvora"));

    const QString path = files::RecentFiles::settingsPath();
    EXPECT_EQ(path, QDir(config.path()).filePath(QStringLiteral("Lumvora/LVsettings.ini")));
    files::RecentFiles recent;
    recent.load(path);
    recent.putFirst(name(1), true);
    EXPECT_TRUE(recent.save(path));
    files::RecentFiles reread;
    reread.load(path);
    EXPECT_EQ(reread.shown(), QStringList{name(1)});

    QCoreApplication::setApplicationName(previousName);
    if (previousConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig);
}

// Only a name the settings file gives back exactly is listed; any other
// would later open another file. What is written agrees with its count.
TEST(RecentFiles, ListsOnlyNamesTheFileGivesBackExactly)
{
    const QString kept[] = {QStringLiteral("/plans/Ärø 東京.LV8"), QStringLiteral("/plans/a=b;[c].LV8"),
                            QStringLiteral("/plans/tab\there.LV8")};
    const QString refused[] = {QStringLiteral("/plans/road\nplan.LV8"), QStringLiteral("/plans/road\rplan.LV8"),
                               QStringLiteral("/plans/trailing.LV8 "), QStringLiteral(" /plans/leading.LV8"),
                               QString(QChar(0xD800)) + QStringLiteral(".LV8")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LVsettings.ini"));
    files::RecentFiles recent;
    recent.load(path);
    for (const QString& name : kept)
        recent.putFirst(name, false);
    for (const QString& name : refused) {
        recent.putFirst(name, true);
        EXPECT_FALSE(recent.MRUList().contains(name)) << name.toStdString();
    }
    EXPECT_EQ(recent.MRUCount(), 0);
    ASSERT_TRUE(recent.save(path));

    files::RecentFiles reread;
    reread.load(path);
    EXPECT_EQ(reread.MRUCount(), 3);
    EXPECT_EQ(reread.shown(), (QStringList{kept[2], kept[1], kept[0]}));
}

} // namespace
