/*
 * Tests SetAll, which fills a planned task from a PlannedRow of list texts and numbers, together
 * with the helpers that print, look up, remove and renumber predecessor links. The three
 * predecessor lists (references, lags, relations) use entries 1 to 10, each with its own count.
 * Relation texts map to codes: SS is 0, FS is 1, BS is 2. SetAll returns an empty optional when it
 * takes a row. When it refuses one it returns a message and leaves the record byte for byte as it
 * was, so several tests compare whole records with memcmp. The last tests check which constraint
 * codes store the following day and that relation names read back as their codes.
 */
#include "tests/support/QtPrint.h"

#include "model/PlannedInput.h"
#include "model/Text.h"
#include "model/planned.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

// Builds a row from Latin-1 literals for the task number and the three list texts; every other
// field keeps PlannedRow's default.
model::PlannedRow row(int ref, const char* predecessors, const char* lags, const char* relations)
{
    model::PlannedRow r;
    r.ref = ref;
    r.predecessors = QString::fromLatin1(predecessors);
    r.lags = QString::fromLatin1(lags);
    r.relations = QString::fromLatin1(relations);
    return r;
}

std::vector<int> refs(const model::planned& t)
{
    // Copies entries 1 to 10; entry 0 is not part of any list.
    return {t.PredecessorRefs + 1, t.PredecessorRefs + 11};
}

TEST(SetAll, StoresListsWithoutSelfReference)
{
    model::planned t;
    // Task 5 naming itself: that entry becomes 0, but its lag and relation stay in place and all
    // three counts remain 3.
    ASSERT_FALSE(model::SetAll(t, row(5, "3,5,8", "0,2,1", "FS,SS,BS"), 0));
    EXPECT_EQ(refs(t), (std::vector<int>{3, 0, 8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.PredecessorLags[2], 2);
    EXPECT_EQ(t.PredecessorLags[3], 1);
    EXPECT_EQ(t.PredecessorRelations[1], 1);
    EXPECT_EQ(t.PredecessorRelations[2], 0);
    EXPECT_EQ(t.PredecessorRelations[3], 2);
    EXPECT_EQ(t.PredecessorCount, 3);
    EXPECT_EQ(t.LagCount, 3);
    EXPECT_EQ(t.RelationCount, 3);
    // The cleared entry still prints as 0, keeping the three texts aligned item by item.
    EXPECT_EQ(model::PredecessorText(t), "3,0,8");
}

TEST(SetAll, StoresEveryFieldAndDerivedValues)
{
    // Here the relation and lag texts are empty, so only the fields set below are given.
    model::PlannedRow r = row(2, "1", "", "");
    r.elementRef = 4;
    r.description = QStringLiteral("Sub-base layer");
    r.chainageFrom = 250;
    r.chainageTo = 100;
    r.productionRate = 50;
    r.timeRiskAllowance = 2;
    r.pointDuration = 1.5;
    r.constraintDate = 45400;
    r.constraintType = 3;
    r.calendarNumber = 2;
    r.endLabelAlignment = 0;
    r.activityCode2 = 7;
    r.userField1 = QStringLiteral("x");
    model::planned t;
    // Fields the row does not carry, set beforehand to show SetAll leaves them alone.
    t.UniqueId = 77;
    t.SuccessorCount = 1;
    t.Successors[1] = 9;
    t.Start = 1234;
    ASSERT_FALSE(model::SetAll(t, r, 0));
    EXPECT_EQ(t.Ref, 2);
    EXPECT_EQ(t.ElementRef, 4);
    EXPECT_EQ(model::readField(t.Description), "Sub-base layer");
    // Length is 150 from chainages 250 and 100.
    EXPECT_EQ(t.Length, 150.0);
    // 5 agrees with 150 / 50 = 3 plus the allowance of 2.
    EXPECT_EQ(t.WorkDuration, 5.0);
    // A point duration of 1.5 is non-zero, so the flag is set.
    EXPECT_EQ(t.HasPointDuration, 1);
    EXPECT_EQ(t.ConstraintDate, 45400.0);
    EXPECT_EQ(t.ConstraintType, 3);
    EXPECT_EQ(t.CalendarNumber, 2);
    EXPECT_EQ(t.EndLabelAlignment, 0);
    EXPECT_EQ(t.ActivityCode2, 7);
    EXPECT_EQ(model::readField(t.UserField1), "x");
    // Left as they were.
    EXPECT_EQ(t.UniqueId, 77);
    EXPECT_EQ(t.Successors[1], 9);
    EXPECT_EQ(t.Start, 1234.0);
}

// One list case: the test name, the three list texts, the expected counts, and the relation code
// RelationOf gives for predecessor 3.
struct ListCase {
    const char* name;
    const char* predecessors;
    const char* lags;
    const char* relations;
    int predecessorCount, lagCount, relationCount;
    int relationOf3;
};

class Lists : public ::testing::TestWithParam<ListCase> {};

TEST_P(Lists, CountsAndRelations)
{
    const ListCase& c = GetParam();
    model::planned t;
    // Task 9 is named in no case's list, so no entry is cleared as a self reference.
    ASSERT_FALSE(model::SetAll(t, row(9, c.predecessors, c.lags, c.relations), 0));
    EXPECT_EQ(t.PredecessorCount, c.predecessorCount);
    EXPECT_EQ(t.LagCount, c.lagCount);
    EXPECT_EQ(t.RelationCount, c.relationCount);
    EXPECT_EQ(model::RelationOf(t, 3), c.relationOf3);
}

// E.g. "4,3," stores 2 entries and gives 3 relation 1 (FS), while "FS,," counts 2 relations
// because only the final empty item is dropped.
INSTANTIATE_TEST_SUITE_P(SetAll, Lists, ::testing::Values(
    ListCase{"NoRelationText", "3", "", "", 1, 0, 0, 0},
    ListCase{"LowerCaseIsStartToStart", "3", "", "fs", 1, 0, 1, 0},
    ListCase{"FinalCommaAddsNothing", "4,3,", "1,2,", "SS,FS,", 2, 2, 2, 1},
    ListCase{"EmptyRelationItemCounts", "4,3", "", "FS,,", 2, 0, 2, 0},
    ListCase{"BlanksAroundNumbers", " 3 , 4", "-1, 2", "BS", 2, 2, 1, 2},
    ListCase{"CountsAreIndependent", "1,2,3", "5", "SS,SS,SS,FS", 3, 1, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetAll, BadInputLeavesTheRecordUnchanged)
{
    // In the first list: a non-number, an empty middle item, a decimal lag, eleven predecessors
    // against ten entries, and a point duration that is infinite or NaN.
    struct Bad { const char* predecessors; const char* lags; double pointDuration; };
    const Bad cases[] = {
        {"3,x", "", 0.0},
        {"3,,4", "", 0.0},
        {"3", "1.5", 0.0},
        {"1,2,3,4,6,7,8,9,10,11,12", "", 0.0},
        {"3", "", std::numeric_limits<double>::infinity()},
        {"3", "", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Bad& c : cases) {
        model::planned t;
        // Starts from a record already filled by a good row, so an unchanged result can't be
        // mistaken for an empty one.
        ASSERT_FALSE(model::SetAll(t, row(5, "4,6", "1,2", "FS,BS"), 0));
        const model::planned before = t;
        model::PlannedRow r = row(5, c.predecessors, c.lags, "");
        r.chainageTo = 300;
        r.pointDuration = c.pointDuration;
        const auto error = model::SetAll(t, r, 0);
        EXPECT_TRUE(error.has_value()) << c.predecessors << " / " << c.lags;
        EXPECT_EQ(std::memcmp(&before, &t, sizeof t), 0) << c.predecessors << " / " << c.lags;
    }
    model::planned t;
    // The message quotes the offending item, not the whole text.
    EXPECT_EQ(*model::SetAll(t, row(5, "3,x", "", ""), 0), "'x' is not a valid integer value");
}

// A row whose inputs are each within bounds but give a derived value past
// 1E15 is refused whole; at the bound it is stored as given.
TEST(SetAll, ADerivedValuePastTheBoundRefusesTheRow)
{
    struct Case {
        const char* what;
        double to, rate, allowance, point;
        bool refused;
    };
    // The sums behind each case: 5 + 1E15 exceeds the bound; 0 + 1E15 meets it; 1E15 / 0.5 gives
    // 2E15; 1E15 over a point of 1E-300 overflows; 5 + (1E15 - 10) + 20 is 1E15 + 15; 5 / 5 gives
    // one day.
    const Case cases[] = {
        {"an allowance at the bound on a 5 m task", 5, 1, 1e15, 0, true},
        {"an allowance at the bound alone", 0, 1, 1e15, 0, false},
        {"a duration from a rate below one", 1e15, 0.5, 0, 0, true},
        {"a rate from a tiny point duration", 1e15, 0, 0, 1e-300, true},
        {"work and point together past the bound", 5, 1, 1e15 - 10, 20, true},
        {"everything at a day", 5, 5, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model::planned t;
        ASSERT_FALSE(model::SetAll(t, row(5, "", "", ""), 0));
        const model::planned before = t;
        model::PlannedRow r = row(5, "", "", "");
        r.chainageTo = c.to;
        r.productionRate = c.rate;
        // 100 percent leaves the production rate as given.
        r.ratePercent = 100;
        r.timeRiskAllowance = c.allowance;
        r.pointDuration = c.point;
        const auto error = model::SetAll(t, r, 0);
        EXPECT_EQ(error.has_value(), c.refused);
        // A refused row leaves every byte as it was; a taken one stores the allowance exactly as
        // typed.
        if (c.refused)
            EXPECT_EQ(std::memcmp(&before, &t, sizeof t), 0);
        else
            EXPECT_EQ(t.TimeRiskAllowance, c.allowance);
    }
}

TEST(LinkTexts, FormatTheLists)
{
    model::planned t;
    // Codes 1, 0 and 2 print as FS, SS and BS.
    t.PredecessorRelations[1] = 1;
    t.PredecessorRelations[2] = 0;
    t.PredecessorRelations[3] = 2;
    t.RelationCount = 3;
    EXPECT_EQ(model::RelationText(t), "FS,SS,BS");
    // An unknown code 7 also prints as FS.
    t.PredecessorRelations[1] = 7;
    t.RelationCount = 1;
    EXPECT_EQ(model::RelationText(t), "FS");
    t.PredecessorRelations[1] = -1;
    t.PredecessorRelations[2] = 1;
    t.RelationCount = 2;
    EXPECT_EQ(model::RelationText(t), "FS");        // an empty first item is replaced
    t.PredecessorLags[1] = -2;
    t.PredecessorLags[2] = 3;
    t.LagCount = 2;
    EXPECT_EQ(model::LagText(t), "-2,3");
    // A negative count prints no items.
    t.LagCount = -1;
    EXPECT_EQ(model::LagText(t), "");
    t.PredecessorCount = 400;                       // from a damaged file: never past entry 10
    // Ten entries give nine commas.
    EXPECT_EQ(model::PredecessorText(t).count(','), 9);
}

TEST(LinkEditing, RemovePredecessorKeepsListsAligned)
{
    model::planned t;
    ASSERT_FALSE(model::SetAll(t, row(9, "3,8,4", "1,2,3", "FS,BS,SS"), 0));
    // Entries after the removed one move down one place in all three lists, the freed last entry
    // is zeroed, and each count drops by one.
    model::RemovePredecessor(t, 8);
    EXPECT_EQ(refs(t), (std::vector<int>{3, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.PredecessorLags[1], 1);
    EXPECT_EQ(t.PredecessorLags[2], 3);
    EXPECT_EQ(t.PredecessorLags[3], 0);
    EXPECT_EQ(t.PredecessorRelations[1], 1);
    EXPECT_EQ(t.PredecessorRelations[2], 0);
    EXPECT_EQ(t.PredecessorRelations[3], 0);
    EXPECT_EQ(t.PredecessorCount, 2);
    EXPECT_EQ(t.LagCount, 2);
    EXPECT_EQ(t.RelationCount, 2);

    // Counts never go below zero, and every occurrence goes.
    model::planned u;
    // A repeated predecessor is taken; the lag and relation texts are empty, so those counts start
    // at 0.
    ASSERT_FALSE(model::SetAll(u, row(9, "4,4,5", "", ""), 0));
    model::RemovePredecessor(u, 4);
    EXPECT_EQ(refs(u), (std::vector<int>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(u.PredecessorCount, 1);
    EXPECT_EQ(u.LagCount, 0);
    EXPECT_EQ(u.RelationCount, 0);
}

TEST(LinkEditing, LagOfTakesTheLaterEntry)
{
    model::planned t;
    ASSERT_FALSE(model::SetAll(t, row(9, "3,4,3", "1,2,5", "SS,FS,BS"), 0));
    // 3 appears as entries 1 and 3; both lookups answer from entry 3, lag 5 and BS.
    EXPECT_EQ(model::LagOf(t, 3), 5);
    EXPECT_EQ(model::RelationOf(t, 3), 2);
    EXPECT_EQ(model::LagOf(t, 4), 2);
    // A task not in the list gives 0 for both lag and relation.
    EXPECT_EQ(model::LagOf(t, 6), 0);
    EXPECT_EQ(model::RelationOf(t, 6), 0);
}

TEST(LinkEditing, ExchangeThroughUnusedReference)
{
    std::vector<model::planned> tasks(4);
    ASSERT_FALSE(model::SetAll(tasks[2], row(3, "1,2", "0,1", "FS,SS"), 0));
    ASSERT_FALSE(model::SetAll(tasks[3], row(4, "2", "", ""), 0));
    tasks[0].SuccessorCount = 1;
    tasks[0].Successors[1] = 3;
    tasks[1].SuccessorCount = 2;
    tasks[1].Successors[1] = 3;
    tasks[1].Successors[2] = 4;
    // Renaming 1 to 2 directly would merge it with the existing 2, so the exchange goes through
    // 999999, a number no task here uses.
    model::RenumberLinks(tasks, 1, 999999);
    model::RenumberLinks(tasks, 2, 1);
    model::RenumberLinks(tasks, 999999, 2);
    EXPECT_EQ(tasks[2].PredecessorRefs[1], 2);
    EXPECT_EQ(tasks[2].PredecessorRefs[2], 1);
    EXPECT_EQ(tasks[2].PredecessorLags[1], 0);      // lags stay with their entries
    EXPECT_EQ(tasks[3].PredecessorRefs[1], 1);
    // The successor lists name only 3 and 4, so none of the three renames touches them.
    EXPECT_EQ(tasks[0].Successors[1], 3);
    EXPECT_EQ(tasks[1].Successors[2], 4);
}

} // namespace

// Only the three finish kinds store the day after the typed date; unknown
// codes are no finish constraint.
TEST(ConstraintKinds, FinishKindsStoreTheDayAfter)
{
    // Codes run from -1 to 99, covering both edges of the finish range 4 to 6 and codes outside
    // every kind.
    const struct {
        std::int32_t code;
        bool finish;
    } cases[] = {{-1, false}, {0, false}, {1, false}, {2, false}, {3, false},
                 {4, true},   {5, true},  {6, true},  {7, false}, {99, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(model::isFinishConstraint(c.code), c.finish) << c.code;
        // Only codes constraintType recognises get a stored date to check; for a finish kind 45000
        // is stored as 45001.
        if (const auto type = model::constraintType(c.code)) {
            EXPECT_EQ(model::storedConstraintDate(*type, 45000.0), c.finish ? 45001.0 : 45000.0) << c.code;
        }
    }
}

// The relation texts read back as the codes they were written from.
TEST(LinkRelations, NamesReadBack)
{
    // Each relation's text must read back as that same relation.
    for (const auto relation : {model::LinkRelation::StartToStart, model::LinkRelation::FinishToStart,
                                model::LinkRelation::BoxFinishToStart})
        EXPECT_EQ(model::relationOfText(model::relationText(relation)), relation);
    EXPECT_EQ(model::relationOfText(QStringLiteral("fs")), model::LinkRelation::StartToStart);   // case counts
    EXPECT_EQ(model::relationOfText(QString()), model::LinkRelation::StartToStart);
}
