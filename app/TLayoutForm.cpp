/*
 * Runs the saved-layouts dialog over the project's layout table. Layouts are numbered from 1 and
 * NameBox lists them in that order, so a combo index is always the layout number minus one. Every
 * button handler runs inside a guard that reports thrown errors through the message service. Each
 * change to the table is recorded in m_changes, then the list is refilled and a layout reselected,
 * which sets the buttons' enabled state. Opening a layout only records its number and accepts;
 * applying it is left to the caller.
 */
#include "app/TLayoutForm.h"

#include "app/TNewLayoutForm.h"
#include "model/Layouts.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/DialogRunner.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include "ui_TLayoutForm.h"

#include <QSignalBlocker>

#include <algorithm>

TLayoutForm::TLayoutForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TLayoutForm>()), m_project(project), m_services(services)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Wraps each member handler in platform::guarded, so an error thrown by any button's handler
    // is reported through the message service and does not escape the slot.
    auto on = [this](QPushButton* button, void (TLayoutForm::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { platform::guarded(m_services.messages, [this, handler] { (this->*handler)(); }); });
    };
    on(m_ui->OpenBtn, &TLayoutForm::OpenLayoutBtnClick);
    on(m_ui->SaveBtn, &TLayoutForm::SaveBtnClick);
    on(m_ui->AddBtn, &TLayoutForm::NewBtnClick);
    on(m_ui->EditBtn, &TLayoutForm::EditBtnClick);
    on(m_ui->DeleteBtn, &TLayoutForm::DeleteBtnClick);
    connect(m_ui->NameBox, &QComboBox::currentIndexChanged, this, &TLayoutForm::NameBoxChange);
    FormShow();
}

TLayoutForm::~TLayoutForm() = default;

void TLayoutForm::FormShow()
{
    FillList();
    // LayoutListIndex is zero-based, so index 2 selects layout 3; a value that names no layout
    // leaves the box with no item selected.
    select(m_project.WorkingLayout.LayoutListIndex + 1);
}

void TLayoutForm::FillList()
{
    // The selection is read before clear() empties the box and is restored by number afterwards.
    // If layout 4 was selected it stays selected after a rename, and falls to no selection if
    // fewer than 4 layouts remain.
    const int selected = SelectedLayout();
    {
        // Suppresses currentIndexChanged while the box is rebuilt; the closing select() updates
        // the buttons once instead.
        const QSignalBlocker block(m_ui->NameBox);
        m_ui->NameBox->clear();
        for (int k = 1; k <= m_project.LayoutCount(); ++k)
            m_ui->NameBox->addItem(model::readField(m_project.Layouts[k].Name));
    }
    m_ui->StatusBar->setText(QStringLiteral("Number of saved layouts=%1").arg(m_project.LayoutCount()));
    select(selected);
}

void TLayoutForm::select(int layout)
{
    {
        const QSignalBlocker block(m_ui->NameBox);
        // A number with no entry in the table maps to index -1. NameBoxChange is called directly
        // because the blocker swallowed the signal, so the buttons follow even when the index did
        // not change.
        m_ui->NameBox->setCurrentIndex(m_project.Layouts.contains(layout) ? layout - 1 : -1);
    }
    NameBoxChange(m_ui->NameBox->currentIndex());
}

int TLayoutForm::SelectedLayout() const
{
    const int layout = m_ui->NameBox->currentIndex() + 1;
    // The box index is trusted only when the table holds that number; every other case, such as an
    // empty box, yields 0.
    return m_project.Layouts.contains(layout) ? layout : 0;
}

void TLayoutForm::NameBoxChange(int)
{
    // Open, edit and delete act on the layout the list shows, never on another.
    const bool selected = SelectedLayout() != 0;
    m_ui->OpenBtn->setEnabled(selected);
    m_ui->EditBtn->setEnabled(selected);
    m_ui->DeleteBtn->setEnabled(selected);
}

void TLayoutForm::OpenLayoutBtnClick()
{
    const int layout = SelectedLayout();
    if (layout == 0)
        return;
    m_openedLayout = layout;
    accept();
}

void TLayoutForm::SaveBtnClick()
{
    // A false result from saveLayout is reported as there being no layout, and m_changes is left
    // untouched.
    if (!model::saveLayout(m_project)) {
        m_services.messages.warning(QStringLiteral("No layout exists"));
        return;
    }
    m_changes.modified = true;
    FillList();
}

void TLayoutForm::NewBtnClick()
{
    // Capacity is checked first, so addLayoutFromWorking is never called on a full table.
    if (m_project.Layouts.full()) {
        m_services.messages.warning(QStringLiteral("Only 100 layouts allowed"));
        return;
    }
    // The new layout is copied from the working layout under a placeholder name. It is selected
    // and its details dialog opened at once, and it counts as modified even if that dialog is then
    // closed without OK.
    const int layout = model::addLayoutFromWorking(m_project, QStringLiteral("New layout"));
    m_changes.modified = true;
    m_changes.fillLayoutList = true;
    FillList();
    select(layout);
    runDetails(layout);
}

void TLayoutForm::EditBtnClick()
{
    const int layout = SelectedLayout();
    if (layout == 0)
        return;
    runDetails(layout);
}

void TLayoutForm::runDetails(int layout)
{
    // The details dialog edits the stored layout in place through a reference. The list is
    // refilled and the layout reselected whatever the result, so a renamed entry shows its new
    // name.
    TNewLayoutForm details(m_project.Layouts[layout], m_services.messages, this);
    if (m_services.dialogs.run(details) == QDialog::Accepted) {
        m_changes.modified = true;
        m_changes.fillLayoutList = true;
    }
    FillList();
    select(layout);
}

void TLayoutForm::DeleteBtnClick()
{
    const int layout = SelectedLayout();
    if (layout == 0)
        return;
    if (m_services.messages.askToDelete(QStringLiteral("Do you want to delete this layout?"),
                                        QStringLiteral("Warning"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    model::deleteLayout(m_project, layout);
    m_changes.modified = true;
    m_changes.fillLayoutList = true;
    m_changes.statusBar = true;
    FillList();
    // Selects the layout before the deleted one: deleting 3 selects 2, and deleting 1 selects 1,
    // or nothing if the table is now empty.
    select(std::max(layout - 1, 1));
}
