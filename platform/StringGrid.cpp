#include "platform/StringGrid.h"

#include "platform/EditMask.h"
#include "platform/FormFont.h"
#include "platform/MessageBoxes.h"
#include "platform/TextFields.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

int normalisedKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Enter ? int(Qt::Key_Return) : event->key();
}

bool isTab(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
           && !event->modifiers().testFlag(Qt::AltModifier);
}

bool tabGoesForward(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier);
}

} // namespace

// Fixed cells painted by the shared convention, with the grid's lines. The
// row heading also takes a row dragged onto another: the row under the
// pointer where the button is released is the one it lands on, whichever
// half of it the pointer is over (QHeaderView's own target moves to the row
// before it when the upper half of a row below is met, and moves nothing
// from the upper half of the next row).
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, StringGrid& grid)
        : QHeaderView(orientation, &grid), m_grid(grid)
    {
        // A press on a row's border sizes the row: no drag then.
        connect(this, &QHeaderView::sectionResized, this, [this] { m_drag.sized = m_drag.from >= 0; });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_drag = {};
        if (movingRows() && event->button() == Qt::LeftButton) {
            // A drag is a command: what is typed is read first, and a value
            // refused stops it before anything moves.
            if (m_grid.onRowDragPress && !m_grid.onRowDragPress()) {
                event->accept();
                return;
            }
            const int y = event->position().toPoint().y();
            m_drag.from = visualIndexAt(y);
            m_drag.pressY = y;
        }
        QHeaderView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int y = event->position().toPoint().y();
        if (m_drag.from >= 0 && (event->buttons() & Qt::LeftButton) && !m_drag.sized) {
            const int over = visualIndexAt(y);
            if (over >= 0 && (m_drag.over >= 0 || std::abs(y - m_drag.pressY) >= QApplication::startDragDistance()))
                m_drag.over = over;
        }
        QHeaderView::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const Drag drag = std::exchange(m_drag, {});
        int onto = drag.over >= 0 ? visualIndexAt(event->position().toPoint().y()) : -1;
        if (onto < 0)
            onto = drag.over;                        // released beyond the last row: where it was last
        QHeaderView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && drag.from >= 0 && !drag.sized && onto >= 0 && onto != drag.from)
            m_grid.rowDragged(drag.from, onto);
    }

    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        const TextTable& t = m_grid.table();
        const CellDraw draw = orientation() == Qt::Horizontal ? m_grid.drawDecision(logical + t.fixedCols(), 0)
                                                              : m_grid.drawDecision(0, logical + 1);
        painter->save();
        paintCell(*painter, rect, draw);
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    bool movingRows() const { return orientation() == Qt::Vertical && sectionsMovable(); }

    struct Drag {
        int from = -1;      // the visual row pressed
        int pressY = 0;
        int over = -1;      // the row under the pointer once the drag began
        bool sized = false; // the press sized a row instead
    };
    StringGrid& m_grid;
    Drag m_drag;
};

// Paints cells by the draw decision and gives each cell a line editor that
// writes every keystroke into the table.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget* editor() const { return m_editor; }
    void detach() { m_live = false; }                // the grid is being destroyed

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TextTableModel& model = m_grid.tableModel();
        painter->save();
        paintCell(*painter, option.rect,
                  m_grid.drawDecision(model.tableCol(index.column()), TextTableModel::tableRow(index.row())));
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        holdsRecordValue(*edit);
        const int col = m_grid.tableModel().tableCol(index.column());
        const int row = TextTableModel::tableRow(index.row());
        if (m_grid.onGetEditMask) {
            if (QValidator* validator = editMaskValidator(m_grid.onGetEditMask(col, row), edit))
                edit->setValidator(validator);
        }
        // A record's text: held to its field, and what it is to its record.
        if (const HeldText held = m_grid.table().heldText(col); held.holdsText())
            holdsText(*edit, held);
        // The old grid put each keystroke into the cell at once; key-up handlers read it there.
        const QPersistentModelIndex at(index);
        QAbstractItemModel* model = &m_grid.tableModel();
        TextTable* table = &m_grid.table();
        connect(edit, &QLineEdit::textChanged, edit, [at, model, edit, table, col, row](const QString& text) {
            if (!at.isValid())
                return;
            const QString refusal = table->editRefusal(col, row, text);
            if (refusal.isEmpty()) {
                model->setData(at, text);
                return;
            }
            // The cell refused it: the editor shows what the cell holds, its
            // typing kept (a signal of a text already put back says nothing).
            if (edit->text() != text)
                return;
            edit->setText(table->cell(col, row));
            QMetaObject::invokeMethod(edit, [edit, refusal] { refuseInto(edit, refusal); }, Qt::QueuedConnection);
        });
        m_editor = edit;
        m_grid.keepRowBeforeEdit(col, row);
        return edit;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (m_editor == editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Called again for every change of the cell, the editor's own included:
        // rewriting an unchanged text would move the cursor.
        auto* edit = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (edit->text() != text)
            edit->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QLineEdit*>(editor)->text());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        auto* editor = key && m_live ? qobject_cast<QWidget*>(watched) : nullptr;
        if (editor && m_grid.m_forwarding == 0) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyPress)
                return m_grid.editorKeyPress(editor, keyEvent);
            m_grid.noteRelease(keyEvent);
            if (!keyEvent->isAutoRepeat())
                m_grid.keyUp(keyEvent);
            keyEvent->accept();
            return true;
        }
        if (event->type() == QEvent::FocusOut && m_live && watched == m_editor) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                m_grid.typingLeftByClick();
            // A modal box took the keyboard while the editor is kept: it stays
            // open with what was typed, and the window gives it the keyboard back.
            QWidget* modal = QApplication::activeModalWidget();
            if (m_grid.m_keepEditor && modal && modal != m_editor->window() && !modal->isAncestorOf(m_editor))
                return false;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    StringGrid& m_grid;
    bool m_live = true;
    mutable QPointer<QWidget> m_editor;
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, *this));
    setVerticalHeader(new GridHeader(Qt::Vertical, *this));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
        // A press on a fixed cell does not select its row or column in the old grid.
        header->disconnect(SIGNAL(sectionPressed(int)));
        header->disconnect(SIGNAL(sectionEntered(int)));
    }
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionsClickable(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (onFixedCellClick)
            onFixedCellClick(logical + m_table->fixedCols(), 0);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_applying && size > 0) {
            m_fromView = true;
            const int col = logical + m_table->fixedCols();
            // The widest table width that is drawn no wider: it comes back as drawn.
            m_table->setColWidth(col, static_cast<int>(std::floor(size / widthScale(col) + 1e-9)));
            m_fromView = false;
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_applying && logical + 1 < m_table->rowCount()) {
            m_fromView = true;
            m_table->setRowHeight(logical + 1, size);
            m_fromView = false;
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int oldVisual, int newVisual) {
        if (m_applying)
            return;
        // Put back once the header has finished the drag (GridHeader moves the row).
        m_headerMovedFrom = oldVisual;
        m_headerMovedTo = newVisual;
        QTimer::singleShot(0, this, [this] { restoreHeaderOrder(); });
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Also while the current cell is put in view, but not while a refill
        // empties the view for a moment.
        if (!m_refilling) {
            m_fromView = true;
            m_table->setTopRow(value + 1);
            m_fromView = false;
        }
    });

    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner) {
        m_corner->disconnect();                      // no select-all: it is the "Ref" heading
        m_corner->installEventFilter(this);
        connect(m_corner, &QAbstractButton::clicked, this, [this] {
            if (onFixedCellClick)
                onFixedCellClick(0, 0);
        });
    }

    m_delegate = new StringGridDelegate(*this);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditing(true);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalScrollBar()->setTracking(true);          // thumb tracking
    horizontalScrollBar()->setTracking(true);

    m_ownTable = new TextTable(2, this);
    setTable(*m_ownTable);
}

StringGrid::~StringGrid()
{
    m_delegate->detach();
}

void StringGrid::setTable(TextTable& table)
{
    if (m_table)
        m_table->disconnect(this);
    m_table = &table;
    m_refused = {};
    TextTableModel* oldModel = m_model;
    QItemSelectionModel* oldSelection = selectionModel();
    m_model = new TextTableModel(table, this);
    setModel(m_model);
    delete oldSelection;
    delete oldModel;

    // Connected after the model, so the view has seen each change first.
    connect(&table, &TextTable::aboutToRefill, this, [this] {
        m_refilling = true;
        m_refused = {};
    });
    connect(&table, &TextTable::refilled, this, &StringGrid::applyAll);
    connect(&table, &TextTable::currentChanged, this, [this] { syncCurrentToView(true); });
    connect(&table, &TextTable::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(&table, &TextTable::topRowChanged, this, &StringGrid::applyTopRow);
    connect(&table, &TextTable::colWidthChanged, this, &StringGrid::applyColWidth);
    connect(&table, &TextTable::rowHeightChanged, this, &StringGrid::applyRowHeight);
    connect(&table, &TextTable::colCountChanged, this, &StringGrid::applyAll);
    connect(&table, &TextTable::rowCountChanged, this, [this] { syncCurrentToView(false); });
    applyAll();
}

bool StringGrid::setCurrentCell(int col, int row)
{
    if ((col != m_table->col() || row != m_table->row()) && onSelectCell && !onSelectCell(col, row))
        return false;
    m_table->setCurrent(col, row);
    return true;
}

void StringGrid::focusRow(int row)
{
    for (int col = m_table->fixedCols(); col < m_table->colCount(); ++col) {
        const ColumnLook look = columnLook(col);
        if (m_table->colWidth(col) > 0 && !look.readOnly && !look.swatch) {
            setCurrentCell(col, std::clamp(row, 1, m_table->rowCount() - 1));
            break;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void StringGrid::setColumnLook(int col, const ColumnLook& look)
{
    if (col < 0)
        return;
    if (m_looks.size() <= static_cast<size_t>(col))
        m_looks.resize(static_cast<size_t>(col) + 1);
    m_looks[static_cast<size_t>(col)] = look;
    if (col < m_table->colCount())
        applyColWidth(col);
    viewport()->update();
}

QSize StringGrid::wholeTableSize() const
{
    const int frame = 2 * frameWidth();
    int width = frame + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    for (int s = 0; s < m_model->columnCount(); ++s)
        width += isColumnHidden(s) ? 0 : columnWidth(s);
    int height = frame + (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    for (int r = 0; r < m_model->rowCount(); ++r)
        height += isRowHidden(r) ? 0 : rowHeight(r);
    return {width, height};
}

void StringGrid::fitToWholeTable()
{
    const QSize whole = wholeTableSize();
    setFixedHeight(whole.height());
    setMinimumWidth(whole.width());
}

double StringGrid::widthScale(int col) const
{
    // Right-aligned columns hold numbers; their widths were made for Tahoma's digits.
    return col >= m_table->fixedCols() && (columnLook(col).align & Qt::AlignRight) ? numberWidthScale(font()) : 1.0;
}

ColumnLook StringGrid::columnLook(int col) const
{
    return col >= 0 && static_cast<size_t>(col) < m_looks.size() ? m_looks[static_cast<size_t>(col)] : ColumnLook{};
}

void StringGrid::setRowMoving(bool on)
{
    verticalHeader()->setSectionsMovable(on);
}

void StringGrid::setRowSizingInCells(bool on)
{
    m_rowSizingInCells = on;
    setMouseTracking(on);
}

// The row whose lower border is within a few pixels of the point, over the
// first column's cells.
int StringGrid::rowBorderAt(QPoint viewportPos) const
{
    const int firstCol = columnAt(0);
    if (!m_rowSizingInCells || firstCol < 0 || viewportPos.x() >= columnViewportPosition(firstCol) + columnWidth(firstCol))
        return -1;
    constexpr int grip = 3;
    for (int row : {rowAt(viewportPos.y() - grip), rowAt(viewportPos.y() + grip)}) {
        if (row < 0)
            continue;
        const int border = rowViewportPosition(row) + rowHeight(row);
        if (std::abs(viewportPos.y() - border) <= grip)
            return row;
    }
    return -1;
}

void StringGrid::setEditing(bool on)
{
    // A click on the current cell opens its editor at once (mouseReleaseEvent):
    // the view's own delayed edit would drop the keys typed meanwhile.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void StringGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    if (on)
        setEditing(false);
    viewport()->update();
}

CellDraw StringGrid::drawDecision(int col, int row) const
{
    const RowRange range = m_table->rowRange();
    const bool inRange = range.first() != range.last() && row >= range.first() && row <= range.last();
    const bool selected = row > 0 && col >= m_table->fixedCols()
                          && (m_rowSelect ? row == m_table->row()
                                          : inRange || m_table->selection().contains(col, row));
    CellToDraw cell{m_table->cell(col, row), col, row, m_table->fixedCols(), selected, columnLook(col)};
    CellDraw draw = decideCellDraw(cell, GridColours::fromPalette(palette()), m_swatch);
    if (onDrawCell)
        onDrawCell(cell, draw);
    return draw;
}

bool StringGrid::filterTyped(const QKeyEvent* event, QChar& out) const
{
    const QString text = event->text();
    if (text.size() != 1 || !(text[0].isPrint() || text[0] == QLatin1Char('\b')))
        return false;
    out = onKeyPress ? onKeyPress(text[0]) : text[0];
    return true;
}

bool StringGrid::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        for (int col = m_table->fixedCols(); col < m_table->colCount(); ++col)
            applyColWidth(col);
    }
    if (event->type() == QEvent::KeyPress && m_forwarding == 0)
        return viewKeyPress(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyRelease && m_forwarding == 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        noteRelease(key);
        if (!key->isAutoRepeat())
            keyUp(key);
        key->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && m_forwarding > 0
        && normalisedKey(static_cast<QKeyEvent*>(event)) == Qt::Key_Return) {
        // The cell editor's Enter, come to the grid because its handler closed
        // the editor (a message box took the focus): as in viewKeyPress, it
        // must not go on to a dialog's default button and store again.
        QTableView::event(event);
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && state() == EditingState) {
        // A move key the editor passed up: the old grid kept editing on the new cell.
        const QModelIndex before = currentIndex();
        const bool result = QTableView::event(event);
        if (currentIndex() != before && currentIndex().isValid() && state() != EditingState)
            edit(currentIndex());
        return result;
    }
    return QTableView::event(event);
}

TableAct StringGrid::actOf(const QKeyEvent* event) const
{
    // A key held down comes again as a release and a press at one time. Qt
    // marks the pair a repeat only when the press is queued already as the
    // release is read, which a busy program misses: the times tell it.
    const bool repeated = event->isAutoRepeat()
                          || (event->timestamp() != 0 && event->key() == m_released.key
                              && event->timestamp() == m_released.time);
    return {normalisedKey(event), event->modifiers(), repeated, Qt::NoButton};
}

void StringGrid::noteRelease(const QKeyEvent* event)
{
    m_released = {event->key(), event->timestamp()};
}

bool StringGrid::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    m_keyDropped = false;
    if (onKeyDown)
        onKeyDown(key, modifiers);
    return std::exchange(m_keyDropped, false);
}

QKeyEvent* StringGrid::keyDownAndFilter(QKeyEvent* event, std::optional<QKeyEvent>& replaced)
{
    if (keyDown(normalisedKey(event), event->modifiers())) {
        event->accept();
        return nullptr;
    }
    QChar ch;
    const bool typed = filterTyped(event, ch);
    if (typed && takesNoTyping(m_table->col(), m_table->row()))
        ch = QChar();
    if (typed && ch.isNull()) {
        event->accept();
        return nullptr;
    }
    if (!typed || ch == event->text()[0])
        return event;
    replaced.emplace(QEvent::KeyPress, event->key(), event->modifiers(), QString(ch));
    return &*replaced;
}

bool StringGrid::viewKeyPress(QKeyEvent* event)
{
    const QScopedValueRollback acting(m_act, actOf(event));
    if (chooseColourByKey(event))
        return true;
    std::optional<QKeyEvent> replaced;
    QKeyEvent* pass = keyDownAndFilter(event, replaced);
    if (!pass)
        return true;
    if (isTab(event) && event->modifiers().testFlag(Qt::ControlModifier)) {
        leaveTable(tabGoesForward(event));
        event->accept();
        return true;
    }
    {
        const QScopedValueRollback forwarding(m_forwarding, m_forwarding + 1);
        QTableView::event(pass);
    }
    // Enter is the editors' store key: it must not reach a dialog's default button.
    if (normalisedKey(event) == Qt::Key_Return || pass->isAccepted())
        event->accept();
    return true;
}

bool StringGrid::editorKeyPress(QWidget* editor, QKeyEvent* event)
{
    const QScopedValueRollback acting(m_act, actOf(event));
    // Enter ends the cell's typing: a refused value keeps the editor open,
    // and the key goes no further (no store, no default button).
    if (normalisedKey(event) == Qt::Key_Return && !judgeCurrent()) {
        event->accept();
        return true;
    }
    QPointer<QWidget> guard(editor);
    const bool hadFocus = editor->hasFocus();
    std::optional<QKeyEvent> replaced;
    QKeyEvent* pass = keyDownAndFilter(event, replaced);
    if (!pass)
        return true;
    // The handler may have refilled the table, which closes the editor: the
    // key then goes to the grid as if no editor had been open. A handler that
    // refused what was typed opened the cell again for its correction: the
    // key is spent, and the planner stays in the cell.
    QWidget* openNow = m_delegate->editor();
    if (openNow && openNow != editor) {
        event->accept();
        return true;
    }
    QWidget* target = guard && openNow == editor ? editor : this;
    if (target == editor && normalisedKey(event) == Qt::Key_Escape) {
        giveUpEdit(editor);
        event->accept();
        return true;
    }
    if (target == editor && isTab(event)
        && (event->modifiers().testFlag(Qt::ControlModifier) || tabLeaves(tabGoesForward(event)))) {
        leaveTable(tabGoesForward(event));
        event->accept();
        return true;
    }
    if (target == this && hadFocus)
        setFocus();
    {
        const QScopedValueRollback forwarding(m_forwarding, m_forwarding + 1);
        QCoreApplication::sendEvent(target, pass);
    }
    event->accept();
    return true;
}

QLineEdit* StringGrid::cellEditor() const
{
    return cellEditorOpen() ? qobject_cast<QLineEdit*>(m_delegate->editor()) : nullptr;
}

bool StringGrid::editorTypedIn() const
{
    if (!cellEditorOpen())
        return false;
    const int col = m_table->col();
    const int row = m_table->row();
    if (row != m_editRow || col < 0 || col >= static_cast<int>(m_editRowBefore.size()))
        return true;
    return m_table->cell(col, row) != m_editRowBefore[static_cast<size_t>(col)].text;
}

void StringGrid::closeCellEditor()
{
    QWidget* editor = m_delegate->editor();
    if (!editor)
        return;
    const bool hadFocus = editor->hasFocus();
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_editRow = -1;
    m_editRowBefore.clear();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

void StringGrid::keepEditorThrough(const std::function<void()>& action)
{
    const QScopedValueRollback keep(m_keepEditor, true);
    action();
}

void StringGrid::keepRowBeforeEdit(int col, int row)
{
    m_editRow = row;
    m_editRowBefore.clear();
    for (int c = 0; c < m_table->colCount(); ++c)
        m_editRowBefore.push_back({m_table->cell(c, row), m_table->cellWritten(c, row)});
    giveBackStoredIfRefused(col, row);
}

void StringGrid::markRefused(int col, int row)
{
    m_refused = {col, row, m_table->cell(col, row)};
}

void StringGrid::giveBackStoredIfRefused(int col, int row)
{
    // The refused text was never taken: giving its typing up shows what is
    // stored, not what was typed before the editor opened on it again.
    if (col != m_refused.col || row != m_refused.row || row != m_editRow || col < 0
        || col >= static_cast<int>(m_editRowBefore.size()) || !m_table->cellWritten(col, row)
        || m_table->cell(col, row) != m_refused.text)
        return;
    m_editRowBefore[static_cast<size_t>(col)] = {m_table->storedText(col, row), false};
}

void StringGrid::giveUpEdit(QWidget* editor)
{
    // Closed first, so the editor writes nothing more into the cell; the
    // table was written at every key, so it is put back here.
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    const int row = m_editRow;
    const std::vector<CellBefore> before = std::exchange(m_editRowBefore, {});
    m_editRow = -1;
    if (row < 1 || row >= m_table->rowCount())
        return;
    const int editedCol = m_table->col();
    for (int col = 0; col < static_cast<int>(before.size()) && col < m_table->colCount(); ++col) {
        const CellBefore& cell = before[static_cast<size_t>(col)];
        if (col == editedCol || m_table->cell(col, row) != cell.text || m_table->cellWritten(col, row) != cell.written)
            m_table->restoreCell(col, row, cell.text, cell.written);
    }
}

void StringGrid::keyUp(QKeyEvent* event)
{
    if (onKeyUp)
        onKeyUp(normalisedKey(event), event->modifiers());
}

void StringGrid::setCellJudge(MessageBoxes& messages, std::function<QString(int col, int row)> refusal)
{
    setCellJudge(messages, std::function<MessageBoxCall(int, int)>([refusal = std::move(refusal)](int col, int row) {
                     const QString text = refusal(col, row);
                     return MessageBoxCall{text, QStringLiteral("Error"), Buttons::Ok, Icon::Error};
                 }));
}

void StringGrid::setCellJudge(MessageBoxes& messages, std::function<MessageBoxCall(int col, int row)> refusal)
{
    m_judgeMessages = &messages;
    m_judge = std::move(refusal);
}

bool StringGrid::judgeCurrent()
{
    const int col = m_table->col();
    const int row = m_table->row();
    if (!m_judge || m_judging || !m_table->cellWritten(col, row))
        return true;
    const MessageBoxCall refused = m_judge(col, row);
    if (refused.text.isEmpty())
        return true;
    // The row as it was before its typing: the editor opened again below
    // would take the refused text for it, and Escape would give that back.
    const int editRow = m_editRow;
    const std::vector<CellBefore> before = m_editRowBefore;
    {
        const QScopedValueRollback judging(m_judging, true);
        m_judgeMessages->show(refused);
    }
    // Back in the cell for the correction, as a typed key would open it.
    setFocus(Qt::OtherFocusReason);
    if (state() != EditingState && currentIndex().isValid())
        edit(currentIndex());
    markRefused(col, row);
    if (editRow == row && !before.empty() && m_table->row() == row) {
        m_editRow = editRow;
        m_editRowBefore = before;
        giveBackStoredIfRefused(col, row);
    }
    return false;
}

bool StringGrid::asksSelect(const QModelIndex& target)
{
    if (!target.isValid() || target == currentIndex())
        return true;
    if (!judgeCurrent())
        return false;
    if (!onSelectCell)
        return true;
    return onSelectCell(m_model->tableCol(target.column()), TextTableModel::tableRow(target.row()));
}

bool StringGrid::takesNoTyping(int col, int row) const
{
    return columnLook(col).readOnly || (onCellHoldsNothing && onCellHoldsNothing(col, row));
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid()
        && takesNoTyping(m_model->tableCol(index.column()), TextTableModel::tableRow(index.row())))
        return false;
    return QTableView::edit(index, trigger, event);
}

void StringGrid::keyboardSearch(const QString&)
{
    // The old grid had no search by typing: a key no cell takes moves nothing.
}

bool StringGrid::tabLeaves(bool next)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || editTriggers() == NoEditTriggers || showsNoRecord())
        return true;
    // The view's own move wraps round from the last cell to the first.
    const QModelIndex target = QTableView::moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!target.isValid() || target == current)
        return true;
    const QHeaderView& columns = *horizontalHeader();
    const auto place = [&columns](const QModelIndex& at) {
        return std::pair(at.row(), columns.visualIndex(at.column()));
    };
    return next ? place(target) < place(current) : place(current) < place(target);
}

bool StringGrid::showsNoRecord() const
{
    if (onShowsNoRecord)
        return onShowsNoRecord();
    if (m_table->rowCount() != 2)
        return false;
    for (int col = 0; col < m_table->colCount(); ++col)
        if (!m_table->cell(col, 1).isEmpty())
            return false;
    return true;
}

void StringGrid::typingLeftByClick()
{
    // Judged once the click has put the keyboard in the other control: the
    // judgement takes it back, and the click is done by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget* now = QApplication::focusWidget();
            if (now && now->window() == window() && now != this && !isAncestorOf(now))
                judgeCurrent();
        },
        Qt::QueuedConnection);
}

void StringGrid::leaveTable(bool next)
{
    // Leaving ends the cell's typing as a move does: a refused cell keeps
    // the planner in it.
    if (!judgeCurrent())
        return;
    // The open cell editor writes its cell and closes as the grid takes the
    // focus back, as a click elsewhere would close it.
    if (QWidget* editor = m_delegate->editor(); editor && editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    QAbstractScrollArea::focusNextPrevChild(next);
}

bool StringGrid::focusNextPrevChild(bool next)
{
    if (tabLeaves(next)) {
        leaveTable(next);
        return true;
    }
    // A move that onSelectCell refuses keeps the cell, and the keyboard in it.
    QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
    keyPressEvent(&tab);
    return true;
}

bool StringGrid::chooseColourByKey(QKeyEvent* event)
{
    const int key = normalisedKey(event);
    if ((key != Qt::Key_Space && key != Qt::Key_Return) || (event->modifiers() & ~Qt::KeypadModifier)
        || !currentIndex().isValid())
        return false;
    const int col = m_table->col();
    const int row = m_table->row();
    if (!columnLook(col).swatch || row < 1 || !onChooseColour)
        return false;
    if (!keyDown(key, event->modifiers()) && onChooseColour && m_table->col() == col && m_table->row() == row)
        onChooseColour(col, row);
    event->accept();
    return true;
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Mid-refill the view has no current cell, and the editor closing hands
    // the focus back: the view's focus-in would pick the first cell.
    if (m_refilling)
        return {};
    const QModelIndex target = QTableView::moveCursor(action, modifiers);
    m_moveModifiers = modifiers;
    return asksSelect(target) ? target : currentIndex();
}

void StringGrid::cellOfPoint(QPoint viewportPos, int& col, int& row) const
{
    const QModelIndex at = indexAt(viewportPos);
    col = at.isValid() ? m_model->tableCol(at.column()) : -1;
    row = at.isValid() ? TextTableModel::tableRow(at.row()) : -1;
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    const QScopedValueRollback acting(m_act, TableAct{0, event->modifiers(), false, event->button()});
    if (event->button() == Qt::LeftButton) {
        const int row = rowBorderAt(event->position().toPoint());
        if (row >= 0) {
            m_sizingRow = row;
            m_sizingFrom = rowHeight(row);
            m_sizingPressY = event->position().toPoint().y();
            event->accept();
            return;
        }
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    // A press on no cell ends the typing as well: the editor closed when
    // the view took the keyboard for the press.
    if (!(at.isValid() ? asksSelect(at) : judgeCurrent())) {
        event->accept();
        return;
    }
    m_pressedCurrent = at.isValid() && at == currentIndex() && event->button() == Qt::LeftButton
                       && event->modifiers() == Qt::NoModifier ? QPersistentModelIndex(at) : QPersistentModelIndex();
    m_inMousePress = true;
    QTableView::mousePressEvent(event);
    m_inMousePress = false;
    if (at.isValid()) {
        extendRowRange(TextTableModel::tableRow(at.row()), event->modifiers());
        click();
        const int col = m_model->tableCol(at.column());
        const int row = TextTableModel::tableRow(at.row());
        if (event->button() == Qt::LeftButton && columnLook(col).swatch && onChooseColour && at == currentIndex())
            onChooseColour(col, row);
    }
    if (onMouseDown) {
        int col, row;
        cellOfPoint(event->position().toPoint(), col, row);
        onMouseDown(col, row, event->button(), event->modifiers());
    }
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_sizingRow >= 0) {
        verticalHeader()->resizeSection(m_sizingRow, std::max(0, m_sizingFrom + at.y() - m_sizingPressY));
        event->accept();
        return;
    }
    if (m_rowSizingInCells)
        viewport()->setCursor(rowBorderAt(at) >= 0 ? Qt::SplitVCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_sizingRow >= 0) {
        m_sizingRow = -1;
    } else {
        QTableView::mouseReleaseEvent(event);
        const QModelIndex at = indexAt(event->position().toPoint());
        if (m_pressedCurrent.isValid() && at == m_pressedCurrent && at == currentIndex() && state() != EditingState
            && editTriggers() != NoEditTriggers)
            edit(at);
    }
    m_pressedCurrent = QPersistentModelIndex();
    if (onMouseUp) {
        int col, row;
        cellOfPoint(event->position().toPoint(), col, row);
        onMouseUp(col, row, event->button(), event->modifiers());
    }
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || m_applying || m_refilling)
        return;                                      // the table's cell comes back once refilled
    m_fromView = true;
    m_table->setCurrent(m_model->tableCol(current.column()), TextTableModel::tableRow(current.row()));
    m_fromView = false;
    if (!m_inMousePress) {
        extendRowRange(TextTableModel::tableRow(current.row()), m_moveModifiers);
        click();
    }
}

void StringGrid::extendRowRange(int row, Qt::KeyboardModifiers modifiers)
{
    const RowRange range = m_table->rowRange();
    m_table->setRowRange(modifiers.testFlag(Qt::ShiftModifier) ? RowRange{range.start, row} : RowRange{row, row});
}

void StringGrid::click()
{
    if (onClick)
        onClick();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_corner && event->type() == QEvent::Paint) {
        QPainter painter(m_corner);
        const QRect r = m_corner->rect();
        paintCell(painter, r, drawDecision(0, 0));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void StringGrid::applyAll()
{
    m_refilling = false;
    m_applying = true;
    for (int c = 0; c < m_table->colCount(); ++c)
        applyColWidth(c);
    applyRowHeight(0);
    applyRowHeight(-1);
    m_applying = false;
    syncCurrentToView(false);
    applyTopRow();
}

void StringGrid::applyColWidth(int col)
{
    if (m_fromView)
        return;
    const bool was = m_applying;
    m_applying = true;
    const int width = m_table->colWidth(col);
    if (col < m_table->fixedCols()) {
        verticalHeader()->setVisible(width > 0);
        verticalHeader()->setFixedWidth(width);
    } else {
        const int section = m_model->modelCol(col);
        setColumnHidden(section, width == 0);
        if (width > 0)
            setColumnWidth(section, static_cast<int>(std::ceil(width * widthScale(col) - 1e-9)));
    }
    if (m_table->fixedCols() == 0)
        verticalHeader()->setVisible(false);
    m_applying = was;
}

void StringGrid::applyRowHeight(int row)
{
    if (m_fromView)
        return;
    const bool was = m_applying;
    m_applying = true;
    if (row == 0) {
        horizontalHeader()->setVisible(m_table->rowHeight(0) > 0);
        horizontalHeader()->setFixedHeight(m_table->rowHeight(0));
        // The cells start below the heading at its new height, not under it.
        updateGeometries();
    } else if (row < 0) {
        verticalHeader()->setDefaultSectionSize(m_table->defaultRowHeight());
        const QHash<int, int>& heights = m_table->rowHeights();
        for (auto it = heights.cbegin(); it != heights.cend(); ++it)
            setRowHeight(it.key() - 1, it.value());
    } else if (row < m_table->rowCount()) {
        setRowHeight(row - 1, m_table->rowHeight(row));
    }
    m_applying = was;
}

void StringGrid::applyTopRow()
{
    if (m_fromView)
        return;
    const bool was = m_applying;
    m_applying = true;
    updateGeometries();                              // the scroll range may be stale after a refill
    verticalScrollBar()->setValue(m_table->topRow() - 1);
    m_applying = was;
    m_fromView = true;                               // the range may have clamped it
    m_table->setTopRow(verticalScrollBar()->value() + 1);
    m_fromView = false;
}

void StringGrid::syncCurrentToView(bool scroll)
{
    if (m_fromView)
        return;
    const QModelIndex at = m_model->index(TextTableModel::modelRow(m_table->row()), m_model->modelCol(m_table->col()));
    const bool was = m_applying;
    m_applying = true;
    if (at != currentIndex())
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    m_applying = was;
    if (scroll && at.isValid()) {
        updateGeometries();                          // rows just added may not be in the scroll range yet
        scrollTo(at);
    }
    viewport()->update();
}

void StringGrid::restoreHeaderOrder()
{
    if (m_headerMovedFrom < 0)
        return;
    m_applying = true;
    verticalHeader()->moveSection(m_headerMovedTo, m_headerMovedFrom);
    m_applying = false;
    m_headerMovedFrom = m_headerMovedTo = -1;
}

void StringGrid::rowDragged(int from, int onto)
{
    // After the header has finished with the release: the table moves the
    // row itself, and the owner refills.
    QTimer::singleShot(0, this, [this, from, onto] {
        restoreHeaderOrder();
        m_table->moveRow(from + 1, onto + 1);
        if (onRowMoved)
            onRowMoved(from + 1, onto + 1);
    });
}

} // namespace platform
