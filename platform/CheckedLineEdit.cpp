#include "platform/CheckedLineEdit.h"

#include "platform/MessageBoxes.h"
#include "platform/TextFields.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace platform {

std::unique_ptr<CheckedLineEdit> CheckedLineEdit::attach(QLineEdit& edit, MessageBoxes& messages, Rules rules)
{
    return std::unique_ptr<CheckedLineEdit>(new CheckedLineEdit(edit, messages, std::move(rules)));
}

CheckedLineEdit::CheckedLineEdit(QLineEdit& edit, MessageBoxes& messages, Rules rules)
    : QObject(&edit), m_edit(edit), m_messages(messages), m_rules(std::move(rules))
{
    edit.installEventFilter(this);
}

QString CheckedLineEdit::refusal() const
{
    return m_rules.refusalOf(m_edit.text());
}

bool CheckedLineEdit::finishTyping()
{
    const QString text = m_edit.text();
    if (text == m_rules.stored())
        return true;
    if (const QString refused = m_rules.refusalOf(text); !refused.isEmpty()) {
        m_messages.error(refused);
        return false;
    }
    m_rules.store(text);
    return true;
}

void CheckedLineEdit::dropTyping()
{
    m_edit.setText(m_rules.stored());
}

bool CheckedLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_edit)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape gives the stored value back first, as a date field does.
        if (key == Qt::Key_Escape && m_edit.text() != m_rules.stored()) {
            dropTyping();
            return true;
        }
        const bool leaves = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        // A refused text keeps the keyboard, and Enter never reaches the
        // dialog's default button.
        return leaves && !finishTyping();
    }
    case QEvent::FocusOut:
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:   // a menu bar opened by its key (Alt+F)
            break;
        case Qt::ActiveWindowFocusReason:
            if (refusal().isEmpty())
                finishTyping();
            break;
        default:
            if (!finishTyping()) {
                // A name is corrected where it was typed, as a store's
                // refusal of a name puts the planner back in it; any other
                // value gives its stored one back.
                if (textRole(m_edit) == TextRole::Name)
                    QTimer::singleShot(0, &m_edit, [edit = &m_edit] {
                        bringUp(*edit);
                        edit->selectAll();
                    });
                else
                    dropTyping();
            }
            break;
        }
        return false;
    default:
        return false;
    }
}

} // namespace platform
