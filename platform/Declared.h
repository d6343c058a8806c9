#pragma once

#include <QObject>

#include <utility>

namespace platform {

// A value attached to a window or widget where it is made, saying what it
// is for a rule or a walk that reads it later (what the window's store
// recomputes, say), never read from its text or class.
template <class T>
class Declaration : public QObject {
public:
    Declaration(QObject& owner, T value) : QObject(&owner), value(std::move(value)) {}
    T value;
};

// The value of type T declared on the object; null when none is.
template <class T>
const T* declared(const QObject& object)
{
    for (QObject* child : object.children())
        if (auto* found = dynamic_cast<Declaration<T>*>(child))
            return &found->value;
    return nullptr;
}

// Declares `value` on the object, in place of one of its type declared before.
template <class T>
void declare(QObject& object, T value)
{
    for (QObject* child : object.children())
        if (auto* found = dynamic_cast<Declaration<T>*>(child)) {
            found->value = std::move(value);
            return;
        }
    new Declaration<T>(object, std::move(value));
}

} // namespace platform
