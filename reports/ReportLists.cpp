/*
 * Refills a report's five selector combo boxes from the store's lists and reconciles each
 * remembered selection with its refilled list. Every box starts with "All", so combo index k is
 * record k of its list.
 */
#include "reports/ReportLists.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

namespace reports {

namespace {

void refill(QComboBox* box, const QStringList& entries, std::int32_t& selected, Stale stale)
{
    // Selection k is combo index k, so it fits when it lies between 0 and the entry count: with 3
    // entries, 0..3 fit and 4 does not.
    const bool inList = selected >= 0 && selected <= entries.size();
    if (!inList && stale == Stale::Reset)
        selected = 0;
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(QStringLiteral("All"));
    box->addItems(entries);
    box->setCurrentIndex(inList || stale == Stale::Reset ? selected : -1);
}

// The store's lists are 1-based, so record i becomes entry i-1 here and combo index i once "All"
// is put before it.
template <class List>
QStringList descriptions(const List& list)
{
    QStringList out;
    for (int i = 1; i <= list.count(); ++i)
        out << model::readField(list[i].Description);
    return out;
}

} // namespace

void refillSelectors(const model::ProjectStore& store, const SelectorBoxes& boxes, Selection& s, Stale stale)
{
    refill(boxes.wbsCode, descriptions(store.WBSCodeValues), s.wbsCode, stale);
    refill(boxes.wbs, descriptions(store.Elements), s.wbs, stale);
    refill(boxes.ac1, descriptions(store.ActivityCodeValues[1]), s.ac1, stale);
    refill(boxes.ac2, descriptions(store.ActivityCodeValues[2]), s.ac2, stale);
    refill(boxes.ac3, descriptions(store.ActivityCodeValues[3]), s.ac3, stale);
}

} // namespace reports
