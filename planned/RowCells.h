#pragma once

#include "model/planned.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace plannedit {

// The steps of reading a typed row of the planned table that have rules of
// their own; the table's store and paste share them.

// Comma lists as the store reads them: a final comma adds no item.
QStringList listItems(const QString& text);

// A whole-number cell: its value when within lo..hi, fallback when outside;
// empty when the cell holds no whole number.
std::optional<int> wholeCell(const QString& text, int lo, int hi, int fallback);

// The constraint two cells give: a type only beside a date, a type outside the
// known kinds is none, and the date is stored as the record keeps it.
struct TypedConstraint {
    model::ConstraintType type = model::ConstraintType::None;
    double storedDate = 0.0;
    bool dateBad = false;   // the date cell holds text but no date: no date
    bool typeBad = false;   // the type cell holds text but no whole number: no type
};
TypedConstraint constraintOfCells(const QString& dateText, const QString& typeText);

// The three link cells of a row.
struct LinkCells {
    QString predecessors;
    QString lags;
    QString relations;
};

// The link cells checked for the task ownRef of a project of taskCount tasks.
// A predecessor cell that repeats the Ref cell clears all three lists; an
// entry naming no task or the row's own goes with the lag and relation at the
// same place. A list too long, an item that is no whole number or a relation
// readRelation refuses is an error of that column; the relations are kept as
// the record's words.
struct CheckedLinks {
    LinkCells kept;
    bool selfLink = false;
    bool dropped = false;
    int badColumn = -1;   // -1: no error
    QString error;
};
CheckedLinks checkLinks(const LinkCells& typed, const QString& refCell, int ownRef, int taskCount);

} // namespace plannedit
