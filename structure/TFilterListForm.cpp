/*
 * Shows the filters of the five kinds, each in a box with an apply tick and New, Edit and Delete
 * buttons, all driven by a FilterListLogic. Each user action goes to the logic first. FillBox then
 * redraws that kind's group from the logic's state, so the widgets hold no choice of their own.
 * New and Edit open the kind's editor on the filter number the logic returns, where 0 means none.
 * OK passes on the critical tick and calls apply().
 */
#include "structure/TFilterListForm.h"

#include "ui_TFilterListForm.h"

#include "model/ProjectStore.h"
#include "platform/DialogRunner.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "structure/FilterGlyphs.h"
#include "structure/TFilterForm.h"

#include <QShowEvent>
#include <QSignalBlocker>

TFilterListForm::TFilterListForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TFilterListForm>())
    , m_project(project)
    , m_services(services)
    , m_logic(project)
{
    m_ui->setupUi(this);
    // widgets() indexes this array by the kind's value, so the groups stand in FilterKind order.
    m_kinds = {{
        {m_ui->WBSCheck, m_ui->FilterBox, m_ui->WBSNewBtn, m_ui->WBSEditBtn, m_ui->WBSDeleteBtn},
        {m_ui->WBSCodeCheck, m_ui->WBSCBox, m_ui->WBSCNewBtn, m_ui->WBSCEditBtn, m_ui->WBSCDeleteBtn},
        {m_ui->Act1Check, m_ui->Act1Box, m_ui->AC1NewBtn, m_ui->AC1EditBtn, m_ui->AC1DeleteBtn},
        {m_ui->Act2Check, m_ui->Act2Box, m_ui->AC2NewBtn, m_ui->AC2EditBtn, m_ui->AC2DeleteBtn},
        {m_ui->Act3Check, m_ui->Act3Box, m_ui->AC3NewBtn, m_ui->AC3EditBtn, m_ui->AC3DeleteBtn},
    }};
    for (model::FilterKind kind : model::AllFilterKinds) {
        const KindWidgets& w = widgets(kind);
        // clicked and activated come from the user only, as the old events did.
        connect(w.check, &QCheckBox::clicked, this, [this, kind](bool ticked) { WBSCheckClick(kind, ticked); });
        connect(w.box, &QComboBox::activated, this, [this, kind](int position) { FilterBoxChange(kind, position); });
        connect(w.newBtn, &QPushButton::clicked, this, [this, kind] { WBSNewBtnClick(kind); });
        connect(w.editBtn, &QPushButton::clicked, this, [this, kind] { WBSEditBtnClick(kind); });
        connect(w.deleteBtn, &QPushButton::clicked, this, [this, kind] { WBSDeleteBtnClick(kind); });
        w.newBtn->setIcon(structure::filterGlyph(structure::FilterGlyph::New));
        w.editBtn->setIcon(structure::filterGlyph(structure::FilterGlyph::Edit));
        w.deleteBtn->setIcon(structure::filterGlyph(structure::FilterGlyph::Delete));
        // Edit and Delete stay off until FillBox asks the logic at the first showing.
        w.editBtn->setEnabled(false);
        w.deleteBtn->setEnabled(false);
    }
    connect(m_ui->CriticalCheck, &QCheckBox::clicked, this, [this](bool on) { m_logic.setCritical(on); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TFilterListForm::BitBtn1Click);
    // OK stands at the top right but comes last, and the keyboard starts on
    // the first list: on OK, a space typed after a command (a clicked button
    // keeps no keyboard) would close the window, on a box it would tick it.
    setTabOrder(m_ui->CriticalCheck, m_ui->BitBtn1);
    m_ui->FilterBox->setFocus();
}

TFilterListForm::~TFilterListForm() = default;

platform::Changes TFilterListForm::changes() const
{
    platform::Changes c;
    // redraw and statusBar are always set; modified also counts a filter an editor stored.
    c.modified = m_logic.projectChanged() || m_editorStored;
    c.redraw = true;
    c.statusBar = true;
    return c;
}

void TFilterListForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFilterListForm::FormShow()
{
    m_logic.show();
    for (model::FilterKind kind : model::AllFilterKinds)
        FillBox(kind);
    m_ui->CriticalCheck->setChecked(m_logic.critical());
}

void TFilterListForm::FillBox(model::FilterKind kind)
{
    const KindWidgets& w = widgets(kind);
    const structure::FilterListLogic::KindState& s = m_logic.state(kind);
    // The box is cleared and refilled with its signals blocked, so the rebuild reaches no handler.
    const QSignalBlocker block(w.box);
    w.box->clear();
    w.box->addItems(m_logic.names(kind));
    // The logic counts from 1 and the box from 0: selected 3 shows item 2, and 0 gives index -1,
    // leaving no current item.
    w.box->setCurrentIndex(s.selected - 1);
    w.check->setChecked(s.applied);
    w.editBtn->setEnabled(m_logic.editEnabled(kind));
    w.deleteBtn->setEnabled(m_logic.deleteEnabled(kind));
}

void TFilterListForm::FilterBoxChange(model::FilterKind kind, int position)
{
    // position is the box's 0-based index; the logic takes it 1-based.
    m_logic.pick(kind, position + 1);
    FillBox(kind);
}

void TFilterListForm::WBSCheckClick(model::FilterKind kind, bool ticked)
{
    m_logic.setApplied(kind, ticked);
    FillBox(kind);
}

void TFilterListForm::WBSNewBtnClick(model::FilterKind kind)
{
    const int added = m_logic.newFilter(kind);
    // 0 means nothing was added, and the planner is told why.
    if (added == 0) {
        m_services.messages.warning(QString::fromLatin1(structure::NoMoreFiltersMessage));
        return;
    }
    // The new filter opens in its editor at once; the box is refilled afterwards, so a name given
    // there shows in the list.
    editFilter(kind, added);
    FillBox(kind);
}

void TFilterListForm::WBSEditBtnClick(model::FilterKind kind)
{
    const int n = m_logic.editFilter(kind);
    if (n == 0) {
        m_services.messages.warning(QString::fromLatin1(structure::NoFiltersToEditMessage));
        return;
    }
    editFilter(kind, n);
    FillBox(kind);
}

void TFilterListForm::WBSDeleteBtnClick(model::FilterKind kind)
{
    m_logic.deleteSelected(kind);
    FillBox(kind);
}

void TFilterListForm::editFilter(model::FilterKind kind, int n)
{
    const structure::FilterKindInfo& info = structure::filterKindInfo(kind);
    // editorKind 0 picks the WBS editor; any other value is passed on as the code editor's kind.
    if (info.editorKind == 0) {
        TFilterForm editor(m_project, m_services, n, this);
        if (m_services.dialogs.run(editor) == QDialog::Accepted)
            m_editorStored = true;
        return;
    }
    TActCodeFilterForm editor(m_project, m_services, this);
    editor.SetFilterKind(info.editorKind);
    editor.setFilter(n);
    editor.setWindowTitle(QString::fromLatin1(info.editorCaption));
    if (m_services.dialogs.run(editor) == QDialog::Accepted)
        m_editorStored = true;
}

void TFilterListForm::BitBtn1Click()
{
    // The tick is read again at OK, although each click already passed it on.
    m_logic.setCritical(m_ui->CriticalCheck->isChecked());
    m_logic.apply();
    accept();
}
