#pragma once

#include "reports/RecordSelection.h"

class QComboBox;

namespace model {
class ProjectStore;
}

namespace reports {

// The five selector lists of a report: "All", then the descriptions of the
// WBS code values, WBS elements and values of activity codes 1..3. Filling
// runs no change handler. A remembered selection beyond its refilled list
// becomes 0 ("All") with Stale::Reset, so list, table and computation agree;
// with Stale::Keep the list shows no item and the selection stays as it was
// until the user picks again.
struct SelectorBoxes {
    QComboBox* wbsCode;
    QComboBox* wbs;
    QComboBox* ac1;
    QComboBox* ac2;
    QComboBox* ac3;
};
enum class Stale { Reset, Keep };
void refillSelectors(const model::ProjectStore& store, const SelectorBoxes& boxes, Selection& selection,
                     Stale stale);

} // namespace reports
