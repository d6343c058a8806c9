/*
 * Collects repairs into kinds, kept in the order each kind was first added. add finds or appends
 * the kind by its exact text, raises its count and keeps up to ListedPerKind distinct places. find
 * and total read the tallies. summary turns them into the text shown after opening, with the
 * heading first and the closing line last.
 */
#include "files/RepairReport.h"

namespace files {

void RepairReport::add(const QString& what, const QString& where)
{
    Kind* kind = nullptr;
    for (Kind& k : m_kinds)
        if (k.what == what)
            kind = &k;
    if (!kind) {
        m_kinds.push_back(Kind{what, 0, {}});
        // The pointer is taken after push_back, since growing the vector may move its elements.
        kind = &m_kinds.back();
    }
    // The count rises on every call, even when the place is already listed or the list is full, so
    // count can exceed first.size().
    ++kind->count;
    // One record often needs several repairs of a kind: list it once.
    if (kind->first.size() < ListedPerKind && !kind->first.contains(where))
        kind->first << where;
}

const RepairReport::Kind* RepairReport::find(const QString& what) const
{
    for (const Kind& k : m_kinds)
        if (k.what == what)
            return &k;
    return nullptr;
}

int RepairReport::total() const
{
    int sum = 0;
    for (const Kind& k : m_kinds)
        sum += k.count;
    return sum;
}

QString RepairReport::summary() const
{
    return summary(QStringLiteral("Save the project to keep the repaired values."));
}

QString RepairReport::summary(const QString& closing) const
{
    // With nothing repaired, there is not even a heading.
    if (m_kinds.empty())
        return QString();
    QStringList lines{QStringLiteral("The file needed repairs before it could be used safely:")};
    for (const Kind& k : m_kinds) {
        QString line = QStringLiteral("%1: %2").arg(k.what).arg(k.count);
        if (!k.first.isEmpty()) {
            // The places are listed until the kind's quota is reached: more may follow.
            const bool more = k.count > k.first.size() && k.first.size() == ListedPerKind;
            line += QStringLiteral(" (%1%2)").arg(k.first.join(QStringLiteral(", ")),
                                                  more ? QStringLiteral(", ...") : QString());
        }
        lines << line;
    }
    lines << closing;
    return lines.join(QLatin1Char('\n'));
}

} // namespace files
