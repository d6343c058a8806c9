#pragma once

#include "model/ChartParams.h"

#include <QDate>
#include <QString>

#include <optional>

// Settings dialogs of the main window read their fields into one of these,
// check every field, and store all of them or none.

// A field that cannot be stored: its number in the dialog's own order and
// the message naming it.
struct SettingsFieldError {
    int field;
    QString message;
};

// "Text Box". Fields: 0 chainage, 1 width, 2 height, 3 text.
struct TextBoxInput {
    bool show = false;
    QString chainage, width, height;
    QDate date;
    QString text;               // line breaks as '\n'
};
enum TextBoxField { TextBoxChainageField, TextBoxWidthField, TextBoxHeightField, TextBoxTextField };
std::optional<SettingsFieldError> storeTextBox(model::ChartParams& layout, const TextBoxInput& input);
// The text as the field holds it: line breaks as CR LF, the old platform's.
QString textBoxText(const model::ChartParams& layout);

// "Data Date". Fields: 0 width, 1 free text, 2 date text, 3 position.
struct DataDateInput {
    bool show = false;
    QDate date;
    QString width;
    model::Colour colour = 0;
    QString caption;            // the free text
    bool captionShown = true;
    QString dateText;
    bool dateTextShown = true;
    QString position;
};
enum DataDateField { DataDateWidthField, DataDateCaptionField, DataDateTextField, DataDatePositionField };
std::optional<SettingsFieldError> storeDataDate(model::ChartParams& layout, const DataDateInput& input);
// The date text a picked date gives: the short date, with the time when the
// day number has one.
QString dataDateText(double dayNumber);

