/*
 * A dialog that edits the project's schematic through three text tables shown in grids, with a
 * preview painted from the stored records. Nearly every edit ends in StoreGrids and PaintPreview.
 * StoreGrids converts all three tables, at once replaces the project's lists, and reads the view
 * edits and line width into m_state; PaintPreview only schedules a repaint. m_state outlives the
 * dialog and carries the view, swatch colours, edit texts and file name to the next opening.
 * m_filling marks changes made by the code so their handlers stay quiet. m_shown, taken after each
 * showing's first store, lets changes() tell whether the project changed.
 */
#include "schematic/TSForm.h"

#include "ui_TSForm.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QShowEvent>

#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include "chart/ChartFormat.h"
#include "files/OutputNames.h"
#include "files/RepairReport.h"
#include "files/SchematicFile.h"
#include "model/ColourText.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "platform/ColourDialogs.h"
#include "platform/ExceptionGuard.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "schematic/SchematicPreview.h"

using schematic::Kind;

namespace {

// The open dialog's file type reads "Shematic": the window's own wording.
// Import takes ".lvs" too, so a name typed in lower case reads back; Qt's own
// dialog also lists such files, as it matches patterns without regard to case.
const QString kSaveFilter = QStringLiteral("Lumvora Schematic (*.LVS)|*.LVS");
const QString kOpenFilter = QStringLiteral("Lumvora Shematic (*.LVS)|*.LVS");

// Equal when both hold the same number of records with identical bytes; two empty lists compare
// equal without their data being read.
template <class Record>
bool sameRecords(const std::vector<Record>& a, std::type_identity_t<std::span<const Record>> b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0);
}

} // namespace

TSForm::TSForm(model::ProjectStore& project, platform::Services& services, schematic::CreatorState& state,
               QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TSForm>())
    , m_project(project)
    , m_services(services)
    , m_state(state)
{
    m_ui->setupUi(this);
    // A first snapshot exists before any showing, so changes() always has one to compare with.
    noteShown();
    schematic::setUpTable(m_shapes, Kind::Shapes);
    schematic::setUpTable(m_lines, Kind::Lines);
    schematic::setUpTable(m_texts, Kind::Texts);
    wireGrid(Kind::Shapes);
    wireGrid(Kind::Lines);
    wireGrid(Kind::Texts);
    m_ui->Splitter1->setSizes({761 - 474, 474});
    // The preview widget keeps no picture; each of its paints comes back here to draw from
    // m_state.view and the project's stored records.
    m_ui->Preview->onPaint = [this](platform::Canvas& canvas, int width, int height) { paintOn(canvas, width, height); };


    // Wraps a member slot so that it runs inside platform::guarded with the window's message
    // service, as every handler below does.
    auto guardedSlot = [this](void (TSForm::*slot)()) {
        return [this, slot] { platform::guarded(m_services.messages, [&] { (this->*slot)(); }); };
    };
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, guardedSlot(&TSForm::BitBtn1Click));
    connect(m_ui->AddSchemBtn, &QToolButton::clicked, this, guardedSlot(&TSForm::SchemDeleteBtnClick));
    connect(m_ui->DeleteSchemBtn2, &QToolButton::clicked, this, guardedSlot(&TSForm::SchemDeleteBtnClick));
    connect(m_ui->ImportBtn2, &QToolButton::clicked, this, guardedSlot(&TSForm::ImportSchem));
    connect(m_ui->ExportBtn2, &QToolButton::clicked, this, guardedSlot(&TSForm::ExportSchem));
    connect(m_ui->AutoCheck, &QCheckBox::clicked, this, guardedSlot(&TSForm::AutoCheckClick));
    connect(m_ui->StartChgEdit, &QLineEdit::textChanged, this, guardedSlot(&TSForm::StartChgEditChange));
    connect(m_ui->EndChgEdit, &QLineEdit::textChanged, this, guardedSlot(&TSForm::EndChgEditChange));
    connect(m_ui->HeightEdit, &QLineEdit::textChanged, this, guardedSlot(&TSForm::HeightEditChange));
    connect(m_ui->LineWidthRadio0, &QRadioButton::clicked, this, guardedSlot(&TSForm::LineWidthRadioClick));
    connect(m_ui->LineWidthRadio1, &QRadioButton::clicked, this, guardedSlot(&TSForm::LineWidthRadioClick));
    connect(m_ui->LineWidthEdit, &QLineEdit::textChanged, this, guardedSlot(&TSForm::LineWidthEditChange));
    connect(m_ui->SchemFillShape, &schematic::SwatchBox::pressed, this, guardedSlot(&TSForm::SchemFillShapeMouseDown));
    connect(m_ui->RadioGroup1Item0, &QRadioButton::clicked, this, guardedSlot(&TSForm::RadioGroup1Click));
    connect(m_ui->RadioGroup1Item1, &QRadioButton::clicked, this, guardedSlot(&TSForm::RadioGroup1Click));
    connect(m_ui->Shape1, &schematic::SwatchBox::pressed, this, guardedSlot(&TSForm::Shape1MouseDown));
    connect(m_ui->FillShape, &schematic::SwatchBox::pressed, this, guardedSlot(&TSForm::FillShapeMouseDown));
    connect(m_ui->Shape2, &schematic::SwatchBox::pressed, this, guardedSlot(&TSForm::Shape2MouseDown));
    connect(m_ui->FontShape, &schematic::SwatchBox::pressed, this, guardedSlot(&TSForm::FontShapeMouseDown));
    // Typing names a shape of the list; the record keeps its number.
    platform::keepsNoText(*m_ui->PointShapeBox->lineEdit());
    connect(m_ui->PointShapeBox, &QComboBox::activated, this, guardedSlot(&TSForm::PointShapeBoxChange));
    // Typing sets the shape cell to "0" at once but leaves the store to editingFinished, which
    // m_shapeTyped tells apart from an entry chosen in the list.
    connect(m_ui->PointShapeBox, &QComboBox::editTextChanged, this, [this] {
        // Only text typed into the box, not the text of a chosen entry.
        const int index = m_ui->PointShapeBox->currentIndex();
        // Texts set while filling, or equal to the current entry's text, come from a choice rather
        // than from typing.
        if (m_filling || (index >= 0 && m_ui->PointShapeBox->currentText() == m_ui->PointShapeBox->itemText(index)))
            return;
        // A text naming no shape is no shape. The tables are stored when the
        // typing ends, not at each key: a cell refused elsewhere is told once.
        m_shapes.setCell(schematic::col::ShapeType, m_shapes.row(), QStringLiteral("0"));
        m_shapeTyped = true;
    });
    connect(m_ui->PointShapeBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // std::exchange clears the flag, so one typing session stores once, and a focus loss
        // without typing stores nothing.
        if (!std::exchange(m_shapeTyped, false))
            return;
        platform::guarded(m_services.messages, [&] {
            StoreGrids();
            PaintPreview();
        });
    });
    connect(m_ui->BitBtn11, &QPushButton::clicked, this, guardedSlot(&TSForm::FontBtnClick));

    // Each kind's four row buttons carry their kind in the lambda, so one set of handlers serves
    // all three tables.
    auto rowButtons = [&](Kind kind, QPushButton* up, QPushButton* down, QPushButton* del, QPushButton* add) {
        connect(up, &QPushButton::clicked, this, [this, kind] { platform::guarded(m_services.messages, [&] { moveRow(kind, true); }); });
        connect(down, &QPushButton::clicked, this, [this, kind] { platform::guarded(m_services.messages, [&] { moveRow(kind, false); }); });
        connect(del, &QPushButton::clicked, this, [this, kind] { platform::guarded(m_services.messages, [&] { deleteRow(kind); }); });
        connect(add, &QPushButton::clicked, this, [this, kind] { platform::guarded(m_services.messages, [&] { addRow(kind); }); });
    };
    rowButtons(Kind::Texts, m_ui->TUpBtn, m_ui->TDownBtn, m_ui->BitBtn3, m_ui->AddTextBtn);
    rowButtons(Kind::Lines, m_ui->BitBtn5, m_ui->BitBtn6, m_ui->BitBtn12, m_ui->AddLineBtn);
    rowButtons(Kind::Shapes, m_ui->BitBtn7, m_ui->BitBtn8, m_ui->BitBtn13, m_ui->AddShapeBtn);
}

TSForm::~TSForm()
{
    // The grids show tables held here: they go first.
    delete m_ui->SGrid;
    delete m_ui->LineGrid;
    delete m_ui->TGrid;
}

// Texts is also the answer for any value outside the enum.
platform::TextTable& TSForm::table(Kind kind)
{
    switch (kind) {
    case Kind::Shapes: return m_shapes;
    case Kind::Lines: return m_lines;
    case Kind::Texts: break;
    }
    return m_texts;
}

platform::StringGrid& TSForm::grid(Kind kind)
{
    switch (kind) {
    case Kind::Shapes: return *m_ui->SGrid;
    case Kind::Lines: return *m_ui->LineGrid;
    case Kind::Texts: break;
    }
    return *m_ui->TGrid;
}

// Compares the stored lists byte for byte, and the background colour and draw order, with what
// noteShown recorded.
bool TSForm::differsFromShown() const
{
    return !sameRecords(m_shown.shapes, m_project.SchemShapes.records())
           || !sameRecords(m_shown.lines, m_project.SchemLines.records())
           || !sameRecords(m_shown.texts, m_project.SchemTexts.records())
           || m_project.WorkingLayout.SchematicBackColour != m_shownBackground
           || m_project.WorkingLayout.SchematicDrawOrder != m_shownDrawOrder;
}

platform::Changes TSForm::changes() const
{
    platform::Changes c;
    // Modified when OK stored the tables or when the project differs from the snapshot, so a
    // change undone before closing without OK counts as none.
    c.modified = m_okStored || differsFromShown();
    if (!m_savedTo.isEmpty())
        c.statusMessage = QStringLiteral("Schematic exported to %1").arg(QDir::toNativeSeparators(m_savedTo));
    return c;
}

void TSForm::wireGrid(Kind kind)
{
    platform::StringGrid& g = grid(kind);
    platform::TextTable& t = table(kind);
    // The grid edits the table held here directly; each column's alignment and swatch flag come
    // from the same Column arrays that drive conversion.
    g.setTable(t);
    const auto cols = schematic::columns(kind);
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        const auto& column = cols[static_cast<std::size_t>(c)];
        g.setColumnLook(c, {column.align & Qt::AlignHorizontal_Mask, column.kind == schematic::CellKind::Colour});
    }
    g.setSwatchColour([](const QString& text) -> std::optional<QColor> {
        if (const auto c = model::colourFromText(text))
            return platform::colourFromColorRef(static_cast<quint32>(*c));
        return std::nullopt;
    });
    g.onClick = [this, kind] {
        // A failure's message answers the press that runs this click, too.
        m_clickRefused = true;
        // The flag is preset to true so that an exception inside gridClick leaves the click marked
        // refused; a normal return sets it from gridClick's answer.
        platform::guarded(m_services.messages, [&] { m_clickRefused = !gridClick(kind); });
    };
    g.onMouseDown = [this, kind](int, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
        // A press on a cell ran the click just before; one beside the cells
        // ran none, and an earlier click's answer is not this press's.
        const bool refused = std::exchange(m_clickRefused, false) && row >= 0;
        // A press beside the cells (row below 0) runs the mouse-down whatever the flag says, and
        // the flag is cleared either way, so it never answers a later press.
        if (button == Qt::LeftButton && !refused)
            platform::guarded(m_services.messages, [&] { gridMouseDown(kind); });
    };
    g.onKeyDown = [this, kind](int key, Qt::KeyboardModifiers) {
        platform::guarded(m_services.messages, [&] { gridKeyDown(kind, key); });
    };
    // Returning a null QChar drops the key: a key the column does not take, or a character typed
    // into a text cell that is already as long as its field allows; backspace passes.
    g.onKeyPress = [this, kind](QChar ch) -> QChar {
        platform::TextTable& tt = table(kind);
        if (!schematic::takesKey(kind, tt.col(), ch))
            return QChar();
        // Texts stop at their record field, terminator inside.
        const auto cols = schematic::columns(kind);
        const int most = cols[static_cast<std::size_t>(tt.col())].text.maxLength();
        if (most > 0 && ch != QLatin1Char('\b') && tt.cell(tt.col(), tt.row()).size() >= most)
            return QChar();
        return ch;
    };
    // A text cell holds what its record field does (its column's
    // declaration); a number cell is judged as its typing ends.
    g.setCellJudge(m_services.messages,
                   [this, kind](int c, int row) { return schematic::cellRefusal(table(kind), kind, c, row); });
    // The heading row and swatch columns keep the grid's own drawing; other cells show displayText
    // in the current number format.
    g.onDrawCell = [this, kind](const platform::CellToDraw& cell, platform::CellDraw& draw) {
        if (cell.row > 0 && !cell.column.swatch)
            draw.text = schematic::displayText(kind, cell.col, cell.text, m_numberFormat);
    };
}

void TSForm::showEvent(QShowEvent* event)
{
    // Only a show the program asks for runs FormShow; a spontaneous one from the window system,
    // such as restoring a minimised window, leaves the tables as they are.
    if (!event->spontaneous())
        platform::guarded(m_services.messages, [&] { FormShow(); });
    QDialog::showEvent(event);
}

void TSForm::FormShow()
{
    m_okStored = false;
    // Set before FillGrids so the filled cells draw with this project's decimals.
    m_numberFormat = schematic::tableNumberFormat(m_project.Project.LengthDecimals);
    FillGrids();
    // FillGrids made row 1 current, so the shape box shows the first shape row's type.
    showPointShape(table(Kind::Shapes).row());
    m_ui->SchemFillShape->setColour(m_project.WorkingLayout.SchematicBackColour);
    // The choice shown is the order the preview draws.
    (model::schematicShapesFirst(m_project.WorkingLayout) ? m_ui->RadioGroup1Item1 : m_ui->RadioGroup1Item0)
        ->setChecked(true);
    m_ui->Shape1->setColour(m_state.borderColour);
    m_ui->FillShape->setColour(m_state.fillColour);
    m_ui->Shape2->setColour(m_state.lineColour);
    m_ui->FontShape->setColour(m_state.fontColour);
    {
        // Of the handlers these setters trigger, only LineWidthEditChange returns early while
        // filling; the view edits' handlers still run and copy readable texts back into m_state,
        // here its own texts.
        const QScopedValueRollback filling(m_filling, true);
        m_ui->AutoCheck->setChecked(m_state.autoSize);
        m_ui->StartChgEdit->setText(m_state.startText);
        m_ui->EndChgEdit->setText(m_state.endText);
        m_ui->HeightEdit->setText(m_state.heightText);
        m_ui->LineWidthEdit->setText(m_state.lineWidthText);
        (m_state.view.useTableWidths ? m_ui->LineWidthRadio0 : m_ui->LineWidthRadio1)->setChecked(true);
    }
    for (QLineEdit* e : {m_ui->StartChgEdit, m_ui->EndChgEdit, m_ui->HeightEdit})
        e->setEnabled(!m_state.autoSize);
    m_ui->LineWidthEdit->setEnabled(!m_state.view.useTableWidths);
    ComputeExtents();
    // Stores the freshly filled tables so the project's lists take the tables' form before the
    // snapshot; a refusal here is shown at once.
    StoreGrids();
    // What the window showed, once its own first store made the records
    // those of the tables.
    noteShown();
    PaintPreview();
}

void TSForm::noteShown()
{
    m_shown = schematic::schematicOf(m_project);
    m_shownBackground = m_project.WorkingLayout.SchematicBackColour;
    m_shownDrawOrder = m_project.WorkingLayout.SchematicDrawOrder;
}

void TSForm::FillGrids()
{
    const QScopedValueRollback filling(m_filling, true);
    for (Kind kind : {Kind::Shapes, Kind::Lines, Kind::Texts}) {
        schematic::fillTable(table(kind), kind, m_project);
        grid(kind).setCurrentCell(0, 1);
    }
}

bool TSForm::StoreGrids()
{
    // The background swatch is written first, so it reaches the project even when a table refuses.
    m_project.WorkingLayout.SchematicBackColour = m_ui->SchemFillShape->colour();
    auto converted = schematic::convertTables(m_shapes, m_lines, m_texts);
    if (const auto* refused = std::get_if<schematic::TableRefusal>(&converted)) {
        // The tab holding the refused table is brought forward: texts are page 0, lines page 1 and
        // shapes page 2.
        const int page = refused->kind == Kind::Texts ? 0 : refused->kind == Kind::Lines ? 1 : 2;
        m_ui->PageControl1->setCurrentIndex(page);
        platform::tellRefusal(m_services.messages, grid(refused->kind), refused->cell, platform::RefusalBox::Plain, {},
                              platform::RefusedCell::Current);
        return false;
    }
    // Records are replaced before ComputeExtents runs, since in auto mode it measures the stored
    // lists.
    schematic::replaceSchematic(m_project, std::get<files::SchematicItems>(converted));
    // The view and the preview width are the window's own: the records are
    // stored whatever these edits hold.
    if (QLineEdit* refused = ComputeExtents())
        return refuseEdit(*refused, model::numberRefusal(refused->text()));
    m_state.view.useTableWidths = !m_ui->LineWidthRadio1->isChecked();
    if (m_state.view.useTableWidths) {
        m_state.view.previewLineWidth = 1;
    } else {
        // The preview's own width: the size reading, never negative.
        const model::Reading<std::int32_t> width = model::readDrawnSize(m_ui->LineWidthEdit->text(), model::DrawnSize);
        if (!width.taken())
            return refuseEdit(*m_ui->LineWidthEdit, width.refusal);
        m_state.view.previewLineWidth = *width.value;
    }
    return true;
}

// The planner is put into the edit, its text kept for correction.
bool TSForm::refuseEdit(QLineEdit& edit, const QString& refusal)
{
    // A refused line width brings the format tab forward before the message is shown.
    if (&edit == m_ui->LineWidthEdit)
        m_ui->PageControl1->setCurrentWidget(m_ui->FormatTab);
    message(refusal);
    edit.setFocus(Qt::OtherFocusReason);
    return false;
}

QLineEdit* TSForm::ComputeExtents()
{
    // With auto size off, the three edits are read in order and each is written into m_state.view
    // as it reads: start "5" and end "x" leave the minimum at 5 and return EndChgEdit.
    if (!m_ui->AutoCheck->isChecked()) {
        const std::pair<QLineEdit*, double*> edits[] = {{m_ui->StartChgEdit, &m_state.view.viewMinChainage},
                                                        {m_ui->EndChgEdit, &m_state.view.viewMaxChainage},
                                                        {m_ui->HeightEdit, &m_state.view.viewVerticalShift}};
        for (const auto& [edit, into] : edits) {
            const auto value = model::readNumber(edit->text()).value;
            if (!value)
                return edit;
            *into = *value;
        }
        return nullptr;
    }
    // With auto size on, the view comes from the stored records, not the tables, and the vertical
    // shift is reset to 0.
    const schematic::Extents e = schematic::computeExtents(
        m_project.SchemShapes.records(), m_project.SchemLines.records(), m_project.SchemTexts.records());
    m_state.view.viewMinChainage = e.min;
    m_state.view.viewMaxChainage = e.max;
    m_state.view.viewVerticalShift = 0.0;
    setViewEdit(*m_ui->StartChgEdit, chart::generalNumber(e.min));
    setViewEdit(*m_ui->EndChgEdit, chart::generalNumber(e.max));
    setViewEdit(*m_ui->HeightEdit, QStringLiteral("0"));
    return nullptr;
}

void TSForm::setViewEdit(QLineEdit& edit, const QString& text)
{
    // An unchanged text is not set again, so no textChanged signal runs for it.
    if (edit.text() == text)
        return;
    const QScopedValueRollback filling(m_filling, true);
    edit.setText(text);
}

// A text that does not read (a number being typed, "-", ".", or one that
// never will, "1,5") changes nothing until the next store reports it, once.
// The window remembers only numbers.
void TSForm::viewEditChanged(QLineEdit& edit, QString& remembered, double& into)
{
    // A readable text also becomes what m_state remembers for the next opening; an unreadable one
    // keeps the previous view value and text.
    const QString text = edit.text();
    if (const auto value = model::readNumber(text).value) {
        remembered = text;
        into = *value;
        PaintPreview();
    }
}

void TSForm::PaintPreview()
{
    m_ui->Preview->update();
}

void TSForm::paintOn(platform::Canvas& canvas, int width, int height)
{
    // The preview uses the swatch's background, which StoreGrids also writes to the project.
    schematic::paintPreview(canvas, 0, width, height, m_state.view, m_ui->SchemFillShape->colour(), m_project);
}

void TSForm::message(const QString& text)
{
    m_services.messages.show({text, QString(), platform::Buttons::Ok, platform::Icon::None});
}

void TSForm::showFileError(const files::FileError& error)
{
    m_services.messages.show(
        {files::shownText(error), files::shownCaption(error), platform::Buttons::Ok, platform::Icon::Error});
}

void TSForm::setCurrentCell(Kind kind, int col, int row)
{
    // Moving the cursor in code runs the same swatch updates and store that a click would.
    grid(kind).setCurrentCell(col, row);
    gridClick(kind);
}

void TSForm::showPointShape(int row)
{
    // A row of no shape (0, a typed text that named none) shows none, never
    // the shape of the row shown before.
    const auto shape = model::parseInteger(table(Kind::Shapes).cell(schematic::col::ShapeType, row));
    if (!shape)
        return;
    const QScopedValueRollback filling(m_filling, true);
    // Numbers 1 to 5 select entries 0 to 4, so "3" selects the third entry; any other number, 0
    // included, clears the selection, while unreadable text leaves the box as it was.
    m_ui->PointShapeBox->setCurrentIndex(*shape >= 1 && *shape <= 5 ? *shape - 1 : -1);
}

bool TSForm::gridClick(Kind kind)
{
    // Clicks caused by filling do nothing and count as accepted.
    if (m_filling)
        return true;
    platform::TextTable& t = table(kind);
    const int r = t.row();
    // A colour cell that names no colour shows as colour 0 on the swatch.
    auto colourOf = [&](int c) {
        return model::colourFromText(t.cell(c, r)).value_or(0);
    };
    switch (kind) {
    case Kind::Shapes: {
        m_state.borderColour = colourOf(schematic::col::ShapeBorder);
        m_state.fillColour = colourOf(schematic::col::ShapeFill);
        m_ui->Shape1->setColour(m_state.borderColour);
        m_ui->FillShape->setColour(m_state.fillColour);
        showPointShape(r);
        break;
    }
    case Kind::Lines:
        m_state.lineColour = colourOf(schematic::col::LineColour);
        m_ui->Shape2->setColour(m_state.lineColour);
        break;
    case Kind::Texts:
        // A text row with no font colour stores nothing and repaints nothing.
        if (t.cell(schematic::col::FontColour, r).isEmpty())
            return true;
        m_state.fontColour = colourOf(schematic::col::FontColour);
        m_ui->FontShape->setColour(m_state.fontColour);
        break;
    }
    const bool stored = StoreGrids();
    PaintPreview();
    // False when the store refused, which onMouseDown reads to skip the press that follows.
    return stored;
}

void TSForm::gridMouseDown(Kind kind)
{
    platform::TextTable& t = table(kind);
    const int c = t.col(), r = t.row();
    const auto cols = schematic::columns(kind);
    // Only a non-empty colour cell opens the colour dialog; its current colour, or 0 when the text
    // names none, is the initial choice.
    if (c < 0 || c >= static_cast<int>(cols.size()) || cols[static_cast<std::size_t>(c)].kind != schematic::CellKind::Colour
        || t.cell(c, r).isEmpty())
        return;
    const auto chosen = m_services.colours.askColour(model::colourFromText(t.cell(c, r)).value_or(0));
    if (!chosen)
        return;
    // The chosen colour goes into the cell as a decimal number, and the matching swatch follows.
    t.setCell(c, r, QString::number(*chosen));
    if (kind == Kind::Shapes)
        (c == schematic::col::ShapeBorder ? m_ui->Shape1 : m_ui->FillShape)->setColour(*chosen);
    else if (kind == Kind::Lines)
        m_ui->Shape2->setColour(*chosen);
    else
        m_ui->FontShape->setColour(*chosen);
    StoreGrids();
    PaintPreview();
}

void TSForm::gridKeyDown(Kind kind, int key)
{
    if (key == Qt::Key_Down) {
        // Down stores only after appending a shape row; Return or Enter stores and repaints for
        // every kind.
        if (platform::appendsRecord(grid(kind).act()) && schematic::appendOnDownArrow(table(kind), kind)
            && kind == Kind::Shapes)
            StoreGrids();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        StoreGrids();
        PaintPreview();
    }
}

void TSForm::addRow(Kind kind)
{
    platform::TextTable& t = table(kind);
    // The row count before the add, which is also the index of an appended row.
    const int last = t.rowCount();
    // Example: with rows 0..3 and row 2 current the new row is moved to 2, so added is 2; with row
    // 3 current it stays at 4, which equals last.
    if (const auto refused = schematic::addRow(t, kind))
        return message(*refused);
    // A row inserted above the last one is made current; one appended is the last.
    const int added = t.row() >= 1 && t.row() < last - 1 ? t.row() : last;
    // A refused cell elsewhere keeps the cursor that shows it.
    if (StoreGrids())
        grid(kind).focusRow(added);
}

void TSForm::deleteRow(Kind kind)
{
    // A failed store after the delete leaves the row gone and the refused cell shown.
    schematic::deleteRow(table(kind), kind);
    StoreGrids();
    PaintPreview();
}

void TSForm::moveRow(Kind kind, bool up)
{
    platform::TextTable& t = table(kind);
    // The column is kept so the cursor follows the moved row in the same column.
    const int col = t.col();
    if (const auto refused = up ? schematic::moveRowUp(t) : schematic::moveRowDown(t))
        return message(*refused);
    // setCurrentCell also runs gridClick, which stores the new order and repaints.
    setCurrentCell(kind, col, t.row());
}

void TSForm::BitBtn1Click()
{
    // OK closes only when the tables convert and the view edits read.
    if (!StoreGrids())
        return;   // the cell is shown; the window stays open
    m_okStored = true;
    accept();
}

void TSForm::SchemDeleteBtnClick()
{
    const platform::Answer answer = m_services.messages.askToDelete(
        QStringLiteral("Are you sure you wish to delete the schematic?"), QString(), platform::Buttons::YesNoCancel);
    // Yes empties the project's lists and resets each table to its empty-list row; every answer
    // then stores and repaints.
    if (answer == platform::Answer::Yes) {
        schematic::replaceSchematic(m_project, {});
        const QScopedValueRollback filling(m_filling, true);
        for (Kind kind : {Kind::Shapes, Kind::Lines, Kind::Texts}) {
            schematic::setUpTable(table(kind), kind);
            grid(kind).setCurrentCell(0, 1);
        }
    }
    StoreGrids();
    PaintPreview();
}

void TSForm::ImportSchem()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Import schematic");
    options.filter = kOpenFilter;
    options.defaultExtension = QStringLiteral("LVS");
    files::RepairReport repairs;
    // The file name is remembered once it passes the name check, even if reading it then fails, so
    // Export proposes it next.
    if (const auto choice = m_services.fileDialogs.askOpen(options)) {
        if (const files::FileStatus wrongName = files::checkSchematicFileName(choice->path)) {
            showFileError(*wrongName);
        } else {
            m_state.fileName = choice->path;
            auto read = files::readSchematicFile(choice->path, &repairs);
            if (const auto* error = std::get_if<files::FileError>(&read))
                showFileError(*error);
            else
                schematic::replaceSchematic(m_project, std::get<files::SchematicItems>(read));
        }
    }
    // The tables are refilled from the project whether the import worked, failed or was cancelled,
    // replacing any cell text not yet stored.
    FillGrids();
    PaintPreview();
    // Values made safe differ from the file: said once, in the words of the
    // project's open, over the tables that show them.
    if (!repairs.empty())
        m_services.messages.show({repairs.summary(), QStringLiteral("Warning"), platform::Buttons::Ok,
                                  platform::Icon::Warning});
}

void TSForm::ExportSchem()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Export schematic");
    options.filter = kSaveFilter;
    options.defaultExtension = QStringLiteral("LVS");
    // The file last imported or exported this run; before any, a name beside
    // the project, as Save As Graphic proposes its drawing.
    options.directory = files::outputFolder(m_project);
    options.fileName = m_state.fileName.isEmpty()
                           ? files::proposedOutputPath(m_project, QStringLiteral(" schematic"), options.defaultExtension)
                           : m_state.fileName;
    const auto named = [](const platform::FileChoice& choice) {
        return platform::OutputName{files::schematicExportName(choice.path), {}};
    };
    const auto choice = platform::askOutputFile(
        m_services.fileDialogs, m_services.messages,
        {.options = options, .name = named,
         .guard = files::outputGuard(m_project.FileName, QStringLiteral("an export"))});
    if (!choice)
        return;
    const QString path = choice->path;
    m_state.fileName = path;
    // Export writes the project's stored records, not the tables, so it carries what the last
    // successful store left.
    if (const files::FileStatus failed = files::exportSchematicFile(path, schematic::schematicOf(m_project))) {
        showFileError(*failed);
        return;
    }
    // The path is kept for the status message changes() gives on closing.
    m_savedTo = path;
}

void TSForm::AutoCheckClick()
{
    // The flag lives in m_state, so auto size stays as left for the next opening.
    m_state.autoSize = m_ui->AutoCheck->isChecked();
    for (QLineEdit* e : {m_ui->StartChgEdit, m_ui->EndChgEdit, m_ui->HeightEdit})
        e->setEnabled(!m_state.autoSize);
    ComputeExtents();
    PaintPreview();
}

void TSForm::StartChgEditChange()
{
    viewEditChanged(*m_ui->StartChgEdit, m_state.startText, m_state.view.viewMinChainage);
}

void TSForm::EndChgEditChange()
{
    viewEditChanged(*m_ui->EndChgEdit, m_state.endText, m_state.view.viewMaxChainage);
}

void TSForm::HeightEditChange()
{
    viewEditChanged(*m_ui->HeightEdit, m_state.heightText, m_state.view.viewVerticalShift);
}

void TSForm::LineWidthRadioClick()
{
    m_ui->LineWidthEdit->setEnabled(m_ui->LineWidthRadio1->isChecked());
    StoreGrids();
    PaintPreview();
}

void TSForm::LineWidthEditChange()
{
    // Only readable widths are remembered for the next opening; the store below reports an
    // unreadable one.
    if (model::readDrawnSize(m_ui->LineWidthEdit->text(), model::DrawnSize).taken())
        m_state.lineWidthText = m_ui->LineWidthEdit->text();
    if (m_filling)
        return;
    StoreGrids();
    PaintPreview();
}

void TSForm::SchemFillShapeMouseDown()
{
    // A cancelled dialog still stores and repaints.
    if (const auto chosen = m_services.colours.askColour(m_ui->SchemFillShape->colour()))
        m_ui->SchemFillShape->setColour(*chosen);
    StoreGrids();
    PaintPreview();
}

void TSForm::RadioGroup1Click()
{
    // The draw order goes straight to the project without a store; differsFromShown still counts
    // it as a change.
    m_project.WorkingLayout.SchematicDrawOrder = m_ui->RadioGroup1Item1->isChecked() ? 1 : 0;
    PaintPreview();
}

void TSForm::Shape1MouseDown()
{
    if (const auto chosen = m_services.colours.askColour(m_state.borderColour)) {
        m_state.borderColour = *chosen;
        m_ui->Shape1->setColour(*chosen);
        // The chosen border colour is written into the current shape row, which the store then
        // converts.
        m_shapes.setCell(schematic::col::ShapeBorder, m_shapes.row(), QString::number(*chosen));
    }
    StoreGrids();
    PaintPreview();
}

void TSForm::FillShapeMouseDown()
{
    if (const auto chosen = m_services.colours.askColour(m_state.fillColour)) {
        m_state.fillColour = *chosen;
        m_ui->FillShape->setColour(*chosen);
        m_shapes.setCell(schematic::col::ShapeFill, m_shapes.row(), QString::number(*chosen));
    }
    StoreGrids();
    PaintPreview();
}

void TSForm::Shape2MouseDown()
{
    if (const auto chosen = m_services.colours.askColour(m_state.lineColour)) {
        m_state.lineColour = *chosen;
        m_ui->Shape2->setColour(*chosen);
        m_lines.setCell(schematic::col::LineColour, m_lines.row(), QString::number(*chosen));
    }
    StoreGrids();
    PaintPreview();
}

void TSForm::FontShapeMouseDown()
{
    // The font swatch, not m_state, gives the dialog's initial colour.
    if (const auto chosen = m_services.colours.askColour(m_ui->FontShape->colour())) {
        m_state.fontColour = *chosen;
        m_ui->FontShape->setColour(*chosen);
        m_texts.setCell(schematic::col::FontColour, m_texts.row(), QString::number(*chosen));
    }
    StoreGrids();
    PaintPreview();
}

void TSForm::PointShapeBoxChange()
{
    if (m_filling)
        return;
    // The entry index plus one is the shape number, so no selection (-1) writes "0".
    m_shapes.setCell(schematic::col::ShapeType, m_shapes.row(),
                     QString::number(m_ui->PointShapeBox->currentIndex() + 1));
    StoreGrids();
    PaintPreview();
}

void TSForm::FontBtnClick()
{
    const int r = m_texts.row();
    platform::FontChoice initial;
    initial.name = m_texts.cell(schematic::col::FontName, r);
    const QString sizeText = m_texts.cell(schematic::col::FontSize, r);
    const model::DrawnRange range = model::sizeRange(&model::SchemText::FontSize);
    const auto size = schematic::parseSize(sizeText, range);
    // An unreadable or out-of-range size cell refuses before the font dialog opens.
    if (!size)
        return message(schematic::sizeRefusal(sizeText, range));
    initial.size = *size;
    initial.colour = m_state.fontColour;
    // An unreadable style cell starts the dialog with no style bits.
    initial.setStyleBits(model::parseInteger(m_texts.cell(schematic::col::FontStyle, r)).value_or(0));
    if (const auto chosen = m_services.fonts.askFont(initial)) {
        m_texts.setCell(schematic::col::FontName, r, chosen->name);
        m_texts.setCell(schematic::col::FontSize, r, QString::number(chosen->size));
        m_texts.setCell(schematic::col::FontColour, r, QString::number(chosen->colour));
        m_texts.setCell(schematic::col::FontStyle, r, QString::number(chosen->styleBits()));
        // The chosen colour also becomes the remembered font colour and the swatch's colour.
        m_state.fontColour = chosen->colour;
        m_ui->FontShape->setColour(chosen->colour);
    }
    StoreGrids();
    PaintPreview();
}
