#include "calendars/TMilestoneForms.h"

#include "ui_MilestoneForm.h"

#include "chart/LayoutFont.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QSignalBlocker>

namespace {

using calendars::MilestoneKind;
using calendars::MilestoneTable;

} // namespace

MilestoneForm::MilestoneForm(MilestoneKind kind, model::ProjectStore& project, platform::Services& services,
                             QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::MilestoneForm>())
    , m_project(project)
    , m_services(services)
    , m_logic(project, kind)
{
    m_ui->setupUi(this);
    // Numbers, read by their kind's reading: no text width.
    for (QLineEdit* number : {m_ui->LChgEdit, m_ui->PosEdit, m_ui->ThEdit})
        platform::keepsNoText(*number);
    // The frame's close stores as OK does.
    platform::setCloseStores(*this, services.messages);
    m_ui->DateBox->setMessages(services.messages);
    const bool date = kind == MilestoneKind::Date;
    m_colourShape = new platform::ColourSwatch(services.colours, m_ui->ColourHolder);
    m_colourShape->setObjectName(QStringLiteral("ColourShape"));
    m_colourShape->setFixedSize(40, 22);
    auto* holder = new QHBoxLayout(m_ui->ColourHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(m_colourShape);
    m_ui->LChgEdit->setVisible(!date);
    m_ui->LChgLabel->setVisible(!date);
    m_ui->DateBox->setVisible(date);
    m_ui->DateLabel->setVisible(date);
    if (date)
        m_ui->OKBtn->setObjectName(QStringLiteral("BitBtn1"));

    platform::StringGrid& grid = *m_ui->Grid;
    grid.setCellJudge(services.messages, [this](int col, int row) {
        const QString refused = m_logic.cellRefusal(col, row);
        return refused.isEmpty() ? platform::MessageBoxCall{} : platform::refusalBox(refused, boxOf(col));
    });
    grid.setTable(m_logic.table());
    grid.setEditing(true);
    const int chgWidths[] = {30, 228, 65, 47, 47, 47, 42};
    const int dateWidths[] = {50, 180, 75, 55, 55, 55, 55};
    for (int col = 0; col < MilestoneTable::ColCount; ++col)
        m_logic.table().setColWidth(col, date ? dateWidths[col] : chgWidths[col]);
    m_logic.table().setRowHeight(0, 42);
    grid.setColumnLook(MilestoneTable::DescriptionCol, {Qt::AlignLeft});
    grid.setColumnLook(MilestoneTable::PositionCol, {date ? Qt::AlignHCenter : Qt::AlignRight});
    grid.setColumnLook(MilestoneTable::ShowCol, {Qt::AlignHCenter});
    grid.setColumnLook(MilestoneTable::LabelCol, {Qt::AlignRight});
    grid.setColumnLook(MilestoneTable::ColourCol, {Qt::AlignHCenter, true});
    grid.setColumnLook(MilestoneTable::WidthCol, {Qt::AlignHCenter});

    const auto guard = [this](auto fn) { return [this, fn] { platform::guarded(m_services.messages, fn); }; };
    grid.onClick = guard([this] { GridClick(); });
    grid.onChooseColour = [this](int, int row) {
        platform::guarded(m_services.messages, [&] { GridChooseColour(row); });
    };
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        platform::guarded(m_services.messages, [&] {
            // An empty list's first milestone comes from a key that types or
            // moves, as from a click: what is typed then has a row to go to.
            // Escape gives up the typing, and a first milestone only it made,
            // once the cell has put its text back.
            if (key == Qt::Key_Escape && m_firstByKey)
                QTimer::singleShot(0, this, [this] {
                    platform::guarded(m_services.messages, [&] { giveUpFirstMilestone(); });
                });
            if (m_logic.count() == 0 && platform::makesFirstRecord(m_ui->Grid->act())) {
                m_firstByKey = {m_changes.modified};
                makeFirstMilestone();
                if (key == Qt::Key_Down)
                    return;   // the row it made is the one it moves to
            }
            GridKeyDown(key);
        });
    };
    grid.onKeyUp = [this](int, Qt::KeyboardModifiers) { platform::guarded(m_services.messages, [&] { GridKeyUp(); }); };
    grid.onSelectCell = [this](int col, int row) {
        bool leave = true;
        platform::guarded(m_services.messages, [&] { leave = GridSelectCell(col, row); });
        return leave;
    };
    platform::PanelFields::declare(grid, {{MilestoneTable::DescriptionCol, m_ui->NameEdit},
                                          {MilestoneTable::PositionCol, date ? static_cast<QWidget*>(m_ui->DateBox)
                                                                             : m_ui->LChgEdit},
                                          {MilestoneTable::LabelCol, m_ui->PosEdit},
                                          {MilestoneTable::WidthCol, m_ui->ThEdit}});

    platform::holdsText(*m_ui->NameEdit, m_logic.table().heldText(MilestoneTable::DescriptionCol));
    connect(m_ui->NameEdit, &QLineEdit::textEdited, this,
            [this](const QString& t) { panelToCell(MilestoneTable::DescriptionCol, t); });
    connect(m_ui->LChgEdit, &QLineEdit::textEdited, this,
            [this](const QString& t) { panelToCell(MilestoneTable::PositionCol, t); });
    connect(m_ui->PosEdit, &QLineEdit::textEdited, this,
            [this](const QString& t) { panelToCell(MilestoneTable::LabelCol, t); });
    connect(m_ui->ThEdit, &QLineEdit::textEdited, this,
            [this](const QString& t) { panelToCell(MilestoneTable::WidthCol, t); });
    connect(m_ui->DateBox, &QDateEdit::userDateChanged, this, [this](const QDate& d) {
        panelToCell(MilestoneTable::PositionCol, model::formatShortDate(model::dayNumber(d)));
    });
    connect(m_ui->ShowCheck, &QCheckBox::clicked, this, guard([this] { ShowCheckClick(); }));
    connect(m_colourShape, &platform::ColourSwatch::colourChanged, this, guard([this] { ColourShapeMouseDown(); }));
    connect(m_ui->FontBtn, &QPushButton::clicked, this, guard([this] { FontBtnClick(); }));
    connect(m_ui->AddBtn, &QPushButton::clicked, this, guard([this] { AddClick(); }));
    connect(m_ui->DeleteBtn, &QPushButton::clicked, this, guard([this] { DeleteClick(); }));
    connect(m_ui->OKBtn, &QPushButton::clicked, this, guard([this] { OkClick(); }));
    FormShow();
}

MilestoneForm::~MilestoneForm()
{
    // The grid shows the table held here: it goes first.
    delete m_ui->Grid;
}

TMilestoneChgForm::TMilestoneChgForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : MilestoneForm(MilestoneKind::Chainage, project, services, parent)
{
    setObjectName(QStringLiteral("TMilestoneChgForm"));
    setWindowTitle(QStringLiteral("Chainage Milestones"));
}

TMilestoneDateForm::TMilestoneDateForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : MilestoneForm(MilestoneKind::Date, project, services, parent)
{
    setObjectName(QStringLiteral("TMilestoneDateForm"));
    setWindowTitle(QStringLiteral("Date Milestones"));
}

int MilestoneForm::currentRow() const
{
    return m_logic.table().row();
}

void MilestoneForm::FormShow()
{
    m_firstByKey.reset();
    m_logic.FillGrid();
    m_logic.table().setCurrent(1, 1);
    ShowDetails(1);
    keepList();
}

void MilestoneForm::keepList()
{
    // Typing reaches the records at each key: Escape puts back the list as
    // the window found it or its last command stored it.
    if (m_logic.kind() == calendars::MilestoneKind::Chainage)
        m_putBack = [this, kept = m_project.ChgMilestones] { m_project.ChgMilestones = kept; };
    else
        m_putBack = [this, kept = m_project.DateMilestones] { m_project.DateMilestones = kept; };
    m_modifiedAtKeep = m_changes.modified;
}

void MilestoneForm::ShowDetails(int n)
{
    const model::MilestoneFields* m = m_logic.record(n);
    if (!m)
        return;
    m_ui->Panel1->setEnabled(true);
    m_ui->RefEdit->setText(QString::number(n));
    m_ui->NameEdit->setText(model::readField(m->Text));
    m_ui->PosEdit->setText(QString::number(m->LabelPosition));
    m_ui->ShowCheck->setChecked(m->Shown != 0);
    {
        const QSignalBlocker block(m_ui->DateBox);
        m_ui->DateBox->setDate(model::dateOf(m->Position));
    }
    m_ui->LChgEdit->setText(model::generalNumber(m->Position));
    m_colourShape->setColour(m->LineColour);
    m_ui->ThEdit->setText(QString::number(m->LineWidth));
}

platform::RefusalBox MilestoneForm::boxOf(int col) const
{
    // A date's message is a plain box without a caption.
    return m_logic.isDateCell(col) ? platform::RefusalBox::Plain : platform::RefusalBox::Error;
}

bool MilestoneForm::report(const std::optional<platform::CellRefusal>& failure)
{
    if (!failure)
        return true;
    m_services.messages.show(platform::refusalBox(failure->message, boxOf(failure->col)));
    // The planner corrects the value next where it was typed: in the panel's
    // field when that was it, else in the table; never on the button that
    // stored (Space would press it again), nor elsewhere. The window's own
    // focus widget: the window may not be active again yet.
    platform::StringGrid* grid = m_ui->Grid;
    QWidget* focus = focusWidget();
    if (QWidget* field = platform::PanelFields::typedIn(*grid, failure->col, failure->row))
        platform::selectForCorrection(*field);
    else if (focus != grid && !grid->isAncestorOf(focus) && isVisible())
        grid->setFocus(Qt::OtherFocusReason);
    return false;
}

// The chainage or date is read when its cell is left: one that does not
// convert keeps the cell, and its text, for correction.
bool MilestoneForm::GridSelectCell(int col, int row)
{
    const platform::TextTable& table = m_logic.table();
    if (col != table.col() || row != table.row())
        m_logic.typingEnds();
    if (table.col() != MilestoneTable::PositionCol || (col == table.col() && row == table.row()))
        return true;
    if (!report(m_logic.applyPosition(table.row())))
        return false;
    if (m_logic.record(table.row()))
        m_changes.modified = true;
    return true;
}

void MilestoneForm::makeFirstMilestone()
{
    if (m_logic.InsertRow(1))
        m_changes.modified = true;
    m_logic.table().setCurrent(m_logic.table().col(), 1);
}

void MilestoneForm::GridClick()
{
    // A right or middle click looks for a menu or a paste: no first milestone.
    if (m_logic.count() == 0 && platform::makesFirstRecord(m_ui->Grid->act()))
        makeFirstMilestone();
    // A click into the cell a store refused opens it for correction: its
    // message was shown when it was refused, and a box now would take the
    // keys of the correction.
    const std::optional<platform::CellRefusal> failure = m_logic.StoreGrid();
    if (!failure)
        m_changes.modified = true;
    else if (failure->row != currentRow() || failure->col != m_logic.table().col())
        report(failure);
    ShowDetails(currentRow());
}

void MilestoneForm::GridChooseColour(int row)
{
    if (!m_logic.record(row))
        return;
    if (const std::optional<platform::Colour> c = m_services.colours.askColour(m_colourShape->colour())) {
        m_colourShape->setColour(*c);
        m_logic.table().setCell(MilestoneTable::ColourCol, row, QString::number(*c));
        if (!m_logic.StoreGrid()) {
            m_changes.modified = true;
            keepList();
        }
    }
    ShowDetails(currentRow());
}

void MilestoneForm::GridKeyDown(int key)
{
    const int row = currentRow();
    if (key == Qt::Key_Return) {
        if (m_logic.record(row) && report(m_logic.applyPosition(row))) {
            m_changes.modified = true;
            ShowDetails(row);
        }
        return;
    }
    // A position that does not convert keeps the cell: no row is added for the move.
    if (key == Qt::Key_Down && platform::appendsRecord(m_ui->Grid->act()) && row == m_logic.count()
        && (m_logic.table().col() != MilestoneTable::PositionCol || !m_logic.applyPosition(row))) {
        if (m_logic.InsertRow(row + 1))
            m_changes.modified = true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up)
        ShowDetails(currentRow());
}

void MilestoneForm::GridKeyUp()
{
    const int row = currentRow();
    if (!m_logic.record(row))
        return;
    // The cells that read go into the milestone as they are typed; one that
    // does not is judged when its typing ends (the grid's judge), not at
    // each key.
    const bool ok = !m_logic.applyRow(row, m_logic.table().col());
    m_changes.modified = true;
    if (ok) {
        ShowDetails(row);
        m_ui->ShowCheck->setChecked(MilestoneTable::showsTicked(m_logic.table().cell(MilestoneTable::ShowCol, row)));
    }
}

void MilestoneForm::panelToCell(int col, const QString& text)
{
    if (m_logic.count() == 0)
        return;
    m_logic.table().setCell(col, currentRow(), text);
}

void MilestoneForm::ShowCheckClick()
{
    const int row = currentRow();
    model::MilestoneFields* m = m_logic.record(row);
    if (!m)
        return;
    const bool on = m_ui->ShowCheck->isChecked();
    m_logic.table().setCell(MilestoneTable::ShowCol, row, on ? QStringLiteral("yes") : QStringLiteral("no"));
    m->Shown = on ? 1 : 0;
    m_changes.modified = true;
}

void MilestoneForm::ColourShapeMouseDown()
{
    if (m_logic.count() == 0)
        return;
    m_logic.table().setCell(MilestoneTable::ColourCol, currentRow(), QString::number(m_colourShape->colour()));
}

void MilestoneForm::FontBtnClick()
{
    model::MilestoneFields* m = m_logic.record(currentRow());
    if (!m)
        return;
    const chart::LayoutFont font(m->FontName, m->FontSize, m->FontColour, m->FontStyle);
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(font));
    if (!chosen)
        return;
    chart::apply(*chosen, font);
    m_changes.modified = true;
    keepList();
}

void MilestoneForm::AddClick()
{
    const int n = m_logic.count();
    int at = n == 0 ? 1 : currentRow();
    if (n > 0 && at == n)
        at = n + 1;
    if (!m_logic.InsertRow(at))
        return;
    m_changes.modified = true;
    keepList();
    m_logic.table().setCurrent(std::max(1, m_logic.table().col()), at);
    ShowDetails(at);
    m_ui->Grid->focusRow(at);
}

void MilestoneForm::DeleteClick()
{
    if (m_logic.count() == 0)
        return;
    if (!report(m_logic.DeleteMilestone(currentRow())))
        return;
    m_changes.modified = true;
    keepList();
    m_logic.table().setCurrent(std::max(1, m_logic.table().col()), std::min(currentRow(), std::max(1, m_logic.count())));
    ShowDetails(currentRow());
}

bool MilestoneForm::storeAll()
{
    if (const std::optional<platform::CellRefusal> refused = m_logic.StoreGrid()) {
        // Nothing was stored: the bad cell is shown and the dialog stays open.
        // The cell current, not open: a click into it opens it (GridClick)
        // and Escape leaves the window, as before the OK.
        platform::tellRefusal(m_services.messages, *m_ui->Grid, *refused, boxOf(refused->col),
                              [this] { ShowDetails(currentRow()); }, platform::RefusedCell::Current);
        return false;
    }
    m_firstByKey.reset();
    m_changes.modified = true;
    m_changes.redraw = true;
    keepList();
    return true;
}

void MilestoneForm::giveUpFirstMilestone()
{
    // A first milestone only a typing made goes with that typing, so the
    // project is as the window found it.
    if (m_firstByKey && m_logic.count() == 1 && !m_logic.DeleteMilestone(1)) {
        m_changes.modified = *m_firstByKey;
        m_logic.table().setCurrent(std::max(1, m_logic.table().col()), 1);
        ShowDetails(1);
    }
    m_firstByKey.reset();
}

void MilestoneForm::reject()
{
    // Escape, the window's Cancel (a close has stored before it gets here).
    giveUpFirstMilestone();
    if (m_putBack) {
        m_putBack();
        // The table shows the list put back: nothing typed is left in it to
        // reach the records as the window goes.
        m_logic.FillGrid();
    }
    m_changes.modified = m_modifiedAtKeep;
    QDialog::reject();
}

void MilestoneForm::OkClick()
{
    if (storeAll())
        accept();
}

void MilestoneForm::closeEvent(QCloseEvent* event)
{
    // The typing in the focus field has ended already (platform::TypingFinisher).
    // The frame's close stores as OK does, but a cell OK would refuse is met by
    // the one question: dropped, the close goes on; else the planner goes back to it.
    if (isVisible()
        && !platform::closeStoring(*event, m_services.messages, m_logic,
                                   [this](int col, int row) { platform::goBackTo(*m_ui->Grid, col, row); },
                                   [this] { return storeAll(); }))
        return;
    QDialog::closeEvent(event);
}
