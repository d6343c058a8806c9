#include "reports/ReportLists.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

namespace reports {

namespace {

void refill(QComboBox* box, const QStringList& entries, std::int32_t& selected)
{
    if (selected < 0 || selected > entries.size())
        selected = 0;
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(QStringLiteral("All"));
    box->addItems(entries);
    box->setCurrentIndex(selected);
}

template <class List>
QStringList descriptions(const List& list)
{
    QStringList out;
    for (int i = 1; i <= list.count(); ++i)
        out << model::readField(list[i].Description);
    return out;
}

} // namespace

void refillSelectors(const model::ProjectStore& store, const SelectorBoxes& boxes, Selection& s)
{
    refill(boxes.wbsCode, descriptions(store.WBSCodeValues), s.wbsCode);
    refill(boxes.wbs, descriptions(store.Elements), s.wbs);
    refill(boxes.ac1, descriptions(store.ActivityCodeValues[1]), s.ac1);
    refill(boxes.ac2, descriptions(store.ActivityCodeValues[2]), s.ac2);
    refill(boxes.ac3, descriptions(store.ActivityCodeValues[3]), s.ac3);
}

} // namespace reports
