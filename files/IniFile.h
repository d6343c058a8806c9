#pragma once

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace files {

// A small INI file: [Section] lines and Key=Value lines. Sections and keys are
// matched without regard to case, as the platform's settings files are.
// A missing or unreadable file reads as empty; malformed lines are skipped.
class IniFile {
public:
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
    // file kept, when it could not be.
    bool save(const QString& path) const;

    // Whether a value is read back exactly as written.
    static bool canHold(const QString& value);

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> entries;
    };
    Section* find(const QString& section);
    const Section* find(const QString& section) const;

    std::vector<Section> m_sections;
};

} // namespace files
