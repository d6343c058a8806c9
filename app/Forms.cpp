#include "app/Forms.h"

#include "app/TAboutBox.h"
#include "app/TGraphForm.h"

Forms::Forms()
{
    m_graphForm = std::make_unique<TGraphForm>();
    GraphForm = m_graphForm.get();
    m_aboutBox = std::make_unique<TAboutBox>(m_graphForm.get());
    AboutBox = m_aboutBox.get();
}

Forms::~Forms()
{
    AboutBox = nullptr;
    m_aboutBox.reset();
    GraphForm = nullptr;
    m_graphForm.reset();
}
