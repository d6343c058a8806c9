#include "calendars/TEasterForm.h"

#include "ui_TEasterForm.h"

#include "model/Easter.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

TEasterForm::TEasterForm(platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TEasterForm>())
    , m_services(services)
{
    m_ui->setupUi(this);
    platform::keepsNoText(*m_ui->YearEdit);   // a number
    QPalette readOnly = m_ui->ESEdit->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Button));
    m_ui->ESEdit->setPalette(readOnly);
    connect(m_ui->YearEdit, &QLineEdit::textChanged, this, &TEasterForm::YearEditChange);
    platform::setCloseStores(*this, services.messages);
    platform::connectClose(*m_ui->BitBtn1, *this);
}

TEasterForm::~TEasterForm() = default;

void TEasterForm::YearEditChange()
{
    const QString text = m_ui->YearEdit->text();
    const model::Reading<std::int32_t> year = model::readWholeNumber(text);
    if (!year.taken()) {
        // Also while the field is cleared: the previous result stays.
        m_services.messages.error(year.refusal);
        return;
    }
    Year = *year.value;
    ComputeEaster();
    m_ui->ESEdit->setText(model::easterText({Day, Month}));
}

void TEasterForm::ComputeEaster()
{
    const model::EasterDate date = model::ComputeEaster(Year);
    Day = date.day;
    Month = date.month;
}
