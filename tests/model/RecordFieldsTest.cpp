#include "model/ProjectStore.h"
#include "model/RecordFields.h"

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The runs of a record's field table lie inside the record, each field on
// its own alignment, none over another; and the record as the program makes
// it holds nothing its fields refuse, so the readers never change a new one.
template <class Record>
void expectSoundTable(const Record& made, const char* name)
{
    SCOPED_TRACE(name);
    const auto runs = model::fieldsOf<Record>();
    ASSERT_FALSE(runs.empty());
    std::vector<bool> taken(sizeof(Record), false);
    for (const model::FieldRun& run : runs) {
        const std::size_t size = model::fieldSize(run.kind);
        ASSERT_LE(run.first, run.last);
        ASSERT_LE(run.last + size, sizeof(Record));
        EXPECT_EQ(run.first % size, 0u) << run.first;
        EXPECT_EQ((run.last - run.first) % size, 0u) << run.first;
        for (std::size_t at = run.first; at < run.last + size; ++at) {
            EXPECT_FALSE(taken[at]) << "byte " << at << " listed twice";
            taken[at] = true;
        }
    }
    model::visitFields(made, [](const model::FieldRun& run, auto value) {
        if constexpr (std::is_same_v<decltype(value), std::int32_t>)
            EXPECT_TRUE(run.range.holds(value)) << "from byte " << run.first << ": " << value;
        else
            EXPECT_TRUE(model::withinField(run.kind, value)) << "from byte " << run.first << ": " << value;
    });
}

TEST(RecordFields, TablesLieInsideTheirRecordsAndTakeWhatTheProgramMakes)
{
    const model::ProjectStore store;
    expectSoundTable(store.Project, "project header");
    expectSoundTable(store.WorkingLayout, "working layout");
    expectSoundTable(store.Elements[1], "element");
    expectSoundTable(model::planned(), "planned");
    expectSoundTable(model::actual(), "actual");
    expectSoundTable(model::Annotate(), "free text");
    expectSoundTable(model::ChgMilestone(), "chainage milestone");
    expectSoundTable(model::DateMilestone(), "date milestone");
    expectSoundTable(model::SchemShape(), "schematic shape");
    expectSoundTable(model::SchemLine(), "schematic line");
    expectSoundTable(model::SchemText(), "schematic text");
    expectSoundTable(model::ActivityCodeValue(1, 1, store.Project.DefaultLineWidth), "activity code value");
}

// The kinds' ends: a date shown as it is takes any time of 31/12/9999 but not
// 1/1/10000; a finish takes the end of that day; numbers end at 1E15.
TEST(RecordFields, KindsEndWhereTheFieldsDo)
{
    using model::FieldKind;
    struct Case {
        FieldKind kind;
        double value;
        bool within;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {FieldKind::Date, model::FirstDayNumber, true},       {FieldKind::Date, model::FirstDayNumber - 0.5, false},
        {FieldKind::Date, model::LastDayNumber + 0.99, true}, {FieldKind::Date, model::LastDayNumber + 1.0, false},
        {FieldKind::DayEnd, model::LastDayNumber + 1.0, true}, {FieldKind::DayEnd, model::LastDayNumber + 1.5, false},
        {FieldKind::Number, 1e15, true},                      {FieldKind::Number, -1e15, true},
        {FieldKind::Number, 1.0000001e15, false},             {FieldKind::Number, -1e308, false},
        {FieldKind::Number, nan, false},                      {FieldKind::Date, nan, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::withinField(c.kind, c.value), c.within) << int(c.kind) << " " << c.value;
    EXPECT_TRUE(model::DrawnSize.holds(0));
    EXPECT_FALSE(model::DrawnSize.holds(-1));
    EXPECT_TRUE(model::SignedDrawnSize.holds(-10000));
    EXPECT_FALSE(model::Spacing.holds(model::LargestSpacing + 1));
}

} // namespace
