/*
 * Progress rate against time. A period table, with daily, weekly or monthly rows, is built from
 * the project, shown in a grid and copied to the clipboard as tab-separated text. The grid hides
 * columns by giving them width 0, as chosen by the ticked series and the period and cumulative
 * choices. Recalculate is the central step. It reads every control into the shared
 * ProgressChoices, rebuilds the table, fills the grid and applies widths. It then reports an error
 * or a change in what was left out, and writes the table's range back into the date pickers with
 * their signals blocked. Column widths are saved into ProgressChoices from the grid before each
 * recalculation, on mouse-up, on a heading resize and on close. Because only positive widths are
 * saved, a hidden column comes back at its last width.
 */
#include "reports/TReport3a.h"

#include "ui_TReport3a.h"

#include "reports/ReportLists.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/Clipboard.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TypingFinisher.h"
#include "platform/TextFields.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace reports {

// Column 0, the period label, is always shown. Each series has a period column and a cumulative
// column, and each is shown only when its series is ticked and that kind of column is chosen. The
// trend column needs both trend and period. Example: Planned ticked, period on, cumulative off
// shows Planned's period column and hides its cumulative one.
std::array<bool, kColumnCount> shownColumns(const ProgressChoices& c)
{
    const auto on = [&](Series s) { return c.options.shown[static_cast<std::size_t>(s)]; };
    std::array<bool, kColumnCount> shown{};
    shown[0] = true;
    const Series all[] = {Series::Planned, Series::Actual, Series::Baseline1, Series::Baseline2,
                          Series::Baseline3, Series::User1, Series::User2};
    for (const Series s : all) {
        shown[static_cast<std::size_t>(periodColumn(s))] = on(s) && c.period;
        shown[static_cast<std::size_t>(cumulativeColumn(s))] = on(s) && c.cumulative;
    }
    shown[kTrendColumn] = c.options.trend && c.period;
    return shown;
}

// Lines are separated by CR LF: the title, the filter line, the heading row, then one line per
// table row. Column 0 is always written; columns 1 and up only when shown, tab-separated. The
// table in the grid and this text therefore have the same columns.
QString progressReportText(const PeriodTable& table, const std::array<bool, kColumnCount>& shown,
                           const QString& filterLine)
{
    // Unquoted cells, but a text a spreadsheet would read otherwise (a code
    // name in the filter line, a user field's heading) in quotes.
    QString out;
    const auto cell = [&](QStringView text, bool first) {
        if (!first)
            out += QLatin1Char('\t');
        platform::appendPlainCell(out, text);
    };
    cell(QStringLiteral("Lumvora Report - Progress Rate v Time"), true);
    out += QLatin1String("\r\n");
    cell(filterLine, true);
    out += QLatin1String("\r\n");
    cell(periodHeading(table.frequency), true);
    for (int c = 1; c < kColumnCount; ++c)
        if (shown[static_cast<std::size_t>(c)])
            cell(columnHeading(c), false);
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        out += QLatin1String("\r\n");
        cell(table.label(r), true);
        for (int c = 1; c < kColumnCount; ++c)
            if (shown[static_cast<std::size_t>(c)])
                cell(table.cellText(r, c), false);
    }
    return out;
}

// Heading cells are centred, word-wrapped and use the palette's face colour. In other rows column
// 0 is centred and the figures are right-aligned on one line. Selected cells get fixed colours
// rather than palette ones.
platform::CellDraw progressCellDraw(const platform::CellToDraw& cell, const platform::GridColours& colours)
{
    platform::CellDraw out;
    out.text = cell.text;
    if (cell.row == 0) {
        out.flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        out.fill = colours.face;
        out.textColour = colours.text;
        return out;
    }
    out.flags = (cell.col == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter | Qt::TextSingleLine;
    if (cell.selected) {
        out.fill = platform::colourFromColorRef(0x00FFFF00);       // aqua
        out.textColour = platform::colourFromColorRef(0x00FF0000); // blue
    } else {
        out.fill = colours.base;
        out.textColour = colours.text;
    }
    return out;
}

} // namespace reports

namespace {

// The seven series check boxes are found by these object names in the constructor and in
// Recalculate. Index s of this array is also the index into shown, so the order must follow the
// series order. Each name must exist in the form, because findChild returns null for an unknown
// name.
const char* const kCheckNames[reports::kSeriesCount] = {"PlannedCheck", "ActualCheck", "BL1Check", "BL2Check",
                                                        "BL3Check", "Number1Check", "Number2Check"};

} // namespace

// The grid's table is created here with all kColumnCount columns and owned by the window. The
// shown grid only displays it.
TReport3a::TReport3a(const model::ProjectStore& project, platform::Services& services,
                     reports::ProgressChoices& choices, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TReport3a>())
    , m_project(project)
    , m_services(services)
    , m_choices(choices)
    , m_grid(std::make_unique<platform::TextTable>(reports::kColumnCount))
{
    m_ui->setupUi(this);
    platform::keepsNoText(*m_ui->TrendEdit);
    m_ui->StartDatePicker->setMessages(services.messages);
    m_ui->EndDatePicker->setMessages(services.messages);
    m_grid->setFixedCols(0);
    m_grid->setDefaultRowHeight(20);
    m_grid->setRowHeight(0, 40);
    // Columns 1 and 2 start at their remembered widths: the first recalculation
    // stores what the grid holds before it applies the shown columns.
    m_grid->setColWidth(0, 75);
    // Columns 3 onward start at width 0 until the first Recalculate applies the shown set.
    for (int c = 1; c < reports::kColumnCount; ++c)
        m_grid->setColWidth(c, c <= 2 ? m_choices.ColumnWidths[static_cast<std::size_t>(c)] : 0);
    platform::StringGrid& grid = *m_ui->PGrid;
    grid.setTable(*m_grid);
    grid.setEditing(false);
    grid.setRowSizingInCells(true);
    // The figures' columns, widened for this face's digits.
    for (int c = 1; c < reports::kColumnCount; ++c)
        grid.setColumnLook(c, {Qt::AlignRight});
    // The headings are written in the grid's own font, as the cells are.
    grid.horizontalHeader()->setFont(grid.font());
    // Every cell is drawn through progressCellDraw with colours taken from the grid's current
    // palette.
    grid.onDrawCell = [this](const platform::CellToDraw& cell, platform::CellDraw& draw) { PGridDrawCell(cell, draw); };
    grid.onMouseUp = [this](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        PGridMouseUp(col, row, button, modifiers);
    };
    // The grid has no fixed column, so a drag on the headings never reaches the
    // grid's own mouse-up: a resized heading stores the widths itself.
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Width changes made by Recalculate while it applies the shown columns are not saved.
        if (!m_applyingWidths)
            rememberWidths();
    });

    const reports::PeriodOptions& o = m_choices.options;
    for (int s = 0; s < reports::kSeriesCount; ++s)
        findChild<QCheckBox*>(QString::fromLatin1(kCheckNames[s]))->setChecked(o.shown[static_cast<std::size_t>(s)]);
    m_ui->TrendCheck->setChecked(o.trend);
    m_ui->PeriodCheck->setChecked(m_choices.period);
    m_ui->CumCheck->setChecked(m_choices.cumulative);
    m_ui->ZeroDurationCheck->setChecked(o.ignoreZeroDuration);
    m_ui->AutoCheck->setChecked(o.autoRange);
    m_ui->TrendEdit->setText(o.trendPeriodText);
    QRadioButton* const frequencies[] = {m_ui->Daily, m_ui->Weekly, m_ui->Monthly};
    // The stored frequency's numeric value indexes this array, so it must be 0, 1 or 2, matching
    // the order Daily, Weekly, Monthly.
    frequencies[static_cast<int>(o.frequency)]->setChecked(true);
    showTrendUnit();
    for (QRadioButton* r : frequencies)
        connect(r, &QRadioButton::clicked, this, &TReport3a::FrequencyRadioClick);
    // The period and cumulative boxes and the five fixed series boxes all recalculate through the
    // same slot.
    for (QCheckBox* box : {m_ui->PeriodCheck, m_ui->CumCheck, m_ui->PlannedCheck, m_ui->ActualCheck, m_ui->BL1Check,
                           m_ui->BL2Check, m_ui->BL3Check})
        connect(box, &QCheckBox::clicked, this, &TReport3a::PlannedCheckClick);
    connect(m_ui->TrendCheck, &QCheckBox::clicked, this, &TReport3a::TrendCheckClick);
    connect(m_ui->Number1Check, &QCheckBox::clicked, this, &TReport3a::Number1CheckClick);
    connect(m_ui->Number2Check, &QCheckBox::clicked, this, &TReport3a::Number2CheckClick);
    connect(m_ui->ZeroDurationCheck, &QCheckBox::clicked, this, &TReport3a::ZeroDurationCheckClick);
    connect(m_ui->CalcBtn, &QPushButton::clicked, this, &TReport3a::CalcBtnClick);
    connect(m_ui->AutoCheck, &QCheckBox::clicked, this, &TReport3a::AutoCheckClick);
    connect(m_ui->StartDatePicker, &QDateEdit::dateChanged, this, &TReport3a::StartDatePickerChange);
    connect(m_ui->EndDatePicker, &QDateEdit::dateChanged, this, &TReport3a::EndDatePickerChange);
    connect(m_ui->WBSCodeBox, &QComboBox::activated, this, &TReport3a::WBSCodeBoxChange);
    connect(m_ui->WBSBox, &QComboBox::activated, this, &TReport3a::WBSBoxChange);
    connect(m_ui->AC1Box, &QComboBox::activated, this, &TReport3a::AC1BoxChange);
    connect(m_ui->AC2Box, &QComboBox::activated, this, &TReport3a::AC2BoxChange);
    connect(m_ui->AC3Box, &QComboBox::activated, this, &TReport3a::AC3BoxChange);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TReport3a::ExportBtnClick);
    // The frame's close and the Close button read the typed dates alike.
    platform::setCloseStores(*this, services.messages);
    // The options are the planner's for the run, not the project's.
    platform::keepsForTheRun(*this);
    platform::connectClose(*m_ui->CloseBtn, *this);
}

TReport3a::~TReport3a()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->PGrid;
}

void TReport3a::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, inside the message guard, so a failure while building is
    // reported rather than leaving the show unfinished.
    platform::guarded(m_services.messages, [&] { FormShow(); });
}

void TReport3a::done(int result)
{
    // FormClose runs before the dialog finishes, so every close that goes through done stores the
    // widths and the trend text.
    FormClose();
    QDialog::done(result);
}

void TReport3a::FormClose()
{
    rememberWidths();
    // A trend period typed and not yet calculated is there at the next opening.
    m_choices.options.trendPeriodText = m_ui->TrendEdit->text();
}

void TReport3a::FormShow()
{
    const model::ProjectHeader& h = m_project.Project;
    // A user field that holds text cannot be charted as a series. Its box is unchecked, disabled
    // and captioned "Text", and the series is removed from shown. A numeric field gets its box
    // back with its caption.
    const auto userBox = [&](QCheckBox* box, bool isText, const char* caption, reports::Series s) {
        if (isText) {
            box->setChecked(false);
            box->setEnabled(false);
            box->setText(QStringLiteral("Text"));
            m_choices.options.shown[static_cast<std::size_t>(s)] = false;
        } else {
            box->setEnabled(true);
            box->setText(QString::fromLatin1(caption));
        }
    };
    userBox(m_ui->Number1Check, h.UserField1IsText != 0, "Number 1", reports::Series::User1);
    userBox(m_ui->Number2Check, h.UserField2IsText != 0, "Number 2", reports::Series::User2);
    reports::refillSelectors(m_project, {m_ui->WBSCodeBox, m_ui->WBSBox, m_ui->AC1Box, m_ui->AC2Box, m_ui->AC3Box},
                             m_choices.options.selection, reports::Stale::Reset);
    // Unless the user picked a date, the range starts as the project's start and end dates.
    if (!m_choices.StartSetByUser)
        m_choices.options.manualStart = h.StartDate;
    if (!m_choices.EndSetByUser)
        m_choices.options.manualEnd = h.EndDate;
    {
        // Signals are blocked, so setting the pickers does not run their change slots. Those slots
        // would mark the dates as the user's and recalculate a second time.
        const QSignalBlocker a(m_ui->StartDatePicker), b(m_ui->EndDatePicker);
        m_ui->StartDatePicker->setDate(model::dateOf(m_choices.options.manualStart));
        m_ui->EndDatePicker->setDate(model::dateOf(m_choices.options.manualEnd));
    }
    // With an automatic range the pickers only show the table's dates and cannot be edited.
    m_ui->StartDatePicker->setEnabled(!m_choices.options.autoRange);
    m_ui->EndDatePicker->setEnabled(!m_choices.options.autoRange);
    Recalculate();
}

void TReport3a::Recalculate()
{
    // Widths the user set since the last mouse-up are kept before the shown
    // columns are applied, or hiding a column would lose its new width.
    rememberWidths();
    reports::PeriodOptions& o = m_choices.options;
    // The shown series are read back from the same named check boxes the constructor set.
    for (int s = 0; s < reports::kSeriesCount; ++s)
        o.shown[static_cast<std::size_t>(s)] = findChild<QCheckBox*>(QString::fromLatin1(kCheckNames[s]))->isChecked();
    o.trend = m_ui->TrendCheck->isChecked();
    o.trendPeriodText = m_ui->TrendEdit->text();
    o.ignoreZeroDuration = m_ui->ZeroDurationCheck->isChecked();
    o.autoRange = m_ui->AutoCheck->isChecked();
    // Any state with neither Monthly nor Weekly checked counts as Daily.
    o.frequency = m_ui->Monthly->isChecked() ? reports::Frequency::Monthly
                  : m_ui->Weekly->isChecked() ? reports::Frequency::Weekly
                                              : reports::Frequency::Daily;
    o.lengthDecimals = m_project.Project.LengthDecimals;
    m_choices.period = m_ui->PeriodCheck->isChecked();
    m_choices.cumulative = m_ui->CumCheck->isChecked();

    m_table = reports::BuildPeriodTable(m_project, o);
    // Column 0 takes the row label and the other columns the table's cell text. The record after
    // the last row gives empty text.
    m_grid->fill(static_cast<int>(m_table.rows.size()) + 1, [this](int record, int col) {
        if (record >= static_cast<int>(m_table.rows.size()))
            return QString();
        return col == 0 ? m_table.label(record) : m_table.cellText(record, col);
    });
    m_grid->setHeading(0, reports::periodHeading(o.frequency));
    for (int c = 1; c < reports::kColumnCount; ++c)
        m_grid->setHeading(c, reports::columnHeading(c));
    const std::array<bool, reports::kColumnCount> shown = reports::shownColumns(m_choices);
    // The flag is set around the width changes so the heading-resize handler does not save the
    // zero widths of hidden columns as the user's.
    m_applyingWidths = true;
    for (int c = 1; c < reports::kColumnCount; ++c)
        m_grid->setColWidth(c, shown[static_cast<std::size_t>(c)] ? m_choices.ColumnWidths[static_cast<std::size_t>(c)] : 0);
    m_applyingWidths = false;

    // On an error the grid keeps what was just filled, and the pickers are not moved to a range.
    if (!m_table.error.isEmpty()) {
        m_services.messages.error(m_table.error);
        return;
    }
    // Told once: a redraw of the same table (another period, a selector) does
    // not say it again; a change in what is left out does.
    if (m_table.leftOut != m_toldLeftOut) {
        m_toldLeftOut = m_table.leftOut;
        if (!m_toldLeftOut.isEmpty())
            m_services.messages.warning(m_toldLeftOut, QStringLiteral("Progress against Time"));
    }
    // The pickers show the table's range (also the Monday or the 1st it starts
    // on), without counting as the user's choice.
    o.manualStart = m_table.firstDay;
    o.manualEnd = m_table.lastDay;
    // These blockers last to the end of the method, so the picker changes below do not run their
    // change slots.
    const QSignalBlocker a(m_ui->StartDatePicker), b(m_ui->EndDatePicker);
    m_ui->StartDatePicker->setDate(model::dateOf(m_table.firstDay));
    m_ui->EndDatePicker->setDate(model::dateOf(m_table.lastDay));
}

void TReport3a::rememberWidths()
{
    for (int c = 1; c < reports::kColumnCount; ++c) {
        const int w = m_grid->colWidth(c);
        // Only positive widths are saved, so a hidden column keeps its earlier width. Example:
        // column 3 at 60 px is hidden and set to 0; the stored value stays 60, and ticking it
        // again restores 60.
        if (w > 0)
            m_choices.ColumnWidths[static_cast<std::size_t>(c)] = w;
    }
}

void TReport3a::choose(std::int32_t& member, int index)
{
    // A negative combo index is stored as 0, which filterLine prints as "All", and then the table
    // is recalculated.
    platform::guarded(m_services.messages, [&] {
        member = std::max(0, index);
        Recalculate();
    });
}

void TReport3a::WBSCodeBoxChange(int index) { choose(m_choices.options.selection.wbsCode, index); }
void TReport3a::WBSBoxChange(int index) { choose(m_choices.options.selection.wbs, index); }
void TReport3a::AC1BoxChange(int index) { choose(m_choices.options.selection.ac1, index); }
void TReport3a::AC2BoxChange(int index) { choose(m_choices.options.selection.ac2, index); }
void TReport3a::AC3BoxChange(int index) { choose(m_choices.options.selection.ac3, index); }

void TReport3a::PlannedCheckClick()
{
    platform::guarded(m_services.messages, [&] { Recalculate(); });
}

void TReport3a::TrendCheckClick() { PlannedCheckClick(); }
void TReport3a::Number1CheckClick() { PlannedCheckClick(); }
void TReport3a::Number2CheckClick() { PlannedCheckClick(); }
void TReport3a::ZeroDurationCheckClick() { PlannedCheckClick(); }
void TReport3a::CalcBtnClick() { PlannedCheckClick(); }

void TReport3a::PGridDrawCell(const platform::CellToDraw& cell, platform::CellDraw& draw)
{
    // The heading row is drawn 40 px high whatever it was set to.
    if (m_grid->rowHeight(0) != 40)
        m_grid->setRowHeight(0, 40);
    draw = reports::progressCellDraw(cell, platform::GridColours::fromPalette(m_ui->PGrid->palette()));
}

void TReport3a::PGridMouseUp(int, int, Qt::MouseButton, Qt::KeyboardModifiers)
{
    rememberWidths();
}

void TReport3a::FrequencyRadioClick()
{
    platform::guarded(m_services.messages, [&] {
        // Recalculate runs first, then the trend unit label is updated to follow whichever
        // frequency button is now checked.
        Recalculate();
        showTrendUnit();
    });
}

void TReport3a::showTrendUnit()
{
    m_ui->TrendLabel->setText(m_ui->Monthly->isChecked()  ? QStringLiteral("months")
                              : m_ui->Weekly->isChecked() ? QStringLiteral("weeks")
                                                          : QStringLiteral("days"));
}

void TReport3a::AutoCheckClick()
{
    platform::guarded(m_services.messages, [&] {
        const bool automatic = m_ui->AutoCheck->isChecked();
        // Turning the automatic range on clears both user flags, so the next show takes the
        // project's dates. Turning it off marks both as the user's, so the range just shown in the
        // pickers is kept as the manual range.
        m_choices.StartSetByUser = m_choices.EndSetByUser = !automatic;
        Recalculate();
        m_ui->StartDatePicker->setEnabled(!automatic);
        m_ui->EndDatePicker->setEnabled(!automatic);
    });
}

void TReport3a::StartDatePickerChange()
{
    platform::guarded(m_services.messages, [&] {
        m_choices.StartSetByUser = true;
        // The picked date is stored as the manual start and marks it as the user's, so FormShow no
        // longer replaces it with the project's start.
        m_choices.options.manualStart = model::dayNumber(m_ui->StartDatePicker->date());
        Recalculate();
    });
}

void TReport3a::EndDatePickerChange()
{
    platform::guarded(m_services.messages, [&] {
        m_choices.EndSetByUser = true;
        // The same applies to the end date and the project's end.
        m_choices.options.manualEnd = model::dayNumber(m_ui->EndDatePicker->date());
        Recalculate();
    });
}

// Index 0 of a selector prints as "All"; any other index prints that box's item text. Activity
// code titles 1 to 3 label the three activity code selectors.
QString TReport3a::filterLine() const
{
    const reports::Selection& s = m_choices.options.selection;
    const auto pick = [](const QComboBox* box, int selected) {
        return selected == 0 ? QStringLiteral("All") : box->itemText(selected);
    };
    return QStringLiteral("Filtered for: WBS Code: - %1, WBS: - %2, %3: - %4, %5: - %6, %7: - %8")
        .arg(pick(m_ui->WBSCodeBox, s.wbsCode), pick(m_ui->WBSBox, s.wbs), m_project.ActivityCodeTitles[1],
             pick(m_ui->AC1Box, s.ac1), m_project.ActivityCodeTitles[2], pick(m_ui->AC2Box, s.ac2),
             m_project.ActivityCodeTitles[3], pick(m_ui->AC3Box, s.ac3));
}

void TReport3a::ExportBtnClick()
{
    platform::guarded(m_services.messages, [&] {
        // Copies the table from the last Recalculate with the currently shown columns, so the
        // clipboard text matches what the grid shows.
        m_services.clipboard.setText(
            reports::progressReportText(m_table, reports::shownColumns(m_choices), filterLine()));
    });
}
