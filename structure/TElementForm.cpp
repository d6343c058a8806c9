/*
 * Runs the WBS element window: a text table laid out by ElementTable, a detail panel for the
 * current row, and the row commands. Panel fields, pick lists and swatches write each change
 * straight into the current row's cell through writeCell. m_showing is raised while the panel is
 * filled from the table, so those fills never echo back into cells. Cell text reaches the project
 * only through m_logic.StoreGrid, which runs on Enter, Delete, copy, the codes button and closing.
 * Row commands return a RowOutcome, and apply turns it into messages, change flags and a new
 * current row.
 */
#include "structure/TElementForm.h"

#include "ui_TElementForm.h"

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/Clipboard.h"
#include "platform/ColourDialogs.h"
#include "platform/ColourSwatch.h"
#include "platform/Colours.h"
#include "platform/DialogRunner.h"
#include "platform/MessageBoxes.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/StoreChange.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TypingFinisher.h"
#include "structure/TDeleteTaskForm.h"
#include "structure/TTaskGroupCopyForm.h"
#include "structure/TWBSCodeForm.h"

#include "model/ColourText.h"
#include "model/NumberFormat.h"
#include "platform/TextFields.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QScopedValueRollback>

using structure::ElementTable;

namespace {

// Builds a colour swatch on the shared colour dialogs, gives it owner at construction, names it,
// and places it in the layout slot; the form keeps the returned pointer to set and read its
// colour.
platform::ColourSwatch* addSwatch(platform::ColourDialogs& colours, QWidget* owner, QLayout& slot, const QString& name,
                                  const QString& tip)
{
    auto* swatch = new platform::ColourSwatch(colours, owner);
    swatch->setObjectName(name);
    swatch->setToolTip(tip);
    slot.addWidget(swatch);
    return swatch;
}

void setColumnLooks(platform::StringGrid& grid)
{
    // Description is left-aligned, chainage right-aligned and every other column centred; only the
    // planned and actual colour columns draw a swatch.
    for (int col = 0; col < ElementTable::Columns; ++col) {
        const bool swatch = col == ElementTable::PlannedColourCol || col == ElementTable::ActualColourCol;
        Qt::Alignment align = Qt::AlignHCenter;
        if (col == ElementTable::DescriptionCol)
            align = Qt::AlignLeft;
        else if (col == ElementTable::ChainageCol)
            align = Qt::AlignRight;
        // The counts are worked out, never typed.
        const bool count = col == ElementTable::PlannedCountCol || col == ElementTable::ActualCountCol;
        // Each look is {alignment, draws a swatch, is a worked-out count}.
        grid.setColumnLook(col, {align, swatch, count});
    }
    // A cell that is not a colour is drawn without a swatch.
    grid.setSwatchColour([](const QString& text) -> std::optional<QColor> {
        const std::optional<model::Colour> colour = model::colourFromText(text);
        if (!colour)
            return std::nullopt;
        return platform::toQColor(*colour);
    });
}

} // namespace

// The delete and copy dialogs are built once here and reused by every Delete and copy.
TElementForm::TElementForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TElementForm>())
    , m_project(project)
    , m_services(services)
    , m_deleteForm(std::make_unique<TDeleteTaskForm>(this))
    , m_copyForm(std::make_unique<TTaskGroupCopyForm>(services.messages, this))
{
    m_ui->setupUi(this);
    platform::keepsNoText(*m_ui->AThickEdit);
    platform::keepsNoText(*m_ui->DatumEdit);
    platform::keepsNoText(*m_ui->PThickEdit);
    m_logic.setUp();
    // The description's field beside the table holds what its column does.
    platform::holdsText(*m_ui->NameEdit, m_table.heldText(ElementTable::DescriptionCol));

    m_pShape = addSwatch(services.colours, this, *m_ui->pShapeSlot, QStringLiteral("pShape"),
                         QStringLiteral("Planned line colour"));
    m_aShape = addSwatch(services.colours, this, *m_ui->aShapeSlot, QStringLiteral("aShape"),
                         QStringLiteral("Actual line colour"));

    platform::StringGrid& grid = *m_ui->DGrid;
    // The grid asks m_logic, for any column and row, whether the cell's value would be refused,
    // using services.messages for what it tells.
    grid.setCellJudge(services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    grid.setTable(m_table);
    setColumnLooks(grid);
    // Key, click and mouse-up events go to the form's handlers; the modifiers and the mouse button
    // are ignored.
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) { DGridKeyDown(key); };
    grid.onKeyUp = [this](int key, Qt::KeyboardModifiers) { DGridKeyUp(key); };
    grid.onClick = [this] { ShowRowDetails(); };
    grid.onMouseUp = [this](int col, int row, Qt::MouseButton, Qt::KeyboardModifiers) { DGridMouseUp(col, row); };
    // Pairs columns with their panel fields. Reference, the two colours and the two counts are
    // left out of this list.
    platform::PanelFields::declare(grid, {{ElementTable::DescriptionCol, m_ui->NameEdit},
                                          {ElementTable::PlannedWidthCol, m_ui->PThickEdit},
                                          {ElementTable::ActualWidthCol, m_ui->AThickEdit},
                                          {ElementTable::ChainageCol, m_ui->DatumEdit},
                                          {ElementTable::CalendarCol, m_ui->CalendarCombo},
                                          {ElementTable::PlannedStyleCol, m_ui->StyleBox},
                                          {ElementTable::PlannedHatchCol, m_ui->HatchCombo},
                                          {ElementTable::ActualStyleCol, m_ui->AStyleBox},
                                          {ElementTable::ActualHatchCol, m_ui->AHatchCombo},
                                          {ElementTable::DirectionCol, m_ui->DirectionBox},
                                          {ElementTable::CodeCol, m_ui->CodeBox}});

    connect(m_ui->AddRowTB, &QToolButton::clicked, this, &TElementForm::AddRowTBClick);
    connect(m_ui->RemoveRowTB, &QToolButton::clicked, this, &TElementForm::DeleteBtnClick);
    connect(m_ui->MoveRowUpTB, &QToolButton::clicked, this, &TElementForm::MoveRowUpTBClick);
    connect(m_ui->MoveRowDownTB, &QToolButton::clicked, this, &TElementForm::MoveRowDownTBClick);
    connect(m_ui->CopyGroupTB, &QToolButton::clicked, this, &TElementForm::CreateCopyBtnClick);
    connect(m_ui->CopyToClipboardTB, &QToolButton::clicked, this, &TElementForm::CopyToClipboardTBClick);
    connect(m_ui->PasteTB, &QToolButton::clicked, this, &TElementForm::PasteTBClick);
    platform::pastesBy(*m_ui->DGrid, *m_ui->PasteTB);
    connect(m_ui->CodeBtn, &QToolButton::clicked, this, &TElementForm::CodeBtnClick);
    connect(m_ui->CloseFormTB, &QToolButton::clicked, this, &TElementForm::BitBtn1Click);

    // m_showing, checked in writeCell, stops these writes while ShowRowDetails fills the fields.
    connect(m_ui->NameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { writeCell(ElementTable::DescriptionCol, text); });
    connect(m_ui->PThickEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { writeCell(ElementTable::PlannedWidthCol, text); });
    connect(m_ui->AThickEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { writeCell(ElementTable::ActualWidthCol, text); });
    connect(m_ui->DatumEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { writeCell(ElementTable::ChainageCol, text); });
    const std::pair<QComboBox*, int> combos[] = {
        {m_ui->CalendarCombo, ElementTable::CalendarCol}, {m_ui->StyleBox, ElementTable::PlannedStyleCol},
        {m_ui->HatchCombo, ElementTable::PlannedHatchCol}, {m_ui->AStyleBox, ElementTable::ActualStyleCol},
        {m_ui->AHatchCombo, ElementTable::ActualHatchCol}, {m_ui->DirectionBox, ElementTable::DirectionCol},
        {m_ui->CodeBox, ElementTable::CodeCol},
    };
    // Pick lists: a key picks the item its letters begin, never a text that
    // names no item, so the record always gets an item's number.
    for (const auto& [box, col] : combos) {
        // A C++17 lambda cannot capture a structured binding, so the column is copied into c
        // first.
        const int c = col;
        connect(box, &QComboBox::currentIndexChanged, this, [this, c](int index) { comboChanged(c, index); });
    }
    // The chosen colour goes into the cell as its number written in text.
    connect(m_pShape, &platform::ColourSwatch::colourChanged, this,
            [this](platform::Colour colour) { writeCell(ElementTable::PlannedColourCol, QString::number(colour)); });
    connect(m_aShape, &platform::ColourSwatch::colourChanged, this,
            [this](platform::Colour colour) { writeCell(ElementTable::ActualColourCol, QString::number(colour)); });
}

TElementForm::~TElementForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->DGrid;
}

// A show that comes from the window system, such as restoring a minimised window, does not refill
// the table; only a show the program asks for does.
void TElementForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

int TElementForm::currentRow() const
{
    return m_table.row();
}

// Each opening starts with no changes recorded, then fills the table, the pick lists, the current
// cell, the panel and the counts in that order.
void TElementForm::FormShow()
{
    m_changes = {};
    m_logic.chooseChainageFormat();
    FillGrid();
    {
        // Clearing and refilling the calendar list changes its index; m_showing keeps comboChanged
        // from writing those indexes into a cell. Calendars are numbered from 1.
        const QScopedValueRollback showing(m_showing, true);
        m_ui->CalendarCombo->clear();
        for (int k = 1; k <= m_project.CalendarCount(); ++k)
            m_ui->CalendarCombo->addItem(model::readField(m_project.Calendars[k].Name));
    }
    FillCodeBox();
    // Only rows 1 to rowCount()-1 are taken as records: with rowCount() of 5, a SavedRow of 7 or 0
    // falls back to row 1.
    const int row = SavedRow < m_table.rowCount() && SavedRow >= 1 ? SavedRow : 1;
    // The grid's column is kept when it is 1 or more, else column 1 is used.
    m_ui->DGrid->setCurrentCell(std::max(m_table.col(), 1), row);
    ShowRowDetails();
    ShowCounts();
}

void TElementForm::FillGrid()
{
    m_logic.FillGrid();
}

// Item 0 is "None" and item k is WBS code value k, so the list's index is the value's number;
// ShowRowDetails and comboChanged rely on this with an offset of 0.
void TElementForm::FillCodeBox()
{
    const QScopedValueRollback showing(m_showing, true);
    m_ui->CodeBox->clear();
    m_ui->CodeBox->addItem(QStringLiteral("None"));
    for (int k = 1; k <= m_project.WBSCodeValueCount(); ++k)
        m_ui->CodeBox->addItem(model::readField(m_project.WBSCodeValues[k].Description));
}

void TElementForm::ShowRowDetails()
{
    const int row = currentRow();
    // Outside the record rows the panel keeps what it showed.
    if (row < 1 || row >= m_table.rowCount())
        return;
    const QScopedValueRollback showing(m_showing, true);
    auto cell = [&](int col) { return m_table.cell(col, row); };
    auto number = [&](int col) { return model::parseInteger(cell(col)); };
    m_ui->RefEdit->setText(cell(ElementTable::RefCol));
    m_ui->NameEdit->setText(cell(ElementTable::DescriptionCol));
    // An empty cell leaves the list on its current item; text that is not a number selects no item
    // (-1); otherwise the number minus offset is chosen. A calendar cell of "2" selects index 1,
    // and comboChanged writes index 1 back as "2".
    auto select = [&](QComboBox* combo, int col, int offset) {
        if (cell(col).isEmpty())
            return;
        const std::optional<int> n = number(col);
        combo->setCurrentIndex(n ? *n - offset : -1);
    };
    select(m_ui->CalendarCombo, ElementTable::CalendarCol, 1);
    select(m_ui->StyleBox, ElementTable::PlannedStyleCol, 1);
    select(m_ui->HatchCombo, ElementTable::PlannedHatchCol, 1);
    select(m_ui->AStyleBox, ElementTable::ActualStyleCol, 1);
    select(m_ui->AHatchCombo, ElementTable::ActualHatchCol, 1);
    // "1" selects item 0; any other text, empty included, selects item 1.
    m_ui->DirectionBox->setCurrentIndex(cell(ElementTable::DirectionCol) == QLatin1String("1") ? 0 : 1);
    // Unlike the other lists, an empty code cell shows "None" instead of keeping the previous
    // row's pick.
    if (cell(ElementTable::CodeCol).isEmpty())
        m_ui->CodeBox->setCurrentIndex(0);
    else
        select(m_ui->CodeBox, ElementTable::CodeCol, 0);
    m_ui->PThickEdit->setText(cell(ElementTable::PlannedWidthCol));
    m_ui->AThickEdit->setText(cell(ElementTable::ActualWidthCol));
    m_ui->DatumEdit->setText(cell(ElementTable::ChainageCol));
    // A cell that holds no colour leaves the swatch showing the colour it had.
    if (auto c = m_logic.swatchColour(ElementTable::PlannedColourCol, row))
        m_pShape->setColour(*c);
    if (auto c = m_logic.swatchColour(ElementTable::ActualColourCol, row))
        m_aShape->setColour(*c);
}

void TElementForm::ShowCounts()
{
    // With no elements or no current row the status texts are left as they were.
    if (m_project.ElementCount() == 0 || currentRow() < 1)
        return;
    m_ui->StatusPanel0->setText(QStringLiteral("Number of WBS values: %1").arg(m_project.ElementCount()));
    m_ui->StatusPanel1->setText(QStringLiteral("Total number of planned tasks: %1").arg(m_project.PlannedCount()));
    m_ui->StatusPanel2->setText(QStringLiteral("Total number of actual tasks: %1").arg(m_project.ActualCount()));
}

void TElementForm::writeCell(int col, const QString& text)
{
    // Ignored while the panel is being filled, and for any row outside the record rows.
    if (m_showing)
        return;
    const int row = currentRow();
    if (row >= 1 && row < m_table.rowCount())
        m_table.setCell(col, row, text);
}

void TElementForm::comboChanged(int col, int index)
{
    // No item chosen is no number: the cell keeps what it holds.
    if (m_showing || (index < 0 && col != ElementTable::CodeCol))
        return;
    // Direction item 0 is written as "1" and item 1 as "0". For the code, "None" or no item gives
    // an empty cell and item k gives "k". The other lists are numbered from 1: the third style
    // item, index 2, is written as "3".
    if (col == ElementTable::DirectionCol)
        writeCell(col, index == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    else if (col == ElementTable::CodeCol)
        writeCell(col, index <= 0 ? QString() : QString::number(index));
    else
        writeCell(col, QString::number(index + 1));
}

bool TElementForm::storeGrid()
{
    // A refused store reports the bad cell and records no change; only a store that succeeds marks
    // the project modified and to be redrawn.
    if (const auto bad = m_logic.StoreGrid()) {
        tellRefusal(*bad);
        return false;
    }
    m_changes.modified = true;
    m_changes.redraw = true;
    return true;
}

void TElementForm::tellRefusal(const platform::CellRefusal& bad)
{
    // The refusal is shown as an error, and the panel refresh is handed in as a callback.
    platform::tellRefusal(m_services.messages, *m_ui->DGrid, bad, platform::RefusalBox::Error,
                          [this] { ShowRowDetails(); });
}

void TElementForm::goBackTo(int col, int row)
{
    platform::goBackTo(*m_ui->DGrid, col, row, [this] { ShowRowDetails(); });
}

bool TElementForm::dropRefusedOrGoBack()
{
    return platform::dropRefusedOrGoBack(m_services.messages, m_logic, [this](int col, int row) { goBackTo(col, row); });
}

void TElementForm::apply(const structure::RowOutcome& outcome)
{
    ShowCounts();                                    // every row command may change them
    // A bad cell or a refusal ends here, without marking changes or moving the grid. Otherwise
    // each filter mismatch gets its own box (2 mismatches, two boxes), a change marks the project,
    // and the grid moves to the outcome's row when it is a record row.
    if (outcome.badCell) {
        tellRefusal(*outcome.badCell);
        return;
    }
    if (!outcome.refusal.isEmpty()) {
        m_services.messages.warning(outcome.refusal, QStringLiteral("Message"));
        return;
    }
    for (int i = 0; i < outcome.filterMismatches; ++i)
        m_services.messages.show({QString::fromLatin1(model::FilterNumbersMessage),
                                  QString::fromLatin1(model::FilterNumbersCaption), platform::Buttons::Ok,
                                  platform::Icon::Error});
    if (outcome.changed) {
        m_changes.modified = true;
        m_changes.redraw = true;
    }
    if (outcome.row >= 1 && outcome.row < m_table.rowCount())
        m_ui->DGrid->setCurrentCell(std::max(m_table.col(), 1), outcome.row);
    ShowRowDetails();
}

// Open editors show the records these commands renumber: they give up their
// buffers first and refill afterwards.
template <class Command>
void TElementForm::changeRecords(Command&& command)
{
    // The command runs once inside changeStore, and its outcome is applied there.
    platform::changeStore(m_services.editors, [&] { apply(command()); });
}

template <class Command>
void TElementForm::addRecords(Command&& command)
{
    // addedRow is read inside the store change, but the grid takes the keyboard on that row only
    // after changeStore has finished; a result of 0 or less means no row was added.
    int added = 0;
    changeRecords([&] {
        const structure::RowOutcome outcome = command();
        added = structure::addedRow(outcome);
        return outcome;
    });
    if (added > 0)
        m_ui->DGrid->focusRow(added);
}

void TElementForm::DGridKeyDown(int key)
{
    // Enter stores the whole table; only when the store succeeds is it refilled from the records
    // and the panel redrawn. A refused store has already shown its message.
    if (key == Qt::Key_Return) {
        if (storeGrid()) {
            FillGrid();
            ShowRowDetails();
        }
    } else if (key == Qt::Key_Down && platform::appendsRecord(m_ui->DGrid->act()) && m_logic.isLastRow(currentRow())) {
        // The grid then moves down onto the new row.
        apply(m_logic.DownKeyOnLastRow(currentRow()));
    }
}

void TElementForm::DGridKeyUp(int key)
{
    // By key-up the grid has moved to its new row, so the panel follows it.
    if (key == Qt::Key_Down || key == Qt::Key_Up)
        ShowRowDetails();
}

void TElementForm::DGridMouseUp(int col, int row)
{
    // The colour dialog opens only for a colour cell that is the current cell. It starts at the
    // cell's colour, or 0 when the cell holds none; a cancelled dialog leaves the cell unchanged.
    // The write goes straight to the table, and ShowRowDetails then updates the swatch.
    if ((col == ElementTable::PlannedColourCol || col == ElementTable::ActualColourCol) && row >= 1
        && col == m_table.col() && row == currentRow()) {
        const model::Colour initial = m_logic.swatchColour(col, row).value_or(0);
        if (const std::optional<platform::Colour> chosen = m_services.colours.askColour(initial))
            m_table.setCell(col, row, QString::number(*chosen));
    }
    ShowRowDetails();
}

void TElementForm::AddRowTBClick()
{
    // The row is read before the command runs, and the lambda uses that value.
    const int row = currentRow();
    addRecords([&] { return m_logic.AddRow(row); });
}

void TElementForm::DeleteBtnClick()
{
    // m_logic refuses to delete the last remaining element.
    if (!m_logic.canDelete()) {
        m_services.messages.show({QStringLiteral("Cannot delete final WBS value"), QStringLiteral("Message"),
                                  platform::Buttons::Ok, platform::Icon::Information});
        return;
    }
    // The open editors store their typed edits first: only then does "in
    // use" see every activity that names the element.
    platform::changeStore(m_services.editors, [&] {
        // A refused store cancels the delete before anything is asked.
        if (!storeGrid())
            return;
        const int n = currentRow();
        // An element no activity names is deleted with activities set to Delete. When it is in use
        // the dialog decides: delete them, move them to the first element, or None when it was
        // cancelled; DeleteRow is called in every case.
        auto activities = ElementTable::Activities::Delete;
        if (m_logic.inUse(n)) {
            m_services.dialogs.run(*m_deleteForm);
            if (m_deleteForm->DeleteActivitiesChosen)
                activities = ElementTable::Activities::Delete;
            else if (m_deleteForm->AssociateActivitiesChosen)
                activities = ElementTable::Activities::MoveToFirst;
            else
                activities = ElementTable::Activities::None;
        }
        apply(m_logic.DeleteRow(n, activities));
    });
}

void TElementForm::MoveRowUpTBClick()
{
    const int row = currentRow();
    changeRecords([&] { return m_logic.MoveRowUp(row); });
}

void TElementForm::MoveRowDownTBClick()
{
    const int row = currentRow();
    changeRecords([&] { return m_logic.MoveRowDown(row); });
}

void TElementForm::CreateCopyBtnClick()
{
    // The typed cells are stored before the copy reads the source row; a refusal or a cancelled
    // copy dialog ends here without copying.
    if (!storeGrid())
        return;
    const int source = currentRow();
    m_copyForm->SourceElement = source;
    m_copyForm->SourceDescription = m_table.cell(ElementTable::DescriptionCol, source);
    if (m_services.dialogs.run(*m_copyForm) != QDialog::Accepted)
        return;
    // The copy uses the description and the planned and actual choices from the copy dialog, with
    // the row read before it opened.
    addRecords([&] {
        return m_logic.CopyElement(m_copyForm->description(), m_copyForm->copyPlanned(), m_copyForm->copyActuals(),
                                   source);
    });
}

void TElementForm::CopyToClipboardTBClick()
{
    m_services.clipboard.setText(m_logic.clipboardText());
}

void TElementForm::PasteTBClick()
{
    // An empty clipboard gives a warning and leaves the table unchanged; otherwise the pasted
    // outcome goes through apply like a row command.
    if (!m_services.clipboard.hasText()) {
        m_services.messages.warning(QStringLiteral("Nothing in Clipboard to Paste"));
        return;
    }
    const QString text = m_services.clipboard.text();
    apply(m_logic.paste(text));
}

void TElementForm::CodeBtnClick()
{
    // The codes' window may renumber the values the elements name, and the
    // table is refilled after it: what is typed is stored first.
    if (!storeGrid())
        return;
    TWBSCodeForm form(m_project, m_services, this);
    // The caller's row for the codes window goes in, and the row current when that window closed
    // comes back. Its changes are merged into this window's changes.
    form.SavedRow = WBSCodeSavedRow;
    m_services.dialogs.run(form);
    WBSCodeSavedRow = form.SavedRow;
    m_changes |= form.changes();
    // The code list and the table are refilled so renumbered or removed code values show at once.
    FillCodeBox();
    FillGrid();
    ShowRowDetails();
}

void TElementForm::BitBtn1Click()
{
    // accept leads to done(Accepted), and so to FormClose and its store.
    if (dropRefusedOrGoBack())
        accept();
}

void TElementForm::closeEvent(QCloseEvent* event)
{
    // The close box stores as Close does; a value it would refuse is met by
    // the one question, and the planner may go back to it. Stored, the close
    // ends as Escape does.
    if (isVisible()
        && !platform::closeStoring(*event, m_services.messages, m_logic,
                                   [this](int col, int row) { goBackTo(col, row); }, [this] { return FormClose(); }))
        return;
    QDialog::closeEvent(event);
}

void TElementForm::reject()
{
    // Escape is the window's Cancel: the cells and fields typed since the
    // last store are thrown away without a word. What Enter and the row
    // commands stored stays, and the project counts as changed as by any close.
    m_changes.modified = true;
    m_changes.redraw = true;
    // The current row is kept for the next opening, as FormClose does.
    SavedRow = currentRow();
    QDialog::reject();
}

bool TElementForm::FormClose()
{
    // However the window closes, the project counts as changed.
    m_changes.modified = true;
    m_changes.redraw = true;
    if (!storeGrid())
        return false;
    SavedRow = currentRow();
    // After a good store the current cell moves to the description column of the current row, or
    // of row 1 when there is no current row.
    m_ui->DGrid->setCurrentCell(ElementTable::DescriptionCol, std::max(currentRow(), 1));
    return true;
}

void TElementForm::done(int result)
{
    // Close stores; a close box has stored before it gets here.
    if (result == Accepted && !FormClose())
        return;
    QDialog::done(result);
}
