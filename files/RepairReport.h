#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace files {

// What the pass after reading had to change in a project so that it can be
// used safely, by kind: how often, and the first few places. Shown to the
// user once after opening; a project that needed repairs is marked modified.
// The kinds of repair, in the words every reader reports them.
namespace repairs {
inline QString texts() { return QStringLiteral("Texts without an end, cut to fit their field"); }
inline QString numbers() { return QStringLiteral("Numbers that were not finite, set to 0"); }
inline QString counts() { return QStringLiteral("Counts beyond their lists, reduced to fit"); }
inline QString references()
{
    return QStringLiteral("References to records that do not exist, set to none or to the first");
}
inline QString settings() { return QStringLiteral("Settings outside their range, set to their default"); }
inline QString sizes() { return QStringLiteral("Sizes, widths and spacings too large to draw, reduced"); }
inline QString smallSizes() { return QStringLiteral("Sizes, widths and spacings below 0, set to 0"); }
inline QString largeNumbers()
{
    return QStringLiteral("Numbers beyond -1E15 to 1E15, brought to the nearest number within them");
}
inline QString ranges() { return QStringLiteral("Non-working ranges with a date that is not a number, removed"); }
inline QString dates()
{
    return QStringLiteral("Dates beyond the years 1 to 9999, brought to the nearest day within them");
}
inline QString weekdays()
{
    return QStringLiteral("Weekdays marked neither working (1) nor not working (0), set to working");
}
inline QString weekCounts()
{
    return QStringLiteral("Working days per week outside 0 to 7, counted again from the weekdays");
}
inline QString longNames() { return QStringLiteral("Names longer than a file name can be, left out"); }
} // namespace repairs

class RepairReport {
public:
    struct Kind {
        QString what;          // e.g. "Texts without an end, cut to fit their field"
        int count = 0;
        QStringList first;     // the first places, e.g. "planned activity 3", each listed once
    };

    static constexpr int ListedPerKind = 5;

    // Counts one repair of the kind `what` at `where`.
    void add(const QString& what, const QString& where);

    bool empty() const { return m_kinds.empty(); }
    const std::vector<Kind>& kinds() const { return m_kinds; }
    // The repairs of one kind; nullptr when there were none.
    const Kind* find(const QString& what) const;
    // Every repair of every kind.
    int total() const;

    // The text shown after opening: a heading line, then one line per kind
    // with its count and its first places, then `closing` (by default: save
    // the project to keep the repaired values). Empty when nothing was
    // repaired.
    QString summary() const;
    QString summary(const QString& closing) const;

private:
    std::vector<Kind> m_kinds;   // in the order first met
};

} // namespace files
