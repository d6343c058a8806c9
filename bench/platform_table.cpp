// The editors' table at full size: 200,000 actual records of 20 columns,
// opened in a grid, scrolled a page at a time and sorted, painted each time.
// Run offscreen (the program sets QT_QPA_PLATFORM=offscreen itself).
#include "bench/BenchMain.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// Row count for every table built here; it also divides the memory counters into per-row figures.
constexpr int kRecords = 200000;
constexpr int kCols = 20;

// A small record as the actual editor shows one: numbers and dates, formatted on demand.
struct Actual {
    int ref;
    int wbs;
    double dateFrom;
    double dateTo;
    double chainageFrom;
    double chainageTo;
    double quantity;
    int codes[3];
    char kind;
};

// The records are generated once, on first call, from the fixed seed 11, so every benchmark and
// every run sees the same rows. Each benchmark calls this before measuring, so generation stays
// out of the timings and out of the memory differences.
const std::vector<Actual>& records()
{
    static const std::vector<Actual> all = [] {
        std::mt19937 random(11);
        std::vector<Actual> out(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            Actual& a = out[static_cast<size_t>(i)];
            a.ref = i + 1;
            a.wbs = 1 + static_cast<int>(random() % 900);
            // Dates are whole day numbers from 45000 to 46999, and each record ends 0 to 29 days
            // after it starts.
            a.dateFrom = 45000 + static_cast<int>(random() % 2000);
            a.dateTo = a.dateFrom + static_cast<int>(random() % 30);
            // Chainages run in tenths from 0.0 to 9999.9, and each span adds 0.0 to 499.9.
            a.chainageFrom = static_cast<double>(random() % 100000) / 10.0;
            a.chainageTo = a.chainageFrom + static_cast<double>(random() % 5000) / 10.0;
            a.quantity = static_cast<double>(random() % 100000) / 100.0;
            for (int& c : a.codes)
                c = static_cast<int>(random() % 50);
            a.kind = random() % 2 ? 'L' : 'B';
        }
        return out;
    }();
    return all;
}

// `record` is a 0-based index into records(), so record 0 gives "1" in column 0 and "Actual 1" in
// column 2. Columns 9 to 11 are empty when their code is zero. Columns 12 and up show the span
// plus the column number: from 100.0 to 150.5 at column 12 gives "62.5".
QString formatCell(int record, int col)
{
    const Actual& a = records()[static_cast<size_t>(record)];
    switch (col) {
    case 0: return QString::number(a.ref);
    case 1: return QString::number(a.wbs);
    case 2: return QStringLiteral("Actual %1").arg(a.ref);
    case 3: return QString::number(a.dateFrom, 'f', 0);
    case 4: return QString::number(a.dateTo, 'f', 0);
    case 5: return QString::number(a.chainageFrom, 'f', 1);
    case 6: return QString::number(a.chainageTo, 'f', 1);
    case 7: return QString::number(a.quantity, 'f', 2);
    case 8: return QString(QLatin1Char(a.kind));
    case 9: case 10: case 11: return a.codes[col - 9] ? QString::number(a.codes[col - 9]) : QString();
    default: return QString::number(a.chainageTo - a.chainageFrom + col, 'f', 1);
    }
}

// Resident set size in bytes: the second field of /proc/self/statm counts resident pages, which
// are multiplied by the page size. This gives 0 if the file can't be opened or read.
double residentBytes()
{
    malloc_trim(0);                                  // freed memory of earlier runs not counted

    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // Both fields must parse; otherwise resident stays 0 and the result is 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Fills the table with all records and headings before handing it to the grid, then sizes and
// shows the grid at 1600 x 900 so that paint() has one page to render.
struct OpenTable {
    platform::TextTable table{kCols};
    platform::StringGrid grid;
    OpenTable()
    {
        table.fill(kRecords, formatCell);
        for (int c = 0; c < kCols; ++c)
            table.setHeading(c, QStringLiteral("Column %1").arg(c));
        grid.setTable(table);
        grid.resize(1600, 900);
        grid.show();
    }
    // Each call renders into a fresh image of the grid's size. It is returned so that
    // DoNotOptimize can hold on to it.
    QImage paint()
    {
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        grid.render(&image);
        return image;
    }
};

// Memory beyond the records: the table (filled, sorted, 1,000 cells typed),
// then the grid over it (scrolled and painted; this includes the window's
// backing store of 1600 x 900 pixels), against one string per cell.
void BM_Memory(benchmark::State& state)
{
    // Brings the records into memory before the first reading, so the differences below count only
    // the table and the grid.
    records();
    for (auto _ : state) {
        // Three readings split the cost: before to filled is the table, and filled to shown is the
        // grid with its painting.
        const double before = residentBytes();
        platform::TextTable table(kCols);
        table.fill(kRecords, formatCell);
        table.sortRecords([](int a, int b) { return records()[static_cast<size_t>(a)].wbs < records()[static_cast<size_t>(b)].wbs; });
        for (int row = 1; row <= 1000; ++row)
            table.setCell(7, row, QStringLiteral("1.5"));
        const double filled = residentBytes();
        platform::StringGrid grid;
        grid.setTable(table);
        grid.resize(1600, 900);
        grid.show();
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        grid.render(&image);
        // Scrolls halfway and paints again, so the grid's memory also includes a page far from the
        // top. QScrollBar clamps the value to its range.
        grid.verticalScrollBar()->setValue(kRecords / 2);
        grid.render(&image);
        const double shown = residentBytes();
        // The table's own byte count, set beside what the process actually gained.
        state.counters["table_bytes_per_row"] = static_cast<double>(table.memoryBytes()) / kRecords;
        state.counters["table_rss_bytes_per_row"] = (filled - before) / kRecords;
        state.counters["grid_rss_MB"] = (shown - filled) / 1e6;
        state.counters["record_bytes"] = sizeof(Actual);
    }
}
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Yardstick: one QString for each of the 4,000,000 cells.
void BM_MemoryOfStringPerCell(benchmark::State& state)
{
    records();
    for (auto _ : state) {
        const double before = residentBytes();
        std::vector<QString> cells;
        // Reserving up front stops the vector's regrowth from adding to the reading.
        cells.reserve(static_cast<size_t>(kRecords) * kCols);
        for (int r = 0; r < kRecords; ++r)
            for (int c = 0; c < kCols; ++c)
                cells.push_back(formatCell(r, c));
        state.counters["rss_MB"] = (residentBytes() - before) / 1e6;
        state.counters["rss_bytes_per_row"] = (residentBytes() - before) / kRecords;
    }
}
BENCHMARK(BM_MemoryOfStringPerCell)->Iterations(1)->Unit(benchmark::kMillisecond);

// Open: fill the buffer, build the grid over it and paint the first page.
void BM_OpenTable(benchmark::State& state)
{
    records();
    for (auto _ : state) {
        // Build, first paint and teardown all fall inside each timed iteration, because the
        // unique_ptr frees the table and grid at the end of the loop body.
        auto open = std::make_unique<OpenTable>();
        benchmark::DoNotOptimize(open->paint());
    }
    state.counters["rows"] = kRecords;
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

// A page down (or a jump to a random row), painted.
void BM_ScrollPage(benchmark::State& state)
{
    OpenTable open;
    // The first paint happens before timing starts, so setup costs stay out of the page timings.
    open.paint();
    std::mt19937 random(3);
    const bool jump = state.range(0) != 0;
    for (auto _ : state) {
        QScrollBar* bar = open.grid.verticalScrollBar();
        // A jump picks a value in [0, maximum). Paging wraps by modulo instead of stopping at the
        // end: from maximum - 10 with a step of 50, the next value is 40.
        const int next = jump ? static_cast<int>(random() % static_cast<unsigned>(bar->maximum()))
                              : (bar->value() + bar->pageStep()) % bar->maximum();
        bar->setValue(next);
        benchmark::DoNotOptimize(open.paint());
    }
}
BENCHMARK(BM_ScrollPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Sort by a column through the row order, then show the sorted page.
void BM_SortTable(benchmark::State& state)
{
    OpenTable open;
    open.paint();
    // Flipping the direction makes each sort start from the opposite of the order it produces.
    bool up = true;
    for (auto _ : state) {
        const std::vector<Actual>& r = records();
        open.table.sortRecords([&](int a, int b) {
            const double x = r[static_cast<size_t>(a)].chainageFrom;
            const double y = r[static_cast<size_t>(b)].chainageFrom;
            return up ? x < y : x > y;
        });
        up = !up;
        benchmark::DoNotOptimize(open.paint());
    }
}
BENCHMARK(BM_SortTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before runBenchmarks constructs the application, which is when Qt picks its platform
    // plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QApplication>(argc, argv);
}
