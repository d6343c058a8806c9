/*
 * Checks a pair-by-pair text layout against Qt's full QTextLayout, and text written straight into
 * image pixels against the same text drawn by QPainter. sampleFont and qtLayout give the reference
 * font, glyphs and pen positions that PairLayout must match exactly. drawn renders one Draw onto a
 * white image of a chosen format; inkOf and whiteOutside then measure where pixels changed. Some
 * drawing tests compare the two paths by ink position and amount within small tolerances; others
 * demand pixel-identical images.
 */
#include "platform/PairLayout.h"
#include "platform/ImageCanvas.h"

#include "tests/support/QtPrint.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using platform::BrushStyle;
using platform::HAlign;
using platform::Rect;
using platform::VAlign;

// A text of kerned pairs, Latin-1 and code page 1252 characters.
const QString Sample = QStringLiteral("Wavy To 12/03 T\u00e5\u20ac");

// Starts from the canvas's own Qt font for a default platform::Font and fixes a 13-pixel size. A
// stretch of 0 leaves the font's stretch untouched, so the cases 0, 60 and 150 give default,
// condensed and expanded glyphs.
QFont sampleFont(int stretch = 0)
{
    QFont f = platform::QPainterCanvas::qtFont(platform::Font{});
    f.setPixelSize(13);
    if (stretch)
        f.setStretch(stretch);
    return f;
}

// single is true only when Qt laid the text out as exactly one glyph run; glyphs and x are filled
// only then, so a text split across runs leaves both empty.
struct Laid {
    bool single = false;
    QList<quint32> glyphs;
    QList<double> x;
};

// Lays out one line with no width set, so the text is never wrapped. Several runs, as when another
// font supplies some glyphs, leave the result marked not single.
Laid qtLayout(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Glyph run positions include the line's position; placing the line at the origin makes every
    // x relative to the start of the text.
    line.setPosition(QPointF(0.0, 0.0));
    const QList<QGlyphRun> runs = layout.glyphRuns();
    Laid out;
    out.single = runs.size() == 1;
    if (runs.size() == 1) {
        out.glyphs = runs.front().glyphIndexes();
        for (const QPointF& p : runs.front().positions())
            out.x.push_back(p.x());
    }
    return out;
}

// Widths and glyph x come back in 64ths of a pixel and are compared for exact equality, so a width
// of 448 must be exactly 7.0 pixels in Qt's own metrics.
TEST(PairLayout, PlacesPlainTextsExactlyAsQtLaysThemOut)
{
    const QString texts[] = {Sample,
                             QStringLiteral("AVAVA Yo, T. LTA"),
                             QStringLiteral("  trailing  "),
                             QStringLiteral("\u0152uvre \u2018q\u2019 \u201cdone\u201d \u2013 100 %"),
                             QStringLiteral("x"),
                             QString()};
    for (int stretch : {0, 60, 150}) {
        const QFont font = sampleFont(stretch);
        // PairLayout is built for one font, so each stretch needs a layout of its own.
        platform::PairLayout pairs(font);
        for (const QString& text : texts) {
            std::vector<platform::PairLayout::Glyph> glyphs;
            std::int64_t width = 0;
            ASSERT_TRUE(pairs.layout(text, width, &glyphs)) << text.toStdString();
            const std::string what = text.toStdString();
            EXPECT_EQ(static_cast<double>(width) / 64.0, QFontMetricsF(font).horizontalAdvance(text)) << what;
            // An empty text checks only its width; Qt lays out no glyph run for it to compare
            // with.
            if (text.isEmpty())
                continue;
            const Laid qt = qtLayout(text, font);
            ASSERT_TRUE(qt.single) << what;
            ASSERT_EQ(static_cast<qsizetype>(glyphs.size()), qt.glyphs.size()) << what;
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                EXPECT_EQ(glyphs[i].index, qt.glyphs[qsizetype(i)]) << what << " glyph " << i;
                EXPECT_EQ(static_cast<double>(glyphs[i].x) / 64.0, qt.x[qsizetype(i)]) << what << " glyph " << i;
            }
        }
    }
}

// Tab, line break, soft hyphen, a Cyrillic word, a Hebrew word, a combining accent and a kana must
// all make layout return false, so the caller falls back to the full layout.
TEST(PairLayout, LeavesOtherTextsToTheFullLayout)
{
    platform::PairLayout pairs(sampleFont());
    const QString texts[] = {QStringLiteral("tab\there"),        QStringLiteral("line\nbreak"),
                             QStringLiteral("soft\u00adhyphen"),  QStringLiteral("\u0416\u0443\u043a"),
                             QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("e\u0301"),
                             QStringLiteral("\u3042")};
    for (const QString& text : texts) {
        std::int64_t width = 0;
        EXPECT_FALSE(pairs.layout(text, width)) << text.toStdString();
    }
    // A font that joins pairs into ligatures leaves texts holding them to the full layout.
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        QFont dejaVu(QStringLiteral("DejaVu Sans"));
        dejaVu.setPixelSize(16);
        const Laid qt = qtLayout(QStringLiteral("fi"), dejaVu);
        if (qt.glyphs.size() == 1) {
            platform::PairLayout joined(dejaVu);
            std::int64_t width = 0;
            // "office" holds the joined pair and must be refused, while "ocean" holds none and
            // must still be laid out by pairs.
            EXPECT_FALSE(joined.layout(QStringLiteral("office"), width));
            EXPECT_TRUE(joined.layout(QStringLiteral("ocean"), width));
        }
    }
}

// Where the ink of a drawing lies: the box of clearly inked pixels, the
// centre of all ink and its amount (darkness summed).
struct Ink {
    QRect box;
    QPointF centre;
    double amount = 0.0;
};

// Darkness is 255 minus the grey level, so a pixel of grey 55 has darkness 200. Only pixels darker
// than 100 widen the box, which keeps faint antialiased edges from moving it. Every pixel weighs
// into the centre and amount, and an all-white image leaves the amount 0, the centre at the origin
// and the box empty.
Ink inkOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Ink ink;
    double sx = 0.0, sy = 0.0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const double dark = 255 - qGray(rgb.pixel(x, y));
            if (dark > 100)
                ink.box |= QRect(x, y, 1, 1);
            ink.amount += dark;
            sx += dark * x;
            sy += dark * y;
        }
    if (ink.amount > 0)
        ink.centre = QPointF(sx / ink.amount, sy / ink.amount);
    return ink;
}

// Draws one text on a white image of the format: premultiplied images are
// written directly, plain ARGB32 ones only through the painter.
using Draw = std::function<void(platform::QPainterCanvas&)>;
// The canvas lives in its own block, so it is destroyed before the image is returned.
QImage drawn(QImage::Format format, const Draw& draw, QSize size = QSize(240, 240),
             platform::BlendKernel kernel = platform::fastestBlendKernel())
{
    QImage image(size, format);
    image.fill(Qt::white);
    {
        platform::ImageCanvas canvas(&image, kernel);
        canvas.setBrushStyle(BrushStyle::Clear);
        draw(canvas);
    }
    return image;
}

// Returns a Draw capturing its arguments by value, so it can be called later and more than once.
// Escapement and orientation are set to the same value, so the glyphs turn with the line. The dark
// colour makes the ink large enough to measure.
Draw turnedText(int escapement, platform::TextAlign align, QPoint at = QPoint(120, 120))
{
    return [=](platform::QPainterCanvas& canvas) {
        platform::Font f;
        f.height = -13;
        f.colour = 0x402000;
        f.escapement = f.orientation = escapement;
        canvas.setFont(f);
        canvas.setTextAlign(align);
        canvas.textOut(at.x(), at.y(), Sample);
    };
}

TEST(DirectText, LandsWhereThePainterDrawsItInEveryTurnAndAlignment)
{
    const platform::TextAlign aligns[] = {{HAlign::Left, VAlign::Top}, {HAlign::Centre, VAlign::Baseline},
                                          {HAlign::Right, VAlign::Bottom}, {HAlign::Left, VAlign::Bottom},
                                          {HAlign::Right, VAlign::Top}};
    // The turns include non-right angles and a negative one, crossed with five alignments.
    for (int escapement : {0, 450, 900, 1800, 2700, 3150, -300})
        for (const platform::TextAlign& align : aligns) {
            const Draw draw = turnedText(escapement, align);
            const QImage direct = drawn(QImage::Format_RGB32, draw);
            // ARGB32 goes through the painter, so each pair of images holds the two paths for the
            // same text.
            const QImage painted = drawn(QImage::Format_ARGB32, draw);
            const Ink a = inkOf(direct), b = inkOf(painted);
            const std::string what = "escapement " + std::to_string(escapement) + " align "
                                     + std::to_string(int(align.horizontal)) + "/"
                                     + std::to_string(int(align.vertical));
            // Guards against a painter that drew nothing, which would make every comparison below
            // pass trivially.
            ASSERT_GT(b.amount, 10000.0) << what;
            // Glyphs stand on whole pixels here; the painter may place them between.
            EXPECT_LE(std::abs(a.box.left() - b.box.left()), 1) << what;
            EXPECT_LE(std::abs(a.box.right() - b.box.right()), 1) << what;
            EXPECT_LE(std::abs(a.box.top() - b.box.top()), 1) << what;
            EXPECT_LE(std::abs(a.box.bottom() - b.box.bottom()), 1) << what;
            EXPECT_LT(std::hypot(a.centre.x() - b.centre.x(), a.centre.y() - b.centre.y()), 0.6) << what;
            // Allows 3 per cent of the painter's ink, so an amount of 20000 may differ by up to
            // 600.
            EXPECT_NEAR(a.amount, b.amount, b.amount * 0.03) << what;
        }
}

// A canvas keeps the fonts it has made: a text in a font differing from the
// one before in any one property that shapes its glyphs is drawn in a font
// of its own, as a fresh canvas draws it.
TEST(DirectText, AFontDifferingInOnePropertyIsNotTakenForTheOneKept)
{
    platform::Font base;
    base.height = -13;
    base.colour = 0x402000;
    // Each case changes one property, in a whole font or through the
    // canvas's setter of that property.
    using Canvas = platform::QPainterCanvas;
    // Each case changes one property of a copy of base. The lambda holds base by reference, which
    // stays valid because every call happens inside this test.
    auto whole = [&](void (*change)(platform::Font&)) {
        return [&base, change](Canvas& canvas) {
            platform::Font changed = base;
            change(changed);
            canvas.setFont(changed);
        };
    };
    struct Case {
        const char* what;
        std::function<void(Canvas&)> change;
    };
    std::vector<Case> cases = {
        {"height", whole([](platform::Font& f) { f.height = -18; })},
        {"width", whole([](platform::Font& f) { f.width = 12; })},
        {"weight", whole([](platform::Font& f) { f.weight = 700; })},
        {"italic", whole([](platform::Font& f) { f.italic = true; })},
        {"strike-out", whole([](platform::Font& f) { f.strikeOut = true; })},
        {"point size set", [](Canvas& canvas) { canvas.setFontPointSize(16); }},
        {"style set", [](Canvas& canvas) { canvas.setFontStyle({.bold = true}); }},
    };
    // The face cases are added only where DejaVu Serif is installed.
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif"))) {
        cases.push_back({"face", whole([](platform::Font& f) { f.face = QStringLiteral("DejaVu Serif"); })});
        cases.push_back({"face set", [](Canvas& canvas) { canvas.setFontName(QStringLiteral("DejaVu Serif")); }});
    }
    for (const Case& c : cases) {
        const QImage both = drawn(QImage::Format_RGB32, [&](Canvas& canvas) {
            canvas.setFont(base);
            canvas.textOut(10, 20, Sample);
            c.change(canvas);
            canvas.textOut(10, 140, Sample);
        });
        const QImage alone = drawn(QImage::Format_RGB32, [&](Canvas& canvas) {
            canvas.setFont(base);
            c.change(canvas);
            canvas.textOut(10, 140, Sample);
        });
        // The first text stands at y 20, above row 120, so only the second text is compared. If
        // the canvas reused its kept font, the lower half would differ from the fresh canvas's
        // drawing.
        EXPECT_TRUE(both.copy(0, 120, both.width(), both.height() - 120)
                    == alone.copy(0, 120, alone.width(), alone.height() - 120))
            << c.what;
    }
}

// Texts wait to be drawn together, and a caller may write its next text
// into the same buffer meanwhile, as labels do: each is drawn as it was
// when handed over, measured or not, directly or by the painter, and the
// buffers of texts drawn serve later ones afresh. Each text drawn by a
// canvas of its own shows what they should be.
TEST(DirectText, AWaitingTextKeepsItsWordsWhenTheCallerReusesItsBuffer)
{
    const QString words[] = {QStringLiteral("Alpha 12"), QStringLiteral("Omega 345"), QStringLiteral("Mu")};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32})
        for (const HAlign align : {HAlign::Left, HAlign::Right}) {
            // Writes text i into the shared buffer, clearing it first. A canvas that kept only the
            // buffer would later find the next words there instead of these.
            auto write = [&](platform::QPainterCanvas& canvas, int i, QString& buffer) {
                platform::Font f;
                f.height = -13;
                // A new colour draws the texts waiting.
                f.colour = i == 2 ? 0x0000C0 : 0x402000;
                canvas.setFont(f);
                canvas.setTextAlign({align, VAlign::Baseline});
                buffer.resize(0);
                buffer.append(words[i]);
                canvas.textOut(120, 40 + 60 * i, buffer);
            };
            // All three texts share one canvas and one buffer, reused for each text.
            const QImage reused = drawn(format, [&](platform::QPainterCanvas& canvas) {
                QString buffer;
                for (int i = 0; i < 3; ++i)
                    write(canvas, i, buffer);
            });
            QImage apart(reused.size(), format);
            apart.fill(Qt::white);
            // The reference draws each text with a canvas destroyed before the next is made, so no
            // text waits on another.
            for (int i = 0; i < 3; ++i) {
                platform::ImageCanvas canvas(&apart);
                canvas.setBrushStyle(BrushStyle::Clear);
                QString buffer;
                write(canvas, i, buffer);
            }
            EXPECT_TRUE(reused == apart) << format << " align " << int(align);
        }
}

// A 40-pixel, weight-900 text has stems wide enough for pixels fully covered by ink.
TEST(DirectText, FullCoverageWritesTheColourAndNothingElseChanges)
{
    platform::Font f;
    f.height = -40;
    f.weight = 900;
    f.colour = 0x123456;
    const QImage image = drawn(QImage::Format_RGB32, [&](platform::QPainterCanvas& canvas) {
        canvas.setFont(f);
        canvas.setTextAlign({HAlign::Left, VAlign::Top});
        canvas.textOut(10, 10, QStringLiteral("IIII"));
    }, QSize(200, 80));
    int solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The colour 0x123456 must appear as qRgb(0x56, 0x34, 0x12), with red taken from the
            // low byte. More than 100 pixels must match exactly.
            solid += p == qRgb(0x56, 0x34, 0x12);
            // Blending white towards the colour keeps every channel between the two.
            EXPECT_TRUE(qRed(p) >= 0x56 && qGreen(p) >= 0x34 && qBlue(p) >= 0x12) << x << "," << y;
        }
    EXPECT_GT(solid, 100);
}

// The Portable kernel's image is the reference. Sse2 and Avx2 are compared only where
// blendKernelAvailable reports them, and any difference must be zero. The premultiplied format is
// written directly.
TEST(DirectText, EveryBlendingKernelWritesTheSamePixels)
{
    const Draw draw = [](platform::QPainterCanvas& canvas) {
        for (int escapement : {0, 450, 1800, 2900})
            turnedText(escapement, {HAlign::Centre, VAlign::Baseline})(canvas);
    };
    const QImage portable =
        drawn(QImage::Format_ARGB32_Premultiplied, draw, {240, 240}, platform::BlendKernel::Portable);
    for (platform::BlendKernel k : {platform::BlendKernel::Sse2, platform::BlendKernel::Avx2}) {
        if (platform::blendKernelAvailable(k)) {
            EXPECT_EQ(drawn(QImage::Format_ARGB32_Premultiplied, draw, {240, 240}, k), portable) << int(k);
        }
    }
}

// Returns false at the first non-white pixel outside the region. With a predicate that is always
// false, it asks whether the whole image is white.
bool whiteOutside(const QImage& image, const std::function<bool(int, int)>& inside)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

TEST(DirectText, ClipRectangleCutsTextsAndNothingIsWrittenOutsideIt)
{
    // Used as left, top, right, bottom with right and bottom excluded, this is a 50 by 110 region
    // of 5500 pixels.
    const Rect clip{100, 90, 150, 200};
    for (int escapement : {0, 900, 2250}) {
        const Draw draw = turnedText(escapement, {HAlign::Centre, VAlign::Baseline});
        const QImage whole = drawn(QImage::Format_RGB32, draw);
        const QImage cut = drawn(QImage::Format_RGB32, [&](platform::QPainterCanvas& canvas) {
            canvas.setClipRect(clip);
            draw(canvas);
        });
        const auto inside = [&](int x, int y) {
            return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        };
        EXPECT_TRUE(whiteOutside(cut, inside)) << escapement;
        int same = 0, inked = 0;
        for (int y = clip.top; y < clip.bottom; ++y)
            for (int x = clip.left; x < clip.right; ++x) {
                same += cut.pixel(x, y) == whole.pixel(x, y);
                inked += whole.pixel(x, y) != qRgb(255, 255, 255);
            }
        // Every one of the 5500 pixels inside the clip must match the unclipped drawing exactly.
        EXPECT_EQ(same, (clip.right - clip.left) * (clip.bottom - clip.top)) << escapement;
        // Requires ink inside the clip, so the equality above is not just white matching white.
        EXPECT_GT(inked, 20) << escapement;
        EXPECT_FALSE(whiteOutside(whole, inside)) << escapement;   // the clip did cut the text
    }
}

TEST(DirectText, TextsOverTheImageEdgesWriteNothingBeyondIt)
{
    // The image lies inside a larger buffer; the guard pixels around it must stay.
    constexpr int W = 60, H = 50, Margin = 8;
    // An opaque value unlike white and the text colour, so any stray write shows.
    constexpr std::uint32_t Guard = 0xFF123456;
    std::vector<std::uint32_t> buffer(std::size_t(W + 2 * Margin) * (H + 2 * Margin), Guard);
    // The image starts Margin rows and Margin pixels into the buffer: 8 times 76 plus 8 gives
    // element 616. Its stride is the full buffer row of 76 pixels, 304 bytes, so each row keeps
    // guard pixels on both sides.
    QImage image(reinterpret_cast<uchar*>(buffer.data() + Margin * (W + 2 * Margin) + Margin), W, H,
                 (W + 2 * Margin) * 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::ImageCanvas canvas(&image);
        canvas.setBrushStyle(BrushStyle::Clear);
        // Anchors lie outside, on or near each edge, so texts run over all four sides.
        const QPoint anchors[] = {{-5, 10}, {55, 3}, {30, -4}, {20, 52}, {58, 48}, {0, 0}};
        int i = 0;
        for (const QPoint& at : anchors)
            for (int escapement : {0, 900, 1800, 2700, 450})
                turnedText(escapement, {i++ % 2 ? HAlign::Right : HAlign::Left, VAlign::Baseline}, at)(canvas);
    }
    for (int y = 0; y < H + 2 * Margin; ++y)
        for (int x = 0; x < W + 2 * Margin; ++x)
            if (x < Margin || x >= W + Margin || y < Margin || y >= H + Margin) {
                ASSERT_EQ(buffer[std::size_t(y) * (W + 2 * Margin) + x], Guard) << x << "," << y;
            }
    // Requires something inside the image to be drawn, so the guard check is not passing on an
    // empty drawing.
    EXPECT_FALSE(whiteOutside(image, [](int, int) { return false; }));
}

// Overlapping glyphs blend with a little rounding each, so the order they
// meet in shows; an image drawn in parts under clips, of rows or of columns
// that cut through glyphs, must not differ, whichever kernel blends them.
TEST(DirectText, AnImageDrawnInClippedPartsIsTheSameAsDrawnWhole)
{
    // 300 texts at positions stepping by 53 and 97 modulo 240 and turns stepping by 370 modulo
    // 3600. The first after zero stands at (53, 97) with turn 370, so many glyphs overlap. The
    // canvas draws through the given painter, so that painter's clip applies.
    const auto draw = [](QPainter* painter, platform::BlendKernel kernel) {
        platform::ImageCanvas canvas(painter, {}, kernel);
        canvas.setBrushStyle(BrushStyle::Clear);
        for (int i = 0; i < 300; ++i)
            turnedText((i * 370) % 3600, {HAlign::Centre, VAlign::Baseline},
                       QPoint((i * 53) % 240, (i * 97) % 240))(canvas);
    };
    for (platform::BlendKernel k :
         {platform::BlendKernel::Portable, platform::BlendKernel::Sse2, platform::BlendKernel::Avx2}) {
        if (!platform::blendKernelAvailable(k))
            continue;
        QImage whole(240, 240, QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            draw(&painter, k);
        }
        for (bool columns : {false, true}) {
            QImage parts(240, 240, QImage::Format_RGB32);
            parts.fill(Qt::white);
            // Strips start at 0, 37 and so on up to 222. The last one reaches past 240 and is cut
            // by the image edge. Every strip redraws all 300 texts under its own clip.
            for (int from = 0; from < 240; from += 37) {
                QPainter painter(&parts);
                painter.setClipRect(columns ? QRect(from, 0, 37, 240) : QRect(0, from, 240, 37));
                draw(&painter, k);
            }
            // Equality must be exact, since rounding that depended on blend order would show.
            EXPECT_TRUE(parts == whole) << "kernel " << int(k) << (columns ? ", columns" : ", rows");
        }
    }
}

TEST(DirectText, ThePaintersOwnClipBoundsTheDirectDrawing)
{
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The clip keeps the left half, while the text is centred on x 120, so it crosses the clip
        // edge.
        painter.setClipRect(QRect(0, 0, 120, 240));
        platform::ImageCanvas canvas(&painter);
        canvas.setBrushStyle(BrushStyle::Clear);
        turnedText(0, {HAlign::Centre, VAlign::Baseline})(canvas);
    }
    // Nothing may be written at x 120 or beyond, yet the left half must hold ink.
    EXPECT_TRUE(whiteOutside(image, [](int x, int) { return x < 120; }));
    EXPECT_FALSE(whiteOutside(image, [](int, int) { return false; }));
}

// Where pixels cannot be written directly the painter draws as before: a
// polygon clip, underlined text, texts through a picture.
TEST(DirectText, OtherwiseThePainterDrawsTheText)
{
    const QPoint triangle[] = {{60, 60}, {200, 60}, {60, 200}};
    const QImage clipped = drawn(QImage::Format_RGB32, [&](platform::QPainterCanvas& canvas) {
        canvas.setClipPolygon(triangle, Rect{0, 0, 240, 240});
        turnedText(450, {HAlign::Centre, VAlign::Baseline})(canvas);
    });
    // The triangle's long side runs from (200, 60) to (60, 200), the line x + y = 260. The region
    // allows one pixel beyond the triangle's edges.
    EXPECT_TRUE(whiteOutside(clipped, [](int x, int y) { return x >= 59 && y >= 59 && x + y <= 261; }));
    EXPECT_FALSE(whiteOutside(clipped, [](int, int) { return false; }));

    const Draw underlined = [](platform::QPainterCanvas& canvas) {
        platform::Font f;
        f.height = -13;
        f.underline = true;
        canvas.setFont(f);
        canvas.setTextAlign({HAlign::Left, VAlign::Baseline});
        canvas.textOut(20, 100, QStringLiteral("under"));
    };
    // Both images are converted to RGB32 so they compare as pixels. Equal results show the
    // underlined text took the painter's path even for the direct format.
    EXPECT_EQ(drawn(QImage::Format_RGB32, underlined).convertToFormat(QImage::Format_RGB32),
              drawn(QImage::Format_ARGB32, underlined).convertToFormat(QImage::Format_RGB32));

    const Draw draw = turnedText(2700, {HAlign::Right, VAlign::Top});
    QPicture picture;
    {
        // A canvas on a QPicture only records commands; playing the picture onto a white image
        // gives the pixels compared with the painter's drawing.
        platform::QPainterCanvas canvas(&picture);
        canvas.setBrushStyle(BrushStyle::Clear);
        draw(canvas);
    }
    QImage played(240, 240, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        QPainter painter(&played);
        picture.play(&painter);
    }
    const Ink a = inkOf(played), b = inkOf(drawn(QImage::Format_ARGB32, draw));
    EXPECT_GT(a.amount, 10000.0);
    EXPECT_LT(std::hypot(a.centre.x() - b.centre.x(), a.centre.y() - b.centre.y()), 0.6);
}

} // namespace
