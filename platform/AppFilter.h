#pragma once

#include <QCoreApplication>
#include <QString>

namespace platform {

// Installs an application-wide event filter of type Filter once: a second
// call (the program and a test's main both install it) finds it by its name.
template <class Filter>
void installAppFilterOnce(QCoreApplication& app, const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    if (app.findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new Filter(&app);
    filter->setObjectName(objectName);
    app.installEventFilter(filter);
}

} // namespace platform
