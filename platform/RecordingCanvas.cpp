/*
 * Records every device-level primitive as an Op, together with the pen, brush, background, font,
 * alignment and clip that were in force when it was drawn. add takes that snapshot, and each
 * device override then fills in the shape's geometry, text or picture. clipChanged keeps one
 * shared Clip record for as long as the clip stays equal, so ops drawn under the same clip point
 * to the same object. The query helpers filter the record in drawing order. replay walks it once
 * and issues the same calls to another canvas.
 */
#include "platform/RecordingCanvas.h"

#include <QStringList>

#include <algorithm>

namespace platform {

RecordingCanvas::RecordingCanvas(QSize deviceSize, int pixelsPerInch, int fontPixelsPerInch)
    : m_size(deviceSize), m_ppi(pixelsPerInch), m_fontPpi(fontPixelsPerInch)
{
}

std::vector<RecordingCanvas::Op> RecordingCanvas::ofKind(Kind kind) const
{
    // This returns copies, not references, so the result stays valid after clearOps or after more
    // drawing.
    std::vector<Op> result;
    std::copy_if(m_ops.begin(), m_ops.end(), std::back_inserter(result), [kind](const Op& op) { return op.kind == kind; });
    return result;
}

int RecordingCanvas::count(Kind kind) const
{
    return static_cast<int>(std::count_if(m_ops.begin(), m_ops.end(), [kind](const Op& op) { return op.kind == kind; }));
}

QStringList RecordingCanvas::texts() const
{
    // Only Text and TextRect ops carry text. Every other kind is skipped, and empty strings are
    // kept.
    QStringList result;
    for (const Op& op : m_ops)
        if (op.kind == Kind::Text || op.kind == Kind::TextRect)
            result << op.text;
    return result;
}

RecordingCanvas::Op& RecordingCanvas::add(Kind kind)
{
    // The returned reference points into m_ops, so it is valid only until the next emplace_back
    // reallocates the vector. Each caller fills it in at once.
    Op& op = m_ops.emplace_back();
    op.kind = kind;
    op.pen = pen();
    op.brush = brush();
    op.backgroundMode = backgroundMode();
    op.backgroundColour = backgroundColour();
    op.font = font();
    op.align = textAlign();
    // This copies the shared pointer rather than the clip, so an unchanged clip costs no
    // allocation per op.
    op.clip = m_clip;
    return op;
}

void RecordingCanvas::deviceLine(QPoint from, QPoint to)
{
    // The points are stored in this order so that from() and to() read them back as front and
    // back.
    add(Kind::Line).points = {from, to};
}

void RecordingCanvas::devicePolygon(std::span<const QPoint> points)
{
    add(Kind::Polygon).points.assign(points.begin(), points.end());
}

void RecordingCanvas::deviceRectangle(const Rect& r)
{
    add(Kind::Rectangle).rect = r;
}

void RecordingCanvas::deviceFillRect(const Rect& r)
{
    add(Kind::FillRect).rect = r;
}

void RecordingCanvas::deviceEllipse(const Rect& box)
{
    add(Kind::Ellipse).rect = box;
}

void RecordingCanvas::deviceRoundRect(const Rect& box, int cornerWidth, int cornerHeight)
{
    Op& op = add(Kind::RoundRect);
    op.rect = box;
    op.cornerWidth = cornerWidth;
    op.cornerHeight = cornerHeight;
}

void RecordingCanvas::deviceText(QPoint at, const QString& text)
{
    Op& op = add(Kind::Text);
    // A text keeps its anchor as its one point, which is what from() returns during replay.
    op.points = {at};
    op.text = text;
}

void RecordingCanvas::deviceTextRect(const Rect& r, const QString& text)
{
    Op& op = add(Kind::TextRect);
    op.rect = r;
    op.text = text;
}

void RecordingCanvas::deviceStretch(const Rect& r, const QImage& picture)
{
    Op& op = add(Kind::Stretch);
    op.rect = r;
    op.picture = picture;
}

void RecordingCanvas::clipChanged()
{
    // The chart sets one clip many times over; equal clips share one record.
    if (!clip().active)
        m_clip = nullptr;
    else if (!m_clip || !(*m_clip == clip()))
        m_clip = std::make_shared<const Clip>(clip());
}

void RecordingCanvas::replay(Canvas& target) const
{
    target.resetMapping();
    const Clip* lastClip = nullptr;
    bool first = true;
    for (const Op& op : m_ops) {
        // Pointer identity is enough here, because clipChanged reuses the same record while the
        // clip is unchanged. The first op always sets the clip, since the target's clip is not
        // known. For example, three lines under one plot clip cause a single setClipRect call.
        if (first || op.clip.get() != lastClip) {
            if (!op.clip)
                target.clearClip();
            else if (op.clip->polygon.empty())
                target.setClipRect(op.clip->rect);
            else
                target.setClipPolygon(op.clip->polygon, op.clip->rect);
            lastClip = op.clip.get();
            first = false;
        }
        // The drawing state is set again before every op, so an op never depends on what the one
        // before it left behind.
        target.setPen(op.pen);
        target.setBrush(op.brush);
        target.setBackgroundMode(op.backgroundMode);
        target.setFont(op.font);
        target.setTextAlign(op.align);
        switch (op.kind) {
        case Kind::Line:
            // These coordinates pass through the target's mapping, which resetMapping made the
            // identity, so they land on the recorded device points.
            target.line(op.from().x(), op.from().y(), op.to().x(), op.to().y());
            break;
        case Kind::Polygon:
            target.polygon(op.points);
            break;
        case Kind::Rectangle:
            target.rectangle(op.rect);
            break;
        case Kind::FillRect:
            target.fillRect(op.rect);
            break;
        case Kind::Ellipse:
            target.ellipse(op.rect);
            break;
        case Kind::RoundRect:
            target.roundRect(op.rect, op.cornerWidth, op.cornerHeight);
            break;
        case Kind::Text:
            target.textOut(op.from().x(), op.from().y(), op.text);
            break;
        case Kind::TextRect:
            target.drawText(op.rect, op.text);
            break;
        case Kind::Stretch:
            target.stretchDraw(op.rect, op.picture);
            break;
        }
    }
    // This leaves the target with no clip, whatever the last op used.
    target.clearClip();
}

} // namespace platform
