#include "model/TextReading.h"

#include "model/Text.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace model {
namespace {

// A character no field shows as itself: the C0 and C1 controls and DEL.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool keptOnSeveralLines(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\t';
}

// Read back as itself after a trip through a record.
bool roundTrips(char32_t c)
{
    if (c > 0xFFFF)
        return false;
    const QString one(QChar(static_cast<char16_t>(c)));
    const QByteArray bytes = toWin1252(one);
    return fromWin1252(bytes.constData(), static_cast<std::size_t>(bytes.size())) == one;
}

QString describe(char32_t c)
{
    switch (c) {
    case 0: return QStringLiteral("a NUL");
    case u'\n':
    case u'\r': return QStringLiteral("a line end");
    case u'\t': return QStringLiteral("a tab");
    default: break;
    }
    if (isControl(c))
        return QStringLiteral("the control character U+%1")
            .arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return QStringLiteral("\"%1\"").arg(QString::fromUcs4(&c, 1));
}

} // namespace

QString unstorableCharacters(QStringView text, TextLines lines)
{
    // Each character named once: the found ones are few, the text may be long.
    std::vector<char32_t> named;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        // Printable ASCII is every record's own: the common case, read at once.
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
        const bool refused = isControl(c) ? !(lines == TextLines::Several && keptOnSeveralLines(c)) : !roundTrips(c);
        // A line end is one thing to name, whichever of CR and LF it holds.
        const char32_t name = c == u'\r' ? U'\n' : c;
        if (refused && std::find(named.begin(), named.end(), name) == named.end())
            named.push_back(name);
    }
    return QString::fromUcs4(named.data(), static_cast<qsizetype>(named.size()));
}

QString unstorableMessage(QStringView characters, TextLines lines)
{
    constexpr qsizetype kNamed = 8;
    QStringList names;
    const QList<uint> all = characters.toUcs4();
    for (qsizetype i = 0; i < all.size() && i < kNamed; ++i)
        names.append(describe(all[i]));
    if (all.size() > kNamed)
        names.append(QStringLiteral("%1 more").arg(all.size() - kNamed));
    return QStringLiteral("The text cannot hold %1: only Western European (Windows-1252) characters%2 are stored.")
        .arg(names.join(QLatin1String(", ")),
             lines == TextLines::One ? QStringLiteral(" on one line") : QString());
}

QString insertionRefusal(QStringView inserted, std::size_t kept, std::size_t width, TextLines lines)
{
    // The length first: what is too long is refused without reading it.
    const std::size_t room = width > 0 ? width - 1 : 0;
    if (kept > room || static_cast<std::size_t>(inserted.size()) > room - kept)
        return QStringLiteral("The text is longer than the %1 characters it can hold.").arg(room);
    const QString refused = unstorableCharacters(inserted, lines);
    if (!refused.isEmpty())
        return unstorableMessage(refused, lines);
    return {};
}

QString textRefusal(QStringView text, std::size_t width, TextLines lines)
{
    return insertionRefusal(text, 0, width, lines);
}

QString quoted(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && end < kQuotedLength && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    // A character of two halves is quoted whole or not at all.
    if (end > 0 && end < text.size() && text[end - 1].isHighSurrogate())
        --end;
    const bool cut = end < text.size();
    return QLatin1Char('\'') + text.first(end).toString() + (cut ? QStringLiteral("\u2026") : QString())
           + QLatin1Char('\'');
}

} // namespace model
