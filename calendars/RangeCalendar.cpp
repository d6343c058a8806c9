/*
 * Holds the selected run as m_first..m_last and draws it by giving each day of the run a highlight
 * format. Every change to the run passes through setRange, which orders and caps the dates and
 * then redraws.
 */
#include "calendars/RangeCalendar.h"

#include <QApplication>
#include <QTextCharFormat>

#include <utility>

namespace calendars {

RangeCalendar::RangeCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    setGridVisible(false);
    setToolTip(QStringLiteral("Select non-work days"));
    connect(this, &QCalendarWidget::clicked, this, &RangeCalendar::dayClicked);
    // The highlight covers only days near the shown month, so turning the page must redraw it.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { refreshHighlight(); });
    const QDate today = QDate::currentDate();
    setRange(today, today);
}

void RangeCalendar::setRange(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid())
        return;
    QDate a = first;
    QDate b = last;
    if (b < a)
        std::swap(a, b);
    // Caps the run at MaxDays days with both ends counted: a daysTo of 10000 makes b = a + 9999.
    if (a.daysTo(b) >= MaxDays)
        b = a.addDays(MaxDays - 1);
    m_first = a;
    m_last = b;
    setSelectedDate(b);
    refreshHighlight();
}

void RangeCalendar::dayClicked(const QDate& day)
{
    // Shift keeps the first day and moves the other end to the click; setRange swaps the two when
    // the click is earlier.
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
        setRange(m_first, day);
    else
        setRange(day, day);
}

void RangeCalendar::refreshHighlight()
{
    setDateTextFormat(QDate(), QTextCharFormat());   // clears every day's format
    if (!m_first.isValid())
        return;
    // Only the days around the shown month need a format; the run may be long.
    const QDate shownFirst = QDate(yearShown(), monthShown(), 1).addDays(-7);
    // The window runs from seven days before the shown month to two weeks into the next month, a
    // margin around it.
    const QDate shownLast = QDate(yearShown(), monthShown(), 1).addMonths(1).addDays(14);
    QTextCharFormat format;
    format.setBackground(palette().color(QPalette::Highlight));
    format.setForeground(palette().color(QPalette::HighlightedText));
    for (QDate d = std::max(m_first, shownFirst); d <= std::min(m_last, shownLast); d = d.addDays(1))
        setDateTextFormat(d, format);
}

} // namespace calendars
