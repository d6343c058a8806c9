/*
 * A dialog that edits the data-date fields of a ChartParams it holds by reference. The constructor
 * builds the generated UI, limits the text fields, adds a colour swatch, and routes each handler
 * through platform::guarded with the message service; it then fills the fields through FormShow.
 * OK gathers every field into a DataDateInput for storeDataDate, which either returns a field
 * error or stores the values. Picking a font acts at once. The caller reads the resulting flags
 * through changes().
 */
#include "app/TDataDateForm.h"

#include "app/ChartRange.h"
#include "chart/LayoutFont.h"
#include "model/ChartParams.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include "ui_TDataDateForm.h"

#include <QSignalBlocker>

TDataDateForm::TDataDateForm(model::ChartParams& layout, platform::Services& services, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TDataDateForm>()), m_layout(layout), m_services(services)
{
    m_ui->setupUi(this);
    // The caption's length limit is the byte size of the layout's stored DataDateCaption field.
    platform::holdsText(*m_ui->DateTextEdit, sizeof(model::ChartParams::DataDateCaption), platform::TextRole::Free);
    platform::keepsNoText(*m_ui->DataLThEdit);
    platform::keepsNoText(*m_ui->DateChgEdit);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_lineShape = new platform::ColourSwatch(services.colours, this);
    m_lineShape->setObjectName(QStringLiteral("LineShape"));
    m_ui->LineShapeHolder->addWidget(m_lineShape);
    m_ui->LineShapeHolder->addStretch();
    m_ui->DataTimePicker->setMessages(services.messages);
    // Turns a member-function pointer into a slot that runs the handler inside platform::guarded,
    // so its errors reach the message service.
    auto guard = [this](void (TDataDateForm::*handler)()) {
        return [this, handler] { platform::guarded(m_services.messages, [this, handler] { (this->*handler)(); }); };
    };
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, guard(&TDataDateForm::BitBtn1Click));
    platform::connectCancel(*m_ui->BitBtn2, *this);
    connect(m_ui->FontBtn, &QPushButton::clicked, this, guard(&TDataDateForm::DataDateFontBtnClick));
    connect(m_ui->DataTimePicker, &QDateEdit::dateChanged, this, guard(&TDataDateForm::DataTimePickerChange));
    // Runs after the connections, so the blocker inside FormShow is what keeps loading from
    // triggering the date handler.
    FormShow();
}

TDataDateForm::~TDataDateForm() = default;

void TDataDateForm::FormShow()
{
    m_ui->DDateCheckBox->setChecked(m_layout.DataDateShown != 0);
    {
        // Keeps setDate from running DataTimePickerChange while the stored values are loaded.
        const QSignalBlocker block(m_ui->DataTimePicker);
        m_ui->DataTimePicker->setDate(model::dateOf(m_layout.DataDate));
    }
    m_ui->DataLThEdit->setText(QString::number(m_layout.DataDateLineWidth));
    m_lineShape->setColour(m_layout.DataDateLineColour);
    m_ui->DateTextEdit->setText(model::readField(m_layout.DataDateCaption));
    m_ui->DateTextCheck->setChecked(m_layout.DataDateCaptionShown != 0);
    // The stored date text as it stands: it is made again only when a date is picked.
    m_ui->DataDateEdit->setText(model::readField(m_layout.DataDateText));
    m_ui->DataDateCheck->setChecked(m_layout.DataDateTextShown != 0);
    m_ui->DateChgEdit->setText(model::generalNumber(m_layout.DataDateTextPosition));
}

void TDataDateForm::DataTimePickerChange()
{
    // The date text is rebuilt on every pick, from the picked date and the stored day number.
    m_ui->DataDateEdit->setText(dataDateText(pickedDayNumber(m_layout.DataDate, m_ui->DataTimePicker->date())));
}

void TDataDateForm::BitBtn1Click()
{
    DataDateInput input;
    input.show = m_ui->DDateCheckBox->isChecked();
    input.date = m_ui->DataTimePicker->date();
    input.width = m_ui->DataLThEdit->text();
    input.colour = m_lineShape->colour();
    input.caption = m_ui->DateTextEdit->text();
    input.captionShown = m_ui->DateTextCheck->isChecked();
    input.dateText = m_ui->DataDateEdit->text();
    input.dateTextShown = m_ui->DataDateCheck->isChecked();
    input.position = m_ui->DateChgEdit->text();
    if (const std::optional<SettingsFieldError> error = storeDataDate(m_layout, input)) {
        m_services.messages.error(error->message);
        // Index order matches the error's field number: 0 line width, 1 caption, 2 date, 3
        // position.
        QWidget* fields[] = {m_ui->DataLThEdit, m_ui->DateTextEdit, m_ui->DataTimePicker, m_ui->DateChgEdit};
        // The dialog stays open with the cursor in the refused field; nothing has been stored.
        fields[error->field]->setFocus();
        return;
    }
    // Set only after storeDataDate succeeds.
    m_changes.modified = true;
    m_changes.redraw = true;
    accept();
}

void TDataDateForm::DataDateFontBtnClick()
{
    const chart::LayoutFont font(m_layout.DataDateFontName, m_layout.DataDateFontSize, m_layout.DataDateFontColour,
                                 m_layout.DataDateFontStyle);
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(font));
    // Dismissing the font dialog leaves the change flags as they were.
    if (!chosen)
        return;
    // The flags below are set even if the dialog itself is later cancelled.
    chart::apply(*chosen, font);
    m_changes.modified = true;
    m_changes.redraw = true;
}
