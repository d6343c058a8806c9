#pragma once

#include <QCalendarWidget>
#include <QDate>

namespace calendars {

// A month calendar on which a run of consecutive days is selected: a click
// selects one day, a click with Shift extends the run from its first day
// (at most MaxDays days). The run is highlighted.
class RangeCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    static constexpr int MaxDays = 10000;

    explicit RangeCalendar(QWidget* parent = nullptr);

    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }
    // Selects first..last (swapped when reversed, cut to MaxDays) and shows
    // the month of the last day.
    void setRange(const QDate& first, const QDate& last);
    void setFirstDay(const QDate& day) { setRange(day, std::max(day, m_last)); }
    void setLastDay(const QDate& day) { setRange(std::min(m_first, day), day); }

private:
    void dayClicked(const QDate& day);
    void refreshHighlight();

    QDate m_first;
    QDate m_last;
};

} // namespace calendars
