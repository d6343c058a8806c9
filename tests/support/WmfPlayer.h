/*
 * play hands each record that wmfRecords finds to record, with the offset of its first parameter;
 * record keeps a table of created objects, the current State and a stack of saved States, and
 * ignores any function it does not know. Creations take the first emptied slot of the table, so an
 * index names the object a player's table would hold. Every drawing record first calls apply,
 * which turns the selected pen, brush and clip into painter settings, then reads its points or
 * rectangle in place. The delete and select cases also check, as gtest expectations, that no
 * selected object is deleted and no deleted one selected.
 */
#pragma once

#include "tests/support/MetafileRecords.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace metafile {

// Plays a WMF file's drawing records back onto an image, one file unit a
// pixel: objects, selection, saved contexts and clip rectangles as a player
// keeps them. Enough of the format for what the canvas writes. With a
// transform, the file is played where and as small as a viewer shows it
// (wide pens shrink with it).
class WmfPlayer {
public:
    explicit WmfPlayer(QImage* image, const QTransform& transform = {}) : m_painter(image)
    {
        m_painter.setTransform(transform);
    }

    void play(const QByteArray& data)
    {
        // Antialiasing off, so every edge covers whole pixels.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        // The 6 skips the record's 4-byte size and 2-byte function, so record reads from the first
        // parameter.
        for (const WmfRecord& r : wmfRecords(data))
            record(data, r.function, r.offset + 6);
    }

private:
    struct Object {
        enum Kind { Pen, Brush, Other } kind = Other;
        int style = 0;
        int width = 0;
        QColor colour;
    };
    struct State {
        int pen = -1;
        int brush = -1;
        std::optional<QRect> clip;
    };

    static QColor colourAt(const QByteArray& data, qsizetype at)
    {
        return QColor(read<std::uint8_t>(data, at), read<std::uint8_t>(data, at + 1), read<std::uint8_t>(data, at + 2));
    }
    // Rectangles are stored bottom, right, top, left.
    static QRect rectAt(const QByteArray& data, qsizetype at)
    {
        const int bottom = read<std::int16_t>(data, at), right = read<std::int16_t>(data, at + 2);
        const int top = read<std::int16_t>(data, at + 4), left = read<std::int16_t>(data, at + 6);
        // QRect's right and bottom are inclusive and WMF's are not: stored 10, 20, 0, 0 gives
        // (0,0) to (19,9), 20 wide and 10 high.
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    static QPolygon pointsAt(const QByteArray& data, qsizetype at)
    {
        QPolygon poly;
        const int n = read<std::int16_t>(data, at);
        for (int i = 0; i < n; ++i)
            poly << QPoint(read<std::int16_t>(data, at + 2 + 4 * i), read<std::int16_t>(data, at + 4 + 4 * i));
        return poly;
    }
    void add(const Object& o)
    {
        // A deleted object's empty slot is reused before the table grows.
        const auto free = std::find_if(m_objects.begin(), m_objects.end(), [](const auto& x) { return !x; });
        if (free == m_objects.end())
            m_objects.push_back(o);
        else
            *free = o;
    }
    const Object* object(int index) const
    {
        // Null for an index out of range or deleted, including -1 while nothing is selected.
        return index >= 0 && index < static_cast<int>(m_objects.size()) && m_objects[static_cast<std::size_t>(index)]
                   ? &*m_objects[static_cast<std::size_t>(index)] : nullptr;
    }
    void apply(bool fill)
    {
        const Object* pen = object(m_state.pen);
        if (pen && pen->style != 5 /* PS_NULL */) {
            // Width 0 or 1 becomes a cosmetic pen, one pixel whatever the transform; wider pens
            // scale with it.
            QPen qp(pen->colour, pen->width <= 1 ? 0 : pen->width);
            // Only a thin pen of a non-zero style is dashed; a wide pen is solid whatever its
            // style.
            qp.setStyle(pen->style == 0 || pen->width > 1 ? Qt::SolidLine : Qt::DashLine);
            qp.setCapStyle(Qt::RoundCap);
            qp.setJoinStyle(Qt::RoundJoin);
            m_painter.setPen(qp);
        } else {
            m_painter.setPen(Qt::NoPen);
        }
        const Object* brush = object(m_state.brush);
        // Only a solid brush fills, and only for the shapes that pass fill; a polyline never does.
        if (fill && brush && brush->style == 0 /* BS_SOLID */)
            m_painter.setBrush(brush->colour);
        else
            m_painter.setBrush(Qt::NoBrush);
        if (m_state.clip)
            m_painter.setClipRect(*m_state.clip);
        else
            m_painter.setClipping(false);
    }
    void record(const QByteArray& data, std::uint16_t function, qsizetype at)
    {
        switch (function) {
        case 0x02FA:    // CreatePenIndirect
            // The pen's style comes first, then its width as the x of a point at +2 (the y is
            // skipped), then the colour at +6.
            add({Object::Pen, read<std::uint16_t>(data, at), read<std::int16_t>(data, at + 2), colourAt(data, at + 6)});
            break;
        case 0x02FC:    // CreateBrushIndirect
            add({Object::Brush, read<std::uint16_t>(data, at), 0, colourAt(data, at + 2)});
            break;
        case 0x02FB:    // CreateFontIndirect
            add({});
            break;
        case 0x01F0: {  // DeleteObject
            const int i = read<std::uint16_t>(data, at);
            // EXPECT marks the test failed but lets the playing go on.
            EXPECT_NE(i, m_state.pen) << "the selected pen deleted";
            EXPECT_NE(i, m_state.brush) << "the selected brush deleted";
            if (object(i))
                m_objects[static_cast<std::size_t>(i)].reset();
            break;
        }
        case 0x012D: {  // SelectObject
            const int i = read<std::uint16_t>(data, at);
            const Object* o = object(i);
            EXPECT_NE(o, nullptr) << "a deleted object selected";
            if (o && o->kind == Object::Pen)
                m_state.pen = i;
            else if (o && o->kind == Object::Brush)
                m_state.brush = i;
            break;
        }
        // Pushes the whole State; 0x0127 pops the latest, reading no parameter, and does nothing
        // on an empty stack.
        case 0x001E: m_saved.push_back(m_state); break;
        case 0x0127:
            if (!m_saved.empty()) {
                m_state = m_saved.back();
                m_saved.pop_back();
            }
            break;
        case 0x0416: {
            const QRect r = rectAt(data, at);
            // Each clip rectangle narrows the one already in force.
            m_state.clip = m_state.clip ? (*m_state.clip & r) : r;
            break;
        }
        case 0x0325: apply(false); m_painter.drawPolyline(pointsAt(data, at)); break;
        case 0x0324: apply(true); m_painter.drawPolygon(pointsAt(data, at), Qt::OddEvenFill); break;
        case 0x041B: apply(true); m_painter.drawRect(rectAt(data, at)); break;
        case 0x0418: {  // the curve runs inside the box, its right and bottom edge left out
            apply(true);
            const QRect box = rectAt(data, at);
            m_painter.drawEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
            break;
        }
        default: break;
        }
    }

    QPainter m_painter;
    std::vector<std::optional<Object>> m_objects;
    State m_state;
    std::vector<State> m_saved;
};

} // namespace metafile
