#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace testsupport {

// The child of that name and type. None there fails the test with the name,
// thrown so the test ends where it would use it (gtest reports the throw and
// runs the tests after it), never on a null that ends the test program.
template <class W>
W* child(const QObject& parent, const QString& name)
{
    W* w = parent.findChild<W*>(name);
    if (!w)
        throw std::runtime_error("no " + std::string(W::staticMetaObject.className()) + " named \"" + name.toStdString()
                                 + "\" in " + parent.objectName().toStdString());
    return w;
}

} // namespace testsupport
