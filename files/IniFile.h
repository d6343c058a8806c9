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
    bool save(const QString& path) const;   // false when the file could not be written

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
