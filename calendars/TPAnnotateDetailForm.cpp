/*
 * Edits the labels drawn on planned tasks: a table with one row per task, holding its start and
 * end show, alignment and chainage and time offsets, plus three layout options (the angle box and
 * the start and end content boxes). m_logic holds the table's text. FormShow fills it from the
 * project, and StoreGrid writes the table and the three options back, then tells onChanged. The
 * bulk buttons and the offset edits rewrite whole columns of the table only, so the project
 * changes only when a store runs. A replaced project repoints m_project and closes the dialog.
 */
#include "calendars/TPAnnotateDetailForm.h"

#include "ui_TPAnnotateDetailForm.h"

#include "chart/LayoutFont.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"


using calendars::PlannedLabelTable;

TPAnnotateDetailForm::TPAnnotateDetailForm(model::ProjectStore& project,
                                           platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TPAnnotateDetailForm>())
    , m_project(&project)
    , m_services(services)
    , m_registration(services, *this, *this, {.staysOnTop = true})
{
    m_ui->setupUi(this);
    // Numbers, read by their kind's reading: no text width.
    for (QLineEdit* number : {m_ui->ChgEdit, m_ui->EndChgEdit, m_ui->TimeEdit, m_ui->EndTimeEdit})
        platform::keepsNoText(*number);
    // Modeless, so the planner can go on working elsewhere while it is open; store() is how a
    // command gets it stored first.
    setModal(false);
    platform::StringGrid& grid = *m_ui->TGrid;
    // Refusals come from the table itself, cell by cell, so the grid can hold a cell whose text
    // does not read.
    grid.setCellJudge(services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    grid.setTable(m_logic.table());
    grid.setEditing(true);
    platform::TextTable& table = m_logic.table();
    table.setDefaultColWidth(75);
    table.setColWidth(0, 40);
    table.setColWidth(1, 100);
    table.setColWidth(2, 190);
    table.setRowHeight(0, 40);
    for (int col : {1, 2})
        grid.setColumnLook(col, {Qt::AlignLeft});
    for (int col : {0, 3, 4, 7, 8})
        grid.setColumnLook(col, {Qt::AlignHCenter});
    for (int col : {5, 6, 9, 10})
        grid.setColumnLook(col, {Qt::AlignRight});
    // A selection is never refused; toggleCell decides what, if anything, selecting that cell
    // flips.
    grid.onSelectCell = [this](int col, int row) {
        m_logic.toggleCell(col, row);
        return true;
    };
    // A null QChar swallows the key: the reference, WBS, description and start-show cells cannot
    // be typed into.
    grid.onKeyPress = [this](QChar c) -> QChar {
        switch (m_logic.table().col()) {
        case PlannedLabelTable::RefCol:
        case PlannedLabelTable::WbsCol:
        case PlannedLabelTable::DescriptionCol:
        case PlannedLabelTable::StartShowCol: return QChar();
        // The offsets take every key: one that does not read is refused.
        default: return c;
        }
    };
    // Defaults for a fresh dialog; FormShow replaces them with the layout's values.
    m_ui->StartBox->setCurrentIndex(1);
    m_ui->EndBox->setCurrentIndex(0);

    const auto guard = [this](auto fn) { return [this, fn] { platform::guarded(m_services.messages, fn); }; };
    // col and text are captured by value because the connection outlives the constructor; text
    // points at a string literal.
    const auto bulk = [&](QPushButton* button, int col, const char* text) {
        connect(button, &QPushButton::clicked, this,
                [this, col, text] { m_logic.setColumn(col, QString::fromLatin1(text)); });
    };
    bulk(m_ui->ShowAllBtn, PlannedLabelTable::StartShowCol, "yes");
    bulk(m_ui->ShowNoneBtn, PlannedLabelTable::StartShowCol, "no");
    bulk(m_ui->LeftAlignBtn, PlannedLabelTable::StartAlignCol, "left");
    bulk(m_ui->RightAlignBtn, PlannedLabelTable::StartAlignCol, "right");
    bulk(m_ui->EndAllBtn, PlannedLabelTable::EndShowCol, "yes");
    bulk(m_ui->EndNoneBtn, PlannedLabelTable::EndShowCol, "no");
    bulk(m_ui->EndLeftBtn, PlannedLabelTable::EndAlignCol, "left");
    bulk(m_ui->EndRightBtn, PlannedLabelTable::EndAlignCol, "right");
    const auto offsets = [&](QLineEdit* edit, int col) {
        // Emptied, the edit sets nothing: the rows show their own offsets again.
        connect(edit, &QLineEdit::textChanged, this, [this, col](const QString& text) {
            // Any other text, even a partial number like "-", is written into every row of the
            // column as it is typed.
            if (text.isEmpty())
                m_logic.restoreColumn(col);
            else
                m_logic.setColumn(col, text);
        });
    };
    offsets(m_ui->ChgEdit, PlannedLabelTable::StartChgCol);
    offsets(m_ui->TimeEdit, PlannedLabelTable::StartTimeCol);
    offsets(m_ui->EndChgEdit, PlannedLabelTable::EndChgCol);
    offsets(m_ui->EndTimeEdit, PlannedLabelTable::EndTimeCol);
    // Ties each offset column to its panel edit, so the grid's cell and the field are known to
    // belong together.
    platform::PanelFields::declare(grid, {{PlannedLabelTable::StartChgCol, m_ui->ChgEdit},
                                          {PlannedLabelTable::StartTimeCol, m_ui->TimeEdit},
                                          {PlannedLabelTable::EndChgCol, m_ui->EndChgEdit},
                                          {PlannedLabelTable::EndTimeCol, m_ui->EndTimeEdit}});
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, guard([this] { PlanAFontBtnClick(); }));
    // Store keeps the dialog open; OK closes it only when no cell was refused.
    connect(m_ui->BitBtn4, &QPushButton::clicked, this, guard([this] { StoreGrid(); }));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, guard([this] {
        if (StoreGrid())
            accept();
    }));
    platform::connectCancel(*m_ui->BitBtn2, *this);
}

TPAnnotateDetailForm::~TPAnnotateDetailForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->TGrid;
}

void TPAnnotateDetailForm::FormShow()
{
    const model::ProjectStore& store = *m_project;
    m_logic.FillGrid(store);
    m_ui->AngleCheck->setChecked(store.WorkingLayout.PlannedLabelsAlongLine != 0);
    m_ui->StartBox->setCurrentIndex(store.WorkingLayout.PlannedStartLabelContent);
    m_ui->EndBox->setCurrentIndex(store.WorkingLayout.PlannedEndLabelContent);
}

void TPAnnotateDetailForm::projectReplaced(model::ProjectStore& now)
{
    // Repointed before close(), so anything close() leads to works on the new project rather than
    // the replaced one.
    m_project = &now;
    close();
}

bool TPAnnotateDetailForm::store(platform::StoreBracket bracket)
{
    // A hidden dialog has nothing to store and does not hold up the command.
    if (!isVisible())
        return true;
    return platform::storeForCommand(m_services.messages, m_logic, *m_ui->TGrid, bracket,
                                     [this] { return StoreGrid(Mark::WhenChanged); });
}

bool TPAnnotateDetailForm::StoreGrid(Mark mark)
{
    model::ProjectStore& store = *m_project;
    bool changed = false;
    // On a refusal, tellRefusal shows the bad cell and the layout options are left untouched;
    // false keeps the dialog open.
    if (const auto refused = m_logic.StoreGrid(store, &changed)) {
        platform::tellRefusal(m_services.messages, *m_ui->TGrid, *refused);
        return false;
    }
    model::ChartParams& layout = store.WorkingLayout;
    const int along = m_ui->AngleCheck->isChecked() ? 1 : 0;
    const int start = m_ui->StartBox->currentIndex();
    const int end = m_ui->EndBox->currentIndex();
    // For example, an unchanged table with the angle box ticked while PlannedLabelsAlongLine is 0
    // still counts as changed.
    changed = changed || layout.PlannedLabelsAlongLine != along || layout.PlannedStartLabelContent != start
              || layout.PlannedEndLabelContent != end;
    layout.PlannedLabelsAlongLine = along;
    layout.PlannedStartLabelContent = start;
    layout.PlannedEndLabelContent = end;
    // Always reports even a store that changed nothing; either way no listener means no report.
    if (onChanged && (changed || mark == Mark::Always))
        onChanged({.modified = true, .redraw = true});
    return true;
}

void TPAnnotateDetailForm::PlanAFontBtnClick()
{
    model::ProjectStore& store = *m_project;
    model::ChartParams& layout = store.WorkingLayout;
    const chart::LayoutFont font(layout.PlannedLabelFontName, layout.PlannedLabelFontSize,
                                 layout.PlannedLabelFontColour, layout.PlannedLabelFontStyle);
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(font));
    if (!chosen)
        return;
    // The chart draws labels with the drawing copy of the font.
    store.DrawingSettings.PlannedLabelFont = chart::apply(*chosen, font);
    if (onChanged)
        onChanged({.modified = true});
}
