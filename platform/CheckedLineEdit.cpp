#include "platform/CheckedLineEdit.h"

#include <QLineEdit>

namespace platform {

CheckedLineEdit::CheckedLineEdit(QLineEdit& edit, std::function<QString(const QString&)> refusalOf,
                                 std::function<QString()> stored)
    : QObject(&edit), m_edit(edit), m_refusalOf(std::move(refusalOf)), m_stored(std::move(stored))
{
}

QString CheckedLineEdit::refusal() const
{
    return m_refusalOf(m_edit.text());
}

void CheckedLineEdit::dropTyping()
{
    m_edit.setText(m_stored());
}

} // namespace platform
