#include "tests/support/QtPrint.h"

#include "model/DayNumber.h"
#include "planned/PlannedTable.h"
#include "planned/RowCells.h"

#include <gtest/gtest.h>

namespace {

using namespace plannedit;
using model::ConstraintType;

// Task 3 of a project of five tasks.
TEST(RowCells, CheckLinksKeepsEntriesThatNameAnotherTask)
{
    const struct {
        const char* name;
        LinkCells typed;
        const char* refCell;
        LinkCells kept;
        bool dropped;
        bool selfLink;
    } cases[] = {
        {"all kept, blanks and a final comma dropped", {" 2 ,4,", "1,-2", "FS,SS"}, "3", {"2,4", "1,-2", "FS,SS"}, false, false},
        {"unknown and own task go with their lag and relation", {"1,9,3,2", "1,2,3,4", "FS,SS,BS,SS"}, "3",
         {"1,2", "1,4", "FS,SS"}, true, false},
        {"zero names no task", {"0", "5", "BS"}, "3", {"", "", ""}, true, false},
        {"lags past the references stay", {"1", "4,5", ""}, "3", {"1", "4,5", ""}, false, false},
        {"the Ref cell repeated clears the lists", {"3", "2", "FS"}, "3", {"", "", ""}, false, true},
        {"a Ref cell of another number is not self", {"3", "", ""}, "7", {"", "", ""}, true, false},
    };
    for (const auto& c : cases) {
        const CheckedLinks got = checkLinks(c.typed, QString::fromLatin1(c.refCell), 3, 5);
        EXPECT_EQ(got.badColumn, -1) << c.name;
        EXPECT_EQ(got.kept.predecessors, c.kept.predecessors) << c.name;
        EXPECT_EQ(got.kept.lags, c.kept.lags) << c.name;
        EXPECT_EQ(got.kept.relations, c.kept.relations) << c.name;
        EXPECT_EQ(got.dropped, c.dropped) << c.name;
        EXPECT_EQ(got.selfLink, c.selfLink) << c.name;
    }
}

// The first fault found names the column: list lengths before items,
// predecessors before lags.
TEST(RowCells, CheckLinksNamesTheFirstBadColumn)
{
    const QString eleven = QStringLiteral("1,1,1,1,1,1,1,1,1,1,1");
    const struct {
        const char* name;
        LinkCells typed;
        int column;
    } cases[] = {
        {"eleven predecessors", {eleven, "", ""}, PredecessorCol},
        {"eleven relations", {"1", "0", QStringLiteral("FS,FS,FS,FS,FS,FS,FS,FS,FS,FS,FS")}, RelationCol},
        {"long lag list before a bad predecessor", {"x", eleven, ""}, LagCol},
        {"bad predecessor before a bad lag", {"1,x", "y", ""}, PredecessorCol},
        {"bad lag", {"1", "1.5", ""}, LagCol},
    };
    for (const auto& c : cases) {
        const CheckedLinks got = checkLinks(c.typed, QStringLiteral("3"), 3, 5);
        EXPECT_EQ(got.badColumn, c.column) << c.name;
        EXPECT_FALSE(got.error.isEmpty()) << c.name;
    }
    // Ten is the most a list holds.
    EXPECT_EQ(checkLinks({QStringLiteral("1,1,1,1,1,1,1,1,1,1"), {}, {}}, QStringLiteral("3"), 3, 5).badColumn, -1);
}

// A type counts only beside a date; finish kinds store the day after it.
TEST(RowCells, ConstraintOfCells)
{
    const double day = 45000.0;
    const QString date = model::formatShortDate(day);
    const struct {
        const char* name;
        QString dateText;
        const char* typeText;
        ConstraintType type;
        double stored;
        bool dateBad;
        bool typeBad;
    } cases[] = {
        {"no date, type ignored", QString(), "3", ConstraintType::None, 0.0, false, false},
        {"date without type", date, "", ConstraintType::None, day, false, false},
        {"start on or after", date, " 3 ", ConstraintType::StartOnOrAfter, day, false, false},
        {"finish on stores the next day", date, "5", ConstraintType::FinishOn, day + 1.0, false, false},
        {"unknown kind is none", date, "9", ConstraintType::None, day, false, false},
        {"type no number", date, "x", ConstraintType::None, day, false, true},
        {"type no number without a date", QString(), "1.2.3", ConstraintType::None, 0.0, false, true},
        {"bad date and type no number", QStringLiteral("junk"), "abc", ConstraintType::None, 0.0, true, true},
        {"bad date drops the type", QStringLiteral("junk"), "5", ConstraintType::None, 0.0, true, false},
    };
    for (const auto& c : cases) {
        const TypedConstraint got = constraintOfCells(c.dateText, QString::fromLatin1(c.typeText));
        EXPECT_EQ(got.type, c.type) << c.name;
        EXPECT_EQ(got.storedDate, c.stored) << c.name;
        EXPECT_EQ(got.dateBad, c.dateBad) << c.name;
        EXPECT_EQ(got.typeBad, c.typeBad) << c.name;
    }
}

TEST(RowCells, WholeCellFallsBackOutsideItsRange)
{
    EXPECT_EQ(wholeCell(QStringLiteral(" 4 "), 1, 5, 1), 4);
    EXPECT_EQ(wholeCell(QStringLiteral("6"), 1, 5, 1), 1);
    EXPECT_EQ(wholeCell(QStringLiteral("0"), 0, 5, 0), 0);
    EXPECT_EQ(wholeCell(QStringLiteral("2.5"), 1, 5, 1), std::nullopt);
    EXPECT_EQ(wholeCell(QString(), 1, 5, 1), std::nullopt);
}

} // namespace
