#pragma once

#include "platform/Canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLine>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace platform {

// The canvas on a QPainter: widgets, pictures, printers and PDF files, and
// images where speed does not matter (ImageCanvas draws the screen chart).
// Everything goes through the painter. The painter keeps its transform
// except around one text; lines are not antialiased, as on the platform the
// charts were drawn for.
class QPainterCanvas : public Canvas {
public:
    // Paints on the device with a painter of its own, ended with the canvas.
    explicit QPainterCanvas(QPaintDevice* device);
    // Paints with the caller's active painter; deviceSize and resolutions
    // come from the painter's device.
    explicit QPainterCanvas(QPainter* painter);
    ~QPainterCanvas() override;

    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    int pixelsPerInchX() const override;
    int pixelsPerInchY() const override;
    int fontPixelsPerInch() const override;
    QSize deviceSize() const override;
    int textAdvance(const QString& text) override;

    // Screen and metafile canvases size fonts at 96 pixels per inch; a
    // printer or PDF writer at its own resolution. Override when needed.
    void setFontPixelsPerInch(int ppi) { m_fontPpi = ppi; }
    void setTextAntialiasing(bool on) { m_textAntialias = on; }

    QPainter* painter() const { return m_painter; }

    // The Qt font that stands for a logical font.
    static QFont qtFont(const Font& font, bool antialias = true);

protected:
    // Device point origin falls on the painter's (0, 0) from here on: a
    // canvas drawing part of a larger page. Call before drawing.
    void setDeviceOrigin(QPoint origin);

    void deviceLine(QPoint from, QPoint to) override;
    void devicePolygon(std::span<const QPoint> points) override;
    void deviceRectangle(const Rect& r) override;
    void deviceFillRect(const Rect& r) override;
    void deviceEllipse(const Rect& box) override;
    void deviceRoundRect(const Rect& box, int cornerWidth, int cornerHeight) override;
    void deviceText(QPoint at, const QString& text) override;
    void deviceTextRect(const Rect& r, const QString& text) override;
    void deviceStretch(const Rect& r, const QImage& picture) override;
    void clipChanged() override;

    struct CachedFont {
        Font key;                       // without turn and colour: neither changes the Qt font
        bool antialias = true;
        int id = 0;
        QFont font;
        QFontMetricsF metrics{QFont()};
        // Asked of every text: kept, as the metrics ask the font database
        // (under a lock all threads share) each time.
        double ascent = 0.0;
        double descent = 0.0;
        double maxAdvance = 0.0;        // the widest glyph's advance
    };
    // Texts on a transparent background are held back and drawn together,
    // grouped by font and turn: the font engine keeps the glyphs of only a
    // few turns, and labels turned each its own way would otherwise render
    // every glyph afresh. Only texts of one colour wait together, and
    // anything else drawn (or a new clip) draws them first, so what lies on
    // top stays on top.
    struct PendingText {
        QString text;
        QPoint at;
        QPointF offset;                 // from the anchor to the baseline start, along the text
        int escapement = 0;
        int fontId = 0;
        // Its font stays in the cache while it waits: a font leaves the
        // cache only once the texts waiting are drawn.
        const CachedFont* cached = nullptr;
    };
    // A text as it is handed over, before it waits.
    struct TextPlace {
        QStringView text;
        QPoint at;
        QPointF offset;
        int escapement = 0;
        int fontId = 0;
        const CachedFont* cached = nullptr;
    };
    // Draws what waits: texts, or solid lines of one pen.
    void flushPending();
    // A backend that draws texts itself may take each as it comes, under
    // textColour() and appliedClip(), to finish with the texts waiting;
    // false leaves it to wait for the painter.
    virtual bool placeText(const TextPlace& text);
    // A backend finishes the texts it took here, and may take some of the
    // waiting ones out, before the painter draws the rest.
    virtual void drawWaitingTexts(std::vector<PendingText>& texts);
    // The advance width of a text in the cached font, in device units.
    virtual double textWidth(const CachedFont& cached, const QString& text);
    // Labels turn every text to its own gradient; looking fonts up by the
    // rest of the logical font spares rebuilding one per label. A font's id
    // is never reused, so waiting texts may name their font by it.
    const CachedFont& currentQtFont();
    Colour textColour() const { return m_textColour; }
    // The clip the painter was last given (what waiting texts are drawn under).
    const Clip& appliedClip() const { return m_appliedClip; }

private:
    void init();
    void applyClip();
    void applyPen();
    void applyBrush(bool fill);
    // Labels repeat their texts (dates above all): a text met again keeps
    // its shaped glyphs and its width, drawn as the painter would lay them.
    struct ShapedText {
        int seen = 0;
        double width = -1.0;
        double ascent = 0.0;
        QList<QGlyphRun> runs;
    };
    ShapedText& shaped(int fontId, const QString& text);
    // Drops the waiting texts from `first` on, keeping their buffers for
    // the texts to come.
    void dropTexts(std::vector<PendingText>& texts, std::size_t first);
    void drawPendingText(const PendingText& t);
    struct PenState {
        Pen pen;
        BackgroundMode mode = BackgroundMode::Opaque;
        Colour background = 0;
        friend bool operator==(const PenState&, const PenState&) = default;
    };

    std::unique_ptr<QPainter> m_own;
    QPainter* m_painter = nullptr;
    QPaintDevice* m_device = nullptr;
    std::optional<QRegion> m_baseClip;  // the clip a caller's painter came with
    QPoint m_origin;
    int m_fontPpi = 96;
    bool m_textAntialias = true;
    // The clip is given to the painter only when something is drawn under it,
    // and only when it differs from the one the painter has: operations
    // set and remove the same plot clip many times over.
    Clip m_appliedClip;
    bool m_clipDirty = false;
    std::vector<std::unique_ptr<CachedFont>> m_fonts;   // most recently used first
    // The font serial last looked up: the font in front is the canvas's
    // font for as long as it holds.
    std::uint64_t m_fontAsked = ~std::uint64_t(0);
    int m_nextFontId = 0;
    std::vector<PendingText> m_texts;
    // Texts handed over since the last were drawn, waiting or taken by the
    // backend: as many as may wait at once.
    std::size_t m_waitingTexts = 0;
    // A waiting text holds a copy in a buffer of the canvas's own: one
    // sharing the caller's would make a caller that reuses its buffer, as
    // labels do, allocate a new one for every text.
    std::vector<QString> m_spareTexts;
    Colour m_textColour = 0;
    std::vector<QLine> m_lines;
    QHash<std::pair<int, QString>, ShapedText> m_shaped;
    // What the painter was last given; a painter of the caller's starts unknown.
    bool m_penApplied = false;
    PenState m_appliedPen;
    int m_appliedBrush = -2;            // a colour, −1 for none, −2 unknown
};

} // namespace platform
