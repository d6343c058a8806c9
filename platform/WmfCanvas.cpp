/*
 * Records a drawing as a Windows Metafile, built in memory with the libUEMF library. Device pixels
 * are scaled to a whole number of file units per inch, chosen so that the drawing and a guard
 * margin around it fit 16-bit coordinates. Each shape is cut to the guard rectangle before it is
 * written. Under a polygon clip, fills and strokes are cut by ClipPolygon and written as plain
 * polygons and polylines, inside a rectangle clip set between SaveDC and RestoreDC. The pen, brush
 * and font are tracked per slot in three arrays: m_selected holds what the canvas drew with,
 * m_inDc what the context holds, and m_pinned what the saved context holds. After a failure every
 * record is dropped, and writeEnd returns without writing.
 */
#include "platform/WmfCanvas.h"

#include "platform/UemfShared.h"

#include "platform/ClipPolygon.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

extern "C" {
#include <uwmf.h>
}

namespace platform {

using uemf::colourRef;

namespace {

// The segment's part inside the guard rectangle, rounded to whole units;
// false when nothing is left.
bool clipLine(QPoint& a, QPoint& b, const Rect& g)
{
    // The ends come back as floating-point points, so they are rounded to the nearest whole device
    // unit here.
    const auto part = clipSegmentToBox(a, b, g.left, g.top, g.right, g.bottom);
    if (!part)
        return false;
    a = QPoint(static_cast<int>(std::lround(part->first.x())), static_cast<int>(std::lround(part->first.y())));
    b = QPoint(static_cast<int>(std::lround(part->second.x())), static_cast<int>(std::lround(part->second.y())));
    return true;
}

bool inside(QPoint p, const Rect& g)
{
    // Edges count as inside, so a point lying on the guard's border needs no cutting.
    return p.x() >= g.left && p.x() <= g.right && p.y() >= g.top && p.y() <= g.bottom;
}

// The polygon's part inside the guard rectangle, rounded to whole units.
std::vector<QPoint> clipPolygon(std::span<const QPoint> points, const Rect& g)
{
    // The clipper works in floating point; each vertex is rounded back to whole device units.
    const std::vector<QPointF> clipped = clipPolygonToBox(points, g.left, g.top, g.right, g.bottom);
    std::vector<QPoint> result;
    result.reserve(clipped.size());
    for (const QPointF& p : clipped)
        result.emplace_back(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
    return result;
}

// Points in one polygon record, well within what readers take.
constexpr std::size_t MaxRecordPoints = 32000;

} // namespace

// wt holds the records built so far; wht holds the table of object handles that create, select and
// delete records refer to.
struct WmfCanvas::Tracks {
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
};

WmfCanvas::WmfCanvas(QSize size, int dpiX, int dpiY, TextEncoder encode)
    : MetafileCanvas(size, dpiX, dpiY), m_tracks(std::make_unique<Tracks>()), m_encode(encode)
{
    // A zero or negative size counts as one pixel, so the divisions below stay defined.
    const long long w = std::max(1, size.width());
    const long long h = std::max(1, size.height());
    const long long px = pixelsPerInchX(), py = pixelsPerInchY();
    // The guard leaves room outside the drawing, so lines cut there still
    // reach its edge, and must itself fit 16 bits. The file's units per inch
    // are whole, and geometry is scaled to them exactly, so the header gives
    // the drawing's true size whatever the device's resolution.
    constexpr long long limit = 32767 - 64;
    // Example: 800 by 600 at 96 dpi gives min(32703*96/800, 32703*96/600) = min(3924, 5232) =
    // 3924.
    const long long fits = std::min(limit * px / w, limit * py / h);
    // The result is clamped to the finer device resolution, so 3924 becomes 96 units per inch. It
    // is never below 1.
    m_unitsPerInch = static_cast<int>(std::clamp(fits, 1LL, std::max(px, py)));
    // The margin is 16 file units, rounded up to device pixels. At 96 dpi and 96 units that is
    // (1536+95)/96 = 16, so the guard is {-16, -16, 816, 616}.
    const int marginX = static_cast<int>((16 * px + m_unitsPerInch - 1) / m_unitsPerInch);
    const int marginY = static_cast<int>((16 * py + m_unitsPerInch - 1) / m_unitsPerInch);
    m_guard = {-marginX, -marginY, static_cast<int>(w) + marginX, static_cast<int>(h) + marginY};

    // As for EmfCanvas: built in memory, the stream given only at the end.
    errno = 0;
    // errno is cleared just before this call, so systemReason reports only an error that the start
    // itself set.
    if (wmf_start("/dev/null", 1 << 20, 1 << 20, &m_tracks->wt) != 0
        || wmf_htable_create(128, 128, &m_tracks->wht) != 0) {
        fail(systemReason("The file could not be started."));
        return;
    }
    // The stream opened by the start is closed at once. Records stay in memory until writeEnd
    // lends a real stream.
    std::fclose(m_tracks->wt->fp);
    m_tracks->wt->fp = nullptr;
    // The size in file units is rounded up and capped at 16 bits. 10000 pixels at 300 dpi with 981
    // units gives (9810000+299)/300 = 32700.
    const int fw = static_cast<int>(std::min(32767LL, (w * m_unitsPerInch + px - 1) / px));
    const int fh = static_cast<int>(std::min(32767LL, (h * m_unitsPerInch + py - 1) / py));
    U_PAIRF* inches = U_PAIRF_set(float(fw) / m_unitsPerInch, float(fh) / m_unitsPerInch);
    char* header = U_WMRHEADER_set(inches, static_cast<unsigned>(m_unitsPerInch));
    std::free(inches);
    if (!header || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), m_tracks->wt, 1) != 0) {
        fail(QStringLiteral("Out of memory."));
        return;
    }
    // The header is counted like every other record.
    countRecord();
    // The window spans the file units from zero. With the anisotropic mode, a reader maps that
    // window onto whatever viewport it draws into.
    append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    append(U_WMRSETWINDOWEXT_set(point16_set(static_cast<int16_t>(fw), static_cast<int16_t>(fh))));
    append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    // Alternate filling matches the odd-even rule used for the areas cut under a polygon clip.
    append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
    append(U_WMRSETBKMODE_set(U_TRANSPARENT));
    // The context always holds a pen and a brush of the canvas's, so clipped
    // strokes can put theirs back and never delete an object still in use.
    writePen(Pen{});
    writeBrush(Brush{});
}

WmfCanvas::~WmfCanvas()
{
    // writeEnd may already have freed the record store.
    if (m_tracks->wt)
        wmf_free(&m_tracks->wt);
    if (m_tracks->wht)
        wmf_htable_free(&m_tracks->wht);
}

namespace {

// v * num / den, rounded half away from zero.
long long scaled(long long v, long long num, long long den)
{
    // When file units equal device pixels, the value passes through with no rounding.
    if (num == den)
        return v;
    // Halves round away from zero: -3 * 1 / 2 gives -((3+1)/2) = -2, and 3 * 1 / 2 gives 2.
    const long long n = v * num;
    return n >= 0 ? (n + den / 2) / den : -((-n + den / 2) / den);
}

std::int16_t bounded(long long v)
{
    // The range is symmetric, so -32768 is never written.
    return static_cast<std::int16_t>(std::clamp(v, -32767LL, 32767LL));
}

} // namespace

long long WmfCanvas::fileX(long long device) const
{
    return scaled(device, m_unitsPerInch, pixelsPerInchX());
}

long long WmfCanvas::fileY(long long device) const
{
    return scaled(device, m_unitsPerInch, pixelsPerInchY());
}

std::int16_t WmfCanvas::unitX(int device) const
{
    return bounded(fileX(device));
}

std::int16_t WmfCanvas::unitY(int device) const
{
    return bounded(fileY(device));
}

QByteArray WmfCanvas::encode(const QString& text) const
{
    // With no encoder set, text is written as Latin-1.
    return m_encode ? m_encode(text) : text.toLatin1();
}

Rect WmfCanvas::guardRect(const Rect& r) const
{
    // Each edge is clamped on its own, so a rectangle lying wholly outside collapses onto the
    // guard's border.
    return {std::clamp(r.left, m_guard.left, m_guard.right), std::clamp(r.top, m_guard.top, m_guard.bottom),
            std::clamp(r.right, m_guard.left, m_guard.right), std::clamp(r.bottom, m_guard.top, m_guard.bottom)};
}

void WmfCanvas::append(char* record)
{
    // Every record passed in is owned here. After a failure it is only freed.
    if (failed()) {
        std::free(record);
        return;
    }
    // A null record means the libUEMF builder could not allocate one.
    if (!record || wmf_append(reinterpret_cast<U_METARECORD*>(record), m_tracks->wt, 1) != 0) {
        std::free(record);
        fail(QStringLiteral("Out of memory."));
        return;
    }
    countRecord();
}

void WmfCanvas::release(std::uint32_t handle)
{
    if (handle == 0)
        return;
    // The library is given a local copy of the handle, not the caller's variable.
    std::uint32_t ih = handle;
    append(wdeleteobject_set(&ih, m_tracks->wht));
}

void WmfCanvas::select(Slot slot, std::uint32_t handle)
{
    // The new object is selected before the old one is deleted, so the context never holds a
    // deleted object.
    append(wselectobject_set(handle, m_tracks->wht));
    m_inDc[slot] = handle;
    const std::uint32_t old = m_selected[slot];
    m_selected[slot] = handle;
    // While a SaveDC is in effect, the pinned object belongs to the saved context. Deleting it
    // would leave the RestoreDC pointing at a dead handle, so writeClip releases it later.
    if (!(m_saved && old == m_pinned[slot]))
        release(old);
}

void WmfCanvas::selectInDc(Slot slot, std::uint32_t handle)
{
    // A handle of zero, or the one already held, writes nothing.
    if (handle == 0 || m_inDc[slot] == handle)
        return;
    append(wselectobject_set(handle, m_tracks->wht));
    m_inDc[slot] = handle;
}

void WmfCanvas::useCanvasObjects()
{
    // The canvas's own pen and brush are put back after a clipped stroke or fill has swapped in
    // the fill objects.
    selectInDc(PenSlot, m_selected[PenSlot]);
    selectInDc(BrushSlot, m_selected[BrushSlot]);
}

void WmfCanvas::useNullPenOnly()
{
    if (failed())
        return;
    // The null pen is created on first use and then reused for every fill.
    if (m_fillPen == 0)
        append(wcreatepenindirect_set(&m_fillPen, m_tracks->wht, U_PEN_set(U_PS_NULL, 0, colourRef(0))));
    selectInDc(PenSlot, m_fillPen);
    selectInDc(BrushSlot, m_selected[BrushSlot]);
}

void WmfCanvas::useFillObjects(Colour colour)
{
    if (failed())
        return;
    if (m_fillPen == 0)
        append(wcreatepenindirect_set(&m_fillPen, m_tracks->wht, U_PEN_set(U_PS_NULL, 0, colourRef(0))));
    selectInDc(PenSlot, m_fillPen);
    // The brush is made again only when the colour changes, so a run of same-coloured clipped
    // strokes shares one brush.
    if (m_fillBrush == 0 || m_fillBrushColour != colour) {
        // The new brush is selected before the old one goes, so no object
        // is deleted while the context holds it.
        const std::uint32_t old = m_fillBrush;
        m_fillBrush = 0;
        append(wcreatebrushindirect_set(&m_fillBrush, m_tracks->wht,
                                        U_WLOGBRUSH_set(U_BS_SOLID, colourRef(colour), 0)));
        m_fillBrushColour = colour;
        selectInDc(BrushSlot, m_fillBrush);
        release(old);
        return;
    }
    selectInDc(BrushSlot, m_fillBrush);
}

void WmfCanvas::writePen(const Pen& pen)
{
    if (failed())
        return;
    // Widths of 0 and 1 are kept as they are. Wider pens are scaled, but never below 1: width 3 at
    // 96 dpi and 72 units gives 2.
    const int width = pen.width <= 1 ? pen.width : static_cast<int>(std::max(1LL, fileX(pen.width)));
    std::uint32_t ih = 0;
    const auto style = static_cast<uint16_t>(uemf::penStyle(pen));
    append(wcreatepenindirect_set(&ih, m_tracks->wht,
                                  U_PEN_set(style, static_cast<uint16_t>(std::clamp(width, 0, 32767)),
                                            colourRef(pen.colour))));
    select(PenSlot, ih);
    m_pen = pen;
}

void WmfCanvas::writeNullPen()
{
    if (failed())
        return;
    std::uint32_t ih = 0;
    append(wcreatepenindirect_set(&ih, m_tracks->wht, U_PEN_set(U_PS_NULL, 0, colourRef(0))));
    select(PenSlot, ih);
    m_pen.reset();
}

void WmfCanvas::writeBrush(const Brush& brush)
{
    if (failed())
        return;
    std::uint32_t ih = 0;
    // A clear brush becomes a null brush, so shapes are outlined only.
    const uint16_t style = brush.style == BrushStyle::Clear ? U_BS_NULL : U_BS_SOLID;
    append(wcreatebrushindirect_set(&ih, m_tracks->wht, U_WLOGBRUSH_set(style, colourRef(brush.colour), 0)));
    select(BrushSlot, ih);
    m_brush = brush;
}

void WmfCanvas::writeFont(const Font& font)
{
    if (failed())
        return;
    // The face name is cut to 31 characters before encoding.
    QByteArray face = encode(font.face.left(31));
    const long long height = fileY(font.height);
    // The bytes are in the program's code page, not the reader's: a font
    // asking for the default character set is written as ANSI.
    constexpr int AnsiCharSet = 0, DefaultCharSet = 1;
    // Any other character set the font names is passed through unchanged.
    const int charSet = font.charSet == DefaultCharSet ? AnsiCharSet : font.charSet;
    // The height keeps its sign through bounded. The width is clamped to 0..32767.
    U_FONT* uf = U_FONT_set(bounded(height), static_cast<int16_t>(std::clamp(fileX(font.width), 0LL, 32767LL)),
                            static_cast<int16_t>(font.escapement), static_cast<int16_t>(font.orientation),
                            static_cast<int16_t>(font.weight), font.italic, font.underline, font.strikeOut,
                            static_cast<uint8_t>(charSet), 0, 0, 0, 0, face.data());
    if (!uf) {
        fail(QStringLiteral("Out of memory."));
        return;
    }
    std::uint32_t ih = 0;
    append(wcreatefontindirect_set(&ih, m_tracks->wht, uf));
    std::free(uf);
    // Selecting the font through select releases the previous one, as with pens and brushes.
    select(FontSlot, ih);
}

void WmfCanvas::writeTextColour(Colour colour)
{
    append(U_WMRSETTEXTCOLOR_set(colourRef(colour)));
}

void WmfCanvas::writeBackground(BackgroundMode mode, Colour colour)
{
    append(U_WMRSETBKMODE_set(mode == BackgroundMode::Opaque ? U_OPAQUE : U_TRANSPARENT));
    append(U_WMRSETBKCOLOR_set(colourRef(colour)));
}

void WmfCanvas::writeTextAlign(TextAlign align)
{
    append(U_WMRSETTEXTALIGN_set(static_cast<uint16_t>(textAlignMode(align))));
}

void WmfCanvas::writeClip(const Clip& clip)
{
    m_polygonClip = false;
    if (m_saved) {
        // RestoreDC(-1) returns the context to the most recent SaveDC. That save was made by the
        // previous clip.
        append(U_WMRRESTOREDC_set(-1));
        for (int s = 0; s < 3; ++s) {
            // Objects made since the save are deleted unless one of them is the pinned object,
            // which the restored context holds again.
            if (m_selected[s] != m_pinned[s])
                release(m_selected[s]);
            m_selected[s] = m_pinned[s];
        }
        // The restored context holds exactly what was pinned, since useCanvasObjects made the
        // context match m_selected before the save.
        m_inDc = m_pinned;
        m_pen = m_pinnedPen;
        m_brush = m_pinnedBrush;
        m_saved = false;
        // The restore also brings back the text colour, background and alignment as they were at
        // the save, so the record of what was last written is dropped.
        forgetWrittenState();
    }
    if (!clip.active)
        return;
    // Before the save the context is made to match m_selected, so the pinned objects are the ones
    // the saved context really holds.
    useCanvasObjects();
    append(U_WMRSAVEDC_set());
    m_saved = true;
    m_pinned = m_selected;
    m_pinnedPen = m_pen;
    m_pinnedBrush = m_brush;
    Rect r = clip.rect;
    if (!clip.polygon.empty()) {
        if (!m_clipPolygon)
            m_clipPolygon = std::make_unique<ClipPolygon>();
        // The polygon itself is applied by cutting each shape. The rectangle clip below only
        // bounds it.
        m_clipPolygon->assign(clip.polygon);
        m_polygonClip = true;
        // This is the polygon's bounding box, which is intersected with the clip rectangle.
        int l = INT_MAX, t = INT_MAX, rr = INT_MIN, b = INT_MIN;
        for (QPoint p : clip.polygon) {
            l = std::min(l, p.x());
            t = std::min(t, p.y());
            rr = std::max(rr, p.x());
            b = std::max(b, p.y());
        }
        r = {std::max(r.left, l), std::max(r.top, t), std::min(r.right, rr), std::min(r.bottom, b)};
        // If the intersection is empty, a zero-size rectangle at its corner leaves nothing
        // drawable.
        if (r.right < r.left || r.bottom < r.top)
            r = {r.left, r.top, r.left, r.top};
    }
    r = guardRect(r);
    // The clip rectangle is kept within the guard so that its corners fit 16 bits.
    append(U_WMRINTERSECTCLIPRECT_set(U_RECT16{unitX(r.left), unitY(r.top), unitX(r.right), unitY(r.bottom)}));
}

void WmfCanvas::writePolyline(std::span<const QPoint> points)
{
    // Under a polygon clip the line is cut by ClipPolygon, and only the pieces inside are drawn.
    if (m_polygonClip) {
        strokeClipped(points, false);
        return;
    }
    // The context may still hold the fill objects of an earlier clipped shape.
    useCanvasObjects();
    writeGuardedPolyline(points);
}

void WmfCanvas::writeGuardedPolyline(std::span<const QPoint> points)
{
    // Each piece inside the guard becomes its own polyline.
    std::vector<U_POINT16> run;
    // A run of fewer than two points draws nothing and is dropped.
    auto flush = [&] {
        if (run.size() >= 2)
            append(U_WMRPOLYLINE_set(static_cast<uint16_t>(run.size()), run.data()));
        run.clear();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPoint a = points[i - 1], b = points[i];
        // Only segments with an end outside the guard are cut; the others pass unchanged.
        const bool whole = inside(a, m_guard) && inside(b, m_guard);
        if (!whole && !clipLine(a, b, m_guard)) {
            flush();
            continue;
        }
        const U_POINT16 pa = point16_set(unitX(a.x()), unitY(a.y()));
        // A new run starts when the segment's start is not the run's last point, or when cutting
        // moved that start.
        if (run.empty() || run.back().x != pa.x || run.back().y != pa.y || a != points[i - 1]) {
            flush();
            run.push_back(pa);
        }
        run.push_back(point16_set(unitX(b.x()), unitY(b.y())));
        // A run ends where cutting shortened a segment, or at 16000 points. The next run then
        // starts again at that point, so the line stays continuous.
        if (b != points[i] || run.size() >= 16000)
            flush();
    }
    flush();
}

void WmfCanvas::writePolygon(std::span<const QPoint> points)
{
    if (m_polygonClip) {
        // Only a solid brush with at least three points fills. The outline is written after the
        // fill, so it lies on top.
        if (m_brush.style == BrushStyle::Solid && points.size() >= 3) {
            QPolygonF poly;
            poly.reserve(static_cast<qsizetype>(points.size()));
            for (QPoint p : points)
                poly.append(QPointF(p));
            QPainterPath area;
            // The area uses the odd-even rule, like the file's alternate fill mode.
            area.setFillRule(Qt::OddEvenFill);
            area.addPolygon(poly);
            area.closeSubpath();
            fillClipped(area);
        }
        strokeClipped(points, true);
        return;
    }
    useCanvasObjects();
    writeGuardedPolygon(points, true);
}

void WmfCanvas::writeGuardedPolygon(std::span<const QPoint> points, bool outlined)
{
    // If every point is inside the guard, the polygon is written uncut.
    const bool whole = std::all_of(points.begin(), points.end(), [&](QPoint p) { return inside(p, m_guard); });
    std::vector<QPoint> cut;
    if (!whole)
        cut = clipPolygon(points, m_guard);
    const std::span<const QPoint> kept = whole ? points : std::span<const QPoint>(cut);
    // A polygon cut down to fewer than two points is dropped.
    if (kept.size() < 2)
        return;
    if (kept.size() <= MaxRecordPoints) {
        writePolygonRecord(kept);
        return;
    }
    // Too many points for one record: the fill in strips each short enough,
    // without a pen so the seams between them do not show, then the outline
    // as polylines.
    const bool fills = !outlined || m_brush.style == BrushStyle::Solid;
    if (fills) {
        // Only an outlined polygon needs the null pen here. The clipped fill and stroke paths have
        // already selected their own objects.
        if (outlined) {
            if (m_fillPen == 0)
                append(wcreatepenindirect_set(&m_fillPen, m_tracks->wht, U_PEN_set(U_PS_NULL, 0, colourRef(0))));
            selectInDc(PenSlot, m_fillPen);
        }
        int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
        for (QPoint p : kept) {
            l = std::min(l, p.x());
            t = std::min(t, p.y());
            r = std::max(r, p.x());
            b = std::max(b, p.y());
        }
        // The strips start from the bounding box of the points that were kept.
        writeStrips(kept, {l, t, r, b}, 0);
    }
    if (outlined && m_pen) {
        // The canvas's pen comes back for the outline.
        selectInDc(PenSlot, m_selected[PenSlot]);
        std::vector<QPoint> ring(kept.begin(), kept.end());
        // The first point is repeated so that the polyline closes the ring.
        ring.push_back(kept.front());
        writeGuardedPolyline(ring);
    }
}

// Halves the box until each part of the polygon inside fits one record.
// Parts share their edges exactly, so the fills meet without a gap.
void WmfCanvas::writeStrips(std::span<const QPoint> points, const Rect& box, int depth)
{
    if (points.size() < 3)
        return;
    // After 40 halvings the recursion stops, and a part still too large for one record is not
    // written.
    if (points.size() <= MaxRecordPoints || depth > 40) {
        if (points.size() <= MaxRecordPoints)
            writePolygonRecord(points);
        return;
    }
    // Each box is cut across its longer side. A box 10 wide and 4 high is split into two halves 5
    // wide.
    const bool across = box.width() >= box.height();
    // A box narrower than two units cannot be halved any further.
    if ((across ? box.width() : box.height()) < 2)
        return;
    Rect first = box, second = box;
    if (across)
        first.right = second.left = box.left + box.width() / 2;
    else
        first.bottom = second.top = box.top + box.height() / 2;
    // Each half gets the polygon cut to it, so the parts meet exactly along the shared edge.
    for (const Rect& part : {first, second})
        writeStrips(clipPolygon(points, part), part, depth + 1);
}

void WmfCanvas::writePolygonRecord(std::span<const QPoint> points)
{
    std::vector<U_POINT16> pts;
    pts.reserve(points.size());
    for (QPoint p : points)
        pts.push_back(point16_set(unitX(p.x()), unitY(p.y())));
    // The point count fits 16 bits, because callers pass at most MaxRecordPoints.
    append(U_WMRPOLYGON_set(static_cast<uint16_t>(pts.size()), pts.data()));
}

void WmfCanvas::writeRectangle(const Rect& r)
{
    if (m_polygonClip) {
        // Without a pen the platform's rectangle fills one unit less each way;
        // with one, the outline runs on the first and last units.
        const int less = m_pen ? 0 : 1;
        // Example: {0,0,10,10} with no pen fills {0,0,9,9}. With a pen, the fill stays {0,0,10,10}
        // and the outline covers its edges.
        const Rect fill{r.left, r.top, r.right - less, r.bottom - less};
        if (m_brush.style == BrushStyle::Solid && fill.width() > 0 && fill.height() > 0) {
            QPainterPath area;
            area.addRect(QRectF(fill.left, fill.top, fill.width(), fill.height()));
            fillClipped(area);
        }
        // The outline runs on the last pixels inside the box, each corner kept no smaller than the
        // left and top.
        const int right = std::max(r.left, r.right - 1), bottom = std::max(r.top, r.bottom - 1);
        const QPoint outline[] = {{r.left, r.top}, {right, r.top}, {right, bottom}, {r.left, bottom}};
        strokeClipped(outline, true);
        return;
    }
    useCanvasObjects();
    const Rect g = guardRect(r);
    append(U_WMRRECTANGLE_set(U_RECT16{unitX(g.left), unitY(g.top), unitX(g.right), unitY(g.bottom)}));
}

void WmfCanvas::writeEllipse(const Rect& box)
{
    if (m_polygonClip) {
        // The ellipse's outline spans width-1 by height-1, so a box 0 to 100 gives a curve from 0
        // to 99.
        const QRectF outline(box.left, box.top, std::max(0, box.width() - 1), std::max(0, box.height() - 1));
        if (m_brush.style == BrushStyle::Solid) {
            QPainterPath area;
            area.addEllipse(outline);
            fillClipped(area);
        }
        // Chords a few units long follow the curve closely enough at any size.
        const double rx = outline.width() / 2, ry = outline.height() / 2;
        // The step count is the larger radius, clamped to 16..256. A radius of 50 gives 50 chords
        // of about 6 units each.
        const int steps = std::clamp(static_cast<int>(std::max(rx, ry)), 16, 256);
        std::vector<QPoint> points;
        points.reserve(static_cast<std::size_t>(steps));
        for (int i = 0; i < steps; ++i) {
            const double a = 2.0 * std::numbers::pi * i / steps;
            points.emplace_back(static_cast<int>(std::lround(outline.center().x() + rx * std::cos(a))),
                                static_cast<int>(std::lround(outline.center().y() + ry * std::sin(a))));
        }
        strokeClipped(points, true);
        return;
    }
    useCanvasObjects();
    const Rect n = box.normalized();
    // When both corners of the normalized box are inside the guard, the ellipse record is written
    // as given.
    if (inside({n.left, n.top}, m_guard) && inside({n.right, n.bottom}, m_guard)) {
        append(U_WMRELLIPSE_set(U_RECT16{unitX(box.left), unitY(box.top), unitX(box.right), unitY(box.bottom)}));
        return;
    }
    // Cut to the guard, as a polygon: squeezing its box would bend the part
    // on the page.
    const QRectF outline(n.left, n.top, std::max(0, n.width() - 1), std::max(0, n.height() - 1));
    const double rx = outline.width() / 2, ry = outline.height() / 2;
    // Chords within half a unit of the curve.
    const double r = std::max({rx, ry, 1.0});
    // A chord of n steps strays r(1 - cos(pi/n)) from the curve. For r = 100: acos(0.995) ≈ 0.1,
    // so pi/0.1 = 31.4 rounds up to 32. For r = 1 the count is clamped up to 16.
    const int steps = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / std::acos(std::max(0.0, 1.0 - 0.5 / r)))),
                                 16, 8192);
    std::vector<QPoint> points;
    points.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / steps;
        points.emplace_back(static_cast<int>(std::lround(outline.center().x() + rx * std::cos(a))),
                            static_cast<int>(std::lround(outline.center().y() + ry * std::sin(a))));
    }
    writeGuardedPolygon(points, true);
}

// Under a polygon clip: a pen one unit wide keeps its style on the pieces
// inside; a wider one is solid with round caps and joins, so its stroke is
// written as filled areas in its colour.
void WmfCanvas::strokeClipped(std::span<const QPoint> points, bool closed)
{
    // With no pen, a clipped shape has no outline.
    if (!m_pen || failed())
        return;
    // The canvas objects are selected only once, and only if a piece falls inside the clip.
    if (m_pen->width <= 1) {
        bool first = true;
        m_clipPolygon->cutPolyline(points, closed, [&](std::span<const QPoint> run) {
            if (first)
                useCanvasObjects();
            first = false;
            writeGuardedPolyline(run);
        });
        return;
    }
    const Colour colour = m_pen->colour;
    bool first = true;
    // Each area of the thick stroke is filled with a null pen and a brush in the pen's colour.
    m_clipPolygon->cutStroke(points, closed, m_pen->width, [&](std::span<const QPoint> area) {
        if (first)
            useFillObjects(colour);
        first = false;
        writeGuardedPolygon(area);
    });
}

void WmfCanvas::fillClipped(const QPainterPath& area)
{
    bool first = true;
    // Each part is filled with the current brush and no pen, so its cut edges leave no line.
    m_clipPolygon->cutFill(area, [&](std::span<const QPoint> part) {
        if (first)
            useNullPenOnly();
        first = false;
        writeGuardedPolygon(part);
    });
}

void WmfCanvas::writeText(QPoint at, const QString& text, const std::vector<int>& advances, const Rect* clipTo)
{
    // Written wherever its reference point can be: a text starting off the
    // page may reach onto it.
    const auto fits = [](long long v) { return v >= -32767 && v <= 32767; };
    // A reference point beyond 16 bits in file units drops the whole text.
    if (failed() || text.isEmpty() || !fits(fileX(at.x())) || !fits(fileY(at.y())))
        return;
    // Text is cut to 8000 characters, and text that encodes to nothing is skipped.
    const QByteArray bytes = encode(text.left(8000));
    if (bytes.isEmpty())
        return;
    // One advance a byte, whatever the encoder gave; scaled from the running
    // positions so rounding does not add up along the line.
    std::vector<int16_t> dx(static_cast<std::size_t>(bytes.size()), 0);
    long long position = 0, written = 0;
    // With 72 units to 96 pixels, advances 7, 7, 7 give running positions 5, 11, 16 and dx 5, 6,
    // 5. Scaling each advance alone would give 5, 5, 5. Bytes beyond the advances get 0.
    for (std::size_t i = 0; i < dx.size() && i < advances.size(); ++i) {
        position += advances[i];
        const long long at = fileX(position);
        dx[i] = bounded(at - written);
        written = at;
    }
    // With no clip rectangle, a zero rectangle goes with no options.
    U_RECT16 rect{0, 0, 0, 0};
    uint16_t opts = 0;
    if (clipTo) {
        const Rect g = guardRect(*clipTo);
        rect = U_RECT16{unitX(g.left), unitY(g.top), unitX(g.right), unitY(g.bottom)};
        // The text is clipped to the given rectangle after the guard has bounded it.
        opts = U_ETO_CLIPPED;
    }
    append(U_WMREXTTEXTOUT_set(point16_set(unitX(at.x()), unitY(at.y())), static_cast<int16_t>(bytes.size()), opts,
                               bytes.constData(), dx.data(), rect));
}

namespace {

// Of a picture `count` pixels across [a, b] (b < a: mirrored), the pixels
// [s0, s1) that cover [from, to] and where their edges fall.
struct PictureSpan {
    // The picture pixels, from s0 up to but not including s1.
    int s0, s1;
    // The device positions of those two pixel edges. They stay in the order a and b give, so a
    // mirrored placement stays mirrored.
    int d0, d1;
};

PictureSpan pictureSpan(int from, int to, int a, int b, int count)
{
    // The scale is device pixels per picture pixel, negative when mirrored. a = -100, b = 300 over
    // 200 pixels gives 2.
    const double scale = double(b - a) / count;
    double u0 = (from - a) / scale, u1 = (to - a) / scale;
    if (u0 > u1)
        std::swap(u0, u1);
    PictureSpan s;
    // Whole pixels are kept, rounded outward so the span covers [from, to]. For from = -16 in that
    // example, u0 = 42.
    s.s0 = std::clamp(static_cast<int>(std::floor(u0)), 0, count);
    s.s1 = std::clamp(static_cast<int>(std::ceil(u1)), s.s0, count);
    // In that example d0 = -100 + 42*2 = -16, so the kept pixels start exactly at the guard.
    s.d0 = a + static_cast<int>(std::lround(s.s0 * scale));
    s.d1 = a + static_cast<int>(std::lround(s.s1 * scale));
    return s;
}

} // namespace

void WmfCanvas::writePicture(const Rect& r, const QImage& picture)
{
    // A null picture or a rectangle with no width or height writes nothing.
    if (failed() || picture.isNull() || r.left == r.right || r.top == r.bottom)
        return;
    QImage part = picture;
    Rect dest = r;
    const Rect n = r.normalized();
    // If the picture reaches past the guard, only the pixels inside are kept.
    if (!inside({n.left, n.top}, m_guard) || !inside({n.right, n.bottom}, m_guard)) {
        // Only the pixels inside the guard, placed where they were: the
        // part on the page keeps its place and proportions.
        const int left = std::max(n.left, m_guard.left), right = std::min(n.right, m_guard.right);
        const int top = std::max(n.top, m_guard.top), bottom = std::min(n.bottom, m_guard.bottom);
        if (left >= right || top >= bottom)
            return;
        // The spans are measured against r, not n, so a mirrored destination gives a mirrored
        // part.
        const PictureSpan across = pictureSpan(left, right, r.left, r.right, picture.width());
        const PictureSpan down = pictureSpan(top, bottom, r.top, r.bottom, picture.height());
        if (across.s1 <= across.s0 || down.s1 <= down.s0)
            return;
        // Only the kept pixels are copied, and they are placed where they stood in the whole
        // picture.
        part = picture.copy(across.s0, down.s0, across.s1 - across.s0, down.s1 - down.s0);
        dest = {across.d0, down.d0, across.d1, down.d1};
    }
    uemf::Dib dib = uemf::dibOf(part);
    const U_POINT16 origin = point16_set(unitX(dest.left), unitY(dest.top));
    // The extent is the difference of the converted edges, so both edges are rounded the same way
    // as the other geometry.
    const U_POINT16 extent = point16_set(bounded(fileX(dest.right) - fileX(dest.left)),
                                         bounded(fileY(dest.bottom) - fileY(dest.top)));
    // The source size is capped at 16 bits.
    append(U_WMRSTRETCHDIB_set(origin, extent, point16_set(0, 0),
                               point16_set(static_cast<int16_t>(std::min(dib.width, 32767)),
                                           static_cast<int16_t>(std::min(dib.height, 32767))),
                               U_DIB_RGB_COLORS, U_SRCCOPY, dib.info.get(), dib.bytes, dib.pixels.data()));
}

std::optional<QString> WmfCanvas::writeEnd(QIODevice& out)
{
    if (failed())
        return std::nullopt;
    // A save still in effect is restored, so that every SaveDC in the file has its RestoreDC.
    if (m_saved) {
        append(U_WMRRESTOREDC_set(-1));
        m_saved = false;
    }
    append(U_WMREOF_set());
    if (failed())
        return std::nullopt;
    // The stream belongs to writeThrough. It is only lent to the record store while the file is
    // finished.
    auto error = writeThrough(
        [this](std::FILE* stream) {
            m_tracks->wt->fp = stream;
            const bool written = wmf_finish(m_tracks->wt) == 0;
            m_tracks->wt->fp = nullptr;
            return written;
        },
        out);
    // The record store is freed as soon as the file is written, whether or not writing succeeded.
    wmf_free(&m_tracks->wt);
    return error;
}

} // namespace platform
