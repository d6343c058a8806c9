#pragma once

#include <QString>

#include <vector>

class QFont;

namespace platform {

// Tahoma 8 pt on the old platform (-11 px): the average width of the 52
// letters A–Z a–z, and of a digit, in pixels. The forms' sizes and column
// widths were made for these.
inline constexpr double kTahomaLetterWidth = 5.71;
inline constexpr double kTahomaDigitWidth = 6.0;

// A face's widths at 11 px, measured the same way.
struct FaceWidths {
    QString family;
    double letterWidth = 0.0;
    double digitWidth = 0.0;
};
FaceWidths measureFace(const QString& family);

// Of the installed candidates, the face whose average letter width is nearest
// Tahoma's; ties go to the earlier candidate. Empty when none is installed.
QString nearestFace(const std::vector<FaceWidths>& measured);

// The face the forms are drawn in where they ask for Tahoma or "MS Sans
// Serif", which Linux does not have: chosen once, by nearestFace.
QString formFace();

// Makes formFace() at 8 pt the application's font, as Tahoma 8 pt was the
// old forms' and grids', and every font asking for Tahoma or "MS Sans Serif"
// use it.
void useFormFace();

// How much wider font's digits are than Tahoma's (1 when narrower): a column
// made for numbers is drawn that much wider, so its numbers still fit.
double numberWidthScale(const QFont& font);

} // namespace platform
