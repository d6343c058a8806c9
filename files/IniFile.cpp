#include "files/IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "files/SafeSave.h"

#include "model/NumberFormat.h"
#include "model/Text.h"

namespace files {
namespace {

// Settings files are small; a huge one is not ours.
constexpr qint64 kMaxIniBytes = 1 << 20;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::load(const QString& path)
{
    QFile file(path);
    if (!openRegularFile(file) || file.size() > kMaxIniBytes)
        return {};
    return parse(file.readAll());
}

IniFile IniFile::parse(const QByteArray& bytes)
{
    IniFile ini;
    Section* current = nullptr;
    // Written as UTF-8 so any file name survives; a file that is not valid
    // UTF-8 is Windows-1252, whose text seldom is.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = model::fromWin1252(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                current = nullptr;
                continue;
            }
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = ini.find(name);
            if (!current) {
                ini.m_sections.push_back({name, {}});
                current = &ini.m_sections.back();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        ini.writeString(current->name, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        current = ini.find(current->name);
    }
    return ini;
}

IniFile::Section* IniFile::find(const QString& section)
{
    for (Section& s : m_sections)
        if (sameName(s.name, section))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(const QString& section) const
{
    for (const Section& s : m_sections)
        if (sameName(s.name, section))
            return &s;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    if (const Section* s = find(section))
        for (const auto& [k, v] : s->entries)
            if (sameName(k, key))
                return v;
    return fallback;
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const
{
    return model::parseInteger(readString(section, key)).value_or(fallback);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Section* s = find(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    for (auto& [k, v] : s->entries)
        if (sameName(k, key)) {
            v = value;
            return;
        }
    s->entries.emplace_back(key, value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString& section)
{
    std::erase_if(m_sections, [&](const Section& s) { return sameName(s.name, section); });
}

bool IniFile::hasSection(const QString& section) const
{
    return find(section) != nullptr;
}

QByteArray IniFile::serialize() const
{
    QString text;
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const auto& [k, v] : s.entries)
            text += k + QLatin1Char('=') + v + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool IniFile::save(const QString& path) const
{
    const QByteArray bytes = serialize();
    return saveReplacing(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); })
           == ReplaceResult::Written;
}

bool IniFile::canHold(const QString& value)
{
    // Exactly what a read gives back: line breaks, surrounding spaces and
    // text UTF-8 cannot carry would all come back as something else.
    IniFile probe;
    probe.writeString(QStringLiteral("S"), QStringLiteral("K"), value);
    return parse(probe.serialize()).readString(QStringLiteral("S"), QStringLiteral("K")) == value;
}

} // namespace files
