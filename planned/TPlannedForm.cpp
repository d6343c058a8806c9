#include "planned/TPlannedForm.h"

#include "ui_TPlannedForm.h"

#include "model/ProjectStore.h"
#include "model/Scheduler.h"
#include "model/Text.h"
#include "planned/TLoopForm.h"
#include "platform/Clipboard.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TableClipboard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <utility>

using namespace plannedit;

namespace {

// Widths of columns 0..26 as the form is created.
constexpr int kWidths[kColumnCount] = {40, 39, 159, 75, 75, 70, 60, 55, 85, 80, 45, 80, 45, 70,
                                       55, 55, 60, 60, 80, 80, 50, 50, 50, 55, 55, 100, 100};

bool rightAligned(int col)
{
    return (col >= ChainageFromCol && col <= PointDurationCol) || (col >= LengthCol && col <= AverageRateCol)
           || col == FreeFloatCol || col == TotalFloatCol;
}

} // namespace

TPlannedForm::TPlannedForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TPlannedForm>())
    , m_project(project)
    , m_services(services)
    , m_logic(project, services.messages)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TPlannedForm"));
    setModal(false);

    platform::TextTable& table = m_logic.table();
    for (int c = 0; c < kColumnCount; ++c)
        table.setColWidth(c, kWidths[c]);
    table.setDefaultRowHeight(20);
    table.setRowHeight(0, 50);
    platform::StringGrid& grid = *m_ui->PGrid;
    grid.setTable(table);
    for (int c = 1; c < kColumnCount; ++c)
        if (rightAligned(c))
            grid.setColumnLook(c, {Qt::AlignRight});

    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        guard([&] {
            if (key == Qt::Key_Return) {
                const int row = currentRow();
                if (m_logic.store()) {
                    FillGrid();
                    setRow(row);
                }
                report();
            } else if (key == Qt::Key_F9) {
                commitKeepingView();
            }
        });
    };
    grid.onKeyPress = [this](QChar ch) {
        m_logic.setSchedulePending(true);
        return ch;
    };
    grid.onFixedCellClick = [this](int col, int row) {
        guard([&] {
            if (row != 0 || col < 1 || m_project.PlannedCount() == 0)
                return;
            const int current = currentRow();
            if (m_logic.sortByColumn(col))
                setRow(current);
            report();
        });
    };

    connect(m_ui->AddRowBtn, &QToolButton::clicked, this, &TPlannedForm::AddRowBtnClick);
    connect(m_ui->DeleteRowBtn, &QToolButton::clicked, this, &TPlannedForm::DeleteRowBtnClick);
    connect(m_ui->MoveRowUpBtn, &QToolButton::clicked, this, &TPlannedForm::MoveRowUpBtnClick);
    connect(m_ui->MoveRowDownBtn, &QToolButton::clicked, this, &TPlannedForm::MoveRowDownBtnClick);
    connect(m_ui->AscendBtn, &QToolButton::clicked, this, &TPlannedForm::AscendBtnClick);
    connect(m_ui->DescendBtn, &QToolButton::clicked, this, &TPlannedForm::DescendBtnClick);
    connect(m_ui->ScheduleBtn, &QToolButton::clicked, this, &TPlannedForm::ScheduleBtnClick);
    connect(m_ui->CopyBtn, &QToolButton::clicked, this, &TPlannedForm::CopyBtnClick);
    connect(m_ui->PasteBtn, &QToolButton::clicked, this, &TPlannedForm::PasteBtnClick);
    connect(m_ui->CloseFormBtn, &QToolButton::clicked, this, &TPlannedForm::CloseFormBtnClick);
    for (QComboBox* box : {m_ui->FilterBox, m_ui->Act1Box, m_ui->Act2Box, m_ui->Act3Box, m_ui->WBSCodeBox})
        connect(box, &QComboBox::activated, this, &TPlannedForm::FilterChange);

    m_logic.onScheduled = [this](const model::ScheduleResult& result) {
        for (const QString& warning : result.warnings)
            m_services.messages.warning(warning);
        if (result.outcome == model::ScheduleResult::Outcome::Loop) {
            TLoopForm loop(this);
            loop.run(m_project, result.loopTasks, m_services);
        } else if (!result.error.isEmpty()) {
            m_services.messages.error(result.error);
        }
    };
}

TPlannedForm::~TPlannedForm()
{
    if (m_registered)
        m_services.editors.remove(*this);
    // The grid shows the table the logic owns, which goes before the child widgets.
    delete m_ui->PGrid;
}

void TPlannedForm::guard(const std::function<void()>& handler)
{
    platform::guarded(m_services.messages, handler);
}

int TPlannedForm::currentRow() const
{
    return m_logic.table().row();
}

void TPlannedForm::setRow(int row)
{
    if (row < 1)
        return;
    m_ui->PGrid->setCurrentCell(std::max(1, m_logic.table().col()), std::min(row, m_logic.table().rowCount() - 1));
}

void TPlannedForm::commitKeepingView()
{
    // A commit refills the table; the rows in view and the current row stay where they were.
    const int row = currentRow();
    const int top = m_logic.table().topRow();
    if (m_logic.schedule()) {
        m_logic.table().setTopRow(std::min(top, m_logic.table().rowCount() - 1));
        setRow(row);
    }
    ShowStatistics();
    report();
}

void TPlannedForm::report()
{
    const platform::Changes changes = m_logic.takeChanges();
    if (changes.modified)
        m_project.Modified = 1;
    if (changes.any() && onChanged)
        onChanged(changes);
}

void TPlannedForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    guard([this] { FormShow(); });
    if (!m_registered) {
        m_services.editors.add(*this);
        m_registered = true;
    }
}

void TPlannedForm::FormShow()
{
    FillFilterBoxes();
    FillGrid();
    if (LastRow < m_logic.table().rowCount())
        setRow(LastRow);
}

void TPlannedForm::FillFilterBoxes()
{
    auto refill = [](QComboBox* box, const QString& all, const QStringList& values) {
        const QSignalBlocker block(box);
        const int kept = box->currentIndex();
        box->clear();
        box->addItem(all);
        box->addItems(values);
        box->setCurrentIndex(kept >= 0 && kept < box->count() ? kept : 0);
    };
    QStringList elements, wbsCodes;
    for (const model::element& e : std::as_const(m_project.Elements))
        elements << model::readField(e.Description);
    for (const model::WBSCodeValue& v : std::as_const(m_project.WBSCodeValues))
        wbsCodes << model::readField(v.Description);
    QStringList codes[3];
    for (int k = 1; k <= 3; ++k)
        for (const model::ActivityCodeValue& v : std::as_const(m_project.ActivityCodeValues[k]))
            codes[k - 1] << model::readField(v.Description);
    refill(m_ui->FilterBox, QStringLiteral("All WBS values"), elements);
    refill(m_ui->Act1Box, QStringLiteral("All AC1 values"), codes[0]);
    refill(m_ui->Act2Box, QStringLiteral("All AC2 values"), codes[1]);
    refill(m_ui->Act3Box, QStringLiteral("All AC3 values"), codes[2]);
    refill(m_ui->WBSCodeBox, QStringLiteral("All WBS Code values"), wbsCodes);
    // The lists are refilled from the project; the logic filters by them.
    plannedit::PlannedFilters filters{m_ui->FilterBox->currentIndex(), m_ui->Act1Box->currentIndex(),
                                      m_ui->Act2Box->currentIndex(), m_ui->Act3Box->currentIndex(),
                                      m_ui->WBSCodeBox->currentIndex()};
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
    const int row = currentRow();
    m_logic.fill();
    setRow(row >= 1 && row < m_logic.table().rowCount() ? row : 1);
    ShowStatistics();
}

void TPlannedForm::ShowStatistics()
{
    const QStringList texts = m_logic.statistics();
    QLabel* panels[] = {m_ui->Panel0, m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4, m_ui->Panel5};
    for (int i = 0; i < 6; ++i)
        panels[i]->setText(texts.value(i));
}

void TPlannedForm::FilterChange()
{
    guard([this] {
        const plannedit::PlannedFilters chosen{m_ui->FilterBox->currentIndex(), m_ui->Act1Box->currentIndex(),
                                               m_ui->Act2Box->currentIndex(), m_ui->Act3Box->currentIndex(),
                                               m_ui->WBSCodeBox->currentIndex()};
        if (!m_logic.setFilters(chosen))
            selectFilters(m_logic.filters());
        ShowStatistics();
        report();
    });
}

void TPlannedForm::AddRowBtnClick()
{
    guard([this] {
        if (const int row = m_logic.addRow(currentRow())) {
            setRow(row);
            ShowStatistics();
        }
        report();
    });
}

void TPlannedForm::DeleteRowBtnClick()
{
    guard([this] {
        const platform::CellRect sel = m_logic.table().selection();
        if (const int row = m_logic.deleteRows(sel.top, sel.bottom, currentRow())) {
            setRow(row);
            ShowStatistics();
        }
        report();
    });
}

void TPlannedForm::MoveRowUpBtnClick()
{
    guard([this] {
        if (const int row = m_logic.moveRowUp(currentRow()))
            setRow(row);
        report();
    });
}

void TPlannedForm::MoveRowDownBtnClick()
{
    guard([this] {
        if (const int row = m_logic.moveRowDown(currentRow()))
            setRow(row);
        report();
    });
}

void TPlannedForm::AscendBtnClick()
{
    guard([this] {
        m_logic.saveSequence();
        report();
    });
}

void TPlannedForm::DescendBtnClick()
{
    guard([this] {
        const int row = currentRow();
        if (m_logic.sortBySavedSequence())
            setRow(row);
        report();
    });
}

void TPlannedForm::ScheduleBtnClick()
{
    guard([this] { commitKeepingView(); });
}

void TPlannedForm::CopyBtnClick()
{
    guard([this] { m_services.clipboard.setText(m_logic.copyText()); });
}

void TPlannedForm::PasteBtnClick()
{
    guard([this] {
        const std::optional<QString> text = platform::textToPaste(m_services.clipboard, m_services.messages);
        if (!text)
            return;
        m_logic.paste(*text);
        selectFilters(m_logic.filters());
        setRow(1);
        ShowStatistics();
        report();
    });
}

bool TPlannedForm::storeAsCloseDoes()
{
    if (m_project.Project.AutoSchedulePlanned == 1) {
        if (!m_logic.commit())
            return false;
        m_logic.setSchedulePending(false);
        return true;
    }
    return m_logic.store();
}

void TPlannedForm::CloseFormBtnClick()
{
    guard([this] {
        const bool stored = storeAsCloseDoes();
        report();
        if (stored)
            close();
    });
}

void TPlannedForm::closeEvent(QCloseEvent* event)
{
    LastRow = currentRow();
    if (onClosing)
        onClosing();
    if (m_registered) {
        m_services.editors.remove(*this);
        m_registered = false;
    }
    // Closing marks the project modified, as the editor always did.
    m_project.Modified = 1;
    if (onChanged)
        onChanged({.modified = true, .syncRange = true});
    QDialog::closeEvent(event);
}

void TPlannedForm::keyPressEvent(QKeyEvent* event)
{
    // Esc would close the dialog without the close button's store.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    m_logic.setSchedulePending(true);
    QDialog::keyPressEvent(event);
}

bool TPlannedForm::commitOrDiscard()
{
    if (!isVisible())
        return true;
    bool stored = false;
    guard([this, &stored] { stored = storeAsCloseDoes(); });
    const platform::Changes changes = m_logic.takeChanges();
    if (changes.modified)
        m_project.Modified = 1;
    return stored;
}

void TPlannedForm::refill()
{
    if (currentProject && currentProject() != &m_project) {
        // Another project took this one's place: the editor closes, and the
        // records it was given are gone, so nothing of them is touched. Its
        // close marks the project now shown modified, as it always did.
        if (model::ProjectStore* now = currentProject())
            now->Modified = 1;
        if (onClosing)
            onClosing();
        onClosing = nullptr;
        if (m_registered) {
            m_services.editors.remove(*this);
            m_registered = false;
        }
        onChanged = nullptr;
        hide();
        deleteLater();
        return;
    }
    guard([this] {
        FillFilterBoxes();
        FillGrid();
    });
}
