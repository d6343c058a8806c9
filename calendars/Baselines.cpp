/*
 * Manages the three baseline slots of a project. createBaseline fills the next free slot with a
 * copy of the planned tasks, and deleteBaseline closes the gap by moving later slots down and then
 * resetting the last one. Each slot's name is also kept in a fixed-size text field of the working
 * layout; setLayoutName writes that field, and every name change here goes through it.
 */
#include "calendars/Baselines.h"

#include "model/ProjectStore.h"
#include "model/Text.h"

#include <utility>

namespace calendars {

namespace {

// Default colours for slots 1..3, given back to slots that become free.
constexpr model::Colour kDefaultColours[model::BaselineCount] = {0x00FFFF, 0x800080, 0x00FF00};
constexpr int kDefaultWidth = 10;

// Any slot other than 1 or 2 maps to the third field.
char* layoutName(model::ProjectStore& store, int slot)
{
    switch (slot) {
    case 1: return store.WorkingLayout.Baseline1Name;
    case 2: return store.WorkingLayout.Baseline2Name;
    default: return store.WorkingLayout.Baseline3Name;
    }
}

void setLayoutName(model::ProjectStore& store, int slot, const QString& name)
{
    // Every slot is written with the size of Baseline1Name.
    model::writeField(layoutName(store, slot), sizeof(model::ChartParams::Baseline1Name), name);
}

} // namespace

QString nextBaselineName(int inUse)
{
    // inUse 2 gives "Baseline 3".
    return QStringLiteral("Baseline %1").arg(inUse + 1);
}

QString layoutBaselineName(const model::ProjectStore& store, int slot)
{
    const model::ChartParams& layout = store.WorkingLayout;
    switch (slot) {
    case 1: return model::readField(layout.Baseline1Name);
    case 2: return model::readField(layout.Baseline2Name);
    case 3: return model::readField(layout.Baseline3Name);
    default: return {};
    }
}

int createBaseline(model::ProjectStore& store, const QString& name, const QString& description)
{
    if (store.BaselinesInUse >= model::BaselineCount)
        return 0;
    // A negative in-use count counts as 0, so the first baseline goes into slot 1.
    const int slot = std::max(0, store.BaselinesInUse) + 1;
    store.BaselinesInUse = slot;
    store.BaselineNames[slot] = name.left(BaselineNameLength);
    store.BaselineDescriptions[slot] = description.left(BaselineDescriptionLength);
    setLayoutName(store, slot, store.BaselineNames[slot]);
    store.BaselineTasks[slot] = store.Planned;
    return slot;
}

bool deleteBaseline(model::ProjectStore& store, int slot)
{
    if (slot < 1 || slot > store.BaselinesInUse || slot > model::BaselineCount)
        return false;
    // Later slots move down one by one: deleting slot 1 of three moves 2 into 1 and 3 into 2, and
    // then slot 3 is reset below.
    for (int j = slot; j < model::BaselineCount; ++j) {
        // The vacated slot is reset below, so the records can move.
        store.BaselineTasks[j] = std::move(store.BaselineTasks[j + 1]);
        store.BaselineNames[j] = store.BaselineNames[j + 1];
        store.BaselineDescriptions[j] = store.BaselineDescriptions[j + 1];
        store.BaselineColours[j] = store.BaselineColours[j + 1];
        store.BaselineWidths[j] = store.BaselineWidths[j + 1];
        // The layout's name fields move down with the slots, so they keep naming the same
        // baselines.
        setLayoutName(store, j, layoutBaselineName(store, j + 1));
    }
    const int last = model::BaselineCount;
    store.BaselineTasks[last].clear();
    // The last slot gets the default name of slot 3, "Baseline 3".
    store.BaselineNames[last] = nextBaselineName(last - 1);
    store.BaselineDescriptions[last].clear();
    setLayoutName(store, last, store.BaselineNames[last]);
    --store.BaselinesInUse;
    // Only free slots get default colours and widths: going from three in use to two resets slot 3
    // to the third default colour and width 10, and slots still in use keep their own settings.
    for (int free = store.BaselinesInUse + 1; free <= model::BaselineCount; ++free) {
        store.BaselineColours[free] = kDefaultColours[free - 1];
        store.BaselineWidths[free] = kDefaultWidth;
    }
    return true;
}

} // namespace calendars
