#include "actual/TActualForm.h"

#include "ui_TActualForm.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecomputedFields.h"
#include "model/RollUps.h"
#include "model/Text.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/DateEdit.h"
#include "platform/Declarations.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/ModifierKeys.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/StoreChange.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

using namespace actuals;

namespace {

// Refills a combo with a first item and the descriptions, keeping its index
// when that was above 0 (and still exists), else item 0.
template <class Records>
void refillCombo(QComboBox* box, const QString& first, const Records& records)
{
    const QSignalBlocker block(box);
    const int remembered = box->currentIndex();
    box->clear();
    if (!first.isNull())
        box->addItem(first);
    for (const auto& r : records)
        box->addItem(model::readField(r.Description));
    box->setCurrentIndex(remembered > 0 && remembered < box->count() ? remembered : 0);
}

QDate dateOfDay(double day)
{
    return model::dateOf(day);
}

} // namespace

TActualForm::TActualForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TActualForm>())
    , m_project(project)
    , m_services(services)
    , m_logic(project, services.messages)
    , m_registration(services, *this, *this, {.staysOnTop = true, .closeStores = true})
{
    m_ui->setupUi(this);
    // Numbers, read by their kind's reading: no text width.
    for (QLineEdit* number : {m_ui->ChgFromEdit, m_ui->ChgToEdit, m_ui->ChgFrom2Edit, m_ui->ChgTo2Edit})
        platform::keepsNoText(*number);
    setModal(false);
    const int widths[5] = {150, 150, 150, 150, 110};
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        m_ui->StatusBar->addWidget(m_panels[i]);
    }
    // The details pane keeps its height (193) when the window is sized.
    m_ui->Splitter1->setStretchFactor(0, 1);
    m_ui->Splitter1->setStretchFactor(1, 0);
    m_ui->Splitter1->setSizes({460, 193});
    m_ui->AGrid->setTable(m_logic.table());
    wireGrid();
    wirePane();

    connect(m_ui->AddRow, &QToolButton::clicked, this, &TActualForm::AddBtnClick);
    connect(m_ui->DeleteRow, &QToolButton::clicked, this, &TActualForm::DeleteBtnClick);
    connect(m_ui->MoveUp, &QToolButton::clicked, this, &TActualForm::MoveRowUpBtnClick);
    connect(m_ui->MoveDown, &QToolButton::clicked, this, &TActualForm::MoveRowDownBtnClick);
    connect(m_ui->SortUp, &QToolButton::clicked, this, &TActualForm::SortUpBtnClick);
    connect(m_ui->SortDown, &QToolButton::clicked, this, &TActualForm::SortDownBtnClick);
    connect(m_ui->Schedule, &QToolButton::clicked, this, &TActualForm::ScheduleBtn1Click);
    connect(m_ui->Copy, &QToolButton::clicked, this, &TActualForm::CopyBtn1Click);
    connect(m_ui->Paste, &QToolButton::clicked, this, &TActualForm::PasteBtn1Click);
    platform::pastesBy(*m_ui->AGrid, *m_ui->Paste);
    // BitBtn1Click: the button closes as Alt+F4 and the title bar do; the
    // close (FormClose) stores or asks, whichever way it comes.
    platform::connectClose(*m_ui->CloseForm, *this);
    for (QComboBox* box : {m_ui->FilterBox, m_ui->Act1Box, m_ui->Act2Box, m_ui->Act3Box, m_ui->WBSCodeBox}) {
        box->addItem(QString());
        connect(box, &QComboBox::activated, this, &TActualForm::FilterBoxChange);
    }
    // A store follows the records: the latest actual date and the project's
    // end in the header, the elements' actual summaries.
    platform::declare(*this, model::actualSummaryFields().in(&model::ProjectStore::Project,
                                                             &model::ProjectHeader::LatestActualDate,
                                                             &model::ProjectHeader::EndDate));
}

TActualForm::~TActualForm()
{
    // Hidden while the table the grid shows still exists: the dialog's own
    // destructor would hide it after the table is gone.
    hide();
}

// ---- Life cycle ----

void TActualForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::guarded(m_services.messages, [&] { FormShow(); });
}

void TActualForm::FormShow()
{
    m_logic.forgetFirstByKey();
    m_logic.updateFormats();
    refillCombo(m_ui->DriveBox, QString(), m_project.Elements.records());
    refillCombo(m_ui->FilterBox, QStringLiteral("All WBS values"), m_project.Elements.records());
    refillCombo(m_ui->Act1Box, QStringLiteral("All AC1 values"), m_project.ActivityCodeValues[1].records());
    refillCombo(m_ui->Act2Box, QStringLiteral("All AC2 values"), m_project.ActivityCodeValues[2].records());
    refillCombo(m_ui->Act3Box, QStringLiteral("All AC3 values"), m_project.ActivityCodeValues[3].records());
    refillCombo(m_ui->WBSCodeBox, QStringLiteral("All WBS Code values"), m_project.WBSCodeValues.records());
    QLabel* labels[3] = {m_ui->ActCode1Label, m_ui->ActCode2Label, m_ui->ActCode3Label};
    QComboBox* boxes[3] = {m_ui->ActCode1Box, m_ui->ActCode2Box, m_ui->ActCode3Box};
    for (int k = 0; k < 3; ++k) {
        labels[k]->setText(m_project.ActivityCodeTitles[k + 1]);
        const QSignalBlocker block(boxes[k]);
        boxes[k]->clear();
        boxes[k]->addItem(QStringLiteral("None"));
        for (const auto& v : m_project.ActivityCodeValues[k + 1].records())
            boxes[k]->addItem(model::readField(v.Description));
        boxes[k]->setCurrentIndex(0);
    }
    m_logic.setFilters(filterChoice());
    m_logic.FillGrid();
    if (m_rememberedRow < m_logic.table().rowCount())
        m_logic.table().setRow(m_rememberedRow);
    ShowDetails(m_logic.detailsPosition());
    showStatistics();
}

bool TActualForm::FormClose()
{
    m_rememberedRow = m_logic.table().row();
    if (m_project.ActualCount() > 0 || m_logic.table().rowCount() >= 3) {
        if (storeAsCloseDoes() == CloseStore::Stay)
            return false;
        // However the window closes, the elements' summaries leave it in
        // step with the records, changed elsewhere meanwhile or not.
        const bool summaries = rollUpChanged();
        // Only what differs marks the project: a planner who looked and
        // closed is not asked to save.
        const bool stored = m_logic.takeChanges().modified;
        report({.modified = stored || summaries, .redraw = true, .fillLayoutList = true});
    }
    return true;
}

void TActualForm::chainagesToCells()
{
    const std::pair<QLineEdit*, int> chainages[] = {{m_ui->ChgFromEdit, ChgFromCol}, {m_ui->ChgToEdit, ChgToCol},
                                                    {m_ui->ChgFrom2Edit, ChgFrom2Col}, {m_ui->ChgTo2Edit, ChgTo2Col}};
    for (const auto& [edit, col] : chainages)
        if (!m_showing && edit->isModified() && edit->text() != m_logic.table().cell(col, m_logic.table().row()))
            m_logic.setCurrentCell(col, edit->text());
}

TActualForm::CloseStore TActualForm::storeAsCloseDoes()
{
    chainagesToCells();
    const auto store = [this] {
        return dropRefusedOrGoBack() && m_logic.StoreGrid() ? CloseStore::GoOn : CloseStore::Stay;
    };
    if (m_project.Project.AutoScheduleActual == 1)
        return store();
    // Without automatic storing the close leaves the records as they were,
    // but what the planner typed never goes without a word.
    if (!m_logic.typed())
        return CloseStore::GoOn;
    const platform::Answer answer = m_services.messages.ask(
        QStringLiteral("\"Auto Schedule at Actual Form close\" is off: the rows typed in the table are not "
                       "stored.\n\nStore them?"),
        QStringLiteral("Confirm"), platform::Buttons::YesNoCancel);
    switch (answer) {
    case platform::Answer::Yes: return store();
    case platform::Answer::No: return CloseStore::Declined;
    default:
        platform::bringUp(*m_ui->AGrid);
        return CloseStore::Stay;
    }
}

bool TActualForm::dropRefusedOrGoBack()
{
    return platform::dropRefusedOrGoBack(m_services.messages, m_logic,
                                         [this](int col, int row) { goToCell(col, row); });
}

void TActualForm::goToCell(int col, int row)
{
    platform::goBackTo(*m_ui->AGrid, col, row, [this] { afterCommand(); });
}

bool TActualForm::rollUpChanged()
{
    const auto held = std::as_const(m_project.Elements).records();
    const std::vector<model::element> before(held.begin(), held.end());
    model::RollUpActuals(m_project.Elements.records(), m_project.Actuals.records());
    const auto after = std::as_const(m_project.Elements).records();
    return !std::equal(before.begin(), before.end(), after.begin(), after.end(),
                       [](const model::element& a, const model::element& b) {
                           return std::memcmp(&a, &b, sizeof(model::element)) == 0;
                       });
}

void TActualForm::closeEvent(QCloseEvent* event)
{
    if (platform::closeStoring(*event, m_services.messages, [this] { return FormClose(); })) {
        m_logic.forgetFirstByKey();
        event->accept();
    }
}

bool TActualForm::commitOrDiscard()
{
    // A refused value stops the command (File > Save saves nothing), and the
    // planner is put in its cell.
    bool stored = false;
    platform::guarded(m_services.messages, [&] {
        chainagesToCells();
        stored = m_logic.StoreGrid();
    });
    afterCommand();
    if (!stored && isVisible())
        platform::guarded(m_services.messages, [&] {
            if (const std::optional<platform::CellRefusal> refused = m_logic.refusal())
                goToCell(refused->col, refused->row);
        });
    return stored;
}

void TActualForm::refill()
{
    // Rows typed and, at a project close that then did not happen, not to
    // be stored: the planner finds them as they were left.
    if (std::exchange(m_keepTyping, false) && m_logic.typed())
        return;
    platform::guarded(m_services.messages, [&] {
        FormShow();
    });
}

bool TActualForm::storeAsClosing()
{
    // A hidden editor stored (or was told not to) as it closed; its table is
    // filled again at the next showing.
    if (!isVisible())
        return true;
    CloseStore stored = CloseStore::Stay;
    platform::guarded(m_services.messages, [&] { stored = storeAsCloseDoes(); });
    m_keepTyping = stored == CloseStore::Declined;
    // Only a store that changed a record marks the project: right after a
    // save nothing differs, and nothing is asked.
    if (m_logic.takeChanges().modified)
        report({.modified = true});
    return stored != CloseStore::Stay;
}

void TActualForm::closeEmpty()
{
    m_keepTyping = false;
    m_logic.clearTable();
    for (QComboBox* box : {m_ui->FilterBox, m_ui->Act1Box, m_ui->Act2Box, m_ui->Act3Box, m_ui->WBSCodeBox})
        box->setCurrentIndex(0);
    hide();
}

void TActualForm::report(const platform::Changes& changed)
{
    m_changes |= changed;
    if (onChanges)
        onChanges(changed);
}

void TActualForm::projectReplaced(model::ProjectStore&)
{
    // The window closes empty with the project it showed; what it held was
    // stored (or not, as the planner chose) before the project went.
    closeEmpty();
    closedWithProject();
}

void TActualForm::closedWithProject()
{
    if (const std::function<void()> drop = onClosedWithProject)
        drop();
}

template <class Command>
bool TActualForm::changeRecords(Command&& command)
{
    bool ran = false;
    platform::guarded(m_services.messages,
                      [&] { ran = platform::changeStore(m_services.editors, std::forward<Command>(command), this); });
    return ran;
}

void TActualForm::afterCommand()
{
    {
        const QSignalBlocker block(m_ui->FilterBox);
        if (m_logic.filters().wbs == 0 && m_ui->FilterBox->currentIndex() > 0)
            m_ui->FilterBox->setCurrentIndex(0);
    }
    showStatistics();
    ShowDetails(m_logic.detailsPosition());
    const platform::Changes changed = m_logic.takeChanges();
    if (changed.any())
        report(changed);
}

void TActualForm::showStatistics()
{
    const QStringList& panels = m_logic.statistics();
    for (int i = 0; i < 4 && i < panels.size(); ++i)
        m_panels[i]->setText(panels[i]);
}

actuals::FilterChoice TActualForm::filterChoice() const
{
    return {m_ui->FilterBox->currentIndex(), m_ui->Act1Box->currentIndex(), m_ui->Act2Box->currentIndex(),
            m_ui->Act3Box->currentIndex(), m_ui->WBSCodeBox->currentIndex()};
}

// ---- Commands ----

void TActualForm::AddBtnClick()
{
    const int records = m_logic.store().ActualCount();
    changeRecords([&] { m_logic.AddBtnClick(); });
    afterCommand();
    if (m_logic.store().ActualCount() > records)
        m_ui->AGrid->focusRow(m_logic.table().row());
}

void TActualForm::DeleteBtnClick()
{
    changeRecords([&] { m_logic.DeleteBtnClick(); });
    afterCommand();
}

void TActualForm::MoveRowUpBtnClick()
{
    changeRecords([&] { m_logic.MoveRowUpBtnClick(); });
    afterCommand();
}

void TActualForm::MoveRowDownBtnClick()
{
    changeRecords([&] { m_logic.MoveRowDownBtnClick(); });
    afterCommand();
}

void TActualForm::SortUpBtnClick()
{
    platform::guarded(m_services.messages, [&] { m_logic.SortUpBtnClick(); });
    afterCommand();
}

void TActualForm::SortDownBtnClick()
{
    changeRecords([&] { m_logic.SortDownBtnClick(); });
    afterCommand();
}

void TActualForm::ScheduleBtn1Click()
{
    platform::guarded(m_services.messages, [&] {
        if (m_logic.table().cell(RefCol, 1).isEmpty())
            return;
        const int top = m_logic.table().topRow();
        const int row = m_logic.table().row();
        m_logic.StoreGrid();
        m_logic.table().setTopRow(std::min(top, m_logic.table().rowCount() - 1));
        m_logic.table().setRow(std::min(row, m_logic.table().rowCount() - 1));
    });
    afterCommand();
}

void TActualForm::CopyBtn1Click()
{
    platform::guarded(m_services.messages, [&] {
        const platform::BusyCursor busy;
        m_services.clipboard.setText(m_logic.copyText());
    });
}

void TActualForm::PasteBtn1Click()
{
    platform::guarded(m_services.messages, [&] {
        if (!m_services.clipboard.hasText())
            return;
        const platform::BusyCursor busy;
        const QString text = m_services.clipboard.text();
        changeRecords([&] { m_logic.paste(text); });
    });
    afterCommand();
}

void TActualForm::FilterBoxChange()
{
    platform::guarded(m_services.messages, [&] {
        if (!m_logic.StoreGrid()) {
            // The table keeps the rows it shows; so do the combos.
            selectFilters(m_logic.filters());
            return;
        }
        m_logic.setFilters(filterChoice());
        m_logic.FillGrid();
        m_logic.table().setRow(m_logic.table().rowCount() - 1);
    });
    afterCommand();
}

void TActualForm::selectFilters(const actuals::FilterChoice& filters)
{
    const std::pair<QComboBox*, int> boxes[] = {{m_ui->FilterBox, filters.wbs}, {m_ui->Act1Box, filters.code1},
                                                {m_ui->Act2Box, filters.code2}, {m_ui->Act3Box, filters.code3},
                                                {m_ui->WBSCodeBox, filters.wbsCode}};
    for (const auto& [box, index] : boxes) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }
}

// ---- Grid ----

void TActualForm::wireGrid()
{
    platform::StringGrid& g = *m_ui->AGrid;
    for (int c = 0; c < ColCount; ++c)
        g.setColumnLook(c, {ActualTable::columnAlignment(c), false, ActualTable::computedColumn(c)});
    g.setRowMoving(true);
    m_logic.table().setRowHeight(0, 50);       // the heading's height once the cells are drawn
    g.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        // A modifier alone does nothing; in an empty table, neither does a
        // key that neither types nor moves: the first record comes from one
        // that does. A held Down appends nothing.
        const platform::TableAct& act = m_ui->AGrid->act();
        if (platform::modifierKey(key) || (m_logic.emptyTable() && !platform::makesFirstRecord(act)))
            return;
        const ActualTable::Key k = key == Qt::Key_Up                                   ? ActualTable::Key::Up
                                   : key == Qt::Key_Down && platform::appendsRecord(act) ? ActualTable::Key::Down
                                   : key == Qt::Key_Return                             ? ActualTable::Key::Enter
                                                                                       : ActualTable::Key::Other;
        // Only a key that adds a record makes the other editors fill again.
        // An editor that refused it has the keyboard in its field now: the
        // key is typed nowhere, so the next key goes there and asks nothing.
        if (m_logic.keyAddsRecord(k)) {
            if (!changeRecords([&] { m_logic.keyDown(k); })) {
                m_ui->AGrid->dropKey();
                return;
            }
        } else {
            platform::guarded(m_services.messages, [&] { m_logic.keyDown(k); });
        }
        platform::guarded(m_services.messages, [&] { syncBoxesToRow(); });
        afterCommand();
    };
    g.onKeyPress = [this](QChar ch) { return ActualTable::acceptKey(m_logic.table().col(), ch); };
    g.onCellHoldsNothing = [this](int col, int row) { return m_logic.holdsNothing(col, row); };
    g.setCellJudge(m_services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    g.onKeyUp = [this](int key, Qt::KeyboardModifiers) {
        // Escape gave up the cell's edit, if one was open; a value the store
        // refuses is given up too, so the planner is never held by it.
        bool restored = false;
        // A WBS or code number outside its list stays as typed, for the cell's
        // judge to refuse with the list's range.
        platform::guarded(m_services.messages, [&] {
            restored = key == Qt::Key_Escape && m_logic.restoreRefused(m_logic.table().row(), m_logic.table().col());
            // A first record only the key given up made goes with it.
            if (key == Qt::Key_Escape && m_logic.firstByKey() && !m_ui->AGrid->cellEditorOpen()) {
                bool given = false;
                changeRecords([&] { given = m_logic.giveUpFirstRecord(); });
                restored = given || restored;
            }
        });
        if (restored)
            afterCommand();
    };
    g.onClick = [this] {
        // A right or middle click looks for a menu or a paste: no first record.
        if (m_logic.emptyTable() && platform::makesFirstRecord(m_ui->AGrid->act()))
            changeRecords([&] { m_logic.click(); });
        platform::guarded(m_services.messages, [&] { syncBoxesToRow(); });
        afterCommand();
    };
    g.onFixedCellClick = [this](int col, int row) {
        if (row != 0 || col < 1 || m_project.ActualCount() == 0)
            return;
        changeRecords([&] { m_logic.SortByColumn(col); });
        afterCommand();
    };
    g.onRowDragPress = [this] {
        // The typing stays for its correction, with the keyboard in its cell.
        std::optional<platform::CellRefusal> refused;
        platform::guarded(m_services.messages, [&] {
            if ((refused = m_logic.refusal()))
                platform::tellRefusal(m_services.messages, *m_ui->AGrid, *refused, platform::RefusalBox::Error,
                                      [this] { afterCommand(); });
        });
        return !refused;
    };
    g.onRowMoved = [this](int from, int to) {
        // The table moved the row already: row `to` shows the dragged record,
        // and the record that was at `to` sits one row towards `from`.
        const int neighbour = to > from ? to - 1 : to + 1;
        if (!changeRecords([&] { m_logic.AGridRowMoved(neighbour, to); }))
            m_logic.table().moveRow(to, from);     // another editor kept its rows: the drag is undone
        afterCommand();
    };
    g.onDrawCell = [this](const platform::CellToDraw& cell, platform::CellDraw& draw) {
        if (cell.row > 0 && cell.col > 0)
            draw.text = m_logic.drawText(cell.col, cell.row);
    };
    g.onGetEditMask = [](int, int) { return QString(); };
}

void TActualForm::syncBoxesToRow()
{
    const int row = m_logic.table().row();
    const QSignalBlocker b(m_ui->DriveBox);
    if (const auto wbs = model::parseInteger(m_logic.table().cell(WbsCol, row)))
        m_ui->DriveBox->setCurrentIndex(*wbs - 1);
    QComboBox* boxes[3] = {m_ui->ActCode1Box, m_ui->ActCode2Box, m_ui->ActCode3Box};
    for (int k = 0; k < 3; ++k) {
        const QSignalBlocker bk(boxes[k]);
        const auto code = model::parseInteger(m_logic.table().cell(Code1Col + k, row));
        boxes[k]->setCurrentIndex(code && *code < boxes[k]->count() ? *code : 0);
    }
}

// ---- Details pane ----

int TActualForm::lineBoxIndex() const
{
    return m_ui->BoxRadio->isChecked() ? 1 : m_ui->MilestoneRadio->isChecked() ? 2 : 0;
}

void TActualForm::setLineBoxIndex(int kind)
{
    if (kind == lineBoxIndex() && (kind != 0 || m_ui->LineRadio->isChecked()))
        return;
    QRadioButton* radios[3] = {m_ui->LineRadio, m_ui->BoxRadio, m_ui->MilestoneRadio};
    radios[std::clamp(kind, 0, 2)]->setChecked(true);
    LineBoxRadioClick(std::clamp(kind, 0, 2));
}

void TActualForm::wirePane()
{
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_ui->LineRadio, 0);
    kinds->addButton(m_ui->BoxRadio, 1);
    kinds->addButton(m_ui->MilestoneRadio, 2);
    m_ui->LineRadio->setChecked(true);
    // A line has no second pair: what it would take there is stored nowhere.
    showSecondPair(false);
    connect(kinds, &QButtonGroup::idClicked, this, [this](int id) {
        platform::guarded(m_services.messages, [&] { LineBoxRadioClick(id); });
    });
    connect(m_ui->DriveBox, &QComboBox::activated, this,
            [this](int index) { m_logic.setCurrentCell(WbsCol, QString::number(index + 1)); });
    platform::holdsText(*m_ui->DescriptionEdit, m_logic.table().heldText(DescriptionCol));
    connect(m_ui->DescriptionEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.setCurrentCell(DescriptionCol, text); });
    for (platform::DateEdit* picker : {m_ui->DateFromPicker, m_ui->DateToPicker})
        picker->setMessages(m_services.messages);
    connect(m_ui->DateFromPicker, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!m_showing)
            m_logic.setCurrentCell(DateFromCol, model::formatShortDate(model::dayNumber(date)));
    });
    connect(m_ui->DateToPicker, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!m_showing)
            m_logic.setCurrentCell(DateToCol, model::formatShortDate(model::dayNumber(date)));
    });
    m_ui->DateFromPicker->installEventFilter(this);
    m_ui->DateToPicker->installEventFilter(this);
    const struct {
        QLineEdit* edit;
        int col;
    } chainages[] = {{m_ui->ChgFromEdit, ChgFromCol}, {m_ui->ChgToEdit, ChgToCol},
                     {m_ui->ChgFrom2Edit, ChgFrom2Col}, {m_ui->ChgTo2Edit, ChgTo2Col}};
    for (const auto& c : chainages) {
        QLineEdit* edit = c.edit;
        const int col = c.col;
        connect(edit, &QLineEdit::returnPressed, this, [this, edit, col] {
            m_logic.setCurrentCell(col, edit->text());
            platform::guarded(m_services.messages, [&] { m_logic.StoreGrid(); });
            afterCommand();
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, col] {
            if (!m_showing && edit->isModified())
                m_logic.setCurrentCell(col, edit->text());
        });
    }
    // The details show the current row's cells: a value typed there and
    // refused is corrected there.
    platform::PanelFields::declare(
        *m_ui->AGrid, {{DescriptionCol, m_ui->DescriptionEdit}, {DateFromCol, m_ui->DateFromPicker},
                       {DateToCol, m_ui->DateToPicker}, {ChgFromCol, m_ui->ChgFromEdit}, {ChgToCol, m_ui->ChgToEdit},
                       {ChgFrom2Col, m_ui->ChgFrom2Edit}, {ChgTo2Col, m_ui->ChgTo2Edit}});
    QComboBox* boxes[3] = {m_ui->ActCode1Box, m_ui->ActCode2Box, m_ui->ActCode3Box};
    for (int k = 0; k < 3; ++k)
        connect(boxes[k], &QComboBox::activated, this, [this, k](int index) {
            m_logic.setCurrentCell(Code1Col + k, index >= 1 ? QString::number(index) : QString());
        });
}

bool TActualForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_ui->DateFromPicker || watched == m_ui->DateToPicker) && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            platform::guarded(m_services.messages, [&] { m_logic.StoreGrid(); });
            afterCommand();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TActualForm::showSecondPair(bool box)
{
    for (QLineEdit* e : {m_ui->ChgFrom2Edit, m_ui->ChgTo2Edit, m_ui->Length2Edit1, m_ui->ARate2Edit1}) {
        e->setEnabled(box);
        if (!box)
            e->clear();
    }
}

void TActualForm::LineBoxRadioClick(int kind)
{
    const bool box = kind == 1;
    showSecondPair(box);
    if (box) {
        m_ui->ChgFrom2Edit->setText(m_ui->ChgFromEdit->text());
        m_ui->ChgTo2Edit->setText(m_ui->ChgToEdit->text());
    }
    m_logic.setKindOfCurrentRow(kind);
}

void TActualForm::ShowDetails(int position)
{
    const QScopedValueRollback showing(m_showing, true);
    const Details d = m_logic.details(position);
    // A position outside the records while records exist changes only the box group below.
    if (!d.empty || m_project.ActualCount() == 0) {
        const QSignalBlocker b1(m_ui->DriveBox), b2(m_ui->DateFromPicker), b3(m_ui->DateToPicker);
        m_ui->RefEdit->setText(d.ref);
        m_ui->DescriptionEdit->setText(d.description);
        m_ui->DriveBox->setCurrentIndex(d.wbsIndex);
        m_ui->DateFromPicker->setDate(dateOfDay(d.dateFrom));
        m_ui->DateToPicker->setDate(dateOfDay(d.dateTo));
        m_ui->ChgFromEdit->setText(d.chgFrom);
        m_ui->ChgToEdit->setText(d.chgTo);
        setLineBoxIndex(d.kind);
        m_ui->DurationEdit1->setText(d.duration);
        m_ui->LengthEdit1->setText(d.length);
        m_ui->ARateEdit1->setText(d.rate);
        m_ui->ChgFrom2Edit->setText(d.chgFrom2);
        m_ui->ChgTo2Edit->setText(d.chgTo2);
        m_ui->Length2Edit1->setText(d.length2);
        m_ui->ARate2Edit1->setText(d.rate2);
        QComboBox* boxes[3] = {m_ui->ActCode1Box, m_ui->ActCode2Box, m_ui->ActCode3Box};
        for (int k = 0; k < 3; ++k) {
            const QSignalBlocker bk(boxes[k]);
            const int code = d.codes[static_cast<size_t>(k)];
            boxes[k]->setCurrentIndex(code >= 0 && code < boxes[k]->count() ? code : 0);
        }
        m_ui->StartDateEdit->setText(d.startDate);
        m_ui->EndDateEdit->setText(d.endDate);
        m_ui->ChgFromEdit1->setText(d.localFrom);
        m_ui->ChgToEdit1->setText(d.localTo);
        m_ui->GSCEdit->setText(d.globalFrom);
        m_ui->GECEdit->setText(d.globalTo);
        m_ui->DurationEdit->setText(d.sumDuration);
        m_ui->LengthEdit->setText(d.sumLength);
        m_ui->ARateEdit->setText(d.sumRate);
        m_ui->LSC2Edit->setText(d.localFrom2);
        m_ui->LEC2Edit->setText(d.localTo2);
        m_ui->GSC2Edit->setText(d.globalFrom2);
        m_ui->GEC2Edit->setText(d.globalTo2);
        m_ui->Length2Edit->setText(d.sumLength2);
        m_ui->ARate2Edit->setText(d.sumRate2);
    }
    if (lineBoxIndex() == 0)
        for (QLineEdit* e : {m_ui->Length2Edit1, m_ui->ARate2Edit1, m_ui->LSC2Edit, m_ui->LEC2Edit, m_ui->GSC2Edit,
                             m_ui->GEC2Edit, m_ui->Length2Edit, m_ui->ARate2Edit})
            e->clear();
}
