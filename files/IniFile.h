#pragma once

#include <QHash>
#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace files {

// A small INI file: [Section] lines and Key=Value lines. Sections and keys are
// matched without regard to case, as the platform's settings files are.
// Malformed lines are skipped. The file is read whole and only up to
// kMaxBytes: a larger one is not a settings file of ours.
class IniFile {
public:
    static constexpr qint64 kMaxBytes = 1 << 20;

    // A missing file reads as empty. One that is there but is not read (larger
    // than kMaxBytes, not a regular file, unreadable) is refused: nullopt,
    // and `reason` says why.
    static std::optional<IniFile> read(const QString& path, QString* reason = nullptr);
    // read(), a refused file as empty.
    static IniFile load(const QString& path);
    static IniFile parse(const QByteArray& text);

    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    int readInteger(const QString& section, const QString& key, int fallback) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void eraseSection(const QString& section);
    bool hasSection(const QString& section) const;

    QByteArray serialize() const;
    // Replaces the file only once every byte was written; false, the old
    // file kept, when it could not be, or when the text is larger than
    // kMaxBytes: the next read would refuse it. `reason` says why.
    bool save(const QString& path, QString* reason = nullptr) const;

    // Whether a value is read back exactly as written.
    static bool canHold(const QString& value);

private:
    // Names are looked up by their case-folded text, so reading or writing
    // a key costs the same in a file of forty thousand as in one of ten.
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> entries;
        QHash<QString, std::size_t> entryAt;    // folded key -> position in entries
    };
    Section* find(const QString& section);
    const Section* find(const QString& section) const;
    std::size_t sectionAt(const QString& section);   // the section's position; appended when missing
    static void write(Section& section, const QString& key, const QString& value);

    std::vector<Section> m_sections;
    QHash<QString, std::size_t> m_sectionAt;   // folded name -> position in m_sections
};

} // namespace files
