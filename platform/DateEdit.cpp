#include "platform/DateEdit.h"

#include "platform/MessageBoxes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

namespace {

bool typedCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    return text.size() == 1 && text[0].isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A key that only changes what the next key types: a keyboard sends Shift
// as a press of its own before a capital, and Caps Lock, Num Lock or AltGr
// may be pressed in the middle of a date.
bool modifierOnly(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        // A key Qt has no name for and that types nothing (an extra level
        // shift of some layouts) is taken as one too.
        return event->key() == 0 || (event->key() == Qt::Key_unknown && event->text().isEmpty());
    }
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) {}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit* edit = lineEdit();
    if (!m_typingWhole && typedCharacter(event) && !edit->text().isEmpty() && edit->selectedText() == edit->text()) {
        // Section editing would keep the other sections: "02 Mar 2026" over
        // "13 Feb 2026" gave 13 Mar 2026.
        m_typingWhole = true;
        m_typed.clear();
    }
    if (m_typingWhole) {
        if (event->key() == Qt::Key_Escape) {
            m_typingWhole = false;
            showText(textFromDateTime(dateTime()));
            event->accept();
            return;
        }
        if (modifierOnly(event)) {
            event->accept();
            return;
        }
        if (editTyped(event)) {
            event->accept();
            return;
        }
        endTypingWhole();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Read once, as typed; the dialog's default button still hears Enter.
            emit editingFinished();
            event->ignore();
            return;
        }
    } else if (typedCharacter(event) && !edit->hasSelectedText()) {
        // A click leaves the cursor in a section and no selection: a digit
        // put into a full section ("113 Feb") was refused, and the date
        // stayed. It replaces the section, as after a double click.
        QString text = edit->text();
        int pos = edit->cursorPosition();
        text.insert(pos, event->text());
        if (QDateEdit::validate(text, pos) == QValidator::Invalid)
            setSelectedSection(currentSection());
    }
    QDateEdit::keyPressEvent(event);
}

bool DateEdit::editTyped(const QKeyEvent* event)
{
    QLineEdit* edit = lineEdit();
    // After Ctrl+A the next key replaces what was typed, as in a text field.
    const bool allSelected = !m_typed.isEmpty() && edit->selectedText() == m_typed;
    if (event->matches(QKeySequence::SelectAll)) {
        edit->selectAll();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        edit->copy();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0).trimmed();
        m_typed = allSelected ? pasted : m_typed + pasted;
    } else if (event->key() == Qt::Key_Backspace) {
        if (allSelected)
            m_typed.clear();
        else
            m_typed.chop(1);
    } else if (typedCharacter(event)) {
        m_typed = allSelected ? event->text() : m_typed + event->text();
    } else {
        return false;
    }
    showText(m_typed);
    return true;
}

void DateEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A character composed by the input method (a dead key and a letter)
    // is typed text as well.
    if (m_typingWhole) {
        if (!event->commitString().isEmpty()) {
            m_typed += event->commitString();
            showText(m_typed);
        }
        event->accept();
        return;
    }
    QDateEdit::inputMethodEvent(event);
}

void DateEdit::showText(const QString& text)
{
    // The spin box would read a half-typed text as a date of its own.
    QLineEdit* edit = lineEdit();
    const QSignalBlocker block(edit);
    edit->setText(text);
    edit->setCursorPosition(static_cast<int>(text.size()));
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

bool DateEdit::finishTyping()
{
    if (m_typingWhole)
        return endTypingWhole();
    // A section typed in part ("1" of a day) is read as a focus out reads it.
    interpretText();
    return true;
}

QValidator::State DateEdit::validate(QString& input, int& pos) const
{
    // Half-typed text is kept as it is until the editing ends.
    if (m_typingWhole)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DateEdit::fixup(QString& input) const
{
    if (!m_typingWhole)
        QDateEdit::fixup(input);
}

bool DateEdit::endTypingWhole()
{
    m_typingWhole = false;
    const QDate typed = QDate::fromString(m_typed.trimmed(), displayFormat());
    const QDate before = date();
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        showText(textFromDateTime(dateTime()));
        if (typed != before)
            setDate(typed);
        return true;
    }
    showText(textFromDateTime(dateTime()));
    if (m_messages)
        m_messages->message(QCoreApplication::translate("DateEdit", "Date entry error"));
    return false;
}

} // namespace platform
