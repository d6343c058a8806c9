/*
 * Validates the "Text Box" and "Data Date" dialog inputs, stores them in the chart layout, and
 * gives back the texts those dialogs show. Each store function checks its fields in the dialog's
 * field order and returns the first refusal before it writes anything, so a refused input leaves
 * the layout as it was. Only when every check passes are all the fields written. Text lengths are
 * counted in Windows-1252 bytes, as the layout's fields hold them.
 */
#include "app/AnnotationSettings.h"

#include "app/ChartRange.h"
#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"

#include <cmath>

namespace {

// Texts kept in a 50-byte field.
constexpr qsizetype kDataDateTextLimit = 49;
// Counted in bytes after line breaks become CR LF, so each break uses two of them.
constexpr qsizetype kTextBoxLimit = 999;

} // namespace

std::optional<SettingsFieldError> storeTextBox(model::ChartParams& layout, const TextBoxInput& input)
{
    const model::Reading<double> chainage = model::readNumber(input.chainage, layout.TextBoxChainage);
    if (!chainage.taken())
        return SettingsFieldError{TextBoxChainageField, chainage.refusal};
    const model::Reading<double> width = model::readNumber(input.width, layout.TextBoxWidth);
    if (!width.taken())
        return SettingsFieldError{TextBoxWidthField, width.refusal};
    // A width of zero is refused along with negative widths. The height check below follows the
    // same rule.
    if (*width.value <= 0)
        return SettingsFieldError{TextBoxWidthField, QStringLiteral("The width must be more than 0")};
    const model::Reading<double> height = model::readNumber(input.height, layout.TextBoxHeight);
    if (!height.taken())
        return SettingsFieldError{TextBoxHeightField, height.refusal};
    if (*height.value <= 0)
        return SettingsFieldError{TextBoxHeightField, QStringLiteral("The height must be more than 0")};
    QString text = input.text;
    // Line breaks are made bare first so that existing CR LF pairs are not doubled: "a\r\nb"
    // becomes "a\nb" and then "a\r\nb". Converting '\n' straight away would give "a\r\r\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = model::toWin1252(text);
    // The limit is checked after the conversion, so "ab\ncd" counts as 6 bytes and not 5.
    if (bytes.size() > kTextBoxLimit)
        return SettingsFieldError{
            TextBoxTextField,
            QStringLiteral("The text is %1 characters long; at most %2 fit (a line break counts as 2)")
                .arg(bytes.size())
                .arg(kTextBoxLimit)};
    // This point is reached only when every field passed, so the fields are stored together.
    layout.TextBoxShown = input.show ? 1 : 0;
    layout.TextBoxChainage = *chainage.value;
    layout.TextBoxDate = pickedDayNumber(layout.TextBoxDate, input.date);
    layout.TextBoxWidth = *width.value;
    layout.TextBoxHeight = *height.value;
    model::writeField(layout.TextBoxText, text);
    return std::nullopt;
}

QString textBoxText(const model::ChartParams& layout)
{
    QString text = model::readField(layout.TextBoxText);
    // This undoes the CR LF that storeTextBox writes, giving back the dialog's bare '\n' breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::optional<SettingsFieldError> storeDataDate(model::ChartParams& layout, const DataDateInput& input)
{
    const model::Reading<std::int32_t> width = model::readDrawnSize(input.width, model::sizeRange(&model::ChartParams::DataDateLineWidth));
    if (!width.taken())
        return SettingsFieldError{DataDateWidthField, width.refusal};
    // Both texts are measured as encoded bytes, not characters, against the 49 limit.
    if (model::toWin1252(input.caption).size() > kDataDateTextLimit)
        return SettingsFieldError{DataDateCaptionField,
                                  QStringLiteral("The text may be at most %1 characters long").arg(kDataDateTextLimit)};
    if (model::toWin1252(input.dateText).size() > kDataDateTextLimit)
        return SettingsFieldError{DataDateTextField,
                                  QStringLiteral("The date text may be at most %1 characters long").arg(kDataDateTextLimit)};
    const model::Reading<double> position = model::readNumber(input.position, layout.DataDateTextPosition);
    if (!position.taken())
        return SettingsFieldError{DataDatePositionField, position.refusal};
    layout.DataDateShown = input.show ? 1 : 0;
    layout.DataDate = pickedDayNumber(layout.DataDate, input.date);
    layout.DataDateLineWidth = *width.value;
    layout.DataDateLineColour = input.colour;
    model::writeField(layout.DataDateCaption, input.caption);
    layout.DataDateCaptionShown = input.captionShown ? 1 : 0;
    model::writeField(layout.DataDateText, input.dateText);
    layout.DataDateTextShown = input.dateTextShown ? 1 : 0;
    layout.DataDateTextPosition = *position.value;
    return std::nullopt;
}

QString dataDateText(double dayNumber)
{
    // A whole day number has no time part: 45000.0 gives the short date alone, while 45000.5 gives
    // the date with its time.
    if (dayNumber == std::floor(dayNumber))
        return model::formatShortDate(dayNumber);
    return model::formatDateTime(dayNumber);
}

