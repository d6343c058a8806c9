#pragma once

#include <QDir>
#include <QString>

// A failed read or write as its box says it: the sentence, then the file and
// why on a paragraph of their own.
inline QString fileFailure(const QString& sentence, const QString& path, const QString& reason)
{
    return sentence + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}
