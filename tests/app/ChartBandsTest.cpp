#include "app/ChartBands.h"

#include "chart/ChartBody.h"
#include "model/ProjectStore.h"
#include "platform/ImageCanvas.h"

#include "tests/chart/ChartBodyFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace chartbodyfixture;

TEST(ChartBands, BandsDrawnAtOnceMakeTheSameImage)
{
    model::ProjectStore one = fixture();
    const QImage whole = drawnImage(one);
    for (int threads : {1, 3, 7}) {
        model::ProjectStore other = fixture();
        QImage banded(ChartWidth, ChartHeight, QImage::Format_RGB32);
        banded.fill(Qt::black);
        drawChartOnImage(other, {}, banded, threads);
        EXPECT_TRUE(banded == whole) << threads << " threads";
        // What a drawing writes into the project is written the same way.
        EXPECT_EQ(std::memcmp(&other.WorkingLayout, &one.WorkingLayout, sizeof one.WorkingLayout), 0);
        EXPECT_EQ(other.ElementFilterMode, one.ElementFilterMode);
    }
}


// Bands drawn at once match one canvas in every orientation, with labels
// along their lines, a background picture, on premultiplied pixels and on
// rows padded past the image's width (which no band may write).
TEST(ChartBands, BandsMatchTheWholeDrawingForVariedCharts)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, 200 - x - y));
    struct Case { bool down, leftToRight, along, picture; QImage::Format format; int padding; };
    const Case cases[] = {
        {true, true, false, false, QImage::Format_RGB32, 0},
        {false, true, true, false, QImage::Format_RGB32, 16},
        {true, false, true, true, QImage::Format_ARGB32_Premultiplied, 4},
        {false, false, true, false, QImage::Format_ARGB32_Premultiplied, 0},
        {false, false, false, true, QImage::Format_RGB32, 12},
    };
    for (const Case& c : cases) {
        auto project = [&] {
            model::ProjectStore s = fixture();
            s.WorkingLayout.TimeRunsDown = c.down;
            s.WorkingLayout.ChainageLeftToRight = c.leftToRight;
            s.WorkingLayout.PlannedLabelsAlongLine = c.along;
            s.WorkingLayout.ActualLabelsAlongLine = c.along;
            s.DrawingSettings.ChartPictureShown = c.picture;
            return s;
        };
        chart::ChartBodyView view;
        view.chartPicture = &picture;
        view.chartPictureLoaded = true;
        model::ProjectStore one = project();
        QImage whole(ChartWidth, ChartHeight, c.format);
        whole.fill(Qt::white);
        {
            platform::ImageCanvas canvas(&whole);
            chart::DrawChart(one, view, canvas, 0, 0, ChartWidth, ChartHeight);
        }
        const std::string at = std::to_string(c.down) + std::to_string(c.leftToRight) + std::to_string(c.along)
                               + std::to_string(c.picture) + " format " + std::to_string(c.format);
        for (int threads : {2, 5}) {
            model::ProjectStore other = project();
            const qsizetype bytesPerLine = ChartWidth * 4 + c.padding * 4;
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bytesPerLine / 4 * ChartHeight), 0x5A5A5A5Au);
            QImage banded(reinterpret_cast<uchar*>(pixels.data()), ChartWidth, ChartHeight, bytesPerLine, c.format);
            banded.fill(Qt::white);
            drawChartOnImage(other, view, banded, threads);
            int differ = 0;
            for (int y = 0; y < ChartHeight; ++y)
                differ += std::memcmp(banded.constScanLine(y), whole.constScanLine(y), ChartWidth * 4) != 0;
            EXPECT_EQ(differ, 0) << at << ", " << threads << " threads: rows differing";
            int padding = 0;
            for (int y = 0; y < ChartHeight; ++y)
                for (int x = ChartWidth; x < ChartWidth + c.padding; ++x)
                    padding += pixels[static_cast<std::size_t>(y * (bytesPerLine / 4) + x)] != 0x5A5A5A5Au;
            EXPECT_EQ(padding, 0) << at;
            EXPECT_EQ(std::memcmp(&other.WorkingLayout, &one.WorkingLayout, sizeof one.WorkingLayout), 0) << at;
            for (int k = 1; k <= model::BaselineCount; ++k)
                for (int i = 1; i <= one.BaselineTaskCount(k); ++i)
                    EXPECT_EQ(std::memcmp(&other.BaselineTasks[k][i], &one.BaselineTasks[k][i],
                                          sizeof one.BaselineTasks[k][i]), 0) << at;
            for (int i = 1; i <= one.ElementCount(); ++i)
                EXPECT_EQ(other.Elements[i].OnPage, one.Elements[i].OnPage) << at;
        }
    }
}

} // namespace
