/*
 * Window for the progress rate against chainage report. It builds a RateReport from the project
 * and the caller's options, lists the report's planned and actual entries in two read-only
 * six-column grids, and draws the report as a graph. The report is rebuilt when the window is
 * shown and after every change of a selector or of the chainage choice. The grids and the graph
 * all read m_report, so it must be rebuilt before they are filled and redrawn. Changes are written
 * into the caller's options object, which is held by reference, so they carry over to the next
 * opening.
 */
#include "reports/TFormG2.h"

#include "ui_TFormG2.h"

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

// Both grids share the headings. Only the four figure columns, 2 to 5, are right-aligned; the
// reference and description columns keep the grid's default alignment.
void setUpTable(platform::StringGrid& grid, platform::TextTable& table, const int (&widths)[6])
{
    static const char* const headings[6] = {"Ref", "Description", "From", "To", "Duration", "Av. rate"};
    table.setColCount(6);
    table.setFixedCols(0);
    for (int c = 0; c < 6; ++c) {
        table.setHeading(c, QString::fromLatin1(headings[c]));
        table.setColWidth(c, widths[c]);
    }
    table.setRowHeight(0, 30);
    table.setDefaultRowHeight(15);
    grid.setTable(table);
    grid.setEditing(false);
    for (int c = 2; c < 6; ++c)
        grid.setColumnLook(c, {Qt::AlignRight});
}

} // namespace

TFormG2::TFormG2(const model::ProjectStore& project, platform::Services& services,
                 reports::RateReportOptions& options, QWidget* parent)
    : RateReportWindow(services, 6, parent)
    , m_ui(std::make_unique<Ui::TFormG2>())
    , m_project(project)
    , m_options(options)
{
    m_ui->setupUi(this);
    setUpFrame(
        reports::RateWindowWidgets{m_ui->Graph, m_ui->Panel1, m_ui->Splitter1, m_ui->Panel2, m_ui->Shape1, m_ui->Label1,
                                   m_ui->Shape2, m_ui->Label3, m_ui->PGrid, m_ui->AGrid},
        *m_ui->Splitter1, *m_ui->Graph);
    // The two grids differ only in the widths of their first two columns.
    setUpTable(*m_ui->PGrid, *m_planned, {35, 124, 50, 50, 50, 50});
    setUpTable(*m_ui->AGrid, *m_actual, {26, 130, 50, 50, 50, 50});
    m_ui->GlobalChainages->setChecked(m_options.globalChainages);
    m_ui->LocalChainages->setChecked(!m_options.globalChainages);
    // The graph reads m_report when it draws, so each drawing shows the report from the latest
    // BuildReport.
    m_ui->Graph->setDraw([this](platform::Canvas& canvas, QSize size) {
        reports::drawRateGraph(canvas, size, m_report);
    }, m_services.messages);
    connect(m_ui->WBSCBox, &QComboBox::activated, this, &TFormG2::WBSCBoxChange);
    connect(m_ui->DriveBox, &QComboBox::activated, this, &TFormG2::DriveBoxChange);
    connect(m_ui->AC1Box, &QComboBox::activated, this, &TFormG2::AC1BoxChange);
    connect(m_ui->AC2Box, &QComboBox::activated, this, &TFormG2::AC2BoxChange);
    connect(m_ui->AC3Box, &QComboBox::activated, this, &TFormG2::AC3BoxChange);
    connect(m_ui->GlobalChainages, &QRadioButton::clicked, this, &TFormG2::GlobalGroupClick);
    connect(m_ui->LocalChainages, &QRadioButton::clicked, this, &TFormG2::GlobalGroupClick);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFormG2::~TFormG2() = default;

void TFormG2::FormShow()
{
    // Copied on each show, so a change to the project's length decimals between openings reaches
    // the report.
    m_options.lengthDecimals = m_project.Project.LengthDecimals;
    // The five selector boxes are refilled from the project and set from the stored selection
    // before the report is built from that selection.
    reports::refillSelectors(m_project, {m_ui->WBSCBox, m_ui->DriveBox, m_ui->AC1Box, m_ui->AC2Box, m_ui->AC3Box},
                             m_options.selection, reports::Stale::Keep);
    BuildReport();
}

void TFormG2::BuildReport()
{
    const platform::BusyCursor busy;
    m_report = reports::buildRateReport(m_project, m_options);
    // One more record is passed than there are entries, and the guard returns empty text for that
    // last record; the actual grid below is filled the same way.
    m_planned->fill(static_cast<int>(m_report.planned.size()) + 1, [this](int record, int col) {
        const auto i = static_cast<std::size_t>(record);
        return i < m_report.planned.size() ? m_report.cellText(m_report.planned[i], col) : QString();
    });
    m_actual->fill(static_cast<int>(m_report.actual.size()) + 1, [this](int record, int col) {
        const auto i = static_cast<std::size_t>(record);
        return i < m_report.actual.size() ? m_report.cellText(m_report.actual[i], col) : QString();
    });
    // Rebuilt after both grids are filled, so the graph draws from the same report the grids show.
    m_ui->Graph->build();
}

// A negative index, as a combo box gives when it has no current item, is stored as 0. The report
// is rebuilt at once with the new selection.
void TFormG2::choose(std::int32_t& member, int index)
{
    platform::guarded(m_services.messages, [&] {
        member = std::max(0, index);
        BuildReport();
    });
}

void TFormG2::WBSCBoxChange(int index) { choose(m_options.selection.wbsCode, index); }
void TFormG2::DriveBoxChange(int index) { choose(m_options.selection.wbs, index); }
void TFormG2::AC1BoxChange(int index) { choose(m_options.selection.ac1, index); }
void TFormG2::AC2BoxChange(int index) { choose(m_options.selection.ac2, index); }
void TFormG2::AC3BoxChange(int index) { choose(m_options.selection.ac3, index); }

void TFormG2::GlobalGroupClick()
{
    platform::guarded(m_services.messages, [&] {
        // Both radio buttons call this slot. Only the Global button is read, so a click on Local
        // stores false.
        m_options.globalChainages = m_ui->GlobalChainages->isChecked();
        BuildReport();
    });
}
