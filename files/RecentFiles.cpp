#include "files/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "files/IniFile.h"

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

void RecentFiles::load(const QString& settingsPath)
{
    const IniFile ini = IniFile::load(settingsPath);
    m_count = std::min(ini.readInteger(kCountSection, kCountKey, 0), kCapacity);
    m_names.clear();
    for (int k = 1; k <= kCapacity; ++k)
        m_names.append(ini.readString(kListSection, entryKey(k)));
}

bool RecentFiles::save(const QString& settingsPath) const
{
    // On the first run the configuration folder does not exist yet.
    if (!QDir().mkpath(QFileInfo(settingsPath).absolutePath()))
        return false;
    // The count written is the number of entries written, so the next run's
    // menu lists every file the list holds and no empty item.
    QStringList names;
    for (const QString& name : m_names)
        if (!name.isEmpty() && names.size() < kCapacity)
            names.append(name);
    IniFile ini = IniFile::load(settingsPath);
    ini.writeInteger(kCountSection, kCountKey, static_cast<int>(names.size()));
    for (int k = 1; k <= kCapacity; ++k)
        ini.writeString(kListSection, entryKey(k), k <= names.size() ? names[k - 1] : QString());
    return ini.save(settingsPath);
}

void RecentFiles::putFirst(const QString& fileName, bool raiseCount)
{
    // A name the settings file would give back changed (a line break in it)
    // would later open another file.
    if (!IniFile::canHold(fileName))
        return;
    m_names.prepend(fileName);
    while (m_names.size() > kCapacity)
        m_names.removeLast();
    if (raiseCount && m_count < kCapacity)
        ++m_count;
}

QStringList RecentFiles::shown() const
{
    const int n = std::clamp(m_count, 0, static_cast<int>(m_names.size()));
    return m_names.mid(0, n);
}

} // namespace files
