/*
 * Builds the statistics dialog from three read-only five-column grids (totals, range, selection),
 * a data-date picker, five filter lists and a comparison-series list, all bound to choices the
 * caller owns. Each showing refills the lists from the project's records, computes the statistics
 * into the project header, and copies header fields and the three tables into the widgets. Each
 * later choice is first stored in the choices, and then Compute and ShowResults run again. The
 * grids display tables held by the dialog, so the destructor removes the grids while those tables
 * still exist.
 */
#include "reports/TStatisticsDialog.h"

#include "ui_TStatisticsDialog.h"

#include "reports/Statistics.h"
#include "reports/StatisticsTables.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "platform/Declarations.h"
#include "platform/ExceptionGuard.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TypingFinisher.h"

#include <QSignalBlocker>

#include <cmath>

namespace {

// Lays out a 180 px first column, three right-aligned 80 px columns and a 140 px last column, with
// 24 px rows, and binds the grid to the table as read-only.
void setUpGrid(platform::StringGrid& grid, platform::TextTable& table, int rows)
{
    table.setColCount(5);
    table.setRowCount(rows);
    table.setColWidth(0, 180);
    for (int c = 1; c <= 3; ++c)
        table.setColWidth(c, 80);
    table.setColWidth(4, 140);
    table.setDefaultRowHeight(24);
    grid.setTable(table);
    grid.setEditing(false);
    for (int c = 1; c <= 3; ++c)
        grid.setColumnLook(c, {Qt::AlignRight});
}

// setCell takes the column first and then the row, and copies five cells from each row of cells;
// the table's row count, set in setUpGrid, has to cover cells.size().
void showTable(platform::TextTable& table, const reports::StatisticsTable& cells)
{
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < 5; ++c)
            table.setCell(static_cast<int>(c), static_cast<int>(r), cells[r][c]);
}

// Refills a list: "All" then one entry per record; the remembered item when
// it is 1 or more, else "All". One beyond the refilled list leaves the list
// without a chosen item while the selection keeps its value.
void refill(QComboBox& box, const QString& all, const QStringList& entries, int remembered)
{
    // Blocks the box's signals so clearing and refilling fire no handler for the passing indexes.
    const QSignalBlocker blocker(box);
    box.clear();
    box.addItem(all);
    box.addItems(entries);
    // Item 0 is "All", so with three entries a remembered 2 selects the second entry, 0 or less
    // selects "All", and 5 gives -1.
    box.setCurrentIndex(remembered < 1 ? 0 : remembered <= entries.size() ? remembered : -1);
}

} // namespace

TStatisticsDialog::TStatisticsDialog(model::ProjectStore& project, platform::Services& services,
                                     reports::StatisticsChoices& choices, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TStatisticsDialog>())
    , m_project(project)
    , m_services(services)
    , m_choices(choices)
    , m_totals(std::make_unique<platform::TextTable>(5))
    , m_range(std::make_unique<platform::TextTable>(5))
    , m_selection(std::make_unique<platform::TextTable>(5))
{
    m_ui->setupUi(this);
    m_ui->DatePicker->setMessages(services.messages);
    // Totals gets 4 rows, range 7 with its second row 21 px rather than 24, and selection 9.
    setUpGrid(*m_ui->TGrid, *m_totals, 4);
    setUpGrid(*m_ui->RGrid, *m_range, 7);
    m_range->setRowHeight(1, 21);
    setUpGrid(*m_ui->SGrid, *m_selection, 9);
    // Each grid as large as its rows: none of them scrolls.
    for (platform::StringGrid* grid : {m_ui->TGrid, m_ui->RGrid, m_ui->SGrid})
        grid->fitToWholeTable();
    {
        // Blocked so that setting the remembered date does not run DatePickerChange and compute
        // before the dialog is shown.
        const QSignalBlocker blocker(m_ui->DatePicker);
        m_ui->DatePicker->setDate(model::dateOf(m_choices.DataDate));
    }
    m_ui->ZeroDCheck->setChecked(m_choices.ignoreZeroDuration);
    m_ui->ZeroLCheck->setChecked(m_choices.ignoreZeroLength);
    connect(m_ui->DatePicker, &QDateEdit::dateChanged, this, &TStatisticsDialog::DatePickerChange);
    // activated fires only on the user's choice, so the setCurrentIndex calls in refillLists do
    // not come back here.
    connect(m_ui->WBSBox, &QComboBox::activated, this, &TStatisticsDialog::WBSBoxChange);
    connect(m_ui->WBSCodeBox, &QComboBox::activated, this, &TStatisticsDialog::WBSCodeBoxChange);
    connect(m_ui->Act1Box, &QComboBox::activated, this, &TStatisticsDialog::Act1BoxChange);
    connect(m_ui->Act2Box, &QComboBox::activated, this, &TStatisticsDialog::Act2BoxChange);
    connect(m_ui->Act3Box, &QComboBox::activated, this, &TStatisticsDialog::Act3BoxChange);
    connect(m_ui->ComparisonList, &QComboBox::activated, this, &TStatisticsDialog::ComparisonListChange);
    connect(m_ui->ZeroDCheck, &QCheckBox::clicked, this, &TStatisticsDialog::ZeroDCheckClick);
    connect(m_ui->ZeroLCheck, &QCheckBox::clicked, this, &TStatisticsDialog::ZeroLCheckClick);
    // The choices outlive the dialog, so its close keeps them: a date being
    // typed is read, and a refused one asks drop-or-go-back as every storing
    // window's close does, from the button as from the frame.
    platform::setCloseStores(*this, services.messages);
    platform::connectClose(*m_ui->CloseBtn, *this);
    // Each showing and each choice writes the results into the header.
    platform::declare(*this, reports::statisticsFields());
    platform::keepsForTheRun(*this);
}

TStatisticsDialog::~TStatisticsDialog()
{
    // The grids show the tables held here: they go first.
    delete m_ui->TGrid;
    delete m_ui->RGrid;
    delete m_ui->SGrid;
}

void TStatisticsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::guarded(m_services.messages, [&] { FormShow(); });
}

void TStatisticsDialog::FormShow()
{
    refillLists();   // before computing: a series no longer in use falls back to "Planned"
    Compute();
    ShowResults();
}

void TStatisticsDialog::refillLists()
{
    const model::ProjectStore& p = m_project;
    QStringList elements, codes, ac[3];
    // The project's record lists are numbered from 1, and ActivityCodeValues[c] for c = 1..3 fills
    // ac[c - 1].
    for (int i = 1; i <= p.Elements.count(); ++i)
        elements << model::readField(p.Elements[i].Description);
    for (int i = 1; i <= p.WBSCodeValues.count(); ++i)
        codes << model::readField(p.WBSCodeValues[i].Description);
    for (int c = 1; c <= 3; ++c)
        for (int i = 1; i <= p.ActivityCodeValues[c].count(); ++i)
            ac[c - 1] << model::readField(p.ActivityCodeValues[c][i].Description);
    reports::Selection& s = m_choices.selection;
    refill(*m_ui->WBSBox, QStringLiteral("All WBS values"), elements, s.wbs);
    refill(*m_ui->Act1Box, QStringLiteral("All AC1 values"), ac[0], s.ac1);
    refill(*m_ui->Act2Box, QStringLiteral("All AC2 values"), ac[1], s.ac2);
    refill(*m_ui->Act3Box, QStringLiteral("All AC3 values"), ac[2], s.ac3);
    refill(*m_ui->WBSCodeBox, QStringLiteral("All WBS Code values"), codes, s.wbsCode);

    const QSignalBlocker blocker(m_ui->ComparisonList);
    m_ui->ComparisonList->clear();
    m_ui->ComparisonList->addItem(QStringLiteral("Planned"));
    // At most three baselines are listed, and list index b is baseline b. For example, with 2 in
    // use the items are Planned, BL1 and BL2, and a remembered Series of 3 falls back to 0.
    const int inUse = std::clamp(p.BaselinesInUse, 0, 3);
    for (int b = 1; b <= inUse; ++b)
        m_ui->ComparisonList->addItem(QStringLiteral("BL%1 - %2").arg(b).arg(p.BaselineNames[b]));
    if (m_choices.Series < 0 || m_choices.Series > inUse)
        m_choices.Series = 0;
    m_ui->ComparisonList->setCurrentIndex(m_choices.Series);
}

void TStatisticsDialog::Compute()
{
    reports::StatisticsRequest r;
    r.series = m_choices.Series;
    // The two filters are read from the check boxes, and everything else comes from the stored
    // choices.
    r.ignoreZeroDuration = m_ui->ZeroDCheck->isChecked();
    r.ignoreZeroLength = m_ui->ZeroLCheck->isChecked();
    r.dataDate = m_choices.DataDate;
    r.selection = m_choices.selection;
    r.startupDate = m_project.DefaultDate;
    // The results go into the project header, and ShowResults reads them back from there.
    reports::writeStatistics(m_project.Project, reports::ComputeStatistics(m_project, r));
}

void TStatisticsDialog::ShowResults()
{
    model::ProjectHeader& h = m_project.Project;
    m_ui->NameEdit->setText(model::readField(h.Name));
    m_ui->DescriptionEdit->setText(model::readField(h.Description));
    m_ui->UnitEdit->setText(model::readField(h.ChainageUnit));
    m_ui->StartDateEdit->setText(model::formatShortDate(h.StartDate));
    // Shows the date an instant before EndDate, so an EndDate lying exactly at the start of a day
    // shows the previous day.
    m_ui->EndDateEdit->setText(model::formatShortDate(h.EndDate - 0.00001));
    const reports::StatisticsTables t = reports::statisticsTables(h, m_choices.Series);
    showTable(*m_totals, t.totals);
    showTable(*m_range, t.range);
    showTable(*m_selection, t.selection);
    // The to-date variances go back into the header before holdWithinFields, whose result is not
    // used.
    h.LengthVariance = t.lengthToDateVariance;
    h.DurationVariance = t.durationToDateVariance;
    (void)model::holdWithinFields(h);
}

void TStatisticsDialog::DatePickerChange()
{
    platform::guarded(m_services.messages, [&] {
        // Adds the picker's fixed time of day, so a picked day number N is stored as N +
        // 0.91125327547.
        m_choices.DataDate = model::dayNumber(m_ui->DatePicker->date()) + kPickerTime;
        Compute();
        ShowResults();
    });
}

void TStatisticsDialog::choose(std::int32_t& member, int index)
{
    platform::guarded(m_services.messages, [&] {
        // An index of -1 (no item chosen) is stored as 0, which means "All" or "Planned".
        member = std::max(0, index);
        Compute();
        ShowResults();
    });
}

void TStatisticsDialog::WBSBoxChange(int index) { choose(m_choices.selection.wbs, index); }
void TStatisticsDialog::WBSCodeBoxChange(int index) { choose(m_choices.selection.wbsCode, index); }
void TStatisticsDialog::Act1BoxChange(int index) { choose(m_choices.selection.ac1, index); }
void TStatisticsDialog::Act2BoxChange(int index) { choose(m_choices.selection.ac2, index); }
void TStatisticsDialog::Act3BoxChange(int index) { choose(m_choices.selection.ac3, index); }

void TStatisticsDialog::ComparisonListChange(int index)
{
    choose(m_choices.Series, index);
}

void TStatisticsDialog::ZeroDCheckClick()
{
    m_choices.ignoreZeroDuration = m_ui->ZeroDCheck->isChecked();
    // Reruns the computation through the comparison list's current index, so the series is stored
    // again unchanged and the new filter takes effect.
    ComparisonListChange(m_ui->ComparisonList->currentIndex());
}

void TStatisticsDialog::ZeroLCheckClick()
{
    m_choices.ignoreZeroLength = m_ui->ZeroLCheck->isChecked();
    ComparisonListChange(m_ui->ComparisonList->currentIndex());
}
