/*
 * Measures how long a canvas takes to write 600,000 rotated short labels into a 1920 x 1080 image,
 * once for each blend kernel into RGB32 and once into ARGB32. labels() builds the list once with a
 * fixed seed, so every run and every kernel draws the same texts at the same points. drawLabels
 * sets each label's angle and alignment before textOut. Each benchmark skips a kernel the
 * processor lacks, clears the image to white and makes a new canvas every pass, and reports labels
 * drawn as items processed.
 */
#include "bench/BenchMain.h"
#include "platform/ImageCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Labels as a full chart writes them: 600,000 small texts turned along steep
// task lines (50 turns), a third of them dates, most texts different, spread
// over a 1920 x 1080 image.
struct Label {
    QPoint at;
    int escapement;
    // True for every third label, which is drawn right-aligned and holds a date.
    bool right;
    QString text;
};

const std::vector<Label>& labels()
{
    static const std::vector<Label> all = [] {
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::mt19937 random(7);
        std::vector<Label> out;
        out.reserve(600000);
        for (int i = 0; i < 600000; ++i) {
            Label l;
            // Points fall anywhere inside the 1920 x 1080 image.
            l.at = QPoint(static_cast<int>(random() % 1920), static_cast<int>(random() % 1080));
            // Gives 50 angles from -900 to -753 in steps of 3, e.g. a draw of 10 gives -870.
            l.escapement = -900 + static_cast<int>(random() % 50) * 3;
            l.right = i % 3 == 0;
            const int n = static_cast<int>(random() % 250000);
            // n = 42 gives "15 Jul 2024" for a date label; otherwise both %1 take n, giving "42
            // Task 42".
            l.text = l.right ? QStringLiteral("%1 %2 %3")
                                   .arg(1 + n % 28)
                                   .arg(QLatin1String(months[n % 12]))
                                   .arg(2024 + n % 3)
                             : QStringLiteral("%1 Task %1").arg(n);
            out.push_back(std::move(l));
        }
        return out;
    }();
    return all;
}

void drawLabels(platform::Canvas& canvas)
{
    platform::Font f;
    // Size and brush stay fixed; only the angle and alignment change from label to label.
    f.height = -8;
    f.width = 4;
    canvas.setBrushStyle(platform::BrushStyle::Clear);
    for (const Label& l : labels()) {
        // Escapement and orientation take the same value, so every label is set again before it is
        // drawn.
        f.escapement = f.orientation = l.escapement;
        canvas.setFont(f);
        canvas.setTextAlign({l.right ? platform::HAlign::Right : platform::HAlign::Left, platform::VAlign::Bottom});
        canvas.textOut(l.at.x(), l.at.y(), l.text);
    }
}

// Into an RGB32 image the labels are written straight into its pixels, by
// each blending kernel; an ARGB32 one shows what the painter takes for them.
void BM_LabelsIntoImage(benchmark::State& state, QImage::Format format, platform::BlendKernel kernel)
{
    if (!platform::blendKernelAvailable(kernel)) {
        state.SkipWithError("the processor lacks the kernel");
        return;
    }
    QImage image(1920, 1080, format);
    (void)labels();
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::ImageCanvas canvas(&image, kernel);
        drawLabels(canvas);
    }
    // Counts every label of every pass.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels().size()));
}
// Direct takes whichever kernel fastestBlendKernel reports; the other three name one kernel each
// and are skipped where it is missing.
BENCHMARK_CAPTURE(BM_LabelsIntoImage, Direct, QImage::Format_RGB32, platform::fastestBlendKernel())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LabelsIntoImage, Portable, QImage::Format_RGB32, platform::BlendKernel::Portable)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LabelsIntoImage, Sse2, QImage::Format_RGB32, platform::BlendKernel::Sse2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LabelsIntoImage, Avx2, QImage::Format_RGB32, platform::BlendKernel::Avx2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// Runs once only.
BENCHMARK_CAPTURE(BM_LabelsIntoImage, ThroughPainter, QImage::Format_ARGB32, platform::fastestBlendKernel())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Text is drawn here, so runBenchmarks is given QGuiApplication rather than the
    // QCoreApplication the table benchmarks use.
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
