#pragma once

#include "model/DayNumber.h"

#include <QString>

#include <unordered_map>

namespace model {
class ProjectStore;
struct ProjectHeader;
struct planned;
struct actual;
} // namespace model

namespace chart {

// Number patterns of durations and rates in labels: "0" followed by a point and
// 1 to 6 zeros for 1 to 6 decimals; any other number of decimals gives "0".
struct LabelFormats {
    QString duration = QStringLiteral("0");
    QString rate = QStringLiteral("0");
    // Dates written so far in one drawing, by day, when the date format is
    // one only the general formatter writes: thousands of labels repeat a
    // few hundred dates, and writing one that way is slow.
    mutable std::unordered_map<long long, QString> dates;
    bool quickDates = model::shortDateWrittenQuickly();
};
QString labelNumberPattern(int decimals);
LabelFormats labelFormatsOf(const model::ProjectHeader& header);

// Letter height in pixels of labels on the screen by the project's screen font
// size: 0..4 give 8, 11, 15, 20, 26; anything else 15.
int screenLetterHeight(double screenFontSize);

// A date as date, as date and time when it has a time of day, or as a time
// alone when it is less than one.
QString dateTimeText(double dayNumber);

enum class LabelEnd { Start, End };

// Text of a planned or baseline task's label for a content code (0 "None" to
// 15 "Free + Total Float"). Where no code gives a text, a start label shows
// the description and an end label is empty.
QString plannedLabelText(const model::ProjectStore& store, const model::planned& task, int content, LabelEnd end,
                         const LabelFormats& formats);
// The same text appended to `out`: a drawing builds its labels in one buffer.
void appendPlannedLabelText(QString& out, const model::ProjectStore& store, const model::planned& task, int content,
                            LabelEnd end, const LabelFormats& formats);

// Text of an actual's label for its content code (1 "Ref" to 12 "Average
// rate"); any other code gives the empty text.
QString actualLabelText(const model::ProjectStore& store, const model::actual& record, int content,
                        const LabelFormats& formats);
void appendActualLabelText(QString& out, const model::ProjectStore& store, const model::actual& record, int content,
                           const LabelFormats& formats);

} // namespace chart
