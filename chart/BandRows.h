#pragma once

#include "chart/ChartBodyTasks.h"
#include "chart/LVChart.h"
#include "platform/BandShare.h"

#include <cstdint>
#include <vector>

namespace chart {

// The kinds of marks a list's items are walked for, each worked out apart.
enum class BandWork : int { Shapes, Labels };

// Walks a list of `count` items (1 .. count, in order) for one band of a
// drawing: whether an item can reach the band's pixels. In a drawing split
// into bands the rows and columns every item reaches are worked out once
// for all bands by `fill(item, spans)`, `width` spans to an item, so a band
// reads only its own items; elsewhere every item is walked. The spans must
// hold every pixel the item's marks can reach.
template <class Fill>
class BandRows {
public:
    BandRows(const LVChart& chart, const void* list, BandWork work, int count, int width, std::uint64_t settings,
             Fill fill)
        : m_chart(chart), m_width(width), m_fill(std::move(fill))
    {
        if (platform::BandShare* share = chart.Canvas ? chart.Canvas->bandShare() : nullptr)
            m_table = share->table(list, static_cast<int>(work), count, width,
                                   settings * 0x9E3779B97F4A7C15ULL ^ chart.MappingKey());
    }

    // Whether the band walks this item; false only when it cannot reach the band.
    bool reaches(int item)
    {
        m_spans = nullptr;
        if (!m_table)
            return true;
        const int block = (item - 1) / platform::BandShare::BlockItems;
        if (block != m_block) {
            m_rows = m_table->block(
                block,
                [this](int first, int last, platform::MarkSpan* out) {
                    for (int i = first; i <= last; ++i)
                        m_fill(i, out + static_cast<std::ptrdiff_t>(i - first) * m_width);
                },
                m_own);
            m_block = block;
        }
        const platform::MarkSpan* spans =
            m_rows + static_cast<std::ptrdiff_t>((item - 1) % platform::BandShare::BlockItems) * m_width;
        for (int k = 0; k < m_width; ++k) {
            if (m_chart.SpanDrawn(spans[k])) {
                m_spans = spans;
                return true;
            }
        }
        return false;
    }

    // The same, reading the list's records ahead when every item is walked
    // (when only a band's own are, reading ahead is wasted).
    template <class List>
    bool reaches(int item, const List& list)
    {
        if (!reaches(item))
            return false;
        if (!m_table)
            prefetchAhead(list, item);
        return true;
    }

    // The spans of the item last found reaching the band; null when the
    // drawing is not shared, and every item is walked.
    const platform::MarkSpan* spans() const { return m_spans; }

private:
    const LVChart& m_chart;
    int m_width;
    Fill m_fill;
    platform::BandShare::Table* m_table = nullptr;
    int m_block = -1;
    const platform::MarkSpan* m_rows = nullptr;
    const platform::MarkSpan* m_spans = nullptr;
    std::vector<platform::MarkSpan> m_own;
};

} // namespace chart
