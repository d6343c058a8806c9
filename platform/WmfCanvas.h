#pragma once

#include "platform/MetafileCanvas.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class QPainterPath;

namespace platform {

class ClipPolygon;

// Writes what is drawn as a Windows metafile (.wmf) with a placeable header
// giving the drawing's units per inch. WMF coordinates are 16-bit: geometry
// is cut to a rectangle just outside the drawing before it is written (an
// ellipse crossing it becomes a polygon, a picture keeps its pixels inside,
// a text is written wherever its point fits 16 bits), and a drawing wider
// or higher than 32,767 units is written at the highest resolution that
// fits (the header says which). A polygon with more points than a record
// takes is filled in parts and outlined with polylines.
//
// The format has no polygon clip. Under one, the clip rectangle written is
// the polygon's bounding box and the geometry is cut to the polygon before it
// is written: lines one unit wide become the polylines inside (dash patterns
// kept), wider strokes the filled parts of their round-capped segments
// inside, fills their exact part inside. Texts and pictures are cut by the
// bounding box only.
//
// Texts are 8-bit in the file. The code page is the program's, which this
// library does not know: the caller passes its encoder.
class WmfCanvas : public MetafileCanvas {
public:
    // One byte for each UTF-16 unit of the text; characters the code page
    // lacks become '?'.
    using TextEncoder = QByteArray (*)(const QString& text);

    // size: the drawing's extent in device units, dpiX and dpiY: the
    // device's pixels per inch across and down.
    WmfCanvas(QSize size, int dpiX, int dpiY, TextEncoder encode);
    WmfCanvas(QSize size, int dpi, TextEncoder encode) : WmfCanvas(size, dpi, dpi, encode) {}
    ~WmfCanvas() override;

    // The file's units per inch, both ways: the device's resolution (the
    // higher of the two) unless the drawing would not fit 16 bits at it.
    int unitsPerInch() const { return m_unitsPerInch; }

protected:
    void writePen(const Pen& pen) override;
    void writeNullPen() override;
    void writeBrush(const Brush& brush) override;
    void writeFont(const Font& font) override;
    void writeTextColour(Colour colour) override;
    void writeBackground(BackgroundMode mode, Colour colour) override;
    void writeTextAlign(TextAlign align) override;
    void writeClip(const Clip& clip) override;
    void writePolyline(std::span<const QPoint> points) override;
    void writePolygon(std::span<const QPoint> points) override;
    void writeRectangle(const Rect& r) override;
    void writeEllipse(const Rect& box) override;
    void writeText(QPoint at, const QString& text, const std::vector<int>& advances, const Rect* clipTo) override;
    void writePicture(const Rect& r, const QImage& picture) override;
    std::optional<QString> writeEnd(QIODevice& out) override;

private:
    enum Slot { PenSlot, BrushSlot, FontSlot };
    void append(char* record);
    void select(Slot slot, std::uint32_t handle);
    void selectInDc(Slot slot, std::uint32_t handle);
    // The canvas's pen and brush back in the device context after clipped
    // strokes drew with others.
    void useCanvasObjects();
    void useFillObjects(Colour colour);     // no pen, a solid brush
    void useNullPenOnly();                  // no pen, the canvas's brush
    void writeGuardedPolyline(std::span<const QPoint> points);
    // outlined: drawn with the canvas's pen and brush (else with no pen).
    void writeGuardedPolygon(std::span<const QPoint> points, bool outlined = false);
    void writeStrips(std::span<const QPoint> points, const Rect& box, int depth);
    void writePolygonRecord(std::span<const QPoint> points);
    void strokeClipped(std::span<const QPoint> points, bool closed);
    void fillClipped(const QPainterPath& area);
    void release(std::uint32_t handle);
    // Device units to file units, unbounded and bounded to 16 bits.
    long long fileX(long long device) const;
    long long fileY(long long device) const;
    std::int16_t unitX(int device) const;
    std::int16_t unitY(int device) const;
    Rect guardRect(const Rect& r) const;        // cut to the guard rectangle
    QByteArray encode(const QString& text) const;

    struct Tracks;
    std::unique_ptr<Tracks> m_tracks;
    TextEncoder m_encode;
    int m_unitsPerInch = 96;
    Rect m_guard;                               // device units
    std::array<std::uint32_t, 3> m_selected{};  // the canvas's objects
    std::array<std::uint32_t, 3> m_pinned{};    // those the saved context holds
    std::array<std::uint32_t, 3> m_inDc{};      // what the device context has now
    bool m_saved = false;

    std::unique_ptr<ClipPolygon> m_clipPolygon; // kept for its room
    bool m_polygonClip = false;                 // m_clipPolygon is the clip
    std::optional<Pen> m_pen;                   // the canvas's pen; empty: none
    Brush m_brush;
    std::optional<Pen> m_pinnedPen;
    Brush m_pinnedBrush;
    std::uint32_t m_fillPen = 0;                // a null pen kept for clipped strokes
    std::uint32_t m_fillBrush = 0;
    Colour m_fillBrushColour = 0;
};

} // namespace platform
