#include "platform/FormFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Sans faces near the old ones that the program's packages install.
const char* const kCandidates[] = {"DejaVu Sans Condensed", "Liberation Sans", "DejaVu Sans",
                                   "Liberation Sans Narrow"};

double digitWidth(const QFontMetricsF& metrics)
{
    // The average advance of one digit, over all ten.
    return metrics.horizontalAdvance(QStringLiteral("0123456789")) / 10.0;
}

} // namespace

FaceWidths measureFace(const QString& family)
{
    QFont font(family);
    // 11 px matches Tahoma 8 pt's -11 px, so the widths compare directly with the constants.
    font.setPixelSize(11);
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {family, metrics.horizontalAdvance(letters) / 52.0, digitWidth(metrics)};
}

QString nearestFace(const std::vector<FaceWidths>& measured)
{
    QString best;
    double bestGap = 0.0;
    for (const FaceWidths& f : measured) {
        const double gap = std::abs(f.letterWidth - kTahomaLetterWidth);
        // Strict less-than keeps the earlier candidate on a tie; an empty list gives an empty
        // name.
        if (best.isEmpty() || gap < bestGap) {
            best = f.family;
            bestGap = gap;
        }
    }
    return best;
}

QString formFace()
{
    // Measured on the first call only; later calls return the cached face.
    static const QString face = [] {
        const QStringList installed = QFontDatabase::families();
        std::vector<FaceWidths> measured;
        for (const char* name : kCandidates) {
            const QString family = QString::fromLatin1(name);
            if (installed.contains(family, Qt::CaseInsensitive))
                measured.push_back(measureFace(family));
        }
        return nearestFace(measured);
    }();
    return face;
}

void useFormFace()
{
    const QString face = formFace();
    if (face.isEmpty())
        return;
    QGuiApplication::setFont(QFont(face, 8));
    for (const char* old : {"Tahoma", "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2"}) {
        const QString family = QString::fromLatin1(old);
        // Existing substitutions are removed so the chosen face is the only one.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, face);
    }
}

double numberWidthScale(const QFont& font)
{
    // Example: a digit 6.6 px wide gives 1.1; one 5.5 px wide gives 1, never less.
    return std::max(1.0, digitWidth(QFontMetricsF(font)) / kTahomaDigitWidth);
}

} // namespace platform
