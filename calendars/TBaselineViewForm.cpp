#include "calendars/TBaselineViewForm.h"

#include "ui_TBaselineViewForm.h"

#include "calendars/BaselineView.h"
#include "model/ProjectStore.h"
#include "model/StoredTextWidths.h"
#include "platform/Clipboard.h"
#include "platform/ExceptionGuard.h"
#include "platform/Services.h"
#include "platform/TableLook.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

TBaselineViewForm::TBaselineViewForm(const model::ProjectStore& project, platform::Services& services,
                                     int& chosenIndex, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TBaselineViewForm>())
    , m_project(project)
    , m_services(services)
    , ChosenIndex(chosenIndex)
    , m_formats(std::make_unique<calendars::BaselineFormats>())
{
    m_ui->setupUi(this);
    m_model = new calendars::BaselineTableModel(this);
    QTableView& grid = *m_ui->BGrid;
    grid.setModel(m_model);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    // Drawn as the other tables: word-wrapped headings, column 0 as fixed
    // cells, the focused cell aqua with blue text.
    platform::useTableLook(grid, 1);
    grid.horizontalHeader()->setSectionsMovable(true);
    grid.horizontalHeader()->setFixedHeight(45);
    grid.setWordWrap(false);

    // The list takes typing as well as a pick; typed text neither completes
    // nor becomes an item of its own.
    m_ui->ComboBox1->setCompleter(nullptr);
    // A baseline is picked by its name: no longer name finds one. It names
    // no record of its own: left blank it picks none, a free text.
    platform::holdsText(*m_ui->ComboBox1->lineEdit(), model::BaselineNameWidth, platform::TextRole::Free);
    connect(m_ui->ComboBox1, &QComboBox::activated, this,
            [this] { platform::guarded(m_services.messages, [&] { ComboBox1Change(); }); });
    connect(m_ui->ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        platform::guarded(m_services.messages, [&] { ComboBox1Typed(text); });
    });
    connect(m_ui->BitBtn2, &QPushButton::clicked, this,
            [this] { platform::guarded(m_services.messages, [&] { CopyBtnClick(); }); });
    platform::setCloseStores(*this, services.messages);
    platform::connectClose(*m_ui->BitBtn1, *this);
    // The baseline chosen is the planner's for the run (the caller keeps it).
    platform::keepsForTheRun(*this);
    FormShow();
}

TBaselineViewForm::~TBaselineViewForm() = default;

void TBaselineViewForm::FormShow()
{
    *m_formats = calendars::baselineFormats(m_project.Project);
    {
        const QSignalBlocker block(m_ui->ComboBox1);
        m_ui->ComboBox1->clear();
        m_ui->DEdit->clear();
        for (int k = 1; k <= std::min(m_project.BaselinesInUse, model::BaselineCount); ++k)
            m_ui->ComboBox1->addItem(m_project.BaselineNames[k]);
        m_ui->ComboBox1->setCurrentIndex(ChosenIndex < m_ui->ComboBox1->count() ? ChosenIndex : -1);
        // Nothing to choose: no typing that would choose nothing.
        m_ui->ComboBox1->setEnabled(m_ui->ComboBox1->count() > 0);
    }
    m_ui->BGrid->setColumnWidth(0, 40);
    const bool slot = ChosenIndex >= 0 && ChosenIndex < model::BaselineCount;
    TitleName = slot ? m_project.BaselineNames[ChosenIndex + 1] : QString();
    m_ui->DEdit->setText(slot ? m_project.BaselineDescriptions[ChosenIndex + 1] : QString());
    FillGrid();
}

void TBaselineViewForm::ComboBox1Change()
{
    const int index = m_ui->ComboBox1->currentIndex();
    if (index >= 0 && index < model::BaselineCount) {
        TitleName = m_project.BaselineNames[index + 1];
        m_ui->DEdit->setText(m_project.BaselineDescriptions[index + 1]);
    }
    FillGrid();
    ChosenIndex = index;
}

// Typed text chooses the baseline whose name it spells (letter case aside, as
// the list's own look-up does); any other text chooses none, which empties the
// table and is what the next opening shows.
void TBaselineViewForm::ComboBox1Typed(const QString& text)
{
    QComboBox& box = *m_ui->ComboBox1;
    QLineEdit& edit = *box.lineEdit();
    const int cursor = edit.cursorPosition();
    {
        const QSignalBlocker block(&box);
        box.setCurrentIndex(box.findText(text, Qt::MatchFixedString));
    }
    // Choosing an item (or none) rewrites the text; keep what was typed.
    if (edit.text() != text) {
        edit.setText(text);
        edit.setCursorPosition(cursor);
    }
    ComboBox1Change();
}

void TBaselineViewForm::FillGrid()
{
    const int k = m_ui->ComboBox1->currentIndex() + 1;
    m_model->setRows(std::make_unique<calendars::BaselineRows>(m_project, k, *m_formats));
}

void TBaselineViewForm::CopyBtnClick()
{
    const QHeaderView& header = *m_ui->BGrid->horizontalHeader();
    std::vector<int> order;
    for (int visual = 0; visual < calendars::BaselineColumnCount; ++visual)
        order.push_back(header.logicalIndex(visual));
    m_services.clipboard.setText(
        calendars::baselineClipboardText(*m_model->rows(), order, TitleName, m_ui->DEdit->text()));
}
