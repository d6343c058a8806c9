#include "platform/DateEdit.h"

#include "platform/MessageBoxes.h"

#include <QCoreApplication>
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
        if (event->key() == Qt::Key_Backspace || typedCharacter(event)) {
            if (event->key() == Qt::Key_Backspace)
                m_typed.chop(1);
            else
                m_typed += event->text();
            showText(m_typed);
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
    }
    QDateEdit::keyPressEvent(event);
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
    if (m_typingWhole)
        endTypingWhole();
    QDateEdit::focusOutEvent(event);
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

void DateEdit::endTypingWhole()
{
    m_typingWhole = false;
    const QDate typed = QDate::fromString(m_typed.trimmed(), displayFormat());
    const QDate before = date();
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        showText(textFromDateTime(dateTime()));
        if (typed != before)
            setDate(typed);
        return;
    }
    showText(textFromDateTime(dateTime()));
    if (m_messages)
        m_messages->message(QCoreApplication::translate("DateEdit", "Date entry error"));
}

} // namespace platform
