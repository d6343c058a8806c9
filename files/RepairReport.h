#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace files {

// What the pass after reading had to change in a project so that it can be
// used safely, by kind: how often, and the first few places. Shown to the
// user once after opening; a project that needed repairs is marked modified.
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
    // with its count and its first places. Empty when nothing was repaired.
    QString summary() const;

private:
    std::vector<Kind> m_kinds;   // in the order first met
};

} // namespace files
