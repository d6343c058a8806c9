/*
 * Tests the row cell checks as plain functions, with no form: checkLinks, constraintOfCells and
 * wholeCell. Each test walks a table of cases, feeds the cell text straight in, and compares the
 * returned struct field by field, tagging each failure with the case name. The link cases treat
 * the row as task 3 of five, so 3 is the row's own task and 9 names none.
 */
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
    // Each case holds the typed predecessor, lag and relation lists, the Ref cell text, and the
    // lists expected back. It also holds whether any entry was dropped and whether the row named
    // itself through its Ref cell.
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
    // Every case here passes the checks, so badColumn stays -1 and only the cleaned lists and the
    // two flags vary. In the second case, 9 and 3 go together with their second and third lags and
    // relations, leaving "1,2", "1,4" and "FS,SS".
    for (const auto& c : cases) {
        // After the Ref cell come the row's own task number, 3, and the task count, 5.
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
    // Eleven entries is one more than a list may hold, as the check after the loop shows with ten.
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
    // Each bad case must name its column and carry some error text; the wording is left free.
    for (const auto& c : cases) {
        const CheckedLinks got = checkLinks(c.typed, QStringLiteral("3"), 3, 5);
        EXPECT_EQ(got.badColumn, c.column) << c.name;
        EXPECT_FALSE(got.error.isEmpty()) << c.name;
    }
    // Ten is the most a list holds.
    EXPECT_EQ(checkLinks({QStringLiteral("1,1,1,1,1,1,1,1,1,1"), {}, {}}, QStringLiteral("3"), 3, 5).badColumn, -1);
}

// A type counts only beside a date; finish kinds store the day after it. The
// type cell is a list cell: outside 1..6 (0 and blank beside a date
// included) it is refused naming the range; not typed in, it is the task's
// own kind, an older file's unknown one too.
TEST(RowCells, ConstraintOfCells)
{
    // One day number is formatted with the current short date format, so the date cases parse back
    // to the same day.
    const double day = 45000.0;
    const QString date = model::formatShortDate(day);
    const struct {
        const char* name;
        QString dateText;
        const char* typeText;
        bool typeTyped;
        std::int32_t kept;
        std::int32_t type;
        double stored;
        bool dateBad;
        bool typeRefused;
    } cases[] = {
        {"no date, type ignored", QString(), "3", true, 0, 0, 0.0, false, false},
        {"no date, no type", QString(), "", true, 3, 0, 0.0, false, false},
        {"start on or after", date, " 3 ", true, 0, 3, day, false, false},
        {"finish on stores the next day", date, "5", true, 0, 5, day + 1.0, false, false},
        {"a kind beyond the list", date, "9", true, 3, 0, 0.0, false, true},
        {"seven", date, "7", true, 3, 0, 0.0, false, true},
        {"none beside a date", date, "0", true, 3, 0, 0.0, false, true},
        {"negative", date, "-1", true, 3, 0, 0.0, false, true},
        {"emptied beside a date", date, "", true, 3, 0, 0.0, false, true},
        {"blanks beside a date", date, "  ", true, 3, 0, 0.0, false, true},
        {"type no number", date, "x", true, 0, 0, 0.0, false, true},
        {"outside the list without a date", QString(), "9", true, 0, 0, 0.0, false, true},
        {"type no number without a date", QString(), "1.2.3", true, 0, 0, 0.0, false, true},
        {"bad date and type no number", QStringLiteral("junk"), "abc", true, 0, 0, 0.0, true, true},
        {"bad date drops the type", QStringLiteral("junk"), "5", true, 0, 0, 0.0, true, false},
        {"an older file's kind kept", date, "42", false, 42, 42, day, false, false},
        {"the task's kind kept with a new date", date, "6", false, 6, 6, day + 1.0, false, false},
    };
    // The last two arguments are whether the type cell was typed in and the task's existing kind.
    // The kind is used only when the cell was not typed, as in the 42 and 6 cases. For type 5 or 6
    // the stored day is 45001, one past 45000.
    for (const auto& c : cases) {
        const TypedConstraint got = constraintOfCells(c.dateText, QString::fromLatin1(c.typeText), c.typeTyped, c.kept);
        EXPECT_EQ(got.type, c.type) << c.name;
        EXPECT_EQ(got.storedDate, c.stored) << c.name;
        EXPECT_EQ(got.dateBad, c.dateBad) << c.name;
        EXPECT_EQ(!got.typeRefusal.isEmpty(), c.typeRefused) << c.name;
        // The refusal must name the range 1 to 6 only when the date parsed; with a bad date its
        // wording is left free.
        if (c.typeRefused && !c.dateBad) {
            EXPECT_TRUE(got.typeRefusal.contains(QStringLiteral("1 to 6"))) << c.name << ": " << got.typeRefusal.toStdString();
        }
    }
}

// wholeCell takes text, low, high and fallback. A trimmed whole number inside the range comes back
// as is, a whole number outside it gives the fallback ("6" over 1..5 gives 1), and non-whole or
// empty text gives no value.
TEST(RowCells, WholeCellFallsBackOutsideItsRange)
{
    EXPECT_EQ(wholeCell(QStringLiteral(" 4 "), 1, 5, 1), 4);
    EXPECT_EQ(wholeCell(QStringLiteral("6"), 1, 5, 1), 1);
    EXPECT_EQ(wholeCell(QStringLiteral("0"), 0, 5, 0), 0);
    EXPECT_EQ(wholeCell(QStringLiteral("2.5"), 1, 5, 1), std::nullopt);
    EXPECT_EQ(wholeCell(QString(), 1, 5, 1), std::nullopt);
}

} // namespace
