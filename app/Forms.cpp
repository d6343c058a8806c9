/*
 * Creates the main form on the given services, then the about, project and sort-order forms, each
 * given the main form, and publishes each through its global.
 */
#include "app/Forms.h"

#include "app/TAboutBox.h"
#include "app/TGraphForm.h"
#include "app/TProjectForm.h"
#include "app/TSortOrderForm.h"

Forms::Forms(platform::Services* services)
{
    m_graphForm = std::make_unique<TGraphForm>(services);
    GraphForm = m_graphForm.get();
    m_aboutBox = std::make_unique<TAboutBox>(m_graphForm.get());
    AboutBox = m_aboutBox.get();
    m_projectForm = std::make_unique<TProjectForm>(m_graphForm.get());
    ProjectForm = m_projectForm.get();
    m_sortOrderForm = std::make_unique<TSortOrderForm>(m_graphForm.get());
    SortOrderForm = m_sortOrderForm.get();
}

// Frees the forms in reverse order, clearing each global before its form goes.
Forms::~Forms()
{
    SortOrderForm = nullptr;
    m_sortOrderForm.reset();
    ProjectForm = nullptr;
    m_projectForm.reset();
    AboutBox = nullptr;
    m_aboutBox.reset();
    GraphForm = nullptr;
    m_graphForm.reset();
}
