#include "model/TextReading.h"

#include "model/Text.h"

#include <QStringList>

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
    QString found;
    for (const char32_t c : text.toUcs4()) {
        const bool refused = isControl(c) ? !(lines == TextLines::Several && keptOnSeveralLines(c)) : !roundTrips(c);
        // A line end is one thing to name, whichever of CR and LF it holds.
        const char32_t named = c == u'\r' ? U'\n' : c;
        if (refused && !found.toUcs4().contains(named))
            found.append(QString::fromUcs4(&named, 1));
    }
    return found;
}

QString unstorableMessage(QStringView characters, TextLines lines)
{
    QStringList names;
    for (const char32_t c : characters.toUcs4())
        names.append(describe(c));
    return QStringLiteral("The text cannot hold %1: only Western European (Windows-1252) characters%2 are stored.")
        .arg(names.join(QLatin1String(", ")),
             lines == TextLines::One ? QStringLiteral(" on one line") : QString());
}

QString insertionRefusal(QStringView inserted, std::size_t kept, std::size_t width, TextLines lines)
{
    const QString refused = unstorableCharacters(inserted, lines);
    if (!refused.isEmpty())
        return unstorableMessage(refused, lines);
    const std::size_t room = width > 0 ? width - 1 : 0;
    if (kept + static_cast<std::size_t>(inserted.size()) > room)
        return QStringLiteral("The text is longer than the %1 characters it can hold.").arg(room);
    return {};
}

QString textRefusal(QStringView text, std::size_t width, TextLines lines)
{
    return insertionRefusal(text, 0, width, lines);
}

} // namespace model
