#pragma once

#include "platform/Canvas.h"

#include <QFontMetricsF>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace platform {

// What the two metafile canvases share: the state they have written, so a
// record is written only when the pen, brush, font, colours, alignment or
// clip really changed, and joined lines, so a route is one polyline record
// rather than one record a segment. The formats' own records live in
// EmfCanvas and WmfCanvas.
//
// The file is built in memory; finish() hands it to the caller's device, so
// the one safe save of the program decides where it goes and keeps an
// existing file on any failure.
class MetafileCanvas : public Canvas {
public:
    ~MetafileCanvas() override;
    MetafileCanvas(const MetafileCanvas&) = delete;
    MetafileCanvas& operator=(const MetafileCanvas&) = delete;

    int pixelsPerInchX() const override { return m_dpiX; }
    int pixelsPerInchY() const override { return m_dpiY; }
    // Fonts are sized for the device the page is laid out for, by its
    // vertical resolution as a printer's are.
    int fontPixelsPerInch() const override { return m_dpiY; }
    QSize deviceSize() const override { return m_size; }

    // Completes the file and writes all of it to `out`. Empty on success,
    // else the reason. The canvas draws nothing afterwards.
    std::optional<QString> finish(QIODevice& out);
    // How many records were written (header and end included), once finished.
    int records() const { return m_records; }

protected:
    // size: the drawing's extent in device units at dpiX and dpiY pixels
    // per inch across and down.
    MetafileCanvas(QSize size, int dpiX, int dpiY);

    void fail(const QString& reason)
    {
        if (!m_error)
            m_error = reason;
    }
    bool failed() const { return m_error.has_value(); }
    // what, followed by the system's reason for the last failed call.
    static QString systemReason(const char* what);

    // The format's records. Points are device units; the state to draw with
    // has been written before each call.
    virtual void writePen(const Pen& pen) = 0;
    virtual void writeNullPen() = 0;
    virtual void writeBrush(const Brush& brush) = 0;          // Clear: no fill
    virtual void writeFont(const Font& font) = 0;
    virtual void writeTextColour(Colour colour) = 0;
    virtual void writeBackground(BackgroundMode mode, Colour colour) = 0;
    virtual void writeTextAlign(TextAlign align) = 0;
    virtual void writeClip(const Clip& clip) = 0;             // replaces the previous one
    virtual void writePolyline(std::span<const QPoint> points) = 0;
    virtual void writePolygon(std::span<const QPoint> points) = 0;
    virtual void writeRectangle(const Rect& r) = 0;
    virtual void writeEllipse(const Rect& box) = 0;
    // A line of text at the reference point, with per-character advances.
    virtual void writeText(QPoint at, const QString& text, const std::vector<int>& advances,
                           const Rect* clipTo) = 0;
    virtual void writePicture(const Rect& r, const QImage& picture) = 0;
    // Writes the end record and the whole file to `out`; the reason on failure.
    virtual std::optional<QString> writeEnd(QIODevice& out) = 0;
    // The format library writing the file to a stream, which it closes once
    // all is written; false on failure.
    using LibraryWrite = std::function<bool(std::FILE* stream)>;
    // Hands what such a library writes to `out` as it writes it.
    static std::optional<QString> writeThrough(const LibraryWrite& write, QIODevice& out);
    // After the clip was written again: the format may have restored the
    // objects and settings it saved with it.
    void forgetWrittenState();

    void countRecord() { ++m_records; }

    // The text-alignment mode both metafile formats store (their TA_ flags).
    static std::uint32_t textAlignMode(TextAlign align);

    // Backend hooks.
    void deviceLine(QPoint from, QPoint to) override;
    void devicePolygon(std::span<const QPoint> points) override;
    void deviceRectangle(const Rect& r) override;
    void deviceFillRect(const Rect& r) override;
    void deviceEllipse(const Rect& box) override;
    void deviceText(QPoint at, const QString& text) override;
    void deviceTextRect(const Rect& r, const QString& text) override;
    void deviceStretch(const Rect& r, const QImage& picture) override;
    void clipChanged() override;

private:
    void flushLines();
    void usePen(bool visible);
    void useBrush(bool filled);
    void useTextState();
    std::vector<int> advances(const QString& text);
    const QFontMetricsF& metrics();

    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    int m_records = 0;
    bool m_finished = false;
    std::optional<QString> m_error;

    // What the file has; empty = unknown (write it again).
    std::optional<Pen> m_writtenPen;
    bool m_writtenNullPen = false;
    std::optional<Brush> m_writtenBrush;
    std::optional<Font> m_writtenFont;
    std::optional<Colour> m_writtenTextColour;
    std::optional<std::pair<BackgroundMode, Colour>> m_writtenBackground;
    std::optional<TextAlign> m_writtenAlign;

    std::vector<QPoint> m_lines;        // a polyline waiting for its next segment
    Pen m_linePen;
    std::pair<BackgroundMode, Colour> m_lineBackground{};
    std::optional<Font> m_metricsFont;
    std::unique_ptr<QFontMetricsF> m_metrics;
};

} // namespace platform
