// The actual progress table at capacity: 200,000 actual records, with the
// filters off and with a WBS filter on (argument 1) that shows about half of
// them. Each case starts from the same project; the times are one command.
#include "actual/ActualLabelTable.h"
#include "actual/ActualTable.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kRecords = 200000;
constexpr int kElements = 20;

// Answers Ok to every message box, so no case waits on a dialog.
class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxCall&) override { return platform::Answer::Ok; }
};

// The template project, built once: elements up to 20, ten values for each of activity codes 1..3,
// and 200,000 actuals. The actuals come from a generator with a fixed seed, so every run gets the
// same rows.
std::unique_ptr<model::ProjectStore> fullProject()
{
    auto s = std::make_unique<model::ProjectStore>();
    for (int e = 2; e <= kElements; ++e)
        (void)s->InsertElement(e);
    for (int code = 1; code <= 3; ++code)
        for (int v = 1; v <= 10; ++v)
            (void)s->InsertActivityCodeValue(code, v);
    std::mt19937 random(5);
    const char* words[] = {"Excavation", "fill", "Subbase", "asphalt", "Kerbs", "drainage"};
    s->Actuals.reserve(kRecords);
    for (int i = 1; i <= kRecords; ++i) {
        model::actual a;
        a.Ref = i;
        a.SavedSequence = i;
        a.ElementRef = 1 + static_cast<int>(random() % 2);     // half pass the filter
        // Dates run from day 45000 across 2000 days, and each record lasts 1..30 days.
        a.DateFrom = 45000 + static_cast<int>(random() % 2000);
        a.DateTo = a.DateFrom + 1 + static_cast<int>(random() % 30);
        // Chainages are in tenths, from 0 to 9999.9, with lengths up to 499.9.
        a.ChainageFrom = static_cast<double>(random() % 100000) / 10.0;
        a.ChainageTo = a.ChainageFrom + static_cast<double>(random() % 5000) / 10.0;
        // About one record in four is a box, whose second chainages sit 10 beyond the first; lines
        // repeat the first chainages.
        a.Type = random() % 4 == 0 ? model::actual::Box : model::actual::Line;
        a.ChainageFrom2 = a.Type == model::actual::Box ? a.ChainageFrom + 10 : a.ChainageFrom;
        a.ChainageTo2 = a.Type == model::actual::Box ? a.ChainageTo + 10 : a.ChainageTo;
        // Values run 0..10, where 1..10 are the code values inserted above.
        a.ActivityCode1 = static_cast<int>(random() % 11);
        // Descriptions repeat every 977 records, so the description sort meets many equal keys.
        model::writeField(a.Description, QString::fromLatin1(words[random() % 6]) + QString::number(i % 977));
        // Duration, lengths, span and rates are filled by the model's own routines rather than by
        // hand.
        model::ComputeDuration(a);
        model::ComputeLengths(a);
        model::ComputeSpan(a);
        model::ComputeRates(a);
        (void)s->Actuals.add(a);
    }
    s->NextActualSeq = kRecords;
    return s;
}

// One project per case, copied from a template built once.
struct Fixture {
    std::unique_ptr<model::ProjectStore> store;
    SilentBoxes boxes;
    std::unique_ptr<actuals::ActualTable> table;

    explicit Fixture(const benchmark::State& state)
    {
        // A function-local static: the first case to run builds it and all later cases reuse it.
        // Each fixture works on its own copy, so one case's edits never reach the next.
        static const std::unique_ptr<model::ProjectStore> full = fullProject();
        store = std::make_unique<model::ProjectStore>(*full);
        table = std::make_unique<actuals::ActualTable>(*store, boxes);
        // Argument 1 turns on the WBS filter with value 1.
        if (state.range(0) == 1)
            table->setFilters({.wbs = 1});
        // The formats and a first fill come before the timing, so each case measures only its own
        // command.
        table->updateFormats();
        table->FillGrid();
    }
};

void BM_Open(benchmark::State& state)
{
    Fixture f(state);
    for (auto _ : state) {
        f.table->FillGrid();
        // The timed open is a refill, plus the statistics and the details at the current position.
        benchmark::DoNotOptimize(f.table->statistics());
        f.table->details(f.table->detailsPosition());
    }
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EnterAfterOneRow(benchmark::State& state)
{
    Fixture f(state);
    int n = 0;
    for (auto _ : state) {
        // Each pass types a new text, so every StoreGrid has a changed cell to store.
        f.table->table().setCell(actuals::DescriptionCol, 5, QStringLiteral("typed %1").arg(++n));
        f.table->StoreGrid();
    }
}
BENCHMARK(BM_EnterAfterOneRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StoreAllRows(benchmark::State& state)
{
    Fixture f(state);
    int n = 0;
    for (auto _ : state) {
        // Editing every row is untimed; only StoreGrid is measured.
        state.PauseTiming();
        ++n;
        auto& t = f.table->table();
        for (int r = 1; r < t.rowCount(); ++r)
            t.setCell(actuals::DescriptionCol, r, QStringLiteral("edit %1").arg(n));
        state.ResumeTiming();
        f.table->StoreGrid();
    }
}
// Only three iterations, since each one stores every row.
BENCHMARK(BM_StoreAllRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Copy: the whole table as the clipboard text; text_bytes is its size, to set
// the memory the copy takes beside.
void BM_Copy(benchmark::State& state)
{
    Fixture f(state);
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = f.table->copyText();
        size = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    // A QString holds UTF-16, two bytes per code unit, hence the factor of 2.
    state.counters["text_bytes"] = static_cast<double>(size) * 2;
}
BENCHMARK(BM_Copy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SortDateFrom(benchmark::State& state)
{
    Fixture f(state);
    for (auto _ : state)
        f.table->SortByColumn(actuals::DateFromCol);
}
BENCHMARK(BM_SortDateFrom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SortDescription(benchmark::State& state)
{
    Fixture f(state);
    for (auto _ : state)
        f.table->SortByColumn(actuals::DescriptionCol);
}
BENCHMARK(BM_SortDescription)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AddOnRow1(benchmark::State& state)
{
    Fixture f(state);
    for (auto _ : state) {
        f.table->table().setRow(1);
        f.table->AddBtnClick();
        // Untimed clean-up: removes record 2, then renumbers and refills before the next timed
        // add.
        state.PauseTiming();
        f.store->Actuals.remove(2);
        f.table->RenumberTasks();
        f.table->FillGrid();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddOnRow1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DeleteOnRow1(benchmark::State& state)
{
    Fixture f(state);
    for (auto _ : state) {
        f.table->table().setRow(1);
        f.table->table().setRowRange({1, 1});
        f.table->DeleteBtnClick();
        state.PauseTiming();
        (void)f.store->Actuals.insert(1, f.store->Actuals[1]);
        f.table->RenumberTasks();
        f.table->FillGrid();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteOnRow1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Delete100000Rows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting uses up the project, so each iteration builds a fresh fixture outside the
        // timing.
        Fixture f(state);
        const int rows = f.table->table().rowCount() - 1;
        // std::min keeps the selection inside the grid when the filter shows fewer than 100,000
        // rows.
        f.table->table().setRowRange({1, std::min(rows, 100000)});
        f.table->table().setRow(1);
        state.ResumeTiming();
        f.table->DeleteBtnClick();
    }
}
BENCHMARK(BM_Delete100000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Paste200000Rows(benchmark::State& state)
{
    QString text;
    // The paste text is built once, outside the timing: one tab-separated line per record, ending
    // in CR LF, with dates written by formatShortDate in the format main sets.
    for (int i = 0; i < kRecords; ++i)
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\tpasted %7\t\t\t\tL\t\t\t\t\t%8\t\t\r\n")
                    .arg(i + 1)
                    .arg(1 + i % 5)
                    .arg(model::formatShortDate(45000 + i % 700))
                    .arg(model::formatShortDate(45003 + i % 700))
                    .arg(i * 2)
                    .arg(i * 2 + 7)
                    .arg(i)
                    .arg(i % 4);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh project each time, so every paste starts from the same 200,000 records.
        Fixture f(state);
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.table->paste(text));
    }
}
BENCHMARK(BM_Paste200000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LabelsShown(benchmark::State& state)
{
    Fixture f(state);
    actuals::ActualLabelTable labels(*f.store);
    for (auto _ : state)
        labels.fill();
}
BENCHMARK(BM_LabelsShown)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LabelsKeyInForAll(benchmark::State& state)
{
    Fixture f(state);
    actuals::ActualLabelTable labels(*f.store);
    labels.fill();
    int n = 0;
    // Offsets cycle through 1..9 and 0, so each pass sets a value that differs from the last.
    for (auto _ : state)
        labels.setAllChainageOffsets(QString::number(++n % 10));
}
BENCHMARK(BM_LabelsKeyInForAll)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LabelsApply(benchmark::State& state)
{
    Fixture f(state);
    actuals::ActualLabelTable labels(*f.store);
    labels.fill();
    // The offsets are set once, before the timing; the loop measures apply alone.
    labels.setAllTimeOffsets(QStringLiteral("-1.5"));
    for (auto _ : state)
        benchmark::DoNotOptimize(labels.apply(2, true));
}
BENCHMARK(BM_LabelsApply)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The core application object is created before the benchmark library reads its arguments and
    // lives for the whole run.
    QCoreApplication app(argc, argv);
    // A numeric short date format, as most locales have; LV_BENCH_DATE_FORMAT
    // names another (the C locale's "d MMM yyyy" parses far more slowly).
    const QByteArray format = qgetenv("LV_BENCH_DATE_FORMAT");
    // An empty or unset variable falls back to dd/MM/yyyy.
    model::setShortDateFormat(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : QString::fromUtf8(format));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
