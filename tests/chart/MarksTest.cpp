// Chart marks and labels along a line.
#include "tests/chart/ChartFixture.h"

#include "chart/ChartBodySteps.h"
#include "model/Annotations.h"
#include "model/ProjectStore.h"
#include "platform/ImageCanvas.h"
#include "model/Text.h"

#include "tests/support/QtPrint.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace chart::test {
namespace {

using platform::HAlign;
using platform::RecordingCanvas;
using platform::VAlign;

// One link from (c1, d1) to (c2, d2); straight 0 draws an elbow and 1 a straight run, and head
// lists the arrowhead's corners in the default orientation.
struct LinkCase {
    const char* name;
    double c1, c2, d1, d2;      // chainage and day offsets from Day0
    int straight;
    std::vector<QPoint> head;   // device, default frame
};

class LogicLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LogicLink, HeadPointsOntoTheSuccessor)
{
    const LinkCase& l = GetParam();
    // Each orientation maps the one table of default-frame corners through onDevice, so a single
    // expectation covers all four ways of laying out the plot.
    for (const Orientation& o : Orientations) {
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
        c.DrawLogicLink(1, 0x0000FF, l.c1, l.c2, Day0 + l.d1, Day0 + l.d2, 10, l.straight);
        // The arrowhead is drawn as the only polygon of a link, so exactly one polygon means one
        // head and no stray fills.
        const auto heads = canvas.ofKind(Kind::Polygon);
        ASSERT_EQ(heads.size(), 1u) << o.name;
        std::vector<QPoint> expected;
        for (QPoint p : l.head)
            expected.push_back(onDevice(p, o.timeRunsDown, o.chainageLeftToRight));
        EXPECT_EQ(heads[0].points, expected) << o.name;
        EXPECT_EQ(heads[0].brush.colour, 0x0000FF);
    }
}

// Chainage c lies at x = 100 + c, day d at y = 100 + 5d. Arrow size 10: F = 14.14; the tip is
// computed from the truncated base, so a head pointing up or left reaches one unit short.
INSTANTIATE_TEST_SUITE_P(Chart, LogicLink, ::testing::Values(
    LinkCase{"ElbowDown", 100, 300, 10, 30, 0, {{410, 235}, {400, 249}, {390, 235}}},
    LinkCase{"ElbowUp", 100, 300, 30, 10, 0, {{410, 164}, {400, 149}, {390, 164}}},
    LinkCase{"SameDateRight", 100, 300, 10, 10, 0, {{385, 160}, {399, 150}, {385, 140}}},
    LinkCase{"SameDateLeft", 300, 100, 10, 10, 0, {{214, 160}, {199, 150}, {214, 140}}},
    LinkCase{"StraightAcross", 100, 300, 10, 10, 1, {{400, 150}, {385, 140}, {385, 160}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogicLinkHead, DefaultSizeIsTwentyAcross)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // Arrow size 0 takes the default; chainage 500 and day 10 put the end at (600, 150), and 600 −
    // 28.28 truncates to the base at x 571.
    c.DrawLogicLink(1, 0, 100, 500, Day0 + 10, Day0 + 10, 0, 1);
    const auto heads = canvas.ofKind(Kind::Polygon);
    ASSERT_EQ(heads.size(), 1u);
    // Tip at x 600; base 28.28 back, 40 wide.
    EXPECT_EQ(heads[0].points, (std::vector<QPoint>{{600, 150}, {571, 130}, {571, 170}}));
}

TEST(LogicLinkHead, NothingOutsideTheRangesAndNoHeadOnOnePoint)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // Chainage −0.5 lies below the 0 to 1000 range, so this link draws nothing.
    c.DrawLogicLink(1, 0, -0.5, 500, Day0 + 10, Day0 + 20, 0, 0);
    // Day 100.5 lies past the 100-day range, so this link draws nothing either.
    c.DrawLogicLink(1, 0, 100, 500, Day0 + 10, Day0 + 100.5, 0, 1);
    // A straight value of 7 draws nothing, so all three calls leave the canvas with no operation
    // recorded at all.
    c.DrawLogicLink(1, 0, 100, 500, Day0 + 10, Day0 + 20, 0, 7);
    EXPECT_TRUE(canvas.ops().empty());
    // Two chart points less than a device unit apart: a line of no length, no head.
    c.DrawLogicLink(1, 0, 100.0, 100.4, Day0 + 10, Day0 + 10.1, 0, 1);
    c.DrawLogicLink(1, 0, 100.0, 100.4, Day0 + 10, Day0 + 10.1, 0, 0);
    // Only the heads are checked here; the zero-length lines themselves are not counted.
    EXPECT_EQ(canvas.count(Kind::Polygon), 0);
}

TEST(NonWorkBand, CoversWholeDaysInsideTheRange)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // A band from day 3 to day 3 covers that whole day: y 100 + 5 × 3 = 115 down to 120, across
    // the full plot width.
    c.DrawNonWorkBand(Day0 + 3, Day0 + 3, 0xC0C0C0, 1);
    // This band starts before the range, so it is cut at the plot top (y 100) and still runs to
    // the end of day 1, y 110.
    c.DrawNonWorkBand(Day0 - 5, Day0 + 1, 0xC0C0C0, 7);
    // Days 200 to 300 lie wholly past the range, so no band is drawn for them.
    c.DrawNonWorkBand(Day0 + 200, Day0 + 300, 0xC0C0C0, 1);
    const auto bands = canvas.ofKind(Kind::Polygon);
    ASSERT_EQ(bands.size(), 2u);
    // The polygon is closed by repeating its first corner, which gives five points.
    EXPECT_EQ(bands[0].points, (std::vector<QPoint>{{100, 115}, {1100, 115}, {1100, 120}, {100, 120}, {100, 115}}));
    EXPECT_EQ(bands[0].brush.style, platform::BrushStyle::Solid);
    EXPECT_EQ(bands[1].points[0], QPoint(100, 100));
    EXPECT_EQ(bands[1].points[2], QPoint(1100, 110));
    EXPECT_EQ(bands[1].brush.style, platform::BrushStyle::Clear);
    // Style 7 hatches the second band with horizontal lines HatchStepY apart.
    const auto lines = canvas.ofKind(Kind::Line);
    // With the band 10 units tall, hatch lines at 100 and 107 leave no room for a third at 114.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from(), QPoint(100, 100));
    EXPECT_EQ(lines[1].from(), QPoint(100, 107));
}

TEST(NonWorkBand, TimeRunningUpMirrorsOnlyTime)
{
    RecordingCanvas canvas;
    // Time runs up, so day d sits at y = 600 − 5d and day 3 spans 585 to 580; chainage is reversed
    // too, but the band spans the whole width, so x still runs 100 to 1100.
    LVChart c = plotChart(canvas, false, false);
    c.DrawNonWorkBand(Day0 + 3, Day0 + 3, 0xC0C0C0, 1);
    const auto bands = canvas.ofKind(Kind::Polygon);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].points[0], QPoint(100, 585));
    EXPECT_EQ(bands[0].points[2], QPoint(1100, 580));
}

// Over a range of many days to a pixel most non-working days fall on the
// rows of the one before: drawn once, the shading gives the pixels that
// drawing every day's band gives, in every hatch and both ways up.
TEST(NonWorkBand, DaysOnTheRowsOfTheDayBeforeChangeNoPixel)
{
    model::ProjectStore s;
    s.WorkingLayout.ShowNonWorkDays = 1;
    s.WorkingLayout.ShadingCalendar = 1;
    s.WorkingLayout.HolidaysBehind = 1;
    s.DrawingSettings.HolidayColour = 0x808080;
    // The store's calendar 1 is the one both ways of drawing consult, so the test fails early if
    // it is absent.
    const model::Calendar* calendar = s.Calendars.find(1);
    ASSERT_NE(calendar, nullptr);
    // These spans run from 12.5 units a day over 40 days down to well under one unit a day over
    // 4000, so many days share a row.
    for (const double days : {40.0, 700.0, 1300.0, 4000.0}) {
        for (const int style : {0, 2, 5, 7}) {
            for (const bool down : {true, false}) {
                s.WorkingLayout.HolidayFillStyle = style;
                // The range starts half a day in, so day edges do not fall on the plot's own
                // edges.
                const ChartRange range{0.0, 1000.0, Day0 + 0.5, Day0 + 0.5 + days};
                // Draws one image either by DrawShading or by one band per non-working day; bands
                // is only counted, and only dereferenced, on the per-day path, which is why
                // nullptr is passed otherwise.
                auto drawn = [&](bool everyDay, int* bands) {
                    QImage image(1200, 700, QImage::Format_RGB32);
                    image.fill(Qt::white);
                    platform::ImageCanvas canvas(&image);
                    LVChart c = plotChart(canvas, down);
                    c.SetRanges(range.chainageMin, range.chainageMax, range.dateMin, range.dateMax, Day0);
                    if (!everyDay) {
                        DrawShading(s, s.DrawingSettings, c, range, 1);
                        return image;
                    }
                    for (double d = 0.0; d <= days; d += 1.0)
                        if (!calendar->IsWorkingWeekday(range.dateMin + d)) {
                            // The test expects DrawShading to draw HolidayFillStyle s the way a
                            // band of style s + 1 is drawn, which the pixel comparison below holds
                            // it to.
                            c.DrawNonWorkBand(range.dateMin + d, range.dateMin + d, 0x808080, style + 1);
                            ++*bands;
                        }
                    return image;
                };
                int everyBand = 0;
                const QImage expected = drawn(true, &everyBand);
                // QImage equality compares every pixel, so any row the shortcut leaves out, or any
                // extra pixel, fails the case.
                EXPECT_EQ(drawn(false, nullptr), expected) << days << " days, style " << style << ", down " << down;

                RecordingCanvas recorded;
                LVChart c = plotChart(recorded, down);
                c.SetRanges(range.chainageMin, range.chainageMax, range.dateMin, range.dateMax, Day0);
                DrawShading(s, s.DrawingSettings, c, range, 1);
                // The same shading is drawn again on a recording canvas to count the polygons it
                // emits.
                const int bands = recorded.count(Kind::Polygon);
                // At 40 days a day is 12.5 units tall and no day shares rows with the one before,
                // so the count must equal the per-day count.
                if (days <= 40.0)
                    EXPECT_EQ(bands, everyBand);
                else
                    EXPECT_LE(bands, 2 * 500 + 2) << days;   // two a row of the plot at most
            }
        }
    }
}

TEST(ChgMilestones, LabelFootAtItsPercentOfThePlotFromTheTop)
{
    // The label's foot stays at y 475 in every orientation, while its x and turn follow the
    // chainage direction.
    for (const Orientation& o : Orientations) {
        RecordingCanvas canvas(QSize(2000, 2000), 96, 96);
        LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
        std::vector<model::ChgMilestone> m(2);
        model::writeField(m[0].Text, QStringLiteral("Bridge"));
        m[0].Position = 400;
        m[0].LabelPosition = 25;
        m[0].FontSize = 12;
        m[0].FontStyle = model::FontBold;
        m[1] = m[0];
        // Shown 0 hides the second, otherwise identical milestone, which is why only one text and
        // one line are expected.
        m[1].Shown = 0;
        c.DrawChgMilestones(m, true, false, 3);
        const auto texts = canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, QStringLiteral("Bridge"));
        // Chainage 400 lies at x 100 + 400 = 500 left to right, and at 1100 − 400 = 700 when
        // chainage runs right to left.
        EXPECT_EQ(texts[0].from(), QPoint(o.chainageLeftToRight ? 500 : 700, 475)) << o.name;
        // Escapement is in tenths of a degree: 900 is a quarter turn, and its sign flips with the
        // chainage direction.
        EXPECT_EQ(texts[0].font.escapement, o.chainageLeftToRight ? 900 : -900);
        // 12 points at 96 pixels per inch is 16 pixels, given as a negative height.
        EXPECT_EQ(texts[0].font.height, -16);
        EXPECT_EQ(texts[0].font.weight, 700);
        EXPECT_EQ(texts[0].align, (platform::TextAlign{HAlign::Left, VAlign::Bottom}));
        const auto lines = canvas.ofKind(Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].pen.width, 3);
        EXPECT_EQ(canvas.font().escapement, o.chainageLeftToRight ? 900 : -900);   // the font stays turned
    }
}

TEST(DateMilestones, LabelStandsOnTheLineAtItsPercentAcross)
{
    RecordingCanvas canvas(QSize(2000, 2000), 96, 96);
    LVChart c = plotChart(canvas, false, true);
    // The font set here is turned by 900; the label must come out at escapement 0, so the call
    // replaces the current font rather than keeping it.
    canvas.setFont({QStringLiteral("Arial"), -20, 0, 900, 900});
    std::vector<model::DateMilestone> m(1);
    model::writeField(m[0].Text, QStringLiteral("Closure"));
    m[0].Position = Day0 + 20;
    m[0].LabelPosition = 30;
    c.DrawDateMilestones(m, false, true, 1);
    const auto texts = canvas.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Time runs up, so day 20 is at y 600 − 100 = 500, and 30 percent of the 1000-unit width puts
    // x at 100 + 300 = 400.
    EXPECT_EQ(texts[0].from(), QPoint(400, 500));
    EXPECT_EQ(texts[0].font.escapement, 0);
    EXPECT_EQ(texts[0].font.height, -13);       // 10 points at 96 pixels per inch, integer division
    EXPECT_EQ(canvas.ofKind(Kind::Line)[0].pen.width, 2);
}

TEST(DataDateLine, LabelStandsAboveTheLineInBothDirections)
{
    for (bool down : {true, false}) {
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas, down, true);
        c.DeviceScale(100, 100);
        c.DataDateWidth = 4;
        PointFont font;
        font.size = 10;
        c.DrawDataDateLine(Day0 + 20, QStringLiteral("Data date"), 50, font, true, 0xFF, 75);
        const auto lines = canvas.ofKind(Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        // Day 20 is 100 units from the start of time: y 200 when time runs down, 500 when it runs
        // up.
        const int lineY = down ? 200 : 500;
        EXPECT_EQ(lines[0].from(), QPoint(100, lineY));
        EXPECT_EQ(lines[0].pen.width, 4);
        const auto texts = canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        // x 600 is halfway across the plot, in both directions of time.
        EXPECT_EQ(texts[0].from(), QPoint(600, lineY - 6)) << down;     // 100/25 + 4/2 above on the page
        EXPECT_EQ(texts[0].backgroundMode, platform::BackgroundMode::Transparent);
    }
}

TEST(Annotations, AlignmentCornersAndRangeTest)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    std::vector<model::Annotate> a;
    a.emplace_back(1, QStringLiteral("one"), 100, Day0 + 10, 1, QStringLiteral("Arial"), 10, 0, 0);
    a.emplace_back(2, QStringLiteral("three"), 100, Day0 + 10, 3, QStringLiteral("Arial"), 10, 0, 0);
    a.emplace_back(3, QStringLiteral("other"), 100, Day0 + 10, 9, QStringLiteral("Arial"), 10, 0, 0);
    // Chainage 1000.5 lies past the range, so this annotation is dropped and only three texts are
    // drawn.
    a.emplace_back(4, QStringLiteral("outside"), 1000.5, Day0 + 10, 0, QStringLiteral("Arial"), 10, 0, 0);
    c.DrawAnnotations(a);
    const auto texts = canvas.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    // Alignment codes seen here: 1 gives right-top, 3 left-top, and 9, outside both, left-bottom.
    EXPECT_EQ(texts[0].align, (platform::TextAlign{HAlign::Right, VAlign::Top}));
    EXPECT_EQ(texts[1].align, (platform::TextAlign{HAlign::Left, VAlign::Top}));
    EXPECT_EQ(texts[2].align, (platform::TextAlign{HAlign::Left, VAlign::Bottom}));
    // Chainage 100 and day 10 put the anchor at (200, 150).
    EXPECT_EQ(texts[0].from(), QPoint(200, 150));
    EXPECT_EQ(texts[0].backgroundMode, platform::BackgroundMode::Transparent);
    EXPECT_FALSE(texts[0].clip);
}

TEST(Picture, NeverMirroredAndExtendsTowardsLaterDatesAndHigherChainages)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const Orientation& o : Orientations) {
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
        // At 10 device units per centimetre, the 5 cm by 2 cm picture becomes 50 by 20 units.
        c.DeviceScale(10, 10);
        c.DrawPicture(300, Day0 + 20, 5, 2, picture);
        const auto pictures = canvas.ofKind(Kind::Stretch);
        ASSERT_EQ(pictures.size(), 1u);
        const platform::Rect r = pictures[0].rect;
        EXPECT_GT(r.right, r.left) << o.name;      // not inside out: not mirrored
        EXPECT_GT(r.bottom, r.top) << o.name;
        // Chainage 300 and day 20 give the anchor (400, 200) in the default frame; the rectangle
        // grows from it towards higher chainages and later dates, so which of its edges lies on
        // the anchor depends on the orientation.
        const QPoint anchor = onDevice({400, 200}, o.timeRunsDown, o.chainageLeftToRight);
        EXPECT_EQ(o.chainageLeftToRight ? r.left : r.right, anchor.x()) << o.name;
        EXPECT_EQ(o.timeRunsDown ? r.top : r.bottom, anchor.y()) << o.name;
        EXPECT_EQ(r.width(), 50);
        EXPECT_EQ(r.height(), 20);
    }
}

TEST(TextBox, WhiteBoxTextInsetAndBorder)
{
    for (const Orientation& o : Orientations) {
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
        // At 50 units per centimetre the 4 cm by 2 cm box becomes 200 by 100, filled white
        // whatever the text colour.
        c.DeviceScale(50, 50);
        c.SetBorderPen(4, 0x00FF00);
        c.DrawTextBox({.chainage = 300,
                       .date = Day0 + 20,
                       .widthCm = 4,
                       .heightCm = 2,
                       .text = QStringLiteral("a\r\nb"),
                       .pointSize = 10,
                       .colour = 0,
                       .style = 0,
                       .fontName = QStringLiteral("Arial")});
        const auto fills = canvas.ofKind(Kind::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].brush.colour, 0xFFFFFF);
        const platform::Rect box = fills[0].rect;
        EXPECT_EQ(box.width(), 200);
        EXPECT_EQ(box.height(), 100);
        const auto texts = canvas.ofKind(Kind::TextRect);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rect.left, box.left + 12) << o.name;   // 0.2 cm and half the border
        // The text is inset only half the 4-unit border from the top, with no 0.2 cm gap above it.
        EXPECT_EQ(texts[0].rect.top, box.top + 2) << o.name;
        const auto outline = canvas.ofKind(Kind::Line);
        ASSERT_EQ(outline.size(), 4u);
        // The outline is four separate lines drawn with the border pen set by SetBorderPen.
        EXPECT_EQ(outline[0].pen, (platform::Pen{0x00FF00, 4}));
    }
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    c.DrawTextBox({.chainage = 300,
                   .date = Day0 + 20,
                   .widthCm = 4,
                   .heightCm = 2,
                   .text = QString(),
                   .pointSize = 10,
                   .colour = 0,
                   .style = 0,
                   .fontName = QStringLiteral("Arial")});
    // An empty text draws nothing at all, not even the white box or its outline.
    EXPECT_TRUE(canvas.ops().empty());
}

// Labels along a line.

TEST(LabelAlongLine, AngleFollowsTheLineOnTheDrawing)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);      // 1000 × 500 over 1000 chainage units and 100 days
    PointFont font;
    // Slope 10 is 10 chainage units a day: 10 units across for every 5 down, so the angle is
    // atan(0.5) = 26.57 degrees, truncated to 265 tenths and negative because the line falls.
    c.DrawLabelAlongLineAtHeight(QStringLiteral("x"), 500, Day0 + 50, 0, font, 15, 10.0, 1);
    // Placement 4 turns the label the other way and anchors it at its right-bottom corner.
    c.DrawLabelAlongLineAtHeight(QStringLiteral("x"), 500, Day0 + 50, 4, font, 15, 10.0, 1);
    // A slope of 0 leaves the label unturned.
    c.DrawLabelAlongLineAtHeight(QStringLiteral("x"), 500, Day0 + 50, 0, font, 15, 0.0, 1);
    // Mode 2 stands the label upright whatever the slope.
    c.DrawLabelAlongLineAtHeight(QStringLiteral("x"), 500, Day0 + 50, 0, font, 15, 10.0, 2);
    const auto t = canvas.ofKind(Kind::Text);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].font.escapement, -265);
    EXPECT_EQ(t[1].font.escapement, 265);
    EXPECT_EQ(t[1].align, (platform::TextAlign{HAlign::Right, VAlign::Bottom}));
    EXPECT_EQ(t[2].font.escapement, 0);
    EXPECT_EQ(t[3].font.escapement, 0);
    EXPECT_EQ(t[0].font.height, -15);
    EXPECT_EQ(t[0].font.width, 7);
    // Chainage 500 and day 50 give the anchor (600, 350).
    EXPECT_EQ(t[0].from(), QPoint(600, 350));
    EXPECT_EQ(t[0].backgroundMode, platform::BackgroundMode::Transparent);
}

TEST(LabelAlongLine, AnchorMirroredAndEscapementFollowsTheLine)
{
    for (const Orientation& o : Orientations) {
        RecordingCanvas canvas;
        LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
        PointFont font;
        c.DrawLabelAlongLineAtHeight(QStringLiteral("x"), 500, Day0 + 50, 2, font, 15, 10.0, 1);
        const auto t = canvas.ofKind(Kind::Text);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].from(), onDevice({600, 350}, o.timeRunsDown, o.chainageLeftToRight)) << o.name;
        // The turn is negative when time down and chainage left to right agree, because the line
        // then falls on the drawing, and positive when one of them is reversed.
        EXPECT_EQ(t[0].font.escapement, o.timeRunsDown == o.chainageLeftToRight ? -265 : 265) << o.name;
        EXPECT_EQ(t[0].align, (platform::TextAlign{HAlign::Right, VAlign::Bottom})) << o.name;
        // The label is turned by its font alone; the canvas itself is never left mirrored.
        EXPECT_FALSE(canvas.mirroredX() || canvas.mirroredY());
    }
}

struct PageLabelCase {
    const char* name;
    int pixelsPerCm;
    int size;
    int height;
    int width;
};

class LabelOnPage : public ::testing::TestWithParam<PageLabelCase> {};

TEST_P(LabelOnPage, SizedByTheDeviceResolution)
{
    const PageLabelCase& p = GetParam();
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    c.DeviceScale(p.pixelsPerCm, p.pixelsPerCm);
    PointFont font;
    font.size = p.size;
    font.pixelsPerInch = 96;
    // Each style bit sets its own font attribute, and strike-out stays off because its bit is not
    // given.
    font.style = model::FontBold | model::FontItalic | model::FontUnderline;
    c.DrawLabelAlongLine(QStringLiteral("label"), 0, Day0, 3, font, 0.0, 1);
    const auto t = canvas.ofKind(Kind::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].font.height, p.height);
    EXPECT_EQ(t[0].font.width, p.width);
    EXPECT_EQ(t[0].font.weight, 700);
    EXPECT_TRUE(t[0].font.italic);
    EXPECT_TRUE(t[0].font.underline);
    EXPECT_FALSE(t[0].font.strikeOut);
    EXPECT_EQ(t[0].align, (platform::TextAlign{HAlign::Left, VAlign::Top}));
}

// At 1 unit per centimetre, as on a screen, the computed font height and width both come to 0.
INSTANTIATE_TEST_SUITE_P(Chart, LabelOnPage, ::testing::Values(
    PageLabelCase{"Page236", 236, 10, -87, 43},
    PageLabelCase{"Screen", 1, 8, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelAlongLine, AnchorOnTheRangeEdgeIsDrawnAHairOutsideIsNot)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    PointFont font;
    // Chainage 1000 is exactly the range's upper edge and is drawn, while 1000.000001 and a
    // millionth of a day before Day0 fall outside and are not.
    c.DrawLabelAlongLineAtHeight(QStringLiteral("edge"), 1000.0, Day0, 0, font, 15, 1.0, 1);
    c.DrawLabelAlongLineAtHeight(QStringLiteral("out"), 1000.000001, Day0, 0, font, 15, 1.0, 1);
    c.DrawLabelAlongLineAtHeight(QStringLiteral("out"), 500, Day0 - 1e-6, 0, font, 15, 1.0, 1);
    EXPECT_EQ(canvas.texts(), QStringList{QStringLiteral("edge")});
    // An empty text shows nothing but leaves the turned font and the alignment.
    canvas.clearOps();
    // Placement 1 with slope 10 turns the font by −265 and aligns right-top even though no text is
    // drawn.
    c.DrawLabelAlongLineAtHeight(QString(), 500, Day0 + 50, 1, font, 15, 10.0, 1);
    EXPECT_TRUE(canvas.ops().empty());
    EXPECT_EQ(canvas.font().escapement, -265);
    EXPECT_EQ(canvas.textAlign(), (platform::TextAlign{HAlign::Right, VAlign::Top}));
}

// A band leaves out a label whose text span misses its pixels, so the
// span must hold every pixel the label inks: every turn, placement,
// orientation and mode, near the plot's edges too.
TEST(LabelAlongLine, TheTextSpanHoldsEveryPixelTheLabelInks)
{
    struct Place { double chainage, date; };
    // The places include the plot's corners and a point three units from its edge, where a turned
    // label may reach past the plot.
    const Place places[] = {{500, Day0 + 50}, {0, Day0}, {1000, Day0 + 100}, {3, Day0 + 97}};
    const QString texts[] = {QStringLiteral("Wide label 1234"), QStringLiteral("l")};
    // Mode 2 stands every label upright, whatever the slope.
    const std::pair<double, int> leans[] = {{0.0, 1}, {0.3, 1}, {10.0, 1}, {-10.0, 1}, {1e6, 1}, {10.0, 2}};
    const std::vector<QRgb> white(1200, qRgb(255, 255, 255));
    PointFont font;
    for (const Orientation& o : Orientations)
        for (const Place& at : places)
            for (int placement = 0; placement <= 4; ++placement)
                for (const auto& [slope, mode] : leans)
                    for (const QString& text : texts) {
                        QImage image(1200, 700, QImage::Format_RGB32);
                        image.fill(Qt::white);
                        // The span is taken from the same chart and arguments as the drawing,
                        // before it, so any difference between the two is caught.
                        platform::MarkSpan span;
                        {
                            platform::ImageCanvas canvas(&image);
                            LVChart c = plotChart(canvas, o.timeRunsDown, o.chainageLeftToRight);
                            span = c.LabelAlongLineAtHeightTextSpan(text, at.chainage, at.date, placement, font,
                                                                    15, slope, mode);
                            c.DrawLabelAlongLineAtHeight(text, at.chainage, at.date, placement, font, 15, slope,
                                                         mode);
                        }
                        // The ink rectangle grows to cover every non-white pixel; rows that are
                        // wholly white are skipped with one comparison.
                        QRect ink;
                        for (int y = 0; y < image.height(); ++y) {
                            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                            if (std::equal(row, row + image.width(), white.begin()))
                                continue;
                            for (int x = 0; x < image.width(); ++x)
                                if (row[x] != white[0])
                                    ink |= QRect(x, y, 1, 1);
                        }
                        const std::string what = std::string(o.name) + " at " + std::to_string(at.chainage)
                                                 + " placement " + std::to_string(placement) + " slope "
                                                 + std::to_string(slope) + " mode " + std::to_string(mode) + " "
                                                 + text.toStdString();
                        ASSERT_FALSE(ink.isEmpty()) << what;
                        // QRect's bottom and right are inclusive, matching inclusive span edges,
                        // so a label whose ink touches a span edge still passes.
                        EXPECT_TRUE(ink.top() >= span.top && ink.bottom() <= span.bottom
                                    && ink.left() >= span.left && ink.right() <= span.right)
                            << what << ": ink " << ink.left() << "," << ink.top() << " - " << ink.right() << ","
                            << ink.bottom() << " span " << span.left << "," << span.top << " - " << span.right
                            << "," << span.bottom;
                    }
}

TEST(LabelAlongLine, ZeroRangeGivesAnUprightLabel)
{
    RecordingCanvas canvas;
    LVChart c = plotChart(canvas);
    // Both ranges have no spread, so there is no scale to turn the label by.
    c.SetRanges(5, 5, Day0, Day0, Day0);
    PointFont font;
    c.DrawLabelAlongLineAtHeight(QStringLiteral("x"), 5, Day0, 0, font, 15, 0.0, 1);
    c.DrawLabelAlongLineAtHeight(QStringLiteral("y"), 5, Day0, 0, font, 15, 3.0, 1);
    const auto t = canvas.ofKind(Kind::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].font.escapement, 0);
}

} // namespace
} // namespace chart::test
