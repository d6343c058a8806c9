/*
 * Two dialogs edit the show flags of one filter through a FilterEditorLogic, which owns the table
 * their grid displays. TFilterForm is built for the WBS kind and a filter number, so its logic
 * lives as long as the window. TActCodeFilterForm gets its kind and filter through setters and
 * builds a fresh logic at each showing. At each program-made showing, fill() loads the table, and
 * the name and default buttons are read from the logic. A left click on a show cell toggles it,
 * and OK writes the name, the default and the table back through store().
 */
#include "structure/TFilterForm.h"

#include "ui_TActCodeFilterForm.h"
#include "ui_TFilterForm.h"

#include "model/Filters.h"
#include "model/ProjectStore.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"
#include "structure/FilterEditorLogic.h"

#include <QShowEvent>

#include <algorithm>
#include <functional>

namespace {

// A filter's name is what its kind's list shows it by, and the status bar
// the filters applied.
void holdsFilterName(QLineEdit& name)
{
    // The limit is taken from the size of the filter image's Name member.
    platform::holdsText(name, sizeof(model::FilterImage::Name), platform::TextRole::Name);
}

// A show cell toggles only when it is clicked: the grid's click comes also
// for a key that moves onto a cell, and a move must change no flag.
void togglesWhenClicked(platform::StringGrid& grid, std::function<void()> toggle)
{
    grid.onMouseDown = [toggle = std::move(toggle)](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
        // Row 0 is the header, so a click on it, outside any column or with another button does
        // nothing.
        if (button == Qt::LeftButton && col >= 0 && row >= 1)
            toggle();
    };
}

} // namespace

TFilterForm::TFilterForm(model::ProjectStore& project, platform::Services& services, int filter, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TFilterForm>())
    , m_services(services)
    , m_logic(std::make_unique<structure::FilterEditorLogic>(project, model::FilterKind::Wbs, filter))
{
    m_ui->setupUi(this);
    holdsFilterName(*m_ui->NameEdit);
    platform::TextTable& table = m_logic->table();
    // The header row is taller than the body rows; the widths are those of columns 0 to 3.
    table.setRowHeight(0, 40);
    table.setDefaultRowHeight(15);
    const int widths[] = {39, 263, 64, 64};
    for (int c = 0; c < 4; ++c)
        table.setColWidth(c, widths[c]);
    platform::StringGrid& grid = *m_ui->FGrid;
    grid.setTable(table);
    // Cells take no typed text: flags change only by a click or by the buttons below.
    grid.setEditing(false);
    for (int c = 0; c < 4; ++c)
        grid.setColumnLook(c, {c == 1 ? Qt::AlignLeft : Qt::AlignHCenter, false});
    togglesWhenClicked(grid, [this] { FGridClick(); });

    structure::FilterEditorLogic& logic = *m_logic;
    // Column 2 holds the planned show flags and column 3 the actual ones; each button sets one
    // column on every row.
    connect(m_ui->ShowAllBtn, &QPushButton::clicked, this, [&logic] { logic.setAll(2, true); });
    connect(m_ui->ShowNoneBtn, &QPushButton::clicked, this, [&logic] { logic.setAll(2, false); });
    connect(m_ui->ShallAllActualBtn, &QPushButton::clicked, this, [&logic] { logic.setAll(3, true); });
    connect(m_ui->ShowNoneActualBtn, &QPushButton::clicked, this, [&logic] { logic.setAll(3, false); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TFilterForm::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
}

TFilterForm::~TFilterForm()
{
    // The grid shows the table held by the logic: it goes first.
    delete m_ui->FGrid;
}

void TFilterForm::showEvent(QShowEvent* event)
{
    // Only a showing asked for by the program refills; a spontaneous one, such as a restore from
    // minimized, keeps what was toggled.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFilterForm::FormShow()
{
    // fill() must come first: the name and the default are read from what it loaded.
    m_logic->fill();
    m_ui->NameEdit->setText(m_logic->name());
    (m_logic->hideNewValues() ? m_ui->HideByDefault : m_ui->ShowByDefault)->setChecked(true);
    m_ui->FGrid->setCurrentCell(1, 1);
}

void TFilterForm::FGridClick()
{
    const platform::TextTable& table = m_logic->table();
    // The current cell of the table is toggled, not the position the grid passed to the click
    // handler.
    m_logic->toggle(table.col(), table.row());
}

void TFilterForm::BitBtn1Click()
{
    // A new filter's name may be blank: only one the planner emptied is refused.
    if (platform::refusedBlank(*m_ui->NameEdit, m_services.messages))
        return;
    m_logic->setName(m_ui->NameEdit->text());
    m_logic->setHideNewValues(m_ui->HideByDefault->isChecked());
    // Stored before accept(), so a caller reading changes() after the dialog closes finds modified
    // set.
    m_logic->store();
    m_changes.modified = true;
    accept();
}

// ---- TActCodeFilterForm ----

TActCodeFilterForm::TActCodeFilterForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TActCodeFilterForm>())
    , m_project(project)
    , m_services(services)
{
    m_ui->setupUi(this);
    holdsFilterName(*m_ui->NameEdit);
    connect(m_ui->AllBtn, &QPushButton::clicked, this, [this] {
        // m_logic exists only after the first showing; before that the button does nothing.
        if (m_logic)
            m_logic->setAll(2, true);
    });
    connect(m_ui->NoneBtn, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->setAll(2, false);
    });
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &TActCodeFilterForm::OKBtnClick);
    platform::connectCancel(*m_ui->CancelBtn, *this);
}

TActCodeFilterForm::~TActCodeFilterForm()
{
    delete m_ui->VGrid;
}

void TActCodeFilterForm::SetFilterKind(int kind)
{
    // A kind outside 1 to 4 is clamped: 0 edits the WBS code filter, 7 edits Code3.
    switch (std::clamp(kind, 1, 4)) {
    case 1: m_kind = model::FilterKind::WbsCode; break;
    case 2: m_kind = model::FilterKind::Code1; break;
    case 3: m_kind = model::FilterKind::Code2; break;
    default: m_kind = model::FilterKind::Code3; break;
    }
}

void TActCodeFilterForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TActCodeFilterForm::FormShow()
{
    platform::StringGrid& grid = *m_ui->VGrid;
    // The grid moves to the new table before the old one goes.
    auto logic = std::make_unique<structure::FilterEditorLogic>(m_project, m_kind, m_filter);
    platform::TextTable& table = logic->table();
    table.setRowHeight(0, 30);
    table.setDefaultRowHeight(15);
    const int widths[] = {64, 272, 64};
    for (int c = 0; c < 3; ++c)
        table.setColWidth(c, widths[c]);
    grid.setTable(table);
    m_logic = std::move(logic);
    for (int c = 0; c < 3; ++c)
        grid.setColumnLook(c, {c == 1 ? Qt::AlignLeft : Qt::AlignHCenter, false});
    // Set again at each showing, replacing the handler of the earlier one.
    togglesWhenClicked(grid, [this] { VGridClick(); });
    // Only the "Show" column takes typed text.
    grid.onKeyPress = [this](QChar c) { return m_logic->table().col() == 2 ? c : QChar(); };

    m_logic->fill();
    m_ui->CodeEdit->setText(m_logic->codeTitle());
    m_ui->NameEdit->setText(m_logic->name());
    (m_logic->hideNewValues() ? m_ui->HideByDefault : m_ui->ShowByDefault)->setChecked(true);
    grid.setCurrentCell(1, 1);
}

void TActCodeFilterForm::VGridClick()
{
    const platform::TextTable& table = m_logic->table();
    m_logic->toggle(table.col(), table.row());
}

void TActCodeFilterForm::OKBtnClick()
{
    // A form never shown has no logic: OK then just closes, and changes() stays unmodified.
    if (m_logic && platform::refusedBlank(*m_ui->NameEdit, m_services.messages))
        return;
    if (m_logic) {
        m_logic->setName(m_ui->NameEdit->text());
        m_logic->setHideNewValues(m_ui->HideByDefault->isChecked());
        m_logic->store();
        m_changes.modified = true;
    }
    accept();
}
