#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

#include "model/DrawnSize.h"
#include "model/NumberFormat.h"
#include <optional>

namespace model {

// What a typed, pasted or imported text reads as under one kind of value:
// the value, or the one message of that kind, naming what is taken. Every
// editor and every table reads its numbers here, so a field stores what it
// shows or refuses it; it never stores a third value. A decimal is read in
// the system locale's separator, '.' too where it cannot be a grouping
// (parseNumber); a whole number takes no separator. A grouping, "1.2.3" or
// letters are refused, never read as another number. Spaces around the
// text are allowed.
template <class T>
struct Reading {
    std::optional<T> value;
    QString refusal;                                 // empty when taken
    bool taken() const { return value.has_value(); }
};

// A 32-bit whole number.
Reading<std::int32_t> readWholeNumber(const QString& text);
// A whole number from lowest to highest (a spacing, a count); the message
// names the range.
Reading<std::int32_t> readWholeNumber(const QString& text, std::int32_t lowest, std::int32_t highest);
// A table cell naming an item of a list by its number (an element, a
// calendar, a code value): blank reads as `blank` (no item, the first) or,
// without one, is refused; a number outside lowest..highest is refused
// naming the range, never stored as another item. Typed or pasted alike.
Reading<std::int32_t> readListItem(const QString& text, std::int32_t lowest, std::int32_t highest,
                                   std::optional<std::int32_t> blank);
// A decimal number a record keeps: within ±LargestNumber (RecordFields.h),
// the bound the project reader holds every number field to.
Reading<double> readNumber(const QString& text);
// A field showing a stored value: the text the program shows for it
// (`shown`, generalNumber when not given) reads as the stored value with all
// its digits, so a field not typed in keeps what the record holds; another
// text reads as typed.
Reading<double> readNumber(const QString& text, double stored);
Reading<double> readNumber(const QString& text, double stored, const QString& shown);
// What a field kept in proportion to another (a picture's height to its
// width) follows with when `typed` is typed into that other: scale(the typed
// value), written with `decimals`. Nothing while the typed text is no value
// a record keeps, or when the text given would not be one either, so that a
// field nobody typed in is never made one the store refuses.
template <class Scale>
std::optional<QString> linkedNumber(const QString& typed, Scale scale, int decimals)
{
    const Reading<double> value = readNumber(typed);
    if (!value.taken())
        return std::nullopt;
    QString linked = formatNumber(scale(*value.value), decimals);
    if (!readNumber(linked).taken())
        return std::nullopt;
    return linked;
}
// Whether a table cell's text reads as the number its record holds, as the
// table shows it (generalNumber): "20.00" for 20, "1.00E-06" for 1E-6. Such a
// cell is no typing, so the record keeps the value with all its digits.
bool readsAsStoredNumber(const QString& text, double stored);
// A width, font size or spacing a record keeps (DrawnSize.h): a whole number
// in the range of the field's kind, the range the project reader holds it to,
// so that what is stored reads back as it was. The message names the range.
Reading<std::int32_t> readDrawnSize(const QString& text, DrawnRange kind = DrawnSize);

// Whether a date cell takes a bare whole number as a day number too (the
// free texts', the date milestones' and the actual table's cells do).
enum class DayNumbers { Refused, Taken };
// A whole day, read by parseDate (DayNumber.h); with DayNumbers::Taken a
// whole number of the same days as well. Anything else ("1.5", "12:30", a
// day past 31/12/9999) is refused with the date's one message.
Reading<double> readDate(const QString& text, DayNumbers dayNumbers = DayNumbers::Refused);
// Whether a date cell's text reads as the day of the day number its record
// holds ("07.11.24" for 45603.5): no typing, so the time of day stays.
bool readsAsStoredDay(const QString& text, double stored, DayNumbers dayNumbers = DayNumbers::Refused);
// A date with a time of day or without, read by parseDateTime.
Reading<double> readDateTime(const QString& text);

// What a date field of a window is given, so that it shows, reads and
// refuses dates as every cell does: the short date format, parseDate as a
// calendar date (typedDate), the date's message, and the first and last
// days the calendar takes.
struct DateFieldReading {
    QString (*format)();   // asked again whenever the field shows
    QDate (*read)(const QString& text);
    QString refusal;
    QDate first;
    QDate last;
};
DateFieldReading dateFieldReading();

// One of two words a cell holds as it is stored (yes or no, left or right):
// any other text is refused, never stored as one of them.
Reading<bool> readWord(const QString& text, const QString& first, const QString& second);

// The messages of the kinds, for a text read elsewhere (a list item).
QString wholeNumberRefusal(const QString& text);
QString numberRefusal(const QString& text);
QString wholeNumberRangeRefusal(const QString& text, std::int32_t lowest, std::int32_t highest);
QString dateRefusal();

} // namespace model
