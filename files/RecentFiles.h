#pragma once

#include <QString>
#include <QStringList>

namespace files {

class RepairReport;

// The recently-used project files kept in the settings file: up to ten names,
// newest first, each once (the places after the last name are empty), and how
// many of them the File menu shows. The shown count only rises during a run
// and never above ten.
class RecentFiles {
public:
    static constexpr int kCapacity = 10;
    // PATH_MAX of Linux, its terminating NUL included: no longer text names a file.
    static constexpr qsizetype kMaxPathBytes = 4096;

    // "LVsettings.ini" in the user's configuration folder for this program
    // (~/.config/Lumvora by default; $XDG_CONFIG_HOME moves it). The folder
    // may not exist yet: save() makes it.
    static QString settingsPath();

    // Replaces the list by the file's names in their order, then empty
    // entries up to ten; an empty entry, or one longer than a path can be, is
    // left out. The shown count is held to 0..10, and is 0 when it is no
    // number. A missing, empty or malformed file gives ten empty entries and
    // count 0. What was repaired (a count outside 0..10 or no number, a name
    // left out for its length) is counted in `repairs` when given, emptied
    // first, in the project reader's words.
    void load(const QString& settingsPath, RepairReport* repairs = nullptr);
    // Writes the non-empty entries, newest first, and their number as the
    // count, keeping any other content of the file and making its folder when
    // missing. Another program sharing the file may have written its own
    // since: the names put here come first, then the file's, then the rest
    // of this list, each once, up to ten; false, the old file kept, when the file could not be written,
    // or when it is there but is not read (IniFile::read): replacing it would
    // lose what it holds. `reason` says why.
    bool save(const QString& settingsPath, QString* reason = nullptr) const;

    // Puts a name first, moved there when listed already, else dropping the
    // eleventh; an open through the dialog of a name not shown yet also
    // raises the shown count by one (Save As does not). An empty name, or one
    // the settings file cannot hold exactly, is not listed.
    void putFirst(const QString& fileName, bool raiseCount);

    const QStringList& MRUList() const { return m_names; }
    int MRUCount() const { return m_count; }
    // The entries the File menu shows, entry 0 first: the first MRUCount
    // names (none for a negative count), never an empty entry.
    QStringList shown() const;

private:
    QStringList m_names;
    int m_count = 0;
    int m_put = 0;   // the first entries, put during this run
};

} // namespace files
