/*
 * A modeless window that edits the project's free texts through a FreeTextTable (m_logic) shown in
 * TextGrid, along with the show flags and the free-text font. Typing stays in the table until
 * StoreGrid passes it to m_logic, which either refuses one cell, told in a message box, or writes
 * the texts. The form then sets the global show flag and reports a change only when something
 * differs. The show boxes and the font button write to the project at once. m_stored links store()
 * to refill(), so the refill right after a store does not refill the grid.
 */
#include "calendars/TAnnotateForm.h"

#include "ui_TAnnotateForm.h"

#include "chart/LayoutFont.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/Text.h"
#include "platform/Declarations.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TypingFinisher.h"

#include <utility>

using calendars::FreeTextTable;

TAnnotateForm::TAnnotateForm(model::ProjectStore& project, platform::Services& services,
                             QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAnnotateForm>())
    , m_project(&project)
    , m_services(services)
    , m_registration(services, *this, *this)
{
    m_ui->setupUi(this);
    setModal(false);
    platform::StringGrid& grid = *m_ui->TextGrid;
    // The grid asks m_logic how it would refuse a cell when that cell's typing ends, and
    // services.messages goes along for the message.
    grid.setCellJudge(services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    grid.setTable(m_logic.table());
    grid.setEditing(true);
    // There is one width per column and the array holds four, so FreeTextTable::ColCount must not
    // exceed four.
    const int widths[] = {64, 223, 64, 84};
    for (int col = 0; col < FreeTextTable::ColCount; ++col)
        m_logic.table().setColWidth(col, widths[col]);
    m_logic.table().setRowHeight(0, 30);
    grid.setColumnLook(FreeTextTable::TextCol, {Qt::AlignLeft});
    grid.setColumnLook(FreeTextTable::ChainageCol, {Qt::AlignRight});
    grid.setColumnLook(FreeTextTable::DateCol, {Qt::AlignHCenter});
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        // Down on the last row adds a record when the grid's act says it appends one.
        if (key == Qt::Key_Down && platform::appendsRecord(m_ui->TextGrid->act())
            && m_logic.table().row() == m_logic.table().rowCount() - 1)
            m_logic.AddRow();
        // The table has no Enter of its own here: Enter is Apply's, the
        // window's default button, as from any other control. The cell being
        // typed is already in the table, so it is stored with the rest.
        if (key == Qt::Key_Return)
            m_ui->ApplyBtn->click();
    };

    const auto guard = [this](auto fn) { return [this, fn] { platform::guarded(m_services.messages, fn); }; };
    connect(m_ui->ApplyBtn, &QPushButton::clicked, this, guard([this] { ApplyBtnClick(); }));
    connect(m_ui->CloseBtn, &QPushButton::clicked, this, guard([this] { CloseBtnClick(); }));
    platform::connectCancel(*m_ui->CancelBtn, *this);
    connect(m_ui->AddBtn, &QPushButton::clicked, this, guard([this] {
        // The grid moves to the new last row only when AddRow actually added one.
        if (m_logic.AddRow())
            m_ui->TextGrid->focusRow(m_logic.table().rowCount() - 1);
    }));
    connect(m_ui->DeleteBtn, &QPushButton::clicked, this,
            guard([this] { m_logic.DeleteRow(m_logic.table().row()); }));
    connect(m_ui->ShowBox, &QCheckBox::clicked, this, guard([this] { ShowBoxClick(); }));
    connect(m_ui->LocalCheck, &QCheckBox::clicked, this, guard([this] { LocalCheckClick(); }));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, guard([this] { FontBtnClick(); }));
    platform::declare(*this, calendars::sharedFreeTextFields());
}

TAnnotateForm::~TAnnotateForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->TextGrid;
}

void TAnnotateForm::FormShow()
{
    m_logic.FillGrid(*m_project);
    showFlags();
}

void TAnnotateForm::showFlags()
{
    const model::ProjectStore& store = *m_project;
    m_ui->ShowBox->setChecked(store.WorkingLayout.FreeTextShowGlobal != 0);
    m_ui->LocalCheck->setChecked(store.WorkingLayout.FreeTextShowLocal != 0);
}

bool TAnnotateForm::store(platform::StoreBracket bracket)
{
    // A hidden window stores nothing and reports success.
    if (!isVisible())
        return true;
    // m_stored remembers the outcome for the next refill.
    m_stored = platform::storeForCommand(m_services.messages, m_logic, *m_ui->TextGrid, bracket,
                                         [this] { return StoreGrid(); });
    return m_stored;
}

void TAnnotateForm::refill()
{
    // Just stored, the table shows the texts already, and keeps the rows
    // not complete yet, which a store leaves out.
    if (std::exchange(m_stored, false))
        showFlags();
    else
        FormShow();
}

void TAnnotateForm::projectReplaced(model::ProjectStore& now)
{
    // The window stays and shows the project now open.
    m_project = &now;
    FormShow();
}

void TAnnotateForm::changed(const platform::Changes& changes)
{
    // When onChanged is unset, the change is not passed on.
    if (onChanged)
        onChanged(changes);
}

bool TAnnotateForm::StoreGrid()
{
    model::ProjectStore& store = *m_project;
    const FreeTextTable::StoreResult result = m_logic.StoreGrid(store);
    if (result.refused) {
        // A date's message is the dates' own plain box.
        const platform::CellRefusal& refused = *result.refused;
        // An empty date cell gets the error box like any other cell; only a date text that does
        // not read gets the plain box.
        const bool date = refused.col == FreeTextTable::DateCol
                          && !m_logic.table().cell(refused.col, refused.row).isEmpty();
        platform::tellRefusal(m_services.messages, *m_ui->TextGrid, refused,
                              date ? platform::RefusalBox::Plain : platform::RefusalBox::Error);
        return false;
    }
    const bool shown = m_ui->ShowBox->isChecked();
    // The flag counts as changed when either the working layout or the drawing settings disagree
    // with the box.
    const bool flagChanged = (store.WorkingLayout.FreeTextShowGlobal != 0) != shown
                             || (store.DrawingSettings.FreeTextShowGlobal != 0) != shown;
    calendars::setFreeTextGlobal(store, shown);
    // A store that changed nothing leaves nothing to save.
    if (result.changed || flagChanged)
        changed({.modified = true, .redraw = true});
    return true;
}

void TAnnotateForm::ApplyBtnClick()
{
    // The result is dropped: a refusal has already been told, and the window stays open.
    StoreGrid();
}

void TAnnotateForm::CloseBtnClick()
{
    // The window closes only after a successful store, so a refused cell stays on screen for
    // correction.
    if (StoreGrid())
        accept();
}

void TAnnotateForm::ShowBoxClick()
{
    calendars::setFreeTextGlobal(*m_project, m_ui->ShowBox->isChecked());
    // Unlike StoreGrid, this writes even when the flag already matched, and it reports modified
    // without asking for a redraw.
    changed({.modified = true});
}

void TAnnotateForm::LocalCheckClick()
{
    calendars::setFreeTextLocal(*m_project, m_ui->LocalCheck->isChecked());
    changed({.modified = true});
}

void TAnnotateForm::FontBtnClick()
{
    model::ChartParams& layout = m_project->WorkingLayout;
    // The current font is read from the working layout's four free-text fields.
    const chart::LayoutFont font(layout.FreeTextFontName, layout.FreeTextFontSize, layout.FreeTextFontColour,
                                 layout.FreeTextFontStyle);
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(font));
    // An empty choice leaves the layout alone and reports no change.
    if (!chosen)
        return;
    chart::apply(*chosen, font);
    changed({.modified = true});
}
