#pragma once

#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "planned/PlannedTable.h"
#include "platform/CellRefusal.h"
#include "tests/chart/ProgramDateReading.h"
#include "tests/fakes/ScriptedMessageBoxes.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/WholeRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace plannedtest {

// A project of n tasks (Ref = UniqueId = SavedSequence = position), five
// elements, two calendars and two values of each activity code; task i runs
// from chainage 10 i, in element 1 + (i - 1) % 5.
inline void makeProject(model::ProjectStore& store, int n)
{
    for (int e = 2; e <= 5; ++e)
        (void)store.Elements.add(model::element());
    (void)store.Calendars.add(model::Calendar());
    for (int code = 1; code <= 3; ++code)
        for (int k = 0; k < 2; ++k)
            (void)store.ActivityCodeValues[code].add(model::ActivityCodeValue());
    for (int i = 1; i <= n; ++i) {
        model::planned t;
        model::PlannedRow row;
        row.ref = i;
        row.elementRef = 1 + (i - 1) % 5;
        row.description = QStringLiteral("Task %1").arg(i);
        row.chainageFrom = 10.0 * i;
        row.chainageTo = 10.0 * i + 5.0;
        (void)model::SetAll(t, row, 0);
        t.UniqueId = i;
        t.SavedSequence = i;
        t.Start = 45355.0 + i;
        t.Finish = t.LineFinish = 45360.0 + i;
        (void)store.Planned.add(t);
    }
    store.NextTaskId = n;
}

inline void link(model::planned& t, int ref, int relation, int lag)
{
    const int e = ++t.PredecessorCount;
    t.LagCount = t.RelationCount = e;
    t.PredecessorRefs[e] = ref;
    t.PredecessorRelations[e] = relation;
    t.PredecessorLags[e] = lag;
}

// Spreadsheet lines holding whole task rows: each line's cells padded to the
// table's columns, and its empty number and calendar cells given the values a
// new task takes (a paste refuses such a cell emptied in a task's row). A
// heading line and a blank one stay as they are.
inline QString givenRows(const QString& text)
{
    using namespace plannedit;
    const std::pair<int, const char*> given[] = {{ChainageFromCol, "0"}, {ChainageToCol, "1"}, {RateCol, "1"},
                                                 {TraCol, "0"},          {PointDurationCol, "0"}, {CalendarCol, "1"}};
    QStringList lines = testsupport::wholeRows(text, kColumnCount, QStringLiteral("Ref\t")).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const bool cr = line.endsWith(QLatin1Char('\r'));
        QStringList cells = (cr ? line.chopped(1) : line).split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1String("Ref\t")) || cells.size() != kColumnCount
            || cells.join(QString()).trimmed().isEmpty())
            continue;   // a heading, a line no row, a blank line
        for (const auto& [col, value] : given)
            if (cells[col].isEmpty())
                cells[col] = QString::fromLatin1(value);
        line = cells.join(QLatin1Char('\t')) + (cr ? QStringLiteral("\r") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

// Links as (predecessor UniqueId, relation, lag) of the task with id.
struct IdLink {
    int from = 0;
    int relation = 0;
    int lag = 0;
    friend bool operator==(const IdLink&, const IdLink&) = default;
};
inline std::vector<IdLink> linksById(const model::ProjectStore& store, int id)
{
    const model::planned& t = store.Planned[store.FindPlannedById(id)];
    std::vector<IdLink> out;
    for (int e = 1; e <= t.PredecessorCount; ++e)
        out.push_back({store.Planned[t.PredecessorRefs[e]].UniqueId, t.PredecessorRelations[e], t.PredecessorLags[e]});
    return out;
}

// Dates as dd/MM/yyyy whatever the machine's locale; unscripted boxes fail the test.
struct Fixture : ::testing::Test {
    model::ProjectStore store;
    platform::ScriptedMessageBoxes messages;

    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        messages.onUnexpected = boxes::unexpectedFails;
    }
    void TearDown() override { model::setShortDateFormat(QString()); }

    // A store's refused cell told as the window tells it: its error box, once.
    std::function<void(const platform::CellRefusal&)> toldInTheBox()
    {
        return [this](const platform::CellRefusal& refused) {
            messages.show(platform::refusalBox(refused.message, platform::RefusalBox::Error));
        };
    }

    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& call : messages.shown())
            out << call.text;
        return out;
    }
};

} // namespace plannedtest
