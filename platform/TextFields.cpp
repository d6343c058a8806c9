#include "platform/TextFields.h"

#include "platform/AppFilter.h"
#include "platform/Declarations.h"
#include "platform/MessageBoxes.h"
#include "platform/StringGrid.h"
#include "platform/TypingFinisher.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

namespace platform {

namespace {

StoredTextRule& theRule()
{
    static StoredTextRule rule;
    return rule;
}

// A line edit's own limit when none was set (QLineEdit's default).
constexpr int NoLimit = 32767;

// The declarations of what a line edit holds (Declarations.h).
class KeepsNoText : public QObject {
public:
    using QObject::QObject;
};

class HoldsRecordValue : public QObject {
public:
    using QObject::QObject;
};

// The line edit a key, a paste or a click given to `watched` ends in: a spin
// box and an editable combo box hand their keys to their edit.
QLineEdit* lineEditOf(QObject* watched)
{
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(watched))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
        return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// The one gate every change of a line edit's text passes before it lands,
// whatever way it came (a key, a paste of any kind, a drop, an input method,
// a menu's insertion): Qt's line edit asks its validator, and undoes a change
// found invalid before anyone hears of it. A change that puts in what the
// field's record cannot hold is refused there; the message comes once the
// change is undone. The text before the change is the one last shown, so a
// text the program put in (a file's) is not judged, only what is put into it.
class TextGuard : public QValidator {
public:
    explicit TextGuard(QLineEdit& edit) : QValidator(&edit), m_edit(&edit), m_shown(edit.text())
    {
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }

    State validate(QString& text, int&) const override
    {
        // The program's own setText clears the edit's undo history: only a
        // change the planner made is judged.
        if (text == m_shown || !m_edit || !m_edit->isUndoAvailable())
            return Acceptable;
        const QString refusal = storedTextChangeRefusal(m_shown, text, m_edit->maxLength());
        if (refusal.isEmpty())
            return Acceptable;
        QMetaObject::invokeMethod(
            m_edit, [edit = m_edit, refusal] { refuseInto(edit, refusal); }, Qt::QueuedConnection);
        return Invalid;
    }

private:
    QPointer<QLineEdit> m_edit;
    QString m_shown;
};

bool validatesOnItsOwn(const QLineEdit& edit)
{
    return edit.validator() && !dynamic_cast<const TextGuard*>(edit.validator());
}

// A record's line edit that judges its text by no rule of its own
// (TextFields.h).
bool isTextField(QLineEdit& edit)
{
    return !edit.isReadOnly() && !validatesOnItsOwn(edit) && edit.inputMask().isEmpty()
           && !qobject_cast<QAbstractSpinBox*>(edit.parentWidget()) && holdsRecord(edit);
}

// The message for putting `inserted` in place of the edit's selection.
QString refusalFor(QLineEdit& edit, const QString& inserted, bool judgeLength)
{
    if (!isTextField(edit))
        return {};
    const int kept = static_cast<int>(edit.text().size() - edit.selectedText().size());
    const int limit = judgeLength && edit.maxLength() < NoLimit ? edit.maxLength() : -1;
    return storedTextRefusal(inserted, kept, limit, false);
}

// The text a key puts in, as Qt's edits take it: a printable character or a
// formatting one, never a control key (Enter, Backspace) or a Ctrl shortcut.
QString typedText(const QKeyEvent& key, bool severalLines)
{
    const QString text = key.text();
    if (text.isEmpty())
        return {};
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return text;
    if (key.modifiers() == Qt::ControlModifier || key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse || (c.isHighSurrogate() && text.size() > 1))
        return text;
    if (severalLines && c == u'\t')
        return text;
    return {};
}

// A copied line or spreadsheet cell ends in a line end: a one-line field
// takes the text before it, and shows what it took.
QString withoutLastLineEnd(const QString& text)
{
    qsizetype end = text.size();
    if (end > 0 && text[end - 1] == u'\n')
        --end;
    if (end > 0 && text[end - 1] == u'\r')
        --end;
    return text.left(end);
}

// Pastes `text` (the clipboard's or the selection's) as the keys, the
// context menu and the middle button do. True when it was dealt with here:
// nothing to paste, refused, or put in without its last line end.
bool paste(QLineEdit& edit, const QString& text)
{
    if (text.isEmpty())
        return true;
    if (!isTextField(edit))
        return false;
    const QString taken = withoutLastLineEnd(text);
    const QString refusal = taken.isEmpty() ? QString() : refusalFor(edit, taken, true);
    if (!refusal.isEmpty()) {
        refuseInto(&edit, refusal);
        return true;
    }
    if (taken == text)
        return false;
    if (!taken.isEmpty())
        edit.insert(taken);
    return true;
}

// The context menu's Paste reads the clipboard when chosen, as the keys do.
void pasteChecked(QLineEdit* edit)
{
    if (edit && !paste(*edit, QGuiApplication::clipboard()->text()))
        edit->paste();
}

class TextFieldRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return inputMethod(watched, *static_cast<QInputMethodEvent*>(event));
        case QEvent::MouseButtonRelease:
            return middleRelease(watched, *static_cast<QMouseEvent*>(event));
        case QEvent::Drop:
            return drop(watched, *static_cast<QDropEvent*>(event));
        case QEvent::Show:
            contextMenuShown(watched);
            return false;
        default:
            return false;
        }
    }

private:
    static bool keyPress(QObject* watched, const QKeyEvent& key)
    {
        if (auto* document = qobject_cast<QTextEdit*>(watched)) {
            // A text document's paste is judged where it inserts (TextEdit.h).
            if (document->isReadOnly() || key.matches(QKeySequence::Paste))
                return false;
            return refused(storedTextRefusal(typedText(key, true), 0, -1, true));
        }
        QLineEdit* edit = lineEditOf(watched);
        if (!edit)
            return false;
        if (key.matches(QKeySequence::Paste))
            return paste(*edit, QGuiApplication::clipboard()->text());
        const QString typed = typedText(key, false);
        return !typed.isEmpty() && refusedInto(edit, refusalFor(*edit, typed, false));
    }

    static bool inputMethod(QObject* watched, const QInputMethodEvent& input)
    {
        if (input.commitString().isEmpty())
            return false;
        if (auto* document = qobject_cast<QTextEdit*>(watched))
            return !document->isReadOnly() && refused(storedTextRefusal(input.commitString(), 0, -1, true));
        // A character at the field's width stops as a key does; a longer
        // commit would be cut.
        QLineEdit* edit = lineEditOf(watched);
        return edit && refusedInto(edit, refusalFor(*edit, input.commitString(), input.commitString().size() > 1));
    }

    // X11's middle button pastes the selection clipboard.
    static bool middleRelease(QObject* watched, const QMouseEvent& mouse)
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || mouse.button() != Qt::MiddleButton || edit->isReadOnly()
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (text.isEmpty())
            return true;
        // The press put the cursor where the button was, as Qt pastes it.
        edit->deselect();
        return paste(*edit, text);
    }

    // A drop runs inside the drag's own loop: the message waits for its end.
    static bool drop(QObject* watched, QDropEvent& event)
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || !event.mimeData())
            return false;
        const QString refusal = refusalFor(*edit, event.mimeData()->text(), true);
        if (refusal.isEmpty())
            return false;
        event.ignore();
        QTimer::singleShot(0, edit, [edit, refusal] { refuseInto(edit, refusal); });
        return true;
    }

    // A line edit's context menu (a spin box's too) is made on each opening,
    // its Paste joined to the edit's paste(): here it pastes as the keys do.
    // The action is found by that joint, which every Qt version makes (the
    // object name "edit-paste" came later).
    static void contextMenuShown(QObject* watched)
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        auto* edit = menu ? qobject_cast<QLineEdit*>(menu->parent()) : nullptr;
        if (!edit)
            return;
        for (QAction* action : menu->actions()) {
            const bool joined = QObject::disconnect(action, &QAction::triggered, edit, &QLineEdit::paste)
                                || QObject::disconnect(action, SIGNAL(triggered()), edit, SLOT(paste()))
                                || QObject::disconnect(action, SIGNAL(triggered(bool)), edit, SLOT(paste()));
            if (!joined && action->objectName() != QLatin1String("edit-paste"))
                continue;
            if (QGuiApplication::clipboard()->text().isEmpty())
                action->setEnabled(false);
            QObject::disconnect(action, &QAction::triggered, edit, nullptr);
            QObject::connect(action, &QAction::triggered, edit, [at = QPointer<QLineEdit>(edit)] { pasteChecked(at); });
        }
    }

    static bool refused(const QString& refusal)
    {
        if (refusal.isEmpty())
            return false;
        tellStoredTextRefusal(refusal);
        return true;
    }

    static bool refusedInto(QLineEdit* edit, const QString& refusal)
    {
        if (refusal.isEmpty())
            return false;
        refuseInto(edit, refusal);
        return true;
    }
};

} // namespace

void installTextFieldRules(QCoreApplication& app)
{
    installAppFilterOnce<TextFieldRules>(app, "lvTextFieldRules");
}

void setStoredTextRule(StoredTextRule rule)
{
    theRule() = std::move(rule);
}

QString storedTextRefusal(const QString& inserted, int kept, int maxLength, bool severalLines)
{
    const StoredTextRule& rule = theRule();
    if (inserted.isEmpty() || !rule.refusal)
        return {};
    // A line edit holds no more than its own limit, the fields with no width
    // of their own (a number, a table's value cell) too: a text past it would
    // be cut without a word. Judged by its length before its characters.
    if (!severalLines && maxLength < 0 && kept + inserted.size() > NoLimit)
        maxLength = NoLimit;
    return rule.refusal(inserted, kept, maxLength, severalLines);
}

void tellStoredTextRefusal(const QString& message)
{
    if (MessageBoxes* messages = theRule().messages)
        messages->warning(message);
    else
        QtMessageBoxes().warning(message);
}

QString storedTextChangeRefusal(const QString& before, const QString& now, int maxLength)
{
    // What the change put in: `now` less the start and the end it shares
    // with `before`, a character of two halves never split.
    qsizetype head = 0;
    const qsizetype shortest = std::min(before.size(), now.size());
    while (head < shortest && before[head] == now[head])
        ++head;
    if (head > 0 && now[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < shortest - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    if (tail > 0 && now[now.size() - tail].isLowSurrogate())
        --tail;
    const QString inserted = now.mid(head, now.size() - head - tail);
    const int limit = maxLength < NoLimit ? maxLength : -1;
    // A text no longer than it was takes its length as it stood.
    const int judged = now.size() > before.size() ? limit : -1;
    return storedTextRefusal(inserted, static_cast<int>(head + tail), judged, false);
}

void refuseInto(QLineEdit* edit, const QString& message)
{
    const QPointer<QLineEdit> at(edit);
    // A table's cell editor stays open with its typing through the box,
    // which would end it as a click elsewhere does.
    QWidget* view = edit && edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr;
    auto* grid = qobject_cast<StringGrid*>(view);
    if (grid && grid->cellEditor() == edit)
        grid->keepEditorThrough([&] { tellStoredTextRefusal(message); });
    else
        tellStoredTextRefusal(message);
    if (at && at->isVisible())
        bringUp(*at);
}

void holdsText(QLineEdit& field, HeldText held)
{
    field.setMaxLength(held.maxLength());
    declare(field, held);
    if (!field.validator())
        field.setValidator(new TextGuard(field));
}

std::optional<HeldText> heldText(const QLineEdit& field)
{
    if (const HeldText* held = declared<HeldText>(field))
        return *held;
    return std::nullopt;
}

TextRole textRole(const QLineEdit& field)
{
    const std::optional<HeldText> held = heldText(field);
    return held ? held->role : TextRole::Free;
}

bool refusedBlank(QLineEdit& field, MessageBoxes& messages, NameOf of)
{
    const std::optional<HeldText> held = heldText(field);
    if (!held || (of == NameOf::TheRecord && !field.isModified()))
        return false;
    return refusedAt(field, messages, blankRefusal(field.text(), held->role));
}

void keepsNoText(QLineEdit& field)
{
    attach<KeepsNoText>(field);
}

bool lengthJudged(const QLineEdit& field)
{
    return field.maxLength() < NoLimit || attached<KeepsNoText>(&field);
}

bool judgesByItsOwnRule(const QLineEdit& field)
{
    return validatesOnItsOwn(field) || !field.inputMask().isEmpty();
}

bool holdsRecord(const QLineEdit& field)
{
    return lengthJudged(field) || attached<HoldsRecordValue>(&field);
}

void holdsRecordValue(QLineEdit& cell)
{
    attach<HoldsRecordValue>(cell);
}

bool refusedAt(QLineEdit& field, MessageBoxes& messages, const QString& refusal)
{
    if (refusal.isEmpty())
        return false;
    messages.warning(refusal);
    bringUp(field);
    field.selectAll();
    return true;
}

} // namespace platform
