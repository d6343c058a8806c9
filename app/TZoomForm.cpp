/*
 * Runs the Chart Range window. showRange fills the four range fields, they are enabled only while
 * the automatic box is clear, and input reads them back. Apply hands that input to the onApply
 * callback; when a field is refused, it shows the message and moves the focus to that field. OK
 * does the same and closes only when nothing was refused. The form itself never writes a layout.
 */
#include "app/TZoomForm.h"

#include "model/ChartParams.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "platform/DateEdit.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/TypingFinisher.h"

#include "ui_TZoomForm.h"

#include <QSignalBlocker>

TZoomForm::TZoomForm(platform::MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TZoomForm>()), m_messages(messages)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Until showRange runs, the pickers show the startup date and the day after it.
    for (platform::DateEdit* picker : {m_ui->DPicker1, m_ui->DPicker2}) {
        picker->setMessages(messages);
        picker->setDate(model::dateOf(model::StartupDate()));
    }
    m_ui->DPicker2->setDate(model::dateOf(model::StartupDate() + 1));
    // Wraps a member-function pointer into a slot that calls it under platform::guarded.
    auto guard = [this](auto handler) {
        return [this, handler] { platform::guarded(m_messages, [this, handler] { (this->*handler)(); }); };
    };
    connect(m_ui->AutoCheckBox, &QCheckBox::clicked, this, guard(&TZoomForm::AutoCheckBoxClick));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, guard(&TZoomForm::BitBtn1Click));
    platform::connectCancel(*m_ui->BitBtn2, *this);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, [this] {
        platform::guarded(m_messages, [this] { ApplyBtnClick(); });
    });
}

TZoomForm::~TZoomForm() = default;

void TZoomForm::showRange(const model::ChartParams& layout)
{
    const bool automatic = layout.AutoRange == 1;
    // The box's signals are blocked while it is set. The fields' enabled state is then matched by
    // calling AutoCheckBoxClick directly.
    const QSignalBlocker block(m_ui->AutoCheckBox);
    m_ui->AutoCheckBox->setChecked(automatic);
    m_ui->CEdit1->setText(model::generalNumber(layout.RangeChainageFrom));
    m_ui->CEdit2->setText(model::generalNumber(layout.RangeChainageTo));
    m_ui->DPicker1->setDate(model::dateOf(layout.RangeDateFrom));
    // A hand-set range stores the day after its last day, so a stored RangeDateTo of day 110 shows
    // as 109.
    m_ui->DPicker2->setDate(model::dateOf(automatic ? layout.RangeDateTo : layout.RangeDateTo - 1));
    AutoCheckBoxClick();
}

RangeInput TZoomForm::input() const
{
    return {m_ui->AutoCheckBox->isChecked(), m_ui->CEdit1->text(), m_ui->CEdit2->text(), m_ui->DPicker1->date(),
            m_ui->DPicker2->date()};
}

void TZoomForm::AutoCheckBoxClick()
{
    const bool manual = !m_ui->AutoCheckBox->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_ui->CEdit1), static_cast<QWidget*>(m_ui->CEdit2),
                       static_cast<QWidget*>(m_ui->DPicker1), static_cast<QWidget*>(m_ui->DPicker2)})
        w->setEnabled(manual);
}

bool TZoomForm::ApplyBtnClick()
{
    // With no callback, Apply refuses silently, so OK does not close.
    if (!onApply)
        return false;
    const std::optional<RangeFieldError> error = onApply(input());
    if (!error)
        return true;
    m_messages.error(error->message);
    QWidget* field = nullptr;
    switch (error->field) {
    case RangeFieldError::Field::ChainageFrom: field = m_ui->CEdit1; break;
    case RangeFieldError::Field::ChainageTo: field = m_ui->CEdit2; break;
    case RangeFieldError::Field::DateFrom: field = m_ui->DPicker1; break;
    case RangeFieldError::Field::DateTo: field = m_ui->DPicker2; break;
    }
    field->setFocus();
    return false;
}

void TZoomForm::BitBtn1Click()
{
    if (ApplyBtnClick())
        close();
}
