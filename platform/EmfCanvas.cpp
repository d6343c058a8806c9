/*
 * Builds an enhanced metafile in memory with the EMF library's record builders. The constructor
 * creates the library's track and handle table and writes the header and the starting modes. Each
 * write call builds one or more records, and append adds them. writeEnd adds the end record and
 * streams the whole file into the device given. Pens, brushes and fonts are created in the handle
 * table and selected into one of three slots. Each is deleted once replaced, unless a clip's saved
 * state still needs it. Once the canvas has failed, append frees and drops every record, and
 * writeEnd writes nothing.
 */
#include "platform/EmfCanvas.h"

#include "platform/UemfShared.h"


#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>


namespace platform {

using uemf::colourRef;
using uemf::penStyle;

namespace {

// The smallest rectangle holding every point, with edges inclusive. For example, (3,5) and (10,2)
// give left 3, top 2, right 10, bottom 5.
U_RECTL boundsOf(std::span<const QPoint> points)
{
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (QPoint p : points) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        b = std::max(b, p.y());
    }
    return U_RECTL{l, t, r, b};
}

// Decides whether the 16-bit point records can carry these points with no loss.
bool fits16(std::span<const QPoint> points)
{
    return std::all_of(points.begin(), points.end(), [](QPoint p) {
        return p.x() >= INT16_MIN && p.x() <= INT16_MAX && p.y() >= INT16_MIN && p.y() <= INT16_MAX;
    });
}

} // namespace

struct EmfCanvas::Tracks {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
};

EmfCanvas::EmfCanvas(QSize size, int dpiX, int dpiY)
    : MetafileCanvas(size, dpiX, dpiY), m_tracks(std::make_unique<Tracks>())
{
    // The library builds the file in memory but insists on opening a file
    // name; it gets the null device, and its stream only at the end.
    errno = 0;
    if (emf_start("/dev/null", 1 << 20, 1 << 20, &m_tracks->et) != 0
        || emf_htable_create(128, 128, &m_tracks->eht) != 0) {
        fail(systemReason("The file could not be started."));
        return;
    }
    // The stream opened on the null device is closed at once and fp is left null. writeEnd lends
    // the real stream only while emf_finish writes.
    std::fclose(m_tracks->et->fp);
    m_tracks->et->fp = nullptr;
    // A zero or negative size is taken as one pixel, so the bounds stay a proper rectangle.
    const int w = std::max(1, size.width());
    const int h = std::max(1, size.height());
    const double ppiX = pixelsPerInchX(), ppiY = pixelsPerInchY();
    // The frame (0.01 mm) and the reference device follow from the resolution.
    const U_RECTL bounds{0, 0, w - 1, h - 1};
    // The frame is in hundredths of a millimetre, 2540 to the inch. For example, 1000 pixels at 96
    // dpi give lround(999 * 2540 / 96) = 26432.
    const U_RECTL frame{0, 0, static_cast<int32_t>(std::lround((w - 1) * 2540.0 / ppiX)),
                        static_cast<int32_t>(std::lround((h - 1) * 2540.0 / ppiY))};
    // The reference device's size in millimetres is rounded and kept at least 1. Its pixels are
    // derived back from those millimetres. For example, 1000 pixels at 96 dpi give 265 mm, and
    // then lround(265 * 96 / 25.4) = 1002 device pixels.
    const int mmX = std::max(1, static_cast<int>(std::lround(w * 25.4 / ppiX)));
    const int mmY = std::max(1, static_cast<int>(std::lround(h * 25.4 / ppiY)));
    const U_SIZEL device{static_cast<int32_t>(std::lround(mmX * ppiX / 25.4)),
                         static_cast<int32_t>(std::lround(mmY * ppiY / 25.4))};
    // The header comes first. MM_TEXT then makes one logical unit one device pixel, with alternate
    // polygon filling and a transparent background to start with.
    append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, U_SIZEL{mmX, mmY}, 0));
    append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    append(U_EMRSETBKMODE_set(U_TRANSPARENT));
}

EmfCanvas::~EmfCanvas()
{
    // Only what the constructor managed to create is freed.
    if (m_tracks->et)
        emf_free(&m_tracks->et);
    if (m_tracks->eht)
        emf_htable_free(&m_tracks->eht);
}

void EmfCanvas::append(char* record)
{
    // After a failure every record is freed and dropped, so the other write methods need no
    // failure check before appending.
    if (failed()) {
        std::free(record);
        return;
    }
    // A null record means its builder could not allocate. That and a refused append both fail the
    // canvas with the same message and free the record.
    if (!record || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), m_tracks->et, 1) != 0) {
        std::free(record);
        fail(QStringLiteral("Out of memory."));
        return;
    }
    // Only records actually appended are counted.
    countRecord();
}

void EmfCanvas::release(std::uint32_t handle)
{
    // Handle 0 stands for a stock object, which is never deleted.
    if (handle == 0)
        return;
    std::uint32_t ih = handle;
    append(deleteobject_set(&ih, m_tracks->eht));
}

void EmfCanvas::select(Slot slot, std::uint32_t handle, bool stock)
{
    // The select record comes before the old object's delete record, so no object is deleted while
    // still selected.
    append(U_EMRSELECTOBJECT_set(handle));   // a handle or a stock object
    const std::uint32_t old = m_selected[slot];
    // Stock objects are kept as 0, so release later skips them.
    m_selected[slot] = stock ? 0 : handle;
    // While a saved state holds, the object pinned at the save stays alive for the restore; any
    // other replaced object is deleted now. For example, with pen 5 pinned, selecting pen 7 keeps
    // 5, and then selecting pen 9 deletes 7.
    if (!(m_saved && old == m_pinned[slot]))
        release(old);
}

void EmfCanvas::writePen(const Pen& pen)
{
    if (failed())
        return;
    // The create builder fills ih with the new object's handle from the table.
    std::uint32_t ih = 0;
    // A negative width is written as 0.
    const U_LOGPEN lp = logpen_set(penStyle(pen), point32_set(std::max(0, pen.width), 0), colourRef(pen.colour));
    append(createpen_set(&ih, m_tracks->eht, lp));
    select(PenSlot, ih, false);
}

void EmfCanvas::writeNullPen()
{
    select(PenSlot, U_NULL_PEN, true);
}

void EmfCanvas::writeBrush(const Brush& brush)
{
    if (failed())
        return;
    // A clear brush selects the stock null brush. Every other style is written as a solid brush of
    // its colour.
    if (brush.style == BrushStyle::Clear) {
        select(BrushSlot, U_NULL_BRUSH, true);
        return;
    }
    std::uint32_t ih = 0;
    append(createbrushindirect_set(&ih, m_tracks->eht, logbrush_set(U_BS_SOLID, colourRef(brush.colour), 0)));
    select(BrushSlot, ih, false);
}

void EmfCanvas::writeFont(const Font& font)
{
    if (failed())
        return;
    // The face name is cut to leave at least one zero at the end of the fixed array, and each
    // UTF-16 unit is copied as it is.
    uint16_t face[U_LF_FACESIZE] = {};
    const QString name = font.face.left(U_LF_FACESIZE - 1);
    for (int i = 0; i < name.size(); ++i)
        face[i] = name.at(i).unicode();
    const U_LOGFONT lf = logfont_set(font.height, font.width, font.escapement, font.orientation, font.weight,
                                     font.italic, font.underline, font.strikeOut,
                                     static_cast<uint8_t>(font.charSet), 0, 0, 0, 0, face);
    std::uint32_t ih = 0;
    append(extcreatefontindirectw_set(&ih, m_tracks->eht, reinterpret_cast<const char*>(&lf), nullptr));
    select(FontSlot, ih, false);
}

void EmfCanvas::writeTextColour(Colour colour)
{
    append(U_EMRSETTEXTCOLOR_set(colourRef(colour)));
}

void EmfCanvas::writeBackground(BackgroundMode mode, Colour colour)
{
    append(U_EMRSETBKMODE_set(mode == BackgroundMode::Opaque ? U_OPAQUE : U_TRANSPARENT));
    append(U_EMRSETBKCOLOR_set(colourRef(colour)));
}

void EmfCanvas::writeTextAlign(TextAlign align)
{
    append(U_EMRSETTEXTALIGN_set(textAlignMode(align)));
}

void EmfCanvas::writeClip(const Clip& clip)
{
    // A new clip replaces the previous one. The earlier saved state is restored first, so saves
    // never nest and at most one is open.
    if (m_saved) {
        // Restoring brings back the objects selected when the clip was set;
        // those selected since go.
        append(U_EMRRESTOREDC_set(-1));
        // The restore brings back the pinned objects. Anything selected after the save is deleted,
        // and each slot points back to its pinned object.
        for (int s = 0; s < 3; ++s) {
            if (m_selected[s] != m_pinned[s])
                release(m_selected[s]);
            m_selected[s] = m_pinned[s];
        }
        m_saved = false;
        forgetWrittenState();
    }
    // An inactive clip only undoes the previous one.
    if (!clip.active)
        return;
    append(U_EMRSAVEDC_set());
    m_saved = true;
    // The objects selected now are pinned, because the restore will select them again.
    m_pinned = m_selected;
    const Rect& r = clip.rect;
    // The rectangle limits the clip first. A polygon of three or more points then narrows it
    // further, as a path combined with AND.
    append(U_EMRINTERSECTCLIPRECT_set(U_RECTL{r.left, r.top, r.right, r.bottom}));
    if (clip.polygon.size() >= 3) {
        std::vector<U_POINTL> pts;
        pts.reserve(clip.polygon.size());
        for (QPoint p : clip.polygon)
            pts.push_back(point32_set(p.x(), p.y()));
        append(U_EMRBEGINPATH_set());
        append(U_EMRPOLYGON_set(boundsOf(clip.polygon), static_cast<uint32_t>(pts.size()), pts.data()));
        append(U_EMRENDPATH_set());
        append(U_EMRSELECTCLIPPATH_set(U_RGN_AND));
    }
}

void EmfCanvas::writePolyline(std::span<const QPoint> points)
{
    const U_RECTL bounds = boundsOf(points);
    // 16-bit records are used when every point fits, 32-bit records otherwise.
    if (fits16(points)) {
        std::vector<U_POINT16> pts;
        pts.reserve(points.size());
        for (QPoint p : points)
            pts.push_back(point16_set(static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y())));
        append(U_EMRPOLYLINE16_set(bounds, static_cast<uint32_t>(pts.size()), pts.data()));
        return;
    }
    std::vector<U_POINTL> pts;
    pts.reserve(points.size());
    for (QPoint p : points)
        pts.push_back(point32_set(p.x(), p.y()));
    append(U_EMRPOLYLINE_set(bounds, static_cast<uint32_t>(pts.size()), pts.data()));
}

void EmfCanvas::writePolygon(std::span<const QPoint> points)
{
    const U_RECTL bounds = boundsOf(points);
    if (fits16(points)) {
        std::vector<U_POINT16> pts;
        pts.reserve(points.size());
        for (QPoint p : points)
            pts.push_back(point16_set(static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y())));
        append(U_EMRPOLYGON16_set(bounds, static_cast<uint32_t>(pts.size()), pts.data()));
        return;
    }
    std::vector<U_POINTL> pts;
    pts.reserve(points.size());
    for (QPoint p : points)
        pts.push_back(point32_set(p.x(), p.y()));
    append(U_EMRPOLYGON_set(bounds, static_cast<uint32_t>(pts.size()), pts.data()));
}

void EmfCanvas::writeRectangle(const Rect& r)
{
    append(U_EMRRECTANGLE_set(U_RECTL{r.left, r.top, r.right, r.bottom}));
}

void EmfCanvas::writeEllipse(const Rect& box)
{
    append(U_EMRELLIPSE_set(U_RECTL{box.left, box.top, box.right, box.bottom}));
}

void EmfCanvas::writeText(QPoint at, const QString& text, const std::vector<int>& advances, const Rect* clipTo)
{
    if (failed() || text.isEmpty())
        return;
    // The UTF-16 units are passed with one advance each, and dx holds unsigned copies of the
    // advances.
    std::vector<uint16_t> chars(text.utf16(), text.utf16() + text.size());
    std::vector<uint32_t> dx(advances.begin(), advances.end());
    int width = 0;
    for (int a : advances)
        width += a;
    const int h = fontHeight();
    // Without a clip, an empty rectangle is passed and the clipped option is left off.
    const U_RECTL rect = clipTo ? U_RECTL{clipTo->left, clipTo->top, clipTo->right, clipTo->bottom} : U_RECTL{0, 0, -1, -1};
    char* emrtext = emrtext_set(point32_set(at.x(), at.y()), static_cast<U_NUM_STR>(chars.size()), 2, chars.data(),
                                clipTo ? U_ETO_CLIPPED : 0, rect, dx.data());
    if (!emrtext) {
        fail(QStringLiteral("Out of memory."));
        return;
    }
    // The bounds are a rough box: the total advance and the font height on either side of the
    // anchor, since alignment may put the text on any side of it. For example, at (100,50) with
    // advances summing 40 and height 12, the box is (60,38) to (140,62).
    const U_RECTL bounds{at.x() - width, at.y() - h, at.x() + width, at.y() + h};
    append(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    std::free(emrtext);
}

void EmfCanvas::writePicture(const Rect& r, const QImage& picture)
{
    if (failed())
        return;
    uemf::Dib dib = uemf::dibOf(picture);
    // The destination bounds are normalised, while the origin and extent keep r's own corner and
    // signed size.
    const Rect n = r.normalized();
    append(U_EMRSTRETCHDIBITS_set(U_RECTL{n.left, n.top, n.right, n.bottom}, point32_set(r.left, r.top),
                                  point32_set(r.width(), r.height()), point32_set(0, 0),
                                  point32_set(dib.width, dib.height), U_DIB_RGB_COLORS, U_SRCCOPY, dib.info.get(),
                                  dib.bytes, dib.pixels.data()));
}

std::optional<QString> EmfCanvas::writeEnd(QIODevice& out)
{
    if (failed())
        return std::nullopt;
    // A clip's save that is still open is restored before the end, so saves and restores balance
    // in the file.
    if (m_saved) {
        append(U_EMRRESTOREDC_set(-1));
        m_saved = false;
    }
    append(U_EMREOF_set(0, nullptr, m_tracks->et));
    if (failed())
        return std::nullopt;
    // writeThrough supplies a stream on out, and emf_finish writes the whole file into it. fp is
    // reset to null afterwards, so the track keeps no hold on the borrowed stream.
    auto error = writeThrough(
        [this](std::FILE* stream) {
            m_tracks->et->fp = stream;
            const bool written = emf_finish(m_tracks->et, m_tracks->eht) == 0;
            m_tracks->et->fp = nullptr;
            return written;
        },
        out);
    // The track is freed once the file has been streamed, whether or not the writing succeeded.
    emf_free(&m_tracks->et);
    return error;
}

} // namespace platform
