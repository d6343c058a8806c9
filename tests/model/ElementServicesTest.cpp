/*
 * Checks that ProjectStore's element operations keep every reference consistent. Deleting,
 * swapping, copying and inserting elements, and swapping WBS code values, must renumber element
 * Refs to their positions and move the ElementRef of planned tasks, baseline tasks and actuals and
 * the entries of the group filter along with them. project builds a small store, and the helpers
 * read back element numbers, descriptions and filter entries so that each case compares plain
 * vectors and strings. A random test runs mixed operations against a list of tags that stands for
 * each element and checks every record still points at the element the tags predict.
 */
#include "tests/support/QtPrint.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using model::ProjectStore;

// Entry k of a filter shows planned iff bit k of the pattern is set, so a
// filter's entries read back as the element numbers they stood for.
std::string entriesOf(const model::Filter& filter)
{
    // Each entry gives its ShowActual flag as a digit, or '-' when it does not show planned, so
    // three shown entries with flags 0, 1, 2 read "012".
    std::string out;
    for (int k = 1; k <= filter.Count(); ++k)
        out += filter.entry(k)->ShowPlanned ? std::to_string(filter.entry(k)->ShowActual) : "-";
    return out;
}

template <class F>
void addFilter(model::RecordList<F, model::FilterCapacity>& list, const std::vector<int>& actualFlags)
{
    // Each new entry is the last, so Count() addresses it and its ShowActual is set to the flag.
    F filter;
    filter.SetShowNewValues(1);
    for (int flag : actualFlags) {
        filter.AddEntry();
        filter.entry(filter.Count())->ShowActual = static_cast<std::uint8_t>(flag);
    }
    (void)list.add(filter);
}

std::vector<int> plannedElements(const ProjectStore& s)
{
    std::vector<int> out;
    for (const model::planned& t : s.Planned.records())
        out.push_back(t.ElementRef);
    return out;
}

std::vector<int> baselineElements(const ProjectStore& s, int b)
{
    std::vector<int> out;
    for (const model::planned& t : s.BaselineTasks[b].records())
        out.push_back(t.ElementRef);
    return out;
}

std::vector<int> actualElements(const ProjectStore& s)
{
    std::vector<int> out;
    for (const model::actual& a : s.Actuals.records())
        out.push_back(a.ElementRef);
    return out;
}

std::vector<QString> elementNames(const ProjectStore& s)
{
    std::vector<QString> out;
    for (const model::element& e : s.Elements.records())
        out.push_back(model::readField(e.Description));
    return out;
}

// Elements "A", "B", "C"...; planned tasks on the given elements (ids 1..n),
// baseline 1 a copy of the plan, actuals on the given elements, one WBS filter
// whose entry k carries the digit (k - 1) % 10 as its actual flag.
std::unique_ptr<ProjectStore> project(int elements, const std::vector<int>& tasks, const std::vector<int>& actuals)
{
    // Element 1 is taken to exist already in a new store, so only elements 2 onward are added;
    // each gets Ref e and the letter 'A' + e - 1 as its description.
    auto s = std::make_unique<ProjectStore>();
    for (int e = 1; e <= elements; ++e) {
        if (e > 1)
            (void)s->Elements.add(model::element());
        s->Elements[e].Ref = e;
        model::writeField(s->Elements[e].Description, QString(QChar('A' + e - 1)));
    }
    for (int e : tasks) {
        model::planned t;
        t.ElementRef = e;
        // Ref is the task's 1-based position, and UniqueId comes from the store's counter so later
        // copies can be checked to continue from it.
        t.Ref = s->Planned.count() + 1;
        t.UniqueId = ++s->NextTaskId;
        (void)s->Planned.add(t);
    }
    // Baseline 1 is copied after the tasks are added, so it mirrors the plan exactly at the start.
    s->BaselineTasks[1] = s->Planned;
    s->BaselinesInUse = 1;
    for (int e : actuals) {
        model::actual a;
        a.ElementRef = e;
        a.Ref = s->Actuals.count() + 1;
        (void)s->Actuals.add(a);
    }
    std::vector<int> flags;
    // With three elements the flags are 0, 1, 2, so the group filter reads "012" and each entry's
    // digit shows which element it followed.
    for (int k = 1; k <= elements; ++k)
        flags.push_back((k - 1) % 10);
    addFilter(s->GroupFilters, flags);
    // A WBS-code filter of three entries, independent of the elements, that element operations
    // must leave as "010".
    addFilter(s->WBSCFilters, {0, 1, 0});
    return s;
}

struct DeleteCase {
    const char* name;
    int elements;
    std::vector<int> tasks;
    std::vector<int> actuals;
    int n;
    ProjectStore::ElementRecords records;
    std::vector<int> expectedTasks;
    std::vector<int> expectedBaseline;
    std::vector<int> expectedActuals;
    std::string expectedEntries;
    std::vector<QString> expectedNames;
};

class DeleteElement : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteElement, RenumbersEveryReference)
{
    const DeleteCase& c = GetParam();
    auto s = project(c.elements, c.tasks, c.actuals);
    ASSERT_TRUE(s->DeleteElement(c.n, c.records));
    EXPECT_EQ(plannedElements(*s), c.expectedTasks);
    EXPECT_EQ(baselineElements(*s, 1), c.expectedBaseline);
    EXPECT_EQ(actualElements(*s), c.expectedActuals);
    EXPECT_EQ(entriesOf(s->GroupFilters[1]), c.expectedEntries);
    EXPECT_EQ(entriesOf(s->WBSCFilters[1]), "010");          // WBS-code filters never move
    EXPECT_EQ(elementNames(*s), c.expectedNames);
    for (int k = 1; k <= s->ElementCount(); ++k)
        EXPECT_EQ(s->Elements[k].Ref, k);
    for (const auto* list : {&s->Planned, &s->BaselineTasks[1]})
        for (const model::planned& t : list->records())
            EXPECT_TRUE(s->Elements.contains(t.ElementRef));
}

using R = ProjectStore::ElementRecords;
// UnusedMiddle traced: deleting element 2 of 3 removes nothing, tasks on 3 move to 2 ({1, 3, 3}
// gives {1, 2, 2}), actuals {3, 1} give {2, 1}, and filter entry 2 goes, so "012" becomes "02".
INSTANTIATE_TEST_SUITE_P(Store, DeleteElement, ::testing::Values(
    // Baseline tasks of the deleted element go to element 1; later ones move down.
    DeleteCase{"UnusedMiddle", 3, {1, 3, 3}, {3, 1}, 2, R::Delete,
               {1, 2, 2}, {1, 2, 2}, {2, 1}, "02", {"A", "C"}},
    DeleteCase{"BaselineOfDeletedGoesToFirst", 3, {2, 3}, {}, 2, R::Delete,
               {2}, {1, 2}, {}, "02", {"A", "C"}},
    // The project keeps one task, which lands on element 1.
    DeleteCase{"DeleteEveryActivity", 3, {2, 2, 2}, {2, 2}, 2, R::Delete,
               {1}, {1, 1, 1}, {}, "02", {"A", "C"}},
    // Associated to 1 and then element 1 goes: they are on the former element 2.
    DeleteCase{"AssociateWhileDeletingFirst", 3, {1, 2, 3}, {1, 3}, 1, R::MoveToFirst,
               {1, 1, 2}, {1, 1, 2}, {1, 2}, "12", {"B", "C"}},
    DeleteCase{"AssociateMiddle", 3, {2, 3, 2}, {2}, 2, R::MoveToFirst,
               {1, 2, 1}, {1, 2, 1}, {1}, "02", {"A", "C"}},
    // The last element's baseline tasks must not point past the list.
    DeleteCase{"LastWithBaseline", 3, {1, 3}, {3}, 3, R::Delete,
               {1}, {1, 1}, {}, "01", {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteElementRefused, KeepsTheOnlyElementAndIgnoresBadNumbers)
{
    // A store with one element refuses both delete and remove; with three, 0 and 4 are out of
    // range and nothing is removed.
    auto s = project(1, {1}, {});
    EXPECT_FALSE(s->DeleteElement(1, R::Delete));
    EXPECT_FALSE(s->RemoveElement(1));
    auto t = project(3, {1}, {});
    EXPECT_FALSE(t->DeleteElement(0, R::Delete));
    EXPECT_FALSE(t->DeleteElement(4, R::Delete));
    EXPECT_EQ(t->ElementCount(), 3);
}

struct SwapCase {
    const char* name;
    int a;
    int b;
    bool swapped;
    std::vector<int> expectedTasks;
    std::string expectedEntries;
    std::vector<QString> expectedNames;
};

class SwapElements : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapElements, SwapsRecordsReferencesAndEntries)
{
    const SwapCase& c = GetParam();
    // Three elements with tasks on 1, 2, 3, 2 and actuals on 2, 3; baseline 1 is the same plan, so
    // both lists are compared with the same expectation.
    auto s = project(3, {1, 2, 3, 2}, {2, 3});
    EXPECT_EQ(s->SwapElements(c.a, c.b), c.swapped);
    EXPECT_EQ(plannedElements(*s), c.expectedTasks);
    EXPECT_EQ(baselineElements(*s, 1), c.expectedTasks);
    EXPECT_EQ(entriesOf(s->GroupFilters[1]), c.expectedEntries);
    EXPECT_EQ(entriesOf(s->WBSCFilters[1]), "010");
    EXPECT_EQ(elementNames(*s), c.expectedNames);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(s->Elements[k].Ref, k);
}

// Swapping 1 and 2 exchanges the element numbers in tasks ({1, 2, 3, 2} gives {2, 1, 3, 1}), the
// filter entries ("012" gives "102") and the names, while Refs stay in position order.
INSTANTIATE_TEST_SUITE_P(Store, SwapElements, ::testing::Values(
    SwapCase{"FirstAndSecond", 1, 2, true, {2, 1, 3, 1}, "102", {"B", "A", "C"}},
    SwapCase{"SecondAndThird", 2, 3, true, {1, 3, 2, 3}, "021", {"A", "C", "B"}},
    // A number pasted into the Ref column ("7" in a list of 3) changes nothing.
    SwapCase{"PastTheList", 3, 7, false, {1, 2, 3, 2}, "012", {"A", "B", "C"}},
    SwapCase{"Zero", 0, 1, false, {1, 2, 3, 2}, "012", {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwapElements, ActualsFollow)
{
    auto s = project(3, {1}, {2, 3, 1});
    ASSERT_TRUE(s->SwapElements(3, 1));
    // Actuals on 2, 3, 1 after swapping 3 and 1 are on 2, 1, 3.
    EXPECT_EQ(actualElements(*s), (std::vector<int>{2, 1, 3}));
}

// Tasks: 1 A (elem 2) -> 2 B (elem 2, pred A), 3 X (elem 1), B -> X: task 3
// has predecessor 2... arranged so a copy of element 2 must follow inside links
// and keep outside ones.
TEST(CopyElement, InsideLinksFollowTheCopiesOutsideOnesStay)
{
    // Tasks 1 and 2 (A and B) are on element 2 and task 3 (X) on element 1; actuals 1 and 3 are on
    // element 2.
    auto s = project(2, {2, 2, 1}, {2, 1, 2});
    model::planned& b = s->Planned[2];
    b.PredecessorRefs[1] = 1;      // A -> B
    b.PredecessorRefs[2] = 3;      // X -> B, X outside the element
    b.PredecessorCount = 2;
    s->Planned[2].PredecessorLags[2] = 4;
    s->Planned[1].SavedSequence = 77;
    const int lastId = s->NextTaskId;

    // Copying element 2 with both flags set appends element 3 at position 3, tasks 4 and 5 as
    // copies of A and B, and copies of actuals 1 and 3 as actuals 4 and 5.
    const ProjectStore::CopyResult r = s->CopyElement(QStringLiteral("Copy"), true, true, 2);
    ASSERT_EQ(r.refusal, ProjectStore::CopyRefusal::None);
    EXPECT_EQ(r.position, 3);
    EXPECT_EQ(r.filterMismatches, 0);
    ASSERT_EQ(s->PlannedCount(), 5);
    EXPECT_EQ(plannedElements(*s), (std::vector<int>{2, 2, 1, 3, 3}));
    const model::planned& a2 = s->Planned[4];
    const model::planned& b2 = s->Planned[5];
    EXPECT_EQ(a2.Ref, 4);
    EXPECT_EQ(b2.Ref, 5);
    // The link inside the element is redirected from A (1) to its copy (4); the link from X,
    // outside, keeps pointing at 3 with its lag.
    EXPECT_EQ(b2.PredecessorRefs[1], 4);       // A' -> B'
    EXPECT_EQ(b2.PredecessorRefs[2], 3);       // X -> B' kept
    EXPECT_EQ(b2.PredecessorLags[2], 4);
    EXPECT_EQ(a2.SavedSequence, 77);
    EXPECT_EQ(a2.UniqueId, lastId + 1);        // fresh ids
    EXPECT_EQ(b2.UniqueId, lastId + 2);
    EXPECT_EQ(s->NextTaskId, lastId + 2);
    EXPECT_EQ(s->Planned[2].PredecessorRefs[1], 1);   // the source is untouched
    EXPECT_EQ(actualElements(*s), (std::vector<int>{2, 1, 2, 3, 3}));
    EXPECT_EQ(s->Actuals[5].Ref, 5);
    EXPECT_EQ(elementNames(*s), (std::vector<QString>{"A", "B", "Copy"}));
    EXPECT_EQ(s->GroupFilters[1].Count(), 3);
    EXPECT_EQ(s->BaselineTaskCount(1), 3);     // baselines are not copied
}

TEST(CopyElement, BothBoxesUntickedCopiesOnlyTheElement)
{
    auto s = project(2, {2, 2}, {2});
    // Non-default fields are set on the source so the copy can be checked to carry them.
    s->Elements[2].ChainageBase = 125.5;
    s->Elements[2].PlannedHatchStyle = 6;
    const auto r = s->CopyElement(QStringLiteral("Only"), false, false, 2);
    ASSERT_EQ(r.refusal, ProjectStore::CopyRefusal::None);
    ASSERT_EQ(s->ElementCount(), 3);
    EXPECT_EQ(s->PlannedCount(), 2);
    EXPECT_EQ(s->ActualCount(), 1);
    const model::element& e = s->Elements[3];
    EXPECT_EQ(e.Ref, 3);
    EXPECT_EQ(model::readField(e.Description), "Only");
    EXPECT_DOUBLE_EQ(e.ChainageBase, 125.5);
    EXPECT_EQ(e.PlannedHatchStyle, 6);
}

TEST(CopyElement, RefusesBeforeAnythingChangesWhenAListWouldOverflow)
{
    // Each case fills one list so the copy cannot fit: with two tasks already present, adding
    // PlannedCapacity - 3 more leaves room for one, and copying element 2 needs two; actuals work
    // the same way.
    struct Case { const char* name; int elements; int fillPlanned; int fillActuals; ProjectStore::CopyRefusal expected; };
    const Case cases[] = {
        {"ElementsFull", model::ElementCapacity, 0, 0, ProjectStore::CopyRefusal::ElementsFull},
        {"PlannedFull", 2, model::PlannedCapacity - 1, 0, ProjectStore::CopyRefusal::PlannedFull},
        {"ActualsFull", 2, 0, model::ActualCapacity - 1, ProjectStore::CopyRefusal::ActualsFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = project(c.elements, {2, 2}, {2, 2});
        for (int i = 0; i < c.fillPlanned - 2; ++i)
            (void)s->Planned.add(model::planned());
        for (int i = 0; i < c.fillActuals - 2; ++i)
            (void)s->Actuals.add(model::actual());
        const int elements = s->ElementCount();
        const int tasks = s->PlannedCount();
        const int actuals = s->ActualCount();
        // The refusal must come before any list changes, so every count stays as it was.
        EXPECT_EQ(s->CopyElement(QStringLiteral("x"), true, true, 2).refusal, c.expected);
        EXPECT_EQ(s->ElementCount(), elements);
        EXPECT_EQ(s->PlannedCount(), tasks);
        EXPECT_EQ(s->ActualCount(), actuals);
    }
    auto s = project(2, {}, {});
    EXPECT_EQ(s->CopyElement(QStringLiteral("x"), true, true, 3).refusal, ProjectStore::CopyRefusal::NoSource);
}

TEST(SwapWBSCodes, ElementsAndCodeFiltersFollow)
{
    auto s = project(3, {}, {});
    for (int k = 1; k <= 3; ++k) {
        (void)s->InsertWBSCode(k);
        model::writeField(s->WBSCodeValues[k].Description, QString(QChar('p' + k)));
    }
    s->Elements[1].WBSCodeValue = 1;
    s->Elements[2].WBSCodeValue = 2;
    // Element 3 holds 0, which the swap of 1 and 2 must leave as it is.
    s->Elements[3].WBSCodeValue = 0;
    // The filter follows the inserts with one entry per value; mark value 2's.
    ASSERT_EQ(s->WBSCFilters[1].Count(), 3);
    for (int k = 1; k <= 3; ++k)
        s->WBSCFilters[1].entry(k)->ShowActual = k == 2 ? 1 : 0;
    // After the swap value 1 is the former 2 (described "r"), the elements that named 1 and 2
    // follow it, Refs stay positional, and the marked entry moves from position 2 to 1, reading
    // "100".
    ASSERT_TRUE(s->SwapWBSCodes(1, 2));
    EXPECT_EQ(model::readField(s->WBSCodeValues[1].Description), "r");
    EXPECT_EQ(s->WBSCodeValues[1].Ref, 1);
    EXPECT_EQ(s->WBSCodeValues[2].Ref, 2);
    EXPECT_EQ(s->Elements[1].WBSCodeValue, 2);
    EXPECT_EQ(s->Elements[2].WBSCodeValue, 1);
    EXPECT_EQ(s->Elements[3].WBSCodeValue, 0);
    EXPECT_EQ(entriesOf(s->WBSCFilters[1]), "100");
    EXPECT_EQ(entriesOf(s->GroupFilters[1]), "012");   // WBS filters never move here
    EXPECT_FALSE(s->SwapWBSCodes(2, 4));
    EXPECT_FALSE(s->SwapWBSCodes(0, 1));
}

// Random sequences of swaps, removals, copies and inserts against a plain
// model: every element carries a tag (its chainage base); each record must
// still name an element in the list carrying the tag the plain model expects.
TEST(ElementServicesRandom, ReferencesFollowAPlainModel)
{
    // A fixed seed keeps the 40 rounds reproducible; Refs change with every operation, so elements
    // are followed by their ChainageBase tag instead.
    std::mt19937 rng(2026);
    for (int round = 0; round < 40; ++round) {
        auto s = project(6, {}, {});
        std::vector<double> tags;      // plain model: tag of element k at [k-1]
        double nextTag = 1.0;
        for (int k = 1; k <= 6; ++k) {
            s->Elements[k].ChainageBase = nextTag;
            tags.push_back(nextTag++);
        }
        std::vector<double> plannedTag, baseTag, actualTag;
        for (int i = 0; i < 30; ++i) {
            const int e = static_cast<int>(rng() % 6) + 1;
            model::planned t;
            t.ElementRef = e;
            t.Ref = i + 1;
            t.UniqueId = ++s->NextTaskId;
            (void)s->Planned.add(t);
            // The expected tag of each record is the tag of the element it names when created.
            plannedTag.push_back(tags[static_cast<std::size_t>(e - 1)]);
            model::actual a;
            a.ElementRef = static_cast<int>(rng() % 6) + 1;
            (void)s->Actuals.add(a);
            actualTag.push_back(tags[static_cast<std::size_t>(a.ElementRef - 1)]);
        }
        s->BaselineTasks[2] = s->Planned;
        baseTag = plannedTag;

        for (int step = 0; step < 25; ++step) {
            const int count = s->ElementCount();
            // 0 swaps, 1 deletes with MoveToFirst, 2 copies and 3 inserts; op 1 on a single
            // element falls through to the insert branch.
            const int op = static_cast<int>(rng() % 4);
            const int a = static_cast<int>(rng() % static_cast<unsigned>(count)) + 1;
            const int b = static_cast<int>(rng() % static_cast<unsigned>(count)) + 1;
            if (op == 0) {
                ASSERT_TRUE(s->SwapElements(a, b));
                std::swap(tags[static_cast<std::size_t>(a - 1)], tags[static_cast<std::size_t>(b - 1)]);
            } else if (op == 1 && count > 1) {
                ASSERT_TRUE(s->DeleteElement(a, R::MoveToFirst));
                const double gone = tags[static_cast<std::size_t>(a - 1)];
                // Records of the deleted element move to the element first after the deletion,
                // which is tags[0] after the erase: when element 1 is deleted that is the former
                // element 2.
                tags.erase(tags.begin() + (a - 1));
                for (auto* list : {&plannedTag, &baseTag, &actualTag})
                    for (double& t : *list)
                        if (t == gone)
                            t = tags[0];
            } else if (op == 2) {
                const int before = s->PlannedCount();
                ASSERT_EQ(s->CopyElement(QStringLiteral("c"), true, true, a).refusal, ProjectStore::CopyRefusal::None);
                // The copy is appended last, so it gets a fresh tag; its task and actual copies
                // are appended in order after the existing records, while baseline 2 is not
                // copied.
                s->Elements.last().ChainageBase = nextTag;
                const double src = tags[static_cast<std::size_t>(a - 1)];
                tags.push_back(nextTag++);
                for (int i = 0; i < before; ++i)
                    if (plannedTag[static_cast<std::size_t>(i)] == src)
                        plannedTag.push_back(tags.back());
                const std::size_t actualsBefore = actualTag.size();
                for (std::size_t i = 0; i < actualsBefore; ++i)
                    if (actualTag[i] == src)
                        actualTag.push_back(tags.back());
            } else {
                ASSERT_TRUE(s->InsertElement(a));
                s->Elements[a].ChainageBase = nextTag;
                // An insert shifts later elements up without touching any record, so only the tag
                // list changes.
                tags.insert(tags.begin() + (a - 1), nextTag++);
            }
            ASSERT_EQ(s->ElementCount(), static_cast<int>(tags.size()));
            // The group filter must keep one entry per element after every operation.
            ASSERT_EQ(s->GroupFilters[1].Count(), s->ElementCount());
        }
        auto check = [&](const model::PlannedList& list, const std::vector<double>& expected) {
            ASSERT_EQ(static_cast<std::size_t>(list.count()), expected.size());
            for (int i = 1; i <= list.count(); ++i) {
                // Each record must name an existing element carrying the tag the plain model
                // expects, in list order.
                ASSERT_TRUE(s->Elements.contains(list[i].ElementRef)) << "round " << round << " record " << i;
                EXPECT_EQ(s->Elements[list[i].ElementRef].ChainageBase, expected[static_cast<std::size_t>(i - 1)]);
            }
        };
        check(s->Planned, plannedTag);
        check(s->BaselineTasks[2], baseTag);
        ASSERT_EQ(static_cast<std::size_t>(s->ActualCount()), actualTag.size());
        for (int i = 1; i <= s->ActualCount(); ++i) {
            ASSERT_TRUE(s->Elements.contains(s->Actuals[i].ElementRef));
            EXPECT_EQ(s->Elements[s->Actuals[i].ElementRef].ChainageBase, actualTag[static_cast<std::size_t>(i - 1)]);
        }
        for (int k = 1; k <= s->ElementCount(); ++k)
            ASSERT_EQ(s->Elements[k].Ref, k);
    }
}

} // namespace
