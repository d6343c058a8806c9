#include "structure/TActivityCodeValueForm.h"

#include "ui_TActivityCodeValueForm.h"

#include "model/CodeValues.h"
#include "model/ColourText.h"
#include "model/ProjectStore.h"
#include "model/StoredTextWidths.h"
#include "platform/Clipboard.h"
#include "platform/ColourDialogs.h"
#include "platform/ColourSwatch.h"
#include "platform/Colours.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QScopedValueRollback>

namespace {

const QStringList kLineStyles = {QStringLiteral("Solid line"), QStringLiteral("Dot Dot"), QStringLiteral("Dash Dash"),
                                 QStringLiteral("Long Dash Dash")};
const QStringList kHatchStyles = {QStringLiteral("Solid"), QStringLiteral("Clear"), QStringLiteral("Forward diagonal"),
                                  QStringLiteral("Backward diagonal"), QStringLiteral("Cross"),
                                  QStringLiteral("Diagonal cross"), QStringLiteral("Horizontal"),
                                  QStringLiteral("Vertical")};

platform::ColourSwatch* addSwatch(QWidget* holder, platform::ColourDialogs& dialogs, const char* name)
{
    auto* swatch = new platform::ColourSwatch(dialogs, holder);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFixedSize(25, 25);
    holder->layout()->addWidget(swatch);
    return swatch;
}

} // namespace

TActivityCodeValueForm::TActivityCodeValueForm(model::ProjectStore& project, platform::Services& services,
                                               QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TActivityCodeValueForm>())
    , m_project(project)
    , m_services(services)
    , m_logic(project, project.EditedActivityCode)
{
    m_ui->setupUi(this);
    // Numbers, read by their kind's reading: no text width.
    for (QLineEdit* number : {m_ui->LineEdit, m_ui->ALineEdit})
        platform::keepsNoText(*number);
    m_colourBox = addSwatch(m_ui->colourBoxHolder, services.colours, "colourBox");
    m_aColourBox = addSwatch(m_ui->AColourBoxHolder, services.colours, "AColourBox");
    for (QComboBox* box : {m_ui->PLineStyle, m_ui->ALineStyle})
        box->addItems(kLineStyles);
    for (QComboBox* box : {m_ui->PHatchCombo, m_ui->AHatchCombo})
        box->addItems(kHatchStyles);

    platform::TextTable& table = m_logic.table();
    table.setRowHeight(0, 40);
    table.setDefaultRowHeight(20);
    table.setColWidth(1, 283);
    platform::StringGrid& grid = *m_ui->IGrid;
    grid.setCellJudge(services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    grid.setTable(table);
    for (int c = 0; c < structure::ActivityCodeTable::Columns; ++c)
        grid.setColumnLook(c, {c == 1 ? Qt::AlignLeft : Qt::AlignHCenter, c == 2 || c == 6});
    // A colour cell whose text is no colour is drawn as plain text.
    grid.setSwatchColour([this](const QString& text) -> std::optional<QColor> {
        bool anyValues = false;
        for (int code = 1; code <= model::ActivityCodeCount; ++code)
            anyValues |= m_project.ActivityCodeValueCount(code) > 0;
        const std::optional<model::Colour> colour = anyValues ? model::colourFromText(text) : std::nullopt;
        return colour ? std::optional<QColor>(platform::toQColor(*colour)) : std::nullopt;
    });
    grid.onKeyDown = [this](int key, Qt::KeyboardModifiers) { IGridKeyDown(key); };
    grid.onClick = [this] { IGridClick(); };
    // Its one row shows value 1 as it would be made, before there is one.
    grid.onShowsNoRecord = [this] { return m_logic.valueCount() == 0; };
    grid.onChooseColour = [this](int col, int) {
        chooseCellColour(col);
        ShowDetails();
    };

    connect(m_ui->ToolButton1, &QToolButton::clicked, this, &TActivityCodeValueForm::ToolButton1Click);
    connect(m_ui->ToolButton2, &QToolButton::clicked, this, &TActivityCodeValueForm::ToolButton2Click);
    connect(m_ui->ToolButton4, &QToolButton::clicked, this, &TActivityCodeValueForm::ToolButton4Click);
    connect(m_ui->ToolButton5, &QToolButton::clicked, this, &TActivityCodeValueForm::ToolButton5Click);
    connect(m_ui->ToolButton7, &QToolButton::clicked, this, &TActivityCodeValueForm::ToolButton7Click);
    connect(m_ui->ToolButton8, &QToolButton::clicked, this, &TActivityCodeValueForm::ToolButton8Click);
    platform::pastesBy(*m_ui->IGrid, *m_ui->ToolButton8);
    connect(m_ui->ToolButton10, &QToolButton::clicked, this, &TActivityCodeValueForm::close);

    // The code's title names the code wherever its values are picked; a
    // value's description field holds what its column does.
    platform::holdsText(*m_ui->CodeEdit, model::ActivityCodeTitleWidth, platform::TextRole::Name);
    platform::holdsText(*m_ui->DesEdit, table.heldText(1));
    connect(m_ui->DesEdit, &QLineEdit::textEdited, this, [this](const QString& t) { writeCell(1, t); });
    // A description refused is corrected where it was typed: its cell or its field.
    platform::PanelFields::declare(grid, {{1, m_ui->DesEdit}});
    connect(m_ui->LineEdit, &QLineEdit::textEdited, this, [this](const QString& t) { writeCell(3, t); });
    connect(m_ui->ALineEdit, &QLineEdit::textEdited, this, [this](const QString& t) { writeCell(7, t); });
    const auto styleTo = [this](QComboBox* box, int col) {
        connect(box, &QComboBox::activated, this, [this, col](int position) { writeCell(col, QString::number(position + 1)); });
    };
    styleTo(m_ui->PLineStyle, 4);
    styleTo(m_ui->PHatchCombo, 5);
    styleTo(m_ui->ALineStyle, 8);
    styleTo(m_ui->AHatchCombo, 9);
    connect(m_colourBox, &platform::ColourSwatch::colourChanged, this,
            [this](platform::Colour c) { writeCell(2, QString::number(c)); });
    connect(m_aColourBox, &platform::ColourSwatch::colourChanged, this,
            [this](platform::Colour c) { writeCell(6, QString::number(c)); });
}

TActivityCodeValueForm::~TActivityCodeValueForm()
{
    // The grid shows the table held by the logic: it goes first.
    delete m_ui->IGrid;
}

void TActivityCodeValueForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TActivityCodeValueForm::FormShow()
{
    m_changes = {};
    m_logic.fill();
    m_ui->IGrid->setCurrentCell(1, 1);
    const int code = m_logic.code();
    setWindowTitle(QStringLiteral("Activity Code %1").arg(code));
    m_ui->CodeEdit->setText(m_project.ActivityCodeTitles[code]);
    ShowDetails();
}

void TActivityCodeValueForm::ShowDetails()
{
    const QScopedValueRollback showing(m_showing, true);
    // A code without values shows an empty panel in the default colours.
    const structure::ValueDetails d = m_logic.valueCount() > 0 ? m_logic.details() : structure::ValueDetails{};
    m_ui->RefEdit->setText(d.ref);
    m_ui->DesEdit->setText(d.description);
    m_colourBox->setColour(d.plannedColour);
    // A width field that shows its cell already keeps its selection: the
    // refused width selected there for its correction stays selected.
    const auto showWidth = [](QLineEdit& field, const QString& text) {
        if (field.text() != text)
            field.setText(text);
    };
    showWidth(*m_ui->LineEdit, d.plannedWidth);
    m_ui->PLineStyle->setCurrentIndex(d.plannedLineStyle);
    m_ui->PHatchCombo->setCurrentIndex(d.plannedHatch);
    m_aColourBox->setColour(d.actualColour);
    showWidth(*m_ui->ALineEdit, d.actualWidth);
    m_ui->ALineStyle->setCurrentIndex(d.actualLineStyle);
    m_ui->AHatchCombo->setCurrentIndex(d.actualHatch);
}

void TActivityCodeValueForm::writeCell(int col, const QString& text)
{
    if (m_showing)
        return;
    m_logic.table().setCell(col, m_logic.table().row(), text);
}

bool TActivityCodeValueForm::report(const std::optional<structure::TableMessage>& message)
{
    if (!message)
        return true;
    if (message->refused) {
        platform::tellRefusal(m_services.messages, *m_ui->IGrid, *message->refused, platform::RefusalBox::UntitledError,
                              [this] { ShowDetails(); }, platform::RefusedCell::Current,
                              correctionField(message->refused->col));
        return false;
    }
    m_services.messages.show({message->text, message->caption, platform::Buttons::Ok,
                              message->caption.isEmpty() ? platform::Icon::Error : platform::Icon::Warning});
    return false;
}

void TActivityCodeValueForm::chooseCellColour(int col)
{
    const int row = m_logic.table().row();
    const model::Colour initial = m_logic.cellColour(col, row).value_or(col == 2 ? 0xFF0000 : 255);
    if (const std::optional<platform::Colour> chosen = m_services.colours.askColour(initial))
        m_logic.table().setCell(col, row, QString::number(*chosen));
}

void TActivityCodeValueForm::IGridClick()
{
    m_logic.click();
    ShowDetails();
}

void TActivityCodeValueForm::IGridKeyDown(int key)
{
    platform::TextTable& table = m_logic.table();
    if (key == Qt::Key_Return) {
        if (report(m_logic.store()))
            m_logic.fill();
        ShowDetails();
        return;
    }
    if (key == Qt::Key_Down && platform::appendsRecord(m_ui->IGrid->act()) && table.row() == table.rowCount() - 1) {
        const int row = table.row();
        if (report(m_logic.downOnLastRow()))
            table.setRow(row);     // the key itself moves onto the new row
        ShowDetails();
    }
}

void TActivityCodeValueForm::ToolButton1Click()
{
    const bool added = report(m_logic.add());
    ShowDetails();
    if (added)
        m_ui->IGrid->focusRow(m_logic.table().row());
}

void TActivityCodeValueForm::ToolButton2Click()
{
    report(m_logic.deleteCurrent());
    ShowDetails();
}

void TActivityCodeValueForm::ToolButton4Click()
{
    report(m_logic.moveUp());
    ShowDetails();
}

void TActivityCodeValueForm::ToolButton5Click()
{
    report(m_logic.moveDown());
    ShowDetails();
}

void TActivityCodeValueForm::ToolButton7Click()
{
    m_services.clipboard.setText(m_logic.copyText(m_ui->CodeEdit->text()));
}

void TActivityCodeValueForm::ToolButton8Click()
{
    // A title typed blank is refused as the close refuses it; the table's
    // names are judged by the paste.
    if (platform::refusedBlank(*m_ui->CodeEdit, m_services.messages))
        return;
    const platform::Clipboard& clipboard = m_services.clipboard;
    report(m_logic.paste(clipboard.hasText() ? clipboard.text() : QString(), m_ui->CodeEdit->text(), clipboard.hasText()));
    ShowDetails();
}

bool TActivityCodeValueForm::FormClose()
{
    if (platform::refusedBlank(*m_ui->CodeEdit, m_services.messages) || !report(m_logic.store()))
        return false;
    m_project.ActivityCodeTitles[m_logic.code()] = m_ui->CodeEdit->text();
    m_logic.table().setCol(1);
    m_changes.modified = true;
    m_changes.redraw = true;
    return true;
}

void TActivityCodeValueForm::goBackTo(int col, int row)
{
    if (QWidget* field = correctionField(col)) {
        m_ui->IGrid->setCurrentCell(col, row);
        ShowDetails();
        platform::bringUp(*field);
        return;
    }
    // Where it was typed (the cell, or the description's field) is told before the row is shown again.
    platform::goBackTo(*m_ui->IGrid, col, row, [this] { ShowDetails(); });
}

QWidget* TActivityCodeValueForm::correctionField(int col) const
{
    // A width is corrected in its field, which shows the cell's text; any
    // other column in its cell.
    return col == 3 ? m_ui->LineEdit : col == 7 ? m_ui->ALineEdit : nullptr;
}

void TActivityCodeValueForm::closeEvent(QCloseEvent* event)
{
    // However the window closes it stores; a value it would refuse is met by
    // the one question, and the planner may go back to it.
    if (isVisible()
        && !platform::closeStoring(*event, m_services.messages, m_logic,
                                   [this](int col, int row) { goBackTo(col, row); }, [this] { return FormClose(); }))
        return;
    QDialog::closeEvent(event);
}

void TActivityCodeValueForm::reject()
{
    // Escape, as Cancel: what was typed and not yet stored goes without a
    // word (a close has stored before it gets here). The commands run meanwhile
    // stored as they went, so the project counts as changed as by any close.
    m_changes.modified = true;
    m_changes.redraw = true;
    QDialog::reject();
}
