#include "structure/TWBSCodeForm.h"

#include "ui_TWBSCodeForm.h"

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/Clipboard.h"
#include "platform/MessageBoxes.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/StoreChange.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QScopedValueRollback>

TWBSCodeForm::TWBSCodeForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TWBSCodeForm>())
    , m_project(project)
    , m_services(services)
{
    m_ui->setupUi(this);
    m_logic.setUp();
    // The code's title names the code wherever its values are picked; a
    // value's description field holds what its column does.
    platform::holdsText(*m_ui->CodeEdit, sizeof(model::ProjectHeader::WBSCodeName), platform::TextRole::Name);
    platform::holdsText(*m_ui->DesEdit, m_table.heldText(1));
    platform::StringGrid& grid = *m_ui->IGrid;
    grid.setCellJudge(services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    grid.setTable(m_table);
    grid.setColumnLook(0, {Qt::AlignHCenter, false});
    grid.setColumnLook(1, {Qt::AlignLeft, false});
    // A description refused is corrected where it was typed: its cell or the field below.
    platform::PanelFields::declare(grid, {{1, m_ui->DesEdit}});
    grid.onClick = [this] { IGridClick(); };
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) { IGridKeyDown(key); };

    connect(m_ui->ToolButton1, &QToolButton::clicked, this, &TWBSCodeForm::ToolButton1Click);
    connect(m_ui->ToolButton2, &QToolButton::clicked, this, &TWBSCodeForm::ToolButton2Click);
    connect(m_ui->ToolButton4, &QToolButton::clicked, this, &TWBSCodeForm::ToolButton4Click);
    connect(m_ui->ToolButton5, &QToolButton::clicked, this, &TWBSCodeForm::ToolButton5Click);
    connect(m_ui->ToolButton7, &QToolButton::clicked, this, &TWBSCodeForm::ToolButton7Click);
    connect(m_ui->ToolButton8, &QToolButton::clicked, this, &TWBSCodeForm::ToolButton8Click);
    platform::pastesBy(*m_ui->IGrid, *m_ui->ToolButton8);
    connect(m_ui->ToolButton10, &QToolButton::clicked, this, &TWBSCodeForm::ToolButton10Click);
    connect(m_ui->DesEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int row = m_table.row();
        if (!m_showing && row >= 1 && row < m_table.rowCount())
            m_table.setCell(1, row, text);
    });
}

TWBSCodeForm::~TWBSCodeForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->IGrid;
}

void TWBSCodeForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TWBSCodeForm::FormShow()
{
    m_changes = {};
    m_logic.ClearGrid();
    m_logic.FillGrid();
    const int row = SavedRow >= 1 && SavedRow < m_table.rowCount() ? SavedRow : 1;
    m_ui->IGrid->setCurrentCell(1, row);
    ShowRowDetails();
    m_ui->CodeEdit->setText(model::readField(m_project.Project.WBSCodeName));
}

void TWBSCodeForm::ShowRowDetails()
{
    const int row = m_table.row();
    const QScopedValueRollback showing(m_showing, true);
    m_ui->RefEdit->setText(m_table.cell(0, row));
    m_ui->DesEdit->setText(m_table.cell(1, row));
}

void TWBSCodeForm::tellRefusal(const platform::CellRefusal& refused)
{
    platform::tellRefusal(m_services.messages, *m_ui->IGrid, refused, platform::RefusalBox::Error,
                          [this] { ShowRowDetails(); });
}

void TWBSCodeForm::goBackTo(int col, int row)
{
    platform::goBackTo(*m_ui->IGrid, col, row, [this] { ShowRowDetails(); });
}

bool TWBSCodeForm::apply(const structure::RowOutcome& outcome)
{
    if (outcome.badCell) {
        tellRefusal(*outcome.badCell);
        return false;
    }
    if (!outcome.refusal.isEmpty())
        m_services.messages.warning(outcome.refusal, QStringLiteral("Message"));
    for (int i = 0; i < outcome.filterMismatches; ++i)
        m_services.messages.show({QString::fromLatin1(model::FilterNumbersMessage),
                                  QString::fromLatin1(model::FilterNumbersCaption), platform::Buttons::Ok,
                                  platform::Icon::Error});
    if (outcome.changed)
        m_changes.modified = true;
    if (outcome.row >= 1 && outcome.row < m_table.rowCount())
        m_ui->IGrid->setCurrentCell(1, outcome.row);
    ShowRowDetails();
    return true;
}

// Open editors show WBS code references through their elements' filters:
// they give up their buffers first and refill afterwards.
template <class Command>
void TWBSCodeForm::changeRecords(Command&& command)
{
    platform::changeStore(m_services.editors, [&] { apply(command()); });
}

void TWBSCodeForm::IGridClick()
{
    apply(m_logic.click(m_table.row()));
}

void TWBSCodeForm::IGridKeyDown(int key)
{
    if (key == Qt::Key_Return) {
        if (!apply(m_logic.storeTyping()))
            return;
        m_changes.modified = true;
        ShowRowDetails();
        m_logic.FillGrid();
    } else if (key == Qt::Key_Down && platform::appendsRecord(m_ui->IGrid->act()) && m_logic.isLastRow(m_table.row())) {
        apply(m_logic.DownKeyOnLastRow(m_table.row()));
    }
}

void TWBSCodeForm::ToolButton1Click()
{
    const int row = m_table.row();
    int added = 0;
    changeRecords([&] {
        structure::RowOutcome outcome = m_logic.Add(row);
        added = structure::addedRow(outcome);
        return outcome;
    });
    if (added > 0)
        m_ui->IGrid->focusRow(added);
}

void TWBSCodeForm::ToolButton2Click()
{
    const int row = m_table.row();
    changeRecords([&] {
        structure::RowOutcome outcome = m_logic.Delete(row);
        if (!outcome.refusal.isEmpty()) {
            // The only refusal here is a value in use.
            m_services.messages.show({outcome.refusal, QStringLiteral("Message"), platform::Buttons::Ok,
                                      platform::Icon::Information});
            outcome.refusal.clear();
        }
        return outcome;
    });
}

void TWBSCodeForm::ToolButton4Click()
{
    const int row = m_table.row();
    changeRecords([&] { return m_logic.MoveUp(row); });
}

void TWBSCodeForm::ToolButton5Click()
{
    const int row = m_table.row();
    changeRecords([&] { return m_logic.MoveDown(row); });
}

void TWBSCodeForm::ToolButton7Click()
{
    m_services.clipboard.setText(m_logic.clipboardText(m_ui->CodeEdit->text()));
}

void TWBSCodeForm::ToolButton8Click()
{
    // A title typed blank is refused as the close refuses it; the table's
    // names are judged by the paste.
    if (platform::refusedBlank(*m_ui->CodeEdit, m_services.messages))
        return;
    if (!m_services.clipboard.hasText()) {
        m_services.messages.warning(QStringLiteral("Nothing in Clipboard to Paste"));
        return;
    }
    const QString text = m_services.clipboard.text();
    changeRecords([&] { return m_logic.paste(text, m_ui->CodeEdit->text()); });
}

void TWBSCodeForm::ToolButton10Click()
{
    if (platform::dropRefusedOrGoBack(m_services.messages, m_logic, [this](int col, int row) { goBackTo(col, row); }))
        accept();
}

bool TWBSCodeForm::FormClose()
{
    if (platform::refusedBlank(*m_ui->CodeEdit, m_services.messages) || !apply(m_logic.storeTyping()))
        return false;
    model::writeField(m_project.Project.WBSCodeName, m_ui->CodeEdit->text());
    SavedRow = m_table.row();
    m_changes.modified = true;
    return true;
}

void TWBSCodeForm::closeEvent(QCloseEvent* event)
{
    // The close box stores as Close does; a value it would refuse is met by
    // the one question, and the planner may go back to it; a title typed
    // blank is refused. Stored, the close ends as Escape does.
    if (isVisible()
        && !platform::closeStoring(*event, m_services.messages, m_logic,
                                   [this](int col, int row) { goBackTo(col, row); }, [this] { return FormClose(); }))
        return;
    QDialog::closeEvent(event);
}

void TWBSCodeForm::reject()
{
    // Escape is the window's Cancel: the title and the cells typed since the
    // last store are thrown away without a word. What Enter, a row command or
    // a paste stored stays, and the project counts as changed as by any close.
    SavedRow = m_table.row();
    m_changes.modified = true;
    QDialog::reject();
}

void TWBSCodeForm::done(int result)
{
    // Close stores; a close box has stored before it gets here.
    if (result == Accepted && !FormClose())
        return;
    QDialog::done(result);
}
