#pragma once

#include "reports/RecordSelection.h"

class QComboBox;

namespace model {
class ProjectStore;
}

namespace reports {

// The five selector lists of a report: "All", then the descriptions of the
// WBS code values, WBS elements and values of activity codes 1..3. A
// remembered selection beyond its refilled list becomes 0 ("All"), so list,
// tables and computation agree. Filling runs no change handler.
struct SelectorBoxes {
    QComboBox* wbsCode;
    QComboBox* wbs;
    QComboBox* ac1;
    QComboBox* ac2;
    QComboBox* ac3;
};
void refillSelectors(const model::ProjectStore& store, const SelectorBoxes& boxes, Selection& selection);

} // namespace reports
