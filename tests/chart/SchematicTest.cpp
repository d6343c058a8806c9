// The schematic band.
#include "tests/chart/ChartFixture.h"

#include "model/Schematic.h"
#include "model/Text.h"

#include "tests/support/QtPrint.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace chart::test {
namespace {

using platform::RecordingCanvas;

// A band from y 20, 60 high (middle line 50), across x 0..1200.
LVChart bandChart(RecordingCanvas& canvas, double scaleX, double ratio, bool leftToRight = true)
{
    LVChart c = plotChart(canvas, true, leftToRight);
    c.SetSchematicView(0, 20, 1100, 100, 60, scaleX, 100, 0);
    // The band's foot, 20 + 60; the picture test checks that DrawSchematicPicture moves it.
    c.BandBottom = 80;
    c.SetSchematicScale(ratio);
    return c;
}

// Every shape gets a 3-wide pen, border 0xFF and fill 0xFF00, so the tests can tell pen from
// brush.
model::SchemShape shape(int type, double chainage, double offset, float length, float height, float rotation = 0)
{
    model::SchemShape s;
    s.ShapeType = type;
    s.Chainage = chainage;
    s.VerticalOffset = offset;
    s.Length = length;
    s.Height = height;
    s.Rotation = rotation;
    s.LineWidth = 3;
    s.BorderColour = 0xFF;
    s.FillColour = 0xFF00;
    return s;
}

TEST(Schematic, OffsetsAcrossTheBandDividedByTheRatio)
{
    RecordingCanvas canvas;
    LVChart c = bandChart(canvas, 3, 2);
    // Two 4 × 4 circles at chainage 10, one on the middle line and one offset 10.
    const std::vector<model::SchemShape> shapes{shape(1, 10, 0, 4, 4), shape(1, 10, 10, 4, 4)};
    // With a last argument of 0, each shape keeps its own line width of 3; the next test passes 1
    // to override it.
    c.DrawSchematicShapes(shapes, 0, 0);
    const auto e = canvas.ofKind(Kind::Ellipse);
    ASSERT_EQ(e.size(), 2u);
    // hx = 6, hy = trunc(2 / 2 × 3) = 3; centre (130, 50), then 15 below.
    EXPECT_EQ(e[0].rect, (platform::Rect{124, 47, 136, 53}));
    EXPECT_EQ(e[1].rect, (platform::Rect{124, 62, 136, 68}));
    EXPECT_EQ(e[0].pen.width, 3);
    EXPECT_EQ(e[0].brush.colour, 0xFF00);
    ASSERT_TRUE(e[0].clip);
    // The clip spans the band's 20..80 across the whole plot width.
    EXPECT_EQ(e[0].clip->rect, (platform::Rect{0, 20, 1200, 80}));
}

TEST(Schematic, TurnedRectangleRoundedRectangleAndTriangles)
{
    RecordingCanvas canvas;
    LVChart c = bandChart(canvas, 1, 1);
    const std::vector<model::SchemShape> shapes{shape(2, 100, 0, 20, 10, 90), shape(3, 100, 0, 40, 10),
                                                shape(4, 100, 0, 20, 10), shape(5, 100, 0, 20, 10)};
    // The last argument, 1, replaces every shape's own width of 3.
    c.DrawSchematicShapes(shapes, 0, 1);
    const auto polygons = canvas.ofKind(Kind::Polygon);
    // Three polygons: the turned rectangle and the two triangles; the rounded rectangle is
    // recorded as a RoundRect.
    ASSERT_EQ(polygons.size(), 3u);
    // Centre (200, 50); turned by 90° the 20 × 10 rectangle stands 10 wide and 20 high.
    EXPECT_EQ(polygons[0].points, (std::vector<QPoint>{{205, 40}, {205, 60}, {195, 60}, {195, 40}}));
    EXPECT_EQ(polygons[0].pen.width, 1);    // the width override
    // Type 4 has its corner at the centre, with legs 20 back along the chainage and 10 up. Type 5
    // has its apex at the centre and a base 10 wide, 5 below.
    EXPECT_EQ(polygons[1].points, (std::vector<QPoint>{{200, 50}, {180, 50}, {200, 40}}));
    EXPECT_EQ(polygons[2].points, (std::vector<QPoint>{{200, 50}, {205, 55}, {195, 55}}));
    const auto rounded = canvas.ofKind(Kind::RoundRect);
    ASSERT_EQ(rounded.size(), 1u);
    EXPECT_EQ(rounded[0].cornerWidth, 5);
    EXPECT_EQ(rounded[0].cornerHeight, 5);
}

TEST(Schematic, MirroredWithTheChart)
{
    RecordingCanvas canvas;
    LVChart c = bandChart(canvas, 1, 1, false);
    const std::vector<model::SchemShape> shapes{shape(4, 100, 0, 20, 10)};
    c.DrawSchematicShapes(shapes, 0, 0);
    const auto p = canvas.ofKind(Kind::Polygon);
    ASSERT_EQ(p.size(), 1u);
    // The leg that ran back to the left now runs to the right of the corner.
    EXPECT_EQ(p[0].points, (std::vector<QPoint>{{1000, 50}, {1020, 50}, {1000, 40}}));
    // The mirroring is done in the coordinates; the canvas itself is left unmirrored.
    EXPECT_FALSE(canvas.mirroredX());
}

TEST(Schematic, PictureKeepsItsAspectAndSkipsEmptyPictures)
{
    RecordingCanvas canvas;
    LVChart c = bandChart(canvas, 2, 1);
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    // The 400 × 100 picture spans chainage 0..100 at scale 2, which is 200 wide. Keeping its 4:1
    // aspect makes it 50 high.
    c.DrawSchematicPicture(picture, 0, 100, true);
    EXPECT_EQ(c.BandBottom, 20 + 50);
    const auto drawn = canvas.ofKind(Kind::Stretch);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect, (platform::Rect{100, 20, 300, 70}));
    // An empty picture draws nothing and leaves BandBottom where it was.
    c.DrawSchematicPicture(QImage(), 0, 100, true);
    EXPECT_EQ(c.BandBottom, 70);
    EXPECT_EQ(canvas.count(Kind::Stretch), 1);

    RecordingCanvas mirrored;
    LVChart m = bandChart(mirrored, 2, 1, false);
    m.DrawSchematicPicture(picture, 0, 100, false);
    const auto flipped = mirrored.ofKind(Kind::Stretch);
    ASSERT_EQ(flipped.size(), 1u);
    // A left edge beyond the right edge asks the canvas to stretch the picture mirrored.
    EXPECT_GT(flipped[0].rect.left, flipped[0].rect.right);     // inside out: drawn mirrored
}

TEST(Schematic, LinesAndTexts)
{
    RecordingCanvas canvas;
    LVChart c = bandChart(canvas, 1, 2);
    model::SchemLine line;
    line.StartChainage = 0;
    line.EndChainage = 100;
    line.StartVerticalOffset = -20;
    line.EndVerticalOffset = 20;
    line.LineWidth = 4;
    line.LineColour = 0xFF;
    // At ratio 2, the expected ends fit the 10 being added to each offset before the division:
    // (−20 + 10) / 2 = −5 gives y 45, and (20 + 10) / 2 = 15 gives y 65.
    c.DrawSchematicLines(std::vector<model::SchemLine>{line}, 10, 0);
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from(), QPoint(100, 45));
    EXPECT_EQ(lines[0].to(), QPoint(200, 65));
    EXPECT_EQ(lines[0].pen.width, 4);
    model::SchemText text;
    model::writeField(text.Text, QStringLiteral("Culvert"));
    model::writeField(text.FontName, QStringLiteral("Arial"));
    text.FontSize = 9;
    text.Chainage = 50;
    c.DrawSchematicTexts(std::vector<model::SchemText>{text}, 0);
    const auto texts = canvas.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Chainage 50 is x 150, on the band's middle line.
    EXPECT_EQ(texts[0].from(), QPoint(150, 50));
    EXPECT_EQ(texts[0].backgroundMode, platform::BackgroundMode::Transparent);
    // 9 × 4 / 3 = 12, given as a negative height.
    EXPECT_EQ(texts[0].font.height, -12);
}

TEST(Schematic, ZeroScaleAndRatioAreReplaced)
{
    RecordingCanvas canvas;
    // A scale of 0 and, below, a ratio of 0 would leave nothing to divide or multiply by. Drawing
    // replaces both with 1.
    LVChart c = bandChart(canvas, 0, 1);
    c.SchematicRatio = 0;
    c.DrawSchematicShapes(std::vector<model::SchemShape>{shape(1, 10, 0, 4, 4)}, 0, 0);
    EXPECT_EQ(c.ScaleX, 1.0);
    EXPECT_EQ(c.SchematicRatio, 1.0);
    // A negative ratio is refused, and the ratio stays at 1.
    c.SetSchematicScale(-3);
    EXPECT_EQ(c.SchematicRatio, 1.0);
}

} // namespace
} // namespace chart::test
