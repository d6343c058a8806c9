#pragma once

#include "platform/Declarations.h"

#include <QObject>
#include <QString>

// The handler a menu item, tool button or tool-bar box runs, declared on it
// where it is made (platform/Declarations.h): the main window and the tests
// read the command an item runs from this, by its type.
struct Handler {
    QString name;
};

inline void declareHandler(QObject& item, const QString& name)
{
    platform::declare(item, Handler{name});
}

// The item's handler; empty when none is declared (a menu, a separator).
inline QString handlerOf(const QObject* item)
{
    const Handler* handler = item ? platform::declared<Handler>(*item) : nullptr;
    return handler ? handler->name : QString();
}
