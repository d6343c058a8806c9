/*
 * Renders a fixed schematic through the real painter onto an image and compares it pixel by pixel
 * with a stored PNG. fixtureSchematic builds the project, drawFixture paints it at 4 pixels per
 * chainage (480 pixels over chainage 0 to 120), and differingFraction measures how much of the
 * picture moved. When LV_UPDATE_REFERENCE is set, the stored image is rewritten instead of
 * compared. A failing run saves the new drawing in the temporary directory so it can be inspected.
 */
#include "schematic/SchematicPreview.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/QPainterCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every shape kind, turned and not, lines of two widths and styled texts.
model::ProjectStore fixtureSchematic()
{
    model::ProjectStore p;
    // Shape types 1 to 5 each appear once. k % 2 puts odd shapes at offset -8 and even ones at +8,
    // and shapes 4 and 5 are turned 30 degrees, so both rotated and unrotated drawing run.
    for (int k = 1; k <= 5; ++k) {
        model::SchemShape s;
        s.Index = k;
        s.Chainage = 20.0 * k;
        s.VerticalOffset = k % 2 ? -8.0 : 8.0;
        s.ShapeType = k;
        s.Length = 10.0f;
        s.Height = 6.0f;
        s.Rotation = k >= 4 ? 30.0f : 0.0f;
        s.LineWidth = 2;
        s.BorderColour = model::rgbColour(0, 0, 128);
        // Green falls and blue rises with k (k = 5 gives 50 and 200), so no two shapes share a
        // fill.
        s.FillColour = model::rgbColour(255, 200 - 30 * k, 40 * k);
        (void)p.SchemShapes.add(s);
    }
    model::SchemLine road;
    road.StartChainage = 0.0;
    road.EndChainage = 120.0;
    road.LineWidth = 3;
    road.LineColour = model::rgbColour(60, 60, 60);
    (void)p.SchemLines.add(road);
    // The branch slopes from offset 0 at chainage 50 to -15 at chainage 90 across the straight
    // road.
    model::SchemLine branch;
    branch.StartChainage = 50.0;
    branch.EndChainage = 90.0;
    branch.StartVerticalOffset = 0.0;
    branch.EndVerticalOffset = -15.0;
    branch.LineWidth = 1;
    branch.LineColour = model::rgbColour(200, 0, 0);
    (void)p.SchemLines.add(branch);
    const char* words[] = {"Start", "Bridge", "Depot"};
    // One label is plain, one bold, one italic and underlined.
    const std::uint8_t styles[] = {0, model::FontBold, model::FontItalic | model::FontUnderline};
    for (int k = 0; k < 3; ++k) {
        model::SchemText t;
        t.Index = k + 1;
        model::writeField(t.Text, QString::fromLatin1(words[k]));
        t.Chainage = 5.0 + 40.0 * k;
        t.VerticalOffset = -14.0;
        model::writeField(t.FontName, QStringLiteral("Arial"));
        t.FontSize = 10;
        t.FontColour = model::rgbColour(0, 90, 0);
        t.FontStyle = styles[k];
        (void)p.SchemTexts.add(t);
    }
    return p;
}

QImage drawFixture()
{
    // RGB32 gives 32-bit pixels, so differingFraction can read scan lines as QRgb. Any pixel the
    // preview leaves unpainted stays black.
    QImage image(480, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    schematic::PreviewSettings view;
    view.viewMinChainage = 0.0;
    view.viewMaxChainage = 120.0;
    const model::ProjectStore project = fixtureSchematic();
    QPainter painter(&image);
    platform::QPainterCanvas canvas(&painter);
    // Top 0 puts the panel at the image's top edge. 480 pixels over chainage 0 to 120 is a scale
    // of 4.
    schematic::paintPreview(canvas, 0, image.width(), image.height(), view, model::rgbColour(240, 240, 225), project);
    return image;
}

// A pixel counts as differing when any one channel moves by more than 48, so small shading changes
// along edges do not count. Both images must have the same size and format; the test checks the
// size before calling.
double differingFraction(const QImage& a, const QImage& b)
{
    long long differing = 0;
    for (int row = 0; row < a.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(row));
        for (int col = 0; col < a.width(); ++col)
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 48 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 48
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 48)
                ++differing;
    }
    return double(differing) / (double(a.width()) * a.height());
}

TEST(SchematicPreviewReference, MatchesTheReviewedImage)
{
    const QImage drawn = drawFixture();
    const QString reference = QStringLiteral(LV_TEST_DATA_DIR "/preview.png");
    // With the variable set, the current drawing becomes the stored image and the comparison is
    // skipped.
    if (qEnvironmentVariableIsSet("LV_UPDATE_REFERENCE")) {
        ASSERT_TRUE(drawn.save(reference));
        GTEST_SKIP() << "reference image written: " << reference.toStdString();
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    const QString candidate = QDir::temp().filePath(QStringLiteral("schematic-preview-new.png"));
    // FAIL returns from the test, so differingFraction is never given images of different sizes.
    if (expected.isNull() || expected.size() != drawn.size()) {
        drawn.save(candidate);
        FAIL() << "no reference image of the right size; the new drawing is " << candidate.toStdString();
    }
    const double fraction = differingFraction(drawn, expected);
    // The limit is 0.2% of the pixels: 0.002 x 480 x 200 = 192 pixels.
    if (fraction > 0.002) {
        drawn.save(candidate);
        FAIL() << "the preview differs from the reference in " << fraction * 100 << "% of its pixels; the new drawing is "
               << candidate.toStdString();
    }
}

} // namespace
