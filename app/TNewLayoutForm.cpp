/*
 * Edits one saved layout through a reference its caller owns. FormShow copies the name and four
 * flags into the controls, and OK checks the name, writes everything back and accepts. Nothing is
 * written before OK, so any other way of closing leaves the layout unchanged.
 */
#include "app/TNewLayoutForm.h"

#include "model/ChartParams.h"
#include "model/Text.h"
#include "platform/TextFields.h"

#include "ui_TNewLayoutForm.h"

TNewLayoutForm::TNewLayoutForm(model::ChartParams& layout, platform::MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TNewLayoutForm>()), m_layout(layout), m_messages(messages)
{
    m_ui->setupUi(this);
    // The name is what the layout is chosen by, in the layout lists.
    platform::holdsText(*m_ui->NameEdit, m_layout.Name, platform::TextRole::Name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TNewLayoutForm::BitBtn1Click);
    FormShow();
}

TNewLayoutForm::~TNewLayoutForm() = default;

void TNewLayoutForm::FormShow()
{
    m_ui->NameEdit->setText(model::readField(m_layout.Name));
    // The flags are stored as numbers: any nonzero value shows as checked, and OK writes back only
    // 1 or 0.
    m_ui->PCheck->setChecked(m_layout.AllowPlannedLabels != 0);
    m_ui->ACheck->setChecked(m_layout.AllowActualLabels != 0);
    m_ui->ChgCheck->setChecked(m_layout.AllowChgMilestones != 0);
    m_ui->DateCheck->setChecked(m_layout.AllowDateMilestones != 0);
}

void TNewLayoutForm::BitBtn1Click()
{
    // A blank name stops here, before any field of the layout is written.
    if (platform::refusedBlank(*m_ui->NameEdit, m_messages))
        return;
    model::writeField(m_layout.Name, m_ui->NameEdit->text());
    m_layout.AllowPlannedLabels = m_ui->PCheck->isChecked() ? 1 : 0;
    m_layout.AllowActualLabels = m_ui->ACheck->isChecked() ? 1 : 0;
    m_layout.AllowChgMilestones = m_ui->ChgCheck->isChecked() ? 1 : 0;
    m_layout.AllowDateMilestones = m_ui->DateCheck->isChecked() ? 1 : 0;
    accept();
}
