#pragma once

#include "platform/MetafileCanvas.h"

#include <array>
#include <cstdint>

namespace platform {

// Writes what is drawn as an enhanced metafile (.emf). One logical unit is
// one device pixel at the resolution given; the header's frame and reference
// device say so, so other programs open the file at the page's real size.
class EmfCanvas : public MetafileCanvas {
public:
    // size: the file's extent in device units (its bounds), dpiX and dpiY:
    // the device's pixels per inch across and down. A file that cannot be
    // started is reported by finish().
    EmfCanvas(QSize size, int dpiX, int dpiY);
    EmfCanvas(QSize size, int dpi) : EmfCanvas(size, dpi, dpi) {}
    ~EmfCanvas() override;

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
    void select(Slot slot, std::uint32_t handle, bool stock);
    void release(std::uint32_t handle);

    struct Tracks;
    std::unique_ptr<Tracks> m_tracks;
    // Selected objects (0: a stock object); while a clip holds a saved state,
    // the objects selected when it was saved stay alive until it is restored.
    std::array<std::uint32_t, 3> m_selected{};
    std::array<std::uint32_t, 3> m_pinned{};
    bool m_saved = false;
};

} // namespace platform
