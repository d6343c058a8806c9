#include "platform/TableKeyboard.h"

#include "platform/AppFilter.h"
#include "platform/Clipboard.h"
#include "platform/Declarations.h"
#include "platform/ModifierKeys.h"
#include "platform/PanelFields.h"
#include "platform/StringGrid.h"
#include "platform/TypingFinisher.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>

namespace platform {

bool keyDoesNothing(int key, Qt::KeyboardModifiers modifiers, const Clipboard& clipboard)
{
    if (modifierKey(key))
        return true;
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const QKeySequence pressed(QKeyCombination(held, static_cast<Qt::Key>(key)));
    return !clipboard.hasText() && QKeySequence::keyBindings(QKeySequence::Paste).contains(pressed);
}

namespace {

// The button a table's Paste key presses.
struct PasteButton {
    QPointer<QAbstractButton> button;
};

// The Paste key on a table that declares its Paste button presses it. The
// release of the key it took goes nowhere either: the table's key-up
// handlers met no press.
class PasteKeyPressesPaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* view = qobject_cast<StringGrid*>(watched);
        const PasteButton* paste = view ? declared<PasteButton>(*view) : nullptr;
        if (!paste)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            if (m_taken != view || key->key() != m_takenKey)
                return false;
            if (!key->isAutoRepeat())
                m_taken = nullptr;
            key->accept();
            return true;
        }
        if (!key->matches(QKeySequence::Paste) || view->cellEditorOpen()) {
            m_taken = nullptr;
            return false;
        }
        key->accept();
        m_taken = view;
        m_takenKey = key->key();
        if (!key->isAutoRepeat() && paste->button && paste->button->isEnabled())
            paste->button->click();
        return true;
    }

private:
    QPointer<StringGrid> m_taken;   // the table whose Paste key was taken, until its release
    int m_takenKey = 0;
};

} // namespace

void pastesBy(StringGrid& table, QAbstractButton& paste)
{
    declare(table, PasteButton{&paste});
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
