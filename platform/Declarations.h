#pragma once

#include <QObject>

#include <utility>

namespace platform {

// What a widget is for the program's rules (a close that stores, a button
// that discards, a field that keeps no text, what a window was lent) is
// declared where it is made, by an object of the declaration's own type
// attached to it as a child: found by that type, so a rule never reads it
// from the widget's text, class, object name or a dynamic property, and it
// goes with the widget.

// The declaration of type T on `object`: the object itself when it is one
// (a field that is its own RefusingField), else a direct child of that type;
// null when none was made.
template <class T>
T* attached(const QObject* object)
{
    if (!object)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(const_cast<QObject*>(object)))
        return found;
    for (QObject* child : object->children())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// Declares T on `object` once: made as its child (T's constructor takes the
// parent first), or the one made before, as it was.
template <class T, class... Args>
T& attach(QObject& object, Args&&... args)
{
    if (T* found = attached<T>(&object))
        return *found;
    return *new T(&object, std::forward<Args>(args)...);
}

// A declaration that is a value (what a window's store recomputes, say):
// the value held by a child of its own type, as any other declaration.
template <class T>
class Declaration : public QObject {
public:
    Declaration(QObject* owner, T value) : QObject(owner), value(std::move(value)) {}
    T value;
};

// The value of type T declared on `object`; null when none is.
template <class T>
const T* declared(const QObject& object)
{
    const Declaration<T>* found = attached<Declaration<T>>(&object);
    return found ? &found->value : nullptr;
}

// Declares `value` on `object`, in place of one of its type declared before.
template <class T>
void declare(QObject& object, T value)
{
    if (Declaration<T>* found = attached<Declaration<T>>(&object))
        found->value = std::move(value);
    else
        attach<Declaration<T>>(object, std::move(value));
}

} // namespace platform
