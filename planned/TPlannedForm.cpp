/*
 * Edits a project's planned tasks in a non-modal dialog. A table grid, PGrid, shows the table that
 * m_logic owns, and m_pages drives the pages below it: details fields, predecessor and successor
 * link grids, and an eight-row VGrid. Grid callbacks, button signals and an event filter route
 * user actions through guard, which runs them with the message service. Before calling into
 * m_pages, each handler sets m_pages.row to the grid's current row, and showPages then copies
 * m_pages.details and the project's lists into the widgets. Changes the logic records are drained
 * by report into onChanged, and closing, or another window's command, stores the table first.
 */
#include "planned/TPlannedForm.h"

#include "ui_TPlannedForm.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecomputedFields.h"
#include "model/RollUps.h"
#include "model/SameImage.h"
#include "model/Scheduler.h"
#include "model/Text.h"
#include "planned/PlannedIcons.h"
#include "planned/TAssignForm.h"
#include "planned/TLoopForm.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/DateEdit.h"
#include "platform/Declarations.h"
#include "platform/DialogRunner.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TableClipboard.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <utility>

using namespace plannedit;

namespace {

// Widths of columns 0..26 as the form is created.
constexpr int kWidths[kColumnCount] = {40, 39, 159, 75, 75, 70, 60, 55, 85, 80, 45, 80, 45, 70,
                                       55, 55, 60, 60, 80, 80, 50, 50, 50, 55, 55, 100, 100};

// Right alignment covers the columns from chainage-from to point duration, from length to average
// rate, and the two float columns; every other column aligns left.
bool rightAligned(int col)
{
    return (col >= ChainageFromCol && col <= PointDurationCol) || (col >= LengthCol && col <= AverageRateCol)
           || col == FreeFloatCol || col == TotalFloatCol;
}

// Widths come from kWidths, and row 0, the header row, is 50 high against the default 20. Looks
// are set from column 1 on, so column 0 keeps the grid's default.
void setTableLook(platform::StringGrid& grid, platform::TextTable& table)
{
    for (int c = 0; c < kColumnCount; ++c)
        table.setColWidth(c, kWidths[c]);
    table.setDefaultRowHeight(20);
    table.setRowHeight(0, 50);
    grid.setTable(table);
    for (int c = 1; c < kColumnCount; ++c)
        grid.setColumnLook(c, {rightAligned(c) ? Qt::AlignRight : Qt::AlignLeft, false, plannedit::computedColumn(c)});
}

// Buttons without a caption show a picture; "Prod" and "Rel" keep their words.
void setGlyphs(Ui::TPlannedForm& ui)
{
    // BitBtn1 and BitBtn4 share the Assign picture, and BitBtn2 and BitBtn3 share the Remove
    // picture.
    const std::pair<QAbstractButton*, plannedit::Glyph> glyphs[] = {
        {ui.AddRowBtn, Glyph::AddRow},
        {ui.DeleteRowBtn, Glyph::DeleteRow},
        {ui.MoveRowUpBtn, Glyph::MoveRowUp},
        {ui.MoveRowDownBtn, Glyph::MoveRowDown},
        {ui.AscendBtn, Glyph::SaveSequence},
        {ui.DescendBtn, Glyph::SortBySavedSequence},
        {ui.ScheduleBtn, Glyph::Schedule},
        {ui.CopyBtn, Glyph::CopyTable},
        {ui.PasteBtn, Glyph::PasteTable},
        {ui.CloseFormBtn, Glyph::CloseForm},
        {ui.ConBtn, Glyph::ConstraintColumns},
        {ui.CalcBtn, Glyph::CalculatedColumns},
        {ui.DateBtn, Glyph::DateColumns},
        {ui.CodeBtn, Glyph::CodeColumns},
        {ui.FloatBtn, Glyph::FloatColumns},
        {ui.TextBtn, Glyph::TextColumns},
        {ui.BitBtn1, Glyph::Assign},
        {ui.BitBtn4, Glyph::Assign},
        {ui.BitBtn2, Glyph::Remove},
        {ui.BitBtn3, Glyph::Remove},
    };
    for (const auto& [button, glyph] : glyphs)
        button->setIcon(plannedit::glyphIcon(glyph));
}

} // namespace

TPlannedForm::TPlannedForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TPlannedForm>())
    , m_project(project)
    , m_services(services)
    , m_logic(project, services.messages, [this](const platform::CellRefusal& refused) { tellRefused(refused); })
    , m_pages(project, m_logic)
    , m_registration(services, *this, *this, {.closeStores = true})
{
    // setupUi creates every m_ui widget, so it must run before any of them is touched below.
    m_ui->setupUi(this);
    // Numbers, read by their kind's reading: no text width.
    for (QLineEdit* number : {m_ui->StartChgEdit, m_ui->EndChgEdit, m_ui->RateEdit, m_ui->DowntimeEdit, m_ui->PointEdit, m_ui->ChgDurEdit})
        platform::keepsNoText(*number);
    setObjectName(QStringLiteral("TPlannedForm"));
    m_ui->ConstraintPicker->setMessages(services.messages);
    setModal(false);

    platform::StringGrid& grid = *m_ui->PGrid;
    setTableLook(grid, m_logic.table());
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        // An empty table's first task comes from a key that types or moves,
        // as from a click: what is typed then has a row to go to, not a row
        // that is dropped at Enter. The key makes that one task and no more.
        const platform::TableAct& act = m_ui->PGrid->act();
        // first is true only for an empty table and a grid action that makes a first record. Such
        // a key both creates the task and then passes through PGridKeyDown.
        const bool first = m_pages.emptyTable() && platform::makesFirstRecord(act);
        if (first) {
            // NextTaskId is read before PGridClick creates the task, so giveUpFirstTask can put it
            // back if the task is abandoned.
            const std::int32_t nextId = m_project.NextTaskId;
            PGridClick();
            // The task's image and the earlier id are remembered only when exactly one task exists
            // afterwards.
            if (m_project.PlannedCount() == 1)
                m_firstByKey = FirstByKey{m_project.Planned[1], nextId};
        }
        // appends is forced false for the creating key, so the pages' own append handling cannot
        // act on that same key.
        PGridKeyDown(key, !first && platform::appendsRecord(act));
    };
    grid.onKeyPress = [this](QChar ch) { return PGridKeyPress(ch); };
    grid.setCellJudge(services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    grid.onKeyUp = [this](int key, Qt::KeyboardModifiers) { PGridKeyUp(key); };
    grid.onClick = [this] { PGridClick(); };
    grid.onSelectCell = [this](int, int row) { return PGridSelectCell(row); };
    grid.onDrawCell = [this](const platform::CellToDraw& cell, platform::CellDraw& draw) { PGridDrawCell(cell, draw); };
    grid.onFixedCellClick = [this](int col, int row) { PGridFixedCellClick(col, row); };

    setGlyphs(*m_ui);

    connect(m_ui->AddRowBtn, &QToolButton::clicked, this, &TPlannedForm::AddRowBtnClick);
    connect(m_ui->DeleteRowBtn, &QToolButton::clicked, this, &TPlannedForm::DeleteRowBtnClick);
    connect(m_ui->MoveRowUpBtn, &QToolButton::clicked, this, &TPlannedForm::MoveRowUpBtnClick);
    connect(m_ui->MoveRowDownBtn, &QToolButton::clicked, this, &TPlannedForm::MoveRowDownBtnClick);
    connect(m_ui->AscendBtn, &QToolButton::clicked, this, &TPlannedForm::AscendBtnClick);
    connect(m_ui->DescendBtn, &QToolButton::clicked, this, &TPlannedForm::DescendBtnClick);
    connect(m_ui->ScheduleBtn, &QToolButton::clicked, this, &TPlannedForm::ScheduleBtnClick);
    connect(m_ui->CopyBtn, &QToolButton::clicked, this, &TPlannedForm::CopyBtnClick);
    connect(m_ui->PasteBtn, &QToolButton::clicked, this, &TPlannedForm::PasteBtnClick);
    platform::pastesBy(*m_ui->PGrid, *m_ui->PasteBtn);
    // CloseFormBtnClick: the button closes as Alt+F4 and the title bar do, and
    // the close stores, whichever way it comes.
    platform::connectClose(*m_ui->CloseFormBtn, *this);
    // activated fires only on user choices, so index changes made in FillFilterBoxes and
    // selectFilters never reach FilterChange.
    for (QComboBox* box : {m_ui->FilterBox, m_ui->Act1Box, m_ui->Act2Box, m_ui->Act3Box, m_ui->WBSCodeBox})
        connect(box, &QComboBox::activated, this, &TPlannedForm::FilterChange);

    wirePages();

    // Schedule results from m_logic go to showScheduleResult, which warns, shows the loop dialog
    // or shows the error.
    m_logic.onScheduled = [this](const model::ScheduleResult& result) { showScheduleResult(result); };
    // Every store rolls the activities up into the elements' summaries.
    platform::declare(*this, model::plannedSummaryFields());
}

TPlannedForm::~TPlannedForm()
{
    // The grids show tables the logic and the pages own, which go before the
    // child widgets; an open cell editor would write into them as it closes.
    delete m_ui->PGrid;
    delete m_ui->PredGrid;
    delete m_ui->SGrid;
}

// ---- The table grid ----

void TPlannedForm::PGridKeyDown(int key, bool appends)
{
    guard([&] {
        // The row is taken before any store, which can refill the table, so the same row number
        // can be restored afterwards.
        const int row = currentRow();
        m_pages.row = row;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter marks a schedule pending and stores the table. Only a successful store refills
            // the grid, and report passes on whatever changed either way.
            m_logic.setSchedulePending(true);
            if (m_logic.store()) {
                FillGrid();
                setRow(row);
            }
            report();
        } else if (key == Qt::Key_F9) {
            // F9 commits and schedules while keeping the rows in view.
            commitKeepingView();
        }
        // Only Up and Down matter to the pages' key handling here; Enter and F9 were dealt with
        // above and map to Other.
        const plannedit::Key k = key == Qt::Key_Up     ? plannedit::Key::Up
                                 : key == Qt::Key_Down ? plannedit::Key::Down
                                                       : plannedit::Key::Other;
        if (m_pages.PGridKeyDown(k, appends) > 0) {
            // A task was appended: the grid's own move lands on it.
            setRow(row);
            ShowStatistics();
            report();
        }
        // The row is read again because Enter, F9 or an append can have moved the current row.
        m_pages.row = currentRow();
        showPages();
    });
}

QChar TPlannedForm::PGridKeyPress(QChar ch)
{
    m_logic.setSchedulePending(true);
    // The returned character replaces the typed one and depends on the current column and the
    // project's settings. Any typed character marks a schedule pending before it is filtered.
    return plannedit::filterTableChar(m_logic.table().col(), ch, m_project.Project);
}

void TPlannedForm::PGridKeyUp(int key)
{
    guard([&] {
        m_pages.row = currentRow();
        // Escape gave up the cell's edit, if one was open; a value the store
        // refuses is given up too, so the planner is never held by it.
        if (key == Qt::Key_Escape && m_logic.restoreRefused(currentRow(), m_logic.table().col()))
            m_pages.ShowDetails();
        // Escape also gives up a task that a key made on an empty table, if that task is still
        // untouched.
        if (key == Qt::Key_Escape)
            giveUpFirstTask();
        m_pages.PGridKeyUp(m_logic.table().col());
        showPages();
    });
}

void TPlannedForm::giveUpFirstTask()
{
    // std::exchange clears the remembered task whatever happens next, so it can be given up at
    // most once.
    const std::optional<FirstByKey> first = std::exchange(m_firstByKey, std::nullopt);
    // The task is dropped only while it is still the only task, no cell editor is open, no cell
    // carries an edit and the task matches its image from when it was made; otherwise it stays.
    if (!first || m_project.PlannedCount() != 1 || m_ui->PGrid->cellEditorOpen()
        || m_logic.table().editedCellCount() != 0 || !model::sameImage(m_project.Planned[1], first->task))
        return;
    // Emptying the list and restoring the id return the project to its state before the key. If
    // NextTaskId was 7 when the key made the task, it is 7 again.
    m_project.Planned.truncate(0);
    m_project.NextTaskId = first->nextTaskId;
    // The noted changes go out through report below.
    m_logic.noteChanges({.modified = true, .redraw = true});
    FillGrid();
    setRow(1);
    ShowStatistics();
    report();
}

void TPlannedForm::PGridClick()
{
    guard([&] {
        m_pages.row = currentRow();
        // A right or middle click looks for a menu or a paste: it makes no first task.
        if (m_pages.emptyTable() && !platform::makesFirstRecord(m_ui->PGrid->act())) {
            showPages();
            return;
        }
        // A true return means the click made the table's first task, which sits in row 1.
        if (m_pages.PGridClick()) {
            setRow(1);
            ShowStatistics();
            report();
        }
        showPages();
    });
}

bool TPlannedForm::PGridSelectCell(int row)
{
    guard([&] {
        // Reselecting the current row writes nothing.
        if (row == currentRow())
            return;
        // What was typed below for the row being left goes into it first.
        m_pages.row = currentRow();
        m_pages.leavingRow();
        // Only the two chainage fields are flushed here. A modified one writes its text into the
        // row being left, marks a schedule pending and clears its modified flag so the text is not
        // written twice.
        for (auto [edit, col] : {std::pair{m_ui->StartChgEdit, int(ChainageFromCol)},
                                 std::pair{m_ui->EndChgEdit, int(ChainageToCol)}})
            if (edit->isModified()) {
                m_logic.setSchedulePending(true);
                m_logic.table().setCell(col, currentRow(), edit->text());
                edit->setModified(false);
            }
    });
    // The return is always true, so the move to the new cell is never refused here.
    return true;
}

void TPlannedForm::PGridDrawCell(const platform::CellToDraw& cell, platform::CellDraw& draw)
{
    // The header row and the first column keep the text they have.
    if (cell.row < 1 || cell.col < 1)
        return;
    // Only the text is taken from plannedCellLook; alignment is set per column at creation and in
    // FormShow.
    draw.text = plannedit::plannedCellLook(cell.col, cell.row, cell.text, false, m_project.Project).text;
}

void TPlannedForm::PGridFixedCellClick(int col, int row)
{
    guard([&] {
        // Only header cells of data columns sort, and only when there are tasks.
        if (row != 0 || col < 1 || m_project.PlannedCount() == 0)
            return;
        const int current = currentRow();
        if (m_logic.sortByColumn(col)) {
            // The row number is kept, not the task, so after the sort the current row can show a
            // different task.
            setRow(current);
            showRowPages();
        }
        report();
    });
}

void TPlannedForm::showScheduleResult(const model::ScheduleResult& result)
{
    // Warnings are shown first, one box each. Then a loop outcome opens the loop dialog, and any
    // other outcome with an error text shows that error.
    for (const QString& warning : result.warnings)
        m_services.messages.warning(warning);
    if (result.outcome == model::ScheduleResult::Outcome::Loop) {
        // The loop dialog is built on the stack for this one showing.
        TLoopForm loop(this);
        loop.run(m_project, result.loopTasks, m_services);
    } else if (!result.error.isEmpty()) {
        m_services.messages.error(result.error);
    }
}

void TPlannedForm::guard(const std::function<void()>& handler)
{
    // Most handlers below run through this wrapper with the message service.
    platform::guarded(m_services.messages, handler);
}

int TPlannedForm::currentRow() const
{
    // The table's current row is the grid's. Row 0 is the header, so data rows start at 1.
    return m_logic.table().row();
}

void TPlannedForm::setRow(int row)
{
    // Row 0 and negative rows are ignored, larger rows clamp to the last row, rowCount-1, and the
    // column stays at least 1. Example: with rowCount 5, setRow(9) selects row 4.
    if (row < 1)
        return;
    m_ui->PGrid->setCurrentCell(std::max(1, m_logic.table().col()), std::min(row, m_logic.table().rowCount() - 1));
}

void TPlannedForm::commitKeepingView()
{
    // A commit refills the table; the rows in view and the current row stay where they were.
    const int row = currentRow();
    // top is taken before scheduling refills the table and is then clamped. With top 40 and
    // rowCount 31, it becomes 30.
    const int top = m_logic.table().topRow();
    if (m_logic.schedule()) {
        m_logic.table().setTopRow(std::min(top, m_logic.table().rowCount() - 1));
        setRow(row);
        showRowPages();
    }
    // Statistics and changes are passed on even when scheduling does not succeed.
    ShowStatistics();
    report();
}

void TPlannedForm::report()
{
    // takeChanges empties the logic's record, so each change is sent once.
    const platform::Changes changes = m_logic.takeChanges();
    if (changes.any() && onChanged)
        onChanged(changes);
}

void TPlannedForm::showEvent(QShowEvent* event)
{
    // The base show runs first, then FormShow fills everything inside guard.
    QDialog::showEvent(event);
    guard([this] { FormShow(); });
}

void TPlannedForm::FormShow()
{
    // A task a key made during an earlier showing can no longer be given up.
    m_firstByKey.reset();
    FillFilterBoxes();
    // columnGroups.apply may rewrite the widths before they are set back on the table.
    std::vector<int> widths = columnWidths();
    columnGroups.apply(widths);
    applyColumnWidths(widths);
    QToolButton* groups[] = {m_ui->ProdBtn, m_ui->RelBtn, m_ui->ConBtn, m_ui->CalcBtn,
                             m_ui->DateBtn, m_ui->CodeBtn, m_ui->FloatBtn, m_ui->TextBtn};
    for (int g = 0; g < plannedit::ColumnGroups::kGroups; ++g)
        groups[g]->setChecked(columnGroups.down(g));
    // The user fields align by their kind, which the project may have changed.
    for (int c = 1; c < kColumnCount; ++c)
        m_ui->PGrid->setColumnLook(c, {plannedit::plannedCellLook(c, 1, QString(), false, m_project.Project).align, false,
                                       plannedit::computedColumn(c)});
    FillGrid();
    // LastRow, kept at close, is restored only if the table still has that row.
    if (LastRow < m_logic.table().rowCount())
        setRow(LastRow);
    showRowPages();
}

void TPlannedForm::FillFilterBoxes()
{
    // The choice kept is the logic's: it outlives the lists (the main window
    // hands it in when the editor opens again).
    auto refill = [](QComboBox* box, const QString& all, const QStringList& values, int kept) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(all);
        box->addItems(values);
        // Index 0 is the All entry, so list value k sits at index k+1. A kept index past the new
        // list falls back to 0: kept 5 with three elements (count 4) shows All.
        box->setCurrentIndex(kept >= 0 && kept < box->count() ? kept : 0);
    };
    QStringList elements, wbsCodes;
    for (const model::element& e : std::as_const(m_project.Elements))
        elements << model::readField(e.Description);
    for (const model::WBSCodeValue& v : std::as_const(m_project.WBSCodeValues))
        wbsCodes << model::readField(v.Description);
    QStringList codes[3];
    // Activity code lists and titles are indexed 1 to 3 in the project.
    for (int k = 1; k <= 3; ++k)
        for (const model::ActivityCodeValue& v : std::as_const(m_project.ActivityCodeValues[k]))
            codes[k - 1] << model::readField(v.Description);
    const plannedit::PlannedFilters& kept = m_logic.filters();
    refill(m_ui->FilterBox, QStringLiteral("All WBS values"), elements, kept.element);
    refill(m_ui->Act1Box, QStringLiteral("All AC1 values"), codes[0], kept.code1);
    refill(m_ui->Act2Box, QStringLiteral("All AC2 values"), codes[1], kept.code2);
    refill(m_ui->Act3Box, QStringLiteral("All AC3 values"), codes[2], kept.code3);
    refill(m_ui->WBSCodeBox, QStringLiteral("All WBS Code values"), wbsCodes, kept.wbsCode);
    QLabel* codeLabels[] = {m_ui->ActCode1Label, m_ui->ActCode2Label, m_ui->ActCode3Label};
    for (int k = 1; k <= 3; ++k)
        codeLabels[k - 1]->setText(m_project.ActivityCodeTitles[k]);
    // The lists are refilled from the project; the logic filters by them.
    plannedit::PlannedFilters filters{m_ui->FilterBox->currentIndex(), m_ui->Act1Box->currentIndex(),
                                      m_ui->Act2Box->currentIndex(), m_ui->Act3Box->currentIndex(),
                                      m_ui->WBSCodeBox->currentIndex()};
    // If refilling moved a box away from the logic's filters, the logic is asked to use the shown
    // ones. When it refuses, the boxes go back to the logic's choice.
    if (!(filters == m_logic.filters()) && !m_logic.setFilters(filters))
        selectFilters(m_logic.filters());
}

void TPlannedForm::selectFilters(const plannedit::PlannedFilters& filters)
{
    const std::pair<QComboBox*, int> boxes[] = {{m_ui->FilterBox, filters.element}, {m_ui->Act1Box, filters.code1},
                                                {m_ui->Act2Box, filters.code2}, {m_ui->Act3Box, filters.code3},
                                                {m_ui->WBSCodeBox, filters.wbsCode}};
    for (const auto& [box, index] : boxes) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }
}

void TPlannedForm::FillGrid()
{
    // The previous row is kept if it survives the refill; otherwise row 1 becomes current.
    const int row = currentRow();
    m_logic.fill();
    setRow(row >= 1 && row < m_logic.table().rowCount() ? row : 1);
    ShowStatistics();
    // The pages show the records just filled in, not what they showed before.
    showRowPages();
}

void TPlannedForm::showRowPages()
{
    m_pages.row = currentRow();
    m_pages.ShowDetails();
    showPages();
}

void TPlannedForm::ShowStatistics()
{
    const QStringList texts = m_logic.statistics();
    QLabel* panels[] = {m_ui->Panel0, m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4, m_ui->Panel5};
    // QStringList::value gives an empty string past the end, so panels beyond the statistics
    // returned are cleared.
    for (int i = 0; i < 6; ++i)
        panels[i]->setText(texts.value(i));
}

void TPlannedForm::FilterChange()
{
    guard([this] {
        const plannedit::PlannedFilters chosen{m_ui->FilterBox->currentIndex(), m_ui->Act1Box->currentIndex(),
                                               m_ui->Act2Box->currentIndex(), m_ui->Act3Box->currentIndex(),
                                               m_ui->WBSCodeBox->currentIndex()};
        // A refused filter choice is undone in the boxes, and statistics and pages refresh either
        // way.
        if (!m_logic.setFilters(chosen))
            selectFilters(m_logic.filters());
        ShowStatistics();
        showRowPages();
        report();
    });
}

void TPlannedForm::AddRowBtnClick()
{
    guard([this] {
        // addRow returns the new row, or 0 when nothing was added, in which case only report runs.
        if (const int row = m_logic.addRow(currentRow())) {
            setRow(row);
            m_ui->PGrid->focusRow(row);
            ShowStatistics();
            showRowPages();
        }
        report();
    });
}

void TPlannedForm::DeleteRowBtnClick()
{
    guard([this] {
        platform::TextTable& table = m_logic.table();
        const platform::RowRange range = table.rowRange();
        // The selected range is deleted. A non-zero return is the row to show, and the selection
        // collapses to it.
        if (const int row = m_logic.deleteRows(range.start, range.end, currentRow())) {
            setRow(row);
            table.setRowRange({row, row});
            ShowStatistics();
            showRowPages();
        }
        report();
    });
}

void TPlannedForm::MoveRowUpBtnClick()
{
    guard([this] {
        // A non-zero return becomes the current row; zero leaves the grid as it is.
        if (const int row = m_logic.moveRowUp(currentRow())) {
            setRow(row);
            showRowPages();
        }
        report();
    });
}

void TPlannedForm::MoveRowDownBtnClick()
{
    guard([this] {
        if (const int row = m_logic.moveRowDown(currentRow())) {
            setRow(row);
            showRowPages();
        }
        report();
    });
}

void TPlannedForm::AscendBtnClick()
{
    guard([this] {
        // Only DescendBtn's sortBySavedSequence reorders rows, so only it re-seats the row.
        m_logic.saveSequence();
        report();
    });
}

void TPlannedForm::DescendBtnClick()
{
    guard([this] {
        const int row = currentRow();
        if (m_logic.sortBySavedSequence()) {
            setRow(row);
            showRowPages();
        }
        report();
    });
}

void TPlannedForm::ScheduleBtnClick()
{
    guard([this] { commitKeepingView(); });
}

void TPlannedForm::CopyBtnClick()
{
    guard([this] {
        // The busy cursor lasts for building the text and writing the clipboard.
        const platform::BusyCursor busy;
        m_services.clipboard.setText(m_logic.copyText());
    });
}

void TPlannedForm::PasteBtnClick()
{
    guard([this] {
        // Reading a large clipboard takes time too; a box asked for meanwhile gets the arrow.
        const platform::BusyCursor busy;
        const std::optional<QString> text = platform::textToPaste(m_services.clipboard, m_services.messages);
        // An empty optional leaves the table untouched.
        if (!text)
            return;
        m_logic.paste(*text);
        // Pasting can change the logic's filters, so the boxes are set to match them.
        selectFilters(m_logic.filters());
        setRow(1);
        ShowStatistics();
        showRowPages();
        report();
    });
}

bool TPlannedForm::storeAsCloseDoes()
{
    // With AutoSchedulePlanned equal to 1, the close goes through commitAsClosing and then clears
    // the pending mark; any other value only stores.
    if (m_project.Project.AutoSchedulePlanned == 1) {
        if (!m_logic.commitAsClosing())
            return false;
        m_logic.setSchedulePending(false);
        return true;
    }
    return m_logic.store();
}

bool TPlannedForm::dropRefusedOrGoBack()
{
    // A refused value's cell is reached through goToCell, which first shows its column group.
    return platform::dropRefusedOrGoBack(m_services.messages, m_logic,
                                         [this](int col, int row) { goToCell(col, row); });
}

void TPlannedForm::showColumn(int col)
{
    // A cell in a hidden column group could not be seen: its group shows again.
    QToolButton* groups[] = {m_ui->ProdBtn, m_ui->RelBtn, m_ui->ConBtn, m_ui->CalcBtn,
                             m_ui->DateBtn, m_ui->CodeBtn, m_ui->FloatBtn, m_ui->TextBtn};
    // Every checked group that holds the column is toggled back and its button unchecked. A column
    // in no checked group changes nothing.
    for (int g = 0; g < plannedit::ColumnGroups::kGroups; ++g) {
        const std::vector<int> cols = plannedit::ColumnGroups::columnsOf(g);
        if (columnGroups.down(g) && std::find(cols.begin(), cols.end(), col) != cols.end()) {
            ShowBarClick(g);
            groups[g]->setChecked(false);
        }
    }
}

void TPlannedForm::goToCell(int col, int row)
{
    showColumn(col);
    // After moving back, the pages show the row that was gone to.
    platform::goBackTo(*m_ui->PGrid, col, row, [this] { showRowPages(); });
}

void TPlannedForm::tellRefused(const platform::CellRefusal& refused)
{
    showColumn(refused.col);
    // The refusal is told in an error box, and the pages refresh for the cell gone back to.
    platform::tellRefusal(m_services.messages, *m_ui->PGrid, refused, platform::RefusalBox::Error,
                          [this] { showRowPages(); });
}

void TPlannedForm::closeEvent(QCloseEvent* event)
{
    // Alt+F4 and the title bar close as the Close button does: the table is
    // stored. A value it refuses is dropped, or the window stays with the
    // planner back in its cell. (The typing was read before this event.)
    // A hidden editor (its project replaced) holds nothing to store.
    const bool stored = !isVisible()
                        || platform::closeStoring(*event, m_services.messages, m_logic,
                                                  [this](int col, int row) { goToCell(col, row); },
                                                  [this] { return storeAsCloseDoes(); });
    // report runs even when the close is refused, so what was stored still reaches the main
    // window.
    report();
    if (!stored)
        return;
    // From here the close goes ahead, and the row and widths are kept for the next showing.
    m_firstByKey.reset();
    LastRow = currentRow();
    columnGroups.saveOnClose(columnWidths());
    if (onClosing)
        onClosing();
    // Closing marks the project modified, as the editor always did.
    if (onChanged)
        onChanged({.modified = true, .syncRange = true});
    QDialog::closeEvent(event);
}

void TPlannedForm::keyPressEvent(QKeyEvent* event)
{
    // Every key the dialog itself sees marks a schedule pending before normal handling.
    m_logic.setSchedulePending(true);
    QDialog::keyPressEvent(event);
}

// Stores with m_logic.store alone, without dropping refused values, through storeForCommand.
bool TPlannedForm::commitOrDiscard()
{
    // Another editor's command: its change must not reschedule the planned tasks.
    // A refused value stops the command (File > Save saves nothing), told
    // with the planner put in its cell.
    return storeForCommand([this] { return m_logic.store(); });
}

bool TPlannedForm::storeAsClosing()
{
    // Refused values are dropped or gone back to first, and only then is the table stored as a
    // close would store it.
    return storeForCommand([this] { return dropRefusedOrGoBack() && storeAsCloseDoes(); });
}

bool TPlannedForm::storeForCommand(const std::function<bool()>& store)
{
    // A hidden editor stored as it closed. Another window's command read
    // what is being typed here before it asked.
    if (!isVisible())
        return true;
    bool stored = false;
    // stored starts false, so a store that does not complete inside guard reports failure.
    guard([&] { stored = store(); });
    // Only the mark goes out: the command that asked redraws as it needs.
    if (m_logic.takeChanges().modified && onChanged)
        onChanged({.modified = true});
    return stored;
}

void TPlannedForm::refill()
{
    // The filter lists and the grid are both rebuilt from the project.
    guard([this] {
        FillFilterBoxes();
        FillGrid();
    });
}

void TPlannedForm::projectReplaced(model::ProjectStore&)
{
    // A closed editor kept its row as it closed, and goes.
    if (!isVisible())
        return;
    // The editor closes with the project it showed, touching nothing of it.
    // (The main window marks the project now shown modified, as this close
    // always did.) The row and the column widths are kept as any close keeps
    // them.
    LastRow = currentRow();
    columnGroups.saveOnClose(columnWidths());
    if (onClosing)
        onClosing();
    // Both callbacks are cleared so nothing more reaches the main window. After hide, isVisible is
    // false, so storeForCommand and closeEvent no longer store.
    onClosing = nullptr;
    onChanged = nullptr;
    hide();
    // deleteLater frees the dialog once control returns to the event loop.
    deleteLater();
}

// ---- The pages below the table ----

namespace {

plannedit::Key keyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    // Return and the keypad Enter both map to Enter.
    case Qt::Key_Enter: return plannedit::Key::Enter;
    case Qt::Key_F9: return plannedit::Key::F9;
    case Qt::Key_Up: return plannedit::Key::Up;
    case Qt::Key_Down: return plannedit::Key::Down;
    default: return plannedit::Key::Other;
    }
}

void setLinkGrid(platform::StringGrid& grid, plannedit::LinkGrid& links, const int widths[7])
{
    platform::TextTable& table = links.table();
    // Both link grids have seven columns with 15-pixel rows.
    for (int c = 0; c < 7; ++c)
        table.setColWidth(c, widths[c]);
    table.setDefaultRowHeight(15);
    grid.setTable(table);
}

} // namespace

void TPlannedForm::wirePages()
{
    // The two grids differ only in the widths of their last two columns.
    static const int predWidths[7] = {40, 39, 35, 36, 197, 79, 77};
    static const int succWidths[7] = {40, 39, 35, 36, 197, 83, 72};
    setLinkGrid(*m_ui->PredGrid, m_pages.PredGrid, predWidths);
    setLinkGrid(*m_ui->SGrid, m_pages.SGrid, succWidths);

    platform::StringGrid& pred = *m_ui->PredGrid;
    pred.onKeyDown = [this](int, Qt::KeyboardModifiers) { PredGridKeyDown(); };
    pred.onKeyPress = [this](QChar ch) { return PredGridKeyPress(ch); };
    pred.onKeyUp = [this](int key, Qt::KeyboardModifiers) { PredGridKeyUp(key); };
    // Only the predecessor grid is filtered, for its focus-out in eventFilter.
    pred.installEventFilter(this);

    platform::StringGrid& succ = *m_ui->SGrid;
    succ.onKeyDown = [this](int, Qt::KeyboardModifiers) { SGridKeyDown(); };
    succ.onKeyPress = [this](QChar ch) { return SGridKeyPress(ch); };
    succ.onKeyUp = [this](int key, Qt::KeyboardModifiers) { SGridKeyUp(key); };

    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TPlannedForm::BitBtn1Click);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &TPlannedForm::BitBtn2Click);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &TPlannedForm::BitBtn3Click);
    connect(m_ui->BitBtn4, &QPushButton::clicked, this, &TPlannedForm::BitBtn4Click);

    QToolButton* groups[] = {m_ui->ProdBtn, m_ui->RelBtn, m_ui->ConBtn, m_ui->CalcBtn,
                             m_ui->DateBtn, m_ui->CodeBtn, m_ui->FloatBtn, m_ui->TextBtn};
    for (int g = 0; g < plannedit::ColumnGroups::kGroups; ++g)
        connect(groups[g], &QToolButton::clicked, this, [this, g] { ShowBarClick(g); });

    // The Details page shows the current row's cells: a value typed there and
    // refused is corrected there.
    platform::PanelFields::declare(
        *m_ui->PGrid, {{DescriptionCol, m_ui->TaskEdit}, {ChainageFromCol, m_ui->StartChgEdit},
                       {ChainageToCol, m_ui->EndChgEdit}, {RateCol, m_ui->RateEdit}, {TraCol, m_ui->DowntimeEdit},
                       {PointDurationCol, m_ui->PointEdit}, {ChainageDurationCol, m_ui->ChgDurEdit},
                       {User1Col, m_ui->TextEdit}, {User2Col, m_ui->Text2Edit}});

    // The description and the user fields hold what their columns do, and
    // write them at every change, however it came (a key, the context menu's
    // Paste or Delete, the middle button, a drop), as their key release does.
    for (const auto& [edit, col] : {std::pair{m_ui->TaskEdit, int{DescriptionCol}}, std::pair{m_ui->TextEdit, int{User1Col}},
                                    std::pair{m_ui->Text2Edit, int{User2Col}}}) {
        // Each of these fields is tied to its column's held text, and every edit, by key or not,
        // runs detailsKey with key 0, which keyOf maps to Other.
        platform::holdsText(*edit, m_logic.table().heldText(col));
        // textEdited comes only from user edits, which set the field's modified flag, so
        // detailsKey does not skip them.
        connect(edit, &QLineEdit::textEdited, this, [this, field = edit] { guard([&] { detailsKey(field, 0); }); });
    }
    // Key events of all nine fields and the four choosers pass through eventFilter.
    for (QLineEdit* edit : {m_ui->TaskEdit, m_ui->StartChgEdit, m_ui->EndChgEdit, m_ui->RateEdit, m_ui->DowntimeEdit,
                            m_ui->PointEdit, m_ui->ChgDurEdit, m_ui->TextEdit, m_ui->Text2Edit})
        edit->installEventFilter(this);
    m_ui->ConstraintPicker->installEventFilter(this);
    m_ui->CalendarBox->installEventFilter(this);
    m_ui->ConstraintType->installEventFilter(this);
    m_ui->DriveBox->installEventFilter(this);

    // Only the user's choices run the handlers; values set from the pages do not.
    connect(m_ui->DriveBox, &QComboBox::activated, this, &TPlannedForm::DriveBoxChange);
    connect(m_ui->CalendarBox, &QComboBox::activated, this, &TPlannedForm::CalendarBoxChange);
    connect(m_ui->ConstraintType, &QComboBox::activated, this, &TPlannedForm::ConstraintTypeChange);
    // The pages set the picker with its signals blocked, so every change here
    // is the user's, the calendar popup's (which has the focus then) included.
    connect(m_ui->ConstraintPicker, &QDateEdit::userDateChanged, this, &TPlannedForm::ConstraintPickerChange);
    QComboBox* codes[] = {m_ui->ActCode1Box, m_ui->ActCode2Box, m_ui->ActCode3Box};
    for (int k = 0; k < 3; ++k)
        connect(codes[k], &QComboBox::activated, this, [this, k](int index) { ActCodeBoxChange(k + 1, index); });
    connect(m_ui->StartChgEdit, &QLineEdit::editingFinished, this, &TPlannedForm::StartChgEditExit);
    connect(m_ui->EndChgEdit, &QLineEdit::editingFinished, this, &TPlannedForm::EndChgEditExit);
    connect(m_ui->StartChgEdit, &QLineEdit::textEdited, this, [this] { m_logic.setSchedulePending(true); });

    // VGrid always has eight rows and no headers; showPages sets its column count and fills its
    // cells.
    m_ui->VGrid->setRowCount(8);
    m_ui->VGrid->verticalHeader()->hide();
    m_ui->VGrid->horizontalHeader()->hide();
    m_ui->VGrid->verticalHeader()->setDefaultSectionSize(18);
    m_ui->VGrid->horizontalHeader()->setDefaultSectionSize(80);
}

// ---- The link grids and the Details page ----

void TPlannedForm::PredGridKeyDown()
{
    m_pages.PredGridKeyDown(m_pages.PredGrid.table().row());
}

QChar TPlannedForm::PredGridKeyPress(QChar ch)
{
    // The last argument is false here and true for the successor grid.
    return plannedit::filterLinkChar(m_pages.PredGrid.table().col(), ch, false);
}

void TPlannedForm::PredGridKeyUp(int key)
{
    guard([&] {
        const plannedit::Key k = keyOf(key);
        m_pages.row = currentRow();
        m_pages.PredGridKeyUp(m_pages.PredGrid.table().row(), k);
        // Enter and F9 refresh the form whatever PredGridKeyUp did, while the successor grid
        // refreshes only when its handler returns true.
        if (k == plannedit::Key::Enter || k == plannedit::Key::F9)
            afterPageStore();
    });
}

void TPlannedForm::SGridKeyDown()
{
    m_pages.SGridKeyDown(m_pages.SGrid.table().row());
}

QChar TPlannedForm::SGridKeyPress(QChar ch)
{
    return plannedit::filterLinkChar(m_pages.SGrid.table().col(), ch, true);
}

void TPlannedForm::SGridKeyUp(int key)
{
    guard([&] {
        const plannedit::Key k = keyOf(key);
        m_pages.row = currentRow();
        if (m_pages.SGridKeyUp(m_pages.SGrid.table().row(), k) && (k == plannedit::Key::Enter || k == plannedit::Key::F9))
            afterPageStore();
    });
}

void TPlannedForm::DriveBoxChange(int index)
{
    guard([&] {
        m_pages.row = currentRow();
        // The drive choice is passed on without refreshing the pages or reporting.
        m_pages.DriveBoxChange(index);
    });
}

void TPlannedForm::CalendarBoxChange(int index)
{
    guard([&] {
        m_pages.row = currentRow();
        // Only a stored calendar change refreshes the form, but changes are reported either way.
        if (m_pages.CalendarBoxChange(index))
            afterPageStore();
        report();
    });
}

void TPlannedForm::ConstraintTypeChange(int index)
{
    guard([&] {
        m_pages.row = currentRow();
        m_pages.ConstraintTypeChange(index);
        showPages();
    });
}

void TPlannedForm::ConstraintPickerChange(QDate date)
{
    // The typing is read before any command moves the current row, so the
    // date is the current row's.
    guard([&] {
        m_pages.row = currentRow();
        m_pages.ConstraintPickerChange(model::dayNumber(date));
        showPages();
    });
}

void TPlannedForm::ActCodeBoxChange(int code, int index)
{
    m_pages.row = currentRow();
    // code is 1 to 3, the box's position plus one.
    m_pages.ActCodeBoxChange(code, index);
}

void TPlannedForm::StartChgEditExit()
{
    m_pages.row = currentRow();
    // editingFinished passes the field's final text for the current row.
    m_pages.StartChgEditExit(m_ui->StartChgEdit->text());
}

void TPlannedForm::EndChgEditExit()
{
    m_pages.row = currentRow();
    m_pages.EndChgEditExit(m_ui->EndChgEdit->text());
}

bool TPlannedForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->PredGrid) {
        // Leaving the page's grid writes its links into the row they were typed for.
        // Its own cell editor taking the focus is not leaving the grid.
        if (event->type() == QEvent::FocusOut && !m_ui->PredGrid->isAncestorOf(QApplication::focusWidget()))
            guard([this] {
                m_pages.row = currentRow();
                m_pages.PredGridExit();
            });
        // The event is never consumed here, so normal handling continues.
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        // Any key down in the numeric, calendar and constraint controls marks the schedule pending.
        if (watched != m_ui->TaskEdit && watched != m_ui->TextEdit && watched != m_ui->Text2Edit
            && watched != m_ui->DriveBox)
            m_logic.setSchedulePending(true);
        // F9 in the drive box commits with the view kept and is consumed, so the box never sees
        // it.
        if (watched == m_ui->DriveBox && key->key() == Qt::Key_F9) {
            guard([&] { commitKeepingView(); });
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Every key release in a watched line edit goes to detailsKey, whatever the key. Releases in
    // the other watched widgets are ignored.
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        guard([&] { detailsKey(edit, key->key()); });
    return QDialog::eventFilter(watched, event);
}

void TPlannedForm::detailsKey(QLineEdit* edit, int qtKey)
{
    m_pages.row = currentRow();
    const plannedit::Key k = keyOf(qtKey);
    // A key that typed nothing (Ctrl+A, Backspace in an empty field) leaves
    // the cell as it is: a field that shows its cell blank must not empty it.
    if (!edit->isModified() && k == plannedit::Key::Other)
        return;
    const QString text = edit->text();
    bool stored = false;
    // Each field goes to its column's handler. The two user-text fields return nothing, so Enter
    // there never calls afterPageStore.
    if (edit == m_ui->TaskEdit)
        stored = m_pages.TaskEditKeyUp(text, k);
    else if (edit == m_ui->StartChgEdit)
        stored = m_pages.ChgEditKeyUp(plannedit::ChainageFromCol, text, k);
    else if (edit == m_ui->EndChgEdit)
        stored = m_pages.ChgEditKeyUp(plannedit::ChainageToCol, text, k);
    else if (edit == m_ui->RateEdit)
        stored = m_pages.NumberEditKeyUp(plannedit::RateCol, text, k);
    else if (edit == m_ui->DowntimeEdit)
        stored = m_pages.NumberEditKeyUp(plannedit::TraCol, text, k);
    else if (edit == m_ui->PointEdit)
        stored = m_pages.NumberEditKeyUp(plannedit::PointDurationCol, text, k);
    else if (edit == m_ui->ChgDurEdit)
        stored = m_pages.ChgDurEditKeyUp(text, k);
    else if (edit == m_ui->TextEdit)
        m_pages.TextEditKeyUp(1, text);
    else if (edit == m_ui->Text2Edit)
        m_pages.TextEditKeyUp(2, text);
    // Only Enter after a successful store refreshes the whole form; report runs for any key.
    if (k == plannedit::Key::Enter && stored)
        afterPageStore();
    report();
}

void TPlannedForm::afterPageStore()
{
    const int row = currentRow();
    // Re-seating the same row clamps it to the table, which a store may have shortened.
    setRow(row);
    ShowStatistics();
    showRowPages();
    report();
}

void TPlannedForm::showPages()
{
    const plannedit::DetailsView& d = m_pages.details;
    const std::pair<QLineEdit*, const QString*> edits[] = {
        {m_ui->IDEdit, &d.IDEdit}, {m_ui->TaskEdit, &d.TaskEdit}, {m_ui->StartChgEdit, &d.StartChgEdit},
        {m_ui->EndChgEdit, &d.EndChgEdit}, {m_ui->RateEdit, &d.RateEdit}, {m_ui->DowntimeEdit, &d.DowntimeEdit},
        {m_ui->PointEdit, &d.PointEdit}, {m_ui->ChgDurEdit, &d.ChgDurEdit}, {m_ui->FFEdit, &d.FFEdit},
        {m_ui->TFEdit, &d.TFEdit}, {m_ui->TextEdit, &d.TextEdit}, {m_ui->Text2Edit, &d.Text2Edit},
        {m_ui->LSCEdit, &d.LSCEdit}, {m_ui->LECEdit, &d.LECEdit}, {m_ui->GSCEdit, &d.GSCEdit},
        {m_ui->GECEdit, &d.GECEdit}, {m_ui->LStartDateEdit, &d.LStartDateEdit},
        {m_ui->LEndDateEdit, &d.LEndDateEdit}, {m_ui->BStartDateEdit, &d.BStartDateEdit},
        {m_ui->BEndDateEdit, &d.BEndDateEdit}, {m_ui->DurationEdit, &d.DurationEdit},
        {m_ui->CalDurEdit, &d.CalDurEdit}, {m_ui->LengthEdit, &d.LengthEdit}, {m_ui->ARateEdit, &d.ARateEdit},
        {m_ui->LS1Edit, &d.LS1Edit}, {m_ui->LF1Edit, &d.LF1Edit}, {m_ui->LS2Edit, &d.LS2Edit},
        {m_ui->LF2Edit, &d.LF2Edit}};
    // A focused field is never overwritten, so what is being typed stays. An unchanged text is not
    // set again, since setText would also clear the modified flag.
    for (const auto& [edit, text] : edits)
        if (!edit->hasFocus() && edit->text() != *text)
            edit->setText(*text);

    auto fillBox = [](QComboBox* box, const QStringList& items, int index) {
        const QSignalBlocker block(box);
        // A box is rebuilt only when its item count differs, and an index past the end selects
        // nothing (-1).
        if (box->count() != items.size()) {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(index < box->count() ? index : -1);
    };
    QStringList elements, calendars;
    for (const model::element& e : std::as_const(m_project.Elements))
        elements << model::readField(e.Description);
    for (const model::Calendar& c : std::as_const(m_project.Calendars))
        calendars << model::readField(c.Name);
    fillBox(m_ui->DriveBox, elements, d.DriveBox);
    fillBox(m_ui->CalendarBox, calendars, d.CalendarBox);
    {
        const QSignalBlocker block(m_ui->ConstraintType);
        m_ui->ConstraintType->setCurrentIndex(d.ConstraintType);
    }
    QComboBox* codes[] = {m_ui->ActCode1Box, m_ui->ActCode2Box, m_ui->ActCode3Box};
    for (int k = 1; k <= 3; ++k) {
        // Entry 0, None, shifts each code value's index by one.
        QStringList values{QStringLiteral("None")};
        for (const model::ActivityCodeValue& v : std::as_const(m_project.ActivityCodeValues[k]))
            values << model::readField(v.Description);
        fillBox(codes[k - 1], values, d.ActCodeBox[static_cast<std::size_t>(k - 1)]);
    }
    {
        const QSignalBlocker block(m_ui->ConstraintPicker);
        m_ui->ConstraintPicker->setDate(model::dateOf(d.ConstraintPicker));
        m_ui->ConstraintPicker->setEnabled(d.ConstraintPickerEnabled);
    }
    // A nonzero user-field flag labels the field Text, and zero labels it Number.
    const QString kind1 = m_project.Project.UserField1IsText != 0 ? QStringLiteral("Text") : QStringLiteral("Number");
    const QString kind2 = m_project.Project.UserField2IsText != 0 ? QStringLiteral("Text") : QStringLiteral("Number");
    m_ui->LabelUD1->setText(kind1);
    m_ui->LabelUD2->setText(kind2);

    QTableWidget& v = *m_ui->VGrid;
    // Items are created the first time a cell is filled and reused afterwards.
    v.setColumnCount(m_pages.vColumns());
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < v.columnCount(); ++c) {
            const QString& text = m_pages.VGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (QTableWidgetItem* item = v.item(r, c))
                item->setText(text);
            else
                v.setItem(r, c, new QTableWidgetItem(text));
        }
}

std::vector<int> TPlannedForm::columnWidths() const
{
    std::vector<int> widths(kColumnCount);
    for (int c = 0; c < kColumnCount; ++c)
        widths[static_cast<std::size_t>(c)] = m_logic.table().colWidth(c);
    return widths;
}

void TPlannedForm::applyColumnWidths(const std::vector<int>& widths)
{
    // A shorter vector sets only its first widths, and extra entries are ignored.
    for (int c = 0; c < kColumnCount && c < static_cast<int>(widths.size()); ++c)
        m_logic.table().setColWidth(c, widths[static_cast<std::size_t>(c)]);
}

void TPlannedForm::ShowBarClick(int group)
{
    std::vector<int> widths = columnWidths();
    // toggle rewrites the widths for the group, and they are then set back on the table.
    columnGroups.toggle(group, widths);
    applyColumnWidths(widths);
}

void TPlannedForm::BitBtn2Click()
{
    guard([this] {
        m_pages.row = currentRow();
        // Removing a predecessor always refreshes, while removing a successor refreshes only when
        // SuccRemove returns true.
        m_pages.PredRemove(m_pages.PredGrid.table().row());
        afterPageStore();
    });
}

void TPlannedForm::BitBtn3Click()
{
    guard([this] {
        m_pages.row = currentRow();
        if (m_pages.SuccRemove(m_pages.SGrid.table().row()))
            afterPageStore();
    });
}

void TPlannedForm::BitBtn1Click()
{
    guard([this] {
        const int row = currentRow();
        m_pages.row = row;
        TAssignForm picker(m_project, this);
        // Each choice made while the picker is open assigns a predecessor through the pages.
        picker.onAssign = [this](int chosen) { m_pages.assignPredecessor(chosen); };
        m_services.dialogs.run(picker);
        // The modal run can deliver other events that set m_pages.row, so it is set again before
        // the columns are rebuilt.
        m_pages.row = row;
        m_pages.BuildPredecessorColumns();
        m_logic.setSchedulePending(true);
        // The assignments are stored with a schedule pending, and a successful store refills the
        // grid.
        if (m_logic.store()) {
            FillGrid();
            setRow(row);
        }
        afterPageStore();
    });
}

void TPlannedForm::BitBtn4Click()
{
    guard([this] {
        const int row = currentRow();
        m_pages.row = row;
        // If the pages cannot prepare, no picker opens, but changes are still reported.
        if (!m_pages.prepareSuccessorAssign())
            return report();
        TAssignForm picker(m_project, this);
        // The row is set inside each assign, because other events may change it while the picker
        // is open.
        picker.onAssign = [this, row](int chosen) {
            m_pages.row = row;
            m_pages.assignSuccessor(chosen);
        };
        m_services.dialogs.run(picker);
        // The grid is refilled whether or not anything was assigned.
        FillGrid();
        setRow(row);
        afterPageStore();
    });
}
