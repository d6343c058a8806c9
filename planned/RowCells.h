#pragma once

#include "model/planned.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace plannedit {

// The steps of reading a typed row of the planned table that have rules of
// their own; the table's store and paste share them.

// Comma lists as the store reads them: a final comma adds no item.
QStringList listItems(const QString& text);

// A whole-number cell: its value when within lo..hi, fallback when outside;
// empty when the cell holds no whole number.
std::optional<int> wholeCell(const QString& text, int lo, int hi, int fallback);

// The constraint two cells give. The type cell is a list cell, read by
// model::readListItem: a kind from 1 to 6, blank only where no date is (the
// task has none); anything else, 0 and an emptied cell beside a date
// included, is refused naming the range, never read as no constraint. A type
// cell not typed in (`typeTyped` false) holds the task's own `keptType`, an
// older file's kind beyond the known ones too. A type counts only beside a
// date, and the date is stored as the record keeps it.
struct TypedConstraint {
    std::int32_t type = 0;      // the stored code: 0 none
    double storedDate = 0.0;
    bool dateBad = false;       // the date cell holds text but no date: no date
    QString typeRefusal;        // the type cell's refusal; empty when it reads
};
TypedConstraint constraintOfCells(const QString& dateText, const QString& typeText, bool typeTyped = true,
                                  std::int32_t keptType = 0);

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
