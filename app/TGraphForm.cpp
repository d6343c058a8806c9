#include "app/TGraphForm.h"

#include "platform/MessageBoxes.h"

TGraphForm* GraphForm = nullptr;

TGraphForm::TGraphForm(QWidget* parent)
    : QMainWindow(parent), m_messages(std::make_unique<platform::QtMessageBoxes>(this))
{
    setObjectName(QStringLiteral("GraphForm"));
    setWindowTitle(QStringLiteral("Lumvora v8.4"));
    setMinimumSize(600, 400);
    resize(1250, 724);
}

TGraphForm::~TGraphForm()
{
    if (GraphForm == this)
        GraphForm = nullptr;
}

void TGraphForm::setMessageBoxes(std::unique_ptr<platform::MessageBoxes> messages)
{
    m_messages = std::move(messages);
}
