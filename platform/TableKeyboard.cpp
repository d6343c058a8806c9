#include "platform/TableKeyboard.h"

#include "platform/AppFilter.h"
#include "platform/Declarations.h"
#include "platform/ModifierKeys.h"
#include "platform/PanelFields.h"
#include "platform/StringGrid.h"
#include "platform/TypingFinisher.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>

namespace platform {

bool keyMakesFirstRecord(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !held.testFlag(Qt::AltModifier);   // Ctrl+Home moves as well
    case Qt::Key_F2:
    case Qt::Key_Backspace:
        return held == Qt::NoModifier;
    default:
        return held == Qt::NoModifier && key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis;
    }
}

bool makesFirstRecord(const TableAct& act)
{
    if (act.key == 0)
        return act.button == Qt::LeftButton || act.button == Qt::NoButton;
    return !act.repeated && keyMakesFirstRecord(act.key, act.modifiers);
}

bool appendsRecord(const TableAct& act)
{
    return act.key == Qt::Key_Down && !act.repeated && !act.modifiers.testFlag(Qt::AltModifier);
}

bool holdsRows(const QString& text)
{
    qsizetype end = text.size();
    if (end > 0 && text[end - 1] == u'\n')
        --end;
    if (end > 0 && text[end - 1] == u'\r')
        --end;
    for (qsizetype i = 0; i < end; ++i)
        if (text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')
            return true;
    return false;
}

namespace {

// The button a table's Paste key presses.
struct PasteButton {
    QPointer<QAbstractButton> button;
};

// The table whose open cell editor `watched` is; null for anything else.
StringGrid* gridOfEditor(QObject* watched)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    QWidget* viewport = edit ? edit->parentWidget() : nullptr;
    auto* grid = viewport ? qobject_cast<StringGrid*>(viewport->parentWidget()) : nullptr;
    return grid && grid->cellEditor() == edit ? grid : nullptr;
}

// The Paste key on a table that declares its Paste button, or in its cell
// editor, goes where pastesBy says. The release of a key it took goes
// nowhere either: the table's key-up handlers met no press. Seen before the
// text fields' rule, which would refuse the rows in the cell.
class PasteKeyPressesPaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* grid = qobject_cast<StringGrid*>(watched);
        const bool inEditor = !grid;
        if (inEditor)
            grid = gridOfEditor(watched);
        if (!grid)
            return false;
        const PasteButton* paste = declared<PasteButton>(*grid);
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            if (m_taken != grid || key->key() != m_takenKey)
                return false;
            if (!key->isAutoRepeat())
                m_taken = nullptr;
            key->accept();
            return true;
        }
        if (!key->matches(QKeySequence::Paste)) {
            m_taken = nullptr;
            return false;
        }
        if (grid->cellEditorOpen()
            && (!paste || grid->editorTypedIn() || !holdsRows(QGuiApplication::clipboard()->text()))) {
            m_taken = nullptr;
            if (inEditor && m_inCell)
                return false;   // the cell's own paste, by the text fields' rule
            if (inEditor) {
                // Sent again, so that a refusal's box leaves the editor open.
                QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
                const QScopedValueRollback inCell(m_inCell, true);
                grid->keepEditorThrough([&] { QCoreApplication::sendEvent(watched, &again); });
                key->accept();
                return true;
            }
            // The table had the keyboard with its editor open: the editor's key.
            if (QLineEdit* editor = grid->cellEditor()) {
                editor->setFocus(Qt::OtherFocusReason);
                QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
                QCoreApplication::sendEvent(editor, &again);
            }
            key->accept();
            return true;
        }
        if (!paste)
            return false;
        key->accept();
        m_taken = grid;
        m_takenKey = key->key();
        if (!key->isAutoRepeat() && paste->button && paste->button->isEnabled()) {
            // Nothing was typed in an open editor: its cell is as it was.
            grid->closeCellEditor();
            paste->button->click();
        }
        return true;
    }

private:
    QPointer<StringGrid> m_taken;   // the table whose Paste key was taken, until its release
    int m_takenKey = 0;
    bool m_inCell = false;          // a key sent again to the cell editor
};

} // namespace

void pastesBy(StringGrid& table, QAbstractButton& paste)
{
    declare(table, PasteButton{&paste});
}

QAbstractButton* pasteButtonOf(const StringGrid& table)
{
    const PasteButton* paste = declared<PasteButton>(table);
    return paste ? paste->button.data() : nullptr;
}

void installPasteKey(QCoreApplication& app)
{
    installAppFilterOnce<PasteKeyPressesPaste>(app, "lvPasteKeyPressesPaste");
}

void editCellAgain(QAbstractItemView& table)
{
    bringUp(table);
    if (table.isVisible() && table.currentIndex().isValid())
        table.edit(table.currentIndex());
}

namespace {

// The keyboard at the current cell for its correction: in field, the panel
// field it was typed in, when given; else in the cell, its editor open.
void openForCorrection(StringGrid& grid, QWidget* field, const std::function<void()>& showRow)
{
    // The field shows the row already, and what was typed: a refill would
    // put the stored value back over it.
    if (field) {
        selectForCorrection(*field);
        return;
    }
    if (showRow)
        showRow();
    editCellAgain(grid);
}

} // namespace

void goBackTo(StringGrid& grid, int col, int row, const std::function<void()>& showRow)
{
    // Where it was typed is told before the move and the panel's refill.
    QWidget* field = PanelFields::typedIn(grid, col, row);
    grid.setCurrentCell(col, row);
    grid.markRefused(col, row);
    openForCorrection(grid, field, showRow);
}

void tellRefusal(MessageBoxes& messages, StringGrid& grid, const CellRefusal& refused, RefusalBox box,
                 const std::function<void()>& showRow, RefusedCell after, QWidget* correctIn)
{
    QWidget* field = PanelFields::typedIn(grid, refused.col, refused.row);
    grid.setCurrentCell(refused.col, refused.row);
    grid.markRefused(refused.col, refused.row);
    // The box comes before the cell opens: a modal box would end its editor.
    messages.show(refusalBox(refused.message, box));
    if (field || (!correctIn && after == RefusedCell::Open)) {
        openForCorrection(grid, field, showRow);
        return;
    }
    if (showRow)
        showRow();
    if (correctIn)
        selectForCorrection(*correctIn);
    else
        bringUp(grid);
}

void selectForCorrection(QWidget& field)
{
    bringUp(field);
    auto* line = qobject_cast<QLineEdit*>(&field);
    if (!line)
        line = field.findChild<QLineEdit*>();
    if (line)
        line->selectAll();
}

bool closeStoring(QCloseEvent& event, MessageBoxes& messages, const std::function<bool()>& store)
{
    bool stored = false;
    guarded(messages, [&] { stored = store(); });
    if (!stored)
        event.ignore();
    return stored;
}

} // namespace platform
