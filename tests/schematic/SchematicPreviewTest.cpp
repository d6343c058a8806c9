/*
 * Checks paintPreview against a recording canvas by asserting the exact list of drawing operations
 * it emits for small projects. The panel starts kTop pixels down and is kWidth by kHeight, so
 * kMiddle (130) is the row where offset zero is drawn. Parameterised cases pin down how
 * previewScale and previewOrigin map chainage and offset to pixels. Further tests cover the
 * line-width override and the order in which lines, shapes and texts are drawn.
 */
#include "schematic/SchematicPreview.h"

#include <string>

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/RecordingCanvas.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using Op = platform::RecordingCanvas::Op;
using OpKind = platform::RecordingCanvas::Kind;

constexpr int kTop = 30;     // the tool bar's height
constexpr int kWidth = 500;
constexpr int kHeight = 200;
constexpr int kMiddle = kTop + kHeight / 2;

// Builds a 2 x 2 ellipse (type 1) at the given chainage. The stored offset is the negated shown
// offset, so a positive shownOffset is drawn above the middle.
model::SchemShape ellipseAt(double chainage, double shownOffset, int width = 1)
{
    model::SchemShape s;
    s.Chainage = chainage;
    s.VerticalOffset = -shownOffset;
    s.ShapeType = 1;
    s.Length = 2.0f;
    s.Height = 2.0f;
    s.LineWidth = width;
    s.BorderColour = 0x0000FF;
    s.FillColour = 0x00FF00;
    return s;
}

model::SchemLine lineFrom(double from, double to, int width = 2)
{
    model::SchemLine l;
    l.StartChainage = from;
    l.EndChainage = to;
    l.LineWidth = width;
    l.LineColour = 0xFF0000;
    return l;
}

// Returns every recorded operation. In each test here the first one is the background fill.
std::vector<Op> paint(const model::ProjectStore& project, const schematic::PreviewSettings& view,
                      model::Colour background = 0xFFFFFF)
{
    platform::RecordingCanvas canvas(QSize(1000, 1000));
    schematic::paintPreview(canvas, kTop, kWidth, kHeight, view, background, project);
    return canvas.ops();
}

schematic::PreviewSettings viewOf(double from, double to, double shift = 0.0)
{
    schematic::PreviewSettings v;
    v.viewMinChainage = from;
    v.viewMaxChainage = to;
    v.viewVerticalShift = shift;
    return v;
}

TEST(SchematicPreview, EmptySchematicPaintsOnlyTheBackground)
{
    const std::vector<Op> ops = paint(model::ProjectStore(), viewOf(0, 1), 0x00C0C0C0);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, OpKind::FillRect);
    // The fill covers exactly the panel rectangle, starting at kTop rather than 0.
    EXPECT_EQ(ops[0].rect, (platform::Rect{0, kTop, kWidth, kTop + kHeight}));
    EXPECT_EQ(ops[0].brush.colour, 0x00C0C0C0);
}

// Each case gives a view, one ellipse, and the expected scale, whole-number origin and centre
// pixel.
struct MappingCase {
    const char* name;
    double viewFrom, viewTo, shift;
    double chainage, shownOffset;
    double scale;
    int origin;
    int x, y;   // the ellipse's centre
};

class SchematicPreviewMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(SchematicPreviewMapping, PlacesShapes)
{
    const MappingCase& c = GetParam();
    const schematic::PreviewSettings view = viewOf(c.viewFrom, c.viewTo, c.shift);
    EXPECT_DOUBLE_EQ(schematic::previewScale(view, kWidth), c.scale);
    EXPECT_EQ(schematic::previewOrigin(view), c.origin);
    model::ProjectStore project;
    (void)project.SchemShapes.add(ellipseAt(c.chainage, c.shownOffset));
    const std::vector<Op> ops = paint(project, view);
    ASSERT_EQ(ops.size(), 2u);
    ASSERT_EQ(ops[1].kind, OpKind::Ellipse);
    // The centre is read back as left plus half the width, so the ellipse's 2 x 2 size cancels
    // out.
    EXPECT_EQ(ops[1].rect.left + ops[1].rect.width() / 2, c.x);
    EXPECT_EQ(ops[1].rect.top + ops[1].rect.height() / 2, c.y);
    // Shapes are drawn clipped to the panel rectangle, so an ellipse placed past the right edge is
    // cut off at it.
    ASSERT_TRUE(ops[1].clip);
    EXPECT_EQ(ops[1].clip->rect, (platform::Rect{0, kTop, kWidth, kTop + kHeight}));
}

// Scale is width divided by the view's length, and x is (chainage - origin) x scale. For a view of
// 12.7 to 22.7 the scale is 500 / 10 = 50 and the origin 12.7 is cut to 12, so chainage 13 lands
// at 50 and 22.7 at 535, past the 500-pixel panel. A start of -0.5 is cut toward zero, to 0. Equal
// or reversed ends give scale 1 with the origin at the start. y is kMiddle - (offset - shift) x
// scale: offset 10 at scale 2 is 20 pixels up, and shift 5 brings it to 10 up.
INSTANTIATE_TEST_SUITE_P(
    SchematicPreview, SchematicPreviewMapping,
    ::testing::Values(MappingCase{"Scale5", 0, 100, 0, 40, 0, 5.0, 0, 200, kMiddle},
                      MappingCase{"WholeNumberOrigin", 12.7, 22.7, 0, 13, 0, 50.0, 12, 50, kMiddle},
                      MappingCase{"BeyondTheRightEdge", 12.7, 22.7, 0, 22.7, 0, 50.0, 12, 535, kMiddle},
                      MappingCase{"NegativeStartCutTowardZero", -0.5, 99.5, 0, 10, 0, 5.0, 0, 50, kMiddle},
                      MappingCase{"EqualEnds", 10, 10, 0, 15, 0, 1.0, 10, 5, kMiddle},
                      MappingCase{"ReversedView", 20, 10, 0, 25, 0, 1.0, 20, 5, kMiddle},
                      MappingCase{"OffsetAboveTheMiddle", 0, 250, 0, 100, 10, 2.0, 0, 200, kMiddle - 20},
                      MappingCase{"ShiftMovesDown", 0, 250, 5, 100, 10, 2.0, 0, 200, kMiddle - 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchematicPreview, WidthOverride)
{
    model::ProjectStore project;
    (void)project.SchemShapes.add(ellipseAt(10, 0, 4));
    (void)project.SchemLines.add(lineFrom(0, 50, 2));
    struct Case { bool tables; int width; int shapePen; int linePen; };
    // With useTableWidths set, each item keeps its own width (4 and 2). Without it, a non-zero
    // previewLineWidth replaces both widths, and 0 falls back to the items' own widths.
    for (const Case c : {Case{true, 3, 4, 2}, Case{false, 3, 3, 3}, Case{false, 0, 4, 2}}) {
        schematic::PreviewSettings view = viewOf(0, 100);
        view.useTableWidths = c.tables;
        view.previewLineWidth = c.width;
        const std::vector<Op> ops = paint(project, view);
        // Under the project's default order the line is drawn before the ellipse, hence Line at 1
        // and Ellipse at 2.
        ASSERT_EQ(ops.size(), 3u);
        EXPECT_EQ(ops[1].kind, OpKind::Line);
        EXPECT_EQ(ops[1].pen.width, c.linePen);
        EXPECT_EQ(ops[2].kind, OpKind::Ellipse);
        EXPECT_EQ(ops[2].pen.width, c.shapePen);
    }
}

TEST(SchematicPreview, DrawOrderPutsTextsOnTop)
{
    model::ProjectStore project;
    (void)project.SchemShapes.add(ellipseAt(10, 0));
    (void)project.SchemLines.add(lineFrom(0, 50));
    model::SchemText t;
    model::writeField(t.Text, QStringLiteral("Station"));
    model::writeField(t.FontName, QStringLiteral("Arial"));
    t.FontSize = 10;
    t.FontStyle = model::FontBold;
    (void)project.SchemTexts.add(t);

    // Sets the project's draw order, paints, and keeps only the kind of each operation.
    auto kinds = [&](int order) {
        project.WorkingLayout.SchematicDrawOrder = order;
        std::vector<OpKind> k;
        for (const Op& op : paint(project, viewOf(0, 100)))
            k.push_back(op.kind);
        return k;
    };
    // Order 0 puts lines under shapes and order 1 puts shapes under lines. Texts come last in
    // both.
    EXPECT_EQ(kinds(0), (std::vector<OpKind>{OpKind::FillRect, OpKind::Line, OpKind::Ellipse, OpKind::Text}));
    EXPECT_EQ(kinds(1), (std::vector<OpKind>{OpKind::FillRect, OpKind::Ellipse, OpKind::Line, OpKind::Text}));
    // A value a file should not hold draws as 1 does; the printed band agrees.
    EXPECT_EQ(kinds(5), kinds(1));
    EXPECT_EQ(kinds(-1), kinds(1));
    // Bold in the stored FontStyle reaches the canvas as font weight 700.
    const std::vector<Op> ops = paint(project, viewOf(0, 100));
    EXPECT_EQ(ops.back().text, QStringLiteral("Station"));
    EXPECT_EQ(ops.back().font.weight, 700);   // the imported style is drawn
}

} // namespace
