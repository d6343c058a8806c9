/*
 * Checks ActualTable, the grid editor for actual records, against a project store set up with a
 * dd/MM/yyyy short date format, elements and activity-code values. Most tests fill the grid with
 * FillGrid, type cells through set, then call StoreGrid or paste. They compare the records byte
 * for byte with memcmp and read what takeChanges reports. Other groups cover adding, deleting and
 * moving rows, including under a WBS filter where shown rows map to records through recordOfRow;
 * column sorts measured against a plain bubble sort; Copy and Paste; which keys each column takes;
 * drawing; and the details of the current row. Every message box is checked against an answer
 * scripted first with expect().
 */
#include "actual/ActualTable.h"
#include "tests/actual/GivenRows.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/support/GeneralNumberCases.h"
#include "tests/support/WholeRows.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <functional>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using actuals::ActualTable;
using Record = model::actual;
using namespace actuals;

// Day number of 1 May 2026. addLines starts record i on kMay1 + i.
const double kMay1 = model::dayNumber(2026, 5, 1);

// DateTo is stored as the day after the last day of work, and the DateTo column shows it minus
// one. Both chainage pairs are set equal, and duration, lengths, span and rates are computed, so
// the record is as consistent as a freshly stored one. For example, line(1, kMay1 + 1, kMay1 + 2,
// 100, 150) runs from May 2 with DateTo May 4 and chainage 100 to 150.
Record line(int ref, double fromDay, double lastDay, double chgFrom, double chgTo)
{
    Record r;
    r.Ref = ref;
    r.SavedSequence = ref;
    r.DateFrom = fromDay;
    r.DateTo = lastDay + 1.0;
    r.ChainageFrom = r.ChainageFrom2 = chgFrom;
    r.ChainageTo = r.ChainageTo2 = chgTo;
    model::ComputeDuration(r);
    model::ComputeLengths(r);
    model::ComputeSpan(r);
    model::ComputeRates(r);
    return r;
}

// The paste cases use this when a row should come with the cells a record needs;
// testsupport::wholeRows only pads to ColCount columns.
QString wholeRows(const QString& text)
{
    return actualtest::givenRows(text);
}

struct ActualTableTest : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;
    std::unique_ptr<ActualTable> table;

    // The fixed short date format makes texts such as "31/02/2026" read as day/month/year in every
    // test.
    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        // The range test expects WBS numbers 1 to 5 and codes 0 to 3 from these insertions.
        for (int e = 2; e <= 5; ++e)
            ASSERT_TRUE(store.InsertElement(e));
        for (int code = 1; code <= 3; ++code)
            for (int v = 1; v <= 3; ++v)
                ASSERT_TRUE(store.InsertActivityCodeValue(code, v));
        // The table shares scripted.messages, so each box it shows must match a prepared expect().
        table = std::make_unique<ActualTable>(store, scripted.messages);
    }
    void TearDown() override { model::setShortDateFormat(QString()); }

    // Record i runs from kMay1 + i through the last day kMay1 + i + 1, with chainage 100i to 100i
    // + 50. Record 3, for example, covers May 4 to May 5 (DateTo May 6) and chainage 300 to 350.
    // NextActualSeq = n makes the next added record's sequence n + 1.
    void addLines(int n)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_NE(store.Actuals.add(line(i, kMay1 + i, kMay1 + i + 1, 100.0 * i, 100.0 * i + 50)), 0);
        store.NextActualSeq = n;
    }
    // Both helpers take the column first and then the row, as the table does.
    QString cell(int col, int row) const { return table->table().cell(col, row); }
    void set(int col, int row, const QString& text) { table->table().setCell(col, row, text); }
    // SavedSequence in store order shows where each record moved after adds, deletes, moves and
    // sorts.
    std::vector<int> sequences() const
    {
        std::vector<int> out;
        for (const Record& r : store.Actuals.records())
            out.push_back(r.SavedSequence);
        return out;
    }
    // After every reorder each Ref must equal its 1-based position in the store.
    bool refsArePositions() const
    {
        for (int p = 1; p <= store.ActualCount(); ++p)
            if (store.Actuals[p].Ref != p)
                return false;
        return true;
    }
};

// ---- Fill and store ----

TEST_F(ActualTableTest, DateToShowsTheLastDayOfWorkAndAnUnchangedRowKeepsItsRecord)
{
    // Record 2 becomes a milestone whose end equals its start and whose chainages all equal its
    // start chainage. The derived values are recomputed so the record stays consistent.
    addLines(2);
    store.Actuals[2].Type = Record::Milestone;
    store.Actuals[2].DateTo = store.Actuals[2].DateFrom;
    store.Actuals[2].ChainageTo = store.Actuals[2].ChainageFrom2 = store.Actuals[2].ChainageTo2 =
        store.Actuals[2].ChainageFrom;
    model::ComputeDuration(store.Actuals[2]);
    model::ComputeLengths(store.Actuals[2]);
    model::ComputeSpan(store.Actuals[2]);
    model::ComputeRates(store.Actuals[2]);
    table->FillGrid();
    // The first StoreGrid may change the header's dates. takeChanges then clears the modified
    // flag, so the check at the end sees only the retyping.
    ASSERT_TRUE(table->StoreGrid());          // the header's dates follow the records once
    table->takeChanges();
    EXPECT_EQ(cell(DateToCol, 1), model::formatShortDate(kMay1 + 2));      // line: DateTo - 1
    EXPECT_EQ(cell(DateToCol, 2), model::formatShortDate(kMay1 + 2));      // milestone: its own day
    // A copy of every record, to be compared byte for byte after the retyping.
    const std::vector<Record> before(store.Actuals.begin(), store.Actuals.end());
    // Retyping a row's own text changes nothing either.
    set(DescriptionCol, 1, QStringLiteral("x"));
    set(DescriptionCol, 1, QString());
    set(ChgFromCol, 1, QStringLiteral("100"));
    ASSERT_TRUE(table->StoreGrid());
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(std::memcmp(&before[size_t(p - 1)], &store.Actuals[p], sizeof(Record)), 0) << p;
    EXPECT_FALSE(table->takeChanges().modified);
}

// One kind typed into a row, together with its second chainage pair, and the record values
// expected after the store.
struct KindCase {
    const char* name;
    const char* kind;
    const char* from2;
    const char* to2;
    int type;
    double dateToOffset;     // DateTo - DateFrom after the store
    double chgTo, chgFrom2, chgTo2, duration;
};

class KindRules : public ActualTableTest, public ::testing::WithParamInterface<KindCase> {};

// Record 1 starts May 2. DateTo typed as kMay1 + 4 (May 5) gives a stored end of kMay1 + 5, so
// DateTo - DateFrom is 4 and the duration is 4. A line copies its first pair (100, 150) into the
// second and ignores any typed pair. A box takes the typed 120 and 170.25. A milestone collapses
// its end and all chainages to 100 with duration 0. An unknown kind such as "0" leaves the row a
// line.
TEST_P(KindRules, StoreAppliesTheKind)
{
    const KindCase& c = GetParam();
    addLines(1);
    table->FillGrid();
    set(DateToCol, 1, model::formatShortDate(kMay1 + 4));   // from May 2 to May 5: 4 days
    set(KindCol, 1, QString::fromLatin1(c.kind));
    set(ChgFrom2Col, 1, QString::fromLatin1(c.from2));
    set(ChgTo2Col, 1, QString::fromLatin1(c.to2));
    ASSERT_TRUE(table->StoreGrid());
    const Record& r = store.Actuals[1];
    EXPECT_EQ(r.Type, c.type);
    EXPECT_EQ(r.DateTo - r.DateFrom, c.dateToOffset);
    EXPECT_EQ(r.ChainageTo, c.chgTo);
    EXPECT_EQ(r.ChainageFrom2, c.chgFrom2);
    EXPECT_EQ(r.ChainageTo2, c.chgTo2);
    EXPECT_EQ(r.Duration, c.duration);
    // Once stored, a row that is not a box shows nothing from the second chainage column through
    // Rate2Col.
    if (c.type != Record::Box) {
        for (int col = ChgFrom2Col; col <= Rate2Col; ++col)
            EXPECT_TRUE(cell(col, 1).isEmpty()) << col;
    }
}

// Each case's name becomes the suffix of its parameterised test name.
INSTANTIATE_TEST_SUITE_P(Store, KindRules, ::testing::Values(
    KindCase{"Line", "L", "", "", Record::Line, 4.0, 150.0, 100.0, 150.0, 4.0},
    KindCase{"LineIgnoresSecondPair", "L", "7", "8", Record::Line, 4.0, 150.0, 100.0, 150.0, 4.0},
    KindCase{"Box", "B", "120", "170.25", Record::Box, 4.0, 150.0, 120.0, 170.25, 4.0},
    KindCase{"Milestone", "M", "", "", Record::Milestone, 0.0, 100.0, 100.0, 100.0, 0.0},
    KindCase{"UnknownKeepsKind", "0", "", "", Record::Line, 4.0, 150.0, 100.0, 150.0, 4.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A date typed that puts a line's end before its start is refused as any
// other cell: told once, naming the row and the cell typed, nothing stored
// (the other date never moved to fit), the typing kept; dropped, the cell
// shows the record's date again.
TEST_F(ActualTableTest, ATypedEndBeforeItsStartIsRefusedAndMovesNoOtherDate)
{
    struct Typed {
        const char* name;
        int col;
        double day;
    };
    // One case types a start 400 days later, beyond the end. The other types an end 30 days before
    // 1 May, before the start. Both hit row 2.
    const Typed cases[] = {{"StartAfterTheEnd", DateFromCol, kMay1 + 400}, {"EndBeforeTheStart", DateToCol, kMay1 - 30}};
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from three fresh records and a cleared message list.
        store.Actuals.clear();
        addLines(3);
        table->FillGrid();
        scripted.messages.clear();
        const Record before = store.Actuals[2];
        const QString typed = model::formatShortDate(c.day);
        set(c.col, 2, typed);
        const std::optional<platform::CellRefusal> refused = table->refusal();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->row, 2);
        EXPECT_EQ(refused->col, c.col);
        EXPECT_TRUE(refused->message.startsWith(QStringLiteral("Task 2 - End date cannot be earlier than start date")))
            << refused->message.toStdString();
        // Judged as its typing ends alone, as the other date may be typed next.
        EXPECT_TRUE(table->cellRefusal(c.col, 2).isEmpty());
        scripted.messages.expect(platform::Answer::Ok);
        EXPECT_FALSE(table->StoreGrid());
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_EQ(scripted.messages.shown()[0].text, refused->message);
        // Record 2 keeps every byte, and the cell keeps the typed date.
        EXPECT_EQ(std::memcmp(&before, &store.Actuals[2], sizeof before), 0);
        EXPECT_EQ(cell(c.col, 2), typed);

        // After the drop the row shows its record's date again. The store goes through without
        // another message, and the record is still unchanged.
        table->dropRefused(*refused);
        EXPECT_FALSE(table->refusal());
        EXPECT_TRUE(table->StoreGrid());
        EXPECT_EQ(std::memcmp(&before, &store.Actuals[2], sizeof before), 0);
        EXPECT_EQ(scripted.messages.shown().size(), 1u);
    }
    // Both dates typed, the line moved later: stored.
    set(DateFromCol, 1, model::formatShortDate(kMay1 + 400));
    set(DateToCol, 1, model::formatShortDate(kMay1 + 402));
    EXPECT_TRUE(table->StoreGrid());
    EXPECT_EQ(store.Actuals[1].DateFrom, kMay1 + 400);
    EXPECT_EQ(store.Actuals[1].DateTo, kMay1 + 403);
}

// A record as an older file may hold it: durations, lengths and rates that
// its dates and chainages do not give, a line's second pair apart from its
// first, an end with a time of day. Typing that was refused and dropped,
// typed back, or is a date that does not read (the record keeps its own)
// leaves every byte as it was; a number really typed writes the row again,
// a text typed beside a date that does not read only that text.
TEST_F(ActualTableTest, ARowWhoseTypingAllWentBackIsNotWrittenAgain)
{
    // `written` names the outcome each typing must have: record untouched, only the description
    // written, or the whole row recomputed.
    struct Case {
        const char* name;
        std::function<void(ActualTableTest&)> typing;
        enum { Not, TextOnly, Recomputed } written;
    };
    const Case cases[] = {
        {"the description emptied, typed back",
         [](ActualTableTest& t) {
             t.set(DescriptionCol, 1, QString());
             t.set(DescriptionCol, 1, QStringLiteral("Kerbs"));
         },
         Case::Not},
        {"the chainage typed over, typed back",
         [](ActualTableTest& t) {
             t.set(ChgToCol, 1, QStringLiteral("1"));
             t.set(ChgToCol, 1, QStringLiteral("150"));
         },
         Case::Not},
        {"the kind typed, typed back",
         [](ActualTableTest& t) {
             t.set(KindCol, 1, QStringLiteral("M"));
             t.set(KindCol, 1, QStringLiteral("L"));
         },
         Case::Not},
        {"a refused chainage dropped",
         [](ActualTableTest& t) {
             t.set(ChgFromCol, 1, QStringLiteral("1.2.3"));
             while (const auto refused = t.table->refusal())
                 t.table->dropRefused(*refused);
         },
         Case::Not},
        {"a date that does not read", [](ActualTableTest& t) { t.set(DateFromCol, 1, QStringLiteral("31/02/2026")); },
         Case::Not},
        {"the chainage typed", [](ActualTableTest& t) { t.set(ChgToCol, 1, QStringLiteral("160")); }, Case::Recomputed},
        {"a date that does not read, the description typed",
         [](ActualTableTest& t) {
             t.set(DateFromCol, 1, QStringLiteral("31/02/2026"));
             t.set(DescriptionCol, 1, QStringLiteral("Kerbs 2"));
         },
         Case::TextOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Actuals.truncate(0);
        addLines(2);
        // Record 1 is given values its dates and chainages do not produce: an end with a quarter
        // day, a second pair (175) apart from the first (150), and duration, length and rate that
        // do not fit. Any recomputation would change some of them.
        Record& old = store.Actuals[1];
        model::writeField(old.Description, "Kerbs");
        old.DateTo += 0.25;
        old.ChainageTo2 = 175.0;
        old.Duration = 9.0;
        old.Length = 1.0;
        old.AverageRate = 3.0;
        table->FillGrid();
        // As in the first test, the first store may move the header's dates, and takeChanges then
        // clears the flag.
        ASSERT_TRUE(table->StoreGrid());   // the header's dates follow the records once
        table->takeChanges();
        const Record before = old;
        c.typing(*this);
        scripted.messages.clear();
        // Each case whose name starts with "a date" types "31/02/2026", and the store says once
        // that it kept the record's date.
        if (std::string(c.name).starts_with("a date"))
            scripted.messages.expect(platform::Answer::Ok);   // the store says it kept the date
        ASSERT_TRUE(table->StoreGrid());
        const Record& after = store.Actuals[1];
        // With a date that does not read next to a typed description, only the Description field
        // differs from the record as it was.
        if (c.written == Case::TextOnly) {
            Record expected = before;
            model::writeField(expected.Description, QStringLiteral("Kerbs 2"));
            EXPECT_EQ(std::memcmp(&expected, &after, sizeof(Record)), 0) << "duration " << after.Duration;
            EXPECT_TRUE(table->takeChanges().modified);
            continue;
        }
        if (c.written == Case::Not) {
            EXPECT_EQ(std::memcmp(&before, &after, sizeof(Record)), 0);
            EXPECT_FALSE(table->takeChanges().modified);
            continue;
        }
        // A real chainage typing writes the row again: its second pair rejoins the first and the
        // duration is recomputed from the dates.
        EXPECT_EQ(after.ChainageTo2, after.ChainageTo);   // a line's pair is one again
        EXPECT_NE(after.Duration, 9.0);
        EXPECT_TRUE(table->takeChanges().modified);
    }
}

// A text or a code typed changes no number of its row: actual 1 holds what
// an older file may (a duration, length and rates its dates and chainages do
// not give, a line's second pair apart from its first), and a row typed in
// its description, WBS or codes (by the keys or by a Paste of the table's own
// Copy) is the record with that one value changed. Every column whose cells
// are texts or list numbers is typed.
TEST_F(ActualTableTest, ATextOrCodeTypedKeepsEveryNumberOfItsRow)
{
    struct TypedCase {
        int col;
        const char* text;
        // Applies to a copy of the record the one change the typing should make, giving the
        // expected bytes.
        std::function<void(Record&)> change;   // what the typing makes of the record
    };
    const TypedCase cases[] = {
        {DescriptionCol, "Gullies", [](Record& r) { model::writeField(r.Description, QStringLiteral("Gullies")); }},
        {DescriptionCol, "", [](Record& r) { model::writeField(r.Description, QString()); }},
        {WbsCol, "4", [](Record& r) { r.ElementRef = 4; }},
        {Code1Col, "2", [](Record& r) { r.ActivityCode1 = 2; }},
        {Code2Col, "3", [](Record& r) { r.ActivityCode2 = 3; }},
        {Code3Col, "", [](Record& r) { r.ActivityCode3 = 0; }},
    };
    for (const bool byPaste : {false, true}) {
        for (const TypedCase& c : cases) {
            SCOPED_TRACE(table->table().heading(c.col).toStdString() + " '" + c.text + (byPaste ? "' pasted" : "' typed"));
            store.Actuals.truncate(0);
            addLines(2);
            // As in the previous test, record 1 holds derived values its dates and chainages do
            // not give, here also a span of 2.0, so a recomputation would show in memcmp.
            Record& old = store.Actuals[1];
            model::writeField(old.Description, "Kerbs");
            old.ActivityCode3 = 1;
            old.DateTo += 0.25;
            old.ChainageTo2 = 175.0;
            old.Duration = 9.0;
            old.Length = 1.0;
            old.Span = 2.0;
            old.AverageRate = 3.0;
            table->FillGrid();
            ASSERT_TRUE(table->StoreGrid());   // the header's dates follow the records once
            // Every column holding text or a list number must be typed by some case, so a new text
            // or list column makes this fail until a case covers it.
            for (int col = 0; col < ColCount; ++col) {
                const bool listed = col == WbsCol || col == Code1Col || col == Code2Col || col == Code3Col;
                if (table->table().heldText(col).holdsText() || listed) {
                    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [col](const TypedCase& t) { return t.col == col; }))
                        << "column " << col << " is typed by no case";
                }
            }
            Record expected = old;
            c.change(expected);
            scripted.messages.clear();
            // The paste path types the cell, copies, refills the grid so the typing is gone, and
            // pastes the copy. The changed row then arrives only through the clipboard.
            if (byPaste) {
                // The own Copy, the cell changed as a spreadsheet would change it.
                set(c.col, 1, QString::fromLatin1(c.text));
                const QString edited = table->copyText();
                table->FillGrid();
                ASSERT_TRUE(table->paste(edited));
            } else {
                set(c.col, 1, QString::fromLatin1(c.text));
                ASSERT_TRUE(table->StoreGrid());
            }
            EXPECT_TRUE(scripted.messages.shown().empty());
            const Record& after = store.Actuals[1];
            // The whole record must equal the old one with the single change, whatever the path.
            EXPECT_EQ(std::memcmp(&expected, &after, sizeof(Record)), 0)
                << "duration " << after.Duration << ", length " << after.Length << ", second chainage to "
                << after.ChainageTo2;
        }
    }
}

TEST_F(ActualTableTest, BadDatesKeepTheRecordsDatesWithOneMessage)
{
    // addLines(3) gives record 1 DateFrom kMay1 + 1 and record 3 DateTo kMay1 + 5, which the
    // checks below expect to be kept.
    addLines(3);
    table->FillGrid();
    set(DateFromCol, 1, QStringLiteral("31/02/2026"));
    set(DateToCol, 3, QStringLiteral("soon"));
    set(DescriptionCol, 3, QStringLiteral("kept text"));
    scripted.messages.expect(platform::Answer::Ok);
    // One message beginning "Date entry error" lists both rows as "1, 3". The store still returns
    // true and writes the description typed beside the bad date.
    ASSERT_TRUE(table->StoreGrid());
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(QStringLiteral("Date entry error\n")));
    EXPECT_TRUE(scripted.messages.shown()[0].text.contains(QStringLiteral("1, 3")));
    EXPECT_EQ(store.Actuals[1].DateFrom, kMay1 + 1);
    EXPECT_EQ(store.Actuals[3].DateTo, kMay1 + 5);
    EXPECT_EQ(model::readField(store.Actuals[3].Description), QStringLiteral("kept text"));
}

// A record's row with a chainage emptied is no unfinished row: it is refused
// with its message, and what else was typed in it stays in the table, never
// thrown away with the refill. (An emptied date is a date that does not
// read: said by the store, which keeps the record's own date.)
TEST_F(ActualTableTest, ARecordsRowWithAnEmptiedChainageIsRefusedNotDropped)
{
    addLines(2);
    // The same check runs for both chainage columns, refilling the grid before each.
    for (const int col : {ChgFromCol, ChgToCol}) {
        table->FillGrid();
        const Record before = store.Actuals[2];
        set(col, 2, QString());
        set(DescriptionCol, 2, QStringLiteral("typed with it"));
        scripted.messages.clear();
        scripted.messages.expect(platform::Answer::Ok);
        // An emptied chainage refuses the store with one message that starts with the task and
        // quoted column. The record is unchanged, and both the empty cell and the description
        // typed beside it stay in the grid.
        EXPECT_FALSE(table->StoreGrid()) << col;
        ASSERT_EQ(scripted.messages.shown().size(), 1u) << col;
        EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(QStringLiteral("Task 2: the \"")))
            << scripted.messages.shown()[0].text.toStdString();
        EXPECT_EQ(std::memcmp(&before, &store.Actuals[2], sizeof before), 0) << col;
        EXPECT_EQ(cell(DescriptionCol, 2), QStringLiteral("typed with it")) << col;
        EXPECT_TRUE(cell(col, 2).isEmpty()) << col;
    }
}

// A bad cell for row 3, the kind typed in the same row, and the quoted heading the message must
// name.
struct BadCellCase {
    const char* name;
    int col;
    const char* text;
    const char* kind;
    const char* column;
};

class RefusedStore : public ActualTableTest, public ::testing::WithParamInterface<BadCellCase> {};

// A bad cell refuses the whole store: nothing written, the text kept, one message naming Ref and column.
TEST_P(RefusedStore, NothingIsWritten)
{
    const BadCellCase& c = GetParam();
    addLines(4);
    table->FillGrid();
    set(DescriptionCol, 1, QStringLiteral("edited first"));
    set(KindCol, 3, QString::fromLatin1(c.kind));
    set(c.col, 3, QString::fromLatin1(c.text));
    const std::vector<Record> before(store.Actuals.begin(), store.Actuals.end());
    const double latest = store.Project.LatestActualDate;
    scripted.messages.expect(platform::Answer::Ok);
    EXPECT_FALSE(table->StoreGrid());
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    const QString text = scripted.messages.shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("Task 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.column))) << text.toStdString();
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(std::memcmp(&before[size_t(p - 1)], &store.Actuals[p], sizeof(Record)), 0) << p;
    EXPECT_EQ(store.Project.LatestActualDate, latest);
    EXPECT_EQ(cell(c.col, 3), QString::fromLatin1(c.text));
    EXPECT_EQ(cell(DescriptionCol, 1), QStringLiteral("edited first"));
}

// A box with no second start chainage, a lone "-", two decimal points, a word in WBS and a letter
// in a code column are each refused.
INSTANTIATE_TEST_SUITE_P(Store, RefusedStore, ::testing::Values(
    BadCellCase{"BoxWithoutSecondChainage", ChgFrom2Col, "", "B", "\"2nd chainage from\""},
    BadCellCase{"LoneMinus", ChgToCol, "-", "L", "\"Chainage to\""},
    BadCellCase{"TwoPoints", ChgFromCol, "1.2.3", "L", "\"Chainage from\""},
    BadCellCase{"WbsText", WbsCol, "two", "L", "\"WBS\""},
    BadCellCase{"CodeText", Code2Col, "x", "L", "\"Activity Code 2\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The list ends are taken (outside them: ANumberTypedOutsideItsListIsRefusedNamingItsRange),
// and a long text is cut to its field.
TEST_F(ActualTableTest, ListEndsAreTakenAndALongTextIsCutToItsField)
{
    // Record 1's code 1 is set to 2 first, so storing 0 shows the lowest end of the list being
    // taken.
    addLines(1);
    store.Actuals[1].ActivityCode1 = 2;
    table->FillGrid();
    set(WbsCol, 1, QStringLiteral("5"));
    set(Code1Col, 1, QStringLiteral("0"));
    set(Code3Col, 1, QStringLiteral("2"));
    set(DescriptionCol, 1, QString(150, QLatin1Char('d')));
    // WBS 5 is the highest element and code 0 the lowest ("none"). The 150-character description
    // is stored cut to 99 characters.
    ASSERT_TRUE(table->StoreGrid());
    EXPECT_EQ(store.Actuals[1].ElementRef, 5);
    EXPECT_EQ(store.Actuals[1].ActivityCode1, 0);
    EXPECT_EQ(store.Actuals[1].ActivityCode3, 2);
    EXPECT_EQ(model::readField(store.Actuals[1].Description).size(), 99);
}

TEST_F(ActualTableTest, LatestActualDateCoversRecordsAFilterHides)
{
    addLines(3);
    // Record 2 is moved to element 2 and given the latest end. The WBS 1 filter hides it, leaving
    // two shown rows, so rowCount is 3.
    store.Actuals[2].ElementRef = 2;
    store.Actuals[2].DateTo = kMay1 + 30;
    store.Project.ScheduledFinish = kMay1;
    table->setFilters({.wbs = 1});
    table->FillGrid();
    ASSERT_EQ(table->table().rowCount(), 3);
    set(DateToCol, 1, model::formatShortDate(kMay1 + 9));
    ASSERT_TRUE(table->StoreGrid());
    // LatestActualDate is the hidden record's last day, kMay1 + 29 (its DateTo minus one), not the
    // typed kMay1 + 9. EndDate follows it because ScheduledFinish is earlier.
    EXPECT_EQ(store.Project.LatestActualDate, kMay1 + 29);
    EXPECT_EQ(store.Project.EndDate, kMay1 + 29);
    EXPECT_TRUE(table->takeChanges().modified);
}

TEST_F(ActualTableTest, ATableOfAnotherShapeWritesNothing)
{
    addLines(3);
    table->FillGrid();
    set(DescriptionCol, 3, QStringLiteral("stale"));
    // The grid has three rows, but the store now holds two records.
    store.Actuals.truncate(2);                     // records went while the table was open
    // StoreGrid returns true, yet the "stale" description reaches no record. The grid is refilled
    // from the two records, which gives three rows.
    ASSERT_TRUE(table->StoreGrid());
    EXPECT_EQ(store.ActualCount(), 2);
    for (const Record& r : store.Actuals.records())
        EXPECT_EQ(model::readField(r.Description), QString());
    EXPECT_EQ(table->table().rowCount(), 3);       // refilled from the project as it is
}

TEST_F(ActualTableTest, StatisticsSumInDoubles)
{
    table->FillGrid();
    // An empty table gives a count of 0 and three empty strings.
    EXPECT_EQ(table->statistics(), (QStringList{QStringLiteral("Nr of tasks=0"), {}, {}, {}}));
    // updateFormats before FillGrid makes the statistics use the project's number patterns. Spans
    // 50 + 50 give a length of 100.000, durations 2 + 2 give 4, and 100 / 4 gives an average rate
    // of 25.00.
    addLines(2);    // spans 50 each, 2 days each
    table->updateFormats();
    table->FillGrid();
    EXPECT_EQ(table->statistics()[0], QStringLiteral("Nr of tasks=2"));
    EXPECT_EQ(table->statistics()[1], QStringLiteral("Length: 100.000"));
    EXPECT_EQ(table->statistics()[2], QStringLiteral("Tasks dur: 4"));
    EXPECT_EQ(table->statistics()[3], QStringLiteral("Av rate: 25.00"));
}

TEST_F(ActualTableTest, NumberPatternsFollowTheProjectDecimals)
{
    // Pins the patterns NumberFormats::of gives for these decimals settings, so a change in that
    // mapping shows up here.
    store.Project.RateDecimals = 0;
    store.Project.LengthDecimals = 9;
    store.Project.DurationDecimals = 9;
    EXPECT_EQ(NumberFormats::of(store.Project).rate, QStringLiteral("0.00"));
    EXPECT_EQ(NumberFormats::of(store.Project).length, QStringLiteral("0.000"));
    EXPECT_EQ(NumberFormats::of(store.Project).duration, QStringLiteral("0"));
    store.Project.RateDecimals = 9;
    EXPECT_EQ(NumberFormats::of(store.Project).rate, QStringLiteral("0"));
}

// ---- Rows ----

TEST_F(ActualTableTest, FirstRecordByClickContinuesFromTheFilters)
{
    // The first record made by a click takes the filters' WBS 3 and code 1 value 2, starts on the
    // startup day, ends one day later with chainage to 1, and gets sequence 1 and Ref 1.
    table->setFilters({.wbs = 3, .code1 = 2});
    table->FillGrid();
    table->click();
    ASSERT_EQ(store.ActualCount(), 1);
    const Record& r = store.Actuals[1];
    EXPECT_EQ(r.ElementRef, 3);
    EXPECT_EQ(r.ActivityCode1, 2);
    EXPECT_EQ(r.DateFrom, model::StartupDate());
    EXPECT_EQ(r.DateTo, model::StartupDate() + 1);
    EXPECT_EQ(r.ChainageTo, 1.0);
    EXPECT_EQ(r.LabelContent, 2);
    EXPECT_EQ(store.NextActualSeq, 1);
    EXPECT_EQ(cell(RefCol, 1), QStringLiteral("1"));
}

TEST_F(ActualTableTest, EveryKeyInTheEmptyTableMakesRecordOne)
{
    // A new table is built for each key, so no record or key state carries over from the previous
    // key.
    for (const auto key : {ActualTable::Key::Other, ActualTable::Key::Enter, ActualTable::Key::Down,
                           ActualTable::Key::Up}) {
        SCOPED_TRACE(static_cast<int>(key));
        store.Actuals.truncate(0);
        store.NextActualSeq = 0;
        table = std::make_unique<ActualTable>(store, scripted.messages);
        table->FillGrid();
        EXPECT_TRUE(table->keyAddsRecord(key));
        table->keyDown(key);
        ASSERT_EQ(store.ActualCount(), 1);
        EXPECT_EQ(store.NextActualSeq, 1);
        EXPECT_EQ(cell(RefCol, 1), QStringLiteral("1"));
        EXPECT_EQ(cell(KindCol, 1), QStringLiteral("L"));
        // Once record 1 exists, the same key no longer adds a record.
        EXPECT_FALSE(table->keyAddsRecord(ActualTable::Key::Other));
    }
}

TEST_F(ActualTableTest, FirstRecordByKeyIsStoredByEnter)
{
    table->FillGrid();
    // The key makes record 1. Enter then stores the description typed into its row.
    table->keyDown(ActualTable::Key::Other);
    EXPECT_EQ(cell(RefCol, 1), QStringLiteral("1"));
    set(DescriptionCol, 1, QStringLiteral("typed"));
    table->keyDown(ActualTable::Key::Enter);
    EXPECT_EQ(model::readField(store.Actuals[1].Description), QStringLiteral("typed"));
}

// A first record only a key made goes when that key is given up, the
// sequence counter as before it; one a click made, one that was typed in
// and stored, or one with typing left, stays.
TEST_F(ActualTableTest, AFirstRecordOnlyAKeyMadeIsGivenUpWithIt)
{
    struct Case {
        const char* name;
        std::function<void(ActualTableTest&)> make;
        bool givenUp;
    };
    const Case cases[] = {
        {"a key", [](ActualTableTest& t) { t.table->keyDown(ActualTable::Key::Other); }, true},
        {"a click", [](ActualTableTest& t) { t.table->click(); }, false},
        {"a key, then typed and stored",
         [](ActualTableTest& t) {
             t.table->keyDown(ActualTable::Key::Other);
             t.set(DescriptionCol, 1, QStringLiteral("typed"));
             t.table->keyDown(ActualTable::Key::Enter);
         },
         false},
        {"a key, then typing left in another cell",
         [](ActualTableTest& t) {
             t.table->keyDown(ActualTable::Key::Other);
             t.set(DescriptionCol, 1, QStringLiteral("typed"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Actuals.truncate(0);
        // Starting the counter at 4 shows that giving up the record puts it back to exactly its
        // earlier value.
        store.NextActualSeq = 4;
        table = std::make_unique<ActualTable>(store, scripted.messages);
        table->FillGrid();
        c.make(*this);
        ASSERT_EQ(store.ActualCount(), 1);
        EXPECT_EQ(table->giveUpFirstRecord(), c.givenUp);
        EXPECT_EQ(store.ActualCount(), c.givenUp ? 0 : 1);
        if (c.givenUp) {
            EXPECT_EQ(store.NextActualSeq, 4);
            EXPECT_TRUE(table->emptyTable());
        }
        // A second giveUpFirstRecord returns false in every case, even after one that gave the
        // record up.
        EXPECT_FALSE(table->giveUpFirstRecord()) << "given up once at most";
    }
}

TEST_F(ActualTableTest, AddContinuesTheCurrentRecord)
{
    addLines(5);
    // Record 3 gets WBS 4, code 2 value 3 and alignment 2, which the added record must copy.
    store.Actuals[3].ActivityCode2 = 3;
    store.Actuals[3].ElementRef = 4;
    store.Actuals[3].LabelAlignment = 2;
    table->FillGrid();
    table->table().setRow(3);
    // The new record goes in after row 3. It starts on record 3's stored DateTo (the day after its
    // last day) and at its ChainageTo 350, spans one day and one unit, and takes sequence
    // NextActualSeq + 1 = 6. The records after it move down, which gives sequences 1 2 3 6 4 5,
    // and the cursor moves to the new row 4.
    table->AddBtnClick();
    ASSERT_EQ(store.ActualCount(), 6);
    const Record& r = store.Actuals[4];
    EXPECT_EQ(r.DateFrom, store.Actuals[3].DateTo);
    EXPECT_EQ(r.DateTo, r.DateFrom + 1);
    EXPECT_EQ(r.ChainageFrom, 350.0);
    EXPECT_EQ(r.ChainageTo, 351.0);
    EXPECT_EQ(r.ElementRef, 4);
    EXPECT_EQ(r.ActivityCode2, 3);
    EXPECT_EQ(r.LabelAlignment, 2);
    EXPECT_EQ(r.SavedSequence, 6);
    EXPECT_EQ(sequences(), (std::vector<int>{1, 2, 3, 6, 4, 5}));
    EXPECT_TRUE(refsArePositions());
    EXPECT_EQ(table->table().row(), 4);
}

TEST_F(ActualTableTest, DownOnTheLastRowAppendsOrRefusesBeforeMakingAnything)
{
    addLines(2);
    table->FillGrid();
    // The typed DateTo "20/05/2026" is row 2's last day, and 1200 its end chainage.
    table->table().setRow(2);
    set(DateToCol, 2, QStringLiteral("20/05/2026"));
    set(ChgToCol, 2, QStringLiteral("1200"));
    // Down on the last row first stores the typing, then appends record 3 from May 21 (DateTo May
    // 22) at chainage 1200 to 1201.
    table->keyDown(ActualTable::Key::Down);
    ASSERT_EQ(store.ActualCount(), 3);
    EXPECT_EQ(store.Actuals[3].DateFrom, model::dayNumber(2026, 5, 21));
    EXPECT_EQ(store.Actuals[3].DateTo, model::dayNumber(2026, 5, 22));
    EXPECT_EQ(store.Actuals[3].ChainageFrom, 1200.0);
    EXPECT_EQ(store.Actuals[3].ChainageTo, 1201.0);

    table->table().setRow(3);
    set(ChgToCol, 3, QStringLiteral("-"));
    scripted.messages.expect(platform::Answer::Ok);
    table->keyDown(ActualTable::Key::Down);
    EXPECT_EQ(store.ActualCount(), 3);
    EXPECT_EQ(store.NextActualSeq, 3);
}

TEST_F(ActualTableTest, DeleteTakesTheRangeInOnePass)
{
    addLines(6);
    table->FillGrid();
    // The range {4, 2} is given high end first. Both ends are included, so rows 2 to 4 go, leaving
    // sequences 1 5 6, and the cursor stays on row 2.
    table->table().setRowRange({4, 2});
    table->table().setRow(2);
    table->DeleteBtnClick();
    EXPECT_EQ(sequences(), (std::vector<int>{1, 5, 6}));
    EXPECT_TRUE(refsArePositions());
    EXPECT_EQ(table->table().row(), 2);

    // A range reaching above the first row (Up on row 1) is clamped.
    table->table().setRowRange({0, 1});
    table->table().setRow(1);
    table->DeleteBtnClick();
    EXPECT_EQ(sequences(), (std::vector<int>{5, 6}));
}

TEST_F(ActualTableTest, DeleteUnderAFilterShowingOneRow)
{
    addLines(3);
    store.Actuals[2].ElementRef = 2;
    // Only record 2 is in element 2, so the filter shows it alone on row 1. Deleting that row
    // removes record 2, and row 1 then reads empty.
    table->setFilters({.wbs = 2});
    table->FillGrid();
    table->table().setRowRange({1, 1});
    table->DeleteBtnClick();
    EXPECT_EQ(sequences(), (std::vector<int>{1, 3}));
    EXPECT_EQ(cell(RefCol, 1), QString());
}

// The old editor's moves, record by record, on positions.
void slowSwap(std::vector<int>& seq, int a, int b)
{
    std::swap(seq[size_t(a - 1)], seq[size_t(b - 1)]);
}

TEST_F(ActualTableTest, MovesAndDragExchangeTheRecordsTheRowsName)
{
    // Fixed seeds keep the 60 random steps the same on every run. Each record gets element 1 or 2,
    // and each step picks a filter of none, 1 or 2.
    std::mt19937 random(7);
    addLines(8);
    for (int p = 1; p <= 8; ++p)
        store.Actuals[p].ElementRef = 1 + int(random() % 2);
    table->FillGrid();
    std::vector<int> expected = sequences();
    for (int step = 0; step < 60; ++step) {
        const int filter = int(random() % 3);   // none, element 1, element 2
        table->setFilters({.wbs = filter});
        table->FillGrid();
        const int rows = table->table().rowCount() - 1;
        // Steps with fewer than two shown rows, or with an empty first row, are skipped.
        if (rows < 2 || cell(RefCol, 1).isEmpty())
            continue;
        const int r = 1 + int(random() % rows);
        table->table().setRow(r);
        const int op = int(random() % 3);
        // recordOfRow maps a shown row to its record's position. Under a filter, neighbouring rows
        // may name records far apart, and the move still exchanges exactly those two records.
        const int here = table->recordOfRow(r);
        if (op == 0 && r > 1) {
            slowSwap(expected, table->recordOfRow(r - 1), here);
            table->MoveRowUpBtnClick();
        } else if (op == 1 && r < rows) {
            slowSwap(expected, here, table->recordOfRow(r + 1));
            table->MoveRowDownBtnClick();
        } else if (op == 2) {
            const int to = 1 + int(random() % rows);
            // A drag onto its own row changes nothing in the expected order, but AGridRowMoved is
            // still called.
            if (to != r)
                slowSwap(expected, here, table->recordOfRow(to));
            table->AGridRowMoved(r, to);
        }
        ASSERT_EQ(sequences(), expected) << step;
        ASSERT_TRUE(refsArePositions());
    }
}

// ---- Sorting ----

// The old editor's sort: count passes of adjacent exchanges when strictly out of order.
std::vector<int> bubbleSorted(std::vector<Record> records, int col, bool ascending)
{
    // The key used for each sorted number column. The default branch serves WbsCol and reads
    // ElementRef.
    const auto key = [col](const Record& r) -> double {
        switch (col) {
        case DateFromCol: return r.DateFrom;
        case ChgToCol: return r.ChainageTo;
        case KindCol: return r.Type;
        default: return r.ElementRef;
        }
    };
    // As many passes as records, each exchanging neighbours only when strictly out of order, so
    // records with equal keys keep their relative order.
    for (size_t pass = 0; pass < records.size(); ++pass)
        for (size_t i = 0; i + 1 < records.size(); ++i) {
            bool out;
            // Descriptions are compared with model::CompareText, the rule used for the words
            // below, which differ only in case and in underscores or are empty.
            if (col == DescriptionCol) {
                const int c = model::CompareText(model::readField(records[i].Description),
                                                 model::readField(records[i + 1].Description));
                out = ascending ? c > 0 : c < 0;
            } else {
                out = ascending ? key(records[i]) > key(records[i + 1]) : key(records[i]) < key(records[i + 1]);
            }
            if (out)
                std::swap(records[i], records[i + 1]);
        }
    std::vector<int> seq;
    for (const Record& r : records)
        seq.push_back(r.SavedSequence);
    return seq;
}

TEST_F(ActualTableTest, ColumnSortsMatchTheOldBubbleSortAndAlternate)
{
    std::mt19937 random(11);
    const char* words[] = {"abc", "ABC", "b", "Ab", "a_c", "Zed", ""};
    for (int i = 1; i <= 25; ++i) {
        Record r = line(i, kMay1 + random() % 4, kMay1 + 5, double(random() % 3), double(random() % 5));
        r.ElementRef = 1 + int(random() % 3);
        r.Type = int(random() % 3) == 0 ? Record::Box : Record::Line;
        model::writeField(r.Description, QString::fromLatin1(words[random() % 7]));
        ASSERT_NE(store.Actuals.add(r), 0);
    }
    // The WBS 2 filter is set, but the whole store is compared against the bubble sort of all
    // records.
    table->setFilters({.wbs = 2});   // a filter never narrows a sort
    table->FillGrid();
    // Description and DateFrom each come twice, so a second click on a column is checked to sort
    // the other way.
    for (const int col : {DescriptionCol, DateFromCol, WbsCol, DescriptionCol, ChgToCol, KindCol, DateFromCol}) {
        // sortAscendingNext, read before the click, predicts the direction, and after the sort it
        // must report the other one.
        const bool ascending = table->sortAscendingNext(col);
        const std::vector<Record> before(store.Actuals.begin(), store.Actuals.end());
        table->SortByColumn(col);
        EXPECT_EQ(sequences(), bubbleSorted(before, col, ascending)) << col;
        EXPECT_NE(table->sortAscendingNext(col), ascending);
        EXPECT_TRUE(refsArePositions());
    }
}

TEST_F(ActualTableTest, SavedSequenceRestoresTheOrderWithLaterRecordsLast)
{
    addLines(5);
    table->FillGrid();
    table->SortByColumn(ChgToCol);
    // A second click on ChgTo sorts descending, 500 down to 100 by first chainage.
    table->SortByColumn(ChgToCol);          // descending: 5 4 3 2 1
    table->SortUpBtnClick();                // saved: 5 4 3 2 1 get 1..5
    table->table().setRow(5);
    // The record added after row 5 (record 1, chainage to 150) starts at 150 and takes sequence 6.
    table->AddBtnClick();                   // a new record after the last, sequence 6
    table->SortByColumn(ChgFromCol);        // ascending
    // Restoring the saved order gives 500 to 100, with the later record and its 150 last.
    table->SortDownBtnClick();
    std::vector<double> chainages;
    for (const Record& r : store.Actuals.records())
        chainages.push_back(r.ChainageFrom);
    EXPECT_EQ(chainages, (std::vector<double>{500, 400, 300, 200, 100, 150}));
    EXPECT_TRUE(refsArePositions());
}

TEST_F(ActualTableTest, AHeadingClickWithoutRecordsDoesNothing)
{
    table->FillGrid();
    // With no records, a heading click leaves the next direction ascending and reports no change.
    table->SortByColumn(WbsCol);
    EXPECT_TRUE(table->sortAscendingNext(WbsCol));
    EXPECT_FALSE(table->takeChanges().any());
}

// ---- Clipboard ----

TEST_F(ActualTableTest, CopyTakesTheFilteredViewWithoutAFinalLineEnd)
{
    addLines(3);
    store.Actuals[2].ElementRef = 2;
    table->setFilters({.wbs = 2});
    table->FillGrid();
    const QString text = table->copyText();
    // Three lines mean a title, the heading row and the one filtered record, with no empty line
    // after the last CRLF.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Actual activities"));
    // 17 tabs separate 18 columns.
    EXPECT_EQ(lines[1].count(QLatin1Char('\t')), 17);
    // Each value is in double quotes, starting with Ref 2 and WBS 2 for the filtered record.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"2\"\t\"2\"\t")));
    EXPECT_FALSE(text.endsWith(QLatin1String("\n")));
}

// Chainages show in the general number format, in the table and its copy alike.
TEST_F(ActualTableTest, NumbersInTheGeneralFormatFilledAndCopied)
{
    addLines(1);
    for (const GeneralNumberCase& c : kGeneralNumberCases) {
        store.Actuals[1].ChainageFrom = c.value;
        table->FillGrid();
        EXPECT_EQ(cell(ChgFromCol, 1), QString::fromLatin1(c.text)) << c.text;
        const QStringList fields = table->copyText().split(QStringLiteral("\r\n")).value(2).split(QLatin1Char('\t'));
        EXPECT_EQ(fields.value(ChgFromCol), QLatin1Char('"') + QString::fromLatin1(c.text) + QLatin1Char('"')) << c.text;
    }
}

TEST_F(ActualTableTest, ThreeRefLessLinesReplaceTenRecords)
{
    addLines(10);
    store.Actuals[2].Type = Record::Milestone;
    table->setFilters({.wbs = 2});
    table->FillGrid();
    // Three rows would replace ten records, so the paste asks first and the scripted Yes lets it
    // go ahead.
    scripted.messages.expect(platform::Answer::Yes);   // asked first: 3 rows replace the 10 actuals
    // The rows carry no Ref and mix a CRLF with a bare LF line end. The second row's kind B sits
    // in column 10, with its second pair 5 and 6 after it.
    ASSERT_TRUE(table->paste(wholeRows(QStringLiteral("\t\t\t\t\t\tone\r\n\t\t\t\t\t\ttwo\t\t\t\tB\t5\t6\n\t\t\t\t\t\tthree"))));
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("Replace the 10 actuals with 3 rows from the clipboard?"));
    ASSERT_EQ(store.ActualCount(), 3);
    // The paste clears the WBS filter, and sequences restart at 1.
    EXPECT_EQ(table->filters().wbs, 0);
    EXPECT_EQ(sequences(), (std::vector<int>{1, 2, 3}));
    const char* names[] = {"one", "two", "three"};
    for (int p = 1; p <= 3; ++p) {
        const Record& r = store.Actuals[p];
        EXPECT_EQ(model::readField(r.Description), QString::fromLatin1(names[p - 1]));
        // Dates left empty take the startup day and a duration of 2. The chainage to becomes 1.
        EXPECT_EQ(r.DateFrom, model::StartupDate());
        EXPECT_EQ(r.Duration, 2.0);
        EXPECT_EQ(r.ChainageTo, 1.0);
    }
    EXPECT_EQ(store.Actuals[1].Type, Record::Line);
    EXPECT_EQ(store.Actuals[2].Type, Record::Box);        // a pasted kind is kept
    EXPECT_EQ(store.Actuals[2].ChainageTo2, 6.0);
    EXPECT_TRUE(table->takeChanges().modified);
}

// Copy then Paste gives every record back byte for byte, boxes, milestones
// and values beyond the digits shown included, in each locale.
TEST_F(ActualTableTest, PasteReadsItsOwnCopyBack)
{
    // Each locale runs the full copy and paste cycle, and the locale is set back to an empty
    // QString at the end of each pass.
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        model::setNumberLocale(QString::fromLatin1(locale));
        store.Actuals.truncate(0);
        addLines(3);
        // 1/3 and 20/3 have more digits than a cell shows, and the description holds a comma and
        // quotes, so a byte-for-byte match needs all digits and quoting read back.
        store.Actuals[1].ChainageFrom = 1.0 / 3.0;
        store.Actuals[2].Type = Record::Milestone;
        store.Actuals[3].Type = Record::Box;
        store.Actuals[3].ChainageTo2 = 20.0 / 3.0;
        model::writeField(store.Actuals[3].Description, QStringLiteral("Kerb, \"type\" 2"));
        table->FillGrid();
        const std::vector<Record> copied(store.Actuals.begin(), store.Actuals.end());
        ASSERT_TRUE(table->paste(table->copyText()));
        EXPECT_TRUE(scripted.messages.shown().empty());
        ASSERT_EQ(store.ActualCount(), 3);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(std::memcmp(&copied[size_t(p - 1)], &store.Actuals[p], sizeof(Record)), 0) << p;
        model::setNumberLocale(QString());
    }
}

// A pasted row is stored as the clipboard holds it, over the record it
// replaces, or the paste is refused once and nothing changes.
TEST_F(ActualTableTest, PasteStoresWhatTheClipboardHoldsOrRefusesItOnce)
{
    struct Case {
        const char* name;
        QString text;
        QString refused;   // empty: stored
        // Checks the record a stored paste leaves. Cases that are refused leave it empty.
        std::function<bool(const Record&)> holds = {};
        bool whole = true;   // the cells a record needs given; else only padded
    };
    const Case cases[] = {
        {"DateFromOnly", QStringLiteral("1\t1\t02/04/2026"), QStringLiteral("Line 1 of the clipboard, column \"Date to\""),
         {}, false},
        {"QuotedDescription", QStringLiteral("1\t2\t01/05/2026\t03/05/2026\t10\t20\t\"Kerb, \"\"type\"\" 2\""), {},
         [](const Record& r) { return model::readField(r.Description) == QStringLiteral("Kerb, \"type\" 2"); }},
        {"KindInSmallLetters", QStringLiteral("1\t1\t01/05/2026\t03/05/2026\t10\t20\t\t\t\t\tb\t30\t40"), {},
         [](const Record& r) { return r.Type == Record::Box && r.ChainageTo2 == 40.0; }},
        {"NoSuchDay", QStringLiteral("1\t1\t31/02/2027"), QStringLiteral("Line 1 of the clipboard, column \"Date from\"")},
        {"DecimalComma", QStringLiteral("1\t1\t01/05/2026\t03/05/2026\t250,50"), QStringLiteral("column \"Chainage from\"")},
        {"NotFinite", QStringLiteral("1\t1\t01/05/2026\t03/05/2026\t1\t1e309"), QStringLiteral("column \"Chainage to\"")},
        {"UnknownKind", QStringLiteral("1\t1\t01/05/2026\t03/05/2026\t1\t2\t\t\t\t\tX"), QStringLiteral("column \"Line or Box\"")},
        {"NotInTheCodePage", QStringLiteral("1\t1\t\t\t\t\t\u0141\u00f3d\u017a"), QStringLiteral("column \"Description\"")},
        {"TooLong", QStringLiteral("1\t1\t\t\t\t\t") + QString(150, QLatin1Char('d')), QStringLiteral("column \"Description\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Actuals.truncate(0);
        scripted.messages.clear();
        // One record before each paste means a one-row paste has no fewer rows than the store, so
        // no question is asked.
        addLines(1);   // no row fewer than the actuals: nothing to ask
        table->FillGrid();
        const std::vector<Record> before(store.Actuals.begin(), store.Actuals.end());
        // A row given only a start date is padded but not completed, so its missing "Date to" is
        // refused.
        const QString text = c.whole ? wholeRows(c.text) : testsupport::wholeRows(c.text, ColCount);
        if (c.refused.isEmpty()) {
            ASSERT_TRUE(table->paste(text));
            EXPECT_TRUE(scripted.messages.shown().empty());
            ASSERT_EQ(store.ActualCount(), 1);
            EXPECT_TRUE(c.holds(store.Actuals[1]));
            continue;
        }
        scripted.messages.expect(platform::Answer::Ok);
        // A refused paste shows one message containing the expected fragment and leaves the single
        // record byte for byte as it was.
        EXPECT_FALSE(table->paste(text));
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_TRUE(scripted.messages.shown()[0].text.contains(c.refused)) << scripted.messages.shown()[0].text.toStdString();
        ASSERT_EQ(store.ActualCount(), 1);
        for (int p = 1; p <= 1; ++p)
            EXPECT_EQ(std::memcmp(&before[size_t(p - 1)], &store.Actuals[p], sizeof(Record)), 0);
    }
}

// A WBS or code number outside its list goes back to the first item, as
// pastes always did, and the one message says where.
TEST_F(ActualTableTest, PasteRepairsANumberOutsideItsListAndSaysSo)
{
    scripted.messages.expect(platform::Answer::Ok);
    // WBS 99 and code 1 value 7 both fall outside their lists.
    ASSERT_TRUE(table->paste(wholeRows(QStringLiteral("1\t99\t01/05/2026\t03/05/2026\t1\t2\t\t\t\t\tL\t\t\t\t\t7"))));
    // Element 99 goes back to 1 and code 7 to 0, and one message names both with their line
    // numbers.
    EXPECT_EQ(store.Actuals[1].ElementRef, 1);
    EXPECT_EQ(store.Actuals[1].ActivityCode1, 0);
    EXPECT_EQ(store.Actuals[1].DateFrom, model::dayNumber(2026, 5, 1));
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    const QString& text = scripted.messages.shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("line 1, \"WBS\" 99 put back to 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("line 1, \"Activity Code 1\" 7 put back to none"))) << text.toStdString();
}

TEST_F(ActualTableTest, OneLineWithoutALineEndKeepsItsLastCharacter)
{
    // ColCount - 7 more tabs after the seventh field make exactly ColCount fields. "abc" is the
    // last one, with no line end after it.
    ASSERT_TRUE(table->paste(QStringLiteral("7\t2\t01/05/2026\t03/05/2026\t10\t20\tabc") + QString(ColCount - 7, QLatin1Char('\t'))));
    ASSERT_EQ(store.ActualCount(), 1);
    EXPECT_EQ(model::readField(store.Actuals[1].Description), QStringLiteral("abc"));
    EXPECT_EQ(store.Actuals[1].ElementRef, 2);
    // The pasted Ref "7" is replaced by the position, 1. The DateTo of 3 May is stored as 4 May.
    EXPECT_EQ(store.Actuals[1].DateTo, model::dayNumber(2026, 5, 4));
    EXPECT_EQ(store.Actuals[1].Ref, 1);
}

TEST_F(ActualTableTest, PasteOfTheCapacityIntoAFullProjectKeepsEveryRow)
{
    // The store is filled to MaxRows records, and the clipboard holds ActualCapacity one-line
    // rows.
    store.Actuals.reserve(ActualTable::MaxRows);
    for (int i = 1; i <= ActualTable::MaxRows; ++i)
        ASSERT_NE(store.Actuals.add(line(i, kMay1, kMay1, 0, 1)), 0);
    QString text;
    text.reserve(ActualTable::MaxRows * 16 + 32);
    for (int i = 0; i < model::ActualCapacity; ++i)
        text += wholeRows(QStringLiteral("\t\t\t\t\t\td\r\n"));
    table->FillGrid();
    // No question is scripted, so a paste with no fewer rows than the records replaces them
    // without asking.
    ASSERT_TRUE(table->paste(text));
    ASSERT_EQ(store.ActualCount(), model::ActualCapacity);
    EXPECT_EQ(model::readField(store.Actuals[model::ActualCapacity].Description), QStringLiteral("d"));

    // One more row is refused, not cut.
    scripted.messages.expect(platform::Answer::Ok);
    // One row past capacity refuses the whole paste with one message, and the last record keeps
    // its "d".
    EXPECT_FALSE(table->paste(text + wholeRows(QStringLiteral("\t\t\t\t\t\te"))));
    EXPECT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(model::readField(store.Actuals[model::ActualCapacity].Description), QStringLiteral("d"));
}

// ---- Keys and drawing ----

TEST(ActualKeys, EachColumnTakesItsCharacters)
{
    struct Case { int col; char16_t typed; char16_t entered; };
    // A number cell takes every key, and the store refuses what does not read. The kind column
    // turns 'b' into 'B' and refuses 'x', Duration and Rate2 take no key, and backspace reaches
    // the WBS cell.
    const Case cases[] = {
        // A number cell takes every key: the store refuses what does not read.
        {WbsCol, u'7', u'7'}, {WbsCol, u'.', u'.'}, {Code2Col, u'a', u'a'},
        {ChgFromCol, u'-', u'-'}, {ChgTo2Col, u'.', u'.'}, {ChgToCol, u',', u','},
        {KindCol, u'b', u'B'}, {KindCol, u'M', u'M'}, {KindCol, u'x', 0},
        {DurationCol, u'1', 0}, {Rate2Col, u'1', 0}, {DescriptionCol, u'%', u'%'}, {DateToCol, u'/', u'/'},
        {WbsCol, u'\b', u'\b'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActualTable::acceptKey(c.col, QChar(c.typed)), QChar(c.entered)) << c.col << " " << char(c.typed);
}

// A WBS or code number typed outside its list is refused once, naming the
// list's range, the cell as typed and the record as it was; blank is the
// list's own (a code's none, the first element), never another item.
TEST_F(ActualTableTest, ANumberTypedOutsideItsListIsRefusedNamingItsRange)
{
    struct ListCol {
        int col;
        int lowest, highest;   // the fixture's lists
        int blank;             // what an emptied cell stores
        // The record field that the list column stores into.
        std::int32_t Record::*field;
    };
    const ListCol lists[] = {
        {WbsCol, 1, 5, 1, &Record::ElementRef},
        {Code1Col, 0, 3, 0, &Record::ActivityCode1},
        {Code2Col, 0, 3, 0, &Record::ActivityCode2},
        {Code3Col, 0, 3, 0, &Record::ActivityCode3},
    };
    constexpr int kRefused = -1, kBlank = -2;
    struct Typed {
        const char* text;
        int stored;
    };
    // A value outside the list, letters, a quote and a negative number are refused. "0" is stored,
    // except in WBS, where 0 is below the lowest item. An empty cell stores the list's blank, and
    // " 2 " stores 2 once trimmed.
    const Typed values[] = {{"9", kRefused}, {"x", kRefused}, {"x\"", kRefused}, {"-1", kRefused},
                            {"0", 0},        {"", kBlank},    {" 2 ", 2}};
    for (const ListCol& list : lists) {
        for (const Typed& value : values) {
            const QString text = QString::fromLatin1(value.text);
            SCOPED_TRACE(table->table().heading(list.col).toStdString() + " typed '" + value.text + "'");
            store.Actuals.truncate(0);
            addLines(3);
            for (Record& rec : store.Actuals) {
                // Every record gets WBS 3 and code 1, so each accepted value, and the blank of
                // each list, differs from what the record held.
                rec.ElementRef = 3;
                rec.ActivityCode1 = rec.ActivityCode2 = rec.ActivityCode3 = 1;
            }
            table->FillGrid();
            const Record before = store.Actuals[3];
            set(list.col, 3, text);
            // Maps a case to the value expected in this list. For WBS, "0" is below the lowest
            // item 1 and so is refused, while a code list stores it as none.
            int stored = value.stored == kBlank ? list.blank : value.stored;
            if (stored < list.lowest)
                stored = kRefused;
            scripted.messages.clear();
            const QString range = QStringLiteral("from %1 to %2").arg(list.lowest).arg(list.highest);
            if (stored == kRefused) {
                EXPECT_TRUE(table->cellRefusal(list.col, 3).contains(range)) << table->cellRefusal(list.col, 3).toStdString();
                scripted.messages.expect(platform::Answer::Ok);
                EXPECT_FALSE(table->StoreGrid());
                ASSERT_EQ(scripted.messages.shown().size(), 1u);
                EXPECT_TRUE(scripted.messages.shown()[0].text.contains(range))
                    << scripted.messages.shown()[0].text.toStdString();
                // A whole number is told it names no item of the list.
                const bool whole = model::parseInteger(text).has_value();
                EXPECT_EQ(scripted.messages.shown()[0].text.contains(QStringLiteral("'%1' is outside the list.").arg(text.trimmed())),
                          whole)
                    << scripted.messages.shown()[0].text.toStdString();
                EXPECT_EQ(std::memcmp(&before, &store.Actuals[3], sizeof before), 0) << "a refused value changed the record";
                // After a refusal the cell still holds the text as typed, untrimmed.
                EXPECT_EQ(cell(list.col, 3), text);
            } else {
                EXPECT_EQ(table->cellRefusal(list.col, 3), QString());
                EXPECT_TRUE(table->StoreGrid());
                EXPECT_TRUE(scripted.messages.shown().empty());
                EXPECT_EQ(store.Actuals[3].*list.field, stored);
            }
        }
    }
}

TEST_F(ActualTableTest, LengthColumnsAreDrawnWithTheLengthPattern)
{
    addLines(1);
    // updateFormats supplies the length pattern that drawText uses for the chainage columns.
    table->updateFormats();
    table->FillGrid();
    set(ChgFromCol, 1, QStringLiteral("1234.5"));
    set(ChgToCol, 1, QStringLiteral("-"));
    // The drawn text is formatted with that pattern while the cell keeps its typed "1234.5". An
    // unreadable "-" is drawn as typed, the description is drawn as empty, and row 0 draws the
    // heading.
    EXPECT_EQ(table->drawText(ChgFromCol, 1), QStringLiteral("1234.500"));
    EXPECT_EQ(cell(ChgFromCol, 1), QStringLiteral("1234.5"));
    EXPECT_EQ(table->drawText(ChgToCol, 1), QStringLiteral("-"));
    EXPECT_EQ(table->drawText(DescriptionCol, 1), QString());
    EXPECT_EQ(table->drawText(ChgFromCol, 0), QStringLiteral("Chainage from"));
}

// ---- Details ----

TEST_F(ActualTableTest, DetailsOfABoxAndTheKindWrittenBack)
{
    addLines(2);
    Record& box = store.Actuals[2];
    box.Type = Record::Box;
    // Six decimals show whether the details and the cell round the value or keep it.
    box.ChainageFrom2 = 210.123456;
    box.ChainageTo2 = 260.5;
    model::ComputeLengths(box);
    table->updateFormats();
    table->FillGrid();
    table->table().setRow(2);
    // The details show the second chainages with the length pattern: 210.123456 as "210.123",
    // 260.5 as "260.500".
    const Details d = table->details(table->detailsPosition());
    EXPECT_FALSE(d.empty);
    EXPECT_EQ(d.kind, Record::Box);
    EXPECT_EQ(d.chgFrom2, QStringLiteral("210.123"));
    EXPECT_EQ(d.localTo2, QStringLiteral("260.500"));

    table->table().setRow(1);
    // Turning line row 1 into a box fills its second pair from the first, so ChgFrom2 shows 100.
    table->setKindOfCurrentRow(Record::Box);
    EXPECT_EQ(cell(KindCol, 1), QStringLiteral("B"));
    EXPECT_EQ(cell(ChgFrom2Col, 1), QStringLiteral("100"));
    table->table().setRow(2);
    table->setKindOfCurrentRow(Record::Box);
    // Row 2's own second start chainage comes back in full from the record, not as the details'
    // rounded text.
    EXPECT_EQ(cell(ChgFrom2Col, 2), QStringLiteral("210.123456"));   // never rounded to "0.000"
    // Back to a line, the second-pair cell empties.
    table->setKindOfCurrentRow(Record::Line);
    EXPECT_EQ(cell(ChgFrom2Col, 2), QString());

    // A table over a new, empty store reports empty details with the startup day as the start
    // date.
    const Details none = ActualTable(*std::make_unique<model::ProjectStore>(), scripted.messages).details(1);
    EXPECT_TRUE(none.empty);
    EXPECT_EQ(none.dateFrom, model::StartupDate());
}

} // namespace
