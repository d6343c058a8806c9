/*
 * Window for the overall average progress rates. It builds an AverageReport from the project and
 * the caller's options, fills two read-only nine-column grids with the report's planned and actual
 * rows, and draws them as a graph, simple or detailed. Every change writes into the caller's
 * options or simpleChart flag and rebuilds the report: a selector index, or one of the four radio
 * pairs (order, detail, chainages, non-productive tasks). The simple/detailed flag is also read by
 * the graph each time it draws. Options and flag are held by reference, so the choices carry over
 * to the next opening.
 */
#include "reports/TFormG3.h"

#include "ui_TFormG3.h"

#include "reports/RateGraphs.h"
#include "reports/ReportLists.h"

#include "model/ProjectStore.h"
#include "platform/BusyCursor.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"


namespace {

// The second heading is given per grid, "Description" for planned and "Comments" for actual.
// Columns 2 to 7 are right-aligned; the start-date column 8 keeps the grid's default alignment.
void setUpTable(platform::StringGrid& grid, platform::TextTable& table, const char* description,
                const int (&widths)[9])
{
    const char* const headings[9] = {"Ref", description, "From", "To", "Duration", "Cum. len", "Cum. dur",
                                     "O/A Av. rate", "Start date"};
    table.setColCount(9);
    table.setFixedCols(0);
    for (int c = 0; c < 9; ++c) {
        table.setHeading(c, QString::fromLatin1(headings[c]));
        table.setColWidth(c, widths[c]);
    }
    table.setRowHeight(0, 30);
    table.setDefaultRowHeight(15);
    grid.setTable(table);
    grid.setEditing(false);
    for (int c = 2; c < 8; ++c)
        grid.setColumnLook(c, {Qt::AlignRight});
}

// Unlike the progress rate window, the record count here is exactly the number of rows, with no
// extra record.
void fillTable(platform::TextTable& table, const reports::AverageReport& report,
               const std::vector<reports::AverageRow>& rows)
{
    // Listed rows only; with none, the heading and one empty row.
    table.fill(static_cast<int>(rows.size()), [&report, &rows](int record, int col) {
        const auto i = static_cast<std::size_t>(record);
        return i < rows.size() ? report.cellText(rows[i], col) : QString();
    });
}

} // namespace

TFormG3::TFormG3(const model::ProjectStore& project, platform::Services& services,
                 reports::AverageReportOptions& options, bool& simpleChart, QWidget* parent)
    : RateReportWindow(services, 9, parent)
    , m_ui(std::make_unique<Ui::TFormG3>())
    , m_project(project)
    , m_options(options)
    , m_simpleChart(simpleChart)
{
    m_ui->setupUi(this);
    setUpFrame(
        reports::RateWindowWidgets{m_ui->Graph, m_ui->Panel1, m_ui->Splitter1, m_ui->Panel2, m_ui->Shape1, m_ui->Label2,
                                   m_ui->Shape2, m_ui->Label3, m_ui->PGrid, m_ui->AGrid},
        *m_ui->Splitter1, *m_ui->Graph);
    // The grids differ in their second and last column widths.
    setUpTable(*m_ui->PGrid, *m_planned, "Description", {37, 96, 50, 50, 50, 50, 50, 50, 82});
    setUpTable(*m_ui->AGrid, *m_actual, "Comments", {32, 116, 50, 50, 50, 50, 50, 50, 73});
    // Each radio pair is set from one boolean, with the second button given its negation, so
    // exactly one button of each pair starts checked.
    m_ui->DateOrder->setChecked(m_options.dateOrder);
    m_ui->ChainageOrder->setChecked(!m_options.dateOrder);
    m_ui->SimpleDetail->setChecked(m_simpleChart);
    m_ui->DetailedDetail->setChecked(!m_simpleChart);
    m_ui->GlobalChainages->setChecked(m_options.base.globalChainages);
    m_ui->LocalChainages->setChecked(!m_options.base.globalChainages);
    m_ui->IncludeTasks->setChecked(m_options.includeNonProductive);
    m_ui->ExcludeTasks->setChecked(!m_options.includeNonProductive);
    // The graph reads m_report and m_simpleChart when it draws, so it follows both the latest
    // build and the latest detail choice.
    m_ui->Graph->setDraw([this](platform::Canvas& canvas, QSize size) {
        reports::drawAverageGraph(canvas, size, m_report, m_simpleChart);
    }, m_services.messages);
    connect(m_ui->WBSCBox, &QComboBox::activated, this, &TFormG3::WBSCBoxChange);
    connect(m_ui->WBSBox, &QComboBox::activated, this, &TFormG3::WBSBoxChange);
    connect(m_ui->AC1Box, &QComboBox::activated, this, &TFormG3::AC1BoxChange);
    connect(m_ui->AC2Box, &QComboBox::activated, this, &TFormG3::AC2BoxChange);
    connect(m_ui->AC3Box, &QComboBox::activated, this, &TFormG3::AC3BoxChange);
    for (QRadioButton* r : {m_ui->DateOrder, m_ui->ChainageOrder})
        connect(r, &QRadioButton::clicked, this, &TFormG3::OrderGroupClick);
    for (QRadioButton* r : {m_ui->SimpleDetail, m_ui->DetailedDetail})
        connect(r, &QRadioButton::clicked, this, &TFormG3::DetailGroupClick);
    for (QRadioButton* r : {m_ui->GlobalChainages, m_ui->LocalChainages})
        connect(r, &QRadioButton::clicked, this, &TFormG3::GlobalGroupClick);
    for (QRadioButton* r : {m_ui->IncludeTasks, m_ui->ExcludeTasks})
        connect(r, &QRadioButton::clicked, this, &TFormG3::ProductiveGroupClick);
    connect(m_ui->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TFormG3::~TFormG3() = default;

void TFormG3::FormShow()
{
    // Copied on each show, so the project's current length decimals reach the report.
    m_options.base.lengthDecimals = m_project.Project.LengthDecimals;
    // The five selectors are refilled from the project and set from the stored selection before
    // the first build.
    reports::refillSelectors(m_project, {m_ui->WBSCBox, m_ui->WBSBox, m_ui->AC1Box, m_ui->AC2Box, m_ui->AC3Box},
                             m_options.base.selection, reports::Stale::Keep);
    BuildReport();
}

void TFormG3::BuildReport()
{
    const platform::BusyCursor busy;
    // The report is built before either grid is filled, because both grids and the graph read
    // m_report.
    m_report = reports::buildAverageReport(m_project, m_options);
    fillTable(*m_planned, m_report, m_report.planned);
    fillTable(*m_actual, m_report, m_report.actual);
    // After a new order the first row is current, not the row that was.
    if (!m_report.planned.empty())
        m_planned->setRow(1);
    if (!m_report.actual.empty())
        m_actual->setRow(1);
    // Redrawn last, after both grids, so the graph matches the lists.
    m_ui->Graph->build();
}

// Negative combo indexes are stored as 0 before the rebuild.
void TFormG3::choose(std::int32_t& member, int index)
{
    platform::guarded(m_services.messages, [&] {
        member = std::max(0, index);
        BuildReport();
    });
}

// Stores the value and rebuilds. This also happens for the detail choice, although only the
// drawing reads that flag.
void TFormG3::option(bool& member, bool value)
{
    platform::guarded(m_services.messages, [&] {
        member = value;
        BuildReport();
    });
}

void TFormG3::WBSCBoxChange(int index) { choose(m_options.base.selection.wbsCode, index); }
void TFormG3::WBSBoxChange(int index) { choose(m_options.base.selection.wbs, index); }
void TFormG3::AC1BoxChange(int index) { choose(m_options.base.selection.ac1, index); }
void TFormG3::AC2BoxChange(int index) { choose(m_options.base.selection.ac2, index); }
void TFormG3::AC3BoxChange(int index) { choose(m_options.base.selection.ac3, index); }
// Each group slot reads the first button of its pair, so clicking the other button stores false.
void TFormG3::OrderGroupClick() { option(m_options.dateOrder, m_ui->DateOrder->isChecked()); }
void TFormG3::DetailGroupClick() { option(m_simpleChart, m_ui->SimpleDetail->isChecked()); }
void TFormG3::GlobalGroupClick() { option(m_options.base.globalChainages, m_ui->GlobalChainages->isChecked()); }
void TFormG3::ProductiveGroupClick() { option(m_options.includeNonProductive, m_ui->IncludeTasks->isChecked()); }
