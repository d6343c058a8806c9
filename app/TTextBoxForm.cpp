/*
 * Edits the text box settings of a layout held by reference, and the constructor fills the
 * controls from that layout. OK gathers every control into one TextBoxInput and hands it to
 * storeTextBox, which either stores it or returns the first bad field with its message. The font
 * button changes the layout's font fields straight away through the font service, then refreshes
 * the editor's font.
 */
#include "app/TTextBoxForm.h"

#include "app/ChartRange.h"
#include "chart/LayoutFont.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"

#include "ui_TTextBoxForm.h"


TTextBoxForm::TTextBoxForm(model::ChartParams& layout, platform::Services& services, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TTextBoxForm>()), m_layout(layout), m_services(services)
{
    m_ui->setupUi(this);
    platform::keepsNoText(*m_ui->ChgEdit);
    platform::keepsNoText(*m_ui->HeightEdit);
    platform::keepsNoText(*m_ui->WidthEdit);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->DatePicker->setMessages(services.messages);
    // Both buttons run their handlers inside platform::guarded, with the form's message boxes.
    connect(m_ui->OKBtn, &QPushButton::clicked, this,
            [this] { platform::guarded(m_services.messages, [this] { OKBtnClick(); }); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this,
            [this] { platform::guarded(m_services.messages, [this] { FontBtnClick(); }); });
    FormShow();
}

TTextBoxForm::~TTextBoxForm() = default;

void TTextBoxForm::FormShow()
{
    m_ui->ShowBox->setChecked(m_layout.TextBoxShown != 0);
    m_ui->ChgEdit->setText(model::generalNumber(m_layout.TextBoxChainage));
    m_ui->WidthEdit->setText(model::generalNumber(m_layout.TextBoxWidth));
    m_ui->HeightEdit->setText(model::generalNumber(m_layout.TextBoxHeight));
    m_ui->DatePicker->setDate(model::dateOf(m_layout.TextBoxDate));
    m_ui->RichEdit->setPlainText(textBoxText(m_layout));
    showFont();
}

void TTextBoxForm::showFont()
{
    QFont font(model::readField(m_layout.TextBoxFontName));
    // QFont needs a positive point size, so a stored size of 0 or below shows as 1 point.
    font.setPointSize(std::max(1, static_cast<int>(m_layout.TextBoxFontSize)));
    m_ui->RichEdit->setFont(font);
}

void TTextBoxForm::OKBtnClick()
{
    const TextBoxInput input{m_ui->ShowBox->isChecked(), m_ui->ChgEdit->text(),     m_ui->WidthEdit->text(),
                             m_ui->HeightEdit->text(),   m_ui->DatePicker->date(),   m_ui->RichEdit->toPlainText()};
    if (const std::optional<SettingsFieldError> error = storeTextBox(m_layout, input)) {
        m_services.messages.error(error->message);
        // The error's field is an index into this array, so the order must match storeTextBox: 0
        // chainage, 1 width, 2 height, 3 text.
        QWidget* fields[] = {m_ui->ChgEdit, m_ui->WidthEdit, m_ui->HeightEdit, m_ui->RichEdit};
        fields[error->field]->setFocus();
        return;
    }
    m_changes.modified = true;
    accept();
}

void TTextBoxForm::FontBtnClick()
{
    const chart::LayoutFont font(m_layout.TextBoxFontName, m_layout.TextBoxFontSize, m_layout.TextBoxFontColour,
                                 m_layout.TextBoxFontStyle);
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(font));
    // A cancelled font dialog leaves the layout and m_changes untouched.
    if (!chosen)
        return;
    chart::apply(*chosen, font);
    // This is set before OK, so changes() reports the font even if the dialog is then closed with
    // Cancel.
    m_changes.modified = true;
    showFont();
}
