#include "files/IniFile.h"

#include <QFile>
#include <QStringDecoder>

#include "files/SafeSave.h"

#include "model/NumberFormat.h"
#include "model/Text.h"

namespace files {
namespace {

// Sections and keys match without regard to case.
QString folded(const QString& name)
{
    return name.toCaseFolded();
}

void tell(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

} // namespace

std::optional<IniFile> IniFile::read(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.exists())
        return IniFile();
    if (!openRegularFile(file, reason))
        return std::nullopt;
    if (file.size() > kMaxBytes) {
        tell(reason, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxBytes));
        return std::nullopt;
    }
    return parse(file.readAll());
}

IniFile IniFile::load(const QString& path)
{
    return read(path).value_or(IniFile());
}

IniFile IniFile::parse(const QByteArray& bytes)
{
    IniFile ini;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t current = kNone;   // the section the lines belong to
    // Written as UTF-8 so any file name survives; a file that is not valid
    // UTF-8 is Windows-1252, whose text seldom is.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = model::fromWin1252(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Lines end in CR LF, CR or LF. Split by hand: the regular expression
    // split took seconds on a file of forty thousand lines.
    const QStringView all(text);
    for (qsizetype from = 0; from <= all.size();) {
        qsizetype end = from;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QString line = all.mid(from, end - from).trimmed().toString();
        from = end + (end + 1 < all.size() && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                current = kNone;
                continue;
            }
            current = ini.sectionAt(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current == kNone || eq <= 0)
            continue;
        write(ini.m_sections[current], line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return ini;
}

IniFile::Section* IniFile::find(const QString& section)
{
    const auto at = m_sectionAt.constFind(folded(section));
    return at == m_sectionAt.cend() ? nullptr : &m_sections[*at];
}

const IniFile::Section* IniFile::find(const QString& section) const
{
    const auto at = m_sectionAt.constFind(folded(section));
    return at == m_sectionAt.cend() ? nullptr : &m_sections[*at];
}

std::size_t IniFile::sectionAt(const QString& section)
{
    const QString name = folded(section);
    if (const auto at = m_sectionAt.constFind(name); at != m_sectionAt.cend())
        return *at;
    m_sectionAt.insert(name, m_sections.size());
    m_sections.push_back({section, {}, {}});
    return m_sections.size() - 1;
}

void IniFile::write(Section& section, const QString& key, const QString& value)
{
    // A key met again keeps its first place and takes the later value.
    const QString name = folded(key);
    if (const auto at = section.entryAt.constFind(name); at != section.entryAt.cend()) {
        section.entries[*at].second = value;
        return;
    }
    section.entryAt.insert(name, section.entries.size());
    section.entries.emplace_back(key, value);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    if (const Section* s = find(section)) {
        const auto at = s->entryAt.constFind(folded(key));
        if (at != s->entryAt.cend())
            return s->entries[*at].second;
    }
    return fallback;
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const
{
    return model::parseInteger(readString(section, key)).value_or(fallback);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    write(m_sections[sectionAt(section)], key, value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString& section)
{
    const auto at = m_sectionAt.constFind(folded(section));
    if (at == m_sectionAt.cend())
        return;
    m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(*at));
    m_sectionAt.clear();
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        m_sectionAt.insert(folded(m_sections[i].name), i);
}

bool IniFile::hasSection(const QString& section) const
{
    return find(section) != nullptr;
}

QByteArray IniFile::serialize() const
{
    // Appended piece by piece: a whole line added at once reserved just its
    // size each time, copying the text for every line.
    QString text;
    const auto append = [&text](QStringView piece) { text.append(piece); };
    for (const Section& s : m_sections) {
        append(u"[");
        append(s.name);
        append(u"]\r\n");
        for (const auto& [k, v] : s.entries) {
            append(k);
            append(u"=");
            append(v);
            append(u"\r\n");
        }
        append(u"\r\n");
    }
    return text.toUtf8();
}

bool IniFile::save(const QString& path, QString* reason) const
{
    // Written with CR LF and a blank line after each section, a file read
    // with LF grows: what the reader would refuse is never written.
    const QByteArray bytes = serialize();
    if (bytes.size() > kMaxBytes) {
        tell(reason, QStringLiteral("The settings would take %1 bytes, more than the %2 a settings file may hold")
                         .arg(bytes.size())
                         .arg(kMaxBytes));
        return false;
    }
    return saveReplacing(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); }, reason)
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
