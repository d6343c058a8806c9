/*
 * Turns an edit mask of the form mask;save-literals;blank into a regular expression and the two
 * settings, then wraps that pattern in a validator. Mask characters map to digit, letter,
 * alphanumeric or any-character classes, made optional in their lower-case or '9' forms. Every
 * other character is a literal.
 */
#include "platform/EditMask.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace platform {

EditMask translateEditMask(const QString& mask)
{
    EditMask out;
    // Split at the unescaped ";" into mask, save-literals flag and blank character.
    QString body;
    QStringList fields;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // A backslash keeps its next character, even ';', in the body, so an escaped ';' never
        // splits the fields.
        if (mask[i] == QLatin1Char('\\') && i + 1 < mask.size()) {
            body += mask[i];
            body += mask[++i];
        } else if (mask[i] == QLatin1Char(';')) {
            fields << body;
            body.clear();
        } else {
            body += mask[i];
        }
    }
    fields << body;
    // Save-literals is off only for exactly "0"; an empty or missing field keeps EditMask's own
    // default.
    if (fields.size() > 1 && !fields[1].isEmpty())
        out.saveLiterals = fields[1] != QLatin1String("0");
    if (fields.size() > 2 && !fields[2].isEmpty())
        out.blank = fields[2][0];

    const QString& m = fields[0];
    QString pattern;
    auto literal = [&](QChar c) {
        const QString quoted = QRegularExpression::escape(QString(c));
        // Unsaved literals become optional, so the user need not type them: '-' gives "(?:\-)?".
        pattern += out.saveLiterals ? quoted : QStringLiteral("(?:%1)?").arg(quoted);
    };
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
        case '0': pattern += QLatin1String("[0-9]"); break;
        case '9': pattern += QLatin1String("[0-9]?"); break;
        case '#': pattern += QLatin1String("[0-9+\\-]?"); break;
        case 'L': pattern += QLatin1String("\\p{L}"); break;
        case 'l': pattern += QLatin1String("\\p{L}?"); break;
        case 'A': pattern += QLatin1String("[\\p{L}0-9]"); break;
        case 'a': pattern += QLatin1String("[\\p{L}0-9]?"); break;
        case 'C': pattern += QLatin1String("."); break;
        case 'c': pattern += QLatin1String(".?"); break;
        // Case and direction markers change no accepted character, so they add nothing to the
        // pattern.
        case '!': case '>': case '<': break;
        case '_': literal(QLatin1Char(' ')); break;
        case '\\':
            if (i + 1 < m.size())
                literal(m[++i]);
            break;
        default: literal(c); break;
        }
    }
    out.pattern = pattern;
    return out;
}

QValidator* editMaskValidator(const QString& mask, QObject* parent)
{
    const EditMask m = translateEditMask(mask);
    // A mask of markers alone gives an empty pattern, and then no validator: the caller gets null.
    if (m.pattern.isEmpty())
        return nullptr;
    return new QRegularExpressionValidator(QRegularExpression(m.pattern), parent);
}

} // namespace platform
