#include "calendars/TEasterForm.h"

#include "ui_TEasterForm.h"

#include "model/Easter.h"
#include "model/NumberFormat.h"
#include "model/Reading.h"
#include "platform/CheckedLineEdit.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

TEasterForm::TEasterForm(platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TEasterForm>())
{
    m_ui->setupUi(this);
    platform::keepsNoText(*m_ui->YearEdit);   // a number
    QPalette readOnly = m_ui->ESEdit->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Button));
    m_ui->ESEdit->setPalette(readOnly);
    connect(m_ui->YearEdit, &QLineEdit::textChanged, this, &TEasterForm::YearEditChange);
    // The result follows every digit; a text that is no year is refused once,
    // when its typing ends, never at each key of one typing.
    m_yearCheck = platform::CheckedLineEdit::attach(
        *m_ui->YearEdit, services.messages,
        {.refusalOf =
             [this](const QString& text) {
                 // What the result is shown for (the empty field it opens with too) stands.
                 return text == m_takenYear ? QString() : model::readWholeNumber(text).refusal;
             },
         .stored = [this] { return m_takenYear; },
         .store = [this](const QString& text) { m_takenYear = text; }});
    platform::setCloseStores(*this, services.messages);
    platform::connectClose(*m_ui->BitBtn1, *this);
}

TEasterForm::~TEasterForm() = default;

void TEasterForm::YearEditChange()
{
    const QString text = m_ui->YearEdit->text();
    const model::Reading<std::int32_t> year = model::readWholeNumber(text);
    if (!year.taken())
        return;   // the previous result stays; the end of the typing judges it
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
