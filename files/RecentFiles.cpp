#include "files/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "files/IniFile.h"
#include "files/RepairReport.h"
#include "model/NumberFormat.h"

namespace files {
namespace {

const QString kCountSection = QStringLiteral("Recent Files");
const QString kCountKey = QStringLiteral("Nr");
const QString kListSection = QStringLiteral("MRU List");

QString entryKey(int k)
{
    return QStringLiteral("MRU%1").arg(k);
}

} // namespace

QString RecentFiles::settingsPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty())   // no home folder to be found: keep it where the program runs
        folder = QDir::currentPath();
    return QDir(folder).filePath(QStringLiteral("LVsettings.ini"));
}

void RecentFiles::load(const QString& settingsPath, RepairReport* repairs)
{
    const auto note = [repairs](const QString& what) {
        if (repairs)
            repairs->add(what, QStringLiteral("recent files"));
    };
    if (repairs)
        *repairs = RepairReport();
    const IniFile ini = IniFile::load(settingsPath);
    // The count is what the File menu shows of the list: none up to all ten.
    const QString count = ini.readString(kCountSection, kCountKey);
    const std::optional<int> read = model::parseInteger(count);
    m_count = std::clamp(read.value_or(0), 0, kCapacity);
    if (!read && !count.isEmpty())
        note(repairs::settings());
    else if (read && *read != m_count)
        note(repairs::counts());
    // Only names of files are kept, newest first: an empty entry would be a
    // blank item of the File menu, and a text longer than any path names
    // no file (a damaged file's megabyte of text made the menu crawl).
    m_names.clear();
    m_put = 0;
    for (int k = 1; k <= kCapacity; ++k) {
        const QString name = ini.readString(kListSection, entryKey(k));
        if (name.toUtf8().size() >= kMaxPathBytes)
            note(repairs::longNames());
        else if (!name.isEmpty() && !m_names.contains(name))
            m_names.append(name);
    }
    while (m_names.size() < kCapacity)
        m_names.append(QString());
}

bool RecentFiles::save(const QString& settingsPath, QString* reason) const
{
    // On the first run the configuration folder does not exist yet.
    if (!QDir().mkpath(QFileInfo(settingsPath).absolutePath())) {
        if (reason)
            *reason = QStringLiteral("The folder of %1 could not be made").arg(settingsPath);
        return false;
    }
    // Read now, not at load: another program may have written its list since.
    std::optional<IniFile> ini = IniFile::read(settingsPath, reason);
    if (!ini)
        return false;
    QStringList onDisk;
    for (int k = 1; k <= kCapacity; ++k) {
        const QString name = ini->readString(kListSection, entryKey(k));
        if (name.toUtf8().size() < kMaxPathBytes)
            onDisk.append(name);
    }
    // The count written is the number of entries written, so the next run's
    // menu lists every file the list holds and no empty item.
    QStringList names;
    const auto add = [&names](const QString& name) {
        if (!name.isEmpty() && names.size() < kCapacity && !names.contains(name))
            names.append(name);
    };
    for (const QString& name : m_names.mid(0, m_put))
        add(name);
    for (const QString& name : onDisk)
        add(name);
    for (const QString& name : m_names.mid(m_put))
        add(name);
    ini->writeInteger(kCountSection, kCountKey, static_cast<int>(names.size()));
    for (int k = 1; k <= kCapacity; ++k)
        ini->writeString(kListSection, entryKey(k), k <= names.size() ? names[k - 1] : QString());
    return ini->save(settingsPath, reason);
}

void RecentFiles::putFirst(const QString& fileName, bool raiseCount)
{
    // A name the settings file would give back changed (a line break in it)
    // would later open another file.
    if (fileName.isEmpty() || !IniFile::canHold(fileName))
        return;
    const qsizetype listed = m_names.indexOf(fileName);
    const bool wasShown = listed >= 0 && listed < shown().size();
    if (listed >= 0)
        m_names.removeAt(listed);
    if (listed < 0 || listed >= m_put)
        ++m_put;
    m_names.prepend(fileName);
    while (m_names.size() > kCapacity)
        m_names.removeLast();
    m_put = std::min(m_put, kCapacity);
    if (raiseCount && !wasShown && m_count < kCapacity)
        ++m_count;
}

QStringList RecentFiles::shown() const
{
    // The names come first, so the shown entries keep their places in the list.
    const auto named = std::find(m_names.cbegin(), m_names.cend(), QString()) - m_names.cbegin();
    return m_names.mid(0, std::clamp<qsizetype>(m_count, 0, named));
}

} // namespace files
