#pragma once

#include <QString>

#include <limits>
#include <vector>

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
    // Dates written lately in one drawing, each in the slot of its day:
    // thousands of labels repeat a few hundred dates, and a scheduled
    // project may spread them over many thousand days, which would only
    // grow a table of every date written.
    struct DateText {
        long long day = std::numeric_limits<long long>::min();
        QString text;
    };
    mutable std::vector<DateText> dates;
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
