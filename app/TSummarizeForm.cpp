/*
 * Edits one layout field, LineDetail, through two radio buttons. The constructor fills them from
 * the layout. OK writes 0 for full detail or 1 for ignoring non-work time, then reports the layout
 * as modified and needing a redraw.
 */
#include "app/TSummarizeForm.h"

#include "model/ChartParams.h"

#include "ui_TSummarizeForm.h"

#include "platform/TypingFinisher.h"

TSummarizeForm::TSummarizeForm(model::ChartParams& layout, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TSummarizeForm>()), m_layout(layout)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TSummarizeForm::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
    FormShow();
}

TSummarizeForm::~TSummarizeForm() = default;

void TSummarizeForm::FormShow()
{
    // Any other LineDetail value leaves both buttons unchecked, and OK then keeps that value.
    m_ui->FullDetailItem->setChecked(m_layout.LineDetail == 0);
    m_ui->IgnoreNonWorkItem->setChecked(m_layout.LineDetail == 1);
}

void TSummarizeForm::BitBtn1Click()
{
    if (m_ui->FullDetailItem->isChecked())
        m_layout.LineDetail = 0;
    else if (m_ui->IgnoreNonWorkItem->isChecked())
        m_layout.LineDetail = 1;
    m_changes = {.modified = true, .redraw = true};
    accept();
}
