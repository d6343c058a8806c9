/*
 * Draws the demo page onto an image and compares it with a stored reference picture, once as drawn
 * and once mirrored in both axes. drawDemo fixes the short date format and the default locale
 * before drawing, so the labels match on every machine, and clears the date format afterwards.
 * With LV_UPDATE_REFERENCE set, the test rewrites the reference instead of comparing. A failing
 * comparison saves the new drawing to the temporary directory for review. A further test records
 * the page, replays the recording onto an image and holds it to a direct drawing.
 */
#include "tests/chart/DemoPage.h"

#include "model/DayNumber.h"
#include "platform/ImageCanvas.h"
#include "platform/RecordingCanvas.h"

#include "tests/support/QtPrint.h"

#include <QDir>
#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 1188 / 40 = 29.7 cm across and 840 / 40 = 21 cm down.
constexpr int PageWidth = 1188;     // A4 landscape at 40 device units per centimetre
constexpr int PageHeight = 840;

QImage drawDemo(bool timeRunsDown = true, bool chainageLeftToRight = true)
{
    // The labels drawn on the page then come out the same on every machine, as the stored
    // reference needs.
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    QLocale::setDefault(QLocale::c());
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the canvas before the image is returned.
        platform::ImageCanvas canvas(&image);
        chart::test::drawDemoPage(canvas, PageWidth, PageHeight, timeRunsDown, chainageLeftToRight);
    }
    // Cleared again so later tests do not inherit this format.
    model::setShortDateFormat({});
    return image;
}

// A pixel differs when any channel differs by more than a little (font
// rasterisers of two machines disagree on edge shades).
double differingFraction(const QImage& a, const QImage& b)
{
    // Converted so each scan line can be read as QRgb words, whatever format the file loaded in;
    // the loops use a's size for both, so callers pass images of one size.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // A channel at 200 against 230 differs by 30 and is ignored; 100 against 200 counts
            // the pixel.
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 48 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 48
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 48)
                ++differing;
        }
    }
    // On this 1188 × 840 page there are 997920 pixels.
    return double(differing) / (double(x.width()) * x.height());
}

// One reference picture: the test's name, the file under LV_TEST_DATA_DIR, and the two directions
// passed to drawDemo.
struct ReferenceCase {
    const char* name;
    const char* file;
    bool timeRunsDown;
    bool chainageLeftToRight;
};

class ReferencePage : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferencePage, MatchesTheReviewedImage)
{
    const ReferenceCase& r = GetParam();
    const QImage drawn = drawDemo(r.timeRunsDown, r.chainageLeftToRight);
    const QString reference = QStringLiteral(LV_TEST_DATA_DIR "/") + QString::fromLatin1(r.file);
    // Writing the reference skips the test rather than passing it, so a run that rewrote the
    // images is not reported as a comparison.
    if (qEnvironmentVariableIsSet("LV_UPDATE_REFERENCE")) {
        ASSERT_TRUE(drawn.save(reference));
        GTEST_SKIP() << "reference image written: " << reference.toStdString();
    }
    const QImage expected(reference);
    const QString candidate = QDir::temp().filePath(QString::fromLatin1(r.name) + QStringLiteral("-new.png"));
    // A missing or unreadable file loads as a null image. A size mismatch must stop here, because
    // differingFraction reads both images with the drawn image's size.
    if (expected.isNull() || expected.size() != drawn.size()) {
        drawn.save(candidate);
        FAIL() << "no reference image of the right size; the new drawing is " << candidate.toStdString()
               << " (review it, then run with LV_UPDATE_REFERENCE=1)";
    }
    const double fraction = differingFraction(drawn, expected);
    // 0.002 of 997920 pixels lets at most 1995 differ.
    if (fraction > 0.002) {
        drawn.save(candidate);
        FAIL() << "the page differs from the reference in " << fraction * 100 << "% of its pixels; the new drawing is "
               << candidate.toStdString();
    }
}

// The page as drawn, and mirrored in both axes: time running up and chainage
// right to left, with every text still upright.
INSTANTIATE_TEST_SUITE_P(Chart, ReferencePage, ::testing::Values(
    ReferenceCase{"Page", "reference-page.png", true, true},
    ReferenceCase{"MirroredPage", "reference-page-mirrored.png", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Held to a tighter limit, 0.0005 or at most 498 pixels, since both drawings are made in the same
// run.
TEST(ReferencePageReplay, ReplayedRecordingDrawsTheSamePage)
{
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    QLocale::setDefault(QLocale::c());
    platform::RecordingCanvas recording(QSize(PageWidth, PageHeight));
    // The directions are left at their defaults; drawDemo() below draws with time down and
    // chainage left to right.
    chart::test::drawDemoPage(recording, PageWidth, PageHeight);
    // Cleared before drawDemo sets the format again for its own drawing.
    model::setShortDateFormat({});
    QImage replayed(PageWidth, PageHeight, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        platform::ImageCanvas canvas(&replayed);
        recording.replay(canvas);
    }
    EXPECT_LT(differingFraction(replayed, drawDemo()), 0.0005);
}

} // namespace
