#include "app/AnnotationSettings.h"

#include "app/ChartRange.h"
#include "model/DateTimeText.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/Text.h"

#include <cmath>

namespace {

QString notANumber(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

// Texts kept in a 50-byte field.
constexpr qsizetype kDataDateTextLimit = 49;
constexpr qsizetype kTextBoxLimit = 999;

} // namespace

std::optional<SettingsFieldError> storeTextBox(model::ChartParams& layout, const TextBoxInput& input)
{
    const std::optional<double> chainage = model::parseNumber(input.chainage);
    if (!chainage)
        return SettingsFieldError{TextBoxChainageField, notANumber(input.chainage)};
    const std::optional<double> width = model::parseNumber(input.width);
    if (!width)
        return SettingsFieldError{TextBoxWidthField, notANumber(input.width)};
    if (*width <= 0)
        return SettingsFieldError{TextBoxWidthField, QStringLiteral("The width must be more than 0")};
    const std::optional<double> height = model::parseNumber(input.height);
    if (!height)
        return SettingsFieldError{TextBoxHeightField, notANumber(input.height)};
    if (*height <= 0)
        return SettingsFieldError{TextBoxHeightField, QStringLiteral("The height must be more than 0")};
    QString text = input.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = model::toWin1252(text);
    if (bytes.size() > kTextBoxLimit)
        return SettingsFieldError{
            TextBoxTextField,
            QStringLiteral("The text is %1 characters long; at most %2 fit (a line break counts as 2)")
                .arg(bytes.size())
                .arg(kTextBoxLimit)};
    layout.TextBoxShown = input.show ? 1 : 0;
    layout.TextBoxChainage = *chainage;
    layout.TextBoxDate = pickedDayNumber(layout.TextBoxDate, input.date);
    layout.TextBoxWidth = *width;
    layout.TextBoxHeight = *height;
    model::writeField(layout.TextBoxText, text);
    return std::nullopt;
}

QString textBoxText(const model::ChartParams& layout)
{
    QString text = model::readField(layout.TextBoxText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::optional<SettingsFieldError> storeDataDate(model::ChartParams& layout, const DataDateInput& input)
{
    const std::optional<int> width = model::parseInteger(input.width);
    if (!width || *width < 0)
        return SettingsFieldError{DataDateWidthField, notAnInteger(input.width)};
    if (model::toWin1252(input.caption).size() > kDataDateTextLimit)
        return SettingsFieldError{DataDateCaptionField,
                                  QStringLiteral("The text may be at most %1 characters long").arg(kDataDateTextLimit)};
    if (model::toWin1252(input.dateText).size() > kDataDateTextLimit)
        return SettingsFieldError{DataDateTextField,
                                  QStringLiteral("The date text may be at most %1 characters long").arg(kDataDateTextLimit)};
    const std::optional<double> position = model::parseNumber(input.position);
    if (!position)
        return SettingsFieldError{DataDatePositionField, notANumber(input.position)};
    layout.DataDateShown = input.show ? 1 : 0;
    layout.DataDate = pickedDayNumber(layout.DataDate, input.date);
    layout.DataDateLineWidth = *width;
    layout.DataDateLineColour = input.colour;
    model::writeField(layout.DataDateCaption, input.caption);
    layout.DataDateCaptionShown = input.captionShown ? 1 : 0;
    model::writeField(layout.DataDateText, input.dateText);
    layout.DataDateTextShown = input.dateTextShown ? 1 : 0;
    layout.DataDateTextPosition = *position;
    return std::nullopt;
}

QString dataDateText(double dayNumber)
{
    if (dayNumber == std::floor(dayNumber))
        return model::formatShortDate(dayNumber);
    return model::formatDateTime(dayNumber);
}

