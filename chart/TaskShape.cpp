#include "chart/TaskShape.h"

#include "model/ProjectStore.h"

#include <cmath>

namespace chart {

TaskShapeKit::TaskShapeKit(const model::ProjectStore& store)
    : m_buffer(std::make_unique<TaskShapeBuffer>()), m_boxBorder(store.WorkingLayout.BoxBorder)
{
    m_tables.reserve(static_cast<std::size_t>(store.CalendarCount()));
    for (const model::Calendar& c : store.Calendars)
        m_tables.emplace_back(c);
}

const model::WorkingDayTable& TaskShapeKit::calendar(int number) const
{
    static const model::WorkingDayTable standard;
    if (number >= 1 && number <= static_cast<int>(m_tables.size()))
        return m_tables[static_cast<std::size_t>(number - 1)];
    return m_tables.empty() ? standard : m_tables.front();
}

namespace {

// A walk asks about each day twice (the end of one step is the start of
// the next), so the answer for the last day asked is kept.
class WorkingDates {
public:
    explicit WorkingDates(const model::WorkingDayTable& table) : m_table(table) {}
    bool operator()(double date)
    {
        if (date >= m_dayStart && date < m_dayEnd)
            return m_working;
        m_working = m_table.isWorkingDate(date);
        m_dayStart = std::floor(date);
        m_dayEnd = m_dayStart + 1.0;   // NaN or infinite dates leave an empty day
        return m_working;
    }

private:
    const model::WorkingDayTable& m_table;
    double m_dayStart = 0.0;
    double m_dayEnd = 0.0;
    bool m_working = false;
};

bool isDashed(int lineStyle) { return lineStyle >= 2 && lineStyle <= 4; }

// A solid stepped line is drawn as few segments as give the same line:
// consecutive days that run on in the same direction (a run of working days,
// a weekend at one chainage) become one segment, and segments of no length
// are left out. Dashed lines keep every day's segment, since each passes its
// dash phase to the next.
template <class Working, class Segment>
void drawSolidSteppedLine(const TaskShapeInput& input, Working& working, Segment& segment)
{
    bool pending = false;
    double c1 = 0.0, d1 = 0.0, c2 = 0.0, d2 = 0.0;
    auto flush = [&] {
        if (pending)
            segment(c1, d1, c2, d2);
        pending = false;
    };
    auto add = [&](double a1, double e1, double a2, double e2) {
        if (a1 == a2 && e1 == e2)
            return;
        if (pending && a1 == c2 && e1 == d2) {
            // Same direction: the cross product of the two steps vanishes.
            const double cross = (c2 - c1) * (e2 - e1) - (a2 - a1) * (d2 - d1);
            const double scale = std::fabs((c2 - c1) * (e2 - e1)) + std::fabs((a2 - a1) * (d2 - d1));
            const bool forward = (c2 - c1) * (a2 - a1) >= 0.0 && (d2 - d1) * (e2 - e1) >= 0.0;
            if (forward && std::fabs(cross) <= 1e-12 * scale) {
                c2 = a2;
                d2 = e2;
                return;
            }
        }
        flush();
        c1 = a1;
        d1 = e1;
        c2 = a2;
        d2 = e2;
        pending = true;
    };
    walkSteppedLine(input, working, add, TaskShapeBuffer::Capacity);
    flush();
}

} // namespace

void BuildTaskShape(TaskShapeKit& kit, const TaskStyle& style, const TaskShapeInput& input, int calendar,
                    LVChart& chart)
{
    const model::WorkingDayTable& table = kit.calendar(calendar);
    WorkingDates working(table);
    TaskShapeBuffer& buffer = kit.buffer();

    const double x0 = input.chainageFrom, x1 = input.chainageTo;
    const double len = std::fabs(x1 - x0);
    const double p = input.pointDuration;
    int lineStyle = style.lineStyle;
    if (x0 == x1 && input.leadingStart == input.leadingEnd)
        lineStyle = 10;   // the milestone symbol

    if (p > 0.0 && len > 0.0) {
        const int count = buildBandOutline(input, working, buffer.data(), TaskShapeBuffer::Capacity);
        if (count > 0)
            chart.DrawFilledPolygon(style.colour, style.penWidth, style.hatchWidth, style.fillStyle, buffer.data(),
                                    count, kit.boxBorder());
        return;
    }
    if (!(p >= 0.0))
        return;   // a negative point duration draws nothing

    double phase = 0.0;
    auto segment = [&](double c1, double d1, double c2, double d2) {
        phase = chart.DrawTaskLine(style.colour, style.penWidth, lineStyle, c1, c2, d1, d2, phase);
    };
    if (input.rate == 0.0 && len > 0.0)
        segment(x0, input.leadingStart, x1, input.leadingEnd);
    else if (len == 0.0)
        segment(x0, input.leadingStart, x0, input.trailingEnd);
    else if (input.rate > 0.0 && isDashed(lineStyle))
        walkSteppedLine(input, working, segment, TaskShapeBuffer::Capacity);
    else if (input.rate > 0.0)
        drawSolidSteppedLine(input, working, segment);
}

} // namespace chart
