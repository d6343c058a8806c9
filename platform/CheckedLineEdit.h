#pragma once

#include "platform/TypingFinisher.h"

#include <QObject>

#include <functional>

class QLineEdit;

namespace platform {

// The promise of a line edit whose value is read when it is left and can be
// refused (a number that does not convert): attached to the edit, it tells
// the finisher what the form would say about the text typed, and gives the
// stored value back when the typing is dropped. The form still reads and
// refuses the value itself, on editingFinished.
class CheckedLineEdit : public QObject, public RefusingField {
public:
    // `refusalOf` gives the form's message for a text, empty when it takes
    // it; `stored` the text of the value stored now.
    CheckedLineEdit(QLineEdit& edit, std::function<QString(const QString&)> refusalOf,
                    std::function<QString()> stored);

    QString refusal() const override;
    void dropTyping() override;

private:
    QLineEdit& m_edit;
    std::function<QString(const QString&)> m_refusalOf;
    std::function<QString()> m_stored;
};

} // namespace platform
