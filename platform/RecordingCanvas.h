#pragma once

#include "platform/Canvas.h"

#include <memory>
#include <vector>

namespace platform {

// Keeps every primitive in device coordinates with the state it was drawn
// with. Tests read the record; replay draws it again on another canvas.
class RecordingCanvas : public Canvas {
public:
    enum class Kind : std::uint8_t { Line, Polygon, Rectangle, FillRect, Ellipse, RoundRect, Text, TextRect, Stretch };

    struct Op {
        Kind kind = Kind::Line;
        std::vector<QPoint> points;     // line: from, to; polygon: its points; text: the anchor
        Rect rect;                      // rectangles, ellipses, text rectangles, pictures (may be inside out)
        int cornerWidth = 0;
        int cornerHeight = 0;
        QString text;
        QImage picture;
        Pen pen;
        Brush brush;
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        Colour backgroundColour = 0;
        Font font;
        TextAlign align;
        std::shared_ptr<const Clip> clip;   // null when there was none

        QPoint from() const { return points.empty() ? QPoint() : points.front(); }
        QPoint to() const { return points.empty() ? QPoint() : points.back(); }
    };

    explicit RecordingCanvas(QSize deviceSize = QSize(2000, 2000), int pixelsPerInch = 96, int fontPixelsPerInch = 96);

    int pixelsPerInchX() const override { return m_ppi; }
    int pixelsPerInchY() const override { return m_ppi; }
    int fontPixelsPerInch() const override { return m_fontPpi; }
    QSize deviceSize() const override { return m_size; }

    const std::vector<Op>& ops() const { return m_ops; }
    std::vector<Op> ofKind(Kind kind) const;
    int count(Kind kind) const;
    QStringList texts() const;
    void clearOps() { m_ops.clear(); }

    // Draws the record again on another canvas, in the same device
    // coordinates; the target's mapping is left as the identity.
    void replay(Canvas& target) const;

protected:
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

private:
    Op& add(Kind kind);

    QSize m_size;
    int m_ppi;
    int m_fontPpi;
    std::shared_ptr<const Clip> m_clip;
    std::vector<Op> m_ops;
};

} // namespace platform
