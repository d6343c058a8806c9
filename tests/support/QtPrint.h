/*
 * gtest prints these in failure messages: a QString quoted, a QByteArray as space-separated hex
 * bytes, a QDate in ISO form.
 */
#pragma once

// Readable gtest messages for Qt values.
#include <QByteArray>
#include <QDate>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes(" << b.toHex(' ').toStdString() << ')'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
